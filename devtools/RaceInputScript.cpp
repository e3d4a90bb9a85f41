#include "devtools/RaceInputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<RaceAction> ActionFromName(const std::string& name)
{
    for (RaceAction action : {RaceAction::Left, RaceAction::Right, RaceAction::Up})
        if (name == RaceInputScript::ActionName(action))
            return action;
    return std::nullopt;
}

} // namespace

const char* RaceInputScript::ActionName(RaceAction action)
{
    switch (action) {
    case RaceAction::Left:
        return "left";
    case RaceAction::Right:
        return "right";
    case RaceAction::Up:
        return "up";
    }
    return "?";
}

std::string RaceInputScript::Line(double seconds, RaceAction action)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3f %s\n", std::floor(std::max(seconds, 0.0) * 1000.0) / 1000.0,
                  ActionName(action));
    return text;
}

std::string RaceInputScript::SeedLine(std::uint64_t seed)
{
    return "seed " + std::to_string(seed) + "\n";
}

std::optional<RaceInputScript> RaceInputScript::Parse(const std::string& text, const std::string& source,
                                                      std::string& error)
{
    RaceInputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        const std::string where = source + ":" + std::to_string(lineNumber) + ": ";
        std::istringstream fields(line);
        std::string secondsText, actionText, extra;
        fields >> secondsText >> actionText >> extra;
        if (actionText.empty() || !extra.empty()) {
            error = where + "expected 'SECONDS ACTION', got '" + line + "'";
            return std::nullopt;
        }
        if (secondsText == "seed") {
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(actionText.data(), actionText.data() + actionText.size(), seed);
            if (ec != std::errc() || end != actionText.data() + actionText.size() || script._seed) {
                error = where + (script._seed ? "a second seed line"
                                              : "'" + actionText + "' is not a seed (a whole number from 0)");
                return std::nullopt;
            }
            script._seed = seed;
            continue;
        }
        double seconds = 0.0;
        const auto [end, ec] = std::from_chars(secondsText.data(), secondsText.data() + secondsText.size(), seconds);
        if (ec != std::errc() || end != secondsText.data() + secondsText.size() || !std::isfinite(seconds) ||
            seconds < 0.0) {
            error = where + "'" + secondsText + "' is not a time in seconds (a number from 0 up)";
            return std::nullopt;
        }
        const std::optional<RaceAction> action = ActionFromName(actionText);
        if (!action) {
            error = where + "unknown action '" + actionText + "' (left, right or up)";
            return std::nullopt;
        }
        if (!script._inputs.empty() && seconds < script._inputs.back().seconds) {
            error = where + "time " + secondsText + " is before the line above it";
            return std::nullopt;
        }
        script._inputs.push_back({seconds, *action, lineNumber});
    }
    return script;
}

std::optional<RaceInputScript> RaceInputScript::Load(const std::string& path, std::string& error)
{
    std::error_code ec;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A directory opens like a file here; only its reading fails.
    if (file && std::filesystem::is_regular_file(path, ec))
        text << file.rdbuf();
    if (!file || file.bad() || !std::filesystem::is_regular_file(path, ec)) {
        error = "input file '" + path + "' cannot be read";
        return std::nullopt;
    }
    return Parse(text.str(), path, error);
}
