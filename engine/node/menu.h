#pragma once
// Menus of clickable items. A menu watches the touches for its direct item children: a touch that begins
// on an item presses it, leaving the item releases it again, and lifting the finger over the same item
// clicks it. An item reacts only when it and all its ancestors are visible, and it and its menu enabled.
// Inside a drag surface (a scroll view, or a node with a DragHandover) the touch is relayed to it: a drag
// it takes over releases the held item and clicks nothing, while a tap still clicks.

#include <functional>
#include <string>
#include <vector>

#include "engine/node/node.h"

namespace engine {

class DragSurface;
class TouchListener;
struct Touch;

// The base of every item: enabled and pressed state, and the callback a click fires.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;       // gets the item clicked
    bool init() override;                                     // anchored at its centre
    const char* kind() const override { return "menuItem"; }  // kind name for tree dumps

    void setCallback(Callback callback) { callback_ = std::move(callback); }  // replaces the callback
    virtual void setEnabled(bool on) { enabled_ = on; }  // a disabled item ignores touches
    bool isEnabled() const { return enabled_; }          // reacts to touches
    virtual void setPressed(bool on) { pressed_ = on; }  // the held look
    bool isPressed() const { return pressed_; }          // held by the current touch
    virtual void click();                                // what a completed tap does: the callback
    bool containsWorldPoint(Vec2 world) const {          // inside its own rectangle and every clip around it
        return hitTest(world) && withinClipping(world);
    }

  private:
    Callback callback_;
    bool enabled_ = true, pressed_ = false;
};

// An item drawn as a picture: the normal one, the pressed one while held, the disabled one when disabled
// (an empty pressed or disabled picture keeps the normal one). Its content size is the normal picture's.
class ImageItem : public MenuItem {
  public:
    // Normal and pressed pictures; "" for pressed keeps the normal one.
    static Ptr<ImageItem> create(const std::string& normal, const std::string& pressed,
                                 Callback callback = nullptr);
    // With a picture for the disabled state as well.
    static Ptr<ImageItem> create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, Callback callback = nullptr);
    using MenuItem::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              Callback callback);  // takes the pictures and the callback

    const std::string& currentPicture() const;                           // the picture its state shows
    const std::string& getNormalPicture() const { return normal_; }      // shown at rest
    const std::string& getPressedPicture() const { return pressed_; }    // shown while held
    const std::string& getDisabledPicture() const { return disabled_; }  // shown when disabled

    void draw(DrawList& list, const Affine& world) const override;             // one quad
    std::string describePicture() const override { return currentPicture(); }  // for dumps

  private:
    std::string normal_, pressed_, disabled_;
};

// An item cycling through sub-items (its states), showing one at a time. A click switches to the next
// state and then calls the callback, so the callback reads the new index.
class ToggleItem : public MenuItem {
  public:
    // States in order, state 0 shown first.
    static Ptr<ToggleItem> create(std::vector<Ptr<MenuItem>> states, Callback callback = nullptr);
    using MenuItem::init;
    bool init(std::vector<Ptr<MenuItem>> states, Callback callback);  // fails without states
    const char* kind() const override { return "toggleItem"; }        // kind name for tree dumps

    void setSelectedIndex(int index);                // shows that state; out of range is ignored; no callback
    int getSelectedIndex() const { return index_; }  // the state shown
    MenuItem* getSelectedItem() const { return states_[index_].get(); }  // its sub-item
    size_t stateCount() const { return states_.size(); }                 // how many states

    void setEnabled(bool on) override;  // applies to every state
    void setPressed(bool on) override;  // shows the current state's pressed look
    void click() override;              // next state, then the callback

  private:
    std::vector<Ptr<MenuItem>> states_;
    int index_ = -1;
};

// The container of items. Full-screen, at the origin and anchored at (0, 0) by default, so items are
// placed in screen coordinates.
class Menu : public Node {
  public:
    static Ptr<Menu> create();                                         // an empty menu
    static Ptr<Menu> create(const std::vector<Ptr<MenuItem>>& items);  // item k is added at z-order k
    bool init() override;                                              // full screen, listener made
    bool init(const std::vector<Ptr<MenuItem>>& items);                // and the items added
    const char* kind() const override { return "menu"; }               // kind name for tree dumps

    void setEnabled(bool on);                    // a disabled menu claims no touches
    bool isEnabled() const { return enabled_; }  // claims touches on its items
    MenuItem* itemAt(Vec2 world) const;          // the front-most live item under a world point, or null
    MenuItem* heldItem() const { return held_.get(); }  // the item the current touch began on

    void onEnter() override;  // starts listening
    void onExit() override;   // releases a held item

  private:
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void releaseItem();  // unpresses and forgets the held item
    void dropHeld();     // and ends the relay: the touch does nothing more
    void endRelay();

    Ptr<TouchListener> listener_;
    Ptr<MenuItem> held_;
    DragSurface* relay_ =
        nullptr;           // the surface the current touch is relayed to; kept after a drag drops the item
    Ptr<Node> relayKeep_;  // keeps it alive meanwhile
    bool enabled_ = true;
};

}  // namespace engine
