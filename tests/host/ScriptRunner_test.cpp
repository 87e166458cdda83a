// The script runner decides what each command means; the host only carries it. A recording host
// shows the calls every host gets for the same script.
#include "host/ScriptRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Device.h"

namespace {

class RecordingHost : public ScriptRunner::Host {
public:
    std::vector<std::string> calls;
    bool ended = false;
    bool paused = false;
    bool noticeOpen = false;
    // The app goes to the background by itself after this many frames (the back key in a window).
    long pauseAfter = -1;

    long RunFrames(long frames) override {
        if (pauseAfter >= 0 && frames > pauseAfter) {
            calls.push_back("frames " + std::to_string(pauseAfter));
            frames = pauseAfter;
            pauseAfter = -1;
            paused = true;
        } else {
            calls.push_back("frames " + std::to_string(frames));
        }
        return frames;
    }
    bool Ended() const override { return ended; }
    bool Paused() const override { return paused; }
    void Touch(eng::TouchEvent phase, eng::Vec2 p, ScriptRunner::Space space) override {
        static const char* const kPhases[] = {"down", "move", "up", "cancel"};
        std::ostringstream s;
        s << kPhases[static_cast<int>(phase)] << ' ' << p.x << ' ' << p.y
          << (space == ScriptRunner::Space::Reference ? " reference" : " screen");
        calls.push_back(s.str());
    }
    void KeyBack() override { calls.push_back("back"); }
    void SetPaused(bool pause) override {
        calls.push_back(pause ? "pause" : "resume");
        paused = pause;
    }
    void Quit() override {
        calls.push_back("quit");
        ended = true;
    }
    void QueueVideo(VideoOutcome outcome) override {
        calls.push_back("video " + std::to_string(static_cast<int>(outcome)));
    }
    bool CloseNotice() override {
        calls.push_back("notice");
        return noticeOpen;
    }
    void WriteState(const std::string& line) override { calls.push_back("state"); }
};

// Parses and plays the text, expecting the parse to succeed even when the play should fail. The
// calls pile up in the host, so each script needs a new host for its result to stand alone.
std::vector<std::string> Play(RecordingHost& host, const std::string& text, bool expectOk = true,
                              std::string* err = nullptr) {
    const ScriptParseResult script = ParseScriptText(text);
    EXPECT_TRUE(script.ok()) << script.error;
    std::ostringstream errors;
    EXPECT_EQ(ScriptRunner(host, errors).Play(script.commands), expectOk) << errors.str();
    if (err) *err = errors.str();
    return host.calls;
}

TEST(ScriptRunner, CommandsReachTheHostAsTheyMean) {
    RecordingHost host;
    // At 60 frames a second, 0.5 seconds is 30 frames and 0.001 is 0.06, which rounds to none, so
    // the first four commands give only two calls.
    const auto calls = Play(host,
                            "frames 3\nframes 0\nwait 0.5\nwait 0.001\n"
                            "press 10 20\nmove 11 21\nrelease 12 22\nkey back\n"
                            "pause\nresume\n"
                            "video finished\nvideo skipped\nvideo failed\nvideo nointernet\n");
    const std::vector<std::string> expected = {
        "frames 3",  // nothing for the frames that round to none
        "frames 30",
        "down 10 20 reference",
        "move 11 21 reference",
        "up 12 22 reference",
        "back",
        "pause",
        "resume",
        "video " + std::to_string(static_cast<int>(VideoOutcome::Finished)),
        "video " + std::to_string(static_cast<int>(VideoOutcome::Skipped)),
        "video " + std::to_string(static_cast<int>(VideoOutcome::Failed)),
        "video " + std::to_string(static_cast<int>(VideoOutcome::FailedNoInternet)),
    };
    EXPECT_EQ(calls, expected);
}

TEST(ScriptRunner, NothingPlaysOnceTheRunHasEnded) {
    RecordingHost host;
    // Quit marks the host as ended, so the state and the five frames after it never reach it.
    EXPECT_EQ(Play(host, "frames 1\nquit\nstate\nframes 5\n"),
              (std::vector<std::string>{"frames 1", "quit"}));
}

TEST(ScriptRunner, ANoticeThatIsNotOpenFailsTheScriptThere) {
    RecordingHost host;
    std::string err;
    // The failing command is the last one recorded; the two frames after it are not run.
    EXPECT_EQ(Play(host, "frames 1\nnotice\nframes 2\n", false, &err),
              (std::vector<std::string>{"frames 1", "notice"}));
    // The number is the line in the script text, where notice stands second.
    EXPECT_EQ(err, "script line 2: no information notice is open\n");

    RecordingHost open;
    open.noticeOpen = true;
    EXPECT_EQ(Play(open, "notice\nframes 2\n"), (std::vector<std::string>{"notice", "frames 2"}));
}

// A device whose wall clock stands at a fixed moment: what the script moves it by is all it moves.
class StillClock : public ::testing::Test {
protected:
    using Clock = std::chrono::system_clock;
    void SetUp() override {
        auto device = std::make_unique<LocalDevice>();
        device->SetClock([] { return Clock::time_point{}; });
        Device::Install(std::move(device));
    }
    void TearDown() override { Device::Install(std::make_unique<LocalDevice>()); }
    static double Shifted() {
        return std::chrono::duration<double>(Device::Get().Now().time_since_epoch()).count();
    }
};

// In the background the frames and waits run nothing: they are time away on the wall clock, and
// the state line still prints.
TEST_F(StillClock, WhilePausedFramesAndWaitsMoveTheWallClockAndRunNoFrame) {
    RecordingHost host;
    const auto calls = Play(host,
                            "frames 3\npause\nframes 30\nwait 2.5\nwait 0.001\nstate\nresume\n"
                            "frames 2\nwait 1\n");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"frames 3", "pause", "state", "resume", "frames 2", "frames 60"}));
    EXPECT_NEAR(Shifted(), 0.5 + 2.5 + 0.001, 1e-6);
}

