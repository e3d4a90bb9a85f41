/*
 * Runs the level map: it fills in the viewed chapter's medals, name, energy and coins, then
 * decides what should open next by how the player got here. AfterShow refreshes the labels first
 * and ends with that decision, which may start a tutorial, the task dialog or a move to the region
 * dialog. Waits go through After, which drops a step once the panel's lifetime has ended. During
 * waits that must not be interrupted, a covering image takes the touches. Progress, the current
 * level and the back-from-race flag live in shared singletons, so leaving the map has to reset
 * that flag.
 */
#include "screens/LevelDailog.h"

#include "screens/LevelChapterImg.h"
#include "screens/LevelPanelUIContentSetHeight.h"
#include "screens/RegionDialog.h"
#include "screens/ScreenTexts.h"
#include "screens/TaskExplainDialog.h"
#include "screens/UiVoice.h"

#include "garage/MainDialog.h"
#include "garage/VidieoVehicleDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/boot/Loading.h"
#include "core/config/GlobalConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTweens.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

using screens::LanguageText;
using screens::PlayUiVoice;
using screens::SetShown;
using screens::SetText;

namespace {

// The chapter whose levels hold `level` (by its running number); `fallback` when none does.
int ChapterOf(const Level& level, int fallback)
{
    const auto& data = GameManagerEX::Instance()->curLevelData;
    if (!data)
        return fallback;
    // Both levelIndex and levelId must match, and the first chapter holding such a level wins.
    for (const LevelChapter& chapter : data->levelChapters)
        for (const Level& l : chapter.levels)
            if (l.levelIndex == level.levelIndex && l.levelId == level.levelId)
                return chapter.ChapterID;
    return fallback;
}

// The map's waits, as the timed steps of the screens: 0.8 s the item's in clip, 1.3 s its out clip,
// 0.5 s the map's own arrival.
constexpr float IN = GlobalConfig::levelItemInAnimTime;
constexpr float OUT = GlobalConfig::levelItemOutAnimTime;
constexpr float ARRIVE = GlobalConfig::levelInAnimTime;

} // namespace

void LevelDailog::Init()
{
    UIDialog::Init();
    _anim = PanelGo()->GetComponent<engine::Animation>();
    _viewport = &Find<engine::RectTransform>(PATH_VIEWPORT);
    _content = &Find<engine::RectTransform>(PATH_CONTENT);
    _textAreaName = &Find<engine::Text>(PATH_AREA_NAME);
    _textRegion = &Find<engine::Text>(PATH_REGION_TEXT);
    _imgTextRegion = &Find<engine::Image>(PATH_REGION_IMAGE);
    _textEnergy = &Find<engine::Text>(PATH_ENERGY);
    _textCountDownPart = &Find<engine::Text>(PATH_COUNTDOWN_TEXT);
    _countDownPart = &FindTran(PATH_COUNTDOWN).gameObject();
    _textMedalMsg = &Find<engine::Text>(PATH_MEDAL_MSG);
    _textCurrentMedalNum = &Find<engine::Text>(PATH_MEDAL_NUM);
    _textTotalMedalNum = &Find<engine::Text>(PATH_MEDAL_TOTAL);
    _textCoins = &Find<engine::Text>(PATH_COINS);
    _imagUIBack = &Find<engine::Image>("UIBlack");
    _UIContentSetHeight = &Find<LevelPanelUIContentSetHeight>(PATH_SET_HEIGHT);
    _textAdVehicle = &Find<engine::Text>(PATH_AD_TEXT);
    _AdVehiclePart = &FindTran(PATH_AD_PART).gameObject();
    // The two bound buttons are kept because OnBtnClick tells them apart by comparing pointers.
    _btnback = &BindButton(PATH_BACK);
    _btnChangeRegions = &BindButton(PATH_CHANGE_REGIONS);
}

void LevelDailog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void LevelDailog::AfterShow()
{
    UIDialog::AfterShow();
    GameManagerEX* progress = GameManagerEX::Instance();
    CarManager* cars = CarManager::Instance();
    // Shown only while there is a car to unlock that the player has not bought yet.
    SetShown(_AdVehiclePart, cars->CurUnlockCarConfig && !progress->GetBoughtCar(cars->CurUnlockCarConfig->carId));
    // Runs before the energy text is written, so a change it makes is already in the first
    // reading.
    progress->CheckEnergyRecovery();
    SyncEnergyInfo();
    // AfterHide clears the handle; without this test a repeated AfterShow would subscribe a second
    // time.
    if (!_energySubscription)
        _energySubscription = progress->OnChangeEnergy.Subscribe(PanelLifetime(), [this] { SyncEnergyInfo(); });
    LoadingTime();
    // Has to be read before ArrivalDecision, which branches on it.
    _unlockAnim = PlayerPrefsTools::IsPlayLevelUnlockAnim();
    ShowRegions();
    SetCoinsUI();
    ArrivalDecision();
    if (PlayerPrefsTools::IsVideoCarShow())
        VidieoVehicleDialog::Instance()->ShowInfo();
}

