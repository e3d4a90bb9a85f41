/*
 * Builds small scenes in a headless runtime and checks that a timeline read from JSON drives
 * cameras, animations, transforms and events at the right moments. The fixture's timeline names
 * scene objects by path, and the player turns time into changes on those objects, which the tests
 * read back after letting the runtime run. Separate tests cover how malformed timeline data is
 * refused, and how the camera brain follows and blends between virtual cameras. Times in the
 * player tests are checked with small tolerances, because playback moves in whole frames.
 */
#include "engine/sequence/SequencePlayer.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::testing::TestRuntime;

// Notes the sequence events that reach its object.
class EventLog : public engine::Component
{
public:
    // One "name value" entry for each message, in order of arrival, so a single comparison checks
    // which events came, their parameter and their order.
    std::vector<std::string> seen;

protected:
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override
    {
        // A message without an int is noted as -1. The events in the fixture carry 3, 2 and 0, so
        // a lost parameter cannot be mistaken for a real one, and std::get is not reached with the
        // wrong type, where it would throw.
        const int value = std::holds_alternative<int>(arg) ? std::get<int>(arg) : -1;
        seen.push_back(std::string(message) + " " + std::to_string(value));
        return true;
    }
};

// Goes through ReadRecord, so the fixture's timelines pass the same checks that the bad-track test
// below provokes.
std::shared_ptr<engine::TimelineAsset> Timeline(const engine::Json& json)
{
    return std::make_shared<engine::TimelineAsset>(engine::ReadRecord<engine::TimelineAsset>(json, "Timeline/Test"));
}

// The parent may be null, as in the camera brain test. The enabled state is set explicitly,
// because the tests read it to tell which shot is in force.
engine::VirtualCamera* Cam(const char* name, engine::Transform* parent, bool on)
{
    auto* cam = engine::SceneObject::Create(name, parent)->AddComponent<engine::VirtualCamera>();
    cam->SetEnabled(on);
    return cam;
}

struct SequenceFixture : ::testing::Test
{
    // Must stay the first member: members are initialised in declaration order, and the ones below
    // create scene objects in their initialisers. The raw pointers to those objects are not
    // deleted here.
    TestRuntime rt;
    engine::SceneObject* rig = engine::SceneObject::Create("Rig");
    engine::VirtualCamera* wide = Cam("Wide", &rig->transform(), false);
    engine::VirtualCamera* close = Cam("Close", &rig->transform(), false);
    engine::SceneObject* crane = engine::SceneObject::Create("Crane");
    EventLog* log = rig->AddComponent<EventLog>();
    engine::Animation* banner = nullptr;
    engine::SequencePlayer* player = nullptr;

    SequenceFixture()
    {
        banner = engine::SceneObject::Create("Banner")->AddComponent<engine::Animation>();
        banner->AddClip(std::make_shared<engine::AnimationClip>("Wave", 5.0f));
        engine::SceneObject* director = engine::SceneObject::Create("Director");
        // Switched off before the player is added, because the player starts when it is enabled.
        // This leaves time to assign the timeline, and lets each test subscribe to the stop event
        // before playback begins.
        director->SetActive(false);
        player = director->AddComponent<engine::SequencePlayer>();
        // The two shots meet at 1 s, so one moment has to end Wide and begin Close. Two events
        // share 1.5 s to pin down their order. The paths "Rig/Wide" and "Rig/Close" match the
        // parents given to Cam above.
        player->timeline = Timeline({
            {"duration", 2.0},
            {"cameraShots",
             {{{"start", 0}, {"end", 1}, {"camera", "Rig/Wide"}, {"offsetFrom", {0, 0, 0}}, {"offsetTo", {4, 0, 0}}},
              {{"start", 1}, {"end", 2}, {"camera", "Rig/Close"}}}},
            {"animations", {{{"time", 0.5}, {"target", "Banner"}, {"clip", "Wave"}}}},
            {"transforms",
             {{{"target", "Crane"},
               {"keys", {{{"time", 0}, {"position", {0, 0, 0}}}, {{"time", 2}, {"position", {0, 10, 0}}}}}}}},
            {"events",
             {{{"time", 0}, {"target", "Rig"}, {"name", "Open"}, {"intParameter", 3}},
              {{"time", 1.5}, {"target", "Rig"}, {"name", "Look"}, {"intParameter", 2}},
              {{"time", 1.5}, {"target", "Rig"}, {"name", "Look"}, {"intParameter", 0}}}},
        });
    }
};

