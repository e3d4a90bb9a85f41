#pragma once
// The engine log. The on/off switch silences debug, info and warning lines; errors always go
// out, so a corrupt save or asset is reported even in a build that keeps the log quiet.
// `Log` is the static facade over the current runtime's `Logger`.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error
};

struct LogEntry
{
    LogLevel level;
    std::string message;
};

class Logger
{
public:
    bool enabled = true;
    bool echo = true; // write to stderr

    void Write(LogLevel level, std::string_view message);

    // Tests read what was logged.
    void StartCapture() { _capturing = true; }
    const std::vector<LogEntry>& Captured() const { return _captured; }
    void ClearCaptured() { _captured.clear(); }
    bool Contains(std::string_view fragment, LogLevel level) const;
    std::size_t Count(LogLevel level) const;

private:
    bool _capturing = false;
    std::vector<LogEntry> _captured;
};

class Log
{
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    static bool Enabled();
    static void SetEnabled(bool on);
};

} // namespace engine
