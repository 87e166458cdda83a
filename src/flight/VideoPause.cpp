/*
 * Stops and restarts the flight around a video. The calls form a pair: the caller keeps the value
 * Pause returns and hands it to Resume, since nothing is stored here.
 */
#include "flight/VideoPause.h"

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "flight/SkinBox.h"
#include "services/SoundController.h"

namespace tween = eng::tween;

bool VideoPause::Pause() {
    // Read before the next line overwrites it, otherwise Resume would have nothing to restore.
    const bool cached = tween::DefaultUnscaled();
    tween::SetDefaultUnscaled(false);
    SoundController* sounds = SoundController::Single();
    if (eng::AudioSource* fly = sounds->FlyAudioSource.Get()) fly->Pause();
    if (eng::AudioSource* steam = sounds->SteamSoundSource.Get()) steam->Pause();
    if (MainObject* rocket = MainObject::Single()) {
        rocket->isPause = true;
        rocket->SetKinematicBody();
        // The body's remaining speed is cleared as well, so it does not carry on with its old
        // motion.
        if (SkinBox* skin = rocket->Skin.Get())
            if (eng::Rigidbody2D* body = skin->RigidbodyRocket.Get()) body->SetVelocity({0.0f, 0.0f});
    }
    eng::Time::SetTimeScale(0.0f);
    return cached;
}

void VideoPause::Resume(bool cachedDefault) {
    tween::SetDefaultUnscaled(cachedDefault);
    SoundController* sounds = SoundController::Single();
    // A paused source resumes; one that was not playing starts.
    if (eng::AudioSource* fly = sounds->FlyAudioSource.Get()) fly->Play();
    if (eng::AudioSource* steam = sounds->SteamSoundSource.Get()) steam->Play();
    if (MainObject* rocket = MainObject::Single()) rocket->isPause = false;
    // The scale is set to 1 outright, not to a value remembered from before the pause.
    eng::Time::SetTimeScale(1.0f);
}
