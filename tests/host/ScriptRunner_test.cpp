// The script runner decides what each command means; the host only carries it. A recording host
// shows the calls every host gets for the same script.
#include "host/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes each call down as a short text, in order, so a test can compare a whole run with one
// list. A test sets noticeOpen to choose how CloseNotice answers, and Quit sets ended, which the
// runner reads back through Ended.
class RecordingHost : public ScriptRunner::Host {
public:
    std::vector<std::string> calls;
    bool ended = false;
    bool noticeOpen = false;

    void RunFrames(long frames) override { calls.push_back("frames " + std::to_string(frames)); }
    bool Ended() const override { return ended; }
    void Touch(eng::TouchEvent phase, eng::Vec2 p, ScriptRunner::Space space) override {
        // Indexed by the enum's value, so the order must follow that of eng::TouchEvent.
        static const char* const kPhases[] = {"down", "move", "up", "cancel"};
        std::ostringstream s;
        s << kPhases[static_cast<int>(phase)] << ' ' << p.x << ' ' << p.y
          << (space == ScriptRunner::Space::Reference ? " reference" : " screen");
        calls.push_back(s.str());
    }
    void KeyBack() override { calls.push_back("back"); }
    void SetPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void Quit() override {
        calls.push_back("quit");
        ended = true;
    }
    void QueueVideo(VideoOutcome outcome) override {
        calls.push_back("video " + std::to_string(static_cast<int>(outcome)));
    }
    bool CloseNotice() override {
        // Recorded before the answer is known, so a refused notice still shows up in the calls.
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

}  // namespace
