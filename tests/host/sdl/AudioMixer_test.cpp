#include "host/sdl/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A ramp clip: sample i is (i + 1) / n, so the mixer's position can be read off its output.
std::shared_ptr<const eng::AudioClip> Ramp(int n) {
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) s[i] = static_cast<float>(i + 1) / n;
    return eng::AudioClip::Create("ramp", std::move(s));
}

eng::AudioVoice Voice(uint64_t id, std::shared_ptr<const eng::AudioClip> clip, float volume = 1.0f,
                      bool loop = false) {
    eng::AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    return v;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, PlaysFromTheEnginePositionAndLoopsOrEnds) {
    auto clip = Ramp(100);
    struct Case {
        bool loop;
        double position;
        float firstSample;  // left channel of the first frame mixed
        float sampleAt150;  // 150 frames on: silence once a one-time clip ran out, else wrapped round
    } cases[] = {{false, 0.0, 0.01f, 0.0f}, {true, 0.0, 0.01f, 0.51f}, {true, 10.0 / 44100.0, 0.11f, 0.61f}};
    for (const Case& c : cases) {
        AudioMixer m(44100);
        auto v = Voice(1, clip, 1.0f, c.loop);
        v.position = c.position;
        m.SetVoices({v});
        const auto out = Mix(m, 200);
        EXPECT_NEAR(out[0], c.firstSample, 1e-4f) << "loop " << c.loop;
        EXPECT_FLOAT_EQ(out[0], out[1]) << "both channels carry the mono clip";
        EXPECT_NEAR(out[300], c.sampleAt150, 1e-4f) << "loop " << c.loop;
    }
}

TEST(AudioMixer, VolumePitchAndSeekFollowTheEngine) {
    auto clip = Ramp(1000);
    AudioMixer m(44100);
    auto v = Voice(7, clip, 0.5f);
    m.SetVoices({v});
    auto out = Mix(m, 10);
    EXPECT_NEAR(out[0], 0.001f * 0.5f, 1e-5f);
    // Twice the pitch: two clip samples a frame.
    v.pitch = 2.0f;
    v.volume = 1.0f;
    m.SetVoices({v});
    out = Mix(m, 2000);  // long enough for the volume glide to settle
    // A seek jumps the cursor; the same seek count again does not.
    v.pitch = 1.0f;
    v.seekCount = 1;
    v.position = 500.0 / 44100.0;
    m.SetVoices({v});
    out = Mix(m, 4);
    EXPECT_NEAR(out[0], 0.501f, 1e-4f);
    EXPECT_NEAR(out[2], 0.502f, 1e-4f);
    m.SetVoices({v});
    out = Mix(m, 1);
    EXPECT_NEAR(out[0], 0.505f, 1e-4f) << "no second jump for the same seek";
}

TEST(AudioMixer, AVoiceThatStopsFadesOutWithoutAClickAndAFinishedOneShotIsNotRestarted) {
    std::vector<float> ones(44100, 1.0f);
    auto clip = eng::AudioClip::Create("ones", ones);
    AudioMixer m(44100);
    m.SetVoices({Voice(3, clip, 1.0f, true)});
    Mix(m, 100);
    m.SetVoices({});
    const auto out = Mix(m, 1000);
    EXPECT_GT(out[0], 0.5f) << "the fade starts where the sound was";
    for (int i = 1; i < 1000; ++i) ASSERT_LE(out[2 * i], out[2 * (i - 1)] + 1e-6f) << "frame " << i;
    EXPECT_EQ(out[2 * 999], 0.0f);
    EXPECT_EQ(m.activeVoices(), 0u);

    // A one-shot that ran out while the engine still lists it stays silent.
    auto shortClip = Ramp(10);
    m.SetVoices({Voice(4, shortClip)});
    Mix(m, 20);
    m.SetVoices({Voice(4, shortClip)});
    const auto after = Mix(m, 20);
    for (float s : after) EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, ManyLoudVoicesBendInsteadOfClipping) {
    std::vector<float> ones(1000, 1.0f);
    auto clip = eng::AudioClip::Create("ones", ones);
    AudioMixer m(44100);
    std::vector<eng::AudioVoice> voices;
    for (uint64_t i = 1; i <= 6; ++i) voices.push_back(Voice(i, clip));
    m.SetVoices(voices);
    const auto out = Mix(m, 10);
    for (float s : out) {
        EXPECT_LE(s, 1.0f);
        EXPECT_GT(s, 0.9f);
    }
}

}  // namespace
