/*
 * Checks audio playback without listening to it, through source positions and the list of voices
 * the mixer view reports. Tone makes the clips, Make puts one on a source that stays silent until
 * told to play, and Frames moves playback on. The later tests turn to the clips themselves: repair
 * of bad samples, lookup by name and synthesis put off until first use. Clips registered by name
 * are shared through AudioClip, so the fixture clears them after each test.
 */
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

namespace eng::test {
namespace {

std::shared_ptr<const AudioClip> Tone(const char* name, double seconds) {
    // The cast drops a part sample, which at 44100 samples a second shortens the clip by less than
    // 0.00003 s, below the tolerances used here.
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kFrequency));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::Create(name, std::move(s));
}

class AudioSourceTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        // The registry would otherwise outlive the test, and GetOrCreate or GetOrDefer would
        // return an older clip of the same name without running the new synthesiser.
        AudioClip::ClearRegistry();
    }
    static AudioSource* Make(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        // The callback captures the parameters by reference, so it has to run before Make returns.
        // Setting playOnAwake here means it is already off when the source wakes.
        return GameObject::Create("source")->AddComponent<AudioSource>([&](AudioSource& s) {
            s.SetPlayOnAwake(false);
            s.SetClip(clip);
            s.SetLoop(loop);
        });
    }
};

TEST_F(AudioSourceTest, PlayPauseUnPauseAndStopMoveThePosition) {
    AudioSource* s = Make(Tone("fly", 2.0));
    s->Play();
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);

    // The scale stays at zero for the rest of this test, so the later positions also depend on
    // real time.
    Time::SetTimeScale(0.0f);  // sound runs on real time
    Frames(15);
    EXPECT_NEAR(s->time(), 0.75f, 1e-4f);

    s->Pause();
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), 0.75f, 1e-4f);
    s->UnPause();
    Frames(15);
    EXPECT_NEAR(s->time(), 1.0f, 1e-4f);

    // Play on a paused source resumes; on a playing one it starts over.
    s->Pause();
    // Resumes at 1.0 s, and six frames add 0.1 s.
    s->Play();
    Frames(6);
    EXPECT_NEAR(s->time(), 1.1f, 1e-4f);
    s->Play();
    Frames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frames(10);
    EXPECT_EQ(s->time(), 0.0f);

    // A seek before playing sets where the clip starts.
    s->SetTime(1.5f);
    s->Play();
    Frames(6);
    EXPECT_NEAR(s->time(), 1.6f, 1e-4f);
}

TEST_F(AudioSourceTest, ClipsEndOrLoopAndPitchScalesTheRate) {
    AudioSource* once = Make(Tone("once", 0.3));
    AudioSource* looped = Make(Tone("loop", 0.3), true);
    looped->SetPitch(2.0f);
    once->Play();
    looped->Play();
    Frames(15);
    // 15 frames are 0.25 s, which at pitch 2 plays 0.5 s of sound; one wrap of the 0.3 s clip
    // leaves 0.2 s.
    EXPECT_NEAR(looped->time(), 0.5f - 0.3f, 1e-4f);
    Frames(2);  // 0.283 s
    EXPECT_TRUE(once->isPlaying());
    Frames(2);  // 0.317 s
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    Frames(41);  // 1 s at twice the rate
    EXPECT_TRUE(looped->isPlaying());
    // Two seconds of sound wrap six times (1.8 s) and leave 0.2 s. Rounding in the clip length
    // counts once per wrap, so the tolerance is wider here.
    EXPECT_NEAR(looped->time(), std::fmod(2.0f, 0.3f), 1e-3f);
}

