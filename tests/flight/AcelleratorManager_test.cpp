// The throttle: presses and releases through the press area, the first press, the overheat warning
// and the first-time slow motion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/StoreKeys.h"
#include "engine/GameObject.h"
#include "flight/AccelBarControlle.h"
#include "flight/FlightTestSupport.h"

namespace flight::test {
namespace {

using eng::Store;

// Helpers for tests that press and release the throttle in a booted flight scene. Tests that need
// stored values or a tank level write them before the boot or launch.
class ThrottleTest : public FlightTest {
protected:
    // The stored switch is written after the base set-up and before any Boot, so each scene in
    // these tests starts with it at 0.
    void SetUp() override {
        FlightTest::SetUp();
        Store::SetInt(StoreKeys::AutoEndBoostEnable, 0);
    }
    // Returns with the throttle still held and one frame run since the press, so a test can call
    // Release straight away.
    void Launch() {
        Boot();
        Frames(1);
        Press();
        Frames(1);
    }
    static eng::ui::CanvasGroup& Warning() { return *Throttle().CoolTextAlpha; }
};

// The pointers are compared, not just the values: the bar, the throttle and the rocket must share
// one slider, so a value written through one is what the others read.
TEST_F(ThrottleTest, OneSliderIsTheThrottleEverywhere) {
    Boot();
    Frames(1);
    eng::ui::Slider* bar = AccelBarControlle::Single()->Bar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Throttle().SliderAccelerator.Get(), bar);
    EXPECT_EQ(Rocket().Accelerator.Get(), bar);
    EXPECT_EQ(bar->minValue(), 0.0f);
    EXPECT_EQ(bar->maxValue(), 1.0f);
    EXPECT_FALSE(bar->gameObject()->parent()->activeSelf()) << "hidden until the launch";
    EXPECT_TRUE(Throttle().StartText->activeSelf());
}

TEST_F(ThrottleTest, APressRisesForTheSameTimeFromAnyValue) {
    // A tank and a cool engine that last the whole rise.
    SaveManager::SetFuelUpdate(10);
    Boot();
    Settings(R"({"gameplaySettings": {"OverheatSpeed": 0}})");
    Frames(1);
    // Starting at 0.9 shows that the rise takes its full time even with only a tenth left to
    // cover.
    Rocket().Accelerator->SetValue(0.9f);
    Press();
    Frames(1);
    EXPECT_TRUE(Rocket().FireOn());
    EXPECT_TRUE(AcelleratorManager::AcceleratorOn);
    EXPECT_FALSE(Throttle().StartText->activeSelf());
    // 2.3 s at 60 frames per second is 138 frames. With the frame already run after the press, 137
    // more leave the slider just short of 1 and the next one completes it.
    Frames(137);
    EXPECT_LT(ThrottleValue(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(ThrottleValue(), 1.0f) << "2.3 s after the press";
    EXPECT_FLOAT_EQ(Rocket().Skin->FireRocket[0]->transform().localScale().y, 1.0f)
        << "the flames grew with it";
}

TEST_F(ThrottleTest, AReleaseFallsForATimeInProportionToTheThrottle) {
    Launch();
    EXPECT_NEAR(Throttle().DeltaSecond, 20.2f / 21.0f, 1e-6f) << "flight level 1 with the shipped settings";
    // Measures one fall from a given value. The slider is set while the throttle is held, so the
    // release starts from exactly that value.
    auto fallFrames = [this](float from) {
        Rocket().Accelerator->SetValue(from);
        Release();
        Frames(1);
        EXPECT_FALSE(Rocket().FireOn());
        const int frames = FramesUntil([] { return ThrottleValue() <= 0.0f; }, 600);
        // Pressing again leaves the throttle held, as the next measurement needs it to be before
        // its own release.
        Press();
        Frames(1);
        // Adds the frame that ran between the release and the start of the count.
        return frames + 1;
    };
    const int fromFull = fallFrames(1.0f);
    const int fromHalf = fallFrames(0.5f);
    // To -0.1 over DeltaSecond x throttle, so half the time from half the throttle; the slider
    // stops at 0 on the way, after 1/1.1 and 0.5/0.6 of it. A tween first moves in the frame after
    // the one that made it.
    EXPECT_EQ(fromFull, static_cast<int>(std::ceil(60.0 * Throttle().DeltaSecond / 1.1)) + 1);
    EXPECT_EQ(fromHalf, static_cast<int>(std::ceil(60.0 * Throttle().DeltaSecond * 0.5 * (0.5 / 0.6))) + 1);
}

// Each case turns on one blocking condition alone and checks that neither a press nor a release
// moves the slider.
TEST_F(ThrottleTest, PressesAndReleasesAreIgnoredWhileBlocked) {
    Launch();
    Frames(20);
    Release();
    // Until the release tween has run out: it holds the slider at 0 till its end.
    Frames(30);
    struct Case {
        const char* name;
        std::function<void(bool)> block;
    };
    const std::vector<Case> cases = {
        {"input off", [](bool on) { Throttle().Enable = !on; }},
        {"locked by a script", [](bool on) { Throttle().isLock = on; }},
        {"descending", [](bool on) { Rocket().isFaling = on; }},
        {"collect phase", [](bool on) { Rocket().CollectFalling = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rocket().Accelerator->SetValue(0.0f);
        c.block(true);
        Press();
        Frames(3);
        EXPECT_EQ(ThrottleValue(), 0.0f);
        EXPECT_FALSE(AcelleratorManager::AcceleratorOn);
        // A value in the middle is needed here: at 0 a release that got through would be
        // invisible, while from 0.5 it would start to fall.
        Rocket().Accelerator->SetValue(0.5f);
        Release();
        Frames(3);
        EXPECT_EQ(ThrottleValue(), 0.5f) << "no release either";
        // Cleared before the next case, so that only that case's own condition can be what blocks
        // it.
        c.block(false);
    }
}

// The limit is exclusive: a record of exactly 50 launches offline without a check, while 50.5 is
// checked.
TEST_F(ThrottleTest, OnlyAPlayerWithARecordAbove50IsAskedForTheConnection) {
    struct Case {
        float record;
        int checks;
    };
    for (const Case c : {Case{50.0f, 0}, Case{50.5f, 1}}) {
        SCOPED_TRACE(c.record);
        // Both records need a fresh scene within one test, so the fixture is taken down and set up
        // again by hand before the record is stored and the scene booted.
        TearDown();
        SetUp();
        SaveManager::SetCurrentRecord(c.record);
        m_device->SetOnline(false);
        Boot();
        Frames(1);
        Press();
        Frames(2);
        EXPECT_EQ(m_kit->ConnectionChecks(), c.checks);
        if (c.checks == 0) {
            EXPECT_TRUE(Rocket().isLaunch) << "offline does not matter without the check";
            continue;
        }
        // Refused: the rocket stays on the pad and the kit shows its notice.
        EXPECT_TRUE(Rocket().inMenu);
        EXPECT_FALSE(Rocket().isLaunch);
        ASSERT_EQ(m_kit->Notices().size(), 1u);
        EXPECT_EQ(m_kit->Notices()[0], LocalServicesKit::kNoConnectionText);
        // The refused press must be let go before the next one can count as a new press.
        Release();
        Frames(2);
        m_device->SetOnline(true);
        Press();
        Frames(2);
        EXPECT_TRUE(Rocket().isLaunch);
        // Later presses of the flight are not asked.
        Release();
        Frames(2);
        m_device->SetOnline(false);
        Press();
        Frames(2);
        // One check was refused and one granted. The third press happens offline and still works,
        // because after the launch no further check is made.
        EXPECT_EQ(m_kit->ConnectionChecks(), 2);
        EXPECT_TRUE(AcelleratorManager::AcceleratorOn);
    }
}

TEST_F(ThrottleTest, SettingsThatArrivedBeforeTheFirstPressApplyAtIt) {
    Boot();
    Frames(1);
    EXPECT_FLOAT_EQ(Rocket().TotalFuel, 27.2f);
    ASSERT_TRUE(m_kit->ReceiveSettingsText(R"({"upgradeSettings": {"fuel": {"FirstConstantFuel": 5}},
                                              "gameplaySettings": {"DeccelerationMultiplier": 2}})",
                                           "test"));
    // The settings have arrived but are only marked as pending; the first press applies them and
    // clears the mark.
    ASSERT_TRUE(CheckTarvokSDK::Single()->isUpdate);
    Frames(5);
    EXPECT_FLOAT_EQ(Rocket().TotalFuel, 27.2f) << "nothing changes before the press";
    Press();
    Frames(1);
    EXPECT_FALSE(CheckTarvokSDK::Single()->isUpdate);
    EXPECT_FLOAT_EQ(Rocket().TotalFuel, 40.0f);
    EXPECT_FLOAT_EQ(Rocket().CurrentFuel(), 39.0f - 0.5f * ThrottleValue()) << "the tank is full again";
    // A multiplier of 2 doubles the fall time that the shipped settings give, from about 0.962 s
    // to 1.924 s.
    EXPECT_NEAR(Throttle().DeltaSecond, 2.0f * 20.2f / 21.0f, 1e-5f);
    EXPECT_TRUE(Rocket().isLaunch);
}

TEST_F(ThrottleTest, TheOverheatWarningShowsFromPoint55AndHidesAtPoint5) {
    // Marks the slow motion as already used, so game time runs at full speed and 10 frames are
    // about 0.167 s, longer than the 0.15 s fade.
    Store::SetInt(StoreKeys::FirstSlow, 1);
    SaveManager::SetFuelUpdate(4);
    Launch();
    // Watch the bar at every tick while the engine fires.
    float before = 0.0f;
    ASSERT_GE(FramesUntil(
                  [&] {
                      // Keeps the temperature of the last frame without the warning, so the two
                      // checks below enclose the threshold from both sides.
                      if (!Throttle()._coolEnable) before = Temperature();
                      return Throttle()._coolEnable;
                  },
                  600),
              0);
    EXPECT_LT(before, 0.55f);
    EXPECT_GE(Temperature(), 0.55f);
    EXPECT_TRUE(Warning().gameObject()->activeSelf());
    // The promo box and the warning take turns: it is hidden while the warning is up and returns
    // once the engine has cooled.
    EXPECT_FALSE(Throttle().CrossPromoBox->activeSelf());
    Frames(10);
    EXPECT_FLOAT_EQ(Warning().alpha(), 1.0f) << "faded in over 0.15 s";
    // Asked again at every hot tick, it does not fade in again.
    Warning().SetAlpha(0.5f);
    // The 0.5 set above serves as a marker, since a fade started again would change it within
    // these frames.
    Frames(3);
    EXPECT_FLOAT_EQ(Warning().alpha(), 0.5f);
    Warning().SetAlpha(1.0f);

    Release();
    float last = 1.0f;
    ASSERT_GE(FramesUntil(
                  [&] {
                      // Same method on the way down: last holds the reading of the final frame
                      // with the warning up. The gap between 0.55 and 0.5 keeps the warning from
                      // flickering around one value.
                      if (Throttle()._coolEnable) last = Temperature();
                      return !Throttle()._coolEnable;
                  },
                  600),
              0);
    EXPECT_GT(last, 0.5f) << "between 0.5 and 0.55 it stays up";
    EXPECT_LE(Temperature(), 0.5f);
    EXPECT_TRUE(Throttle().CrossPromoBox->activeSelf());
    Frames(10);
    EXPECT_FALSE(Warning().gameObject()->activeSelf()) << "faded out, then hidden";
}

// Unlike the warning test above, these tests leave the first-time mark unset at launch, so the
// first warning triggers the slow motion.
class SlowMotionTest : public ThrottleTest {
protected:
    // The tick's next warning starts it: the first of the installation.
    void HeatUpToTheWarning() {
        SaveManager::SetFuelUpdate(4);
        Launch();
        ASSERT_GE(FramesUntil([] { return Throttle()._coolEnable; }, 600), 0);
    }
};

TEST_F(SlowMotionTest, TheFirstWarningSlowsTheGameDownToTheRemoteStrength) {
    ASSERT_EQ(Store::GetInt(StoreKeys::FirstSlow), 0);
    HeatUpToTheWarning();
    EXPECT_TRUE(Throttle().isToSlow);
    EXPECT_EQ(Store::GetInt(StoreKeys::FirstSlow), 1) << "once per installation";
    // Each frame lowers the scale by 6 x the scaled frame time until it is at or below 0.6.
    std::vector<float> scales;
    for (int i = 0; i < 8; ++i) {
        // Sampled before the frame runs, so the first entry is the untouched scale of 1.
        scales.push_back(eng::Time::TimeScale());
        Frames(1);
    }
    float expected = 1.0f;
    for (size_t i = 0; i < scales.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(scales[i], expected);
        // At 60 frames per second each step multiplies the scale by 0.9: 1, 0.9, 0.81, 0.729,
        // 0.6561, 0.59049. The last is below 0.6, so it then holds.
        if (expected > 0.6f) expected = expected - 6.0f * (static_cast<float>(kFrame) * expected);
    }
    EXPECT_LT(scales.back(), 0.6f) << "the last step may pass below the floor";
    EXPECT_GT(scales.back(), 0.59f);

    // Released: back to normal at 4 per second of scaled time.
    Release();
    Frames(1);
    EXPECT_FALSE(Throttle().isToSlow);
    const float slow = eng::Time::TimeScale();
    Frames(1);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), slow + 4.0f * static_cast<float>(kFrame) * slow);
    // The comparison is exact because the recovery has to end at 1 itself, not near it. From about
    // 0.59, growing by a fifteenth a frame, it takes roughly nine frames.
    ASSERT_GE(FramesUntil([] { return eng::Time::TimeScale() == 1.0f; }, 120), 0);
}

TEST_F(SlowMotionTest, ALongFrameStopsAtTheFloorInsteadOfFreezingTheGame) {
    HeatUpToTheWarning();
    // A frame of 0.2 s would step the scale from 1 to -0.2: the game would stand still for good.
    eng::Engine::RunFrame(0.2);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.6f);
    // Both the slowing and the recovery are proportional to the current scale, so a scale of 0
    // could not climb back. Scaled time that still grows rules this out.
    const float time = eng::Time::ScaledTime();
    Frames(5);
    EXPECT_GT(eng::Time::ScaledTime(), time);
}

