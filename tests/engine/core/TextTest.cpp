/*
 * Checks the text helpers, the event type and the insertion-ordered map on plain values, with no
 * engine running. Parsers report success by their return value and write the number to an out
 * parameter, while lengths and cuts count UTF-16 units over UTF-8 strings. The event tests record
 * each call in a list, so the order of listeners and the calls left out are both compared. They
 * also cover listeners that change or delete the event while it is being invoked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/text/Text.h"

using namespace engine;

namespace {

TEST(TextTest, ParsesReportFailure) {
    struct C {
        const char* text;
        bool ok;
        int32_t value;
    };
    // 2147483648 is INT_MAX + 1 and must fail, not wrap. The last text starts with U+3000, a wide
    // space that is trimmed like an ASCII one. Its literal is split because "\x805" would be read
    // as a single hex escape.
    const C cases[] = {{"42", true, 42},       {" -7 ", true, -7},         {"+3", true, 3},
                       {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN}, {"2147483648", false, 0},
                       {"", false, 0},         {"1.5", false, 0},          {"12a", false, 0},
                       {"1,000", false, 0},    {"-", false, 0},            {"\xE3\x80\x80" "5", true, 5}};
    for (auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(Text::TryParseInt(c.text, v), c.ok) << c.text;
        // The out value is compared on success only; what a failed parse leaves in it is not fixed
        // here.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    float f = 0;
    EXPECT_TRUE(Text::TryParseFloat(" 0.5 ", f));
    EXPECT_FLOAT_EQ(f, 0.5f);
    EXPECT_TRUE(Text::TryParseFloat("-1e2", f));
    EXPECT_FLOAT_EQ(f, -100.0f);
    EXPECT_TRUE(Text::TryParseFloat(".25", f));
    EXPECT_FALSE(Text::TryParseFloat("abc", f));
    EXPECT_FALSE(Text::TryParseFloat("1.5x", f));
    int64_t l = 0;
    EXPECT_TRUE(Text::TryParseLong("-9223372036854775808", l));
    EXPECT_EQ(l, INT64_MIN);
    uint32_t u = 0;
    // A minus sign is refused, not wrapped to 4294967295.
    EXPECT_FALSE(Text::TryParseUInt("-1", u));
    bool b = false;
    EXPECT_TRUE(Text::TryParseBool("True", b));
    EXPECT_TRUE(b);
}

TEST(TextTest, Utf16CountedLengthsAndCuts) {
    const std::string s = "a中😀b";  // units: 1 + 1 + 2 + 1
    EXPECT_EQ(Text::Utf16Length(s), 5u);
    EXPECT_EQ(Text::Utf16Substring(s, 1, 1), "中");
    EXPECT_EQ(Text::Utf16Substring(s, 2, 2), "😀");
    EXPECT_EQ(Text::Utf16Substring(s, 2, 1), "");  // never half a pair
    // Without a length the cut runs to the end; unit 4 comes after 1 + 1 + 2 units.
    EXPECT_EQ(Text::Utf16Substring(s, 4), "b");
    // A start past the 5 units gives an empty string, not an error.
    EXPECT_EQ(Text::Utf16Substring(s, 9, 3), "");
    EXPECT_EQ(Text::FromUtf16(Text::ToUtf16(s)), s);
    EXPECT_EQ(Text::Utf16Length("\xFF\xFE"), 2u);  // invalid bytes count one each
    // C0 80 is an overlong two-byte form of NUL, which UTF-8 forbids.
    EXPECT_FALSE(Text::IsValidUtf8("\xC0\x80"));
    EXPECT_TRUE(Text::IsValidUtf8("中文"));
}

TEST(TextTest, SplitTrimCase) {
    EXPECT_EQ(Text::Split("1;2;;3", ';'), (std::vector<std::string>{"1", "2", "", "3"}));
    // The third argument drops empty parts.
    EXPECT_EQ(Text::Split("1;2;;3", ';', true), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Text::Split("", ';'), (std::vector<std::string>{""}));
    EXPECT_EQ(Text::Split("a=b=c", "="), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Text::SplitAny("a,b;c", ",;"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Text::Trim(" \t\r\nx y\xE3\x80\x80 "), "x y");
    EXPECT_EQ(Text::TrimEnd("ab\r"), "ab");
    EXPECT_EQ(Text::TrimStart("  ab "), "ab ");
    EXPECT_EQ(Text::ToLower("UI_Menu中"), "ui_menu中");
    EXPECT_EQ(Text::ToUpper("abc"), "ABC");
    EXPECT_EQ(Text::Replace("%n%,%n%", "%n%", "小明"), "小明,小明");
}

TEST(EventTest, SnapshotSemanticsAndScopedConnections) {
    Event<int> e;
    std::vector<std::string> got;
    // Declared before c1 so that the first listener can capture it by reference; it is assigned
    // only further down, before the first Invoke.
    Connection c2;
    Connection c1 = e.Add([&](int v) {
        got.push_back("1:" + std::to_string(v));
        if (v == 1) {
            c2.Disconnect();  // not yet run this time: skipped
            e.AddForever([&](int w) { got.push_back("late:" + std::to_string(w)); });  // from the next invoke
        }
    });
    c2 = e.Add([&](int v) { got.push_back("2:" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(got, (std::vector<std::string>{"1:1"}));
    e.Invoke(2);
    EXPECT_EQ(got, (std::vector<std::string>{"1:1", "1:2", "late:2"}));
    {
        // The count is the first listener, the late one and this one, as c2 is already
        // disconnected. Leaving the block destroys the connection and takes it back to 2.
        Connection scoped = e.Add([&](int) { got.push_back("scoped"); });
        EXPECT_EQ(e.Count(), 3u);
    }
    EXPECT_EQ(e.Count(), 2u);
    // A connection may outlive its event.
    auto* owned = new Event<>();
    Connection late = owned->Add([] {});
    delete owned;
    late.Disconnect();
}

// A listener that destroys its event (as an owner torn down from its own
// callback does): the invoke goes on over the listeners it had, nested too.
TEST(EventTest, DestroyedByItsOwnListener) {
    struct Owner {
        Event<int> changed;
    };
    std::vector<std::string> got;
    // Pass 0 deletes the owner in the only invoke, pass 1 inside an invoke made by the first
    // listener.
    for (int nested = 0; nested < 2; ++nested) {
        got.clear();
        auto* owner = new Owner();
        Connection first = owner->changed.Add([&](int v) {
            got.push_back("first:" + std::to_string(v));
            if (v == 1 && nested) owner->changed.Invoke(2);  // deleted inside the inner invoke
            // True for one value per pass, so the owner is deleted once. In pass 1 the outer call
            // still has v = 1 when the inner invoke returns and must not touch owner again.
            if (v == (nested ? 2 : 1)) delete owner;
        });
        Connection second = owner->changed.Add([&](int v) { got.push_back("second:" + std::to_string(v)); });
        owner->changed.Invoke(1);
        // Nested, the inner invoke finishes its own list (first:2, second:2) before the outer one
        // goes on to second:1, though the event is already deleted.
        const std::vector<std::string> want =
            nested ? std::vector<std::string>{"first:1", "first:2", "second:2", "second:1"}
                   : std::vector<std::string>{"first:1", "second:1"};
        EXPECT_EQ(got, want) << nested;
        EXPECT_FALSE(first.Connected());  // the event is gone once the invoke ended
        EXPECT_FALSE(second.Connected());
    }
}

TEST(OrderedMapTest, InsertionOrderSurvivesRemovalAndReplace) {
    OrderedMap<std::string, int> m;
    m.Set("c", 3);
    m.Set("a", 1);
    m.Set("b", 2);
    // Replacing a value keeps the key's place, so "a" stays ahead of "b".
    m.Set("a", 10);
    EXPECT_FALSE(m.TryAdd("b", 5));
    // Removing a key gives up its place: "c" was first and comes back last.
    m.Remove("c");
    m.Set("c", 4);
    std::vector<std::string> keys;
    for (auto& [k, v] : m) keys.push_back(k + "=" + std::to_string(v));
    EXPECT_EQ(keys, (std::vector<std::string>{"a=10", "b=2", "c=4"}));
    EXPECT_EQ(*m.Find("b"), 2);
    EXPECT_EQ(m.Find("z"), nullptr);
}

}  // namespace

TEST(TextCategoryTest, PrivateUseUnassignedAndSurrogatesFromTheCharacterData) {
    // 0xE000 and 0xF8FF are both ends of the basic private use area, and 0xF0000 starts a further
    // one. 0xFFFF is a noncharacter and counts as unassigned.
    struct Case {
        char32_t cp;
        engine::Text::Category want;
    } cases[] = {
        {U'A', engine::Text::Category::Other},       {U'王', engine::Text::Category::Other},
        {0xE000, engine::Text::Category::PrivateUse}, {0xF8FF, engine::Text::Category::PrivateUse},
        {0xF0000, engine::Text::Category::PrivateUse}, {0x0378, engine::Text::Category::Unassigned},
        {0xFFFF, engine::Text::Category::Unassigned},  {0xD800, engine::Text::Category::Surrogate},
        {0x1F600, engine::Text::Category::Other},      {0x2702, engine::Text::Category::Other},
    };
    // The cast makes a failure print the code point as a hex number.
    for (const Case& c : cases) EXPECT_EQ(engine::Text::GeneralCategory(c.cp), c.want) << std::hex << static_cast<uint32_t>(c.cp);
}
