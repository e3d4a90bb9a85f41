// The guided part of the first race: three lines, an overtake lesson on an empty road that freezes
// the race before each car until the taught swipe (left, right, jump), a nitro lesson among a field
// of traffic, two closing lines and a last pop-up, after which the race runs on normally.

#include "tutorial/NewbieGuideMnager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemSpawner.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/FixedCarSpawnRule.h"
#include "services/StatManager.h"

#include "core/foundation/TimerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Swipe prompts: which one is armed, and the gap to the car ahead that fires it.
constexpr int PROMPT_LEFT = 0;
constexpr int PROMPT_RIGHT = 1;
constexpr int PROMPT_JUMP = -1;
constexpr float TURN_PROMPT_GAP = 25.0f; // fires below it
constexpr float JUMP_PROMPT_GAP = 50.0f; // fires at it or below

// The nitro lesson goes on without a nitro use once the car is this far past the row of cans
// without nitro: it jumped them, or none could be laid.
constexpr float NITRO_MISSED_MARGIN = 10.0f;

constexpr int LESSON_LANES = 4;
constexpr int FIELD_ROWS = 10;
constexpr float FIELD_ROW_GAP = 50.0f;

} // namespace

void TutorialPlayDialog::StartFirstRace()
{
    Open();
    turnDirection = 0.0f;
    SubscribeCombo();
    DelayAfter(2.0f, [this] { SayCorra(3002001, true, TutorialState::stageOneSpeakOneAfter); });
}

void TutorialPlayDialog::StartOvertakeLesson()
{
    StatManager::instance()->Event(StatEvent::BeginGuideOvertake);
    _checkTutorialTurnNum = PROMPT_LEFT;
    tutorialState = TutorialState::stageTwoCompleteAfter;
    _isCheckTutorialTurn = true;
    if (PlayerCarController* car = PlayerCarController::instance.get()) {
        _lessonCar = car;
        _frontCarHandle = car->onFrontCar.Subscribe([this](float distance) { CheckTutorialTurn(distance); });
        _lessonFrameHandle =
            TimerManager::Instance()->UpdateEvent.Subscribe(car->GetLifetime(), [this] { WatchLesson(); });
    }
    const float z = PlayerZ();
    _promptCars = {SpawnCar(1, z + 185.0f)};
    _nextPromptCars = {SpawnCar(0, z + 415.0f)};
}

void TutorialPlayDialog::WatchLesson()
{
    PlayerCarController* car = _lessonCar.get();
    if (!car)
        return;
    // The gap check of the car ahead misses a lesson car that one long frame took the player past
    // (it is no longer ahead): a passed or vanished car fires its prompt all the same.
    if (_isCheckTutorialTurn) {
        bool ahead = false;
        for (const engine::Ref<CarController>& lessonCar : _promptCars)
            ahead = ahead || (lessonCar && lessonCar->posZ() > car->posZ());
        if (!ahead)
            CheckTutorialTurn(0.0f);
    }
    if (_isNitroLesson && !car->usingNitro() && car->posZ() > _nitroRowZ + NITRO_MISSED_MARGIN)
        PlayerCarControllerOnNitroComplted();
}

void TutorialPlayDialog::CheckTutorialTurn(float distance)
{
    if (!_isCheckTutorialTurn)
        return;
    const int prompt = _checkTutorialTurnNum;
    if (prompt == PROMPT_JUMP ? distance > JUMP_PROMPT_GAP : distance >= TURN_PROMPT_GAP)
        return;
    _isCheckTutorialTurn = false;
    PauseGame(true);
    if (prompt == PROMPT_LEFT)
        ShowGuideFinger(Text(3000001), true, true);
    else if (prompt == PROMPT_RIGHT)
        ShowGuideFinger(Text(3000002), true, false);
    else
        ShowGuideFinger(Text(3000003), false, false);
    // Until the hint has been up for a moment the gate refuses every swipe.
    TimerManager::Instance()->AddUnScaleDelayInvoke(PROMPT_ARM_TIME, [this, prompt] {
        turnDirection = prompt == PROMPT_LEFT ? -1.0f : 1.0f;
        _checkTutorialTurnNum = PROMPT_RIGHT;
    });
}

void TutorialPlayDialog::TurnLeftOprate()
{
    engine::Log::Info("左滑动后");
    StatManager::instance()->Event(StatEvent::BeginGuideTurnLeft);
    turnDirection = 0.0f;
    tutorialState = TutorialState::stageThreeLeftTurnCompleteAfter;
    EndSwipePrompt();
    _promptCars = std::move(_nextPromptCars);
    _nextPromptCars.clear();
    DelayAfter(1.0f, [this] { _isCheckTutorialTurn = true; });
}

