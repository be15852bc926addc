/*
 * Keeps the three props of the endless game: their buttons, counts, armed glow, colour menu and
 * the offer shown when a press cannot be paid. A button calls the game layer, which asks press()
 * what the tap means; stock_ holds the rules and this class carries out the result. Bomb and
 * colour change are paid for when armed and take effect on a later tap, so a prop that goes unused
 * has to be given back. Counts change through setCount(), which keeps stock, label and settings
 * store equal.
 */
#include "star/star_prop_bar.h"

#include <climits>
#include <string>

#include "app/counters.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "engine/action/action.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/ui/button.h"
#include "star/globals.h"
#include "star/play_rules.h"
#include "star/star.h"
#include "star/star_game_layer.h"

namespace star {

namespace {
// These three tables are indexed by the value of Prop, in the order bomb, colour change,
// reshuffle, and must stay in step with it. The star hall grants the first props under the same
// keys.
constexpr const char* kPropKeys[kPropKinds] = {"boom_property", "one_exch_property", "all_exch_property"};
constexpr const char* kPropLabelNames[kPropKinds] = {"boom_num", "colour_num", "shuffle_num"};
constexpr int kLabelTags[kPropKinds] = {StarGameLayer::kBoomLabelTag, StarGameLayer::kColourLabelTag,
                                        StarGameLayer::kShuffleLabelTag};

int index(Prop p) {
    return static_cast<int>(p);
}
}  // namespace

void StarPropBar::build(engine::Size visible) {
    const float w = visible.width, h = visible.height;
    // The names cross over: the colour button uses the props_stick pictures but calls
    // props_trans(), and the reshuffle button uses the props_trans pictures but calls
    // props_stick().
    const char* buttons[3][3] = {{"prop_boom", "star/game/props_boom.png", "star/game/props_boom1.png"},
                                 {"prop_colour", "star/game/props_stick.png", "star/game/props_stick1.png"},
                                 {"prop_shuffle", "star/game/props_trans.png", "star/game/props_trans1.png"}};
    const float buttonY[3] = {h / 2 + 380, h / 2 + 300, h / 2 + 220};
    StarGameLayer* layer = &layer_;
    app::addButton(layer, buttons[0][0], buttons[0][1], buttons[0][2], {w - 60, buttonY[0]}, kStarScale,
                   [layer] { layer->props_boom(); });
    app::addButton(layer, buttons[1][0], buttons[1][1], buttons[1][2], {w - 60, buttonY[1]}, kStarScale,
                   [layer] { layer->props_trans(); });
    app::addButton(layer, buttons[2][0], buttons[2][1], buttons[2][2], {w - 60, buttonY[2]}, kStarScale,
                   [layer] { layer->props_stick(); });
    // The dots run from the lowest button up: 250, 330 and 410 above the middle, each 30 over its
    // button at 220, 300 and 380.
    for (int i = 0; i < 3; ++i)
        app::addSprite(layer, "star/game/red_dot.png", {w - 30, h / 2 + 250 + 80.0f * i}, kStarScale);
    for (int p = 0; p < kPropKinds; ++p) {
        places_[p] = {w - 60, buttonY[p]};
        auto label = engine::TextLabel::create("", "", 20);
        label->setPosition(w - 30, buttonY[p] + 32);
        label->setName(kPropLabelNames[p]);
        layer->addChild(label, 1, kLabelTags[p]);
        labels_[p] = label;
        // Goes through setCount() to fill the stock and the label at once. The label must be in
        // labels_ by then or it would stay blank. A missing count reads as 0.
        setCount(static_cast<Prop>(p), app::readStoredInt(kPropKeys[p], 0, INT_MAX, 0));
    }
}

// The one place that writes a count. Changing stock_.count directly would leave the label and the
// stored number behind.
void StarPropBar::setCount(Prop p, int count) {
    const int i = index(p);
    stock_.count[i] = count;
    if (labels_[i]) labels_[i]->setString(std::to_string(count));
    store().setInt(kPropKeys[i], count);
    store().flush();
}

// Returns true only when the prop acts at once, so the caller carries out its effect then. Arming
// returns false because the effect waits for a tap on the board.
bool StarPropBar::press(Prop p) {
    switch (stock_.press(p)) {
        case PropPress::Ignored:
            return false;
        case PropPress::Offered:
            // Stored counting from 1, so the reshuffle, index 2, is kept as 3; the offer's button
            // takes the 1 off again.
            wh_property = index(p) + 1;
            openOffer();
            return false;
        case PropPress::Armed:
            // Paid on arming, not on use: with three bombs the label shows 2 as soon as the glow
            // appears.
            setCount(p, stock_.countOf(p) - 1);
            (p == Prop::Bomb ? stock_.bombArmed : stock_.colourArmed) = true;
            showArmed(p, true);
            return false;
        case PropPress::Used:
            setCount(p, stock_.countOf(p) - 1);
            return true;
    }
    return false;
}

// Puts out the flag and the glow but returns nothing to the count; a refund is a separate step.
void StarPropBar::disarm(Prop p) {
    (p == Prop::Bomb ? stock_.bombArmed : stock_.colourArmed) = false;
    showArmed(p, false);
}

void StarPropBar::showArmed(Prop p, bool armed) {
    // A reference to the slot, so the old glow is removed and the new one stored in the same
    // place, and a prop never has two.
    engine::Node*& shown = armedGlow_[index(p)];
    if (shown) shown->removeFromParent();
    shown = nullptr;
    if (!armed) return;
    // A glow behind the button, breathing, so the player sees which prop the next tap uses.
    if (auto* glow = app::addSprite(&layer_, "star/game/prop_armed.png", places_[index(p)], kStarScale, -1)) {
        glow->setName("prop_armed");
        glow->runAction(engine::repeatForever(engine::sequence(
            {engine::scaleTo(0.4f, kStarScale * 1.15f), engine::scaleTo(0.4f, kStarScale)})));
        shown = glow;
    }
}

void StarPropBar::openColourMenu(const Star& star) {
    // A ring on the star about to change, until a colour is picked or the menu is closed.
    if (auto* ring = app::addSprite(&layer_, "star/game/star_target.png",
                                    star.getPosition() + engine::Vec2{27, 27}, kStarScale, 3)) {
        ring->setName("colour_target");
        ring->runAction(engine::repeatForever(
            engine::sequence({engine::fadeTo(0.35f, 110), engine::fadeTo(0.35f, 255)})));
        colourTarget_ = ring;
    }
    auto menu = engine::Sprite::create("star/game/menu_Text1.png");
    if (!menu) return;
    menu->setName("colour_menu");
    menu->setScale(kStarScale);
    menu->setPosition(colourMenuX(star.getPositionX()), star.getPositionY() + 82);
    layer_.addChild(menu, 4,
                    StarGameLayer::kMenuTag);  // above the board, under the pause layer so a pause covers it
    // Set only once the menu is on the layer, so the flag is never true without a menu to close.
    stock_.menuOpen = true;
    const float y = menu->getContentSize().height / 2;
    StarGameLayer* layer = &layer_;
    // Tags count from 1 and colours from 0, so tag 1 shows starPicture(0). With five colours the
    // buttons stand at 54, 108, … 270, and the back button at 324 takes the sixth step.
    for (int tag = 1; tag <= kColourCount; ++tag) {
        auto* b =
            app::addButton(menu, "colour_" + std::to_string(tag), starPicture(tag - 1), starPicture(tag - 1),
                           {54.0f * tag, y}, kStarScale, [layer, tag] { layer->colorButton(tag); });
        b->setTag(tag);
    }
    app::addButton(menu, "colour_back", "star/game/back_click.png", "star/game/back_click1.png", {324, y},
                   kStarScale, [layer] { layer->backClickCallBack(); });
}

void StarPropBar::closeColourMenu() {
    layer_.removeChildByTag(StarGameLayer::kMenuTag);
    if (colourTarget_) colourTarget_->removeFromParent();
    // The ring is gone once it leaves its parent, so the pointer is cleared and a second close
    // finds nothing to remove.
    colourTarget_ = nullptr;
    stock_.menuOpen = false;
}

// For a colour change called off after it was paid for: closes the menu and returns the one taken
// on arming.
void StarPropBar::refundColour() {
    closeColourMenu();
    setCount(Prop::Colour, app::addToCounter(stock_.countOf(Prop::Colour), 1));
}

void StarPropBar::openOffer() {
    auto layout = engine::loadLayout("star/popup/propNode.csb");
    if (!layout) return;
    layout->setScale(0.75f);
    app::swallowAllTouches(layout);
    // The layer holds the dialog as its child, and the handlers below keep only a plain pointer to
    // it.
    layer_.addChild(layout, 10, StarGameLayer::kOfferTag);
    engine::Node* panel = app::UIUtils::seekNodeByName(layout, "Panel_1");
    if (!panel) return;
    engine::Node* offer = layout;
    StarGameLayer* layer = &layer_;
    app::UIUtils::initButtonClick(panel, "Button_1", [this, layer, offer](engine::Node*) {
        app::xGetNative();
        // The prop is worked out when the button is pressed, from a variable shared with other
        // code, hence the range check before it is used as an index. The grant is three: a count
        // of 0 becomes 3.
        const int which = wh_property - 1;
        if (which >= 0 && which < kPropKinds)
            setCount(static_cast<Prop>(which), app::addToCounter(stock_.count[which], 3));
        app::closeDialogOver(offer, layer);
    });
    app::UIUtils::initButtonClick(panel, "Button_2",
                                  [layer, offer](engine::Node*) { app::closeDialogOver(offer, layer); });
}

void StarPropBar::giveBackUnused() {
    // A bomb armed with 2 left on the label goes back to 3. The flags are cleared afterwards,
    // because the list of unused props comes from the same stock that holds them.
    for (Prop p : stock_.unused()) setCount(p, app::addToCounter(stock_.countOf(p), 1));
    stock_.bombArmed = stock_.colourArmed = false;
}

}  // namespace star
