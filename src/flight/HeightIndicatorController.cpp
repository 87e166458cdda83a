/*
 * Drives the height indicator's animation from the throttle. Start freezes the animation and works
 * out _max from the speed levels; LaunchBegun swaps the icon and puts UpdateThis on the frame
 * list, where it sets the playback speed until the rocket's Boom flag stops it.
 */
#include "flight/HeightIndicatorController.h"

#include <algorithm>

#include "data/SaveManager.h"
#include "engine/tween/Tween.h"
#include "flight/AccelBarControlle.h"
#include "flight/MainObject.h"
#include "frame/UpdateManager.h"

namespace tween = eng::tween;

void HeightIndicatorController::Start() {
    if (eng::Animator* animator = MainAnimator.Get()) animator->SetSpeed(0.0f);
    _accelSlider = AccelBarControlle::Single()->Bar;
    MainObject::LaunchBeganAction.Add(this, &HeightIndicatorController::LaunchBegun);
    // The integer terms first, then the 1 as a float.
    const int32_t levels =
        SaveManager::GetSpeedUpdate() - SaveManager::GetOldSpeedUpdate() + 4 * SaveManager::GetCurrentWipe();
    // A speed level of 30 now and 20 before, with 2 wipes, gives 10 + 8 = 18 levels, so n is 19
    // and _max is 1.1 + 0.3 x 0.38 = 1.214. From n = 50 on, _max stays at 1.4.
    const float n = static_cast<float>(levels) + 1.0f;
    _max = 1.1f + 0.3f * std::min(n / 50.0f, 1.0f);
}

void HeightIndicatorController::OnDisable() {
    UpdateManager::UpdateThis.Remove(this, &HeightIndicatorController::UpdateThis);
}

void HeightIndicatorController::LaunchBegun() {
    if (eng::ui::Image* icon = Icon.Get()) {
        auto alpha = [icon] { return icon->color().a; };
        auto setAlpha = [icon](float a) { icon->SetColor(icon->color().WithAlpha(a)); };
        // The sprite and its size change between the two fades, at zero alpha, so the jump is not
        // seen.
        tween::NewSequence(icon)
            .Append(tween::To<float>(icon, alpha, setAlpha, 0.0f, 0.15f))
            .AppendCallback([icon, sprite = SpritesIcon] {
                icon->SetSprite(sprite);
                icon->SetNativeSize();
            })
            .Append(tween::To<float>(icon, alpha, setAlpha, 1.0f, 0.15f));
    }
    MainObject::LaunchBeganAction.Remove(this, &HeightIndicatorController::LaunchBegun);
    UpdateManager::UpdateThis.Add(this, &HeightIndicatorController::UpdateThis);
}

void HeightIndicatorController::UpdateThis() {
    eng::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    MainObject* rocket = MainObject::Single();
    if (rocket && rocket->Boom) {
        animator->SetSpeed(0.0f);
        return;
    }
    const eng::ui::Slider* slider = _accelSlider.Get();
    // With _max 1.2 and a throttle of 0.5, t is 0.6 and the speed 1.2 x 0.36 = 0.432; without a
    // slider the speed is 0.
    const float t = _max * (slider ? slider->value() : 0.0f);
    // The quadratic ease-in from 0 to _max, read at _max x throttle.
    animator->SetSpeed(_max * (t * t));
}
