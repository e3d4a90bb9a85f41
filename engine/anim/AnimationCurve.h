#pragma once
// A float that changes over a clip's time: keyframes joined by straight lines or by smooth
// (cubic Hermite) segments shaped by each key's tangents. Held at the first and last key outside.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key, value per second
    float outTangent = 0.0f; // slope leaving the key
};

enum class CurveInterpolation
{
    Linear,
    Smooth
};

class AnimationCurve
{
public:
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    AnimationCurve() = default;
    // Keys that are not finite numbers are left out.
    AnimationCurve(std::initializer_list<Keyframe> keys, CurveInterpolation mode = CurveInterpolation::Linear);

    // Inserts in time order after keys of the same time; false (and nothing added) for a key
    // with a NaN or infinite member.
    bool AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return _keys; }

    // 0 for a curve without keys; never NaN.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
