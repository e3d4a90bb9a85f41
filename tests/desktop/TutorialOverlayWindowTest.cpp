// The tutorial overlay in a real window: the first line of the first race drawn by the UI renderer in
// English and in Chinese, checked by pixels, and a mouse click in the window that reaches the click
// catcher and advances the story.

#include "PngImage.h"

#include "tests/ui/RaceScreens.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/config/LanguageManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/runtime/Runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The first line is up and takes its tap: the overlay opened, 2 s later the line, 0.5 s later its tap.
void SpeakTheFirstLine(TestRuntime& rt, LanguageType language)
{
    LanguageManager::Instance()->ChangeLanguageType(language);
    PlayerPrefsTools::SetIsFirstTutorial(true);
    BindRaceScreens();
    rt.Step();
    TutorialPlayDialog::Instance()->ShowTutorial(1);
    rt.RunFor(2.6);
}

WindowedOptions Window(int frames)
{
    WindowedOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.frames = frames;
    options.realTime = false;
    options.sound = false; // drawing only
    return options;
}

void PushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

} // namespace

TEST(TutorialOverlayWindow, TheFirstLineReadsInEnglishAndChinese)
{
    struct Row
    {
        const char* name;
        LanguageType language;
        const char* shot;
    };
    for (const Row row : {Row{"English", LanguageType::English, "tutorial-line-en.png"},
                          Row{"Chinese", LanguageType::Chinese, "tutorial-line-zh.png"}}) {
        SCOPED_TRACE(row.name);
        TestRuntime rt;
        SpeakTheFirstLine(rt, row.language);
        WindowedOptions options = Window(3);
        options.screenshotPath = row.shot;
        ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");

        const PngImage image = PngImage::Load(row.shot);
        ASSERT_EQ(image.width, WIDTH);
        ASSERT_EQ(image.height, HEIGHT);
        auto light = [](const unsigned char* p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; };
        auto dark = [](const unsigned char* p) { return p[0] < 90 && p[1] < 100 && p[2] < 140; };
        auto orange = [](const unsigned char* p) { return p[0] > 200 && p[1] > 90 && p[1] < 210 && p[2] < 110; };
        auto gold = [](const unsigned char* p) { return p[0] > 200 && p[1] > 180 && p[2] < 170; };
        // The canvas is 1080x1920 at half scale: the dialogue box spans x 15..525, y 740..940 from the
        // top, the speaker's name tag sits on its upper edge and the portrait stands on its left.
        EXPECT_TRUE(dark(image.At(30, 930))) << "the dialogue box";
        EXPECT_GT(image.CountPixels(40, 785, 500, 900, light), 250) << "the line's text in the box";
        EXPECT_GT(image.CountPixels(180, 725, 370, 755, orange), 1000) << "the name tag";
        EXPECT_GT(image.CountPixels(180, 728, 370, 752, light), 40) << "the speaker's name";
        EXPECT_GT(image.CountPixels(25, 600, 165, 740, orange), 3000) << "Corra's portrait";
        EXPECT_GT(image.CountPixels(200, 885, 500, 925, gold), 40) << "the tap hint";
    }
}

TEST(TutorialOverlayWindow, AMouseClickInTheWindowReachesTheClickCatcher)
{
    TestRuntime rt;
    SpeakTheFirstLine(rt, LanguageType::English);
    ASSERT_EQ(TutorialPlayDialog::Instance()->tutorialState, TutorialState::stageOneSpeakOneAfter);
    int frame = 0;
    WindowedOptions options = Window(40);
    options.step = [&] {
        // Pressed and released over the road, far from the dialogue box: the catcher spans the screen.
        if (frame == 2)
            PushMouseButton(SDL_MOUSEBUTTONDOWN, WIDTH / 2, HEIGHT / 3);
        if (frame == 4)
            PushMouseButton(SDL_MOUSEBUTTONUP, WIDTH / 2, HEIGHT / 3);
        ++frame;
        rt.runtime().Frame(WindowedOptions::FRAME_TIME);
        return true;
    };
    ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
    EXPECT_EQ(TutorialPlayDialog::Instance()->tutorialState, TutorialState::stageOneSpeakTwoAfter)
        << "the click took the line's tap and the next line has appeared";
}
