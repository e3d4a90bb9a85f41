// nitrolanes: starts the game. `--race LEVEL` races one level, in the window unless --headless is
// given; without --race it runs headless until the boot flow exists.

#include "core/GameInfo.h"
#include "devtools/RaceRunner.h"
#include "engine/core/ShortText.h"
#include "engine/platform/ArgParse.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/SaveFolder.h"
#include "engine/runtime/Runtime.h"

#ifdef NITRO_DESKTOP
#include "app/RaceWindow.h"
#endif

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Arguments
{
    int frames = 600;
    std::optional<std::filesystem::path> dataDir;
};

constexpr const char* RACE_FRAMES_USAGE =
    "       nitrolanes --race LEVEL [options above] [--frames N] [--screenshot FILE]\n"
    "                  without --headless in a window; --frames N ends the race after N frames, --screenshot\n"
    "                  writes the last frame as a PNG";

// About 19 days at 60 frames a second.
constexpr int MAX_FRAMES = 100'000'000;

std::string FramesError(const std::string& value)
{
    return "--frames '" + engine::ShortText::Of(value) + "' is not a whole number from 1 to " +
           std::to_string(MAX_FRAMES);
}

int Usage()
{
    std::cerr << "usage: nitrolanes [--headless] [--frames N] [--data-dir DIR] [--version]\n"
              << RaceRunner::USAGE << "\n"
              << RACE_FRAMES_USAGE << "\n";
    return 2;
}

int BadRaceArguments(const std::string& error)
{
    std::cerr << "nitrolanes: " << error << "\n" << RaceRunner::USAGE << "\n" << RACE_FRAMES_USAGE << "\n";
    return RaceRunner::EXIT_BAD_ARGUMENTS;
}

// Takes `name VALUE` out of args. False with `error` set when the value is missing.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::optional<std::string>& value,
                std::string& error)
{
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
        it = args.erase(it, it + 2);
    }
    return true;
}

int RunRace(std::vector<std::string> args)
{
    // --frames and --screenshot belong to this program; the rest are the race runner's.
    std::string error;
    std::optional<std::string> frames, screenshot;
    if (!TakeOption(args, "--frames", frames, error) || !TakeOption(args, "--screenshot", screenshot, error))
        return BadRaceArguments(error);
    std::optional<RaceRunOptions> options = RaceRunner::ParseArguments(args, error);
    if (!options)
        return BadRaceArguments(error);
    if (frames) {
        int n = 0;
        if (!engine::ArgParse::Number(*frames, 1, MAX_FRAMES, n))
            return BadRaceArguments(FramesError(*frames));
        if (options->maxSeconds)
            return BadRaceArguments("--frames and --max-seconds exclude each other");
        options->maxSeconds = double(n) * RaceRunner::FRAME_TIME;
    }
    if (options->headless) {
        if (screenshot)
            return BadRaceArguments("--screenshot draws the window: leave out --headless");
        RaceRunner runner(std::move(*options));
        return runner.Run(std::cout, std::cerr);
    }
#ifdef NITRO_DESKTOP
    RaceRunner runner(std::move(*options));
    if (const int status = runner.Begin(std::cerr); status != RaceRunner::EXIT_ENDED)
        return status;
    return RaceWindow::Play(runner, RaceWindowOptions{screenshot.value_or("")}, std::cout, std::cerr);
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
    if (const std::string repeated = engine::ArgParse::RepeatedFlag(args); !repeated.empty()) {
        std::cerr << "nitrolanes: option " << repeated << " is given more than once\n";
        return Usage();
    }
    if (std::find(args.begin(), args.end(), "--race") != args.end())
        return RunRace(args);

    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version") {
            std::cout << GameInfo::TITLE << " " << GameInfo::Version() << "\n";
            return 0;
        } else if (arg == "--headless") {
            // the only mode for now
        } else if (arg == "--frames" && i + 1 < args.size()) {
            if (!engine::ArgParse::Number(args[++i], 1, MAX_FRAMES, parsed.frames)) {
                std::cerr << "nitrolanes: " << FramesError(args[i]) << "\n";
                return Usage();
            }
        } else if (arg == "--data-dir" && i + 1 < args.size()) {
            parsed.dataDir = args[++i];
        } else {
            return Usage();
        }
    }

    const std::filesystem::path saveFolder = engine::SaveFolder::Resolve(parsed.dataDir);
    if (saveFolder.empty())
        return 1;
    engine::RuntimeOptions options;
    options.store = engine::FileStore::OpenForGame(saveFolder / engine::SaveFolder::STORE_FILE);
    engine::Runtime runtime(std::move(options));
    runtime.application().persistentDataPath = saveFolder.string();

    for (int i = 0; i < parsed.frames && !runtime.application().QuitRequested(); ++i)
        runtime.Frame(1.0 / 60.0);
    std::cout << GameInfo::TITLE << ": ran " << runtime.time().frameCount << " frames headless, saving in "
              << saveFolder.string() << "\n";
    return 0;
}
