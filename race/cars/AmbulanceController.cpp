/*
 * Clears its touch set and start gap on each enable, then lets SpecialCarSupport judge the
 * distance to the player and filter the trigger contacts passed on to EnterCarTrigger.
 */
#include "race/cars/AmbulanceController.h"

#include "race/cars/PlayerCarController.h"

#include "engine/assets/ComponentRegistry.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(AmbulanceController);

void AmbulanceController::OnEnable()
{
    _touching.Clear();
    _startGap = -1.0f;
}

void AmbulanceController::Update()
{
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!player)
        return;
    // Measured on the first update after enabling; -1 marks it as not yet taken.
    if (_startGap < 0.0f)
        _startGap = std::max(player->posZ() - posZ(), 0.0f);
    SpecialCarSupport::DespawnWhenOffRoad(*this, _startGap + SpecialCarSupport::DespawnDistance(*this));
}

void AmbulanceController::OnTriggerEnter(engine::Collider& other)
{
    if (PlayerCarController* player = SpecialCarSupport::PlayerEntering(_touching, other))
        player->EnterCarTrigger(this);
}

void AmbulanceController::OnTriggerExit(engine::Collider& other)
{
    SpecialCarSupport::PlayerLeaving(_touching, other);
}
