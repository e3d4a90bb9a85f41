#pragma once
// The lobby. A stand-in with an empty layout for now; like the lobby proper it takes the loading
// overlay away half a second after it is shown.

#include "ui/UIDialog.h"

class MainDialog : public UIDialog<MainDialog>
{
public:
    static constexpr float HIDE_LOADING_DELAY = 0.5f;

    // Opens the lobby with its endless game shown.
    void ShowEndlessGame()
    {
        isShowEndlessGame = true;
        Show();
    }

    void AfterShow() override;

    // Turns the lobby to a page: 0 shop, 1 match, 2 garage.
    void pageTo(int index) { page = index; }
    void PageToGarage() { pageTo(2); }

    bool isShowEndlessGame = false;
    int page = 1;
};
