/*
 * Each frame sizes the trail holder, then sets the exhaust speed, then the overheat fire's start
 * colour. SetWight comes first because the scale it returns gates the rest: at 0.1 or less only
 * the width is updated. _enable marks a fire lit by a held press, so one release starts one fade,
 * and StopFade ends that fade before the colour is written by another branch.
 */
#include "sky/ParticleTrailController.h"

#include <algorithm>
#include <string>

#include "engine/Random.h"
#include "engine/Time.h"
#include "frame/UpdateManager.h"
#include "sky/SkyInputs.h"

namespace tween = eng::tween;

// With p = 2, toMinFrom 0.3 and percentToMin 55, y = 0.15 gives 2 - 0.5 * 2 * 0.55 = 1.45. The
// slope heads for 45 % of p at y = 0, but below 0.075 the width drops straight to 0.
float ParticleTrailController::WidthFor(float y, float p, float toMinFrom, float percentToMin) {
    if (y < 0.075f) return 0.0f;
    if (y < toMinFrom) return p - (1.0f - y / toMinFrom) * p * percentToMin / 100.0f;
    return p;
}

float ParticleTrailController::FireAlpha(float t, float minimumTemp, float topAlpha) {
    // Taking topAlpha off as well makes the rise steep: with minimumTemp 0.5 and topAlpha 0.4 the
    // divisor is 0.1, so t = 0.52 gives 0.2 and the cap is reached at t = 0.54.
    const float divisor = 1.0f - minimumTemp - topAlpha;
    // Thresholds that leave no range keep the fire dark instead of dividing by zero or less.
    if (divisor <= 0.0f) return 0.0f;
    return std::clamp((t - minimumTemp) / divisor, 0.0f, topAlpha);
}

void ParticleTrailController::Awake() {
    eng::GameObject* parent = gameObject()->parent();
    // The random part makes it unlikely that two trails, even under one parent, share a fade id
    // and stop each other's fades.
    currentID = (parent ? parent->GetInstanceID() : 0) + eng::Random::Range(0, 99999999);
    if (eng::GameObject* size = ToAddSize.Get()) transform().SetLocalScale(size->transform().localScale());
    _mainOwerheatFire = OwerheatFire;
    if (TrailContoller* train = Train.Get()) _parentScale = train->transform().localScale();
}

void ParticleTrailController::OnEnable() {
    UpdateManager::UpdateThis.Add(this, &ParticleTrailController::UpdateThis);
}

void ParticleTrailController::OnDisable() {
    UpdateManager::UpdateThis.Remove(this, &ParticleTrailController::UpdateThis);
}

float ParticleTrailController::SetWight() {
    TrailContoller* train = Train.Get();
    if (!train) return 0.0f;
    const float y = train->transform().localScale().y;
    const float width = WidthFor(y, train->ParentXSize(), ToMinFrom, PercentToMin);
    // Only the width is computed here: y goes back as it was read, and z is the value cached in
    // Awake.
    _parentScale = {width, y, _parentScale.z};
    train->transform().SetLocalScale(_parentScale);
    return y;
}

void ParticleTrailController::StopFade() {
    _tween.Kill();
    tween::Kill(tween::TweenId(std::string(kFadeId) + std::to_string(currentID)));
}

void ParticleTrailController::SetColorParticle(float a) {
    _color.a = a;
    if (eng::ParticleSystem* fire = _mainOwerheatFire.Get()) fire->main().startColor = _color.WithAlpha(a);
}

void ParticleTrailController::UpdateThis() {
    const float y = SetWight();
    // Written as a negation so that a NaN scale returns here too.
    if (!(y > 0.1f)) return;
    const float t = SkyInputs::Temperature();
    // Speed.x applies at temperature 0 and Speed.y at 1: a Speed of {1, 3} gives 2 at t = 0.5.
    const float s = Speed.x + (Speed.y - Speed.x) * eng::Clamp01(t);
    for (const auto& handle : BaseParticles)
        if (eng::ParticleSystem* p = handle.Get()) p->main().simulationSpeed = s;
    eng::ParticleSystem* fire = _mainOwerheatFire.Get();
    if (!fire) return;
    if (ForceRed) {
        StopFade();
        fire->main().startColor = _color.WithAlpha(eng::Clamp01(SkyInputs::Throttle() - 0.2f));
        return;
    }
    const bool held = SkyInputs::Held();
    if (held && t >= _minimumTemp && !SkyInputs::Exploded()) {
        StopFade();
        _color.a = FireAlpha(t, _minimumTemp, OwerheatFireAlpna);
        // Blending from the colour now on the fire lets a press during the fade pick up where the
        // fade had got to.
        const eng::Color current = fire->main().startColor.color();
        fire->main().startColor = SkyInputs::Blend(current, _color, 5.0f * eng::Time::DeltaTime());
        _enable = true;
    } else if (!held && _enable) {
        StopFade();
        // The fade starts from the fire's present alpha, not the target in _color, which a short
        // press may not have reached.
        const float from = fire->main().startColor.color().a;
        _tween = tween::NewSequence(this);
        _tween.Append(tween::FromTo<float>(this, from, 0.0f, 0.25f, [this](float a) {
                          SetColorParticle(a);
                      }).SetId(std::string(kFadeId) + std::to_string(currentID)));
        _enable = false;
    }
}
