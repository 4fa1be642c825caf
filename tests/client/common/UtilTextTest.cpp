/*
 * Checks Util's text functions: table texts by index, name markers, colour tags, decorations,
 * banned words and the emoji filter. UtilTextTest builds a SheetRegistry from the text sheet under
 * content/tables plus rows of its own, and the Util calls read from it; resetting the registry
 * within a test shows what happens without tables. Marker names come from functions put into
 * static services. The emoji filter depends on neither and runs without the fixture.
 */
#include <gtest/gtest.h>

#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "client/tables/QueryDB.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using T = ETextIndex;
using engine::LogType;

// ASSERT macros need a void function, so a failed read is only recorded and the caller goes on
// with whatever text there is.
std::string SampleSheet(const std::string& file) {
    std::string text;
    EXPECT_TRUE(engine::Files::ReadAllText(zytest::SourceDir() + "/content/tables/" + file, text)) << file;
    return text;
}

class UtilTextTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // In the limit rows the last column separates ordinary words (0) from name-only words (1).
        // Row 3 has an empty word, which would be found in every text if it were not skipped.
        m_Tables = std::make_unique<zytest::SheetRegistry>(std::map<std::string, std::string>{
            {"TextQueryTable", SampleSheet("C_ZyText.tsv") + "\n2511\t訊息\n2551\t動態\n2601\t電話\n2651\t新聞\n"},
            {"TextLimitQueryTable", "1\t笨蛋\t0\n2\t管理員\t1\n3\t\t0\n"},
        });
        ASSERT_TRUE(m_Tables->ok());
        // Some tests expect the list of errors to be empty or to hold one exact line, so nothing
        // logged while the tables were built may remain.
        m_Log->Clear();
    }
    void TearDown() override {
        m_Tables.reset();
        // The services are static and would carry their functions into the next test.
        // ChangeContextFillsNamesInItsFixedOrder needs them empty at its start.
        CharacterManagerService::GivenName.Clear();
        CharacterManagerService::SurName.Clear();
        CatDBService::MainPetName.Clear();
        EngineTest::TearDown();
    }
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
};

TEST_F(UtilTextTest, TextsByIdAndTheirMissingRows) {
    EXPECT_EQ(Util::GetTextIndex(T::eTI_12001_QuitGame), "確定要離開遊戲嗎？");
    // The zero in 05 comes from the argument, which is passed as text; the 3 is passed as a
    // number.
    EXPECT_EQ(Util::GetTextIndexFormat(T::eTI_2_TimeHourMin, 3, "05"), "3小時05分");
    EXPECT_TRUE(m_Log->errors().empty());

    // A member the table lacks: the line names the member; a value no member has: the number.
    EXPECT_EQ(Util::GetTextIndex(T::eTI_11881_GetReward), "");
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "text Index eTI_11881_GetReward not find"));
    EXPECT_EQ(Util::GetTextIndex(static_cast<T>(999999)), "");
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "text Index 999999 not find"));
    m_Log->Clear();
    EXPECT_EQ(Util::GetTextIndex(T::eTI_0_None), "");  // id 0: only our line
    EXPECT_EQ(m_Log->errors(), std::vector<std::string>{"text Index eTI_0_None not find"});
    // With no pattern to fill, the arguments are dropped and the result is empty.
    EXPECT_EQ(Util::GetTextIndexFormat(static_cast<T>(999998), 1, 2), "");

    // Without the table: empty texts, logged.
    m_Tables.reset();
    // Cleared after the reset, so that the check sees only what the lookup itself logs.
    m_Log->Clear();
    EXPECT_EQ(Util::GetTextIndex(T::eTI_12001_QuitGame), "");
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "text Index eTI_12001_QuitGame not find"));
}

