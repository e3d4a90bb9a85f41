// The race HUD and its pop-ups in a real window, in English and in Chinese: a Distance, a Race and a
// Checkpoint level under the autopilot, the pause screen opened by its button and the continue offer
// after a fatal crash with the fake publisher host. Each screenshot is checked for its parts by pixels
// and kept (hud-*.png in the working folder) for a look.

#include "PngImage.h"

#include "devtools/RaceRunner.h"
#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "screens/GamePlayDialog.h"
#include "screens/PauseDialog.h"
#include "screens/RebirthDialog.h"

#include "core/config/LanguageManager.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <sstream>
#include <string>

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

struct Shot
{
    const char* level;
    const char* what; // "hud", "pause" or "continue"
};

// Races `shot.level` in the window until the HUD has been up a while, opens the pop-up asked for and
// writes the last frame to `file`.
void TakeShot(const Shot& shot, LanguageType language, const std::string& file)
{
    RaceRunOptions options;
    options.level = shot.level;
    options.autopilot = true;
    options.maxSeconds = 60.0;
    RaceRunner runner(options);
    std::ostringstream err;
    ASSERT_EQ(runner.Begin(err), RaceRunner::EXIT_ENDED) << err.str();
    LanguageManager::Instance()->ChangeLanguageType(language);
    std::shared_ptr<engine::testing::FakeHost> host;
    if (std::string(shot.what) == "continue") {
        host = engine::testing::FakeHost::Install(runner.runtime());
        host->SetVideoReady("gift", true);
    }
    int playingFrames = 0;
    bool opened = false;
    engine::WindowedOptions window;
    window.width = WIDTH;
    window.height = HEIGHT;
    window.frames = 900;
    window.realTime = false;
    window.screenshotPath = file;
    window.step = [&] {
        const bool more = runner.Step();
        GameManager* race = GameManager::instance.get();
        if (race && race->gameState() == GameState::Playing && GamePlayDialog::Instance()->IsVisble())
            ++playingFrames;
        if (playingFrames == 150 && !opened) {
            opened = true;
            if (std::string(shot.what) == "pause") {
                const std::string path =
                    GamePlayDialog::Instance()->PanelTran()->Path() + "/" + GamePlayDialog::PATH_PAUSE;
                EXPECT_EQ(runner.ui().ScheduleClick(path), "");
            } else if (std::string(shot.what) == "continue") {
                PlayerCarController::instance->Damage(0, 0.0f, DamageSource::Normal);
            }
        }
        // A few frames after the pop-up opened (the offer's ring has started), or the HUD alone.
        return more && !(opened && ++playingFrames > 210);
    };
    ASSERT_EQ(engine::RunWindowed(runner.runtime(), window).error, "");
    if (std::string(shot.what) == "pause")
        EXPECT_TRUE(PauseDialog::Instance()->IsVisble());
    if (std::string(shot.what) == "continue")
        EXPECT_TRUE(RebirthDialog::Instance()->IsVisble());
}

} // namespace

TEST(HudWindow, TheHudAndItsPopUpsReadInEnglishAndChinese)
{
    struct Language
    {
        const char* tag;
        LanguageType type;
    };
    const Shot shots[] = {{"1-1", "hud"}, {"1-6", "hud"}, {"1-4", "hud"}, {"1-1", "pause"}, {"1-3", "continue"}};
    // Chinese: the levels with the most text.
    const Shot chinese[] = {{"1-6", "hud"}, {"1-4", "hud"}, {"1-1", "pause"}, {"1-3", "continue"}};
    auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    auto purple = [](const unsigned char* p) { return p[0] > 130 && p[1] < 90 && p[2] > 200; };
    auto blue = [](const unsigned char* p) { return p[0] < 120 && p[1] > 120 && p[2] > 220; };
    auto green = [](const unsigned char* p) { return p[0] < 140 && p[1] > 170 && p[2] < 130; };
    for (const Language language : {Language{"en", LanguageType::English}, Language{"zh", LanguageType::Chinese}})
        for (const Shot& shot :
             language.type == LanguageType::English ? std::span<const Shot>(shots) : std::span<const Shot>(chinese)) {
            const std::string file = std::string("hud-") + shot.what + "-" + shot.level + "-" + language.tag + ".png";
            SCOPED_TRACE(file);
            TakeShot(shot, language.type, file);
            const PngImage image = PngImage::Load(file);
            ASSERT_EQ(image.width, WIDTH);
            ASSERT_EQ(image.height, HEIGHT);
            // At half scale: the pause button top right, the clock top centre (not in a Race level).
            if (std::string(shot.what) == "hud")
                EXPECT_GT(image.CountPixels(450, 10, 525, 90, blue), 800) << "the pause button";
            if (std::string(shot.level) != "1-6" && std::string(shot.what) == "hud") {
                EXPECT_GT(image.CountPixels(190, 20, 350, 80, purple), 2000) << "the clock's plate";
                EXPECT_GT(image.CountPixels(190, 20, 350, 80, light), 100) << "the clock's digits";
            }
            if (std::string(shot.what) != "hud")
                EXPECT_GT(image.CountPixels(100, 600, 440, 800, green), 3000) << "the pop-up's green button";
        }
}
