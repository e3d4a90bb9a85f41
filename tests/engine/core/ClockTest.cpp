// The clock: a settable UTC and local time and calendar that moves with headless frames.

#include "engine/platform/Clock.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

std::string Text(const DateTime& d)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second, d.millisecond);
    return text;
}

TEST(Clock, DatesAndMillisecondsConvertBothWays)
{
    struct Row
    {
        std::int64_t millis;
        const char* date;
    };
    const Row rows[] = {
        {0, "1970-01-01 00:00:00.000"},
        {951782400000, "2000-02-29 00:00:00.000"},  // leap day of a leap century
        {4107542399999, "2100-02-28 23:59:59.999"}, // 2100 is no leap year
        {1782907200123, "2026-07-01 12:00:00.123"},
        {-1, "1969-12-31 23:59:59.999"},
    };
    for (const Row& row : rows) {
        const DateTime d = Clock::ToDate(row.millis);
        EXPECT_EQ(Text(d), row.date) << row.millis;
        EXPECT_EQ(Clock::FromDate(d), row.millis) << row.date;
    }
}

TEST(Clock, SetClockGivesUtcAndLocalTime)
{
    Clock clock;
    EXPECT_FALSE(clock.IsFake());
    clock.Set(DateTime{2026, 3, 1, 1, 30, 0, 0}, 120); // local time two hours ahead of UTC
    EXPECT_TRUE(clock.IsFake());
    EXPECT_EQ(Text(clock.LocalNow()), "2026-03-01 01:30:00.000");
    EXPECT_EQ(Text(clock.UtcNow()), "2026-02-28 23:30:00.000");
    EXPECT_FALSE(clock.UtcNow().SameDay(clock.LocalNow()));
    EXPECT_EQ(clock.UtcOffsetMinutes(), 120);
    EXPECT_EQ(clock.UnixSeconds(), clock.UtcMillis() / 1000);
    EXPECT_EQ(clock.UtcFileTime(), clock.UtcMillis() * 10000 + Clock::FILETIME_UNIX_EPOCH);

    clock.Advance(0.0004); // below a millisecond, kept until it adds up
    clock.Advance(0.0007);
    clock.Advance(-5.0);
    EXPECT_EQ(Text(clock.LocalNow()), "2026-03-01 01:30:00.001");
    clock.Advance(30.5 * 60);
    EXPECT_EQ(Text(clock.LocalNow()), "2026-03-01 02:00:30.001");
}

TEST(Clock, MovesWithTheTestRuntimeFrames)
{
    TestRuntime rt({.frameTime = 0.5, .startDate = {2026, 12, 31, 23, 59, 59, 0}, .utcOffsetMinutes = -60});
    Clock& clock = rt.runtime().clock();
    EXPECT_EQ(Text(clock.LocalNow()), "2026-12-31 23:59:59.000");
    Time::SetTimeScale(0.0f); // the wall clock ignores the time scale
    rt.Step(3);
    EXPECT_EQ(Text(clock.LocalNow()), "2027-01-01 00:00:00.500");
    EXPECT_EQ(Text(clock.UtcNow()), "2027-01-01 01:00:00.500");

    // Setting it again moves it there; frames go on from there.
    clock.Set(std::int64_t(0));
    rt.Step();
    EXPECT_EQ(Text(clock.UtcNow()), "1970-01-01 00:00:00.500");
}

} // namespace
