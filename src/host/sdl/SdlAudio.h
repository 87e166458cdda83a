#pragma once
// The window host's sound: an SDL audio device fed by the mixer. Without a device the game runs
// silent after one log line.
#include <SDL.h>

#include <memory>
#include <thread>
#include <vector>

#include "host/sdl/AudioMixer.h"

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output device; false (logged once) when there is none.
    bool Open();
    bool isOpen() const { return m_device != 0; }
    // After each frame: hands the engine's sounding voices to the mixer.
    void Update();
    // The app went to the background or came back: the device stops and starts.
    void SetPaused(bool paused);
    void Close();
    // Makes the sounds not made yet on a thread of their own, so that no frame waits for one the
    // first time it plays (the engine's loop at launch took a whole frame and more). Once.
    void SynthesiseAhead();

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID m_device = 0;
    std::unique_ptr<AudioMixer> m_mixer;
    std::vector<eng::AudioVoice> m_voices;
    std::thread m_synthesis;
    bool m_synthesisStarted = false;
};
