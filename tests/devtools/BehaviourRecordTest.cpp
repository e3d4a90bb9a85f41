// The rival behaviour recorder: what each action of the player car writes into the script, what
// writes nothing, a new recording starting empty, the script file in the save folder, and a recorded
// run replayed by a rival.

#include "devtools/BehaviourRecord.h"

#include "tests/race/cars/PlayerCarRig.h"
#include "tests/race/cars/RivalRig.h"

#include "engine/assets/Archive.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::SwipeDirection;
using Type = BehaviourNodeType;

// Call it before Play: the recording clears the script when it starts, and the script must exist
// for actions to be written. The recorder belongs to the manager's scene object, so the reference
// is good only while the race lives.
BehaviourRecord& AddRecorder(PlayerRace& r, bool on = true)
{
    auto* recorder = r.race->manager->gameObject().AddComponent<BehaviourRecord>();
    recorder->behaviourData.emplace();
    r.race->manager->recordBehaviour = on;
    return *recorder;
}

TEST(BehaviourRecord, EachActionOfThePlayerCarWritesOneNodeAtItsPosition)
{
    struct Row
    {
        const char* name;
        bool recording;
        std::function<void(PlayerRace&)> act;
        std::vector<Type> types; // recorded, in order
        std::vector<float> values;
    };
    // Types and values run in parallel, one pair for each expected node, so both lists need the
    // same length. A lane change is stored as +1 to the right and -1 to the left; the other
    // actions store 0. The ramp row expects the swipe's node alone, because a flight begun in the
    // middle of a lane change adds no jump.
    const std::vector<Row> rows = {
        {"a right swipe", true, [](PlayerRace& r) { r.Swipe(SwipeDirection::Right, 200); }, {Type::TurnLane}, {1}},
        {"a left swipe", true, [](PlayerRace& r) { r.Swipe(SwipeDirection::Left, 200); }, {Type::TurnLane}, {-1}},
        {"a swipe off the road",
         true,
         [](PlayerRace& r) {
             r.car().SetCurLaneIndex(0);
             r.Swipe(SwipeDirection::Left, 200);
         },
         {},
         {}},
        {"a jump", true, [](PlayerRace& r) { r.Swipe(SwipeDirection::Up, 300); }, {Type::Jump}, {0}},
        {"a badly taken ramp",
         true,
         [](PlayerRace& r) {
             r.Swipe(SwipeDirection::Right, 200);
             r.car().Fly(r.car().transform().position(), 30); // in the middle of the lane change
         },
         {Type::TurnLane},
         {1}},
        {"nitro, renewed while it runs",
         true,
         [](PlayerRace& r) {
             r.car().UseNitro();
             r.car().UseNitro();
         },
         {Type::UseNitro},
         {0}},
        {"a small sprint", true, [](PlayerRace& r) { r.car().UseSmallSprint(1, 1); }, {Type::UseSmallSprint}, {0}},
        {"running into a car ahead",
         true,
         [](PlayerRace& r) { r.car().EnterCarTrigger(r.Traffic(1, 1.0f)); },
         {Type::Hit},
         {0}},
        {"a side contact",
         true,
         [](PlayerRace& r) {
             CarController* side = r.Traffic(1, 0.0f);
             side->transform().SetPosition(r.car().transform().position() + engine::Vector3(1.2f, 0, 0));
             r.car().EnterCarTrigger(side);
         },
         {},
         {}},
        {"running into a big car",
         true,
         [](PlayerRace& r) { r.car().EnterCarTrigger(r.Traffic(1, 1.0f, 0, true)); },
         {},
         {}},
        {"recording off",
         false,
         [](PlayerRace& r) {
             r.Swipe(SwipeDirection::Right, 200);
             r.car().UseNitro();
         },
         {},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerRace r;
        BehaviourRecord& recorder = AddRecorder(r, row.recording);
        r.Play();
        // The lower bound for the recorded position. The upper bound is read after the step, so a
        // node must lie within the stretch the car covered during the action.
        const float z = r.car().posZ();
        row.act(r);
        r.rt().Step();
        const std::vector<RaceCarBehaviourNode>& nodes = recorder.behaviourData->behaviourNodes;
        // Fatal, because the loop below indexes the expected lists by the recorded nodes.
        ASSERT_EQ(nodes.size(), row.types.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i].nodeType, row.types[i]);
            EXPECT_FLOAT_EQ(nodes[i].value, row.values[i]);
            EXPECT_GE(nodes[i].triggerDistance, z);
            EXPECT_LE(nodes[i].triggerDistance, r.car().posZ());
        }
    }
}

