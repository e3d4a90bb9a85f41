#include "race/camera/AdjustCamera.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AdjustCamera);

void AdjustCamera::SetDefaultRotate() {}
