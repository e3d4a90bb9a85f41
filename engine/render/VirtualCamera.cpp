/*
 * Enabling puts a virtual camera in a shared list, and each one's late update asks whether it is
 * the live pick; only that one moves the main camera. The pose is worked out afresh on each call,
 * from wherever the targets stand then. A main camera with a CameraBrain is left untouched here.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <vector>

namespace engine {

// Enabled virtual cameras in the order they were enabled.
static std::vector<VirtualCamera*> s_enabled;
// Runs when a runtime starts and ends, so no pointer from an earlier run is left.
static StaticReset s_reset([] { s_enabled.clear(); });

ENGINE_REGISTER_COMPONENT(VirtualCamera);

void VirtualCamera::Fields(Archive& a)
{
    a("follow", follow);
    a("lookAt", lookAt);
    a("followOffset", followOffset);
    a("priority", priority);
    a("blendTime", blendTime);
}

VirtualCamera* VirtualCamera::Live()
{
    // With >=, the later of two equals wins: priorities 5, 10, 10 pick the third.
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : s_enabled)
        if (!v->IsMarkedForDestroy() && !v->gameObject().IsMarkedForDestroy() &&
            (!best || v->priority >= best->priority))
            best = v;
    return best;
}

Vector3 VirtualCamera::Position() const
{
    if (Transform* target = follow.get())
        return target->position() + followOffset;
    return transform().position();
}

Quaternion VirtualCamera::Rotation() const
{
    if (Transform* target = lookAt.get()) {
        const Vector3 forward = target->position() - Position();
        // A target at the camera's own position gives no direction to look along.
        if (forward.SqrMagnitude() > 0.0f)
            return Quaternion::LookRotation(forward);
    }
    return transform().rotation();
}

void VirtualCamera::OnEnable()
{
    s_enabled.push_back(this);
}

void VirtualCamera::OnDisable()
{
    std::erase(s_enabled, this);
}

void VirtualCamera::LateUpdate()
{
    if (Live() != this)
        return;
    if (Camera* main = Camera::main(); main && !main->GetComponent<CameraBrain>()) {
        main->transform().SetPosition(Position());
        main->transform().SetRotation(Rotation());
    }
}

} // namespace engine
