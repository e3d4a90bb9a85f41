// Contacts between cars: who flies when two traffic cars touch, the branches of the knock, the
// player's contacts through the physics step, and the windows of the hit-fly goal.

#include "tests/race/cars/CarProbe.h"
#include "tests/race/cars/CarRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::Vector3;

// Checks contacts between cars at three depths: the traffic decision as a plain function, the
// knock by calling FlipAway directly, and whole contacts by letting the physics step find them.
// The tests build a rig, place cars on its lanes, advance its runtime and read back lane index,
// position, animator triggers and log. A car counts as sent flying when its controller is
// disabled, and as pushed aside when its lane index changes. The last test feeds the hit-fly goal
// with clock values and needs the rig only to show that traffic keeps no count.
TEST(CarContact, WhoFliesWhenTwoTrafficCarsTouch)
{
    struct Row
    {
        const char* name;
        bool thisBig;
        bool otherBig;
        float otherZ; // this car is at 100, hitOffset 2
        bool thisFlies;
        int dir; // for side +1
        bool withTruck;
    };
    const std::vector<Row> rows = {
        {"trucks, the other well ahead", true, true, 102.5f, true, 1, true},
        {"trucks, the other within the offset", true, true, 102.0f, false, 1, true},
        {"trucks, the other behind", true, true, 95.0f, false, 1, true},
        {"a truck hits a car", true, false, 110.0f, false, -1, true},
        {"a car hits a truck", false, true, 90.0f, true, 1, true},
        {"cars, the other well ahead", false, false, 102.5f, true, 1, false},
        {"cars, the other within the offset", false, false, 102.0f, false, -1, false},
        {"cars, the other behind", false, false, 95.0f, false, -1, false},
    };
    for (const Row& row : rows) {
        // The arguments after the two sizes are this car's z, the other's z, hitOffset and the
        // side. The limit is strict: 102.5 - 100 = 2.5 exceeds the offset of 2 and this car flies,
        // while a gap of exactly 2 does not send it.
        const auto outcome =
            CarController::DecideTrafficContact(row.thisBig, row.otherBig, 100.0f, row.otherZ, 2.0f, 1);
        EXPECT_EQ(outcome.thisCarFlies, row.thisFlies) << row.name;
        EXPECT_EQ(outcome.dir, row.dir) << row.name;
        EXPECT_EQ(outcome.withTruck, row.withTruck) << row.name;
    }
}

// A car standing in lane 1 at z 100, the player's car two lanes away as the attacker, and the registry
// around them.
class Knock : public CarRig
{
public:
    Knock()
    {
        // The values differ so that the distance moved tells the branches apart: an ordinary
        // fly-off goes 3 sideways, one by a nitro or invincible attacker 5. The forward moves in
        // the table equal the attacker's 20 times a duration: 20 * 0.1 = 2, 20 * 0.3 = 6 and 20 *
        // 0.2 = 4.
        GlobalConfig& t = tuning();
        t.hitFlyTime = 0.1f;
        t.hitFlyX = 3.0f;
        t.hitFlyY = 5.0f;
        t.hitNitroFlyX = 5.0f;
        t.hitJumpFlyY = 5.0f;
        t.hitJumpFlyTime = 0.3f;
        t.hitMoveTime = 0.2f;
        t.hitSlideMoveTime = 0.1f;
        attacker = AddPlayer<ProbePlayer>(3, 90.0f, 20.0f);
        // A window of 100 s and a target of 10 are out of reach here, so the count is simply the
        // number of cars sent flying.
        attacker->hitFlyTasks.emplace_back(100.0f, 10);
        car = AddCar<ProbeCar>(1, 100.0f);
        AttachAnimator(*car);
        rt.Step(); // the cars start
        // Taken after the first step, so that Moved() measures only what happens from then on.
        start = car->transform().position();
    }

    // Puts a car level with the one to be hit, which makes that lane count as taken. The test
    // steps the runtime once more between this and the knock.
    void Block(int lane) { AddCar(lane, 100.0f); }
    Vector3 Moved() const { return car->transform().position() - start; }
    // Relies on the one task the constructor adds; front() on an empty list would be undefined.
    int hitFlies() const { return attacker->hitFlyTasks.front().count; }

