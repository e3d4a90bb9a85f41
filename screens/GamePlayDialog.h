#pragma once
// The race HUD. Showing it makes a continue after a time-out possible again. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class GamePlayDialog : public UIDialog<GamePlayDialog>
{
public:
    bool isCheckCanWatchTimeToRebirth = true;
    bool isCheckCanWatchCashToRebirth = true;

    void Show() override
    {
        UIDialog::Show();
        isCheckCanWatchTimeToRebirth = true;
    }
    // Subscribes the HUD to the race events; nothing to follow yet.
    void RegistedEvents() {}
};
