#pragma once
// How a root canvas scales with the screen: a constant pixel size, or a reference resolution matched
// on the width, the height or between them (0 width, 1 height; blended in log space, so that a
// screen twice as wide and half as high keeps the scale at 0.5).

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"

namespace engine {

enum class CanvasScaleMode
{
    ConstantPixelSize,
    ScaleWithScreenSize
};

template <> struct EnumNames<CanvasScaleMode>
{
    static constexpr std::pair<CanvasScaleMode, std::string_view> values[] = {
        {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

class CanvasScaler : public Component
{
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f; // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    CanvasScaler() { _wantsCallbacks = false; }
    void Fields(Archive& a) override;

    // The canvas scale on a screen of this size in pixels.
    float ScaleFor(Vector2 screen) const;
};

} // namespace engine