    ProbePlayer* attacker = nullptr;
    ProbeCar* car = nullptr;
    Vector3 start;
};

TEST(CarContact, TheBranchesOfAKnock)
{
    enum Attacker
    {
        Plain,
        Landing,
        Nitro,
        Invincible
    };
    struct Row
    {
        const char* name;
        Attacker attacker;
        float attackerZ;
        // +1 pushes the car to the left, -1 to the right, and 0 is a hit from behind. -2 stands
        // for neither side, and the car flies.
        int dir;
        std::vector<int> blocked;
        bool flies; // disabled and handed back later
        // Read right after the knock: a car that slides already counts in its new lane before it
        // has moved, and one that flies keeps lane 1.
        int lane;
        const char* trigger; // empty: either of a pair chosen at random
        Vector3 moved;       // after the tweens, in x, y, z (0 where not checked)
        int hitFlies;
    };
    const std::vector<Row> rows = {
        {"landed on from behind", Landing, 90.0f, 1, {}, true, 1, "", {0, 5, 6}, 1},
        {"landed on level", Landing, 100.0f, 1, {}, true, 1, "", {0, 0, -6}, 0},
        {"nitro, hit from the right", Nitro, 90.0f, 1, {}, true, 1, "HitFlyL", {-5, 5, 2}, 1},
        {"invincible, hit from the left", Invincible, 90.0f, -1, {}, true, 1, "HitFlyR", {5, 5, 2}, 1},
        {"side hit, the lane beyond is free", Plain, 90.0f, 1, {}, false, 0, "HitMoveL", {-3.5f, 0, 0}, 0},
        {"side hit, the lane beyond is taken", Plain, 90.0f, 1, {0}, true, 1, "HitFlyL", {-3, 5, 2}, 1},
        {"from behind, one lane taken", Plain, 90.0f, 0, {2}, false, 0, "HitBackL", {-3.5f, 0, 4}, 0},
        {"from behind, both lanes taken", Plain, 90.0f, 0, {0, 2}, true, 1, "HitFlyR", {0, 5, 2}, 1},
        {"side hit towards no lane", Plain, 90.0f, -2, {}, true, 1, "HitFlyR", {0, 5, 2}, 1},
    };
    for (const Row& row : rows) {
        Knock road;
        for (int lane : row.blocked)
            road.Block(lane);
        // Lane 3 keeps the attacker out of lanes 0 and 2, whose occupancy decides between a slide
        // and a fly-off. Only its z varies, to be behind or level.
        road.attacker->transform().SetPosition(Vector3(road.LaneX(3), 0.0f, row.attackerZ));
        if (row.attacker == Landing)
            road.attacker->SetCarState(CarState::FlyDown);
        if (row.attacker == Nitro) {
            // Must come before UseNitro, which loads its clock from this value.
            road.attacker->stat.nitrogenTime = 5.0f;
            road.attacker->UseNitro();
        }
        if (row.attacker == Invincible)
            road.attacker->_vincibleTimer = 5.0f;
        road.rt.Step();

        // FlipAway is called directly, so the row chooses the side and no collider has to touch.
        road.car->FlipAway(road.attacker, road.car->transform().position(), row.dir);
        const std::string trigger = LastAnimatorChange(*road.car);
        // A named trigger must match exactly. A landing that sends the car flying may pick either
        // side, while the landing on level ground with the car must set no trigger.
        if (*row.trigger) {
            EXPECT_EQ(trigger, row.trigger) << row.name;
        } else if (row.attacker == Landing && row.hitFlies) {
            EXPECT_TRUE(trigger == "HitFlyL" || trigger == "HitFlyR") << row.name;
        } else {
            EXPECT_EQ(trigger, "") << row.name;
        }
        EXPECT_EQ(road.car->enabled(), !row.flies) << row.name;
        EXPECT_EQ(road.car->curLaneIndex(), row.lane) << row.name;
        EXPECT_EQ(road.hitFlies(), row.hitFlies) << row.name;
        EXPECT_EQ(road.spawner->RunningCount(), row.flies ? 1 : 0) << row.name << ": handed back later";

        // Longer than the longest tween, the 0.3 s of hitJumpFlyTime, so the positions read next
        // are final.
        road.rt.RunFor(0.5);
        const Vector3 moved = road.Moved();
        // A wanted 0 skips its axis, so such a row does not prove that the car stayed put on it.
        for (auto [got, want, axis] :
             {std::tuple{moved.x, row.moved.x, "x"}, {moved.y, row.moved.y, "y"}, {moved.z, row.moved.z, "z"}})
            if (want != 0.0f) {
                EXPECT_NEAR(got, want, 0.05f) << row.name << " " << axis;
            }
        if (!row.flies) {
            EXPECT_TRUE(road.car->_finishTurn) << row.name << ": the slide has ended";
        }
        // That line is logged when a car is hit during a slide. Each row knocks a fresh car once,
        // so it must be absent.
        EXPECT_FALSE(road.rt.log().Contains("double crash", LogLevel::Info)) << row.name;
    }
}

