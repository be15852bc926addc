#pragma once
// The endless star game: level after level on a fresh random board, a running score that must reach
// each level's target, three props with stored counts, the end-of-level sweep with its bonus, the
// revive, the win and lose pop-ups and the saved board.
//
// Node names (besides those of StarBoardLayer): "StarGameLayer"; "target_num"; the prop buttons
// "prop_boom", "prop_colour", "prop_shuffle" and their counts "boom_num" (tag 110), "colour_num"
// (111), "shuffle_num" (112); "target_reached", "bonus_time"; the colour menu "colour_menu" (tag 666)
// with "colour_1" … "colour_5" and "colour_back"; the transition panel "StarNextPanel"; the revive
// offer "StarRevive" with "revive_continue" and "revive_close"; the pop-ups "overNode" (layout) and
// "propNode" (layout).

#include "engine/node/scene.h"
#include "star/star_board_layer.h"

namespace engine {
class TextLabel;
}

namespace star {

class StarGameLayer : public StarBoardLayer {
  public:
    static constexpr int kMenuTag = 666;
    static constexpr int kBoomLabelTag = 110;
    static constexpr int kColourLabelTag = 111;
    static constexpr int kShuffleLabelTag = 112;

    static engine::Ptr<engine::Scene> createScene();
    bool init() override;
    void update(float dt) override;

    void createStar();  // a random board for the current level
    void props_boom();
    void props_trans();
    void props_stick();
    void runBoom(engine::Vec2 point);
    void runTrans(engine::Vec2 point);
    void runStick();
    void colorButton(int tag);
    void backClickCallBack();
    void propLayer();
    void updataBonusNum(float dt);
    void popFinishStar(int a);
    void rewardMove(int i);
    void selectUI();
    void nextLevel();
    void nextGame();
    void nextPopup();
    void againGame();
    void gameOver();
    void losePopup();
    void retentionData();
    void writeStarArray();
    void readStarArray();
    void backClick() override;

    // Prop counts as shown: bomb, colour change, reshuffle.
    int propCount(int which) const { return props_[which]; }
    bool sweepRunning() const { return sweepRunning_; }
    bool bombArmed() const { return bombArmed_; }
    bool colourArmed() const { return colourArmed_; }

  private:
    enum Prop { Boom = 0, Colour = 1, Shuffle = 2 };
    bool touchBegan(engine::Vec2 point) override;
    void keyBack() override;
    void levelOver();
    void setProp(int which, int count);
    bool spendProp(int which, int wh);  // one spent; with none left the reward offer opens instead
    engine::Node* addCover(const std::string& name);
    // The pop-up layout with one panel shown, its target and score filled in; null when missing.
    engine::Node* openOverPanel(const char* name, int target);

    int props_[3] = {};
    engine::TextLabel* propLabels_[3] = {};
    bool bombArmed_ = false, colourArmed_ = false, menuOpen_ = false;
    bool sweepRunning_ = false, targetShown_ = false, levelOver_ = false;
    float sweepTime_ = 0;
    int sweepCounter_ = 10;
    int starsLeft_ = 0;
    int bonusTick_ = 1;
};

}  // namespace star
