/*
 * Drives both directions of the bridge between engine code and a Java host on a headless runtime.
 * Outgoing calls start at the object from activity(), reach the installed JavaHost and come back
 * as a typed result or a default. Incoming messages wait in a queue after PostMessage and reach a
 * component's OnMessage only when the runtime steps a frame, so a test must call rt.Step() before
 * it looks at what a Receiver got. ScriptedHost records calls and gives one preset answer, while
 * FakeHost plays videos per placement and reports their completion through the same message queue.
 */
#include "engine/platform/JavaBridge.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::JavaArgs;
using engine::JavaValue;
using engine::LogLevel;
using engine::testing::FakeHost;
using engine::testing::TestRuntime;

struct Received
{
    // Owned copies, because OnMessage gets the message as a string_view that need not outlive the
    // call.
    std::string message;
    std::string argument;
    std::thread::id thread;
};

class Receiver : public engine::Component
{
public:
    std::vector<Received> received;
    // Runs inside the delivery, after the message is recorded, so a test can post from within it.
    // It may be left empty.
    std::function<void()> onMessage;

    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override
    {
        // Returning false without recording plays a component that does not handle the message,
        // which the bridge reports as a drop.
        if (message == "Ignored")
            return false;
        // get_if gives null for any other kind of argument, so a wrong kind shows up as the marker
        // text in a failed comparison instead of throwing.
        const auto* text = std::get_if<std::string>(&arg);
        received.push_back({std::string(message), text ? *text : "<not a string>", std::this_thread::get_id()});
        if (onMessage)
            onMessage();
        return true;
    }
};

// The name is the address: PostMessage finds its target object by this string.
Receiver* MakeReceiver(const std::string& name)
{
    auto* object = engine::SceneObject::Create(name);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<Receiver>();
}

class ScriptedHost : public engine::JavaHost
{
public:
    // Returned for every call whatever the method, so a test sets it before each call whose result
    // matters.
    JavaValue answer;
    std::vector<std::pair<std::string, JavaArgs>> calls;
    JavaValue Call(const std::string& method, const JavaArgs& args) override
    {
        calls.emplace_back(method, args);
        return answer;
    }
};

TEST(JavaBridge, WithoutHostCallsDoNothingAndQueriesAnswerNo)
{
    TestRuntime rt;
    engine::JavaObject activity = rt.runtime().javaBridge().activity();
    EXPECT_FALSE(activity);
    activity.Call("ShowVideo", {1, std::string("gift")});
    EXPECT_FALSE(activity.Call<bool>("HasVideo", {std::string("gift")}));
    EXPECT_EQ(activity.Call<int>("Anything"), 0);
    EXPECT_EQ(activity.Call<std::string>("Anything"), "");
    // Running without a host is a normal state, so it must not log even a warning.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning) + rt.log().Count(LogLevel::Error), 0u);
}

TEST(JavaBridge, CallsReachTheHostWithTheirBoxedArgumentsAndTypedResults)
{
    TestRuntime rt;
    auto host = std::make_shared<ScriptedHost>();
    rt.runtime().javaBridge().SetHost(host);
    engine::JavaObject activity = rt.runtime().javaBridge().activity();

    // One argument of each kind the bridge is tested with. The 64-bit cast comes before the shift
    // because shifting an int by 40 is undefined, and the result does not fit in 32 bits, so
    // narrowing would show.
    const JavaArgs args{7,
                        0.5f,
                        true,
                        std::int64_t(1) << 40,
                        std::string("page"),
                        engine::JavaLongArray{1, 2},
                        engine::JavaStringMap{{"k", "v"}}};
    host->answer = true;
    EXPECT_TRUE(activity.Call<bool>("Query", args));
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].first, "Query");
    EXPECT_EQ(host->calls[0].second, args);
    std::string types;
    for (const auto& a : args)
        types += std::string(engine::JavaTypeName(a)) + " ";
    EXPECT_EQ(types, "int float boolean long String long[] HashMap ");

    host->answer = std::string("text");
    EXPECT_EQ(activity.Call<std::string>("Name"), "text");
    // The host still answers with the string "text", so asking for an int is a mismatch: the
    // caller gets 0 and the log names the method.
    EXPECT_EQ(activity.Call<int>("Count"), 0) << "a result of another kind gives the default";
    EXPECT_TRUE(rt.log().Contains("java method Count returned no value of the expected type", LogLevel::Warning));
}

TEST(JavaBridge, MessagesPostedFromAnyThreadArriveOnTheMainThreadAtTheNextFrameInOrder)
{
    TestRuntime rt;
    Receiver* receiver = MakeReceiver("Global");
    constexpr int THREADS = 4, EACH = 50;
    std::vector<std::thread> threads;
    // The number t is captured by value because the loop changes it while earlier threads run. The
    // rest is captured by reference and stays alive until the joins below.
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            const std::string method = std::string("M").append(std::to_string(t));
            for (int i = 0; i < EACH; ++i)
                rt.runtime().javaBridge().PostMessage("Global", method, std::to_string(i));
        });
    // Joining before the checks means all 4 * 50 = 200 messages are queued, so the pending count
    // is exact.
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE(receiver->received.empty()) << "nothing is delivered between frames";
    EXPECT_EQ(rt.runtime().javaBridge().PendingMessageCount(), std::size_t(THREADS * EACH));

    rt.Step();
    ASSERT_EQ(receiver->received.size(), std::size_t(THREADS * EACH));
    // The next number expected from each thread. Messages of different threads may interleave
    // freely; only the order within one thread is checked.
    int next[THREADS] = {};
    for (const Received& r : receiver->received) {
        EXPECT_EQ(r.thread, std::this_thread::get_id());
        // Reads one digit, so "M2" gives 2. This holds only while THREADS is at most 10.
        const int t = r.message[1] - '0';
        EXPECT_EQ(r.argument, std::to_string(next[t]++)) << "each thread's messages keep their order";
    }
    EXPECT_EQ(rt.runtime().javaBridge().PendingMessageCount(), 0u);
}

