#pragma once
// A view into the world: perspective projection (vertical field of view, clip planes, the aspect of
// the screen), which layers it draws, its order among cameras and how it clears. Projects points
// between world, viewport (0..1) and screen (pixels) space. Looks along its transform's forward.

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/WarningLatch.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClearFlags
{
    Skybox,
    SolidColor,
    Depth,
    Nothing
};

template <> struct EnumNames<CameraClearFlags>
{
    static constexpr std::pair<CameraClearFlags, std::string_view> values[] = {
        {CameraClearFlags::Skybox, "Skybox"},
        {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},
        {CameraClearFlags::Nothing, "Nothing"}};
};

// The values a projection is made from, with unusable ones replaced.
struct CameraFrustum
{
    float fieldOfView;
    float aspect;
    float nearClip;
    float farClip;
};

class Camera : public Component
{
public:
    static constexpr std::uint32_t EVERYTHING = 0xFFFFFFFFu;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;

    Camera() { _wantsCallbacks = false; }

    float fieldOfView = DEFAULT_FIELD_OF_VIEW; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::uint32_t cullingMask = EVERYTHING; // bit n set: objects on layer n are drawn
    float depth = 0.0f;                     // cameras draw in rising depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};

    void Fields(Archive& a) override;

    // The first enabled camera, by creation, whose object is tagged "MainCamera"; nullptr if none.
    static Camera* main();
    // Enabled cameras in drawing order: rising depth, then creation.
    static std::vector<Camera*> allCameras();

    bool RendersLayer(int layer) const;

    // Screen width over height; 1 while the screen has no area.
    float aspect() const { return Frustum().aspect; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The projection inputs after checking them; logs (once while they stay bad) what was replaced.
    CameraFrustum Frustum() const;

    // View space looks down -z with y up and x right.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // x, y: 0..1 from the bottom left of the view; z: distance in front of the camera along its
    // forward axis (negative behind it).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // x, y in pixels from the bottom left; z as for the viewport.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable WarningLatch _warnings;
};

} // namespace engine
