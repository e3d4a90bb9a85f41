#include "tutorial/TutorialPlayDialog.h"

#include "core/foundation/TimerManager.h"

void TutorialPlayDialog::ShowTutorial(int num)
{
    _lastShownTutorial = num;
    Show();
}

void TutorialPlayDialog::DelayAfter(float time, std::function<void()> complete)
{
    TimerManager::Instance()->AddDelayInvoke(time, std::move(complete));
}
