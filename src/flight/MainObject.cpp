/*
 * Runs the rocket's flight from launch to result window. Update lifts the body each frame by the
 * throttle, while UpdateData, a tick that schedules itself, handles fuel, heat, sinking and the
 * descent. Flags carry the state between them: isStart for the climb, isUp after the detach, Boom
 * after overheating, GameOver once the flight has ended, CollectFalling for the collect phase. A
 * path through UpdateData either schedules the next tick, hands over to a method that restarts it,
 * or lets the chain end with the flight.
 */
#include "flight/MainObject.h"

#include <algorithm>
#include <vector>

#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flight/AccelBarControlle.h"
#include "flight/AcelleratorManager.h"
#include "flight/CameraManager.h"
#include "flight/FinalExplosionButton.h"
#include "flight/FlameTween.h"
#include "flight/HandSideController.h"
#include "flight/RVFuel.h"
#include "flight/RocketBarController.h"
#include "flight/SeparationsController.h"
#include "flight/StartPlatform.h"
#include "frame/Constant.h"
#include "frame/SafetyAction.h"
#include "platform/SocialKit.h"
#include "progression/FinalWindow.h"
#include "progression/RecordController.h"
#include "progression/SkinPlanet.h"
#include "progression/UICounts.h"
#include "progression/UpgradeManager.h"
#include "progression/WipeController.h"
#include "services/AnalyticEventsController.h"
#include "services/HapticController.h"
#include "services/SoundController.h"
#include "sky/CarTrain.h"
#include "sky/FallFon.h"

namespace tween = eng::tween;
using eng::RigidbodyType2D;
using eng::Vec2;
using eng::Vec3;

namespace {
constexpr const char* kTick = "UpdateData";
constexpr const char* kSetDynamicBody = "SetDynamicBody";

bool AutoEndBoostOn() {
    return eng::Store::GetInt(StoreKeys::AutoEndBoostEnable) == 1;
}

eng::AudioSource* FlySource() {
    return SoundController::Single()->FlyAudioSource.Get();
}
eng::AudioSource* SteamSource() {
    return SoundController::Single()->SteamSoundSource.Get();
}

// A new fade of the source's volume; tweens already running on it go on.
void FadeVolume(eng::AudioSource* source, float volume, float seconds) {
    if (!source) return;
    tween::To<float>(
        source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, volume,
        seconds);
}

void TweenCameraSize(eng::Camera* camera, float size, float seconds) {
    if (!camera) return;
    tween::To<float>(
        camera, [camera] { return camera->orthographicSize(); },
        [camera](float v) { camera->SetOrthographicSize(v); }, size, seconds);
}

void SetCameraFollow(bool on) {
    if (CameraManager* manager = Constant::GetCameraManager()) manager->Enable = on;
}
}  // namespace

MainObject* MainObject::Single() {
    // A handle that is empty or whose object has gone triggers a new search of the scene; the
    // result is still null when there is no rocket.
    if (MainObject* live = _single.Get()) return live;
    _single = eng::FindObjectOfType<MainObject>();
    return _single.Get();
}

void MainObject::SetCurrentFuel(float fuel) {
    // Low bound first, as a clamp does: a tank under one unit reads TotalFuel - 1.
    if (fuel < 0.0f) {
        fuel = 0.0f;
    } else if (fuel > TotalFuel - 1.0f) {
        fuel = TotalFuel - 1.0f;
    }
    _currentFuel = fuel;
}

void MainObject::FireOn(bool on) {
    _fireOn = on;
    // Burning engines need a body that Update moves and gravity does not, so switching the fire on
    // also calls off a pending switch to dynamic.
    if (on) SetKinematicBody();
}

float MainObject::Throttle() const {
    const eng::ui::Slider* slider = Accelerator.Get();
    return slider ? slider->value() : 0.0f;
}

void MainObject::Awake() {
    _single = this;
}

void MainObject::Start() {
    Accelerator = AccelBarControlle::Single()->Bar;
    RefreshUpgrade();
    // The first tick; from here on UpdateData keeps itself going. It comes last because it reads
    // the slider and the values set above.
    UpdateData();
}

