/*
 * Filters log lines, then captures and echoes them as the logger's switches ask. Log forwards to
 * the current runtime's Logger, or to a process-wide fallback when there is none, so a message
 * logged outside a runtime still reaches stderr.
 */
#include "engine/core/Log.h"

#include "engine/runtime/Runtime.h"

#include <iostream>

namespace engine {

static const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Logger::Write(LogLevel level, std::string_view message)
{
    // Filtering comes before capture, so lines silenced here are missing from Captured as well.
    if (!enabled && level != LogLevel::Error)
        return;
    if (_capturing)
        _captured.push_back({level, std::string(message)});
    // Independent of capture: with echo off, captured lines can still be read.
    if (echo)
        std::cerr << "[" << LevelName(level) << "] " << message << '\n';
}

bool Logger::Contains(std::string_view fragment, LogLevel level) const
{
    for (const auto& e : _captured)
        if (e.level == level && e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

std::size_t Logger::Count(LogLevel level) const
{
    std::size_t n = 0;
    for (const auto& e : _captured)
        n += e.level == level;
    return n;
}

void Log::Write(LogLevel level, std::string_view message)
{
    if (Runtime::HasCurrent()) {
        Runtime::Current().logger().Write(level, message);
        return;
    }
    static Logger fallback;
    fallback.Write(level, message);
}

bool Log::Enabled() { return Runtime::HasCurrent() ? Runtime::Current().logger().enabled : true; }

void Log::SetEnabled(bool on)
{
    // Without a current runtime the request is dropped, and the fallback logger stays enabled.
    if (Runtime::HasCurrent())
        Runtime::Current().logger().enabled = on;
}

} // namespace engine