void TutorialPlayDialog::TurnRightOprate()
{
    engine::Log::Info("右滑动后");
    StatManager::instance()->Event(StatEvent::BeginGuideTurnRight);
    turnDirection = 0.0f;
    tutorialState = TutorialState::stageFourRightTurnCompleteAfter;
    EndSwipePrompt();
    DelayAfter(2.5f, [this] {
        isCompleteOvertake = true;
        SetExplainPopup(TutorialExplainPopupType::ExplainItem_Jump, [this] { StartJumpLesson(); });
    });
}

void TutorialPlayDialog::StartJumpLesson()
{
    _isCheckTutorialTurn = true;
    _checkTutorialTurnNum = PROMPT_JUMP;
    const float z = PlayerZ();
    _promptCars.clear();
    for (int lane = 0; lane < LESSON_LANES; ++lane)
        _promptCars.push_back(SpawnCar(lane, z + 140.0f));
}

void TutorialPlayDialog::JumpOprate()
{
    engine::Log::Info("上滑跳跃后");
    StatManager::instance()->Event(StatEvent::BeginGuideJump);
    turnDirection = 0.0f;
    EndSwipePrompt();
    if (PlayerCarController* car = _lessonCar.get())
        car->onFrontCar.Unsubscribe(_frontCarHandle);
    DelayAfter(
        3.5f, [this] { SetExplainPopup(TutorialExplainPopupType::ExplainItem_Stunt, [this] { StartNitroLesson(); }); });
}

void TutorialPlayDialog::StartNitroLesson()
{
    StatManager::instance()->Event(StatEvent::BeginGuideSprint);
    if (PlayerCarController* car = PlayerCarController::instance.get()) {
        _lessonCar = car;
        _nitroHandle = car->onNitroComplted.Subscribe([this] { PlayerCarControllerOnNitroComplted(); });
    }
    const float z = PlayerZ();
    _nitroRowZ = z + 140.0f;
    _isNitroLesson = true;
    SpawnBigNitro(_nitroRowZ);
    StartSpawnCar(z + 240.0f);
    DelayAfter(1.5f, [this] { isCanFreeTurn = true; });
}

void TutorialPlayDialog::PlayerCarControllerOnNitroComplted()
{
    if (PlayerCarController* car = _lessonCar.get()) {
        car->onNitroComplted.Unsubscribe(_nitroHandle);
        TimerManager::Instance()->UpdateEvent.Unsubscribe(_lessonFrameHandle);
    }
    _isNitroLesson = false;
    isCanFreeTurn = false;
    DelayAfter(1.5f, [this] {
        const TutorialPersonType speaker = TutorialPersonType::Corra;
        ShowDialogueLayer(Text(3002004), Text(TutorialPersonNameId(speaker)), speaker, true, true, [this] {
            SetClickCatcher(true);
            tutorialState = TutorialState::stageCompleteSpeakOneAfter;
        });
    });
}

void TutorialPlayDialog::EndGuidedPart()
{
    StatManager::instance()->Event(StatEvent::CompleteBeginGuideHandle);
    isCanFreeTurn = true;
    NewbieGuideMnager::instance()->TutorialComplete();
}

void TutorialPlayDialog::StartSpawnCar(float spawnDistance)
{
    for (int row = 0; row < FIELD_ROWS; ++row) {
        for (int lane = 0; lane < LESSON_LANES; ++lane)
            SpawnCar(lane, spawnDistance + float(engine::Random::Range(-10, 10)));
        spawnDistance += FIELD_ROW_GAP;
    }
}

CarController* TutorialPlayDialog::SpawnCar(int laneIndex, float spawnPosZ)
{
    GameManager* race = GameManager::instance.get();
    CarSpawner* spawner = race ? race->carSpawner.get() : nullptr;
    const FixedCarSpawnRule* rule = spawner ? spawner->fixedCarSpawnRule() : nullptr;
    const FixedCarSpawnSegment* segment =
        rule && !rule->fixedCarSpawnSegments.empty() ? rule->fixedCarSpawnSegments.front().get() : nullptr;
    const CarSpawnGroup* group = segment && !segment->fixedCarSpawnInfos.empty()
                                     ? segment->fixedCarSpawnInfos.front().carSpawnGroup.get()
                                     : nullptr;
    if (!group) {
        engine::Log::Error("The tutorial level's fixed traffic rule names no car group for its lesson cars");
        return nullptr;
    }
    return spawner->SpawnCar(*group, laneIndex, spawnPosZ, false, false);
}

void TutorialPlayDialog::SpawnBigNitro(float spawnPosZ)
{
    GameManager* race = GameManager::instance.get();
    if (ItemSpawner* items = race ? race->propSpawner.get() : nullptr)
        for (int lane = 0; lane < LESSON_LANES; ++lane)
            items->SpawnItem(ItemType::BigNO2, lane, spawnPosZ, 0.0f, 0.0f, 0.0f);
}

float TutorialPlayDialog::PlayerZ() const
{
    PlayerCarController* car = PlayerCarController::instance.get();
    return car ? car->posZ() : 0.0f;
}
