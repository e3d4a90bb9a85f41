/*
 * Runs the shared helpers for number texts, easing, font sizes, screen matching, time stamps and
 * start-up timing through inputs with known results. Most of them are plain static calls that need
 * no runtime; the time zone and profile tests build a TestRuntime because they depend on its
 * clock, frame time or log. The profile marks depend on their order, since a duration is measured
 * from the mark before it.
 */
#include "core/foundation/EaseMath.h"
#include "core/foundation/GameProfile.h"
#include "core/foundation/GameScaler.h"
#include "core/foundation/StringTable.h"
#include "core/foundation/TextSizeHelper.h"
#include "core/foundation/UtilsTools.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using engine::DateTime;
using engine::LogLevel;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

TEST(StringTable, TextsOfZeroToNineHundredNinetyNine)
{
    struct Row
    {
        int value;
        const char* text;
    };
    // The texts cover 0 to 999; values on either side, down to the limits of int, give an empty
    // text.
    const Row rows[] = {{0, "0"},   {7, "7"}, {42, "42"},    {999, "999"},
                        {1000, ""}, {-1, ""}, {INT_MIN, ""}, {INT_MAX, ""}};
    for (const Row& r : rows)
        EXPECT_EQ(StringTable::ToString(r.value), r.text) << r.value;
    // Comparing addresses relies on ToString returning a reference to a stored string; a return by
    // value would not compile here.
    EXPECT_EQ(&StringTable::ToString(123), &StringTable::ToString(123)) << "made once, not per call";
}

TEST(EaseMath, SineEasing)
{
    struct Row
    {
        float start, end, value, out, in;
    };
    // Ease-out follows start + (end - start) * sin(value * pi / 2), ease-in uses 1 - cos instead.
    // Halfway from 0 to 10 that is 10 * 0.7071 = 7.071 and 10 * 0.2929 = 2.929. The last row runs
    // downwards: 2 - 4 * 0.7071 = -0.8284.
    const Row rows[] = {
        {0, 10, 0, 0, 0},
        {0, 10, 1, 10, 10},
        {0, 10, 0.5f, 7.0710678f, 2.9289322f},
        {-3.5f, 0, 1, 0, 0},
        {2, -2, 0.5f, -0.8284271f, 0.8284271f},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(EaseMath::EaseOutSine(r.start, r.end, r.value), r.out, 1e-5f) << r.start << ".." << r.end;
        EXPECT_NEAR(EaseMath::EaseInSine(r.start, r.end, r.value), r.in, 1e-5f) << r.start << ".." << r.end;
    }
}

TEST(TextSizeHelper, SizeByLengthAndFirstFlag)
{
    struct Row
    {
        bool one, two, three;
        std::size_t characters;
        int size;
    };
    // The pairs sit on both sides of the steps: with SizeOne, 35 characters still get 48, 36 to 50
    // get 35, and 51 gets 28. The last two rows settle which flag wins when several are set:
    // SizeOne goes before the others, and SizeTwo before SizeThree, as 40 characters give 16 and
    // not 22.
    const Row rows[] = {
        {false, true, false, 6, 23},  {false, true, false, 7, 20},  {false, true, false, 8, 20},
        {false, true, false, 9, 16},  {true, false, false, 35, 48}, {true, false, false, 36, 35},
        {true, false, false, 50, 35}, {true, false, false, 51, 28}, {false, false, true, 35, 30},
        {false, false, true, 36, 22}, {false, false, true, 51, 15}, {false, false, true, 0, 30},
        {true, true, true, 8, 48},    {false, true, true, 40, 16},
    };
    for (const Row& r : rows) {
        TextSizeHelper helper;
        helper.SizeOne = r.one;
        helper.SizeTwo = r.two;
        helper.SizeThree = r.three;
        EXPECT_EQ(helper.FontSizeFor(r.characters), r.size) << r.one << r.two << r.three << " " << r.characters;
    }
    EXPECT_EQ(TextSizeHelper().FontSizeFor(10), std::nullopt) << "no flag: the size stays";

    // Characters, not bytes: translated labels are mostly not ASCII.
    EXPECT_EQ(TextSizeHelper::CharacterCount(""), 0u);
    EXPECT_EQ(TextSizeHelper::CharacterCount("Garage"), 6u);
    // In UTF-8 this text takes 18 bytes and the next one 9, so counting bytes would land on a
    // smaller font step.
    EXPECT_EQ(TextSizeHelper::CharacterCount("车库升级完成"), 6u);
    EXPECT_EQ(TextSizeHelper::CharacterCount("Café ✓"), 6u);
}

