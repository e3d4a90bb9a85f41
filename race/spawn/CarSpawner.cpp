#include "race/spawn/CarSpawner.h"

#include "race/cars/CarController.h"
#include "race/spawn/SpawnManager.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(CarSpawner);

engine::Routine CarSpawner::Init()
{
    co_return;
}

void CarSpawner::CheckForSpawnNormalCar(bool) {}

engine::Routine CarSpawner::CheckForSpawnRaceCar(engine::Transform*)
{
    co_return;
}

void CarSpawner::AdjustFixedSpawnOffset(float) {}

void CarSpawner::CalLaneSpawnDistance(float) {}

void CarSpawner::Despawn(CarController* carController)
{
    if (!carController)
        return;
    carController->DeactiveTurnLaneEffect();
    if (SpawnManager* registry = SpawnManager::instance.get()) {
        if (carController->isOppsite)
            registry->RemoveOppositeCar(carController);
        else
            registry->RemoveCar(carController);
    }
    carController->gameObject().SetActive(false);
}

void CarSpawner::Despawn(float delay, CarController* carController)
{
    if (carController)
        StartRoutine(DelayDespawn(delay, carController), "DelayDespawn");
}

engine::Routine CarSpawner::DelayDespawn(float delay, engine::Ref<CarController> car)
{
    const std::uint32_t generation = car ? car->spawnGeneration() : 0;
    co_await engine::Seconds(delay);
    if (!car || car->spawnGeneration() != generation)
        co_return;
    if (car->animator)
        car->animator->SetTrigger("Idle");
    co_await engine::Seconds(1.0f);
    if (car && car->spawnGeneration() == generation)
        Despawn(car.get());
}
