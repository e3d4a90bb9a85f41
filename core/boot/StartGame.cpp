/*
 * Chooses the garage's car in Awake and leaves it in CarManager's CurUseCarConfig, from which
 * Start loads the model. The choice must therefore be made before Start runs. OnDisable asks
 * CarManager to destroy the car.
 */
#include "core/boot/StartGame.h"

#include "core/audio/AudioUtility.h"
#include "core/config/GameConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(StartGame);

void StartGame::Fields(engine::Archive& a)
{
    a("audioclip", audioclip);
}

CarConfig* StartGame::OwnedCarInUse()
{
    CarManager* cars = CarManager::Instance();
    if (!cars->CarConfigSum || cars->CarConfigSum->carConfigs.empty())
        return nullptr;
    GameManagerEX* progress = GameManagerEX::Instance();
    const int stored = progress->CurUseVehicle();
    // With car 7 stored but not owned and car 3 first in the owned list, 3 is saved and returned.
    // With an empty list the stored id is used unchanged.
    if (!progress->GetBoughtCar(stored) && !progress->playerData.boughtCars.empty()) {
        const int owned = progress->playerData.boughtCars.front().id;
        engine::Log::Warning("UseVehicle: car " + std::to_string(stored) + " is not owned; using car " +
                             std::to_string(owned));
        progress->SetCurUseVehicle(owned);
        return &cars->GetCarInfo(progress->CurUseVehicle());
    }
    return &cars->GetCarInfo(stored);
}

void StartGame::Awake()
{
    CarManager* cars = CarManager::Instance();
    if (!cars->CarConfigSum)
        return;
    // The tutorial car bypasses the ownership check, so the saved choice is not altered.
    if (PlayerPrefsTools::IsCanSynthesisVehicleTutorial())
        cars->CurUseCarConfig = &cars->CarConfigSum->tutorialCarConfig;
    else
        cars->CurUseCarConfig = OwnedCarInUse();
}

void StartGame::Start()
{
    AudioUtility::PlayMusic(audioclip, 1.0f);
    GameManagerEX* progress = GameManagerEX::Instance();
    // Despite its name, true is the ordinary entry that loads the model. False skips the load once
    // and is set back to true for the next visit.
    if (progress->isBackByDebrisCom) {
        CarManager::Instance()->Loadcar(CarManager::Instance()->CurUseCarConfig);
        GameConfig::CameraState = GarageCameraState::AnimationCamera;
    } else {
        // The return after assembling a car has its model loading and opens its detail screen.
        progress->isBackByDebrisCom = true;
        GameConfig::CameraState = GarageCameraState::CarInfoCamera;
    }
}

void StartGame::OnDisable()
{
    CarManager::Instance()->DestroyCar();
}
