#pragma once
// Wall clock and calendar. Real by default; a test or a headless run sets it and moves it on
// (a headless runtime moves it with the unscaled frame time), so dates and timers replay exactly.

#include <cstdint>
#include <optional>

namespace engine {

struct DateTime
{
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    bool SameDay(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
};

class Clock
{
public:
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t UtcMillis() const;
    std::int64_t UnixSeconds() const { return UtcMillis() / 1000; }
    DateTime UtcNow() const { return ToDate(UtcMillis()); }
    DateTime LocalNow() const { return ToDate(UtcMillis() + std::int64_t(UtcOffsetMinutes()) * 60000); }
    // 100-nanosecond intervals since 1601-01-01 UTC.
    std::int64_t UtcFileTime() const { return UtcMillis() * 10000 + FILETIME_UNIX_EPOCH; }
    int UtcOffsetMinutes() const;

    // Fixes the clock at a moment; from then on it moves only through Advance.
    void Set(std::int64_t utcMillis, int utcOffsetMinutes = 0);
    void Set(const DateTime& localDate, int utcOffsetMinutes = 0);
    void Advance(double seconds);
    bool IsFake() const { return _fakeMillis.has_value(); }

    static DateTime ToDate(std::int64_t millis);
    static std::int64_t FromDate(const DateTime& date);

    static constexpr std::int64_t FILETIME_UNIX_EPOCH = 116444736000000000LL;

private:
    std::optional<std::int64_t> _fakeMillis;
    double _fakeRemainder = 0.0;
    int _fakeOffsetMinutes = 0;
};

} // namespace engine
