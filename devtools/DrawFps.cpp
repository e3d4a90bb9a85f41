/*
 * Counts frames in Update and draws the last finished rate in LateUpdate, so the figure holds
 * still between windows and reads 0.0 until the first one ends.
 */
#include "devtools/DrawFps.h"

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

#include <cstdio>

namespace {

constexpr engine::Color YELLOW{1.0f, 0.92f, 0.016f};
constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f};

} // namespace

void DrawFps::Init()
{
    BaseSinglton::Init();
    _guiStyle.fontSize = 30;
    _guiStyle.textColor = YELLOW;
}

void DrawFps::GetFPS(float unscaledDeltaTime)
{
    ++frameCount;
    passedTime += unscaledDeltaTime;
    if (passedTime >= fpsByDeltatime) {
        // Dividing by the time really passed, not by fpsByDeltatime, allows for the last frame's
        // overshoot: 90 frames in 1.52 s give 59.2.
        realtimeFPS = float(frameCount) / passedTime;
        passedTime = 0.0f;
        frameCount = 0;
    }
}

std::string DrawFps::Label() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(realtimeFPS));
    return text;
}

void DrawFps::Update()
{
    GetFPS(engine::Time::unscaledDeltaTime());
}

void DrawFps::LateUpdate()
{
    const engine::Screen& screen = engine::Runtime::Current().screen();
    engine::DebugGui::SetContentColor(GREEN);
    engine::DebugGui::Label({float(screen.width) - LABEL_WIDTH, LABEL_TOP, LABEL_WIDTH, LABEL_HEIGHT}, Label(),
                            _guiStyle);
}