TEST(JavaBridge, UndeliverableMessagesAreLoggedAndDroppedAndMessagesSentDuringDeliveryWaitAFrame)
{
    TestRuntime rt;
    Receiver* receiver = MakeReceiver("Global");
    engine::JavaBridge& bridge = rt.runtime().javaBridge();
    // Limits the callback to one extra post. Without it the delivery of "Second" would post again
    // and the queue would never empty.
    bool chained = false;
    receiver->onMessage = [&] {
        if (!chained) {
            chained = true;
            bridge.PostMessage("Global", "Second", "");
        }
    };
    // Three outcomes in one frame: no such object, an object that refuses, and a delivery. The
    // good message comes last, which shows that a drop does not stop the ones behind it.
    bridge.PostMessage("Nobody", "First", "1");
    bridge.PostMessage("Global", "Ignored", "1");
    bridge.PostMessage("Global", "First", "1");
    rt.Step();
    EXPECT_TRUE(rt.log().Contains("host message First dropped: no object named 'Nobody'", LogLevel::Warning));
    EXPECT_TRUE(rt.log().Contains("host message Ignored dropped: nothing on 'Global' handles it", LogLevel::Warning));
    ASSERT_EQ(receiver->received.size(), 1u);
    // "Second" was posted while "First" was being delivered and is still queued, so a callback
    // that posts cannot keep one frame busy forever.
    EXPECT_EQ(bridge.PendingMessageCount(), 1u);
    rt.Step();
    ASSERT_EQ(receiver->received.size(), 2u);
    EXPECT_EQ(receiver->received[1].message, "Second");
    EXPECT_EQ(bridge.PendingMessageCount(), 0u);
}

TEST(FakeHost, AnswersVideosPerPlacementAndCompletesThemAfterTheirDelay)
{
    TestRuntime rt;
    auto host = FakeHost::Install(rt.runtime());
    EXPECT_TRUE(rt.runtime().application().IsAndroid());
    Receiver* receiver = MakeReceiver("Global");
    engine::JavaObject activity = rt.runtime().javaBridge().activity();

    host->SetVideoReady("gift", true);
    EXPECT_TRUE(activity.Call<bool>("HasVideo", {std::string("gift")}));
    EXPECT_FALSE(activity.Call<bool>("HasVideo", {std::string("main")}));
    EXPECT_FALSE(activity.Call<bool>("HasBanner"));
    host->SetAnswer("HasBanner", true);
    EXPECT_TRUE(activity.Call<bool>("HasBanner"));

    // "main" was never made ready, so this starts nothing, yet it still counts as a call: the
    // total of 2 at the end includes it.
    activity.Call("ShowVideo", {1, std::string("main")});
    EXPECT_EQ(host->PendingVideoCount(), 0u) << "no video on that placement: nothing will answer";

    // With a delay of 3, two steps deliver nothing and the third does. The leading 4 in the call
    // comes back as the text "4" in the completion message.
    host->SetVideoDelayFrames(3);
    activity.Call("ShowVideo", {4, std::string("gift")});
    rt.Step(2);
    EXPECT_TRUE(receiver->received.empty());
    rt.Step();
    ASSERT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(receiver->received[0].message, "VedioPlayedCallback");
    EXPECT_EQ(receiver->received[0].argument, "4");
    EXPECT_EQ(host->CallCount("ShowVideo"), 2);
}

TEST(FakeHost, VideoDelayInSecondsRunsOnRealTimeAndCanSendDuplicates)
{
    engine::testing::TestRuntimeOptions options;
    // At 0.25 s a frame the 1.0 s delay ends on the fourth step: three steps reach only 0.75 s.
    // Both numbers are exact in binary, so the sum has no rounding error.
    options.frameTime = 0.25;
    TestRuntime rt(options);
    auto host = FakeHost::Install(rt.runtime());
    Receiver* receiver = MakeReceiver("Global");
    host->SetVideoReady("gift", true);
    host->SetVideoDelaySeconds(1.0);
    host->completionsPerVideo = 2;
    engine::Time::SetTimeScale(0.0f); // the game is frozen while a continue video plays
    rt.runtime().javaBridge().activity().Call("ShowVideo", {1, std::string("gift")});
    rt.Step(3);
    EXPECT_TRUE(receiver->received.empty());
    rt.Step();
    ASSERT_EQ(receiver->received.size(), 2u) << "one video, two completion messages";
    EXPECT_EQ(receiver->received[1].argument, "1");

    // No ShowVideo call is waiting here. The message still goes through the queue and needs a step
    // to arrive.
    host->SendVideoCompleted(9);
    rt.Step();
    ASSERT_EQ(receiver->received.size(), 3u) << "an unsolicited completion is sent on demand";
    EXPECT_EQ(receiver->received[2].argument, "9");
}

} // namespace
