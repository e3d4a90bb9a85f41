#pragma once
// The options of the game mode (nitrolanes without --race): the whole game from the boot scene, in
// the window or, with --headless --play, without one; either may be driven by a script of player
// actions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The fake publisher host of --fake-videos: videos ready that complete after a short delay, or
// (with "fail") ready videos that never report back, as when the player closes one early.
enum class FakeVideos
{
    Off,
    Complete,
    Fail
};

struct GameOptions
{
    static constexpr double DEFAULT_HEADLESS_SECONDS = 10.0; // without a script
    static constexpr double SCRIPT_SECONDS_CAP = 900.0;      // with a script, unless --seconds says
    static constexpr int MAX_FRAMES = 100'000'000;           // about 19 days at 60 frames a second

    bool headless = false;
    bool play = false;
    std::optional<std::string> script;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> screensFile;
    std::optional<double> frameTime; // a fixed step instead of the real frame time (window)
    FakeVideos fakeVideos = FakeVideos::Off;
    std::optional<int> frames;             // window: frames to run
    std::optional<std::string> screenshot; // window: the last frame as a PNG

    static constexpr const char* USAGE =
        "usage: nitrolanes [--data-dir DIR] [--seed N] [--frame-time S] [--fake-videos [fail]]\n"
        "                  [--frames N] [--screenshot FILE]          the whole game in the window\n"
        "       nitrolanes --script FILE [--seconds S] [options above but --frame-time]\n"
        "                                                            a scripted game in the window\n"
        "       nitrolanes --headless --play [--script FILE] [--seconds S] [--data-dir DIR] [--seed N]\n"
        "                  [--screens FILE] [--fake-videos [fail]]   the same game without a window\n"
        "       a script line is 'SECONDS tap PATH', 'SECONDS swipe left|right|up', 'SECONDS screenshot FILE'\n"
        "       (SECONDS after the line before; a screenshot is taken in the window only), 'wait PATH' (until\n"
        "       it is shown) or 'expect PATH TEXT'; '#' starts a comment";

    // The arguments after the program name; empty with `error` set for an unknown or malformed one.
    static std::optional<GameOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // Takes "--fake-videos [fail]" out of `args` (the race mode reads it too); false with `error` set
    // when it is given twice.
    static bool TakeFakeVideos(std::vector<std::string>& args, FakeVideos& mode, std::string& error);
};
