#pragma once
// The two dialogs of both star modes: the pause layer and the one-line tips dialog.
//
// Node names: "StarPauseGame" with "pause_continue", "pause_exit" and the music switch "pause_music"
// (a toggle in the menu "pause_menu"); "StarPassLevelLayer" with "tips_text" and "tips_yes".

#include "engine/node/scene.h"

namespace star {

class StarPauseGame : public engine::Layer {
  public:
    static engine::Ptr<StarPauseGame> create();
    bool init() override;
    void continuGame();  // drops the saved endless game and closes the pause
    void backMenu();     // leaves the game: the level map or the star hall
    void music(int selected);

  private:
    bool leaving_ = false;
};

class StarPassLevelLayer : public engine::Layer {
  public:
    static engine::Ptr<StarPassLevelLayer> create();
    bool init() override;
    void back();  // removes the dialog
};

// The tips text for a "wenxin_tips" value.
const char* tipsText(int which);

}  // namespace star
