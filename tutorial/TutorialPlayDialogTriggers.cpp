// The tutorial's entry points. The tutorial has no scheduler of its own: screens and race services
// call numbered entries at fixed moments, each guarded by a persistent flag or stage; an entry opens
// the overlay, waits a moment and starts the first line, finger or pop-up of a sequence, whose later
// steps run from taps (the story) or race events (the first-race lessons).

#include "tutorial/TutorialPlayDialog.h"

#include "services/StatManager.h"

#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/core/Log.h"

#include <optional>

namespace {

using S = TutorialState;
using P = TutorialPersonType;
using Tools = PlayerPrefsTools;

// An entry that opens the overlay and, after its delay, slides in the first line of its sequence.
struct LineEntry
{
    int num;
    float delay;
    bool pause; // the race freezes before the line, and the sequence resumes it at its end
    int text;
    P speaker;
    S next;
};

constexpr LineEntry LINE_ENTRIES[] = {
    {2, 1.0f, false, 3003001, P::Corra, S::stageSynthesisVehicleSpeakOneAfter},
    {4, 0.0f, false, 3003006, P::Corra, S::stagePlayGameSpeakOneAfter},
    {8, 1.0f, true, 3005001, P::Tessik, S::stageMilitaryExerciseSpeakOneAfter},
    {10, 1.0f, false, 3003004, P::Corra, S::stageSynthesisVehicleSpeakFourAfter},
    {14, 1.0f, false, 3004001, P::Corra, S::stageGetRewardSpeakOneAfter},
    {15, 1.0f, true, 3008001, P::Corra, S::stageOneBossSpeakOneAfter},
    {16, 0.5f, false, 3007001, P::Belvane, S::stageAgainMeetJapanTeamSpeakOneAfter},
    {17, 0.5f, false, 3006001, P::Corra, S::stageSynthesisNewVehicleSpeakOneAfter},
    {18, 1.0f, true, 3018001, P::Corra, S::stageObstacleLevelSpeakOneAfter},
    {20, 1.0f, true, 3010001, P::Belvane, S::stageTwoBoss1SpeakOneAfter},
    {21, 1.0f, false, 3010005, P::Corra, S::stageTwoBoss1SpeakFiveAfter},
    {22, 1.0f, false, 3011001, P::Belvane, S::stageTwoBoss2SpeakOneAfter},
    {23, 1.0f, false, 3011007, P::Corra, S::stageTwoBoss2SpeakSevenAfter},
    {24, 1.0f, false, 3013001, P::Brenn, S::stageThreeBoss1SpeakOneAfter},
    {25, 1.0f, false, 3013004, P::Brenn, S::stageThreeBoss1SpeakFourAfter},
    {26, 1.0f, false, 3014001, P::Corra, S::stageThreeBoss2SpeakOneAfter},
    {27, 1.0f, false, 3014005, P::Brenn, S::stageThreeBoss2SpeakFiveAfter},
    {28, 1.0f, false, 3015001, P::Corra, S::stageUnlockEndlessModeSpeakOneAfter},
    {29, 1.0f, false, 3016001, P::Corra, S::stageUnlockVehicleGiftSpeakOneAfter},
};

// An entry that opens the overlay and, after its delay, points a finger at another screen's button.
struct FingerEntry
{
    int num;
    float delay;
    S finger;
    bool tapAnywhere; // a tap anywhere runs the finger's state; otherwise the button must be pressed
};

constexpr FingerEntry FINGER_ENTRIES[] = {
    {3, 1.0f, S::onClickSynthesisVehicleBtn, false},
    {5, 0.5f, S::onClickPlayCompleteVehicleSelectBtn, true},
    {6, 0.5f, S::onClickVehicleItemBtn, true},
    {12, 0.5f, S::onClickPlayLevelOneBtn, false},
    {13, 0.5f, S::onClickPlayCompleteTaskExplainBtn, false},
};

// The level-start rows: the frontier chapter and level and the race's global level index, which
// name the same level, so each fires on the first attempt at that level. A row runs either a
// numbered entry or an explain pop-up over the frozen race, whose close may send an event.
struct LevelStart
{
    int chapter;
    int level;
    int levelIndex;
    int entry; // 0: the pop-up
    TutorialExplainPopupType popup = TutorialExplainPopupType::ExplainItem_SpeedRace;
    std::optional<StatEvent> event = std::nullopt;
};

using E = TutorialExplainPopupType;

constexpr LevelStart LEVEL_STARTS[] = {
    {1, 1, 1, 0, E::ExplainItem_SpeedRace, StatEvent::BeginGuideExplainItem_SpeedRace},
    {1, 2, 2, 0, E::ExplainItem_FractionRace, StatEvent::BeginGuideExplainItem_FractionRace},
    {1, 3, 3, 8},
    {1, 4, 4, 0, E::ExplainItem_CheckRace, StatEvent::BeginGuideExplainItem_CheckRace},
    {1, 6, 6, 15},
    {2, 1, 7, 0, E::ExplainItem_OvertakeRace, StatEvent::BeginGuideExplainItem_OvertakeRace},
    {2, 3, 9, 0, E::ExplainItem_StageRace, StatEvent::BeginGuideExplainItem_StageRace},
    {2, 5, 11, 18},
    {2, 6, 12, 20},
    {4, 1, 27, 0, E::ExplainItem_FollowOvertakeRace},
    {5, 1, 37, 0, E::ExplainItem_AmbulanceRace},
    {6, 1, 52, 0, E::ExplainItem_SpeedHourRace},
    {7, 1, 67, 0, E::ExplainItem_FollowCheckRace},
};

// The region sequences: the first line by Corra and the state it leaves, by the chapter completed.
struct RegionLine
{
    int text;
    S next;
};

constexpr RegionLine REGION_LINES[] = {
    {3009001, S::stageUnlockNewRegionSpeakOneAfter},       {3012001, S::stageUnlockRegion3SpeakOneAfter},
    {3017001, S::stageUnlockNewRegion4GetRewardAfter},     {3017001, S::stageUnlockNewRegion5GetRewardAfter},
    {3017001, S::stageUnlockNewRegion6GetRewardAfter},     {3017001, S::stageUnlockNewRegion7GetRewardAfter},
    {3017001, S::stageUnlockNewRegionFinalGetRewardAfter},
};

// The level (chapter, level) of the data, or none when the data has no such level.
const Level* DataLevel(const LevelData& data, int chapter, int level)
{
    if (chapter < 1 || std::size_t(chapter) > data.levelChapters.size())
        return nullptr;
    const std::vector<Level>& levels = data.levelChapters[std::size_t(chapter - 1)].levels;
    return level >= 1 && std::size_t(level) <= levels.size() ? &levels[std::size_t(level - 1)] : nullptr;
}

// A row fires only where the level data gives its level the index the row names.
bool AgreesWithData(const LevelStart& row)
{
    const LevelData* data = GameManagerEX::Instance()->curLevelData.get();
    const Level* level = data ? DataLevel(*data, row.chapter, row.level) : nullptr;
    return level && level->levelIndex == row.levelIndex;
}

std::string RowName(const LevelStart& row)
{
    std::string name = "the level-start tutorial of chapter " + std::to_string(row.chapter) + " level " +
                       std::to_string(row.level) + " (";
    name += row.entry ? "entry " + std::to_string(row.entry) : std::string(engine::EnumName(row.popup));
    return name + ")";
}

} // namespace

