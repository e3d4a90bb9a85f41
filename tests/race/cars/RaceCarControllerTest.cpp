// Rival racers in a headless race: their creation, the replay of their script, each kind of node,
// the start sprint effect and the place label.

#include "tests/race/cars/PlayerCarRig.h"
#include "tests/race/cars/RivalRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Type = BehaviourNodeType;

// What a rival did, with the frame it did it in.
struct ActionLog
{
    // Both lambdas that take no argument and the one that drops onfly's flag hold this, so the log
    // has to stay at one address and outlive the last event the car raises. Nodes that fire before
    // the log is built are not recorded.
    explicit ActionLog(RaceCarController& car)
    {
        car.onUseNitro.Subscribe([this] { Add("nitro"); });
        car.onUseSmallSprint.Subscribe([this] { Add("sprint"); });
        car.onfly.Subscribe([this](bool) { Add("jump"); });
    }
    // The frame number goes in beside the name because order alone can't show that two nodes fired
    // in the same frame.
    void Add(const char* what) { entries.emplace_back(what, engine::Time::frameCount()); }

    // Drops the frames and keeps the order, which gives a list that compares directly with a row's
    // expected names.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, frame] : entries)
            names.push_back(name);
        return names;
    }

    std::vector<std::pair<std::string, std::uint64_t>> entries;
};

// The script is empty, so whatever the rival does here comes from its creation and the speed
// model. The swipe of 300 pixels is well past the 54 that PlayerRace sets as the drag distance, so
// a rival that listened to input would leave lane 2.
TEST(RaceCar, IsCreatedWithoutBecomingThePlayersCar)
{
    PlayerRace race;
    Rival rival = AddRival(*race.race, 2, 20.0f, {});
    // AddRival has already called Init by now, so the silence checked below covers the step into
    // the race, with the source attached.
    auto* engine = rival.car->gameObject().AddComponent<engine::AudioSource>();
    rival.car->engineAudio = engine;
    race.Play();

    EXPECT_NE(PlayerCarController::instance.get(), rival.car);
    EXPECT_TRUE(rival.car->gameObject().activeSelf()) << "the rival keeps its object as it was placed";
    EXPECT_FALSE(rival.speedText->activeSelf()) << "the speed read-out is the player's";
    EXPECT_FALSE(engine->isPlaying());

    // A swipe turns the player's car, not the rival.
    race.Swipe(engine::SwipeDirection::Left, 300);
    race.rt().RunFor(1.0);
    EXPECT_EQ(race.car().curLaneIndex(), 0);
    EXPECT_EQ(rival.car->curLaneIndex(), 2);
    // 17 is the speed AddRival starts the rival with; a higher value means the speed model has
    // taken over.
    EXPECT_GT(rival.car->speed, 17.0f) << "it drives with the player's speed model";
}

// Nodes at distance 0 are due as soon as the race is being played, so list order decides the
// outcome. A sprint ahead of nitro lets both happen, while a sprint after nitro is refused and
// leaves no entry.
TEST(RaceCar, NodesDueTogetherFireInListOrderInOneFrame)
{
    struct Row
    {
        const char* name;
        std::vector<RaceCarBehaviourNode> script;
        std::vector<std::string> done;
    };
    const std::vector<Row> rows = {
        {"sprint, then nitro", {Node(0, Type::UseSmallSprint), Node(0, Type::UseNitro)}, {"sprint", "nitro"}},
        {"nitro, then sprint: nitro refuses the sprint",
         {Node(0, Type::UseNitro), Node(0, Type::UseSmallSprint)},
         {"nitro"}},
        {"jump, nitro, sprint",
         {Node(0, Type::Jump), Node(0, Type::UseNitro), Node(0, Type::UseSmallSprint)},
         {"jump", "nitro"}},
    };
    for (const Row& row : rows) {
        PlayerRace race;
        Rival rival = AddRival(*race.race, 2, 20.0f, row.script);
        ActionLog log(*rival.car);
        // The condition doubles as a check: it runs again and again until the state is Playing,
        // and a node that fired during the lead-in would show up in the log at that moment.
        ASSERT_TRUE(race.race->rt.RunUntil(
            [&] {
                if (race.race->manager->gameState() == GameState::Playing)
                    return true;
                EXPECT_TRUE(log.entries.empty()) << row.name << ": nothing fires before the race proper";
                return false;
            },
            1000));
        race.rt().Step(2);
        EXPECT_EQ(log.Names(), row.done) << row.name;
        // An empty log skips the body, so front() is not reached without an entry.
        for (const auto& [name, frame] : log.entries)
            EXPECT_EQ(frame, log.entries.front().second) << row.name << ": " << name;
        race.rt().RunFor(1.0);
        EXPECT_EQ(log.Names(), row.done) << row.name << ": each node fires once";
    }
}

