/*
 * Plays scripted touches and mouse input through a headless runtime and checks which gesture
 * events come out, on which frame and with what finger data. The fixture adds one gesture
 * component and subscribes loggers to the static events; they append to one shared list, so the
 * order across event kinds is kept. A test queues input, steps the runtime and then reads the
 * list, clearing it before another round.
 */
#include "engine/input/TouchGestures.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/FingerFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Finger;
using engine::FingerPtr;
using engine::SwipeDirection;
using engine::Time;
using engine::TouchGestures;
using engine::Vector2;
using engine::testing::TestRuntime;

namespace {

// The finger is held by value, so an entry keeps the state at the time of its event, while a
// FingerPtr goes on changing with the touch.
struct Seen
{
    std::string what; // "down", "update", "up", "swipe"
    std::uint64_t frame;
    Finger finger;
    engine::Swipe swipe;
};

class TouchGesturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gestures = engine::SceneObject::Create("Input")->AddComponent<TouchGestures>();
        gestures->swipeThreshold = 100;
        gestures->swipeTime = 0.3f;
        auto log = [this](const char* what) {
            return [this, what](const Finger& f) { seen.push_back({what, Time::frameCount(), f, {}}); };
        };
        TouchGestures::onFingerDown.Subscribe(log("down"));
        TouchGestures::onFingerUpdate.Subscribe(log("update"));
        TouchGestures::onFingerUp.Subscribe(log("up"));
        TouchGestures::onSwipe.Subscribe([this](const Finger& f, const engine::Swipe& s) {
            seen.push_back({"swipe", Time::frameCount(), f, s});
        });
    }

    std::vector<Seen> Of(const std::string& what) const
    {
        std::vector<Seen> out;
        for (const auto& s : seen)
            if (s.what == what)
                out.push_back(s);
        return out;
    }

    TestRuntime rt;
    TouchGestures* gestures = nullptr;
    std::vector<Seen> seen;
};

} // namespace

TEST_F(TouchGesturesTest, SwipeNeedsTheThresholdWithinTheSwipeTime)
{
    // Threshold 100 px, swipe time 0.3 s, 60 frames per second.
    struct Row
    {
        const char* name;
        SwipeDirection direction;
        float pixels;
        double seconds;
        bool fires;
    };
    // The swipe time is 18 frames. A 100 px swipe over 19 frames covers about 94.7 px in 18 of
    // them, and 400 px over 90 frames covers 80 px, so neither reaches the threshold in time.
    const Row rows[] = {
        {"quick right", SwipeDirection::Right, 200, 0.1, true},
        {"quick left", SwipeDirection::Left, 200, 0.1, true},
        {"quick up", SwipeDirection::Up, 200, 0.1, true},
        {"quick down", SwipeDirection::Down, 200, 0.1, true},
        {"just under the threshold", SwipeDirection::Right, 99, 0.05, false},
        {"exactly the threshold", SwipeDirection::Right, 100, 0.05, true},
        {"the threshold in exactly the swipe time", SwipeDirection::Left, 100, 0.3, true},
        {"the threshold in one frame more", SwipeDirection::Left, 100, 0.3 + 1.0 / 60.0, false},
        {"slow drag, far but never fast", SwipeDirection::Up, 400, 1.5, false},
    };
    for (bool onRelease : {false, true}) {
        gestures->swipeOnRelease = onRelease;
        for (const Row& row : rows) {
            seen.clear();
            rt.Step(rt.Swipe(row.direction, row.pixels, row.seconds));
            const auto swipes = Of("swipe");
            const std::string label = std::string(row.name) + (onRelease ? " (on release)" : " (while moving)");
            ASSERT_EQ(swipes.size(), row.fires ? 1u : 0u) << label;
            if (!row.fires)
                continue;
            EXPECT_EQ(swipes[0].swipe.direction, row.direction) << label;
            const Vector2 unit = engine::Swipe::UnitVector(row.direction);
            // The dot product gives the distance along the expected direction, so one check serves
            // all four; the tolerance absorbs rounding in the summed steps.
            const float along = swipes[0].swipe.delta.x * unit.x + swipes[0].swipe.delta.y * unit.y;
            EXPECT_GE(along, 100.0f - 1e-3f) << label;
        }
    }
}