// ---- the numbered entries ----

void TutorialPlayDialog::ShowTutorial(int num)
{
    if (!IsEntryArmed(num))
        return;
    _lastShownTutorial = num;
    for (const LineEntry& e : LINE_ENTRIES)
        if (e.num == num)
            return StartLine(e.delay, e.pause, e.text, e.speaker, e.next);
    for (const FingerEntry& e : FINGER_ENTRIES)
        if (e.num == num) {
            if (num == 6)
                HideGuideFinger(S::onClickGarageBtn);
            return StartFinger(e.delay, e.finger, e.tapAnywhere ? std::optional(e.finger) : std::nullopt);
        }
    switch (num) {
    case 1:
        StartFirstRace();
        return;
    case 7:
        // The player's own tap clicked the card: the detail it opens points at the assemble button.
        tutorialState = S::onClickVehicleItemBtn;
        HideGuideFinger(S::onClickVehicleItemBtn);
        Hide();
        return;
    case 9:
        tutorialState = S::normal;
        HideGuideFinger(S::onClickSynthesisVehicleBtn);
        Hide();
        return;
    case 11:
        // The first ambulance of the player's career, explained over a frozen race.
        SetExplainPopupTutorial(TutorialExplainPopupType::ExplainItem_Ambulance, [this] {
            Hide();
            StatManager::instance()->Event(StatEvent::BeginGuideExplainItem_Ambulance);
        });
        return;
    default:
        return;
    }
}

bool TutorialPlayDialog::IsEntryArmed(int num) const
{
    const bool startGame = Tools::IsFirstStartGameTutorial();
    const int prepareBoss = Tools::PrepareBossLevelTutorial();
    switch (num) {
    case 1:
        return Tools::IsFirstTutorial();
    case 2:
    case 6:
    case 7:
        return Tools::IsCanSynthesisVehicleTutorial();
    case 3:
        // Only the detail opened through the car card's step points at the assemble button.
        return Tools::IsCanSynthesisVehicleTutorial() && tutorialState != S::normal;
    case 4:
    case 5:
    case 10:
    case 12:
    case 13:
        return startGame;
    // The car detail's assemble button clears the synthesis flag and arms the next one first.
    case 9:
        return startGame;
    // Run by the level-start entry, which has checked its row.
    case 8:
    case 15:
    case 18:
    case 20:
        return Tools::IsFirstShowLevelTutorial();
    // The traffic spawner clears its flag just before.
    case 11:
        return true;
    case 14:
        return !startGame && Tools::IsFirstGetCoinsTutorial();
    case 16:
        return !startGame && Tools::IsAgainMeetJapanTeamTutorial();
    case 17:
        return Tools::IsAgainSynthesisVehicleTutorial();
    case 21:
    case 23:
    case 25:
    case 27:
        return Tools::PassBossJudgeTutorial() == (num - 19) / 2;
    case 22:
    case 24:
    case 26:
        return !startGame && !Tools::IsAgainMeetJapanTeamTutorial() && prepareBoss == (num - 20) / 2;
    case 28:
        return Tools::IsFirstUnlockEndlessMode();
    case 29:
        return Tools::IsVehicleGiftTutorial();
    default:
        return false;
    }
}

