// The race result flow of the progress service and the way back from a race to the garage.

#include "core/progress/GameManagerEX.h"

#include "core/audio/AudioUtility.h"
#include "core/boot/FirstIn.h"
#include "core/boot/GameScenes.h"
#include "core/config/ChestTreasureContent.h"
#include "core/config/ConfigError.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelCarDebrisContent.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "garage/VehicleInfoDialog.h"
#include "race/camera/CameraController.h"
#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "screens/EndlessSettlementDialog.h"
#include "screens/FailDialog.h"
#include "screens/GamePlayDialog.h"
#include "screens/LevelDailog.h"
#include "screens/ResuitPoppupDialog.h"
#include "screens/SettlementDialog.h"
#include "screens/VehicleSeletDialog.h"
#include "services/StatManager.h"
#include "tutorial/PrefaceDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Turns a finished race into records, stars, unlocks, rewards and a result screen, then leads the
// player back to the garage. HandResult stores the race's figures in _race, which the helper steps
// read, and splits into endless, tutorial, lost and won races. Each branch ends in
// StartResultRoutine, which shows the popup and starts a delay, after which EndResultRoutine opens
// the matching screen. Order matters on a win: the old record is looked up before the new one is
// written, and stars are counted before unlocks are judged. BackMain cancels a delay still running
// before it changes the scene.
constexpr float RESULT_POPUP_SECONDS = 2.0f;
// This is 36 hours in file-time units of 100 nanoseconds, 1296000000000 in all. The LL suffixes
// keep the product out of int, which could not hold it.
constexpr std::int64_t GIFT_DUE_TICKS = 36LL * 3600LL * 10000000LL;

// A number as the analytics attribute carries it: the shortest decimal text that reads back.
template <class T> std::string DecimalText(T value)
{
    char buffer[32];
    // to_chars writes no terminator, so the string is built from the start and end pointers. A
    // failed conversion gives an empty text.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

StatManager& Stat()
{
    return *StatManager::instance();
}

// Sends `everyTime` and its first-time twin with the level label.
void SendPair(StatEvent everyTime, StatEvent firstTime, const std::string& label)
{
    Stat().Event(everyTime, label);
    Stat().FirstEvent(firstTime, label);
}

CarConfig* CatalogueCar(int carDebrisId)
{
    ::CarConfigSum* cars = CarManager::Instance()->CarConfigSum.get();
    // Reward rows count cars from 1, so id 5 reads index 4. An id outside the catalogue throws,
    // and SetSucReward catches it.
    const int index = carDebrisId - 1;
    if (!cars || index < 0 || index >= int(cars->carConfigs.size()))
        throw ConfigError("car " + std::to_string(carDebrisId) + " of a fragment reward is not in the catalogue");
    return &cars->carConfigs[std::size_t(index)];
}

} // namespace

// ---- the figures of the race ----

void GameManagerEX::HandResult(bool result)
{
    RaceOutcome race;
    // Either scene object may be absent; its figures then keep the defaults of RaceOutcome. What
    // is present is copied, so the later steps read _race and not these objects.
    if (GameManager* manager = GameManager::instance.get()) {
        race.raceId = manager->InstanceId();
        race.level = manager->level;
        race.runTime = manager->runTime();
        // Answers are stored in task order, because AwardStars uses the position to tell the first
        // task from the second.
        for (const LevelTask& task : manager->level.extraTasks)
            race.extraTasksMet.push_back(manager->CheckExtraTask(task));
        if (manager->globalConfig)
            race.endlessModeGetRewardCoefficient = manager->globalConfig->endlessModeGetRewardCoefficient;
    }
    if (PlayerCarController* car = PlayerCarController::instance.get())
        race.damageCrashNum = car->damageCrashNum;
    HandResult(result, race);
}

float GameManagerEX::CarRating()
{
    CarManager* cars = CarManager::Instance();
    // The rating only feeds analytics here, so a missing car or a bad configuration row gives 0
    // instead of stopping the result flow.
    if (!cars->CurUseCarConfig)
        return 0.0f;
    try {
        return cars->ForceUp(*cars->CurUseCarConfig);
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("HandResult: no power rating of the car in use: ") + e.what());
        return 0.0f;
    }
}

