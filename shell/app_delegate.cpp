/*
 * Launch prepares the stage, connects the games and shows the hall. Leaving the screen stops
 * frames and sound together; returning restarts the frames but not always the sound.
 */
#include "shell/app_delegate.h"

#include "app/brisko_audio.h"
#include "app/pause_flag.h"
#include "shell/game_list.h"
#include "shell/hall_scene.h"

namespace app {

bool BriskoApp::onLaunch() {
    auto& stage = engine::Stage::instance();
    stage.setContextAttributes({8, 8, 8, 8, 24, 8});
    // A view the host has already made is kept.
    if (!stage.hasView()) stage.createView("Music");
    stage.setDisplayStats(false);
    stage.setAnimationInterval(1.0 / 60);
    stage.setDesignResolution(540, 960);
    connectShell();
    stage.runWithScene(HallScene::createScene());
    return true;
}

void BriskoApp::onBackground() {
    engine::Stage::instance().stopAnimation();
    BriskoAudio::getInstance()->pauseBackgroundMusic();
    BriskoAudio::getInstance()->pauseAllEffects();
}

void BriskoApp::onForeground() {
    engine::Stage::instance().startAnimation();
    // One condition covers both: while a screen holds the music, the effects stay paused too.
    if (!musicHeldByScreen()) {
        BriskoAudio::getInstance()->resumeBackgroundMusic();
        BriskoAudio::getInstance()->resumeAllEffects();
    }
}

}  // namespace app
