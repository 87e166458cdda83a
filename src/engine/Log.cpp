/*
 * Formats each log line once, echoes it to stderr and hands it to the attached sinks. The
 * level-named calls all go through Write, which reads one process-wide state holding the sinks,
 * the id counter and the echo settings. A capture is itself a sink for as long as it lives.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>

#include "engine/Handle.h"

namespace eng {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel minEcho = LogLevel::Info;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text, const Identity* context) {
    LogLine line{level, std::string(text), context ? context->GetInstanceID() : 0};
    auto& s = State();
    // The echo switch and the minimum level affect stderr alone; sinks get the line whatever its
    // level.
    if (s.echo && level >= s.minEcho) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
    }
    // Copy: a sink may remove itself.
    auto sinks = s.sinks;
    // Sinks run in ascending id order, which is the order they were added. One removed during this
    // loop still gets this line; one added meanwhile starts with the next write.
    for (auto& [id, sink] : sinks) sink(line);
}

void Log::Info(std::string_view text, const Identity* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Identity* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Identity* context) {
    Write(LogLevel::Error, text, context);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}
void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetEchoToStderr(bool on) {
    State().echo = on;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    State().minEcho = level;
}

LogCapture::LogCapture() {
    // The sink captures this, so the destructor has to detach it before the capture's memory goes.
    m_sink = Log::AddSink([this](const LogLine& l) { m_lines.push_back(l); });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(m_sink);
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : m_lines) n += l.level == level;
    return n;
}

}  // namespace eng
