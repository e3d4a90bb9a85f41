// The garage's gesture layer and free orbit on a bare scene: the hub's events for a tap, a drag,
// two fingers and a lost finger; the orbit's pitch limits, its decay and its stop when left alone.

#include "garage/Gesture.h"
#include "garage/CameraOrbit.h"
#include "garage/GestureDetection.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::InputEvent;
using engine::InputEventType;
using engine::Vector2;

namespace {

// Every hub event of a run, one word each: "down", "touch", "up", "drag dx,dy type", "end".
struct HubLog
{
    // Grows in the order the hub fires, so comparing it whole checks the sequence as well as the
    // events themselves.
    std::vector<std::string> lines;
    // Handed to each subscription as its owner; what the int holds is not read.
    std::shared_ptr<int> life = std::make_shared<int>(0);

    // The callbacks capture this, so a copied log would stay empty while the events kept going to
    // the original. Tests build it in place, after the Reader and before any input is played.
    HubLog()
    {
        Gesture::onTouchDown().Subscribe(life, [this](Vector2) { lines.push_back("down"); });
        Gesture::onTouch().Subscribe(life, [this](Vector2) { lines.push_back("touch"); });
        Gesture::onTouchUp().Subscribe(life, [this](Vector2) { lines.push_back("up"); });
        Gesture::onDraggingEvent().Subscribe(life, [this](const DragInfo& d) {
            // The cast cuts fractions off towards zero, so the gestures use whole-pixel moves: a
            // delta of 15,-10 is logged as "15,-10", while 0.9 would read as 0.
            lines.push_back("drag " + std::to_string(int(d.delta.x)) + "," + std::to_string(int(d.delta.y)) + " " +
                            std::to_string(d.type));
        });
        Gesture::onDraggingEndEvent().Subscribe(life, [this](Vector2) { lines.push_back("end"); });
    }
    int Count(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start of a line, and each match adds 1.
        // "touch" is the start of no other event's word, so counting it does not pick up "down" or
        // "drag" lines.
        int n = 0;
        for (const std::string& l : lines)
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

// One camera carrying the gesture reader in an otherwise empty scene. The runtime is the first
// member, so it is up before the constructor creates objects, and one step passes before any test
// sends input.
struct Reader
{
    engine::testing::TestRuntime rt;
    GestureDetection* detection = nullptr;
    Reader()
    {
        engine::SceneObject* camera = engine::SceneObject::Create("Camera");
        detection = camera->AddComponent<GestureDetection>();
        rt.Step();
    }
    // Sends a raw event for the phases a test has to place itself, such as a cancel. A Step
    // between two pushes keeps them in separate frames.
    void Push(InputEvent e) { rt.runtime().input().Push(e); }
};

struct GestureCase
{
    const char* name;
    std::function<void(Reader&)> play;
    std::vector<std::string> expected; // the hub's events in order, the repeated "touch" lines left out
    // A lower bound, because "touch" repeats while a finger is held and its number follows the
    // frames stepped. With 0 the count is left open.
    int touchesAtLeast;
};

// Drops the repeated lines and keeps the rest in order, so the expected lists do not depend on how
// many frames a press lasted.
std::vector<std::string> WithoutTouches(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l != "touch")
            out.push_back(l);
    return out;
}

class GestureEvents : public ::testing::TestWithParam<GestureCase>
{};

} // namespace

// Each case must step past its own release: besides the order of events, the reader has to be back
// with neither flag set when the play function returns.
TEST_P(GestureEvents, ReachTheHubInOrder)
{
    Reader reader;
    HubLog log;
    GetParam().play(reader);
    EXPECT_EQ(WithoutTouches(log.lines), GetParam().expected);
    EXPECT_GE(log.Count("touch"), GetParam().touchesAtLeast);
    EXPECT_FALSE(reader.detection->dragged());
    EXPECT_FALSE(reader.detection->dragging());
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureEvents,
                         ::testing::Values(
                             // A press released where it started moves nothing: no step and no drag end.
                             GestureCase{"Tap", [](Reader& r) { r.rt.Step(r.rt.Tap(300, 900)); }, {"down", "up"}, 0},
                             GestureCase{
                                 "Drag",
                                 [](Reader& r) {
                                     // TouchPath gives back the number of frames to step. The
                                     // deltas are 310-300=10, then 20 across and 905-900=5 down;
                                     // the repeated last point moves by 0 and adds no drag line.
                                     r.rt.Step(r.rt.TouchPath({{300, 900}, {310, 900}, {330, 905}, {330, 905}}));
                                 },
                                 {"down", "drag 10,0 0", "drag 20,5 0", "up", "end"},
                                 2},
                             // Two fingers give their touches but no drag steps.
                             GestureCase{"TwoFingers",
                                         [](Reader& r) {
                                             // Both paths are queued before the first step, so the
                                             // fingers are down together. Each moves 40 pixels a
                                             // frame, which would give drag lines if a finger were
                                             // alone.
                                             const int a = r.rt.TouchPath({{300, 900}, {340, 900}, {380, 900}});
                                             const int b = r.rt.TouchPath({{600, 900}, {560, 900}, {520, 900}});
                                             // Steps for the longer path, so that both fingers
                                             // have lifted before the flags are checked.
                                             r.rt.Step(std::max(a, b));
                                         },
                                         {"down", "down", "up", "up"},
                                         2},
                             // A finger the system takes away ends its drag like a lifted one.
                             GestureCase{"Cancel",
                                         [](Reader& r) {
                                             r.Push(InputEvent::ForTouch(InputEventType::TouchDown, 0, {300, 900}));
                                             r.rt.Step();
                                             r.Push(InputEvent::ForTouch(InputEventType::TouchMove, 0, {320, 900}));
                                             r.rt.Step();
                                             // The cancel comes 10 pixels past the last move, yet
                                             // the log is expected to hold only the 20 from 300 to
                                             // 320.
                                             r.Push(InputEvent::ForTouch(InputEventType::TouchCancel, 0, {330, 900}));
                                             r.rt.Step(2);
                                         },
                                         {"down", "drag 20,0 0", "up", "end"},
                                         1},
                             // The right mouse button drags as type 2; the left one is a finger for the touch events.
                             GestureCase{"RightMouse",
                                         [](Reader& r) {
                                             r.rt.MouseMove({300, 900});
                                             r.rt.MouseDown(1, {300, 900});
                                             r.rt.Step();
                                             // The delta is 315-300=15 and 890-900=-10. The
                                             // release below happens at this same point, so there
                                             // is a single drag line, and the right button gives
                                             // no down or up.
                                             r.rt.MouseMove({315, 890});
                                             r.rt.Step();
                                             r.rt.MouseUp(1, {315, 890});
                                             r.rt.Step();
                                         },
                                         {"drag 15,-10 2", "end"},
                                         0},
                             GestureCase{"LeftMouse",
                                         [](Reader& r) {
                                             r.rt.MouseMove({300, 900});
                                             r.rt.MouseDown(0, {300, 900});
                                             r.rt.Step();
                                             // A second frame with the button held still, which
                                             // gives the "touch" this case asks for without adding
                                             // a drag.
                                             r.rt.Step();
                                             r.rt.MouseUp(0, {300, 900});
                                             r.rt.Step();
                                         },
                                         {"down", "up"},
                                         1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path has four moves of 10 pixels but only three are reported: the rest at 310 gives nothing,
// and the move to 320 right after it is lost too. The lost distance is not made up later, or a
// line would read 20.
TEST(GestureEvents, AFingerRestingOneFrameInterruptsTheStepsForTwoFrames)
{
    Reader reader;
    HubLog log;
    reader.rt.Step(
        reader.rt.TouchPath({{300, 900}, {310, 900}, {310, 900}, {320, 900}, {330, 900}, {340, 900}, {340, 900}}));
    EXPECT_EQ(WithoutTouches(log.lines),
              (std::vector<std::string>{"down", "drag 10,0 0", "drag 10,0 0", "drag 10,0 0", "up", "end"}));
}

namespace {

// The camera hangs under a pivot and carries both the orbit and the gesture reader, so a played
// touch path reaches the orbit the way it does from a real finger.
struct Orbit
{
    engine::testing::TestRuntime rt;
    engine::SceneObject* pivot = nullptr;
    CameraOrbit* orbit = nullptr;
    Orbit()
    {
        pivot = engine::SceneObject::Create("Pivot");
        engine::SceneObject* camera = engine::SceneObject::Create("Camera", &pivot->transform());
        orbit = camera->AddComponent<CameraOrbit>();
        camera->AddComponent<GestureDetection>();
        rt.Step();
    }
    // Brings the Euler angle onto a signed scale so it can be compared with the limits: 350
    // becomes -10, while 30 stays 30.
    float Pitch() const
    {
        const float x = orbit->transform().eulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

} // namespace

TEST(CameraOrbitTurn, PitchStaysInItsLimitsWhateverTheDrag)
{
    for (float dy : {-400.0f, 400.0f}) {
        Orbit o;
        std::vector<Vector2> path;
        for (int i = 0; i < 30; ++i)
            path.push_back({400, 900 + dy * float(i % 2)});
        o.rt.Step(o.rt.TouchPath(path));
        // The limits have to hold in the glide after the finger lifts, when the leftover speed
        // still turns the camera. The 0.01 allows for rounding in the angle conversion.
        for (int i = 0; i < 60; ++i) {
            o.rt.Step();
            EXPECT_GE(o.Pitch(), o.orbit->minRotX - 0.01f) << dy;
            EXPECT_LE(o.Pitch(), o.orbit->maxRotX + 0.01f) << dy;
        }
    }
}

TEST(CameraOrbitTurn, ADragSetsTheSpeedThatThenDecaysAndFiveIdleSecondsStopIt)
{
    Orbit o;
    // Calls the handler directly, so the speed can be read before any frame has decayed it: 10
    // pixels give 54, or 5.4 a pixel.
    o.orbit->OnDragging(DragInfo(0, {400, 900}, {10, 0}));
    EXPECT_FLOAT_EQ(o.orbit->orbitSpeedY, 54.0f);
    o.rt.Step();
    const float dt = float(o.rt.frameTime());
    // One frame takes off 1.8 x dt of the speed; at a sixtieth of a second that is 3 percent, from
    // 54 to 52.38.
    EXPECT_NEAR(o.orbit->orbitSpeedY, 54.0f * (1 - 1.8f * dt), 1e-3);
    // Outside the drag area nothing changes, a right-button drag keeps the speeds.
    o.orbit->OnDragging(DragInfo(0, {100, 900}, {50, 0}));
    o.orbit->OnDragging(DragInfo(2, {400, 900}, {50, 0}));
    // No frame has passed since the last check, so the value must be the same. Had either drag
    // counted, 50 pixels would have set 270.
    EXPECT_NEAR(o.orbit->orbitSpeedY, 54.0f * (1 - 1.8f * dt), 1e-3);

    // 4.9 seconds and then 0.2 more bracket the five-second limit from both sides.
    o.rt.RunFor(4.9);
    EXPECT_TRUE(o.orbit->dragged);
    o.rt.RunFor(0.2);
    EXPECT_FALSE(o.orbit->dragged);
    // The speed rests at 4, not at 0, so it cannot show that the turn has stopped; the pivot's
    // rotation is compared over a further second instead.
    EXPECT_FLOAT_EQ(o.orbit->orbitSpeedY, 4.0f);
    const engine::Quaternion still = o.pivot->transform().rotation();
    o.rt.RunFor(1.0);
    EXPECT_EQ(o.pivot->transform().rotation(), still);
}

TEST(CameraOrbitTurn, ALongFrameStopsTheTurnInsteadOfReversingIt)
{
    Orbit o;
    o.orbit->OnDragging(DragInfo(0, {400, 900}, {10, 0}));
    // A frame of two thirds of a second: 1 - 1.8 x dt would be below 0.
    engine::Time::SetTimeScale(40.0f);
    o.rt.Step();
    // Put back right after the step, so that only one frame is long.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_GT(engine::Time::deltaTime(), 0.0f);
    EXPECT_GE(o.orbit->orbitSpeedY, 0.0f);
    EXPECT_GE(o.orbit->orbitSpeedX, 0.0f);
}
