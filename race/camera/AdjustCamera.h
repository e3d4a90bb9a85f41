#pragma once
// The race camera's stored default pose: where it stands, how it is turned and its field of view,
// put back after the intro hands over.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AdjustCamera : public engine::Component
{
public:
    AdjustCamera() { _wantsCallbacks = false; }

    engine::Vector3 defaultPosition;
    engine::Vector3 defaultRotate; // Euler angles, degrees
    float defaultFov = 60.0f;

    void Fields(engine::Archive& a) override;

    // The world rotation back to `defaultRotate`.
    void SetDefaultRotate();
    // The world position, rotation and the camera's field of view back to the defaults.
    void SetDefault();
};
