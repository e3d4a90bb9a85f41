/*
 * Fills a car card from the config it was given: picture, type, name and level. ShowCardInfo binds
 * the children if Awake has not yet done so; without a car it stops there and leaves the card as
 * the layout has it.
 */
#include "garage/UiUnlockItem.h"

#include "garage/CardParts.h"
#include "garage/CardPictures.h"
#include "screens/ScreenTexts.h"

#include "core/config/LanguageManager.h"
#include "core/progress/CarConfig.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/MultiImageButton.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(UiUnlockItem);

using cards::Child;
using screens::SetShown;
using screens::SetText;

namespace {

constexpr int LEVEL_TEXT = 1000063;

} // namespace

void UiUnlockItem::Awake()
{
    Bind();
}

void UiUnlockItem::Bind()
{
    // Binding once also means a single click subscription, whether Awake or ShowCardInfo comes
    // first.
    if (_bound)
        return;
    _bound = true;
    engine::Transform& root = transform();
    _imgVehicle = Child<engine::Image>(root, "ContentPart/Vehicle");
    _imgVehicleType = Child<engine::Image>(root, "ContentPart/TitlePart/VehicleType");
    _textVehicleName = Child<engine::Text>(root, "ContentPart/TextName");
    _textVehicleLevel = Child<engine::Text>(root, "ContentPart/StateOwn/TextLevel");
    stateOwn = root.Find("ContentPart/StateOwn");
    stateNoOil = root.Find("ContentPart/StateNoGasoline");
    stateLock = root.Find("ContentPart/StateLocked");
    stateAD = root.Find("ContentPart/StateAD");
    statPitch = root.Find("StatePitch");
    _btnClick = Child<engine::MultiImageButton>(root, "BtnClick");
    if (engine::MultiImageButton* button = _btnClick.get())
        button->onClick.Subscribe(GetLifetime(), [this] { OnClick(); });
}

void UiUnlockItem::ShowCardInfo()
{
    Bind();
    if (!_carConfig)
        return;
    cards::ShowCar(_imgVehicle.get(), _imgVehicleType.get(), _textVehicleName.get(), *_carConfig);
    // The four states exclude one another. All are written, so one that the layout leaves switched
    // on cannot show beside the owned state.
    SetShown(stateOwn, true);
    SetShown(stateNoOil, false);
    SetShown(stateLock, false);
    SetShown(stateAD, false);
    // The level is passed as text to fill the placeholder: level 3 hands over "3".
    SetText(_textVehicleLevel,
            LanguageManager::Instance()->GetValueToFormat(LEVEL_TEXT, {std::to_string(_carConfig->baseStat.carLevel)}));
    SetShown(statPitch, false);
}
