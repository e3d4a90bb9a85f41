/*
 * Each late update compares the live virtual camera with the remembered one and writes its pose,
 * mixed with the held start pose while a blend runs, to this transform.
 */
#include "engine/render/CameraBrain.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraBrain);

void CameraBrain::Fields(Archive& a)
{
    a("useUnscaledTime", useUnscaledTime);
}

void CameraBrain::LateUpdate()
{
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) {
        _live.reset();
        return;
    }
    // The start pose is the transform as it stands, so a change in mid-blend goes on from the
    // mixed pose without a jump.
    if (live != _live.get()) {
        _live = live;
        _fromPosition = transform().position();
        _fromRotation = transform().rotation();
        _blendElapsed = 0.0f;
        _blendDuration = std::max(0.0f, live->blendTime);
    }
    Vector3 position = live->Position();
    Quaternion rotation = live->Rotation();
    // A zero blend time counts as not blending, which also keeps the division below from a zero
    // divisor.
    if (IsBlending()) {
        _blendElapsed += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        const float t = Mathf::Clamp01(_blendElapsed / _blendDuration);
        // Smoothstep: slow at both ends, so t = 0.25 becomes 0.156.
        const float eased = t * t * (3.0f - 2.0f * t);
        position = Vector3::Lerp(_fromPosition, position, eased);
        rotation = Quaternion::Slerp(_fromRotation, rotation, eased);
    }
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

} // namespace engine
