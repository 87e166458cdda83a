#include "host/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {
// A full-volume change takes this long; short enough to follow the engine, long enough not to click.
constexpr float kGlideSeconds = 0.006f;
}  // namespace

AudioMixer::AudioMixer(int outputRate)
    : m_rate(outputRate > 0 ? outputRate : eng::AudioClip::kFrequency),
      m_glidePerSample(1.0f / (kGlideSeconds * static_cast<float>(m_rate))) {
    m_voices.reserve(32);
}

void AudioMixer::SetVoices(const std::vector<eng::AudioVoice>& voices) {
    for (Voice& v : m_voices) v.listed = false;
    for (const eng::AudioVoice& in : voices) {
        if (!in.clip || in.clip->sampleCount() == 0) continue;
        auto it =
            std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == in.id; });
        if (it == m_voices.end()) {
            Voice v;
            v.id = in.id;
            v.seekCount = in.seekCount;
            v.clip = in.clip;
            v.cursor = in.position * in.clip->frequency();
            // A fresh voice starts at its volume at once: a fade-in would blunt every effect's attack.
            v.gain = in.volume;
            m_voices.push_back(std::move(v));
            it = m_voices.end() - 1;
        } else if (it->seekCount != in.seekCount) {
            it->seekCount = in.seekCount;
            it->cursor = in.position * in.clip->frequency();
            it->ended = false;
        }
        it->listed = true;
        it->target = in.volume;
        it->pitch = in.pitch;
        it->loop = in.loop;
    }
    for (Voice& v : m_voices)
        if (!v.listed) v.target = 0.0f;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (Voice& v : m_voices) {
        if (v.ended) continue;
        const std::span<const float> s = v.clip->samples();
        const double length = static_cast<double>(s.size());
        const double step = v.pitch * v.clip->frequency() / static_cast<double>(m_rate);
        for (int i = 0; i < frames; ++i) {
            if (v.gain != v.target) {
                const float d = v.target - v.gain;
                v.gain = std::fabs(d) <= m_glidePerSample
                             ? v.target
                             : v.gain + (d > 0 ? m_glidePerSample : -m_glidePerSample);
            }
            if (v.cursor >= length) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                v.cursor = std::fmod(v.cursor, length);
            }
            // Linear interpolation between neighbouring samples (the next one wraps on a loop).
            const size_t a = static_cast<size_t>(v.cursor);
            const size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
            const float frac = static_cast<float>(v.cursor - static_cast<double>(a));
            const float sample = (s[a] + (s[b] - s[a]) * frac) * v.gain * m_master;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v.cursor += step;
        }
    }
    // Soft limit: many loud voices at once bend instead of clipping hard.
    for (int i = 0; i < frames * 2; ++i) {
        const float x = out[i];
        out[i] =
            std::fabs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
    }
    // Voices that left the engine's list are done once they ran out or faded to silence. A voice
    // that ran out while the engine still lists it stays (silent), so it is not started again.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const Voice& v) { return !v.listed && (v.ended || v.gain == 0.0f); }),
                   m_voices.end());
}
