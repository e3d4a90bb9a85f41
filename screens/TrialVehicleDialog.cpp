/*
 * Puts the trial offer on screen and turns the player's answer into a race start. AfterShow takes
 * the trial car from CarManager and fills in the picture, texts and stars; OnBtnClick then either
 * requests the rewarded video or goes straight to StartGame. A watched video comes back through
 * OnVideoWatched, which marks the race as a trial before it calls StartGame too. The _started
 * flag, cleared at each showing, lets a single answer through, and both StartGame and AfterHide
 * cancel a pending video request.
 */
#include "screens/TrialVehicleDialog.h"

#include "screens/ScreenTexts.h"

#include "services/StatManager.h"
#include "services/TarvoAdManager.h"

#include "core/boot/GameScenes.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using offers::Text;
using screens::SetText;

void TrialVehicleDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _imgVehicle = &Find<engine::Image>(PATH_VEHICLE);
    _textCarLevel = &Find<engine::Text>(PATH_CAR_LEVEL);
    _textCarName = &Find<engine::Text>(PATH_CAR_NAME);
    _textTip = &Find<engine::Text>(PATH_TIP);
    _textBtnVideo = &Find<engine::Text>(std::string(PATH_VIDEO) + "/Text");
    _textBtnGiveUp = &Find<engine::Text>(std::string(PATH_GIVE_UP) + "/Text");
    _btnWatchVideo = &BindButton(PATH_VIDEO);
    _btnGiveUp = &BindButton(PATH_GIVE_UP);
    _starPart = &FindTran(PATH_STARS);
}

void TrialVehicleDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void TrialVehicleDialog::CanvasHideLogic()
{
    UIDialog::CanvasHideLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_OUT);
}

void TrialVehicleDialog::AfterShow()
{
    UIDialog::AfterShow();
    // Left true from an earlier answer, this would make OnBtnClick ignore both buttons for the
    // whole showing.
    _started = false;
    _carConfig = CarManager::Instance()->TrialVehicleConfig;
    // Without a trial car there is nothing to watch for: the player can only race his own car.
    if (!_carConfig)
        engine::Log::Error("TrialVehicleDialog: shown without a trial car; only the give-up answer is offered");
    if (engine::Button* video = _btnWatchVideo.get())
        video->interactable = _carConfig && TarvoAdManager::Instance()->HaveVideo(HAVE_VIDEO_PAGE);
    StatManager::instance()->Event(StatEvent::VehicleTrialShowNum);
    StatManager::instance()->FirstEvent(StatEvent::VehicleTrialShowPlayer);
    if (_carConfig) {
        offers::SetCarPicture(_imgVehicle.get(), *_carConfig);
        SetText(_textCarLevel, offers::GradeName(*_carConfig));
        SetText(_textCarName, Text(_carConfig->CarNameId));
    } else {
        SetText(_textCarLevel, "");
        SetText(_textCarName, "");
    }
    SetText(_textTip, Text(2031001));
    SetText(_textBtnVideo, Text(2031002));
    SetText(_textBtnGiveUp, Text(2031003));
    DsetroyStar();
}

void TrialVehicleDialog::AfterHide()
{
    UIDialog::AfterHide();
    _video.Cancel();
}

void TrialVehicleDialog::DsetroyStar()
{
    // A null template with count 0 empties the row before CreatStar fills it for the current car.
    _stars.Rebuild(nullptr, 0);
    CreatStar();
}

void TrialVehicleDialog::CreatStar()
{
    // One star per entry of carCeilings: five entries give five stars, and no car gives an empty
    // row.
    _stars.Rebuild(_starPart.get(), _carConfig ? int(_carConfig->carCeilings.size()) : 0);
}

void TrialVehicleDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!IsVisble() || _started)
        return;
    if (btn == _btnWatchVideo.get()) {
        if (!_carConfig)
            return;
        StatManager::instance()->Event(StatEvent::VehicleTrialClickNum);
        StatManager::instance()->FirstEvent(StatEvent::VehicleTrialClickPlayer);
        _video.Play(VIDEO_PAGE, *PanelGo(), [this] { OnVideoWatched(); });
    } else if (btn == _btnGiveUp.get()) {
        StartGame();
    }
}

void TrialVehicleDialog::OnVideoWatched()
{
    // The request stands only while the offer is open and unanswered (a give-up cancels it).
    if (!IsVisble() || _started)
        return;
    StatManager::instance()->Event(StatEvent::VehicleTrialFinishNum);
    StatManager::instance()->FirstEvent(StatEvent::VehicleTrialFinishPlayer);
    EveryDayNeedRefrashTime* daily = EveryDayNeedRefrashTime::Instance();
    // The clamp keeps the daily count from going negative: 3 becomes 2, and 0 stays 0.
    daily->SetNowTrialVechicleCount(std::max(0, daily->NowTrialVechicleCount() - 1));
    // Must be set before StartGame, which leaves for the race scene; the give-up path does not
    // touch it.
    GameManagerEX::Instance()->isTrailCar = true;
    StartGame();
}

void TrialVehicleDialog::StartGame()
{
    if (_started)
        return;
    // Set before Hide and the scene switch, so a click or video callback arriving during them
    // finds the offer already answered and cannot spend a second unit.
    _started = true;
    _video.Cancel();
    GameManagerEX::Instance()->ModifyEnergy(-1);
    Hide();
    // The scene comes from the level held in LevelPassData, so that level must be stored before
    // the dialog is answered.
    GameScenes::SwitchTo(LevelPassData::Instance()->curLevel().sceneName());
}
