#pragma once
// What the two star play layers share: the board of Star sprites over the board model, its
// operations (hit test, group search, removal with its effects, settle, end test), the heads-up
// display they both show, the sounds of a clear and the touch and back-key wiring.
//
// Node names: "star_back" (the back button), "level_num" (tag 256), "score" (tag 255), "message"
// (tag 258).

#include <string>

#include "app/screen_kit.h"
#include "engine/base/geometry.h"
#include "engine/node/scene.h"
#include "star/board.h"
#include "star/star.h"

namespace engine {
class CharMapLabel;
class TextLabel;
}  // namespace engine

namespace star {

// The digits of the score, the level number, the targets and the reward labels.
inline constexpr app::DigitStrip kScoreDigits{"star/game/0-9num.png", 44, 58};

class StarBoardLayer : public engine::Layer {
  public:
    static constexpr int kScoreTag = 255;
    static constexpr int kLevelTag = 256;
    static constexpr int kMessageTag = 258;

    engine::Vec2 positionOfItem(int column, int row) const;
    // The star whose 54-unit square, from where it stands now, holds the point; columns first.
    Star* pointToStar(engine::Vec2 point) const;
    void initAllStarSelected();
    int findAllSame(int column, int row);
    void delSameStar();  // removes the selected stars with their effects, then settles
    void starDown();     // falling, then column shift, each star gliding to its cell
    bool isFinish();     // the end test of this layer's rules
    int totalStarNum() const { return board_.totalStarNum(); }
    void clickDelect(int n);         // the pop sounds of a clear of n stars
    void playEffectMusic(float dt);  // one tick of them
    void addEffect(int n);           // the praise of a big clear

    const Board& board() const { return board_; }
    Star* starAt(int column, int row) const;
    Rules rules() const { return rules_; }
    bool levelEnded() const { return levelEnded_; }

  protected:
    // Visible size, the effects switch, the touch and back-key listeners.
    bool initBoardLayer(Rules rules);
    // The back button, level caption and number, score and message line of both layers.
    void addHud(int levelShown, float scoreScale);
    void placeStar(int colour, int column, int row);
    // Removes the star of a cell with a burst of `particles` (none for 0).
    void removeStar(int column, int row, int particles);
    void clearBoard();
    void playEffect(const std::string& path);
    void showScore(int score);
    void showMessage(const std::string& text);

    virtual bool touchBegan(engine::Vec2 point) = 0;
    virtual void backClick() = 0;  // the back button, on release
    virtual void keyBack() = 0;    // the device back key, on release

    Board board_;
    Star* stars_[kBoardSize][kBoardSize] = {};
    Rules rules_ = Rules::Endless;
    engine::Size visible_;
    bool effectsMuted_ = false;
    bool levelEnded_ = false;
    bool pauseShown_ = false;
    int lastGroup_ = 0;
    int popTick_ = 0;
    engine::Vec2 lastTouch_;
    engine::CharMapLabel* scoreLabel_ = nullptr;
    engine::TextLabel* message_ = nullptr;
};

}  // namespace star
