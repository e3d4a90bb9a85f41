#include "garage/UiOwnVehicleItem.h"

#include "screens/ScreenTexts.h"

#include "core/config/LanguageManager.h"
#include "core/progress/CarConfig.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

using screens::SetShown;
using screens::SetText;

ENGINE_REGISTER_COMPONENT(UiOwnVehicleItem);

namespace {
constexpr int ASSEMBLE_PROMPT = 2013001;
}

void UiOwnVehicleItem::Fields(engine::Archive& a)
{
    a("_TaskExplainState", _TaskExplainState);
    a("vehicleSelectState", vehicleSelectState);
    a("_stateGet", _stateGet);
    a("_textStateTitle", _textStateTitle);
    a("_btnClick", _btnClick);
    a("_imgVehicle", _imgVehicle);
    a("_imgVehicleType", _imgVehicleType);
    a("_textVehicleName", _textVehicleName);
    a("_textVehiclePieceRewardNum", _textVehiclePieceRewardNum);
    a("_vehiclePromptPart", _vehiclePromptPart);
    a("_textVehiclePromp", _textVehiclePromp);
    a("_animPromptPrat", _animPromptPrat);
}

void UiOwnVehicleItem::ShowCardInfo(UiOwnVehicleItemType itemType, int rewardPieceNum)
{
    _ownVehicleItemType = itemType;
    SetShown(vehicleSelectState, false);
    SetShown(_stateGet, false);
    if (_carConfig)
        SetText(_textVehicleName, LanguageManager::Instance()->GetValue(_carConfig->CarNameId));
    if (engine::Text* name = _textVehicleName.get())
        SetShown(name->transform().parent() ? &name->transform().parent()->gameObject() : nullptr, true);
    const bool reward =
        itemType == UiOwnVehicleItemType::TaskExplain || itemType == UiOwnVehicleItemType::VehicleFullSettle;
    SetShown(_TaskExplainState, reward);
    SetShown(_btnClick, !reward);
    if (reward)
        SetText(_textVehiclePieceRewardNum, "X" + std::to_string(rewardPieceNum));
    if (itemType != UiOwnVehicleItemType::TaskExplain)
        SetShown(_vehiclePromptPart, itemType == UiOwnVehicleItemType::VehicleFullSettle);
    if (itemType == UiOwnVehicleItemType::VehicleFullSettle) {
        SetText(_textVehiclePromp, LanguageManager::Instance()->GetValue(ASSEMBLE_PROMPT));
        if (engine::Animation* anim = _animPromptPrat.get())
            anim->Play(ANIM_SETTLE);
    }
}
