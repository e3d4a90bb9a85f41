#pragma once
// The win screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <map>

class SetBoxState;

class SettlementDialog : public UIDialog<SettlementDialog>
{
public:
    std::map<int, int> uiShowDebrisRewardNum;
    // The chest room loaded for the chest screen, and its chest; the chest screen destroys the room.
    engine::Ref<engine::SceneObject> boxRoom;
    engine::Ref<SetBoxState> boxState;

    void RegistedEvents() {}
};
