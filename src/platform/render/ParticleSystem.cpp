/*
 * Emits particles and moves them until their lifetime runs out. PlaySelf resets the emission
 * clock, and each Update calls Simulate, which first ages the existing particles and then emits
 * new ones for the time that passed, from timed bursts and from a steady rate. Both routes, and a
 * direct Emit, end in EmitAlong, which enforces maxParticles. Stopping ends the emission only,
 * unless the particles are cleared as well.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace Platform {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Copies of one effect template would otherwise scatter their particles identically side by side.
unsigned NextSeed() {
    static unsigned counter = 0;
    unsigned x = 0x9e3779b9u + 0x85ebca6bu * ++counter;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    // Random01 works by shifts and xors, which would turn a zero seed into zeros forever.
    return x ? x : 1u;
}

// Visits systems strictly below the node; callers handle their own. With activeOnly, an inactive
// child is skipped together with its whole subtree.
template <class F>
void ForEachBelow(const Node& node, bool activeOnly, F&& f) {
    for (auto& child : node.Children()) {
        if (activeOnly && !child->ActiveSelf()) continue;
        for (auto& c : child->Components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) f(*ps);
        ForEachBelow(*child, activeOnly, f);
    }
}

// Ends at the first match and looks only into active children.
template <class F>
bool AnyBelow(const Node& node, F&& f) {
    for (auto& child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        for (auto& c : child->Components())
            if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && f(*ps)) return true;
        if (AnyBelow(*child, f)) return true;
    }
    return false;
}

}  // namespace

ParticleSystem::ParticleSystem() : _seed(NextSeed()) {}

// Playback state is left alone. Living particles follow the new colours, gravity and end size from
// the next step, since Simulate reads those directly, but keep the lifetime, start size and speed
// they were born with.
void ParticleSystem::Apply(const ParticleLook& look) {
    startColor = look.startColor;
    endColor = look.endColor;
    sortingOrder = look.sortingOrder;
    duration = look.duration;
    loop = look.loop;
    rateOverTime = look.rateOverTime;
    bursts = look.bursts;
    startLifetimeMin = look.lifetime.min;
    startLifetimeMax = look.lifetime.max;
    startSpeedMin = look.speed.min;
    startSpeedMax = look.speed.max;
    startSizeMin = look.size.min;
    startSizeMax = look.size.max;
    sizeOverLifeEnd = look.sizeOverLifeEnd;
    directionDegrees = look.directionDegrees;
    spreadDegrees = look.spreadDegrees;
    shapeRadius = look.shapeRadius;
    gravity = look.gravity;
    angularSpeedMax = look.angularSpeedMax;
    randomStartRotation = look.randomStartRotation;
    maxParticles = look.maxParticles;
}

float ParticleSystem::Random01() {
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // Keeps the upper 24 bits, which a float holds exactly, and divides by 2 to the 24th. The
    // result covers 0 up to but not including 1.
    return static_cast<float>(_seed >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) ForEachBelow(GetNode(), true, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

// Restarts the emission clock without removing particles that are still alive.
void ParticleSystem::PlaySelf() {
    if (maxParticles > 0 && _particles.capacity() < static_cast<std::size_t>(maxParticles))
        _particles.reserve(static_cast<std::size_t>(maxParticles));
    auto byTime = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
    // Simulate walks the bursts with a single forward cursor, so they have to be in time order.
    if (!std::is_sorted(bursts.begin(), bursts.end(), byTime))
        std::sort(bursts.begin(), bursts.end(), byTime);
    _time = 0;
    _nextBurst = 0;
    _emitDebt = 0;
    _emitting = true;
    // Without this the first step would spread particles from wherever the node was when it last
    // emitted.
    _lastEmitPosition = GetNode().Position();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    StopSelf(clear);
    // Unlike Play, this also reaches systems under inactive children.
    if (withChildren) ForEachBelow(GetNode(), false, [clear](ParticleSystem& ps) { ps.StopSelf(clear); });
}

// Without clear, the particles already out live on and fade as usual.
void ParticleSystem::StopSelf(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    if (IsPlayingSelf()) return true;
    return withChildren && AnyBelow(GetNode(), [](const ParticleSystem& ps) { return ps.IsPlayingSelf(); });
}

void ParticleSystem::Emit(int count) {
    const Vec3 here = GetNode().Position();
    EmitAlong(count, here, here);
}

void ParticleSystem::EmitAlong(int count, Vec3 from, Vec3 to) {
    if (maxParticles <= 0) return;
    const auto cap = static_cast<std::size_t>(maxParticles);
    if (_particles.capacity() < cap) _particles.reserve(cap);
    // maxParticles may have been lowered below the number alive, and the unsigned subtraction
    // would then wrap to a huge value. With a limit of 100 and 95 alive, a request for 20 yields
    // 5.
    const std::size_t room = cap > _particles.size() ? cap - _particles.size() : 0;
    const std::size_t n = std::min(room, static_cast<std::size_t>(std::max(0, count)));
    const float baseAngle = directionDegrees + GetNode().Rotation();
    // Four particles sit at 1/4, 1/2, 3/4 and 1 of the path: the last is at the new position and
    // none at the old one, where the previous step ended.
    for (std::size_t i = 0; i < n; ++i) {
        Particle p;
        // A moving emitter (a finger trail) spreads one frame's particles along its path.
        const Vec3 origin = Vec3::Lerp(from, to, static_cast<float>(i + 1) / static_cast<float>(n));
        // The square root spreads particles evenly over the disc, as half the radius encloses only
        // a quarter of the area: a draw of 0.25 gives half the radius.
        const float r = shapeRadius > 0 ? shapeRadius * std::sqrt(Random01()) : 0.0f;
        const float rimAngle = Random01() * 360.0f * kDegToRad;
        p.position = origin + Vec3{r * std::cos(rimAngle), r * std::sin(rimAngle), 0};
        // The spread is centred on the direction: 90 degrees with a spread of 40 gives angles from
        // 70 to 110.
        const float angle = (baseAngle + spreadDegrees * (Random01() - 0.5f)) * kDegToRad;
        const float speed = Range(startSpeedMin, startSpeedMax);
        p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        p.rotation = randomStartRotation ? Random01() * 360.0f : 0.0f;
        p.angularVelocity = angularSpeedMax * (2.0f * Random01() - 1.0f);
        p.startSize = p.size = std::max(0.0f, Range(startSizeMin, startSizeMax));
        p.color = startColor;
        p.age = 0;
        // The floor keeps the division of age by lifetime in Simulate away from zero.
        p.lifetime = std::max(1e-3f, Range(startLifetimeMin, startLifetimeMax));
        _particles.push_back(p);
    }
}

// Particles are aged before new ones are emitted, so those born in this step start at age 0 and
// are not moved yet.
void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;

    // Compact in place so the survivors keep their order (older ones drawn first).
    std::size_t alive = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= gravity * dt;
        p.position += Vec3(p.velocity * dt);
        p.rotation += p.angularVelocity * dt;
        const float t = p.age / p.lifetime;
        // With sizeOverLifeEnd 0.2, a particle halfway through its life has 1 - 0.8 * 0.5 = 0.6 of
        // its start size.
        p.size = p.startSize * (1.0f + (sizeOverLifeEnd - 1.0f) * t);
        p.color = Color::Lerp(startColor, endColor, t);
        _particles[alive++] = p;
    }
    _particles.resize(alive);

    if (!_emitting) return;
    const Vec3 here = GetNode().Position();
    const Vec3 before = _lastEmitPosition;
    _lastEmitPosition = here;
    // A zero-length loop would never leave the loop below.
    const float length = loop ? std::max(duration, 1e-2f) : std::max(duration, 0.0f);
    float from = _time;
    float to = _time + dt;
    // Each pass covers the part of the step within one cycle. With length 1, time 0.9 and dt 0.3,
    // the first pass covers 0.9 to 1 and the second 0 to 0.2.
    for (int pass = 0;; ++pass) {
        const float end = std::min(to, length);
        // The cursor moves on with each burst, so one lying exactly on the end of a step is not
        // fired again by the next.
        while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= end)
            EmitAlong(bursts[_nextBurst++].count, here, here);
        // Fractions carry over between steps: at rate 10 and dt 0.016 each step adds 0.16, so the
        // first particle appears on the seventh step, leaving about 0.12.
        _emitDebt += std::max(0.0f, rateOverTime) * (end - from);
        if (_emitDebt >= 1.0f) {
            const float whole = std::floor(_emitDebt);
            _emitDebt -= whole;
            // The cap keeps the conversion to int in range for extreme rates.
            EmitAlong(static_cast<int>(std::min(whole, 1e6f)), before, here);
        }
        // A looping step that ends exactly on the length goes round once more with to at 0, so
        // bursts at time 0 fire in the same step.
        if (to < length) {
            _time = to;
            return;
        }
        if (!loop) {
            // Only emission ends here; the remaining particles are still simulated by later
            // updates.
            _time = length;
            _emitting = false;
            return;
        }
        to -= length;
        from = 0;
        _nextBurst = 0;
        // A huge step (a hitch) replays at most a few cycles.
        if (pass >= 4) to = std::fmod(to, length);
    }
}

void ParticleSystem::Started() {
    if (playOnStart) PlaySelf();
}

void ParticleSystem::Activated() {
    // The first activation waits for the start step, when the configuration is complete.
    if (playOnStart && IsStarted()) PlaySelf();
}

// Clearing here means a system activated again starts empty. It emits again by itself only when
// playOnStart is set.
void ParticleSystem::Deactivated() {
    StopSelf(true);
}

void ParticleSystem::Update(float dt) {
    Simulate(dt);
}

}  // namespace Platform
