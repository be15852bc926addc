#include "app/app_delegate.h"

#include "engine/node/scene.h"

namespace app {

bool BriskoApp::onLaunch() {
    auto& stage = engine::Stage::instance();
    if (!stage.hasView()) stage.createView("Music");
    stage.setDisplayStats(false);
    stage.setAnimationInterval(1.0 / 60);
    stage.setDesignResolution(540, 960);
    stage.runWithScene(engine::Scene::create());
    return true;
}

void BriskoApp::onBackground() {
    engine::Stage::instance().stopAnimation();
}

void BriskoApp::onForeground() {
    engine::Stage::instance().startAnimation();
}

}  // namespace app
