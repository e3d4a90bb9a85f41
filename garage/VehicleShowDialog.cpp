/*
 * Handles the back button of the showcase: it hides this view, shows the detail screen again and
 * sets the shared camera state to the car-info view.
 */
#include "garage/VehicleShowDialog.h"

#include "garage/GarageCameraManager.h"
#include "garage/VehicleInfoDialog.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/GameConfig.h"

#include "engine/ui/Button.h"

void VehicleShowDialog::Init()
{
    UIDialog::Init();
    _btnBack = &BindButton(PATH_BACK);
}

void VehicleShowDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn != _btnBack.get())
        return;
    // Without an audio manager or its UI part the click is silent, and the way back still runs.
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio->rollBack);
    Hide();
    VehicleInfoDialog::Instance()->Show();
    GameConfig::CameraState = GarageCameraState::CarInfoCamera;
    GarageCameraManager::ShowCameraIfPresent();
}
