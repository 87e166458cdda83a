/*
 * Writes a sprite's colour each frame from the temperature bar, the press state and the throttle.
 * A hot held press blends towards a target alpha, and a release starts a tween down to zero.
 * _enable remembers which of the two came last, so one release starts one tween. The tween carries
 * an id, by which KillFade can stop it before the hot branch writes the colour again.
 */
#include "sky/FireTempAlpha.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "flight/RocketBarController.h"
#include "frame/UpdateManager.h"
#include "sky/SkyInputs.h"

namespace tween = eng::tween;

namespace {

// The instance id keeps one glow from killing another glow's fade.
std::string FadeId(const eng::GameObject* o) {
    return std::string(FireTempAlpha::kHiddenRed) + std::to_string(o->GetInstanceID());
}

}  // namespace

// Refills an empty cache from the rocket bars. It can still return null, and UpdateThis then
// counts the temperature as 0.
eng::ui::Slider* FireTempAlpha::_temperatureSlider() {
    if (!_temperatureSliderCache.Get())
        if (RocketBarController* bars = RocketBarController::InitSingle.Get())
            _temperatureSliderCache = bars->BarTemp;
    return _temperatureSliderCache.Get();
}

// With minimumTemp 0.4, t = 0.7 gives 0.3 / 0.6 = 0.5. Below the threshold the result would be
// negative, so the caller compares t first.
float FireTempAlpha::TargetAlpha(float t, float minimumTemp) {
    const float divisor = 1.0f - minimumTemp;
    if (divisor <= 0.0f) return 0.0f;
    return (t - minimumTemp) / divisor;
}

void FireTempAlpha::Awake() {
    _spriteRender = GetComponent<eng::SpriteRenderer>();
}

void FireTempAlpha::OnEnable() {
    _temperatureSlider();
    UpdateManager::UpdateThis.Add(this, &FireTempAlpha::UpdateThis);
}

void FireTempAlpha::OnDisable() {
    UpdateManager::UpdateThis.Remove(this, &FireTempAlpha::UpdateThis);
}

void FireTempAlpha::Start() {
    MainObject::LaunchBeganAction.Add(this, &FireTempAlpha::LaunchBegun);
    if (const eng::SpriteRenderer* sprite = _spriteRender.Get()) _color = sprite->color();
}

void FireTempAlpha::LaunchBegun() {
    MainObject::LaunchBeganAction.Remove(this, &FireTempAlpha::LaunchBegun);
    // Dropped so that the bar is looked up again at launch even when the cached one is still
    // alive.
    _temperatureSliderCache.Reset();
    _temperatureSlider();
}

void FireTempAlpha::KillFade() {
    tween::Kill(tween::TweenId(FadeId(gameObject())));
}

void FireTempAlpha::UpdateThis() {
    eng::SpriteRenderer* sprite = _spriteRender.Get();
    if (!sprite) return;
    if (ForceRed) {
        if (_enable) KillFade();
        sprite->SetColor(_color.WithAlpha(eng::Clamp01(SkyInputs::Throttle() - 0.25f)));
        return;
    }
    const eng::ui::Slider* bar = _temperatureSlider();
    const float t = bar ? bar->value() : 0.0f;
    const bool held = SkyInputs::Held();
    // A press still held after cooling below the threshold, or after the explosion, takes neither
    // branch, so the fade waits for the release.
    if (held && t >= _minimumTemp && !SkyInputs::Exploded()) {
        if (!_enable) KillFade();
        const eng::Color target = _color.WithAlpha(TargetAlpha(t, _minimumTemp));
        sprite->SetColor(SkyInputs::Blend(sprite->color(), target, 5.0f * eng::Time::DeltaTime()));
        _enable = true;
    } else if (!held && _enable) {
        KillFade();
        tween::To<float>(
            sprite, [sprite] { return sprite->color().a; },
            [sprite](float a) { sprite->SetColor(sprite->color().WithAlpha(a)); }, 0.0f, 0.5f)
            .SetId(FadeId(gameObject()));
        _enable = false;
    }
}
