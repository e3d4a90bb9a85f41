/*
 * Drives the SDK wrapper against a headless fake host and checks what reaches the Java side: the
 * method name, the boxed arguments, the answer and the log line. One table of operations feeds two
 * tests, so the same calls are shown to go through when platform, switch and host allow it, and to
 * reach nobody when one of them does not. Each test builds its TestRuntime first, because the fake
 * host attaches to that runtime, and puts host, platform and switch in place before Init. The last
 * test shows that the manager and its static switch start afresh with a new runtime, so a row that
 * turns the switch off does not affect later ones.
 */
#include "services/TarvoSdk.h"
#include "services/TarvoSdkManager.h"

#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::JavaArgs;
using engine::LogLevel;
using engine::testing::FakeHost;
using engine::testing::TestRuntime;
using S = std::string;

// Pairs one SDK call with the Java call it must turn into. The two sides can differ: TrackEvent
// arrives as TrackAdjustEvent, and HasNative drops its page.
struct OperationRow
{
    const char* name;
    std::function<bool(ITarvoSdk&)> run; // answers the query's result, false for the others
    const char* method;
    JavaArgs args;
    // Doubles as the expected result: the host is primed to answer true, so a query must return
    // true, while the other rows return false by construction.
    bool query;
};

std::vector<OperationRow> Operations()
{
    using Map = std::map<S, S>;
    // Fits a void operation to the bool signature of run. f is captured by value because the
    // returned lambda outlives this call, and a reference to the parameter would dangle.
    auto act = [](std::function<void(ITarvoSdk&)> f) {
        return [f](ITarvoSdk& s) {
            f(s);
            return false;
        };
    };
    // Strings are spelled S(...) so that the expected element is a std::string and not a const
    // char*, which C++ also converts to bool. The vibration length 1 << 33 is 8589934592, beyond
    // 32 bits, so narrowing it to an int on the way would show up as a mismatch.
    return {
        {"ShowInterstitial()", act([](ITarvoSdk& s) { s.ShowInterstitial(); }), "ShowInterstitial", {}, false},
        {"ShowInterstitial(page, type)",
         act([](ITarvoSdk& s) { s.ShowInterstitial("pause", 2); }),
         "ShowInterstitial",
         {S("pause"), 2},
         false},
        {"ShowInterstitial(page, ad, custom)",
         act([](ITarvoSdk& s) { s.ShowInterstitial("fail", 0, 7); }),
         "ShowInterstitial",
         {S("fail"), 0, 7},
         false},
        {"SetShowHomeInterstitial",
         act([](ITarvoSdk& s) { s.SetShowHomeInterstitial(true); }),
         "SetShowHomeInterstitial",
         {true},
         false},
        {"ShowSpecialInterstitial",
         act([](ITarvoSdk& s) { s.ShowSpecialInterstitial(false, "shop", 1, 3); }),
         "ShowSpecialInterstitial",
         {false, S("shop"), 1, 3},
         false},
        {"ShowBanner",
         act([](ITarvoSdk& s) { s.ShowBanner(TarvoSdk::BOTTOM, "main"); }),
         "ShowBanner",
         {80, S("main")},
         false},
        {"HideBanner", act([](ITarvoSdk& s) { s.HideBanner(); }), "HideBanner", {}, false},
        {"HasBanner", [](ITarvoSdk& s) { return s.HasBanner(); }, "HasBanner", {}, true},
        {"ShowVideo", act([](ITarvoSdk& s) { s.ShowVideo(1, "gift"); }), "ShowVideo", {1, S("gift")}, false},
        {"HasVideo", [](ITarvoSdk& s) { return s.HasVideo("gift"); }, "HasVideo", {S("gift")}, true},
        {"ShowMore", act([](ITarvoSdk& s) { s.ShowMore("home"); }), "ShowMore", {S("home")}, false},
        {"HasMore", [](ITarvoSdk& s) { return s.HasMore("home"); }, "HasMore", {S("home")}, true},
        {"ShowNative",
         act([](ITarvoSdk& s) { s.ShowNative(1.5f, 2.5f, 3.5f, 4.5f, "main"); }),
         "ShowNative",
         {1.5f, 2.5f, 3.5f, 4.5f, S("main")},
         false},
        {"HasNative passes no page", [](ITarvoSdk& s) { return s.HasNative("main"); }, "HasNative", {}, true},
        {"HideNative", act([](ITarvoSdk& s) { s.HideNative(); }), "HideNative", {}, false},
        {"HasInterstitialGift",
         [](ITarvoSdk& s) { return s.HasInterstitialGift("gift"); },
         "HasInterstitialGift",
         {S("gift")},
         true},
        {"HasInterstitial",
         [](ITarvoSdk& s) { return s.HasInterstitial("lvset"); },
         "HasInterstitial",
         {S("lvset")},
         true},
        {"ShowGift", act([](ITarvoSdk& s) { s.ShowGift("gift", 1); }), "ShowGift", {S("gift"), 1}, false},
        {"CheckCtrl", [](ITarvoSdk& s) { return s.CheckCtrl("ctrl"); }, "CheckCtrl", {S("ctrl")}, true},
        {"TrackEvent", act([](ITarvoSdk& s) { s.TrackEvent("a1b2"); }), "TrackAdjustEvent", {S("a1b2")}, false},
        {"ShowExit", act([](ITarvoSdk& s) { s.ShowExit(); }), "ShowExit", {}, false},
        {"SetNotificationText",
         act([](ITarvoSdk& s) { s.SetNotificationText("t", "long", "day"); }),
         "SetNotificationText",
         {S("t"), S("long"), S("day")},
         false},
        {"SetLevel", act([](ITarvoSdk& s) { s.SetLevel(12); }), "SetLevel", {12}, false},
        {"StartLevel", act([](ITarvoSdk& s) { s.StartLevel("0105"); }), "StartLevel", {S("0105")}, false},
        {"FinishLevel", act([](ITarvoSdk& s) { s.FinishLevel("0105"); }), "FinishLevel", {S("0105")}, false},
        {"Event(name)", act([](ITarvoSdk& s) { s.Event("FirstOpen"); }), "Event", {S("FirstOpen")}, false},
        {"Event(name, label)",
         act([](ITarvoSdk& s) { s.Event("StartGame", "0105"); }),
         "Event",
         {S("StartGame"), S("0105")},
         false},
        {"Event(name, attributes)",
         act([](ITarvoSdk& s) {
             // Naming Map picks the attributes overload outright instead of leaving a bare brace
             // list to overload resolution against the label string.
             s.Event("StartGame", Map{{"a", "1"}, {"b", "2"}});
         }),
         "Event",
         {S("StartGame"), engine::JavaStringMap{{"a", "1"}, {"b", "2"}}},
         false},
        {"FailLevel", act([](ITarvoSdk& s) { s.FailLevel("0105"); }), "FailLevel", {S("0105")}, false},
        {"ShowGoogleEvaluatePage",
         act([](ITarvoSdk& s) { s.ShowGoogleEvaluatePage(); }),
         "ShowGoogleEvaluatePage",
         {},
         false},
        {"VibrateOneShot",
         act([](ITarvoSdk& s) { s.VibrateOneShot(std::int64_t(1) << 33, 128); }),
         "VibrateOneShot",
         {std::int64_t(1) << 33, 128},
         false},
        {"VibrateMultiply",
         act([](ITarvoSdk& s) {
             // The array must arrive as one element with -1 as the second, not flattened into four
             // numbers.
             s.VibrateMultiply({100, 200, 300}, -1);
         }),
         "VibrateMultiply",
         {engine::JavaLongArray{100, 200, 300}, -1},
         false},
        {"CloseVibrate", act([](ITarvoSdk& s) { s.CloseVibrate(); }), "CloseVibrate", {}, false},
        {"OpenEmail",
         act([](ITarvoSdk& s) { s.OpenEmail("player@example.org", "Hi", "Body"); }),
         "OpenEmail",
         {S("player@example.org"), S("Hi"), S("Body")},
         false},
    };
}

