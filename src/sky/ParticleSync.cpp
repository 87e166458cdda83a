/*
 * Copies positions between two particle systems through buffers sized in Awake. Each frame it
 * reads both systems, overwrites the follower's positions in its buffer and writes that buffer
 * back; if either system is gone the frame does nothing.
 */
#include "sky/ParticleSync.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "frame/UpdateManager.h"

void ParticleSync::Awake() {
    if (const eng::ParticleSystem* main = MainParticleSystem.Get())
        MainParticle.resize(static_cast<size_t>(std::max(0, main->main().maxParticles)));
    if (const eng::ParticleSystem* sync = SyncParticleSystem.Get())
        SyncParticle.resize(static_cast<size_t>(std::max(0, sync->main().maxParticles)));
}

void ParticleSync::OnEnable() {
    UpdateManager::UpdateThis.Add(this, &ParticleSync::UpdateThis);
}

void ParticleSync::OnDisable() {
    UpdateManager::UpdateThis.Remove(this, &ParticleSync::UpdateThis);
}

void ParticleSync::UpdateThis() {
    eng::ParticleSystem* main = MainParticleSystem.Get();
    eng::ParticleSystem* sync = SyncParticleSystem.Get();
    if (!main || !sync) return;
    const int m = main->GetParticles(MainParticle);
    const int n = sync->GetParticles(SyncParticle);
    eng::Transform& follower = sync->transform();
    // The follower stays unrotated while the positions are written and gets _rotation back
    // straight after, so the two calls belong together around the write.
    follower.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Pairs by index up to the smaller count: with 5 main and 8 follower particles, the last 3
    // keep their own positions.
    for (int i = 0; i < n && i < m; ++i)
        SyncParticle[static_cast<size_t>(i)].position = MainParticle[static_cast<size_t>(i)].position;
    sync->SetParticles(SyncParticle, n);
    follower.SetLocalEulerAngles(_rotation);
}
