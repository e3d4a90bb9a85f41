// Events: subscription handles, snapshot raising, owners' lifetimes and failing handlers.

#include "engine/core/Event.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using engine::testing::TestRuntime;

namespace {

// Needs no behaviour of its own: the tests use it for the lifetime that a component on a scene
// object has.
class Listener : public Component
{};

TEST(Event, SubscribeRaiseUnsubscribe)
{
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    auto note = [&](const char* who, int n, const std::string& s) {
        std::string text = who;
        text += std::to_string(n);
        text += s;
        calls.push_back(text);
    };
    EventHandle a = event.Subscribe([&](int n, const std::string& s) { note("a", n, s); });
    EventHandle b = event.Subscribe([&](int n, const std::string& s) { note("b", n, s); });
    EXPECT_TRUE(a);
    EXPECT_FALSE(a.id == b.id);

    event.Raise(1, "x");
    // Takes the handle by reference and clears it, which is why the same variable can be passed
    // again below.
    event.Unsubscribe(a);
    EXPECT_FALSE(a);
    event.Unsubscribe(a); // a cleared handle is harmless
    event(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
    EXPECT_EQ(event.Count(), 1u);
    // Removes b's handler without its handle, so the raise that follows adds no fourth call.
    event.Clear();
    event.Raise(3, "z");
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise)
{
    Event<> event;
    std::vector<std::string> calls;
    EventHandle second;
    EventHandle added;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        // The handler runs in both raises; the check keeps it from subscribing a second copy in
        // the next one.
        if (!added)
            added = event.Subscribe([&] { calls.push_back("added"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });

    event.Raise();
    // The raise works on the handlers present when it began: "second" is still called though just
    // unsubscribed, and "added" has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ARaiseInsideARaiseCallsTheHandlersSubscribedWhenItBegan)
{
    Event<int> event;
    std::vector<std::string> calls;
    EventHandle dropped, late;
    event.Subscribe([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Ends the nesting after one level and keeps the changes below to the raise with depth 0.
        if (depth > 0)
            return;
        event.Unsubscribe(dropped);
        late = event.Subscribe([&](int d) { calls.push_back("late" + std::to_string(d)); });
        // The inner raise begins after both changes, so it calls "first" and "late" but not
        // "dropped".
        event.Raise(1);
        EXPECT_EQ(event.Count(), 2u) << "the dropped one is no longer counted";
    });
    dropped = event.Subscribe([&](int depth) { calls.push_back("dropped" + std::to_string(depth)); });

    event.Raise(0);
    // Once the inner raise is done, the outer one goes on with its own older list, hence
    // "dropped0" at the end and no "late0".
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "late1", "dropped0"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(Event, AStaleHandleLeavesTheSubscriptionThatReusedItsPlaceAlone)
{
    Event<> event;
    int calls = 0;
    EventHandle first = event.Subscribe([] {});
    // Copied before Unsubscribe() clears the original, so it still carries the old id.
    const EventHandle stale = first;
    event.Unsubscribe(first);
    EventHandle second = event.Subscribe([&] { ++calls; });
    // Ids must not be reused along with the place, or the stale handle would remove the new
    // handler.
    EXPECT_NE(second.id, stale.id);
    EventHandle copy = stale;
    event.Unsubscribe(copy);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, AHandlerThatUnsubscribesItselfFinishesTheRaise)
{
    Event<> event;
    int calls = 0;
    EventHandle self;
    self = event.Subscribe([&] {
        ++calls;
        // Removes the handler while its own body is running; the raise has to keep the callable
        // alive until it returns.
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, AnOwnedHandlerIsSkippedOnceItsOwnerIsDestroyed)
{
    TestRuntime rt;
    Event<> event;
    std::vector<std::string> calls;
    auto* killer = SceneObject::Create("Killer")->AddComponent<Listener>();
    // A Ref rather than a raw pointer, because the killer's handler tests it again in the second
    // raise, after the object is gone.
    Ref<Listener> victim = SceneObject::Create("Victim")->AddComponent<Listener>();
    auto* survivor = SceneObject::Create("Survivor")->AddComponent<Listener>();

    // Destruction lands at the end of the frame; the handler raising there sees it at once.
    event.Subscribe(killer->GetLifetime(), [&] {
        calls.push_back("killer");
        if (victim)
            Destroy(&victim->gameObject());
    });
    event.Subscribe(victim->GetLifetime(), [&] { calls.push_back("victim"); });
    event.Subscribe(survivor->GetLifetime(), [&] { calls.push_back("survivor"); });

    event.Raise(); // marking for destruction does not end a lifetime
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "victim", "survivor"}));

    calls.clear();
    // Completes the destruction, which ends the victim's lifetime; its handler then drops out
    // without any Unsubscribe().
    rt.Step();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "survivor"}));
}

TEST(Event, AnOwnerDestroyedInsideTheRaiseIsNotCalledAfterwards)
{
    // An owner that dies at once (not a scene object): the raise in progress skips it.
    struct Token : Object
    {};
    Event<> event;
    auto token = std::make_unique<Token>();
    std::vector<std::string> calls;
    event.Subscribe([&] {
        calls.push_back("first");
        // Ends the lifetime while the raise is under way. Owners are thus checked just before
        // their handler is called, whereas an unsubscribed handler is still called in that raise.
        token.reset();
    });
    event.Subscribe(token->GetLifetime(), [&] { calls.push_back("owned"); });
    event.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(Event, DeadOwnersDoNotPileUp)
{
    struct Token : Object
    {};
    Event<> event;
    for (int i = 0; i < 100; ++i) {
        Token token;
        event.Subscribe(token.GetLifetime(), [] {});
    }
    // One leftover is allowed because the last token dies after the final Subscribe(), when no
    // later call on the event could clear it out.
    EXPECT_LE(event.Count(), 1u);
}

TEST(Event, AFailingHandlerIsLoggedAndTheOthersStillRun)
{
    TestRuntime rt;
    Event<int> event;
    int total = 0;
    // Subscribed first, so the total of 5 proves that the raise went on after the exception.
    event.Subscribe([](int) { throw std::runtime_error("handler failed"); });
    event.Subscribe([&](int n) { total += n; });
    event.Raise(5);
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(rt.log().Contains("handler failed", LogLevel::Error));
}

} // namespace
