#include "garage/VehicleInfoDialog.h"

#include "garage/GarageCameraManager.h"
#include "garage/MainDialog.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"

void VehicleInfoDialog::Init()
{
    UIDialog::Init();
    // The stand-in layouts of the tests have no back button.
    if (_panelTran->Find(PATH_BACK))
        _btnBack = &BindButton(PATH_BACK);
}

void VehicleInfoDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!IsVisble() || btn != _btnBack.get())
        return;
    Hide();
    GameConfig::CameraState = GarageCameraState::AnimationCamera;
    GarageCameraManager::ShowCameraIfPresent();
    engine::Runtime::Current().store().SetInt(PlayerPrefsName::IsBackByGarage, 1);
    MainDialog* lobby = MainDialog::Instance();
    lobby->Show();
    if (PlayerPrefsTools::IsFirstStartGameTutorial())
        lobby->pageTo(MainDialog::PAGE_MATCH);
    else
        lobby->PageToGarage();
    CarManager* cars = CarManager::Instance();
    cars->DestroyCar();
    cars->Loadcar(cars->CurUseCarConfig);
    cars->CurShowCarConfig = cars->CurUseCarConfig;
}