void MainObject::RefreshUpgrade() {
    UpgradeManager::GetFuel(TotalFuel, false);
    // Needs TotalFuel from the line above, since the setter caps at TotalFuel - 1: a tank of 100
    // starts at 99.
    SetCurrentFuel(TotalFuel);
    UpgradeManager::GetTemp(_plusTemp, _minusTemp);
    // The fuel levels bought in this world; unlike the upgrade's flight level it has no "+ 1".
    const int32_t n =
        SaveManager::GetFuelUpdate() - (SaveManager::GetOldFuelUpdate() - 4 * SaveManager::GetCurrentWipe());
    // With a fuel level of 12, an old level of 8 and 1 wipe, n is 12 - (8 - 4) = 8 and k is 0.007
    // - 0.00112 = 0.00588. From n = 40 on, k stays at 0.0014. The same k goes on heating and
    // cooling alike.
    const float k = 0.007f - 0.00014f * std::min(static_cast<float>(n), 40.0f);
    _plusTemp += k;
    _minusTemp += k;
    UpgradeManager::GetSpeed(_maxSpeed, false);
}

void MainObject::LaunchBegin() {
    isLaunch = true;
    // Listeners run before isStart is set below, so they must not count on the climb having begun.
    SafetyAction::SafeInvoke(LaunchBeganAction);
    inMenu = false;
    // Until this is set, UpdateData skips its whole temperature block.
    if (RocketBarController* bars = RocketBarController::InitSingle.Get()) _temperatureBar = bars->BarTemp;
    const int32_t level = SaveManager::GetSpeedUpdate();
    // The division is between integers, so levels 0 to 11 give 3.0 and levels 12 to 23 give 4.5,
    // which is also the value above 23.
    const float f = level > 23 ? 4.5f : 3.0f + 1.5f * static_cast<float>(level / 12);
    _zoomCamera = OutsideParameters::ZoomCameraMultiplier() * f;
    isStart = true;
    SetCameraFollow(true);
    UICounts::Single()->ChangeUI();
    if (eng::ui::Slider* slider = Accelerator.Get())
        if (eng::GameObject* bar = slider->gameObject()->parent()) bar->SetActive(true);
    if (eng::Store::GetInt(StoreKeys::SoundOn) == 1)
        if (eng::AudioSource* fly = FlySource()) fly->Play();
    if (StartPlatform* pad = StartPlatform::Single.Get()) pad->StartPlatformOn();
    HapticController::UseHaptic(HapticList::ImpactMedium);
}

void MainObject::Update() {
    if (isPause) return;
    // The two video rewards arrive as flags and are used up here; the methods they start clear
    // them first, so a reward runs once.
    if (isFuelRV) {
        SetAutoStart();
        return;
    }
    if (isExplosionRV) {
        StartExplosion(false);
        return;
    }
    const float throttle = Throttle();
    // With the throttle at zero the climb step is skipped and the body is handed to gravity, which
    // lets the rocket sink and UpdateData notice it.
    if (isStart && !Boom && throttle <= 0.0f) {
        SetDynamicBody();
        return;
    }
    // A rocket that has blown up still passes although isStart is off, so any throttle left goes
    // on lifting it.
    if (!isStart && !Boom) return;
    SkinBox* skin = Skin.Get();
    eng::Rigidbody2D* body = skin ? skin->RigidbodyRocket.Get() : nullptr;
    if (!body) return;
    // One fixed physics step of climb per rendered frame, whatever the frame's length: the climb
    // per second follows the frame rate, as it always has.
    const float rise = 1.0f * _maxSpeed * throttle * OutsideParameters::AccelerationMultiplier() *
                       eng::Time::FixedDeltaTime();
    // With _maxSpeed 10, a throttle of 0.5, a multiplier of 1 and a fixed step of 0.02 s, the rise
    // is 0.1 units per frame.
    const Vec3 target = skin->transform().position() + Vec3(0.0f, rise, 0.0f);
    body->MovePosition({target.x, target.y});
}

