// The story dialogues: every tap on the click catcher runs the action of the step the overlay is at,
// which shows the next line of the sequence or ends it (hiding the overlay, pressing a button of
// another screen for the player, clearing a flag or opening a pop-up). Also the button fingers and
// the chapter reward that some sequences end in.

#include "tutorial/TutorialPlayDialog.h"

#include "garage/MainDialog.h"
#include "garage/SynthesisNewCarTipDialog.h"
#include "garage/VehicleInfoDialog.h"
#include "screens/LevelDailog.h"
#include "screens/TaskExplainDialog.h"
#include "screens/VehicleSeletDialog.h"
#include "services/StatManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/foundation/TimerManager.h"
#include "core/foundation/UtilsTools.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/MultiImageButton.h"
#include "engine/ui/Text.h"

#include <optional>

namespace {

using S = TutorialState;
using P = TutorialPersonType;

// A step whose tap shows the next line of its sequence.
struct Line
{
    // The value tutorialState holds when the tap arrives; FindLine matches on it.
    S state;
    int text;
    P speaker;
    // Becomes tutorialState in the callback that Say hands to ShowDialogueLayer, so the following
    // tap continues from here.
    S next;
    // Sent right after the row's line is requested; a row without one sends nothing.
    std::optional<StatEvent> event = std::nullopt;
};

// Rows are found by state, so their order is free, but a state may appear only once: the first
// match wins. Example: at stageOneBossSpeakOneAfter a tap shows 3008002 and leads to
// SpeakTwoAfter, then 3008003, then 3008004 and SpeakFourAfter. That state has no row, so
// RunStateAction's switch ends the sequence. Gaps are deliberate breaks:
// stageTwoBoss1SpeakFourAfter ends the talk before the race, and SpeakFiveAfter is reached from
// numbered entry 21.
constexpr Line LINES[] = {
    {S::stageOneSpeakOneAfter, 3002002, P::Corra, S::stageOneSpeakTwoAfter, StatEvent::BeginGuideWelcome},
    {S::stageOneSpeakTwoAfter, 3002003, P::Corra, S::stageOneSpeakThreeAfter},
    {S::stageCompleteSpeakOneAfter, 3002005, P::Corra, S::stageCompleteSpeakTwoAfter},
    {S::stageSynthesisVehicleSpeakOneAfter, 3003002, P::Corra, S::stageSynthesisVehicleSpeakTwoAfter},
    {S::stageSynthesisVehicleSpeakTwoAfter, 3003003, P::Corra, S::stageSynthesisVehicleSpeakThreeAfter},
    {S::stageSynthesisVehicleSpeakFourAfter, 3003005, P::Corra, S::stageSynthesisVehicleSpeakFiveAfter},
    {S::stagePlayGameSpeakTwoAfter, 3003008, P::Corra, S::stagePlayGameSpeakThreeAfter},
    {S::stagePlayGameSpeakThreeAfter, 3003009, P::Belvane, S::stagePlayGameSpeakFourAfter},
    {S::stageMilitaryExerciseSpeakOneAfter, 3005002, P::Corra, S::stageMilitaryExerciseSpeakTwoAfter},
    {S::stageMilitaryExerciseSpeakTwoAfter, 3005003, P::Corra, S::stageMilitaryExerciseSpeakThreeAfter},
    {S::stageGetRewardSpeakOneAfter, 3004002, P::Corra, S::stageGetRewardSpeakTwoAfter},
    {S::stageOneBossSpeakOneAfter, 3008002, P::Tessik, S::stageOneBossSpeakTwoAfter},
    {S::stageOneBossSpeakTwoAfter, 3008003, P::Tessik, S::stageOneBossSpeakThreeAfter},
    {S::stageOneBossSpeakThreeAfter, 3008004, P::Corra, S::stageOneBossSpeakFourAfter},
    {S::stageSynthesisNewVehicleSpeakOneAfter, 3006002, P::Corra, S::stageSynthesisNewVehicleSpeakTwoAfter},
    {S::stageAgainMeetJapanTeamSpeakOneAfter, 3007002, P::Belvane, S::stageAgainMeetJapanTeamSpeakTwoAfter},
    {S::stageAgainMeetJapanTeamSpeakTwoAfter, 3007003, P::Corra, S::stageAgainMeetJapanTeamSpeakThreeAfter},
    {S::stageAgainMeetJapanTeamSpeakThreeAfter, 3007004, P::Corra, S::stageAgainMeetJapanTeamSpeakFourAfter},
    {S::stageUnlockNewRegionSpeakOneAfter, 3009002, P::Corra, S::stageUnlockNewRegionSpeakTwoAfter},
    {S::stageUnlockNewRegionSpeakTwoAfter, 3009003, P::Corra, S::stageUnlockNewRegionSpeakThreeAfter},
    {S::stageUnlockNewRegionSpeakThreeAfter, 3017001, P::Corra, S::stageUnlockNewRegionGetRewardAfter,
     StatEvent::BeginGuideUnlockRegion2},
    {S::stageTwoBoss1SpeakOneAfter, 3010002, P::Corra, S::stageTwoBoss1SpeakTwoAfter},
    {S::stageTwoBoss1SpeakTwoAfter, 3010003, P::Corra, S::stageTwoBoss1SpeakThreeAfter},
    {S::stageTwoBoss1SpeakThreeAfter, 3010004, P::Belvane, S::stageTwoBoss1SpeakFourAfter},
    {S::stageTwoBoss1SpeakFiveAfter, 3010006, P::Belvane, S::stageTwoBoss1SpeakSixAfter},
    {S::stageTwoBoss1SpeakSixAfter, 3010007, P::Belvane, S::stageTwoBoss1SpeakSevenAfter},
    {S::stageTwoBoss1SpeakSevenAfter, 3010008, P::Corra, S::stageTwoBoss1SpeakEightAfter},
    {S::stageTwoBoss2SpeakOneAfter, 3011002, P::Belvane, S::stageTwoBoss2SpeakTwoAfter},
    {S::stageTwoBoss2SpeakTwoAfter, 3011003, P::Belvane, S::stageTwoBoss2SpeakThreeAfter},
    {S::stageTwoBoss2SpeakThreeAfter, 3011004, P::Corra, S::stageTwoBoss2SpeakFourAfter},
    {S::stageTwoBoss2SpeakFourAfter, 3011005, P::Corra, S::stageTwoBoss2SpeakFiveAfter},
    {S::stageTwoBoss2SpeakFiveAfter, 3011006, P::Belvane, S::stageTwoBoss2SpeakSixAfter},
    {S::stageTwoBoss2SpeakSevenAfter, 3011008, P::Belvane, S::stageTwoBoss2SpeakEightAfter},
    {S::stageTwoBoss2SpeakEightAfter, 3011009, P::Belvane, S::stageTwoBoss2SpeakNineAfter},
    {S::stageTwoBoss2SpeakNineAfter, 3011010, P::Corra, S::stageTwoBoss2SpeakTenAfter},
    {S::stageUnlockRegion3SpeakOneAfter, 3012002, P::Corra, S::stageUnlockRegion3SpeakTwoAfter},
    {S::stageUnlockRegion3SpeakTwoAfter, 3012003, P::Brenn, S::stageUnlockRegion3SpeakThreeAfter},
    {S::stageUnlockRegion3SpeakThreeAfter, 3012004, P::Brenn, S::stageUnlockRegion3SpeakFourAfter},
    {S::stageUnlockRegion3SpeakFourAfter, 3012005, P::Corra, S::stageUnlockRegion3SpeakFiveAfter},
    {S::stageUnlockRegion3SpeakFiveAfter, 3017001, P::Corra, S::stageUnlockNewRegion3GetRewardAfter,
     StatEvent::BeginGuideUnlockRegion3},
    {S::stageThreeBoss1SpeakOneAfter, 3013002, P::Brenn, S::stageThreeBoss1SpeakTwoAfter},
    {S::stageThreeBoss1SpeakTwoAfter, 3013003, P::Corra, S::stageThreeBoss1SpeakThreeAfter},
    {S::stageThreeBoss1SpeakFourAfter, 3013005, P::Corra, S::stageThreeBoss1SpeakFiveAfter},
    {S::stageThreeBoss2SpeakOneAfter, 3014002, P::Brenn, S::stageThreeBoss2SpeakTwoAfter},
    {S::stageThreeBoss2SpeakTwoAfter, 3014003, P::Brenn, S::stageThreeBoss2SpeakThreeAfter},
    {S::stageThreeBoss2SpeakThreeAfter, 3014004, P::Corra, S::stageThreeBoss2SpeakFourAfter},
    {S::stageThreeBoss2SpeakFiveAfter, 3014006, P::Brenn, S::stageThreeBoss2SpeakSixAfter},
    // The same line as the one that opens the second boss's result.
    {S::stageThreeBoss2SpeakSixAfter, 3011007, P::Corra, S::stageThreeBoss2SpeakSevenAfter},
    {S::stageUnlockEndlessModeSpeakOneAfter, 3015002, P::Corra, S::stageUnlockEndlessModeSpeakTwoAfter},
    {S::stageUnlockVehicleGiftSpeakOneAfter, 3016002, P::Corra, S::stageUnlockVehicleGiftSpeakTwoAfter},
    {S::stageObstacleLevelSpeakOneAfter, 3018002, P::Corra, S::stageObstacleLevelSpeakTwoAfter},
};

// Null is an ordinary answer: it tells RunStateAction that the state ends a sequence or does
// something other than show a line.
const Line* FindLine(S state)
{
    for (const Line& line : LINES)
        if (line.state == state)
            return &line;
    return nullptr;
}

void Send(StatEvent e)
{
    StatManager::instance()->Event(e);
}

// A ref that holds no object is skipped, so callers need no check of their own.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool on)
{
    if (engine::SceneObject* o = object.get())
        o->SetActive(on);
}

// Assigns only when the text differs, so refreshing a label with the same value leaves it
// untouched.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& value)
{
    if (engine::Text* t = label.get(); t && t->text != value)
        t->text = value;
}

// Compares enum values as a range, so it depends on the order in which TutorialState declares
// them: a state placed between these two bounds would be paid out as a region reward as well.
bool IsRegionReward(S state)
{
    return int(state) >= int(S::stageUnlockNewRegionGetRewardAfter) &&
           int(state) <= int(S::stageUnlockNewRegionFinalGetRewardAfter);
}

} // namespace

