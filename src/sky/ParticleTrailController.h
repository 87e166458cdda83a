#pragma once
// The exhaust trail: the trail holder narrows as its vertical scale (the flame's size) drops, the
// exhaust runs faster as the engine heats, and an overheat fire burns while the press is held hot.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "progression/TrailContoller.h"

class ParticleTrailController : public eng::Component {
public:
    static constexpr const char* kFadeId = "SetColorParticle";

    eng::Handle<eng::GameObject> ToAddSize;
    eng::Handle<eng::ParticleSystem> OwerheatFire;
    std::vector<eng::Handle<eng::ParticleSystem>> BaseParticles;
    float OwerheatFireAlpna = 0.4f;
    eng::Vec2 Speed{1.0f, 1.0f};
    float PercentToMin = 55.0f;
    float ToMinFrom = 0.3f;
    eng::Handle<TrailContoller> Train;

    eng::Handle<eng::ParticleSystem> _mainOwerheatFire;
    eng::Color _color = eng::Color::White();
    eng::tween::Sequence _tween;
    eng::Vec3 _parentScale;
    int32_t currentID = 0;
    float _minimumTemp = 0.5f;
    bool _enable = false;

    // The forced mode: the overheat fire follows the throttle. Nothing switches it on today.
    static inline bool ForceRed = false;

    // The holder's width for vertical scale y and full width p.
    static float WidthFor(float y, float p, float toMinFrom, float percentToMin);
    // The overheat fire's alpha at temperature t (0 when the thresholds leave no range).
    static float FireAlpha(float t, float minimumTemp, float topAlpha);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateThis();
    // Returns the holder's vertical scale.
    float SetWight();
    void SetColorParticle(float a);

private:
    void StopFade();
};
