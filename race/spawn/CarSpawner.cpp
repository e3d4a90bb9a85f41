#include "race/spawn/CarSpawner.h"

#include "engine/assets/ComponentRegistry.h"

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