TEST(GameScaler, MatchesHeightOnFourByThreeScreens)
{
    struct Row
    {
        int width, height;
        float match;
    };
    // Height divided by width decides: 1339 / 1000 = 1.339 still matches the height, 1340 / 1000 =
    // 1.34 no longer does. A landscape 2048x1536 gives 0.75 and falls out on the other side. A
    // width of zero must yield 0 as well, with or without a height.
    const Row rows[] = {{1536, 2048, 1}, {768, 1024, 1},  {1000, 1339, 1}, {1000, 1340, 0}, {1000, 1330, 1},
                        {1080, 1920, 0}, {1440, 3200, 0}, {2048, 1536, 0}, {0, 0, 0},       {0, 1024, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(GameScaler::MatchFor(r.width, r.height), r.match) << r.width << "x" << r.height;
}

TEST(UtilsTools, TimeStampsAreSecondsSinceTheUtcEpoch)
{
    struct Row
    {
        DateTime date;
        std::int64_t stamp;
    };
    // The second row is one day, hour, minute and second: 86400 + 3600 + 60 + 1 = 90061. The third
    // shows that milliseconds are dropped, the fourth is a leap day, and the last lies one second
    // before the epoch, so stamps may be negative.
    const Row rows[] = {
        {{1970, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 2, 1, 1, 1, 0}, 90061},
        {{2026, 6, 1, 12, 0, 0, 999}, 1780315200},
        {{2024, 2, 29, 23, 59, 59, 0}, 1709251199},
        {{1969, 12, 31, 23, 59, 59, 0}, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(UtilsTools::ConvertDateTimeToTimeStamp(r.date), r.stamp) << r.stamp;
        DateTime whole = r.date;
        // A stamp holds whole seconds, so the date that comes back can match the original only
        // without its milliseconds.
        whole.millisecond = 0;
        const DateTime back = UtilsTools::TimeSpanToDateTime(r.stamp);
        EXPECT_EQ(UtilsTools::ConvertDateTimeToTimeStamp(back), r.stamp);
        EXPECT_TRUE(back.SameDay(whole) && back.hour == whole.hour && back.minute == whole.minute &&
                    back.second == whole.second && back.millisecond == 0)
            << r.stamp;
    }

    EXPECT_EQ(UtilsTools::CalculTimeSpanSec({2026, 6, 1, 12, 0, 0, 0}, {2026, 6, 1, 12, 5, 0, 0}), 300);
    EXPECT_EQ(UtilsTools::CalculTimeSpanSec({2026, 6, 1, 12, 5, 0, 0}, {2026, 6, 1, 12, 0, 0, 0}), -300);
    // Two hundred years are about 6.3 billion seconds, more than an int holds; the span stops at
    // the limit of int in either direction instead of wrapping.
    EXPECT_EQ(UtilsTools::CalculTimeSpanSec({1900, 1, 1, 0, 0, 0, 0}, {2100, 1, 1, 0, 0, 0, 0}), INT_MAX);
    EXPECT_EQ(UtilsTools::CalculTimeSpanSec({2100, 1, 1, 0, 0, 0, 0}, {1900, 1, 1, 0, 0, 0, 0}), INT_MIN);
    // The oversized stamp is held at the largest number of seconds whose milliseconds still fit in
    // 64 bits.
    EXPECT_EQ(UtilsTools::ConvertDateTimeToTimeStamp(UtilsTools::TimeSpanToDateTime(INT64_MAX)), INT64_MAX / 1000);
}

TEST(UtilsTools, TimeStampsIgnoreTheTimeZone)
{
    // One moment seen from devices in three zones (and across a daylight-saving hour).
    std::int64_t stamps[3] = {};
    const int offsets[] = {0, 120, -300};
    for (int i = 0; i < 3; ++i) {
        TestRuntimeOptions o;
        o.utcOffsetMinutes = offsets[i];
        TestRuntime rt(o);
        engine::Clock& clock = rt.runtime().clock();
        // Set takes UTC milliseconds. The cast comes before the multiplication because the product
        // does not fit in a 32-bit int.
        clock.Set(std::int64_t(1780315200) * 1000, offsets[i]);
        stamps[i] = UtilsTools::ConvertDateTimeToTimeStamp(clock.UtcNow());
        // The clock moves on by 300000 ms, that is 300 s, while the offset grows by an hour. Had
        // local time been counted, the span would be 3900.
        clock.Set(clock.UtcMillis() + 300000, offsets[i] + 60);
        EXPECT_EQ(UtilsTools::CalculTimeSpanSec(UtilsTools::TimeSpanToDateTime(stamps[i]), clock.UtcNow()), 300)
            << "a zone change in between does not count";
    }
    EXPECT_EQ(stamps[0], 1780315200);
    EXPECT_EQ(stamps[1], stamps[0]);
    EXPECT_EQ(stamps[2], stamps[0]);
}

TEST(GameProfile, MarksLogTimeAndDuration)
{
    TestRuntimeOptions o;
    // A quarter second is exact in binary floating point, so the sums are logged as short texts
    // without rounding digits.
    o.frameTime = 0.25;
    TestRuntime rt(o);
    rt.Step(2);
    GameProfile::LogStartTime();
    rt.Step(4);
    GameProfile::LogLoadTime();
    rt.Step(1);
    GameProfile::LogIntroTime();
    rt.Step(2);
    GameProfile::LogBeginTime();
    // Two frames put the start at 0.5 s. Four more give 1.5 with a duration of 1, one more 1.75
    // with 0.25, and the last two 2.25 with 0.5.
    for (const char* line : {"start time:0.5", "load time:1.5,duration:1", "_intro time:1.75,duration:0.25",
                             "_beginTime time:2.25,duration:0.5"})
        EXPECT_TRUE(rt.log().Contains(line, LogLevel::Info)) << line;
}