std::string GameManagerEX::RaceLabel()
{
    // The label follows the current selection, which UnlockAfterWin moves on. Read after that, it
    // would name the next level instead of the one just raced.
    return StatManager::LevelLabel(CurLevelChapter(), CurLevel());
}

// ---- the flow ----

void GameManagerEX::HandResult(bool result, const RaceOutcome& race)
{
    // An id of 0 stands for a race without an identity and is never treated as a repeat. For other
    // ids, a second call in a row with the same id must not pay stars and coins again.
    if (race.raceId != 0 && race.raceId == _handledRaceId) {
        engine::Log::Warning("HandResult: this race's result has been handled already");
        return;
    }
    _handledRaceId = race.raceId;
    _race = race;
    _raceWon = result;
    // Every grant of the flow is made durable by one flush at its end.
    ProgressStore::Batch batch;
    // Cleared for each handled race, so that it is true afterwards only when UnlockAfterWin moved
    // the frontier or finished the last chapter for the first time.
    isFirstPassCurrentLevel = false;
    // A trial car goes back to its own statistics however the race ended, endless included.
    if (isClearTrailCar) {
        ClearConfig();
        isClearTrailCar = false;
    }
    const Level& passLevel = LevelPassData::Instance()->curLevel();
    // An endless race has no stars, level record or unlocks; StartResultRoutine pays its coins.
    if (passLevel.model == LevelModel::EndlessMode) {
        GamePlayDialog::Instance()->Hide();
        StartResultRoutine(ResultRoutine::Endless);
        return;
    }
    const float rating = CarRating();
    Stat().Event(StatEvent::EveryLevelCarMaxForceNum, StatAttributes{{RaceLabel(), DecimalText(rating)}});
    Stat().Event(StatEvent::EveryLevelResidueCoinNum, StatAttributes{{RaceLabel(), DecimalText(playerData.gold)}});
    // The first tutorial race ends the same way whether won or lost, before any record or star is
    // written.
    if (PlayerPrefsTools::IsFirstTutorial()) {
        TutorialPlayDialog::Instance()->Hide();
        StartResultRoutine(ResultRoutine::Tutorial);
        return;
    }
    GamePlayDialog::Instance()->Hide();
    const std::string raceLabel = StatManager::LevelLabel(CurLevelChapter(), passLevel.levelId);
    SendCrashEvents(raceLabel);
    // A loss writes no level record and leaves the frontier alone; the remaining events only
    // report it.
    if (!result) {
        StartResultRoutine(ResultRoutine::Fail);
        Stat().Event(StatEvent::EveryLevelFailPlayerNum, RaceLabel());
        Stat().FirstEvent(StatEvent::EveryLevelFirstFailPlayerNum, RaceLabel());
        Stat().FailLevel(RaceLabel());
        Stat().Event(StatEvent::EveryLevelFailCarForce, StatAttributes{{RaceLabel(), DecimalText(rating)}});
        return;
    }
    SendTimeLeftEvents(raceLabel);
    const int chapter = LevelPassData::Instance()->chapterId;
    // This must be read before UnlockTaskTarget, which creates the record. Afterwards each win
    // would look like a repeat, and GrantFirstClear would never pay.
    const bool hadRecord = GetLevalData(chapter, passLevel.levelId) != nullptr;
    // Two zeros record the plain win. Tasks met in an earlier race stay met, and AwardStars adds
    // those met now.
    UnlockTaskTarget(chapter, passLevel.levelId, 0, 0);
    // AwardStars only ever sets these to 1, so results of the previous race have to be cleared
    // first.
    task1Star = task2Star = 0;
    AwardStars(RaceLabel());
    Stat().Event(StatEvent::EveryLevelPassRemainTime,
                 StatAttributes{{RaceLabel(), DecimalText(float(_race.level.time) - _race.runTime)}});
    Stat().Event(StatEvent::EveryLevelSuccessCarForce, StatAttributes{{RaceLabel(), DecimalText(rating)}});
    // This comes after the star award because it compares the star total with what the next
    // chapter needs. It also comes after the events above, because it changes the selection their
    // labels are read from.
    UnlockAfterWin(hadRecord);
    // UnlockTaskTarget does not save the profile itself, so this call writes the new record.
    Save();
}

