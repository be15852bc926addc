/*
 * Builds the popups that interrupt a game and hands control back to the scene when they close.
 * addPopup() and closePopup() are the shared way in and out: a popup is known by its node name,
 * which is also its key in backActions_. An opener stops the piece or the stage, adds the popup,
 * then gives its buttons and, through onBack(), the back key their closures. When a layout does
 * not load, the opener has to undo its pause or go straight to an outcome, or the game would stay
 * stopped with nothing to click.
 */
#include "blocks/play_dialogs.h"

#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_finish_tips_layer.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/label.h"
#include "engine/node/menu.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widget.h"

namespace blocks {

namespace {
constexpr float kCsbScale = 0.75f;
constexpr const char* kOverPopup = "over_popup";
constexpr const char* kPausePopup = "pause_dialog";
// These panels belong to the scene's layout and are shown and hidden, not added and removed, so
// they count as open by visibility and not by name.
constexpr const char* kRulesPanels[] = {"Panel_2", "Panel_3"};

engine::Stage& stage() {
    return engine::Stage::instance();
}
engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}
}  // namespace

// The controls are let go before the layout is loaded, so this happens even when null is returned.
// The name must be the one later given to closePopup() and onBack().
engine::Node* PlayDialogs::addPopup(const std::string& path, const std::string& name, float scale, int z) {
    scene_.releaseControls();  // a key or button held when the popup came is let go
    auto popup = engine::loadLayout(path);
    if (!popup) return nullptr;
    popup->setName(name);
    popup->setScale(scale);
    scene_.addChild(popup, z);
    app::swallowAllTouches(popup);
    scene_.updateMusic();
    return popup;
}

// Works for a name that is not open: the erase and the lookup then find nothing, and the music is
// still updated.
void PlayDialogs::closePopup(const std::string& name) {
    backActions_.erase(name);
    if (engine::Node* popup = scene_.getChildByName(name)) popup->removeFromParent();
    scene_.updateMusic();
}

void PlayDialogs::onBack(const std::string& popup, std::function<void()> close) {
    backActions_[popup] = std::move(close);
}

bool PlayDialogs::open() const {
    static constexpr const char* kPopups[] = {"pause_dialog",     "step_offer", "undo_offer",
                                              "continue_confirm", "over_popup", "classic_result",
                                              "level_fail",       "level_win",  "ElsfkFinishTipsLayer"};
    for (const char* name : kPopups)
        if (scene_.getChildByName(name)) return true;
    for (const char* panel : kRulesPanels)
        if (engine::Node* node = seek(scene_.layout(), panel); node && node->isVisible()) return true;
    // A paused stage counts as open even with no popup found, which keeps backKey() from putting a
    // pause dialog on top of it.
    return stage().isPaused();
}

// The order of the checks is the order of priority: a pending win swallows the key, then come the
// finish notice, the popups with a back action, the rules panels, and last the game itself.
void PlayDialogs::backKey() {
    if (scene_.winPending()) return;  // the won level is counted first
    if (auto* notice = dynamic_cast<ElsfkFinishTipsLayer*>(scene_.getChildByName("ElsfkFinishTipsLayer"))) {
        notice->ok();
        return;
    }
    engine::Node* top = nullptr;  // the last added of the highest popups
    // Only children with an entry in backActions_ compete. With >=, a later child wins a tie: of
    // two popups at 50, the one further on in the list is closed.
    for (const auto& child : scene_.getChildren())
        if (backActions_.count(child->getName()) &&
            (!top || child->getLocalZOrder() >= top->getLocalZOrder()))
            top = child.get();
    if (top) {
        auto close = backActions_[top->getName()];  // a copy: closing forgets the popup's action
        close();
        return;
    }
    for (const char* name : kRulesPanels) {
        if (engine::Node* panel = seek(scene_.layout(), name); panel && panel->isVisible()) {
            closeRules(panel);
            return;
        }
    }
    // The results register no back action, so with one on screen the key gets this far and leaves
    // the game. If the game is not over but something is still open, the key does nothing.
    if (scene_.isGameOver())
        selectGameType == kModeLevel ? scene_.toLevelMap() : scene_.toHall();
    else if (!open())
        back();
}

