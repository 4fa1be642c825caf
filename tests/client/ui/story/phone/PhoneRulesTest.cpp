// The phone hub's rules: the 16-unit cut, the part after the full-width colon, the
// reply split, the feed thread's lines, the channel day and the like count-up.
#include <gtest/gtest.h>

#include "client/ui/story/phone/PhoneRules.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"

namespace {

using PhoneRules::ThreadLine;

TEST(PhoneRulesTest, TextsOfSixteenOrMoreUnitsShowTheirFirstSixteenAndDots) {
    // Each of these characters is one unit but three UTF-8 bytes, so a cut that counted bytes
    // would already shorten the fifteen-character text.
    const std::string u15 = "一二三四五六七八九十一二三四五";
    const std::string u16 = u15 + "六";
    const std::string u20 = u16 + "七八九十";
    struct Case {
        std::string in, out;
    } cases[] = {{u15, u15}, {u16, u16 + "..."}, {u20, u16 + "..."}, {"", ""}, {"abcdefghijklmnop", "abcdefghijklmnop..."}};
    // The cut begins at sixteen, not above it: u16 loses nothing yet still gains the dots.
    for (const Case& c : cases) EXPECT_EQ(PhoneRules::CutText(c.in), c.out) << c.in;
}

// Only the first full-width colon splits; a text without one, even with an ASCII colon, comes back
// whole.
TEST(PhoneRulesTest, TheChoiceTextIsThePartAfterTheFirstFullWidthColon) {
    EXPECT_EQ(PhoneRules::AfterFullWidthColon("我說：辛苦了！"), "辛苦了！");
    EXPECT_EQ(PhoneRules::AfterFullWidthColon("沒有冒號"), "沒有冒號");
    EXPECT_EQ(PhoneRules::AfterFullWidthColon("a：b：c"), "b：c");
    EXPECT_EQ(PhoneRules::AfterFullWidthColon("half:width"), "half:width");
}

TEST(PhoneRulesTest, AReplyWithoutItsSeparatorIsAllTextWithNoSpeaker) {
    auto r = PhoneRules::SplitReply("林柏宇;謝謝妳。");
    EXPECT_EQ(r.speaker, "林柏宇");
    EXPECT_EQ(r.text, "謝謝妳。");
    r = PhoneRules::SplitReply("謝謝妳。");  // read past the split before
    EXPECT_EQ(r.speaker, "");
    EXPECT_EQ(r.text, "謝謝妳。");
    r = PhoneRules::SplitReply("a;b;c");
    EXPECT_EQ(r.speaker, "a");
    EXPECT_EQ(r.text, "b;c");
}

std::vector<std::string> Lines(const PhoneRules::Thread& t) {
    std::vector<std::string> out;
    // Only the first t.lines entries of t.line are in use. Each becomes a letter and its number,
    // such as c1 or a3.
    for (int32_t i = 0; i < t.lines; ++i) {
        const ThreadLine& l = t.line[static_cast<size_t>(i)];
        const char* kind = l.kind == ThreadLine::Comment ? "c" : l.kind == ThreadLine::Answer ? "a" : "r";
        out.push_back(kind + std::to_string(l.number));
    }
    return out;
}

TEST(PhoneRulesTest, TheThreadStopsAtTheReplyPointUntilAnsweredThenShowsAnswerAndReply) {
    using V = std::vector<std::string>;
    // For an answered post the comments up to point show at once and play counts the lines after
    // them: point 2, play 1 gives c1, c2, a3. Otherwise play counts from the first line, and a
    // post that asks halts at point, where the button appears once play reaches it, even at point
    // 0 with no lines. A negative play shows nothing.
    struct Case {
        bool asks, answered;
        int32_t point, play, answer;
        V lines;
        bool button;
    } cases[] = {
        {true, false, 2, 1, 0, {"c1"}, false},
        {true, false, 2, 2, 0, {"c1", "c2"}, true},
        {true, false, 2, 5, 0, {"c1", "c2"}, true},
        {true, true, 2, 1, 3, {"c1", "c2", "a3"}, false},
        {true, true, 2, 2, 3, {"c1", "c2", "a3", "r3"}, false},
        {true, true, 1, 5, 2, {"c1", "a2", "r2", "c2", "c3"}, false},
        {false, false, 0, 5, 0, {"a0", "r0", "c1", "c2", "c3"}, false},
        {true, false, 0, 0, 0, {}, true},
        {false, false, 1, -3, 0, {}, false},
        {false, false, 1, 9, 0, {"c1", "a0", "r0", "c2", "c3"}, false},
    };
    for (const Case& c : cases) {
        const auto t = PhoneRules::BuildThread(c.asks, c.answered, c.point, c.play, c.answer);
        EXPECT_EQ(Lines(t), c.lines) << c.point << "/" << c.play;
        EXPECT_EQ(t.replyButton, c.button) << c.point << "/" << c.play;
    }
}

TEST(PhoneRulesTest, TheChannelDayIsTheLocalCalendarDayInTheTextTablesDateFormat) {
    constexpr const char* kMonthDay = "{0}月{1}日";  // text 8 of the sample world
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
    // 2027-01-04 20:30 UTC is the fifth of January at 04:30 in UTC+8.
    EXPECT_EQ(PhoneRules::ChannelDay(engine::LocalTime::FromUnix(1799094600), kMonthDay), "1月5日");
    engine::LocalTime::SetUtcOffsetSeconds(0);
    EXPECT_EQ(PhoneRules::ChannelDay(engine::LocalTime::FromUnix(1799094600), kMonthDay), "1月4日");
    EXPECT_EQ(PhoneRules::ChannelDay(engine::DateTime{987, 12, 27}, kMonthDay), "12月27日");
    // The offset outlasts this test, so it is left at UTC+8 and not at the zero set above.
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
}

TEST(PhoneRulesTest, TheLikeWeightsSumToOneAndTheCountRisesToOneBelowTheLikes) {
    // A fixed seed makes the random weights repeat from run to run.
    engine::Random::InitState(46);
    const auto w = PhoneRules::LikeWeights();
    float sum = 0;
    for (float v : w) {
        EXPECT_GE(v, 0.0f);
        sum += v;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    int32_t last = PhoneRules::LikeShown(w, 0, 320, false);
    EXPECT_EQ(last, -1);
    for (int32_t step = 1; step <= PhoneRules::kLikeSteps; ++step) {
        const int32_t shown = PhoneRules::LikeShown(w, step, 320, false);
        EXPECT_GE(shown, last);
        last = shown;
    }
    // The weights sum to one only within rounding, so the last step may land on 318 or 319; the
    // final flag adds one to whichever came out.
    EXPECT_GE(last, 318);
    EXPECT_LE(last, 319);
    EXPECT_EQ(PhoneRules::LikeShown(w, PhoneRules::kLikeSteps, 320, true), last + 1);
}

}  // namespace