void GameManagerEX::SendCrashEvents(const std::string& label)
{
    struct Band
    {
        int upTo;
        StatEvent everyTime, firstTime;
    };
    // Bounds are inclusive and ascending, and the first match wins: 2 crashes fall in the second
    // band, 3 in the third and 10 in the last. INT_MAX closes the table so that each count finds a
    // band.
    static constexpr Band BANDS[] = {
        {0, StatEvent::EveryLevelNoCarConsumeNum, StatEvent::EveryLevelFirstNoCarConsumeNum},
        {2, StatEvent::EveryLevelCarConsumeOneNum, StatEvent::EveryLevelFirstCarConsumeOneNum},
        {5, StatEvent::EveryLevelCarConsumeTwoNum, StatEvent::EveryLevelFirstCarConsumeTwoNum},
        {9, StatEvent::EveryLevelCarConsumeThreeNum, StatEvent::EveryLevelFirstCarConsumeThreeNum},
        {INT_MAX, StatEvent::EveryLevelCarConsumeMoreNum, StatEvent::EveryLevelFirstCarConsumeMoreNum},
    };
    for (const Band& band : BANDS)
        if (_race.damageCrashNum <= band.upTo) {
            SendPair(band.everyTime, band.firstTime, label);
            return;
        }
}

void GameManagerEX::SendTimeLeftEvents(const std::string& label)
{
    // This is the share of the time limit left over: a limit of 60 seconds and a run of 45 give
    // 0.25, the second band. Upper bounds are exclusive.
    const float r = (float(_race.level.time) - _race.runTime) / float(_race.level.time);
    // A level time of 0 with a run time of 0 gives NaN. It fails each comparison below and would
    // otherwise be reported as the band with the most time left.
    if (std::isnan(r))
        return;
    if (r < 0.1f)
        SendPair(StatEvent::EveryLevelPassTimeRemainPercentOneNum,
                 StatEvent::EveryLevelFirstPassTimeRemainPercentOneNum, label);
    else if (r < 0.3f)
        SendPair(StatEvent::EveryLevelPassTimeRemainPercentTwoNum,
                 StatEvent::EveryLevelFirstPassTimeRemainPercentTwoNum, label);
    else if (r < 0.6f)
        SendPair(StatEvent::EveryLevelPassTimeRemainPercentThreeNum,
                 StatEvent::EveryLevelFirstPassTimeRemainPercentThreeNum, label);
    else
        SendPair(StatEvent::EveryLevelPassTimeRemainPercentFourNum,
                 StatEvent::EveryLevelFirstPassTimeRemainPercentFourNum, label);
}

int GameManagerEX::AwardStars(const std::string& label)
{
    const int chapter = LevelPassData::Instance()->chapterId;
    const int levelId = LevelPassData::Instance()->curLevel().levelId;
    // The win itself is worth one star and each task met adds one. If only the second of two tasks
    // is met, the result is 2 stars, onTarget is raised with 1 and 2, and only task2Star is set.
    int stars = 1;
    for (std::size_t i = 0; i < _race.extraTasksMet.size(); ++i) {
        if (!_race.extraTasksMet[i])
            continue;
        ++stars;
        onTarget.Raise(int(i), stars);
        if (i == 0)
            task1Star = 1;
        if (i == 1)
            task2Star = 1;
        // The record holds two tasks only. A task from the third on still adds a star, but passes
        // two zeros, which change no task mark.
        UnlockTaskTarget(chapter, levelId, i == 0 ? 1 : 0, i == 1 ? 1 : 0);
    }
    CurLevelStar = stars;
    // This counter runs across levels; UnlockAfterWin takes a chapter's StarCount off it when the
    // chapter is passed.
    SetPassLevelStar(PassLevelStar() + stars);
    ProgressStore::Flush();
    static constexpr std::pair<StatEvent, StatEvent> BY_STARS[] = {
        {StatEvent::EveryLevelPassByOneStarPlayers, StatEvent::EveryLevelFirstPassByOneStarPlayers},
        {StatEvent::EveryLevelPassByTwoStarPlayers, StatEvent::EveryLevelFirstPassByTwoStarPlayers},
        {StatEvent::EveryLevelPassByThreeStarPlayers, StatEvent::EveryLevelFirstPassByThreeStarPlayers},
    };
    // The table has three rows, so a fourth star sends no event. Stars start at 1, so the index
    // cannot fall below 0.
    if (stars <= 3)
        SendPair(BY_STARS[stars - 1].first, BY_STARS[stars - 1].second, label);
    return stars;
}

