/*
 * Checks the analytics sent around a flight, and the app events sent beside them, against what the
 * test kits recorded. Each test drives the static senders, then reads the kit's recorded JSON
 * lines through two fixture helpers, one for funnel calls and one for named events, or reads the
 * social kit's event list. The senders share state in the store: completing a stage raises the
 * flight count that the next start and level end read, so the order of calls in a test matters.
 */
#include "services/AnalyticEventsController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/StoreKeys.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "progression/UpgradesTestSupport.h"
#include "services/StatisticController.h"

namespace {

using nlohmann::json;
using upgrades::test::UpgradesTest;

class AnalyticsTest : public UpgradesTest {
protected:
    // The funnel calls, in order, by kind.
    std::vector<std::string> Funnel() const {
        // Lines without a "funnel" key, such as named events, are dropped, so a test can compare
        // the exact sequence of funnel calls whatever else was sent in between.
        std::vector<std::string> out;
        for (const auto& line : kit_->AnalyticsLines())
            if (line.contains("funnel")) out.push_back(line["funnel"]);
        return out;
    }
    json Last(const std::string& event) const {
        const auto all = Events(event);
        // An event that was never sent gives a null json; back() on an empty vector would be
        // undefined.
        return all.empty() ? json() : all.back();
    }
};

TEST_F(AnalyticsTest, FirstFlightOnAFreshInstallStartsLevelZeroAndCountsOneFlight) {
    AnalyticEventsController::Send_LevelStageStart();
    EXPECT_EQ(Funnel(), std::vector<std::string>{"start_stage"}) << "the kit is at level 0 already";
    const json start = kit_->AnalyticsLines().back();
    EXPECT_EQ(start["stage"], -1);
    EXPECT_EQ(start["level"], -1);
    EXPECT_TRUE(start["level_id"].is_null());
    EXPECT_EQ(start["has_stages"], false);

    AnalyticEventsController::Send_LevelStageComplete(false);
    EXPECT_EQ(Funnel(), (std::vector<std::string>{"start_stage", "complete_stage"}));
    const json complete = kit_->AnalyticsLines().back();
    EXPECT_EQ(complete["level_size"], 1);
    EXPECT_EQ(complete["score"], -1);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::FlightCount), 1);
    EXPECT_FALSE(eng::Store::IsDirty()) << "saved at once";

    AnalyticEventsController::Send_LevelEnd(120);
    // The first number of level_end is the flight count. The completion above already raised it
    // from 0 to 1, so a level end sent after it carries 1.
    EXPECT_EQ(Last("level_end")["ints"][0], 1) << "already counting this flight";
}

TEST_F(AnalyticsTest, AKitAtAnotherLevelIsOverriddenAndAnOverheatFailsThenCompletes) {
    // The store says 7 while the kit starts at level 0. That mismatch is what makes the next start
    // send override_level first.
    eng::Store::SetInt(StoreKeys::FlightCount, 7);
    AnalyticEventsController::Send_LevelStageStart();
    AnalyticEventsController::Send_LevelStageComplete(true);
    EXPECT_EQ(Funnel(),
              (std::vector<std::string>{"override_level", "start_stage", "fail_stage", "complete_stage"}));
    EXPECT_EQ(kit_->AnalyticsLines().front()["level"], 7);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::FlightCount), 8) << "a failed flight counts too";

    // The kit moved on by one: the next flight needs no override.
    AnalyticEventsController::Send_LevelStageStart();
    EXPECT_EQ(Funnel().back(), "start_stage");
    // Four calls from the first flight and one start make 5; a second override would make 6.
    EXPECT_EQ(Funnel().size(), 5u);
}

