/*
 * Plans a whole shake when it starts and then only walks along it. Begin reads the origin and
 * fills `_points` with random offsets between two zeros; Apply finds the place for the eased
 * progress and writes origin plus offset. Random numbers are drawn only in Begin, so every loop
 * repeats the same path.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
                       ShakeSettings settings)
    : Tweener(duration), _getter(std::move(getter)), _setter(std::move(setter)), _settings(settings)
{
    // Replaces the default OutQuad, so that the points are evenly spaced in time.
    ease = EaseType::Linear;
    _settings.vibrato = std::max(1, _settings.vibrato);
    // std::clamp would let NaN through, hence the finite test.
    _settings.randomness = std::isfinite(_settings.randomness) ? std::clamp(_settings.randomness, 0.0f, 180.0f) : 0.0f;
}

bool ShakeTween::From(bool)
{
    Log::Warning("tween: a shake has no From; ignored");
    return false;
}

static Vector3 RandomDirection()
{
    // An even height and an even angle spread directions evenly over the sphere. The max keeps
    // rounding from giving the root a negative number.
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

bool ShakeTween::Begin()
{
    if (!Touch("tween getter", [&] { _origin = _getter(); }))
        return false;
    // Each shake swings back the way the last one came, turned by up to `randomness` degrees.
    const int n = _settings.vibrato;
    _points.assign(1, Vector3::Zero());
    Vector3 dir = RandomDirection();
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            Vector3 axis = Vector3::Cross(dir, RandomDirection());
            // Nearly parallel directions give no usable axis. Up then serves, or Right when `dir`
            // itself is close to vertical.
            if (axis.SqrMagnitude() < Mathf::EPSILON)
                axis = Vector3::Cross(dir, std::fabs(dir.y) < 0.9f ? Vector3::Up() : Vector3::Right());
            const float turn = Random::Range(-_settings.randomness, _settings.randomness);
            dir = Quaternion::AngleAxis(turn, axis) * -dir;
        }
        // With a vibrato of 10 the factors run 1, 0.9 and so on down to 0.1.
        const float fade = _settings.fadeOut ? float(n - i) / float(n) : 1.0f;
        _points.push_back(Vector3::Scale(dir, _settings.strength) * fade);
    }
    _points.push_back(Vector3::Zero());
    return true;
}

void ShakeTween::Apply(std::int64_t, float eased)
{
    const float segments = float(_points.size() - 1);
    // The clamp is for eases that leave 0 to 1, such as back and elastic. A vibrato of 10 makes 12
    // points and 11 segments, so 0.5 gives 5.5, halfway between points 5 and 6.
    const float s = std::clamp(eased, 0.0f, 1.0f) * segments;
    // At the very end `s` equals the segment count; the limit keeps `i + 1` inside the list and
    // the offset comes out as the final zero.
    const auto i = std::min(std::size_t(s), _points.size() - 2);
    const Vector3 offset = Vector3::LerpUnclamped(_points[i], _points[i + 1], s - float(i));
    Touch("tween setter", [&] { _setter(_origin + offset); });
}

} // namespace engine
