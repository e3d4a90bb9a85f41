// The player's car under injected swipes: which gestures become a lane change or a jump in which car
// state, the wait after falling, lifted fingers, and the speed model traced over fixed steps.

#include "PlayerCarRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

namespace {

using engine::SwipeDirection;

// Feeds touches to the player's car in a running race and checks the lane index, the car state and
// the queued operation that result. Every case starts a new PlayerRace and calls Play before
// touching the screen; the car then stands in lane 1, so a right turn shows as lane 2. The speed
// tests advance by fixed time instead and compare the speed with values worked out from the
// accelerations.
enum class Expect
{
    None,
    Left,
    Right,
    Jump
};

TEST(PlayerCarInput, SwipesInEachCarStateGiveAnOperationOrNone)
{
    struct Row
    {
        std::string name;
        std::function<void(PlayerRace&)> setUp;
        SwipeDirection dir;
        float pixels;
        Expect expect;
    };
    auto none = [](PlayerRace&) {};
    // Sideways, 40 pixels are too few and 200 enough; upwards, 80 are too few and 300 enough. The
    // gate for jumps returns isXTurn, so it would let a sideways swipe through and refuses just
    // the jump.
    const Row rows[] = {
        {"right", none, SwipeDirection::Right, 200, Expect::Right},
        {"left", none, SwipeDirection::Left, 200, Expect::Left},
        {"too short", none, SwipeDirection::Right, 40, Expect::None},
        {"up", none, SwipeDirection::Up, 300, Expect::Jump},
        {"up too short", none, SwipeDirection::Up, 80, Expect::None},
        {"down", none, SwipeDirection::Down, 300, Expect::None},
        {"while rising", [](PlayerRace& r) { r.car().Fly(r.car().transform().position(), 30); }, SwipeDirection::Right,
         200, Expect::None},
        {"while spinning", [](PlayerRace& r) { r.car().Spin(); }, SwipeDirection::Right, 200, Expect::None},
        {"off the road", [](PlayerRace& r) { r.car().SetCurLaneIndex(0); }, SwipeDirection::Left, 200, Expect::None},
        {"gate refuses a turn",
         [](PlayerRace& r) { r.car().checkCanTurn = [](const CarTutorialCheckCanTurn&) { return false; }; },
         SwipeDirection::Right, 200, Expect::None},
        {"gate refuses a jump",
         [](PlayerRace& r) { r.car().checkCanTurn = [](const CarTutorialCheckCanTurn& t) { return t.isXTurn; }; },
         SwipeDirection::Up, 300, Expect::None},
    };
    for (const Row& row : rows) {
        PlayerRace r;
        r.Play();
        row.setUp(r);
        // Read after setUp, because a row may move the car first: off the road starts in lane 0,
        // where a left turn would lead to -1.
        const int lane = r.car().curLaneIndex();
        const CarState state = r.car().carState();
        r.Swipe(row.dir, row.pixels);
        // A refused swipe has to be dropped, not kept for later. This includes the swipe made
        // while rising, unlike one made while falling.
        EXPECT_FALSE(r.car().HasQueuedOperation()) << row.name;
        const int expectedLane = lane + (row.expect == Expect::Left ? -1 : row.expect == Expect::Right ? 1 : 0);
        EXPECT_EQ(r.car().curLaneIndex(), expectedLane) << row.name;
        if (row.expect == Expect::Jump) {
            EXPECT_EQ(r.car().carState(), CarState::FlyUp) << row.name;
        } else if (state == CarState::Normal) {
            // Checked for rows that began in Normal, since a car that was already flying may
            // change state on its own during the swipe.
            EXPECT_EQ(r.car().carState(), CarState::Normal) << row.name;
        }
    }
}

TEST(PlayerCarInput, ASwipeWhileFallingWaitsForTheLandingAndBlocksTheNextBriefly)
{
    PlayerRace r;
    r.Play();
    r.Swipe(SwipeDirection::Up, 300);
    // The swipe has to come on the way down: while the car is still rising it would be discarded
    // instead of queued.
    ASSERT_TRUE(r.rt().RunUntil([&] { return r.car().carState() == CarState::FlyDown; }, 200));
    r.Swipe(SwipeDirection::Right, 200);
    // The swipe itself takes frames. If the car had landed during it, the queue check below would
    // prove nothing.
    ASSERT_EQ(r.car().carState(), CarState::FlyDown);
    EXPECT_TRUE(r.car().HasQueuedOperation());
    EXPECT_EQ(r.car().curLaneIndex(), 1);

    ASSERT_TRUE(r.rt().RunUntil([&] { return r.car().carState() == CarState::Normal; }, 200));
    // The queued turn is taken in a frame after the landing, so one more step is needed before the
    // lane changes.
    r.rt().Step();
    EXPECT_FALSE(r.car().HasQueuedOperation());
    EXPECT_EQ(r.car().curLaneIndex(), 2);

    // Within 0.15 s of taking it, another swipe is refused; after that it abandons the change.
    r.Swipe(SwipeDirection::Left, 200, 0.05);
    // The swipe lasts 0.05 s and so ends inside the 0.15 s wait. It is not queued either, or it
    // would turn the car during the next run.
    EXPECT_EQ(r.car().curLaneIndex(), 2);
    r.rt().RunFor(0.15);
    r.Swipe(SwipeDirection::Left, 200, 0.05);
    EXPECT_EQ(r.car().curLaneIndex(), 1);
}

TEST(PlayerCarInput, OnlyAMovingFingerThatIsStillDownTurns)
{
    struct Row
    {
        const char* name;
        std::vector<engine::Vector2> path;
        int lane;
    };
    const engine::Vector2 c{540, 960}, far{740, 960};
    // The path gives one finger position per frame. In the first row the finger moves while down
    // and then rests; in the second the whole movement falls on the last position, where the touch
    // ends, and does not count.
    const Row rows[] = {
        {"moved, then lifted", {c, far, far, far}, 2},
        {"moved only as it lifts", {c, c, c, far}, 1},
        {"held still", std::vector<engine::Vector2>(30, c), 1},
    };
    for (const Row& row : rows) {
        PlayerRace r;
        r.Play();
        r.rt().Step(r.rt().TouchPath(row.path));
        r.rt().RunFor(0.5);
        EXPECT_EQ(r.car().curLaneIndex(), row.lane) << row.name;
    }

    // One touch gives one operation, however far it goes on.
    PlayerRace r;
    r.Play();
    std::vector<engine::Vector2> path;
    // 41 points at 10 pixels apart cover 400 pixels, twice the swipe that turns the car elsewhere,
    // and still move it by one lane.
    for (int i = 0; i <= 40; ++i)
        path.push_back({540.0f + 10.0f * float(i), 960});
    r.rt().Step(r.rt().TouchPath(path));
    r.rt().RunFor(0.5);
    EXPECT_EQ(r.car().curLaneIndex(), 2);
}

TEST(PlayerCarInput, ASwipeThatStartsOnAButtonDoesNotTurn)
{
    PlayerRace r;
    r.Play();
    engine::SceneObject* canvas = engine::SceneObject::Create("Hud");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* pause = engine::SceneObject::Create("Pause", &canvas->transform());
    engine::RectTransform& rect = engine::RectTransform::Of(*pause);
    rect.sizeDelta = {200, 200}; // at the centre of the screen, where swipes start
    int clicks = 0;
    pause->AddComponent<engine::Image>();
    pause->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++clicks; });
    // One frame runs with the button in place before the finger comes down on it.
    r.rt().Step();

    r.Swipe(SwipeDirection::Right, 200);
    r.rt().RunFor(0.5);
    EXPECT_EQ(r.car().curLaneIndex(), 1);
    // The finger is lifted 200 pixels from where it went down, so the button does not count a
    // click even though it took the touch.
    EXPECT_EQ(clicks, 0);

    // The same swipe, started 560 pixels away from the centre, turns the car. So it was the button
    // that stopped the first one.
    r.rt().Step(r.rt().Swipe(SwipeDirection::Right, 200, 0.1, {540, 400}));
    r.rt().RunFor(0.5);
    EXPECT_EQ(r.car().curLaneIndex(), 2);
}

