/*
 * Tracks the enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the shared list that main and allCameras read. Both directions
 * of conversion take their lens values from Frustum, which swaps unusable settings for workable
 * ones, so a point goes out and comes back through the same numbers. View space looks down -z,
 * while the z of a viewport or screen point is the distance in front of the camera.
 */
#include "engine/render/Camera.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ProblemList.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

// Pointers in the order of enabling, not owned: OnDisable must run before a camera is destroyed,
// or main() would read a dead one.
static std::vector<Camera*> s_enabled;
static StaticReset s_reset([] { s_enabled.clear(); });

ENGINE_REGISTER_COMPONENT(Camera);

void Camera::Fields(Archive& a)
{
    a("fieldOfView", fieldOfView);
    a("nearClipPlane", nearClipPlane);
    a("farClipPlane", farClipPlane);
    a("cullingMask", cullingMask);
    a("depth", depth);
    a("clearFlags", clearFlags);
    a("backgroundColor", backgroundColor);
}

void Camera::OnEnable()
{
    s_enabled.push_back(this);
}

void Camera::OnDisable()
{
    std::erase(s_enabled, this);
}

Camera* Camera::main()
{
    // The lowest creation index wins, so the choice does not hang on the order of enabling.
    // Cameras marked for destruction may still be listed and are passed over; with no match the
    // result is null.
    Camera* best = nullptr;
    for (Camera* c : s_enabled)
        if (!c->IsMarkedForDestroy() && !c->gameObject().IsMarkedForDestroy() &&
            c->gameObject().CompareTag(MAIN_CAMERA_TAG) && (!best || c->CreationIndex() < best->CreationIndex()))
            best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras()
{
    // A copy is sorted, so callers may enable or disable cameras while walking it. The creation
    // index settles equal depths, whose order std::sort would leave open.
    std::vector<Camera*> out = s_enabled;
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth)
            return a->depth < b->depth;
        return a->CreationIndex() < b->CreationIndex();
    });
    return out;
}

bool Camera::RendersLayer(int layer) const
{
    // The range is tested first because a shift by a negative count or by 32 is undefined; layer 5
    // tests bit 0x20.
    return layer >= 0 && layer < 32 && (cullingMask & (std::uint32_t(1) << layer)) != 0;
}

int Camera::pixelWidth() const
{
    return std::max(0, Runtime::Current().screen().width);
}

int Camera::pixelHeight() const
{
    return std::max(0, Runtime::Current().screen().height);
}

CameraFrustum Camera::Frustum() const
{
    ProblemList problems;
    // Corrections go into this copy, and the camera's fields keep what was set. The aspect stays 1
    // unless the screen has an area.
    CameraFrustum f{fieldOfView, 1.0f, nearClipPlane, farClipPlane};
    if (!std::isfinite(f.fieldOfView)) {
        problems << "; field of view " << fieldOfView << " is not a number, using " << DEFAULT_FIELD_OF_VIEW;
        f.fieldOfView = DEFAULT_FIELD_OF_VIEW;
    } else if (f.fieldOfView < 1.0f || f.fieldOfView > 179.0f) {
        f.fieldOfView = std::clamp(f.fieldOfView, 1.0f, 179.0f);
        problems << "; field of view " << fieldOfView << " is outside 1..179, using " << f.fieldOfView;
    }
    if (!std::isfinite(f.nearClip) || f.nearClip <= 0.0f) {
        f.nearClip = 0.01f;
        problems << "; near clip " << nearClipPlane << " is not above 0, using " << f.nearClip;
    }
    // Compared with the near clip as corrected above: near -1 and far 0.005 become 0.01 and then
    // 1000.01.
    if (!std::isfinite(f.farClip) || f.farClip <= f.nearClip) {
        f.farClip = f.nearClip + 1000.0f;
        problems << "; far clip " << farClipPlane << " is not beyond the near clip, using " << f.farClip;
    }
    const Screen& screen = Runtime::Current().screen();
    if (screen.width > 0 && screen.height > 0)
        f.aspect = float(screen.width) / float(screen.height);
    else
        problems << "; screen " << screen.width << "x" << screen.height << " has no area, using aspect 1";

    // Each problem begins with "; ", so substr(1) below drops the first semicolon and keeps the
    // space.
    std::string text = problems.str();
    if (text.empty())
        _warnings.Clear();
    else
        _warnings.Report("Camera '" + name() + "':" + text.substr(1));
    return f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const
{
    // The -1 turns the transform's +z forward into view space's -z. The transform's own scale is
    // left out.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), {1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    Quaternion inverse = Quaternion::Inverse(transform().rotation().Normalized());
    // The inverse of cameraToWorldMatrix, its steps undone in reverse order: move, rotate back,
    // flip z.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(inverse) * Matrix4x4::Translate(-transform().position());
}

Matrix4x4 Camera::projectionMatrix() const
{
    CameraFrustum f = Frustum();
    return Matrix4x4::Perspective(f.fieldOfView, f.aspect, f.nearClip, f.farClip);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // A point in the camera's own plane has no projection; keep it finite, far off to its side.
    float w = clip.w;
    // Keeps the sign of w, so the point stays on its side; exactly 0 counts as positive.
    if (std::fabs(w) < Mathf::EPSILON)
        w = w < 0.0f ? -Mathf::EPSILON : Mathf::EPSILON;
    // Maps -1..1 to 0..1, so a point on the axis gets 0.5. The z is negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    CameraFrustum f = Frustum();
    // Half the height of the view at that distance: 90 degrees at distance 10 gives 10, so
    // viewport y 1 lies 10 above the axis and y 0.5 on it.
    float halfHeight = std::tan(f.fieldOfView * Mathf::DEG2RAD * 0.5f) * viewport.z;
    Vector3 view{(viewport.x * 2.0f - 1.0f) * halfHeight * f.aspect, (viewport.y * 2.0f - 1.0f) * halfHeight,
                 -viewport.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    // At least 1, so a screen without area does not divide by zero. With a width of 1080, x 540
    // becomes 0.5.
    float w = float(std::max(1, pixelWidth())), h = float(std::max(1, pixelHeight()));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

} // namespace engine
