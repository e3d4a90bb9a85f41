/*
 * Puts an object back to its stored pose; Fields hands the three stored values to the archive
 * under their names.
 */
#include "race/camera/AdjustCamera.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(AdjustCamera);

void AdjustCamera::Fields(engine::Archive& a)
{
    a("defaultPosition", defaultPosition);
    a("defaultRotate", defaultRotate);
    a("defaultFov", defaultFov);
}

void AdjustCamera::SetDefaultRotate()
{
    transform().SetEulerAngles(defaultRotate);
}

void AdjustCamera::SetDefault()
{
    transform().SetPosition(defaultPosition);
    transform().SetEulerAngles(defaultRotate);
    // An object without a Camera still gets its position and rotation back.
    if (engine::Camera* camera = GetComponent<engine::Camera>())
        camera->fieldOfView = defaultFov;
}
