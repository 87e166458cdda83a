// The game's sound clips, synthesised at start: short effects from tones, noise and envelopes, and
// two seamless loops (the engine's roar and the steam hiss). Everything is deterministic: the
// noise comes from a fixed-seed generator, so a clip sounds the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "scene/art/Art.h"
#include "scene/art/ArtNames.h"

namespace art {
namespace {

constexpr float kRate = static_cast<float>(eng::AudioClip::kFrequency);
constexpr float kTau = 6.28318530718f;

class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1u) {}
    // White noise in [-1, 1].
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_state;
};

struct LowPass {
    float y = 0.0f;
    float cutoff = -1.0f;
    float a = 0.0f;
    // `hz`: the cutoff frequency; the coefficient is worked out again only when it changes.
    float Step(float x, float hz) {
        if (hz != cutoff) {
            cutoff = hz;
            a = 1.0f - std::exp(-kTau * hz / kRate);
        }
        y += a * (x - y);
        return y;
    }
};

size_t Samples(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}

// Attack then exponential decay, 0..1.
float Envelope(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A soft-edged square-ish tone: a sine with a little of its odd harmonics, friendlier than a square.
float Tone(float phase) {
    return std::sin(phase) + 0.25f * std::sin(3 * phase) + 0.1f * std::sin(5 * phase);
}

// A bell: a few inharmonic partials that die away at different speeds.
float Bell(float freq, float t) {
    return std::sin(kTau * freq * t) * std::exp(-t * 5.0f) +
           0.5f * std::sin(kTau * freq * 2.76f * t) * std::exp(-t * 9.0f) +
           0.25f * std::sin(kTau * freq * 5.4f * t) * std::exp(-t * 14.0f);
}

void Normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

// Fades the first and last few milliseconds so a clip never starts or stops with a click.
void Declick(std::vector<float>& s, float seconds = 0.004f) {
    const size_t n = std::min(s.size() / 2, Samples(seconds));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / n;
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// Notes played one after another, each `step` seconds after the last, ringing for `ring` seconds.
std::vector<float> Arpeggio(const std::vector<float>& freqs, float step, float ring, float length,
                            bool bell) {
    std::vector<float> s(Samples(length), 0.0f);
    for (size_t n = 0; n < freqs.size(); ++n) {
        const size_t start = Samples(step * n);
        for (size_t i = start; i < s.size(); ++i) {
            const float t = (i - start) / kRate;
            if (t > ring * 4) break;
            s[i] += bell ? Bell(freqs[n], t) * 0.6f : Tone(kTau * freqs[n] * t) * Envelope(t, 0.005f, ring);
        }
    }
    Normalise(s, 0.8f);
    Declick(s);
    return s;
}

std::vector<float> BoomRocket() {
    std::vector<float> s(Samples(1.6f));
    Noise noise(11);
    LowPass lp, lp2;
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        const float cutoff = 2400.0f * std::exp(-t * 3.0f) + 120.0f;
        const float rumble = lp2.Step(lp.Step(noise.Next(), cutoff), cutoff * 1.5f);
        phase += kTau * (70.0f * std::exp(-t * 2.0f) + 28.0f) / kRate;
        const float thump = std::sin(phase) * std::exp(-t * 4.0f);
        s[i] = (rumble * 2.2f + thump) * Envelope(t, 0.004f, 0.45f);
    }
    Normalise(s, 0.9f);
    Declick(s);
    return s;
}

std::vector<float> Purchase() {
    std::vector<float> s(Samples(0.7f), 0.0f);
    Noise noise(5);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        float v = 0.0f;
        if (t < 0.03f) v += noise.Next() * (1.0f - t / 0.03f) * 0.5f;  // the drawer's clack
        v += Bell(1318.5f, t) * 0.6f;
        if (t > 0.08f) v += Bell(1760.0f, t - 0.08f) * 0.7f;
        s[i] = v;
    }
    Normalise(s, 0.75f);
    Declick(s);
    return s;
}

std::vector<float> Unavail() {
    std::vector<float> s(Samples(0.42f), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        const float f = t < 0.18f ? 233.0f : 185.0f;
        const float local = t < 0.18f ? t : t - 0.18f;
        const float sq = std::sin(kTau * f * t) > 0 ? 1.0f : -1.0f;
        s[i] = (0.55f * sq + 0.45f * std::sin(kTau * f * t)) * Envelope(local, 0.004f, 0.09f);
    }
    LowPass lp;
    for (float& v : s) v = lp.Step(v, 1800.0f);
    Normalise(s, 0.6f);
    Declick(s);
    return s;
}

std::vector<float> ButtonClick() {
    std::vector<float> s(Samples(0.08f));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        phase += kTau * (1100.0f * std::exp(-t * 30.0f) + 420.0f) / kRate;
        s[i] = std::sin(phase) * Envelope(t, 0.001f, 0.018f);
    }
    Normalise(s, 0.7f);
    Declick(s, 0.001f);
    return s;
}

std::vector<float> CoinPickup() {
    std::vector<float> s(Samples(0.32f), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        const float f = t < 0.06f ? 987.8f : 1318.5f;
        const float local = t < 0.06f ? t : t - 0.06f;
        s[i] = Tone(kTau * f * t) * (t < 0.06f ? 0.8f : Envelope(local, 0.002f, 0.08f));
    }
    Normalise(s, 0.7f);
    Declick(s);
    return s;
}

