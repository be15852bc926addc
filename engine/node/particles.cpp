/*
 * Simulates and draws a particle effect on the CPU. Each frame, update ages and moves the living
 * particles, drops the dead, emits new ones and finally removes the node if it is finished and set
 * to do so. Emission is either one burst that fills the system or a steady rate, chosen by whether
 * the rate is above zero. emitOne rolls every random value once at birth and turns the end values
 * into per-second steps, so ageing needs no more random numbers. draw then emits one quad per
 * particle.
 */
#include "engine/node/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

// A draw in [-1, 1).
float spread() {
    return static_cast<float>(Random::nextDouble() * 2 - 1);
}

float around(float value, float variance) {
    // A value of 10 with variance 4 falls in [6, 14). Zero variance draws no random number, so
    // changing a variance to or from zero shifts the sequence a seed replays.
    return variance == 0 ? value : value + variance * spread();
}

ColorF around(ColorF c, ColorF v) {
    auto channel = [](float value, float variance) { return std::clamp(around(value, variance), 0.f, 1.f); };
    // Channels are drawn in a fixed order so a seed replays the same colours.
    float r = channel(c.r, v.r);
    float g = channel(c.g, v.g);
    float b = channel(c.b, v.b);
    float a = channel(c.a, v.a);
    return {r, g, b, a};
}

uint8_t toByte(float unit) {
    // Rounds to nearest instead of truncating: 0.5 gives 127.5 and becomes 128. The clamp also
    // catches colours that ageing carried slightly past the unit range.
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * 255));
}

}  // namespace

ParticleSettings ParticleSystem::presetSettings(ParticlePreset preset) {
    ParticleSettings s;
    switch (preset) {
        case ParticlePreset::Explosion:
            // Everything at once in every direction, fading out; gone when the last particle dies.
            s.totalParticles = 300;
            s.duration = 0.1f;
            // A zero rate selects the burst branch in update, which fills the system in one call.
            s.emissionRate = 0;
            s.life = 1.5f, s.lifeVariance = 0.5f;
            s.speed = 120, s.speedVariance = 40;
            // 90 plus or minus 180 degrees covers the full circle.
            s.angle = 90, s.angleVariance = 180;
            s.startSize = 18, s.startSizeVariance = 6;
            s.endSize = 0;
            s.startColor = {1, 1, 1, 1};
            s.endColor = {1, 1, 1, 0};
            s.autoRemove = true;
            break;
        case ParticlePreset::Flower:
            // A steady warm bloom around its origin.
            s.totalParticles = 200;
            s.duration = ParticleSettings::kForever;
            s.life = 3, s.lifeVariance = 1;
            // Births balance deaths on average: 200 particles living about 3 seconds need roughly
            // 66.7 a second to keep the system near full.
            s.emissionRate = s.totalParticles / s.life;
            s.speed = 70, s.speedVariance = 15;
            s.angle = 90, s.angleVariance = 180;
            s.startSize = 28, s.startSizeVariance = 8;
            s.endSize = 6;
            s.startColor = {1, 0.8f, 0.3f, 1}, s.startColorVariance = {0, 0.2f, 0.3f, 0};
            s.endColor = {1, 0.3f, 0.6f, 0};
            break;
    }
    return s;
}

Ptr<ParticleSystem> ParticleSystem::create(const ParticleSettings& settings) {
    return makeNode<ParticleSystem>(settings);
}

Ptr<ParticleSystem> ParticleSystem::create(ParticlePreset preset, int totalParticles) {
    ParticleSettings s = presetSettings(preset);
    if (totalParticles > 0) {
        // Scaled before the old total is overwritten, to keep the balance of births and deaths.
        // Flower with 50 particles gets 66.7 * 50 / 200, about 16.7 a second. A burst keeps its
        // zero rate.
        if (s.emissionRate > 0) s.emissionRate *= float(totalParticles) / float(s.totalParticles);
        s.totalParticles = totalParticles;
    }
    return create(s);
}

void ParticleSystem::setLife(float seconds, float variance) {
    // Like the setters below, this affects only particles emitted later; living ones keep what
    // they rolled at birth.
    settings_.life = seconds, settings_.lifeVariance = variance;
}
void ParticleSystem::setSpeed(float speed, float variance) {
    settings_.speed = speed, settings_.speedVariance = variance;
}
void ParticleSystem::setAngle(float degrees, float variance) {
    settings_.angle = degrees, settings_.angleVariance = variance;
}
void ParticleSystem::setStartSize(float size, float variance) {
    settings_.startSize = size, settings_.startSizeVariance = variance;
}
void ParticleSystem::setEndSize(float size, float variance) {
    settings_.endSize = size, settings_.endSizeVariance = variance;
}
void ParticleSystem::setStartColor(ColorF color, ColorF variance) {
    settings_.startColor = color, settings_.startColorVariance = variance;
}
void ParticleSystem::setEndColor(ColorF color, ColorF variance) {
    settings_.endColor = color, settings_.endColorVariance = variance;
}

bool ParticleSystem::init(const ParticleSettings& settings) {
    settings_ = settings;
    return true;
}

