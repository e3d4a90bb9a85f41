#pragma once
// The garage camera's free orbit: while driven by touches it turns the camera's pivot by the speeds
// that drags set, slowing down, and freezes five seconds after the last touch. Pitch stays in its
// limits whatever the drag.

#include "garage/DragInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class CameraOrbit : public engine::Component
{
public:
    static constexpr float DECAY_PER_SECOND = 1.8f;
    static constexpr float IDLE_STOP_SECONDS = 5.0f;
    static constexpr float RESTART_YAW_SPEED = 4.0f;
    // The part of the screen (fractions of its size, origin bottom left) where a drag turns the view.
    static constexpr float AREA_LEFT = 0.15f, AREA_RIGHT = 0.6f, AREA_BOTTOM = 0.25f, AREA_TOP = 0.8f;

    float maxRotX = 70;
    float minRotX = -20;
    float orbitSpeedX = 0;
    float orbitSpeedY = 4;
    float rotXSpeedModifier = 5.4f;
    float rotYSpeedModifier = 5.4f;
    float panSpeedModifier = 1;
    bool dragged = false;
    bool dfDragFlag = false;
    float waittime = 0;

    void Fields(engine::Archive& a) override;

    void OnDragging(const DragInfo& info);
    void OnTouch(engine::Vector2 pos);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::EventHandle _dragHandle, _touchHandle;
};
