/*
 * Runs the game binary with short scripts and judges it from outside, by its exit code, error
 * text, parsed state lines and the files it leaves. Every run starts in a fresh data folder, into
 * which a test may first write a damaged file. A corrupt store is set aside and the game goes on,
 * while a bad script or a malformed protection setting ends the run with code 2.
 */
#include <sqlite3.h>

#include <filesystem>

#include "host/HostTestSupport.h"

namespace host_test {
namespace {

TEST(HeadlessHost, RunsFramesAndReportsState) {
    const auto dir = FreshDataDir("frames");
    auto r = RunHeadless(dir, "frames 600\nstate\nwait 0.5\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Fatal, because the lines below index both states.
    ASSERT_EQ(r.states.size(), 2u) << r.out;
    EXPECT_EQ(r.states[0]["frame"], 600);
    EXPECT_EQ(r.states[0]["scene"], "MainScene");
    EXPECT_EQ(r.states[0]["loads"], 1);
    EXPECT_FLOAT_EQ(r.states[0]["time"].get<float>(), 10.0f);
    // 600 frames took 10 seconds, so a frame is 1/60 second and waiting 0.5 adds 30.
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
    };
    for (const auto& c : cases) {
        const auto dir = FreshDataDir("bad");
        auto r = RunHeadless(dir, c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " printed: " << r.err;
    }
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
    // Only the start of the name is compared, as the rest is not fixed by this test.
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
    // The missing store shows that the setting is checked before the store is created.
    EXPECT_FALSE(std::filesystem::exists(dir + "/store.db")) << "nothing is read or written with a wrong key";
}

}  // namespace
}  // namespace host_test
