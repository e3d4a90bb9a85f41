/*
 * Polls the car on offer and its video count instead of waiting for change events. Awake looks up
 * the child parts and hooks up the Go button; Start and Update then both call ShowInfo, which
 * reads the current car from CarManager and its count from the saved preferences. A tap is counted
 * in the statistics and opens the video car panel.
 */
#include "garage/UIAdVehicleItem.h"

#include "garage/OfferTools.h"
#include "garage/VidieoVehicleDialog.h"

#include "screens/ScreenTexts.h"
#include "services/StatManager.h"

#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

ENGINE_REGISTER_COMPONENT(UIAdVehicleItem);

namespace {

// Gives null both when the path is not found and when the object there has no such component, so a
// layout lacking a part leaves that reference empty.
template <class C> C* Child(engine::Transform& root, const char* path)
{
    engine::Transform* found = root.Find(path);
    return found ? found->gameObject().GetComponent<C>() : nullptr;
}

} // namespace

void UIAdVehicleItem::Awake()
{
    _carImage = Child<engine::Image>(transform(), PATH_CAR_IMAGE);
    _imgStateUp = Child<engine::Image>(transform(), PATH_BAR);
    _textVideoTime = Child<engine::Text>(transform(), PATH_COUNT);
    _textTitle = Child<engine::Text>(transform(), PATH_TITLE);
    _btnGo = Child<engine::Button>(transform(), PATH_GO);
    if (engine::Button* go = _btnGo.get())
        go->onClick.Subscribe(GetLifetime(), [this] { OnClick(); });
}

void UIAdVehicleItem::Start()
{
    ShowInfo();
}

void UIAdVehicleItem::Update()
{
    ShowInfo();
}

void UIAdVehicleItem::ShowInfo()
{
    const CarConfig* car = CarManager::Instance()->CurUnlockCarConfig;
    // With no car on offer the card keeps what it showed last.
    if (!car)
        return;
    // This runs every frame, so the picture is set only when the car changes; the count and bar
    // below are written each time.
    if (_shownCar != car) {
        _shownCar = car;
        offers::SetCarPicture(_carImage.get(), *car);
    }
    const int watched = PlayerPrefsTools::GetVideoCarTime(*car);
    screens::SetText(_textVideoTime, std::to_string(watched) + "/" + std::to_string(car->VideoTimeGet));
    // 2 of 5 videos fill the bar to 0.4. A car that needs 0 videos gets a full bar, which avoids a
    // division by zero.
    if (engine::Image* bar = _imgStateUp.get())
        bar->fillAmount = car->VideoTimeGet > 0 ? float(watched) / float(car->VideoTimeGet) : 1.0f;
}

void UIAdVehicleItem::OnClick()
{
    StatManager::instance()->Event(StatEvent::VehiclePushClickImageNum);
    StatManager::instance()->FirstEvent(StatEvent::VehiclePushClickImagePlayer);
    VidieoVehicleDialog::Instance()->ShowInfo();
}
