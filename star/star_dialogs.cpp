/*
 * Builds the pause dialog and the one-line tips dialog, both laid over a running scene and
 * swallowing the touches meant for what lies below. The pause dialog ends in one of two ways:
 * continuGame drops the save and removes the layer, while backMenu resets the global level and
 * grade and replaces the whole scene. The tips dialog picks its line from a stored number when it
 * is built and goes away on its one button.
 */
#include "star/star_dialogs.h"

#include "app/counters.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "engine/node/label.h"
#include "engine/node/menu.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "star/globals.h"
#include "star/star.h"
#include "star/star_hall_scene.h"
#include "star/star_level.h"

namespace star {

const char* tipsText(int which) {
    if (which == 0) return "您暂时还没有存档,\n来一局新游戏吧";
    if (which == 1) return "您需要完成前面关卡\n才能玩本关哦";
    return "";
}

engine::Ptr<StarPauseGame> StarPauseGame::create() {
    return engine::makeNode<StarPauseGame>();
}

bool StarPauseGame::init() {
    if (!Layer::init()) return false;
    setName("StarPauseGame");
    app::xGetInsert(6);
    const engine::Size v = engine::Stage::instance().getVisibleSize();
    // The same stored value picks the background here and the destination in backMenu: 2 gives
    // p_bg2 and the level map, 0 or 1 gives p_bg1 and the star hall. StarGameLayer stores 1 when
    // it starts.
    const int which = app::readStoredInt(kWhichPictureKey, 0, 2, 0);
    auto* bg = app::addSprite(this, which == 2 ? "star/pausegame/p_bg2.jpg" : "star/pausegame/p_bg1.jpg",
                              {v.width / 2, v.height / 2}, kStarScale);
    app::swallowAllTouches(this);
    if (!bg) return true;
    const engine::Size p = bg->getContentSize();
    app::addButton(bg, "pause_continue", "star/pausegame/continue.png", "star/pausegame/continue1.png",
                   {p.width / 2, 150}, 1, [this] { continuGame(); });
    auto* exit = app::addButton(bg, "pause_exit", "star/pausegame/exit.png", "star/pausegame/exit1.png",
                                {p.width / 2 - 250, 150}, 1, [] {});
    // Leaves on the first touch event of the exit button, not only on a release.
    exit->setTouchListener([this](engine::Node*, engine::TouchPhase) { backMenu(); });

    auto on = engine::ImageItem::create("star/pausegame/musicon.png", "star/pausegame/musicon1.png");
    auto off = engine::ImageItem::create("star/pausegame/musicoff.png", "star/pausegame/musicoff1.png");
    // The index that music stores follows the order of this list, so swapping the items would
    // change what a stored value stands for.
    auto toggle = engine::ToggleItem::create({on, off}, [this](engine::Node* sender) {
        if (auto* t = dynamic_cast<engine::ToggleItem*>(sender)) music(t->getSelectedIndex());
    });
    toggle->setName("pause_music");
    toggle->setPosition(p.width / 2 + 250, 150);
    auto menu = engine::Menu::create({toggle});
    menu->setName("pause_menu");
    menu->setPosition(0, 0);
    bg->addChild(menu);
    return true;
}

// Clearing the flag is enough to drop the save: StarGameLayer ignores the stored level, score and
// cells unless it is set.
void StarPauseGame::continuGame() {
    auto& store = engine::SettingsStore::instance();
    store.setBool(kArchiveKey, false);
    store.flush();
    removeFromParent();
}

void StarPauseGame::backMenu() {
    // The exit listener reacts to each touch event, so one press can call this several times; the
    // flag lets the first call alone replace the scene.
    if (leaving_) return;
    leaving_ = true;
    // Resets the globals but not the save flag, so a game stored before the pause can still be
    // continued.
    level = 1;
    grade = 0;
    auto& stage = engine::Stage::instance();
    if (app::readStoredInt(kWhichPictureKey, 0, 2, 0) == 2)
        stage.replaceScene(StarLevel::createScene());
    else
        stage.replaceScene(StarHallScene::createScene(), engine::TransitionKind::TilesFromBottomLeft, 1.0f);
}

void StarPauseGame::music(int selected) {
    auto& store = engine::SettingsStore::instance();
    store.setInt("yy_isSelect", selected);
    store.flush();
}

engine::Ptr<StarPassLevelLayer> StarPassLevelLayer::create() {
    return engine::makeNode<StarPassLevelLayer>();
}

bool StarPassLevelLayer::init() {
    if (!Layer::init()) return false;
    setName("StarPassLevelLayer");
    const engine::Size v = engine::Stage::instance().getVisibleSize();
    const engine::Vec2 centre{v.width / 2, v.height / 2};
    app::addSprite(this, "star/game/black_bg.png", centre, kStarScale);
    app::swallowAllTouches(this);
    auto* panel = app::addSprite(this, "star/preson/tk_bg.png", centre, kStarScale);
    if (!panel) return true;
    const engine::Size p = panel->getContentSize();
    app::addSprite(panel, "star/game/tips_logo.png", {p.width / 2, p.height - 50});
    // The key is read once here, so it must be set before the dialog is created; a value other
    // than 0 or 1 leaves the line empty.
    auto text = engine::TextLabel::create(tipsText(engine::SettingsStore::instance().getInt(kTipsKey)), "",
                                          30, {}, engine::TextAlign::Center);
    text->setColor({42, 123, 186});
    text->setPosition(p.width / 2, p.height / 2 + 80);
    text->setName("tips_text");
    panel->addChild(text);
    app::addButton(panel, "tips_yes", "star/game/yes.png", "star/game/yes1.png",
                   {p.width / 2, p.height / 2 - 50}, 1, [this] { back(); });
    return true;
}

void StarPassLevelLayer::back() {
    removeFromParent();
}

}  // namespace star
