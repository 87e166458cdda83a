/*
 * Plays the seven-day reward window through its buttons and checks each day's stage, countdown,
 * reward and stored value. A day's stage follows from the stored start, the device clock and what
 * was already collected or missed, so the tests move the clock and then open the window or let a
 * countdown tick. Values written to the store to set up a case must be there before Boot reads
 * them. Further tests cover the text form of the start, local time across clock changes, the
 * snapping of the list and the toggles for trails and boost.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/ui/ScrollRect.h"
#include "frame/StartSceneSetting.h"
#include "progression/DailyRewardBlock.h"
#include "progression/DailyRewardController.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/RewardOnOffController.h"

namespace progression::test {
namespace {

using Stage = StatusStageList;

class DailyTest : public GameRun {
protected:
    static DailyRewardController& Window() { return *DailyRewardController::Single(); }
    // Days are numbered from 1 as on screen, while the blocks are indexed from 0.
    static DailyRewardBlock& Day(int day) {
        return *Window().Blocks().at(static_cast<size_t>(day - 1)).Get();
    }
    static std::vector<Stage> Stages() {
        std::vector<Stage> out;
        for (int day = 1; day <= 7; ++day) out.push_back(Day(day).CurrentStage);
        return out;
    }
    // The frames after the tap let the window finish opening before anything is read.
    void Open() {
        Tap("DailyRewardButton");
        Frames(30);
    }
    void Close() {
        Tap("DailyRewardClose");
        Frames(30);
    }
    static int Stored(std::string_view key) { return eng::Store::GetInt(key); }
};

TEST_F(DailyTest, RightAfterTheFirstStartDayOneIsReadyAndTheOthersCountDown) {
    Boot();
    EXPECT_EQ(Stored(StoreKeys::DailyRewardTime), 1);
    EXPECT_FALSE(Active("DailyRewardWindow"));
    Open();
    EXPECT_EQ(OpenWindows::Names(), std::vector<std::string>{"DailyRewardController"});
    EXPECT_EQ(Stages(), (std::vector<Stage>{Stage::ready, Stage::notAllow, Stage::notAllow, Stage::notAllow,
                                            Stage::notAllow, Stage::notAllow, Stage::notAllow}));
    EXPECT_EQ(Day(3).TitleText->text(), "Day 3");
    // The three bytes are a hair space in UTF-8. The literal is split because the zeros that
    // follow are hex digits and would be read as part of the last escape.
    EXPECT_EQ(Day(3).RewardText->text(),
              "$ 10\xE2\x80\x8A"
              "000");
    // Day 2 is just under a day away: no day count; day 7 shows five days and more.
    EXPECT_EQ(Day(2).TimerText->text().substr(0, 5), "23:59");
    // Day 7 opens six days after the start, so moments later five days and 23:59 remain. The
    // seconds are cut off because real time passes during the test.
    EXPECT_EQ(Day(7).TimerText->text().substr(0, 7), "5:23:59");
    EXPECT_TRUE(Active("DailyCollect1"));
    EXPECT_FALSE(Active("DailyCollect2"));
    Close();
    EXPECT_FALSE(Active("DailyRewardWindow"));
    EXPECT_TRUE(OpenWindows::Names().empty());
}

TEST_F(DailyTest, TheDaysThatGiveAThingNameItInThePlayersLanguage) {
    // The Spanish title is split after its accented letter, since the following a is a hex digit
    // and would be taken into the escape.
    const struct {
        const char* language;
        const char* trail;
        const char* title;
    } cases[] = {{"English", "NEW TRAIL", "Day 1"},
                 {"German", "NEUER SCHWEIF", "Tag 1"},
                 {"Spanish", "NUEVA ESTELA",
                  "D\xC3\xAD"
                  "a 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Tearing down and setting up by hand gives each language a new game, with the language
        // set before Boot.
        TearDown();
        SetUp();
        device_->SetSystemLanguage(c.language);
        Boot();
        Open();
        EXPECT_EQ(Day(1).RewardText->text(), c.trail);
        EXPECT_EQ(Day(1).TitleText->text(), c.title);
    }
}

TEST_F(DailyTest, CountdownTexts) {
    EXPECT_EQ(DailyRewardBlock::CountdownText(59), "00:00:59");
    EXPECT_EQ(DailyRewardBlock::CountdownText(86399), "23:59:59");
    // A day count, without a leading zero, appears only from one full day on: 104589 seconds are
    // one day, 5 hours, 3 minutes and 9 seconds.
    EXPECT_EQ(DailyRewardBlock::CountdownText(86400 + 5 * 3600 + 3 * 60 + 9), "1:05:03:09");
}

TEST_F(DailyTest, AtTheNextDaysOpeningTheCountdownTurnsReadyAndAnUncollectedDayFails) {
    Boot();
    Open();
    EXPECT_TRUE(Day(2).IsInvoking("UpdateTimer"));
    // The frames do not move the wall clock: half a second before day 2 opens, the next tick of its
    // countdown finds it less than a second away.
    device_->ShiftClock(86400 - 0.5);
    Frames(70);
    EXPECT_EQ(Day(2).CurrentStage, Stage::ready);
    EXPECT_EQ(Day(1).CurrentStage, Stage::fail);
    // 2 is the stored form of a failed day.
    EXPECT_EQ(Stored(StoreKeys::DRStage(1)), 2);
    // Missed for good: the collect does nothing, whatever the clock says later.
    Day(1).GetRewards_1();
    EXPECT_EQ(Stored(StoreKeys::DRStage(1)), 2);
    EXPECT_FALSE(Stored(StoreKeys::GetTrail_1));
}

TEST_F(DailyTest, TwoDaysAwayMissThePastDaysAndTheClockSetBackHidesADayAgain) {
    Boot();
    Open();
    Tap("DailyCollect1");
    Frames(2);
    Close();
    // Three days on is day 4. Day 1 was collected and stays completed, while days 2 and 3 passed
    // uncollected.
    device_->ShiftClock(3 * 86400);
    Open();
    EXPECT_EQ(Stages(), (std::vector<Stage>{Stage::completed, Stage::fail, Stage::fail, Stage::ready,
                                            Stage::notAllow, Stage::notAllow, Stage::notAllow}));
    Close();
    // Shifts add up, so this leaves the clock ten seconds before the start, when not even day 1
    // has opened.
    device_->ShiftClock(-3 * 86400 - 10);
    Open();
    EXPECT_EQ(Day(1).CurrentStage, Stage::notAllow) << "collected, but before its opening again";
    EXPECT_EQ(Day(2).CurrentStage, Stage::notAllow);
    // Only the shown stage goes back with the clock. The miss stays stored.
    EXPECT_EQ(Stored(StoreKeys::DRStage(2)), 2);
}

TEST_F(DailyTest, EachDayGrantsItsRewardOnce) {
    Boot();
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        Open();
        // Taken anew for each day, so the differences below are that day's cash alone.
        const int64_t before = SaveManager::GetMoney();
        Tap("DailyCollect" + std::to_string(day));
        Frames(2);
        EXPECT_EQ(Day(day).CurrentStage, Stage::completed);
        // Indexed by day, with entry 0 unused. Days 2 to 4 pay cash and the others give things.
        const int64_t cash[8] = {0, 0, 5000, 10000, 15000, 0, 0, 0};
        EXPECT_EQ(SaveManager::GetMoney() - before, cash[day]);
        // One event per collected day, so the total equals the day number.
        EXPECT_EQ(Events("daily_special_event").size(), static_cast<size_t>(day));
        Day(day).GetRewards_1();  // a second press
        EXPECT_EQ(SaveManager::GetMoney() - before, cash[day]);
        Close();
        device_->ShiftClock(86400);
    }
    EXPECT_EQ(Stored("ForceOpenRocket_Buy_2"), 1);
    EXPECT_EQ(Stored(StoreKeys::NumSkin), 25);
    EXPECT_EQ(Stored(StoreKeys::NumSkinPlanet), 8);
    // Trail 1 was granted on day 1 but is off by now, because the trails exclude each other and
    // trail 2 came later.
    EXPECT_EQ(Stored(StoreKeys::Trail_1_Enable), 0);
    EXPECT_EQ(Stored(StoreKeys::Trail_2_Enable), 1);
}

TEST_F(DailyTest, AStartThatCannotBeReadStartsTheEventAnew) {
    // Marks the event as already begun, so Boot has to deal with the stored text instead of simply
    // writing a first start.
    eng::Store::SetInt(StoreKeys::DailyRewardTime, 1);
    eng::Store::SetString(StoreKeys::DailyRewardTimeStart, "13/45/20x6 99:00:00");
    Boot();
    const auto start =
        DailyRewardController::ParseStart(eng::Store::GetString(StoreKeys::DailyRewardTimeStart));
    ASSERT_TRUE(start.has_value());
    // The tolerance covers the real time between Boot and this line.
    EXPECT_LT(std::chrono::abs(*start - DailyRewardController::LocalNow()), std::chrono::seconds(2));
    Open();
    EXPECT_EQ(Day(1).CurrentStage, Stage::ready);
}

TEST_F(DailyTest, TheStartRoundTripsInItsFixedForm) {
    // Cut to whole seconds because the text has no fraction; otherwise the round trip could not
    // compare equal.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string text = DailyRewardController::FormatStart(now);
    ASSERT_EQ(text.size(), 19u) << text;
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(DailyRewardController::ParseStart(text), DailyRewardController::ToLocalTime(now));
    // Every year the form can hold is read as what it says, the first and last second included.
    using S = std::chrono::seconds;
    // The value counts seconds from the start of 1970 as if the written time were UTC, so it does
    // not depend on the zone and is negative before 1970.
    EXPECT_EQ(DailyRewardController::ParseStart("01/01/0001 00:00:00"), S{-62135596800});
    EXPECT_EQ(DailyRewardController::ParseStart("12/31/9999 23:59:59"), S{253402300799});
    EXPECT_EQ(DailyRewardController::ParseStart("02/29/2024 00:00:00"), S{1709164800});
    // Dates missing from the calendar are refused, not rolled over: 29 February is fine in 2024
    // but not in 2023. Trailing text is refused as well.
    for (const char* bad : {"", "02/30/2024 10:00:00", "02/29/2023 10:00:00", "01/01/0000 00:00:00", "1/2/3",
                            "02/03/2024 10:00:00 x", "aa/bb/cccc dd:ee:ff"})
        EXPECT_FALSE(DailyRewardController::ParseStart(bad).has_value()) << bad;
}

// The days follow the local clock: in Berlin a day over a change of summer time is 23 or 25 hours
// of absolute time, and a start in any year is read as what it is.
class DailyLocalClockTest : public DailyTest {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied, because the setenv below may invalidate the pointer from getenv. The optional
        // keeps an unset variable apart from an empty one.
        if (tz) m_oldTz = tz;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library take up the new zone, before the base SetUp builds a game that reads
        // local time.
        tzset();
        DailyTest::SetUp();
    }
    void TearDown() override {
        // The game is torn down while Berlin time is still in force, and only then is the old zone
        // restored.
        DailyTest::TearDown();
        if (m_oldTz) {
            setenv("TZ", m_oldTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A moment given by Berlin's clock on the wall.
    static std::chrono::system_clock::time_point Berlin(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        // A negative value lets mktime decide whether summer time applies on that date.
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    }
    std::optional<std::string> m_oldTz;
};

TEST_F(DailyLocalClockTest, DaysOpenAtTheStartsTimeOfDayAndFarYearsAreWhatTheySay) {
    // The zone is there: summer time in June, winter time in January.
    std::tm june{}, january{};
    const std::time_t t1 = std::chrono::system_clock::to_time_t(Berlin(2027, 6, 1, 12, 0));
    const std::time_t t2 = std::chrono::system_clock::to_time_t(Berlin(2027, 1, 1, 12, 0));
    localtime_r(&t1, &june);
    localtime_r(&t2, &january);
    // Without zone data the offset would not be two hours. Stopping here names the cause instead
    // of failing in the cases below.
    ASSERT_EQ(june.tm_gmtoff, 7200) << "no Europe/Berlin time zone data (Debian's tzdata)";
    ASSERT_EQ(january.tm_gmtoff, 3600);

    const Stage F = Stage::fail, R = Stage::ready, N = Stage::notAllow;
    const struct Case {
        const char* start;
        std::chrono::system_clock::time_point now;
        std::vector<Stage> stages;
        const char* day3Countdown;  // nullptr: not looked at
    } cases[] = {
        // Summer time begins on the 28th: day 2 opens at noon, 23 hours after the start.
        {"03/27/2027 12:00:00", Berlin(2027, 3, 28, 12, 30), {F, R, N, N, N, N, N}, "23:30:00"},
        // Summer time ends on the 31st: day 1 lasts until noon, 25 hours after the start.
        {"10/30/2027 12:00:00", Berlin(2027, 10, 31, 11, 30), {R, N, N, N, N, N, N}, "1:00:30:00"},
        {"01/01/2300 00:00:00", Berlin(2027, 6, 1, 12, 0), {N, N, N, N, N, N, N}, nullptr},
        {"01/01/1000 00:00:00", Berlin(2027, 6, 1, 12, 0), {F, F, F, F, F, F, F}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        TearDown();
        SetUp();
        eng::Store::SetInt(StoreKeys::DailyRewardTime, 1);
        eng::Store::SetString(StoreKeys::DailyRewardTimeStart, c.start);
        const auto now = c.now;
        // The clock stands still at this moment, so the countdown can be compared to the second.
        device_->SetClock([now] { return now; });
        Boot();
        Open();
        EXPECT_EQ(Stages(), c.stages);
        // A missed day is written to the store as 2, while ready and closed days leave 0.
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(Stored(StoreKeys::DRStage(day)), c.stages[day - 1] == F ? 2 : 0) << "day " << day;
        if (c.day3Countdown) {
            EXPECT_EQ(Day(3).TimerText->text(), c.day3Countdown);
        }
        // However far off, a start that can be read is kept. Only an unreadable one is replaced.
        EXPECT_EQ(eng::Store::GetString(StoreKeys::DailyRewardTimeStart), c.start) << "the start stays";
    }
}

TEST_F(DailyTest, ReleasingTheListExactlyOnABlockSnapsToTheBottom) {
    Boot();
    Open();
    DailyRewardController& w = Window();
    eng::ui::ScrollRect* scroll = w.ScrollList.Get();
    // The cases read entries 1 and 2.
    ASSERT_GE(w.ListScrollBlock.size(), 3u);
    // Halfway between two blocks, so only the direction of the movement can decide which one wins.
    const float between = (w.ListScrollBlock[1] + w.ListScrollBlock[2]) / 2;
    const struct {
        float at;
        float vector;
        float snapped;
    } cases[] = {
        {between, 0.1f, w.ListScrollBlock[2]},   // moving down: the next block
        {between, -0.1f, w.ListScrollBlock[1]},  // moving up: the block above
        {w.ListScrollBlock[1], 0.0f, 0.0f},      // no interval holds it
    };
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.at);
        w._vectorScroll = c.vector;
        // Called directly after setting position and direction, in place of a real drag and
        // release.
        w.StartSnap();
        Frames(30);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.snapped, 1e-4f) << c.at;
    }
}

class ToggleTest : public DailyTest {
protected:
    static RewardOnOffController& Row(const std::string& name) { return *On<RewardOnOffController>(name); }
    template <class T>
    static T* On(const std::string& name) {
        // The qualified name reaches the shared helper. A plain On would find this member again
        // and call itself without end.
        return game::test::On<T>(name);
    }
    static std::string Label(const std::string& name) { return Row(name).EnableText->text(); }
};

TEST_F(ToggleTest, TheTrailsExcludeEachOtherAndTheBoostStandsAlone) {
    Boot();
    Open();
    int raised = 0;
    // The event is static and the listener refers to a local counter, so it has to be cleared
    // before the test returns.
    RewardOnOffController::ChangeStatusEvent.Add(
        eng::Event<>::CallbackType::Bind(&Window(), 7, [&raised] { ++raised; }));
    EXPECT_EQ(Label("ToggleAutoEndBoost"), "On") << "on from the first start";
    EXPECT_EQ(Label("ToggleTrail1"), "Off");
    Tap("ToggleTrail2");
    Tap("ToggleTrail1");
    EXPECT_EQ(Stored(StoreKeys::Trail_1_Enable), 1);
    EXPECT_EQ(Stored(StoreKeys::Trail_2_Enable), 0);
    EXPECT_EQ(Label("ToggleTrail2"), "Off");
    // Of the two taps only the second had to switch the other trail off, and only that one raised
    // the event.
    EXPECT_EQ(raised, 1);
    Tap("ToggleTrail1");  // off: the other trail is not touched
    EXPECT_EQ(Stored(StoreKeys::Trail_1_Enable), 0);
    EXPECT_EQ(Stored(StoreKeys::Trail_2_Enable), 0);
    Tap("ToggleAutoEndBoost");
    EXPECT_EQ(Stored(StoreKeys::AutoEndBoostEnable), 0);
    // Neither switching a trail off nor pressing the boost's toggle raises it.
    EXPECT_EQ(raised, 1);

    // Collecting day 1 while trail 2 is on switches trail 2 off.
    Tap("ToggleTrail2");
    Tap("DailyCollect1");
    Frames(2);
    EXPECT_EQ(Stored(StoreKeys::Trail_1_Enable), 1);
    EXPECT_EQ(Stored(StoreKeys::Trail_2_Enable), 0);
    EXPECT_EQ(Label("ToggleTrail2"), "Off");
    RewardOnOffController::ChangeStatusEvent.Clear();
}

TEST_F(ToggleTest, AStoredValueOtherThanOneShowsOffAndThePressStoresOne) {
    // Stored before Boot, so the window meets a value that its own toggles do not write.
    eng::Store::SetInt(StoreKeys::Trail_2_Enable, 5);
    Boot();
    Open();
    EXPECT_EQ(Label("ToggleTrail2"), "Off");
    Tap("ToggleTrail2");
    // Only 1 counts as on, so the press takes 5 for off and stores 1, not 0.
    EXPECT_EQ(Stored(StoreKeys::Trail_2_Enable), 1);
    EXPECT_EQ(Label("ToggleTrail2"), "On");
}

}  // namespace
}  // namespace progression::test
