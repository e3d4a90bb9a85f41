#include "engine/tween/TweenValue.h"

namespace engine {

Quaternion TweenValue<Quaternion>::Lerp(Quaternion a, Quaternion b, float t)
{
    // The ends are returned as given, so that a finished tween sits exactly on its end value.
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return b;
    a = a.Normalized();
    Quaternion c = b.Normalized();
    double d = Quaternion::Dot(a, c);
    if (d < 0) {
        c = {-c.x, -c.y, -c.z, -c.w};
        d = -d;
    }
    double wa = 1.0 - t, wc = t;
    if (d < 0.9995) {
        const double theta = std::acos(std::min(d, 1.0));
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wc = std::sin(t * theta) / s;
    }
    return Quaternion{float(a.x * wa + c.x * wc), float(a.y * wa + c.y * wc), float(a.z * wa + c.z * wc),
                      float(a.w * wa + c.w * wc)}
        .Normalized();
}

Quaternion TweenValue<Quaternion>::Step(Quaternion a, Quaternion delta, std::int64_t times)
{
    // delta to the power `times`: the same axis, `times` times the angle.
    const Quaternion d = delta.Normalized();
    const double s = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    if (s < 1e-9)
        return a;
    const double half = std::atan2(s, double(d.w)) * double(times);
    const double k = std::sin(half) / s;
    const Quaternion power{float(d.x * k), float(d.y * k), float(d.z * k), float(std::cos(half))};
    return (power * a).Normalized();
}

} // namespace engine
