/*
 * Keeps keyframes sorted by time and reads a value between two of them after a binary search.
 * Evaluate depends on the order and the finite members that AddKey enforces, so keys enter only
 * through AddKey.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, CurveInterpolation mode) : interpolation(mode)
{
    for (const Keyframe& k : keys)
        AddKey(k);
}

bool AnimationCurve::AddKey(const Keyframe& key)
{
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
        !std::isfinite(key.outTangent))
        return false;
    auto at =
        std::upper_bound(_keys.begin(), _keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(at, key);
    return true;
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    // A NaN time has to leave here: it fails every comparison, so the search below would return
    // end().
    if (std::isnan(time) || time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // Time now lies strictly inside the keys, so both next and the key before it exist.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    const float s = (time - a.time) / span;
    if (interpolation == CurveInterpolation::Linear)
        return a.value + (b.value - a.value) * s;

    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second, so span scales them to the segment. Keys (0, 0) and (2, 10) with
    // flat tangents give 5 at time 1: s is 0.5 and h01 is 0.5.
    const float v = h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    return std::isfinite(v) ? v : a.value; // keys near the float limits can overflow
}

} // namespace engine