TEST(CarContact, ACarHitWhileSlidingStartsANewSlideFromWhereItIs)
{
    Knock road;
    road.car->SetCurLaneIndex(2);
    // Lane index and position are separate state, so moving the car by hand means setting both.
    road.car->transform().SetPosition(Vector3(road.LaneX(2), 0.0f, 100.0f));
    road.attacker->transform().SetPosition(Vector3(road.LaneX(3), 0.0f, 90.0f));
    road.rt.Step();
    road.car->FlipAway(road.attacker, Vector3(), 1);
    road.rt.Step(2);
    const float midway = road.car->transform().position().x;
    // Being strictly between the two lane centres proves that the slide is still running;
    // otherwise the second knock would not be a double one.
    ASSERT_LT(midway, road.LaneX(2));
    ASSERT_GT(midway, road.LaneX(1));

    road.car->FlipAway(road.attacker, Vector3(), -1);
    EXPECT_TRUE(road.rt.log().Contains("double crash", LogLevel::Info));
    road.rt.RunFor(0.5);
    EXPECT_EQ(road.car->curLaneIndex(), 2);
    // The new slide adds one lane width to where the car was, not to a lane centre. Since midway
    // lay to the right of lane 1, the car ends to the right of lane 2's centre although its index
    // is 2.
    EXPECT_NEAR(road.car->transform().position().x, midway + CarRig::LANE_WIDTH, 0.01f);
    EXPECT_TRUE(road.car->_finishTurn);
}

TEST(CarContact, TwoTrafficCarsTouchingAreSettledOnceNotFromEachSide)
{
    CarRig road;
    CarController* behind = road.AddCar(1, 100.0f);
    CarController* ahead = road.AddCar(1, 101.0f);
    road.rt.RunFor(0.5);
    // Seen from the car behind, the car ahead is within hitOffset and is knocked aside.
    EXPECT_EQ(behind->curLaneIndex(), 1);
    // Settled again from the side of the car ahead, the contact would have the other car behind,
    // which by the first table leaves that one to be knocked. Lane 1 for the car behind shows that
    // this did not happen.
    EXPECT_EQ(ahead->curLaneIndex(), 0);
    EXPECT_TRUE(behind->enabled());
    EXPECT_TRUE(ahead->enabled());
    EXPECT_FALSE(road.rt.log().Contains("double crash", LogLevel::Info));
}

TEST(CarContact, ThePlayersContactIsOneContactHoweverManyOfItsCollidersTouch)
{
    CarRig road;
    road.tuning().hitMoveTime = 0.2f;
    // The player has 20 to cover at 30 a second, about 0.67 s, so the contact falls well within
    // the 1 s run.
    ProbePlayer* player = road.AddPlayer<ProbePlayer>(1, 80.0f, 30.0f);
    player->hitFlyTasks.emplace_back(100.0f, 10);
    auto* car = road.AddCar<ProbeCar>(1, 100.0f);
    AttachAnimator(*car);
    road.rt.RunFor(1.0);
    // Collects each animator change except Idle, so a second knock from another collider would
    // show up as a second entry.
    std::vector<std::string> knocks;
    for (const auto& change : car->animator->parameterLog())
        if (change.parameter != "Idle")
            knocks.push_back(change.parameter);
    // Stops the test here on a wrong count, because the next line indexes the first entry.
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_TRUE(knocks[0] == "HitBackL" || knocks[0] == "HitBackR") << knocks[0];
    EXPECT_EQ(std::abs(car->curLaneIndex() - 1), 1);
    EXPECT_FALSE(road.rt.log().Contains("double crash", LogLevel::Info));
}