// Walks once through the whole 2 s timeline, stopping shortly after each point where a track
// should have changed something.
TEST_F(SequenceFixture, TracksPlayAtTheirTimesAndTheEndSwitchesTheShotsOff)
{
    int stops = 0;
    player->stopped.Subscribe([&] { ++stops; });
    player->gameObject().SetActive(true); // plays on enable
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);
    EXPECT_TRUE(wide->enabled());
    EXPECT_FALSE(close->enabled());
    EXPECT_EQ(log->seen, std::vector<std::string>{"Open 3"}) << "an event at 0 goes at the start";

    // Half way through the first shot the offset is 4 * 0.5 = 2. The crane's keys span the full 2
    // s, so it has done a quarter of its climb: 10 * 0.25 = 2.5.
    rt.RunFor(0.5);
    EXPECT_NEAR(player->time(), 0.5, 0.02);
    EXPECT_NEAR(wide->followOffset.x, 2.0f, 0.1f);
    EXPECT_TRUE(banner->IsPlaying("Wave"));
    EXPECT_NEAR(crane->transform().localPosition.y, 2.5f, 0.1f);

    // About 1.1 s in, just past the cut at 1 s.
    rt.RunFor(0.6);
    EXPECT_FALSE(wide->enabled());
    EXPECT_TRUE(close->enabled());
    EXPECT_EQ(engine::VirtualCamera::Live(), close);
    // About 1.6 s in, past both events at 1.5 s.
    rt.RunFor(0.5);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Open 3", "Look 2", "Look 0"})) << "same time: in order";

    // About 2.1 s in. The time must read exactly 2.0, held at the duration and not run over by the
    // last frame, and the crane must rest exactly on its last key.
    rt.RunFor(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
    EXPECT_FALSE(close->enabled()) << "the last shot ends with the sequence";
    EXPECT_FLOAT_EQ(crane->transform().localPosition.y, 10.0f);
    EXPECT_EQ(stops, 1);
    // More time after the end must neither report a second stop nor send an event again.
    rt.RunFor(0.5);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(log->seen.size(), 3u);
}

// Ends a running shot in three ways: by Stop, by swapping the timeline and by disabling the
// object. Each must switch the shot's camera off at once, without a frame in between, and add one
// to the stop count.
TEST_F(SequenceFixture, StopAndSwapEndTheShotInForce)
{
    int stops = 0;
    player->stopped.Subscribe([&] { ++stops; });
    player->gameObject().SetActive(true);
    rt.RunFor(0.3);
    player->Stop();
    EXPECT_FALSE(wide->enabled());
    EXPECT_EQ(stops, 1);
    // Long enough to pass the cut at 1 s, had the sequence still been running.
    rt.RunFor(1.5);
    EXPECT_FALSE(close->enabled()) << "a stopped sequence stays stopped";

    player->Play();
    rt.RunFor(1.2);
    EXPECT_TRUE(close->enabled());
    // Swapped while Close is in force: the old sequence stops and releases its camera. The new
    // timeline is then started by an explicit Play.
    player->SetTimeline(
        Timeline({{"duration", 1.0}, {"cameraShots", {{{"start", 0}, {"end", 1}, {"camera", "Rig/Wide"}}}}}));
    EXPECT_FALSE(close->enabled());
    EXPECT_EQ(stops, 2);
    player->Play();
    // Play applies the shot that begins at 0 immediately; no step has run since.
    EXPECT_TRUE(wide->enabled());

    player->gameObject().SetActive(false);
    EXPECT_FALSE(wide->enabled()) << "disabling the player stops it";
    EXPECT_EQ(stops, 3);

    // A null timeline is accepted here. Play then leaves the player idle and logs a warning that
    // names its object.
    player->SetTimeline(nullptr);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(rt.log().Contains("SequencePlayer on 'Director' has no timeline", engine::LogLevel::Warning));
}

