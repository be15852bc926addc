/*
 * Turns touches into item clicks and draws the items. One listener per menu feeds three steps: the
 * start of a touch picks and holds an item, moves keep its pressed look in step with the finger,
 * and the end decides on the click. The same touch may run in parallel through a drag surface,
 * which can take it away from the item. held_ and relay_ together mark a touch in progress, and
 * both must be empty before the next one is accepted.
 */
#include "engine/node/menu.h"

#include <utility>

#include "engine/event/listeners.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"
#include "engine/stage/stage.h"
#include "engine/ui/drag_surface.h"

namespace engine {

// MenuItem

bool MenuItem::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::click() {
    if (!callback_) return;
    Ptr<Node> keep(this);  // the callback may remove the item
    // Runs a copy, because the callback may call setCallback on this item and so destroy the
    // function object that is still executing.
    auto callback = callback_;
    callback(this);
}

// ImageItem

Ptr<ImageItem> ImageItem::create(const std::string& normal, const std::string& pressed, Callback callback) {
    return makeNode<ImageItem>(normal, pressed, std::string(), std::move(callback));
}

Ptr<ImageItem> ImageItem::create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, Callback callback) {
    return makeNode<ImageItem>(normal, pressed, disabled, std::move(callback));
}

bool ImageItem::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                     Callback callback) {
    init();
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    setCallback(std::move(callback));
    // The touch rectangle comes from the normal picture alone, so it stays the same when a pressed
    // picture of another size is shown.
    setContentSize(pictureSize(normal));
    return true;
}

const std::string& ImageItem::currentPicture() const {
    // Disabled is tested before pressed, so an item that is both shows the disabled picture. With
    // no disabled picture the test falls through, and such an item can still show the pressed one.
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isPressed() && !pressed_.empty()) return pressed_;
    return normal_;
}

void ImageItem::draw(DrawList& list, const Affine& world) const {
    const std::string& picture = currentPicture();
    Size size = pictureSize(picture);
    if (size.width <= 0 || size.height <= 0) return;  // a missing picture draws nothing
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.transform = world;
    cmd.size = size;
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.picture = picture;
    cmd.source = Rect(0, 0, size.width, size.height);
    cmd.node = this;
    list.add(std::move(cmd));
}

// ToggleItem

Ptr<ToggleItem> ToggleItem::create(std::vector<Ptr<MenuItem>> states, Callback callback) {
    return makeNode<ToggleItem>(std::move(states), std::move(callback));
}

bool ToggleItem::init(std::vector<Ptr<MenuItem>> states, Callback callback) {
    // Nulls go before the empty check, so a list holding nothing but nulls fails like an empty
    // one.
    std::erase_if(states, [](const Ptr<MenuItem>& s) { return !s; });
    if (states.empty()) return false;
    init();
    states_ = std::move(states);
    setCallback(std::move(callback));
    setSelectedIndex(0);
    return true;
}

void ToggleItem::setSelectedIndex(int index) {
    // index_ starts at -1, which lets the first call with 0 from init pass the "same index" test.
    if (index < 0 || index >= static_cast<int>(states_.size()) || index == index_) return;
    if (index_ >= 0) {
        states_[index_]->setPressed(false);
        // Detached without clean-up: states_ still owns the sub-item, and its actions and timers
        // must survive until it is shown again.
        removeChild(states_[index_], false);
    }
    index_ = index;
    MenuItem* shown = states_[index_].get();
    Size size = shown->getContentSize();
    setContentSize(size);
    // The shown state covers the toggle's own rectangle exactly, whatever its anchor.
    Vec2 anchor = shown->getAnchorPoint();
    // For an unscaled 80 x 40 state anchored at (0.5, 0.5) this gives (40, 20), which puts its
    // lower-left corner on the toggle's origin.
    shown->setPosition(anchor.x * size.width, anchor.y * size.height);
    addChild(shown);
}

void ToggleItem::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Hidden states are set too, so one swapped in later already matches the toggle.
    for (auto& s : states_) s->setEnabled(on);
}

void ToggleItem::setPressed(bool on) {
    MenuItem::setPressed(on);
    getSelectedItem()->setPressed(on);
}