// Sent to the background part way through a command (the back key in a window): the frames left
// are time away.
TEST_F(StillClock, APauseInTheMiddleOfAWaitTurnsTheRestIntoTimeAway) {
    RecordingHost host;
    host.pauseAfter = 20;
    EXPECT_EQ(Play(host, "wait 2\nframes 6\n"), (std::vector<std::string>{"frames 20"}));
    EXPECT_NEAR(Shifted(), (100.0 + 6.0) / 60.0, 1e-6);
}

// A hundred years either way in all, counting every clock line and every wait in the background;
// the line that would pass it stops the script and moves nothing.
TEST_F(StillClock, TheWallClockMovesAtMostAHundredYearsInAll) {
    const struct {
        const char* script;
        int failingLine;  // 0: plays through
        double shift;
    } cases[] = {
        {"clock +3155760000\n", 0, 3155760000.0},
        {"clock -3155760000\nclock +3155760000\nclock +3155760000\n", 0, 3155760000.0},
        {"clock +3155760000\npause\nwait 1\n", 3, 3155760000.0},
        {"clock +3000000000\nclock -3155760000\nclock -3155760000\n", 3, -155760000.0},
        {"clock +3155759999\npause\nframes 60\nframes 1\n", 4, 3155760000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        RecordingHost host;
        std::string err;
        Play(host, c.script, c.failingLine == 0, &err);
        if (c.failingLine != 0) {
            EXPECT_EQ(err.rfind("script line " + std::to_string(c.failingLine) + ": ", 0), 0u) << err;
            EXPECT_NE(err.find("more than 100 years (3155760000 s)"), std::string::npos) << err;
        }
        EXPECT_DOUBLE_EQ(Shifted(), c.shift);
    }
}

}  // namespace