// Runs fixed steps of the race for `seconds` of game time.
void RunFixed(PlayerRace& r, float seconds)
{
    const float until = engine::Time::fixedTime() + seconds;
    // The small margin absorbs float error in the clock and is far below a step of 0.02 s; without
    // it the run could go one step too long.
    r.rt().RunUntil([&] { return engine::Time::fixedTime() >= until - 1e-4f; });
}

TEST(PlayerCarSpeed, StagesAfterAHitAtNitroStartAndAtNitroEnd)
{
    PlayerRace r;
    r.Play();
    PlayerCarController& car = r.car();
    car.engineAudio = car.gameObject().AddComponent<engine::AudioSource>();
    RunFixed(r, 8.0f);
    EXPECT_FLOAT_EQ(car.speed, 100.0f) << "up to the car's top speed";
    // The engine pitch runs from 1 to 2 over 0 to 1.2 times the top speed.
    EXPECT_FLOAT_EQ(car.engineAudio->pitch(), 1.0f + 100.0f / 120.0f);

    // A hit: the cruise speed for one second, then baseAcceleration (20) up to limitSpeed (70, reached
    // 3.65 s after the hit), then the car's own 10 per second up to 100.
    car.HitDecressSpeed();
    struct Sample
    {
        float at, speed;
    };
    float clock = 0.0f;
    // The speed holds at 17 for a second, then gains 20 per second: 37 and 57. It reaches 70 at 1
    // + 53 / 20 = 3.65 s, and the remaining 0.35 s at 10 per second gives 73.5.
    for (Sample s : {Sample{0.5f, 17}, {1.0f, 17}, {2.0f, 37}, {3.0f, 57}, {4.0f, 73.5f}, {5.0f, 83.5f}, {8.0f, 100}}) {
        // The sample times count from the hit, so each run covers just the time since the previous
        // sample.
        RunFixed(r, s.at - clock);
        clock = s.at;
        EXPECT_NEAR(car.speed, s.speed, 1.0f) << "at " << s.at << " s after the hit";
    }

    // Nitro for 2 s: 1.5 times the acceleration above the speed it began at, capped at 1.2 x 100.
    ASSERT_TRUE(car.UseNitro());
    EXPECT_EQ(car.useNitroCount, 1);
    RunFixed(r, 1.0f);
    // One second at 1.5 x 10 gives 100 + 15. The cap of 120 is reached after 1.33 s, so the sample
    // at 1.98 s reads 120 with nitro still on.
    EXPECT_NEAR(car.speed, 115.0f, 0.5f);
    RunFixed(r, 0.98f);
    EXPECT_NEAR(car.speed, 120.0f, 0.5f);
    // After it, back down to the top speed at the car's acceleration.
    RunFixed(r, 0.04f);
    ASSERT_FALSE(car.usingNitro());
    RunFixed(r, 1.0f);
    EXPECT_NEAR(car.speed, 110.0f, 0.5f);
    RunFixed(r, 2.0f);
    // From 110 the speed needs one more second to reach 100; the exact match a second later shows
    // that it stops there and does not sink below.
    EXPECT_FLOAT_EQ(car.speed, 100.0f);
}