// Zero counts as left: from lane 2 the values 0 and -1 both lead to lane 1, and 0.5 leads to lane
// 3. A turn off the road changes nothing, as with 0 from lane 0 and 1 from lane 3.
TEST(RaceCar, TurnLaneGoesRightOnlyForAValueAboveZero)
{
    struct Row
    {
        int lane;
        float value;
        int expected;
    };
    const std::vector<Row> rows = {{2, 0.0f, 1}, {2, -1.0f, 1}, {2, 0.5f, 3}, {0, 0.0f, 0}, {3, 1.0f, 3}};
    for (const Row& row : rows) {
        PlayerRace race;
        Rival rival = AddRival(*race.race, row.lane, 20.0f, {Node(0, Type::TurnLane, row.value)});
        race.Play();
        // The extra 0.2 seconds let the sideways move finish, since x is then compared with the
        // lane's own position and not with a point on the way.
        race.rt().RunFor(race.tuning().turnTime + 0.2);
        const std::string name = "lane " + std::to_string(row.lane) + ", value " + std::to_string(row.value);
        EXPECT_EQ(rival.car->curLaneIndex(), row.expected) << name;
        EXPECT_FLOAT_EQ(rival.car->transform().position().x, race.tuning().lanes[std::size_t(row.expected)].position)
            << name;
    }
}

// A node at T fires once the rival's z reaches T minus the look-ahead plus the race's distance
// offset. The rival is followed frame by frame, with nitro required to be off before that point
// and on in the first frame at or past it.
TEST(RaceCar, TheRacesDistanceOffsetPutsOffTheFiring)
{
    PlayerRace race;
    race.tuning().initCarPosZ = 60.0f; // the race's zero lies well ahead of the rival's start
    const float T = 200.0f;
    Rival rival = AddRival(*race.race, 2, 0.0f, {Node(T, Type::UseNitro)});
    race.Play();
    const float D = race.race->manager->distanceOffset();
    // With an offset above 60 the shifted and unshifted firing points lie far enough apart for the
    // loop to see frames between them.
    ASSERT_GT(D, 60.0f);
    const float due = T - RaceCarController::TRIGGER_LOOK_AHEAD + D;
    bool passedUnshifted = false;
    for (int frame = 0; frame < 3000; ++frame) {
        race.rt().Step();
        const float z = rival.car->posZ();
        if (z >= due) {
            EXPECT_TRUE(rival.car->usingNitro()) << "fires in the first frame at z " << z;
            break;
        }
        ASSERT_FALSE(rival.car->usingNitro()) << "fired early at z " << z << ", due at " << due;
        // Records that the rival was seen past the unshifted point with nitro still off. Without
        // such a frame the test could pass without telling the two points apart.
        passedUnshifted = passedUnshifted || z >= T - RaceCarController::TRIGGER_LOOK_AHEAD;
    }
    EXPECT_TRUE(passedUnshifted);
    // Also catches a rival that never gets to the firing point within the 3000 frames.
    EXPECT_TRUE(rival.car->usingNitro());
}

TEST(RaceCar, AHitSlowsTheRivalUnlessItIsShielded)
{
    for (const bool shielded : {false, true}) {
        PlayerRace race;
        Rival rival = AddRival(*race.race, 2, 20.0f, {});
        race.Play();
        // Three seconds bring the rival above 50, so a fall back to its start speed can't be
        // mistaken for a small change.
        race.rt().RunFor(3.0);
        const float before = rival.car->speed;
        ASSERT_GT(before, 50.0f);
        if (shielded)
            rival.car->charge = race.tuning().maxChargeValue;
        // Runs the node directly, without a trigger distance, so the hit comes at a known speed. A
        // full charge of 300 is what counts as the shield here.
        rival.car->ExecuteBehaviour(Node(0, Type::Hit));
        race.rt().RunFor(0.5);
        if (shielded) {
            EXPECT_GT(rival.car->speed, before) << "the shield keeps the speed";
        } else {
            EXPECT_FLOAT_EQ(rival.car->speed, rival.car->normalSpeed()) << "back to its start speed, held a while";
            race.rt().RunFor(1.5);
            EXPECT_GT(rival.car->speed, rival.car->normalSpeed()) << "and then it accelerates again";
        }
    }
}

