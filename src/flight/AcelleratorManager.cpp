#include "flight/AcelleratorManager.h"

#include "data/CheckTarvokSDK.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "flight/FlameTween.h"
#include "flight/MainObject.h"
#include "frame/UpdateManager.h"
#include "platform/ServicesKit.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "progression/UpgradeManager.h"
#include "services/AnalyticEventsController.h"
#include "sky/FireTempAlpha.h"

namespace tween = eng::tween;

namespace {
void SetActive(const eng::Handle<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

SkinBox* RocketSkin() {
    MainObject* rocket = MainObject::Single();
    return rocket ? rocket->Skin.Get() : nullptr;
}

tween::Tween FadeGroup(eng::ui::CanvasGroup* group, float alpha, float seconds) {
    return tween::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, seconds);
}

tween::Tween ThrottleTo(eng::ui::Slider* slider, float to, float seconds) {
    return tween::To<float>(
               slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, to,
               seconds)
        .SetEase(tween::Ease::Linear);
}
}  // namespace

void AcelleratorManager::ChooseTexts() {
    if (OutsideParameters::NewStartText()) {
        StartText = StartTextNew;
        SetActive(StartTextOld, false);
    } else {
        StartText = StartTextOld;
        SetActive(StartTextNew, false);
    }
    SetActive(StartText, true);
    const bool newCool = OutsideParameters::NewCoolText();
    SetActive(CoolTextOld, !newCool);
    SetActive(CoolTextNew, newCool);
}

void AcelleratorManager::Awake() {
    ChooseTexts();
}

void AcelleratorManager::Start() {
    ChooseTexts();
    AcceleratorOn = false;
    UpdateData();
    if (eng::ui::CanvasGroup* warning = CoolTextAlpha.Get()) {
        warning->gameObject()->SetActive(false);
        warning->SetAlpha(0.0f);
    }
    FireTempAlpha::ForceRed = false;
    _isNeedConection = SaveManager::GetCurrentRecord() > 50.0f;
    if (eng::Store::GetInt(StoreKeys::FirstSlow) == 0) {
        UpdateManager::UpdateThis.Add(this, &AcelleratorManager::SlowMotion);
        tween::SetDefaultUnscaled(true);
    }
}

void AcelleratorManager::OnDisable() {
    eng::Time::SetTimeScale(1.0f);
    UpdateManager::UpdateThis.Remove(this, &AcelleratorManager::SlowMotion);
}

void AcelleratorManager::OnPointerDown(const eng::ui::PointerEventData&) {
    if (isLock) return;
    // Only the first press of a flight by a player with some progress asks; the kit shows what
    // the player needs to see when it refuses.
    if (!_isNeedConection || _isStart || ServicesKit::Get().CheckConnectionToPlay()) EnableAccelerator(true);
}

void AcelleratorManager::OnPointerUp(const eng::ui::PointerEventData&) {
    if (_isStart && !isLock) DisableAccelerator();
}

bool AcelleratorManager::Descending() const {
    MainObject* rocket = MainObject::Single();
    return !rocket || rocket->CollectFalling || rocket->isFaling;
}

void AcelleratorManager::TweenThrottle(float to, float seconds) {
    if (eng::ui::Slider* slider = SliderAccelerator.Get()) ThrottleTo(slider, to, seconds).SetId(kAccelSpeed);
}

void AcelleratorManager::EnableAccelerator(bool fireOn) {
    if (!Enable || Descending()) return;
    MainObject* rocket = MainObject::Single();
    if (!_first) {
        // Settings that arrived since the last flight take effect now, before the launch.
        if (CheckTarvokSDK::ApplyPendingAtFirstPress()) {
            SkinPlanet::SetHeightOpen();
            SkinOpen::SetPercentHeight();
            rocket->RefreshUpgrade();
            UpdateData();
        }
        rocket->LaunchBegin();
        SetActive(StartText, false);
        AnalyticEventsController::Send_LevelStageStart();
        _isStart = true;
    }
    tween::Kill(kAutoAccelSpeed);
    tween::Kill(kAccelSpeed);
    // The rise takes the same time from any starting value.
    TweenThrottle(1.0f, _timeStart);
    rocket->FireOn(fireOn);
    SetMaxFireSize(_timeStart);
    _first = true;
    AcceleratorOn = true;
}

void AcelleratorManager::DisableAccelerator() {
    if (!Enable || Descending()) return;
    MainObject* rocket = MainObject::Single();
    tween::Kill(kAccelSpeed);
    // A lower throttle falls for proportionally less time; the slider stops at its minimum a little
    // before the tween ends.
    const eng::ui::Slider* slider = SliderAccelerator.Get();
    TweenThrottle(minAccel - 0.1f, DeltaSecond * (slider ? slider->value() : 0.0f));
    rocket->FireOn(false);
    const float idle = rocket->CurrentFuel() <= 0.0f ? 0.0f : 0.25f;
    FlameTween::ForEachActive(rocket->Skin.Get(),
                              [idle](eng::GameObject& flame) { FlameTween::Start(flame, idle, 0.9f); });
    isToSlow = false;
    AcceleratorOn = false;
}

