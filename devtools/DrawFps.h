#pragma once
// The frame-rate counter in the top right corner: frames over each window of fpsByDeltatime seconds
// of real time, so a paused or slowed race still shows the rate the screen is drawn at. It exists
// once it is first asked for and then stays for the whole run.

#include "core/foundation/BaseSinglton.h"

#include "engine/platform/DebugGui.h"

#include <string>

class DrawFps : public BaseSinglton<DrawFps>
{
public:
    static constexpr float LABEL_WIDTH = 100.0f;
    static constexpr float LABEL_HEIGHT = 40.0f;
    static constexpr float LABEL_TOP = 5.0f;

    float fpsByDeltatime = 1.5f;
    float passedTime = 0.0f;
    int frameCount = 0;
    float realtimeFPS = 0.0f;

    void Init() override;

    // One frame of counting, of `unscaledDeltaTime` seconds.
    void GetFPS(float unscaledDeltaTime);
    // The rate as the label shows it, one decimal.
    std::string Label() const;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    engine::DebugGuiStyle _guiStyle;
};
