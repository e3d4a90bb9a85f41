#pragma once
// The lobby. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class MainDialog : public UIDialog<MainDialog>
{
public:
    // Opens the lobby with its endless game shown.
    void ShowEndlessGame()
    {
        isShowEndlessGame = true;
        Show();
    }

    bool isShowEndlessGame = false;
};
