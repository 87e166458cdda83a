#pragma once
// The window host's software mixer. The main thread hands it the voices that sound after each
// frame (eng::AudioMixerView); the audio thread mixes them into stereo float samples. Each voice
// keeps its own cursor, keyed by the voice id: it starts at the engine's position, runs on by
// itself, and jumps only when the engine seeks. Volume changes glide over a few milliseconds and
// a voice that stops sounding fades out, so nothing clicks.
//
// Not thread-safe by itself: the caller serialises SetVoices and Mix (the SDL device does it with
// its audio lock).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

class AudioMixer {
public:
    explicit AudioMixer(int outputRate = eng::AudioClip::kFrequency);

    // The voices that sound now, as the engine reports them. Voices missing from the list fade out.
    void SetVoices(const std::vector<eng::AudioVoice>& voices);
    // Writes `frames` interleaved stereo frames (left, right) into `out`, replacing what is there.
    void Mix(float* out, int frames);

    int outputRate() const { return m_rate; }
    void SetMasterVolume(float v) { m_master = v; }
    // Voices still mixed, fading ones included.
    size_t activeVoices() const { return m_voices.size(); }

private:
    struct Voice {
        uint64_t id = 0;
        uint32_t seekCount = 0;
        std::shared_ptr<const eng::AudioClip> clip;
        double cursor = 0.0;  // in clip samples
        float gain = 0.0f;    // what is played now
        float target = 0.0f;  // where the gain glides to
        float pitch = 1.0f;
        bool loop = false;
        bool listed = false;  // in the latest SetVoices
        bool ended = false;   // a one-time clip ran out
    };

    int m_rate;
    float m_master = 1.0f;
    float m_glidePerSample;
    std::vector<Voice> m_voices;
};