TEST(CarContact, APlayerWithoutNitroLeavesATruckWhereItIsAndWithNitroSendsItFlying)
{
    for (bool nitro : {false, true}) {
        CarRig road;
        PlayerCarController* player = road.AddPlayer(1, 80.0f, 30.0f);
        player->stat.nitrogenTime = 10.0f;
        CarController* truck = road.AddCar(1, 100.0f);
        truck->isBig = true;
        // Both runs carry the same stock of nitro; only whether it is used differs.
        road.rt.Step();
        if (nitro)
            player->UseNitro();
        road.rt.RunFor(1.0);
        EXPECT_EQ(truck->enabled(), !nitro) << "nitro " << nitro;
        // The exact comparison is meant: a truck left alone is not lifted by even a small amount.
        EXPECT_EQ(truck->transform().position().y == 0.0f, !nitro) << "nitro " << nitro;
        road.rt.RunFor(CarController::DESPAWN_DELAY + 1.5);
        EXPECT_EQ(truck->gameObject().activeSelf(), !nitro) << "nitro " << nitro << ": handed back";
    }
}

TEST(CarContact, AnObjectTaggedAsThePlayerWithoutThePlayersCarIsNamed)
{
    CarRig road;
    CarController* car = road.AddCar(1, 100.0f);
    engine::SceneObject* impostor = engine::SceneObject::Create("Impostor");
    impostor->tag = "Player";
    impostor->transform().SetPosition(Vector3(road.LaneX(1), 0.0f, 101.0f));
    // Without gravity the object stays level with the car and keeps touching it.
    impostor->AddComponent<engine::Rigidbody>()->useGravity = false;
    impostor->AddComponent<engine::BoxCollider>()->size = Vector3(2.0f, 2.0f, 4.0f);
    road.rt.RunFor(0.2);
    EXPECT_TRUE(road.rt.log().Contains("'Impostor' is tagged Player but has no PlayerCarController", LogLevel::Error));
    EXPECT_TRUE(car->enabled());
    EXPECT_EQ(car->curLaneIndex(), 1);
}

TEST(CarContact, HitFlyWindows)
{
    struct Row
    {
        const char* name;
        int target;
        std::vector<float> hits; // game clock of each car sent flying; windows of 5 s
        int count;
        bool completed;
    };
    // A window opens at the first hit and includes its end: opened at 1 it still takes a hit at 6.
    // With hits at 1, 7, 8 and 9, the 7 closes the window and resets the count to 0, 8 opens a new
    // one, and 9 brings the count to 2. Completion is tested only on hits after the opening one,
    // and once reached it survives a reset.
    const std::vector<Row> rows = {
        {"the opening hit is not checked", 1, {1}, 1, false},
        {"a target of 1 needs a second hit", 1, {1, 2}, 2, true},
        {"a hit at the end of the window counts", 3, {1, 3, 6}, 3, true},
        {"a hit after the window only closes it", 3, {1, 2, 6.5f}, 0, false},
        {"the next hit opens a new window", 2, {1, 7, 8}, 1, false},
        {"and counts on from there", 2, {1, 7, 8, 9}, 2, true},
        {"met once, met for the race", 2, {1, 2, 10}, 0, true},
    };
    for (const Row& row : rows) {
        HitFlyTaskTrack task(5.0f, row.target);
        for (float t : row.hits)
            task.OnHitFly(t);
        EXPECT_EQ(task.count, row.count) << row.name;
        EXPECT_EQ(task.completed, row.completed) << row.name;
    }

    // Only the player's kind of car keeps the goal.
    CarRig road;
    CarController* traffic = road.AddCar(1, 0.0f);
    traffic->hitFlyTasks.emplace_back(5.0f, 1);
    traffic->OnHitFly();
    // The opening hit alone would have raised the count to 1, so 0 shows that the call left the
    // task untouched.
    EXPECT_EQ(traffic->hitFlyTasks.front().count, 0);
}

} // namespace