// ---- pause dialog -----------------------------------------------------------------------------

void PlayDialogs::back() {
    if (scene_.getChildByName(kPausePopup) || scene_.winPending()) return;
    stage().pause();
    engine::Node* dialog = addPopup("Elsfk_isContinue/isContinue.ExportJson", kPausePopup, 1, 20);
    if (scene_.board()) scene_.board()->pasueDrop();
    // Without the dialog nothing could resume the game, so the stage's pause and the board's stop
    // are both undone here.
    if (!dialog) {
        stage().resume();
        scene_.continueDrop();
        return;
    }
    auto label = engine::TextLabel::create("请选择你的操作~", "", 30);
    label->setColor({30, 144, 255});
    label->setPosition(283, 587);
    dialog->addChild(label);
    // One closure serves the "no" button and the back key. It resumes the stage before closing the
    // popup and only then lets the scene resume play.
    auto resume = [this] {
        stage().resume();
        closePopup(kPausePopup);
        scene_.resumePlay();
    };
    onClick(dialog, "no", resume);
    onClick(dialog, "rect", [this] { scene_.replayFromPause(); });
    onClick(dialog, "back", [this] { scene_.leaveFromPause(); });
    onBack(kPausePopup, resume);  // back closes the dialog, as its "no" does
}

// ---- rules panels -----------------------------------------------------------------------------

void PlayDialogs::ruleClickBack(int mode) {
    // Any mode other than the endgame gets the timed panel and the "manda" names.
    const bool endgame = mode == kModeEndgame;
    engine::Node* panel = seek(scene_.layout(), endgame ? "Panel_2" : "Panel_3");
    if (!panel) return;
    scene_.releaseControls();
    stage().pause();
    panel->setVisible(true);
    scene_.showNextPiece(false);  // the preview is drawn above the layout and would show through the panel
    if (auto* widget = dynamic_cast<engine::Widget*>(panel))
        widget->setTouchEnabled(true);  // blocks the game
    // The stored setting is read again before addRulesToggle(), which picks the toggle's starting
    // picture from g_isSetMusic.
    g_isSetMusic = readStored(kStoredMusic) > 0;
    scene_.updateMusic();
    const std::string prefix = endgame ? "canju" : "manda";
    addRulesToggle(panel, prefix + "_music");
    onClick(panel, prefix + "_continue", [this, panel] { closeRules(panel); });
    onClick(panel, prefix + "_back", [this] { scene_.toHall(); });
}

// Undoes ruleClickBack(): a step added there to stop or hide something needs its counterpart here,
// since the button and the back key both close the panel this way.
void PlayDialogs::closeRules(engine::Node* panel) {
    stage().resume();
    panel->setVisible(false);
    scene_.showNextPiece(true);
    scene_.updateMusic();
}

// The placeholder node only lends its position and parent; the toggle sits in a menu of its own
// beside it. Item 0 is music on and item 1 is off, both when the toggle is set up and when it is
// read back.
void PlayDialogs::addRulesToggle(engine::Node* panel, const std::string& placeholder) {
    engine::Node* place = seek(panel, placeholder);
    if (!place || !place->getParent()) return;
    const std::string menuName = placeholder + "_menu";
    place->getParent()->removeChildByName(menuName);  // opened again: one toggle, not a pile
    auto on = engine::ImageItem::create("elsNewGame/pop/music.png", "");
    auto off = engine::ImageItem::create("elsNewGame/pop/mucis.png", "");
    auto toggle = engine::ToggleItem::create({on, off}, [this](engine::Node* sender) {
        auto* item = dynamic_cast<engine::ToggleItem*>(sender);
        if (!item) return;
        g_isSetMusic = item->getSelectedIndex() == 0;
        store().setInt("setmusic", g_isSetMusic ? 1 : 0);
        store().flush();
        scene_.updateMusic();
    });
    if (!toggle) return;
    toggle->setName(placeholder + "_toggle");
    toggle->setSelectedIndex(g_isSetMusic ? 0 : 1);
    toggle->setPosition(place->getPosition());
    auto menu = engine::Menu::create({toggle});
    menu->setName(menuName);
    menu->setPosition(0, 0);
    place->getParent()->addChild(menu, 5);
}

