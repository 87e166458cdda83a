#pragma once
// The game's sound effects and the two loops other parts drive. Every one-shot effect plays on
// MainAudioSource at the caller's volume, so the latest call's volume also reaches effects still
// sounding there. The stored switch "SoundOn" (1 = on; a missing key reads off) is applied on the
// first frame after every scene load and whenever the settings window asks.
#include <memory>

#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "frame/MonoSingleton.h"

// Sound effects, by the values the callers pass.
enum class Sounds : int {
    BoomRocket = 0,
    NewRecord = 1,
    WinBot = 2,
    PurchaseSound = 3,
    Unavail = 4,
    FinalWindow = 5,
    Button = 6,
    GetPrise = 7,
    BackSound = 8,
    SteamSound = 9,
    OpenVip = 10,
    CarFly = 11,
};

class SoundController : public MonoSingleton<SoundController> {
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;

    // Every one-shot effect plays here.
    eng::Handle<eng::AudioSource> MainAudioSource;
    // The engine loop: the rocket plays, fades and stops it; in-flight videos pause it.
    eng::Handle<eng::AudioSource> FlyAudioSource;
    // The steam loop: the steam effect drives it and tests the sound switch itself.
    eng::Handle<eng::AudioSource> SteamSoundSource;

    // One clip per kind of the same name; there is none for SteamSound.
    Clip BoomRocket;
    Clip NewRecord;
    Clip WinBot;
    Clip PurchaseSound;
    Clip Unavail;
    Clip FinalWindow;
    Clip Button;
    Clip GetPrise;
    Clip BackSound;
    Clip OpenVip;
    Clip CarFly;

    // The sound switch as last applied.
    bool _soundOn = false;

    void Start() override;

    // Re-reads "SoundOn" and switches the main and fly sources on or off with it; the steam source
    // is left to the steam effect.
    void RefreshSetting();

    // Plays one effect at `volume` (0..1) on the main source; nothing while the switch is off.
    // SteamSound and values outside the kinds play nothing, though the volume is still applied.
    static void PlaySound(Sounds kind, float volume);

    // The clip of a kind, or nullptr.
    const Clip& ClipFor(Sounds kind) const;
};
