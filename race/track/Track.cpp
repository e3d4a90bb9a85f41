/*
 * Compares the piece's z with the player car's each frame and, once the gap reaches the scaled
 * distance, hands the piece to its generator, which replaces it.
 */
#include "race/track/Track.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/track/TrackSpawner.h"

#include "core/config/GlobalConfig.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(Track);

namespace {
constexpr float OUT_OF_VIEW_SCALE = 2.0f;
}

bool Track::IsOutOfView() const
{
    PlayerCarController* player = PlayerCarController::instance.get();
    GameManager* race = GameManager::instance.get();
    // With nothing to measure against, the piece counts as in view and stays.
    if (!player || !race || !race->globalConfig)
        return false;
    // With outOfViewDistance 30 and scale 2, a piece at z 100 leaves from player z 160.
    return player->posZ() - transform().position().z >= race->globalConfig->outOfViewDistance * _outOfViewDistanceScale;
}

void Track::Update()
{
    if (!PlayerCarController::instance)
        return;
    GameManager* race = GameManager::instance.get();
    if (race && race->gameState() != GameState::Playing)
        _outOfViewDistanceScale = OUT_OF_VIEW_SCALE;
    if (IsOutOfView())
        if (TrackSpawner* spawner = trackSpawner.get())
            spawner->Recycle(*this);
}
