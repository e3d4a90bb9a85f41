#pragma once
// The tutorial completion after the first race: the starter fragments and car, the flags that open
// the garage's own lessons, and the way to the lobby. Its panel is never shown.

#include "ui/UIDialog.h"

class PrefaceDialog : public UIDialog<PrefaceDialog>
{
public:
    // The LevelCarDebris row of the starter fragments.
    static constexpr int STARTER_ROW = 0;

    void OnCompeleteTutorial();

private:
    void GrantStarterFragments();
};
