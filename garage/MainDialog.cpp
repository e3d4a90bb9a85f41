#include "garage/MainDialog.h"

#include "core/boot/Loading.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/PlayerPrefsTools.h"

void MainDialog::AfterShow()
{
    UIDialog<MainDialog>::AfterShow();
    TimerManager::Instance()->AddDelayInvoke(HIDE_LOADING_DELAY, [panel = PanelLifetime()] {
        if (panel.expired())
            return;
        Loading::Hide();
        if (PlayerPrefsTools::IsFirstLoadingToGarage())
            PlayerPrefsTools::SetIsFirstLoadingToGarage(false);
    });
}
