/*
 * Shows an offer that trades a rewarded video for notes. init loads the layout, wires its two
 * buttons and adds a touch listener that claims every touch reaching it, so the screen behind gets
 * none. Taking the reward asks the host for the video, raises the stored counter, records the day,
 * updates the song selection if that opened the offer, and removes the layer; closing just removes
 * it.
 */
#include "app/ad_packet.h"

#include "app/counters.h"
#include "app/day_records.h"
#include "app/host_bridge.h"
#include "app/ui_utils.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/stage/stage.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/button.h"

namespace app {

engine::Ptr<AdPacketLayer> AdPacketLayer::createLayer(int mode) {
    return engine::makeNode<AdPacketLayer>(mode);
}

bool AdPacketLayer::init(int mode) {
    if (!ColorLayer::init({0, 0, 0, 0})) return false;
    mode_ = mode;
    auto layout = engine::loadLayout("picture/AdPacket.json");
    if (layout) addChild(layout);
    UIUtils::initButtonClick(layout, "Button_get", [this](engine::Node*) { takeReward(); });
    UIUtils::initButtonClick(layout, "Button_close", [this](engine::Node*) { close(); });

    auto touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Stage::instance().events().addListener(touches, this);
    return true;
}

void AdPacketLayer::takeReward() {
    engine::Ptr<AdPacketLayer> keep(this);  // removing the offer drops its last owner
    showVideoStatic();                      // the reward does not wait for the video
    int notes = addToStoredCounter("note_number", kVideoRewardNotes);
    // Called for its side effect: the true flag stores today's date under the key, and the
    // comparison result is dropped.
    isSameDay("AdPacket", true);
    if (mode_ == kAdPacketFromSelection) {
        engine::Node* selection = getParent();
        if (engine::Node* add = UIUtils::seekNodeByName(selection, "Button_add")) add->setVisible(false);
        // notes is the total after the reward, so the label matches the store without a second
        // read.
        showCounter(
            dynamic_cast<engine::AtlasTextWidget*>(UIUtils::seekNodeByName(selection, "AtlasLabel_note")),
            notes, kNotesLabelWidth);
    }
    removeFromParent();
}

void AdPacketLayer::close() {
    engine::Ptr<AdPacketLayer> keep(this);
    removeFromParent();
}

}  // namespace app