TEST(BehaviourRecord, ARecordingStartsEmptyAndWithoutAScriptRecordsNothing)
{
    PlayerRace r;
    BehaviourRecord& recorder = AddRecorder(r);
    // Leftovers from an earlier recording, which must be gone once the race starts.
    recorder.behaviourData->behaviourNodes = {Node(500, Type::Jump), Node(900, Type::Hit)};
    r.Play();
    EXPECT_TRUE(recorder.behaviourData->behaviourNodes.empty());

    // With the script taken away in the middle of the race, the next action logs an error instead
    // of writing a node, and the game state stays at Playing.
    recorder.behaviourData.reset();
    r.car().UseNitro();
    EXPECT_TRUE(r.rt().log().Contains(BehaviourRecord::NO_DATA_ERROR, engine::LogLevel::Error));
    EXPECT_EQ(r.race->manager->gameState(), GameState::Playing) << "the race goes on";
}

TEST(BehaviourRecord, TheScriptIsWrittenInsideTheSaveFolderUnderASafeName)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nitro-behaviour-record";
    // Files left by an interrupted run would upset the count at the end.
    std::filesystem::remove_all(folder);
    struct Row
    {
        std::string name, file;
    };
    // Letters, digits, '-' and '_' stay; the other characters here each become '_'. The six
    // characters of "../../" give six underscores and the slash before "passwd" one more. Names
    // are cut at 64 characters, so the 100 x's leave 64.
    for (const Row& row : std::vector<Row>{{"rival-1_b", "rival-1_b"},
                                           {"../../etc/passwd", "______etc_passwd"},
                                           {"/abs/path", "_abs_path"},
                                           {"***", "___"},
                                           {"", ""}, // nothing is written
                                           {std::string(100, 'x'), std::string(64, 'x')}}) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime rt;
        rt.runtime().application().persistentDataPath = folder.string();
        auto* recorder = engine::SceneObject::Create("GameManager")->AddComponent<BehaviourRecord>();
        recorder->behaviourData.emplace();
        // Needed before the first Record, since starting clears the script and would wipe nodes
        // written earlier.
        rt.Step(); // the recording starts
        recorder->Record(120.5f, Type::TurnLane, -1);
        recorder->Record(300, Type::UseNitro, 0);
        // The name is read when the object is destroyed, so it can be set after recording but must
        // be in place before Destroy.
        recorder->saveName = row.name;
        engine::Destroy(&recorder->gameObject());
        rt.Step(); // the scene object goes: the script is written
        EXPECT_TRUE(rt.log().Contains("ONDESTROY", engine::LogLevel::Info));
        if (row.file.empty())
            continue;
        // Scripts go into a Behaviours folder under the save path, with the extension added after
        // the name has been cleaned.
        const std::filesystem::path path = folder / "Behaviours" / (row.file + ".json");
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        std::ifstream in(path);
        const auto script = engine::ReadRecord<RaceCarBehaviourData>(engine::Json::parse(in), path.string());
        ASSERT_EQ(script.behaviourNodes.size(), 2u);
        EXPECT_FLOAT_EQ(script.behaviourNodes[0].triggerDistance, 120.5f);
        EXPECT_EQ(script.behaviourNodes[0].nodeType, Type::TurnLane);
        EXPECT_FLOAT_EQ(script.behaviourNodes[0].value, -1);
        EXPECT_EQ(script.behaviourNodes[1].nodeType, Type::UseNitro);
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    // Six rows less the empty name, which writes no file.
    EXPECT_EQ(files, 5u) << "nothing outside the folder";
    std::filesystem::remove_all(folder);
}

