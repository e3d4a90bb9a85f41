// What a race looks like in the window, read from its screenshots: the player's car whole on screen
// in every lane, nitro flames behind it, a crash burst that keeps its colour in the greyed death
// view, and ground (never sky) below the horizon on a bendy road.

#include "PngImage.h"
#include "RunNitro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Player1's paint, and the skies of the shipped scenes these tests race in.
constexpr int PAINT[3] = {0xFF, 0x5A, 0x1F};
constexpr int DESERT_DAY_SKY[3] = {0xA9, 0xD2, 0xF2};

// The colour under some light: within `tolerance` on every channel of the colour scaled to the
// pixel's brightness (from 0.4 to 2 times its own).
bool LitLike(const unsigned char* p, const int (&c)[3], int tolerance)
{
    const double k = double(p[0] + p[1] + p[2]) / double(c[0] + c[1] + c[2]);
    return k >= 0.4 && k <= 2.0 && std::abs(p[0] - k * c[0]) <= tolerance && std::abs(p[1] - k * c[1]) <= tolerance &&
           std::abs(p[2] - k * c[2]) <= tolerance;
}

// Additive fire: bright red, strong green, little blue.
bool FlameLike(const unsigned char* p)
{
    return p[0] > 235 && p[1] > 150 && p[2] < 170 && p[1] < p[0];
}

// The crash flash: warm yellow to orange, far from any grey.
bool BurstLike(const unsigned char* p)
{
    return p[0] > 200 && p[1] > 120 && p[2] < 110 && p[0] - p[2] > 120;
}

bool Grey(const unsigned char* p)
{
    return std::abs(p[0] - p[1]) <= 4 && std::abs(p[1] - p[2]) <= 4;
}

struct Region
{
    int count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1; // rows from the top of the picture
};

Region PaintRegion(const PngImage& image)
{
    Region r;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (LitLike(image.At(x, y), PAINT, 24)) {
                ++r.count;
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x);
                r.top = std::min(r.top, y);
                r.bottom = std::max(r.bottom, y);
            }
    return r;
}

