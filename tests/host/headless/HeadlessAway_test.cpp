// Time away and the special event the way a script outside the game drives them: the wall clock
// moves between the app's pause and resume, and across eight days of the event.
#include <sqlite3.h>

#include <map>
#include <string>

#include "host/HostTestSupport.h"

namespace host_test {
namespace {

// Every integer entry of the store whose key is one of `keys`.
std::map<std::string, int> StoredInts(const std::string& dir, const std::vector<std::string>& keys) {
    // Keys with no row, or stored as another kind, are left out of the map, and a store that
    // cannot be opened gives an empty one. Callers read with at(), which throws for such a key, so
    // a missing entry fails the test and cannot pass as 0.
    std::map<std::string, int> out;
    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/store.db").c_str(), &db) != SQLITE_OK) return out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ? AND kind = 'int'", -1, &st, nullptr);
    for (const std::string& key : keys) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out[key] = sqlite3_column_int(st, 0);
        // A statement that has been stepped must be reset before SQLite accepts a new binding, so
        // without this the second key could not be looked up.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

TEST(HeadlessAway, AnHourInTheBackgroundPaysAtTheResume) {
    // The clock moves between pause and resume, so the hour counts as time away. The three states
    // are taken two frames after the resume, two seconds later, and one second after the collect
    // button.
    const std::string script =
        "frames 3\npause\nclock +3600\nresume\nframes 2\nstate\nwait 2\nstate\n"
        "tap MiningCollectButton\nwait 1\nstate\n";
    auto r = RunHeadless(FreshDataDir("away-hour"), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u) << r.out;
    EXPECT_EQ(r.states[0]["mining"]["shown"], true);
    EXPECT_EQ(r.states[0]["mining"]["amount"], 59);
    EXPECT_EQ(r.states[0]["windows"], nlohmann::json::array({"MiningController"}));
    // The offer shows 59 and the collect credits twice that, 118, to a store that started empty.
    EXPECT_EQ(r.states[2]["money"], 118);
    EXPECT_EQ(r.states[2]["mining"]["shown"], false);
    EXPECT_EQ(r.states[2]["windows"], nlohmann::json::array());
}

// Eight days: each day the event window opens, the day is collected and the window closes.
TEST(HeadlessAway, EightDaysOfTheEventCollectEveryReward) {
    // The state is taken after the window opens and before the day is collected, so the current
    // day still reads "ready". The clock moves on only once the window is closed. Seven rounds
    // advance it seven days, which leaves the state added after the loop on day eight.
    std::string script = "frames 3\n";
    for (int day = 1; day <= 7; ++day) {
        script += "tap DailyRewardButton\nwait 1\nstate\ntap DailyCollect" + std::to_string(day) +
                  "\nwait 1\ntap DailyRewardClose\nwait 1\nclock +86400\n";
    }
    script += "tap DailyRewardButton\nwait 1\nstate\n";
    const std::string dir = FreshDataDir("away-event");
    auto r = RunHeadless(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 8u) << r.out;
    for (int day = 1; day <= 7; ++day) {
        // Both lists count from 0, so day 3 is states[2] and stages[2]: stages[1] must be
        // completed by then and stages[3] not yet allowed. Day 1 has no day before it and day 7
        // none after it, hence the two guards.
        const auto& stages = r.states[day - 1]["daily"]["stages"];
        EXPECT_EQ(stages[day - 1], "ready") << day;
        if (day > 1) {
            EXPECT_EQ(stages[day - 2], "completed") << day;
        }
        if (day < 7) {
            EXPECT_EQ(stages[day], "notAllow") << day;
        }
    }
    const auto& last = r.states[7];
    EXPECT_EQ(last["daily"]["shown"], true);
    EXPECT_EQ(last["daily"]["stages"],
              nlohmann::json::array({"completed", "completed", "completed", "completed", "completed",
                                     "completed", "completed"}));
    // The three money rewards add up to 30000; nothing else in the script earns money.
    EXPECT_EQ(last["money"], 5000 + 10000 + 15000);

    // The store is opened only after the run has ended, so these are the values left on disk for a
    // next start.
    const auto keys = StoredInts(
        dir, {"GetTrail_1", "GetTrail_2", "GetPlanet_1", "OpenCustomPlanet_1", "ForceOpenRocket_Buy_2",
              "Trail_1_Enable", "Trail_2_Enable", "NumSkin", "NumSkinPlanet", "DRStage7", "DRStageIsGet4"});
    EXPECT_EQ(keys.at("GetTrail_1"), 1);
    EXPECT_EQ(keys.at("GetTrail_2"), 1);
    EXPECT_EQ(keys.at("GetPlanet_1"), 1);
    EXPECT_EQ(keys.at("OpenCustomPlanet_1"), 1);
    EXPECT_EQ(keys.at("ForceOpenRocket_Buy_2"), 1);
    EXPECT_EQ(keys.at("Trail_1_Enable"), 0) << "day 6's trail switched day 1's off";
    EXPECT_EQ(keys.at("Trail_2_Enable"), 1);
    EXPECT_EQ(keys.at("NumSkin"), 25) << "Rocket_Buy_2 is selected";
    EXPECT_EQ(keys.at("NumSkinPlanet"), 8) << "the custom planet is selected";
    EXPECT_EQ(keys.at("DRStage7"), 1);
    EXPECT_EQ(keys.at("DRStageIsGet4"), 1);
}

}  // namespace
}  // namespace host_test