// ---- offers -----------------------------------------------------------------------------------

void PlayDialogs::addPlayerStep() {
    if (scene_.board()) scene_.board()->pasueDrop();
    engine::Node* offer = addPopup("newPopup/stepNode.csb", "step_offer", kCsbScale, 1000);
    if (!offer) {
        isWin = false;
        scene_.onGameOver();
        return;
    }
    onClick(offer, "lingqu", [this] {
        app::xGetInsert(1);
        closePopup("step_offer");
        scene_.levelMode().grantSteps();
        scene_.resumePlay();
    });
    // isWin is cleared before onGameOver(), so the ending is not taken for a win left over in the
    // global.
    auto refuse = [this] {
        closePopup("step_offer");
        isWin = false;
        scene_.onGameOver();
    };
    onClick(offer, "close", refuse);
    onBack("step_offer", refuse);
}

// Refusing costs nothing here, unlike the step offer: closing it resumes play, and a layout that
// fails to load lets the piece drop on. Accepting does not resume yet, but goes on to addBack().
void PlayDialogs::undoOffer() {
    if (scene_.board()) scene_.board()->pasueDrop();
    engine::Node* offer = addPopup("newPopup/backNode.csb", "undo_offer", kCsbScale, 50);
    if (!offer) {
        scene_.continueDrop();
        return;
    }
    onClick(offer, "lingqu", [this] {
        app::xGetInsert(1);
        closePopup("undo_offer");
        addBack();
    });
    auto close = [this] {
        closePopup("undo_offer");
        scene_.resumePlay();
    };
    onClick(offer, "close", close);
    onBack("undo_offer", close);
}

void PlayDialogs::addBack() {
    engine::Node* confirm = addPopup("newPopup/continueNode.csb", "continue_confirm", kCsbScale, 50);
    if (!confirm) {
        scene_.continueDrop();
        return;
    }
    // The undo comes first and play resumes last, so the piece does not fall on a board that is
    // about to be put back.
    auto go = [this] {
        scene_.undoLastLock();
        closePopup("continue_confirm");
        scene_.resumePlay();
    };
    onClick(confirm, "continue", go);
    onBack("continue_confirm", go);  // the video was watched: its reward is not lost
}

// The stage stays paused from here through addContinue() when the offer is taken; the closure
// there resumes it. The refusal and the failed layout each resume it themselves, before
// onGameOver().
void PlayDialogs::reviveLayer() {
    stage().pause();
    engine::Node* popup = addPopup("elsPopup/overNode.csb", kOverPopup, kCsbScale, 20);
    if (!popup) {
        stage().resume();
        scene_.onGameOver();
        return;
    }
    setShown(popup, "reviveLayer", true);
    onClick(popup, "revive", [this] {
        app::xGetInsert(1);
        engine::logLine("视频");
        closePopup(kOverPopup);
        addContinue();
    });
    auto refuse = [this] {
        stage().resume();
        closePopup(kOverPopup);
        engine::logLine("back");
        scene_.onGameOver();
    };
    onClick(popup, "revive_back", refuse);
    onBack(kOverPopup, refuse);
}

void PlayDialogs::addContinue() {
    engine::Node* confirm = addPopup("newPopup/continueNode.csb", "continue_confirm", kCsbScale, 50);
    // Made before the popup is checked, because a confirmation that fails to load runs it at once:
    // the revive is still given and the stage does not stay paused.
    auto go = [this] {
        stage().resume();
        scene_.clock().revive();
        closePopup("continue_confirm");
        scene_.continueDrop();
    };
    if (!confirm) {
        go();
        return;
    }
    onClick(confirm, "continue", go);
    onBack("continue_confirm", go);  // the video was watched: its reward is not lost
}

}  // namespace blocks