// ---- the story's steps ----

void TutorialPlayDialog::Say(int textId, TutorialPersonType speaker, bool isIn, TutorialState next)
{
    // Only the callback moves tutorialState on; until it runs, the overlay still stands at the
    // step that asked for this line. isIn is true for a line that starts after a finger or a
    // pop-up, false for one that follows another line.
    ShowDialogueLayer(Text(textId), Text(TutorialPersonNameId(speaker)), speaker, isIn, true,
                      [this, next] { tutorialState = next; });
}

// Three lookups in fixed order: the LINES table, the region reward range, then the switch. A state
// found by an earlier one never reaches the later ones, so a case added below for a state that
// also has a row in LINES would not run.
void TutorialPlayDialog::RunStateAction(TutorialState state)
{
    if (const Line* line = FindLine(state)) {
        Say(line->text, line->speaker, false, line->next);
        if (line->event)
            Send(*line->event);
        return;
    }
    // tutorialState is left as it is, because the receive button reads it later to tell a region
    // reward from the first coin reward.
    if (IsRegionReward(state)) {
        HideDialogueLayer({});
        ShowTutorialCoinsRewardDialog();
        return;
    }
    switch (state) {
    case S::stageOneSpeakThreeAfter:
        // The lesson is the pop-up's action, so its cars are placed from the player's position at
        // that moment, not at the time of this tap.
        CloseLineThenExplain(TutorialExplainPopupType::ExplainItem_Overtake, [this] { StartOvertakeLesson(); });
        break;
    case S::stageCompleteSpeakTwoAfter:
        CloseLineThenExplain(TutorialExplainPopupType::ExplainItem_Notice, [this] { EndGuidedPart(); });
        break;
    case S::stageSynthesisVehicleSpeakThreeAfter:
        CloseLineThenFinger(0.5f, S::onClickGarageBtn);
        break;
    case S::stageSynthesisVehicleSpeakFiveAfter:
        CloseLine();
        // Goes back from the vehicle detail on the player's behalf. The overlay is not hidden
        // here, unlike in the steps that call Hide.
        VehicleInfoDialog::Instance()->TutorialMotoBack();
        break;
    case S::stagePlayGameSpeakOneAfter:
        CloseLineThenFinger(0.5f, S::onClickPlayGameBtn);
        break;
    case S::stagePlayGameSpeakFourAfter:
        CloseLine();
        // The overlay goes before the start button is pressed for the player.
        Hide();
        VehicleSeletDialog::Instance()->TutorialClickBtnStart();
        break;
    case S::stageMilitaryExerciseSpeakThreeAfter:
        CloseLine();
        // Entry 8 froze the race before its first line, so this sequence has to release it. Hide
        // and the pop-up's event wait for the pop-up's action, while the event of the talk itself
        // is sent at once.
        Resume();
        SetExplainPopupTutorial(TutorialExplainPopupType::ExplainItem_LimitedTimeRace, [this] {
            Hide();
            Send(StatEvent::BeginGuideExplainItem_LimitedTimeRace);
        });
        Send(StatEvent::BeginGuideMilitaryExercise);
        break;
    // Entry 6 lets a tap anywhere count, so the card is clicked here for the player. A player who
    // hits the card directly is handled by entry 7 instead.
    case S::onClickVehicleItemBtn:
        MainDialog::Instance()->TutorialClickVehicleItem();
        SetClickCatcher(false);
        break;
    case S::onClickPlayCompleteVehicleSelectBtn:
        HideGuideFinger(S::onClickPlayCompleteVehicleSelectBtn);
        // No line is open at this point, only the finger of entry 5, so this one comes in as a
        // first line.
        Say(3003007, P::Belvane, true, S::stagePlayGameSpeakTwoAfter);
        break;
    // Same reward panel as for the regions, but this state makes the receive handler go on to the
    // upgrade pop-up and another line instead of ending.
    case S::stageGetRewardSpeakTwoAfter:
        HideDialogueLayer({});
        ShowTutorialCoinsRewardDialog();
        break;
    case S::stageGetRewardSpeakThreeAfter: {
        LevelDailog* map = LevelDailog::Instance();
        // Switched on for the change to the briefing and off again half a second later; every way
        // out of this case has to switch it off.
        map->SetBgRaycast(true);
        CloseLine();
        Hide();
        Send(StatEvent::BeginGuideCompleteGetReward);
        const LevelData* data = GameManagerEX::Instance()->curLevelData.get();
        // The checks run left to right: data present, then a first chapter, then at least two
        // levels in it, since levels[1] is read below.
        if (!data || data->levelChapters.empty() || data->levelChapters[0].levels.size() < 2) {
            engine::Log::Error("level data: chapter 1 needs a second level for the briefing after the first reward");
            // This way out skips the delayed call below, so the raycast is switched off here.
            map->SetBgRaycast(false);
            break;
        }
        // Chapter ids count from 1 while the data arrays count from 0: chapter 1, level 2 is
        // levelChapters[0].levels[1].
        LevelPassData::Instance()->chapterId = 1;
        LevelPassData::Instance()->SetCurLevel(data->levelChapters[0].levels[1]);
        TaskExplainDialog::Instance()->Show();
        DelayAfter(0.5f, [] { LevelDailog::Instance()->SetBgRaycast(false); });
        break;
    }
    case S::stageOneBossSpeakFourAfter:
        CloseLine();
        // Releases the freeze made by entry 15.
        Resume();
        Hide();
        Send(StatEvent::BeginGuideOneBoss);
        break;
    case S::stageSynthesisNewVehicleSpeakTwoAfter: {
        CloseLine();
        Hide();
        CarManager* cars = CarManager::Instance();
        // The tip shows carConfigs[1], the second car, so a catalogue of one car has nothing to
        // show.
        if (cars->GetSumCarNum() < 2)
            engine::Log::Error("car catalogue: the new-car tip of the tutorial needs a second car");
        else
            SynthesisNewCarTipDialog::Instance()->OnShow(&cars->CarConfigSum->carConfigs[1]);
        // Cleared even when the tip could not be shown; otherwise entry 17 would stay armed and
        // repeat the talk.
        PlayerPrefsTools::SetIsAgainSynthesisVehicleTutorial(false);
        Send(StatEvent::BeginGuideSynthesisNewVehicle);
        break;
    }
    case S::stageAgainMeetJapanTeamSpeakFourAfter:
        CloseLine();
        Hide();
        // Besides disarming entry 16, this opens the way for entries 22, 24 and 26, which wait
        // until this flag is off.
        PlayerPrefsTools::SetIsAgainMeetJapanTeamTutorial(false);
        Send(StatEvent::BeginGuideAgainMeetJapanTeam);
        break;
    case S::stageTwoBoss1SpeakFourAfter:
        CloseLine();
        // Entry 20 froze the race for this talk. The second half of the sequence starts
        // separately, from entry 21.
        Resume();
        Hide();
        break;
    // The four talks after a boss end alike and differ only in the event; the last branch of the
    // choice stands for stageThreeBoss2SpeakSevenAfter, so a fifth label here would need its own
    // test.
    case S::stageTwoBoss1SpeakEightAfter:
    case S::stageTwoBoss2SpeakTenAfter:
    case S::stageThreeBoss1SpeakFiveAfter:
    case S::stageThreeBoss2SpeakSevenAfter:
        CloseLine();
        Hide();
        Send(state == S::stageTwoBoss1SpeakEightAfter    ? StatEvent::BeginGuideTwoBoss1
             : state == S::stageTwoBoss2SpeakTenAfter    ? StatEvent::BeginGuideTwoBoss2
             : state == S::stageThreeBoss1SpeakFiveAfter ? StatEvent::BeginGuideThreeBoss1
                                                         : StatEvent::BeginGuideThreeBoss2);
        GameManagerEX::Instance()->BossTutorialComplete();
        break;
    case S::stageTwoBoss2SpeakSixAfter:
    case S::stageThreeBoss1SpeakThreeAfter:
    case S::stageThreeBoss2SpeakFourAfter:
        CloseLine();
        Hide();
        // Entries 22, 24 and 26 need the values 1, 2 and 3, from (num - 20) / 2. With -1 none of
        // them matches, so the talk before this boss is told once.
        PlayerPrefsTools::SetPrepareBossLevelTutorial(-1);
        break;
    case S::stageUnlockEndlessModeSpeakTwoAfter:
        HideDialogueLayer({});
        // The finger needs a press on the real button, so the story is left at a state with no
        // step of its own, and the catcher goes off once the finger is up.
        tutorialState = S::normal;
        ShowGuideFinger(
            S::onClickEndlessBtn, [this] { SetClickCatcher(false); }, true);
        Send(StatEvent::BeginGuideEndlessMode);
        break;
    case S::stageUnlockVehicleGiftSpeakTwoAfter:
        CloseLine();
        Hide();
        // Disarms entry 29.
        PlayerPrefsTools::SetIsVehicleGiftTutorial(false);
        Send(StatEvent::BeginGuideCompleteVehicleGift);
        break;
    case S::stageObstacleLevelSpeakTwoAfter:
        CloseLine();
        // Releases the freeze made by entry 18.
        Resume();
        Hide();
        Send(StatEvent::BeginGuideLevel5Obstacle);
        break;
    default:
        break; // the tap is consumed
    }
}

