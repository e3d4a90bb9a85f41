/*
 * Gives each tweenable type the same set of static functions, so that code templated on the type
 * can move it without knowing its parts. Delta and Offset are counterparts: Delta(a, b) is what
 * Offset applies to a to reach b, apart from rounding and clamping. Step applies a delta several
 * times at once, as in float Step(1, 0.5, 4) = 3. Vectors and colours interpolate by component
 * through the float version.
 */
#pragma once
// The arithmetic a tween needs of each type it can move: interpolation (not clamped, so that back
// and elastic eases overshoot), offsets for relative and incremental tweens, and distance for
// speed-based ones.

#include "engine/core/Math.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine {

// Declared without a body, so using a type that has no specialization below fails to compile.
template <class T> struct TweenValue;

template <> struct TweenValue<float>
{
    // Weighted this way, the ends come out exact. In floats, a + (b - a) from 100000000 to 1 would
    // give 0, as the difference rounds to -100000000.
    static float Lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
    static float Offset(float a, float by) { return a + by; }
    static float Delta(float a, float b) { return b - a; }
    // Computed in double and rounded to float once, so error does not build up loop by loop.
    static float Step(float a, float delta, std::int64_t times) { return float(double(a) + double(delta) * times); }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};

template <> struct TweenValue<int>
{
    // Goes through double so that b - a cannot overflow. Halves round away from zero: 0 to 3 at t
    // = 0.5 gives 2.
    static int Lerp(int a, int b, float t) { return Clamp(std::round(double(a) + (double(b) - double(a)) * t)); }
    static int Offset(int a, int by) { return Clamp(double(a) + by); }
    static int Delta(int a, int b) { return Clamp(double(b) - double(a)); }
    static int Step(int a, int delta, std::int64_t times) { return Clamp(double(a) + double(delta) * double(times)); }
    static float Distance(int a, int b) { return float(std::fabs(double(b) - double(a))); }

private:
    // Clamps before the cast, because converting a double outside the int range is undefined.
    static int Clamp(double v) { return int(std::clamp(v, double(INT_MIN), double(INT_MAX))); }
};

template <> struct TweenValue<Vector2>
{
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {V::Lerp(a.x, b.x, t), V::Lerp(a.y, b.y, t)}; }
    static Vector2 Offset(Vector2 a, Vector2 by) { return a + by; }
    static Vector2 Delta(Vector2 a, Vector2 b) { return b - a; }
    static Vector2 Step(Vector2 a, Vector2 d, std::int64_t n) { return {V::Step(a.x, d.x, n), V::Step(a.y, d.y, n)}; }
    static float Distance(Vector2 a, Vector2 b) { return (b - a).Magnitude(); }

private:
    using V = TweenValue<float>;
};

template <> struct TweenValue<Vector3>
{
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        return {V::Lerp(a.x, b.x, t), V::Lerp(a.y, b.y, t), V::Lerp(a.z, b.z, t)};
    }
    static Vector3 Offset(Vector3 a, Vector3 by) { return a + by; }
    static Vector3 Delta(Vector3 a, Vector3 b) { return b - a; }
    static Vector3 Step(Vector3 a, Vector3 d, std::int64_t n)
    {
        return {V::Step(a.x, d.x, n), V::Step(a.y, d.y, n), V::Step(a.z, d.z, n)};
    }
    static float Distance(Vector3 a, Vector3 b) { return (b - a).Magnitude(); }

private:
    using V = TweenValue<float>;
};

template <> struct TweenValue<Color>
{
    static Color Lerp(Color a, Color b, float t)
    {
        return {V::Lerp(a.r, b.r, t), V::Lerp(a.g, b.g, t), V::Lerp(a.b, b.b, t), V::Lerp(a.a, b.a, t)};
    }
    static Color Offset(Color a, Color by) { return a + by; }
    static Color Delta(Color a, Color b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
    static Color Step(Color a, Color d, std::int64_t n)
    {
        return {V::Step(a.r, d.r, n), V::Step(a.g, d.g, n), V::Step(a.b, d.b, n), V::Step(a.a, d.a, n)};
    }
    static float Distance(Color a, Color b)
    {
        // Alpha counts like the colour channels: a change of (0.6, 0, 0, 0.8) is a distance of 1.
        const Color d = Delta(a, b);
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }

private:
    using V = TweenValue<float>;
};

// Rotations: spherical interpolation along the shorter arc; offsets and deltas are rotations
// applied after (in the frame above) the rotation they start from; distance is in degrees.
template <> struct TweenValue<Quaternion>
{
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Offset(Quaternion a, Quaternion by) { return (by * a).Normalized(); }
    static Quaternion Delta(Quaternion a, Quaternion b)
    {
        // Offset multiplies on the left, so the delta is b times the inverse of a: (b *
        // inverse(a)) * a gives b back. Swapping the factors would turn about the wrong frame.
        return (b.Normalized() * Quaternion::Inverse(a.Normalized())).Normalized();
    }
    static Quaternion Step(Quaternion a, Quaternion delta, std::int64_t times);
    static float Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
};

} // namespace engine
