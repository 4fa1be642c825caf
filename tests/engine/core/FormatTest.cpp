#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/text/Format.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

struct Case {
    std::string expected;
    std::string actual;
};

TEST(FormatTest, TableOfCases) {
    const Case cases[] = {
        {"Lv 07", Format("{0} {1:00}", "Lv", 7)},
        {"007", Format("{0:000}", 7)},
        {"0042", Format("{0:0000}", 42)},
        {"12345", Format("{0:00}", 12345)},
        {"05", Format("{0:d2}", 5)},
        {"-05", Format("{0:D2}", -5)},
        {"0123", Format("{0:D4}", 123)},
        {"12.5%", Format("{0:P1}", 0.125)},
        {"12.3%", Format("{0:P1}", 0.1234f)},
        {"100.0%", Format("{0:P1}", 1)},
        {"FF", Format("{0:X}", 255)},
        {"FFFFFFFF", Format("{0:X}", -1)},
        {"ff", Format("{0:x}", 255)},
        {"00FF", Format("{0:X4}", 255)},
        {"3.14", Format("{0:0.##}", 3.14159)},
        {"3", Format("{0:0.##}", 3.0)},
        {"2.5", Format("{0:0.##}", 2.5f)},
        {"2.68", Format("{0:0.##}", 2.675f)},
        {"0.1235", Format("{0:0.####}", 0.123456)},
        {"0", Format("{0:0.##}", -0.001)},
        {"-1.5", Format("{0:0.##}", -1.5)},
        {"{3}", Format("{{{0}}}", 3)},
        {"{}", Format("{{}}")},
        {"a b a", Format("{0} {1} {0}", "a", "b")},
        {"True False", Format("{0} {1}", true, false)},
        {"0.1", Format("{0}", 0.1f)},
        {"0.3333333", Format("{0}", 1.0f / 3.0f)},
        {"0.333333333333333", Format("{0}", 1.0 / 3.0)},
        {"1E+07", Format("{0}", 1e7f)},
        {"1234567", Format("{0}", 1234567.0f)},
        {"1E-05", Format("{0}", 0.00001)},
        {"0.0001", Format("{0}", 0.0001)},
        {"-2147483648", Format("{0}", INT_MIN)},
        {"18446744073709551615", Format("{0}", UINT64_MAX)},
        {"1,234,567.00", Format("{0:N}", 1234567)},
        {"1,235", Format("{0:N0}", 1234.5)},
        {"3.50", Format("{0:F2}", 3.5)},
        {"4", Format("{0:F0}", 3.5)},
        {"1,234", Format("{0:#,##0}", 1234)},
        {"0", Format("{0:#,##0}", 0)},
        {".5", Format("{0:#.##}", 0.5)},
        {"12-34", Format("{0:00-00}", 1234)},
        {"50%", Format("{0:0%}", 0.5)},
        {"(5)", Format("{0:0;(0)}", -5)},
        {"   42", Format("{0,5}", 42)},
        {"42   |", Format("{0,-5}|", 42)},
        {"1.234560E+003", Format("{0:E}", 1234.56)},
        {"NaN", Format("{0}", std::nan(""))},
        {"", Format("{0}", nullptr)},
        {"名字:小明", Format("{0}:{1}", "名字", "小明")},
        {"x", Format("{0}", 'x')},
        // Plain items of integers and texts, written in place, as the general path writes them.
        {"0 -1 -9223372036854775808 65535", Format("{0} {1} {2} {3}", 0, -1, INT64_MIN, uint16_t{65535})},
        {"k", Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "k")},
        {"7|7", Format("{ 0 }|{0}", 7)},
        {"ID:(12)", Format("{0}:({1})", std::string("ID"), 12)},
    };
    for (auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, MalformedItemsAreLoggedAndKept) {
    zytest::LogCapture log;
    EXPECT_EQ(Format("{1}", 5), "{1}");
    EXPECT_EQ(Format("{0", 5), "{0");
    EXPECT_EQ(Format("a}b", 5), "a}b");
    EXPECT_EQ(Format("{x}", 5), "{x}");
    EXPECT_EQ(log.errors().size(), 4u);
}

TEST(FormatTest, ValueTexts) {
    EXPECT_EQ(FormatValue(FormatArg(5), "00"), "05");
    EXPECT_EQ(ToText(int64_t{-12}), "-12");
    EXPECT_EQ(ToText(1.5f), "1.5");
    EXPECT_EQ(ToText(100.0), "100");
    EXPECT_EQ(FormatValue(FormatArg(0.1f + 0.2f), "R"), "0.3");
    EXPECT_EQ(FormatValue(FormatArg(0.1 + 0.2), "R"), "0.30000000000000004");
}

}  // namespace
