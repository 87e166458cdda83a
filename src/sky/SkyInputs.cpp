/*
 * Gathers flight state from the HUD bars, the accelerator, the rocket and the save data into plain
 * values, so that the effects need not look these objects up themselves. Nothing is cached: each
 * call reads the current state.
 */
#include "sky/SkyInputs.h"

#include "data/SaveManager.h"
#include "engine/ui/Slider.h"
#include "flight/AccelBarControlle.h"
#include "flight/AcelleratorManager.h"
#include "flight/MainObject.h"
#include "flight/RocketBarController.h"

namespace SkyInputs {

float Temperature() {
    RocketBarController* bars = RocketBarController::InitSingle.Get();
    const eng::ui::Slider* bar = bars ? bars->BarTemp.Get() : nullptr;
    return bar ? bar->value() : 0.0f;
}

float Throttle() {
    const eng::ui::Slider* bar = AccelBarControlle::Single()->Bar.Get();
    return bar ? bar->value() : 0.0f;
}

bool Held() {
    return AcelleratorManager::AcceleratorOn;
}

// With no rocket in the scene this reads as not exploded.
bool Exploded() {
    const MainObject* rocket = MainObject::Single();
    return rocket && rocket->Boom;
}

bool FinalExplosion() {
    const MainObject* rocket = MainObject::Single();
    return rocket && rocket->isExplosion;
}

// With speed level 7, level 5 at the last world move and stage 2, the result is 2 + 8 + 1 = 11.
float SpeedLevel() {
    // The integer terms first, then the 1 as a float.
    const int32_t levels =
        SaveManager::GetSpeedUpdate() - SaveManager::GetOldSpeedUpdate() + 4 * SaveManager::GetCurrentWipe();
    return static_cast<float>(levels) + 1.0f;
}

eng::Color Blend(eng::Color c, eng::Color d, float t) {
    return eng::Lerp(c, d, eng::Clamp01(t));
}

}  // namespace SkyInputs
