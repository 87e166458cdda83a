/*
 * Drives the game without a window through short text scripts and checks the exit code, the error
 * text and the JSON that every `state` command adds to `states`. Each run gets its own data
 * directory, and what the game keeps there in `store.db` is the only thing that carries over to a
 * later run in the same directory. Tests of saved data therefore write files into the directory
 * before the run, and some read the database back with SQLite afterwards. The flight tests fix the
 * random seed so that their outcome can be repeated.
 */
#include <sqlite3.h>

#include <filesystem>

#include "host/HostTestSupport.h"

namespace host_test {
namespace {

// Time advances by a fixed step of 1/60 s: 600 frames make 10 seconds of game time, and `wait 0.5`
// adds 30 frames, which gives 630 at the second state.
TEST(HeadlessHost, RunsFramesAndReportsState) {
    const auto dir = FreshDataDir("frames");
    auto r = RunHeadless(dir, "frames 600\nstate\nwait 0.5\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u) << r.out;
    EXPECT_EQ(r.states[0]["frame"], 600);
    EXPECT_EQ(r.states[0]["scene"], "MainScene");
    EXPECT_EQ(r.states[0]["loads"], 1);
    EXPECT_FLOAT_EQ(r.states[0]["time"].get<float>(), 10.0f);
    EXPECT_EQ(r.states[1]["frame"], 630);
    EXPECT_TRUE(std::filesystem::exists(dir + "/store.db"));
}

TEST(HeadlessHost, BadScriptsStopWithExitCodeTwo) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 2\nlaunch rocket\n", "unknown command 'launch'"},
        {"frames x\n", "frames needs"},
        {"tap NoSuchButton\n", "no active UI object named \"NoSuchButton\""},
        {"video maybe\n", "video needs"},
        {"frames 1\ntap No\x1b[31mSuch\n", "line 2: no active UI object named \"No\\x1b[31mSuch\""},
        {"clock +1e300\n", "line 1: clock +1e300 is more than 100 years"},
        {"clock +3155760000\npause\nwait 1\n", "line 3: this would move the wall clock"},
    };
    for (const auto& c : cases) {
        const auto dir = FreshDataDir("bad");
        auto r = RunHeadless(dir, c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " printed: " << r.err;
        // The case with an escape byte in the button's name expects it printed as the four visible
        // characters `\x1b`, so a script cannot recolour the terminal through an error message.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a raw escape byte reached the terminal";
    }
}

// Call it on a fresh directory before the game runs there, since CREATE TABLE fails if `prefs`
// already exists. It returns void because the ASSERT macros need that; a failed one leaves this
// function only, not the calling test.
void Seed(const std::string& dir, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/store.db").c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const std::string all = std::string(
                                "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                                "('int','float','string')), value);") +
                            sql;
    ASSERT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);
}

// Returns an empty string when the key has no row, and `text` is then left untouched. The value is
// read as text whatever its stored type, so an integer 0 arrives as "0".
std::string KindOf(const std::string& dir, const std::string& key, std::string* text = nullptr) {
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/store.db").c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?", -1, &st, nullptr);
    // Parameters are numbered from 1, the result columns below from 0.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string kind;
    if (sqlite3_step(st) == SQLITE_ROW) {
        kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (text) *text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return kind;
}

