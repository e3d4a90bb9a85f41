// The game from its boot scene in the window: the loading overlay with an English tip over its
// background, then the intro cinematic's road scene with the skip button; a script played in the
// window as it plays headless.

#include "PngImage.h"
#include "RunNitro.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The overlay's background, #1E2440.
constexpr int BG_R = 0x1E, BG_G = 0x24, BG_B = 0x40;

// Runs the built game as a child process for the given number of frames and returns the path of
// the picture it wrote. A failed run only marks the test as failed here; the callers then stop on
// the width of the loaded image.
std::string Shot(int frames, const std::string& name)
{
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-bootwin-" + std::to_string(::getpid()));
    // The data folder goes before the launch, so a save left there cannot change what the game
    // shows from its first frame.
    std::filesystem::remove_all(dir / name);
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / (name + ".png")).string();
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 " + std::string(NITRO_EXECUTABLE) + " --data-dir " +
                                (dir / name).string() + " --frames " + std::to_string(frames) + " --screenshot " +
                                shot + " >/dev/null 2>&1";
    // std::system returns a wait status, not an exit code: WEXITSTATUS means something only once
    // WIFEXITED holds, so a run ended by a signal fails as well.
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    return shot;
}

TEST(BootWindow, ShowsTheLoadingOverlayWithATipAndThenTheIntro)
{
    const PngImage loading = PngImage::Load(Shot(4, "loading"));
    ASSERT_GT(loading.width, 0);
    EXPECT_GT(loading.ShareNear(BG_R, BG_G, BG_B, 8, 0, loading.height), 0.6);
    // The tip: light text in the band under the bar.
    const int bright =
        loading.CountPixels(0, loading.height * 85 / 100, loading.width, loading.height * 95 / 100,
                            [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
    EXPECT_GT(bright, 200);

    const PngImage intro = PngImage::Load(Shot(200, "intro"));
    ASSERT_GT(intro.width, 0);
    EXPECT_LT(intro.ShareNear(BG_R, BG_G, BG_B, 8, 0, intro.height), 0.05) << "the overlay is gone";
}

TEST(BootWindow, AScriptPlaysInTheWindowAsItPlaysHeadless)
{
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-bootwin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "race-start.png").string();
    const std::string script = (dir / "intro-skip.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on disk before either process starts.
    std::ofstream(script) << "3.016 tap IntroCanvas/BtnSkip\n2.5 screenshot " << shot << "\n"
                          << "0.4 tap UICanvas_Top/TutorialPanel/Btn\n";
    const auto run = [&](const std::string& how, const std::string& data) {
        // Both runs start from an emptied data folder of their own; a shared one would let the
        // second run begin with the progress saved by the first, and the outputs would differ.
        std::filesystem::remove_all(dir / data);
        return RunExecutable(how + " --script " + script + " --data-dir " + (dir / data).string());
    };
    // Both runs get the same script and so the same screenshot path. The window goes second, so
    // its picture is the one left if both write the file.
    const Process headless = run("--headless --play", "headless");
    const Process window = run("", "window");
    ASSERT_EQ(headless.status, 0) << headless.err;
    ASSERT_EQ(window.status, 0) << window.err;
    EXPECT_EQ(window.out, headless.out) << "the same screens at the same times, and the same state";
    const PngImage race = PngImage::Load(shot);
    ASSERT_GT(race.width, 0) << "the screenshot line wrote the frame";
    EXPECT_LT(race.ShareNear(BG_R, BG_G, BG_B, 8, 0, race.height), 0.05) << "the race, not the overlay";
}

} // namespace
