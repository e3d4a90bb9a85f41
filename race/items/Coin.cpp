/*
 * Credits a coin to the player's race count and saved gold, then takes it off the road.
 */
#include "race/items/Coin.h"

#include "race/cars/PlayerCarController.h"

#include "core/progress/GameManagerEX.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(Coin);

void Coin::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("addCoin", addCoin);
}

void Coin::OnCarEnter(CarController* carController)
{
    ItemTrigger::OnCarEnter(carController);
    auto* player = dynamic_cast<PlayerCarController*>(carController);
    // Rivals pass the cast too, so they need their own test to leave the coin lying.
    if (!player || IsRival(player))
        return;
    player->coin += addCoin;
    GameManagerEX::Instance()->ModifyGold(addCoin);
    if (spawner)
        DespawnSelf();
    else
        gameObject().SetActive(false);
}
