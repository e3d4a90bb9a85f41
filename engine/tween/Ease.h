#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to how far its value has
// moved. Usable on their own for any hand-written interpolation.

#include "engine/assets/EnumNames.h"

#include <functional>

namespace engine {

enum class EaseType
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

// A curve of the game's own: progress in, eased progress out.
using EaseCurve = std::function<float(float)>;

class Ease
{
public:
    // Exactly 0 for t <= 0 (and NaN) and exactly 1 for t >= 1; back and elastic curves leave
    // [0, 1] in between.
    static float Evaluate(EaseType type, float t);
};

} // namespace engine

// Data files name eases by value name ("OutQuad").
template <>
struct engine::EnumNames<engine::EaseType>
{
    static constexpr std::pair<engine::EaseType, std::string_view> values[] = {
        {EaseType::Linear, "Linear"},
        {EaseType::InSine, "InSine"},
        {EaseType::OutSine, "OutSine"},
        {EaseType::InOutSine, "InOutSine"},
        {EaseType::InQuad, "InQuad"},
        {EaseType::OutQuad, "OutQuad"},
        {EaseType::InOutQuad, "InOutQuad"},
        {EaseType::InCubic, "InCubic"},
        {EaseType::OutCubic, "OutCubic"},
        {EaseType::InOutCubic, "InOutCubic"},
        {EaseType::InQuart, "InQuart"},
        {EaseType::OutQuart, "OutQuart"},
        {EaseType::InOutQuart, "InOutQuart"},
        {EaseType::InQuint, "InQuint"},
        {EaseType::OutQuint, "OutQuint"},
        {EaseType::InOutQuint, "InOutQuint"},
        {EaseType::InExpo, "InExpo"},
        {EaseType::OutExpo, "OutExpo"},
        {EaseType::InOutExpo, "InOutExpo"},
        {EaseType::InCirc, "InCirc"},
        {EaseType::OutCirc, "OutCirc"},
        {EaseType::InOutCirc, "InOutCirc"},
        {EaseType::InBack, "InBack"},
        {EaseType::OutBack, "OutBack"},
        {EaseType::InOutBack, "InOutBack"},
        {EaseType::InElastic, "InElastic"},
        {EaseType::OutElastic, "OutElastic"},
        {EaseType::InOutElastic, "InOutElastic"},
        {EaseType::InBounce, "InBounce"},
        {EaseType::OutBounce, "OutBounce"},
        {EaseType::InOutBounce, "InOutBounce"},
    };
};
