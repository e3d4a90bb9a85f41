#pragma once
// A player past the first race on the game's assets, with the race screens bound and the tutorial
// overlay among them; helpers to choose the level raced and to put every tutorial flag back.

#include "tutorial/TutorialPlayDialog.h"

#include "core/boot/GameScenes.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/RaceOutcome.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <string>

class TutorialScreens
{
public:
    TutorialScreens()
    {
        rt.store().SetInt(LanguageManager::PLAYER_PREFS_NAME, 2);
        CarManager::Instance()->CarConfigSum = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
        progress()->curLevelData = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
        progress()->Build();
        PlayerPrefsTools::SetIsFirstTutorial(false);
        GameScenes::RegisterAll();
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindGameScence({});
        rt.Step(3);
    }

    static GameManagerEX* progress() { return GameManagerEX::Instance(); }
    static TutorialPlayDialog* overlay() { return TutorialPlayDialog::Instance(); }

    std::string Path(const std::string& child) const
    {
        const engine::Transform* panel = overlay()->PanelTran();
        return panel ? panel->Path() + "/" + child : child;
    }
    bool Shown(const std::string& child) const { return ui.IsShown(Path(child)); }
    std::string TextOf(const std::string& child) const { return ui.TextOf(Path(child)); }

    // The frontier and the level about to be raced.
    void Race(int chapter, int level, int frontierLevel = 0)
    {
        progress()->playerData.lastUnlockChapter = chapter;
        progress()->playerData.lastUnlockLevel = frontierLevel ? frontierLevel : level;
        progress()->SetCurLevelChapter(chapter);
        LevelPassData::Instance()->chapterId = chapter;
        LevelPassData::Instance()->SetCurLevel(progress()->GetLevel(chapter, level));
    }

    RaceOutcome Outcome() const
    {
        RaceOutcome race;
        race.raceId = ++_raceId;
        race.level = LevelPassData::Instance()->curLevel();
        race.runTime = 30;
        race.extraTasksMet.assign(race.level.extraTasks.size(), false);
        return race;
    }

    // Every flag and stage of the trigger table back at its default.
    void Disarm()
    {
        PlayerPrefsTools::SetIsFirstTutorial(false);
        PlayerPrefsTools::SetIsCanSynthesisVehicleTutorial(false);
        PlayerPrefsTools::SetIsFirstStartGameTutorial(false);
        PlayerPrefsTools::SetIsFirstGetCoinsTutorial(false);
        PlayerPrefsTools::SetIsAgainSynthesisVehicleTutorial(false);
        PlayerPrefsTools::SetIsAgainMeetJapanTeamTutorial(false);
        PlayerPrefsTools::SetIsFirstUnlockEndlessMode(false);
        rt.store().SetInt("IsVehicleGiftTutorial", 0);
        PlayerPrefsTools::SetPrepareBossLevelTutorial(-1);
        PlayerPrefsTools::SetPassBossJudgeTutorial(-1);
        PlayerPrefsTools::SetIsFirstShowLevelTutorial(true);
        overlay()->tutorialState = TutorialState::normal;
    }

    // The overlay closed and the race going, as between two steps of the tests.
    // Timers still pending from the step before run out first.
    void Reset()
    {
        for (int pass = 0; pass < 2; ++pass) {
            overlay()->Hide();
            engine::Time::SetTimeScale(1.0f);
            rt.RunFor(1.5);
        }
        Disarm();
    }

    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};

private:
    mutable std::uint64_t _raceId = 0;
};
