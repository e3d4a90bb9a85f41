#pragma once
// A camera pose that a sequence or a game script animates instead of the rendering camera: it may
// follow a target at an offset and turn to look at one. The live virtual camera (the enabled one of
// highest priority, the latest enabled among equals) places the main camera after the frame updates,
// itself or, when the main camera has a CameraBrain, through the brain's blends.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class VirtualCamera : public Component
{
public:
    Ref<Transform> follow;         // none: the virtual camera keeps its own position
    Ref<Transform> lookAt;         // none: it keeps its own rotation
    Vector3 followOffset{0, 0, 0}; // from the followed target, in world space
    int priority = 0;
    float blendTime = 0.0f; // seconds a CameraBrain takes to blend into this camera when it goes live

    void Fields(Archive& a) override;

    // The virtual camera that places the main camera now; nullptr when none is enabled.
    static VirtualCamera* Live();

    // Where it puts the main camera this frame.
    Vector3 Position() const;
    Quaternion Rotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

} // namespace engine
