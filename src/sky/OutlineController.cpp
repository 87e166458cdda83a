/*
 * Drives two floats of the outline material from launch until the component is disabled. Awake
 * reads the threshold and resets the material, and the launch event then starts the per-frame
 * update. _test is true while the launch subscription is pending, so OnDisable removes it only
 * then. The material is reset on destroy too, because its shared pointer can keep it alive beyond
 * this component.
 */
#include "sky/OutlineController.h"

#include <algorithm>

#include "data/OutsideParameters.h"
#include "flight/MainObject.h"
#include "frame/UpdateManager.h"
#include "sky/SkyInputs.h"

// The range ends at 0.85, not 1: with minimumTemp 0.55 and top 0.65, t = 0.7 gives 0.15 / 0.3 =
// 0.5, while t = 0.8 gives 0.83 and is capped at 0.65.
float OutlineController::Intensity(float t, float minimumTemp, float top) {
    const float divisor = 0.85f - minimumTemp;
    if (divisor <= 0.0f) return 0.0f;
    return std::min(top, (t - minimumTemp) / divisor);
}

void OutlineController::Awake() {
    _minimumTemp = OutsideParameters::RedGlowEffects();
    if (OutlineMaterial) {
        OutlineMaterial->SetFloat(kIntensity, 0.0f);
        OutlineMaterial->SetFloat(kSpriteFade, 1.0f);
    }
}

void OutlineController::OnEnable() {
    MainObject::LaunchBeganAction.Add(this, &OutlineController::LaunchBegun);
    _test = true;
}

void OutlineController::OnDisable() {
    UpdateManager::UpdateThis.Remove(this, &OutlineController::UpdateThis);
    if (OutlineMaterial) OutlineMaterial->SetFloat(kIntensity, 0.0f);
    if (_test) {
        MainObject::LaunchBeganAction.Remove(this, &OutlineController::LaunchBegun);
        _test = false;
    }
}

void OutlineController::OnDestroy() {
    if (!OutlineMaterial) return;
    OutlineMaterial->SetFloat(kIntensity, 0.0f);
    OutlineMaterial->SetFloat(kSpriteFade, 1.0f);
}

void OutlineController::LaunchBegun() {
    MainObject::LaunchBeganAction.Remove(this, &OutlineController::LaunchBegun);
    UpdateManager::UpdateThis.Add(this, &OutlineController::UpdateThis);
    _test = false;
}

void OutlineController::UpdateThis() {
    if (!OutlineMaterial) return;
    const float t = SkyInputs::Temperature();
    const bool exploded = SkyInputs::Exploded();
    if (t >= _minimumTemp && !exploded) {
        OutlineMaterial->SetFloat(kIntensity, Intensity(t, _minimumTemp, _alpha));
        return;
    }
    OutlineMaterial->SetFloat(kIntensity, 0.0f);
    // Cooling down does not undo this: only Awake and OnDestroy write the 1 back.
    if (exploded) OutlineMaterial->SetFloat(kSpriteFade, 0.0f);
}
