/*
 * Gathers the running race's player car, cars, items and clock into one road view and lets the
 * autopilot member choose the action from it. The two lists are members emptied and refilled on
 * each call, so their pointers serve one decision only.
 */
#include "devtools/AutopilotDriver.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/SpawnManager.h"

#include "engine/runtime/Runtime.h"

std::optional<RaceAction> AutopilotDriver::Decide(engine::Runtime& runtime)
{
    PlayerCarController* car = PlayerCarController::instance.get();
    GameManager* race = GameManager::instance.get();
    SpawnManager* registry = SpawnManager::instance.get();
    if (!car || !race || !registry || !race->globalConfig || race->gameState() != GameState::Playing)
        return std::nullopt;
    _cars.clear();
    _items.clear();
    registry->CollectCars(_cars);
    registry->CollectItems(_items);
    const RaceAutopilot::Road road{*car,  *registry, *race->globalConfig,
                                   _cars, _items,    engine::TimeState::Seconds(runtime.time().timeNs)};
    return _autopilot.Decide(road);
}
