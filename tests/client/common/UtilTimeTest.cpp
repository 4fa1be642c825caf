/*
 * Checks Util's time functions: elapsed, remaining and countdown texts, conversions between local
 * dates and Unix seconds, and comparison with the server clock. The fixture builds small text and
 * parameter sheets of its own, so most expected wordings can be traced to rows given here. The
 * zone offset and the server clock are shared static state: the date test sets the offset back
 * itself, and TearDown clears the clock.
 */
#include <gtest/gtest.h>

#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "engine/core/DateTime.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// The fields are taken as UTC, so the expected values do not move with the device's zone.
int64_t Utc(int y, int mo, int d, int h, int mi, int s) { return engine::DateTime{y, mo, d, h, mi, s}.ToEpochSeconds(); }

class UtilTimeTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Rows 5 to 7 are the suffixes of elapsed times, rows 2 to 4 the patterns of the other
        // spans. Parameter 505 is the largest number of days shown on the friend page.
        Use("5\t小時前\n6\t分鐘前\n7\t天前\n2\t{0}小時{1}分\n3\t{0}分鐘\n4\t{0}天{1}小時\n", "505\t7\n");
    }
    void TearDown() override {
        m_Tables.reset();
        SystemDBService::CurrentServerTime.Clear();
        EngineTest::TearDown();
    }
    void Use(const std::string& texts, const std::string& params) {
        // Assignment alone would build the new registry while the old one still exists and destroy
        // the old one afterwards. The reset keeps the two from overlapping.
        m_Tables.reset();
        m_Tables = std::make_unique<zytest::SheetRegistry>(
            std::map<std::string, std::string>{{"TextQueryTable", texts}, {"ParameterQueryTable", params}});
        ASSERT_TRUE(m_Tables->ok());
    }
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
};

