/*
 * Lays out a row of child coins at each placing and keeps the group longer than a single item,
 * since the row reaches forward from its origin.
 */
#include "race/items/CoinGroup.h"

#include "race/items/Coin.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(CoinGroup);

void CoinGroup::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("offset", offset);
}

float CoinGroup::despawnDistance() const
{
    return ItemTrigger::despawnDistance() + EXTRA_DESPAWN_DISTANCE;
}

void CoinGroup::OnSpawned()
{
    // After the spawner has set the lane, so the coins take this placing's lane.
    int i = 0;
    // True includes inactive children, so coins already taken are found again.
    gameObject().GetComponentsInChildren(_coins, true);
    for (Coin* coin : _coins) {
        coin->curLaneIndex = curLaneIndex;
        coin->gameObject().SetActive(true);
        // An offset of 3 gives 0, 3, 6 and so on.
        coin->transform().localPosition = engine::Vector3(0.0f, 0.0f, offset * float(i++));
    }
}