// For steps with no further line: once the catcher is off, taps no longer run story steps. Steps
// that still need a tap, or that hand over to a reward or a finger, call HideDialogueLayer alone.
void TutorialPlayDialog::CloseLine()
{
    HideDialogueLayer({});
    SetClickCatcher(false);
}

// The click catcher is switched off only when the finger appears, not at the start of the delay.
void TutorialPlayDialog::CloseLineThenFinger(float delay, TutorialState finger)
{
    HideDialogueLayer({});
    DelayAfter(delay, [this, finger] {
        ShowGuideFinger(
            finger, [this] { SetClickCatcher(false); }, true);
    });
}

// Counterpart of the entries that pause, 8, 15, 18 and 20. Each of their sequences must reach this
// call, or the race stays frozen.
void TutorialPlayDialog::Resume()
{
    PauseGame(false);
}

// ---- button fingers ----

void TutorialPlayDialog::ShowGuideFinger(TutorialState state, Action complete, bool isShort)
{
    engine::Log::Info("手指点击");
    // Index i refers to the same finger in GUIDE_FINGERS, _guideGroups and _guideFingers, as
    // BindStory fills them. The loop does not stop at a match, so several rows may share a state
    // and are shown together.
    for (std::size_t i = 0; i < GUIDE_FINGERS.size(); ++i) {
        if (GUIDE_FINGERS[i].state != state)
            continue;
        SetShown(_guideGroups[i], true);
        PlayClip(_guideFingers[i], isShort ? ANIM_GUIDE_ShortPress : ANIM_GUIDE_LongPress, false);
    }
    // Runs even when no row matches the state, so a caller that switches the catcher off or sets
    // the tap state here is not left waiting.
    if (complete)
        complete();
}

