#pragma once
// Particle systems: a renderer that emits, moves and ages particles. The simulation runs once per
// frame in the render pass (before the visibility notices, so its bounds count that frame), on
// scaled time times the system's simulation speed: a time scale of 0 freezes it.
//
// Settings live in modules (plain structs, changed in place: `ps->main().simulationSpeed = 2`).
// Values a particle takes at birth (lifetime, speed, size, colour) are a constant or drawn between
// two constants; changing them later does not touch live particles. Each system draws from its own
// random stream, seeded from eng::Random when it wakes, so runs with the same seed repeat exactly
// and the number of particles a frame emits never shifts the game's own draws.
//
// Shapes are laid out for the 2D scene: they emit along the system's local +y.
//
// Disabling the system (or deactivating its object) stops it and clears its particles; enabling
// it again plays it when it plays on awake.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace eng {

class ParticleSystem;

// A value that is either one constant or drawn uniformly between two constants for each particle.
struct MinMaxCurve {
    enum class Mode : uint8_t { Constant, TwoConstants };
    Mode mode = Mode::Constant;
    float constantMin = 0.0f;  // the constant itself in Constant mode
    float constantMax = 0.0f;

    constexpr MinMaxCurve() = default;
    constexpr MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    constexpr MinMaxCurve(float min, float max)
        : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
    constexpr float constant() const { return constantMin; }
    // t in [0, 1] picks between the two constants.
    float Evaluate(float t) const {
        return mode == Mode::Constant ? constantMin : Lerp(constantMin, constantMax, t);
    }
};

// A colour that is either one colour or drawn between two colours for each particle.
struct MinMaxGradient {
    enum class Mode : uint8_t { Color, TwoColors };
    Mode mode = Mode::Color;
    eng::Color colorMin = eng::Color::White();  // the colour itself in Color mode
    eng::Color colorMax = eng::Color::White();

    constexpr MinMaxGradient() = default;
    constexpr MinMaxGradient(eng::Color c) : colorMin(c), colorMax(c) {}
    constexpr MinMaxGradient(eng::Color min, eng::Color max)
        : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
    constexpr eng::Color color() const { return colorMin; }
    eng::Color Evaluate(float t) const {
        return mode == Mode::Color ? colorMin : Lerp(colorMin, colorMax, t);
    }
};

enum class ParticleSystemSimulationSpace : uint8_t {
    Local,  // particles move with the system's transform; positions are in its local space
    World,  // particles stay where they were born; positions are world positions
};

enum class ParticleSystemStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

enum class ParticleSystemShapeType : uint8_t {
    Cone,    // from a base segment of half-width `radius` along local x, spreading up to `angle`
    Circle,  // from inside a disc of `radius`, outward, over `arc` degrees from local +x
    Box,     // from inside a box of `boxSize` centred on the system, along local +y
};

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    MinMaxCurve startLifetime{5.0f};  // seconds
    MinMaxCurve startSpeed{5.0f};     // units per second
    MinMaxCurve startSize{1.0f};
    MinMaxGradient startColor{Color::White()};
    float gravityModifier = 0.0f;  // times the world gravity (0, -9.81)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;  // negative counts as 0
    bool playOnAwake = true;
    int maxParticles = 1000;  // emission stops at this count; at most 100000
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    int cycleCount = 1;  // 0: repeat for the whole cycle
    float repeatInterval = 0.01f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};  // particles per second (the constant); negative counts as 0
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;  // off: every particle starts at the centre, moving along local +y
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;  // degrees
    float radius = 1.0f;
    float arc = 360.0f;  // degrees
    Vec3 boxSize{1.0f, 1.0f, 0.0f};
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour, over the particle's life 0..1
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float startMultiplier = 1.0f;  // at birth; blends linearly to the end value at death
    float endMultiplier = 1.0f;
};

// Streaks behind moving particles. The host draws each trail from the particle back along its
// velocity over the trail's time (exact for particles moving in a straight line).
struct ParticleTrailModule {
    bool enabled = false;
    float lifetime = 1.0f;  // the trail's time, as a share of the particle's start lifetime
    MinMaxGradient colorOverTrail{Color::White()};
    float widthOverTrail = 1.0f;  // times the particle's size
    bool inheritParticleColor = true;
};

