/*
 * Drives the prompt's life from lookup to exit. Init finds the widgets once, AfterShow refills the
 * texts and figures on each showing, and OnBtnClick sends each tap to one of the private actions
 * by comparing button pointers. The two actions that lead elsewhere set _leaving first, which
 * blocks further taps until the next AfterShow clears it. The switch-off choice lives in the
 * progress store rather than in the object, so the static IsSwitchedOff can be asked without a
 * dialog instance.
 */
#include "screens/VehicleUpgradePromptDialog.h"

#include "screens/ScreenTexts.h"
#include "screens/VehicleSeletDialog.h"

#include "garage/GarageCameraManager.h"
#include "garage/OfferTools.h"
#include "garage/UIUpGradeDialog.h"

#include "services/StatManager.h"

#include "core/boot/GameScenes.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/ProgressStore.h"

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using offers::Text;
using screens::SetText;

bool VehicleUpgradePromptDialog::IsSwitchedOff()
{
    // Only an exact 1 counts as switched off; a missing key falls back to 0 and leaves the prompt
    // on.
    return ProgressStore::Store().GetInt(NOT_SHOW_KEY, 0) == 1;
}

void VehicleUpgradePromptDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _textMsgTitle1 = &Find<engine::Text>(PATH_TITLE1);
    _textMsgTitle2 = &Find<engine::Text>(PATH_TITLE2);
    _textMsg = &Find<engine::Text>(PATH_MSG);
    _textCurrentPerformancePointsMsg = &Find<engine::Text>(PATH_CURRENT_MSG);
    _textCurrentPerformancePointsValue = &Find<engine::Text>(PATH_CURRENT_VALUE);
    _textRecommendPerformancePointsMsg = &Find<engine::Text>(PATH_RECOMMEND_MSG);
    _textRecommendPerformancePointsValue = &Find<engine::Text>(PATH_RECOMMEND_VALUE);
    // OnBtnClick compares against these four references. The node names do not follow the roles:
    // continue sits on ButtonUp and upgrade on ButtonStart.
    _btnContinuePlay = &BindButton(PATH_CONTINUE);
    _btnBack = &BindButton(PATH_BACK);
    _btnUpgrade = &BindButton(PATH_UPGRADE);
    _btnNoPrompt = &BindButton(PATH_NO_PROMPT);
    _showPrompt = &FindTran(PATH_TICK).gameObject();
    // These two labels are children of their buttons, so their paths are built from them, giving
    // "BottomPart/ButtonPart/ButtonUp/Text" here. The label of the tick option is a sibling of its
    // button and has a path of its own.
    _textBtnContinuePlay = &Find<engine::Text>(std::string(PATH_CONTINUE) + "/Text");
    _textBtnUpgrade = &Find<engine::Text>(std::string(PATH_UPGRADE) + "/Text");
    _textBtnNoPrompt = &Find<engine::Text>(PATH_NO_PROMPT_TEXT);
    _imageProp = &Find<engine::Image>(PATH_PROP);
}

void VehicleUpgradePromptDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void VehicleUpgradePromptDialog::AfterShow()
{
    UIDialog::AfterShow();
    // Without this reset, a dialog shown again after a race start or a trip to the upgrade screen
    // would ignore its buttons.
    _leaving = false;
    CarManager* cars = CarManager::Instance();
    SetText(_textMsgTitle1, Text(2019001));
    SetText(_textMsgTitle2, Text(2019002));
    SetText(_textMsg, Text(2019003));
    SetText(_textCurrentPerformancePointsMsg, Text(2019004));
    // With no car in use there is no configuration to compute a power from, so "0" is shown.
    SetText(_textCurrentPerformancePointsValue,
            cars->CurUseCarConfig ? offers::Number(cars->ForceUp(*cars->CurUseCarConfig)) : "0");
    SetText(_textRecommendPerformancePointsMsg, Text(2019005));
    SetText(_textRecommendPerformancePointsValue,
            offers::Number(LevelPassData::Instance()->curLevel().recomemendForce));
    SetText(_textBtnContinuePlay, Text(2019008));
    SetText(_textBtnUpgrade, Text(2019007));
    SetText(_textBtnNoPrompt, Text(2019006));
}

void VehicleUpgradePromptDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // The base class has seen the click by now; only this dialog's own actions are dropped while
    // it is hidden or already leaving.
    if (!IsVisble() || _leaving)
        return;
    if (btn == _btnBack.get()) {
        offers::PlaySound(&UIAudio::rollBack);
        Hide();
    } else if (btn == _btnContinuePlay.get()) {
        RaceAnyway();
    } else if (btn == _btnUpgrade.get()) {
        OpenUpgrade();
    } else if (btn == _btnNoPrompt.get()) {
        TogglePrompt();
    }
}

void VehicleUpgradePromptDialog::RaceAnyway()
{
    // Set before anything else, so that a second tap cannot take another unit of energy or start
    // the scene switch twice.
    _leaving = true;
    GameManagerEX* progress = GameManagerEX::Instance();
    const Level& level = LevelPassData::Instance()->curLevel();
    // The label makes the event once per level, not once overall: chapter 2, level 7 is remembered
    // under "0207", and racing that level again reports nothing.
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstClickStartNum,
                                        StatManager::LevelLabel(progress->CurLevelChapter(), level.levelId));
    offers::PlaySound(&UIAudio::advance);
    progress->ModifyEnergy(-1);
    VehicleSeletDialog::Instance()->Hide();
    Hide();
    GameScenes::SwitchTo(level.sceneName());
}

void VehicleUpgradePromptDialog::OpenUpgrade()
{
    _leaving = true;
    offers::PlaySound(&UIAudio::advance);
    VehicleSeletDialog::Instance()->Hide();
    Hide();
    CarManager* cars = CarManager::Instance();
    // Points the shown car at the record of the vehicle in use. This and the camera state are set
    // before the upgrade dialog opens.
    cars->CurShowCarConfig = &cars->GetCarInfo(GameManagerEX::Instance()->CurUseVehicle());
    GameConfig::CameraState = GarageCameraState::AnimationCamera;
    GarageCameraManager::ShowCameraIfPresent();
    UIUpGradeDialog::Instance()->DialogJudgeShow(UIUpGradeDialogBackType::backVehicleUpgradePrompt);
}

void VehicleUpgradePromptDialog::TogglePrompt()
{
    offers::PlaySound(&UIAudio::advance);
    // Flips the stored value: with no key the first tap writes 1 and shows the tick, the next
    // writes 0 and hides it. The dialog stays open and _leaving stays false, so the choice can be
    // changed repeatedly.
    const int now = IsSwitchedOff() ? 0 : 1;
    ProgressStore::Store().SetInt(NOT_SHOW_KEY, now);
    screens::SetShown(_showPrompt, now == 1);
}
