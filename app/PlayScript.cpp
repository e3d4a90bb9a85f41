/*
 * Reads a script text into a list of steps, one for each line that is not blank or only a comment.
 * Load fetches the file and hands its text to Parse, which cuts off comments and gives each
 * remaining line to ParseStep. The first line that fails ends the parse with an error naming its
 * source and number, so a caller gets either the complete script or none.
 */
#include "app/PlayScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Gives an empty string for blank input. Dropping '\r' matters because Load reads in binary mode,
// where lines ending in CRLF keep it.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Zero is allowed, for an action right after the line before it. Negative, infinite and partly
// numeric texts such as "1s" are refused.
bool ParseSeconds(const std::string& text, double& seconds)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) &&
           seconds >= 0.0;
}

// One line without its comment; false with `problem` set when it is not a step.
bool ParseStep(const std::string& line, PlayStep& step, std::string& problem)
{
    // Extraction past the end leaves a string empty, so missing words show up in the tests below
    // as empty fields.
    std::istringstream fields(line);
    std::string first, second, third, extra;
    fields >> first >> second;
    if (first == "autopilot") {
        // `extra` is read only to catch a surplus word: "autopilot on now" is refused.
        fields >> extra;
        step.kind = PlayStep::Kind::Autopilot;
        step.on = second == "on";
        if ((second != "on" && second != "off") || !extra.empty()) {
            problem = "expected 'autopilot on' or 'autopilot off'";
            return false;
        }
        return true;
    }
    if (first == "language") {
        fields >> extra;
        step.kind = PlayStep::Kind::Language;
        step.text = second;
        if ((second != "en" && second != "zh") || !extra.empty()) {
            problem = "expected 'language en' or 'language zh'";
            return false;
        }
        return true;
    }
    if (first == "wait" || first == "expect") {
        step.kind = first == "wait" ? PlayStep::Kind::Wait : PlayStep::Kind::Expect;
        step.path = second;
        // Takes the rest of the line, so an expected text may hold spaces: "expect A/B 10 coins"
        // gives the path "A/B" and the text "10 coins". For a wait the rest has to be empty.
        std::getline(fields, step.text);
        step.text = Trim(step.text);
        if (step.path.empty() || (step.kind == PlayStep::Kind::Wait && !step.text.empty()) ||
            (step.kind == PlayStep::Kind::Expect && step.text.empty())) {
            problem = first == "wait" ? "expected 'wait PATH'" : "expected 'expect PATH TEXT'";
            return false;
        }
        return true;
    }
    // The third word is read only now because the wait and expect forms above need everything
    // after their path in one piece.
    fields >> third;
    std::getline(fields, extra);
    extra = Trim(extra);
    // A tapped path runs to the end of the line: the names of a layout may hold spaces.
    if (second == "tap" && !extra.empty()) {
        // For "1 tap Menu/Big Button" the third word is "Menu/Big" and the rest is "Button";
        // joined they give the full path. Clearing `extra` lets the line pass the surplus test
        // below, which still refuses extra words after a swipe or a screenshot.
        third += " " + extra;
        extra.clear();
    }
    // Lines starting with a known keyword have returned by now, so the first word has to be a
    // number; a misspelt keyword ends here too, hence the message listing all the forms.
    if (!ParseSeconds(first, step.seconds)) {
        problem = "expected 'SECONDS tap PATH', 'SECONDS swipe DIRECTION', 'SECONDS screenshot FILE', 'wait PATH', "
                  "'expect PATH TEXT', 'autopilot on|off' or 'language en|zh'";
        return false;
    }
    if (third.empty() || !extra.empty() || (second != "tap" && second != "swipe" && second != "screenshot")) {
        problem = "expected 'SECONDS tap PATH', 'SECONDS swipe left|right|up' or 'SECONDS screenshot FILE'";
        return false;
    }
    if (second == "tap" || second == "screenshot") {
        step.kind = second == "tap" ? PlayStep::Kind::Tap : PlayStep::Kind::Screenshot;
        step.path = third;
        return true;
    }
    if (third != "left" && third != "right" && third != "up") {
        problem = "unknown swipe '" + third + "' (left, right or up)";
        return false;
    }
    step.kind = PlayStep::Kind::Swipe;
    step.direction = third;
    return true;
}

} // namespace

std::optional<PlayScript> PlayScript::Parse(const std::string& text, const std::string& source, std::string& error)
{
    PlayScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so that the number matches the line in the file.
        ++number;
        // The cut is made at the first '#' anywhere in the line, so neither a path nor an expected
        // text can contain one. Without a '#', find gives npos and substr keeps the whole line.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        PlayStep step;
        step.line = number;
        std::string problem;
        if (!ParseStep(line, step, problem)) {
            error = source + ":" + std::to_string(number) + ": " + problem + ", got '" + line + "'";
            return std::nullopt;
        }
        script._steps.push_back(std::move(step));
    }
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& path, std::string& error)
{
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // path and a directory both end here.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "script '" + path + "' is not a readable file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file)
        text << file.rdbuf();
    // Copying an empty file sets the fail bit on `text`, not on `file`, so an empty script is
    // accepted and has no steps.
    if (!file || file.bad()) {
        error = "script '" + path + "' cannot be read";
        return std::nullopt;
    }
    return Parse(text.str(), path, error);
}
