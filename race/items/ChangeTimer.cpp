/*
 * Applies its time change to the race clock once, for a player-type car, and then despawns.
 */
#include "race/items/ChangeTimer.h"

#include "race/flow/GameManager.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ChangeTimer);

void ChangeTimer::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("addValue", addValue);
}

void ChangeTimer::OnCarEnter(CarController* carController)
{
    // Tested before the base handling, so a spent item does nothing at all.
    if (spent())
        return;
    ItemTrigger::OnCarEnter(carController);
    if (!IsPlayerType(carController))
        return;
    Spend();
    if (GameManager* race = GameManager::instance.get())
        race->AddTime(addValue);
    DespawnSelf();
}
