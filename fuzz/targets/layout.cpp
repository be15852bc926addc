/*
 * Parses the input as a layout, once on its own and once inside a running scene. Text that yields
 * no root ends the run without a failure. A tree that loads must dump as an object, in the second
 * target after a frame, a tap and the building of a draw list.
 */
#include <string>

#include "engine/automation/driver.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/scene.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "fuzz/targets/targets.h"

namespace fuzz {

int fuzzLayout(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Ptr<engine::Node> root = engine::parseLayout(text, "fuzz");
    if (root) check(engine::Driver::dumpNode(root.get()).is_object(), "a loaded tree dumps as an object");
    return 0;
}

int fuzzLayoutStage(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Ptr<engine::Node> root = engine::parseLayout(text, "fuzz");
    if (!root) return 0;

    auto& stage = engine::Stage::instance();
    // The stage outlives the run, so it is reset here and again at the end to keep one input's
    // scene out of the next.
    stage.reset();
    stage.setTouchSettleSeconds(0);  // the touch is for the tree under test, not for a new screen's wait
    auto scene = engine::Scene::create();
    scene->addChild(root);
    stage.runWithScene(scene);
    stage.step(1.f / 60);
    stage.touchBegan({270, 480});  // widgets hit-test their own rectangles
    stage.touchEnded({270, 480});
    engine::DrawList list;
    stage.buildDrawList(list);
    check(engine::Driver::dumpNode(scene.get()).is_object(), "a loaded tree dumps as an object");
    stage.reset();
    return 0;
}

}  // namespace fuzz
