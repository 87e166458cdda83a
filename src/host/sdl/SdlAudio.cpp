#include "host/sdl/SdlAudio.h"

#include <dlfcn.h>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace {

// ALSA writes its own errors straight to stderr (eight lines on a machine without a sound card)
// before SDL hands us the reason; the game says it in one line of its own. SDL loads the library
// at run time, so its error handler is set the same way, in the very library SDL will use.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept open: the handler must stay in place for as long as SDL uses the library.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
}

}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open() {
    if (m_device) return true;
    SilenceAlsaErrors();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::Log::Info(std::string("No audio device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = eng::AudioClip::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Any rate is fine (the mixer resamples), the format and channel count are ours.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m_device) {
        eng::Log::Info(std::string("No audio device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    m_mixer = std::make_unique<AudioMixer>(have.freq);
    m_voices.reserve(64);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudio::Update() {
    if (!m_device) return;
    eng::AudioMixerView::CollectVoices(m_voices);
    SDL_LockAudioDevice(m_device);
    m_mixer->SetVoices(m_voices);
    SDL_UnlockAudioDevice(m_device);
}

void SdlAudio::SetPaused(bool paused) {
    if (m_device) SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

void SdlAudio::SynthesiseAhead() {
    if (!m_device || m_synthesisStarted) return;
    m_synthesisStarted = true;
    // The list is taken here: the registry belongs to the game's thread. Each clip makes its
    // samples once, whichever thread asks first.
    m_synthesis = std::thread([clips = eng::AudioClip::Deferred()] {
        for (const auto& clip : clips) clip->sampleCount();
    });
}

void SdlAudio::Close() {
    if (m_synthesis.joinable()) m_synthesis.join();
    if (!m_device) return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_mixer.reset();
    // The voices hold clips; drop them with the device.
    m_voices.clear();
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->m_mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
