/*
 * Feeds key, mouse and touch events into a headless runtime and checks what the static Input
 * queries report frame by frame. Events are queued through the TestRuntime helpers or pushed
 * directly into the runtime's input, and a Step has to run before the queries show them. A press
 * and its release queued together are spread over separate frames, so that both can be seen. The
 * gesture helpers only queue their events and return how many frames these will take, which tells
 * a test how often to step.
 */
#include "engine/input/Input.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Input;
using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;
using engine::LogLevel;
using engine::TouchPhase;
using engine::Vector2;
using engine::testing::TestRuntime;

namespace {

// The three answers expected for one key in one frame. In the frame of the release up is true and
// held is already false.
struct KeyFrame
{
    bool down, held, up;
};

// The frame number, counted from 1, only labels a failure; the queries always answer for the
// latest Step.
void ExpectKey(KeyCode key, KeyFrame want, int frame)
{
    EXPECT_EQ(Input::GetKeyDown(key), want.down) << "frame " << frame;
    EXPECT_EQ(Input::GetKey(key), want.held) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(key), want.up) << "frame " << frame;
}

} // namespace

TEST(Input, KeyFlagsLastExactlyOneFrame)
{
    TestRuntime rt;
    rt.KeyDown(KeyCode::N);
    const std::vector<KeyFrame> frames = {
        {true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Queued before the fourth Step, so the key is held in frames 1 to 3, reports up in frame
        // 4 and is silent in frame 5.
        if (i == 3)
            rt.KeyUp(KeyCode::N);
        rt.Step();
        ExpectKey(KeyCode::N, frames[i], int(i + 1));
        EXPECT_FALSE(Input::GetKey(KeyCode::S)) << "other keys stay up";
    }
}

TEST(Input, PressAndReleaseInOneFrameIsSeenOverTwoFrames)
{
    TestRuntime rt;
    rt.KeyDown(KeyCode::F1);
    // Comes before any Step, so press and release wait together. The release is put off to frame
    // 2; applied in frame 1, it would hide the press from code that polls once a frame.
    rt.KeyUp(KeyCode::F1);
    rt.KeyDown(KeyCode::Space);
    rt.KeyDown(KeyCode::Space); // a repeat from the backend
    rt.Step();
    ExpectKey(KeyCode::F1, {true, true, false}, 1);
    ExpectKey(KeyCode::Space, {true, true, false}, 1);
    rt.Step();
    ExpectKey(KeyCode::F1, {false, false, true}, 2);
    // The repeated press neither counts as a second one nor spills into this frame: the key is
    // simply held.
    ExpectKey(KeyCode::Space, {false, true, false}, 2);
    rt.Step();
    ExpectKey(KeyCode::F1, {false, false, false}, 3);
}

TEST(Input, PressKeySpansTwoFrames)
{
    TestRuntime rt;
    // Two frames, one for the press and one for the release. Nothing is visible until the first
    // Step.
    EXPECT_EQ(rt.PressKey(KeyCode::Escape), 2);
    rt.Step();
    ExpectKey(KeyCode::Escape, {true, true, false}, 1);
    rt.Step();
    ExpectKey(KeyCode::Escape, {false, false, true}, 2);
    EXPECT_FALSE(rt.InputPending());
}

TEST(Input, MouseButtonsAndPointer)
{
    TestRuntime rt;
    rt.MouseDown(0, {10, 20});
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));

    rt.MouseMove({30, 40});
    // A button event carries a position of its own. Coming after the move in the same frame, it
    // decides where the pointer ends up: (35, 45), not (30, 40).
    rt.MouseDown(1, {35, 45});
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vector2{35, 45}));

    rt.MouseUp(0, {50, 60});
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Buttons are tracked separately, so releasing button 0 leaves button 1 held.
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vector2{50, 60}));
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(Input, TouchPathPhasesPositionsAndDeltas)
{
    TestRuntime rt;
    // One point per frame, with the lift on the last, so four points take four frames. The
    // repeated point yields a Stationary frame.
    EXPECT_EQ(rt.TouchPath({{100, 100}, {110, 105}, {110, 105}, {130, 95}}), 4);
    struct Want
    {
        TouchPhase phase;
        Vector2 position, delta;
    };
    const std::vector<Want> frames = {{TouchPhase::Began, {100, 100}, {0, 0}},
                                      {TouchPhase::Moved, {110, 105}, {10, 5}},
                                      {TouchPhase::Stationary, {110, 105}, {0, 0}},
                                      {TouchPhase::Ended, {130, 95}, {20, -10}}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        rt.Step();
        // An assertion, because without a touch there is nothing valid at index 0 to examine.
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << i + 1;
        const auto t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, frames[i].phase) << "frame " << i + 1;
        EXPECT_EQ(t.position, frames[i].position) << "frame " << i + 1;
        EXPECT_EQ(t.deltaPosition, frames[i].delta) << "frame " << i + 1;
    }
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is reported once, then gone";
}

