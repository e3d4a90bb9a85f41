#include "tutorial/NewbieGuideMnager.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemSpawner.h"
#include "race/spawn/CarSpawner.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/progress/PlayerPrefsTools.h"
#include "engine/core/StaticReset.h"

static engine::StaticReset s_reset([] { NewbieGuideMnager::ClearToNull(); });

NewbieGuideMnager* NewbieGuideMnager::instance()
{
    if (!_instance)
        _instance = std::make_unique<NewbieGuideMnager>();
    return _instance.get();
}

void NewbieGuideMnager::Init()
{
    if (!PlayerPrefsTools::IsFirstTutorial())
        return;
    if (PlayerCarController* car = PlayerCarController::instance.get())
        car->checkCanTurn = [](const CarTutorialCheckCanTurn&) {
            return TutorialPlayDialog::Instance()->isCanFreeTurn;
        };
    GameManager* race = GameManager::instance.get();
    if (!race)
        return;
    // The two spawners read their gates the opposite way round: both stop here.
    if (CarSpawner* cars = race->carSpawner.get())
        cars->checkCanSpawn = [](CarSpawner&) { return false; };
    if (ItemSpawner* items = race->propSpawner.get())
        items->checkCanSpawn = [](ItemSpawner&) { return true; };
}