// The lanes a car passes through, and the frames it left each one in.
struct LaneTrail
{
    std::vector<int> lanes;
    std::vector<float> departures; // the car's course position when it began to leave a lane
};

TEST(BehaviourRecord, ARecordedRunReplayedByARivalChangesLanesWhereThePlayerDid)
{
    // The player's run: four lane changes at different moments.
    std::vector<RaceCarBehaviourNode> script;
    std::vector<int> playerLanes;
    {
        PlayerRace r;
        BehaviourRecord& recorder = AddRecorder(r);
        r.Play();
        playerLanes.push_back(r.car().curLaneIndex());
        // The waits differ so that a rival changing lanes at a steady rhythm could not match. The
        // 0.6 s after each swipe lets the change finish before the lane is read, and leaves a
        // pause between moves that the replay needs to tell them apart.
        for (auto [dir, wait] : std::vector<std::pair<SwipeDirection, double>>{{SwipeDirection::Right, 1.0},
                                                                               {SwipeDirection::Right, 0.7},
                                                                               {SwipeDirection::Left, 1.3},
                                                                               {SwipeDirection::Left, 0.9}}) {
            r.rt().RunFor(wait);
            r.Swipe(dir, 200);
            r.rt().RunFor(0.6);
            playerLanes.push_back(r.car().curLaneIndex());
        }
        // Copied out, because the recorder and its data go with the race at the end of the block.
        script = recorder.behaviourData->behaviourNodes;
    }
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(playerLanes, (std::vector<int>{1, 2, 3, 2, 1}));

    // A rival given that script, in the lane the recording started in.
    PlayerRace r;
    r.Play();
    const float offset = r.race->manager->distanceOffset();
    // Placed so that its look-ahead point starts at the script's zero, which keeps every recorded
    // node ahead of it.
    Rival rival = AddRival(*r.race, 1, offset - RaceCarController::TRIGGER_LOOK_AHEAD, script);
    // Converts the rival's position to the scale of triggerDistance: a rival acts on a node when
    // the point TRIGGER_LOOK_AHEAD in front of it gets there, counted from the race's offset.
    const auto reach = [&] { return rival.car->posZ() + RaceCarController::TRIGGER_LOOK_AHEAD - offset; };
    std::vector<int> lanes{rival.car->curLaneIndex()};
    std::vector<float> starts;
    float lastX = rival.car->transform().position().x, lastReach = reach();
    bool moving = false;
    // Stops as soon as the last change has begun; the frame limit ends the loop if the rival never
    // makes all four.
    for (int frame = 0; frame < 60 * 30 && starts.size() < script.size(); ++frame) {
        r.rt().Step();
        const float x = rival.car->transform().position().x;
        // A change begins on the first frame with sideways movement after a still one. If x holds
        // on frame 9 and shifts on frame 10, the reach stored at the end of frame 9 is noted. This
        // test must come before moving, lastX and lastReach are updated.
        if (!moving && std::fabs(x - lastX) > 1e-4f)
            starts.push_back(lastReach); // where it stood when this frame's move began
        moving = std::fabs(x - lastX) > 1e-4f;
        if (rival.car->curLaneIndex() != lanes.back())
            lanes.push_back(rival.car->curLaneIndex());
        lastX = x;
        lastReach = reach();
    }
    // The loop ends at the start of the fourth change, when the lane index may not have switched
    // yet; the extra second lets the final lane be picked up.
    r.rt().RunFor(1.0);
    if (rival.car->curLaneIndex() != lanes.back())
        lanes.push_back(rival.car->curLaneIndex());
    EXPECT_EQ(lanes, playerLanes);
    ASSERT_EQ(starts.size(), script.size());
    // Actions fall on whole frames, so a start can miss the recorded point by a little. The
    // tolerance is two frames of travel: at 30 units a second and 60 frames a second that would be
    // 1 unit.
    const float frameTravel = rival.car->speed * float(r.rt().frameTime()) * 2.0f;
    for (std::size_t i = 0; i < script.size(); ++i)
        EXPECT_NEAR(starts[i], script[i].triggerDistance, frameTravel) << "lane change " << i;
}

} // namespace
