// The car base on a road built in code: lane changes and their yaw swing, the jump and its landing,
// a ramp met in the middle of a lane change, nitro, the blink, the checks of the road ahead, the
// despawn behind the player and the delayed despawns of a car that has been placed again.

#include "tests/race/cars/CarProbe.h"
#include "tests/race/cars/CarRig.h"

#include "race/cars/RaceCarController.h"
#include "race/items/Slope.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::LogLevel;

// Drives single cars through their routines and reads the outcome after stepping the rig's
// runtime; this helper gives the sideways position that lane tests compare with LaneX. The table
// tests build a new rig for each row, so tuning, registry and spawner start fresh. Where a test
// measures from a starting point, it first takes one step so that the car has started, then sets
// timers or subscribes, and only then triggers the action. The probe classes open up the timers
// and flags and count finished turns. Time scale is read from the engine's static clock rather
// than from the rig.
float X(const CarController& car)
{
    return car.transform().position().x;
}

// The player's car moves in the first step after the call, whereas traffic first waits out
// turnAlertTime. Both then follow the same path, so one table serves both.
TEST(CarController, LaneChanges)
{
    struct Row
    {
        const char* name;
        bool player;
        int lane;
        int dir;
        int endLane;
        bool atOnce; // finished in the call without moving
    };
    const std::vector<Row> rows = {
        {"player to the left", true, 1, -1, 0, false},
        {"traffic to the right", false, 1, 1, 2, false},
        {"player off the right edge", true, 3, 1, 3, true},
        {"traffic off the left edge", false, 0, -1, 0, true},
    };
    for (const Row& row : rows) {
        CarRig road;
        // The cast gives both arms of the conditional the common base pointer type.
        CarController* car = row.player ? static_cast<CarController*>(road.AddPlayer<ProbePlayer>(row.lane, 0.0f))
                                        : road.AddCar<ProbeCar>(row.lane, 0.0f);
        // The counter belongs to the probe classes and not to the base, so the pointer is cast
        // back to the type the row created.
        auto finished = [&] {
            return row.player ? static_cast<ProbePlayer*>(car)->finished : static_cast<ProbeCar*>(car)->finished;
        };
        road.rt.Step(); // the car starts
        const float startX = X(*car);
        car->Turn(row.dir, 0.31f);
        // A turn off the road still reports that it has finished, within the call itself, so
        // whoever waits for the end is not left hanging.
        if (row.atOnce) {
            EXPECT_EQ(finished(), 1) << row.name;
            EXPECT_EQ(X(*car), startX) << row.name;
            EXPECT_EQ(car->curLaneIndex(), row.lane) << row.name;
            continue;
        }
        EXPECT_EQ(finished(), 0) << row.name;
        if (!row.player) {
            // Traffic announces the change and drives straight on for turnAlertTime.
            road.rt.RunFor(road.tuning().turnAlertTime - 0.1);
            EXPECT_EQ(X(*car), startX) << row.name;
            EXPECT_EQ(car->curLaneIndex(), row.lane) << row.name;
            road.rt.RunFor(0.1);
            road.rt.Step();
        }
        road.rt.Step();
        EXPECT_EQ(car->curLaneIndex(), row.endLane) << row.name << ": counted in the new lane from the first move";
        road.rt.RunFor(0.5);
        EXPECT_EQ(finished(), 1) << row.name;
        // The last step's fraction runs past 1, so the car stops just short of the lane centre.
        const float short_ = std::fabs(road.LaneX(row.endLane) - X(*car));
        // Strictly above 0, because the car is not snapped to the lane centre at the end.
        EXPECT_GT(short_, 0.0f) << row.name;
        EXPECT_LT(short_, 0.01f) << row.name;
        EXPECT_LT(std::fabs(X(*car) - road.LaneX(row.endLane)), std::fabs(startX - road.LaneX(row.endLane)))
            << row.name;
    }
}