TEST_F(UtilTimeTest, ElapsedTimes) {
    struct Case {
        int32_t seconds;
        bool friendPage;
        const char* text;
    };
    // Units are rounded down: 3599 seconds are 59 minutes and 86399 are 23 hours. A negative time
    // counts as 0. The friend page cuts 30 days to 7 but leaves 3 as they are.
    const Case cases[] = {
        {-30, false, "0分鐘前"},   {59, false, "0分鐘前"},       {3599, false, "59分鐘前"},
        {3600, false, "1小時前"},  {86399, false, "23小時前"},   {86400, false, "1天前"},
        {30 * 86400, false, "30天前"}, {30 * 86400, true, "7天前"}, {3 * 86400, true, "3天前"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::GetElapsedTimeString(c.seconds, c.friendPage), c.text) << c.seconds;

    // Without the suffix rows the built-in words; without the parameter no days at all.
    Use("1\tx\n", "1\t1\n");
    EXPECT_EQ(Util::GetElapsedTimeString(120, false), "2分鐘前");
    EXPECT_EQ(Util::GetElapsedTimeString(7200, false), "2小時前");
    EXPECT_EQ(Util::GetElapsedTimeString(30 * 86400, false), "30天前");
    EXPECT_EQ(Util::GetElapsedTimeString(30 * 86400, true), "0天前");
}

TEST_F(UtilTimeTest, RemainingAndCountdownTexts) {
    struct Remain {
        int64_t seconds;
        const char* text;
    };
    // Hours are not turned into days and may take three digits: 360000 / 3600 = 100. Negative
    // times show as zero.
    for (const Remain& r : {Remain{3661, "01:01:01"}, Remain{360000, "100:00:00"}, Remain{-5, "00:00:00"},
                            Remain{0, "00:00:00"}, Remain{59, "00:00:59"}})
        EXPECT_EQ(Util::GetRemainTimeString(r.seconds), r.text) << r.seconds;

    struct Span {
        int64_t seconds;
        const char* text;
    };
    // Only the two largest units are shown: 90061 is one day, one hour and 61 seconds, and the
    // rest is dropped. Negative spans are not set to zero here, and both parts carry the sign, so
    // -90000 gives -1 day and -1 hour.
    for (const Span& s : {Span{59, "0分鐘"}, Span{3599, "59分鐘"}, Span{3600, "1小時0分"}, Span{86399, "23小時59分"},
                          Span{86400, "1天0小時"}, Span{90061, "1天1小時"}, Span{-120, "-2分鐘"},
                          Span{-7200, "-2小時0分"}, Span{-90000, "-1天-1小時"}})
        EXPECT_EQ(Util::GetTimeString(s.seconds), s.text) << s.seconds;

    const int64_t now = 1700000000;
    struct Count {
        int64_t next;
        const char* text;
    };
    // The current time is an argument, so the clock plays no part: 7260 seconds ahead are 2 hours
    // and 1 minute. A target just reached or one second past gives 0 minutes.
    for (const Count& c : {Count{now + 90000, "1天1小時"}, Count{now - 1, "0分鐘"}, Count{now, "0分鐘"},
                           Count{now + 3599, "59分鐘"}, Count{now + 7260, "2小時1分"}, Count{now + 86400, "1天0小時"}})
        EXPECT_EQ(Util::TimeCountDown(c.next, now), c.text) << c.next - now;
}

TEST_F(UtilTimeTest, DatesInTheDevicesTimeZone) {
    // The test zone is UTC+8.
    const engine::DateTime local = Util::ConvertUnixTimeStamp(0);
    EXPECT_EQ(local.year, 1970);
    EXPECT_EQ(local.hour, 8);
    // The digits are year, month, day, hour and minute in local time: 12:30 at UTC+8 is 04:30 UTC,
    // and at UTC-5 it is 17:30.
    EXPECT_EQ(Util::GetUnixTimeStamp("202403051230"), Utc(2024, 3, 5, 4, 30, 0));
    engine::LocalTime::SetUtcOffsetSeconds(-5 * 3600);
    EXPECT_EQ(Util::GetUnixTimeStamp("202403051230"), Utc(2024, 3, 5, 17, 30, 0));
    EXPECT_EQ(Util::ConvertUnixTimeStamp(Utc(2024, 3, 5, 17, 30, 0)).hour, 12);
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
    // A field that is no number counts as 0 (here the minutes).
    EXPECT_EQ(Util::GetUnixTimeStamp("2024030512xx"), Utc(2024, 3, 5, 4, 0, 0));

    m_Log->Clear();
    // Month 00, 30 February, a text too short, an empty one and letters are all refused. Letters
    // count as 0, which passes for minutes but not for a month. As 0 is also a real time stamp,
    // the logged error is what tells a failure apart.
    for (const char* bad : {"202400051230", "202402301230", "2024030512", "", "abcdefghijkl"}) {
        EXPECT_EQ(Util::GetUnixTimeStamp(bad), 0) << bad;
    }
    EXPECT_EQ(m_Log->errors().size(), 5u);

    // 5 * 3600 + 30 * 60 = 19800. Unreadable hours or absent minutes count as 0.
    EXPECT_EQ(Util::GetDayTimeSeconds("0530"), 19800);
    EXPECT_EQ(Util::GetDayTimeSeconds("2359"), 86340);
    EXPECT_EQ(Util::GetDayTimeSeconds("xx30"), 1800);
    EXPECT_EQ(Util::GetDayTimeSeconds("05"), 18000);
}

TEST_F(UtilTimeTest, ValidTimesAgainstTheServerClock) {
    EXPECT_FALSE(Util::IsVaildTime(2024, 1, 1, 0, 0, 0, true));  // no server clock yet
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "SystemDB.CurrentServerTime"));
    const int64_t now = Utc(2024, 6, 1, 12, 0, 0);
    SystemDBService::CurrentServerTime.Fill([now] { return now; });
    // With the flag true the given time must lie before the server's; with false it must be the
    // same or later, so the equal second belongs to false. The fields are read as UTC, not in the
    // device's zone.
    EXPECT_TRUE(Util::IsVaildTime(2024, 6, 1, 11, 59, 59, true));
    EXPECT_FALSE(Util::IsVaildTime(2024, 6, 1, 12, 0, 0, true));
    EXPECT_TRUE(Util::IsVaildTime(2024, 6, 1, 12, 0, 0, false));
    EXPECT_FALSE(Util::IsVaildTime(2024, 6, 1, 11, 59, 59, false));
    // 30 February would lie before June, but an impossible date is refused first.
    EXPECT_FALSE(Util::IsVaildTime(2024, 2, 30, 0, 0, 0, true));
}

}  // namespace