TEST_F(AnalyticsTest, LevelEndCarriesTheRocketTheCountTheHeightAndTheRecord) {
    SkinsController::CurrentSkinRocket = ListRockets::Rocket_World_3;
    eng::Store::SetInt(StoreKeys::FlightCount, 4);
    SaveManager::SetOldHeight(10);
    SaveManager::SetCurrentRecord(40.5f);
    eng::GameObject* o = eng::GameObject::Create("Rocket");
    MainObject* rocket = o->AddComponent<MainObject>();
    // With the old height of 10 this gives (12.5 + 10) x 4 = 90, the height sent when the caller
    // passes 0.
    rocket->_currentHeight = 12.5f;

    const struct {
        int32_t passed;
        // Zero is the case that reads the rocket; -3 goes out unchanged, so the test is for zero
        // and not for "not positive".
        int32_t sent;
    } cases[] = {{0, 90}, {777, 777}, {-3, -3}};  // 0: (12.5 + 10) x 4 from the rocket
    for (const auto& c : cases) {
        AnalyticEventsController::Send_LevelEnd(c.passed);
        const json e = Last("level_end");
        EXPECT_EQ(e["strings"], json({"Rocket_World_3"}));
        EXPECT_EQ(e["ints"], json({4, c.sent, 202})) << c.passed << ": record (40.5 + 10) x 4";
        EXPECT_EQ(e["bools"], json::array());
    }
}

TEST_F(AnalyticsTest, CosmeticAndSpecialEventParameters) {
    SaveManager::SetCurrentRecord(25.0f);
    AnalyticEventsController::Send_CosmeticUnlock("World_2", "world", 5000);
    json e = Last("cosmetic_unlock");
    EXPECT_EQ(e["strings"], json({"World_2", "world"}));
    // The second number is the record: 25 x 4 = 100, as no old height was set in this test.
    EXPECT_EQ(e["ints"], json({5000, 100}));

    const struct {
        int32_t day;
        // Days 0 and 8 sit just outside the range 1 to 7. They still send an event with their own
        // day number, but with the id "error".
        const char* id;
    } days[] = {{1, "trail_1"},         {2, "free_cash"},     {3, "free_cash"},
                {4, "free_cash"},       {5, "unique_planet"}, {6, "trail_2"},
                {7, "unique_rocket_2"}, {0, "error"},         {8, "error"}};
    for (const auto& d : days) {
        AnalyticEventsController::Send_DailyReward(d.day);
        e = Last("daily_special_event");
        EXPECT_EQ(e["strings"], json({d.id})) << d.day;
        EXPECT_EQ(e["ints"], json({d.day}));
        EXPECT_EQ(e["bools"], json({false}));
    }
}

TEST_F(AnalyticsTest, AppEventsCarryTheMoneyAndWaitForTheSocialKit) {
    StatisticController::SendEvent("Open Planet", {"Planet №2"});
    ASSERT_EQ(social_->events.size(), 1u);
    // The caller's first string becomes the parameter's key and the money its value, here 0 on a
    // fresh store.
    EXPECT_EQ(social_->events[0].parameters, (std::map<std::string, std::string>{{"Planet №2", "Money:0"}}));
    SaveManager::SetMoney(12'345'678);
    StatisticController::SendEvent("End Fly", {"Height: 80", "ignored"});
    // Only the first string is used; the second one leaves no trace in the parameters.
    EXPECT_EQ(social_->events[1].parameters,
              (std::map<std::string, std::string>{{"Height: 80", "Money:12345678"}}));

    eng::LogCapture log;
    StatisticController::SendEvent("End Fly", {});
    // An empty list has no string to use as a key, so it gives a warning and no event. The size
    // check at the end covers this call as well as the uninitialised one.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "End Fly"));
    social_->initialized = false;
    StatisticController::SendEvent("End Fly", {"Height: 80"});
    EXPECT_EQ(social_->events.size(), 2u) << "skipped while the SDK is not initialised";
}

TEST_F(AnalyticsTest, TheKitWritesOneJsonLinePerCallToTheDataFolder) {
    // The process id keeps parallel runs apart. Clearing the folder first matters because the test
    // expects exactly three lines in the file.
    const auto dir =
        std::filesystem::temp_directory_path() / ("liftoff-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    kit_->Configure(dir);
    AnalyticEventsController::Send_LevelStageStart();
    AnalyticEventsController::Send_Upgrade("speed", 3, 1020, false);
    kit_->RecordPlay();
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<json> lines;
    // json::parse throws on a broken line, so this loop also proves that each line is a complete
    // JSON value of its own.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["funnel"], "start_stage");
    EXPECT_EQ(lines[1]["event"], "upgrade");
    EXPECT_EQ(lines[1]["ints"], json({3})) << "the price is not sent";
    EXPECT_EQ(lines[2]["call"], "RecordPlay");
    std::filesystem::remove_all(dir);
}

}  // namespace
