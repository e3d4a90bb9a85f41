/*
 * Gives special cars a shared despawn check against the player's position and a filter that
 * reduces trigger events to one per contact. The caller owns the touch set and must pass the same
 * one on entering and leaving.
 */
#include "race/cars/SpecialCarSupport.h"

#include "race/cars/PlayerCarController.h"
#include "race/spawn/CarSpawner.h"

#include "core/config/GameConstants.h"
#include "core/config/GlobalConfig.h"

namespace SpecialCarSupport {

namespace {
constexpr float AHEAD_MARGIN = 100.0f;
}

float DespawnDistance(const CarController& car)
{
    const GlobalConfig* tuning = car.globalConfig();
    return tuning ? tuning->despawnDistance : 0.0f;
}

bool DespawnWhenOffRoad(CarController& car, float behindLimit)
{
    PlayerCarController* player = PlayerCarController::instance.get();
    const GlobalConfig* tuning = car.globalConfig();
    CarSpawner* owner = car.spawner.get();
    if (!player || !tuning || !owner)
        return false;
    const float ahead = car.posZ() - player->posZ();
    // With an outOfViewDistance of 200 a car goes when more than 300 ahead; with a behindLimit of
    // 50, at an ahead of -51.
    if (ahead > tuning->outOfViewDistance + AHEAD_MARGIN || -ahead > behindLimit) {
        owner->Despawn(&car);
        return true;
    }
    return false;
}

PlayerCarController* PlayerEntering(TouchSet& touching, engine::Collider& other)
{
    if (!other.enabled())
        return nullptr;
    engine::SceneObject& object = MovingObject(other);
    // The tag is tested first, so other objects never enter the set.
    if (!object.CompareTag(GameConstants::PlayerCarTag) || !touching.Enter(object.InstanceId()))
        return nullptr;
    return object.GetComponent<PlayerCarController>();
}

void PlayerLeaving(TouchSet& touching, engine::Collider& other)
{
    // Needs no tag test, since Exit ignores an id that was never entered.
    touching.Exit(MovingObject(other).InstanceId());
}

} // namespace SpecialCarSupport
