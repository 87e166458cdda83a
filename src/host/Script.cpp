#include "host/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool ToLong(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// NAME, or X Y in screen pixels. A name may contain spaces.
bool TargetOf(const std::vector<std::string>& w, ScriptCommand& c, bool allowName) {
    double x, y;
    if (w.size() == 3 && ToDouble(w[1], x) && ToDouble(w[2], y)) {
        c.hasPoint = true;
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        return true;
    }
    if (!allowName || w.size() < 2) return false;
    std::string name = w[1];
    for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
    c.name = name;
    return true;
}

}  // namespace

ScriptParseResult ParseScript(std::istream& in) {
    ScriptParseResult result;
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& msg) {
        result.error = "line " + std::to_string(lineNo) + ": " + msg;
        result.commands.clear();
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        const auto w = Words(raw);
        if (w.empty()) continue;
        ScriptCommand c{};
        c.line = lineNo;
        const std::string& cmd = w[0];
        using K = ScriptCommand::Kind;
        if (cmd == "frames") {
            c.kind = K::Frames;
            if (w.size() != 2 || !ToLong(w[1], c.count) || c.count < 0)
                return fail("frames needs a whole number N >= 0");
        } else if (cmd == "wait") {
            c.kind = K::Wait;
            if (w.size() != 2 || !ToDouble(w[1], c.seconds) || c.seconds < 0)
                return fail("wait needs seconds >= 0");
        } else if (cmd == "press" || cmd == "release") {
            c.kind = cmd == "press" ? K::Press : K::Release;
            if (!TargetOf(w, c, true)) return fail(cmd + " needs an object name or X Y");
        } else if (cmd == "move") {
            c.kind = K::Move;
            if (!TargetOf(w, c, false)) return fail("move needs X Y");
        } else if (cmd == "tap") {
            c.kind = K::Tap;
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
            if (w.size() != 2 || (w[1][0] != '+' && w[1][0] != '-') || !ToDouble(w[1], c.seconds))
                return fail("clock needs +S or -S seconds");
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
        } else if (cmd == "settings") {
            c.kind = K::Settings;
            if (w.size() < 2) return fail("settings needs a file");
            c.name = raw.substr(raw.find("settings") + 8);
            const size_t b = c.name.find_first_not_of(" \t"), e = c.name.find_last_not_of(" \t\r");
            c.name = c.name.substr(b, e - b + 1);
        } else if (cmd == "seed") {
            c.kind = K::Seed;
            if (w.size() != 2 || !ToLong(w[1], c.count) || c.count < 0 || c.count > 0xffffffffL)
                return fail("seed needs a whole number from 0 to 4294967295");
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        result.commands.push_back(c);
    }
    return result;
}

ScriptParseResult ParseScriptText(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in);
}

ScriptParseResult LoadScriptFile(const std::string& path, std::ostream& err) {
    ScriptParseResult script;
    if (path == "-") {
        script = ParseScript(std::cin);
    } else {
        std::ifstream file(path);
        if (!file) {
            err << "cannot read the script " << path << "\n";
            script.error = "cannot read the script";
            return script;
        }
        script = ParseScript(file);
    }
    if (!script.ok()) err << "script " << (path == "-" ? "<stdin>" : path) << ", " << script.error << "\n";
    return script;
}
