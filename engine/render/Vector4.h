#pragma once
// Four floats: shader vectors, light-map scale and offset (x, y scale; z, w offset), clip-space points.

#include "engine/core/Math.h"

namespace engine {

struct Vector4
{
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vector3 XYZ() const { return {x, y, z}; }
    constexpr bool operator==(const Vector4&) const = default;
};

} // namespace engine
