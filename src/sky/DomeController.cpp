/*
 * Drives the dome's material fade, height and sprite colours: the throttle bar sets fade and
 * height, while the temperature gates both and mixes air into fire. Start caches the bar, the
 * thresholds and the starting scale. The launch event then swaps its own subscription for a
 * per-frame update, and the first update after the explosion ends that and fades both sprites out.
 */
#include "sky/DomeController.h"

#include <algorithm>

#include "data/OutsideParameters.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "flight/AccelBarControlle.h"
#include "flight/MainObject.h"
#include "frame/UpdateManager.h"
#include "sky/SkyInputs.h"

namespace tween = eng::tween;

// Falls in a straight line from 1 at the threshold to 0 at full throttle: with minimumAccel 0.2, a
// = 0.6 gives 1 - 0.4 / 0.8 = 0.5. The result is not clamped, so a throttle below the threshold
// gives more than 1.
float DomeController::SpriteFade(float a, float minimumAccel) {
    const float divisor = 1.0f - minimumAccel;
    if (divisor <= 0.0f) return 1.0f;
    return 1.0f - (a - minimumAccel) / divisor;
}

// With minimumTemp 0.6, t = 0.8 gives 0.2 / 0.4 = 0.5. Only the top is capped; UpdateThis returns
// before the call when t is below the threshold, which keeps the share from going negative.
float DomeController::FireShare(float t, float minimumTemp) {
    const float divisor = 1.0f - minimumTemp;
    if (divisor <= 0.0f) return 0.0f;
    return std::min(1.0f, (t - minimumTemp) / divisor);
}

void DomeController::Start() {
    MainObject::LaunchBeganAction.Add(this, &DomeController::LaunchBegun);
    _aceleratorBar = AccelBarControlle::Single()->Bar;
    _scale = {transform().localScale().x, 1.0f, 1.0f};
    if (DomeMaterial) DomeMaterial->SetFloat(kSpriteFade, 1.0f);
    _toAlpha = eng::Color::White();
    _minimumAccel = OutsideParameters::AirEffects();
    _minimumTemp = OutsideParameters::FireAirEffects();
    _startScale = transform().localScale().y;
}

void DomeController::OnDestroy() {
    if (_enable) UpdateManager::UpdateThis.Remove(this, &DomeController::UpdateThis);
    if (DomeMaterial) DomeMaterial->SetFloat(kSpriteFade, 0.0f);
}

void DomeController::LaunchBegun() {
    MainObject::LaunchBeganAction.Remove(this, &DomeController::LaunchBegun);
    UpdateManager::UpdateThis.Add(this, &DomeController::UpdateThis);
}

void DomeController::UpdateThis() {
    if (SkyInputs::Exploded()) {
        if (!_enable) return;
        // Cleared so that OnDestroy does not remove the update a second time.
        _enable = false;
        UpdateManager::UpdateThis.Remove(this, &DomeController::UpdateThis);
        for (const auto* handle : {&AirDome, &FireDome})
            if (eng::SpriteRenderer* dome = handle->Get())
                tween::To<float>(
                    dome, [dome] { return dome->color().a; },
                    [dome](float a) { dome->SetColor(dome->color().WithAlpha(a)); }, 0.0f, 0.15f);
        return;
    }
    const float t = SkyInputs::Temperature();
    // The temperature is held against the air threshold; the fade below uses the throttle.
    if (t < _minimumAccel) return;
    const eng::ui::Slider* bar = _aceleratorBar.Get();
    const float a = bar ? bar->value() : 0.0f;
    if (DomeMaterial) DomeMaterial->SetFloat(kSpriteFade, SpriteFade(a, _minimumAccel));
    transform().SetLocalScale({_scale.x, _startScale + 0.6f * a, 1.0f});
    if (t < _minimumTemp) return;
    const float f = FireShare(t, _minimumTemp);
    if (eng::SpriteRenderer* air = AirDome.Get()) air->SetColor(_toAlpha.WithAlpha(1.0f - f));
    if (eng::SpriteRenderer* fire = FireDome.Get()) fire->SetColor(_toAlpha.WithAlpha(f));
}