void TutorialPlayDialog::HideGuideFinger(TutorialState state)
{
    for (std::size_t i = 0; i < GUIDE_FINGERS.size(); ++i) {
        if (GUIDE_FINGERS[i].state != state)
            continue;
        SetShown(_guideGroups[i], false);
        // The clip is stopped as well as the group hidden.
        if (engine::Animation* clip = _guideFingers[i].get())
            clip->Stop();
    }
}

void TutorialPlayDialog::PlayClip(const engine::Ref<engine::Animation>& player, const char* clip, bool realTime)
{
    engine::Animation* animation = player.get();
    // A missing player or an unknown clip name means no animation, without an error.
    if (!animation || !animation->GetClip(clip))
        return;
    // The routine gets the ref rather than the raw pointer taken above.
    if (realTime)
        TimerManager::Instance()->StartRoutine(UtilsTools::Play(player, clip, false));
    else
        animation->Play(clip);
}

// ---- the chapter reward ----

int TutorialPlayDialog::ChapterRewardCoins() const
{
    const GameManagerEX* progress = GameManagerEX::Instance();
    const int chapter = progress->playerData.lastUnlockChapter;
    // No chapter has been completed yet, so there is no data row to read and a fixed sum is paid.
    if (chapter <= 1)
        return FIRST_CHAPTER_REWARD_COINS;
    const LevelData* data = progress->curLevelData.get();
    // The reward belongs to the chapter before the newly unlocked one, and the array counts from
    // 0, hence minus 2. With lastUnlockChapter 3 the completed chapter is 2, at levelChapters[1].
    // The early return above keeps the index from going below 0.
    if (!data || chapter - 2 >= int(data->levelChapters.size())) {
        engine::Log::Error("level data: no chapter " + std::to_string(chapter - 1) +
                           " for the chapter reward (PassLevelChapterRewardCoins)");
        // The panel still opens, showing 0, so the sequence can be finished.
        return 0;
    }
    return data->levelChapters[chapter - 2].PassLevelChapterRewardCoins;
}

