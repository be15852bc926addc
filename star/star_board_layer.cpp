/*
 * Keeps a grid of star sprites in step with the number board and shows what happens to it.
 * findAllSame selects on the board and copies the flags to the sprites; delSameStar then removes
 * the selected stars with their labels and ends in starDown, which repeats the board's settle
 * moves on the sprites. Placing, removing and settling each update both grids, so a cell must not
 * be changed in one alone. Sounds, praise and the score labels are separate calls that leave the
 * grids as they are.
 */
#include "star/star_board_layer.h"

#include <algorithm>
#include <climits>

#include "app/counters.h"
#include "app/screen_kit.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/label.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "star/globals.h"
#include "star/play_rules.h"

namespace star {

namespace {
constexpr float kCell = 54;
const app::DigitStrip kLabelDigits{"star/game/1-9.png", 22, 30};
constexpr const char* kPopSound = "star/music/pop_star.mp3";
}  // namespace

bool StarBoardLayer::initBoardLayer(Rules rules) {
    if (!Layer::init()) return false;
    rules_ = rules;
    visible_ = engine::Stage::instance().getVisibleSize();
    // Any number but 0 mutes the effects.
    effectsMuted_ = app::readStoredInt(kEffectsMutedKey, INT_MIN, INT_MAX, 0) != 0;
    auto touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t) { return touchBegan(t->getLocation()); };
    engine::Stage::instance().events().addListener(touches, this);
    engine::Stage::instance().events().addBackKeyListener(this, [this] { keyBack(); });
    app::showBannerWhileOnStage(this);
    return true;
}

void StarBoardLayer::addHud(int levelShown, float scoreScale) {
    const float w = visible_.width, h = visible_.height;
    app::addButton(this, "star_back", "star/game/moreclick.png", "star/game/moreclick1.png",
                   {w / 4 - 80, h / 2 + 220}, kStarScale, [this] { backClick(); });
    app::addSprite(this, "star/game/level.png", {w / 4 - 60, h - 100}, kStarScale);
    if (auto* number =
            app::addDigits(this, std::to_string(levelShown), kScoreDigits, {w / 4 - 60, h - 100}, 0.55f)) {
        number->setName("level_num");
        number->setTag(kLevelTag);
    }
    scoreLabel_ = app::addDigits(this, "0", kScoreDigits, {w / 2, h / 2 + 300}, scoreScale);
    if (scoreLabel_) {
        scoreLabel_->setName("score");
        scoreLabel_->setTag(kScoreTag);
    }
    auto message = engine::TextLabel::create("", "", 25);
    message->setColor({231, 132, 4});
    message->setPosition(w / 2, h / 2 + 350);
    message->setName("message");
    addChild(message, 0, kMessageTag);
    message_ = message;
}

engine::Vec2 StarBoardLayer::positionOfItem(int column, int row) const {
    // The bottom-left corner of the cell: column 2, row 3 gives (108, 162 + 105 = 267).
    return {kCell * column, kCell * row + 105};
}

Star* StarBoardLayer::starAt(int column, int row) const {
    if (column < 0 || column >= kBoardSize || row < 0 || row >= kBoardSize) return nullptr;
    return stars_[column][row];
}

Star* StarBoardLayer::pointToStar(engine::Vec2 point) const {
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) {
            Star* s = stars_[c][r];
            // Tests where the sprite is now and not its cell, so a star still gliding is hit where
            // it is drawn.
            if (s && engine::Rect(s->getPositionX(), s->getPositionY(), kCell, kCell).containsPoint(point))
                return s;
        }
    return nullptr;
}

void StarBoardLayer::initAllStarSelected() {
    board_.initAllStarSelected();
    for (auto& column : stars_)
        for (Star* s : column)
            if (s) s->selected = false;
}

int StarBoardLayer::findAllSame(int column, int row) {
    const int n = board_.findAllSame(column, row);
    // The list holds everything reached since the last initAllStarSelected, so without that call
    // earlier groups stay selected as well.
    for (Cell cell : board_.order())
        if (Star* s = starAt(cell.column, cell.row)) s->selected = true;
    return n;
}

void StarBoardLayer::placeStar(int colour, int column, int row) {
    auto star = Star::create(colour, column, row);
    // A failed build leaves both grids untouched. The cell must lie on the board and be empty, or
    // the old sprite would stay on the layer with no grid entry.
    if (!star) return;
    addChild(star);
    stars_[column][row] = star;
    board_.set(column, row, colour);
}

void StarBoardLayer::removeStar(int column, int row, int particles) {
    Star* s = starAt(column, row);
    if (!s) return;
    // The burst reads the star's colour and place, so it comes before the removal.
    starSpecialEffect(s, s->getPosition(), this, particles);
    stars_[column][row] = nullptr;
    board_.set(column, row, kNoStar);
    s->removeFromParent();
}

