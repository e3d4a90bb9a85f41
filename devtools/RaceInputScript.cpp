/*
 * Turns script text into timed swipes and back. Load reads a file of limited size and hands it to
 * Parse, which checks it line by line and stops at the first bad one. Line and SeedLine write the
 * same format, and ActionName supplies the action words for both directions.
 */
#include "devtools/RaceInputScript.h"

#include "engine/core/ShortText.h"
#include "engine/platform/BoundedFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Stripping '\r' lets files with Windows line ends parse, since getline leaves it on the line. A
// blank line comes back empty.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<RaceAction> ActionFromName(const std::string& name)
{
    // Names are compared with ActionName's own output, so reading and writing cannot drift apart.
    // Case counts: "Left" is unknown.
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
    // Fixed notation of any finite double fits: up to 309 digits before the point.
    char text[400];
    // NaN and infinities become 0, as do negative times, because Parse refuses all of these.
    const double clamped = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    // Rounding down comes before formatting, since to_chars alone would round to nearest: 12.0169
    // must give 12.016, not 12.017.
    const double milliseconds = std::floor(clamped * 1000.0);
    // Beyond about 1e305 s the milliseconds overflow; such times are whole numbers already.
    const double cut = std::isfinite(milliseconds) ? milliseconds / 1000.0 : clamped;
    char* end = std::to_chars(text, text + sizeof text, cut, std::chars_format::fixed, 3).ptr;
    std::string line(text, end);
    line += ' ';
    line += ActionName(action);
    line += '\n';
    return line;
}

std::string RaceInputScript::SeedLine(std::uint64_t seed)
{
    return "seed " + std::to_string(seed) + "\n";
}

std::optional<RaceInputScript> RaceInputScript::Parse(const std::string& text, const std::string& source,
                                                      std::string& error)
{
    RaceInputScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const std::string_view BOM = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(BOM) ? text.substr(BOM.size()) : text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a message matches the one an editor
        // shows.
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        const std::string where = source + ":" + std::to_string(lineNumber) + ": ";
        std::istringstream fields(line);
        std::string secondsText, actionText, extra;
        // The third field exists only to catch surplus words: "12.5 left now" fails just as a lone
        // "12.5" does.
        fields >> secondsText >> actionText >> extra;
        if (actionText.empty() || !extra.empty()) {
            error = where + "expected 'SECONDS ACTION', got '" + engine::ShortText::Of(line) + "'";
            return std::nullopt;
        }
        if (secondsText == "seed") {
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(actionText.data(), actionText.data() + actionText.size(), seed);
            // from_chars stops quietly at the first character it cannot use, so the end check is
            // what refuses "12x". A number too big for 64 bits sets ec. The seed line may stand
            // anywhere, but only once.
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
        // from_chars also accepts "inf" and "nan", hence the finite check; "1.5s" fails because
        // the 's' is left over.
        if (ec != std::errc() || end != secondsText.data() + secondsText.size() || !std::isfinite(seconds) ||
            seconds < 0.0) {
            error =
                where + "'" + engine::ShortText::Of(secondsText) + "' is not a time in seconds (a number from 0 up)";
            return std::nullopt;
        }
        const std::optional<RaceAction> action = ActionFromName(actionText);
        if (!action) {
            error = where + "unknown action '" + engine::ShortText::Of(actionText) + "' (left, right or up)";
            return std::nullopt;
        }
        // Equal times are allowed and keep their file order; only a step back is refused.
        if (!script._inputs.empty() && seconds < script._inputs.back().seconds) {
            error = where + "time " + engine::ShortText::Of(secondsText) + " is before the line above it";
            return std::nullopt;
        }
        script._inputs.push_back({seconds, *action, lineNumber});
    }
    // Text with no swipes at all is still a valid script, with empty inputs and perhaps a seed.
    return script;
}

std::optional<RaceInputScript> RaceInputScript::Load(const std::string& path, std::string& error)
{
    std::string text;
    // A nonzero result is the failure code, which Describe turns into the rest of the message.
    if (const int failure = engine::BoundedFile::Read(path, text, MAX_FILE_BYTES)) {
        error = "input file '" + engine::ShortText::Of(path) + "' " +
                engine::BoundedFile::Describe(failure, MAX_FILE_BYTES);
        return std::nullopt;
    }
    return Parse(text, path, error);
}
