/*
 * Builds the axis-aligned world box that the physics step sweeps from a centre and size in local
 * space. ComputeWorldBox returns the kept box while the pose stamp, centre and size are all
 * unchanged; otherwise it checks the inputs, scales, turns and moves the box, and keeps the result
 * only when it came out finite. A failure returns false and is logged once until a usable box has
 * been made again.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

static bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Three floats in %g form take at most 12 characters each, so the text fits well inside the
// buffer.
static std::string Text(Vector3 v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
    return text;
}

void BoxCollider::Fields(Archive& a)
{
    Collider::Fields(a);
    a("center", center);
    a("size", size);
}

// Bit for bit, as the box made from them would be.
static bool SameBits(Vector3 a, Vector3 b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool BoxCollider::ComputeWorldBox(WorldBox& box)
{
    const std::uint64_t stamp = transform().poseStamp();
    if (stamp == _boxPose && SameBits(center, _boxCenter) && SameBits(size, _boxSize)) {
        box = _box;
        return true;
    }
    // Cleared before the checks, so a failure below leaves no kept box and the next call checks
    // again.
    _boxPose = 0;
    std::string problem;
    // A NaN is not less than zero, so the sign tests alone would let it through. A size of zero is
    // accepted and gives a flat box.
    if (!IsFinite(size) || size.x < 0 || size.y < 0 || size.z < 0)
        problem = "size " + Text(size) + " is negative or not a number";
    else if (!IsFinite(center))
        problem = "center " + Text(center) + " is not a number";

    if (problem.empty()) {
        const Transform::Pose pose = transform().WorldPose();
        const Vector3 scale = pose.scale;
        const Quaternion q = pose.rotation;
        const bool turned = q != Quaternion::Identity();
        const Vector3 offset = Vector3::Scale(scale, center);
        const Vector3 mid = pose.position + (turned ? q * offset : offset);
        const Vector3 h = Vector3::Scale(scale, size) * 0.5f;
        // A negative scale mirrors the box, so the sign is dropped to keep min below max: scale -2
        // with size 3 gives h = -3 and half = 3.
        const Vector3 half{std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
        Vector3 ext = half;
        if (turned) {
            // Extents of the rotated box: the absolute rotation matrix applied to the half size.
            const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
            const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
            const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
            // These are the rotation matrix entries of a unit quaternion. A quarter turn about y
            // swaps the x and z extents: half (2, 1, 0.5) becomes ext (0.5, 1, 2).
            const float m00 = 1 - 2 * (yy + zz), m01 = 2 * (xy - wz), m02 = 2 * (xz + wy);
            const float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
            const float m20 = 2 * (xz - wy), m21 = 2 * (yz + wx), m22 = 1 - 2 * (xx + yy);
            ext.x = std::fabs(m00) * half.x + std::fabs(m01) * half.y + std::fabs(m02) * half.z;
            ext.y = std::fabs(m10) * half.x + std::fabs(m11) * half.y + std::fabs(m12) * half.z;
            ext.z = std::fabs(m20) * half.x + std::fabs(m21) * half.y + std::fabs(m22) * half.z;
        }
        box = {mid - ext, mid + ext};
        // Finite inputs can still overflow when multiplied, and the pose has not been checked
        // before, so the finished box is tested too.
        if (!IsFinite(box.min) || !IsFinite(box.max))
            problem = "its world box is not a number (position " + Text(pose.position) + ", scale " + Text(scale) + ")";
    }

    if (!problem.empty()) {
        if (!_reportedBad)
            Log::Error("BoxCollider on '" + gameObject().transform().Path() + "': " + problem +
                       "; the box is treated as empty");
        _reportedBad = true;
        return false;
    }
    _reportedBad = false;
    _boxPose = stamp;
    _boxCenter = center;
    _boxSize = size;
    _box = box;
    return true;
}

} // namespace engine