TEST(PlayerCarSpeed, StatisticsThatCannotDriveAreReportedAndTheSpeedSettles)
{
    struct Row
    {
        const char* name;
        float acceleration, maxSpeed;
        const char* error;
    };
    const Row rows[] = {
        {"no acceleration", 0, 100, "acceleration must be above 0"},
        {"top speed below the limit", 10, 50, "is below the tuning's limitSpeed"},
    };
    for (const Row& row : rows) {
        CarStat stat = PlayerTestStat();
        stat.acceleration = row.acceleration;
        stat.maxSpeed = row.maxSpeed;
        PlayerRace r(stat);
        r.Play();
        EXPECT_TRUE(r.rt().log().Contains(row.error, engine::LogLevel::Error)) << row.name;
        RunFixed(r, 5.0f);
        // Both cars settle at limitSpeed: the one without acceleration gets no further than 70,
        // and the one with a top speed of 50 is still brought up to it. Even from 17,
        // baseAcceleration needs just 2.65 s of the five.
        EXPECT_FLOAT_EQ(r.car().speed, 70.0f) << row.name;
        RunFixed(r, 1.0f);
        EXPECT_FLOAT_EQ(r.car().speed, 70.0f) << row.name;
    }
}

TEST(PlayerCarSpeed, TheReadOutShowsTwoAndAHalfTimesTheSpeed)
{
    // A whole result is written without decimals, so 100 gives 250. For 60.19998 the product is
    // 150.49995, which has to be rounded to 150.5.
    EXPECT_EQ(PlayerCarController::SpeedText(17), "42.5 km/h");
    EXPECT_EQ(PlayerCarController::SpeedText(100), "250 km/h");
    EXPECT_EQ(PlayerCarController::SpeedText(0.1f), "0.25 km/h");
    EXPECT_EQ(PlayerCarController::SpeedText(60.19998f), "150.5 km/h") << "no float noise";

    PlayerRace r;
    r.Play();
    engine::Transform* child = r.car().transform().Find("Speed");
    ASSERT_TRUE(child);
    auto* text = child->gameObject().AddComponent<engine::TextMesh>();
    // Switched off first, to show that driving keeps the text up to date without making it
    // visible; ShowSpeedHUD is what turns it on.
    text->SetEnabled(false);
    r.car().textSpeed = text;
    r.rt().RunFor(1.0);
    EXPECT_EQ(text->text, PlayerCarController::SpeedText(r.car().speed));
    EXPECT_FALSE(text->enabled());
    r.car().ShowSpeedHUD();
    EXPECT_TRUE(text->enabled());
}

} // namespace
