#include "race/cars/PlayerCarController.h"

#include "race/camera/CameraController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

ENGINE_REGISTER_COMPONENT(PlayerCarController);

engine::Ref<PlayerCarController> PlayerCarController::instance;
static engine::StaticReset s_reset([] { PlayerCarController::instance.reset(); });

void PlayerCarController::Awake()
{
    CarController::Awake();
    if (PlayerCarController* old = instance.get(); old && old != this)
        engine::Destroy(&old->gameObject());
    instance = this;
    // The race manager configures the car and then activates it.
    gameObject().SetActive(false);
}

void PlayerCarController::OnDestroy()
{
    CarController::OnDestroy();
    if (instance == this)
        instance.reset();
}

void PlayerCarController::Kill()
{
    CameraController::SetTimeScale(1.0f);
    SetCarState(CarState::Death);
}

void PlayerCarController::Damage(int newVal, float, DamageSource)
{
    _health = newVal;
}
