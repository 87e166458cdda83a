// The command line both hosts share: every option read, and a bad one refused with a line that says
// which and why.
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lays the arguments out as main would get them, with the program name at index 0. argv points
// into the strings of args, so the name must be inserted before the pointers are taken and args
// must not change afterwards.
bool Parse(std::vector<std::string> args, HostOptions& out, std::string& error) {
    args.insert(args.begin(), "liftoff");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseHostOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(HostOptions, EveryOptionIsRead) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(Parse(
        {"--headless", "--data-dir", "d", "--remote-settings", "r.json", "--seed", "4294967295", "--frames",
         "0", "--script", "-", "--window", "720x1280", "--fullscreen", "--screenshot", "s.png"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.remoteSettings, "r.json");
    // The largest 32-bit unsigned value, 2^32 - 1; one more is refused in the next test.
    EXPECT_EQ(o.seed, 4294967295u);
    // Zero is a valid count, and only negative ones are refused.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshot, "s.png");
}

// Of the window cases, 99x960 has the right form and fails on its numbers, while 540 lacks a
// height; both give the same message.
TEST(HostOptions, BadOptionsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--frames", "-5"}, "--frames needs a whole number of 0 or more"},
        {{"--window", "99x960"}, "--window needs a size such as 540x960"},
        {{"--window", "540"}, "--window needs a size such as 540x960"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--fly"}, "unknown option: --fly"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so nothing carries over from an earlier parse.
        HostOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}

}  // namespace