void StarBoardLayer::clearBoard() {
    // Empty cells return early in removeStar, and the others go with zero particles.
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) removeStar(c, r, 0);
}

void StarBoardLayer::delSameStar() {
    std::vector<Cell> cells;
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            if (board_.isSelected(c, r) && stars_[c][r]) cells.push_back({c, r});
    // The cells are gathered first because the labels and the particle count need the full group
    // size before any star goes.
    const int n = static_cast<int>(cells.size());
    int k = n;
    const engine::Vec2 scorePlace{visible_.width / 2, visible_.height / 2 + 300};
    for (Cell cell : cells) {
        Star* s = stars_[cell.column][cell.row];
        // Sprites are anchored at the bottom-left corner, so half a cell is added. Read now,
        // because the star is gone after removeStar.
        const engine::Vec2 centre = s->getPosition() + engine::Vec2{kCell / 2, kCell / 2};
        if (auto* flash = app::addSprite(this, "star/game/land_logo.png", centre, kStarScale))
            flash->runAction(engine::sequence({engine::delay(0.02f), engine::removeSelf()}));
        // k falls from n to 1, so a group of three shows 25, 15 and 5, which sum to its score of
        // 45.
        if (auto* label =
                app::addDigits(this, std::to_string(starLabelValue(k)), kLabelDigits, centre, kStarScale, 1))
            label->runAction(engine::sequence({engine::delay(0.01f),
                                               engine::easeOut(engine::moveTo(1.0f, scorePlace), 0.5f),
                                               engine::removeSelf()}));
        // The burst grows with the group: three stars give 9 particles each, 27 in all.
        removeStar(cell.column, cell.row, 3 * n);
        --k;
    }
    // Settling waits until the whole group is gone, since the gathered cells would no longer match
    // after a shift.
    starDown();
}

void StarBoardLayer::starDown() {
    // The number board is already settled when the loop starts; the sprite grid catches up move by
    // move, and the order matters because a later move may start from a cell filled by an earlier
    // one.
    for (const StarMove& move : board_.settle()) {
        Star* s = stars_[move.from.column][move.from.row];
        stars_[move.from.column][move.from.row] = nullptr;
        stars_[move.to.column][move.to.row] = s;
        if (!s) continue;
        // A star that falls and then shifts comes up twice. Dropping the first glide sends it
        // straight to its last cell.
        s->stopAllActions();
        s->runAction(engine::moveTo(0.1f, positionOfItem(move.to.column, move.to.row)));
        s->setCell(move.to.column, move.to.row);
    }
}

bool StarBoardLayer::isFinish() {
    // Under the Levels rules this clears the board's selection flags but not those of the sprites.
    return board_.isFinish(rules_);
}

void StarBoardLayer::playEffect(const std::string& path) {
    if (!effectsMuted_) engine::audio().playEffect(path);
}

void StarBoardLayer::clickDelect(int n) {
    playEffect(kPopSound);
    lastGroup_ = n;
    // Counting starts over with each clear, so repeats still due for the previous group give way
    // to those of the new one.
    popTick_ = 0;
    schedule([this](float dt) { playEffectMusic(dt); }, 0.1f, "playEffectMusic");
}

void StarBoardLayer::playEffectMusic(float) {
    // Raised before the lookup, so the first call is tick 1, as popSoundTicks counts.
    ++popTick_;
    const std::vector<int> ticks = popSoundTicks(lastGroup_);
    if (std::find(ticks.begin(), ticks.end(), popTick_) != ticks.end()) playEffect(kPopSound);
}

void StarBoardLayer::addEffect(int n) {
    const Praise praise = praiseFor(n);
    if (praise == Praise::None) return;
    playEffect(praise == Praise::Great ? "star/music/great.mp3" : "star/music/unbelievable.mp3");
    auto* picture =
        app::addSprite(this, praise == Praise::Great ? "star/tips/tips_1.png" : "star/tips/tips_2.png",
                       {visible_.width / 2, visible_.height / 2}, 0.6f, 2);
    if (!picture) return;
    picture->setName("praise");
    // Starts invisible for the fade-in; the picture is removed as soon as it is fully shown, after
    // half a second.
    picture->setOpacity(0);
    picture->runAction(engine::sequence({engine::fadeIn(0.5f), engine::removeSelf()}));
}

void StarBoardLayer::showScore(int score) {
    // The label is missing when its digits could not be built or addHud has not run; the score is
    // then not shown.
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score));
}

void StarBoardLayer::showMessage(const std::string& text) {
    if (message_) message_->setString(text);
}

}  // namespace star
