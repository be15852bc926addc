/*
 * Lights and dims the undo button from the board's undo event and carries out the undo. The event
 * has no payload: its listener reads the global isClear, where true means nothing can be taken
 * back. A click goes through the scene, and an undo sends the same event again, which dims the
 * button until the board reports another lock.
 */
#include "blocks/undo_prop.h"

#include "app/screen_kit.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/play_rules.h"
#include "blocks/screen_parts.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"

namespace blocks {

namespace {
constexpr int kUndoPriority = 1;
}  // namespace

void UndoProp::wire(engine::Node* layout) {
    auto* undo = dynamic_cast<engine::Button*>(seek(layout, "back"));
    if (undo) {
        undo->setBright(false);
        undo->setTouchEnabled(false);
    }
    // Wiring again replaces the earlier listener, which would otherwise stay registered with the
    // previous layout's button.
    stopListening();
    // The lambda holds this and the button as raw pointers, so stopListening() has to run before
    // either is destroyed.
    listener_ = engine::CustomListener::create(ElsfkBackgroundBoard::kUndoEvent, [this, undo](void*) {
        if (!undo) return;
        if (isClear) {
            undo->setBright(false);
            undo->setTouchEnabled(false);
        } else {
            undo->setBright(true);
            undo->setTouchEnabled(true);
            undo->setClickListener([this](engine::Node*) { scene_.backStepF(); });
        }
    });
    engine::Stage::instance().events().addListener(listener_, kUndoPriority);
}

void UndoProp::stopListening() {
    if (listener_) engine::Stage::instance().events().removeListener(listener_);
    listener_ = nullptr;
}

void UndoProp::showProps(engine::Node* layout, const std::string& count) {
    constexpr float kBadgeWidth = 30;  // inside the round badge on the undo button
    setText(layout, "backStepNum", count);
    app::scaleToFit(seek(layout, "backStepNum"), 1, kBadgeWidth);
}

void UndoProp::undoLastLock() {
    ElsfkBackgroundBoard* board = scene_.board();
    if (!board) return;
    board->deleBlack();
    isFH = true;
    isClear = true;
    // Sent after isClear is set: the listener reads the flag during the event and would light the
    // button if it were still false.
    engine::Stage::instance().events().dispatchCustom(ElsfkBackgroundBoard::kUndoEvent);
}

void UndoProp::backStepF() {
    if (!scene_.controlsLive()) return;  // the undo is a move like any other
    const int props = readStored(kStoredUndoProps);
    if (props > 0) {
        undoLastLock();
        engine::SettingsStore& store = engine::SettingsStore::instance();
        // With 3 props, 2 is stored, flushed at once and shown on the badge.
        store.setInt(kStoredUndoProps.key, props - 1);
        store.flush();
        showProps(scene_.layout(), std::to_string(props - 1));
        return;
    }
    scene_.dialogs().undoOffer();
}

}  // namespace blocks
