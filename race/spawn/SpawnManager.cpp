#include "race/spawn/SpawnManager.h"

#include "race/cars/PlayerCarController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

ENGINE_REGISTER_COMPONENT(SpawnManager);

engine::Ref<SpawnManager> SpawnManager::instance;
static engine::StaticReset s_reset([] { SpawnManager::instance.reset(); });

void SpawnManager::Awake()
{
    if (SpawnManager* old = instance.get(); old && old != this)
        engine::Destroy(&old->gameObject());
    instance = this;
}

void SpawnManager::OnDestroy()
{
    if (instance == this)
        instance.reset();
}

void SpawnManager::AddPlayerCar()
{
    _raceCarControllers.emplace_back(PlayerCarController::instance.get());
}
