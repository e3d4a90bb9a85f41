/*
 * Fills a car card in one of four modes and acts on its click. ShowCardInfo stores the mode,
 * resets what an earlier use left behind, draws the car and switches the parts of that mode.
 * OnClick later reads the same mode to choose between assembling the car and putting it in use.
 * The car has to be set before a show call; without one, no car is drawn and clicks are ignored.
 */
#include "garage/UiOwnVehicleItem.h"

#include "garage/CardParts.h"
#include "garage/CardPictures.h"
#include "garage/GarageCameraManager.h"
#include "garage/GetCarOrUpStarDialog.h"
#include "screens/ScreenTexts.h"
#include "screens/UiVoice.h"
#include "screens/VehicleSeletDialog.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/MultiImageButton.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(UiOwnVehicleItem);

using cards::Child;
using cards::ChildObject;
using screens::LanguageText;
using screens::PlayUiVoice;
using screens::SetShown;
using screens::SetText;

void UiOwnVehicleItem::Awake()
{
    Bind();
}

void UiOwnVehicleItem::Bind()
{
    // The show methods can run before Awake, so both call Bind. The guard also keeps the click
    // from being subscribed twice, which would run OnClick twice for one tap.
    if (_bound)
        return;
    _bound = true;
    engine::Transform& root = transform();
    _TaskExplainState = ChildObject(root, "StateNumber");
    vehicleSelectState = ChildObject(root, "StateSelected");
    _animPrepareSyntheticState = Child<engine::Animation>(root, "ContentPart/StateGet");
    _textStateTitle = Child<engine::Text>(root, "ContentPart/StateGet/TextTitle");
    _btnClick = Child<engine::MultiImageButton>(root, "ClickRange");
    _imgVehicle = Child<engine::Image>(root, "ContentPart/Vehicle");
    _imgVehicleType = Child<engine::Image>(root, "ContentPart");
    _textVehicleName = Child<engine::Text>(root, "StateName/Text");
    _textVehiclePieceRewardNum = Child<engine::Text>(root, "StateNumber/Textvalue");
    _vehiclePromptPart = ChildObject(root, "PromptPart");
    _textVehiclePromp = Child<engine::Text>(root, "PromptPart/TextPrompt");
    _animPromptPrat = Child<engine::Animation>(root, "PromptPart");
    if (engine::MultiImageButton* button = _btnClick.get())
        button->onClick.Subscribe(GetLifetime(), [this] { OnClick(); });
}

void UiOwnVehicleItem::Start()
{
    SetText(_textStateTitle, LanguageText(2015005));
    SetText(_textVehiclePromp, LanguageText(2013001));
}

void UiOwnVehicleItem::OnDisable()
{
    // The reference is still empty if the card is disabled before it was bound, hence the check.
    if (engine::Animation* anim = _animPrepareSyntheticState.get())
        anim->Stop();
}

void UiOwnVehicleItem::ShowCar()
{
    if (!_carConfig)
        return;
    cards::ShowCar(_imgVehicle.get(), _imgVehicleType.get(), _textVehicleName.get(), *_carConfig);
    // The name row is the parent of the name text. The assembly mode hides it, so a reused card
    // needs it switched on again here.
    if (engine::Text* name = _textVehicleName.get())
        if (engine::Transform* row = name->transform().parent())
            SetShown(&row->gameObject(), true);
}

void UiOwnVehicleItem::ShowSelected(bool on)
{
    SetShown(vehicleSelectState, on);
}

