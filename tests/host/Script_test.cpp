/*
 * Feeds script text to ParseScriptText and checks what is accepted, which values the commands
 * carry and how a refusal is worded. No host is involved: these limits hold at parsing, before any
 * command is played.
 */
#include "host/Script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The form decides as well as the value: "1e2" would be a modest 100 seconds and is still refused.
// The upper limit is 365 × 86400 = 31536000 seconds, itself allowed.
TEST(Script, WaitTakesPlainDecimalsOnly) {
    struct Case {
        const char* line;
        bool ok;
        double seconds;
    } cases[] = {
        {"wait 2", true, 2.0},           {"wait 0.5", true, 0.5},
        {"wait .25", true, 0.25},        {"wait 0", true, 0.0},
        {"wait 0x10", false, 0.0},       {"wait 1e300", false, 0.0},
        {"wait 1e2", false, 0.0},        {"wait inf", false, 0.0},
        {"wait nan", false, 0.0},        {"wait -1", false, 0.0},
        {"wait +1", false, 0.0},         {"wait 1.2.3", false, 0.0},
        {"wait .", false, 0.0},          {"wait 31536000", true, 31536000.0},
        {"wait 31536000.5", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = ParseScriptText(std::string(c.line) + "\n");
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        if (c.ok && r.ok()) {
            ASSERT_EQ(r.commands.size(), 1u);
            EXPECT_DOUBLE_EQ(r.commands[0].seconds, c.seconds);
        }
    }
}

// At 60 frames a second, a year of 31536000 seconds is 1892160000 frames. The last number does not
// fit 64 bits, so it must be refused and not wrap round to a small count.
TEST(Script, FramesStopAtOneSimulatedYear) {
    EXPECT_TRUE(ParseScriptText("frames 1892160000\n").ok());
    const auto r = ParseScriptText("frames 1892160001\n");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("more than a year"), std::string::npos) << r.error;
    EXPECT_FALSE(ParseScriptText("frames 99999999999999999999\n").ok());
}

TEST(Script, AScreenshotNamesItsFileWithSpacesAndAll) {
    // The spaces around the name are dropped and the one inside it is kept.
    const auto r = ParseScriptText("screenshot  shots/first screen.png \n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Screenshot);
    EXPECT_EQ(r.commands[0].name, "shots/first screen.png");
    EXPECT_FALSE(ParseScriptText("screenshot\n").ok());
}

TEST(Script, AnOverlongLineIsRefusedWithoutBeingQuoted) {
    // "tap " and 4092 letters make exactly 4096 characters, the longest line allowed.
    const std::string fits = "tap " + std::string(4092, 'A');
    EXPECT_TRUE(ParseScriptText(fits + "\n").ok());
    const std::string tooLong = "frames 1\nlaunch" + std::string(10000, 'B') + "\nstate\n";
    const auto r = ParseScriptText(tooLong);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("line 2"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("longer than 4096"), std::string::npos) << r.error;
    EXPECT_LT(r.error.size(), 100u) << "the line is not copied into the message";
    EXPECT_TRUE(ParseScriptText("frames 1\nstate").ok()) << "a last line without a newline still counts";
}

// The limit is 100 × 365.25 × 86400 = 3155760000 seconds either way, and the sign is required:
// "clock 5" fails.
TEST(Script, AClockLineMovesAtMostAHundredYears) {
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"clock +3155760000", true}, {"clock -3155760000", true}, {"clock +3155760000.5", false},
        {"clock +1e300", false},     {"clock -1e10", false},      {"clock +inf", false},
        {"clock +nan", false},       {"clock 5", false},          {"clock +0.25", true},
    };
    for (const Case& c : cases) {
        const auto r = ParseScriptText(std::string(c.line) + "\n");
        EXPECT_EQ(r.ok(), c.ok) << c.line << ": " << r.error;
    }
    EXPECT_NE(ParseScriptText("clock +1e300\n").error.find("more than 100 years"), std::string::npos);
}

// A bad line's bytes reach the reader's terminal escaped: no control byte or escape sequence acts.
TEST(Script, TheBadLineIsQuotedEscaped) {
    // The literal is split after \x07 because a hex escape takes every hex digit that follows, and
    // the "b" of "boom" is one.
    const auto r = ParseScriptText(
        "frames 1\n\x1b[2J\x07"
        "boom\xff \"x\"\n");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "line 2: unknown command '\\x1b[2J\\x07boom\\xff'");
    EXPECT_EQ(ScriptTextForMessage("a\"b\\c\td"), "a\\\"b\\\\c\\x09d");
    // Long text is cut for the message: of 200 characters, 120 stay and "..." marks the cut.
    EXPECT_EQ(ScriptTextForMessage(std::string(200, 'x')), std::string(120, 'x') + "...");
}

}  // namespace