void AcelleratorManager::SetAccelerated() {
    isLock = true;
    MainObject::Single()->FireOn(true);
    DisableAccelerator();
    tween::Kill(kAccelSpeed);
    eng::ui::Slider* slider = SliderAccelerator.Get();
    if (!slider) return;
    tween::KillTarget(slider);
    slider->SetValue(0.3f);
    tween::NewSequence(slider)
        .Append(ThrottleTo(slider, 0.8f, _timeStart / 4.5f))
        .Append(ThrottleTo(slider, 0.0f, DeltaSecond * 2.5f));
}

void AcelleratorManager::SetAcceleratedExplosion() {
    isLock = true;
    MainObject::Single()->FireOn(false);
    DisableAccelerator();
    tween::Kill(kAccelSpeed);
    const float hold = OutsideParameters::FinalExplosionTimeAcceleration();
    const float slowdown = OutsideParameters::FinalExplosionTimeSlowdown();
    if (eng::ui::Slider* slider = SliderAccelerator.Get()) {
        tween::KillTarget(slider);
        slider->SetValue(OutsideParameters::FinalExplosionStartingAcceleration());
        tween::NewSequence(slider).AppendInterval(hold).Append(ThrottleTo(slider, 0.0f, slowdown));
    }
    FireTempAlpha::ForceRed = true;
    FlameTween::ForEachActive(RocketSkin(), [hold, slowdown](eng::GameObject& flame) {
        FlameTween::Kill(flame);
        tween::NewSequence(&flame)
            .Append(FlameTween::Make(flame, 1.0f, 0.1f))
            .AppendInterval(hold)
            .Append(FlameTween::Make(flame, 0.0f, slowdown + 0.3f).SetEase(tween::Ease::OutQuad));
    });
}

void AcelleratorManager::SetMaxFireSize(float time) {
    if (Descending()) return;
    FlameTween::ForEachActive(RocketSkin(),
                              [time](eng::GameObject& flame) { FlameTween::Start(flame, 1.0f, time); });
}

void AcelleratorManager::SetZeroFireSize() {
    if (Descending()) return;
    FlameTween::ForEachActive(RocketSkin(), [](eng::GameObject& flame) {
        FlameTween::Kill(flame);
        eng::Transform& t = flame.transform();
        const eng::Vec3 s = t.localScale();
        t.SetLocalScale({s.x, 0.0f, s.z});
    });
}

void AcelleratorManager::ShowCool(bool force) {
    // The tick asks on every tick above 0.55; the warning fades in once per showing.
    if (!((force && _firstCool) || !_coolEnable)) return;
    tween::Kill(kAnimCool);
    if (eng::ui::CanvasGroup* warning = CoolTextAlpha.Get()) {
        warning->gameObject()->SetActive(true);
        FadeGroup(warning, 1.0f, 0.15f).SetId(kAnimCool);
    }
    _coolEnable = true;
    _firstCool = false;
    SetActive(CrossPromoBox, false);
    if (OutsideParameters::CoolSlowdownEnable() && eng::Store::GetInt(StoreKeys::FirstSlow) == 0) {
        eng::Store::SetInt(StoreKeys::FirstSlow, 1);
        isToSlow = true;
    }
}

void AcelleratorManager::HiddenCool() {
    if (!_coolEnable) return;
    SetActive(CrossPromoBox, true);
    tween::Kill(kAnimCool);
    if (eng::ui::CanvasGroup* warning = CoolTextAlpha.Get()) {
        eng::Handle<eng::GameObject> object = warning->gameObject();
        FadeGroup(warning, 0.0f, 0.15f).SetId(kAnimCool).OnComplete([object] {
            if (eng::GameObject* o = object.Get()) o->SetActive(false);
        });
    }
    _coolEnable = false;
    isToSlow = false;
}

void AcelleratorManager::UpdateData() {
    float speed = 0.0f;
    UpgradeManager::GetSpeed(speed, false);
    const float d = speed - OutsideParameters::DefaultSpeed();
    // A faster rocket takes longer to lose its throttle.
    DeltaSecond = OutsideParameters::DeccelerationMultiplier() * (d > 0.0f ? d / 21.0f : d);
}

void AcelleratorManager::SlowMotion() {
    MainObject* rocket = MainObject::Single();
    // An in-flight video holds the game at a time scale of 0 until its result; the slow motion
    // picks up from there (a video started in the frame's input would otherwise be undone by a
    // step of this frame, taken from the scale before the pause).
    if (rocket && rocket->isPause) return;
    if (rocket && rocket->Boom) {
        eng::Time::SetTimeScale(1.0f);
        return;
    }
    const float scale = eng::Time::TimeScale();
    const float floor = OutsideParameters::ForceSlowdown();
    // A floor of 0 or below would end at a time scale of 0, which nothing here ever raises again
    // (the recovery adds a multiple of the scaled frame time): no slow motion then.
    if (isToSlow && floor > 0.0f) {
        if (scale > floor) {
            // The last step may pass below the floor, but never to 0 or below.
            const float next = scale - 6.0f * eng::Time::DeltaTime();
            eng::Time::SetTimeScale(next > 0.0f ? next : floor);
        }
        return;
    }
    if (scale < 1.0f) eng::Time::SetTimeScale(eng::Clamp(scale + 4.0f * eng::Time::DeltaTime(), 0.0f, 1.0f));
}
