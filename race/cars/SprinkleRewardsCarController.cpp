/*
 * Each frame runs just the off-road check, in place of the base car's update.
 */
#include "race/cars/SprinkleRewardsCarController.h"

#include "race/cars/SpecialCarSupport.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SprinkleRewardsCarController);

void SprinkleRewardsCarController::Update()
{
    SpecialCarSupport::DespawnWhenOffRoad(*this, SpecialCarSupport::DespawnDistance(*this));
}
