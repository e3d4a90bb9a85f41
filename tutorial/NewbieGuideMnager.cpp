/*
 * Hooks the first tutorial into a race through callbacks on the player car and the two spawners.
 * Init installs them, and from then on the car asks CheckCanTurn about a swipe, which compares it
 * with the state and direction held by TutorialPlayDialog. A match unfreezes the race and starts
 * the lesson's move, and other swipes are refused until free turning is allowed. Init needs the
 * car and GameManager to exist already, since it skips whichever is missing and does not try
 * again.
 */
#include "tutorial/NewbieGuideMnager.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemSpawner.h"
#include "race/spawn/CarSpawner.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/progress/PlayerPrefsTools.h"
#include "engine/core/StaticReset.h"

// Drops the instance together with its onTutorialComplete listeners; the next instance() call
// builds an empty one.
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
        car->checkCanTurn = &NewbieGuideMnager::CheckCanTurn;
    GameManager* race = GameManager::instance.get();
    if (!race)
        return;
    // The two spawners read their gates the opposite way round: both stop here.
    if (CarSpawner* cars = race->carSpawner.get())
        cars->checkCanSpawn = [](CarSpawner&) { return false; };
    if (ItemSpawner* items = race->propSpawner.get())
        items->checkCanSpawn = [](ItemSpawner&) { return true; };
}

bool NewbieGuideMnager::CheckCanTurn(const CarTutorialCheckCanTurn& x)
{
    TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
    if (tutorial->isCanFreeTurn)
        return true;
    const TutorialState state = tutorial->tutorialState;
    const float direction = tutorial->turnDirection;
    // An offset of exactly 0 counts as a right swipe here, because the left lesson below asks for
    // less than 0.
    if (state == TutorialState::stageThreeLeftTurnCompleteAfter && direction > 0.0f && x.isXTurn && x.offset >= 0.0f) {
        tutorial->PauseGame(false);
        tutorial->TurnRightOprate();
        return true;
    }
    if (state == TutorialState::stageTwoCompleteAfter && direction < 0.0f && x.isXTurn && x.offset < 0.0f) {
        tutorial->PauseGame(false);
        tutorial->TurnLeftOprate();
        return true;
    }
    // The jump takes a swipe off the x axis. The direction may have either sign but not 0, and the
    // offset is not looked at.
    if (state == TutorialState::stageFourRightTurnCompleteAfter && direction != 0.0f && !x.isXTurn) {
        tutorial->PauseGame(false);
        tutorial->JumpOprate();
        return true;
    }
    return false;
}
