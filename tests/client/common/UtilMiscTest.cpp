/*
 * Checks the Util helpers that need no scene objects: sound lists, number parsing, flags and
 * ranges, logging, text re-encoding and directory copies. The tests run on EngineTest, which
 * supplies the captured log m_Log and the directory m_Dir. A test that counts log lines or
 * compares the whole error list clears the log first, as lines left from earlier calls would
 * change the result.
 */
#include <gtest/gtest.h>

#include <map>

#include "client/common/Util.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "tests/support/TestSupport.h"

namespace {

using S = std::vector<std::string>;

class UtilMiscTest : public zytest::EngineTest {};

TEST_F(UtilMiscTest, SoundListsKeepTheRealEntries) {
    EXPECT_EQ(Util::GetRandomSndList("; ;snd_a"), S{"snd_a"});
    // Only empty entries and those of a single space are dropped. The two-space entry survives, so
    // the filter does not trim.
    EXPECT_EQ(Util::GetRandomSndList("snd_a;snd_b;;  ;snd_c;"), (S{"snd_a", "snd_b", "  ", "snd_c"}));
    EXPECT_EQ(Util::RandomOneSnd("; ;snd_a"), "snd_a");

    m_Log->Clear();
    EXPECT_EQ(Util::RandomOneSnd(""), "");
    EXPECT_EQ(Util::RandomOneSnd("; ;"), "");
    EXPECT_EQ(m_Log->Count("RandomOneSnd failed! []"), 1u);
    EXPECT_EQ(m_Log->Count("RandomOneSnd failed! [; ;]"), 1u);

    // Every entry is drawn, from the engine's random source.
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[Util::RandomOneSnd("a;b;c")];
    EXPECT_EQ(seen.size(), 3u);
    // 300 draws over three names average 100 each; the bound of 50 leaves wide room for chance yet
    // catches a name that is hardly drawn.
    for (auto& [name, count] : seen) EXPECT_GT(count, 50) << name;
    engine::Random::InitState(9);
    const std::string first = Util::RandomOneSnd("a;b;c;d;e;f");
    engine::Random::InitState(9);
    EXPECT_EQ(Util::RandomOneSnd("a;b;c;d;e;f"), first);
}

TEST_F(UtilMiscTest, ConversionsGiveZeroForNonNumbers) {
    struct Case {
        const char* text;
        int32_t i;
        float f;
    };
    // ToInt rejects a text as a whole: 1.5 and 99999999999, which exceeds int32_t, give 0 instead
    // of a truncated or clamped number. Blanks around the number and a leading plus are accepted.
    for (const Case& c : {Case{"42", 42, 42.0f}, Case{" -7 ", -7, -7.0f}, Case{"1.5", 0, 1.5f}, Case{"abc", 0, 0.0f},
                          Case{"", 0, 0.0f}, Case{"99999999999", 0, 99999999999.0f}, Case{"+3", 3, 3.0f}}) {
        EXPECT_EQ(Util::ToInt(c.text), c.i) << c.text;
        EXPECT_FLOAT_EQ(Util::ToFloat(c.text), c.f) << c.text;
    }
    EXPECT_DOUBLE_EQ(Util::ToDouble("0.1"), 0.1);
    EXPECT_DOUBLE_EQ(Util::ToDouble("x0.1"), 0.0);

    // 6 is binary 110 and contains bit 2; 5 is 101 and does not.
    EXPECT_TRUE(Util::HasFlag(6, 2));
    EXPECT_FALSE(Util::HasFlag(5, 2));
    EXPECT_TRUE(Util::InRange(3, 3, 5));
    EXPECT_TRUE(Util::InRange(5, 3, 5));
    EXPECT_FALSE(Util::InRange(6, 3, 5));
    EXPECT_TRUE(Util::InRange(0.5f, 0.0f, 1.0f));

    m_Log->Clear();
    EXPECT_FALSE(Util::ErrorProcess("broken thing"));
    EXPECT_EQ(m_Log->errors(), S{"broken thing"});
    Util::Dump(std::vector<int>{4, 5});
    Util::Dump(7);  // not a collection: nothing
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "0: 4"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "1: 5"));
    // Two lines in total show that Dump(7) added none.
    EXPECT_EQ(m_Log->messages(engine::LogType::Log).size(), 2u);
}

TEST_F(UtilMiscTest, TextReEncodings) {
    EXPECT_EQ(Util::ConvertUniCode("偶像 idol"), "偶像 idol");
    EXPECT_EQ(Util::ConvertUniCode("a\xF0\x9F\x8E\xA4z"), "a\xEF\xBF\xBD\xEF\xBF\xBDz");  // 🎤: two halves
    EXPECT_EQ(Util::StringToUtf8("偶像"), "偶像");
    // The byte FF never occurs in UTF-8, so it becomes one U+FFFD.
    EXPECT_EQ(Util::StringToUtf8("a\xFFz"), "a\xEF\xBF\xBDz");
}

TEST_F(UtilMiscTest, DirectoryCopyReplacesFilesAndCopiesSubfolders) {
    const std::string src = m_Dir / "src", dst = m_Dir / "dst";
    ASSERT_TRUE(engine::Files::WriteAllText(src + "/a.txt", "new a"));
    ASSERT_TRUE(engine::Files::WriteAllText(src + "/sub/deep/b.txt", "b"));
    ASSERT_TRUE(engine::Files::WriteAllText(dst + "/a.txt", "old a"));
    ASSERT_TRUE(engine::Files::WriteAllText(dst + "/keep.txt", "kept"));

    // Without the recursive flag only the files directly in src are copied. Files that exist only
    // in dst stay.
    EXPECT_TRUE(Util::DirectoryCopy(src, dst, false));
    std::string s;
    ASSERT_TRUE(engine::Files::ReadAllText(dst + "/a.txt", s));
    EXPECT_EQ(s, "new a");
    EXPECT_FALSE(engine::Files::Exists(dst + "/sub"));
    EXPECT_TRUE(engine::Files::Exists(dst + "/keep.txt"));

    EXPECT_TRUE(Util::DirectoryCopy(src, dst, true));
    ASSERT_TRUE(engine::Files::ReadAllText(dst + "/sub/deep/b.txt", s));
    EXPECT_EQ(s, "b");

    // A source that does not exist still returns true and creates no destination.
    EXPECT_TRUE(Util::DirectoryCopy(m_Dir / "missing", m_Dir / "nowhere", true));
    EXPECT_FALSE(engine::Files::Exists(m_Dir / "nowhere"));

    // A destination inside the source is not copied into itself.
    EXPECT_TRUE(Util::DirectoryCopy(src, src + "/backup", true));
    EXPECT_TRUE(engine::Files::Exists(src + "/backup/sub/deep/b.txt"));
    EXPECT_FALSE(engine::Files::Exists(src + "/backup/backup"));
}

}  // namespace
