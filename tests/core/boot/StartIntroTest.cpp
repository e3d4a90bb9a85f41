#include "tests/core/boot/BootFixture.h"

#include "core/boot/Loading.h"
#include "core/boot/StartIntro.h"
#include "core/config/LevelData.h"
#include "core/progress/GameManagerEX.h"

#include "engine/backend/headless/UiDriver.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace {

// A first run booted up to its intro scene.
struct Intro
{
    Intro() : run(Folder())
    {
        EXPECT_TRUE(run.RunToScene("StartIntro"));
        run.rt.Step();
        intro = engine::SceneObject::Find("Intro")->GetComponent<StartIntro>();
    }
    static std::filesystem::path Folder()
    {
        auto folder = BootFolder("Intro");
        std::filesystem::remove_all(folder);
        return folder;
    }
    std::string TutorialScene() { return GameManagerEX::Instance()->curLevelData->tutorialLevel.sceneName(); }

    BootRun run;
    StartIntro* intro = nullptr;
};

TEST(StartIntro, OffersTheSkipButtonTwoSecondsIntoTheCinematic)
{
    Intro i;
    ASSERT_NE(i.intro, nullptr);
    engine::testing::UiDriver ui(i.run.rt);
    // The road and the car come first; the overlay goes once the car stands.
    ASSERT_TRUE(i.run.rt.RunUntil([&] { return !Loading::Instance()->gameObject().activeSelf(); }, 300));
    EXPECT_NE(engine::SceneObject::Find("Intro/ShowCar5"), nullptr);
    i.run.rt.RunFor(1.9);
    EXPECT_FALSE(ui.IsShown("IntroCanvas/BtnSkip"));
    i.run.rt.RunFor(0.15);
    EXPECT_TRUE(ui.IsShown("IntroCanvas/BtnSkip"));
    EXPECT_EQ(ui.TextOf("IntroCanvas/BtnSkip/Text"), "Skip");

    ASSERT_EQ(ui.Click("IntroCanvas/BtnSkip"), "");
    EXPECT_TRUE(Loading::Instance()->gameObject().activeSelf());
    ASSERT_TRUE(i.run.RunToScene(i.TutorialScene()));
}

TEST(StartIntro, SkipAndTheClipEndStartTheTutorialRaceOnce)
{
    Intro i;
    ASSERT_NE(i.intro, nullptr);
    const int loads = i.run.EventCount("EndLoading");
    i.intro->Skip();
    i.intro->gameObject().SendMessage("StartTutorial");
    i.intro->StartTutorial();
    EXPECT_EQ(i.run.EventCount("WatchVideoOver"), 1);
    ASSERT_TRUE(i.run.RunToScene(i.TutorialScene()));
    // One load: the race scene is not built over again.
    i.run.rt.Step(5);
    EXPECT_EQ(i.run.EventCount("EndLoading"), loads + 1);
}

TEST(StartIntro, AnIntroThatCannotPlayStartsTheTutorialRace)
{
    Intro i;
    ASSERT_NE(i.intro, nullptr);
    // A second intro without its road builder, as a broken scene would have it.
    engine::SceneObject* broken = engine::SceneObject::Create("BrokenIntro");
    broken->AddComponent<StartIntro>();
    i.run.rt.Step();
    EXPECT_EQ(i.run.LogLines("cannot play: it has no road builder").size(), 1u);
    ASSERT_TRUE(i.run.RunToScene(i.TutorialScene()));
}

} // namespace
