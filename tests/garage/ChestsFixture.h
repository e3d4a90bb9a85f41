#pragma once
// A run on the shipped assets with the catalogue, a level data made to measure and the progress
// built, the UI root up and one scene's screens bound, for the new-car and chest screens: what the
// player sees is read and tapped through the UI driver.

#include "tests/core/progress/ProgressFixture.h"

#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "ui/UIContent.h"
#include "ui/UIDialog.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace chests {

inline engine::testing::TestRuntimeOptions ShippedAssets()
{
    engine::testing::TestRuntimeOptions options;
#ifdef NITRO_SOURCE_DIR
    options.assetsDir = std::string(NITRO_SOURCE_DIR) + "/assets";
#endif // else the runtime's own: the game's assets
    return options;
}

// Chapters of 6, 10 and 10 levels, numbered across chapters from 1 as the reward table is.
inline std::shared_ptr<LevelData> Levels()
{
    return progresstest::MakeLevelData({6, 10, 10});
}

enum class Scene
{
    Race,
    Garage
};

class GameRun
{
public:
    explicit GameRun(Scene scene, LanguageType language = LanguageType::English) : rt(ShippedAssets())
    {
        rt.store().SetInt(LanguageManager::PLAYER_PREFS_NAME, int(language));
        PlayerPrefsTools::SetIsFirstTutorial(false);
        auto cars = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
        EXPECT_TRUE(cars) << "shipped catalogue";
        CarManager::Instance()->CarConfigSum = cars;
        progress()->curLevelData = Levels();
        progress()->Build();
        LanguageManager::Instance()->ChangeLanguageType(language);
        engine::Assets::RegisterScene("Garage", "Scenes/Garage");
        UIManager::Instance()->Init({});
        if (scene == Scene::Race)
            UIContent::Instance()->BindGameScence({});
        else
            UIContent::Instance()->BindMainScence({});
        rt.Step(3); // the preloads
    }

    GameManagerEX* progress() { return GameManagerEX::Instance(); }
    CarManager* cars() { return CarManager::Instance(); }
    CarConfig& car(int id) { return cars()->GetCarInfo(id); }
    void PlayLevel(int chapter, int level)
    {
        LevelPassData::Instance()->SetCurLevel(progress()->GetLevel(chapter, level));
    }

    // The path of a child of a screen's panel, as the driver finds it.
    std::string PathIn(const UIDialogBase& dialog, const std::string& child) const
    {
        const engine::Transform* panel = dialog.PanelTran();
        return panel ? panel->Path() + "/" + child : child;
    }
    std::string Tap(const UIDialogBase& dialog, const std::string& child) { return ui.Click(PathIn(dialog, child)); }
    std::string TextOf(const UIDialogBase& dialog, const std::string& child) const
    {
        return ui.TextOf(PathIn(dialog, child));
    }
    void Seconds(double seconds) { rt.RunFor(seconds); }

    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};
};

} // namespace chests
