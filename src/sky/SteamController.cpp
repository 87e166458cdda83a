/*
 * Drives a particle system and a shared audio source from the temperature bar. Start records the
 * particle values as full-strength references and derives the threshold and the speed boost from
 * the speed level. The launch event applies resting values, shows the steam and joins the update
 * loop, where each frame sets the steam, starts or stops the hiss and eases its volume.
 */
#include "sky/SteamController.h"

#include <algorithm>

#include "data/OutsideParameters.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "flight/MainObject.h"
#include "flight/RocketBarController.h"
#include "frame/UpdateManager.h"
#include "services/SoundController.h"
#include "sky/SkyInputs.h"

namespace {

eng::AudioSource* SteamSource() {
    return SoundController::Single()->SteamSoundSource.Get();
}

// Rates, sizes and lifetimes below 0 mean none, as the particle system reads them.
float NotNegative(float v) {
    return std::max(0.0f, v);
}

}  // namespace

// With a threshold of 0.4, a temperature of 0.6 gives 0.5. The threshold must be below 0.8, which
// ChangeSteam checks before calling.
float SteamController::SteamShare(float v, float minimumTemp) {
    return std::min(1.0f, (v - minimumTemp) / (0.8f - minimumTemp));
}

// With a threshold of 0.4, a full bar gives 0.6 / 1.25 = 0.48. Below the threshold the target is
// negative.
float SteamController::VolumeTarget(float t, float minimumTemp) {
    const float divisor = 1.65f - minimumTemp;
    if (divisor <= 0.0f) return 0.0f;
    return (t - minimumTemp) / divisor;
}

void SteamController::Start() {
    MainObject::LaunchBeganAction.Add(this, &SteamController::LaunchBegun);
    _minimumTemp = OutsideParameters::SteamEffects();
    _size = {0.0f, 0.0f};
    _lifeTime = {0.0f, 0.0f};
    if (const eng::ParticleSystem* steam = SteamParticle.Get()) {
        _countParticle = steam->emission().rateOverTime.constant();
        _startSpeenUp = steam->main().startSize.constantMin;
        _startSpeenDown = steam->main().startSize.constantMax;
        _startLifeTimeUp = steam->main().startLifetime.constantMin;
        _startLifeTimeDown = steam->main().startLifetime.constantMax;
        _startSpeedSimulated = steam->main().simulationSpeed;
    }
    const float x = SkyInputs::SpeedLevel();
    // Extra simulation speed at full steam: level 25 gives 0.55, and from level 50 it stays at
    // 1.1.
    _speed = std::min(1.0f, x / 50.0f) * 1.1f;
    if (eng::AudioSource* source = SteamSource()) source->SetVolume(0.0f);
    // Added to the threshold read above: level 10 raises it by 0.05, and from level 20 the rise
    // stays at 0.1.
    _minimumTemp += std::min(1.0f, x / 20.0f) * 0.1f;
}

void SteamController::OnDestroy() {
    UpdateManager::UpdateThis.Remove(this, &SteamController::UpdateThis);
}

void SteamController::ChangeSteam(float v) {
    eng::ParticleSystem* steam = SteamParticle.Get();
    if (!steam) return;
    if (0.8f - _minimumTemp <= 0.0f) {
        // A threshold at or above full steam leaves no range: the steam rests.
        _size = {0.0f, 0.0f};
        _lifeTime = {0.0f, 0.0f};
        steam->main().simulationSpeed = _startSpeedSimulated;
        steam->emission().rateOverTime = eng::MinMaxCurve(0.0f);
    } else {
        const float f = SteamShare(v, _minimumTemp);
        const float g = 1.0f - f;
        steam->main().simulationSpeed = NotNegative(_startSpeedSimulated + _speed * f);
        // The rate falls half as fast as the share: full at share 1, half at 0, none at -1. Size
        // and lifetime follow the share directly and are already 0 at share 0.
        steam->emission().rateOverTime =
            eng::MinMaxCurve(NotNegative(_countParticle - 0.5f * _countParticle * g));
        _size = {NotNegative(_startSpeenUp * f), NotNegative(_startSpeenDown * f)};
        _lifeTime = {NotNegative(_startLifeTimeUp * f), NotNegative(_startLifeTimeDown * f)};
    }
    steam->main().startSize = eng::MinMaxCurve(_size.x, _size.y);
    steam->main().startLifetime = eng::MinMaxCurve(_lifeTime.x, _lifeTime.y);
}

void SteamController::LaunchBegun() {
    _soundOn = eng::Store::GetInt(StoreKeys::SoundOn, 0) == 1;
    // Applied before the object is activated, so the steam does not appear at its recorded full
    // strength.
    ChangeSteam(0.0f);
    if (eng::ParticleSystem* steam = SteamParticle.Get()) steam->gameObject()->SetActive(true);
    MainObject::LaunchBeganAction.Remove(this, &SteamController::LaunchBegun);
    if (RocketBarController* bars = RocketBarController::InitSingle.Get()) _temperatureSlider = bars->BarTemp;
    UpdateManager::UpdateThis.Add(this, &SteamController::UpdateThis);
}

void SteamController::UpdateThis() {
    const eng::ui::Slider* bar = _temperatureSlider.Get();
    const float t = bar ? bar->value() : 0.0f;
    const bool exploded = SkyInputs::Exploded();
    eng::AudioSource* source = SteamSource();
    // The sound flag guards the hiss alone; the steam is updated with the sound off too.
    if (t >= _minimumTemp && !exploded) {
        ChangeSteam(t);
        if (!_on && _soundOn) {
            _on = true;
            if (source) source->Play();
        }
    } else if (_soundOn && _on && source && source->volume() <= 0.05f) {
        _on = false;
        source->Stop();
    }
    if (_on && _soundOn && source) {
        const float target = SkyInputs::FinalExplosion() ? 0.0f : VolumeTarget(t, _minimumTemp);
        const float volume = source->volume();
        // Closes a share of the gap each frame, 6% for a frame of 0.02 s; the clamp keeps a long
        // frame from overshooting the target.
        source->SetVolume(volume + (target - volume) * eng::Clamp01(3.0f * eng::Time::DeltaTime()));
    }
    eng::ParticleSystem* steam = SteamParticle.Get();
    // Hiding the object makes this condition false, so the block does not repeat each frame.
    if (exploded && steam && steam->gameObject()->activeSelf()) {
        if (_soundOn && source) source->Stop();
        steam->gameObject()->SetActive(false);
    }
}
