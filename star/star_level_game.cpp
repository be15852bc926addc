/*
 * Plays one fixed board from the stored level number to a win, lose or final panel. Each tap finds
 * a group, removes it, adds its score and then checks whether a move is left; when none is,
 * selectUI() picks the panel by whether stars remain. Screens hand over through the settings
 * store: init() reads the present level, and a win stores the score and moves that level on before
 * the next scene is made. The running score is the shared variable grade, which init() sets back
 * to zero. Once levelEnded_ is set, taps, the pause and the back key do nothing.
 */
#include "star/star_level_game.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/counters.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "engine/action/action.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "star/globals.h"
#include "star/star_dialogs.h"
#include "star/star_level.h"

namespace star {

namespace {
// StarLevel::initgrade() builds the same key by hand, so a change of form has to be made in both
// places or the map loses the scores.
std::string levelGradeKey(int level) {
    return "level_" + std::to_string(level) + "_grade";
}
}  // namespace

bool StarLevelGame::init() {
    if (!initBoardLayer(Rules::Levels)) return false;
    setName("StarLevelGame");
    store().setInt(kWhichPictureKey, 2);
    store().flush();
    const float w = visible_.width, h = visible_.height;
    app::addSprite(this, "star/game/star1_bg.jpg", {w / 2, h / 2}, kStarScale, -1);
    playEffect("star/music/ready_go.mp3");
    popTick_ = 0;
    // A stored level outside the map plays its nearest end, so a damaged key never shows no board.
    level_ = app::readStoredInt(kPresentLevelKey, 1, kLevelCount, 1);
    grade = 0;
    // The order matters: createByTag() looks level_ up in the map that mapInster() fills, and
    // level_ must already be read.
    mapInster();
    createByTag();
    addHud(level_, kStarScale);
    showScore(grade);
    app::addSprite(this, "star/game/level_aim.png", {w / 2, h - 60}, kStarScale);
    levelEnded_ = pauseShown_ = false;
    return true;
}

void StarLevelGame::mapInster() {
    // Levels count from 1 and the table from 0, so level 1 is kLevelBoards[0]. The map holds
    // pointers into the table, not copies.
    for (int l = 1; l <= kLevelCount; ++l) boards_[l] = &kLevelBoards[l - 1];
}

void StarLevelGame::createByTag() {
    auto it = boards_.find(level_);
    if (it == boards_.end()) return;
    const LevelBoard& cells = *it->second;
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) {
            // Boards are stored column by column: column 2, row 3 is entry 2 * kBoardSize + 3.
            // Swapping the two factors would turn every board on its diagonal. A value that is not
            // a colour index leaves the cell empty.
            const int v = cells[c * kBoardSize + r];
            if (v >= 0 && v < kColourCount) placeStar(v, c, r);
        }
}

bool StarLevelGame::touchBegan(engine::Vec2 point) {
    if (levelEnded_) return false;
    lastTouch_ = point;
    Star* hit = pointToStar(point);
    if (!hit) return true;
    // The marks of an earlier tap are cleared before the search. delSameStar() is given no group
    // and works from what the search leaves behind, so the size check has to stand between the
    // two.
    initAllStarSelected();
    const int n = findAllSame(hit->column(), hit->row());
    // A group below the minimum ends the tap here, with the board and the score unchanged.
    if (n < minimumGroup(rules_)) return false;
    delSameStar();
    grade = app::addToCounter(grade, moveScore(n));
    showScore(grade);
    if (!effectsMuted_) {
        clickDelect(n);
        addEffect(n);
    }
    // The message gives the stars and points of this move alone, not the running score. snprintf
    // cuts the text to the buffer, closing zero included.
    char text[96];
    std::snprintf(text, sizeof text, "消除%d颗星星,得分:%d ", n, moveScore(n));
    showMessage(text);
    // Checked only after the group is gone and scored, so the panel shows a score that includes
    // the last move.
    if (isFinish()) selectUI();
    return true;
}

