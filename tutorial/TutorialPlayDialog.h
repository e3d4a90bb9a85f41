#pragma once
// The tutorial and story overlay. Minimal for now: the entry points and flags other subsystems use;
// the script itself is not here yet.

#include "screens/DialogStub.h"

#include <functional>

enum class TutorialState
{
    None = 0
};

class TutorialPlayDialog : public DialogStub<TutorialPlayDialog>
{
public:
    bool isCompleteOvertake = false;
    bool isCanFreeTurn = false;
    TutorialState tutorialState = TutorialState::None;
    float turnDirection = 0.0f;

    // Runs entry `num` of the tutorial script.
    void ShowTutorial(int num);
    bool ShowBossCompleteTutorial() { return false; }
    // Runs `complete` once after `time` seconds of game time.
    void DelayAfter(float time, std::function<void()> complete);

    int lastShownTutorial() const { return _lastShownTutorial; }

private:
    int _lastShownTutorial = 0;
};
