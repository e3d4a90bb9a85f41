// nitrolanes: starts the game. Until the window backend exists, it runs headless.

#include "core/GameInfo.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/SaveFolder.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

struct Arguments
{
    int frames = 600;
    std::optional<std::filesystem::path> dataDir;
};

int Usage()
{
    std::cerr << "usage: nitrolanes [--headless] [--frames N] [--data-dir DIR] [--version]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--version") {
            std::cout << GameInfo::TITLE << " " << GameInfo::Version() << "\n";
            return 0;
        } else if (arg == "--headless") {
            // the only mode for now
        } else if (arg == "--frames" && i + 1 < argc) {
            args.frames = std::atoi(argv[++i]);
        } else if (arg == "--data-dir" && i + 1 < argc) {
            args.dataDir = argv[++i];
        } else {
            return Usage();
        }
    }

    const std::filesystem::path saveFolder = engine::SaveFolder::Resolve(args.dataDir);
    if (saveFolder.empty())
        return 1;
    engine::RuntimeOptions options;
    options.store = std::make_unique<engine::FileStore>(saveFolder / engine::SaveFolder::STORE_FILE);
    engine::Runtime runtime(std::move(options));
    runtime.application().persistentDataPath = saveFolder.string();

    for (int i = 0; i < args.frames && !runtime.application().QuitRequested(); ++i)
        runtime.Frame(1.0 / 60.0);
    std::cout << GameInfo::TITLE << ": ran " << runtime.time().frameCount << " frames headless, saving in "
              << saveFolder.string() << "\n";
    return 0;
}
