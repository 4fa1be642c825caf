/*
 * Checks that player preferences survive from one runtime to the next through a file in the data
 * directory. Each block builds a runtime, which loads the file, and leaving the block quits it,
 * which saves. Other cases write the file by hand before the runtime starts, to see how damaged
 * files and single unreadable entries are treated. Log captures are set up ahead of the runtime
 * because the warnings come while loading.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// The inner scopes matter: a runtime must be gone, with its quit-time save done, before the next
// one reads the same directory.
TEST(PrefsTest, RoundTripAcrossTwoRuntimesAndSaveAtQuit) {
    zytest::TempDir dir;
    {
        zytest::TestRuntime rt(dir.path());
        PlayerPrefs::SetInt("char_id", 42);
        PlayerPrefs::SetFloat("BGMVolume", 0.25f);
        PlayerPrefs::SetString("FastIP", "127.0.0.1");
        // A key outside ASCII and a value with a line break and quotes check the escaping in both
        // directions.
        PlayerPrefs::SetString("名字", "測試\n\"quoted\"");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("after_save", 7);  // written at quit
    }
    {
        zytest::TestRuntime rt(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("char_id"), 42);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BGMVolume", 0.5f), 0.25f);
        EXPECT_EQ(PlayerPrefs::GetString("FastIP"), "127.0.0.1");
        EXPECT_EQ(PlayerPrefs::GetString("名字"), "測試\n\"quoted\"");
        EXPECT_EQ(PlayerPrefs::GetInt("after_save"), 7);
        // A key of another type reads as the default.
        EXPECT_EQ(PlayerPrefs::GetInt("FastIP", -1), -1);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("missing", 0.5f), 0.5f);
        PlayerPrefs::DeleteKey("char_id");
        EXPECT_FALSE(PlayerPrefs::HasKey("char_id"));
        PlayerPrefs::Save();
    }
    {
        zytest::TestRuntime rt(dir.path());
        EXPECT_FALSE(PlayerPrefs::HasKey("char_id"));
        EXPECT_TRUE(PlayerPrefs::HasKey("FastIP"));
        // No Save follows, so the deletion reaches the next runtime through the save at quit.
        PlayerPrefs::DeleteAll();
    }
    zytest::TestRuntime rt(dir.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("FastIP"));
}

TEST(PrefsTest, CorruptOrMissingFileStartsEmpty) {
    // Four kinds of damage: broken syntax, no content, a root that is not an object, and values
    // that are not an object.
    for (const char* content : {"{not json", "", "[1,2,3]", "{\"values\": 5}"}) {
        zytest::TempDir dir;
        ASSERT_TRUE(Files::WriteAllText(dir / PlayerPrefs::FileName, content));
        zytest::LogCapture log;
        zytest::TestRuntime rt(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3) << content;
        EXPECT_TRUE(log.Contains(LogType::Warning, "corrupt")) << content;
        PlayerPrefs::SetInt("x", 1);
        PlayerPrefs::Save();
        // What the damaged file held is kept beside the new one.
        std::string kept;
        ASSERT_TRUE(Files::ReadAllText(dir / (std::string(PlayerPrefs::FileName) + ".damaged"), kept)) << content;
        EXPECT_EQ(kept, content);
    }
    // A missing file is the normal first start and gives no warning, unlike the existing but empty
    // file above.
    zytest::TempDir empty;
    zytest::LogCapture log;
    zytest::TestRuntime rt(empty.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    EXPECT_TRUE(log.warnings().empty());
}

TEST(PrefsTest, AnUnreadableValueKeepsItsKeyReadsAsTheDefaultAndTheRestLoads) {
    zytest::TempDir dir;
    // low and high are the exact ends of the 32-bit range and must load; below is one less than
    // the lowest and must not. two is refused because it names two types at once.
    ASSERT_TRUE(Files::WriteAllText(dir / PlayerPrefs::FileName, R"({"version": 1, "values": {
        "good": {"int": 7},
        "low": {"int": -2147483648},
        "high": {"int": 2147483647},
        "huge": {"int": 99999999999},
        "below": {"int": -2147483649},
        "unsigned": {"int": 18446744073709551615},
        "text_as_int": {"int": "5"},
        "two": {"int": 1, "float": 2},
        "none": 3,
        "USE_OBB": [1],
        "name": {"string": "kept"}}})"));
    const char* const unreadable[] = {"huge", "below", "unsigned", "text_as_int", "two", "none", "USE_OBB"};
    {
        zytest::LogCapture log;
        zytest::TestRuntime rt(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
        EXPECT_EQ(PlayerPrefs::GetInt("low"), INT32_MIN);
        EXPECT_EQ(PlayerPrefs::GetInt("high"), INT32_MAX);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "kept");
        for (const char* key : unreadable) {
            // Still stored (a step asking only whether it is there stays done); every read is the default.
            EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
            EXPECT_EQ(PlayerPrefs::GetInt(key, -9), -9) << key;
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key, 0.5f), 0.5f) << key;
            EXPECT_EQ(PlayerPrefs::GetString(key, "d"), "d") << key;
            EXPECT_TRUE(log.Contains(LogType::Warning, std::string("\"") + key + "\"")) << key;
        }
        // One warning for each unreadable key. The reads in the loop above add none, so asking for
        // such a key repeatedly does not flood the log.
        EXPECT_EQ(log.warnings().size(), 7u);
        PlayerPrefs::SetInt("two", 2);  // a new value replaces the unreadable one
        PlayerPrefs::Save();
    }
    // Nothing stored is lost: the save wrote the unreadable entries back as they were.
    zytest::LogCapture log;
    zytest::TestRuntime rt(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("two"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
    // Six instead of seven, since two now holds a proper value.
    EXPECT_EQ(log.warnings().size(), 6u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"USE_OBB\""));
    std::string text;
    ASSERT_TRUE(Files::ReadAllText(dir / PlayerPrefs::FileName, text));
    EXPECT_NE(text.find("99999999999"), std::string::npos);
    // This is 2^64 - 1, too large for a signed 64-bit integer and not exact as a double, so
    // finding its digits shows the entry was not converted on its way through.
    EXPECT_NE(text.find("18446744073709551615"), std::string::npos);
}

}  // namespace
