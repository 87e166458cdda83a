/*
 * Derives a throttle offset and a top speed from the speed level once at start, then applies them
 * to the streak particles every frame until disabled.
 */
#include "sky/FallFon.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "frame/UpdateManager.h"
#include "sky/SkyInputs.h"

void FallFon::Start() {
    _color = eng::Color::White();
    // Level 25 gives s = 0.5, so the streaks need throttle 0.15 and top out at speed 2.4; from
    // level 50 on the values stay at 0.05 and 3.5.
    const float s = std::min(1.0f, SkyInputs::SpeedLevel() / 50.0f);
    _minus = 0.25f - 0.2f * s;
    _speed = 1.3f + 2.2f * s;
    UpdateManager::UpdateThis.Add(this, &FallFon::UpdateThis);
}

void FallFon::OnDisable() {
    UpdateManager::UpdateThis.Remove(this, &FallFon::UpdateThis);
}

void FallFon::UpdateThis() {
    eng::ParticleSystem* particle = Particle.Get();
    if (!particle) return;
    if (!particle->gameObject()->activeSelf()) particle->gameObject()->SetActive(true);
    const float a = SkyInputs::Throttle();
    // Negative at a closed throttle: the streaks are invisible.
    _color.a = std::min(0.65f, a - _minus);
    particle->trails().colorOverTrail = _color;
    particle->main().simulationSpeed = std::min(_speed, _speed * a + 0.4f);
}