void UiOwnVehicleItem::ShowCardInfo(UiOwnVehicleItemType itemType, int rewardPieceNum)
{
    Bind();
    // The old delay is killed before the flag is cleared. If it were left running, its completion
    // could open the click gate in the middle of a newer delay.
    _clickDelay.Kill();
    _isDelayOnclick = false;
    _ownVehicleItemType = itemType;
    ShowSelected(false);
    ShowCar();
    SetShown(_animPrepareSyntheticState, false);
    // A reward of 5 reads "X5". Just the two reward modes, TaskExplain and VehicleFullSettle,
    // write it.
    const std::string count = "X" + std::to_string(rewardPieceNum);
    switch (itemType) {
    case UiOwnVehicleItemType::TaskExplain:
        SetShown(_TaskExplainState, true);
        SetText(_textVehiclePieceRewardNum, count);
        SetShown(_btnClick, false);
        break;
    case UiOwnVehicleItemType::VehicleSelectOwned:
        SetShown(_TaskExplainState, false);
        SetShown(_btnClick, true);
        SetShown(_vehiclePromptPart, false);
        // The mark goes by car id against the car in use; a card without a car is unselected.
        ShowSelected(_carConfig && _carConfig->carId == GameManagerEX::Instance()->CurUseVehicle());
        break;
    case UiOwnVehicleItemType::VehicleSelectPrepareSynthetic: {
        SetShown(_TaskExplainState, false);
        SetShown(_btnClick, true);
        SetShown(_vehiclePromptPart, false);
        // Clicks wait a second, on game time, so that the tap which opened the list cannot assemble.
        _isDelayOnclick = true;
        // The tween serves as a clock: it counts from 0 to 1 over CLICK_DELAY, and its completion,
        // not the counted value, lets clicks through.
        _timeCount = 0.0f;
        _clickDelay =
            engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, CLICK_DELAY)
                .SetTarget(gameObject())
                .OnComplete([this] { _isDelayOnclick = false; });
        // ShowCar above has just switched the name row on, so it can be hidden only now. The
        // assembly title takes its place.
        if (engine::Text* name = _textVehicleName.get())
            if (engine::Transform* row = name->transform().parent())
                SetShown(&row->gameObject(), false);
        SetShown(_animPrepareSyntheticState, true);
        if (engine::Animation* anim = _animPrepareSyntheticState.get())
            anim->Play();
        break;
    }
    case UiOwnVehicleItemType::VehicleFullSettle:
        SetShown(_TaskExplainState, true);
        SetText(_textVehiclePieceRewardNum, count);
        SetShown(_btnClick, false);
        SetShown(_vehiclePromptPart, true);
        if (engine::Animation* anim = _animPromptPrat.get())
            anim->Play(ANIM_SETTLE);
        break;
    }
}

void UiOwnVehicleItem::ShowCard()
{
    Bind();
    ShowSelected(false);
    SetShown(_vehiclePromptPart, false);
    SetShown(_TaskExplainState, false);
    // With the click area hidden, the mode stored by an earlier ShowCardInfo has no effect on a
    // preview card.
    SetShown(_btnClick, false);
    SetShown(_animPrepareSyntheticState, false);
    ShowCar();
}

void UiOwnVehicleItem::OnClick()
{
    // A tap during the delay is dropped, not kept for later, and makes no sound.
    if (_isDelayOnclick || !_carConfig)
        return;
    PlayUiVoice(&UIAudio::advance);
    if (_ownVehicleItemType == UiOwnVehicleItemType::VehicleSelectPrepareSynthetic)
        Assemble(*_carConfig);
    else
        PickCar(*_carConfig);
}

void UiOwnVehicleItem::PickCar(CarConfig& car)
{
    CarManager* cars = CarManager::Instance();
    // The comparison is by address, so the card must hold the very object CarManager uses, not a
    // copy. Tapping the car already in use changes nothing.
    if (cars->CurUseCarConfig == &car)
        return;
    // The pointer and the stored id name the same car and have to change together, before the
    // selection screen is redrawn.
    cars->CurUseCarConfig = &car;
    GameManagerEX::Instance()->SetCurUseVehicle(car.carId);
    VehicleSeletDialog* selection = VehicleSeletDialog::Instance();
    selection->ShowInfo();
    selection->ShowPitchState();
}

void UiOwnVehicleItem::Assemble(CarConfig& car)
{
    // The car is put in use only once the assembly has made it the player's: a refused assembly
    // (too few fragments, already owned) leaves the selection as it was.
    CarManager* cars = CarManager::Instance();
    // The car goes on display before the assembly is tried; the previous one is remembered so that
    // a refusal can put it back.
    CarConfig* shownBefore = cars->CurShowCarConfig;
    cars->CurShowCarConfig = &car;
    if (!CarDebrisManage::Instance()->CompoundCar(car.carDebristype)) {
        cars->CurShowCarConfig = shownBefore;
        engine::Log::Warning("car " + std::to_string(car.carId) + " cannot be assembled: it stays unowned");
        return;
    }
    VehicleSeletDialog* selection = VehicleSeletDialog::Instance();
    // Set ahead of Hide, so that whatever runs during the hide already finds it.
    selection->isBackVehicleSelect = true;
    cars->CurUseCarConfig = &car;
    GameManagerEX::Instance()->SetCurUseVehicle(car.carId);
    selection->Hide();
    // The old model is removed before the new one is loaded. The popup comes last, when the car on
    // display, the car in use and the camera state all agree.
    cars->DestroyCar();
    cars->Loadcar(&car);
    GameConfig::CameraState = GarageCameraState::GetNewCarCamera;
    GarageCameraManager::ShowCameraIfPresent();
    GetCarOrUpStarDialog* popup = GetCarOrUpStarDialog::Instance();
    popup->Show();
    popup->ShowGetCar();
}
