/*
 * Turns the garage camera around its parent pivot from drag input. Gesture events set the speeds
 * and the dragged flag; Update applies the speeds, lets them decay and clears the flag after an
 * idle time. While the flag is clear, the pivot is left alone.
 */
#include "garage/CameraOrbit.h"

#include "garage/Gesture.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CameraOrbit);

void CameraOrbit::Fields(engine::Archive& a)
{
    a("maxRotX", maxRotX);
    a("minRotX", minRotX);
    a("orbitSpeedX", orbitSpeedX);
    a("orbitSpeedY", orbitSpeedY);
    a("rotXSpeedModifier", rotXSpeedModifier);
    a("rotYSpeedModifier", rotYSpeedModifier);
    a("panSpeedModifier", panSpeedModifier);
}

void CameraOrbit::OnEnable()
{
    // The handles let OnDisable undo this; otherwise each new enabling would add another pair of
    // handlers.
    _dragHandle = Gesture::onDraggingEvent().Subscribe(GetLifetime(), [this](const DragInfo& d) { OnDragging(d); });
    _touchHandle = Gesture::onTouch().Subscribe(GetLifetime(), [this](engine::Vector2 p) { OnTouch(p); });
}

void CameraOrbit::OnDisable()
{
    Gesture::onDraggingEvent().Unsubscribe(_dragHandle);
    Gesture::onTouch().Unsubscribe(_touchHandle);
}

void CameraOrbit::Update()
{
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 euler = transform().eulerAngles();
    // Brings the angle into a signed range so the clamp works across zero: 350 becomes -10.
    const float pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    const engine::Quaternion yawRotation =
        engine::Quaternion::Euler(0, euler.y, 0) * engine::Quaternion::Euler(0, orbitSpeedY * dt, 0);
    const float p = std::clamp(pitch + orbitSpeedX * dt, minRotX, maxRotX);
    const engine::Quaternion pitchRotation = engine::Quaternion::Euler(p, 0, 0);
    if (!dragged)
        return;
    // A long frame stops the turn instead of reversing it.
    const float decay = std::max(0.0f, 1.0f - DECAY_PER_SECOND * dt);
    orbitSpeedX *= decay;
    orbitSpeedY *= decay;
    // The rotation is built from yaw and pitch alone, so no roll creeps in. It uses the speeds
    // from before this frame's decay.
    if (engine::Transform* pivot = transform().parent())
        pivot->SetRotation(yawRotation * pitchRotation);
    waittime += dt;
    if (waittime >= IDLE_STOP_SECONDS) {
        dragged = false;
        // Has no effect until a touch or drag sets dragged again.
        orbitSpeedY = RESTART_YAW_SPEED;
        waittime = 0;
    }
}

void CameraOrbit::OnTouch(engine::Vector2 /*pos*/)
{
    dragged = true;
    waittime = 0;
}

void CameraOrbit::OnDragging(const DragInfo& info)
{
    const engine::Screen& screen = engine::Runtime::Current().screen();
    const float w = float(screen.width), h = float(screen.height);
    // The limits are fractions of the screen, so they hold at any resolution. A drag outside them
    // leaves the current turn as it is.
    if (info.pos.x < AREA_LEFT * w || info.pos.x > AREA_RIGHT * w || info.pos.y < AREA_BOTTOM * h ||
        info.pos.y > AREA_TOP * h)
        return;
    dragged = true;
    // Such a drag keeps the orbit running but does not steer it.
    if (info.type == DragInfo::TYPE_MOUSE_RIGHT || dfDragFlag)
        return;
    // The speeds are replaced, not added to, so the latest drag step decides the turn.
    orbitSpeedX = -(info.delta.y * rotXSpeedModifier);
    orbitSpeedY = info.delta.x * rotYSpeedModifier;
}
