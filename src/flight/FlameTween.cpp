/*
 * Gives the flight code one way to resize flames: the tweens are tagged with the flame's instance
 * id, so that a later call can find and stop them.
 */
#include "flight/FlameTween.h"

#include "flight/SkinBox.h"

namespace tween = eng::tween;

namespace FlameTween {

void Kill(eng::GameObject& flame) { tween::Kill(tween::TweenId(flame.GetInstanceID())); }

tween::Tween Make(eng::GameObject& flame, float height, float seconds) {
    return tween::ScaleY(flame.transform(), height, seconds).SetId(tween::TweenId(flame.GetInstanceID()));
}

tween::Tween Start(eng::GameObject& flame, float height, float seconds) {
    Kill(flame);
    return Make(flame, height, seconds);
}

// A null skin, a dead handle and a flame under an inactive parent are passed over.
void ForEachActive(const SkinBox* skin, const std::function<void(eng::GameObject&)>& fn) {
    if (!skin) return;
    for (const auto& handle : skin->FireRocket)
        if (eng::GameObject* flame = handle.Get(); flame && flame->activeInHierarchy()) fn(*flame);
}

}  // namespace FlameTween
