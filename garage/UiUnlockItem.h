#pragma once
// A car of the chapter unlock dialog: picture, class frame, name and star level of an owned car.
// Added to the garage car card at run time; its click does nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class MultiImageButton;
class Text;
class Transform;
} // namespace engine
class CarConfig;

class UiUnlockItem : public engine::Component
{
public:
    CarConfig* carConfig() const { return _carConfig; }
    void SetCarConfig(CarConfig* car) { _carConfig = car; }

    void ShowCardInfo();
    void OnClick() {}

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::Image> _imgVehicle, _imgVehicleType;
    engine::Ref<engine::Text> _textVehicleName, _textVehicleLevel;
    engine::Ref<engine::Transform> stateOwn, stateNoOil, stateLock, stateAD, statPitch;
    engine::Ref<engine::MultiImageButton> _btnClick;
    CarConfig* _carConfig = nullptr;
    bool _bound = false;
};