void LevelDailog::ShowRegions()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    const int chapter = progress->CurLevelChapter();
    if (LevelPanelUIContentSetHeight* parts = _UIContentSetHeight.get())
        parts->SetRegionLevelPart(chapter);
    SetText(_textMedalMsg, LanguageManager::Instance()->GetValueToFormat(2003001, {}));
    SetText(_textCurrentMedalNum, std::to_string(progress->GetTotalStar(chapter)));
    SetText(_textTotalMedalNum, "/" + std::to_string(progress->GetHaveTotalStar(chapter)));
    SetText(_textAreaName, LanguageManager::Instance()->GetValueToFormat(2003002, {}));
    // Chapters count from 1 and sprites from 0, so chapter 3 takes images[2]. A chapter outside
    // the list leaves the picture as it is.
    if (engine::Image* name = _imgTextRegion.get())
        if (const auto* names = name->gameObject().GetComponent<LevelChapterImg>())
            if (chapter >= 1 && chapter <= int(names->images.size()))
                name->overrideSprite = names->images[std::size_t(chapter - 1)];
    SetText(_textAdVehicle, LanguageText(2001009));
}

// At most one follow-up is chosen and the first match wins: a pending tutorial, then the return
// from a race, then the three unlock cases. When none fits, the map simply stays open.
void LevelDailog::ArrivalDecision()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    const PlayerData& data = progress->playerData;
    const int viewed = progress->CurLevelChapter();
    const int a = _unlockAnim;
    TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
    if (PlayerPrefsTools::IsFirstStartGameTutorial() || PlayerPrefsTools::IsFirstGetCoinsTutorial()) {
        const bool firstRace = PlayerPrefsTools::IsFirstStartGameTutorial();
        // If both tutorials are pending, the first race goes first.
        const int step = firstRace ? 12 : 14;
        // A negative value means there is no clip to wait for, so the tutorial opens at once and
        // nothing is blocked.
        if (a < 0) {
            tutorial->ShowTutorial(step);
            return;
        }
        // With the waits given above, this is 0.8 + 0.5 = 1.3 s for the first race and 0.8 + 1.3 +
        // 0.5 = 2.6 s otherwise. Touches stay blocked for one second more, until the tutorial has
        // had time to appear.
        const float shown = firstRace ? IN + ARRIVE : IN + OUT + ARRIVE;
        SetBgRaycast(true);
        After(shown + 1.0f, [this] { SetBgRaycast(false); });
        After(shown, [step] { TutorialPlayDialog::Instance()->ShowTutorial(step); });
        return;
    }
    // The flag is only read here; Hide clears it when the map is left.
    if (progress->isBackFromGame) {
        LoadingTask(IN + OUT + ARRIVE, false, false);
        return;
    }
    // The next chapter has just opened while the old one is still in view, for example chapter 2
    // viewed and level 1 of chapter 3 unlocked last. After 1.8 s the map gives way to the region
    // dialog.
    if (a == 0 && data.lastUnlockChapter == viewed + 1 && data.lastUnlockLevel == 1) {
        // No timer lifts this block; AfterHide does, once the map has gone.
        SetBgRaycast(true);
        After(ARRIVE + OUT, [this] {
            GameManagerEX* p = GameManagerEX::Instance();
            // Set before the region dialog is shown, so that it opens with the new chapter already
            // current.
            p->SetCurLevelChapter(p->playerData.lastUnlockChapter);
            p->isBackFromGame = false;
            PlayUiVoice(&UIAudio::rollBack);
            Hide();
            RegionDialog::Instance()->Show();
        });
        return;
    }
    // Here the newly opened chapter is already the one in view, so its unlock tutorial follows on
    // the map itself.
    if (a == 1 && data.lastUnlockChapter == viewed && data.lastUnlockLevel == 1) {
        LoadingTask(IN + ARRIVE, true, false);
        return;
    }
    // The last unlocked level is also the last of the viewed chapter, for example level 20 of 20.
    if (a == 2 && data.lastUnlockChapter == viewed &&
        data.lastUnlockLevel == progress->GetSumLevel(data.lastUnlockChapter)) {
        PlayerPrefsTools::SetIsUnlockl(0);
        LoadingTask(OUT + ARRIVE, true, true);
    }
}