TEST(CarController, AnAbandonedLaneChangeLeavesTheCarWhereItIsAndTheNextStartsFromThere)
{
    CarRig road;
    auto* car = road.AddPlayer<ProbePlayer>(1, 0.0f);
    road.rt.Step();
    engine::RoutineHandle turn = car->Turn(1, 0.3f);
    road.rt.Step(6);
    // Cancels the routine before its end, so the steps that set _finishTurn and report the finish
    // never run.
    car->StopRoutine(turn);
    const float between = X(*car);
    EXPECT_GT(between, road.LaneX(1));
    EXPECT_LT(between, road.LaneX(2));
    // The index moved on with the first movement, so it says lane 2 while the car is still between
    // lanes 1 and 2.
    EXPECT_EQ(car->curLaneIndex(), 2);
    EXPECT_FALSE(car->_finishTurn);
    EXPECT_EQ(car->finished, 0);

    // The target comes from the lane index and not from the position: from index 2 the car heads
    // for the centre of lane 3 and covers more than one lane width in the same time. This differs
    // from a knock, which adds a lane width to the present x.
    car->Turn(1, 0.3f);
    road.rt.RunFor(0.5);
    EXPECT_EQ(car->curLaneIndex(), 3);
    EXPECT_NEAR(X(*car), road.LaneX(3), 0.01f);
    EXPECT_TRUE(car->_finishTurn);
    // Only the second change has finished; the abandoned one adds nothing.
    EXPECT_EQ(car->finished, 1);
}

TEST(CarController, TheYawSwingTurnsOnlyTowardsALaneTheRoadHas)
{
    struct Row
    {
        const char* name;
        int lanes;
        int lane;
        float angle;
        bool swings;
    };
    // Lane 2 is an inner lane on a road of four and the right edge on a road of three, so the edge
    // has to follow the lane count.
    const std::vector<Row> rows = {
        {"right from the right lane", 4, 3, 15.0f, false},
        {"right from an inner lane", 4, 2, 15.0f, true},
        {"left from the left lane", 4, 0, -15.0f, false},
        {"left from an inner lane", 4, 1, -15.0f, true},
        {"right from the right lane of three", 3, 2, 15.0f, false},
        {"left from the left lane of three", 3, 0, -15.0f, false},
    };
    for (const Row& row : rows) {
        CarRig road({.lanes = row.lanes});
        PlayerCarController* car = road.AddPlayer(row.lane, 0.0f);
        car->Rotate(row.angle, 0.3f);
        float widest = 0.0f, yaw = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            widest = std::max(widest, std::fabs(car->input.x));
            // A swing to the left can read as 345 instead of -15. Taking the smaller of y and 360
            // - y gives 15 for both directions.
            const float y = car->transform().eulerAngles().y;
            yaw = std::max(yaw, std::min(y, 360.0f - y));
            road.rt.Step();
        }
        // The swing is judged by its peak over the frames, since input and yaw are back at zero by
        // the end: near full input, and more than 10 of the 15 degrees.
        EXPECT_EQ(widest > 0.9f, row.swings) << row.name;
        EXPECT_EQ(yaw > 10.0f, row.swings) << row.name;
        EXPECT_EQ(car->input.x, 0.0f) << row.name;
        EXPECT_LT(engine::Quaternion::Angle(car->transform().rotation(), engine::Quaternion::Identity()), 0.01f)
            << row.name;
    }
}

