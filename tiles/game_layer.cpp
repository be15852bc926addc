/*
 * Plays one song, from building its field to saving its record. init lays all tiles on
 * blockLayer_, and the begin tile starts a callback that moves that layer down in fixed ticks and,
 * between ticks, draws it slightly ahead of the last one. Ticks and touches both work on
 * Block::vecBlock, whose order from the bottom row up comes from the building order. A wrong tap,
 * a missed tile or the end of the chart leads to showGameOverOrFuhuoLayer, and a revive or a
 * closed exit dialog comes back through resumeWithCountdown. lead_, fieldY_ and holdLead_ tie the
 * drawn field to the ticked one and have to change together.
 */
#include "tiles/game_layer.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/brisko_audio.h"
#include "app/counters.h"
#include "app/pause_flag.h"
#include "app/screen_kit.h"
#include "app/song_choice.h"
#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/node/label.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "tiles/run_end.h"

namespace tiles {
namespace {

constexpr const char* kScoreFont = "picture/GameScene/number_altas_r_score.png";
constexpr const char* kExitLayerName = "exitLayer";
// The resume countdown: above the tiles, below the score and the overlays.
constexpr int kCountdownZ = 20;
constexpr float kCountdownScale = 4.0f;  // digits 160 units tall, growing to 267 as they fade
constexpr float kGoFontSize = 96;
constexpr engine::Color3B kGoColor{255, 120, 0};
constexpr engine::Color3B kGoShadow{60, 30, 0};

std::string formatted(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void setOpacityOf(engine::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

void hide(engine::Node* node) {
    if (node) node->setVisible(false);
}

}  // namespace

// ---- building ----

engine::Ptr<engine::Scene> GameLayer::createScene(int song) {
    return createScene(song, BlockManage::getInstance()->getMusicInfo(song));
}

engine::Ptr<engine::Scene> GameLayer::createScene(int song, const MusicInfo& chart) {
    auto layer = createLayer(song, chart);
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Ptr<GameLayer> GameLayer::createLayer(int song) {
    return engine::makeNode<GameLayer>(song);
}

engine::Ptr<GameLayer> GameLayer::createLayer(int song, const MusicInfo& chart) {
    return engine::makeNode<GameLayer>(song, chart);
}

bool GameLayer::init(int song) {
    return init(song, BlockManage::getInstance()->getMusicInfo(song));
}

bool GameLayer::init(int song, const MusicInfo& chart) {
    // A damaged chart could ask for any number of tiles, and an empty one would be a free win.
    if (ChartCheck check = checkChart(chart); check != ChartCheck::Playable) {
        engine::log("GameLayer: song %d has %s chart; it does not start", song,
                    check == ChartCheck::Empty ? "an empty" : "a damaged");
        return false;
    }
    if (!ColorLayer::init({255, 255, 255, 0})) return false;
    app::showBannerWhileOnStage(this);
    engine::Size win = engine::Stage::instance().getVisibleSize();
    // On a stage of 540 by 960 a lane is 135 wide and a row 240 tall.
    w_ = win.width, h_ = win.height, laneW_ = w_ / 4, rowH_ = h_ / 4;
    song_ = song;
    chart_ = chart;

    if (auto bg = engine::Sprite::create("picture/GameScene/bg.png")) {
        bg->setAnchorPoint({0, 0});
        bg->setScale(0.75f);
        addChild(bg);
    }
    if (auto frame = engine::Sprite::create("picture/GameScene/progress_an.png")) {
        frame->setPosition(80, 930);
        frame->setScale(0.5f);
        addChild(frame);
    }
    progressBar_ = engine::FillBar::create("picture/GameScene/progress.png", 0);
    if (progressBar_) {
        progressBar_->setPosition(80, 930);
        progressBar_->setScale(0.5f);
        addChild(progressBar_);
    }
    blockLayer_ = engine::Layer::create();
    addChild(blockLayer_, 1);
    cat_ = engine::Sprite::create("picture/GameScene/cat_1.png");
    cat_->setPosition(270, 140);
    addChild(cat_);

    scoreLabel_ = scoreFontLabel("0");
    if (scoreLabel_) {
        scoreLabel_->setPosition(w_ / 2 + 2, h_ - 60);
        scoreLabel_->setAnchorPoint({0.5f, 0});
        scoreLabel_->setScale(1.5f);
        addChild(scoreLabel_, 100);
    }
    for (int i = 0; i < 3; ++i) {
        // On a stage 540 wide the three stars sit at x 430, 470 and 510; an earned star at order
        // 51 covers its empty slot at order 50.
        engine::Vec2 at(w_ - 110 + 40.f * static_cast<float>(i), h_ - 30);
        starSprites_[i] = engine::Sprite::create("picture/GameScene/star.png");
        starSprites_[i]->setPosition(at);
        starSprites_[i]->setScale(0.75f);
        starSprites_[i]->setVisible(false);
        addChild(starSprites_[i], 51);
        auto slot = engine::Sprite::create("picture/GameScene/star_an.png");
        slot->setPosition(at);
        slot->setScale(0.75f);
        addChild(slot, 50);
    }

    auto& events = engine::Stage::instance().events();
    keyListener_ = engine::KeyboardListener::create();
    keyListener_->onKeyReleased = [this](int code) { onKeyReleased(code); };
    events.addListener(keyListener_, this);
    touchListener_ = engine::TouchListener::create();
    touchListener_->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    touchListener_->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    events.addListener(touchListener_, this);

    // Last, because the tiles go onto blockLayer_ and are sized by laneW_ and rowH_.
    initMusicInfo();
    return true;
}

void GameLayer::initMusicInfo() {
    // The start bar comes first and the chart follows row by row, which puts the lowest tiles at
    // the front of Block::vecBlock. The tick looks at the front of that list for tiles passing out
    // of sight, so another building order would break it.
    addStartBlock();
    addFNormalBlock(1);
    addMusicBlock(kFirstChartRow);
    if (chart_.speed > 0) secondsPerRow_ = chart_.speed;  // a chart without a speed keeps the default
    auto& store = engine::SettingsStore::instance();
    store.setInt(app::kSongChoiceKey, song_);
    store.flush();
}

engine::Ptr<engine::CharMapLabel> GameLayer::scoreFontLabel(const std::string& text) const {
    // The glyphs start at '+', code 43, which lies below the digits 48 to 57, so one font shows
    // both plain scores and the "+N" of a hold bonus.
    return engine::CharMapLabel::create(text, kScoreFont, 18, 40, '+');
}

void GameLayer::addStartBlock() {
    auto bar = Block::create({w_, rowH_ - 50}, "", 0, kStartBlue, false, false);
    if (!bar) return;
    bar->setOpacity(200);
    // Made without a circle, the bar has no corner anchor from Block::init and gets it here.
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    if (auto di = engine::Sprite::create("picture/GameScene/di.png")) {
        di->setPosition(w_ / 2, 85);
        di->setScale(0.75f);
        bar->addChild(di, 20);
    }
    if (auto title = engine::Sprite::create(formatted("picture/GameScene/%d.png", song_))) {
        title->setPosition(w_ / 2, 110);
        title->setScale(0.75f);
        bar->addChild(title, 20);
    }
    int best = app::readStoredInt(scoreKey(song_), 0, INT_MAX, 0);
    if (auto label = scoreFontLabel(formatted("%d", best))) {
        label->setScale(0.75f);
        label->setPosition(280, 18);
        bar->addChild(label, 20);
    }
    blockLayer_->addChild(bar);
}

void GameLayer::addFNormalBlock(int row) {
    // The begin tile is a button, not a Block, so it is not in Block::vecBlock and neither the
    // tick nor onTouchBegan judges it.
    beginTile_ = engine::Button::create("picture/GameScene/begin.png", "picture/GameScene/begin.png");
    if (!beginTile_) return;
    beginTile_->setName("beginTile");
    beginTile_->setAnchorPoint({0, 0});
    // One lane width from the left is lane 1, the same lane as kBeginLane.
    beginTile_->setPosition(laneW_ + 2, static_cast<float>(row) * rowH_ + 2);
    beginTile_->setTouchListener(
        [this](engine::Node* sender, engine::TouchPhase phase) { startBtnCallBack(sender, phase); });
    blockLayer_->addChild(beginTile_);
}

void GameLayer::addMusicBlock(int firstRow) {
    int row = firstRow;
    size_t entries = std::min(chart_.number.size(), chart_.isLong.size());
    // Turns entries into rows the way planField does. From row 2, an ordinary entry of 3 fills
    // rows 2 to 4 and a long entry of 2 becomes one tile from row 5; row ends at 7, so with rows
    // of 240 the chart length is 1680.
    for (size_t n = 0; n < entries; ++n) {
        int count = chart_.number[n];
        if (count == 0) continue;  // no rows, no tile
        if (chart_.isLong[n]) {
            previousLane_ = addLongBlock(count, row);
        } else {
            for (int k = 0; k < count; ++k) previousLane_ = addNormalBlock(row + k);
        }
        row += count;
    }
    chartLength_ = static_cast<float>(row) * rowH_;
}

int GameLayer::addNormalBlock(int row) {
    int lane = chooseLane(previousLane_, engine::Random::next);
    // Each row gets four tiles, one per lane. The three that are not chosen are invisible but stay
    // in Block::vecBlock with the empty-cell colour, and that is how onTouchBegan recognises a tap
    // beside the black tile.
    for (int i = 0; i < 4; ++i) {
        bool chosen = i == lane;
        auto tile = Block::create({laneW_ - 1, rowH_}, "", 0, chosen ? kBlack : kEmptyCell, false, true);
        if (!tile) continue;
        tile->setPosition(static_cast<float>(i) * laneW_ + 2, static_cast<float>(row) * rowH_ + 2);
        tile->setVisible(chosen);
        blockLayer_->addChild(tile);
    }
    return lane;
}

int GameLayer::addLongBlock(int rows, int firstRow) {
    int lane = chooseLane(previousLane_, engine::Random::next);
    // The full height in rows is kept as the content size, although Block draws a long tile at
    // 0.75: two rows give L = 480, drawn 360 tall. hit compares this content height with one row
    // to tell a hold from a tap, so a long entry of a single row counts as a tap.
    float L = static_cast<float>(rows) * rowH_;
    for (int i = 0; i < 4; ++i) {
        bool chosen = i == lane;
        auto tile = Block::create({108, L}, "", 0, chosen ? kBlack : kEmptyCell, true, true);
        if (!tile) continue;
        tile->setPosition(static_cast<float>(i) * laneW_ + 30, static_cast<float>(firstRow) * rowH_);
        if (chosen) {
            // Adds a named part hung from its top-left corner. holdStep and shiftHold look the
            // parts up by these exact names, and because the top edge is the anchor, shrinking a
            // part's height raises its lower edge only.
            auto topLeft = [&](const char* name, const char* picture, engine::Vec2 at, bool sized,
                               engine::Size size) {
                auto part = engine::Sprite::create(picture);
                part->setName(name);
                part->setAnchorPoint({0, 1});
                if (sized) part->setContentSize(size);
                part->setPosition(at);
                tile->addChild(part);
            };
            topLeft("BlockBg", "picture/GameScene/body_line.png", {0, L}, true, {108, L - 112});
            topLeft("BlockCirle", "picture/GameScene/top_line.png", {0, L + 49}, false, {});
            topLeft("BlockLine", "picture/GameScene/line.png", {54, L}, true, {2, L - 134});
        } else {
            tile->setOpacity(0);
            tile->setVisible(false);
        }
        blockLayer_->addChild(tile);
    }
    return lane;
}

// ---- stage ----

void GameLayer::onExit() {
    // Forget this run's tiles: a following run's tiles may already be listed.
    std::erase_if(Block::vecBlock, [this](Block* t) { return t->getParent() == blockLayer_.get(); });
    // A run paused or over stays silent only while it is shown: whatever screen follows plays again
    // when the app comes back from the background.
    setRunPaused(false);
    ColorLayer::onExit();
}

// ---- running ----

void GameLayer::setRunPaused(bool paused) {
    // The flag and the hold on the music are changed together here, so one cannot be set without
    // the other.
    app::IsPause = paused;
    app::holdMusic(this, paused);
}

void GameLayer::scheduleTick() {
    if (isScheduled(kTickKey)) return;  // running already: the tick keeps its phase
    // The clock starts with the lead still drawn, because a wrong tap or the exit dialog can stop
    // the field between two ticks. At rows of 240, song 1 moves 240 · 0.018 / 0.2984496, about
    // 14.47 units per tick.
    ticks_.restart(lead_, scrollStep(secondsPerRow_, rowH_));
    // Every frame: the ticks due by now, then the field drawn where it is at the frame's time.
    schedule([this](float dt) { tickAndDraw(dt); }, 0, kTickKey);
}

void GameLayer::tickAndDraw(float dt) {
    // A tick can end the run and unschedule this callback, so the key is tested before each one:
    // ticks still due after a failure are dropped, and the field is not drawn ahead either.
    for (int due = ticks_.advance(dt); due > 0 && isScheduled(kTickKey); --due)
        blockLayerMoveUpdate(static_cast<float>(kTickSeconds));
    if (isScheduled(kTickKey)) drawAhead(ticks_.lead(scrollStep(secondsPerRow_, rowH_)));
}

void GameLayer::drawAhead(double lead) {
    if (lead == lead_) return;
    // With no lead drawn, the layer stands at its ticked position, which is saved here as the base
    // for later draws. From a base of -100, leads of 6 and then 9 draw the field at -106 and -109;
    // the leads replace each other and do not add up.
    if (lead_ == 0) fieldY_ = blockLayer_->getPositionY();
    blockLayer_->setPositionY(static_cast<float>(fieldY_ - lead));
    if (holdFollowsField()) {
        // The hold parts are moved by differences, so only the change since the last draw is
        // applied to them.
        shiftHold(lead - holdLead_);
        holdLead_ = lead;
    }
    lead_ = lead;
}

bool GameLayer::holdFollowsField() const {
    // False once the finger is up or the indicator has been hidden at the top of its tile; from
    // then on the hold parts stay where they are.
    return holding_ && holdIndicator_ && holdIndicator_->isVisible();
}

void GameLayer::settleHold() {
    // Takes back the part of the hold's movement that belongs to the drawn lead. If the hold has
    // already ended, its parts keep their place and only the recorded lead is cleared.
    if (holdLead_ != 0 && holdFollowsField()) shiftHold(-holdLead_);
    holdLead_ = 0;
}

void GameLayer::startSongOnce() {
    // Both the begin tile and the end of a countdown come here: the first call plays the song from
    // its start, later ones resume it.
    if (songStarted_) {
        app::BriskoAudio::getInstance()->resumeBackgroundMusic();
        return;
    }
    app::BriskoAudio::getInstance()->playBackgroundMusic(app::songTrack(song_), false);
    songStarted_ = true;
}

// The touch phase is not looked at. The first phase delivered starts the field, and later phases
// of the same tap find the tick scheduled and return.
void GameLayer::startBtnCallBack(engine::Node*, engine::TouchPhase) {
    // The begin tile is a touch on the field like any other: nothing while the run is ending or the
    // countdown runs, and after "GO" it is the touch that sets the field going again.
    if (runEnding_ || (isScheduled(kCountdownKey) && !touchListener_->isEnabled())) return;
    if (isScheduled(kCountdownKey)) return resumeAfterCountdown();
    if (isScheduled(kTickKey)) return;  // running already: a second tap does not restart the song
    beginTile_->setOpacity(100);
    scheduleTick();
    startSongOnce();
    cat_->setPicture("picture/GameScene/cat_2.png");
}

// One fixed tick: the field goes back to its ticked position, the distance is counted, the end is
// tested, the lowest tiles are judged and only then does the field move. The argument is unused,
// as the step depends only on the song's speed and the row height.
void GameLayer::blockLayerMoveUpdate(float) {
    // The rules see the field where the ticks put it, not where the last frame drew it.
    settleHold();
    if (lead_ != 0) blockLayer_->setPositionY(fieldY_);
    lead_ = 0;

    const double step = scrollStep(secondsPerRow_, rowH_);
    scrolled_ = static_cast<float>(static_cast<double>(scrolled_) + step);
    // The end comes once the field itself has carried the chart out of sight: a missed tile moves the
    // field back, so the distance counted alone would end the run with its last rows still shown.
    float travel = static_cast<float>(static_cast<double>(-blockLayer_->getPositionY()) + step);
    if (songFinished(travel, chartLength_, h_)) {
        showGameOverOrFuhuoLayer(true);
        unscheduleAllCallbacks();
        // Returning here matters: setRunPaused(false) below would undo the pause that the results
        // have just set.
        return;
    }
    // A pause set by a revive offer or the exit dialog lasts through the countdown and is lifted
    // by the first tick after it.
    setRunPaused(false);

    // A miss stops the field from the next tick on; this tick still scrolls, so the distance counted
    // and the field's position stay in step for a revive. One failure per tick at most.
    auto& list = Block::vecBlock;
    bool failed = false;
    // Only the four front entries are looked at, and only while at least five are listed. When a
    // tile is forgotten the next one slides into its place and the loop moves past it, so that one
    // gets its turn on a later tick.
    for (size_t k = 0; k < 4 && list.size() >= 5; ++k) {
        Block* t = list[k];
        // Tiles stay still inside blockLayer_, so the height on the screen comes from converting
        // their position through the layer.
        float y = blockLayer_->convertToWorldSpace(t->getPosition()).y;
        switch (passingOf(isBlack(t), y, t->getContentSize().height, rowH_)) {
            case Passing::Stays:
                break;
            case Passing::Forgotten:
                t->moveDownAndCleanUp();
                break;
            case Passing::Missed:
                if (!failed) missed(t);
                failed = true;
                break;
        }
    }

    blockLayer_->setPositionY(static_cast<float>(blockLayer_->getPositionY() - step));
    holdStep(step);
    // A playable chart has at least one row above the begin tile, so its length is not zero. At
    // 840 of 1680 units the progress is 50.
    progress_ = scrolled_ / chartLength_ * 100;
    if (progressBar_) progressBar_->setPercentage(progress_);
    // Zero stars earned skips the call and leaves stars_ as it was.
    if (int earned = starsAtProgress(progress_)) visibleStart(earned);
}

void GameLayer::holdStep(double step) {
    // After the finger lifts, heldTile_ stays set, so this branch dims the released tile on each
    // tick until another long tile is held.
    if (!holding_ && heldTile_) {
        for (const char* name : {"BlockBg", "BlockLine", "BlockCirle"})
            setOpacityOf(heldTile_->getChildByName(name), 100);
        setOpacityOf(holdCap_, 100);
        setOpacityOf(holdIndicator_, 100);
        setOpacityOf(heldTile_->circle(), 100);
    } else if (holding_ && holdIndicator_ && heldToTop(holdIndicator_->getPositionY(), heldHeight_)) {
        hide(holdIndicator_);
        hide(holdCap_);
        for (const char* name : {"BlockBg", "BlockCirle", "BlockLine"}) hide(heldTile_->getChildByName(name));
        hide(heldTile_->circle());
        removeCircleAnimation();
    } else if (holding_ && holdIndicator_) {
        shiftHold(step);
    }
}

void GameLayer::shiftHold(double by) {
    // The tile is drawn at 0.75: moving the indicator by by / 0.75 keeps it still on the screen.
    const double d = by / kLongTileScale;
    auto raise = [](engine::Node* n, double amount) {
        if (n) n->setPositionY(static_cast<float>(n->getPositionY() + amount));
    };
    raise(holdIndicator_, d);
    // The cap is placed relative to the indicator, so its starting height from hit lasts only
    // until the first shift.
    if (holdCap_) holdCap_->setPositionY(holdIndicator_->getPositionY() + kHoldCapOffset);
    raise(heldTile_->circle(), d);
    for (const char* name : {"BlockBg", "BlockLine"}) {
        if (engine::Node* part = heldTile_->getChildByName(name)) {
            engine::Size s = part->getContentSize();
            part->setContentSize({s.width, static_cast<float>(s.height - d)});
        }
    }
    // The ring is a child of blockLayer_ and not of the scaled tile, so it moves by the plain
    // distance.
    raise(circleAnimation_, by);
}

void GameLayer::blockLayerMoveUp(engine::Node*) {
    // Only the layer moves back up by one row; scrolled_ keeps the distance already counted.
    blockLayer_->runAction(engine::moveBy(0.5f, {0, rowH_}));
}

void GameLayer::visibleStart(int stars) {
    // Stars are only ever switched on here, while stars_ takes the latest number and is what the
    // results and the saved record use.
    for (int i = 0; i < 3; ++i)
        if (i < stars) starSprites_[i]->setVisible(true);
    stars_ = stars;
}

// ---- touches ----

bool GameLayer::onTouchBegan(engine::Touch* touch) {
    // The touch that resumes the run is then judged like any other, so it can already hit a tile.
    if (isScheduled(kCountdownKey)) resumeAfterCountdown();  // the first touch after "GO"
    cat_->setPicture(formatted("picture/GameScene/cat_%d.png", catForTouchX(touch->getLocation().x, laneW_)));

    // The conversion uses the layer as it is drawn, lead included, so a tap is judged against what
    // the player sees.
    engine::Vec2 p = blockLayer_->convertToNodeSpace(touch->getLocation());
    bool lastHitLong = false;
    auto& list = Block::vecBlock;
    for (size_t i = 0; i < list.size() && i < static_cast<size_t>(kMaxJudgedTiles); ++i) {
        Block* t = list[i];
        // The touch cell is one lane by one row from the tile's corner, whatever the tile's size.
        // A long tile at row 5 in lane 1 is therefore hit only within y 1200 to 1440 for rows of
        // 240, even if it spans several rows.
        engine::Rect cell(t->getPositionX(), t->getPositionY(), laneW_, rowH_);
        if (!cell.containsPoint(p)) continue;
        if (isBlack(t)) {
            lastHitLong = hit(t, false);
            continue;
        }
        int k = faultRate(t, p, static_cast<int>(i));
        // A positive k is the place in the list of a black tile close enough to take the tap
        // instead; otherwise the touched tile itself is judged. Place 0 cannot be chosen this way.
        if (k > 0) t = list[static_cast<size_t>(k)];
        if (isBlack(t)) {
            lastHitLong = hit(t, true);
        } else if (isSameColor(t->getColor(), kEmptyCell)) {
            wrongTap(t);
        }  // grey, the start bar and red are ignored
    }
    return lastHitLong;
}

bool GameLayer::hit(Block* tile, bool throughTolerance) {
    // Recolouring takes the tile out of the black ones, so a second touch on it does not count
    // again.
    tile->setColor(kTapped);
    tile->setOpacity(50);
    // The ring goes round the tile's own circle, which sits on the tile's middle line.
    engine::Vec2 ring = tile->getPosition();
    if (engine::Node* circle = tile->circle())
        ring = blockLayer_->convertToNodeSpace(tile->convertToWorldSpace(circle->getPosition()));
    // A tap scores one point at once. A hold scores nothing here; its points come from
    // onTouchEnded.
    if (tile->getContentSize().height <= rowH_) {
        showCircleAnimation(false, false, tile, ring);
        score_ = app::addToCounter(score_, 1);
        showScore();
        return false;
    }
    settleHold();       // a tile held before gives its indicator back
    holdLead_ = lead_;  // the new indicator appears where the field is drawn now
    heldTile_ = tile;
    showCircleAnimation(false, true, tile, ring);
    tile->setOpacity(255);
    heldHeight_ = tile->getContentSize().height;
    holdIndicator_ = engine::Sprite::create("picture/GameScene/body.png");
    holdIndicator_->setAnchorPoint({0, 0});
    // The starting height feeds into the bonus, since onTouchEnded reads the indicator's position:
    // a tap accepted through the tolerance starts 20 units lower.
    holdIndicator_->setPosition(0, throughTolerance ? 90.f : 110.f);
    holdCap_ = engine::Sprite::create("picture/GameScene/top.png");
    holdCap_->setAnchorPoint({0, 0});
    holdCap_->setPosition(0, 209);
    tile->addChild(holdIndicator_);
    tile->addChild(holdCap_);
    holding_ = true;
    return true;
}

void GameLayer::wrongTap(Block* tile) {
    // Set at once, so that during the one second of blinking the back key and the begin tile do
    // nothing; the disabled listener keeps further taps off the field.
    runEnding_ = true;
    touchListener_->setEnabled(false);
    tile->setOpacity(255);
    tile->setColor(kWrong);
    unscheduleAllCallbacks();
    tile->runAction(engine::sequence(
        {engine::blink(1.0f, 3), engine::callFuncN([this](engine::Node* n) { resultLayer(n); })}));
    app::BriskoAudio::getInstance()->playEffect("audio/touchFail.mp3");
    app::BriskoAudio::getInstance()->pauseBackgroundMusic();
}

void GameLayer::missed(Block* tile) {
    // The tile stays in Block::vecBlock and keeps its black colour, so it can still be tapped
    // after a revive. This runs inside a tick, with no lead drawn, so the move back up starts from
    // the ticked position.
    runEnding_ = true;
    touchListener_->setEnabled(false);
    unscheduleAllCallbacks();
    app::BriskoAudio::getInstance()->pauseBackgroundMusic();
    tile->runAction(engine::blink(1.5f, 3));
    // The field takes half a second to move up a row and the offer or result follows after one
    // second, while the tile itself blinks for one and a half.
    runAction(engine::sequence({engine::callFuncN([this](engine::Node* n) { blockLayerMoveUp(n); }),
                                engine::delay(1.0f),
                                engine::callFuncN([this](engine::Node* n) { resultLayer(n); })}));
}

void GameLayer::onTouchEnded(engine::Touch* touch) {
    holding_ = false;
    removeCircleAnimation();
    // The indicator pointer is kept after the hold, so its last height can still be read here;
    // with no indicator yet the height counts as 0.
    int bonus = holdBonus(holdIndicator_ ? holdIndicator_->getPositionY() : 0, rowH_);
    score_ = app::addToCounter(score_, bonus);
    showScore();
    if (auto plus = scoreFontLabel(formatted("+%d", bonus))) {
        plus->setColor(kWrong);
        plus->setPosition(blockLayer_->convertToNodeSpace(touch->getLocation()) + engine::Vec2(0, 90));
        blockLayer_->addChild(plus, 10);
    }
}

int GameLayer::faultRate(Block* tile, engine::Vec2 point, int index) {
    engine::Size size = tile->getContentSize();
    engine::Rect box(tile->getPositionX(), tile->getPositionY(), size.width, size.height);
    // The current list size goes along with the tile's place, and the callback indexes the list
    // directly, so a neighbour asked about has to lie inside it.
    return toleranceTarget(
        box, point, index, static_cast<int>(Block::vecBlock.size()),
        [](int k) { return isSameColor(Block::vecBlock[static_cast<size_t>(k)]->getColor(), kBlack); },
        laneW_);
}

bool GameLayer::isSameColor(engine::Color3B a, engine::Color3B b) {
    // Opacity plays no part, so a dimmed tile still matches its colour.
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

void GameLayer::showCircleAnimation(bool onTile, bool forever, Block* tile, engine::Vec2 position) {
    auto ring = engine::Sprite::create("picture/GameScene/circle/1.png");
    ring->setPosition(position);
    // Both calls in hit pass false for onTile, which puts the ring on blockLayer_ beside the tile,
    // in the coordinates hit computed. shiftHold depends on this.
    engine::Node* parent = onTile ? tile : tile->getParent();
    if (parent) parent->addChild(ring);
    circleAnimation_ = ring;
    std::vector<std::string> frames;
    for (int i = 1; i <= 8; ++i) frames.push_back(formatted("picture/GameScene/circle/%d.png", i));
    // Eight pictures at 0.05 seconds make a round of 0.4 seconds. A tap plays one round, a hold
    // repeats it until removeCircleAnimation is called.
    auto play = engine::animate(frames, 0.05f, 1, false);
    if (forever) {
        ring->runAction(engine::repeatForever(play));
    } else {
        ring->runAction(play);
        hide(tile->circle());
    }
}

void GameLayer::removeCircleAnimation() {
    // Calling this without a ring does nothing, so a hold that already lost its ring at the top
    // can still end normally.
    if (!circleAnimation_) return;
    circleAnimation_->removeFromParent();
    circleAnimation_ = nullptr;
}

void GameLayer::showScore() {
    if (scoreLabel_) scoreLabel_->setString(formatted("%d", score_));
}

// ---- end of a run ----

void GameLayer::showGameOverOrFuhuoLayer(bool finished) {
    runEnding_ = true;
    // finished is true at the end of the song and when an offer is declined, and both go straight
    // to the results. A failure passes false and gets an offer while any are left; an offer counts
    // when it is shown, whether or not it is taken.
    if (!finished && revivesUsed_ < kMaxReviveOffers) {
        ++revivesUsed_;
        if (auto offer = makeReviveOffer(this)) addChild(offer, 30);
        setRunPaused(true);
        return;
    }
    if (auto result = makeResultLayer(stars_, score_)) addChild(result, 30);
    saveData();
    revivesUsed_ = 0;
    setRunPaused(true);
}

void GameLayer::resultLayer(engine::Node*) {
    showGameOverOrFuhuoLayer(false);
    // A run can fail while a long tile is held, and its repeating ring would otherwise stay on the
    // field.
    removeCircleAnimation();
}

void GameLayer::saveData() {
    auto& store = engine::SettingsStore::instance();
    SongRecord stored = storedRecord(song_);
    // The stored record and this run are merged, and only the values that differ from the stored
    // ones are written.
    SongRecord best = betterRecord(stored, {score_, stars_, completionOf(progress_)});
    if (best.score != stored.score) store.setInt(scoreKey(song_), best.score);
    if (best.stars != stored.stars) store.setInt(starKey(song_), best.stars);
    if (best.complete != stored.complete) store.setInt(completeKey(song_), best.complete);
    store.flush();
}

// ---- pause and resume ----

void GameLayer::resumeWithCountdown() {
    // Lets the back key and the begin tile work again, while the field stays closed to touches
    // until "GO".
    runEnding_ = false;
    countdown_ = 3;
    touchListener_->setEnabled(false);
    // One call per second counts 3, 2, 1 and then "GO" at 0. After that the count goes negative
    // and the calls show nothing, but the key stays scheduled: that is how onTouchBegan and
    // startBtnCallBack know the next touch must resume the run.
    schedule([this](float dt) { contiunGame(dt); }, 1.0f, kCountdownKey);
}

void GameLayer::resumeAfterCountdown() {
    startSongOnce();  // a run paused before its first tap has no song to resume yet
    scheduleTick();
    unschedule(kCountdownKey);
    countdown_ = 3;
}

void GameLayer::contiunGame(float) {
    engine::Vec2 centre(w_ / 2, h_ / 2);
    auto growAndFade = [](float to) {
        return engine::spawn({engine::scaleTo(1.0f, to), engine::fadeTo(1.0f, 0)});
    };
    if (countdown_ > 0) {
        if (auto number = scoreFontLabel(formatted("%d", countdown_))) {
            number->setAnchorPoint({0.5f, 0.5f});
            number->setPosition(centre);
            number->setScale(kCountdownScale);
            addChild(number, kCountdownZ);
            number->runAction(growAndFade(kCountdownScale * 5 / 3));
        }
    } else if (countdown_ == 0) {
        // Orange over a dark shadow: it reads on the light lanes and on the black tiles alike.
        if (auto go = engine::TextLabel::create("GO", "", kGoFontSize, {}, engine::TextAlign::Center)) {
            go->setAnchorPoint({0.5f, 0.5f});
            go->setPosition(centre);
            go->setColor(kGoColor);
            if (auto shadow =
                    engine::TextLabel::create("GO", "", kGoFontSize, {}, engine::TextAlign::Center)) {
                shadow->setColor(kGoShadow);
                // The position is in the label's own space, so half its size is its centre; the
                // shadow sits 4 units right and 4 down, behind the text at order -1.
                shadow->setPosition(go->getContentSize().width / 2 + 4, go->getContentSize().height / 2 - 4);
                go->addChild(shadow, -1);
                shadow->runAction(engine::fadeTo(1.0f, 0));
            }
            addChild(go, kCountdownZ);
            go->runAction(growAndFade(2.0f));
        }
        // From here a touch restarts the field; until one comes, the run stays still.
        touchListener_->setEnabled(true);
    }
    --countdown_;
}

void GameLayer::onKeyReleased(int keyCode) {
    // Once a run is failing or over, its revive offer or result decides what comes next.
    if (keyCode != engine::kKeyBack || runEnding_) return;
    // A second press of back closes the dialog and resumes with the countdown.
    if (getChildByName(kExitLayerName)) {
        removeChildByName(kExitLayerName);
        resumeWithCountdown();
        return;
    }
    // This also cancels a countdown in progress; closing the dialog starts a new one from 3.
    unscheduleAllCallbacks();
    app::BriskoAudio::getInstance()->pauseBackgroundMusic();
    if (auto dialog = makeExitDialog(this)) addChild(dialog, 40, kExitLayerName);
    setRunPaused(true);
}

}  // namespace tiles
