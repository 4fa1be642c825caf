#pragma once
// Calendar times in the device's local time zone, which is a setting (a fixed
// offset from UTC) so tests and hosts fix it. Defaults to the system's offset.
#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;  // 1-based

    // Seconds of this calendar time read as UTC (no zone applied).
    int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(int64_t seconds, int millisecond = 0);
    DateTime AddSeconds(int64_t s) const { return FromEpochSeconds(ToEpochSeconds() + s, millisecond); }
    DateTime AddDays(int days) const { return AddSeconds(int64_t{days} * 86400); }
    DateTime Date() const;  // midnight of the same day
    bool operator==(const DateTime& o) const;
    bool operator<(const DateTime& o) const;
};

class LocalTime {
public:
    static void SetUtcOffsetSeconds(int seconds);
    static int UtcOffsetSeconds();
    static void UseSystemOffset();

    // Unix seconds (UTC) to the local calendar and back.
    static DateTime FromUnix(int64_t unixSeconds, int millisecond = 0);
    static int64_t ToUnix(const DateTime& local);
    // The device clock in Unix seconds. SetFixedNow(t) makes it read t now and then
    // advance with the runtime's real time (the test clock in tests); 0 restores the real clock.
    static int64_t NowUnix();
    static double NowUnixPrecise();
    static void SetFixedNow(double unixSeconds);
    static DateTime Now() { return FromUnix(NowUnix()); }
    static DateTime UtcNow();
};

int DaysInMonth(int year, int month);
bool IsLeapYear(int year);

}  // namespace engine
