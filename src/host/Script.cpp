/*
 * Turns script text into a list of checked commands, or into one error message that names the
 * offending line. A file, standard input or a string all end up in the same parser, which reads a
 * bounded line, cuts off its comment, splits it into words and checks the arguments for the
 * command in the first word. The first bad line stops the parse and empties the list, so a caller
 * never gets half a script. Only the form of a command is checked here; whether a named object or
 * file exists is not.
 */
#include "host/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/KitRecords.h"

namespace {

// Splits at any run of whitespace, so indentation, tabs and the carriage return of a Windows line
// ending never reach a word.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Accepts the text only if all of it is a base-10 number in range: "12x" stops at the x, and a
// value too large for long sets errno. The empty check is needed because strtol reads "" as 0 with
// nothing left over. On failure the output is untouched.
bool ToLong(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Follows the same rules as ToLong, and also refuses "inf" and "nan", which strtod parses without
// an error.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A plain decimal: digits with at most one point, nothing else. strtod would also take hex
// ("0x10" is 16), exponents ("1e300", which no frame count can hold), signs and "inf".
bool ToDecimal(const std::string& s, double& out) {
    bool digit = false, point = false;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit && ToDouble(s, out);
}

// A script runs simulated time; one year of it is far past any test, and a longer wait or frame
// count is a typing error that would otherwise run for ever.
constexpr double kLongestWaitSeconds = 365.0 * 24.0 * 3600.0;
// 31,536,000 seconds at 60 frames each make 1,892,160,000, which still fits a 32-bit long.
constexpr long kMostFrames = static_cast<long>(kLongestWaitSeconds) * 60;
// Script lines are short; a longer one is refused before it is read any further.
constexpr size_t kLongestLine = 4096;

// End means that nothing was left to read. An empty line in the middle of a script is a Line, so
// it still counts towards the line numbers.
enum class LineRead { Line, End, TooLong };

// Reads byte by byte from the stream's buffer so that the length limit applies while reading;
// std::getline would first collect the entire line, however long.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf) return LineRead::End;
    for (;;) {
        const int ch = buf->sbumpc();
        if (ch == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a line. The next call then finds
            // nothing and reports End.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (ch == '\n') return LineRead::Line;
        // Checked after the newline test, so exactly 4096 bytes followed by a newline are accepted
        // and the 4097th byte is refused.
        if (line.size() == kLongestLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(ch));
    }
}

// NAME, or X Y in screen pixels. A name may contain spaces.
bool TargetOf(const std::vector<std::string>& w, ScriptCommand& c, bool allowName) {
    double x, y;
    // Two numbers are tried as a point before anything is taken as a name: "press 10 20" is a
    // point, while "press Play Button" fails the number test and becomes a name. An object whose
    // name is two numbers cannot be reached by name.
    if (w.size() == 3 && ToDouble(w[1], x) && ToDouble(w[2], y)) {
        c.hasPoint = true;
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        return true;
    }
    if (!allowName || w.size() < 2) return false;
    std::string name = w[1];
    // The words are joined with single spaces, so a name containing a double space or a tab cannot
    // be matched exactly.
    for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
    c.name = name;
    return true;
}

}  // namespace

// A control byte or a terminal's escape sequence copied into a message would act on the reader's
// terminal.
std::string ScriptTextForMessage(std::string_view text) {
    constexpr size_t kShownBytes = 120;
    return KitJson::EscapedExcerpt(text, kShownBytes);
}

ScriptParseResult ParseScript(std::istream& in) {
    ScriptParseResult result;
    std::string raw;
    int lineNo = 0;
    // Reads lineNo by reference, so the message carries the number of the line being parsed at the
    // time of the call.
    auto fail = [&](const std::string& msg) {
        result.error = "line " + std::to_string(lineNo) + ": " + msg;
        result.commands.clear();
        return result;
    };
    for (LineRead read; (read = ReadLine(in, raw)) != LineRead::End;) {
        ++lineNo;
        if (read == LineRead::TooLong)
            return fail("the line is longer than " + std::to_string(kLongestLine) + " bytes");
        // The cut applies anywhere in the line and there is no escape for it, so object names and
        // file names in a script cannot contain '#'.
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        const auto w = Words(raw);
        if (w.empty()) continue;
        // A fresh, zeroed command for each line: fields that a command does not use stay at their
        // defaults and nothing carries over from the line before.
        ScriptCommand c{};
        c.line = lineNo;
        const std::string& cmd = w[0];
        using K = ScriptCommand::Kind;
        if (cmd == "frames") {
            c.kind = K::Frames;
            if (w.size() != 2 || !ToLong(w[1], c.count) || c.count < 0)
                return fail("frames needs a whole number N >= 0");
            if (c.count > kMostFrames)
                return fail("frames " + ScriptTextForMessage(w[1]) + " is more than a year of frames (" +
                            std::to_string(kMostFrames) + ")");
        } else if (cmd == "wait") {
            c.kind = K::Wait;
            if (w.size() != 2 || !ToDecimal(w[1], c.seconds))
                return fail("wait needs seconds >= 0 as a decimal number");
            if (c.seconds > kLongestWaitSeconds)
                return fail("wait " + ScriptTextForMessage(w[1]) + " is more than a year");
        } else if (cmd == "press" || cmd == "release") {
            c.kind = cmd == "press" ? K::Press : K::Release;
            if (!TargetOf(w, c, true)) return fail(cmd + " needs an object name or X Y");
        } else if (cmd == "move") {
            c.kind = K::Move;
            if (!TargetOf(w, c, false)) return fail("move needs X Y");
        } else if (cmd == "tap") {
            c.kind = K::Tap;
            // TargetOf would take "tap 10 20" as a point, so a point is refused here. "tap 10" is
            // still valid and means an object named "10".
            if (!TargetOf(w, c, true) || c.hasPoint) return fail("tap needs an object name");
        } else if (cmd == "key") {
            c.kind = K::KeyBack;
            if (w.size() != 2 || w[1] != "back") return fail("key knows only: key back");
        } else if (cmd == "pause" || cmd == "resume" || cmd == "quit" || cmd == "notice" || cmd == "state") {
            if (w.size() != 1) return fail(cmd + " takes no arguments");
            c.kind = cmd == "pause"    ? K::Pause
                     : cmd == "resume" ? K::Resume
                     : cmd == "quit"   ? K::Quit
                     : cmd == "notice" ? K::Notice
                                       : K::State;
        } else if (cmd == "clock") {
            c.kind = K::Clock;
            // The sign is required even for a forward shift: "clock +3600" gives 3600 and "clock
            // -90" gives -90, but "clock 60" is refused.
            if (w.size() != 2 || (w[1][0] != '+' && w[1][0] != '-') || !ToDouble(w[1], c.seconds))
                return fail("clock needs +S or -S seconds");
            if (std::fabs(c.seconds) > kMostClockShiftSeconds)
                return fail("clock " + ScriptTextForMessage(w[1]) + " is more than 100 years (" +
                            std::to_string(static_cast<long long>(kMostClockShiftSeconds)) + " s)");
        } else if (cmd == "online") {
            c.kind = K::Online;
            if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail("online needs 0 or 1");
            c.count = w[1] == "1";
        } else if (cmd == "video") {
            c.kind = K::Video;
            if (w.size() != 2 ||
                (w[1] != "finished" && w[1] != "skipped" && w[1] != "failed" && w[1] != "nointernet"))
                return fail("video needs finished, skipped, failed or nointernet");
            c.name = w[1];
        } else if (cmd == "settings" || cmd == "screenshot") {
            c.kind = cmd == "settings" ? K::Settings : K::Screenshot;
            if (w.size() < 2) return fail(cmd + " needs a file");
            // Taken from the raw line and not from the words, so spaces inside a file name
            // survive. "settings  my file.json " leaves "  my file.json " after the command, and
            // trimming from 2 to 13 keeps the 12 characters of "my file.json". The size check
            // above guarantees that there is something to trim to.
            c.name = raw.substr(raw.find(cmd) + cmd.size());
            const size_t b = c.name.find_first_not_of(" \t"), e = c.name.find_last_not_of(" \t\r");
            c.name = c.name.substr(b, e - b + 1);
        } else if (cmd == "seed") {
            c.kind = K::Seed;
            // The upper bound is the largest 32-bit unsigned value, the type in which BootGame
            // takes its seed.
            if (w.size() != 2 || !ToLong(w[1], c.count) || c.count < 0 || c.count > 0xffffffffL)
                return fail("seed needs a whole number from 0 to 4294967295");
        } else {
            return fail("unknown command '" + ScriptTextForMessage(cmd) + "'");
        }
        result.commands.push_back(c);
    }
    return result;
}

ScriptParseResult ParseScriptText(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in);
}

