#include "garage/UiUnlockItem.h"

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

using screens::SetShown;
using screens::SetText;

namespace {

constexpr int LEVEL_TEXT = 1000063;

template <class C> C* Child(engine::Transform& root, std::string_view path)
{
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<C>() : nullptr;
}

} // namespace

void UiUnlockItem::Awake()
{
    Bind();
}

void UiUnlockItem::Bind()
{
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
    LanguageManager* language = LanguageManager::Instance();
    cards::SetPicture(_imgVehicle.get(), _carConfig->CarIamge);
    cards::SetPicture(_imgVehicleType.get(), _carConfig->CarImgType);
    SetText(_textVehicleName, language->GetValue(_carConfig->CarNameId));
    SetShown(stateOwn, true);
    SetShown(stateNoOil, false);
    SetShown(stateLock, false);
    SetShown(stateAD, false);
    SetText(_textVehicleLevel, language->GetValueToFormat(LEVEL_TEXT, {std::to_string(_carConfig->baseStat.carLevel)}));
    SetShown(statPitch, false);
}
