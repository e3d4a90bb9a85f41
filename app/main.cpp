// nitrolanes: starts the game. Without --race the whole game from the boot scene, in the window or
// (--headless --play) without one; `--race LEVEL` races one level, in the window unless --headless
// is given.

#include "app/GameHost.h"
#include "app/GameOptions.h"
#include "app/HeadlessPlay.h"
#include "core/GameInfo.h"
#include "devtools/RaceRunner.h"
#include "engine/core/ShortText.h"
#include "engine/platform/ArgParse.h"

#ifdef NITRO_DESKTOP
#include "app/GameWindow.h"
#include "app/RaceWindow.h"
#endif

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Printed after the race runner's own usage, which "[options above]" refers to.
constexpr const char* RACE_FRAMES_USAGE =
    "       nitrolanes --race LEVEL [options above] [--frames N] [--screenshot FILE [--screenshot-every N]]\n"
    "                  [--window-size WxH] [--audio-log FILE]\n"
    "                  without --headless in a window; --frames N ends the race after N frames, --screenshot\n"
    "                  writes the last frame as a PNG (and every N frames as FILE-<frame>.png), --window-size\n"
    "                  opens the window at W by H pixels (540x960), --audio-log writes the sounds played as\n"
    "                  JSON lines";

std::string FramesError(const std::string& value)
{
    return "--frames '" + engine::ShortText::Of(value) + "' is not a whole number from 1 to " +
           std::to_string(GameOptions::MAX_FRAMES);
}

// An empty error means help was asked for and gives status 0; with an error the status is 2. The
// text goes to stderr either way.
int Usage(const std::string& error)
{
    if (!error.empty())
        std::cerr << "nitrolanes: " << error << "\n";
    std::cerr << GameOptions::USAGE << "\n"
              << RaceRunner::USAGE << "\n"
              << RACE_FRAMES_USAGE << "\n"
              << "       nitrolanes --version\n";
    return error.empty() ? 0 : 2;
}

// Leaves out the usage of the whole game and returns the race runner's status for bad arguments.
int BadRaceArguments(const std::string& error)
{
    std::cerr << "nitrolanes: " << error << "\n" << RaceRunner::USAGE << "\n" << RACE_FRAMES_USAGE << "\n";
    return RaceRunner::EXIT_BAD_ARGUMENTS;
}

// Takes `name VALUE` out of args. False with `error` set when the value is missing.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::optional<std::string>& value,
                std::string& error)
{
    // Removes the pair so that the next parser does not see it: taking --frames from "--race 1-3
    // --frames 600" leaves "--race 1-3" and the value "600". Without the option, value stays unset
    // and the result is still true.
    for (auto it = args.begin(); it != args.end();) {
        if (*it != name) {
            ++it;
            continue;
        }
        if (it + 1 == args.end()) {
            error = "option " + name + " needs a value";
            return false;
        }
        value = *(it + 1);
        // Erasing invalidates the iterator; the returned one already stands on the argument after
        // the pair, so the loop must not step here.
        it = args.erase(it, it + 2);
    }
    return true;
}