void GameManagerEX::UnlockAfterWin(bool hadRecord)
{
    // Both values are copied before anything is unlocked, so the comparisons below see the
    // frontier as it stood when the race ended.
    const int frontierChapter = playerData.lastUnlockChapter;
    const int frontierLevel = playerData.lastUnlockLevel;
    const int chapter = CurLevelChapter();
    const int levelId = LevelPassData::Instance()->curLevel().levelId;
    const int levels = GetSumLevel(chapter);
    const auto sendPassEvents = [&](const std::string& label) {
        Stat().FirstEvent(StatEvent::FirstPass_Level, label);
        Stat().FinishLevel(label);
        SendPair(StatEvent::EveryLevelPassPlayerNum, StatEvent::EveryLevelFirstPassPlayerNum, label);
    };

    // A chapter is passed only on its last level, at the frontier, and with enough stars in total.
    // If just the stars are short, the win goes on to the ordinary handling below, where the
    // selection stays on the last level.
    if (chapter >= frontierChapter && levelId == levels && GetTotalStar() >= GetChapter(chapter).NextChapterNeedStar) {
        sendPassEvents(StatManager::LevelLabel(chapter, levels));
        const bool lastChapter = chapter >= int(RequireLevelData().levelChapters.size());
        // With no chapter after it, the last one meets the condition above on each repeated win.
        // Leaving here keeps repeats from taking the stars off again or setting the unlock flags
        // anew.
        if (lastChapter && hadRecord) {
            StartResultRoutine(ResultRoutine::Success);
            return;
        }
        // Only the chapter's own share is taken off, so a surplus carries over: 32 counted stars
        // less a StarCount of 30 leave 2.
        SetPassLevelStar(PassLevelStar() - GetChapter(chapter).StarCount);
        if (lastChapter) {
            PlayerPrefsTools::SetIsPlayLevelUnlockAnim(2);
            SetCurLevelChapter(frontierChapter);
            PlayerPrefsTools::SetUnlockNewRegionTutorial(6);
        } else {
            // The chapter has to move first: UnlockLevel(1) then refers to the new chapter, and
            // the selection below is derived from the new value.
            playerData.lastUnlockChapter = chapter + 1;
            Save();
            UnlockLevel(1);
            SetCurLevel(1);
            // The selection stays on the chapter just passed: after chapter 2 the frontier is 3,
            // while the selected chapter is 2 with level 1. GameWinBack allows for this by looking
            // the level up in the frontier chapter.
            SetCurLevelChapter(playerData.lastUnlockChapter - 1);
        }
        PlayerPrefsTools::SetIsUnlockl(1);
        isFirstPassCurrentLevel = true;
        // Called after the frontier has moved, because UnlockVideoCar works from the current one.
        // The fragment reward is not affected, since it is looked up by the level raced, not by
        // the selection.
        GrantFirstClear(hadRecord);
        StartResultRoutine(ResultRoutine::Success);
        return;
    }
    if (levelId < frontierLevel || chapter < frontierChapter) {
        // A win behind the frontier only moves the selection on: level 3 of 10 selects 4, and
        // level 10 stays at 10. The inner max keeps the upper bound at 1 or more, because
        // std::clamp needs its bounds in order.
        SetCurLevel(std::clamp(levelId + 1, 1, std::max(levels, 1)));
    } else {
        // The events are sent before SetCurLevel, so that the label still names the level just
        // won.
        sendPassEvents(RaceLabel());
        const int next = std::clamp(levelId + 1, 1, std::max(levels, 1));
        UnlockLevel(next);
        SetCurLevel(next);
        isFirstPassCurrentLevel = true;
        // The live profile is read here, not the copies taken above, so the test sees the frontier
        // after UnlockLevel. In the first chapter, winning level 4 therefore starts the wait for
        // the gift car.
        if (!PlayerPrefsTools::IsVehicleGiftEnd() && playerData.lastUnlockChapter == 1 &&
            playerData.lastUnlockLevel == 5)
            SetGtrGiftTime(engine::Runtime::Current().clock().UtcFileTime() + GIFT_DUE_TICKS);
    }
    if (isFirstPassCurrentLevel)
        GrantFirstClear(hadRecord);
    StartResultRoutine(ResultRoutine::Success);
}

