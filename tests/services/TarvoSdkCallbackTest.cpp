/*
 * Checks the way back from the Android SDK into the game: messages with a text argument arrive at
 * the callback object, are parsed strictly, and are matched against the request that the SDK
 * manager holds for a video, an interstitial or the exit dialog. An answer takes effect when it
 * parses and fits a waiting request; otherwise it grants nothing. The fake host plays the SDK, and
 * the tests step the runtime after a message before they look at the outcome. The last two tests
 * cover how often interstitials may be shown.
 */
#include "services/TarvoSdkCallback.h"
#include "services/TarvoAdManager.h"
#include "services/TarvoSdk.h"
#include "services/TarvoSdkManager.h"

#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::testing::FakeHost;
using engine::testing::TestRuntime;

// White space around the number is cut off, and the rest must be decimal digits alone, so signs,
// hex and fractions are refused. The upper bound is that of int: 2147483647 parses and 2147483648,
// one more, gives no value instead of wrapping round.
TEST(TarvoSdkCallback, ArgumentsParseOnlyAsWholeTrimmedInRangeIntegers)
{
    struct Row
    {
        const char* text;
        std::optional<int> value;
    } rows[] = {
        {"6", 6},
        {" 6 ", 6},
        {"\t1\r\n", 1},
        {"0", 0},
        {"2147483647", 2147483647},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483648", std::nullopt},
        {"1x", std::nullopt},
        {"1 2", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TarvoSdkCallback::ParseValue(r.text), r.value) << "'" << r.text << "'";
}

// Sends unusable arguments while a video request is waiting, then a usable one, to show that the
// bad ones did not use the request up.
TEST(TarvoSdkCallback, BadArgumentsAreLoggedAndChangeNothing)
{
    TestRuntime rt;
    auto host = FakeHost::Install(rt.runtime());
    int runs = 0;
    TarvoSdkManager::Instance()->PlayVideo(1, "gift", [&](int) { ++runs; });
    for (const char* text : {"abc", "", "99999999999", "1x"})
        host->Send("VedioPlayedCallback", text);
    // Posted straight to the object named "Global", the receiver the Java side addresses. The exit
    // dialog was not asked for here, but the argument is still parsed and reported.
    rt.runtime().javaBridge().PostMessage("Global", "ExitCallback", "one");
    rt.Step();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(TarvoSdkManager::Instance()->HasPendingVideo()) << "the request still waits for a real answer";
    EXPECT_TRUE(
        rt.log().Contains("VedioPlayedCallback: the argument '1x' is not an integer; ignored", LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("ExitCallback: the argument 'one' is not an integer", LogLevel::Error));
    EXPECT_FALSE(rt.runtime().application().QuitRequested());

    // The surrounding spaces are trimmed, so this reads as 1, the custom value of the waiting
    // request, and the completion finally runs.
    host->Send("VedioPlayedCallback", " 1 ");
    rt.Step();
    EXPECT_EQ(runs, 1);
}

// A screen that asks for a video and may be gone when the answer comes.
struct VideoRow
{
    const char* name;
    bool ready;
    // How many times the host reports one video as finished; 2 stands for an SDK that sends its
    // callback twice.
    int completionsPerVideo;
    // Destroys the requesting screen after the request and before the answer.
    bool screenGoneFirst;
    int expectedRuns;
    // Text the log must contain as a warning; nullptr skips the check.
    const char* expectedWarning;
};

// The request is tied to the screen object passed along with it, so an answer that outlives the
// screen must not run a completion that belongs to it.
TEST(TarvoAdManager, AVideoRequestIsAnsweredAtMostOnceAndOnlyWhileItsScreenLives)
{
    const VideoRow rows[] = {
        {"answered once", true, 1, false, 1, nullptr},
        {"answered twice", true, 2, false, 1, "VedioPlayedCallback 1 answers no video request; nothing granted"},
        {"answered late, after the screen is gone", true, 1, true, 0,
         "VedioPlayedCallback 1 arrived after its requester was gone; nothing granted"},
        {"never answered", false, 1, false, 0, nullptr},
    };
    for (const VideoRow& r : rows) {
        SCOPED_TRACE(r.name);
        TestRuntime rt;
        auto host = FakeHost::Install(rt.runtime());
        host->SetVideoReady(TarvoSdk::PAGE_GIFT, r.ready);
        // Ten frames of delay leave a gap between request and answer in which the screen can be
        // destroyed; the 30 frames stepped below reach well past it.
        host->SetVideoDelayFrames(10);
        host->completionsPerVideo = r.completionsPerVideo;
        auto* screen = engine::SceneObject::Create("ContinueDialog");
        std::vector<int> granted;
        TarvoAdManager* ads = TarvoAdManager::Instance();
        ASSERT_EQ(ads->HaveVideo(TarvoSdk::PAGE_GIFT), r.ready);
        ads->PlayVideo(
            TarvoSdkManager::VEDIO_CUSTOM_ADDMONEY, TarvoSdk::PAGE_GIFT, [&](int value) { granted.push_back(value); },
            *screen);
        if (r.screenGoneFirst)
            engine::Destroy(screen);
        rt.Step(30);
        EXPECT_EQ(int(granted.size()), r.expectedRuns);
        if (!granted.empty()) {
            EXPECT_EQ(granted[0], 1) << "the completion gets the echoed custom value";
        }
        if (r.expectedWarning) {
            EXPECT_TRUE(rt.log().Contains(r.expectedWarning, LogLevel::Warning));
        }
        // An answer uses the request up even when nothing was granted because the screen was gone.
        // The request stays pending just in the row where no video was ready.
        EXPECT_EQ(TarvoSdkManager::Instance()->HasPendingVideo(), !r.ready);
    }
}

// One video request can wait at a time. This walks through an answer without a request, a replaced
// request, an answer for another value, and a request made from within a completion.
TEST(TarvoAdManager, ALaterRequestReplacesAnUnansweredOneAndStrayAnswersGrantNothing)
{
    TestRuntime rt;
    auto host = FakeHost::Install(rt.runtime());
    std::string granted;
    TarvoAdManager* ads = TarvoAdManager::Instance();
    // The manager is created up front because, without it, the message would find no object to
    // receive it.
    TarvoSdkManager::Instance(); // the receiver exists

    host->SendVideoCompleted(1); // unsolicited
    rt.Step();
    EXPECT_TRUE(rt.log().Contains("VedioPlayedCallback 1 answers no video request", LogLevel::Warning));

    ads->PlayVideo(1, TarvoSdk::PAGE_MAIN, [&](int) { granted += "first "; }); // no video: never answered
    host->SetVideoReady(TarvoSdk::PAGE_STARTGAME, true);
    ads->PlayVideo(1, TarvoSdk::PAGE_STARTGAME, [&](int) { granted += "second "; });
    // The waiting request is for 1, so this 0 is logged and leaves it alone; the host's own answer
    // for the second video then runs it. "first" stays out because its request was replaced.
    host->SendVideoCompleted(0); // answers another custom value
    rt.Step(3);
    EXPECT_EQ(granted, "second ");
    EXPECT_TRUE(rt.log().Contains("VedioPlayedCallback 0 does not answer the video request for 1", LogLevel::Warning));

    // A completion that starts the next video gets its own answer.
    ads->PlayVideo(1, TarvoSdk::PAGE_STARTGAME, [&](int) {
        granted += "third ";
        // Made while the completion of the third request is still running. The old request has to
        // be released before its completion is called; clearing it afterwards would wipe out this
        // new one.
        ads->PlayVideo(1, TarvoSdk::PAGE_STARTGAME, [&](int) { granted += "fourth "; });
    });
    rt.Step(3);
    EXPECT_EQ(granted, "second third fourth ");
}

// A close has to carry the custom value of the interstitial that is waiting. Quitting follows from
// a matched exit request, not from the number 6 alone: the same "6" does nothing when no request
// or a pause request is waiting.
TEST(TarvoSdkCallback, InterstitialClosedRunsTheWaitingInterstitialOnceAndQuitsOnlyAfterTheExitOne)
{
    struct Row
    {
        const char* name;
        // Custom value to ask for; with nullopt no interstitial is requested and the message comes
        // unasked.
        std::optional<int> requested;
        std::vector<const char*> messages;
        std::vector<int> expectedClosed;
        bool expectedQuit;
    } rows[] = {
        {"nothing was asked for", std::nullopt, {"6"}, {}, false},
        {"the exit interstitial closes", TarvoSdkManager::INTERSECT_CUSTOM_EXIT, {" 6 "}, {6}, true},
        {"another interstitial closes", TarvoSdkManager::INTERSECT_CUSTOM_PAUSE, {"4"}, {4}, false},
        {"a close that answers another request", TarvoSdkManager::INTERSECT_CUSTOM_PAUSE, {"6"}, {}, false},
        {"a duplicate close", TarvoSdkManager::INTERSECT_CUSTOM_FAIL, {"7", "7"}, {7}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestRuntime rt;
        auto host = FakeHost::Install(rt.runtime());
        std::vector<int> closed;
        TarvoSdkManager* manager = TarvoSdkManager::Instance();
        if (r.requested)
            manager->ShowInterstitial(TarvoSdk::INTERSTITIAL_PAGE_PAUSE, *r.requested,
                                      [&](int value) { closed.push_back(value); });
        for (const char* text : r.messages)
            host->Send("InterstitialClosed", text);
        rt.Step();
        // For the duplicate close, "7" sent twice must give {7} and not {7, 7}: the first message
        // uses up the request.
        EXPECT_EQ(closed, r.expectedClosed);
        EXPECT_EQ(rt.runtime().application().QuitRequested(), r.expectedQuit);
    }
}

// Two conditions have to hold together: ShowExit was called before, and the answer is 1. A "1"
// without the dialog and a "0" after it both leave the game running.
TEST(TarvoSdkCallback, ExitCallbackQuitsOnlyWhenTheExitDialogWasAskedForAndAnswered1)
{
    struct Row
    {
        const char* name;
        bool asked;
        const char* text;
        bool expectedQuit;
    } rows[] = {
        {"not asked", false, "1", false},
        {"asked, answered 1", true, "1", true},
        {"asked, answered 1 with spaces", true, " 1 ", true},
        {"asked, answered 0", true, "0", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestRuntime rt;
        auto host = FakeHost::Install(rt.runtime());
        if (r.asked)
            TarvoAdManager::Instance()->ShowExit();
        EXPECT_EQ(host->CallCount("ShowExit"), r.asked ? 1 : 0);
        TarvoSdkManager::Instance(); // the receiver exists
        host->Send("ExitCallback", r.text);
        rt.Step();
        EXPECT_EQ(rt.runtime().application().QuitRequested(), r.expectedQuit);
    }
}

TEST(TarvoSdkCallback, GiftAndInterstitialPlayedMessagesAreIgnored)
{
    TestRuntime rt;
    auto host = FakeHost::Install(rt.runtime());
    TarvoSdkManager::Instance();
    host->Send("GiftPlayedCallback", "1");
    // The text is no number, yet no parse error may appear: these two messages are dropped without
    // looking at their argument.
    host->Send("InterstitialPlayedCallback", "not a number");
    rt.Step();
    EXPECT_TRUE(rt.log().Captured().empty());
}

// The gap must be longer than 90 s, and longer than 120 s once more than 240 s have passed since
// the start. Both limits are strict: 91 s is enough at 240 s but not at 240.25 s, and exactly 120
// s is refused at 300 s.
TEST(TarvoSdkManager, InterstitialSpacingRule)
{
    struct Row
    {
        float sinceStart, sinceLast;
        bool due;
    } rows[] = {
        {100, 89, false},     {100, 90, false},  {100, 90.25f, true}, {240, 91, true},
        {240.25f, 91, false}, {300, 119, false}, {300, 120, false},   {300, 120.25f, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TarvoSdkManager::InterstitialDue(r.sinceStart, r.sinceLast), r.due)
            << "since start " << r.sinceStart << ", since last " << r.sinceLast;
}

TEST(TarvoSdkManager, InterstitialsAreThrottledPerCustomValueOnGameTime)
{
    engine::testing::TestRuntimeOptions options;
    // Quarter seconds are exact in binary floating point, so the clock can land precisely on the
    // limits tested below.
    options.frameTime = 0.25;
    TestRuntime rt(options);
    auto host = FakeHost::Install(rt.runtime());
    TarvoSdkManager* manager = TarvoSdkManager::Instance();
    std::vector<int> closedAtOnce;
    // Returns whether the request reached the SDK. A throttled one must run its completion at
    // once, since the caller continues from there and would otherwise hang.
    auto request = [&](int customVal) {
        const int before = host->CallCount("ShowInterstitial");
        bool ranAtOnce = false;
        manager->ShowInterstitial("success", customVal, [&](int v) {
            ranAtOnce = true;
            EXPECT_EQ(v, customVal);
        });
        const bool shown = host->CallCount("ShowInterstitial") > before;
        EXPECT_NE(shown, ranAtOnce) << "either shown, or closed at once";
        return shown;
    };
    // Takes an absolute game time and runs for the difference, so the times below can be read as
    // points on one clock.
    auto runUntil = [&](double seconds) { rt.RunFor(seconds - engine::Time::time()); };

    EXPECT_TRUE(request(3)) << "first request";
    EXPECT_EQ(host->LastCall("ShowInterstitial")->args, (engine::JavaArgs{std::string("success"), 0, 3}));
    runUntil(60);
    EXPECT_FALSE(request(3));
    runUntil(90);
    EXPECT_FALSE(request(3)) << "exactly 90 s is not enough";
    EXPECT_TRUE(request(4)) << "another custom value is spaced on its own";
    runUntil(90.25);
    EXPECT_TRUE(request(3));

    // With a time scale of 0 the game clock stands still at 90.25 s. The 500 s that run meanwhile
    // add nothing to the gap since the last interstitial.
    engine::Time::SetTimeScale(0.0f);
    rt.RunFor(500);
    EXPECT_FALSE(request(3)) << "paused time does not count";
    engine::Time::SetTimeScale(1.0f);

    // 210.25 - 90.25 = 120 s since the last one. That would not pass the longer limit, but at
    // 210.25 s the 90 s limit still applies.
    runUntil(210.25); // 120 s after the last, but not yet 240 s since start: spacing 90
    EXPECT_TRUE(request(3));
    runUntil(330.25); // 120 s after, 240 s passed: spacing 120
    EXPECT_FALSE(request(3));
    // The refused request a moment ago did not restart the gap: it still counts from 210.25 s, so
    // 120.25 s have passed and the limit is exceeded.
    runUntil(330.5);
    EXPECT_TRUE(request(3));
}

} // namespace
