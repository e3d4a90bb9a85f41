// Pointer events over a screen of buttons, told as little stories: taps, presses that wander off,
// drags in a scroll view, what lets input through and what stops it, hover pairs, a paused game,
// swipes that start on the UI and a window losing focus mid-press.

#include "UiFixture.h"

#include "engine/input/TouchGestures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Vector2;
using Strings = std::vector<std::string>;

constexpr Vector2 A{300, 300};
constexpr Vector2 B{800, 300};
constexpr Vector2 EMPTY{540, 1700};

// The shared screen: buttons A and B side by side near the bottom, nothing at EMPTY.
struct Stage : UiFixture
{
    // The fixture base is built before these members, so MakeButton can already use it. The name
    // given here is also the key in clicks.
    engine::Button* a = MakeButton("A", A);
    engine::Button* b = MakeButton("B", B);
};

struct Story
{
    std::string name;
    std::function<void(Stage&)> play;
};

// Plays one swipe through to its end and returns how many the race would act on. It runs frames on
// the stage it is given, so clicks made by the swipe remain in the stage for the caller to check.
int SwipesTheRaceTakes(Stage& f, Vector2 from)
{
    f.canvas->AddComponent<engine::TouchGestures>();
    int swipes = 0;
    // As the player's car does: a finger that started over the UI never steers.
    engine::TouchGestures::onSwipe.Subscribe([&](const engine::Finger& finger, const engine::Swipe&) {
        if (!finger.startedOverGui)
            ++swipes;
    });
    f.rt.Step(f.rt.Swipe(engine::SwipeDirection::Right, 300, 0.1, from));
    // The event is shared by the whole program and the handler holds a reference to the local
    // counter, so it must be dropped before returning.
    engine::TouchGestures::onSwipe.Clear();
    return swipes;
}