// Each row gets a runtime of its own, so the recorded call and the log line can come only from
// that row. Exactly one recorded call also shows that Init sends nothing to the host.
TEST(TarvoSdk, EachOperationCallsItsJavaMethodWithItsArgumentsBoxedInOrder)
{
    for (const OperationRow& row : Operations()) {
        SCOPED_TRACE(row.name);
        TestRuntime rt;
        auto host = FakeHost::Install(rt.runtime());
        // Both answers are primed whatever the row is: "gift" is what the HasVideo row asks about,
        // and SetAnswer covers the row's own method. Without a true answer, a query that never
        // reached the host would look the same as one that did.
        host->SetVideoReady("gift", true);
        host->SetAnswer(row.method, true);
        TarvoSdk sdk;
        sdk.Init();
        const bool result = row.run(sdk);
        // This has to be fatal, since calls()[0] would read past the end of an empty list.
        ASSERT_EQ(host->calls().size(), 1u);
        EXPECT_EQ(host->calls()[0].method, row.method);
        EXPECT_EQ(host->calls()[0].args, row.args);
        EXPECT_EQ(result, row.query) << "a query answers what the host answers";
        // The match stops at the opening bracket, so it holds for rows with and without arguments.
        EXPECT_TRUE(
            rt.log().Contains("Call java method : " + std::string(row.method) + " , agrus : (", LogLevel::Info));
    }
}

