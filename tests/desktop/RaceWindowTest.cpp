// The game's executable racing in the window: a chapter-1 race played by the autopilot or an input
// file, or the tutorial with its overlay, gives the headless race's state hash and a screenshot with
// the road in it; without a display or with window options that cannot work it stops with status 2.

#include "PngImage.h"
#include "RunNitro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// The shipped road's asphalt.
constexpr int ROAD_R = 0x3A, ROAD_G = 0x3D, ROAD_B = 0x42;

// Share of the pixels in rows [y0, y1) that show the colour under some light: within `tolerance` on
// every channel of the colour scaled to the pixel's brightness (from 0.4 to 2 times its own).
double ShareLitLike(const PngImage& image, int r, int g, int b, int tolerance, int y0, int y1)
{
    std::size_t near = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x, ++total) {
            const unsigned char* p = image.At(x, y);
            const double k = double(p[0] + p[1] + p[2]) / double(r + g + b);
            near += k >= 0.4 && k <= 2.0 && std::abs(p[0] - k * r) <= tolerance &&
                    std::abs(p[1] - k * g) <= tolerance && std::abs(p[2] - k * b) <= tolerance;
        }
    return total ? double(near) / double(total) : 0.0;
}

// Share of the pixels in rows [y0, y1) with a strong colour: the road, its rails and the buildings are
// greys, the cars are painted.
double SharePainted(const PngImage& image, int y0, int y1)
{
    std::size_t painted = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x, ++total) {
            const unsigned char* p = image.At(x, y);
            painted += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
        }
    return total ? double(painted) / double(total) : 0.0;
}

nlohmann::json ResultLine(const Process& p)
{
    const std::string prefix = "result ";
    const auto at = p.out.rfind(prefix);
    if (at == std::string::npos)
        return {};
    return nlohmann::json::parse(p.out.substr(at + prefix.size()), nullptr, false);
}

TEST(RaceWindow, AWindowedRaceMatchesTheHeadlessOneAndItsScreenshotShowsTheRoad)
{
    struct Row
    {
        const char* name;
        std::string args;
        int frames;
    };
    const Row rows[] = {
        {"autopilot", "--race 1-1 --autopilot --seed 3", 300},
        {"input file", "--race 1-1 --input " + RunnerData("1-1-win.txt"), 600},
        // With the tutorial overlay's explain pop-up drawn over the race.
        {"tutorial", "--race tutorial --input " + RunnerData("tutorial-win.txt"), 300},
    };
    const std::string shot = "race-window.png";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(shot);
        const std::string frames = " --frames " + std::to_string(row.frames);
        const Process windowed = RunExecutable(row.args + frames + " --screenshot " + shot);
        const Process headless = RunExecutable("--headless " + row.args + frames);
        ASSERT_EQ(windowed.status, 1) << windowed.err; // the race goes on after these frames
        ASSERT_EQ(headless.status, 1) << headless.err;
        const nlohmann::json w = ResultLine(windowed), h = ResultLine(headless);
        ASSERT_TRUE(w.is_object()) << windowed.out;
        ASSERT_TRUE(h.is_object()) << headless.out;
        EXPECT_EQ(w["frames"], row.frames);
        EXPECT_EQ(w["stateHash"], h["stateHash"]);
        EXPECT_EQ(w, h);
        const auto timing = windowed.err.find("frame time: median");
        ASSERT_NE(timing, std::string::npos) << windowed.err;
        std::cout << row.name << ": " << windowed.err.substr(timing);

        const PngImage image = PngImage::Load(shot);
        ASSERT_GT(image.width, 0) << "no screenshot";
        EXPECT_GT(image.LumaVariance(), 100.0) << "the picture is nearly flat";
        EXPECT_GT(ShareLitLike(image, ROAD_R, ROAD_G, ROAD_B, 8, image.height / 2, image.height), 0.3)
            << "the road's colour should fill much of the lower half";
        EXPECT_GT(SharePainted(image, image.height / 2, image.height), 0.02) << "no car in the lower half";
    }
}

TEST(RaceWindow, WindowOptionsThatCannotWorkStopWithStatus2)
{
    struct Row
    {
        const char* name;
        std::string args;
        std::string environment;
        std::vector<std::string> said;
    };
    const Row rows[] = {
        {"no display",
         "--race 1-1 --frames 3",
         "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         {"no display", "--headless"}},
        {"screenshot headless", "--headless --race 1-1 --frames 3 --screenshot x.png", "", {"leave out --headless"}},
        {"no frame count", "--race 1-1 --frames 0", "", {"--frames '0'"}},
        {"frames and seconds", "--race 1-1 --frames 3 --max-seconds 2", "", {"exclude each other"}},
        {"screenshot without a file", "--race 1-1 --screenshot", "", {"--screenshot needs a value"}},
        {"window size not a size", "--race 1-1 --frames 2 --window-size 540", "", {"--window-size '540'"}},
        {"window size too big", "--race 1-1 --frames 2 --window-size 20000x10", "", {"1 to 8192"}},
        {"window size headless",
         "--headless --race 1-1 --frames 2 --window-size 540x960",
         "",
         {"leave out --headless"}},
        {"series without a file", "--race 1-1 --frames 2 --screenshot-every 5", "", {"needs --screenshot FILE"}},
        {"series every zero", "--race 1-1 --frames 2 --screenshot x.png --screenshot-every 0", "", {"'0'"}},
        {"unwritable screenshot",
         "--race 1-1 --frames 2 --screenshot /nonexistent/shot.png",
         "",
         {"/nonexistent/shot.png"}},
    };
    for (const Row& row : rows) {
        const Process p = RunExecutable(row.args, row.environment);
        EXPECT_EQ(p.status, 2) << row.name << "\n" << p.err;
        for (const std::string& text : row.said)
            EXPECT_NE(p.err.find(text), std::string::npos) << row.name << ": " << p.err;
    }
}

} // namespace
