/*
 * Runs one level of the endless star game, from its board to the pop-up that follows it. The
 * globals level, grade and starReviveNum carry the run from scene to scene, and the Entry given to
 * init decides whether they are reset, reloaded or kept. A touch clears a group or uses an armed
 * prop, and each change to the board is followed by an end test. Once that succeeds, levelOver
 * blocks further play and starts the sweep, which update drives; the sweep later calls selectUI,
 * which picks the pop-up or the next level. Leaving by the back button stores the board for a
 * later Continue.
 */
#include "star/star_game_layer.h"

#include <climits>
#include <cstdio>
#include <optional>

#include "app/counters.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "star/globals.h"
#include "star/play_rules.h"
#include "star/save.h"
#include "star/star_dialogs.h"
#include "star/star_hall_scene.h"

namespace star {

namespace {
const app::DigitStrip kAimDigits{"over/aim_num.png", 44, 58};

std::string format(const char* pattern, int a, int b) {
    // snprintf cuts a longer text to 95 bytes plus the terminator; the pattern must take exactly
    // two ints.
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// A random colour among the first `colours` draws.
int randomColour(int colours) {
    // colours is a divisor here, so it must not be zero.
    return colourOfDraw(static_cast<int>(engine::Random::next() % colours));
}
}  // namespace

engine::Ptr<engine::Scene> StarGameLayer::createScene(Entry entry) {
    return sceneHolding<StarGameLayer>(entry);
}

// The order matters: level and grade are settled first, because the board's colours, the target
// and the displayed score are all taken from them.
bool StarGameLayer::init(Entry entry) {
    if (!initBoardLayer(Rules::Endless)) return false;
    setName("StarGameLayer");
    playEffect("star/music/ready_go.mp3");
    auto& s = store();
    s.setInt(kWhichPictureKey, 1);
    popTick_ = 0;
    engine::audio().preloadEffect("star/music/pop_star.mp3");
    const float w = visible_.width, h = visible_.height;
    app::addSprite(this, "star/game/star1_bg.jpg", {w / 2, h / 2}, kStarScale, -1);

    // Only the continue button brings a saved game back; every other way in starts its own game.
    bool entryScore = entry == Entry::NextLevel || entry == Entry::NewRun;
    bool restored = false;
    if (entry == Entry::NewRun) {
        level = 1;
        grade = 0;
        starReviveNum = 3;
        s.setBool(kArchiveKey, false);
    } else if (entry == Entry::Revive) {
        // A revive replays the same level: level stays as it is and the score falls back to the
        // one stored when the level was entered, so points from the failed try are lost.
        grade = app::readStoredInt(kEnterGradeKey, 0, INT_MAX, 0);
    } else if (entry == Entry::Continue && s.getBool(kArchiveKey)) {
        level = app::readStoredInt("level", 1, kMaxEndlessLevel, 1);
        grade = app::readStoredInt("grade", 0, INT_MAX, 0);
        if (s.getBool("win_back")) {
            s.setBool("win_back", false);
            entryScore = true;  // left from the win pop-up: the saved level starts on a new board
        } else {
            // When the saved cells are refused, restored stays false and a new board is made
            // below, but the level and score just loaded are kept.
            restored = readStarArray();
        }
        // A save serves once. After this, the game can be continued again only if it is stored
        // anew, as backClick does.
        s.setBool(kArchiveKey, false);
    }
    if (!restored) createStar();
    // Records the score a revive returns to. It is skipped for a revive and for a restored board,
    // since both are in the middle of a level and must keep the value from its start.
    if (entryScore) s.setInt(kEnterGradeKey, grade);
    s.flush();

    addHud(level, kStarScale);
    showScore(grade);
    app::addSprite(this, "star/game/mubiao.png", {w / 2 - 30, h - 60}, kStarScale);
    if (auto* target = app::addDigits(this, std::to_string(getScoreByLevel(level)), kScoreDigits,
                                      {w / 2 + 60, h - 60}, 0.45f))
        target->setName("target_num");
    propBar_.build(visible_);

    targetShown_ = pauseShown_ = false;
    // Must be cleared before endTest below, which does nothing while levelOver_ is set.
    levelOver_ = levelEnded_ = false;
    scheduleUpdate();
    endTest();  // a saved board may already be over
    return true;
}

void StarGameLayer::createStar() {
    clearBoard();
    const int colours = coloursForLevel(level);
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) placeStar(randomColour(colours), c, r);
}

// An armed colour prop takes the touch first, then an armed bomb; a group is cleared only when
// neither is armed. The touch is refused while the colour menu is open, after the end of the
// level, and for a group below the minimum size.
bool StarGameLayer::touchBegan(engine::Vec2 point) {
    const PropStock& props = propBar_.stock();
    if (props.menuOpen || levelOver_) return false;
    Star* hit = pointToStar(point);
    // Kept because the colour menu answers later, through colorButton, which finds the star again
    // from this point.
    lastTouch_ = point;
    if (props.colourArmed) {
        runTrans(point);
        return true;
    }
    if (!props.bombArmed && hit) {
        // Marks left by an earlier touch must go first, since delSameStar removes whatever is
        // selected.
        initAllStarSelected();
        const int n = findAllSame(hit->column(), hit->row());
        if (n < minimumGroup(rules_)) return false;
        delSameStar();
        if (!effectsMuted_) {
            clickDelect(n);
            addEffect(n);
        }
        grade = app::addToCounter(grade, moveScore(n));
        showScore(grade);
        // The score stays above the target after it is first reached, so without targetShown_ the
        // picture and sound would come back with each later clear.
        if (grade >= getScoreByLevel(level) && !targetShown_) {
            if (auto* logo = app::addSprite(this, "star/game/win_logo.png",
                                            {visible_.width / 2, visible_.height / 2}, kStarScale, 3)) {
                logo->setName("target_reached");
                logo->runAction(
                    engine::spawn({engine::moveBy(1.0f, {0, 230}), engine::scaleBy(1.0f, 0.55f)}));
            }
            playEffect("star/music/grade_win.mp3");
            targetShown_ = true;
        }
        showMessage(format("消除%d颗星星,得分:%d", n, moveScore(n)));
        // Tested after the stars have settled and the points are added, because levelOver adds the
        // end bonus on top of grade.
        if (isFinish()) levelOver();
    }
    if (props.bombArmed) runBoom(point);
    return true;
}

void StarGameLayer::endTest() {
    // The guard keeps a level that is already over from starting its sweep, and so its bonus, a
    // second time.
    if (!levelOver_ && isFinish()) levelOver();
}

void StarGameLayer::levelOver() {
    // From here touches, props and the back button are refused while the stars are swept;
    // levelEnded_ follows later, when selectUI chooses the result.
    levelOver_ = true;
    sweep_.start();
}

void StarGameLayer::update(float dt) {
    sweep_.update(dt);
}

void StarGameLayer::selectUI() {
    levelEnded_ = true;
    switch (decideEndless(grade, level, starReviveNum)) {
        case EndlessDecision::LosePopup:
            losePopup();
            break;
        case EndlessDecision::Revive:
            gameOver();
            break;
        case EndlessDecision::WinPopup:
            app::xGetInsert(1);
            level = std::min(level + 1, kMaxEndlessLevel);
            nextPopup();
            break;
        case EndlessDecision::Transition:
            // Raised before nextLevel, whose panel shows the target of the coming level and whose
            // new scene builds its board from the same global. At kMaxEndlessLevel the level stays
            // put.
            level = std::min(level + 1, kMaxEndlessLevel);
            nextLevel();
            break;
    }
}

engine::Node* StarGameLayer::addCover(const std::string& name) {
    auto cover = engine::Layer::create();
    cover->setName(name);
    app::swallowAllTouches(cover);
    // Order 10 puts the cover above the pause layer, which is added at 5.
    addChild(cover, 10);
    return cover;
}

void StarGameLayer::nextLevel() {
    engine::Node* cover = addCover("StarNextPanel");
    playEffect("star/music/over_win.mp3");
    auto* panel = app::addSprite(cover, "star/game/color_bg.png", {visible_.width / 2, visible_.height / 2},
                                 kStarScale);
    if (panel) {
        const engine::Size p = panel->getContentSize();
        app::addSprite(panel, "over/next_logo.png", {p.width / 2, p.height / 2 + 80});
        app::addSprite(panel, "over/aim.png", {p.width / 2 - 50, p.height / 2});
        if (auto* aim = app::addDigits(panel, std::to_string(getScoreByLevel(level)), kAimDigits,
                                       {p.width / 2 + 70, p.height / 2}, 0.65f))
            aim->setName("next_target");
    }
    // There is no button on this panel; the next level opens by itself after 2.5 seconds.
    scheduleOnce([this](float) { nextGame(); }, 2.5f, "nextGame");
}

void StarGameLayer::nextGame() {
    engine::Stage::instance().replaceScene(createScene(Entry::NextLevel));
}

// Shows one named panel of the shared result layout and fills in its target and score. Returns
// null if the layout or the panel is not found, so callers must check before wiring buttons; a
// missing number widget is just left unfilled.
engine::Node* StarGameLayer::openOverPanel(const char* name, int target) {
    auto layout = engine::loadLayout("over/overNode.csb");
    if (!layout) return nullptr;
    layout->setScale(0.75f);
    app::swallowAllTouches(layout);
    addChild(layout, 10);
    engine::Node* panel = app::UIUtils::seekNodeByName(layout, name);
    if (!panel) return nullptr;
    panel->setVisible(true);
    if (auto* aim = dynamic_cast<engine::AtlasTextWidget*>(app::UIUtils::seekNodeByName(panel, "aim_grade")))
        aim->setString(std::to_string(target));
    if (auto* score = dynamic_cast<engine::AtlasTextWidget*>(app::UIUtils::seekNodeByName(panel, "grade")))
        score->setString(std::to_string(grade));
    return panel;
}

void StarGameLayer::nextPopup() {
    engine::Node* panel = openOverPanel("Panel_1", getScoreByLevel(level - 1));
    if (!panel) return;
    app::UIUtils::initButtonClick(panel, "over_back", [](engine::Node*) {
        auto& s = store();
        s.setInt("level", level);
        s.setInt("grade", grade);
        s.setBool(kArchiveKey, true);
        // No cells are stored here, as the finished board is of no more use. This flag makes init
        // take the level and score but deal a new board.
        s.setBool("win_back", true);
        s.flush();
        engine::Stage::instance().replaceScene(StarHallScene::createScene());
    });
    app::UIUtils::initButtonClick(panel, "over_next", [this](engine::Node*) { nextGame(); });
}

void StarGameLayer::gameOver() {
    app::xGetInsert(level);
    engine::Node* cover = addCover("StarRevive");
    playEffect("star/music/defeat.mp3");
    const engine::Vec2 centre{visible_.width / 2, visible_.height / 2};
    app::addSprite(cover, "star/game/color_bg.png", centre, kStarScale);
    auto* panel = app::addSprite(cover, "over/c_bg.png", centre, kStarScale);
    if (!panel) return;
    const engine::Size p = panel->getContentSize();
    app::addSprite(panel, "over/c_logo.png", {p.width / 2, p.height - 50});
    app::addSprite(panel, "over/c_label.png", {p.width / 2, p.height / 2 + 30});
    app::addButton(panel, "revive_continue", "over/continue.png", "over/continue_1.png",
                   {p.width / 2, p.height / 2 - 100}, 1, [this] { againGame(); });
    app::addButton(panel, "revive_close", "over/close.png", "over/close_1.png", {p.width - 50, p.height - 50},
                   1, [this, cover] {
                       cover->removeFromParent();
                       losePopup();
                   });
}

void StarGameLayer::againGame() {
    app::xGetNative();
    // Spent before the new scene starts. A revive entry does not refill the count, so after three
    // revives in a run it has gone from 3 to 0, and selectUI passes it to the decision.
    starReviveNum -= 1;
    engine::Stage::instance().replaceScene(createScene(Entry::Revive));
}

void StarGameLayer::losePopup() {
    app::xGetInsert(6);
    // The level has not been raised on this path, so this is the target of the level just played.
    engine::Node* panel = openOverPanel("Panel_2", getScoreByLevel(level));
    if (!panel) return;
    app::UIUtils::initButtonClick(panel, "over_back", [](engine::Node*) {
        grade = 0;
        level = 1;
        store().setBool(kArchiveKey, false);
        store().flush();
        engine::Stage::instance().replaceScene(StarHallScene::createScene());
    });
    app::UIUtils::initButtonClick(panel, "over_again", [](engine::Node*) {
        engine::Stage::instance().replaceScene(createScene(Entry::NewRun));
    });
}

void StarGameLayer::props_boom() {
    if (!levelOver_) propBar_.press(Prop::Bomb);
}

void StarGameLayer::props_trans() {
    if (!levelOver_) propBar_.press(Prop::Colour);
}

void StarGameLayer::props_stick() {
    // Unlike the bomb and the colour prop, which wait for a touch on the board, the shuffle acts
    // as soon as the press is accepted.
    if (levelOver_ || !propBar_.press(Prop::Shuffle)) return;
    runStick();
    endTest();
}

void StarGameLayer::runBoom(engine::Vec2 point) {
    if (Star* hit = pointToStar(point)) {
        // Column and row are copied before anything is removed, because the struck star goes too.
        // The loops clear its eight neighbours with bursts and the star itself follows without
        // one. At an edge the neighbours lie off the board, for instance column -1 beside column
        // 0, so removeStar has to accept such cells.
        const int c = hit->column(), r = hit->row();
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (dc != 0 || dr != 0) removeStar(c + dc, r + dr, 9);
        removeStar(c, r, 0);
    }
    // Runs on a miss as well: a touch that finds no star still disarms the bomb.
    propBar_.disarm(Prop::Bomb);
    starDown();
    endTest();
}

void StarGameLayer::runTrans(engine::Vec2 point) {
    propBar_.disarm(Prop::Colour);
    if (Star* hit = pointToStar(point)) propBar_.openColourMenu(*hit);
}

void StarGameLayer::colorButton(int tag) {
    if (Star* s = pointToStar(lastTouch_)) {
        // Menu tags count from 1 and colours from 0, so tag 3 gives colour 2. Sprite and board
        // model must change together, or the group search would no longer match what is on the
        // screen.
        s->setStarColor(tag - 1);
        board_.set(s->column(), s->row(), tag - 1);
    }
    propBar_.closeColourMenu();
    propBar_.disarm(Prop::Colour);
    // The new colour can join or split groups, so the level may be over without any star being
    // removed.
    endTest();
}

void StarGameLayer::backClickCallBack() {
    propBar_.refundColour();
}

void StarGameLayer::onExit() {
    propBar_.giveBackUnused();  // a prop armed but never used is not spent by leaving
    StarBoardLayer::onExit();
}

// Swaps each star for one of a random colour in the same cell. Empty cells stay empty, so the
// count and the outline are unchanged and nothing has to fall. The draw is from all kColourCount
// colours, not from the level's own number as in createStar.
void StarGameLayer::runStick() {
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            if (board_.hasStar(c, r)) {
                removeStar(c, r, 0);
                placeStar(randomColour(kColourCount), c, r);
            }
}

void StarGameLayer::propLayer() {
    propBar_.openOffer();
}

void StarGameLayer::writeStarArray() {
    writeBoard(board_, [](const std::string& key, int value) { store().setInt(key, value); });
}

bool StarGameLayer::readStarArray() {
    clearBoard();
    // The cells are one record, checked whole: a damaged one discards the save with one log line
    // rather than being repaired into a board the player never had.
    const std::optional<Board> saved = readBoard([](const std::string& key) -> std::optional<int> {
        // A missing cell is reported as no value rather than as an empty cell, so an incomplete
        // record can be told from a board with gaps.
        if (!store().has(key)) return std::nullopt;
        return cellValue(store().getString(key));
    });
    if (!saved) {
        engine::log("star: the saved board is not a board, level %d starts anew", level);
        return false;
    }
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            if (saved->hasStar(c, r)) placeStar(saved->colour(c, r), c, r);
    return true;
}

// Stores all that a Continue entry reads: level, score, cells and the two flags. With win_back
// left set, init would deal a new board instead of reading these cells.
void StarGameLayer::retentionData() {
    auto& s = store();
    s.setInt("level", level);
    s.setInt("grade", grade);
    writeStarArray();
    s.setBool("win_back", false);  // this save holds its board
    s.setBool(kArchiveKey, true);
    s.flush();
}

void StarGameLayer::backClick() {
    if (levelOver_) return;
    // Saved before the pause opens, so its exit button can leave at once with the game kept, while
    // its continue button drops the save again.
    retentionData();
    pauseShown_ = true;
    if (auto pause = StarPauseGame::create()) addChild(pause, 5, kPauseTag);
}

void StarGameLayer::keyBack() {
    // The topmost dialog closes first: the reward offer, then the pause.
    if (getChildByTag(kOfferTag)) {
        removeChildByTag(kOfferTag);
        return;
    }
    // Once the level is over, the back key has no pause to open or close; only the offer above can
    // still be dismissed.
    if (levelEnded_ || levelOver_) return;
    if (!pauseShown_) {
        backClick();
        return;
    }
    // Closing the pause goes on with the game, as its continue button does: the save is dropped.
    if (auto* pause = dynamic_cast<StarPauseGame*>(getChildByTag(kPauseTag)))
        pause->continuGame();
    else
        removeChildByTag(kPauseTag);
    pauseShown_ = false;
}

}  // namespace star
