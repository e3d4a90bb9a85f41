/*
 * Draws small scenes in a real window and checks the saved pictures by colour: shares of an area,
 * counts of pixels and the mean column of the road. The drawing tests build a runtime and the
 * desktop scene, change one thing in it, run a few fixed frames through RunWindowed and load the
 * file it wrote. Another test compares a windowed run with a headless one bit for bit. The last
 * tests use DesktopWindow directly, for mouse input turned into touches and for the errors when no
 * display or no suitable driver is found.
 */
#include "DesktopScene.h"
#include "PngImage.h"

#include "engine/backend/desktop/DesktopWindow.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldBend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

using namespace engine;

namespace {

// Row bands and shares below follow from this size, but plain pixel counts and column shifts, such
// as 300 gold pixels or 15 columns, do not: check them again if it changes.
constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

// Time is not taken from the clock, so the same number of frames gives the same moment of the
// scene on a slow machine and a fast one.
WindowedOptions ShotOptions(const std::string& path, int frames)
{
    WindowedOptions o;
    o.width = WIDTH;
    o.height = HEIGHT;
    o.frames = frames;
    o.screenshotPath = path;
    o.realTime = false;
    o.sound = false; // drawing only
    return o;
}

// Takes its own copy, so sorting leaves the caller's order alone. With 120 values, 0.5 picks index
// 60 and 0.99 picks index 118 (118.8 cut down); the minimum keeps p = 1 on the last value. The
// list must not be empty.
double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

TEST(DesktopRender, DrawsTheRoadTheCarAndTheSky)
{
    engine::testing::TestRuntime rt;
    BuildDesktopScene(rt.runtime());
    WindowedResult result = RunWindowed(rt.runtime(), ShotOptions("desktop-scene.png", 120));
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.frames, 120);
    // Printed and not checked, because frame times depend on the machine and its display.
    std::cout << "frame time under this display: median " << Percentile(result.frameMs, 0.5) << " ms, 99th percentile "
              << Percentile(result.frameMs, 0.99) << " ms\n";

    PngImage image = PngImage::Load("desktop-scene.png");
    ASSERT_EQ(image.width, WIDTH);
    ASSERT_EQ(image.height, HEIGHT);
    EXPECT_GT(image.LumaVariance(), 300.0) << "the picture is nearly flat";
    EXPECT_GT(image.ShareNear(ROAD_RGB.r, ROAD_RGB.g, ROAD_RGB.b, 6, HEIGHT / 2, HEIGHT), 0.3)
        << "the road's colour should fill much of the lower half";
    EXPECT_GT(image.ShareNear(CAR_RGB.r, CAR_RGB.g, CAR_RGB.b, 8, 0, HEIGHT), 0.002) << "the car's roof is missing";
    // The band is the top 60 of the 480 rows, and nine tenths of it must be within 6 of the sky's
    // colour.
    EXPECT_GT(image.ShareNear(140, 191, 242, 6, 0, HEIGHT / 8), 0.9) << "the sky should fill the top";
}

TEST(DesktopRender, PostProcessDesaturatesAndDrawsTheVignette)
{
    engine::testing::TestRuntime rt;
    BuildDesktopScene(rt.runtime());
    auto* volume = SceneObject::Create("Volume")->AddComponent<PostProcessVolume>();
    // The picture loses its colour here while the vignette below is pure red. Red can survive in
    // the corners only if the vignette is applied after the desaturation.
    volume->profile.colorAdjustments = ColorAdjustments{true, -100.0f, 0.0f};
    volume->profile.vignette = Vignette{true, {1, 0, 0, 1}, 0.5f, 0.2f};
    ASSERT_EQ(RunWindowed(rt.runtime(), ShotOptions("desktop-post.png", 3)).error, "");

    PngImage image = PngImage::Load("desktop-post.png");
    ASSERT_EQ(image.width, WIDTH);
    const unsigned char* centre = image.At(WIDTH / 2, HEIGHT / 2);
    // Grey has equal channels, so both differences should be near 0; the 4 leaves room for
    // rounding.
    EXPECT_LE(std::abs(centre[0] - centre[1]) + std::abs(centre[1] - centre[2]), 4) << "the centre keeps colour";
    const unsigned char* corner = image.At(1, 1);
    // In a grey picture red minus green is 0, so a gap above 60 can come only from the vignette's
    // tint.
    EXPECT_GT(corner[0] - corner[1], 60) << "the corner is not pulled to the vignette's red";
}

