/*
 * Reads the sprint length from the scene data and, on contact, runs the base trigger's handling
 * before giving a player-type car its sprint.
 */
#include "race/items/AddSpeedTrigger.h"

#include "race/cars/CarController.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AddSpeedTrigger);

void AddSpeedTrigger::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("sprintTime", sprintTime);
    // Written as a negated comparison so that NaN is refused too.
    if (a.isReading() && !(sprintTime >= 0.0f))
        a.Fail("sprintTime must not be negative, found " + std::to_string(sprintTime));
}

void AddSpeedTrigger::OnCarEnter(CarController* carController)
{
    ItemTrigger::OnCarEnter(carController);
    if (IsPlayerType(carController))
        carController->UseSmallSprint(sprintTime, VINCIBLE_TIME);
}