void StarLevelGame::selectUI() {
    // Set first, so no further tap or back key reaches the board while a panel is up.
    levelEnded_ = true;
    if (totalStarNum() > 0) {
        gameOver();
        return;
    }
    if (level % 2 == 0) app::xGetInsert(6);
    // The last level leaves before the keys are written, so the stored level never goes past
    // kLevelCount.
    if (level_ == kLevelCount) {
        openGame();
        return;
    }
    auto& s = store();
    s.setInt(levelGradeKey(level_), grade);
    s.setInt(kPresentLevelKey, level_ + 1);
    // Replaying an old level must not lock later ones: with level 12 unlocked, a win on level 7
    // keeps 12, while a win on level 12 makes it 13.
    max_level = std::max(app::readStoredInt(kMaxLevelKey, 1, kLevelCount, 1), level_ + 1);
    s.setInt(kMaxLevelKey, max_level);
    s.flush();
    nextLevel();
}

// Builds the cover, the pictures and the score, and leaves the buttons to the caller. The offsets
// count from the middle of the window, upwards when positive. If the panel picture cannot be made
// the cover is returned instead, so callers always have a node to put buttons on.
engine::Node* StarLevelGame::addEndPanel(const std::string& name, bool won, float lightY, float panelY,
                                         const char* title, float titleY, float scoreY) {
    auto cover = engine::Layer::create();
    cover->setName(name);
    // The cover takes the taps, so the board and the buttons underneath get none.
    app::swallowAllTouches(cover);
    addChild(cover, 10);
    const float w = visible_.width, h = visible_.height;
    app::addSprite(cover, "star/game/color_bg.png", {w / 2, h / 2}, kStarScale);
    if (won) {
        // Each half second adds 30 degrees, so the light makes a full turn in six seconds.
        if (auto* light =
                app::addSprite(cover, "star/game/level_light.png", {w / 2, h / 2 + lightY}, kStarScale))
            light->runAction(engine::repeatForever(engine::rotateBy(0.5f, 30)));
        app::addSprite(cover, "star/game/animal.png", {w / 2 + 30, h / 2 + lightY}, kStarScale);
    } else {
        app::addSprite(cover, "star/game/level_unlight.png", {w / 2, h / 2 + lightY}, kStarScale);
        app::addSprite(cover, "star/game/cry.png", {w / 2, h / 2 + lightY}, kStarScale);
    }
    auto* panel = app::addSprite(cover, "star/game/level_bg.png", {w / 2, h / 2 + panelY}, kStarScale);
    app::addSprite(cover, title, {w / 2, h / 2 + titleY}, 0.55f);
    if (auto* score =
            app::addDigits(cover, std::to_string(grade), kScoreDigits, {w / 2 + 40, h / 2 + scoreY}, 0.55f))
        score->setName("panel_score");
    return panel ? static_cast<engine::Node*>(panel) : cover.get();
}

void StarLevelGame::nextLevel() {
    playEffect("star/music/over_win.mp3");
    engine::Node* panel = addEndPanel("StarWinPanel", true, 200, -50, "star/game/win.png", 80, -65);
    // The buttons are children of the panel and are placed from its own size, not the window's.
    const engine::Size p = panel->getContentSize();
    app::addButton(panel, "win_next", "over/next.png", "over/next_1.png",
                   {p.width / 2 + 130, p.height / 2 - 150}, 1, [this] { nextGame(); });
    app::addButton(panel, "win_back", "over/back.png", "over/back_1.png",
                   {p.width / 2 - 130, p.height / 2 - 150}, 1, [] {
                       grade = 0;
                       engine::Stage::instance().replaceScene(StarLevel::createScene());
                   });
    // selectUI() has already stored the next level, so playing again must put the won one back:
    // after a win on level 7 the key holds 8 and this button writes 7. The number is copied, so
    // the handler needs nothing from this layer.
    const int won = level_;
    app::addButton(panel, "win_again", "over/again.png", "over/again_1.png",
                   {p.width / 2, p.height / 2 - 150}, 1, [won] {
                       grade = 0;
                       store().setInt(kPresentLevelKey, won);
                       store().flush();
                       engine::Stage::instance().replaceScene(createScene());
                   });
}

