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
#include "engine/node/label.h"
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
const app::DigitStrip kHudDigits{"star/game/0-9num.png", 44, 58};
const app::DigitStrip kAimDigits{"over/aim_num.png", 44, 58};
constexpr const char* kPropKeys[3] = {"boom_property", "one_exch_property", "all_exch_property"};
constexpr const char* kPropLabelNames[3] = {"boom_num", "colour_num", "shuffle_num"};

std::string format(const char* pattern, int a, int b) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// A random colour among the first `colours` draws.
int randomColour(int colours) {
    return colourOfDraw(static_cast<int>(engine::Random::next() % colours));
}
}  // namespace

engine::Ptr<engine::Scene> StarGameLayer::createScene(Entry entry) {
    return sceneHolding<StarGameLayer>(entry);
}

bool StarGameLayer::init(Entry entry) {
    if (!initBoardLayer(Rules::Endless)) return false;
    setName("StarGameLayer");
    playEffect("star/music/ready_go.mp3");
    auto& s = store();
    s.setInt(kWhichPictureKey, 1);
    bonusTick_ = 1;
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
        grade = app::readStoredInt(kEnterGradeKey, 0, INT_MAX, 0);
    } else if (entry == Entry::Continue && s.getBool(kArchiveKey)) {
        level = app::readStoredInt("level", 1, kMaxEndlessLevel, 1);
        grade = app::readStoredInt("grade", 0, INT_MAX, 0);
        if (s.getBool("win_back")) {
            s.setBool("win_back", false);
            entryScore = true;  // left from the win pop-up: the saved level starts on a new board
        } else {
            restored = readStarArray();
        }
        s.setBool(kArchiveKey, false);
    }
    if (!restored) createStar();
    if (entryScore) s.setInt(kEnterGradeKey, grade);
    s.flush();

    addHud(level, kStarScale);
    showScore(grade);
    app::addSprite(this, "star/game/mubiao.png", {w / 2 - 30, h - 60}, kStarScale);
    if (auto* target = app::addDigits(this, std::to_string(getScoreByLevel(level)), kHudDigits,
                                      {w / 2 + 60, h - 60}, 0.45f))
        target->setName("target_num");
    const char* buttons[3][3] = {{"prop_boom", "star/game/props_boom.png", "star/game/props_boom1.png"},
                                 {"prop_colour", "star/game/props_stick.png", "star/game/props_stick1.png"},
                                 {"prop_shuffle", "star/game/props_trans.png", "star/game/props_trans1.png"}};
    const float buttonY[3] = {h / 2 + 380, h / 2 + 300, h / 2 + 220};
    const int labelTags[3] = {kBoomLabelTag, kColourLabelTag, kShuffleLabelTag};
    app::addButton(this, buttons[0][0], buttons[0][1], buttons[0][2], {w - 60, buttonY[0]}, kStarScale,
                   [this] { props_boom(); });
    app::addButton(this, buttons[1][0], buttons[1][1], buttons[1][2], {w - 60, buttonY[1]}, kStarScale,
                   [this] { props_trans(); });
    app::addButton(this, buttons[2][0], buttons[2][1], buttons[2][2], {w - 60, buttonY[2]}, kStarScale,
                   [this] { props_stick(); });
    for (int i = 0; i < 3; ++i)
        app::addSprite(this, "star/game/red_dot.png", {w - 30, h / 2 + 250 + 80.0f * i}, kStarScale);
    for (int p = 0; p < 3; ++p) {
        propPlaces_[p] = {w - 60, buttonY[p]};
        auto label = engine::TextLabel::create("", "", 20);
        label->setPosition(w - 30, buttonY[p] + 32);
        label->setName(kPropLabelNames[p]);
        addChild(label, 1, labelTags[p]);
        propLabels_[p] = label;
        setProp(p, app::readStoredInt(kPropKeys[p], 0, INT_MAX, 0));
    }

    bombArmed_ = colourArmed_ = menuOpen_ = targetShown_ = sweepRunning_ = pauseShown_ = false;
    levelOver_ = levelEnded_ = false;
    sweepTime_ = 0;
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

void StarGameLayer::setProp(int which, int count) {
    props_[which] = count;
    if (propLabels_[which]) propLabels_[which]->setString(std::to_string(count));
    store().setInt(kPropKeys[which], count);
    store().flush();
}

bool StarGameLayer::touchBegan(engine::Vec2 point) {
    if (menuOpen_ || levelOver_) return false;
    Star* hit = pointToStar(point);
    lastTouch_ = point;
    if (colourArmed_) {
        runTrans(point);
        colourArmed_ = false;
        return true;
    }
    if (!bombArmed_ && hit) {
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
        if (isFinish())
            levelOver();
        else
            sweepCounter_ = 10;
    }
    if (bombArmed_) runBoom(point);
    return true;
}

void StarGameLayer::endTest() {
    if (!levelOver_ && isFinish()) levelOver();
}

