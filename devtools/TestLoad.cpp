/*
 * Starts one asynchronous load of the car under this object's transform.
 */
#include "devtools/TestLoad.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TestLoad);

void TestLoad::Start()
{
    engine::Assets::InstantiateAsync(CAR, &transform(), [lifetime = GetLifetime()](engine::SceneObject* car) {
        // Nothing is logged for a null object or once this component is gone.
        if (car && !lifetime.expired())
            engine::Log::Info("load car");
    });
}
