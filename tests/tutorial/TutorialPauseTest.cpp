// The tutorial's pause of the race: whatever ends the step that froze the race (its sequence, the
// overlay hiding, the screens torn down for a scene switch, an explain item that cannot be loaded)
// lets the race go on, while a pause that is not the tutorial's own is left alone.

#include "tests/tutorial/TutorialScreens.h"

#include "ui/UIManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

TEST(TutorialPause, ThePauseOfALevelStartStoryEndsWithTheOverlayOrItsPanel)
{
    struct Row
    {
        const char* name;
        std::function<void()> end;
    };
    const Row rows[] = {
        {"the overlay hides", [] { TutorialPlayDialog::Instance()->Hide(); }},
        {"the screens are torn down for a scene switch", [] { UIManager::Instance()->Destroy(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TutorialScreens screens;
        // The first boss of chapter 1: a second into the race the story freezes it.
        screens.Race(1, 6);
        ASSERT_TRUE(screens.overlay()->ShowTutorial());
        screens.rt.RunFor(1.1);
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        row.end();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST(TutorialPause, APauseThatIsNotTheTutorialsOwnOutlivesTheOverlay)
{
    TutorialScreens screens;
    screens.overlay()->Show();
    screens.rt.Step();
    // The race's own pause screen froze it.
    engine::Time::SetTimeScale(0.0f);
    screens.overlay()->Hide();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST(TutorialPause, AnExplainItemThatCannotBeLoadedLetsTheFrozenRaceGoOn)
{
    // The race fixture's assets have no explain items.
    engine::testing::TestRuntime rt({.assetsDir = std::string(NITRO_SOURCE_DIR) + "/tests/data/race"});
    TutorialPlayDialog* overlay = TutorialPlayDialog::Instance();
    bool closed = false;
    overlay->SetExplainPopupTutorial(TutorialExplainPopupType::ExplainItem_SpeedRace, [&] { closed = true; });
    float lowest = 1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        rt.Step();
        lowest = std::min(lowest, engine::Time::timeScale());
    }
    EXPECT_EQ(lowest, 0.0f) << "the race froze for the pop-up";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "and went on when it could not come";
    EXPECT_FALSE(overlay->IsVisble());
    EXPECT_FALSE(closed) << "a pop-up never shown is never closed";
    EXPECT_TRUE(rt.log().Contains("ExplainItem_SpeedRace", engine::LogLevel::Error));
}