void MainObject::ScheduleTick() {
    Invoke(kTick, kTickSeconds, [this] { UpdateData(); });
}

void MainObject::RestartTick() {
    // The tick run here may schedule a next one itself, so CancelInvoke has to follow it; the
    // other way round, two chains of ticks could run side by side.
    UpdateData();
    CancelInvoke();
    ScheduleTick();
}

void MainObject::UpdateData() {
    if (isPause) {
        // The chain must go on during a pause, or nothing would wake it afterwards.
        ScheduleTick();
        return;
    }
    SkinBox* skin = Skin.Get();
    eng::Rigidbody2D* body = skin ? skin->RigidbodyRocket.Get() : nullptr;
    AcelleratorManager* throttleManager = AcelleratorManager::Single();

    // Climb block.
    if (isStart && skin) {
        const float y = skin->HeightTracker ? skin->HeightTracker->transform().position().y : 0.0f;
        if (_currentHeight < y && !Boom) {
            _currentHeight = y;
        } else if (isStart && _currentHeight > 1.0f) {
            // _currentHeight holds the best height so far, and the test for more than 1 unit keeps
            // a rocket on its pad from counting as sunk. From a best of 50, a drop to 49.85
            // detaches an IsMoveUp skin, while a drop to 48.8 ends the flight or starts the
            // automatic explosion.
            const float sunk = _currentHeight - y;
            if (skin->IsMoveUp && sunk >= 0.1f && !isUp) {
                DetachRocket();
                return;
            }
            if (sunk > 1.0f) {
                if (AutoEndBoostOn() && !isExplosionCompleted) {
                    StartExplosion(true);
                    return;
                }
                EndFly(true);
            }
        }

        if (throttleManager->Enable) {
            bool zoom = true;
            // After the detach no fuel is burnt, but the camera zoom still follows the throttle.
            if (!isUp) {
                if (CurrentFuel() <= 0.0f) {
                    throttleManager->DisableAccelerator();
                    throttleManager->Enable = false;
                    if (AutoEndBoostOn()) {
                        StartExplosion(true);
                        return;
                    }
                    zoom = false;
                } else if (Throttle() > AcelleratorManager::minAccel && FireOn()) {
                    // At a throttle of 0.8 a tick burns 0.4 units. This goes past the clamp in
                    // SetCurrentFuel, so the last burn can end just below zero; the fuel tests
                    // therefore use <= 0.
                    _currentFuel -= 0.5f * Throttle();
                }
            }
            if (zoom) {
                // With _zoomCamera 4.5 and half throttle the camera heads for 2.25 above its
                // standard size.
                const float offset = std::min(std::max(Throttle() * _zoomCamera, 0.0f), _zoomCamera);
                TweenCameraSize(Constant::GetMainCamera(), CameraManager::StandartCamera + offset, 1.5f);
            }
        } else if (skin->IsMoveUp && !isUp && CurrentFuel() <= 0.0f && Throttle() < _accelToDetach) {
            // Reached on a tick after Enable went off, once the slider has dropped below
            // _accelToDetach; the detach then need not wait for the rocket to sink.
            DetachRocket();
            return;
        }
    }

    // Temperature block.
    eng::ui::Slider* bar = _temperatureBar.Get();
    if (!isUp && !GameOver && bar) {
        if (FireOn()) {
            // Heating grows with the throttle, while cooling below takes off the same amount each
            // tick.
            _temperature += _plusTemp * Throttle();
            bar->SetValue(_temperature);
            if (bar->value() >= 0.55f) throttleManager->ShowCool(false);
        } else if (_temperature > 0.0f) {
            _temperature -= _minusTemp;
            bar->SetValue(_temperature);
            // Hiding at 0.5 and showing at 0.55 leaves a gap, so a bar hovering around 0.52 does
            // not make the cooling hint flicker.
            if (bar->value() <= 0.5f && !Boom) throttleManager->HiddenCool();
        }
        // Both values are cut to integers: with a maxValue of 1, a bar at 0.99 reads 0 and does
        // not blow up, a full one does. A running final explosion and the part flying on after the
        // detach are exempt.
        if (!isUp && !isExplosion && TruncToInt32(bar->value()) == TruncToInt32(bar->maxValue()) &&
            FireOn()) {
            BoomActivate();
            // Set before StartDescent runs, which then gives the wreck neither a parachute nor a
            // new gravity scale.
            isFaling = true;
            EndFly(false);
            if (body) {
                body->SetGravityScale(0.0f);
                // Zero speed also lets the descent block below call StartDescent in this same
                // tick. That matters because no further tick is scheduled once Boom is set.
                body->SetVelocity({0.0f, 0.0f});
            }
        }
        // The engine sound follows the first flame's height: a scale of 0.1 gives volume 0, and
        // 1.35 gives (1.35 - 0.1) / 1.25 = 1.
        if (skin && !skin->FireRocket.empty())
            if (eng::GameObject* flame = skin->FireRocket.front().Get())
                FadeVolume(FlySource(), (flame->transform().localScale().y - 0.1f) / 1.25f, 0.8f);
    }

    // Descent block.
    const float vy = body ? body->velocity().y : 0.0f;
    if (!CollectFalling) {
        // Waits until the rocket has stopped rising after EndFly; isEnd, set in StartDescent,
        // keeps later ticks from starting the descent again.
        if (vy <= 0.0f && !isStart && GameOver && !isEnd) StartDescent();
        if (!CollectFalling) {
            if (!Boom) ScheduleTick();
            return;
        }
    }

    // Collect phase: the landing is the first tick that finds the body at rest.
    if ((body ? body->velocity().y : 0.0f) == 0.0f && !Boom) {
        Landing();
        return;
    }
    if (!Boom) ScheduleTick();
}

