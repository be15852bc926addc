/*
 * Turns button touches and key presses into moves of the scene's board, with held_ deciding what
 * is held and when it repeats. Keys pass through key() into the same downTouch() and moveTouch()
 * as the buttons, so both share one held state. A press acts at once; a held left or right is then
 * repeated by blockMoveLeftRight(), which wireButtons() schedules on the scene. After a press or
 * release that took effect, syncHeldFlag() copies held_ into the global isLongTounch.
 */
#include "blocks/play_controls.h"

#include "app/ui_utils.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/screen_parts.h"
#include "engine/base/log.h"
#include "engine/stage/stage.h"

namespace blocks {

namespace {
// The board's interval while down is held; letting go puts scene_.baseInterval() back.
constexpr float kDownInterval = 0.005f;

engine::Stage& stage() {
    return engine::Stage::instance();
}
}  // namespace

void PlayControls::listenToKeys() {
    keys_ = engine::KeyboardListener::create();
    keys_->onKeyPressed = [this](int code) { key(code, true); };
    keys_->onKeyReleased = [this](int code) { key(code, false); };
    stage().events().addListener(keys_, &scene_);
}

void PlayControls::wireButtons(engine::Node* layout) {
    onClick(layout, "rotate", [this] { rotation(); });
    app::UIUtils::initButtonTouch(layout, "down",
                                  [this](engine::Node*, engine::TouchPhase phase) { downTouch(phase); });
    app::UIUtils::initButtonTouch(layout, "left", [this](engine::Node*, engine::TouchPhase phase) {
        moveTouch(HeldControls::kLeft, phase);
    });
    app::UIUtils::initButtonTouch(layout, "right", [this](engine::Node*, engine::TouchPhase phase) {
        moveTouch(HeldControls::kRight, phase);
    });
    // Scheduled once and not per press: the tick comes whether or not a move is held, and
    // blockMoveLeftRight() returns early when none is.
    scene_.schedule([this](float dt) { blockMoveLeftRight(dt); }, 0.1f, "blockMoveLeftRight");
}

void PlayControls::syncHeldFlag() {
    isLongTounch = held_.any();
}

// The board's interval and gravity are touched only if down was held, so a call during normal play
// does not restart the fall. The time scale goes back to 1 either way.
void PlayControls::releaseAll() {
    if (held_.releaseDown()) {
        scene_.setBoardInterval(scene_.baseInterval());
        if (scene_.board()) scene_.board()->restartGravity();  // no quick step left over from the held key
    }
    held_.releaseAll();
    stage().setTimeScale(1.0f);
    syncHeldFlag();
}

void PlayControls::rotation() {
    if (!scene_.controlsLive()) return;
    scene_.board()->roration();
    scene_.playEffect("music/move.mp3");
}

// The sound depends on isLongTounch, so moveTouch() syncs the flag before it calls this; in the
// other order a first press would be judged by the old flag.
void PlayControls::Blockleft() {
    if (!scene_.board()) return;
    scene_.board()->left();
    if (isLongTounch) scene_.playEffect("music/move.mp3");
}

void PlayControls::Blockright() {
    if (!scene_.board()) return;
    scene_.board()->right();
    if (isLongTounch) scene_.playEffect("music/move.mp3");
}

void PlayControls::hardDrop() {
    if (!scene_.controlsLive()) return;
    if (scene_.board()->hardDrop()) scene_.playEffect("music/down.mp3");
}

// Moved counts as a press too. A finger still sliding on the button after releaseAll() therefore
// takes hold of down again, once the controls are live.
void PlayControls::downTouch(engine::TouchPhase phase) {
    ElsfkBackgroundBoard* board = scene_.board();
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved) {
        if (!scene_.controlsLive()) return;
        held_.pressDown();
        syncHeldFlag();
        // The running actions are stopped before the interval changes, so tetrominoMove() starts
        // the fall anew at the short interval instead of adding to a step already under way.
        board->stopAllActions();
        scene_.setBoardInterval(kDownInterval);
        board->tetrominoMove();
        return;
    }
    if (!held_.downHeld()) return;  // its press did nothing, or a pause let go of it already
    // The piece left play while down was held: the hold still has to end and the interval be
    // restored, but without the tetrominoMove() of a normal release.
    if (!scene_.controlsLive()) {
        releaseAll();
        return;
    }
    held_.releaseDown();
    syncHeldFlag();
    board->stopAllActions();
    scene_.setBoardInterval(scene_.baseInterval());
    board->tetrominoMove();
}

void PlayControls::moveTouch(int direction, engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Began) {
        if (!scene_.controlsLive()) return;
        held_.pressMove(direction);
        syncHeldFlag();
        if (direction == HeldControls::kLeft) {
            engine::logLine("DIR_LEFT");
            Blockleft();
        } else {
            engine::logLine("DIR_RIGHT");
            Blockright();
        }
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
        const HeldControls::MoveRelease released = held_.releaseMove(direction);
        if (released == HeldControls::MoveRelease::NotHeld) return;
        syncHeldFlag();
        // A release that returns anything but Released leaves the time scale as it is.
        if (released == HeldControls::MoveRelease::Released) stage().setTimeScale(1.0f);
    }
}

// repeatTick() says when the next step is due; the time scale is set on each live tick of a hold,
// whether or not the piece steps on it.
void PlayControls::blockMoveLeftRight(float dt) {
    if (held_.repeating() == 0 || !scene_.controlsLive()) return;
    if (held_.repeatTick(dt)) {
        if (held_.repeating() == HeldControls::kLeft)
            Blockleft();
        else
            Blockright();
    }
    stage().setTimeScale(HeldControls::heldTimeScale(dt));
}

// A key acts as the button it stands for, pressed and let go with it; Up and Space act on their press,
// the back key on its release.
void PlayControls::key(int code, bool pressed) {
    // A key yields just Began and Ended, so the Moved and Cancelled branches are reached by
    // touches alone.
    const engine::TouchPhase phase = pressed ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
    switch (code) {
        case engine::kKeyDpadLeft:
            moveTouch(HeldControls::kLeft, phase);
            break;
        case engine::kKeyDpadRight:
            moveTouch(HeldControls::kRight, phase);
            break;
        case engine::kKeyDpadDown:
            downTouch(phase);
            break;
        case engine::kKeyDpadUp:
            if (pressed) rotation();
            break;
        case engine::kKeySpace:
            if (pressed) hardDrop();
            break;
        case engine::kKeyBack:
            if (!pressed) scene_.dialogs().backKey();
            break;
        default:
            break;
    }
}

}  // namespace blocks
