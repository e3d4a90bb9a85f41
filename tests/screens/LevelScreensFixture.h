#pragma once
// The garage's screens on the game's own assets, with the shipped catalogue and level data and a
// profile built as the boot builds it, for the level choice: the carousel, the map and its items.

#include "screens/LevelDailog.h"
#include "screens/RegionDialog.h"
#include "screens/TaskExplainDialog.h"
#include "screens/UIChapteriem.h"

#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class LevelScreens : public ::testing::Test
{
protected:
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};

    void SetUp() override { Boot(rt); }

public:
    // What the boot does before the garage: the data, the profile, the garage's screens.
    static void Boot(engine::testing::TestRuntime& rt)
    {
        PlayerPrefsTools::SetIsFirstTutorial(false);
        CarManager::Instance()->CarConfigSum = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
        GameManagerEX::Instance()->curLevelData = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
        ASSERT_TRUE(CarManager::Instance()->CarConfigSum && GameManagerEX::Instance()->curLevelData);
        GameManagerEX::Instance()->Build();
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindMainScence({});
        rt.Step(5);
    }

protected:
    // The errors logged so far, one a line.
    std::string Errors()
    {
        std::string out;
        for (const engine::LogEntry& e : rt.log().Captured())
            if (e.level == engine::LogLevel::Error)
                out += e.message + "\n";
        return out;
    }

public:
    static GameManagerEX& Progress() { return *GameManagerEX::Instance(); }
    // The frontier at chapter c, level l, with every level before it won (tasks as given).
    static void Frontier(int c, int l, int task1 = 0, int task2 = 0)
    {
        GameManagerEX& p = Progress();
        for (int chapter = 1; chapter <= c; ++chapter) {
            const int last = chapter < c ? p.GetSumLevel(chapter) : l - 1;
            for (int level = 1; level <= last; ++level)
                p.UnlockTaskTarget(chapter, level, task1, task2);
        }
        p.playerData.lastUnlockChapter = c;
        p.playerData.lastUnlockLevel = l;
        // A new profile opens chapter 1 with its unlock pending; these games have played since.
        PlayerPrefsTools::SetIsPlayLevelUnlockAnim(-1);
        p.SetCurLevelChapter(c);
        p.Save();
    }
    static void Language(LanguageType type) { LanguageManager::Instance()->ChangeLanguageType(type); }

    template <class Dialog> static std::string Path(const std::string& child)
    {
        const engine::Transform* panel = Dialog::Instance()->PanelTran();
        return panel ? panel->Path() + "/" + child : child;
    }
    static std::string Card(int chapter, const std::string& child)
    {
        return Path<RegionDialog>(std::string(RegionDialog::PATH_CONTENT) + "/" + CardName(chapter) + "/" + child);
    }
    static std::string CardName(int chapter)
    {
        const auto& cards = RegionDialog::Instance()->chapteritemList;
        if (chapter < 1 || chapter > int(cards.size()) || !cards[std::size_t(chapter - 1)])
            return "(no card)";
        return cards[std::size_t(chapter - 1)]->gameObject().name;
    }
    static std::string Item(int chapter, int level, const std::string& child = "")
    {
        return Path<LevelDailog>("MiddlePart/Scroll View/Viewport/Content/MiddlePart/Region" + std::to_string(chapter) +
                                 "/LevelItem" + std::to_string(level) + (child.empty() ? "" : "/" + child));
    }
};
