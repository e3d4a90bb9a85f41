#pragma once
// A car card ("VehicleCardItem_S"): the car's picture, frame and name, and by mode its fragment count
// or its assembly prompt. The caller sets the car, then fills the card once.

#include "garage/UiOwnVehicleItemType.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

class CarConfig;

class UiOwnVehicleItem : public engine::Component
{
public:
    static constexpr const char* ANIM_SETTLE = "SettlementPrompt_Standby";

    engine::Ref<engine::SceneObject> _TaskExplainState;
    engine::Ref<engine::SceneObject> vehicleSelectState;
    engine::Ref<engine::SceneObject> _stateGet;
    engine::Ref<engine::Text> _textStateTitle;
    engine::Ref<engine::Button> _btnClick;
    engine::Ref<engine::Image> _imgVehicle;
    engine::Ref<engine::Image> _imgVehicleType;
    engine::Ref<engine::Text> _textVehicleName;
    engine::Ref<engine::Text> _textVehiclePieceRewardNum;
    engine::Ref<engine::SceneObject> _vehiclePromptPart;
    engine::Ref<engine::Text> _textVehiclePromp;
    engine::Ref<engine::Animation> _animPromptPrat;

    void Fields(engine::Archive& a) override;

    CarConfig* carConfig() const { return _carConfig; }
    void SetCarConfig(CarConfig* car) { _carConfig = car; }
    UiOwnVehicleItemType itemType() const { return _ownVehicleItemType; }

    // The fragment reward modes (TaskExplain, VehicleFullSettle) show "X" and the count.
    void ShowCardInfo(UiOwnVehicleItemType itemType, int rewardPieceNum);

private:
    CarConfig* _carConfig = nullptr;
    UiOwnVehicleItemType _ownVehicleItemType = UiOwnVehicleItemType::TaskExplain;
};
