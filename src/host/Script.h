#pragma once
// A script the hosts play (headless and in the window alike): one command a line, '#' starts a comment.
//   frames N | wait S | press NAME|X Y | move X Y | release NAME|X Y | tap NAME | key back
//   pause | resume | quit | clock +S|-S | online 0|1
//   video finished|skipped|failed|nointernet | notice | settings FILE | seed N | state
//   screenshot FILE
// Screen coordinates are pixels of the 1080x1920 screen with the origin at the bottom left. While
// the app is paused (in the background) `frames` and `wait` run no frame: they move the wall clock.
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// How far a script may move the wall clock in all, either way: every `clock` line and every wait
// while the app is in the background counts. A hundred years (of 365.25 days) keeps every date the
// game stores and compares well inside what its clocks can hold.
constexpr double kMostClockShiftSeconds = 100.0 * 365.25 * 86400.0;

struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Press,
        Move,
        Release,
        Tap,
        KeyBack,
        Pause,
        Resume,
        Quit,
        Clock,
        Online,
        Video,
        Notice,
        Settings,
        Seed,
        State,
        Screenshot
    };
    Kind kind;
    int line = 0;
    long count = 0;         // frames, seed, online flag
    double seconds = 0.0;   // wait, clock
    std::string name;       // UI object name, settings or screenshot file, video outcome
    bool hasPoint = false;  // press/move/release at coordinates
    float x = 0.0f, y = 0.0f;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;   // "line N: ..." when parsing failed
    std::string source;  // the file it was read from ("<stdin>" for standard input), for messages
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(std::istream& in);
// Text of a script line as an error message shows it: every byte outside printable ASCII (and the
// quote and backslash) escaped, as the settings errors are, and at most 120 bytes of it.
std::string ScriptTextForMessage(std::string_view text);
ScriptParseResult ParseScriptText(const std::string& text);
// Reads and parses the script file at `path` ("-" for standard input). On failure writes one line
// saying why to `err` and returns a result whose error is set.
ScriptParseResult LoadScriptFile(const std::string& path, std::ostream& err);
