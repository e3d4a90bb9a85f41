#pragma once
// A designer's colour ramp over 0..1: colour keys (alpha included) blended linearly between
// neighbours and held beyond the first and last.
//
//     [{"time": 0, "color": "#FFB070FF"}, {"time": 1, "color": "#203060FF"}]

#include "engine/assets/Archive.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct GradientKey
{
    float time = 0.0f;
    Color color = Color::White();

    void Fields(Archive& a);
};

class Gradient
{
public:
    Gradient() = default;
    // Keys out of 0..1 are clamped into it; they are kept in time order.
    explicit Gradient(std::vector<GradientKey> keys);

    const std::vector<GradientKey>& keys() const { return _keys; }
    // White without keys.
    Color Evaluate(float time) const;

private:
    std::vector<GradientKey> _keys;
};

template <> struct FieldCodec<Gradient>
{
    static void Read(Archive& a, const Json& j, Gradient& v);
    static Json Write(Archive& a, const Gradient& v);
};

} // namespace engine
