#pragma once
// A car card of the briefing, the vehicle selection and the settlement: picture, frame and name of
// its car, and by mode a fragment count, the car-in-use mark, or the offer to assemble the car. On the
// vehicle selection a click picks the car, or assembles a ready one and opens the new-car popup.

#include "garage/UiOwnVehicleItemType.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animation;
class Image;
class MultiImageButton;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;

class UiOwnVehicleItem : public engine::Component
{
public:
    static constexpr const char* ANIM_SETTLE = "SettlementPrompt_Standby";
    // A card that offers assembly ignores clicks this long after its fill.
    static constexpr float CLICK_DELAY = 1.0f;

    CarConfig* carConfig() const { return _carConfig; }
    void SetCarConfig(CarConfig* car) { _carConfig = car; }

    void ShowCardInfo(UiOwnVehicleItemType itemType, int rewardPieceNum);
    // A plain preview of the car: picture, frame and name only.
    void ShowCard();
    void OnClick();
    // The car-in-use mark of the vehicle selection.
    void ShowSelected(bool on);

    UiOwnVehicleItemType itemType() const { return _ownVehicleItemType; }
    bool isDelayOnclick() const { return _isDelayOnclick; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Bind();
    void ShowCar();
    void Assemble(CarConfig& car);
    void PickCar(CarConfig& car);

    CarConfig* _carConfig = nullptr;
    engine::Ref<engine::SceneObject> _TaskExplainState;
    engine::Ref<engine::SceneObject> vehicleSelectState;
    engine::Ref<engine::Animation> _animPrepareSyntheticState;
    engine::Ref<engine::Text> _textStateTitle;
    engine::Ref<engine::MultiImageButton> _btnClick;
    engine::Ref<engine::Image> _imgVehicle;
    engine::Ref<engine::Image> _imgVehicleType;
    engine::Ref<engine::Text> _textVehicleName;
    engine::Ref<engine::Text> _textVehiclePieceRewardNum;
    engine::Ref<engine::SceneObject> _vehiclePromptPart;
    engine::Ref<engine::Text> _textVehiclePromp;
    engine::Ref<engine::Animation> _animPromptPrat;
    UiOwnVehicleItemType _ownVehicleItemType = UiOwnVehicleItemType::TaskExplain;
    bool _isDelayOnclick = false;
    bool _bound = false;
    float _timeCount = 0.0f;
    engine::Tween _clickDelay;
};