void StarGameLayer::levelOver() {
    levelOver_ = true;
    const int m = totalStarNum();
    starsLeft_ = m;
    if (m < 10) {
        if (auto* bonus = app::addSprite(this, "star/game/bonus_time.png",
                                         {visible_.width / 2, visible_.height / 2}, kStarScale, 3)) {
            bonus->setName("bonus_time");
            bonus->setOpacity(0);
            bonus->runAction(engine::sequence(
                {engine::spawn({engine::fadeIn(1.5f), engine::scaleTo(1.5f, 1.2f)}), engine::removeSelf()}));
        }
        playEffect("star/music/bonus_time.mp3");
        schedule([this](float dt) { updataBonusNum(dt); }, 0.5f, "updataBonusNum");
    } else {
        sweepRunning_ = true;
    }
    if (m <= 10) {
        sweepCounter_ = m;
        grade = app::addToCounter(grade, endBonus(m));
        showScore(grade);
    }
    showMessage(format("剩余%d颗星星,奖励:%d", m, endBonus(m)));
}

void StarGameLayer::updataBonusNum(float) {
    if (++bonusTick_ < 4) return;
    sweepRunning_ = true;
    unschedule("updataBonusNum");
    bonusTick_ = 0;
}

void StarGameLayer::update(float dt) {
    if (!sweepRunning_) return;
    sweepTime_ += dt;
    if (sweepTime_ <= 0.2f) return;
    popFinishStar(sweepCounter_);
    --sweepCounter_;
    sweepTime_ = 0;
}

void StarGameLayer::popFinishStar(int a) {
    const int before = totalStarNum();
    // The model decides which stars go; the sprites follow with their bursts.
    Board after = board_;
    const SweepTick tick = star::popFinishStar(after, a);
    for (Cell cell : tick.removed) {
        if (tick.together) {
            removeStar(cell.column, cell.row, before * 4);
            if (endBonus(starsLeft_) > 0) rewardMove(std::min(starsLeft_, 10));  // no label for no reward
        } else {
            removeStar(cell.column, cell.row, 5);
            playEffect("star/music/pop_star.mp3");
        }
    }
    if (tick.done) {
        sweepRunning_ = false;
        scheduleOnce([this](float) { selectUI(); }, 2.0f, "nextLevel");
    }
}

void StarGameLayer::rewardMove(int i) {
    const engine::Vec2 centre{visible_.width / 2, visible_.height / 2};
    if (auto* label = app::addDigits(this, std::to_string(endBonus(i)), kHudDigits, centre, 0.5f, 3)) {
        label->setName("reward");
        label->runAction(
            engine::sequence({engine::moveTo(1.0f, centre + engine::Vec2{0, 300}), engine::removeSelf()}));
    }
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
            level = std::min(level + 1, kMaxEndlessLevel);
            nextLevel();
            break;
    }
}

engine::Node* StarGameLayer::addCover(const std::string& name) {
    auto cover = engine::Layer::create();
    cover->setName(name);
    app::swallowAllTouches(cover);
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
    scheduleOnce([this](float) { nextGame(); }, 2.5f, "nextGame");
}

void StarGameLayer::nextGame() {
    engine::Stage::instance().replaceScene(createScene(Entry::NextLevel));
}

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
    starReviveNum -= 1;
    engine::Stage::instance().replaceScene(createScene(Entry::Revive));
}

