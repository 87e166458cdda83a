#pragma once
// Keeps one particle system's particles on another's: each frame the follower's particle i takes
// the position of the main system's particle i; everything else of the follower stays its own.
// Both buffers are allocated once, at the systems' maximum counts, so its frames allocate nothing.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/effects/ParticleSystem.h"

class ParticleSync : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> MainParticleSystem;
    eng::Handle<eng::ParticleSystem> SyncParticleSystem;
    std::vector<eng::Particle> MainParticle;
    std::vector<eng::Particle> SyncParticle;
    // The follower's local Euler angles outside the copy.
    eng::Vec3 _rotation{90.0f, 0.0f, 180.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateThis();
};
