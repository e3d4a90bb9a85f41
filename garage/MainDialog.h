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

    // Slides to a page: 0 Shop, 1 Match, 2 Garage.
    void pageTo(int index) { _currentPageIndex = index; }
    int currentPageIndex() const { return _currentPageIndex; }

    void AfterShow() override;

    bool isShowEndlessGame = false;

private:
    int _currentPageIndex = 1;
};
