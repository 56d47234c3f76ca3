#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Platform {

/// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec2 velocity;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    float size = 1;  // world units across
    float startSize = 1;
    Color color = Color::White();
    float age = 0;
    float lifetime = 1;
};

/// A burst at a time after the system starts playing.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

/// Where a particle's starting value is drawn from, evenly; one number for a fixed value.
struct ParticleRange {
    float min = 0;
    float max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a single value reads as one
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

/// How an effect looks and moves, as one value written with designated initialisers and given to
/// ParticleSystem::Apply. What it leaves out keeps the system's defaults, which are these.
struct ParticleLook {
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};  // colour at the end of life (linear blend)
    int sortingOrder = 0;
    float duration = 1;      // seconds of emission per play
    bool loop = false;       // emit again after duration
    float rateOverTime = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleRange lifetime{0.6f, 1.0f};  // seconds
    ParticleRange speed{1, 3};           // world units per second
    ParticleRange size{0.2f, 0.4f};      // world units across
    float sizeOverLifeEnd = 1;           // size multiplier at the end of life (linear from 1)
    float directionDegrees = 90;
    float spreadDegrees = 360;  // emission cone around directionDegrees
    float shapeRadius = 0;      // emit from a disc of this radius
    float gravity = 0;          // world units per second squared, downward when positive
    float angularSpeedMax = 0;  // degrees per second, random sign
    bool randomStartRotation = false;
    int maxParticles = 200;
};

/// A simple 2D particle emitter: bursts and a steady rate, lifetime, speed, gravity, size and colour
/// over life, one sprite. Stepped with the frame time while playing; never allocates after warm-up.
class ParticleSystem : public Component {
  public:
    // Configuration
    std::shared_ptr<const Sprite> sprite;
    float duration = 1;      // seconds of emission per play
    bool loop = false;       // emit again after duration
    float rateOverTime = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float startLifetimeMin = 0.6f, startLifetimeMax = 1.0f;
    float startSpeedMin = 1, startSpeedMax = 3;  // world units per second
    float startSizeMin = 0.2f, startSizeMax = 0.4f;
    float spreadDegrees = 360;  // emission cone around directionDegrees
    float directionDegrees = 90;
    float shapeRadius = 0;      // emit from a disc of this radius
    float gravity = 0;          // world units per second squared, downward when positive
    float angularSpeedMax = 0;  // degrees per second, random sign
    bool randomStartRotation = false;
    float sizeOverLifeEnd = 1;  // size multiplier at the end of life (linear from 1)
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};  // colour at the end of life (linear blend)
    int maxParticles = 200;
    int sortingOrder = 0;
    bool playOnStart = false;  // plays each time the system becomes active, the first time included

    ParticleSystem();

    /// Takes every field of look; the sprite and playOnStart stay as they are.
    void Apply(const ParticleLook& look);

    /// Starts (or restarts) emission; with withChildren, also every active particle system below this
    /// node. Particles already alive carry on.
    void Play(bool withChildren = true);
    /// Stops emission; live particles finish their lives unless clear. Hiding the node stops and clears.
    void Stop(bool withChildren = true, bool clear = false);
    /// Emitting or with live particles; with withChildren, the active systems below count too.
    bool IsPlaying(bool withChildren = true) const;
    bool IsEmitting() const { return _emitting; }
    /// Emits at once, playing or not, up to maxParticles alive.
    void Emit(int count);
    /// Advances the simulation; the component's own update calls this with the frame time.
    void Simulate(float dt);

    std::span<const Particle> Particles() const { return {_particles.data(), _particles.size()}; }

  protected:
    void Started() override;
    void Activated() override;
    void Deactivated() override;
    void Update(float dt) override;

  private:
    void PlaySelf();
    void StopSelf(bool clear);
    bool IsPlayingSelf() const { return _emitting || !_particles.empty(); }
    void EmitAlong(int count, Vec3 from, Vec3 to);
    float Random01();
    float Range(float lo, float hi) { return lo + (hi - lo) * Random01(); }

    std::vector<Particle> _particles;
    std::size_t _nextBurst = 0;
    float _time = 0;
    float _emitDebt = 0;
    bool _emitting = false;
    unsigned _seed = 0x9e3779b9u;
    Vec3 _lastEmitPosition;
};

}  // namespace Platform
