/*
 * Runs the offer of one car for watched videos. ShowInfo takes the car from CarManager's
 * CurUnlockCarConfig and Fill draws it; a finished video is added to the car's stored count. Below
 * VideoTimeGet the panel is filled again, and at the goal GrantCar closes it, buys and loads the
 * car, opens the popup and has MoveOfferOn pick the next car from videoCarStack. The car on
 * display is held in _carConfig, so ShowInfo must run before there is anything to fill.
 */
#include "garage/VidieoVehicleDialog.h"

#include "garage/GetCarOrUpStarDialog.h"
#include "garage/MainDialog.h"

#include "screens/LevelDailog.h"
#include "screens/ScreenTexts.h"
#include "services/StatManager.h"
#include "services/TarvoAdManager.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using offers::Text;
using screens::SetText;

void VidieoVehicleDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _imgVehicle = &Find<engine::Image>(PATH_VEHICLE);
    _textCarLevel = &Find<engine::Text>(PATH_CAR_LEVEL);
    _textCarName = &Find<engine::Text>(PATH_CAR_NAME);
    _textTip = &Find<engine::Text>(PATH_TIP);
    _textCurCoutdown = &Find<engine::Text>(PATH_COUNT);
    _starPart = &FindTran(PATH_STARS);
    _btnWatchVideo = &BindButton(PATH_VIDEO);
    _textBtnVideo = &Find<engine::Text>(std::string(PATH_VIDEO) + "/Text");
    _btnBack = &BindButton(PATH_BACK);
}

void VidieoVehicleDialog::ShowInfo()
{
    CarConfig* car = CarManager::Instance()->CurUnlockCarConfig;
    if (!car) {
        engine::Log::Error("VidieoVehicleDialog: no video car is on offer; the panel stays closed");
        return;
    }
    // Set before the branch below, because Fill reads it both when called from here and when
    // AfterShow calls it.
    _carConfig = car;
    // A panel still being made is filled when it shows.
    if (IsVisble())
        Fill();
    else
        Show();
}

void VidieoVehicleDialog::Fill()
{
    CarConfig* car = _carConfig;
    if (!car)
        return;
    DsetroyStar();
    offers::SetCarPicture(_imgVehicle.get(), *car);
    SetText(_textCarLevel, offers::GradeName(*car));
    SetText(_textCarName, Text(car->CarNameId));
    // With 2 videos stored and a goal of 5 this reads "2/5".
    SetText(_textCurCoutdown,
            std::to_string(PlayerPrefsTools::GetVideoCarTime(*car)) + "/" + std::to_string(car->VideoTimeGet));
    SetText(_textTip, Text(2032001, std::to_string(car->VideoTimeGet)));
    SetText(_textBtnVideo, "+" + Text(2032002));
}

void VidieoVehicleDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void VidieoVehicleDialog::CanvasHideLogic()
{
    UIDialog::CanvasHideLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_OUT);
}

void VidieoVehicleDialog::AfterShow()
{
    UIDialog::AfterShow();
    Fill();
    StatManager::instance()->Event(StatEvent::VehiclePushShowNum);
    StatManager::instance()->FirstEvent(StatEvent::VehiclePushShowPlayer);
    if (engine::Button* video = _btnWatchVideo.get())
        video->interactable = TarvoAdManager::Instance()->HaveVideo(VIDEO_PAGE);
}

void VidieoVehicleDialog::AfterHide()
{
    UIDialog::AfterHide();
    // A video request belongs to one showing of the panel, so hiding the panel withdraws it.
    _video.Cancel();
}

// Empties the row and builds it again at once through CreatStar, so a refill for another car
// starts from no stars and Fill needs this one call.
void VidieoVehicleDialog::DsetroyStar()
{
    _stars.Rebuild(nullptr, 0);
    CreatStar();
}

void VidieoVehicleDialog::CreatStar()
{
    // One star for each entry in carCeilings; without a car the count is 0.
    _stars.Rebuild(_starPart.get(), _carConfig ? int(_carConfig->carCeilings.size()) : 0);
}

void VidieoVehicleDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!IsVisble())
        return;
    if (btn == _btnWatchVideo.get() && _carConfig) {
        StatManager::instance()->Event(StatEvent::VehiclePushClickNum);
        StatManager::instance()->FirstEvent(StatEvent::VehiclePushClickPlayer);
        // The video counts toward the car shown when it was asked for.
        CarConfig* car = _carConfig;
        _video.Play(VIDEO_PAGE, *PanelGo(), [this, car] { OnVideoWatched(*car); });
    } else if (btn == _btnBack.get()) {
        Hide();
        PlayerPrefsTools::SetIsVideoCarShow(0);
    }
}

void VidieoVehicleDialog::OnVideoWatched(CarConfig& car)
{
    StatManager::instance()->Event(StatEvent::VehiclePushFinishNum);
    StatManager::instance()->FirstEvent(StatEvent::VehiclePushFinishPlayer);
    // The video is stored before the count is read back, so the one that reaches the goal grants
    // at once: with a goal of 3, a stored 3 passes the test and a stored 2 goes on to ShowInfo. A
    // car already owned is not bought again and takes the ShowInfo path too.
    PlayerPrefsTools::AddVideoCarTime(car);
    if (PlayerPrefsTools::GetVideoCarTime(car) >= car.VideoTimeGet &&
        !GameManagerEX::Instance()->GetBoughtCar(car.carId)) {
        GrantCar(car);
        return;
    }
    ShowInfo();
}

void VidieoVehicleDialog::GrantCar(CarConfig& car)
{
    Hide();
    CarManager* cars = CarManager::Instance();
    // The model on display is removed before the granted car becomes current, and the new model is
    // loaded after the purchase.
    cars->DestroyCar();
    cars->CurShowCarConfig = &car;
    PlayerPrefsTools::SetIsVideoCarShow(0);
    GameManagerEX::Instance()->Buy(car);
    cars->Loadcar(&car);
    GameConfig::CameraState = GarageCameraState::GetNewCarCamera;
    MainDialog::Instance()->Hide();
    LevelDailog::Instance()->Hide();
    // The popup reads the car on offer, which is still the granted one.
    cars->CurUnlockCarConfig = &car;
    GetCarOrUpStarDialog::Instance()->ShowVideoGetCar();
    // Has to come last: it overwrites CurUnlockCarConfig, which the popup call above still needs.
    MoveOfferOn(car);
}

// Edits the progress service's own vector through a reference, so the removals last beyond this
// call.
void VidieoVehicleDialog::MoveOfferOn(CarConfig& granted)
{
    GameManagerEX* progress = GameManagerEX::Instance();
    std::vector<CarConfig*>& stack = progress->videoCarStack;
    // The granted car leaves the stack wherever it stands; cars owned meanwhile are no offer either.
    std::erase_if(stack, [&](CarConfig* car) { return !car || car == &granted || progress->GetBoughtCar(car->carId); });
    engine::Log::Info("video cars left on offer: " + std::to_string(stack.size()));
    // The back of the stack is the next offer: with A, B, C stacked and C granted, B follows if it
    // is not owned. An empty stack leaves null, on which ShowInfo logs an error and returns.
    CarManager::Instance()->CurUnlockCarConfig = stack.empty() ? nullptr : stack.back();
}
