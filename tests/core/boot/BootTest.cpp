/*
 * Boots the game on a headless runtime and checks where it ends up: the intro for a new player,
 * the garage for a returning one, or an error page when a catalogue cannot be read. BootRun holds
 * the runtime and the recorded events and saves the store when it is destroyed, which is how one
 * start hands its state to the next. The resolution rule is checked on its own, without a runtime.
 */
#include "tests/core/boot/BootFixture.h"

#include "core/boot/Loading.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "garage/MainDialog.h"
#include "ui/UIManager.h"

#include "engine/backend/headless/UiDriver.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

bool OverlayShown()
{
    return Loading::Instance() && Loading::Instance()->gameObject().activeInHierarchy();
}

struct BootCase
{
    const char* name;
    bool firstTutorialDone;
    const char* scene;
    bool lobbyShown;
    bool overlayAtScene;
};

class BootScenes : public ::testing::TestWithParam<BootCase>
{};

TEST_P(BootScenes, GoesToTheSceneOfTheTutorialStage)
{
    const BootCase& c = GetParam();
    const auto folder = BootFolder(c.name);
    // A save left in the folder would make a first run look like a later one.
    std::filesystem::remove_all(folder);
    BootRun run(folder);
    // A stored 0 marks the tutorial as done, while an absent key means a first run. It is written
    // before RunToScene steps any frame, so that the boot flow finds it.
    if (c.firstTutorialDone)
        run.rt.runtime().store().SetInt("FirstTutorial", 0);
    ASSERT_TRUE(run.RunToScene(c.scene)) << "ended in " << run.Scene();
    EXPECT_EQ(OverlayShown(), c.overlayAtScene);
    EXPECT_EQ(MainDialog::Instance()->IsVisble(), c.lobbyShown);

    // The progress lines of the held-back load count up to 100, and the 0.9 step runs once.
    const std::vector<std::string> progress = run.LogLines("Loading progress:");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "Loading progress:100%");
    // The text before the number is 17 characters long, and stof stops at the percent sign, so the
    // last line reads as 100. The comparison is strict, so a repeated percentage fails too.
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_LT(std::stof(progress[i - 1].substr(17)), std::stof(progress[i].substr(17))) << progress[i];
    EXPECT_EQ(run.LogLines("Almost loaded!").size(), 1u);
    EXPECT_EQ(run.EventCount("FirstOpen"), 1);

    if (c.firstTutorialDone) {
        // The lobby takes the overlay away half a second after it shows.
        run.rt.RunFor(0.45);
        EXPECT_TRUE(OverlayShown());
        // The two waits add up to 0.55 s, so the overlay has to go between 0.45 s and 0.55 s after
        // the scene was reached.
        run.rt.RunFor(0.1);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(PlayerPrefsTools::IsFirstLoadingToGarage());
    } else {
        // The intro plays its cinematic and then opens the tutorial race.
        const std::string race = GameManagerEX::Instance()->curLevelData->tutorialLevel.sceneName();
        ASSERT_TRUE(run.RunToScene(race)) << "ended in " << run.Scene();
        EXPECT_EQ(run.EventCount("WatchVideoOver"), 1);
    }
    EXPECT_EQ(run.rt.log().Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Boot, BootScenes,
                         ::testing::Values(BootCase{"FirstRun", false, "StartIntro", false, true},
                                           BootCase{"LaterRun", true, "Garage", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Boot, SendsTheFirstOpenEventOncePerInstallation)
{
    const auto folder = BootFolder("FirstOpen");
    std::filesystem::remove_all(folder);
    {
        // The inner block ends the first run, whose destructor saves the store, before the second
        // one opens the same folder. Each run has its own event recorder, so the 0 expected below
        // counts the second start alone.
        BootRun first(folder);
        ASSERT_TRUE(first.RunToScene("StartIntro"));
        EXPECT_EQ(first.EventCount("FirstOpen"), 1);
    }
    BootRun second(folder);
    ASSERT_TRUE(second.RunToScene("StartIntro"));
    EXPECT_EQ(second.EventCount("FirstOpen"), 0);
}

TEST(Boot, AFailedCatalogueIsShownWithARetryAndNothingIsBuiltOnIt)
{
    // A copy of the shipped assets whose car catalogue is cut short.
    const auto assets = BootFolder("BadAssets");
    std::filesystem::remove_all(assets);
    std::filesystem::copy(NITRO_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    const auto catalogue = assets / "Data/CarConfigSum.json";
    std::string good;
    {
        std::ifstream in(catalogue);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary that closes at the end of the statement, so the shortened file is
    // completely written before the game starts to read it.
    std::ofstream(catalogue, std::ios::trunc) << good.substr(0, good.size() / 2);

    BootRun run(BootFolder("BadCatalogue"), assets.string());
    run.rt.Step(30);
    ASSERT_TRUE(Loading::IsShowingError());
    engine::testing::UiDriver ui(run.rt);
    EXPECT_NE(ui.TextOf("Loading/ErrorPart/TextError").find(GameConfig::CarConfigSumPath), std::string::npos);
    EXPECT_EQ(run.Scene(), "Boot");
    EXPECT_FALSE(UIManager::Instance()->IsInitialised());
    EXPECT_TRUE(PlayerPrefsTools::IsFirstIn()); // no profile was built

    // Mended on disk, the retry loads it and the boot goes on.
    std::ofstream(catalogue, std::ios::trunc) << good;
    ASSERT_EQ(ui.Click("Loading/ErrorPart/BtnRetry"), "");
    EXPECT_FALSE(Loading::IsShowingError());
    ASSERT_TRUE(run.RunToScene("StartIntro")) << "ended in " << run.Scene();
}

TEST(Boot, TheScreenRuleScalesLargeScreens)
{
    struct Row
    {
        int w, h;
        bool changed;
        int nw, nh;
    };
    // The scale is 0.55 with the fraction cut off: 1080 x 1920 gives 594 x 1056, and 594 x 1056
    // gives 326.7 x 580.8, so 326 x 580. A size that was already scaled can therefore be scaled
    // again. Width and height both have to be large enough: 593 x 1920 is too narrow and 600 x
    // 1000 too low.
    const Row rows[] = {{1080, 1920, true, 594, 1056},
                        {720, 1280, true, 396, 704},
                        {594, 1056, true, 326, 580},
                        {593, 1920, false, 0, 0},
                        {600, 1000, false, 0, 0}};
    for (const Row& r : rows) {
        int w = 0, h = 0;
        EXPECT_EQ(FirstIn::AdjustedResolution(r.w, r.h, w, h), r.changed) << r.w << "x" << r.h;
        if (r.changed)
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(r.nw, r.nh)) << r.w << "x" << r.h;
    }
}

} // namespace