// Strips this program's options first, hands the rest to the race runner's parser, then checks the
// combinations before any runner is created. Takes args by value because it cuts them down.
int RunRace(std::vector<std::string> args)
{
    // --frames, --screenshot and --audio-log belong to this program; the rest are the race runner's.
    std::string error;
    std::optional<std::string> frames, screenshot, audioLog, windowSize, screenshotEvery;
    FakeVideos fakeVideos = FakeVideos::Off;
    // The chain stops at the first failure, so error holds that option's message. It has to run
    // before ParseArguments, which gets only what is left.
    if (!TakeOption(args, "--frames", frames, error) || !TakeOption(args, "--screenshot", screenshot, error) ||
        !TakeOption(args, "--audio-log", audioLog, error) || !TakeOption(args, "--window-size", windowSize, error) ||
        !TakeOption(args, "--screenshot-every", screenshotEvery, error) ||
        !GameOptions::TakeFakeVideos(args, fakeVideos, error))
        return BadRaceArguments(error);
    std::optional<RaceRunOptions> options = RaceRunner::ParseArguments(args, error);
    if (!options)
        return BadRaceArguments(error);
    if (frames) {
        int n = 0;
        if (!engine::ArgParse::Number(*frames, 1, GameOptions::MAX_FRAMES, n))
            return BadRaceArguments(FramesError(*frames));
        // Both options end up in maxSeconds, so a frame count would silently replace the given
        // seconds.
        if (options->maxSeconds)
            return BadRaceArguments("--frames and --max-seconds exclude each other");
        // The runner is limited by time, not by frames: 600 frames become 600 times FRAME_TIME
        // seconds.
        options->maxSeconds = double(n) * RaceRunner::FRAME_TIME;
    }
    int width = 540, height = 960;
    if (windowSize) {
        const char* text = windowSize->data();
        const char* last = text + windowSize->size();
        // Parsing stops at the first character that is no digit. For "800x600" x points at the 'x'
        // and the height is read from behind it; for "800" there is nothing to point at, so the
        // check against last comes before the dereference and an error result is made up instead.
        const auto [x, wec] = std::from_chars(text, last, width);
        const auto [end, hec] = x != last && *x == 'x' ? std::from_chars(x + 1, last, height)
                                                       : std::from_chars_result{x, std::errc::invalid_argument};
        // Requiring end to be last rejects "800x600px". The range check is needed as well, because
        // from_chars accepts a minus sign and zero.
        if (wec != std::errc() || hec != std::errc() || end != last || width < 1 || height < 1 || width > 8192 ||
            height > 8192)
            return BadRaceArguments("--window-size '" + *windowSize + "' is not WIDTHxHEIGHT in pixels (1 to 8192)");
    }
    // Zero stands for no series; a value given by the user has to be at least 1.
    int every = 0;
    if (screenshotEvery) {
        const auto [end, ec] =
            std::from_chars(screenshotEvery->data(), screenshotEvery->data() + screenshotEvery->size(), every);
        if (ec != std::errc() || end != screenshotEvery->data() + screenshotEvery->size() || every < 1)
            return BadRaceArguments("--screenshot-every '" + *screenshotEvery + "' is not a whole number from 1");
        if (!screenshot)
            return BadRaceArguments("--screenshot-every needs --screenshot FILE");
    }
    if (options->headless) {
        // Reports the first window option found. --screenshot-every needs no entry: it was refused
        // above unless --screenshot is there too.
        for (const auto& [option, given] :
             {std::pair{"--screenshot", bool(screenshot)}, std::pair{"--audio-log", bool(audioLog)},
              std::pair{"--window-size", bool(windowSize)}})
            if (given)
                return BadRaceArguments(std::string(option) + " belongs to the window: leave out --headless");
        // The options are moved from here, so nothing may read them afterwards.
        RaceRunner runner(std::move(*options));
        // EXIT_ENDED from Begin means the race can run; any other value becomes the exit status at
        // once.
        if (const int status = runner.Begin(std::cerr); status != RaceRunner::EXIT_ENDED)
            return status;
        GameHost::InstallFakeVideos(runner.runtime(), fakeVideos);
        // Step does all the work and returns false when the run is over, hence the empty body.
        while (runner.Step()) {
        }
        return runner.Finish(std::cout, std::cerr);
    }
#ifdef NITRO_DESKTOP
    RaceRunner runner(std::move(*options));
    if (const int status = runner.Begin(std::cerr); status != RaceRunner::EXIT_ENDED)
        return status;
    GameHost::InstallFakeVideos(runner.runtime(), fakeVideos);
    // The window expects a runner that has begun. The braces fill the fields by position, so the
    // order must follow the struct; swapped width and height would still compile. Empty paths mean
    // no file.
    return RaceWindow::Play(runner,
                            RaceWindowOptions{screenshot.value_or(""), audioLog.value_or(""), width, height, every},
                            std::cout, std::cerr);
#else
    std::cerr << "nitrolanes: this build has no window (SDL2, epoxy, imgui and stb were not found when it was "
                 "configured; see scripts/setup); race with --headless\n";
    return RaceRunner::EXIT_BAD_ARGUMENTS;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Checked before either branch, so TakeOption never has to choose between two values of one
    // option.
    if (const std::string repeated = engine::ArgParse::RepeatedFlag(args); !repeated.empty())
        return Usage("option " + repeated + " is given more than once");
    // --race counts at any position and stays in args, for the race runner's parser to read.
    if (std::find(args.begin(), args.end(), "--race") != args.end())
        return RunRace(args);
    // --version and --help are handled here only when they stand alone; in any other mix they
    // reach GameOptions::Parse.
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << GameInfo::TITLE << " " << GameInfo::Version() << "\n";
        return 0;
    }
    if (args.size() == 1 && args[0] == "--help")
        return Usage("");
    std::string error;
    const std::optional<GameOptions> options = GameOptions::Parse(args, error);
    if (!options)
        return Usage(error);
    if (options->headless)
        return HeadlessPlay::Run(*options, std::cout, std::cerr);
#ifdef NITRO_DESKTOP
    return GameWindow::Play(*options, std::cout, std::cerr);
#else
    std::cerr << "nitrolanes: this build has no window (SDL2, epoxy and imgui were not found when it was configured; "
                 "see scripts/setup); play with --headless --play\n";
    return 2;
#endif
}