// Problems go both to err, for the person at the terminal, and into the result's error, for the
// caller. The source name is set only once the text has been read, so it is not filled in when the
// file cannot be opened.
ScriptParseResult LoadScriptFile(const std::string& path, std::ostream& err) {
    ScriptParseResult script;
    if (path == "-") {
        script = ParseScript(std::cin);
    } else {
        // The reason is what a newcomer needs: a wrong path reads differently from a locked file.
        std::error_code ec;
        std::string reason;
        // Tested separately because opening a directory for reading can succeed on Linux and fail
        // only at the first read. An error from this check itself is ignored; the open below then
        // finds the reason.
        if (std::filesystem::is_directory(path, ec)) reason = std::strerror(EISDIR);
        // Cleared right before the open, so that a value left by an earlier call is not reported
        // as the reason.
        errno = 0;
        std::ifstream file;
        if (reason.empty()) {
            file.open(path);
            if (!file) reason = errno != 0 ? std::strerror(errno) : "it cannot be opened";
        }
        if (!reason.empty()) {
            err << "liftoff: cannot read the script " << path << ": " << reason << "\n";
            script.error = "cannot read the script: " + reason;
            return script;
        }
        script = ParseScript(file);
    }
    script.source = path == "-" ? "<stdin>" : path;
    if (!script.ok()) err << "script " << script.source << ", " << script.error << "\n";
    return script;
}