// Blocks touches, waits `time` seconds and then opens either the unlock tutorial or the task
// dialog for the current level. `isFinalRegion` matters only together with `isNewRegion`.
void LevelDailog::LoadingTask(float time, bool isNewRegion, bool isFinalRegion)
{
    SetBgRaycast(true);
    // A later call raises the counter, so the step of an earlier one finds another number and does
    // nothing; the newest call is the one that lifts the block.
    const unsigned task = ++_loadingTask;
    After(time, [this, task, isNewRegion, isFinalRegion] {
        if (task != _loadingTask)
            return;
        GameManagerEX* progress = GameManagerEX::Instance();
        LevelPassData* pass = LevelPassData::Instance();
        // A levelId of 0 counts as no level chosen, and the last unlocked one takes its place.
        if (pass->curLevel().levelId == 0)
            pass->SetCurLevel(
                progress->GetLevel(progress->playerData.lastUnlockChapter, progress->playerData.lastUnlockLevel));
        // In endless mode nothing opens, yet the block is still lifted below.
        if (pass->curLevel().model != LevelModel::EndlessMode) {
            const int chapter = progress->CurLevelChapter();
            if (isNewRegion) {
                // With chapter 4 in view, a new region passes 3 and true, the final one 4 and
                // false.
                TutorialPlayDialog::Instance()->ShowUnlockRegionsTutorial(isFinalRegion ? chapter : chapter - 1,
                                                                          !isFinalRegion);
            } else {
                // The current level may lie in another chapter than the one in view, so its
                // chapter is looked up; it must be set before the dialog is shown.
                pass->chapterId = ChapterOf(pass->curLevel(), chapter);
                TaskExplainDialog::Instance()->Show();
            }
        }
        // Touches stay blocked for one more second while the dialog comes in.
        After(1.0f, [this] { SetBgRaycast(false); });
    });
}

void LevelDailog::LoadingTime()
{
    After(HIDE_LOADING_DELAY, [] { Loading::Hide(); });
}

void LevelDailog::Hide()
{
    // Read before the base call, which may change it. A repeated Hide then neither clears the flag
    // nor starts the scroll again.
    const bool wasShown = IsVisble();
    UIDialog::Hide();
    if (!wasShown)
        return;
    GameManagerEX::Instance()->isBackFromGame = false;
    // Scrolls the content back for the next showing: a viewport 1200 high gives a target y of
    // -600, a missing one gives 0.
    if (engine::RectTransform* content = _content.get())
        engine::TweenLocalMoveY(content->transform(), -0.5f * (_viewport ? _viewport->rect().height : 0.0f),
                                BACK_TO_TOP_TIME)
            .SetTarget(content->gameObject());
}

void LevelDailog::CanvasHideLogic()
{
    UIDialog::CanvasHideLogic();
    // Pauses the parts of whichever chapter is current at this moment, so a chapter switched
    // before hiding counts as the new one.
    if (LevelPanelUIContentSetHeight* parts = _UIContentSetHeight.get())
        parts->AnimPause(GameManagerEX::Instance()->CurLevelChapter());
}

void LevelDailog::AfterHide()
{
    UIDialog::AfterHide();
    if (_energySubscription) {
        GameManagerEX::Instance()->OnChangeEnergy.Unsubscribe(*_energySubscription);
        // An empty handle is what lets the next AfterShow subscribe again.
        _energySubscription.reset();
    }
    // Lifts a block whose timer has not run yet, so that the map does not come back unresponsive.
    SetBgRaycast(false);
}

void LevelDailog::Update()
{
    UIDialog::Update();
    SyncEnergyCountDown();
}

void LevelDailog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // Ignores a click that arrives after the map has been hidden, such as a second quick tap on
    // the back button.
    if (!IsVisble())
        return;
    if (btn == _btnback.get()) {
        PlayUiVoice(&UIAudio::rollBack);
        Hide();
        MainDialog::Instance()->Show();
        GameManagerEX::Instance()->isBackFromGame = false;
    } else if (btn == _btnChangeRegions.get()) {
        GameManagerEX::Instance()->isBackFromGame = false;
        PlayUiVoice(&UIAudio::rollBack);
        Hide();
        RegionDialog::Instance()->Show();
    }
}

void LevelDailog::SyncEnergyInfo()
{
    const int energy = GameManagerEX::Instance()->playerData.energy;
    // The countdown is hidden once energy reaches the shown maximum; a larger amount is still
    // written in full before the slash.
    SetShown(_countDownPart, energy < ENERGY_SHOWN_MAX);
    SetText(_textEnergy, std::to_string(energy) + "/" + std::to_string(ENERGY_SHOWN_MAX));
}

void LevelDailog::SyncEnergyCountDown()
{
    // Starts at 0, so the text has a defined value even if the call below sets nothing.
    int seconds = 0;
    GameManagerEX::Instance()->TryGetNextRecoveryEnergyCutDownTime(seconds);
    SetText(_textCountDownPart, GameManagerEX::UpdateTime(seconds, true));
}

void LevelDailog::SetCoinsUI()
{
    SetText(_textCoins, std::to_string(GameManagerEX::Instance()->playerData.gold));
}

void LevelDailog::SetBgRaycast(bool isTrue)
{
    // The image's own touch flag is the only record of the block, and IsBlocking reads the same
    // flag.
    if (engine::Image* black = _imagUIBack.get())
        black->raycastTarget = isTrue;
}

bool LevelDailog::IsBlocking() const
{
    const engine::Image* black = _imagUIBack.get();
    return black && black->raycastTarget;
}

// Runs `step` after `seconds`, unless the panel's lifetime has ended by then. The closure holds
// only a weak handle to that lifetime, so it does not keep the panel alive, and the check is what
// allows steps to capture `this`.
void LevelDailog::After(float seconds, std::function<void()> step)
{
    TimerManager::Instance()->AddDelayInvoke(seconds, [panel = PanelLifetime(), step = std::move(step)] {
        if (!panel.expired())
            step();
    });
}