// With 0.1 s of tilt, 1 s up and 1 s down the jump lasts 2.1 s. The checks fall at 0.6 s, 1.6 s
// and 2.2 s after take-off, one in each state.
TEST(CarController, TheJumpRisesFallsAndLandsGivingBackTheInvincibilityLeft)
{
    struct Row
    {
        const char* name;
        float vincibleBefore;
        float vincibleAfterLanding; // about
    };
    const std::vector<Row> rows = {{"not invincible", 0.0f, 0.0f}, {"invincible for 5 s", 5.0f, 5.0f - 2.1f}};
    for (const Row& row : rows) {
        CarRig road;
        GlobalConfig& t = road.tuning();
        t.jumpTurnTime = 0.1f;
        t.jumpUpTime = 1.0f;
        t.jumpDownTime = 1.0f;
        t.jumpPower = 30.0f;
        auto* car = road.AddPlayer<ProbePlayer>(1, 0.0f);
        road.rt.Step();
        // Set after the first step, so that step does not use up any of it.
        car->_vincibleTimer = row.vincibleBefore;
        std::vector<CarState> states;
        // Subscribed before Fly, because the change to FlyUp happens inside that call.
        car->onCarStateChanged.Subscribe([&](CarState, CarState now) { states.push_back(now); });
        int landed = 0;
        car->onLanded.Subscribe([&] { ++landed; });

        car->Fly(car->transform().position(), 30.0f);
        EXPECT_EQ(car->carState(), CarState::FlyUp) << row.name;
        road.rt.RunFor(0.6);
        EXPECT_EQ(car->carState(), CarState::FlyUp) << row.name;
        // Of the 0.6 s, 0.1 s goes to the tilt. The other 0.5 s at 30 * sin 30 = 15 a second gives
        // about 7.5; the tolerance of 1 leaves room for height gained during the tilt.
        EXPECT_NEAR(car->transform().position().y, 0.5f * 30.0f * 0.5f, 1.0f) << row.name << ": rising";
        // In the air the timer holds a very large value in place of the car's own, so it cannot
        // run out before the landing.
        EXPECT_GT(car->_vincibleTimer, 900.0f) << row.name;
        road.rt.RunFor(1.0);
        EXPECT_EQ(car->carState(), CarState::FlyDown) << row.name;
        road.rt.RunFor(0.6);
        EXPECT_EQ(car->carState(), CarState::Normal) << row.name;
        EXPECT_EQ(landed, 1) << row.name;
        // Landing gives back what was left minus the flight: 5 - 2.1 = 2.9, less the 0.1 s that
        // has passed since, makes 2.8. The timer can drop below 0, so both sides are clamped.
        EXPECT_NEAR(std::max(car->_vincibleTimer, 0.0f), std::max(row.vincibleAfterLanding - 0.1f, 0.0f), 0.15f)
            << row.name;
        road.rt.RunFor(1.5);
        EXPECT_NEAR(car->transform().position().y, 0.0f, 1e-3f) << row.name << ": the bounce is over";
        EXPECT_LT(engine::Quaternion::Angle(car->transform().rotation(), engine::Quaternion::Identity()), 0.5f);
        // The exact list also shows that the bounce after landing causes no further state changes.
        EXPECT_EQ(states, (std::vector<CarState>{CarState::FlyUp, CarState::FlyDown, CarState::Normal})) << row.name;
    }
}

// Turn and Fly are called with no step between them, so the car must count as changing lanes from
// the moment of the call. The ramp then gives no jump.
TEST(CarController, ARampMetInTheMiddleOfALaneChangeCostsOnlyThePlayersOwnCar)
{
    enum Who
    {
        Traffic,
        Player,
        Rival,
        InvinciblePlayer
    };
    struct Row
    {
        const char* name;
        Who who;
        int health;
        float timeScale;
    };
    const std::vector<Row> rows = {
        {"traffic", Traffic, 100, 1.0f},
        {"the player", Player, 99, 0.2f},
        {"a rival", Rival, 100, 1.0f},
        {"an invincible player", InvinciblePlayer, 100, 1.0f},
    };
    for (const Row& row : rows) {
        CarRig road;
        road.tuning().hitSlopePauseTime = 0.3f;
        // Each row has a player, 100 behind the others, so that health can also be checked where
        // traffic or a rival meets the ramp.
        PlayerCarController* player = road.AddPlayer(1, -100.0f);
        player->SetHealth(100);
        CarController* car = row.who == Traffic ? road.AddCar(1, 0.0f)
                             : row.who == Rival ? road.AddCar<RaceCarController>(1, 0.0f)
                                                : static_cast<CarController*>(player);
        road.rt.Step();
        // Running nitro makes the car invincible, which is why this player loses neither health
        // nor speed of time.
        if (row.who == InvinciblePlayer) {
            car->stat.nitrogenTime = 5.0f;
            car->UseNitro();
        }
        car->Turn(1, 0.3f);
        car->Fly(car->transform().position(), 30.0f);
        EXPECT_EQ(car->carState(), CarState::Normal) << row.name << ": no jump";
        EXPECT_EQ(player->health(), row.health) << row.name;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), row.timeScale) << row.name;
        // The physics step shrinks together with the time scale: 0.2 * 0.02 = 0.004.
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), row.timeScale * 0.02f) << row.name;
        // The slow motion eases back to full speed over hitSlopePauseTime of game time.
        road.rt.RunFor(2.0);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << row.name;
    }
}