TEST_F(AudioSourceTest, SeeksWrapOrHoldAtTheEnd) {
    LogCapture log;
    AudioSource* fly = Make(Tone("fly", 2.0));
    fly->Play();
    Frames(1);
    fly->SetTime(9.4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "past the end of 'fly'"));
    // A source that does not loop is held at its end, and the next frame then finishes it.
    EXPECT_FLOAT_EQ(fly->time(), 2.0f);
    Frames(1);
    EXPECT_FALSE(fly->isPlaying());

    AudioSource* loop = Make(Tone("loop", 2.0), true);
    loop->SetTime(9.4f);
    // A looping source wraps instead: 9.4 - 4 * 2.0 = 1.4.
    EXPECT_NEAR(loop->time(), 1.4f, 1e-4f);
    loop->SetTime(-1.0f);
    EXPECT_EQ(loop->time(), 0.0f);
    // NaN fails every ordered comparison, so a plain range clamp could let it through; it has to
    // end up at the start like a negative time.
    loop->SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(loop->time(), 0.0f);

    loop->SetVolume(1.7f);
    EXPECT_EQ(loop->volume(), 1.0f);
    loop->SetVolume(-0.2f);
    EXPECT_EQ(loop->volume(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsShareVolumeAndPauseAndFinishOnTheirOwn) {
    AudioSource* main = Make(Tone("music", 5.0));
    main->SetVolume(0.8f);
    main->PlayOneShot(Tone("coin", 0.25), 0.5f);
    main->PlayOneShot(Tone("boom", 0.5), 1.0f);
    EXPECT_EQ(main->oneShotCount(), 2u);
    EXPECT_FALSE(main->isPlaying()) << "one-shots are not the clip";

    std::vector<AudioVoice> voices;
    AudioMixerView::CollectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].oneShot);
    // The source volume times the one-shot's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_NE(voices[0].id, voices[1].id);

    Frames(6);
    main->SetVolume(0.5f);  // reaches the one-shots still sounding
    // The vector still holds two voices from the first call. The size stays two, so CollectVoices
    // replaces the contents and does not append.
    AudioMixerView::CollectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_NEAR(voices[0].position, 0.1, 1e-4);

    main->Pause();
    Frames(30);
    EXPECT_EQ(main->oneShotCount(), 2u) << "paused with the source";
    // Paused one-shots still count on the source but are not listed as voices.
    EXPECT_EQ(AudioMixerView::VoiceCount(), 0u);
    main->UnPause();
    // With the six frames before the pause this makes 15, the full length of the coin; the boom
    // needs 30.
    Frames(9);  // 0.25 s played
    EXPECT_EQ(main->oneShotCount(), 1u);
    Frames(15);
    EXPECT_EQ(main->oneShotCount(), 0u);

    main->PlayOneShot(Tone("coin", 0.25), 1.0f);
    main->Stop();
    EXPECT_EQ(main->oneShotCount(), 0u);
}

