// nitrolanes: starts the game. Until the window backend exists, it runs headless.

#include "core/GameInfo.h"
#include "engine/core/Runtime.h"

#include <cstdlib>
#include <iostream>
#include <string>

static int Usage()
{
    std::cerr << "usage: nitrolanes [--headless] [--frames N] [--version]\n";
    return 2;
}

int main(int argc, char** argv)
{
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--version") {
            std::cout << GameInfo::TITLE << " " << GameInfo::Version() << "\n";
            return 0;
        } else if (arg == "--headless") {
            // the only mode for now
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            return Usage();
        }
    }

    engine::Runtime runtime;
    for (int i = 0; i < frames && !runtime.application().QuitRequested(); ++i)
        runtime.Frame(1.0 / 60.0);
    std::cout << GameInfo::TITLE << ": ran " << runtime.time().frameCount << " frames headless\n";
    return 0;
}