TEST_F(TouchGesturesTest, WhileMovingFiresOnceWhenTheThresholdIsCrossedOnReleaseAtTheLift)
{
    // 200 px in 6 steps of 33.3 px on frames 2-7, the last with the lift; the third reaches 100 px on frame 4.
    rt.Step(rt.Swipe(SwipeDirection::Right, 200, 0.1));
    auto swipes = Of("swipe");
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].frame, 4u);
    // The delta is the movement up to the crossing, three steps of 33.3 px, not the 200 px of the
    // whole path.
    EXPECT_FLOAT_EQ(swipes[0].swipe.delta.x, 100.0f);
    EXPECT_TRUE(swipes[0].finger.isDown);

    gestures->swipeOnRelease = true;
    seen.clear();
    rt.Step(rt.Swipe(SwipeDirection::Right, 200, 0.1));
    swipes = Of("swipe");
    ASSERT_EQ(swipes.size(), 1u);
    // The lift falls in the last frame stepped, so a swipe sent on release carries the runtime's
    // current frame number.
    EXPECT_EQ(swipes[0].frame, rt.runtime().time().frameCount);
    EXPECT_NEAR(swipes[0].swipe.delta.x, 200.0f, 1e-3f);
    ASSERT_EQ(seen.back().what, "up") << "the swipe goes out before the lift";
}

TEST_F(TouchGesturesTest, RestThenFlickCountsOnlyTheRecentMovement)
{
    std::vector<Vector2> path(60, Vector2{300, 300}); // a second at rest
    // Six steps of 25 px make 150 px in 0.1 s. Measured over the whole touch, rest included, that
    // would be too slow for a swipe.
    for (int i = 1; i <= 6; ++i)
        path.push_back({300 + 25.0f * float(i), 300});
    rt.Step(rt.TouchPath(path));
    const auto swipes = Of("swipe");
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].swipe.direction, SwipeDirection::Right);
    EXPECT_GT(swipes[0].finger.age, 1.0f);
}

TEST_F(TouchGesturesTest, FingerEventsFollowTheTouchAndALiftedFingerIsGone)
{
    rt.TouchPath({{100, 100}, {120, 100}, {150, 100}});
    FingerPtr held;
    // The finger is already listed when its down event goes out, so the handler can take the
    // shared record itself instead of a copy.
    auto keep = TouchGestures::onFingerDown.Subscribe([&](const Finger&) { held = TouchGestures::Fingers().front(); });
    rt.Step(4);
    // The handler writes to a local by reference, and the second touch below must not replace the
    // record in held.
    TouchGestures::onFingerDown.Unsubscribe(keep);

    std::vector<std::string> order;
    for (const auto& s : seen)
        order.push_back(s.what + "@" + std::to_string(s.frame));
    // The first frame raises both down and update; the frame of the lift raises up without an
    // update.
    EXPECT_EQ(order, (std::vector<std::string>{"down@1", "update@1", "update@2", "up@3"}));
    const auto up = Of("up")[0].finger;
    EXPECT_EQ(up.index, 0);
    EXPECT_EQ(up.startScreenPosition, (Vector2{100, 100}));
    EXPECT_EQ(up.DeltaSinceStart(), (Vector2{50, 0}));
    EXPECT_FLOAT_EQ(up.age, 2.0f / 60.0f);
    EXPECT_FALSE(up.isDown);

    EXPECT_TRUE(TouchGestures::Fingers().empty());
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->isDown) << "a record kept by a control shows the lift";

    // The same finger id touches down far away: a new finger, not a jump of the old one.
    seen.clear();
    rt.Step(rt.TouchPath({{900, 100}, {905, 100}}));
    EXPECT_TRUE(Of("swipe").empty());
    EXPECT_EQ(Of("down")[0].finger.startScreenPosition, (Vector2{900, 100}));
    EXPECT_EQ(held->screenPosition, (Vector2{150, 100}));
}