void MainObject::SetKinematicBody() {
    // Without this, a switch queued at zero throttle would still fire and drop the rocket with its
    // engines burning.
    tween::Kill(kSetDynamicBody);
    if (SkinBox* skin = Skin.Get())
        if (eng::Rigidbody2D* body = skin->RigidbodyRocket.Get())
            body->SetBodyType(RigidbodyType2D::Kinematic);
}

void MainObject::SetDynamicBody() {
    eng::Handle<SkinBox> skin = Skin;
    // The short delay gives SetKinematicBody time to call the switch off when the throttle comes
    // straight back.
    tween::NewSequence(this)
        .AppendInterval(0.05f)
        .AppendCallback([skin] {
            if (SkinBox* s = skin.Get())
                if (eng::Rigidbody2D* body = s->RigidbodyRocket.Get())
                    body->SetBodyType(RigidbodyType2D::Dynamic);
        })
        .SetId(kSetDynamicBody);
}

void MainObject::DetachRocket() {
    SkinBox* skin = Skin.Get();
    if (!skin) return;
    if (eng::Rigidbody2D* lower = skin->RigidbodyRocketToDown.Get()) {
        eng::Transform& lowerTransform = lower->transform();
        // The lower body's own object may be in this list, and a transform cannot become its own
        // parent.
        for (const auto& part : skin->RocketToDown)
            if (eng::GameObject* o = part.Get(); o && &o->transform() != &lowerTransform)
                o->transform().SetParent(&lowerTransform, true);
        // Under the rocket's own transform it no longer moves with the skin.
        lowerTransform.SetParent(&transform(), true);
        lower->SetVelocity({0.0f, 0.0f});
        lower->SetBodyType(RigidbodyType2D::Dynamic);
        eng::Handle<eng::GameObject> lowerObject = lower->gameObject();
        tween::NewSequence(lower->gameObject()).AppendInterval(2.0f).AppendCallback([lowerObject] {
            if (eng::GameObject* o = lowerObject.Get()) o->SetActive(false);
        });
    }
    if (eng::Rigidbody2D* body = skin->RigidbodyRocket.Get()) body->SetBodyType(RigidbodyType2D::Kinematic);
    FinalExplosionButton::Single()->HiddenButton();
    // Must be set before RestartTick below: that runs UpdateData at once, which would otherwise
    // find the same conditions and detach again.
    isUp = true;
    isStart = true;
    AcelleratorManager::Single()->SetAccelerated();
    HapticController::UseHaptic(HapticList::ImpactMedium);
    if (eng::AudioSource* fly = FlySource()) {
        // FadeVolume leaves older fades running, and the ticks have been starting them, so they
        // are stopped first or they would pull against the fade to silence.
        tween::KillTarget(fly);
        FadeVolume(fly, 0.0f, 0.3f);
    }
    CarTrain::EnableTrain();
    RestartTick();
    SoundController::PlaySound(Sounds::CarFly, 0.4f);
    // The part that flies on uses the second collider in place of the first; a skin with fewer
    // than two keeps what it has.
    if (skin->Colliders.size() > 1) {
        if (eng::BoxCollider2D* first = skin->Colliders[0].Get()) first->SetEnabled(false);
        if (eng::BoxCollider2D* second = skin->Colliders[1].Get()) second->SetEnabled(true);
    }
}

