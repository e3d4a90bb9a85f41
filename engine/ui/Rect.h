#pragma once
// An axis-aligned rectangle (position of its lower-left corner and its size, y up), and the 2D
// affine map from a rect transform's local space to screen pixels.

#include "engine/core/Math.h"

namespace engine {

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// p' = (a c) p + (tx)
//      (b d)     (ty)
struct Affine2D
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Translation, then rotation about z by `degrees`, then scale: the pose of a child in its parent.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const;
    // The inverse map; false when this one collapses the plane (a scale of 0).
    bool Invert(Affine2D& out) const;
    // True when it only scales and moves, so that a rect stays an axis-aligned rect.
    bool IsAxisAligned() const { return b == 0 && c == 0; }
};

} // namespace engine
