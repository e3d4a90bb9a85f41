#pragma once
// The race HUD. Showing it makes a continue after a time-out possible again. Minimal for now.

#include "screens/DialogStub.h"

class GamePlayDialog : public DialogStub<GamePlayDialog>
{
public:
    bool isCheckCanWatchTimeToRebirth = true;
    bool isCheckCanWatchCashToRebirth = true;

    void Show() override
    {
        DialogStub::Show();
        isCheckCanWatchTimeToRebirth = true;
    }
    // Subscribes the HUD to the race events; nothing to follow yet.
    void RegistedEvents() {}
};
