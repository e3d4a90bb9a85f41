/*
 * Computes a canvas scale from the screen size, either as a fixed factor or by blending the width
 * and height ratios to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Fields(Archive& a)
{
    a("uiScaleMode", uiScaleMode);
    a("scaleFactor", scaleFactor);
    a("referenceResolution", referenceResolution);
    a("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vector2 screen) const
{
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // For an 800 by 600 reference on a 1600 by 600 screen, the logs are 1 and 0; match 0.5 blends
    // them to 0.5, a scale of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

} // namespace engine
