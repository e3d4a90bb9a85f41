#pragma once
// The post-processing effects a volume can override, and the blended values the renderer draws
// with. An effect that is absent from a profile, or present but not active, leaves that effect
// to the other volumes.

#include "engine/core/Math.h"

#include <optional>

namespace engine {

class Archive;

struct Vignette
{
    bool active = true;
    Color color = Color::Black();
    float intensity = 0.0f;  // 0..1
    float smoothness = 0.2f; // 0.01..1

    void Fields(Archive& a);
};

struct ChromaticAberration
{
    bool active = true;
    float intensity = 0.0f; // 0..1

    void Fields(Archive& a);
};

struct ColorAdjustments
{
    bool active = true;
    float saturation = 0.0f;   // -100 (grey) .. 100
    float postExposure = 0.0f; // exposure steps (EV) added after tone mapping

    void Fields(Archive& a);
};

struct VolumeProfile
{
    std::optional<Vignette> vignette;
    std::optional<ChromaticAberration> chromaticAberration;
    std::optional<ColorAdjustments> colorAdjustments;

    // An effect's key present (even as {}) adds its override; absent or null leaves it out.
    void Fields(Archive& a);
};

// What the camera draws with after blending every volume that applies. An effect is active when at
// least one volume contributed to it; otherwise it holds its neutral values.
struct PostProcessValues
{
    Vignette vignette{false};
    ChromaticAberration chromaticAberration{false};
    ColorAdjustments colorAdjustments{false};
};

} // namespace engine