// The timing shows the restart: after two waits of 0.6 seconds the first call is 1.2 seconds old
// and would have run out, but the second is only 0.6 old. Another 0.5 takes the second to 1.1,
// past its duration of 1.
TEST(RaceCar, TheStartSprintEffectShowsTheLabelAndTheContainerForItsDurationAndRestarts)
{
    PlayerRace race;
    Rival rival = AddRival(*race.race, 2, 20.0f, {});
    race.Play();
    ASSERT_FALSE(rival.label->gameObject().activeSelf());
    const float speed = rival.car->speed;

    rival.car->PlaySmallSprintEffect(1.0f);
    EXPECT_TRUE(rival.label->gameObject().activeSelf());
    EXPECT_TRUE(rival.smallSprint->activeSelf());
    EXPECT_FLOAT_EQ(rival.car->speed, speed) << "the effect is visual only";
    race.rt().RunFor(0.6);
    rival.car->PlaySmallSprintEffect(1.0f);
    race.rt().RunFor(0.6);
    EXPECT_TRUE(rival.smallSprint->activeSelf()) << "the second call restarted the clock";
    race.rt().RunFor(0.5);
    EXPECT_FALSE(rival.smallSprint->activeSelf());
    EXPECT_TRUE(rival.label->gameObject().activeSelf()) << "the label stays";
}

// Four cars give places 1 to 4. The rival in third place has two pictures, so its place runs past
// the list and the last picture stands in. The rival with no pictures has nothing to fall back on
// and logs an error.
TEST(RaceCar, ThePlaceLabelShowsThePlacingAndClampsToItsLastPicture)
{
    PlayerRace race;
    Rival leader = AddRival(*race.race, 0, 300.0f, {});
    Rival last = AddRival(*race.race, 3, -50.0f, {}, RivalTestStat(), 17.0f, {"Place1", "Place2"});
    Rival blank = AddRival(*race.race, 2, -80.0f, {}, RivalTestStat(), 17.0f, {});
    race.Play();
    // AddRival leaves the labels hidden, and the sprint effect is what turns them on. They stay on
    // after its 0.1 seconds.
    for (Rival* r : {&leader, &last, &blank})
        r->car->PlaySmallSprintEffect(0.1f);
    race.rt().Step(2);

    EXPECT_EQ(race.car().place, 2);
    EXPECT_EQ(leader.car->place, 1);
    EXPECT_EQ(leader.sprite->sprite, "Place1");
    EXPECT_EQ(last.car->place, 3);
    EXPECT_EQ(last.sprite->sprite, "Place2") << "a place beyond the pictures shows the last one";
    EXPECT_EQ(blank.sprite->sprite, "");
    EXPECT_TRUE(race.rt().log().Contains("has no placeSprites", engine::LogLevel::Error));
}

TEST(RaceCar, ARaceWithTwoRivalsEndsWithThePlacesTheyDrove)
{
    struct Row
    {
        const char* name;
        CarStat fastRival;
        bool won;
        int playerPlace, firstRivalPlace, secondRivalPlace;
    };
    // The player's car has a top speed of 100 and an acceleration of 10, so 75 and 2 lie below it
    // and 200 and 40 above it.
    CarStat slow = RivalTestStat();
    slow.maxSpeed = 75;
    slow.acceleration = 2;
    CarStat fast = RivalTestStat();
    fast.maxSpeed = 200;
    fast.acceleration = 40;
    const std::vector<Row> rows = {
        {"both rivals slower", slow, true, 1, 2, 3},
        {"one rival faster", fast, false, 2, 1, 3},
    };
    for (const Row& row : rows) {
        RaceRig race(RaceLevel(LevelModel::Race, 600, 100, 1));
        race.catalogue->carConfigs[2].baseStat = PlayerTestStat();
        // The first rival starts 25 behind the second, yet both rows expect it to finish ahead: it
        // gets nitro at 300, while the second takes a hit at 350.
        Rival first = AddRival(race, 0, 0.0f, {Node(300, Type::UseNitro), Node(400, Type::TurnLane, 1)}, row.fastRival);
        Rival second = AddRival(race, 2, 25.0f, {Node(350, Type::Hit)}, slow);
        ASSERT_TRUE(race.rt.RunUntil([&] { return !race.results.empty(); }, 60 * 100)) << row.name;
        // Comparing with a list of one also checks that the race has reported a single result.
        EXPECT_EQ(race.results, std::vector<bool>{row.won}) << row.name;
        EXPECT_EQ(race.car()->place, row.playerPlace) << row.name;
        EXPECT_EQ(first.car->place, row.firstRivalPlace) << row.name;
        EXPECT_EQ(second.car->place, row.secondRivalPlace) << row.name;
    }
}

} // namespace
