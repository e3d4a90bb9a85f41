#pragma once
// A light in the scene: kind, colour and intensity (the light animators change the last two),
// and the reach of point and spot lights.

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType
{
    Directional,
    Point,
    Spot
};

template <> struct EnumNames<LightType>
{
    static constexpr std::pair<LightType, std::string_view> values[] = {
        {LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Spot, "Spot"}};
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

    void Fields(Archive& a) override;
};

} // namespace engine
