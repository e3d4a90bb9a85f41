// The pointer relay: every callback raised as its event, and an interrupted press and drag reported
// in that order, once, to listeners that exist.

#include "ui/widgets/PointerHandleEvent.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/backend/headless/UiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// f is declared before ui because members are built in declaration order and the driver takes
// f.rt. The handlers reach heard through the scene's address, so a RelayScene must not be copied
// or moved.
struct RelayScene
{
    UiFixture f;
    engine::testing::UiDriver ui{f.rt};
    PointerHandleEvent* relay = nullptr;
    std::vector<std::string> heard;

    RelayScene()
    {
        relay = f.Box("Relay", {540, 1000}, {400, 400})->AddComponent<PointerHandleEvent>();
        // Makes a handler that ignores the pointer data and appends one fixed word. The bare const
        // char* can be kept because the words passed below are literals, which live as long as the
        // program.
        auto note = [this](const char* what) {
            return [this, what](engine::PointerEventData&) { heard.push_back(what); };
        };
        relay->OnDown.Subscribe(note("down"));
        relay->OnUp.Subscribe(note("up"));
        relay->OnEnter.Subscribe(note("enter"));
        relay->OnExit.Subscribe(note("exit"));
        relay->OnBeginDragEvent.Subscribe(note("begin"));
        relay->OnDragEvent.Subscribe(note("drag"));
        relay->OnEndDragEvent.Subscribe(note("end"));
        f.Show();
    }

    // Kept out of the constructor because Interrupt acts differently without a listener: the flags
    // then stay set, which one test relies on.
    void ListenForInterrupts()
    {
        relay->OnInterrupt.Subscribe([this](PointerInterruptType type) {
            heard.push_back(type == PointerInterruptType::InterruptDown ? "interrupt down" : "interrupt drag");
        });
    }
};

} // namespace

TEST(PointerHandleEvent, ADragIsRelayedFromPressToRelease)
{
    RelayScene s;
    ASSERT_EQ(s.ui.Drag("Canvas/Relay", {100, 0}, 0.1), "");
    const std::vector<std::string> expected = {"enter", "down", "begin", "drag", "up", "end", "exit"};
    // The number of drag events depends on how many frames the movement takes, so runs of one word
    // are folded: down, begin, drag, drag, drag becomes down, begin, drag.
    std::vector<std::string> collapsed;
    for (const std::string& h : s.heard)
        if (collapsed.empty() || collapsed.back() != h)
            collapsed.push_back(h);
    EXPECT_EQ(collapsed, expected);
    EXPECT_FALSE(s.relay->TriggerDown);
    EXPECT_FALSE(s.relay->TriggerDrag);
}

TEST(PointerHandleEvent, AnInterruptReportsThePressAndThenTheDrag)
{
    RelayScene s;
    s.ListenForInterrupts();
    engine::PointerEventData data;
    s.relay->OnPointerDown(data);
    s.relay->OnBeginDrag(data);
    // Drops the down and begin entries of the two direct calls, so that the comparison sees only
    // what Interrupt raises.
    s.heard.clear();
    s.relay->Interrupt();
    EXPECT_EQ(s.heard, (std::vector<std::string>{"interrupt down", "interrupt drag"}));
    EXPECT_FALSE(s.relay->TriggerDown);
    EXPECT_FALSE(s.relay->TriggerDrag);
    s.relay->Interrupt();
    EXPECT_EQ(s.heard.size(), 2u) << "reported once";
}

TEST(PointerHandleEvent, WithoutInterruptListenersTheFlagsStay)
{
    RelayScene s;
    engine::PointerEventData data;
    s.relay->OnPointerDown(data);
    s.relay->OnBeginDrag(data);
    s.relay->Interrupt();
    EXPECT_TRUE(s.relay->TriggerDown);
    EXPECT_TRUE(s.relay->TriggerDrag);
}

TEST(PointerHandleEvent, LosingFocusOrBeingDisabledMidPressInterrupts)
{
    for (bool byFocus : {true, false}) {
        SCOPED_TRACE(byFocus ? "focus lost" : "disabled");
        RelayScene s;
        s.ListenForInterrupts();
        // Pressed and held: the finger never lifts while the test looks.
        s.f.rt.TouchPath({{540, 1000}, {540, 1000}, {540, 1000}, {540, 1000}});
        s.f.rt.Step(2);
        ASSERT_TRUE(s.relay->TriggerDown);
        // Index of the first entry heard after the interruption. An up may still follow it, so
        // this one entry is checked rather than the last.
        const std::size_t before = s.heard.size();
        if (byFocus)
            s.f.rt.runtime().SetApplicationFocus(false);
        else
            s.relay->SetEnabled(false);
        ASSERT_GT(s.heard.size(), before);
        EXPECT_EQ(s.heard[before], "interrupt down") << "heard before the released finger's up";
        EXPECT_FALSE(s.relay->TriggerDown);
    }
}

TEST(PointerHandleEvent, RemoveAllDropsEverySubscriber)
{
    RelayScene s;
    s.ListenForInterrupts();
    s.relay->RemoveAllEvent();
    // RelayScene puts one handler on each of seven events and ListenForInterrupts adds the eighth.
    // With the counts added up, one subscriber left anywhere is enough to fail.
    EXPECT_EQ(s.relay->OnDown.Count() + s.relay->OnUp.Count() + s.relay->OnEnter.Count() + s.relay->OnExit.Count() +
                  s.relay->OnBeginDragEvent.Count() + s.relay->OnDragEvent.Count() + s.relay->OnEndDragEvent.Count() +
                  s.relay->OnInterrupt.Count(),
              0u);
}
