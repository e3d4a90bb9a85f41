/*
 * Launches a player-type car that enters the trigger, using the slope's own position and angle;
 * for other cars it only logs their z distance to the player when that is below the tuning's
 * threshold.
 */
#include "race/items/Slope.h"

#include "race/cars/PlayerCarController.h"

#include "core/config/GlobalConfig.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(Slope);

void Slope::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("angle", angle);
}

void Slope::OnCarEnter(CarController* carController)
{
    if (!carController)
        return;
    ItemTrigger::OnCarEnter(carController);
    // Player-type cars leave inside this branch, so the distance check below concerns the other
    // cars alone.
    if (IsPlayerType(carController)) {
        carController->Fly(transform().position(), angle);
        return;
    }
    PlayerCarController* player = PlayerCarController::instance.get();
    const GlobalConfig* tuning = globalConfig();
    if (!player || !tuning)
        return;
    const float distance = std::fabs(player->posZ() - carController->posZ());
    if (distance < tuning->nearestSlopeDistacne)
        engine::Log::Info("slope dist:" + std::to_string(distance));
}
