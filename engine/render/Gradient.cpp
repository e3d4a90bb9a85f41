/*
 * Turns a list of colour keys into a ramp that can be sampled at a time. The constructor cleans
 * and sorts the keys, and Evaluate relies on that order for its forward scan. The codec stores a
 * gradient as its plain key list and reads through the constructor, so loaded keys get the same
 * treatment.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GradientKey::Fields(Archive& a)
{
    a("time", time);
    a("color", color);
}

Gradient::Gradient(std::vector<GradientKey> keys) : _keys(std::move(keys))
{
    for (GradientKey& k : _keys)
        k.time = std::isfinite(k.time) ? std::clamp(k.time, 0.0f, 1.0f) : 0.0f;
    // Stable, so keys at the same time keep their given order and make a hard step: the first
    // applies at that time, the last just after it.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const GradientKey& x, const GradientKey& y) { return x.time < y.time; });
}

Color Gradient::Evaluate(float time) const
{
    if (_keys.empty())
        return Color::White();
    // Negated so that a NaN time also ends here, with the first colour.
    if (!(time > _keys.front().time))
        return _keys.front().color;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const GradientKey& b = _keys[i];
        if (time > b.time)
            continue;
        const GradientKey& a = _keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 0.2 and 0.6 with time 0.3 give 0.1 / 0.4 = 0.25.
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                     a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t);
    }
    return _keys.back().color;
}

void FieldCodec<Gradient>::Read(Archive& a, const Json& j, Gradient& v)
{
    std::vector<GradientKey> keys;
    FieldCodec<std::vector<GradientKey>>::Read(a, j, keys);
    v = Gradient(std::move(keys));
}

Json FieldCodec<Gradient>::Write(Archive& a, const Gradient& v)
{
    return FieldCodec<std::vector<GradientKey>>::Write(a, v.keys());
}

} // namespace engine