TEST(EventSystem, PointerStories)
{
    const Story stories[] = {
        {"a tap clicks the button under it, its events in order",
         [](Stage& f) {
             // The canvas is recorded too, to show the nesting: the pointer enters from parent to
             // child and leaves from child to parent.
             f.Record(*f.canvas);
             f.Record(f.b->gameObject());
             f.Tap(B);
             EXPECT_EQ(f.clicks["B"], 1);
             EXPECT_EQ(f.clicks["A"], 0);
             EXPECT_EQ(f.log,
                       (Strings{"enter Canvas", "enter B", "down B", "up B", "click B", "exit B", "exit Canvas"}));
         }},
        {"a press released outside its button clicks nothing",
         [](Stage& f) {
             f.Record(f.a->gameObject());
             f.Path({A, A + Vector2{0, 200}, EMPTY});
             // Released over a different button. A click needs press and release on the same one,
             // so B gets none either, while the up event still goes to A, which was pressed.
             f.Path({A, B});
             EXPECT_EQ(f.clicks["A"], 0);
             EXPECT_EQ(f.clicks["B"], 0);
             EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "up A"), 2);
         }},
        {"a drag in a scroll view moves the content and cancels the card's click",
         [](Stage& f) {
             ScrollView list(f);
             f.Show();
             // 20 pixels a frame: the drag starts at the second move, past the 26-pixel threshold.
             f.Path(UiFixture::Line(list.card, {0, 20}, 5));
             EXPECT_EQ(f.clicks["Card"], 0);
             EXPECT_NEAR(list.content->anchoredPosition().y, 60, 1e-3);
             // 1 is the top of the list. Sixty pixels out of a scroll range of 800 leave 1 - 0.075
             // = 0.925.
             EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1 - 60 / 800.0f, 1e-4);
             // The card moved up with the content, so the tap follows it by the same 60 pixels.
             // Its click shows that the drag cancelled one press only.
             f.Tap(list.card + Vector2{0, 60});
             EXPECT_EQ(f.clicks["Card"], 1);
         }},
        {"a canvas group that blocks no raycasts lets a tap through to what is behind",
         [](Stage& f) {
             engine::SceneObject* overlay = f.Box("Overlay", {540, 400}, {1080, 600});
             // Set on the parent alone; the button inside must be passed over as well.
             overlay->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
             f.MakeButton("Over B", B, {200, 100}, overlay);
             f.Show();
             f.Tap(B);
             EXPECT_EQ(f.clicks["B"], 1);
             EXPECT_EQ(f.clicks["Over B"], 0);
         }},
        {"a button that is not interactable takes the tap and passes nothing on",
         [](Stage& f) {
             // Placed exactly over B and added later, so it is the topmost hit. Being disabled
             // stops its click but not its hold on the tap.
             f.MakeButton("Dead", B)->interactable = false;
             f.Show();
             f.Tap(B);
             EXPECT_EQ(f.clicks["Dead"], 0);
             EXPECT_EQ(f.clicks["B"], 0);
         }},
        {"a full-screen image over the buttons blocks them",
         [](Stage& f) {
             engine::RectTransform& r = engine::RectTransform::Of(*f.Box("Blocker", {}, {}));
             // Anchors at opposite corners with no extra size stretch the image over its whole
             // parent.
             r.anchorMin = {0, 0};
             r.anchorMax = {1, 1};
             r.sizeDelta = {0, 0};
             r.SetAnchoredPosition({0, 0});
             f.Show();
             f.Tap(A);
             f.Tap(B);
             EXPECT_EQ(f.clicks["A"] + f.clicks["B"], 0);
         }},
        {"the mouse hovering from button to button enters and exits in pairs",
         [](Stage& f) {
             f.Record(f.a->gameObject());
             f.Record(f.b->gameObject());
             // The second point is still inside A and must add nothing to the log.
             for (Vector2 p : {A, A + Vector2{10, 0}, B, EMPTY, A}) {
                 f.rt.MouseMove(p);
                 f.rt.Step();
             }
             EXPECT_EQ(f.log, (Strings{"enter A", "exit A", "enter B", "exit B", "enter A"}));
             // A touch takes over from the hovering mouse, which enters again once it is gone.
             f.log.clear();
             f.Tap(B);
             // The mouse was left over A. One more frame after the touch ends lets it take over
             // again and enter A.
             f.rt.Step();
             EXPECT_EQ(f.log, (Strings{"exit A", "enter B", "down B", "up B", "click B", "exit B", "enter A"}));
         }},
        {"a tap works while the game is paused at time scale 0",
         [](Stage& f) {
             f.rt.runtime().time().timeScale = 0;
             f.Tap(A);
             EXPECT_EQ(f.clicks["A"], 1);
         }},
        {"a swipe that starts on a button is no race swipe and clicks nothing",
         [](Stage& f) {
             EXPECT_EQ(SwipesTheRaceTakes(f, A), 0);
             EXPECT_EQ(f.clicks["A"], 0);
             // The same swipe from empty space is counted, so the zero above comes from where the
             // finger started.
             EXPECT_EQ(SwipesTheRaceTakes(f, EMPTY), 1);
         }},
        {"losing focus mid-press lets the press go without a click",
         [](Stage& f) {
             f.Record(f.a->gameObject());
             // Queues the touch and returns the number of frames it lasts, so the test can stop
             // partway and play the rest later.
             const int frames = f.rt.TouchPath({A, A, A, A});
             f.rt.Step(2);
             f.rt.runtime().SetApplicationFocus(false);
             // Checked without another step: the loss of focus itself must send the up and exit
             // events.
             EXPECT_EQ(f.log, (Strings{"enter A", "down A", "up A", "exit A"}));
             // The finger's remaining frames still arrive and must not start a new press; the log
             // stays at four entries.
             f.rt.Step(frames - 2);
             EXPECT_EQ(f.clicks["A"], 0);
             EXPECT_EQ(f.log.size(), 4u);
             EXPECT_EQ(f.rt.runtime().ui().eventSystem().FindPointer(0), nullptr);
         }},
        {"losing focus mid-drag ends the drag",
         [](Stage& f) {
             ScrollView list(f);
             f.Show();
             const int frames = f.rt.TouchPath(UiFixture::Line(list.card, {0, 20}, 6));
             f.rt.Step(4);
             // Inside a lambda a failed assertion ends this story only; the later ones still run.
             ASSERT_TRUE(list.scroll->dragging());
             f.rt.runtime().SetApplicationFocus(false);
             EXPECT_FALSE(list.scroll->dragging());
             const float y = list.content->anchoredPosition().y;
             f.rt.Step(frames - 4);
             // The remaining moves must not scroll, and the content must not glide on either,
             // hence the exact comparison.
             EXPECT_EQ(list.content->anchoredPosition().y, y);
             EXPECT_EQ(f.clicks["Card"], 0);
         }},
        {"two fingers tap two buttons at once",
         [](Stage& f) {
             // Only queued here; the frames are stepped on the next line, after the second tap is
             // queued, so the two fingers are down together.
             f.rt.Tap(A.x, A.y);
             f.rt.Step(f.rt.Tap(B.x, B.y));
             EXPECT_EQ(f.clicks["A"], 1);
             EXPECT_EQ(f.clicks["B"], 1);
         }},
        {"a mouse click without touches clicks once",
         [](Stage& f) {
             f.rt.MouseDown(0, A);
             f.rt.Step();
             f.rt.MouseUp(0, A);
             f.rt.Step();
             EXPECT_EQ(f.clicks["A"], 1);
         }},
        {"the window's left button, reported as mouse and as a touch, clicks once",
         [](Stage& f) {
             engine::Input& input = f.rt.runtime().input();
             using engine::InputEvent, engine::InputEventType;
             // Both reports of the one press are pushed before the step, so they reach the event
             // system in the same frame and must be treated as one pointer.
             input.Push(InputEvent::ForMouse(InputEventType::MouseDown, 0, A));
             input.Push(InputEvent::ForTouch(InputEventType::TouchDown, 0, A));
             f.rt.Step();
             input.Push(InputEvent::ForMouse(InputEventType::MouseUp, 0, A));
             input.Push(InputEvent::ForTouch(InputEventType::TouchUp, 0, A));
             f.rt.Step(2);
             EXPECT_EQ(f.clicks["A"], 1);
         }},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        // A new stage for each story, so clicks and log start empty. Stories that add objects call
        // Show again before sending input.
        Stage f;
        f.Show();
        story.play(f);
    }
}

} // namespace
