#pragma once
// The engine log: errors, warnings and information lines. Lines go to stderr (unless silenced) and
// to every attached sink; tests attach a capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Identity;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    int contextId = 0;  // instance id of the object the line is about, 0 when none
};

class Log {
public:
    static void Info(std::string_view text, const Identity* context = nullptr);
    static void Warning(std::string_view text, const Identity* context = nullptr);
    static void Error(std::string_view text, const Identity* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Identity* context = nullptr);

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEchoToStderr(bool on);
    static void SetMinimumEchoLevel(LogLevel level);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& lines() const { return m_lines; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    int m_sink;
    std::vector<LogLine> m_lines;
};

const char* LogLevelName(LogLevel level);

}  // namespace eng