struct Particle {
    Vec3 position;  // in the system's simulation space
    Vec3 velocity;  // units per second, in the simulation space
    Color startColor = Color::White();
    float startSize = 1.0f;
    float remainingLifetime = 0.0f;  // seconds; at or below 0 the particle is removed
    float startLifetime = 0.0f;

    float age() const { return startLifetime - remainingLifetime; }
    // Share of its life the particle has lived, 0..1.
    float normalizedAge() const;
    Color GetCurrentColor(const ParticleSystem& system) const;
    float GetCurrentSize(const ParticleSystem& system) const;
};

class ParticleSystem : public Renderer {
public:
    static constexpr int kMaxParticlesLimit = 100000;

    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule& main() { return m_main; }
    const ParticleMainModule& main() const { return m_main; }
    ParticleEmissionModule& emission() { return m_emission; }
    const ParticleEmissionModule& emission() const { return m_emission; }
    ParticleShapeModule& shape() { return m_shape; }
    const ParticleShapeModule& shape() const { return m_shape; }
    ParticleColorOverLifetimeModule& colorOverLifetime() { return m_colorOverLifetime; }
    const ParticleColorOverLifetimeModule& colorOverLifetime() const { return m_colorOverLifetime; }
    ParticleSizeOverLifetimeModule& sizeOverLifetime() { return m_sizeOverLifetime; }
    const ParticleSizeOverLifetimeModule& sizeOverLifetime() const { return m_sizeOverLifetime; }
    ParticleTrailModule& trails() { return m_trails; }
    const ParticleTrailModule& trails() const { return m_trails; }

    // Starts emitting from the beginning of the cycle; resumes a paused system; nothing while it
    // already plays and emits. Live particles are kept.
    void Play();
    // Emission ends; live particles run out their lives unless cleared. The system keeps playing
    // until the last one is gone.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes emission and particles where they are, until Play.
    void Pause();
    // Removes every live particle.
    void Clear();

    // Started and not yet finished (emitting, or particles still alive), and not paused.
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return m_emitting && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && !m_paused; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current emission cycle.
    float time() const { return m_time; }

    // Copies the live particles into `buffer` (as many as fit) and returns how many it copied.
    // Never allocates.
    int GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles with the first `size` entries of `particles` (at most the
    // buffer's length and the maximum count). Allocates nothing while within the maximum.
    void SetParticles(std::span<const Particle> particles, int size);
    void SetParticles(std::span<const Particle> particles) {
        SetParticles(particles, static_cast<int>(particles.size()));
    }
    // The live particles, for the host's drawing.
    std::span<const Particle> particles() const { return m_particles; }
    // Maps simulation-space positions to the world: the transform for local space, else identity.
    Mat4 SimulationToWorld() const;
    // Where a particle's trail ends, in simulation space.
    Vec3 TrailTail(const Particle& p) const;

    Bounds bounds() const override;
    bool HasContent() const override { return !m_particles.empty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct ParticleSystemAccess;
    void Advance(float scaledDelta);
    void EmitOverStep(float step, float duration);
    void Spawn(int count, float ageOffsetFirst, float ageOffsetLast);
    void ShapeSample(Vec3& position, Vec3& direction);
    float NextRandom();
    int ClampedMax() const;

    ParticleMainModule m_main;
    ParticleEmissionModule m_emission;
    ParticleShapeModule m_shape;
    ParticleColorOverLifetimeModule m_colorOverLifetime;
    ParticleSizeOverLifetimeModule m_sizeOverLifetime;
    ParticleTrailModule m_trails;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_paused = false;
    bool m_registered = false;
    bool m_cycleFresh = true;  // bursts at the cycle's start are still due
    float m_time = 0.0f;
    double m_emitCarry = 0.0;  // fractional particles owed by the rate
    uint64_t m_random = 0;
};

}  // namespace eng