TEST(Input, TouchDownAndUpInOneFrameBeginsBeforeItEnds)
{
    TestRuntime rt;
    auto& input = rt.runtime().input();
    input.Push(InputEvent::ForTouch(InputEventType::TouchDown, 3, {5, 5}));
    input.Push(InputEvent::ForTouch(InputEventType::TouchUp, 3, {9, 5}));
    // A finger shows one phase per frame, so this second touch has to wait until the end of the
    // first has been reported.
    input.Push(InputEvent::ForTouch(InputEventType::TouchDown, 3, {50, 50})); // the same finger again
    const std::vector<std::pair<TouchPhase, Vector2>> frames = {
        {TouchPhase::Began, {5, 5}}, {TouchPhase::Ended, {9, 5}}, {TouchPhase::Began, {50, 50}}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        rt.Step();
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << i + 1;
        // GetTouch takes an index into the current touches, not a finger id: finger 3 is found at
        // index 0.
        EXPECT_EQ(Input::GetTouch(0).phase, frames[i].first) << "frame " << i + 1;
        EXPECT_EQ(Input::GetTouch(0).position, frames[i].second) << "frame " << i + 1;
    }
}

TEST(Input, InjectedTouchesTakeTheLowestFreeFingerId)
{
    TestRuntime rt;
    rt.TouchPath({{1, 1}, {2, 2}, {3, 3}}); // finger 0, frames 1-3
    rt.Tap(50, 50);                         // finger 1, frames 1-2
    rt.Step(2);
    rt.Tap(60, 60); // frames 3-4: finger 0 is still down, finger 1 is free again
    rt.Step();
    // Finger 0 lifts in this very frame, and an ended touch still counts in the frame that reports
    // it, so there are two.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{60, 60}));
}

TEST(Input, SwipeIsLaidOutOverTheFramesOfItsDuration)
{
    // 0.2 s at 60 frames per second: down, then 12 even steps of 25 px, the last one with the lift.
    TestRuntime rt;
    const int frames = rt.Swipe(engine::SwipeDirection::Left, 300, 0.2, {500, 400});
    // 0.2 s times 60 is 12 steps, and the frame of the touch down makes 13. Each step covers 300 /
    // 12 = 25 px.
    EXPECT_EQ(frames, 13);
    std::vector<Vector2> positions;
    std::vector<TouchPhase> phases;
    for (int i = 0; i < frames; ++i) {
        rt.Step();
        ASSERT_EQ(Input::touchCount(), 1);
        positions.push_back(Input::GetTouch(0).position);
        phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    // Index 0 is the start at 500 and index 12 the end at 500 - 12 * 25 = 200.
    for (int i = 0; i <= 12; ++i)
        EXPECT_FLOAT_EQ(positions[std::size_t(i)].x, 500.0f - 25.0f * float(i)) << "frame " << i + 1;
    EXPECT_EQ(positions.back(), (Vector2{200, 400}));
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(rt.InputPending());
}

TEST(Input, BadQueriesAndEventsAreReportedNotFatal)
{
    TestRuntime rt;
    auto& input = rt.runtime().input();
    input.Push(InputEvent::ForTouch(InputEventType::TouchDown, 0, {std::nanf(""), 1}));
    input.Push(InputEvent::ForMouse(InputEventType::MouseDown, 7, {1, 1}));
    input.Push(InputEvent::ForKey(InputEventType::KeyDown, KeyCode::None));
    input.Push(InputEvent::ForTouch(InputEventType::TouchMove, 4, {1, 1}));
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // One warning for each event above: a position that is not a number, mouse button 7, the key
    // None, and a move of finger 4, which never went down.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(rt.log().Contains("finger 4", LogLevel::Warning));

    // A bad index gives a placeholder touch with finger id -1 and logs an error, so callers can go
    // on.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_TRUE(rt.log().Contains("GetTouch: index 0 is out of range", LogLevel::Error));
    EXPECT_FALSE(Input::GetMouseButton(5));
    EXPECT_TRUE(rt.log().Contains("no mouse button 5", LogLevel::Error));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));

    // A helper given unusable input returns 0 frames and leaves nothing queued, as the last check
    // confirms.
    EXPECT_EQ(rt.Swipe(engine::SwipeDirection::Up, std::nanf(""), 0.1), 0);
    EXPECT_EQ(rt.TouchPath({}), 0);
    EXPECT_FALSE(rt.InputPending());
}
