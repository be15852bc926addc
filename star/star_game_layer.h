#pragma once
// The endless star game: level after level on a fresh random board, a running score that must reach
// each level's target, three props with stored counts (on its StarPropBar), the end-of-level sweep
// with its bonus (its StarEndSweep), the revive, the win and lose pop-ups and the saved board.
//
// Node names (besides those of StarBoardLayer): "StarGameLayer"; "target_num"; the prop buttons
// "prop_boom", "prop_colour", "prop_shuffle" and their counts "boom_num" (tag 110), "colour_num"
// (111), "shuffle_num" (112); "prop_armed" (the glow behind an armed prop); "target_reached",
// "bonus_time", the sweep's "reward" labels; the colour menu "colour_menu" (tag 666) with "colour_1" …
// "colour_5" and "colour_back", and "colour_target" (the ring on the star about to change); the transition
// panel "StarNextPanel"; the revive offer "StarRevive" with "revive_continue" and "revive_close"; the pop-ups
// "overNode" (layout) and "propNode" (layout, tag 1010).

#include "engine/node/scene.h"
#include "star/star_board_layer.h"
#include "star/star_end_sweep.h"
#include "star/star_prop_bar.h"

namespace star {

class StarGameLayer : public StarBoardLayer {
  public:
    static constexpr int kMenuTag = 666;
    static constexpr int kBoomLabelTag = 110;
    static constexpr int kColourLabelTag = 111;
    static constexpr int kShuffleLabelTag = 112;
    static constexpr int kOfferTag = 1010;

    // How a layer is entered; each way decides the run's level, score and saved game.
    enum class Entry {
        NextLevel,  // the level and score in memory; the score is recorded as the level's entry score
        NewRun,     // level 1, score 0, three revives; any saved game is dropped
        Revive,     // the same level again from its entry score
        Continue,   // the saved game of the star hall's continue button
    };
    static engine::Ptr<engine::Scene> createScene(Entry entry = Entry::NextLevel);
    bool init() override { return init(Entry::NextLevel); }
    bool init(Entry entry);
    void update(float dt) override;
    void onExit() override;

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
    void updataBonusNum(float dt) { sweep_.updataBonusNum(dt); }
    void popFinishStar(int a) { sweep_.popFinishStar(a); }
    void rewardMove(int i) { sweep_.rewardMove(i); }
    void selectUI();
    void nextLevel();
    void nextGame();
    void nextPopup();
    void againGame();
    void gameOver();
    void losePopup();
    void retentionData();
    void writeStarArray();
    bool readStarArray();  // false when the save holds no playable board (the board is left empty)
    void backClick() override;

    // Prop counts as shown: bomb, colour change, reshuffle.
    int propCount(int which) const { return propBar_.stock().count[which]; }
    bool sweepRunning() const { return sweep_.running(); }
    bool bombArmed() const { return propBar_.stock().bombArmed; }
    bool colourArmed() const { return propBar_.stock().colourArmed; }

  private:
    // The end of a level draws on the board and the heads-up display as the layer itself does.
    friend class StarEndSweep;

    bool touchBegan(engine::Vec2 point) override;
    void keyBack() override;
    void levelOver();
    void endTest();  // the level ends when no two touching stars share a colour
    engine::Node* addCover(const std::string& name);
    // The pop-up layout with one panel shown, its target and score filled in; null when missing.
    engine::Node* openOverPanel(const char* name, int target);

    StarPropBar propBar_{*this};
    StarEndSweep sweep_{*this};
    bool targetShown_ = false, levelOver_ = false;
};

}  // namespace star
