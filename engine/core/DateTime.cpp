/*
 * Converts between calendar fields and seconds by way of a day count from 1970-01-01, and keeps
 * the process-wide zone offset and clock. DateTime itself knows no zone; LocalTime adds the offset
 * before splitting seconds into fields and subtracts it on the way back. The clock is either the
 * system's or a fixed start that advances with the runtime's real time. These settings are plain
 * globals without locking.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <tuple>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
int g_Offset = 0;
bool g_OffsetSet = false;
double g_FixedNow = 0;    // 0: the real clock
double g_FixedAtReal = 0;  // runtime real time when the fixed clock was set

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, 1 April gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01,
    // so that date gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates towards zero, so negative values are shifted first to round down: -1
    // lands in era -1.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int SystemOffset() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Seconds east of UTC as in force now, daylight saving included; this one offset then serves
    // for all dates.
    return static_cast<int>(tm.tm_gmtoff);
}
}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

int64_t DateTime::ToEpochSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(int64_t s, int ms) {
    // Rounds down before 1970 as well: -1 second is day -1 with 86399 seconds left, 23:59:59 on 31
    // December 1969.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    t.millisecond = ms;
    // Adding 11 keeps the sum positive for days before 1970: day 0 gives 4, day -1 gives 3.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
    return t;
}

DateTime DateTime::Date() const {
    // Going through FromEpochSeconds also clears the milliseconds and works out both day fields
    // afresh.
    DateTime d = FromEpochSeconds(ToEpochSeconds() - (hour * 3600 + minute * 60 + second));
    return d;
}

bool DateTime::operator==(const DateTime& o) const {
    // The day of week and day of year take no part, as they follow from the date.
    return ToEpochSeconds() == o.ToEpochSeconds() && millisecond == o.millisecond;
}
bool DateTime::operator<(const DateTime& o) const {
    return std::make_tuple(ToEpochSeconds(), millisecond) < std::make_tuple(o.ToEpochSeconds(), o.millisecond);
}

void LocalTime::SetUtcOffsetSeconds(int seconds) {
    g_Offset = seconds;
    g_OffsetSet = true;
}
int LocalTime::UtcOffsetSeconds() {
    // The system offset is read once and kept; a later zone change shows only after
    // UseSystemOffset.
    if (!g_OffsetSet) {
        g_Offset = SystemOffset();
        g_OffsetSet = true;
    }
    return g_Offset;
}
void LocalTime::UseSystemOffset() {
    g_Offset = SystemOffset();
    g_OffsetSet = true;
}

DateTime LocalTime::FromUnix(int64_t unixSeconds, int ms) {
    return DateTime::FromEpochSeconds(unixSeconds + UtcOffsetSeconds(), ms);
}
int64_t LocalTime::ToUnix(const DateTime& local) { return local.ToEpochSeconds() - UtcOffsetSeconds(); }

double LocalTime::NowUnixPrecise() {
    if (g_FixedNow != 0) {
        // The fixed clock runs with the runtime's real time, so the test clock moves it.
        const double real = Runtime::HasCurrent() ? Runtime::Current().RealtimeSinceStartup() : g_FixedAtReal;
        // Fixed to 1000 at real time 5, the clock reads 1002.5 at real time 7.5. Without a runtime
        // it stands still.
        return g_FixedNow + (real - g_FixedAtReal);
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
// Floor, not a plain cast, so times before 1970 round down too.
int64_t LocalTime::NowUnix() { return static_cast<int64_t>(std::floor(NowUnixPrecise())); }
void LocalTime::SetFixedNow(double unixSeconds) {
    g_FixedNow = unixSeconds;
    g_FixedAtReal = Runtime::HasCurrent() ? Runtime::Current().RealtimeSinceStartup() : 0;
}
DateTime LocalTime::UtcNow() { return DateTime::FromEpochSeconds(NowUnix()); }

}  // namespace engine
