/*
 * Builds the mode menu from a layout and turns clicks into the next scene. init() wires the listed
 * buttons to delaButtonClick(), which picks its action from the clicked node's name, so the names
 * in the layout, the button list and the branches must agree. Endgame and timed first open a
 * panel, and the choice made there starts the game. The chosen mode travels to the play scene in
 * globals, which are set before that scene is made.
 */
#include "blocks/elsfk_hall_scene.h"

#include "app/hall_link.h"
#include "app/ui_utils.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_level.h"
#include "blocks/play_rules.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/menu.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widget.h"

namespace blocks {

bool ElsfkHallScene::isInitMusic = false;

namespace {
constexpr float kLayoutScale = 0.75f;
// The last branch of delaButtonClick() just logs, so a name added here also needs a branch of its
// own there to have an effect.
constexpr const char* kButtons[] = {"jingdian", "level", "canju",     "manda",    "star",       "lianxian",
                                    "jfcz",     "shudu", "new_start", "continue", "canju_back", "manda_back",
                                    "but_1",    "but_2", "but_3",     "but_4",    "but_5"};
constexpr const char* kHidden[] = {"star", "lianxian", "jfcz", "shudu"};
constexpr const char* kEffects[] = {"music/fail.mp3",      "music/victory.mp3", "music/move.mp3",
                                    "music/down.mp3",      "music/clean.mp3",   "music/speed.mp3",
                                    "music/bonusTime.mp3", "music/addNum.mp3"};

// The mode is written first because the play layer builds itself for whatever mode selectGameType
// holds.
void openGame(int mode) {
    selectGameType = mode;
    engine::Stage::instance().replaceScene(ElsfkGamesScence::scene());
}
}  // namespace

bool ElsfkHallScene::init() {
    if (!Layer::init()) return false;
    setName("ElsfkHallScene");
    auto& store = engine::SettingsStore::instance();
    // Runs once per program run; a later visit keeps the switches held in the globals instead of
    // reading the store again. A stored value above 0 counts as on.
    if (!isInitMusic) {
        auto& audio = engine::audio();
        audio.preloadBackgroundMusic("music/bj.mp3");
        for (const char* effect : kEffects) audio.preloadEffect(effect);
        g_isSetMusic = readStored(kStoredMusic) > 0;
        g_isSetSound = readStored(kStoredSound) > 0;
        isInitMusic = true;
    }
    // Each visit to the hall refills the revive offers.
    reviveNum = 2;

    auto layout = engine::loadLayout("elsHallScene/elsHallNode.csb");
    if (!layout) return true;  // an empty hall still leaves by the back key
    layout->setScale(kLayoutScale);
    addChild(layout);
    layout_ = layout;
    endgamePanel_ = seek(layout_, "Panel_2");
    timedPanel_ = seek(layout_, "Panel_3");
    // While shown, a panel takes every touch its buttons do not, so the modes behind it stay shut.
    for (engine::Node* panel : {endgamePanel_, timedPanel_})
        if (auto* widget = dynamic_cast<engine::Widget*>(panel)) widget->setTouchEnabled(true);
    // The saved-run mark and a bright "continue" only for a run that can be resumed.
    const bool saved = savedEndgameRun(store).has_value();
    setShown(layout_, "cundan", saved);

    for (const char* name : kButtons)
        app::UIUtils::initButtonClick(layout_, name,
                                      [this](engine::Node* sender) { delaButtonClick(sender); });
    for (const char* name : kHidden) setShown(layout_, name, false);
    // Dimming changes the look while the click stays wired, so delaButtonClick() checks for a
    // saved run again.
    if (auto* resume = dynamic_cast<engine::Widget*>(seek(layout_, "continue"))) resume->setBright(saved);

    if (engine::Node* placeholder = seek(layout_, "music")) {
        placeholder->setVisible(false);
        auto on = engine::ImageItem::create("elsElsfkHallScene/hall_18.png", "");
        auto off = engine::ImageItem::create("elsElsfkHallScene/hall_19.png", "");
        auto toggle = engine::ToggleItem::create({on, off}, [this](engine::Node* sender) { music(sender); });
        if (toggle) {
            // Index 0 is the "on" picture, as in the list given to create(); music() reads the
            // index the same way.
            toggle->setSelectedIndex(g_isSetMusic ? 0 : 1);
            toggle->setName("hall_music");
            toggle->setPosition(placeholder->getPosition());
            auto menu = engine::Menu::create({toggle});
            menu->setName("hall_music_menu");
            menu->setPosition(0, 0);
            menu->setVisible(false);
            // The placeholder's position is relative to its parent, so the menu goes under that
            // same parent at 0, 0 and the toggle lands on the placeholder's spot.
            if (engine::Node* holder = placeholder->getParent()) holder->addChild(menu);
        }
    }

    engine::Stage::instance().events().addBackKeyListener(this, [this] {
        // An open mode panel closes first.
        for (engine::Node* panel : {endgamePanel_, timedPanel_}) {
            // One press closes one panel and stops there; the hall is left once neither is open.
            if (panel && panel->isVisible()) {
                panel->setVisible(false);
                return;
            }
        }
        engine::Stage::instance().replaceScene(app::hallScene());
    });
    return true;
}

void ElsfkHallScene::delaButtonClick(engine::Node* sender) {
    if (!sender) return;
    auto& store = engine::SettingsStore::instance();
    const std::string& name = sender->getName();
    if (name == "jingdian") {
        openGame(kModeClassic);
    } else if (name == "level") {
        selectGameType = kModeLevel;
        engine::Stage::instance().replaceScene(ElsfkLevel::createScene());
    } else if (name == "canju") {
        if (endgamePanel_) endgamePanel_->setVisible(true);
    } else if (name == "new_start") {
        // The saved-run flag is cleared and flushed before the play scene is built, so the new
        // game does not find it set.
        store.setBool("canju_cundan", false);
        store.flush();
        openGame(kModeEndgame);
    } else if (name == "continue") {
        if (savedEndgameRun(store)) openGame(kModeEndgame);
    } else if (name == "canju_back") {
        if (endgamePanel_) endgamePanel_->setVisible(false);
    } else if (name == "manda") {
        engine::logLine("manda");
        if (timedPanel_) timedPanel_->setVisible(true);
    } else if (name == "manda_back") {
        if (timedPanel_) timedPanel_->setVisible(false);
    } else if (name.size() == 5 && name.compare(0, 4, "but_") == 0 && name[4] >= '1' && name[4] <= '5') {
        // The length test comes first, so index 4 exists. "but_3" gives '3' - '0' = 3, while
        // "but_6" or "but_12" fail the test and are just logged.
        manda_whGame = name[4] - '0';
        openGame(kModeTimed);
    } else {
        engine::logLine(name);  // the hidden links to other games
    }
}

void ElsfkHallScene::music(engine::Node* sender) {
    auto* toggle = dynamic_cast<engine::ToggleItem*>(sender);
    if (!toggle) return;
    auto& store = engine::SettingsStore::instance();
    g_isSetMusic = toggle->getSelectedIndex() == 0;
    store.setInt("setmusic", g_isSetMusic ? 1 : 0);
    store.flush();
}

}  // namespace blocks