TEST(CarController, NitroRefillsWhileItRunsAndEndsWhenItsClockRunsOut)
{
    CarRig road;
    auto* car = road.AddCar<ProbeCar>(1, 0.0f);
    car->stat.nitrogenTime = 1.0f;
    int started = 0, ended = 0;
    car->onUseNitro.Subscribe([&] { ++started; });
    car->onEndUseNitro.Subscribe([&] { ++ended; });

    EXPECT_TRUE(car->UseNitro());
    road.rt.RunFor(0.5);
    // False means that nitro was already running, yet the call still refills the clock to the full
    // 1 s and raises onUseNitro a second time.
    EXPECT_FALSE(car->UseNitro());
    EXPECT_FLOAT_EQ(car->_nitroTimer, 1.0f);
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(car->isVincible());
    EXPECT_FALSE(car->UseSmallSprint(1.0f, 0.0f));

    // Now 1.4 s after the first use. Without the refill at 0.5 s nitro would have ended at 1 s;
    // with it the end comes at 1.5 s, between this check and the next.
    road.rt.RunFor(0.9);
    EXPECT_TRUE(car->usingNitro());
    road.rt.RunFor(0.2);
    EXPECT_FALSE(car->usingNitro());
    EXPECT_EQ(ended, 1);
    // A small sprint is refused while nitro runs and accepted again once it has ended.
    EXPECT_TRUE(car->UseSmallSprint(1.0f, 0.0f));
}

TEST(CarController, TheBlinkRunsOnceHoweverOftenItIsStartedAndEndsVisible)
{
    CarRig road;
    road.tuning().shineFreq = 2.0f;
    engine::SceneObject* object = engine::SceneObject::Create("Blinker");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* car = object->AddComponent<ProbeCar>();
    car->body = object;
    // The blink lasts as long as this timer, so it is set before Shine.
    car->_vincibleTimer = 1.0f;

    car->Shine();
    road.rt.Step(4);
    car->Shine();
    // The second call must not start another routine beside the first, or two would switch the
    // same renderer.
    EXPECT_EQ(car->RunningCount(), 1);
    bool hidden = false;
    // Samples frame by frame and remembers one hidden frame, since a single look could fall in a
    // visible phase.
    for (int frame = 0; frame < 20; ++frame) {
        road.rt.Step();
        hidden = hidden || !renderer->enabled();
    }
    EXPECT_TRUE(hidden);
    road.rt.RunFor(1.0);
    EXPECT_EQ(car->RunningCount(), 0);
    EXPECT_TRUE(renderer->enabled());
}