void TutorialPlayDialog::ShowTutorialCoinsRewardDialog()
{
    // Worked out once and kept, so the sum on the label is the sum paid at the press.
    _passLevelChapterRewardCoins = ChapterRewardCoins();
    // Arms one payment; the receive handler sets it back to true.
    _rewardReceived = false;
    SetLabel(_textUnlockNewRegionRewardCoinsNum, std::to_string(_passLevelChapterRewardCoins));
    SetLabel(_textReceiveBtn, Text(2018004));
    // Undoes the disabling left by the previous reward's press.
    if (engine::MultiImageButton* button = _receiveBtn.get())
        button->interactable = true;
    // Labels and button are set before the delay, so the panel is complete when it appears. Sound
    // is optional: without an audio manager the panel still opens.
    DelayAfter(0.5f, [this] {
        if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
            audio->uiAudio->PlayUIVoice(audio->uiAudio->GetCoins, false);
        SetShown(_tutGetRewardDialogAnim, true);
    });
}

void TutorialPlayDialog::OnPressReceiveTutorialCoinsRewardBtn()
{
    // One pay per reward shown: a second press (or a press before the reward was shown) pays nothing.
    if (_rewardReceived)
        return;
    // Set before anything is paid or shown, so a repeated press stops at the check above.
    _rewardReceived = true;
    if (engine::MultiImageButton* button = _receiveBtn.get())
        button->interactable = false;
    SetShown(_tutGetRewardDialogAnim, false);
    GameManagerEX* progress = GameManagerEX::Instance();
    progress->ModifyGold(_passLevelChapterRewardCoins);
    LevelDailog* map = LevelDailog::Instance();
    // tutorialState has not moved since the tap that opened the panel, so it still tells which
    // reward this is.
    if (tutorialState == S::stageGetRewardSpeakTwoAfter) {
        // Disarms entry 14, which starts the first reward's talk.
        PlayerPrefsTools::SetIsFirstGetCoinsTutorial(false);
        map->SetCoinsUI();
        // The story goes on here, so neither Hide nor SetClickCatcher(false) is called: the line
        // after the pop-up needs another tap, which runs stageGetRewardSpeakThreeAfter.
        DelayAfter(0.5f, [this] {
            SetExplainPopup(TutorialExplainPopupType::ExplainItem_Upgrade,
                            [this] { Say(3004003, P::Corra, true, S::stageGetRewardSpeakThreeAfter); });
        });
        return;
    }
    map->SetCoinsUI();
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(-1);
    SetClickCatcher(false);
    // Set by ShowUnlockRegionsTutorial from its second argument; when true, the briefing opens
    // with the current chapter selected.
    if (_isNewRegion) {
        Hide();
        LevelPassData::Instance()->chapterId = progress->CurLevelChapter();
        TaskExplainDialog::Instance()->Show();
    } else {
        Hide();
    }
}

