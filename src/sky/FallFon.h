#pragma once
// The falling-streak background of the climb: streaks that show and speed up with the throttle.
// The rocket hides it by deactivating its object when the collect phase starts.
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/effects/ParticleSystem.h"
#include "frame/MonoSingleton.h"

class FallFon : public MonoSingleton<FallFon> {
public:
    eng::Handle<eng::ParticleSystem> Particle;
    eng::Color _color = eng::Color::White();
    // Throttle needed before the streaks show; top simulation speed.
    float _minus = 0.25f;
    float _speed = 1.3f;

    void Start() override;
    void OnDisable() override;
    void UpdateThis();
};
