/*
 * Plays absences against the offline earnings by pausing or quitting the app, shifting the device
 * clock and resuming or reloading, then reads the waiting amount and the credited money. Leaving
 * the app writes a stamp and raises the MiningOn flag in the store; a return to the menu turns
 * that stamp into an amount and lowers the flag. The waiting amount is the single one, while the
 * collect control credits it doubled and a finished video multiplies that again. Two tests call
 * the time arithmetic directly, without a scene. The offer counter is shared with the results
 * window, so one test flies first to set it.
 */
#include <chrono>
#include <limits>

#include "frame/StartSceneSetting.h"
#include "progression/MiningController.h"
#include "progression/ProgressionTestSupport.h"

namespace progression::test {
namespace {

class MiningTest : public GameRun {
protected:
    // The app goes to the background, the clock moves on `seconds`, and the app comes back.
    void Away(double seconds) {
        // The clock has to move between the two calls: the pause writes the stamp, and the resume
        // measures from it.
        eng::Engine::SetApplicationPaused(true);
        device_->ShiftClock(seconds);
        eng::Engine::SetApplicationPaused(false);
        Frames(1);
    }
    static MiningController& Mining() { return *MiningController::Single(); }
    static bool Shown() { return MiningController::Report().shown; }
    // The single amount, before the doubling that the count-up and the credit apply.
    static int64_t Waiting() { return MiningController::Report().amount; }
    // Collects with the collect control; the money it credited.
    int64_t Collect() {
        const int64_t before = SaveManager::GetMoney();
        Tap("MiningCollectButton");
        Frames(30);
        return SaveManager::GetMoney() - before;
    }
};

TEST_F(MiningTest, TheStampRoundTripsAndOnlyItsOwnFormParses) {
    const auto now = std::chrono::system_clock::now();
    const std::string code = MiningController::TimeCode(now);
    EXPECT_EQ(code.front(), '-');  // the local-time mark is the top bit
    const auto back = MiningController::ParseTimeCode(code);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, MiningController::Ticks(now));
    // An optional equals 0 only when it holds a value, so this also proves that the parse
    // succeeded.
    EXPECT_EQ(MiningController::ParseTimeCode("-9223372036854775808"), 0) << "the first tick, local mark set";
    for (const char* bad : {"", "abc", "12x", "-", " -1", "99999999999999999999"})
        EXPECT_FALSE(MiningController::ParseTimeCode(bad).has_value()) << bad;
}

// Grace 60 s, cap 86 400 s: the grace comes off first, then the 61 s floor, then the cap; nothing
// wraps, however far off the stamp is.
TEST_F(MiningTest, SecondsToPayAfterTheGraceAndUpToTheCap) {
    // For 121 s, 121 - 60 = 61 just reaches the floor; for 120 s the remaining 60 falls short and
    // pays 0. Cut to 32 bits, 2^31 + 100 would turn negative and pay nothing instead of the cap.
    // The lowest case less the grace lies outside int64_t.
    const struct {
        int64_t away;
        int32_t paid;
    } cases[] = {
        {120, 0},
        {121, 61},
        {3600, 3540},
        {3 * 86400, 86400},
        {-5000, 0},
        {int64_t{1} << 32, 86400},  // would wrap to a few seconds in 32 bits
        {(int64_t{1} << 31) + 100, 86400},
        {std::numeric_limits<int64_t>::min() + 1, 0},
        {std::numeric_limits<int64_t>::max(), 86400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiningController::SecondsToPay(c.away, 60, 86400), c.paid) << c.away;
}

// Offline level 0 earns 1 a minute: an hour is 59 shown, counted up to 118 and credited as 118.
TEST_F(MiningTest, AnHourAwayShowsFiftyNineCountsToDoubleAndCreditsIt) {
    Boot();
    EXPECT_FALSE(Active("Panel")) << "the panel starts hidden";
    // 3600 - 60 = 3540 s, which is 59 full minutes.
    Away(3600);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Waiting(), 59);
    EXPECT_EQ(TextOf("MiningAmount"), "$ 59");
    EXPECT_TRUE(Active("MiningDoubleButton"));
    EXPECT_FALSE(Active("MiningTripleButton"));
    EXPECT_EQ(OpenWindows::Names(), std::vector<std::string>{"MiningController"});
    Frames(120);
    EXPECT_EQ(TextOf("MiningAmount"), "$ 118");
    EXPECT_EQ(Collect(), 118);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(OpenWindows::Names().empty());
    EXPECT_FALSE(Active("Panel"));
    EXPECT_TRUE(Mining().gameObject()->activeInHierarchy());
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 0);
}

TEST_F(MiningTest, ShortAbsencesPayNothingAndConsumeTheStamp) {
    const struct {
        double away;
        // At 1 a minute, 121 s leaves 61 s and pays 1, and three days stop at 86400 / 60 = 1440.
        // The negative case is a clock set back during the absence.
        int64_t waiting;  // 0: no window
    } cases[] = {{120, 0}, {121, 1}, {3 * 86400, 1440}, {-600, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        // Each case needs its own fresh fixture, as money, flag and stamp would otherwise carry
        // over. The framework's own final TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        Boot();
        Away(c.away);
        EXPECT_EQ(Shown(), c.waiting != 0);
        EXPECT_EQ(Waiting(), c.waiting);
        // The flag drops even when nothing is paid, so short absences do not add up.
        EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 0);
    }
}

