/*
 * Turns the command line into a HostOptions and holds the usage text. ParseHostOptions walks the
 * arguments once, left to right, and writes straight into `out`, so a repeated option keeps its
 * last value. The first bad argument ends the walk with `error` set, and what was read before it
 * stays in `out`.
 */
#include "host/HostOptions.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
// True only when the whole text is one decimal number: "60" gives 60, while "60fps" stops at the f
// and is refused. `out` is written on success alone.
bool ParseLong(const char* s, long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    // strtol reports an overflow through errno but never clears it, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

// The option names and the default window size are repeated by hand from ParseHostOptions and
// HostOptions, so a change there needs one here.
const char* HostUsage() {
    return "usage: liftoff [--headless] [--data-dir DIR] [--remote-settings FILE] [--seed N]\n"
           "               [--frames N] [--script FILE|-] [--window WxH] [--fullscreen]\n"
           "               [--screenshot FILE]\n"
           "  --headless            run without a window (60 simulated frames per second, 1080x1920)\n"
           "  --data-dir DIR        where the save (store.db), logs and analytics files live\n"
           "  --remote-settings F   remote settings JSON (default: remote-settings.json in the data folder)\n"
           "  --seed N              seed of the random source\n"
           "  --frames N            frames to run (headless: after the script), then quit\n"
           "  --script FILE|-       commands to play, one a line (see README)\n"
           "  --window WxH          window size (default 540x960)\n"
           "  --fullscreen          fullscreen window\n"
           "  --screenshot FILE     write a PNG of the last frame rendered (window only)\n";
}

bool ParseHostOptions(int argc, char** argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument and moves `i` onto it, so the loop does not read it again as an
        // option. It is taken as it stands, which lets --script have "-" as its value.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            // An empty folder name is a slip (an unset shell variable), not a wish for the default.
            if (!*v) {
                error = "--data-dir needs a folder name";
                return false;
            }
            out.dataDir = v;
        } else if (a == "--remote-settings") {
            const char* v = value("--remote-settings");
            if (!v) return false;
            out.remoteSettings = v;
        } else if (a == "--script") {
            const char* v = value("--script");
            if (!v) return false;
            out.script = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            long n;
            if (!v) return false;
            if (!ParseLong(v, n) || n < 0 || n > 0xffffffffL) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            out.seed = static_cast<uint32_t>(n);
        } else if (a == "--frames") {
            const char* v = value("--frames");
            long n;
            if (!v) return false;
            if (!ParseLong(v, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more";
                return false;
            }
            // Set even for 0, which a host can tell from the option not being given.
            out.frames = n;
        } else if (a == "--window") {
            const char* v = value("--window");
            if (!v) return false;
            const char* x = std::strchr(v, 'x');
            long w, h;
            // For 540x960 the text before the first x is "540" and the text after it "960";
            // 540x960x2 fails because "960x2" is no number. The order of the tests matters: w and
            // h hold nothing until both ParseLong calls have succeeded.
            if (!x || !ParseLong(std::string(v, x).c_str(), w) || !ParseLong(x + 1, h) || w < 100 ||
                h < 100 || w > 10000 || h > 10000) {
                error = "--window needs a size such as 540x960";
                return false;
            }
            out.windowWidth = static_cast<int>(w);
            out.windowHeight = static_cast<int>(h);
        } else {
            error = "unknown option: " + std::string(a);
            return false;
        }
    }
    return true;
}