TEST_F(SlowMotionTest, AStrengthOfZeroMeansNoSlowMotion) {
    Boot();
    Settings(R"({"gameplaySettings": {"Ftue": {"SlowStrength": 0}}})");
    SaveManager::SetFuelUpdate(4);
    Frames(1);
    Press();
    ASSERT_GE(FramesUntil([] { return Throttle()._coolEnable; }, 600), 0);
    Frames(30);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    // An explosion also resets the scale to 1, so the flight must still be going for the check
    // above to mean anything.
    EXPECT_FALSE(Rocket().Boom);
}

TEST_F(SlowMotionTest, TheExplosionEndsItAtOnceAndLaterScenesHaveNone) {
    HeatUpToTheWarning();
    Frames(5);
    ASSERT_LT(eng::Time::TimeScale(), 1.0f);
    ASSERT_GE(FramesUntil([] { return Rocket().Boom; }, 600), 0);
    Frames(1);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);

    // A later scene of the same installation: the callback is not even added.
    TearDown();
    SetUp();
    // Stored again after the set-up, so the new scene starts as one where the first warning has
    // already been shown.
    Store::SetInt(StoreKeys::FirstSlow, 1);
    Boot();
    Frames(1);
    const size_t callbacks = UpdateManager::UpdateThis.Count();
    // Even with the flag forced on, the scale stays at 1, because nothing was subscribed at boot
    // to act on it.
    Throttle().isToSlow = true;
    Frames(5);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_EQ(UpdateManager::UpdateThis.Count(), callbacks);
}

TEST_F(ThrottleTest, ASecondPressCancelsTheAutomaticRestartsRelease) {
    Launch();
    Frames(20);
    Release();
    Frames(10);
    // Raising this flag makes the next frame restart the throttle at 0.6, with an automatic
    // release to follow. The press must cancel that release.
    Rocket().isFuelRV = true;
    Frames(1);
    ASSERT_FLOAT_EQ(ThrottleValue(), 0.6f);
    Press();
    // 100 frames are about 1.7 s, less than the 2.3 s rise, so the throttle is still on its way
    // up.
    Frames(100);
    EXPECT_GT(ThrottleValue(), 0.6f) << "the throttle rises on; no release came";
    EXPECT_TRUE(AcelleratorManager::AcceleratorOn);
}

}  // namespace
}  // namespace flight::test