// Overheating passes false, because the wreck must not be handed to gravity.
void MainObject::EndFly(bool dynamic) {
    if (dynamic) SetDynamicBody();
    isLaunch = false;
    // Listeners are called before GameOver and isStart change below.
    SafetyAction::SafeInvoke(LaunchEndAction);
    FlameTween::ForEachActive(Skin.Get(),
                              [](eng::GameObject& flame) { FlameTween::Start(flame, 0.0f, 1.4f); });
    // GameOver set with isStart cleared is the pair UpdateData waits for before it begins the
    // descent.
    GameOver = true;
    isStart = false;
    FadeVolume(FlySource(), 0.0f, 1.4f);
}

void MainObject::BoomActivate() {
    Boom = true;
    SkinBox* skin = Skin.Get();
    if (skin)
        if (eng::ParticleSystem* fire = skin->BoomFireParticle.Get()) fire->gameObject()->SetActive(true);
    if (eng::AudioSource* fly = FlySource()) fly->Stop();
    SoundController::PlaySound(Sounds::BoomRocket, 0.6f);
    for (eng::SpriteRenderer* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>()) {
        // Disabled renderers and those tagged as outline keep their colour.
        if (!r->enabled() || r->gameObject()->CompareTag("Outline")) continue;
        tween::To<eng::Color>(
            r, [r] { return r->material()->color(); }, [r](eng::Color c) { r->material()->SetColor(c); },
            eng::Color::Clear(), 0.15f);
    }
    if (OutsideParameters::SeparationSideRocketsEnable()) {
        SeparationsController::Single()->SeparationPartsStart(true);
    } else if (skin) {
        eng::Handle<eng::GameObject> model = skin->Skin_3D;
        eng::Handle<eng::GameObject> extra = skin->Skin_AdditionalGO;
        // The 0.3 s wait outlasts the 0.15 s colour fade above, so the models go once they are
        // already clear.
        tween::NewSequence(this).AppendInterval(0.3f).AppendCallback([model, extra] {
            if (eng::GameObject* o = model.Get()) o->SetActive(false);
            if (eng::GameObject* o = extra.Get()) o->SetActive(false);
        });
    }
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    AcelleratorManager* throttleManager = AcelleratorManager::Single();
    throttleManager->Enable = false;
    // A throttle tween still running would work against the run-down to zero started below.
    tween::Kill(AcelleratorManager::kAccelSpeed);
    if (eng::ui::Slider* slider = throttleManager->SliderAccelerator.Get())
        tween::To<float>(
            slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, 0.0f,
            2.5f);
    if (RocketBarController* bars = RocketBarController::InitSingle.Get())
        if (eng::ui::CanvasGroup* group = bars->ToAlpha.Get())
            tween::To<float>(
                group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                0.15f);
}