// Each row breaks one rule of the format. The error has to name both the record and the offending
// key or rule, so that whoever edits the data can find the place.
TEST(TimelineAsset, BadTracksAreRefusedByFileAndKey)
{
    struct Row
    {
        const char* name;
        engine::Json json;
        // A fragment to look for in the error text, not the whole message.
        const char* expected;
    };
    // The first row has start and end both at 1, so a shot of zero length is refused as well as a
    // reversed one.
    const std::vector<Row> rows = {
        {"shot ends before it starts",
         {{"duration", 2}, {"cameraShots", {{{"start", 1}, {"end", 1}, {"camera", "Cam"}}}}},
         "cameraShots[0]"},
        {"shot past the end",
         {{"duration", 2}, {"cameraShots", {{{"start", 1}, {"end", 3}, {"camera", "Cam"}}}}},
         "past the duration"},
        {"shot without camera", {{"duration", 2}, {"cameraShots", {{{"start", 0}, {"end", 1}}}}}, "camera"},
        {"one offset only",
         {{"duration", 2}, {"cameraShots", {{{"start", 0}, {"end", 1}, {"camera", "C"}, {"offsetFrom", {0, 0, 0}}}}}},
         "give both or neither"},
        {"event past the end", {{"duration", 1}, {"events", {{{"time", 2}, {"name", "Go"}}}}}, "events[0].time"},
        {"event without name", {{"duration", 1}, {"events", {{{"time", 0}}}}}, "name"},
        {"negative time", {{"duration", 1}, {"animations", {{{"time", -1}, {"clip", "Wave"}}}}}, "time"},
        {"keys out of order",
         {{"duration", 3}, {"transforms", {{{"target", "T"}, {"keys", {{{"time", 2}}, {{"time", 1}}}}}}}},
         "keys must be in time order"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            engine::ReadRecord<engine::TimelineAsset>(row.json, "Timeline/Bad");
            // Reached when the bad record was read without an exception. An exception of another
            // type is not caught here and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("Timeline/Bad"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos) << e.what();
        }
    }
}

// Follows one virtual camera, blends to a second, then loses both.
TEST(CameraBrain, FollowsTheLiveCameraAndBlendsIntoTheNextOne)
{
    TestRuntime rt;
    engine::SceneObject* main = engine::SceneObject::Create("Main Camera");
    main->tag = engine::Camera::MAIN_CAMERA_TAG;
    main->AddComponent<engine::Camera>();
    auto* brain = main->AddComponent<engine::CameraBrain>();
    engine::VirtualCamera* first = Cam("First", nullptr, true);
    first->transform().SetPosition({0, 0, 0});
    rt.Step();
    EXPECT_EQ(brain->liveCamera(), first);
    EXPECT_EQ(main->transform().position(), (engine::Vector3{0, 0, 0}));

    // Position, priority and blend time are all set before the next step, so the brain first meets
    // this camera complete.
    engine::VirtualCamera* second = Cam("Second", nullptr, true);
    second->transform().SetPosition({10, 0, 0});
    second->priority = 5;
    second->blendTime = 1.0f;
    rt.RunFor(0.5);
    EXPECT_EQ(brain->liveCamera(), second);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(main->transform().position().x, 5.0f, 1.0f) << "half way, eased";
    // 1.1 s in total, past the 1 s blend, so the position must be exactly that of the second
    // camera.
    rt.RunFor(0.6);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(main->transform().position().x, 10.0f);

    second->SetEnabled(false);
    first->SetEnabled(false);
    // Moved by hand to a place neither camera has been, so a brain that kept writing an old
    // position would show.
    main->transform().SetPosition({-7, 0, 0});
    rt.Step();
    EXPECT_EQ(brain->liveCamera(), nullptr);
    EXPECT_FLOAT_EQ(main->transform().position().x, -7.0f) << "no live camera: the camera is left alone";
}

} // namespace
