#pragma once
// Particle systems: an emitter that throws out short-lived particles, each moving, growing or shrinking and
// changing colour over its life. Draws come from engine::Random, so a seed replays a system exactly.
// Emitted particles stay where they were thrown in the parent's space when the system itself moves.

#include <string>
#include <vector>

#include "engine/node/node.h"

namespace engine {

// A colour with channels 0..1. Default-built it is all zero, which suits variances.
struct ColorF {
    float r = 0, g = 0, b = 0, a = 0;                                                         // channels
    constexpr ColorF() = default;                                                             // all zero
    constexpr ColorF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}  // channels
    constexpr bool operator==(const ColorF&) const = default;                                 // exact
};

// Ready-made systems: a one-off burst that removes itself when done, and an endless glowing bloom.
enum class ParticlePreset { Explosion, Flower };

// Every setting of a system; "variance" widens a value to value ± variance, drawn per particle.
struct ParticleSettings {
    static constexpr float kForever = -1;             // duration of a system that never stops emitting
    static constexpr float kStartSize = -1;           // end size: keep the start size
    std::string picture;                              // "" draws small solid squares
    int totalParticles = 100;                         // most particles alive at once
    float duration = kForever;                        // seconds of emission
    float emissionRate = 0;                           // particles per second; 0 = all at once when started
    float life = 1, lifeVariance = 0;                 // seconds
    float speed = 100, speedVariance = 0;             // units per second
    float angle = 90, angleVariance = 0;              // degrees, 0 = right, counter-clockwise
    Vec2 gravity;                                     // units per second²
    Vec2 positionVariance;                            // spread of the birth place around the system's origin
    float startSize = 10, startSizeVariance = 0;      // side of a particle's square at birth
    float endSize = kStartSize, endSizeVariance = 0;  // and at death
    ColorF startColor{1, 1, 1, 1}, startColorVariance;  // at birth
    ColorF endColor{1, 1, 1, 0}, endColorVariance;      // at death
    bool autoRemove = false;  // removes the system from its parent once it has finished
};

class ParticleSystem : public Node {
  public:
    static Ptr<ParticleSystem> create(const ParticleSettings& settings);  // a system of these settings
    // A preset; totalParticles > 0 replaces the preset's count (and scales a steady emission rate).
    static Ptr<ParticleSystem> create(ParticlePreset preset, int totalParticles = 0);
    static ParticleSettings presetSettings(ParticlePreset preset);  // what a preset starts from
    using Node::init;
    bool init(const ParticleSettings& settings);               // takes the settings
    const char* kind() const override { return "particles"; }  // kind name for tree dumps

    // Settings; changes apply to particles emitted from then on.
    const ParticleSettings& settings() const { return settings_; }                 // all of them
    void setSettings(const ParticleSettings& s) { settings_ = s; }                 // all at once
    void setPicture(const std::string& picture) { settings_.picture = picture; }   // "" = solid squares
    void setTotalParticles(int count) { settings_.totalParticles = count; }        // most alive at once
    void setDuration(float seconds) { settings_.duration = seconds; }              // or kForever
    void setEmissionRate(float perSecond) { settings_.emissionRate = perSecond; }  // 0 = one burst
    void setLife(float seconds, float variance = 0);                               // of each particle
    void setSpeed(float speed, float variance = 0);                                // at birth, units/s
    void setAngle(float degrees, float variance = 0);                              // of flight at birth
    void setGravity(Vec2 gravity) { settings_.gravity = gravity; }                 // units/s² on all
    void setPositionVariance(Vec2 v) { settings_.positionVariance = v; }           // birth place spread
    void setStartSize(float size, float variance = 0);                             // side of the square
    void setEndSize(float size, float variance = 0);                               // or kStartSize
    void setStartColor(ColorF color, ColorF variance = {});                        // at birth
    void setEndColor(ColorF color, ColorF variance = {});                          // at death
    void setAutoRemoveOnFinish(bool on) { settings_.autoRemove = on; }             // leave when done

    // Running.
    void restart();                                // drops every particle and emits again from the start
    void stopEmitting();                           // live particles finish their lives
    bool isEmitting() const { return emitting_; }  // still throwing out new particles
    bool isFinished() const { return !emitting_ && particles_.empty(); }  // nothing left to show
    size_t particleCount() const { return particles_.size(); }            // alive now

    void onEnter() override;                                        // starts the per-frame simulation
    void update(float dt) override;                                 // ages, moves and emits
    void draw(DrawList& list, const Affine& world) const override;  // one tinted quad per particle
    std::string describePicture() const override { return settings_.picture; }  // for dumps

    // One live particle, in the system's local coordinates.
    struct Particle {
        Vec2 origin;                   // the system's position in its parent at birth
        Vec2 offset;                   // from the birth place
        Vec2 velocity;                 // units per second
        ColorF color, colorStep;       // colour now, change per second
        float size = 0, sizeStep = 0;  // side now, change per second
        float lifeLeft = 0;            // seconds
    };
    const std::vector<Particle>& particles() const { return particles_; }  // alive, oldest first

  private:
    void emitOne();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    float elapsed_ = 0, pending_ = 0;
    bool emitting_ = true, burstDone_ = false, removed_ = false;
};

}  // namespace engine
