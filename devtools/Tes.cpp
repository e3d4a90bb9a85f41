/*
 * Resets the chest times, then shows the chest dialog from a routine started by the UI manager's
 * callback.
 */
#include "devtools/Tes.h"

#include "garage/ChestDialog.h"
#include "ui/UIManager.h"

#include "core/progress/GameManagerEX.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Tes);

void Tes::Start()
{
    GameManagerEX::Instance()->ResetChestALLTime();
    GameManagerEX::Instance()->RestOpenChestTime();
    UIManager::Instance()->Init([this, lifetime = GetLifetime()] {
        // The callback may outlive this component, so `this` is touched only while it lives.
        if (!lifetime.expired())
            StartRoutine(ShowChest(), "ShowChest");
    });
}

engine::Routine Tes::ShowChest()
{
    co_await engine::Seconds(SHOW_DELAY);
    ChestDialog::Instance()->Show();
}
