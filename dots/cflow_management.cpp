/*
 * Wraps freshly built layers in scenes and fades to them, or returns the scene in goLoadLayer,
 * giving the menu layers a share of the manager, which must therefore itself be held by a shared
 * pointer.
 */
#include "dots/cflow_management.h"

#include "dots/cflow_game_layer.h"
#include "dots/cflow_select_section_layer.h"
#include "dots/flow_kit.h"
#include "dots/flow_select_level_layer.h"
#include "engine/stage/stage.h"

namespace dots {

std::shared_ptr<CFlowManagement> CFlowManagement::create() {
    return std::make_shared<CFlowManagement>();
}

engine::Ptr<engine::Scene> CFlowManagement::goLoadLayer() {
    auto scene = engine::sceneHolding(CFlowSelectSectionLayer::create(shared_from_this()));
    scene_ = scene.get();
    return scene;
}

void CFlowManagement::goSelectSectionLayer() {
    fadeTo(engine::sceneHolding(CFlowSelectSectionLayer::create(shared_from_this())));
}

void CFlowManagement::goSectionSelectLayer() {
    fadeTo(engine::sceneHolding(FlowSelectLevelLayer::create(shared_from_this())));
}

void CFlowManagement::goGameLayer() {
    fadeTo(CFlowGameLayer::createScene());
}

void CFlowManagement::fadeTo(engine::Ptr<engine::Scene> scene) {
    // Only a raw pointer stays here: the layer in the scene may hold this manager, and an owning
    // pointer back would tie the two in a cycle that is never freed.
    scene_ = scene.get();
    engine::Stage::instance().replaceScene(scene, engine::TransitionKind::FadeColor, kFadeSeconds,
                                           kFadeWhite);
}

}  // namespace dots
