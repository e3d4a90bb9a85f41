#pragma once
// The player's actions of a scripted game: taps by path and swipes, each some seconds after the
// line before it, waits until an element is shown, checks of what an element reads, screenshots
// (taken in the window only), the autopilot taken on or off for the races that follow, and the
// language switched (the boot always starts in English).

#include <optional>
#include <string>
#include <vector>

struct PlayStep
{
    enum class Kind
    {
        Tap,
        Swipe,
        Wait,
        Expect,
        Screenshot,
        Autopilot,
        Language
    };
    Kind kind = Kind::Tap;
    double seconds = 0.0;  // after the line before (tap, swipe, screenshot)
    std::string path;      // tap, wait, expect; the file of a screenshot
    std::string direction; // swipe: left, right or up
    std::string text;      // expect; the language: "en" or "zh"
    bool on = false;       // autopilot
    int line = 0;          // in the file, 1-based
};

class PlayScript
{
public:
    // Empty with `error` naming `source`, the line and what is wrong when a line does not parse.
    static std::optional<PlayScript> Parse(const std::string& text, const std::string& source, std::string& error);
    // A file that is not a readable regular file is an error naming it.
    static std::optional<PlayScript> Load(const std::string& path, std::string& error);

    const std::vector<PlayStep>& steps() const { return _steps; }

private:
    std::vector<PlayStep> _steps;
};