// The first-clear rewards are paid for a level's first record only: a frontier level won again
// while the stars are still short of the next chapter unlocks nothing new and pays nothing.
void GameManagerEX::GrantFirstClear(bool hadRecord)
{
    if (!hadRecord)
        SetSucReward();
    // This runs with or without an earlier record; only the fragments and the chest depend on a
    // first win.
    UnlockVideoCar();
}

void GameManagerEX::SetSucReward()
{
    std::map<int, int>& shown = SettlementDialog::Instance()->uiShowDebrisRewardNum;
    // Emptied first, so that rewards of an earlier race do not show up again when the settlement
    // screen opens.
    shown.clear();
    CarDebrisManage* debris = CarDebrisManage::Instance();
    const LevelCarDebrisContent* row = nullptr;
    try {
        row = &debris->GetDebrisConfig(LevelPassData::Instance()->curLevel().levelIndex);
        for (std::size_t k = 0; k < row->carDebrisInts.size(); ++k) {
            const CarDebrisInt& entry = row->carDebrisInts[k];
            const CarDebrisType type = CatalogueCar(entry.CarDebrisId)->carDebristype;
            debris->AddCarDebris(type, entry.CarDebrisNum);
            // The screen gets the count owned after the grant, not the amount paid: 4 owned and 3
            // paid give 7. The key is the position in the reward row.
            shown[int(k)] = GetCarDebrisNum(type);
        }
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("SetSucReward: ") + e.what() + "; no fragments paid");
        // Leaving here also skips the chest progress, and it guarantees that row is set for the
        // code below.
        return;
    }
    // Two chest levels are kept. The plain one first catches up with the other, then only the
    // other receives this level's amount, so the pair holds the progress before and after the win.
    // From 20 and 50, a reward of 15 leads to 50 and 65.
    PlayerPrefsTools::AddChestLevel(PlayerPrefsTools::GetChestLevel(true) - PlayerPrefsTools::GetChestLevel());
    PlayerPrefsTools::AddChestLevel(row->CarDebrisLevel, true);
    if (PlayerPrefsTools::GetChestLevel(true) < int(GameConfig::MaxChestDialogValue))
        return;
    try {
        const ChestTreasureContent& chest = debris->GetChestTreasureConfig(row->OpenChestNum);
        ModifyGold(chest.CoinNum);
        for (const ChestTreasureInt& entry : chest.carDebrisInts)
            debris->AddCarDebris(CatalogueCar(entry.CarDebrisId)->carDebristype, entry.CarDebrisNum);
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("SetSucReward: ") + e.what() + "; the chest is not paid");
    }
    // One chest's worth is taken off instead of starting from zero, so progress beyond the limit
    // counts towards the next chest: with a limit of 100, 115 would leave 15.
    PlayerPrefsTools::CutChestLevel(int(GameConfig::MaxChestDialogValue), true);
}

