#include "blocks/elsfk_effect.h"

#include "engine/node/particles.h"
#include "engine/stage/stage.h"

namespace blocks {

namespace {
constexpr float kFlight = 1.0f;
constexpr float kRise = 130;
constexpr float kAfterglow = 0.3f;  // the bloom lingers at the score before it goes
}  // namespace

engine::Ptr<engine::Action> ElsfkParabola::createUp(float duration, float a) {
    engine::BezierPath path{{a + 241, a + 780}, {20, a + 780}, {20, 921}};
    return engine::easeSineOut(engine::bezierTo(duration, path));
}

ElsfkEffect* ElsfkEffect::getInstance() {
    static engine::Ptr<ElsfkEffect> instance = engine::makeNode<ElsfkEffect>();
    return instance.get();
}

bool ElsfkEffect::init() {
    if (!Node::init()) return false;
    visible_ = engine::Stage::instance().getVisibleSize();
    return true;
}

void ElsfkEffect::gameSuc(engine::Node* node) {
    if (!node) return;
    auto bloom = engine::ParticleSystem::create(engine::ParticlePreset::Flower);
    if (!bloom) return;
    bloom->setScale(1);
    bloom->setPosition(462, 639);
    // The bloom emits for ever; one per converted step would pile up in the corner, so each one
    // leaves once it has landed.
    bloom->runAction(engine::sequence(
        {ElsfkParabola::createUp(kFlight, kRise), engine::delay(kAfterglow), engine::removeSelf()}));
    node->addChild(bloom, 1, kBurstTag);
}

}  // namespace blocks
