/*
 * Sinks the pickup a little on each late update, pops it back into the pool once the climb is no
 * longer running under the rocket's own engine, and turns a press into a paused video followed by
 * a refill. A press goes through PickUpFuel and GamePause, then GetFuel resumes the game and
 * either refills or makes the pickup pressable again. The _isPickUp and _isDisable flags keep
 * those two endings apart, so a clone goes back to the pool by one route.
 */
#include "flight/RVFuel.h"

#include <algorithm>

#include "data/OutsideParameters.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "flight/AcelleratorManager.h"
#include "flight/MainObject.h"
#include "flight/VideoPause.h"
#include "frame/UpdateManager.h"
#include "frame/VornPool.h"
#include "services/AdRewardController.h"
#include "services/SoundController.h"

namespace tween = eng::tween;
using VornPoolObject::VornPool;

void RVFuel::OnEnable() {
    // A clone handed out again starts as a new pickup.
    _isPickUp = false;
    _isDisable = false;
    UpdateManager::LateUpdateThis.Add(this, &RVFuel::LateUpdateThis);
}

void RVFuel::OnDisable() {
    UpdateManager::LateUpdateThis.Remove(this, &RVFuel::LateUpdateThis);
}

void RVFuel::LateUpdateThis() {
    eng::Transform& t = transform();
    const eng::Vec3 p = t.localPosition();
    // The step is capped at 1 unit, so a long frame cannot make the pickup jump: 0.02 s gives 0.11
    // units, and the cap takes over above about 0.18 s.
    t.SetLocalPosition({p.x, p.y - std::min(5.5f * eng::Time::DeltaTime(), 1.0f), p.z});
    MainObject* rocket = MainObject::Single();
    if (!rocket || _isDisable || !(rocket->isUp || rocket->isFaling || rocket->isExplosion)) return;
    // Set before the animation starts, so later frames return early and queue no second sequence.
    _isDisable = true;
    eng::Handle<eng::GameObject> self = gameObject();
    tween::NewSequence(this)
        .Append(tween::Scale(t, 1.15f, 0.1f))
        .Append(tween::Scale(t, 0.0f, 0.1f))
        .AppendCallback([self] {
            eng::GameObject* o = self.Get();
            if (!o) return;
            // The clone is reused, so the zero scale left by the pop must be undone before it
            // returns to the pool.
            o->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            VornPool::Despawn(self);
        });
}

bool RVFuel::Refused() const {
    const MainObject* rocket = MainObject::Single();
    // Also refused while the final explosion runs or the pickup vanishes: its vanishing returns it
    // to the pool, and a refill would return it a second time.
    return !rocket || !rocket->isStart || rocket->isFaling || _isPickUp || rocket->isUp ||
           rocket->isExplosion || _isDisable;
}

bool RVFuel::AnyPressable() {
    for (RVFuel* fuel : eng::FindObjectsOfType<RVFuel>())
        if (!fuel->Refused()) return true;
    return false;
}

void RVFuel::PickUpFuel() {
    if (Refused()) return;
    // Set before the video is requested so that a second press is refused; taken back below when
    // no video starts.
    _isPickUp = true;
    AdRewardController* ads = AdRewardController::Single();
    if (!ads->ShowRewardAd(ListRewardAds::extra_fuel)) {
        _isPickUp = false;
        return;
    }
    GamePause();
    ads->VideoCompleted.Add(this, &RVFuel::GetFuel);
}

void RVFuel::GamePause() {
    const eng::ui::Slider* throttle = AcelleratorManager::Single()->SliderAccelerator.Get();
    // Read before pausing, because the restart after the video needs the throttle as it was at the
    // press; 0 without a slider.
    CacheSlider = throttle ? throttle->value() : 0.0f;
    _DTcache = VideoPause::Pause();
}

void RVFuel::GameStart() {
    VideoPause::Resume(_DTcache);
}

// With a tank of 100, 80 left and a share of 0.3, the sum of 110 is stored as 99.
void RVFuel::GetFuel(bool apply) {
    GameStart();
    MainObject* rocket = MainObject::Single();
    if (rocket) rocket->isFuelRV = true;
    if (!apply) {
        _isPickUp = false;
        return;
    }
    // Capped one unit below the tank and never below empty, as the fuel property keeps it.
    if (rocket)
        rocket->SetCurrentFuel(rocket->CurrentFuel() +
                               rocket->TotalFuel * OutsideParameters::ExtraGasFuelReward());
    SoundController::PlaySound(Sounds::GetPrise, 0.25f);
    VornPool::Despawn(gameObject());
}
