/*
 * Builds, chains and inverts the 2D affine maps that carry points between rect transforms and the
 * screen.
 */
#include "engine/ui/Rect.h"

#include <cmath>

namespace engine {

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s)
{
    // Leaves b and c at exactly 0, which is what IsAxisAligned tests for.
    if (degrees == 0.0f)
        return {s.x, 0, 0, s.y, t.x, t.y};
    const float rad = degrees * Mathf::DEG2RAD;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const
{
    // The right-hand map is applied first, so a child's pose goes on the right of its parent's.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine2D::Invert(Affine2D& out) const
{
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det))
        return false;
    // `out` must not be this same map, because the lines below still read the original fields. The
    // translation comes last since it needs the inverted a to d.
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

} // namespace engine