std::string TempPath(const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-looks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::string WriteInput(const std::string& name, const std::string& lines)
{
    const std::string path = TempPath(name);
    std::ofstream(path) << lines;
    return path;
}

TEST(RaceLooks, ThePlayersPaintCoversACarSizedRegionInsideTheScreenInEveryLane)
{
    struct Row
    {
        int lane;
        const char* swipes; // from the start lane, 1
    };
    const Row rows[] = {{0, "1.0 left\n"}, {1, ""}, {2, "1.0 right\n"}, {3, "1.0 right\n1.8 right\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE("lane " + std::to_string(row.lane));
        const std::string input = WriteInput("lane" + std::to_string(row.lane) + ".txt", row.swipes);
        // The race clock starts after the intro, about 270 frames in: this is some 4 s into the race.
        const std::string shot = TempPath("lane.png");
        std::filesystem::remove(shot);
        const Process p = RunExecutable("--race 1-1 --input " + input + " --frames 510 --screenshot " + shot);
        ASSERT_EQ(p.status, 1) << p.err;
        const PngImage image = PngImage::Load(shot);
        ASSERT_GT(image.width, 0);
        const Region paint = PaintRegion(image);
        const double share = double(paint.count) / double(image.width * image.height);
        // A car ahead of and below the camera: about a hundredth of the picture is its lit paint (the
        // rest is glass, lamps and shade), whole, below the top third.
        EXPECT_GT(share, 0.005);
        EXPECT_LT(share, 0.2);
        EXPECT_GT(paint.left, 2);
        EXPECT_LT(paint.right, image.width - 3);
        EXPECT_GT(paint.top, image.height / 3);
        EXPECT_LT(paint.bottom, image.height - 3);
        EXPECT_GT(paint.right - paint.left, image.width / 6) << "the car looks too narrow";
    }
}

TEST(RaceLooks, NitroBurnsBehindTheCarAndNothingBurnsWithoutIt)
{
    struct Row
    {
        const char* name;
        int frames;
        bool nitro;
    };
    // The winning input of 1-2 is on nitro at frame 1800 and not yet at frame 420.
    const Row rows[] = {{"nitro on", 1800, true}, {"nitro off", 420, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string shot = TempPath("nitro.png");
        std::filesystem::remove(shot);
        const Process p = RunExecutable("--race 1-2 --input " + RunnerData("1-2-win.txt") + " --frames " +
                                        std::to_string(row.frames) + " --screenshot " + shot);
        ASSERT_EQ(p.status, 1) << p.err;
        const PngImage image = PngImage::Load(shot);
        ASSERT_GT(image.width, 0);
        const Region paint = PaintRegion(image);
        ASSERT_GT(paint.count, 0) << "no car";
        // Behind the car is below it on the screen: from its lower third down, across its width.
        const int y0 = paint.bottom - (paint.bottom - paint.top) / 3;
        const int y1 = std::min(image.height, paint.bottom + (paint.bottom - paint.top));
        const int flames = image.CountPixels(paint.left, y0, paint.right + 1, y1, FlameLike);
        // Without nitro only a spark or a coin shows these colours there.
        if (row.nitro)
            EXPECT_GT(flames, 500);
        else
            EXPECT_LT(flames, 150);
    }
}

TEST(RaceLooks, TheCrashBurstKeepsItsColoursInTheGreyedDeathView)
{
    // The recorded crash of 1-1 ends the race on its last frame, the one the car dies in.
    const std::string shot = TempPath("crash.png");
    std::filesystem::remove(shot);
    const Process p =
        RunExecutable("--race 1-1 --input " + RunnerData("1-1-crash.txt") + " --frames 1200 --screenshot " + shot);
    ASSERT_EQ(p.status, 0) << p.err; // a race that ended, lost
    ASSERT_NE(p.out.find("\"reason\":\"crash\""), std::string::npos) << p.out;
    const PngImage image = PngImage::Load(shot);
    ASSERT_GT(image.width, 0);
    const int w = image.width, h = image.height;
    // The death view: the picture has lost its colour, sky and buildings in the top third too.
    EXPECT_GT(image.CountPixels(0, 0, w, h / 3, Grey), w * (h / 3) * 9 / 10);
    // Around the car, in the middle of the lower half, the burst shows in its own colours.
    EXPECT_GT(image.CountPixels(w / 4, h / 3, w * 3 / 4, h * 3 / 4, BurstLike), w * h / 100);
}

TEST(RaceLooks, NoFrameOfABendyRaceShowsSkyBelowTheHorizon)
{
    // The camera looks 12 degrees down with a vertical field of view of 58 to 70 degrees: the
    // horizon is at most this far down the picture.
    const double lowestHorizon = 0.5 - 0.5 * std::tan(12.0 * M_PI / 180.0) / std::tan(35.0 * M_PI / 180.0);
    const std::string shot = TempPath("bend.png");
    const Process p =
        RunExecutable("--race 3-1 --autopilot --frames 3600 --screenshot " + shot + " --screenshot-every 30");
    ASSERT_TRUE(p.status == 0 || p.status == 1) << p.err;
    int checked = 0;
    for (int frame = 300; frame < 3600; frame += 30) {
        char name[32];
        std::snprintf(name, sizeof name, "bend-%06d.png", frame);
        const std::string path = TempPath(name);
        if (!std::filesystem::exists(path))
            break; // the race ended
        const PngImage image = PngImage::Load(path);
        ASSERT_GT(image.width, 0);
        const int x = image.width / 2;
        int skyRows = 0;
        // Down to the car: below it its effects may take any colour, the sky's too.
        for (int y = int(std::ceil(lowestHorizon * image.height)) + 6; y < image.height * 3 / 4; ++y) {
            const unsigned char* c = image.At(x, y);
            skyRows += std::abs(c[0] - DESERT_DAY_SKY[0]) <= 6 && std::abs(c[1] - DESERT_DAY_SKY[1]) <= 6 &&
                       std::abs(c[2] - DESERT_DAY_SKY[2]) <= 6;
        }
        EXPECT_EQ(skyRows, 0) << "frame " << frame;
        ++checked;
    }
    EXPECT_GT(checked, 60) << "the race should run most of a minute";
}

} // namespace