void StarGameLayer::losePopup() {
    app::xGetInsert(6);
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

bool StarGameLayer::spendProp(int which, int wh) {
    if (props_[which] < 1) {
        wh_property = wh;
        propLayer();
        return false;
    }
    setProp(which, props_[which] - 1);
    return true;
}

void StarGameLayer::showArmed(int which, bool armed) {
    if (armedGlow_[which]) armedGlow_[which]->removeFromParent();
    armedGlow_[which] = nullptr;
    if (!armed) return;
    // A glow behind the button, breathing, so the player sees which prop the next tap uses.
    if (auto* glow = app::addSprite(this, "star/game/prop_armed.png", propPlaces_[which], kStarScale, -1)) {
        glow->setName("prop_armed");
        glow->runAction(engine::repeatForever(engine::sequence(
            {engine::scaleTo(0.4f, kStarScale * 1.15f), engine::scaleTo(0.4f, kStarScale)})));
        armedGlow_[which] = glow;
    }
}

void StarGameLayer::props_boom() {
    if (levelOver_ || menuOpen_) return;
    if (props_[Boom] >= 1 && bombArmed_) return;
    if (spendProp(Boom, 1)) {
        bombArmed_ = true;
        showArmed(Boom, true);
    }
}

void StarGameLayer::props_trans() {
    if (levelOver_ || menuOpen_) return;
    if (props_[Colour] >= 1 && colourArmed_) return;
    if (spendProp(Colour, 2)) {
        colourArmed_ = true;
        showArmed(Colour, true);
    }
}

void StarGameLayer::props_stick() {
    if (levelOver_ || menuOpen_) return;
    if (props_[Shuffle] < 1) {
        spendProp(Shuffle, 3);
        return;
    }
    runStick();
    setProp(Shuffle, props_[Shuffle] - 1);
    endTest();
}

void StarGameLayer::runBoom(engine::Vec2 point) {
    if (Star* hit = pointToStar(point)) {
        const int c = hit->column(), r = hit->row();
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (dc != 0 || dr != 0) removeStar(c + dc, r + dr, 9);
        removeStar(c, r, 0);
    }
    bombArmed_ = false;
    showArmed(Boom, false);
    starDown();
    endTest();
}

void StarGameLayer::runTrans(engine::Vec2 point) {
    showArmed(Colour, false);
    Star* hit = pointToStar(point);
    if (!hit) return;
    // A ring on the star about to change, until a colour is picked or the menu is closed.
    if (auto* ring = app::addSprite(this, "star/game/star_target.png",
                                    hit->getPosition() + engine::Vec2{27, 27}, kStarScale, 3)) {
        ring->setName("colour_target");
        ring->runAction(engine::repeatForever(
            engine::sequence({engine::fadeTo(0.35f, 110), engine::fadeTo(0.35f, 255)})));
        colourTarget_ = ring;
    }
    auto menu = engine::Sprite::create("star/game/menu_Text1.png");
    if (!menu) return;
    menu->setName("colour_menu");
    menu->setScale(kStarScale);
    menu->setPosition(colourMenuX(hit->getPositionX()), hit->getPositionY() + 82);
    addChild(menu, 4, kMenuTag);  // above the board, under the pause layer so a pause covers it
    menuOpen_ = true;
    const float y = menu->getContentSize().height / 2;
    for (int tag = 1; tag <= kColourCount; ++tag) {
        auto* b =
            app::addButton(menu, "colour_" + std::to_string(tag), starPicture(tag - 1), starPicture(tag - 1),
                           {54.0f * tag, y}, kStarScale, [this, tag] { colorButton(tag); });
        b->setTag(tag);
    }
    app::addButton(menu, "colour_back", "star/game/back_click.png", "star/game/back_click1.png", {324, y},
                   kStarScale, [this] { backClickCallBack(); });
}

void StarGameLayer::colorButton(int tag) {
    if (Star* s = pointToStar(lastTouch_)) {
        s->setStarColor(tag - 1);
        board_.set(s->column(), s->row(), tag - 1);
    }
    closeColourMenu();
    colourArmed_ = false;
    endTest();
}

void StarGameLayer::backClickCallBack() {
    closeColourMenu();
    setProp(Colour, app::addToCounter(props_[Colour], 1));
}

void StarGameLayer::closeColourMenu() {
    removeChildByTag(kMenuTag);
    if (colourTarget_) colourTarget_->removeFromParent();
    colourTarget_ = nullptr;
    menuOpen_ = false;
}

void StarGameLayer::giveBackArmedProp() {
    if (bombArmed_) setProp(Boom, app::addToCounter(props_[Boom], 1));
    if (colourArmed_ || menuOpen_) setProp(Colour, app::addToCounter(props_[Colour], 1));
    bombArmed_ = colourArmed_ = false;
}

void StarGameLayer::onExit() {
    giveBackArmedProp();  // a prop armed but never used is not spent by leaving
    StarBoardLayer::onExit();
}

void StarGameLayer::runStick() {
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            if (board_.hasStar(c, r)) {
                removeStar(c, r, 0);
                placeStar(randomColour(kColourCount), c, r);
            }
}

void StarGameLayer::propLayer() {
    auto layout = engine::loadLayout("star/popup/propNode.csb");
    if (!layout) return;
    layout->setScale(0.75f);
    app::swallowAllTouches(layout);
    addChild(layout, 10, kOfferTag);
    engine::Node* panel = app::UIUtils::seekNodeByName(layout, "Panel_1");
    if (!panel) return;
    engine::Node* offer = layout;
    app::UIUtils::initButtonClick(panel, "Button_1", [this, offer](engine::Node*) {
        app::xGetNative();
        const int which = wh_property - 1;
        if (which >= 0 && which < 3) setProp(which, app::addToCounter(props_[which], 3));
        app::closeDialogOver(offer, this);
    });
    app::UIUtils::initButtonClick(panel, "Button_2",
                                  [this, offer](engine::Node*) { app::closeDialogOver(offer, this); });
}

void StarGameLayer::writeStarArray() {
    writeBoard(board_, [](const std::string& key, int value) { store().setInt(key, value); });
}

bool StarGameLayer::readStarArray() {
    clearBoard();
    // The cells are one record, checked whole: a damaged one discards the save with one log line
    // rather than being repaired into a board the player never had.
    const std::optional<Board> saved = readBoard([](const std::string& key) -> std::optional<int> {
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
