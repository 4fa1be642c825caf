/*
 * Turns spans of seconds into short display texts, and checks and converts dates given as digits
 * or fields. The wording comes from the text table by id, and only the "ago" words have a built-in
 * fallback. Results are cut down to whole units, not rounded. Two clocks are in use: time stamps
 * go through the device's local time, while IsVaildTime compares with the server's.
 */
#include <cstdlib>

#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/text/Text.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;

// A text of the table used as a format.
template <class... A>
std::string TextFormat(ETextIndex id, const A&... args) {
    return engine::Format(Util::GetTextIndex(id), args...);
}

// The whole number at [start, start + length) of the text; 0 when it is none.
int32_t Field(std::string_view text, size_t start, size_t length) {
    // substr throws when the start lies past the end, so short texts are caught here. A length
    // that runs over the end is merely clipped.
    if (start >= text.size()) return 0;
    int32_t v = 0;
    return engine::Text::TryParseInt(text.substr(start, length), v) ? v : 0;
}

bool IsValidDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    // The order matters: DaysInMonth is asked only after year and month have proved to be in
    // range.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= engine::DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace

std::string Util::GetElapsedTimeString(int32_t elapsedSeconds, bool isFriendPage) {
    const int64_t s = elapsedSeconds < 0 ? 0 : elapsedSeconds;
    if (s < kHour) return std::to_string(s / 60) + GetMinsAgoString();
    if (s < kDay) return std::to_string(s / kHour) + GetHoursAgoString();
    int64_t days = s / kDay;
    if (isFriendPage) {
        int32_t limit = 0;
        if (const ParameterQueryTable* param = QueryDB::Param())
            param->GetIntValue(EParamIndex::e505_FriendLastLoginDay, limit);
        // Caps the days shown to friends: with a limit of 7, ten days read as 7. Without the
        // parameter table the limit stays 0, and so does the number shown.
        if (limit < days) days = limit;
    }
    return std::to_string(days) + GetDaysAgoString();
}

std::string Util::GetMinsAgoString() {
    std::string s = GetTextIndex(ETextIndex::eTI_6_TimeMinsAgo);
    return s.empty() ? "分鐘前" : s;
}

std::string Util::GetHoursAgoString() {
    std::string s = GetTextIndex(ETextIndex::eTI_5_TimeHoursAgo);
    return s.empty() ? "小時前" : s;
}

std::string Util::GetDaysAgoString() {
    std::string s = GetTextIndex(ETextIndex::eTI_7_TimeDaysAgo);
    return s.empty() ? "天前" : s;
}

std::string Util::GetRemainTimeString(int64_t remainSeconds) {
    if (remainSeconds <= 0) remainSeconds = 0;
    // Hours are not wrapped at a day: 90061 seconds give 25:01:01.
    return engine::Format("{0:00}:{1:00}:{2:00}", remainSeconds / kHour, remainSeconds % kHour / 60, remainSeconds % 60);
}

std::string Util::GetTimeString(int64_t seconds) {
    // The remainder keeps the sign of `seconds`, which is why the tests below use absolute values.
    // For 93784 it is 7384, so the text gets 1 day and 2 hours.
    const int64_t r = seconds % kDay;
    const int64_t h = r / kHour;
    if (std::llabs(seconds) < kDay) {
        if (std::llabs(r) < kHour) return TextFormat(ETextIndex::eTI_3_TimeMin, r % kHour / 60);
        return TextFormat(ETextIndex::eTI_2_TimeHourMin, h, r % kHour / 60);
    }
    return TextFormat(ETextIndex::eTI_4_TimeDayHour, seconds / kDay, h);
}

std::string Util::TimeCountDown(int64_t nextTime, int64_t nowTime) {
    // A moment already past reads as 0 minutes, not as a negative span.
    if (nextTime < nowTime) return TextFormat(ETextIndex::eTI_3_TimeMin, 0);
    const int64_t d = nextTime - nowTime;
    // 90000 seconds give 1 day and 1 hour; minutes are left out from a day up.
    if (d >= kDay) return GetTextIndexFormat(ETextIndex::eTI_4_TimeDayHour, d / kDay, d % kDay / kHour);
    if (d % kDay >= kHour) return TextFormat(ETextIndex::eTI_2_TimeHourMin, d / kHour, d % kHour / 60);
    // The last minute reads as 0, since 59 / 60 is cut down.
    return TextFormat(ETextIndex::eTI_3_TimeMin, d / 60);
}

engine::DateTime Util::ConvertUnixTimeStamp(int64_t unixSeconds) { return engine::LocalTime::FromUnix(unixSeconds); }

int64_t Util::GetUnixTimeStamp(std::string_view text) {
    // The layout is year, month, day, hour, minute without separators: "202401311830" is 31
    // January 2024, 18:30. A field that cannot be read is 0.
    const int32_t year = Field(text, 0, 4), month = Field(text, 4, 2), day = Field(text, 6, 2);
    const int32_t hour = Field(text, 8, 2), minute = Field(text, 10, 2);
    // The length is tested as well because a missing hour or minute would read as a valid 0.
    // Characters after the twelfth are ignored.
    if (text.size() < 12 || !IsValidDate(year, month, day, hour, minute, 0)) {
        engine::Debug::LogError(engine::Format("Util.GetUnixTimeStamp: \"{0}\" is no date and time", text));
        return 0;
    }
    // With the device's fixed offset from UTC, now + (moment − now as local
    // time) is the moment's own Unix time.
    return engine::LocalTime::ToUnix(engine::DateTime{year, month, day, hour, minute, 0});
}

// "0830" gives 8 * 3600 + 30 * 60 = 30600. Ranges are not checked, and unreadable text counts as
// midnight.
int32_t Util::GetDayTimeSeconds(std::string_view text) { return Field(text, 0, 2) * 3600 + Field(text, 2, 2) * 60; }

bool Util::IsVaildTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                       bool isBegin) {
    if (!IsValidDate(year, month, day, hour, minute, second)) {
        engine::Debug::LogError(engine::Format("Util.IsVaildTime: {0}-{1}-{2} {3}:{4}:{5} is no date and time", year,
                                               month, day, hour, minute, second));
        return false;
    }
    const int64_t now = SystemDBService::CurrentServerTime.Call(int64_t{-1});
    // Without a server clock both kinds fail; comparing with the -1 instead would let an end time
    // pass.
    if (!SystemDBService::CurrentServerTime.Filled()) return false;
    const int64_t moment = engine::DateTime{year, month, day, hour, minute, second}.ToEpochSeconds();
    // At the exact moment an end still holds and a begin does not yet, so the two together accept
    // begin < now <= end.
    return isBegin ? moment < now : moment >= now;
}
