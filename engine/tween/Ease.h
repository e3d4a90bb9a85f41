#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to how far its value has
// moved. Usable on their own for any hand-written interpolation.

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