void MainObject::ScaleParachute(float scale) {
    SkinBox* skin = Skin.Get();
    eng::GameObject* parachute = skin ? skin->Parachute.Get() : nullptr;
    if (!parachute) return;
    const float delay = OutsideParameters::TimeToOpenParachute();
    // Serves opening with scale 1 and folding with scale 0, and the configured delay applies to
    // both.
    for (eng::SpriteRenderer* r : parachute->GetComponentsInChildren<eng::SpriteRenderer>())
        tween::NewSequence(r).AppendInterval(delay).Append(tween::Scale(r->transform(), scale, 0.5f));
}

void MainObject::StartDescent() {
    isEnd = true;
    SkinBox* skin = Skin.Get();
    if (!isFaling && skin) {
        // An IsMoveUp skin falls under half the gravity scale of the others.
        if (eng::Rigidbody2D* body = skin->RigidbodyRocket.Get())
            body->SetGravityScale(skin->IsMoveUp ? 0.15f : 0.3f);
        ScaleParachute(1.0f);
    }
    isStart = false;
    GameOver = true;
    isFaling = true;
    const bool newRecord = RecordController::Single()->CheckNewLine();
    if (!OutsideParameters::CollectDownwards() || Boom) {
        // A new record holds the result back 0.7 s longer.
        Invoke("Final", newRecord ? 1.7f : 1.0f, [this] { Final(); });
        if (!Boom) SetCameraFollow(false);
    } else {
        // Runs inside the calling tick: UpdateData tests CollectFalling again right after
        // StartDescent and can move on to the collect phase without waiting.
        Final();
    }
    FinalExplosionButton::Single()->HiddenButton();
}

void MainObject::Final() {
    if (!OutsideParameters::CollectDownwards() || Boom) {
        FinishAfterFall();
        return;
    }
    HandSideController::Single()->ShowHand();
    CollectFalling = true;
    FallFon::Single()->gameObject()->SetActive(false);
    // With _zoomCamera 4.5 the collect phase is seen from 3 units above the standard size.
    TweenCameraSize(Constant::GetMainCamera(), CameraManager::StandartCamera + _zoomCamera / 1.5f, 2.3f);
    // An upper limit for the collect phase, in case the body does not come to rest within 8 s.
    Invoke("FinishAfterFall", 8.0f, [this] { FinishAfterFall(); });
}

void MainObject::Landing() {
    FinishAfterFall();
    if (eng::Camera* camera = Constant::GetMainCamera()) {
        // The zoom tweens of the climb and of Final may still be running and would fight the
        // return to the standard size.
        tween::KillTarget(camera);
        tween::KillTarget(camera->gameObject());
        TweenCameraSize(camera, CameraManager::StandartCamera, 1.0f);
    }
    ScaleParachute(0.0f);
}

void MainObject::FinishAfterFall() {
    // The landing and the 8 s limit both lead here. Whichever comes first cancels the other, and
    // the tick with it, so the result is counted once.
    CancelInvoke();
    CollectFalling = false;
    const std::vector<int32_t>& heights = SkinPlanet::HeightOpen();
    const int32_t next = SkinPlanet::CurrentOpen + 1;
    // On the last entry of the list there is no next one, so reached stays false and the ordinary
    // final window opens.
    const bool reached = next >= 0 && static_cast<size_t>(next) < heights.size() &&
                         _currentHeight >= static_cast<float>(heights[static_cast<size_t>(next)]);
    // The flight's own earnings, without the world base height.
    int32_t h = TruncToInt32(_currentHeight * Constant::ScoreX * WipeController::GetBonusEarning());
    // An explosion leaves about a tenth, with whole hundreds counted: 1234 becomes 12 x 10 = 120.
    if (Boom) h = (h / 100) * 10;
    // An h of 1200 with an earnings upgrade of 50 gives 12 x 150 = 1800. Here the amount is only
    // reported to the event log.
    const int64_t earned =
        TruncToInt64(static_cast<float>(h) / 100.0f * (UpgradeManager::GetEarnings() + 100.0f));
    SocialKit::Get().LogAppEvent(kLevelAchievedEvent, static_cast<float>(earned), {});
    AnalyticEventsController::Send_LevelStageComplete(Boom);
    if (reached) {
        WipeController::Single()->ShowWindowWipe(false);
    } else {
        FinalWindow::Single()->ShowWindow();
    }
    if (!Boom) SetCameraFollow(false);
}

