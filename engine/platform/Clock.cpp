/*
 * Gives the time from the system, or from a stored moment once Set has been called, and converts
 * between milliseconds and calendar dates. The conversions are pure arithmetic and know no time
 * zone: local time is made by adding the offset to the milliseconds first.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

std::int64_t Clock::UtcMillis() const
{
    if (_fakeMillis)
        return *_fakeMillis;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Clock::UtcOffsetMinutes() const
{
    if (_fakeMillis)
        return _fakeOffsetMinutes;
    std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    // mktime reads both as local standard time, so the zone cancels out and only their difference
    // remains. Clearing the flag keeps the summer hour in it: 14:00 local against 12:00 UTC gives
    // 120.
    local.tm_isdst = 0;
    return int(std::difftime(std::mktime(&local), std::mktime(&utc)) / 60);
}

void Clock::Set(std::int64_t utcMillis, int utcOffsetMinutes)
{
    _fakeMillis = utcMillis;
    _fakeRemainder = 0.0;
    _fakeOffsetMinutes = utcOffsetMinutes;
}

void Clock::Set(const DateTime& localDate, int utcOffsetMinutes)
{
    // A local 10:00 at offset 120 is stored as 08:00 UTC.
    Set(FromDate(localDate) - std::int64_t(utcOffsetMinutes) * 60000, utcOffsetMinutes);
}

void Clock::Advance(double seconds)
{
    if (!_fakeMillis || seconds <= 0)
        return;
    // The fraction is carried over so that short frames lose no time: two steps of 16.6 ms add 16
    // and then 17.
    double ms = seconds * 1000.0 + _fakeRemainder;
    double whole = std::floor(ms);
    _fakeRemainder = ms - whole;
    *_fakeMillis += std::int64_t(whole);
}

// Civil-from-days and days-from-civil on the proleptic Gregorian calendar.
static std::int64_t DaysFromCivil(int y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

DateTime Clock::ToDate(std::int64_t millis)
{
    // Rounds down for times before 1970 too: -1 ms gives day -1 and 86399999 ms into it, which is
    // 1969-12-31 23:59:59.999.
    std::int64_t days = millis >= 0 ? millis / 86400000 : -((-millis + 86399999) / 86400000);
    std::int64_t msOfDay = millis - days * 86400000;
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    DateTime d;
    d.day = int(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March here, so 10 and 11 are January and February, and the year goes up by one
    // for them.
    d.month = int(mp < 10 ? mp + 3 : mp - 9);
    d.year = int(std::int64_t(yoe) + era * 400 + (d.month <= 2));
    d.hour = int(msOfDay / 3600000);
    d.minute = int(msOfDay / 60000 % 60);
    d.second = int(msOfDay / 1000 % 60);
    d.millisecond = int(msOfDay % 1000);
    return d;
}

std::int64_t Clock::FromDate(const DateTime& date)
{
    return DaysFromCivil(date.year, date.month, date.day) * 86400000 + std::int64_t(date.hour) * 3600000 +
           std::int64_t(date.minute) * 60000 + std::int64_t(date.second) * 1000 + date.millisecond;
}

} // namespace engine