TEST_F(MiningTest, AFinishedVideoMultipliesTheCreditAndResetsTheOfferCounter) {
    struct Case {
        int windowsBefore;  // results windows opened since the last multiplied award
        bool x3;
        VideoOutcome outcome;
        // From 59 waiting: 59 x 2 = 118 plain, 118 x 2 = 236 and 118 x 3 = 354.
        int64_t credit;
    } cases[] = {
        {0, false, VideoOutcome::Finished, 236},
        {2, true, VideoOutcome::Finished, 354},
        {0, false, VideoOutcome::Skipped, 118},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credit);
        TearDown();
        SetUp();
        Boot();
        // The results windows count in the shared counter, as the offline window does.
        for (int i = 0; i < c.windowsBefore; ++i) {
            // Each continued results window raises the counter by one; after two of them the
            // offline window is the third and offers x3.
            EndFlight(1.0f);
            ContinueAndReload();
        }
        Frames(2);
        Away(3600);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Active("MiningTripleButton"), c.x3);
        EXPECT_EQ(Active("MiningDoubleButton"), !c.x3);
        // Read after the flights, so that their credits stay out of the difference.
        const int64_t before = SaveManager::GetMoney();
        Tap(c.x3 ? "MiningTripleButton" : "MiningDoubleButton");
        ASSERT_EQ(screens_.placements.back(), "double_while_away");
        ASSERT_TRUE(screens_.Answer(c.outcome));
        // An unfinished video puts up a notice that has to be closed before the plain award is
        // checked.
        if (c.outcome != VideoOutcome::Finished) {
            ASSERT_TRUE(screens_.CloseNotice());
        }
        Frames(40);
        EXPECT_EQ(SaveManager::GetMoney() - before, c.credit);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(eng::Store::GetInt(StoreKeys::CountNoDouble),
                  c.outcome == VideoOutcome::Finished ? 0 : c.windowsBefore + 1);
    }
}

TEST_F(MiningTest, AResumeDuringAFlightPaysAtTheNextMenu) {
    Boot();
    Rocket().inMenu = false;
    Away(3600);
    EXPECT_FALSE(Shown());
    // The flag stays up, so the absence is still owed.
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 1);
    device_->ShiftClock(600);  // the rest of the flight
    StartSceneSetting::LoadScene("MainScene");
    Frames(2);
    EXPECT_TRUE(Shown());
    // The time runs on from the first stamp: 3600 + 600 - 60 = 4140 s, or 69 minutes.
    EXPECT_EQ(Waiting(), 69);  // 4 140 s at 1 a minute
}

TEST_F(MiningTest, APauseWhileTheWindowIsOpenLeavesTheNewStampWaiting) {
    Boot();
    Away(3600);
    ASSERT_TRUE(Shown());
    // This pause writes a second stamp while the first amount is uncollected; the resume neither
    // pays it nor changes the 59 on show.
    Away(7200);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Waiting(), 59);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 1);
    EXPECT_EQ(Collect(), 118);
    StartSceneSetting::LoadScene("MainScene");
    Frames(2);
    // 7200 - 60 = 7140 s, or 119 minutes.
    EXPECT_EQ(Waiting(), 119) << "the second absence, paid once the first was collected";
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 0);
}

TEST_F(MiningTest, ThePauseStampIsCommittedAtOnce) {
    Boot();
    eng::Engine::SetApplicationPaused(true);
    EXPECT_FALSE(eng::Store::IsDirty()) << "no frame end comes in the background";
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 1);
    eng::Engine::SetApplicationPaused(false);
}

TEST_F(MiningTest, TheQuitStampIsCommittedAtOnceAndPaidAtTheNextStart) {
    Boot();
    eng::Engine::NotifyQuit();
    EXPECT_FALSE(eng::Store::IsDirty());
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 1);
    device_->ShiftClock(3600);
    // The reload stands in for the next start; no pause or resume takes part here.
    StartSceneSetting::LoadScene("MainScene");
    Frames(2);
    EXPECT_EQ(Waiting(), 59);
}

TEST_F(MiningTest, AnUnreadableOrAncientStampPaysNothingOrTheCap) {
    const struct {
        const char* stamp;
        // The last two stamps parse to ticks so far back that the absence meets the cap: 86400 /
        // 60 = 1440.
        int64_t waiting;
    } cases[] = {{"", 0}, {"not a number", 0}, {"-9223372036854775808", 1440}, {"123", 1440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        TearDown();
        SetUp();
        // Flag and stamp go in before the boot, whose scene load settles them.
        eng::Store::SetInt(StoreKeys::MiningOn, 1);
        eng::Store::SetString(StoreKeys::TimeStartMining, c.stamp);
        Boot();
        EXPECT_EQ(Waiting(), c.waiting);
        EXPECT_EQ(eng::Store::GetInt(StoreKeys::MiningOn), 0);
    }
}

}  // namespace
}  // namespace progression::test