std::vector<float> Whoosh(float length, float from, float to, uint32_t seed) {
    std::vector<float> s(Samples(length));
    Noise noise(seed);
    LowPass lp, hp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        const float k = t / length;
        const float cutoff = from + (to - from) * k;
        const float band = lp.Step(noise.Next(), cutoff);
        const float high = band - hp.Step(band, cutoff * 0.35f);
        s[i] = high * std::sin(3.14159f * k);
    }
    Normalise(s, 0.6f);
    Declick(s);
    return s;
}

std::vector<float> StageDetach() {
    std::vector<float> s = Whoosh(0.7f, 3000.0f, 600.0f, 23);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        phase += kTau * (160.0f * std::exp(-t * 8.0f) + 60.0f) / kRate;
        s[i] = s[i] * 0.7f + std::sin(phase) * Envelope(t, 0.002f, 0.07f);
    }
    Normalise(s, 0.75f);
    Declick(s);
    return s;
}

std::vector<float> OpenVip() {
    std::vector<float> s =
        Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f, 1568.0f}, 0.07f, 0.35f, 1.3f, true);
    Noise noise(31);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        // A glittering tail: sparse ticks of noise.
        const float n = noise.Next();
        if (n > 0.985f) s[i] += 0.25f * std::exp(-t * 2.0f);
    }
    Normalise(s, 0.75f);
    Declick(s);
    return s;
}

// Makes a loop seamless: the clip's last `overlap` seconds are faded into its start and cut off.
std::vector<float> CrossfadeLoop(std::vector<float> s, float overlap) {
    const size_t n = Samples(overlap);
    if (s.size() <= 2 * n) return s;
    const size_t body = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / n;
        // Equal-power crossfade between the tail and the head.
        s[i] = s[i] * std::sin(g * 1.5707963f) + s[body + i] * std::cos(g * 1.5707963f);
    }
    s.resize(body);
    return s;
}

std::vector<float> FlyLoop() {
    const float overlap = 0.5f;
    std::vector<float> s(Samples(static_cast<float>(kFlyLoopSeconds) + overlap));
    Noise noise(77);
    LowPass lpA, lpB, lpC, hiss;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        const float n = noise.Next();
        // A deep roar with a slow flutter, a mid crackle and a thin hiss of the exhaust. The flutter
        // periods divide the loop's length, so the loop point falls on the same phase.
        const float flutter = 1.0f + 0.18f * std::sin(kTau * t / 1.5f) + 0.08f * std::sin(kTau * t / 0.4f);
        const float roar = lpB.Step(lpA.Step(n, 180.0f), 240.0f) * 6.0f * flutter;
        const float mid = (lpC.Step(n, 900.0f) - lpA.y) * 1.4f;
        const float high = (n - hiss.Step(n, 3500.0f)) * 0.08f;
        s[i] = roar + mid + high;
    }
    s = CrossfadeLoop(std::move(s), overlap);
    Normalise(s, 0.7f);
    return s;
}

std::vector<float> SteamLoop() {
    const float overlap = 0.3f;
    std::vector<float> s(Samples(3.0f + overlap));
    Noise noise(91);
    LowPass lp, hp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        const float n = noise.Next();
        const float band = lp.Step(n, 6500.0f);
        const float high = band - hp.Step(band, 1800.0f);
        s[i] = high * (0.85f + 0.15f * std::sin(kTau * t / 0.75f));
    }
    s = CrossfadeLoop(std::move(s), overlap);
    Normalise(s, 0.5f);
    return s;
}

const char* const kClipNames[] = {kClipBoomRocket, kClipNewRecord,   kClipWinBot, kClipPurchaseSound,
                                  kClipUnavail,    kClipFinalWindow, kClipButton, kClipGetPrise,
                                  kClipBackSound,  kClipOpenVip,     kClipCarFly, kClipFlyLoop,
                                  kClipSteamLoop};

}  // namespace

const char* const* ClipNames(int* count) {
    *count = static_cast<int>(std::size(kClipNames));
    return kClipNames;
}

void RegisterClips() {
    // Deferred: only a host with a sound device plays the samples, and the headless host never
    // asks for them.
    using eng::AudioClip;
    AudioClip::GetOrDefer(kClipBoomRocket, BoomRocket);
    AudioClip::GetOrDefer(kClipNewRecord, [] {
        return Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.11f, 0.22f, 1.1f, false);
    });
    AudioClip::GetOrDefer(kClipWinBot, [] {
        return Arpeggio({1318.5f, 1975.5f}, 0.07f, 0.09f, 0.4f, false);
    });
    AudioClip::GetOrDefer(kClipPurchaseSound, Purchase);
    AudioClip::GetOrDefer(kClipUnavail, Unavail);
    AudioClip::GetOrDefer(kClipFinalWindow, [] {
        return Arpeggio({392.0f, 493.88f, 587.33f, 783.99f}, 0.05f, 0.5f, 1.4f, true);
    });
    AudioClip::GetOrDefer(kClipButton, ButtonClick);
    AudioClip::GetOrDefer(kClipGetPrise, CoinPickup);
    AudioClip::GetOrDefer(kClipBackSound, [] { return Whoosh(0.32f, 600.0f, 4200.0f, 17); });
    AudioClip::GetOrDefer(kClipOpenVip, OpenVip);
    AudioClip::GetOrDefer(kClipCarFly, StageDetach);
    AudioClip::GetOrDefer(kClipFlyLoop, FlyLoop);
    AudioClip::GetOrDefer(kClipSteamLoop, SteamLoop);
}

}  // namespace art