TEST_F(AudioSourceTest, MixerViewListsWhatSoundsAndMutedVoicesAreSilent) {
    AudioSource* a = Make(Tone("a", 1.0), true);
    AudioSource* b = Make(Tone("b", 1.0));
    a->Play();
    b->Play();
    b->SetMute(true);
    Frames(3);
    std::vector<AudioVoice> voices;
    AudioMixerView::CollectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip->name(), "a");
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.0f);
    EXPECT_NEAR(voices[1].position, 0.05, 1e-4) << "a muted source keeps advancing";
    const uint64_t id = voices[0].id;
    const uint32_t seeks = voices[0].seekCount;
    a->SetTime(0.5f);
    AudioMixerView::CollectVoices(voices);
    EXPECT_EQ(voices[0].id, id);
    // A seek keeps the voice's id and raises seekCount, so a reader of the view can tell a jump
    // within a voice from a new voice.
    EXPECT_EQ(voices[0].seekCount, seeks + 1);
    a->Play();
    AudioMixerView::CollectVoices(voices);
    EXPECT_NE(voices[0].id, id) << "a restart is a new voice";
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndRefuseToPlay) {
    LogCapture log;
    AudioSource* s = Make(Tone("steam", 1.0), true);
    s->Play();
    s->PlayOneShot(Tone("coin", 0.25));
    Frames(10);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0u);
    s->Play();
    s->PlayOneShot(Tone("coin", 0.25));
    // One warning from Play and one from PlayOneShot. The exact count also shows that disabling a
    // playing source logs none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioMixerView::VoiceCount(), 0u);

    // Enabling again plays it only when it plays on awake.
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
    s->SetPlayOnAwake(true);
    // Turning playOnAwake on does not start an enabled source by itself; the source has to be
    // enabled again, here by way of its object.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, ClipsAreRepairedConvertedAndSynthesisedOnce) {
    LogCapture log;
    auto bad = AudioClip::Create("bad", {0.5f, std::numeric_limits<float>::quiet_NaN(), 3.0f, -2.0f});
    // NaN becomes silence, while values beyond -1 to 1 are cut to the nearest limit.
    EXPECT_EQ(bad->samples()[1], 0.0f);
    EXPECT_EQ(bad->samples()[2], 1.0f);
    EXPECT_EQ(bad->samples()[3], -1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad'"));

    const int16_t pcm[] = {-32768, 0, 16384};
    auto converted = AudioClip::CreatePcm16("pcm", pcm);
    EXPECT_EQ(converted->samples()[0], -1.0f);
    // 16-bit samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1.
    EXPECT_EQ(converted->samples()[2], 0.5f);
    EXPECT_DOUBLE_EQ(AudioClip::Create("second", std::vector<float>(44100))->length(), 1.0);

    int runs = 0;
    auto synth = [&] {
        ++runs;
        return std::vector<float>(441, 0.25f);
    };
    auto first = AudioClip::GetOrCreate("Button", synth);
    auto again = AudioClip::GetOrCreate("Button", synth);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(first, again);
    EXPECT_EQ(AudioClip::Find("Button"), first);
    EXPECT_EQ(AudioClip::Find("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Nothing' is not registered"));
}

TEST_F(AudioSourceTest, ADeferredClipSynthesisesOnFirstUseOnly) {
    int runs = 0;
    auto clip = AudioClip::GetOrDefer("Later", [&] {
        ++runs;
        return std::vector<float>{0.5f, std::numeric_limits<float>::quiet_NaN(), 2.0f};
    });
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(clip->isSynthesised());
    EXPECT_EQ(AudioClip::GetOrDefer("Later", [] { return std::vector<float>(9); }), clip);
    // Asking for the count is already a first use and runs the synthesiser. It returns three
    // samples and not nine, so the second function was dropped.
    EXPECT_EQ(clip->sampleCount(), 3u) << "the first synthesiser holds";
    EXPECT_EQ(clip->samples()[1], 0.0f) << "repaired like any clip";
    EXPECT_EQ(clip->samples()[2], 1.0f);
    EXPECT_TRUE(clip->isSynthesised());
    EXPECT_EQ(runs, 1);
}

TEST_F(AudioSourceTest, DeferredClipsMadeAheadOnAnotherThreadAreMadeOnceAndLeaveTheList) {
    // Atomic because the synthesiser may run on either thread.
    std::atomic<int> runs{0};
    auto later = AudioClip::GetOrDefer("Ahead", [&] {
        ++runs;
        return std::vector<float>(100, 0.25f);
    });
    AudioClip::GetOrCreate("Now", [] { return std::vector<float>(4, 0.1f); });
    const auto deferred = AudioClip::Deferred();
    // "Now" was synthesised at once, so only "Ahead" is listed.
    ASSERT_EQ(deferred.size(), 1u);
    EXPECT_EQ(deferred[0], later);
    // The game's thread asking while the other makes it waits for the same samples.
    std::thread ahead([&] { deferred[0]->sampleCount(); });
    EXPECT_EQ(later->sampleCount(), 100u);
    // Must be reached on every path: destroying a thread that can still be joined ends the
    // program, which is why the check above is an EXPECT and not a returning ASSERT.
    ahead.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(AudioClip::Deferred().empty());
}

}  // namespace
}  // namespace eng::test