void MainObject::SetAutoStart() {
    isFuelRV = false;
    // Together with the two flags below this takes back what EndFly and StartDescent set, so that
    // Update lifts the rocket again.
    isStart = true;
    GameOver = false;
    isFaling = false;
    eng::ui::Slider* slider = Accelerator.Get();
    if (slider) slider->SetValue(RVFuel::CacheSlider);
    if (SkinBox* skin = Skin.Get())
        if (eng::Rigidbody2D* body = skin->RigidbodyRocket.Get()) body->SetVelocity({0.0f, 0.0f});
    AcelleratorManager* throttleManager = AcelleratorManager::Single();
    throttleManager->Enable = true;
    tween::Kill(AcelleratorManager::kAccelSpeed);
    if (slider) {
        // Nothing may pull the slider down while the restart holds it. A cached throttle of 0.3 is
        // raised to 0.6, one of 0.8 is kept.
        tween::KillTarget(slider);
        if (slider->value() < 0.6f) slider->SetValue(0.6f);
    }
    throttleManager->SetMaxFireSize(1.5f);
    eng::Handle<AcelleratorManager> manager = throttleManager;
    // The boost lasts 1.5 s, after which the accelerator is let go; the id lets other code stop
    // this timer.
    tween::NewSequence(throttleManager)
        .AppendInterval(1.5f)
        .AppendCallback([manager] {
            if (AcelleratorManager* m = manager.Get()) m->DisableAccelerator();
        })
        .SetId(AcelleratorManager::kAutoAccelSpeed);
    if (eng::AudioSource* steam = SteamSource()) {
        tween::KillTarget(steam);
        steam->SetVolume(0.0f);
    }
}

void MainObject::StartExplosion(bool isAuto) {
    isExplosionRV = false;
    // Set before RestartTick, so a rocket that sinks later goes to EndFly in UpdateData and does
    // not start a second automatic explosion.
    isExplosionCompleted = true;
    // Keeps the overheating check in UpdateData from blowing the rocket up during the boost.
    isExplosion = true;
    isStart = true;
    AcelleratorManager* throttleManager = AcelleratorManager::Single();
    throttleManager->SetAcceleratedExplosion();
    throttleManager->SetZeroFireSize();
    SkinBox* skin = Skin.Get();
    if (skin)
        if (eng::GameObject* indicators = skin->Indicators.Get()) indicators->SetActive(false);
    HapticController::UseHaptic(HapticList::ImpactMedium);
    eng::AudioSource* steam = SteamSource();
    // A fade still running would raise the steam volume again after it is set to zero below.
    if (steam) tween::KillTarget(steam);
    if (eng::AudioSource* fly = FlySource()) {
        fly->SetVolume(0.0f);
        // A watched video replays the loop from the roar near its end.
        if (!isAuto) fly->SetTime(9.4f);
    }
    if (steam) {
        steam->SetVolume(0.0f);
        steam->Stop();
    }
    SeparationsController::Single()->SeparationPartsStart(false);
    if (skin) {
        if (eng::ParticleSystem* fire = skin->BoomExplosionFireParticle.Get())
            fire->gameObject()->SetActive(true);
        if (eng::Rigidbody2D* body = skin->RigidbodyRocket.Get()) body->SetVelocity({0.0f, 0.0f});
        // The best height restarts here, so a rocket that had already sunk does not end at once.
        if (eng::GameObject* tracker = skin->HeightTracker.Get())
            _currentHeight = tracker->transform().position().y;
    }
    // Comes after the state and the best height are set, because it runs a tick at once that reads
    // them. UpdateData, when it is the caller, must return right after this method, or it would
    // carry on with old values and schedule a second tick.
    RestartTick();
    SoundController::PlaySound(Sounds::BoomRocket, 0.5f);
}