void TutorialPlayDialog::OpenThen(float delay, Action action)
{
    Open();
    if (delay <= 0.0f)
        action();
    else
        DelayAfter(delay, std::move(action));
}

void TutorialPlayDialog::StartLine(float delay, bool pause, int textId, TutorialPersonType speaker, TutorialState next)
{
    OpenThen(delay, [this, pause, textId, speaker, next] {
        if (pause)
            PauseGame(true);
        ShowDialogueLayer(Text(textId), Text(TutorialPersonNameId(speaker)), speaker, true, true,
                          [this, next] { tutorialState = next; });
    });
}

void TutorialPlayDialog::StartFinger(float delay, TutorialState finger, std::optional<TutorialState> tapState)
{
    OpenThen(delay, [this, finger, tapState] {
        ShowGuideFinger(
            finger,
            [this, tapState] {
                if (!tapState) {
                    SetClickCatcher(false);
                    return;
                }
                isCanClickDiscourse = true;
                tutorialState = *tapState;
            },
            true);
    });
}

// ---- the level-start, boss-result and region entries ----

bool TutorialPlayDialog::ShowTutorial()
{
    // The race's level: the race manager takes it from the level chosen in the menus.
    const Level& level = LevelPassData::Instance()->curLevel();
    if (level.model == LevelModel::EndlessMode || !Tools::IsFirstShowLevelTutorial())
        return false;
    const PlayerData& player = GameManagerEX::Instance()->playerData;
    for (const LevelStart& row : LEVEL_STARTS) {
        if (row.chapter != player.lastUnlockChapter || row.level != player.lastUnlockLevel ||
            row.levelIndex != level.levelIndex || !AgreesWithData(row))
            continue;
        if (row.entry) {
            ShowTutorial(row.entry);
            return true;
        }
        const std::optional<StatEvent> event = row.event;
        SetExplainPopupTutorial(row.popup, [this, event] {
            Hide();
            if (event)
                StatManager::instance()->Event(*event);
        });
        return true;
    }
    return false;
}

bool TutorialPlayDialog::ShowBossCompleteTutorial()
{
    const int stage = Tools::PassBossJudgeTutorial();
    if (stage < 1 || stage > 4)
        return false;
    ShowTutorial(19 + 2 * stage);
    // The stage goes before the story runs, so that it is told once.
    Tools::SetPassBossJudgeTutorial(-1);
    return true;
}

void TutorialPlayDialog::ShowUnlockRegionsTutorial(int num, bool temp)
{
    _isNewRegion = temp;
    Open();
    if (num < 1 || std::size_t(num) > std::size(REGION_LINES))
        return;
    const RegionLine line = REGION_LINES[std::size_t(num - 1)];
    DelayAfter(0.5f, [this, line] {
        const TutorialPersonType speaker = TutorialPersonType::Corra;
        ShowDialogueLayer(Text(line.text), Text(TutorialPersonNameId(speaker)), speaker, true, true,
                          [this, next = line.next] { tutorialState = next; });
    });
}

bool TutorialPlayDialog::CheckLevelStartTable(const LevelData& data, const std::string& address)
{
    bool agree = true;
    for (const LevelStart& row : LEVEL_STARTS) {
        const Level* level = DataLevel(data, row.chapter, row.level);
        // A level data without the chapter simply has no such first attempt.
        if (!level || level->levelIndex == row.levelIndex)
            continue;
        agree = false;
        engine::Log::Error("'" + address + "': levelChapters[" + std::to_string(row.chapter - 1) + "].levels[" +
                           std::to_string(row.level - 1) + "].levelIndex is " + std::to_string(level->levelIndex) +
                           ", but " + RowName(row) + " expects " + std::to_string(row.levelIndex) +
                           "; that tutorial is left out");
    }
    return agree;
}

// ---- the tutorial's pause ----

void TutorialPlayDialog::EndTutorialPause()
{
    if (_isTutorialPause)
        PauseGame(false);
}

void TutorialPlayDialog::IsDestroy()
{
    EndTutorialPause();
    UIDialog::IsDestroy();
}

void TutorialPlayDialog::OnExplainItemMissing()
{
    if (!_isTutorialPause)
        return;
    EndTutorialPause();
    Hide();
}
