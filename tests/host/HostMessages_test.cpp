// The messages a newcomer meets on a first run: each says what went wrong once, in one line, and
// a run that cannot do what was asked stops with exit code 2.
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/HostTestSupport.h"

namespace host_test {
namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

size_t Lines(const std::string& text) {
    return Count(text, "\n") + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

TEST(HostMessages, EachProblemIsOneClearLine) {
    struct Case {
        const char* what;
        bool window;       // the window host (needs a display unless the case takes it away)
        const char* env;   // put before the command
        const char* args;  // after the binary; DIR is the fresh data folder
        const char* script;
        int exitCode;
        const char* says;    // in the error output
        const char* silent;  // never in the error output (nullptr: nothing checked)
        int lines;           // lines of error output, -1 for any
    } cases[] = {
        // AUDIODEV names no device, so the sound library fails on every machine. Leaks inside the
        // system's display and bus libraries are not the game's. Scripted, so that the window's
        // frames do not wait for a focus that other tests' windows take away from it.
        {"no audio device", true,
         "SDL_RENDER_DRIVER=software AUDIODEV=liftoff-no-such-device "
         "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"",
         "--script DIR/s.txt", "frames 2\n", 0, "No audio device", "ALSA lib", -1},
        {"no display", false, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1", nullptr,
         2, "run with --headless", nullptr, 1},
        {"empty data folder", false, "", "--headless --data-dir ''", nullptr, 2,
         "--data-dir needs a folder name", nullptr, -1},
        {"missing script", false, "", "--headless --script DIR/none.txt", nullptr, 2,
         "cannot read the script DIR/none.txt: No such file or directory", nullptr, 1},
        {"script is a folder", false, "", "--headless --script DIR", nullptr, 2, "Is a directory", nullptr,
         1},
        {"unknown command", false, "", "--headless --script DIR/s.txt", "frames 1\nlaunch\n", 2,
         "script DIR/s.txt, line 2: unknown command", nullptr, 1},
        {"missing object", false, "", "--headless --script DIR/s.txt", "frames 1\ntap NoSuchButton\n", 2,
         "script DIR/s.txt, line 2: no active UI object named \"NoSuchButton\"", nullptr, 1},
        {"no notice open", false, "", "--headless --script DIR/s.txt", "# first\n\nnotice\n", 2,
         "script DIR/s.txt, line 3: no information notice is open", nullptr, 1},
        {"named settings file missing", false, "", "--headless --frames 1 --remote-settings DIR/none.json",
         nullptr, 0, "Remote settings: cannot read DIR/none.json", nullptr, 1},
        {"default settings file absent", false, "", "--headless --frames 1", nullptr, 0, "",
         "Remote settings", 0},
    };
    std::string display;
    const bool hasDisplay = host_test::DisplayPrefix(&display);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.window && !hasDisplay) continue;
        const std::string dir = FreshDataDir("messages");
        auto expand = [&](std::string s) {
            for (size_t at; (at = s.find("DIR")) != std::string::npos;) s.replace(at, 3, dir);
            return s;
        };
        if (c.script) std::ofstream(dir + "/s.txt") << c.script;
        const bool keepsDataDir = std::string(c.args).find("--data-dir") != std::string::npos;
        const std::string args = expand(c.args) + (keepsDataDir ? "" : " --data-dir '" + dir + "'");
        const RunResult r = RunCommand(
            std::string(c.env) + " " + (c.window ? display : "") + "'" + LIFTOFF_BINARY + "' " + args, dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(expand(c.says)), std::string::npos) << r.err;
        if (c.silent) {
            EXPECT_EQ(r.err.find(c.silent), std::string::npos) << r.err;
        }
        if (c.lines >= 0) {
            EXPECT_EQ(Lines(r.err), static_cast<size_t>(c.lines)) << r.err;
        }
    }
}

}  // namespace
}  // namespace host_test
