#pragma once
// The display: size in pixels, the resolution the game asks for, and the sleep timeout.

#include <string>

namespace engine {

class Screen
{
public:
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;

    int width = 1080;
    int height = 1920;
    bool fullScreen = true;
    int sleepTimeout = SYSTEM_SETTING;
    float dpi = 420.0f;

    // The backend applies the change; headless it only records it.
    void SetResolution(int w, int h, bool full)
    {
        width = w;
        height = h;
        fullScreen = full;
    }
};

} // namespace engine
