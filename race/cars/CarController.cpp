#include "race/cars/CarController.h"

#include "race/flow/GameManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(CarController);

void CarController::SetCarState(CarState state)
{
    _carState = state;
}

float CarController::posZ() const
{
    return transform().position().z;
}

void CarController::StopEngineAudio() {}

void CarController::FixedUpdate()
{
    float scale = GameManager::instance ? GameManager::instance->speedScale : 1.0f;
    transform().Translate(engine::Vector3(0, 0, speed * scale * engine::Time::deltaTime()), engine::Space::World);
}