void GameManagerEX::GetEndlessModeReward()
{
    // The distance must be stored before HandResult is called, because the reward is worked out at
    // once, not when the screen opens.
    const float distance = endlessModeDistanceValue;
    const std::vector<float>& c = _race.endlessModeGetRewardCoefficient;
    const int n = int(c.size());
    // Each coefficient pays for one stretch of 2000. A distance of 5000 with 0.5, 0.25 and 0.125
    // has two full stretches and pays 1000 + 500 + 125 = 1625 coins.
    const int full = int(distance / 2000.0f);
    int coins = 0;
    float covered = 0.0f;
    for (int i = 0; i < n; ++i) {
        // The last coefficient covers all the distance that remains, however long. With the same
        // three, a distance of 9000 pays 1000 + 500 and then 0.125 of the remaining 5000, 2125 in
        // all. No coefficients pay 0.
        if (i < full && i != n - 1) {
            coins += int(c[std::size_t(i)] * 2000.0f);
            covered += 2000.0f;
        } else {
            coins += int(c[std::size_t(i)] * (distance - covered));
            break;
        }
    }
    endlessModeDistanceCoins = coins;
    ModifyGold(coins);
}

void GameManagerEX::JudgeTutorialComplete()
{
    struct Armed
    {
        int chapter, unlockLevel, levelIndex;
    };
    // A row matches only if the frontier chapter, the frontier level and the level raced all
    // agree. With the frontier at chapter 2, level 3, a race on index 9 clears the flag, while a
    // replay of index 3 does not.
    static constexpr Armed ARMED[] = {
        {1, 1, 1},  {1, 2, 2},  {1, 3, 3},  {1, 4, 4},  {1, 6, 6},  {2, 1, 7},  {2, 3, 9},
        {2, 5, 11}, {2, 6, 12}, {4, 1, 27}, {5, 1, 37}, {6, 1, 52}, {7, 1, 67},
    };
    const int levelIndex = LevelPassData::Instance()->curLevel().levelIndex;
    for (const Armed& a : ARMED)
        if (a.chapter == playerData.lastUnlockChapter && a.unlockLevel == playerData.lastUnlockLevel &&
            a.levelIndex == levelIndex) {
            PlayerPrefsTools::SetIsFirstShowLevelTutorial(false);
            return;
        }
}

// ---- the result screens ----

void GameManagerEX::StartResultRoutine(ResultRoutine routine)
{
    // A loss has not moved the frontier, so the check still compares the race with the frontier it
    // was started from.
    if (routine == ResultRoutine::Fail)
        JudgeTutorialComplete();
    // The coins are paid before the wait, so leaving through BackMain, which cancels the wait,
    // does not lose them.
    if (routine == ResultRoutine::Endless)
        GetEndlessModeReward();
    ResuitPoppupDialog::Instance()->ShowResult(_raceWon);
    // A wait still running is cancelled, so that two result screens cannot open one after the
    // other.
    if (_resultRoutine)
        _resultRoutine->ClearHandle();
    _resultRoutine = TimerManager::Instance()->AddDelayInvoke(RESULT_POPUP_SECONDS, [this, routine] {
        // The handle is dropped before the screen opens, so code run from there finds no wait
        // pending.
        _resultRoutine.reset();
        EndResultRoutine(routine);
    });
}

void GameManagerEX::EndResultRoutine(ResultRoutine routine)
{
    switch (routine) {
    case ResultRoutine::Success:
        // If the boss tutorial takes over, the popup stays up and no settlement opens here.
        // BossTutorialComplete is the step that does both.
        if (TutorialPlayDialog::Instance()->ShowBossCompleteTutorial())
            return;
        BossTutorialComplete();
        return;
    case ResultRoutine::Fail:
        ResuitPoppupDialog::Instance()->Hide();
        FailDialog::Instance()->Show();
        return;
    case ResultRoutine::Endless:
        ResuitPoppupDialog::Instance()->Hide();
        EndlessSettlementDialog::Instance()->Show();
        return;
    case ResultRoutine::Tutorial:
        ResuitPoppupDialog::Instance()->Hide();
        // A missing camera or controller is skipped, and the tutorial is still completed.
        if (engine::Camera* camera = engine::Camera::main())
            if (auto* controller = camera->GetComponent<CameraController>())
                controller->DisableCamera();
        PrefaceDialog::Instance()->OnCompeleteTutorial();
        return;
    }
}

