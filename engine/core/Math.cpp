/*
 * Implements damped motion, rotation building and conversion, interpolation and hex colour
 * parsing. Angles go in and come out in degrees; radians stay inside the functions. Euler and
 * EulerAngles rely on the same rotation order, so changing one means changing the other.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed)
{
    // Keeps the division below from meeting a zero smoothTime.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the speed by limiting the gap: with maxSpeed 10 and smoothTime 0.5, a gap of 20 is
    // treated as 5, and the target is moved closer to match.
    change = std::clamp(change, -maxChange, maxChange);
    float adjustedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = adjustedTarget + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta)
{
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // Returns the target itself, so arrival is exact, and avoids dividing by a tiny distance.
    // Otherwise a gap of (3, 4, 0) with maxDelta 2 moves by (1.2, 1.6, 0).
    if (dist <= maxDelta || dist < Mathf::EPSILON)
        return target;
    return current + d / dist * maxDelta;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis)
{
    Vector3 n = axis.Normalized();
    float half = deg * Mathf::DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    // The rightmost factor applies first: z, then x, then y.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

static float Wrap360(float deg)
{
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
    if (r < 0)
        r += 360.0f;
    // Rounding noise just under a full turn, such as -0.00001, reads as 0 rather than almost 360.
    if (r >= 360.0f - 1e-4f)
        r = 0.0f;
    return r;
}

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quaternion q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Taken within about 0.8 degrees of straight up or down. It also keeps asin from a value that
    // rounding has pushed past 1.
    if (std::fabs(sinX) >= 0.9999f) {
        // Gimbal lock: fold the whole turn into y.
        ex = std::copysign(90.0f, sinX);
        ey = 2.0f * std::atan2(q.y, q.w) * Mathf::RAD2DEG;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::RAD2DEG;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::RAD2DEG;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::RAD2DEG;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < Mathf::EPSILON)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // An up parallel to forward, as when looking straight up, gives no cross product, so a fixed
    // right axis is used.
    if (r.SqrMagnitude() < Mathf::EPSILON)
        r = Vector3::Right();
    // Recomputed to be perpendicular to both, so the caller's `up` need only be approximate.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a component that is not near zero. A half turn about y has diagonal
    // (-1, 1, -1) and trace -1, so the m11 branch runs: s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 1.8 degrees sin(theta) is too small to divide by well, so blend linearly and
    // renormalise.
    if (d > 0.9995f)
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value treats q and -q as equal, so the result is in 0..180. The cap stops
    // rounding from making acos return NaN.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * Mathf::RAD2DEG;
}

Color Color::Lerp(Color a, Color b, float t)
{
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

static int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Color::TryParseHtml(const char* text, Color& c)
{
    if (!text || text[0] != '#')
        return false;
    std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8)
        return false;
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return false;
        // Two digits make one channel: "80" is 128, or about 0.502.
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    // Assigned after every digit has parsed, so a failure leaves the caller's colour unchanged.
    c = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace engine