TEST_F(TouchGesturesTest, GestureTimeIsUnscaled)
{
    // At scale 0 scaled time stands still, so an age taken from it would stay 0 instead of
    // reaching 0.1 s.
    Time::SetTimeScale(0);
    rt.Step(rt.Swipe(SwipeDirection::Up, 200, 0.1));
    ASSERT_EQ(Of("swipe").size(), 1u);
    EXPECT_FLOAT_EQ(Of("up")[0].finger.age, 0.1f);
}

TEST_F(TouchGesturesTest, FingersOverTheUiAreMarkedAndFilteredOut)
{
    TouchGestures::isOverGui = [](Vector2 p) { return p.y > 1500; };
    rt.TouchPath({{100, 1800}, {100, 1800}, {100, 1800}});
    rt.TouchPath({{200, 200}, {260, 260}, {260, 260}});
    rt.TouchPath({{400, 400}, {400, 400}, {400, 400}});
    // Two of the three samples are played, so no finger has lifted and all three are still listed.
    rt.Step(2);

    ASSERT_EQ(TouchGestures::Fingers().size(), 3u);
    EXPECT_TRUE(TouchGestures::Fingers()[0]->startedOverGui);
    const auto steering = engine::FingerFilter(true).GetFingers();
    ASSERT_EQ(steering.size(), 2u);
    EXPECT_EQ(steering[0]->index, 1);
    EXPECT_EQ(engine::FingerFilter(false).GetFingers().size(), 3u);
    // Only the two fingers that started off the UI count: their starts average (200 + 400) / 2 =
    // 300 and their current positions (260 + 400) / 2 = 330.
    EXPECT_EQ(TouchGestures::GetStartScreenCenter(steering), (Vector2{300, 300}));
    EXPECT_EQ(TouchGestures::GetScreenCenter(steering), (Vector2{330, 330}));
    EXPECT_EQ(TouchGestures::GetScreenCenter({}), (Vector2{}));
}

TEST_F(TouchGesturesTest, LeftMouseButtonStandsInForAFinger)
{
    rt.MouseDown(0, {100, 100});
    rt.Step();
    // The third move brings the pointer to 120 px from its start, past the threshold and well
    // within the swipe time.
    for (int i = 1; i <= 4; ++i) {
        rt.MouseMove({100 + 40.0f * float(i), 100});
        rt.Step();
    }
    rt.MouseUp(0, {260, 100});
    rt.Step();
    ASSERT_EQ(Of("down").size(), 1u);
    EXPECT_EQ(Of("down")[0].finger.index, Finger::MOUSE_INDEX);
    ASSERT_EQ(Of("swipe").size(), 1u);
    EXPECT_EQ(Of("swipe")[0].swipe.direction, SwipeDirection::Right);
    EXPECT_EQ(Of("up").size(), 1u);

    gestures->useMouse = false;
    seen.clear();
    rt.MouseDown(0, {100, 100});
    rt.Step();
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchGesturesTest, DisabledLayerDropsItsFingersAndRaisesNothing)
{
    // The third sample jumps 200 px, which would be a swipe if the layer still followed the touch.
    rt.TouchPath({{100, 100}, {100, 100}, {300, 100}});
    rt.Step();
    ASSERT_EQ(TouchGestures::Fingers().size(), 1u);
    const FingerPtr held = TouchGestures::Fingers().front();
    gestures->SetEnabled(false);
    EXPECT_TRUE(TouchGestures::Fingers().empty());
    EXPECT_FALSE(held->isDown);
    seen.clear();
    rt.Step(3);
    EXPECT_TRUE(seen.empty());
}