void ParticleSystem::restart() {
    particles_.clear();
    elapsed_ = pending_ = 0;
    emitting_ = true;
    // Clearing removed_ lets update run again after an automatic removal, but the node still has
    // to be added to a parent by the caller.
    burstDone_ = removed_ = false;
}

void ParticleSystem::stopEmitting() {
    emitting_ = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Runs on every entry, because removal with clean-up unschedules the timer.
    scheduleUpdate();
}

void ParticleSystem::emitOne() {
    const ParticleSettings& s = settings_;
    Particle p;
    // The birth position is stored so that draw can leave the particle behind when the system
    // moves.
    p.origin = getPosition();
    p.lifeLeft = std::max(0.f, around(s.life, s.lifeVariance));
    p.offset = {s.positionVariance.x * spread(), s.positionVariance.y * spread()};
    float radians = around(s.angle, s.angleVariance) * std::numbers::pi_v<float> / 180;
    float speed = around(s.speed, s.speedVariance);
    p.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    p.size = std::max(0.f, around(s.startSize, s.startSizeVariance));
    // kStartSize is a marker, not a size: the particle ends at the size it rolled at birth, so its
    // step is zero.
    float endSize = s.endSize == ParticleSettings::kStartSize
                        ? p.size
                        : std::max(0.f, around(s.endSize, s.endSizeVariance));
    p.color = around(s.startColor, s.startColorVariance);
    ColorF end = around(s.endColor, s.endColorVariance);
    // Guards the division. A particle whose life was clamped to zero keeps its steps unset and is
    // dropped by the next update.
    if (p.lifeLeft > 0) {
        float inv = 1 / p.lifeLeft;
        // Steps are per second: shrinking from 18 to 0 over 1.5 seconds gives -12, so the size is
        // 12 after half a second.
        p.sizeStep = (endSize - p.size) * inv;
        p.colorStep = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                       (end.a - p.color.a) * inv};
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (removed_) return;
    // Age and move the living.
    for (Particle& p : particles_) {
        p.lifeLeft -= dt;
        if (p.lifeLeft <= 0) continue;
        // Velocity changes before the offset uses it. From rest, with gravity -100 and dt 0.1, the
        // speed becomes -10 and the particle moves -1 in this very step.
        p.velocity += settings_.gravity * dt;
        p.offset += p.velocity * dt;
        p.size = std::max(0.f, p.size + p.sizeStep * dt);
        p.color = {p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt,
                   p.color.b + p.colorStep.b * dt, p.color.a + p.colorStep.a * dt};
    }
    // The dead leave before emission, so their places can be refilled in the same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.lifeLeft <= 0; });

    // Emit new ones.
    if (emitting_) {
        // A negative total becomes zero here; cast directly, it would turn into a huge unsigned
        // limit.
        const size_t room = static_cast<size_t>(std::max(0, settings_.totalParticles));
        if (settings_.emissionRate <= 0) {
            // Without the flag, a burst would top itself up as particles die for as long as
            // emission lasts.
            if (!burstDone_)
                while (particles_.size() < room) emitOne();
            burstDone_ = true;
        } else {
            // Fractions carry over between frames: 66.7 a second at 60 frames adds about 1.11, so
            // one particle is emitted and 0.11 is kept.
            pending_ += settings_.emissionRate * dt;
            while (pending_ >= 1 && particles_.size() < room) {
                emitOne();
                pending_ -= 1;
            }
            pending_ = std::min(pending_, 1.f);  // a full system does not save up a flood
        }
        elapsed_ += dt;
        // A negative duration never ends. The check follows emission, so even a duration of zero
        // gets its burst out.
        if (settings_.duration >= 0 && elapsed_ >= settings_.duration) emitting_ = false;
    }

    if (isFinished() && settings_.autoRemove) {
        // Set before the removal so that further updates return at once. No member is touched
        // after removeFromParent, which may release the last reference to this node.
        removed_ = true;
        removeFromParent(true);
    }
}

void ParticleSystem::draw(DrawList& list, const Affine& world) const {
    // Particles live in the parent's space: undo the system's own movement since each one's birth.
    Affine toLocal = nodeToParentTransform().inverse();
    Color3B tint = getColor();
    float opacity = getOpacity() / 255.f;
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // With no scale or rotation, a particle born at (100, 100) whose system now stands at
        // (150, 100) maps to 50 left of the anchor, so it stays in place on screen. The offset is
        // added in local space and therefore follows the system's current rotation and scale.
        Vec2 center = toLocal.apply(p.origin) + p.offset;
        float half = p.size / 2;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Quad;
        // A quad extends from its lower-left corner, so it is shifted by half its size: a particle
        // of size 20 centred at (50, 50) starts at (40, 40).
        cmd.transform = world * Affine{1, 0, 0, 1, center.x - half, center.y - half};
        cmd.size = {p.size, p.size};
        cmd.color = Color4B(toByte(p.color.r * tint.r / 255), toByte(p.color.g * tint.g / 255),
                            toByte(p.color.b * tint.b / 255), toByte(p.color.a * opacity));
        cmd.picture = settings_.picture;
        cmd.node = this;
        list.add(std::move(cmd));
    }
}

}  // namespace engine
