/*
 * Checks helpers that build JSON by joining strings. Raw keys and values are quoted and escaped,
 * while finished members and array elements go in as given; a real parser then confirms that the
 * result is valid.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/common/Util.h"

namespace {

TEST(UtilJsonTest, BuildersGiveTheTextsTheirFormatsName) {
    EXPECT_EQ(Util::CreateJsonKeyValue("Stage", "S"), R"("Stage":"S")");
    EXPECT_EQ(Util::CreateJsonObjKeyValue("a", "1"), R"({"a":"1"})");
    EXPECT_EQ(Util::CreateJsonObj({R"("a":"1")"}), R"({"a":"1"})");
    EXPECT_EQ(Util::CreateJsonObj({R"("a":"1")", R"("b":"2")"}), R"({"a":"1","b":"2"})");
    EXPECT_EQ(Util::CreateJsonObj({}), "{}");
    EXPECT_EQ(Util::CreateJsonObjWithKey("data", {R"("a":"1")", R"("b":"2")"}), R"({"data":{"a":"1","b":"2"}})");
    EXPECT_EQ(Util::CreateEmptyJsonArray(), "[]");
    EXPECT_EQ(Util::CreateJsonArray({}), "[]");
    // Elements are not quoted, so the text 1 becomes a number.
    EXPECT_EQ(Util::CreateJsonArray({"1", R"({"a":"1"})"}), R"([1,{"a":"1"}])");
}

TEST(UtilJsonTest, RawTextsAreEscapedSoTheResultStaysJson) {
    struct Case {
        std::string raw, escaped;
    };
    // Control characters are given with an explicit length, because a C string would end at the
    // zero byte. Invalid UTF-8 is replaced byte by byte: the three-byte surrogate gives three
    // U+FFFD.
    const std::vector<Case> cases = {
        {"plain text 分享標題", "plain text 分享標題"},
        {"say \"hi\"", R"(say \"hi\")"},
        {R"(C:\path)", R"(C:\\path)"},
        {"line\nnext\ttab\r", R"(line\nnext\ttab\r)"},
        {std::string("\x01\x1f\b\f", 4), R"(\u0001\u001f\b\f)"},
        {std::string("nul\0in", 6), R"(nul\u0000in)"},
        {"\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},                  // a character outside the basic plane
        {"bad\xFFutf\xC3", "bad\xEF\xBF\xBDutf\xEF\xBF\xBD"},      // invalid bytes become U+FFFD
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate is invalid
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
    };
    for (const Case& c : cases) {
        const std::string member = Util::CreateJsonKeyValue(c.raw, c.raw);
        EXPECT_EQ(member, "\"" + c.escaped + "\":\"" + c.escaped + "\"") << c.raw;
        // Whatever the raw texts, the object parses, and ordinary texts read back unchanged.
        const auto parsed = nlohmann::json::parse(Util::CreateJsonObj({member}), nullptr, false);
        // The parse runs with exceptions off, so a syntax error arrives as a discarded value.
        ASSERT_FALSE(parsed.is_discarded()) << c.raw;
        // Holds for the two cases that need no escaping.
        if (c.raw == c.escaped) {
            EXPECT_EQ(parsed.begin().key(), c.raw);
        }
    }
    // The outer key is escaped too.
    EXPECT_EQ(Util::CreateJsonObjWithKey("a\"b", {}), R"({"a\"b":{}})");
}

}  // namespace