TEST_F(UtilTextTest, SetTextIndexFillsTheObjectsText) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::UIText>();
    // The return value is the text element that was filled. It is null when the row, the object or
    // its text element is absent, and the element's old text then stays.
    EXPECT_EQ(Util::SetTextIndex(label->transform(), T::eTI_12001_QuitGame), text);
    EXPECT_EQ(text->text(), "確定要離開遊戲嗎？");

    EXPECT_EQ(Util::SetTextIndex(label->transform(), static_cast<T>(999997)), nullptr);
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "Set Label TextIndex ID:999997 Error!"));
    // With no object the error leaves out the name but still gives the id.
    EXPECT_EQ(Util::SetTextIndex(nullptr, static_cast<T>(999997)), nullptr);
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "Set TextIndex ID:999997 Error!"));
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    EXPECT_EQ(Util::SetTextIndex(bare->transform(), T::eTI_12001_QuitGame), nullptr);  // no text element
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "Set Bare TextIndex ID:eTI_12001_QuitGame Error!"));
    EXPECT_EQ(text->text(), "確定要離開遊戲嗎？");

    m_Tables.reset();
    m_Log->Clear();
    EXPECT_EQ(Util::SetTextIndex(label->transform(), T::eTI_12001_QuitGame), nullptr);
    EXPECT_TRUE(m_Log->errors().empty());  // no table: nothing, silently
}

TEST_F(UtilTextTest, ChangeContextFillsNamesInItsFixedOrder) {
    // Before the stores exist: names removed, the pet is "cat", one warning per slot.
    EXPECT_EQ(Util::ChangeContext("[%s%%n%] %c%"), "[] cat");
    EXPECT_EQ(m_Log->warnings().size(), 3u);
    EXPECT_EQ(Util::ChangeContext("no markers"), "no markers");

    // The given name contains the surname marker on purpose. In the first case below, %n% is
    // replaced first and gives %s%小%s%, then %s% is replaced in the whole text and gives 林小林. The
    // other order would leave a raw %s% in the result.
    CharacterManagerService::GivenName.Fill([] { return std::string("小%s%"); });
    CharacterManagerService::SurName.Fill([] { return std::string("林"); });
    CatDBService::MainPetName.Fill([] { return std::optional<std::string>("咪咪"); });
    struct Case {
        const char* text;
        const char* result;
    };
    for (const Case& c : {Case{"%s%%n%，早安", "林小林，早安"},  // the given name's own %s% is replaced too
                          Case{"%c%在等%n%", "咪咪在等小林"}, Case{"%n%%n%", "小林小林"}, Case{"%x%", "%x%"}}) {
        EXPECT_EQ(Util::ChangeContext(c.text), c.result) << c.text;
    }
    // No pet name falls back to cat, just as an unfilled service does, while an empty name is a
    // real value and is inserted as it is.
    CatDBService::MainPetName.Fill([] { return std::optional<std::string>(); });
    EXPECT_EQ(Util::ChangeContext("%c%"), "cat");
    CatDBService::MainPetName.Fill([] { return std::optional<std::string>(""); });
    EXPECT_EQ(Util::ChangeContext("<%c%>"), "<>");
}

