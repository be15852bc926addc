/*
 * Brings the app up on the hall scene at 60 frames a second, then halts and restarts both the
 * frame loop and the sound as the app leaves and regains the foreground.
 */
#include "app/app_delegate.h"

#include <algorithm>

#include "app/brisko_audio.h"
#include "app/hall_scene.h"
#include "app/pause_flag.h"
#include "engine/files/files.h"

namespace app {

bool BriskoApp::onLaunch() {
    auto& stage = engine::Stage::instance();
    stage.setContextAttributes({8, 8, 8, 8, 24, 8});
    if (!stage.hasView()) stage.createView("Music");
    stage.setDisplayStats(false);
    stage.setAnimationInterval(1.0 / 60);
    stage.setDesignResolution(540, 960);
    auto& files = engine::Files::instance();
    const auto& paths = files.searchPaths();
    // Added only when absent, so a second launch in one process does not list the folder twice.
    if (std::find(paths.begin(), paths.end(), "hrd") == paths.end()) files.addSearchPath("hrd");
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
    // While a screen holds the music, only the frames restart here; the track and the effects stay
    // paused.
    if (!musicHeldByScreen()) {
        BriskoAudio::getInstance()->resumeBackgroundMusic();
        BriskoAudio::getInstance()->resumeAllEffects();
    }
}

}  // namespace app