void ToggleItem::click() {
    Ptr<Node> keep(this);
    // Wraps around: with three states, index 2 becomes (2 + 1) % 3 = 0. With a single state
    // nothing switches, yet the callback still runs.
    setSelectedIndex((index_ + 1) % static_cast<int>(states_.size()));
    MenuItem::click();
}

// Menu

Ptr<Menu> Menu::create() {
    return makeNode<Menu>();
}

Ptr<Menu> Menu::create(const std::vector<Ptr<MenuItem>>& items) {
    return makeNode<Menu>(items);
}

bool Menu::init() {
    setAnchorPoint({0, 0});
    setContentSize(Stage::instance().getVisibleSize());
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The handlers capture a plain pointer, since an owning one would form a cycle with listener_.
    // ~Node unregisters the node's listeners, which ends their use.
    listener_->onTouchBegan = [this](Touch* t) { return onBegan(*t); };
    listener_->onTouchMoved = [this](Touch* t) { onMoved(*t); };
    listener_->onTouchEnded = [this](Touch* t) { onEnded(*t); };
    listener_->onTouchCancelled = [this](Touch*) { dropHeld(); };
    return true;
}

bool Menu::init(const std::vector<Ptr<MenuItem>>& items) {
    init();
    // A null entry is skipped by addChild but still uses up its z-order number.
    for (size_t k = 0; k < items.size(); ++k) addChild(items[k], static_cast<int>(k));
    return true;
}

void Menu::setEnabled(bool on) {
    enabled_ = on;
    // A touch already under way is cancelled, so lifting the finger later clicks nothing.
    if (!on) dropHeld();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {  // the last drawn is the front-most
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // Items that are hidden, disabled or clipped here are passed over, so they do not block a
        // live item behind them.
        if (item && item->isShown() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    // Clean-up unregisters the listener; a menu added again gets it back.
    if (!listener_->isRegistered()) Stage::instance().events().addListener(listener_, this);
}

void Menu::onExit() {
    // A held item left behind here would make onBegan refuse every touch after the menu is shown
    // again.
    dropHeld();
    Node::onExit();
}

bool Menu::onBegan(const Touch& touch) {
    // One touch at a time. relay_ is checked as well because it outlives held_ once a surface has
    // taken the drag.
    if (held_ || relay_ || !enabled_ || !isShown()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;  // touches between items go to whoever is behind
    held_ = item;
    held_->setPressed(true);
    if (DragSurface* surface = DragSurface::enclosing(this, touch.location)) {
        relay_ = surface;
        relayKeep_ = surface->surfaceNode();
        surface->relayBegan(touch);
    }
    return true;
}

void Menu::onMoved(const Touch& touch) {
    if (relay_ && relay_->relayMoved(touch)) {
        // Only the item is dropped. relay_ stays set so that later moves and the end still reach
        // the surface.
        releaseItem();  // the drag belongs to the surface now: the press is over
        return;
    }
    if (held_) held_->setPressed(enabled_ && isShown() && itemAt(touch.location) == held_.get());
}

void Menu::onEnded(const Touch& touch) {
    // The surface hears the end first, and held_ is read only afterwards in case that call dropped
    // the item.
    endRelay();
    if (!held_) return;
    Ptr<Menu> keep(this);  // a click may remove the menu
    Ptr<MenuItem> item = std::move(held_);
    // Cleared before the click, so a callback that removes or disables the menu finds no held item
    // to release.
    held_ = nullptr;
    item->setPressed(false);
    if (enabled_ && isShown() && itemAt(touch.location) == item.get()) item->click();
}

void Menu::releaseItem() {
    if (held_) held_->setPressed(false);
    held_ = nullptr;
}

void Menu::dropHeld() {
    releaseItem();
    endRelay();
}

void Menu::endRelay() {
    // Both fields are emptied before the call, so if relayEnded leads back here through dropHeld,
    // the surface is not told twice.
    DragSurface* relay = std::exchange(relay_, nullptr);
    Ptr<Node> keep = std::move(relayKeep_);  // the surface lives through its own end
    if (relay) relay->relayEnded();
}

}  // namespace engine
