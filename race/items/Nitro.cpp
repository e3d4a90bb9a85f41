/*
 * Gives the player's car a burst and returns the can to its pool.
 */
#include "race/items/Nitro.h"

#include "race/cars/CarController.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Nitro);

void Nitro::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("addValue", addValue);
}

void Nitro::OnCarEnter(CarController* carController)
{
    if (spent())
        return;
    ItemTrigger::OnCarEnter(carController);
    // A null controller also stops here, since IsPlayerType is false for it.
    if (!IsPlayerType(carController) || IsRival(carController))
        return;
    Spend();
    carController->UseNitro();
    DespawnSelf();
}