// The negative score is settled into the money: 2500 + 500 = 3000, and the score becomes 0. With
// it at 0, a repeated start has nothing left to add.
TEST(HeadlessHost, OldPlainSaveMigratesOnce) {
    const auto dir = FreshDataDir("migrate");
    Seed(dir,
         "INSERT INTO prefs VALUES('TotalScore','int',-500);"
         "INSERT INTO prefs VALUES('UpgrSpeed','int',12);"
         "INSERT INTO prefs VALUES('TotalMoney','string','2500');");
    auto r = RunHeadless(dir, "frames 1\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["money"], 3000);
    EXPECT_EQ(r.states[0]["levels"]["speed"], 12);
    std::string money, speed, score;
    EXPECT_EQ(KindOf(dir, "TotalMoney", &money), "string");
    EXPECT_NE(money, "2500") << "the total is stored protected";
    // The level was seeded as an int, so the changed kind shows that it was rewritten too.
    EXPECT_EQ(KindOf(dir, "UpgrSpeed", &speed), "string");
    EXPECT_EQ(KindOf(dir, "TotalScore", &score), "int");
    EXPECT_EQ(score, "0");
    // A second run keeps the values: the migration does not run again.
    auto again = RunHeadless(dir, "state\n");
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_EQ(again.states[0]["money"], 3000);
    EXPECT_EQ(again.states[0]["levels"]["speed"], 12);
}

TEST(HeadlessHost, CorruptStoreIsMovedAsideAndTheGameStarts) {
    const auto dir = FreshDataDir("corrupt");
    {
        FILE* f = std::fopen((dir + "/store.db").c_str(), "wb");
        std::fputs("this is not a database at all, just some bytes", f);
        std::fclose(f);
    }
    auto r = RunHeadless(dir, "frames 3\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["money"], 0);
    bool movedAside = false;
    // rfind with position 0 tests for a prefix; whatever follows the dash in the name is left
    // open.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        movedAside |= e.path().filename().string().rfind("store.db.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside);
    EXPECT_NE(r.err.find("store.db"), std::string::npos) << r.err;
}

TEST(HeadlessHost, MalformedProtectionSettingStopsTheStart) {
    const auto dir = FreshDataDir("protection");
    {
        FILE* f = std::fopen((dir + "/save-protection.json").c_str(), "wb");
        std::fputs("{\"salt\": \"short\"}", f);
        std::fclose(f);
    }
    auto r = RunHeadless(dir, "state\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.states.empty());
    // The refusal must come before the store is opened, as opening it would already leave a file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/store.db")) << "nothing is read or written with a wrong key";
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

// A whole flight driven the way a player would: the press area held, released, the results window
// continued; the credit lands in the next scene.
TEST(HeadlessFlight, PressClimbResultsContinueCredits) {
    // The directory starts without a save, so the money at the end is this flight's credit and
    // nothing else.
    const auto dir = FreshDataDir("flight");
    auto r = RunHeadless(dir,
                         "frames 10\n"
                         "press PressArea\n"
                         "wait 1.5\n"
                         "release PressArea\n"
                         "state\n"
                         "wait 25\n"
                         "state\n"
                         "wait 1\n"
                         "tap ContinueButton\n"
                         "frames 3\n"
                         "state\n",
                         {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u) << r.out;
    // Taken right after the release, while the rocket is still off the ground; the 25 seconds that
    // follow leave time for the flight to end and the results to open.
    const auto& climb = r.states[0]["rocket"];
    EXPECT_FALSE(climb["flags"]["inMenu"].get<bool>());
    EXPECT_TRUE(climb["flags"]["isStart"].get<bool>());
    EXPECT_GT(climb["height"].get<float>(), 1.0f);

    const auto& results = r.states[1];
    ASSERT_EQ(results["windows"], nlohmann::json::array({"FinalWindow"})) << results.dump();
    EXPECT_TRUE(results["rocket"]["flags"]["GameOver"].get<bool>());
    const int64_t shown = results["results"]["shown"];
    const int64_t bonus = results["results"]["bonus"];
    EXPECT_GT(shown, 0);

    const auto& after = r.states[2];
    // Continuing loads the scene a second time, which is why the menu is back and the results are
    // gone from the state.
    EXPECT_EQ(after["loads"], 2);
    EXPECT_EQ(after["money"].get<int64_t>(), (shown + bonus) * 2);
    EXPECT_TRUE(after["rocket"]["flags"]["inMenu"].get<bool>());
    EXPECT_EQ(after["windows"], nlohmann::json::array());
    EXPECT_FALSE(after.contains("results"));
}

// The same script and seed give the same frames, bit for bit.
TEST(HeadlessFlight, RunsAreDeterministic) {
    // The two runs use separate directories, so neither can start from the other's save.
    const std::string script = "press PressArea\nwait 2\nrelease PressArea\nwait 3\nstate\n";
    auto a = RunHeadless(FreshDataDir("a"), script, {"--seed", "3"});
    auto b = RunHeadless(FreshDataDir("b"), script, {"--seed", "3"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(a.states.size(), 1u);
    // The press on the first line, before any frame, launches the rocket.
    EXPECT_TRUE(a.states[0]["rocket"]["flags"]["isLaunch"].get<bool>()) << a.states[0].dump();
    EXPECT_GT(a.states[0]["rocket"]["height"].get<float>(), 1.0f);
    // Compares the whole JSON, so any field that depends on real time or on the directory's path
    // would break this test.
    EXPECT_EQ(a.states, b.states);
}

}  // namespace
}  // namespace host_test
