/*
 * Keeps an object's local z at a fixed offset from the player car. InitPosition must run after the
 * object is placed, as it measures the offset that Update adds to the car's world z.
 */
#include "race/flow/FollowPlayer.h"

#include "race/cars/PlayerCarController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(FollowPlayer);

void FollowPlayer::InitPosition()
{
    PlayerCarController* car = PlayerCarController::instance.get();
    if (!car)
        return;
    _initPosition = transform().localPosition - car->transform().position();
    _offsetZ = _initPosition.z;
}

void FollowPlayer::Update()
{
    PlayerCarController* car = PlayerCarController::instance.get();
    if (!car)
        return;
    transform().localPosition.z = car->transform().position().z + _offsetZ;
}