TEST(DesktopRender, DrawsAWorldSpriteInItsOwnColoursAndANamedOneThatIsMissingAsNothing)
{
    engine::testing::TestRuntime rt;
    BuildDesktopScene(rt.runtime());
    // The first place's gold badge, 1.6 m across, over the car and facing the camera.
    SceneObject* badge = SceneObject::Create("Badge");
    badge->transform().localPosition = {0, 3.2f, 4};
    badge->AddComponent<SpriteRenderer>()->sprite = "Place1";
    // A name without a picture must not fail the run: the error stays empty and the badge is still
    // drawn beside it.
    SceneObject::Create("Missing")->AddComponent<SpriteRenderer>()->sprite = "NoSuchSprite";
    ASSERT_EQ(RunWindowed(rt.runtime(), ShotOptions("desktop-sprite.png", 3)).error, "");

    PngImage image = PngImage::Load("desktop-sprite.png");
    ASSERT_EQ(image.width, WIDTH);
    const int gold = image.CountPixels(0, 0, WIDTH, HEIGHT, [](const unsigned char* p) {
        return p[0] > 200 && p[1] > 140 && p[1] < 230 && p[2] < 90; // the badge's gold, not the red car
    });
    EXPECT_GT(gold, 300) << "the badge is not drawn";
}

// Mean column of the road's colour over rows [y0, y1) (-1 when none has it).
double RoadCentre(const PngImage& image, int y0, int y1)
{
    // Summing columns and dividing by the count gives the middle of the visible road, whatever its
    // width: matches at columns 100 to 170 average 135.
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.At(x, y);
            if (std::abs(p[0] - ROAD_RGB.r) <= 6 && std::abs(p[1] - ROAD_RGB.g) <= 6 &&
                std::abs(p[2] - ROAD_RGB.b) <= 6) {
                sum += x;
                ++count;
            }
        }
    return count ? sum / count : -1.0;
}

