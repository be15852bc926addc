#pragma once
// The play screen of the music tiles game: lays out a song's field of tile rows, scrolls it while the
// song plays, judges touches, holds long tiles, counts score and stars, and ends the run with a
// revive offer or the result.

#include <string>

#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/fill_bar.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/ui/button.h"
#include "tiles/block.h"
#include "tiles/block_manage.h"
#include "tiles/play_rules.h"

namespace tiles {

class GameLayer : public engine::ColorLayer {
  public:
    // The song's chart and speed come from BlockManage.
    static engine::Ptr<engine::Scene> createScene(int song);
    static engine::Ptr<GameLayer> createLayer(int song);
    // The same with a given chart in place of the song's record.
    static engine::Ptr<engine::Scene> createScene(int song, const MusicInfo& chart);
    static engine::Ptr<GameLayer> createLayer(int song, const MusicInfo& chart);

    using engine::ColorLayer::init;
    bool init(int song);
    bool init(int song, const MusicInfo& chart);
    // The field: start bar, begin tile, chart rows from row 2; the song's speed; the song remembered.
    void initMusicInfo();

    // Field builders, in calling order. The row builders return the lane they chose.
    void addStartBlock();
    void addFNormalBlock(int row);
    void addMusicBlock(int firstRow);
    int addNormalBlock(int row);
    int addLongBlock(int rows, int firstRow);

    // The begin tile's touch listener: starts the song and the scroll tick, whatever the phase; still
    // while the run ends or the resume countdown runs.
    void startBtnCallBack(engine::Node* sender, engine::TouchPhase touchEventType);
    // The scroll tick, every 0.018 s of frame time; always advances as if 0.018 s had passed.
    void blockLayerMoveUpdate(float dt);
    // Moves the block layer up by one row in 0.5 s (shows a missed tile again).
    void blockLayerMoveUp(engine::Node* node);
    // The first touch after "GO": the song and the field go on.
    void resumeAfterCountdown();
    // One step of the resume countdown, every 1.0 s: 3, 2, 1, "GO", then nothing.
    void contiunGame(float dt);
    // The tolerance rule for a touch on a tile that is not black: the black neighbour's list position, or 0.
    int faultRate(Block* tile, engine::Vec2 point, int index);
    static bool isSameColor(engine::Color3B a, engine::Color3B b);
    void showCircleAnimation(bool onTile, bool forever, Block* tile, engine::Vec2 position);
    // Shows star sprites 1..stars and keeps the count.
    void visibleStart(int stars);
    // A failure offers a revive (at most three per run); otherwise the result is shown and saved.
    void showGameOverOrFuhuoLayer(bool finished);
    // End of a fail animation.
    void resultLayer(engine::Node* node);
    // Raises the song's stored best score, stars and completion where this run did better.
    void saveData();
    // Continue after a revive or the exit dialog: a countdown, then the next touch restarts the field.
    void resumeWithCountdown();

    // Engine callbacks.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);
    void onExit() override;

    // State, for the overlays and for tests.
    int getSong() const { return song_; }
    int getScore() const { return score_; }
    int getStars() const { return stars_; }
    float getProgress() const { return progress_; }
    float getScrolledDistance() const { return scrolled_; }
    float getChartLength() const { return chartLength_; }
    float getSecondsPerRow() const { return secondsPerRow_; }
    int getRevivesUsed() const { return revivesUsed_; }
    int getCountdown() const { return countdown_; }
    bool isHolding() const { return holding_; }
    const MusicInfo& getChart() const { return chart_; }
    engine::Layer* getBlockLayer() const { return blockLayer_; }
    engine::Button* getBeginTile() const { return beginTile_; }
    Block* getHeldTile() const { return heldTile_; }
    engine::Sprite* getHoldIndicator() const { return holdIndicator_; }
    engine::Sprite* getCat() const { return cat_; }
    engine::TouchListener* getTouchListener() const { return touchListener_; }

    static constexpr const char* kTickKey = "blockLayerMoveUpdate";
    static constexpr const char* kCountdownKey = "contiunGame";

  private:
    bool isBlack(const Block* tile) const { return isSameColor(tile->getColor(), kBlack); }
    // Every frame while the field runs: the ticks now due, then drawAhead.
    void tickAndDraw(float dt);
    // Draws the field `lead` units further down than the ticks have moved it (the part of a step the
    // time since the last tick covers); a held long tile's indicator keeps still with it.
    void drawAhead(double lead);
    // Moves what shows a held long tile so it stays still on the screen while the field moves by `by`.
    void shiftHold(double by);
    // Whether a long tile is held and its indicator still moves with the drawn field.
    bool holdFollowsField() const;
    // Takes back the part of shiftHold that only followed the drawn field.
    void settleHold();
    // Plays the song the first time the field starts, resumes it later.
    void startSongOnce();
    bool hit(Block* tile, bool throughTolerance);  // true for a long tile
    void wrongTap(Block* tile);
    void missed(Block* tile);
    void holdStep(double step);
    void removeCircleAnimation();
    void showScore();
    // A paused or ended run holds the background track while the app is away.
    void setRunPaused(bool paused);
    void scheduleTick();
    engine::Ptr<engine::CharMapLabel> scoreFontLabel(const std::string& text) const;

    int song_ = 1;
    float w_ = kFieldWidth, h_ = kFieldHeight, laneW_ = kLaneWidth, rowH_ = kRowHeight;
    int score_ = 0;
    int previousLane_ = kBeginLane;
    float secondsPerRow_ = kDefaultSecondsPerRow;
    float scrolled_ = 0;
    float chartLength_ = 0;
    float progress_ = 0;
    int stars_ = 0;
    int revivesUsed_ = 0;
    int countdown_ = 3;
    bool holding_ = false;
    float heldHeight_ = 0;
    MusicInfo chart_;
    bool songStarted_ = false;
    bool runEnding_ = false;  // from a failure or the finish until the run resumes
    TickClock ticks_;
    double lead_ = 0;      // how far below fieldY_ the block layer is drawn
    double holdLead_ = 0;  // the part of lead_ the held tile's indicator makes up for
    float fieldY_ = 0;     // the block layer's position as the ticks left it, while lead_ is not 0

    engine::Ptr<Block> heldTile_;
    engine::Ptr<engine::Sprite> holdIndicator_, holdCap_, circleAnimation_;
    engine::Ptr<engine::Layer> blockLayer_;
    engine::Ptr<engine::Button> beginTile_;
    engine::Ptr<engine::CharMapLabel> scoreLabel_;
    engine::Ptr<engine::Sprite> starSprites_[3];
    engine::Ptr<engine::FillBar> progressBar_;
    engine::Ptr<engine::Sprite> cat_;
    engine::Ptr<engine::TouchListener> touchListener_;
    engine::Ptr<engine::KeyboardListener> keyListener_;
};

}  // namespace tiles
