#pragma once
// A returning player's game from the boot scene to the garage's lobby on the shipped assets, its
// store in a fresh save folder, with the fake publisher host and the analytics lines at hand; and
// the ways the tests open the screens before a race and step through them.

#include "tests/core/boot/BootFixture.h"

#include "core/boot/Loading.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "garage/MainDialog.h"

#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class GarageRun
{
public:
    // `language`: 1 Chinese, 2 English.
    explicit GarageRun(const std::string& name, int language = 2) : _folder(Fresh(name)), run(_folder), ui(run.rt)
    {
        run.rt.runtime().store().SetInt("FirstTutorial", 0);
        host = engine::testing::FakeHost::Install(run.rt.runtime());
        run.rt.runtime().scenes().sceneLoaded.Subscribe(
            [this](engine::Scene& scene) { scenes.push_back(scene.name()); });
        ready = run.RunToScene("Garage") && Until([] {
                    return MainDialog::Instance()->IsVisble() &&
                           !(Loading::Instance() && Loading::Instance()->gameObject().activeInHierarchy());
                });
        LanguageManager::Instance()->ChangeLanguageType(LanguageType(language));
        // As after the first race: the first car owned and in use, the oil full.
        CarManager* cars = CarManager::Instance();
        if (ready && cars->CarConfigSum) {
            progress().Buy(cars->GetCarInfo(1));
            progress().SetCurUseVehicle(1);
            cars->CurUseCarConfig = &cars->GetCarInfo(1);
            progress().SetEnergy(10);
        }
    }
    ~GarageRun()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    bool Until(const std::function<bool()>& done, int frames = 600) { return run.rt.RunUntil(done, frames); }
    void Seconds(double seconds) { run.rt.RunFor(seconds); }
    GameManagerEX& progress() { return *GameManagerEX::Instance(); }

    // Makes chapter/level the chosen level, as a level map item does.
    void Choose(int chapter, int level)
    {
        progress().SetCurLevelChapter(chapter);
        LevelPassData::Instance()->chapterId = chapter;
        LevelPassData::Instance()->SetCurLevel(progress().GetLevel(chapter, level));
    }
    // The errors and warnings logged so far, one a line.
    std::string Problems()
    {
        std::string out;
        for (const engine::LogEntry& e : run.rt.log().Captured())
            if (e.level >= engine::LogLevel::Warning)
                out += e.message + "\n";
        return out;
    }
    int Events(const std::string& line) const { return run.EventCount(line); }
    int RaceLoads(const std::string& scene) const { return int(std::count(scenes.begin(), scenes.end(), scene)); }

private:
    static std::filesystem::path Fresh(const std::string& name)
    {
        auto folder = BootFolder("garage-" + name);
        std::filesystem::remove_all(folder);
        return folder;
    }

    std::filesystem::path _folder;

public:
    BootRun run;
    engine::testing::UiDriver ui;
    std::shared_ptr<engine::testing::FakeHost> host;
    std::vector<std::string> scenes;
    bool ready = false;
};
