/*
 * Simulates particles on the CPU. The first system constructed hooks a single updater, which walks
 * the shared list of awake systems and advances each active one by the scaled frame time. An
 * advance ages and moves the live particles first, trims them to the maximum, then walks the
 * emission cycle in steps that spawn rate and burst particles already aged to the step's end. The
 * playing, emitting and paused flags are separate, so a stopped system keeps playing until its
 * last particle dies. Waking must come before updates, since it lists the system and seeds its
 * random stream.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/RenderModules.h"

namespace eng {

namespace {
constexpr float kGravity = -9.81f;

// Awake systems in wake order; a system leaves in its destructor, never during an update.
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> list;
    return list;
}

// The state moves on by an odd constant and wraps modulo 2^64, so it visits every 64-bit value
// before repeating; the shifts and multiplications only scramble the returned copy.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

struct ParticleSystemAccess {
    static void AdvanceAll(float scaledDelta) {
        auto& list = Systems();
        const size_t count = list.size();
        // Indexing survives a reallocation if the list grows during the loop. The count is taken
        // beforehand, so a system that wakes meanwhile first advances on the next pass.
        for (size_t i = 0; i < count && i < list.size(); ++i) {
            ParticleSystem* ps = list[i];
            if (!ps->isActiveAndEnabled()) continue;
            detail::Guarded("Particle system", ps, [&] { ps->Advance(scaledDelta); });
        }
    }
};

// --- particles ---

float Particle::normalizedAge() const {
    // Avoids dividing by zero: a particle with no lifetime counts as fully aged. Otherwise a start
    // lifetime of 5 with 2 left gives 0.6.
    if (startLifetime <= 0.0f) return 1.0f;
    return Clamp01(1.0f - remainingLifetime / startLifetime);
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
    const auto& col = system.colorOverLifetime();
    if (!col.enabled) return startColor;
    const Color m = col.color.Evaluate(normalizedAge());
    return {startColor.r * m.r, startColor.g * m.g, startColor.b * m.b, startColor.a * m.a};
}

float Particle::GetCurrentSize(const ParticleSystem& system) const {
    const auto& sol = system.sizeOverLifetime();
    float size = startSize;
    // Start size 2 with multipliers 1 to 0 gives 1.5 at a quarter of the life. A negative result
    // is returned as 0 below.
    if (sol.enabled) size *= Lerp(sol.startMultiplier, sol.endMultiplier, normalizedAge());
    return size > 0.0f ? size : 0.0f;
}

// --- the system ---

ParticleSystem::ParticleSystem() {
    // The static's initialiser runs once per process, so later systems add no second updater and
    // nothing advances twice in a frame.
    static const bool hooked = [] {
        RenderModules::AddUpdater("ParticleSystems", -20,
                                  [](float scaled, float) { ParticleSystemAccess::AdvanceAll(scaled); });
        return true;
    }();
    (void)hooked;
}

// The list holds raw pointers, so a system that woke must take itself out before its memory goes.
ParticleSystem::~ParticleSystem() {
    if (!m_registered) return;
    auto& list = Systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    if (m_registered) return;
    m_registered = true;
    Systems().push_back(this);
    // The multiplication copies the drawn value into both halves of the seed: 5 becomes
    // 0x500000005, then 0x500000006 with the added 1.
    m_random = static_cast<uint64_t>(Random::Range(0, INT_MAX)) * 0x100000001ull + 1;
    m_particles.reserve(static_cast<size_t>(ClampedMax()));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (m_main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    Renderer::OnDisable();
}

int ParticleSystem::ClampedMax() const {
    return std::clamp(m_main.maxParticles, 0, kMaxParticlesLimit);
}

float ParticleSystem::NextRandom() {
    // 24 bits onto [0, 1] with both ends reachable, as eng::Random draws.
    return static_cast<float>(SplitMix(m_random) >> 40) / static_cast<float>((1u << 24) - 1);
}

void ParticleSystem::Play() {
    // Resuming a system paused while emitting keeps its cycle time and carry. One paused while its
    // last particles ran out falls through and starts a new cycle.
    if (m_paused) {
        m_paused = false;
        if (m_emitting) return;
    }
    if (m_playing && m_emitting) return;
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_emitCarry = 0.0;
    m_cycleFresh = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    m_emitting = false;
    m_paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_particles.clear();
    // With particles left the flag stays set, and Advance drops it once the last one has died.
    if (m_particles.empty()) m_playing = false;
}

void ParticleSystem::Pause() {
    if (m_playing || !m_particles.empty()) m_paused = true;
}

void ParticleSystem::Clear() {
    m_particles.clear();
    // While emission continues the system still counts as playing, and its cycle time is
    // untouched.
    if (!m_emitting) m_playing = false;
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    const size_t n = std::min(buffer.size(), m_particles.size());
    std::copy_n(m_particles.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int size) {
    // A negative size gives 0 and so empties the system; a size beyond the span or the maximum is
    // cut down.
    const size_t n =
        static_cast<size_t>(std::clamp(size, 0, std::min(ClampedMax(), static_cast<int>(particles.size()))));
    m_particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

Mat4 ParticleSystem::SimulationToWorld() const {
    if (m_main.simulationSpace == ParticleSystemSimulationSpace::World || !gameObject())
        return Mat4::Identity();
    return transform().LocalToWorld();
}

Vec3 ParticleSystem::TrailTail(const Particle& p) const {
    // The trail never reaches back past birth: with a start lifetime of 5 and a share of 0.2 it
    // spans 1 second, but only 0.4 at age 0.4.
    const float span = std::max(0.0f, std::min(p.age(), m_trails.lifetime * p.startLifetime));
    return p.position - p.velocity * span;
}

Bounds ParticleSystem::bounds() const {
    const Mat4 toWorld = SimulationToWorld();
    if (m_particles.empty()) return Bounds(gameObject() ? transform().position() : Vec3{}, Vec3{});
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    auto grow = [&](Vec3 local, float half) {
        const Vec3 w = toWorld.MultiplyPoint(local);
        lo = {std::min(lo.x, w.x - half), std::min(lo.y, w.y - half), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x + half), std::max(hi.y, w.y + half), std::max(hi.z, w.z)};
    };
    const Vec3 scale = m_main.simulationSpace == ParticleSystemSimulationSpace::Local && gameObject()
                           ? transform().lossyScale()
                           : Vec3::One();
    // Half-sizes are widened by the larger of the two axis scales, ignoring sign: size 2 under
    // scale (3, -1) gives a half-size of 3.
    const float sizeScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    for (const Particle& p : m_particles) {
        const float half = p.GetCurrentSize(*this) * 0.5f * sizeScale;
        grow(p.position, half);
        // A trail is a straight segment, so including its two ends covers all of it.
        if (m_trails.enabled) grow(TrailTail(p), half);
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystem::ShapeSample(Vec3& position, Vec3& direction) {
    position = {};
    direction = {0.0f, 1.0f, 0.0f};
    if (!m_shape.enabled) return;
    switch (m_shape.shapeType) {
        case ParticleSystemShapeType::Cone: {
            // One draw sets both the place on the base and the lean: with radius 1 and angle 25, u
            // = 0.5 gives x = 0.5 and 12.5 degrees.
            const float u = NextRandom() * 2.0f - 1.0f;
            const float spread = std::clamp(m_shape.angle, 0.0f, 90.0f) * kDegToRad;
            // Particles from the base's edges lean out by the full angle, from its centre straight up;
            // a cone without a base spreads at random.
            const float a = m_shape.radius > 0.0f ? spread * u : spread * (NextRandom() * 2.0f - 1.0f);
            position = {m_shape.radius * u, 0.0f, 0.0f};
            direction = {std::sin(a), std::cos(a), 0.0f};
            break;
        }
        case ParticleSystemShapeType::Circle: {
            const float theta = std::clamp(m_shape.arc, 0.0f, 360.0f) * kDegToRad * NextRandom();
            // The square root spreads particles evenly by area; a draw of 0.25 lands at half the
            // radius, inside which lies a quarter of the disc.
            const float r = m_shape.radius * std::sqrt(NextRandom());
            direction = {std::cos(theta), std::sin(theta), 0.0f};
            position = direction * r;
            break;
        }
        case ParticleSystemShapeType::Box: {
            position = {(NextRandom() - 0.5f) * m_shape.boxSize.x, (NextRandom() - 0.5f) * m_shape.boxSize.y,
                        (NextRandom() - 0.5f) * m_shape.boxSize.z};
            break;
        }
    }
}

void ParticleSystem::Spawn(int count, float ageOffsetFirst, float ageOffsetLast) {
    const size_t max = static_cast<size_t>(ClampedMax());
    const bool world = m_main.simulationSpace == ParticleSystemSimulationSpace::World;
    Mat4 toWorld;
    Vec3 gravity{0.0f, kGravity * m_main.gravityModifier, 0.0f};
    if (world) {
        toWorld = transform().LocalToWorld();
    } else {
        // Local particles store velocity in the system's space, so world gravity is turned into
        // that space to keep pulling the same way.
        gravity = transform().WorldToLocal().MultiplyVector(gravity);
    }
    for (int k = 0; k < count && m_particles.size() < max; ++k) {
        Particle p;
        Vec3 pos, dir;
        ShapeSample(pos, dir);
        // Each value takes its draw even when it is a constant, so switching a setting between one
        // and two constants does not shift later draws. Reordering these lines would change what a
        // given seed produces.
        p.startLifetime = m_main.startLifetime.Evaluate(NextRandom());
        p.remainingLifetime = p.startLifetime;
        p.startSize = m_main.startSize.Evaluate(NextRandom());
        p.startColor = m_main.startColor.Evaluate(NextRandom());
        const float speed = m_main.startSpeed.Evaluate(NextRandom());
        if (world) {
            pos = toWorld.MultiplyPoint(pos);
            const Vec3 d = toWorld.MultiplyVector(dir);
            const float len = d.Magnitude();
            // Normalising keeps the transform's scale out of the speed; a direction flattened to
            // zero falls back to world up.
            dir = len > 0.0f ? d / len : Vec3{0.0f, 1.0f, 0.0f};
        }
        p.position = pos;
        p.velocity = dir * speed;
        // Particles born earlier in the step have already lived part of it, so a steady rate
        // leaves an even stream rather than one clump per frame.
        const float offset = count > 1
                                 ? Lerp(ageOffsetFirst, ageOffsetLast, static_cast<float>(k) / (count - 1))
                                 : ageOffsetFirst;
        if (offset > 0.0f) {
            p.remainingLifetime -= offset;
            // Velocity changes before position, in the same order as Advance.
            p.velocity += gravity * offset;
            p.position += p.velocity * offset;
        }
        // A particle whose life is shorter than its offset is already over and takes no place
        // under the maximum.
        if (p.remainingLifetime > 0.0f) m_particles.push_back(p);
    }
}

void ParticleSystem::EmitOverStep(float step, float duration) {
    // `step` lies inside the current cycle: [m_time, m_time + step].
    const float start = m_time, end = m_time + step;
    if (m_emission.enabled) {
        const float rate = std::max(0.0f, m_emission.rateOverTime.constant());
        // The fraction carries over between steps: at rate 10 and steps of 0.016 each adds 0.16,
        // so the seventh reaches 1.12, spawns one and leaves 0.12.
        m_emitCarry += static_cast<double>(rate) * step;
        // The small allowance keeps float frame times from losing one particle in a second.
        const double whole = std::floor(m_emitCarry + 1e-6);
        if (whole >= 1.0) {
            // The allowance can round up a carry just under a whole number, and the clamp stops
            // that from leaving a negative remainder.
            m_emitCarry = std::max(0.0, m_emitCarry - whole);
            const int n = static_cast<int>(std::min(whole, static_cast<double>(kMaxParticlesLimit)));
            // Ages fall evenly to 0 at the step's end: four particles in a 0.4 second step get
            // 0.3, 0.2, 0.1 and 0.
            Spawn(n, step * (1.0f - 1.0f / n), 0.0f);
        }
        for (const ParticleBurst& b : m_emission.bursts) {
            const int cycles = b.cycleCount > 0 ? b.cycleCount : INT_MAX;
            // The minimum interval makes t advance, so an endless repeat still reaches the step's
            // or cycle's end and breaks.
            const float interval = std::max(b.repeatInterval, 0.0001f);
            for (int c = 0; c < cycles; ++c) {
                const float t = b.time + interval * c;
                if (t > end || t >= duration) break;
                // A step owns the times after its start up to and including its end, so a burst on
                // a shared boundary fires once. The first step of a cycle also takes time 0.
                const bool due = m_cycleFresh && start == 0.0f ? t >= start : t > start;
                if (due) Spawn(std::max(0, b.count), end - t, end - t);
            }
        }
    }
    m_cycleFresh = false;
    m_time = end;
}

void ParticleSystem::Advance(float scaledDelta) {
    if (m_paused) return;
    const float dt = scaledDelta * std::max(0.0f, m_main.simulationSpeed);
    // Written as a negation so that a NaN delta is rejected along with zero and negative ones.
    if (!(dt > 0.0f)) return;

    // Live particles age and move first; the ones born this step are placed by Spawn.
    Vec3 gravity{0.0f, kGravity * m_main.gravityModifier, 0.0f};
    if (m_main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = transform().WorldToLocal().MultiplyVector(gravity);
    std::erase_if(m_particles, [&](Particle& p) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) return true;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        return false;
    });
    const size_t max = static_cast<size_t>(ClampedMax());
    // Survivors keep their order and births are appended, so lowering the maximum drops the
    // particles at the back of the list.
    if (m_particles.size() > max) m_particles.resize(max);
    if (m_particles.capacity() < max) m_particles.reserve(max);

    // The floor makes each full cycle use up real time, so a zero duration cannot keep the loop
    // below spinning.
    const float duration = std::max(m_main.duration, 0.05f);
    float remaining = dt;
    while (m_emitting && remaining > 0.0f) {
        // Steps stop at the cycle's end: at time 0.9 of a 1 second cycle, a delta of 0.3 runs 0.1,
        // wraps, then runs 0.2.
        const float step = std::min(remaining, duration - m_time);
        EmitOverStep(step, duration);
        remaining -= step;
        // Float steps may stop a hair short of the cycle's end; that is the end.
        if (m_time >= duration - 1e-6f) {
            if (m_main.looping) {
                m_time = 0.0f;
                // Makes bursts at time 0 due again in the new cycle.
                m_cycleFresh = true;
            } else {
                m_emitting = false;
            }
        }
    }
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

}  // namespace eng
