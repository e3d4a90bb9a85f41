#pragma once
// A light in the scene: kind, colour and intensity (the light animators change the last two),
// and the reach of point and spot lights.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType
{
    Directional,
    Point,
    Spot
};

class Light : public Component
{
public:
    Light() { _wantsCallbacks = false; }

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;     // point and spot lights, world units
    float spotAngle = 30.0f; // spot lights, full cone angle in degrees
};

} // namespace engine