// ---- binding and resetting ----

void TutorialPlayDialog::BindStory()
{
    _animDiscourse = &Find<engine::Animation>(PATH_DIALOGUE);
    _animExplain = &Find<engine::Animation>(PATH_EXPLAIN);
    // Both arrays are filled by the index of GUIDE_FINGERS, which showing and hiding rely on.
    for (std::size_t i = 0; i < GUIDE_FINGERS.size(); ++i) {
        _guideFingers[i] = &Find<engine::Animation>(GUIDE_FINGERS[i].finger);
        // The group, not the finger inside it, is what gets switched on and off; the finger's
        // animation is kept only for its clips.
        _guideGroups[i] = &FindTran(GUIDE_FINGERS[i].group).gameObject();
    }
    _tutGetRewardDialogAnim = &FindTran(PATH_REWARD).gameObject();
    BindButton(PATH_RECEIVE_BTN);
    _receiveBtn = &Find<engine::MultiImageButton>(PATH_RECEIVE_BTN);
    _textReceiveBtn = &Find<engine::Text>(PATH_RECEIVE_TEXT);
    _textRewardTip = &Find<engine::Text>(PATH_REWARD_TIP);
    _textCoin = &Find<engine::Text>(PATH_COIN_NAME);
    _textUnlockNewRegionRewardCoinsNum = &Find<engine::Text>(PATH_COIN_NUM);
}

void TutorialPlayDialog::ResetStory()
{
    _isNewRegion = false;
    // Goes through HideGuideFinger so that a finger left on by an interrupted sequence is hidden
    // and its clip stopped too.
    for (const GuideFinger& finger : GUIDE_FINGERS)
        HideGuideFinger(finger.state);
}
