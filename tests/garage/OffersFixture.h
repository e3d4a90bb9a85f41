#pragma once
// The garage scene of the shipped game for the offer screens: the catalogue and level data loaded,
// the progress built, the fake publisher host answering videos on every page, the garage screens
// bound and the scene loaded, and taps by a screen's child path through the UI driver.

#include "core/boot/GameScenes.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace offerstest {

inline constexpr const char* VIDEO_PAGES[] = {"gift", "main", "StarGame", "try"};

inline engine::testing::TestRuntimeOptions EchoOptions()
{
    engine::testing::TestRuntimeOptions o;
    o.echoLog = std::getenv("OFFERS_ECHO") != nullptr;
    return o;
}

struct Garage
{
    engine::testing::TestRuntime rt{EchoOptions()};
    engine::testing::UiDriver ui{rt};
    std::shared_ptr<engine::testing::FakeHost> host;

    explicit Garage(std::unique_ptr<engine::KeyValueStore> store = nullptr)
    {
        if (store)
            rt.runtime().SetStore(std::move(store));
        host = engine::testing::FakeHost::Install(rt.runtime());
        for (const char* page : VIDEO_PAGES)
            host->SetVideoReady(page, true);
        GameScenes::RegisterAll();
        CarManager::Instance()->CarConfigSum = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
        GameManagerEX* progress = GameManagerEX::Instance();
        progress->curLevelData = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
        progress->Build();
        UIManager::Instance()->Init({});
        GameScenes::SwitchTo("Garage");
        rt.Step(10);
    }

    GameManagerEX* progress() { return GameManagerEX::Instance(); }
    CarManager* cars() { return CarManager::Instance(); }
    CarConfig& car(int id) { return cars()->GetCarInfo(id); }
    std::string scene() { return rt.runtime().scenes().ActiveSceneName(); }

    template <class D> static std::string Path(const std::string& child)
    {
        const engine::Transform* panel = D::Instance()->PanelTran();
        return panel ? panel->Path() + (child.empty() ? "" : "/" + child) : child;
    }
    // Empty when the tap reached the child of the screen's panel.
    template <class D> std::string Tap(const std::string& child) { return ui.Click(Path<D>(child)); }
    template <class D> bool Shown(const std::string& child) { return ui.IsShown(Path<D>(child)); }
    template <class D> std::string TextOf(const std::string& child) { return ui.TextOf(Path<D>(child)); }
    template <class D> void Open()
    {
        D::Instance()->Show();
        rt.Step(2);
    }
};

} // namespace offerstest