TEST(CarController, TrafficGlowsAtNightAndInTheMorningAndThePlayersCarIsLeftAlone)
{
    const std::vector<std::pair<DayTime, bool>> rows = {
        {DayTime::Day, false}, {DayTime::Night, true}, {DayTime::Morning, true}, {DayTime::Noon, false}};
    for (const auto& [day, glow] : rows) {
        CarRig road({.dayTime = day});
        // The paint has to be on the renderer before the controller is added, because the keyword
        // is checked without a step after that. Returning the shared material lets the caller see
        // what the controller did to it.
        auto make = [&](bool player) {
            engine::SceneObject* object = engine::SceneObject::Create("Painted");
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            auto paint = std::make_shared<engine::Material>("Lit", "Paint");
            paint->EnableKeyword("_EMISSION");
            renderer->SetSharedMaterial(paint);
            if (player)
                object->AddComponent<PlayerCarController>();
            else
                object->AddComponent<CarController>();
            return paint;
        };
        EXPECT_EQ(make(false)->IsKeywordEnabled("_EMISSION"), glow) << engine::EnumName(day);
        EXPECT_TRUE(make(true)->IsKeywordEnabled("_EMISSION")) << engine::EnumName(day);
    }
}

TEST(CarController, TrafficTakesTheSpeedOfTheCarAheadUnlessThatCarIsChangingLanes)
{
    CarRig road;
    road.AddPlayer(0, -50.0f);
    CarController* follower = road.AddCar(1, 0.0f, 20.0f);
    follower->enableCheckFrontCar = true;
    CarController* ahead = road.AddCar(1, 6.0f, 12.0f);
    road.rt.Step();
    EXPECT_FLOAT_EQ(follower->speed, 12.0f);

    // The step before overwrote the speed with 12, so it is put back to 20; otherwise the last
    // check could not tell whether the car had slowed again.
    follower->speed = 20.0f;
    ahead->Turn(1, 0.3f); // traffic waits turnAlertTime before it moves, changing lanes all the while
    road.rt.Step();
    EXPECT_FLOAT_EQ(follower->speed, 20.0f);
}

// A car at the left edge swerves right and one at the right edge swerves left. A ramp 15 ahead
// also stops the car in the first step, while one 40 ahead does not, and the stopped car still
// changes lanes.
TEST(CarController, TrafficSwervesFromARampAheadTowardsALaneTheRoadHas)
{
    struct Row
    {
        const char* name;
        int lanes;
        int lane;
        float rampGap; // from the car's z to the ramp's start
        bool laneBlocked;
        int endLane;
        bool stops;
    };
    const std::vector<Row> rows = {
        {"left lane", 4, 0, 40.0f, false, 1, false},
        {"right lane of four", 4, 3, 40.0f, false, 2, false},
        {"right lane of three", 3, 2, 40.0f, false, 1, false},
        {"a ramp close ahead", 4, 0, 15.0f, false, 1, true},
        {"the lane beside is taken", 4, 0, 40.0f, true, 0, false},
    };
    for (const Row& row : rows) {
        CarRig road({.lanes = row.lanes});
        road.AddPlayer(row.lane, -20.0f);
        CarController* car = road.AddCar(row.lane, 0.0f, 10.0f);
        car->enableCheckFrontItem = true;
        // Takes the lane to the right, the only way out for the row in the left lane, so the car
        // has to stay where it is.
        if (row.laneBlocked)
            road.AddCar(row.lane + 1, 0.0f);
        engine::SceneObject* ramp = engine::SceneObject::Create("Ramp");
        // The ramp's origin lies 2 beyond its start, so a gap of 40 puts it at z 42.
        ramp->transform().SetPosition(engine::Vector3(road.LaneX(row.lane), 0.0f, row.rampGap + 2.0f));
        auto* slope = ramp->AddComponent<Slope>();
        // The lane index is set by hand to match the position, before the ramp is added to the
        // registry.
        slope->curLaneIndex = row.lane;
        road.registry->AddItem(slope);

        road.rt.Step();
        EXPECT_EQ(car->speed == 0.0f, row.stops) << row.name;
        // Traffic first announces the swerve for turnAlertTime; the extra 0.5 s covers the move
        // itself.
        road.rt.RunFor(road.tuning().turnAlertTime + 0.5);
        EXPECT_EQ(car->curLaneIndex(), row.endLane) << row.name;
        EXPECT_NEAR(X(*car), road.LaneX(row.endLane), 0.05f) << row.name;
    }
}