TEST_F(UtilTextTest, ColoursAndDecorations) {
    EXPECT_EQ(Util::ColorRed("x"), "<color=red>x</color>");
    EXPECT_EQ(Util::ColorGreen("x"), "<color=green>x</color>");
    EXPECT_EQ(Util::ColorBlue("x"), "<color=blue>x</color>");
    EXPECT_EQ(Util::ColorMagenta("x"), "<color=magenta>x</color>");
    EXPECT_EQ(Util::ColorPurple("x"), "<color=purple>x</color>");
    EXPECT_EQ(Util::ColorYellow("x"), "<color=yellow>x</color>");
    EXPECT_EQ(Util::ColorWhite("x"), "<color=white>x</color>");
    EXPECT_EQ(Util::ColorDeepGreen("x"), "<color=#88EDCFFF>x</color>");
    // The arguments are formatted before the tag is put around them, and number patterns work:
    // {0:00} turns 7 into 07.
    EXPECT_EQ(Util::ColorRed("{0}/{1}", 3, 5), "<color=red>3/5</color>");
    EXPECT_EQ(Util::ColorPurple("{0:00}", 7), "<color=purple>07</color>");

    std::string s = "魅力";
    // The string is changed in place, and the colour is given without its #, which the function
    // adds.
    Util::SetStringColor("FF8800", s);
    EXPECT_EQ(s, "<color=#FF8800>魅力</color>");
    s = "abc";
    Util::SetStringFirstColor(s);
    EXPECT_EQ(s, "<color=#9BDBD7>a</color>bc");
    s = "偶像";
    Util::SetStringFirstColor(s);  // a whole character, not a byte
    EXPECT_EQ(s, "<color=#9BDBD7>偶</color>像");
    s.clear();
    Util::SetStringFirstColor(s);
    EXPECT_EQ(s, "");

    EXPECT_EQ(Util::StrikeThrough(""), "");
    // The combining stroke U+0336 follows each character, so two characters get two strokes.
    EXPECT_EQ(Util::StrikeThrough("9元"), "9\u0336元\u0336");
    // Repeated copies pile up the suffix, so each one is removed, not just the last.
    EXPECT_EQ(Util::EliminateCloneWord("cell(Clone)(Clone)"), "cell");
    EXPECT_EQ(Util::EliminateCloneWord("cell"), "cell");
}

TEST_F(UtilTextTest, BannedWords) {
    EXPECT_FALSE(Util::CheckTextLimit(""));  // even with an empty word in the table
    EXPECT_TRUE(Util::CheckTextLimit("你這笨蛋"));
    EXPECT_TRUE(Util::CheckTextLimit("我是管理員"));  // name-only words count here
    EXPECT_FALSE(Util::CheckTextLimit("你好"));
    EXPECT_EQ(Util::FixTextLimit(""), "");
    // Only 笨蛋 is replaced. Its two characters become two symbols of one byte each, so the result
    // has 2 + 9 = 11 bytes. Which symbols appear is left open here.
    const std::string fixed = Util::FixTextLimit("笨蛋管理員");
    EXPECT_TRUE(fixed.ends_with("管理員"));  // name-only words stay
    EXPECT_EQ(fixed.size(), 2 + std::string("管理員").size());  // two symbols of the replacement text
    EXPECT_EQ(fixed.find("笨蛋"), std::string::npos);
    // Without the table no word is banned, and the text comes back unchanged.
    m_Tables.reset();
    EXPECT_FALSE(Util::CheckTextLimit("笨蛋"));
    EXPECT_EQ(Util::FixTextLimit("笨蛋"), "笨蛋");
}

}  // namespace

namespace {

TEST(UtilFilterEmojiTest, RemovesThePlaneOutsideTheMarkedPrivateUseAndTheDingbats) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Invisible or rare characters are written as UTF-8 bytes. In a new case, do not let a letter
    // from a to f or a digit follow such an escape directly: C++ would read it as part of the
    // escape.
    const Case cases[] = {
        {"星光", "星光"},
        {"星\xF0\x9F\x98\x80光", "星光"},                 // U+1F600 (a surrogate pair)
        {"\xF0\xA0\x80\x80雫", "雫"},                      // U+20000, a plane-2 ideograph, goes too
        {"a\xE2\x9C\x82\xE2\x9E\xB0z", "az"},              // U+2702 and U+27B0, the ends of the range
        {"\xE2\x9C\x81\xE2\x9E\xB1", "\xE2\x9C\x81\xE2\x9E\xB1"},  // U+2701 and U+27B1 stay
        {"x\xEE\x80\x80, @}\xCD\xB8y", "xy"},              // U+E000 ", @}" U+0378 (unassigned)
        {"x\xEE\x80\x80, @}Ay", "x\xEE\x80\x80, @}Ay"},    // an assigned last character: kept
        {"x\xEE\x80\x80y", "x\xEE\x80\x80y"},              // a private-use character alone: kept
        {"\xEE\x80\x80, @}\xF0\x9F\x98\x80\xCD\xB8", ""},  // the emoji goes first, then the rest matches
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::FilterEmoji(c.typed), c.kept) << c.typed;
}

}  // namespace
