/*
 * Measures the signed z gap to a camera once at start and restores it at each fixed step, leaving
 * x and y alone; without a camera it does nothing.
 */
#include "race/flow/FlowCamera.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(FlowCamera);

void FlowCamera::Fields(engine::Archive& a)
{
    a("transCamera", transCamera);
}

void FlowCamera::Start()
{
    if (transCamera)
        _distancePosZ = transform().position().z - transCamera->position().z;
}

void FlowCamera::FixedUpdate()
{
    if (!transCamera)
        return;
    engine::Vector3 p = transform().position();
    p.z = transCamera->position().z + _distancePosZ;
    transform().SetPosition(p);
}