TEST(CarController, ACarLeftBehindTheDespawnDistanceGoesBackToItsSpawner)
{
    // The limit itself still counts as near enough: 30 behind stays and 30.5 goes.
    const std::vector<std::pair<float, bool>> rows = {{30.0f, true}, {30.5f, false}};
    for (const auto& [behind, stays] : rows) {
        CarRig road;
        road.AddPlayer(1, 100.0f);
        CarController* car = road.AddCar(2, 100.0f - behind);
        car->enableCheckDespawn = true;
        road.rt.Step();
        EXPECT_EQ(car->gameObject().activeSelf(), stays) << behind << " behind";
        // Handing the car back must also clear it from the registry, or its lane would stay
        // blocked at that place.
        EXPECT_EQ(road.registry->IsLaneAvailableOnPos(2, 100.0f - behind), !stays) << behind << " behind";
    }
}

TEST(CarController, ACarPlacedAgainOutlivesTheDespawnTimersOfItsLastPlacing)
{
    struct Row
    {
        const char* name;
        bool placedAgain;
        bool activeAfter;
    };
    const std::vector<Row> rows = {{"left alone", false, false}, {"recycled and placed again", true, true}};
    for (const Row& row : rows) {
        CarRig road;
        auto* car = road.AddCar<ProbeCar>(1, 100.0f);
        car->EnableController();
        // Two separate delays are now pending, one started by the car and one by the spawner; a
        // new placing has to outlive both.
        car->StartDelayDespan();
        road.spawner->Despawn(CarController::DESPAWN_DELAY, car);
        road.rt.RunFor(1.0);
        if (row.placedAgain) {
            // Hands the car back at once while both delays still run, then repeats the steps of a
            // placing: activate, enable, register.
            road.spawner->Despawn(car);
            car->gameObject().SetActive(true);
            car->EnableController();
            road.registry->AddCar(car);
        }
        // Runs past the end of both old delays. The car left alone is gone by then, and the one
        // placed again must still be active and hold its lane.
        road.rt.RunFor(CarController::DESPAWN_DELAY + 2.0);
        EXPECT_EQ(car->gameObject().activeSelf(), row.activeAfter) << row.name;
        EXPECT_EQ(road.registry->IsLaneAvailableOnPos(1, 100.0f), !row.activeAfter) << row.name;
    }
}

TEST(CarController, TuningThatTheCarsCannotDriveOnIsNamed)
{
    struct Row
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*spoil)(GlobalConfig&);
        const char* error;
    };
    const std::vector<Row> rows = {
        {"no lanes", [](GlobalConfig& c) { c.lanes.clear(); }, "no lanes"},
        {"lanes out of order", [](GlobalConfig& c) { std::swap(c.lanes[1], c.lanes[2]); },
         "lane 2 is not to the right"},
        {"a turn time of 0", [](GlobalConfig& c) { c.turnTime = 0.0f; }, "turnTime must be above 0"},
        {"a swing that takes all the turn", [](GlobalConfig& c) { c.rotateTimePercent = 1.0f; }, "rotateTimePercent"},
    };
    for (const Row& row : rows) {
        CarRig road;
        // An empty result means that the tuning is usable. Checking this before spoiling it ties
        // the later message to the one value changed.
        EXPECT_EQ(CarController::CheckTuning(road.tuning()), "") << row.name;
        row.spoil(road.tuning());
        EXPECT_NE(CarController::CheckTuning(road.tuning()).find(row.error), std::string::npos) << row.name;
    }

    // A lane change asked for with a time of 0 is dropped with an error, not divided by.
    CarRig road;
    auto* car = road.AddPlayer<ProbePlayer>(1, 0.0f);
    car->Turn(1, 0.0f);
    road.rt.Step(3);
    EXPECT_EQ(car->curLaneIndex(), 1);
    // The finish is still reported although the car stays in its lane, as with a turn off the edge
    // of the road.
    EXPECT_EQ(car->finished, 1);
    EXPECT_TRUE(road.rt.log().Contains("Turn time 0", LogLevel::Error));
}

} // namespace