void GameManagerEX::BossTutorialComplete()
{
    ResuitPoppupDialog::Instance()->Hide();
    SettlementDialog::Instance()->Show();
}

// ---- back to the garage ----

void GameManagerEX::BackMain(BackMainType backMainType)
{
    // Without this, leaving within the two seconds would let the result screen open over the
    // garage.
    if (_resultRoutine) {
        _resultRoutine->ClearHandle();
        _resultRoutine.reset();
    }
    AudioUtility::DestoryEnvironment();
    // The scene changes first because the dialogs opened by OpenGarageScreen belong to the garage.
    GameScenes::SwitchTo(FirstIn::GARAGE_SCENE);
    engine::Log::Info(std::string("backMainType:") + std::string(engine::EnumName(backMainType)));
    OpenGarageScreen(backMainType);
}

void GameManagerEX::OpenGarageScreen(BackMainType backMainType)
{
    switch (backMainType) {
    case BackMainType::Normal:
        return;
    case BackMainType::BackMainNormal:
        MainDialog::Instance()->Show();
        return;
    case BackMainType::BackFromGamePause:
    case BackMainType::BackFromGameWin:
        GameWinBack();
        return;
    case BackMainType::BackFromGameFail:
        VehicleSeletDialog::Instance()->Show();
        return;
    case BackMainType::BackFromGameEndlessModeComplete:
    case BackMainType::BackGameEndlessMode:
        BackRecentEndlessMode();
        return;
    case BackMainType::BackSynthesisNewCar: {
        isBackByDebrisCom = false;
        CarManager* cars = CarManager::Instance();
        // backVehicleInfoCarConfig has to be set before this route is taken: it becomes the car on
        // show, and its model replaces the one destroyed here.
        cars->CurShowCarConfig = backVehicleInfoCarConfig;
        cars->DestroyCar();
        cars->Loadcar(cars->CurShowCarConfig);
        GameConfig::CameraState = GarageCameraState::CarInfoCamera;
        VehicleInfoDialog::Instance()->Show();
        return;
    }
    }
}

void GameManagerEX::GameWinBack()
{
    // The gift panel comes before the other destinations. Setting the due time here makes the 36
    // hours run from the return to the garage, even if UnlockAfterWin has set one already.
    if (PlayerPrefsTools::IsVehicleGiftTutorial() && !PlayerPrefsTools::IsVehicleGiftEnd() &&
        playerData.lastUnlockChapter == 1 && playerData.lastUnlockLevel == 5) {
        GiveVehiclePanel::Instance()->Show();
        SetGtrGiftTime(engine::Runtime::Current().clock().UtcFileTime() + GIFT_DUE_TICKS);
        return;
    }
    if (PlayerPrefsTools::IsFirstUnlockEndlessMode()) {
        MainDialog::Instance()->Show();
        return;
    }
    if (PlayerPrefsTools::IsUnlockChapter()) {
        // After a chapter has been passed the selection is one chapter behind, so the level is
        // looked up in the frontier chapter. GetLevel throws for a number the data does not hold.
        LevelPassData::Instance()->SetCurLevel(GetLevel(playerData.lastUnlockChapter, CurLevel()));
    } else {
        LevelPassData::Instance()->SetCurLevel(GetLevel(CurLevelChapter(), CurLevel()));
        // Only a return from a win that moved the frontier within a chapter sets this flag; a
        // replay leaves it unchanged.
        if (isFirstPassCurrentLevel)
            isBackFromGame = true;
    }
    LevelDailog::Instance()->Show();
}

void GameManagerEX::BackRecentEndlessMode()
{
    MainDialog::Instance()->ShowEndlessGame();
}
