/*
 * Notes the game time at four start-up marks and logs each one. A mark after the first is also
 * logged with its distance from the one before, so the calls belong in the order start, load,
 * intro, begin.
 */
#include "core/foundation/GameProfile.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

#include <charconv>
#include <string>

namespace {

// Seconds of game time at each mark.
float _startTime = 0.0f;
float _loadTime = 0.0f;
float _introTime = 0.0f;
float _beginTime = 0.0f;

engine::StaticReset s_reset([] { _startTime = _loadTime = _introTime = _beginTime = 0.0f; });

std::string Text(float seconds)
{
    // Gives the shortest text that reads back as the same float, such as 0.5 and not 0.500000.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(seconds);
}

void Mark(float& mark, float since, const char* label)
{
    // With a start mark of 0.5 and a time of 1.5, this logs "load time:1.5,duration:1".
    mark = engine::Time::time();
    engine::Log::Info(label + Text(mark) + ",duration:" + Text(mark - since));
}

} // namespace

void GameProfile::LogStartTime()
{
    _startTime = engine::Time::time();
    engine::Log::Info("start time:" + Text(_startTime));
}

void GameProfile::LogLoadTime()
{
    Mark(_loadTime, _startTime, "load time:");
}

void GameProfile::LogIntroTime()
{
    Mark(_introTime, _loadTime, "_intro time:");
}

void GameProfile::LogBeginTime()
{
    Mark(_beginTime, _introTime, "_beginTime time:");
}
