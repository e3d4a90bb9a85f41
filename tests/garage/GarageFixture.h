#pragma once
// A returning player's game booted into the garage on the shipped assets, its store in a save folder
// so that a second start reads what the first one left, with helpers that open the car detail on a
// car and tap the garage screens by their paths.

#include "garage/GarageCameraManager.h"
#include "garage/MainDialog.h"
#include "garage/UIUpGradeDialog.h"
#include "garage/VehicleInfoDialog.h"

#include "core/boot/GameScenes.h"
#include "core/boot/Loading.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"
#include "engine/platform/FileStore.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

inline std::filesystem::path GarageSaveFolder(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("nitro-garage-" + std::to_string(::getpid()) + "-" + name);
    return dir;
}

class CarDetailRun
{
public:
    // Boots with the tutorial race behind the player; `seed` may add values to the store first.
    // With `videos` the publisher SDK is a fake host (installed before the boot, which reads the
    // platform) whose "gift" video is ready.
    explicit CarDetailRun(const std::filesystem::path& saveFolder,
                       const std::function<void(engine::KeyValueStore&)>& seed = {}, bool videos = false)
    {
        if (videos) {
            host = engine::testing::FakeHost::Install(rt.runtime());
            host->SetVideoReady("gift", true);
        }
        std::filesystem::create_directories(saveFolder);
        rt.runtime().SetStore(std::make_unique<engine::FileStore>(saveFolder / "prefs.json"));
        engine::KeyValueStore& values = store();
        values.SetInt("FirstTutorial", 0);
        if (seed)
            seed(values);
        values.Save();
        GameScenes::RegisterAll();
        rt.runtime().scenes().LoadScene(GameScenes::BOOT_SCENE);
        inGarage = rt.RunUntil(
            [this] {
                const Loading* loading = Loading::Instance();
                return rt.runtime().scenes().ActiveSceneName() == "Garage" && MainDialog::Instance()->IsVisble() &&
                       !(loading && loading->gameObject().activeSelf());
            },
            1200);
        EXPECT_TRUE(inGarage) << "the boot reaches the lobby and takes the loading overlay away";
    }
    ~CarDetailRun() { store().Save(); }

    engine::KeyValueStore& store() { return rt.runtime().store(); }
    GameManagerEX* progress() { return GameManagerEX::Instance(); }
    CarManager* cars() { return CarManager::Instance(); }
    CarConfig& car(int id) { return cars()->GetCarInfo(id); }
    VehicleInfoDialog* detail() { return VehicleInfoDialog::Instance(); }
    UIUpGradeDialog* upgrades() { return UIUpGradeDialog::Instance(); }

    // As a car card does: the car goes on display and its detail opens.
    bool OpenDetail(int carId)
    {
        cars()->CurShowCarConfig = &car(carId);
        MainDialog::Instance()->Hide();
        GameConfig::CameraState = GarageCameraState::CarInfoCamera;
        GarageCameraManager::ShowCameraIfPresent();
        if (detail()->IsVisble())
            detail()->Hide();
        detail()->Show();
        return Settle([this] { return detail()->IsVisble(); });
    }
    // Steps until `done` holds, then a few frames more for the star row; false when it never did.
    bool Settle(const std::function<bool()>& done, int frames = 120)
    {
        const bool ok = rt.RunUntil(done, frames);
        rt.Step(4);
        return ok;
    }

    template <class Dialog> std::string PathIn(const std::string& child)
    {
        const engine::Transform* panel = Dialog::Instance()->PanelTran();
        return panel ? panel->Path() + "/" + child : child;
    }
    template <class Dialog> std::string Tap(const std::string& child) { return ui.Click(PathIn<Dialog>(child)); }
    template <class Dialog> bool Shown(const std::string& child) { return ui.IsShown(PathIn<Dialog>(child)); }
    template <class Dialog> std::string TextOf(const std::string& child) { return ui.TextOf(PathIn<Dialog>(child)); }

    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};
    std::shared_ptr<engine::testing::FakeHost> host;
    bool inGarage = false;
};
