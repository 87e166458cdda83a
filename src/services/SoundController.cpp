/*
 * Plays one-shot effects and applies the stored sound switch. RefreshSetting copies the switch
 * into _soundOn, and PlaySound tests that copy, so a change in the store has no effect until the
 * next refresh.
 */
#include "services/SoundController.h"

#include "data/StoreKeys.h"
#include "engine/Store.h"

void SoundController::Start() { RefreshSetting(); }

void SoundController::RefreshSetting() {
    _soundOn = eng::Store::GetInt(StoreKeys::SoundOn) == 1;
    // A missing source is skipped: a scene may leave one out.
    if (eng::AudioSource* main = MainAudioSource.Get()) main->SetEnabled(_soundOn);
    if (eng::AudioSource* fly = FlyAudioSource.Get()) fly->SetEnabled(_soundOn);
}

void SoundController::PlaySound(Sounds kind, float volume) {
    SoundController* self = Single();
    // Off until the first refresh, so effects asked for before Start has run are silent.
    if (!self->_soundOn) return;
    eng::AudioSource* main = self->MainAudioSource.Get();
    if (!main) return;
    main->SetVolume(volume);
    // A kind without a clip gives a null pointer, which skips the play.
    if (const Clip& clip = self->ClipFor(kind)) main->PlayOneShot(clip);
}

const SoundController::Clip& SoundController::ClipFor(Sounds kind) const {
    // Static because a reference to it is returned; a local one would be gone by then.
    static const Clip kNone;
    switch (kind) {
        case Sounds::BoomRocket:
            return BoomRocket;
        case Sounds::NewRecord:
            return NewRecord;
        case Sounds::WinBot:
            return WinBot;
        case Sounds::PurchaseSound:
            return PurchaseSound;
        case Sounds::Unavail:
            return Unavail;
        case Sounds::FinalWindow:
            return FinalWindow;
        case Sounds::Button:
            return Button;
        case Sounds::GetPrise:
            return GetPrise;
        case Sounds::BackSound:
            return BackSound;
        case Sounds::OpenVip:
            return OpenVip;
        case Sounds::CarFly:
            return CarFly;
        case Sounds::SteamSound:
            break;
    }
    return kNone;
}
