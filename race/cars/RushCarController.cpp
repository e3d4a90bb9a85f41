/*
 * Runs a car that matches the player's speed for a while, then moves towards the player's lane one
 * lane at a time. The rule handed over after placing switches this on; the timer measures the wait
 * between lane changes.
 */
#include "race/cars/RushCarController.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/RushCarSpawnRule.h"
#include "race/spawn/SpawnManager.h"

#include "core/config/GlobalConfig.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(RushCarController);

void RushCarController::OnEnable()
{
    // A pooled car starts each placing afresh; the rush check hands it the rule after placing it.
    _checkChangeLaneTimer = 0.0f;
    // Without this, a car reused by a mode that gives no rule would go on chasing the player.
    rushCarSpawnRule.reset();
}

bool RushCarController::IsInView() const
{
    PlayerCarController* player = PlayerCarController::instance.get();
    // There is no lower bound, so a car behind the player also counts as in view.
    return rushCarSpawnRule && player && posZ() < player->posZ() + rushCarSpawnRule->viewDistance;
}

void RushCarController::Update()
{
    if (!rushCarSpawnRule) {
        CarController::Update();
        return;
    }
    GameManager* race = GameManager::instance.get();
    if (!race || race->gameState() != GameState::Playing)
        return;
    CarController::Update();
    // Tested after the base update, in case the car was switched off during it. IsInView also
    // guarantees the player used below.
    if (!gameObject().activeSelf() || !IsInView())
        return;
    PlayerCarController* player = PlayerCarController::instance.get();
    _checkChangeLaneTimer += engine::Time::deltaTime();
    if (_checkChangeLaneTimer < rushCarSpawnRule->changeLaneTime) {
        speed = player->speed;
        return;
    }
    if (curLaneIndex() == player->curLaneIndex())
        return;
    // From lane 0 to a player in lane 2 takes two turns, each with its own wait.
    const int dir = player->curLaneIndex() > curLaneIndex() ? 1 : -1;
    SpawnManager* registry = SpawnManager::instance.get();
    const GlobalConfig* tuning = globalConfig();
    // The timer is not reset here, so a blocked car tries again every frame until the lane is
    // free.
    if (!registry || !tuning || !registry->IsLaneAvailableOnPos(curLaneIndex() + dir, posZ()))
        return;
    _checkChangeLaneTimer = 0.0f;
    Turn(dir, rushCarSpawnRule->turnLaneTime);
    Rotate(tuning->rotateAngle * float(dir), tuning->turnTime);
}
