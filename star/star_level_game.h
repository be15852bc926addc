#pragma once
// The level mode's play layer: one of the 75 fixed boards, cleared with groups of three or more;
// the win, lose and final panels, and the pause.
//
// Node names (besides those of StarBoardLayer): "StarLevelGame"; the panels "StarWinPanel" with
// "win_next", "win_back", "win_again"; "StarLosePanel" with "lose_again" and "lose_close";
// "StarFinalPanel" with "final_yes"; each panel's score "panel_score".

#include <map>

#include "engine/node/scene.h"
#include "star/level_boards.h"
#include "star/star_board_layer.h"

namespace star {

class StarLevelGame : public StarBoardLayer {
  public:
    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding<StarLevelGame>(); }
    bool init() override;

    void mapInster();    // the level boards by level number
    void createByTag();  // the stars of the current level's board
    void selectUI();
    void nextLevel();  // the win panel
    void gameOver();   // the lose panel
    void openGame();   // the final panel, after the last level
    void nextGame();
    void againGame();
    void backGame();
    void openButton();
    void createTear(float dt);
    void backClick() override;
    void retentionData();

    int currentLevel() const { return level_; }
    // The prop buttons of the endless game do nothing here.
    void props_boom() {}
    void props_trans() {}
    void props_stick() {}

  private:
    bool touchBegan(engine::Vec2 point) override;
    void keyBack() override;
    // The covering layer and panel the three end panels share; returns the panel.
    engine::Node* addEndPanel(const std::string& name, bool won, float lightY, float panelY,
                              const char* title, float titleY, float scoreY);

    std::map<int, const LevelBoard*> boards_;
    int level_ = 1;
};

}  // namespace star
