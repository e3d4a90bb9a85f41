/*
 * Makes the base car a ghost at start-up by switching off its front-car, front-item and despawn
 * checks, then lets an accepted small sprint raise the speed by a tenth and light the spurt. The
 * sprint's end puts a saved speed back.
 */
#include "race/cars/GhostCarController.h"

#include "race/cars/CarEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(GhostCarController);

void GhostCarController::Awake()
{
    CarController::Awake();
    enableCheckFrontCar = false;
    enableCheckFrontItem = false;
    enableCheckDespawn = false;
    _carEffect = gameObject().GetComponentInChildren<CarEffect>(true);
    if (engine::Transform* speedLabel = transform().Find("Speed"))
        speedLabel->gameObject().SetActive(false);
    if (engine::Transform* rivalLabel = transform().Find("Label/Rival"))
        rivalLabel->gameObject().SetActive(true);
    engineAudio = gameObject().GetComponentInChildren<engine::AudioSource>(true);
    StopEngineAudio();
}

bool GhostCarController::UseSmallSprint(float sprintTime, float vincibleTime)
{
    if (!CarController::UseSmallSprint(sprintTime, vincibleTime))
        return false;
    speed *= SPRINT_SPEED_RATE;
    if (CarEffect* effect = _carEffect.get())
        if (engine::SceneObject* spurt = effect->traillightSpurtContainer.get())
            spurt->SetActive(true);
    return true;
}

void GhostCarController::EndUseSamallSprint()
{
    // Read before the base call and written back after it, so this value stands whatever the base
    // does to the speed.
    const float before = beforeUseNitroSpeed();
    CarController::EndUseSamallSprint();
    speed = before;
}