// Measures how far the road's middle moves from column 135 in rows 144 to 181, a band far up the
// road where the bend shows. A mean of 155 is a shift of 20; for a left bend, -20 times side -1 is
// again 20, so one check serves both directions.
TEST(DesktopRender, TheWorldBendCurvesTheRoadAhead)
{
    struct Row
    {
        const char* name;
        float horizontal;
        int side; // where the road's middle moves: -1 left, 0 stays, 1 right
    };
    const Row rows[] = {{"straight", 0, 0}, {"right", 2, 1}, {"left", -2, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime rt;
        BuildDesktopScene(rt.runtime());
        // Fog would blend the far road toward its own colour, and RoadCentre accepts only pixels
        // within 6 of the plain road colour.
        rt.runtime().renderSettings().fog = false;
        auto* bend = SceneObject::Create("Bend")->AddComponent<WorldBend>();
        bend->horizontalBend = row.horizontal;
        bend->bendDistance = 30;
        ASSERT_EQ(RunWindowed(rt.runtime(), ShotOptions("desktop-bend.png", 2)).error, "");
        double shift = RoadCentre(PngImage::Load("desktop-bend.png"), HEIGHT * 3 / 10, HEIGHT * 38 / 100) - WIDTH / 2.0;
        if (row.side == 0)
            EXPECT_NEAR(shift, 0.0, 4.0);
        else
            EXPECT_GT(shift * row.side, 15.0);
    }
}

// Moves by random amounts each frame, so any difference in time or random draws shows in its position.
class Drifter : public Component
{
protected:
    void Update() override { transform().localPosition.x += Random::Range(-1.0f, 1.0f) * Time::deltaTime(); }
};

TEST(DesktopRender, AWindowedRunSimulatesExactlyAsAHeadlessOne)
{
    struct Outcome
    {
        float x;
        std::uint64_t frames;
        std::int64_t timeNs;
    };
    // Builds a new runtime and scene for each call. The comparison therefore also relies on a new
    // TestRuntime starting the random numbers from the same point.
    auto run = [](bool windowed) {
        engine::testing::TestRuntime rt;
        BuildDesktopScene(rt.runtime());
        SceneObject* drifter = SceneObject::Create("Drifter");
        drifter->AddComponent<Drifter>();
        if (windowed)
            EXPECT_EQ(RunWindowed(rt.runtime(), ShotOptions("", 90)).error, "");
        else
            rt.Step(90);
        // The values are copied out here because the runtime, and the drifter with it, is gone
        // when the lambda returns.
        return Outcome{drifter->transform().localPosition.x, rt.runtime().time().frameCount,
                       rt.runtime().time().timeNs};
    };
    Outcome headless = run(false), windowed = run(true);
    // Compares the bits and not the values, so even 0.0 against -0.0 would count as a difference.
    EXPECT_EQ(std::memcmp(&headless.x, &windowed.x, sizeof(float)), 0) << headless.x << " vs " << windowed.x;
    EXPECT_EQ(headless.frames, windowed.frames);
    EXPECT_EQ(headless.timeNs, windowed.timeNs);
}

// Puts a left-button event into SDL's queue, as if it came from the mouse. SDL_Event is a union,
// so motion and button events must fill their own members. SDL copies the event, so a local one is
// enough.
void PushMouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

TEST(DesktopWindow, AMouseDragIsATouchWithTheWindowsSizeAsTheScreen)
{
    engine::testing::TestRuntime rt;
    DesktopWindow window;
    ASSERT_EQ(window.Open(WIDTH, HEIGHT, "input"), "");
    // Events are polled before the frame runs, so a mouse event pushed just before is seen by
    // Input in that same frame.
    auto frame = [&] {
        ASSERT_TRUE(window.PollEvents(rt.runtime()));
        rt.runtime().Frame(1.0 / 60.0);
    };
    // One frame without input comes first, after which the runtime's screen must have the window's
    // drawable size.
    frame();
    EXPECT_EQ(rt.runtime().screen().width, window.drawableWidth());
    EXPECT_EQ(rt.runtime().screen().height, window.drawableHeight());

    struct Step
    {
        Uint32 type;
        int x, y;
        TouchPhase phase;
    };
    const Step steps[] = {{SDL_MOUSEBUTTONDOWN, 100, 300, TouchPhase::Began},
                          {SDL_MOUSEMOTION, 100, 200, TouchPhase::Moved},
                          {SDL_MOUSEBUTTONUP, 100, 100, TouchPhase::Ended}};
    // One event for each frame: a press, move and lift pushed together would leave no frame in
    // which to read each phase.
    for (const Step& s : steps) {
        PushMouse(s.type, s.x, s.y);
        frame();
        // The touch is still listed in the frame of its lift, with phase Ended, and is gone one
        // frame later, as the end of the test checks.
        ASSERT_EQ(Input::touchCount(), 1) << int(s.phase);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, DesktopWindow::MOUSE_FINGER);
        EXPECT_EQ(t.phase, s.phase);
        if (s.type != SDL_MOUSEBUTTONUP) { // the lift reports where the finger last moved
            // Mouse rows count from the top and touch rows from the bottom: with a drawable height
            // of 480, the press at 300 is read as 180 and the move to 200 as 280.
            EXPECT_FLOAT_EQ(t.position.y, float(window.drawableHeight() - s.y)) << "origin is bottom-left";
        }
    }
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Sets an environment variable for one scope.
class ScopedEnv
{
public:
    // A null value removes the variable for the scope. The old value is copied into a string,
    // since setenv may invalidate the pointer from getenv. The name is kept as a bare pointer and
    // must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable was not set before, which is not the same as set to
        // an empty string, so it is removed again.
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DesktopWindow, WithoutADisplayTheErrorPointsToHeadless)
{
    // All three must go: SDL could otherwise still reach an X11 or Wayland display, or take the
    // driver named in the variable. They come back when the test ends, so later tests in this
    // process find their display again.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    DesktopWindow window;
    std::string error = window.Open(WIDTH, HEIGHT, "nowhere");
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    // A failed Open must leave the window closed, not half made.
    EXPECT_FALSE(window.isOpen());
}

// The driver reads its version override once, when it loads: CTest runs this alone with the override set.
TEST(DesktopWindow, ADriverWithoutGl33CoreIsNamed)
{
    // With an ordinary driver Open could succeed and the checks below would fail for no good
    // reason, so the test is skipped and not failed.
    if (!std::getenv("MESA_GL_VERSION_OVERRIDE"))
        GTEST_SKIP() << "needs MESA_GL_VERSION_OVERRIDE=3.0 (the desktop_old_gl test)";
    DesktopWindow window;
    std::string error = window.Open(WIDTH, HEIGHT, "old driver");
    // The message must name both what is required and the way to run without a window.
    EXPECT_NE(error.find("OpenGL 3.3 core"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_FALSE(window.isOpen());
}

} // namespace