// The positive check comes before the search for the address, so the search cannot pass merely
// because nothing was logged.
TEST(TarvoSdk, CallLogNamesArgumentTypesButNeverTheirValues)
{
    TestRuntime rt;
    FakeHost::Install(rt.runtime());
    TarvoSdk sdk;
    sdk.Init();
    sdk.OpenEmail("player@example.org", "Hi", "Body");
    EXPECT_TRUE(rt.log().Contains("Call java method : OpenEmail , agrus : (String, String, String)", LogLevel::Info));
    for (const auto& entry : rt.log().Captured())
        EXPECT_EQ(entry.message.find("player@example.org"), std::string::npos) << entry.message;
}

// The first two rows have a host attached and fail on platform or switch alone; the third passes
// both and lacks only the host. That last case is the one reported as an error.
TEST(TarvoSdk, OffAndroidSwitchedOffOrWithoutActivityNothingIsCalledAndQueriesAnswerFalse)
{
    struct Row
    {
        const char* name;
        const char* platform;
        bool host;
        bool enable;
        const char* error; // logged by Init and by every operation, or nullptr for silence
    } rows[] = {
        {"desktop with a host attached", "Linux", true, true, nullptr},
        {"master switch off", "Android", true, false, nullptr},
        {"Android without host activity", "Android", false, true,
         "android java object is null, current platform : Android"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestRuntime rt;
        std::shared_ptr<FakeHost> host;
        if (r.host) {
            host = FakeHost::Install(rt.runtime());
            // A HasVideo that slipped through to the host would now answer true and be caught.
            host->SetVideoReady("gift", true);
        }
        rt.runtime().application().platform = r.platform;
        // Platform and switch are set before Init because the log checks cover what Init writes
        // too.
        TarvoSdkManager::ENABLE = r.enable;
        TarvoSdk sdk;
        sdk.Init();
        for (const OperationRow& op : Operations())
            EXPECT_FALSE(op.run(sdk)) << op.name;
        if (host) {
            EXPECT_TRUE(host->calls().empty());
        }
        if (r.error) {
            EXPECT_TRUE(rt.log().Contains("Can not fetch the android java object", LogLevel::Error));
            // One error from Init and one from each operation: a failed call must neither log
            // twice nor fall silent after the first.
            EXPECT_EQ(rt.log().Count(LogLevel::Error), Operations().size() + 1);
            EXPECT_TRUE(rt.log().Contains(r.error, LogLevel::Error));
        } else {
            // Not even the Info line of a call may appear here.
            EXPECT_TRUE(rt.log().Captured().empty());
        }
    }
}

TEST(TarvoSdk, ManagerResetsWithEachRuntime)
{
    {
        TestRuntime rt;
        TarvoSdkManager::ENABLE = false;
        TarvoSdkManager* first = TarvoSdkManager::Instance();
        EXPECT_EQ(TarvoSdkManager::Instance(), first);
        ASSERT_NE(engine::SceneObject::Find("Global"), nullptr);
    }
    // The old state is looked for through Find, because Instance() would create the very object
    // whose absence is tested, and a pointer kept from the ended runtime proves nothing.
    TestRuntime rt;
    EXPECT_TRUE(TarvoSdkManager::ENABLE);
    EXPECT_EQ(engine::SceneObject::Find("Global"), nullptr) << "a fresh runtime starts without the manager";
    TarvoSdkManager::Instance();
    EXPECT_NE(engine::SceneObject::Find("Global"), nullptr);
}

} // namespace