void StarLevelGame::gameOver() {
    app::xGetInsert(app::readStoredInt(kPresentLevelKey, 1, kLevelCount, 1));
    playEffect("star/music/defeat.mp3");
    engine::Node* panel = addEndPanel("StarLosePanel", false, 200, -50, "star/game/defeat.png", 80, -65);
    const engine::Size p = panel->getContentSize();
    app::addButton(panel, "lose_again", "star/game/again.png", "star/game/again1.png",
                   {p.width / 2, p.height / 2 - 150}, 1, [this] { againGame(); });
    // The close button sits in the corner of the window, so it goes on the full-size cover rather
    // than the panel.
    engine::Node* cover = getChildByName("StarLosePanel");
    app::addButton(cover ? cover : this, "lose_close", "over/cls.png", "over/cls1.png",
                   {50, visible_.height - 50}, kStarScale, [this] { backGame(); });
    // Started only after a loss; each second drops another pair of tears.
    schedule([this](float dt) { createTear(dt); }, 1.0f, "createTear");
}

void StarLevelGame::createTear(float) {
    const float w = visible_.width, h = visible_.height;
    const struct {
        const char* picture;
        float x, dx, turn;
    } tears[2] = {{"star/game/tear.png", w / 2 - 60, -20, -15}, {"star/game/tear1.png", w / 2 + 60, 20, 15}};
    engine::Node* cover = getChildByName("StarLosePanel");
    for (const auto& t : tears) {
        auto* tear = app::addSprite(cover ? cover : this, t.picture, {t.x, h / 2 + 230}, kStarScale, 5);
        if (!tear) continue;
        // The three moves run together and the longest lasts 2.5 seconds, after which the tear
        // removes itself. With a new pair each second, at most three pairs are on the screen.
        tear->runAction(
            engine::sequence({engine::spawn({engine::scaleTo(1.5f, 1.2f), engine::moveBy(2.5f, {t.dx, -100}),
                                             engine::rotateBy(2.0f, t.turn)}),
                              engine::removeSelf()}));
    }
}

void StarLevelGame::openGame() {
    playEffect("star/music/over_win.mp3");
    engine::Node* panel = addEndPanel("StarFinalPanel", true, 250, 0, "star/game/tongguan.png", 130, -15);
    const engine::Size p = panel->getContentSize();
    app::addButton(panel, "final_yes", "star/game/yes.png", "star/game/yes1.png",
                   {p.width / 2, p.height / 2 - 150}, 1, [this] { openButton(); });
}

void StarLevelGame::nextGame() {
    engine::Stage::instance().replaceScene(createScene());
}

// Makes the same call as nextGame(); the stored level makes the difference. A loss leaves the key
// alone, so the same board comes back, while a win has moved it on.
void StarLevelGame::againGame() {
    engine::Stage::instance().replaceScene(createScene());
}

void StarLevelGame::backGame() {
    grade = 0;
    engine::Stage::instance().replaceScene(StarLevel::createScene());
}

void StarLevelGame::openButton() {
    engine::Stage::instance().replaceScene(StarLevel::createScene());
}

// Stores the level number alone. The stars left and the score are not kept, so entering again
// starts the board afresh.
void StarLevelGame::retentionData() {
    store().setInt(kPresentLevelKey, level_);
    store().flush();
}

void StarLevelGame::backClick() {
    if (levelEnded_) return;
    pauseShown_ = true;
    retentionData();
    if (auto pause = StarPauseGame::create()) addChild(pause, 5, kPauseTag);
}

// The key switches the pause on and off: the first press opens it through backClick(), the next
// removes it by its tag. After the level has ended the panel's buttons are the only way on.
void StarLevelGame::keyBack() {
    if (levelEnded_) return;
    if (!pauseShown_) {
        backClick();
        return;
    }
    removeChildByTag(kPauseTag);
    pauseShown_ = false;
}

}  // namespace star
