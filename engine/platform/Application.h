#pragma once
// The running application: build flavour, platform, frame-rate and quality requests, quit
// requests, and the focus and pause notifications that the backend raises.

#include "engine/core/Event.h"

#include <string>

namespace engine {

class Application
{
public:
#ifdef NDEBUG
    bool isDebugBuild = false;
#else
    bool isDebugBuild = true;
#endif
    std::string platform = "Linux";
    std::string persistentDataPath;
    // The device's language by name ("English", "Chinese", "ChineseSimplified", "ChineseTraditional" ...).
    std::string systemLanguage = "English";
    int targetFrameRate = -1;
    int qualityLevel = 2;

    Event<bool> focusChanged;
    Event<bool> pauseChanged;

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    bool IsAndroid() const { return platform == "Android"; }

private:
    bool _quitRequested = false;
};

} // namespace engine
