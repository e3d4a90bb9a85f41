// nitrolanes: starts the game. Until the window backend exists, it runs headless.

#include "core/GameInfo.h"
#include "devtools/RaceRunner.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/SaveFolder.h"

#include <algorithm>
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

int Usage()
{
    std::cerr << "usage: nitrolanes [--headless] [--frames N] [--data-dir DIR] [--version]\n"
              << RaceRunner::USAGE << "\n";
    return 2;
}

int RunRace(const std::vector<std::string>& args)
{
    std::string error;
    std::optional<RaceRunOptions> options = RaceRunner::ParseArguments(args, error);
    if (!options) {
        std::cerr << "nitrolanes: " << error << "\n" << RaceRunner::USAGE << "\n";
        return RaceRunner::EXIT_BAD_ARGUMENTS;
    }
    if (!options->headless) {
        std::cerr << "nitrolanes: the window backend is not built; race with --headless\n";
        return RaceRunner::EXIT_BAD_ARGUMENTS;
    }
    RaceRunner runner(std::move(*options));
    return runner.Run(std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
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
            parsed.frames = std::atoi(args[++i].c_str());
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
    options.store = std::make_unique<engine::FileStore>(saveFolder / engine::SaveFolder::STORE_FILE);
    engine::Runtime runtime(std::move(options));
    runtime.application().persistentDataPath = saveFolder.string();

    for (int i = 0; i < parsed.frames && !runtime.application().QuitRequested(); ++i)
        runtime.Frame(1.0 / 60.0);
    std::cout << GameInfo::TITLE << ": ran " << runtime.time().frameCount << " frames headless, saving in "
              << saveFolder.string() << "\n";
    return 0;
}
