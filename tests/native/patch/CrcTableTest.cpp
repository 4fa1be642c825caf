/*
 * Tests a table, kept in a file of the data folder, that remembers the CRC and size of files
 * already checked, and the path rules that keep its look-ups inside that folder.
 * UpdateCheckFileCRC compares the file on disk with the given values and records it on a match;
 * CheckCRCTable later answers from that record. The calls take no handle, so there is one loaded
 * table for the process, and InitCRCTable and FreeCRCTable must be paired around its use.
 * ForgetCRCTableFile is given the folder and table name itself and works with the table loaded or
 * not. Several tests free the table, edit its file by hand and load it again to see what survives.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Files.h"
#include "native/patch/CrcTable.h"
#include "native/patch/SafePath.h"
#include "tests/support/TestSupport.h"

namespace {

// Starts from 0, zlib's initial value, and so gives the same number the table finds for a file
// with this content.
uint32_t Crc(const std::string& s) {
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

class CrcTableTest : public ::testing::Test {
protected:
    // The folder must exist before the table is loaded, while a table file that is not there yet
    // is fine and means an empty table. The slash at the end of m_Data matters, as the tests
    // append names to it directly.
    void SetUp() override {
        m_Data = m_Dir.path() + "/Data/";
        engine::Files::CreateDirectory(m_Data);
        ASSERT_TRUE(InitCRCTable(m_Data.c_str(), "version.dat"));
    }
    void TearDown() override { FreeCRCTable(); }
    // Makes the folders of the name first, so a name like "ui/data_ui_login" needs no preparation.
    void Put(const std::string& name, const std::string& body) {
        engine::Files::CreateDirectory(engine::Files::DirectoryName(m_Data + name));
        ASSERT_TRUE(engine::Files::WriteAllText(m_Data + name, body));
    }
    // Throws away what is in memory, so whatever is found afterwards must have been written to
    // disk.
    void Reload() {
        FreeCRCTable();
        ASSERT_TRUE(InitCRCTable(m_Data.c_str(), "version.dat"));
    }
    zytest::TempDir m_Dir;
    zytest::LogCapture m_Log;
    std::string m_Data;
};

TEST_F(CrcTableTest, CheckedFileIsRecordedAndKeptAcrossLoads) {
    const std::string body = "bundle bytes";
    Put("ui/data_ui_login", body);
    EXPECT_FALSE(CheckCRCTable("ui/data_ui_login", Crc(body), body.size()));  // not recorded yet
    EXPECT_TRUE(UpdateCheckFileCRC("ui/data_ui_login", Crc(body), body.size()));
    EXPECT_TRUE(CheckCRCTable("ui/data_ui_login", Crc(body), body.size()));
    // One flipped bit in the CRC, then a size off by one: each alone must be enough to refuse.
    EXPECT_FALSE(CheckCRCTable("ui/data_ui_login", Crc(body) ^ 1, body.size()));
    EXPECT_FALSE(CheckCRCTable("ui/data_ui_login", Crc(body), body.size() + 1));
    Reload();
    EXPECT_TRUE(CheckCRCTable("ui/data_ui_login", Crc(body), body.size()));
    EXPECT_EQ(zynative::CrcTableCount(), 1);
}

TEST_F(CrcTableTest, FileThatDoesNotMatchIsRefusedAndForgotten) {
    Put("a", "one");
    ASSERT_TRUE(UpdateCheckFileCRC("a", Crc("one"), 3));
    // The same length as before, so the size cannot give the change away and the CRC has to.
    Put("a", "two");
    EXPECT_FALSE(UpdateCheckFileCRC("a", Crc("one"), 3));  // the file changed on disk
    // The failed update also removed the older record; the reload below shows that the removal
    // reached the disk.
    EXPECT_FALSE(CheckCRCTable("a", Crc("one"), 3));
    Reload();
    EXPECT_FALSE(CheckCRCTable("a", Crc("one"), 3));
    // Zero is both the CRC and the size of an empty file, so this makes sure that a missing file
    // is not taken for an empty one.
    EXPECT_FALSE(UpdateCheckFileCRC("missing", 0, 0));
}

TEST_F(CrcTableTest, RecordedFileGoneFromDiskCountsAsChanged) {
    Put("b", "body");
    ASSERT_TRUE(UpdateCheckFileCRC("b", Crc("body"), 4));
    engine::Files::Delete(m_Data + "b");
    EXPECT_FALSE(CheckCRCTable("b", Crc("body"), 4));
}

TEST_F(CrcTableTest, NamesThatLeaveTheFolderAreRefused) {
    // The file exists, so a name such as "./x" is refused for its form and not because nothing is
    // there.
    Put("x", "x");
    // Parent steps, absolute paths, single dots, empty parts, backslashes, drive prefixes, an
    // empty name and a trailing slash.
    for (const char* bad : {"../x", "/x", "a/../x", "./x", "a//x", "a\\x", "c:x", "", "x/"}) {
        EXPECT_FALSE(zynative::IsPlainRelativePath(bad)) << bad;
        EXPECT_FALSE(UpdateCheckFileCRC(bad, Crc("x"), 1)) << bad;
        EXPECT_FALSE(CheckCRCTable(bad, Crc("x"), 1)) << bad;
    }
    EXPECT_TRUE(zynative::IsPlainRelativePath("ui/data_ui_login"));
    EXPECT_TRUE(zynative::IsPlainRelativePath("Assembly-CSharp.patch.bytes"));
    EXPECT_FALSE(UpdateCheckFileCRC(nullptr, 0, 0));
}

TEST_F(CrcTableTest, ALinkInsideTheFolderThatLeadsOutIsRefused) {
    // Outside the folder: a file and a folder that links inside Data/ point at.
    const std::string outside = m_Dir.path() + "/outside";
    engine::Files::CreateDirectory(outside);
    ASSERT_TRUE(engine::Files::WriteAllText(outside + "/secret", "x"));
    std::filesystem::create_directory_symlink(outside, m_Data + "ui");
    std::filesystem::create_symlink(outside + "/secret", m_Data + "leaf");
    // A relative target is resolved from the folder that holds the link, so this one leads to the
    // same outside folder as the absolute links.
    std::filesystem::create_directory_symlink("../outside", m_Data + "relative");
    Put("inner/real", "x");
    std::filesystem::create_directory_symlink(m_Data + "inner", m_Data + "alias");  // stays inside: fine
    struct Case {
        const char* name;
        bool inside;
    };
    // The last part of a path need not exist. "ui/new/deeper" is refused because its existing
    // part, ui, already leads out, while nothing of "not/yet/made" exists and so nothing leads
    // anywhere else.
    for (const Case c : {Case{"ui/secret", false}, Case{"leaf", false}, Case{"relative/secret", false},
                         Case{"ui/new/deeper", false}, Case{"alias/real", true}, Case{"inner/real", true},
                         Case{"not/yet/made", true}}) {
        const auto at = zynative::ResolveInside(m_Data, c.name);
        EXPECT_EQ(at.has_value(), c.inside) << c.name;
        if (at) {
            // The result keeps the name as it was given; alias is not replaced by the folder it
            // points at.
            EXPECT_EQ(*at, m_Data + c.name) << c.name;
        }
    }
    EXPECT_FALSE(UpdateCheckFileCRC("ui/secret", Crc("x"), 1));
    EXPECT_FALSE(UpdateCheckFileCRC("leaf", Crc("x"), 1));
    EXPECT_FALSE(CheckCRCTable("leaf", Crc("x"), 1));
    EXPECT_TRUE(UpdateCheckFileCRC("alias/real", Crc("x"), 1));
    // Just alias/real was recorded; the refused names left nothing behind.
    EXPECT_EQ(zynative::CrcTableCount(), 1);
    // The root itself may be reached through a link.
    std::filesystem::create_directory_symlink(m_Data, m_Dir.path() + "/DataLink");
    EXPECT_TRUE(zynative::ResolveInside(m_Dir.path() + "/DataLink/", "inner/real"));
    // A root without its final slash works as well, and links leading out of it are still refused.
    EXPECT_FALSE(zynative::ResolveInside(m_Dir.path() + "/DataLink", "ui/secret"));
    // A folder not made yet, and a loop of links.
    EXPECT_TRUE(zynative::ResolveInside(m_Data + "later/", "a/b"));
    // The first link points at a name that does not exist yet, which symlinks allow; the second
    // closes the loop.
    std::filesystem::create_symlink(m_Data + "loop_b", m_Data + "loop_a");
    std::filesystem::create_symlink(m_Data + "loop_a", m_Data + "loop_b");
    EXPECT_FALSE(zynative::ResolveInside(m_Data, "loop_a"));
}

// The size look asks the kernel to stay beneath the folder and walks the path
// itself where the kernel cannot tell; both roads give ResolveInside's answer.
TEST_F(CrcTableTest, FileSizesAreReadOnlyInsideTheFolder) {
    const std::string outside = m_Dir.path() + "/outside";
    engine::Files::CreateDirectory(outside);
    ASSERT_TRUE(engine::Files::WriteAllText(outside + "/secret", "xyz"));
    Put("inner/real", "12345");
    namespace fs = std::filesystem;
    fs::create_directory_symlink(outside, m_Data + "out");                    // leads out
    fs::create_directory_symlink("../outside", m_Data + "out_relative");      // leads out
    fs::create_directory_symlink("inner", m_Data + "alias");                  // relative, inside
    fs::create_directory_symlink(m_Data + "inner", m_Data + "alias_abs");     // absolute, inside
    fs::create_symlink(m_Data + "loop_b", m_Data + "loop_a");
    fs::create_symlink(m_Data + "loop_a", m_Data + "loop_b");
    struct Case {
        const char* name;
        std::optional<int64_t> size;
    };
    // An empty size means no answer: for paths that lead out, loops, folders, missing files and a
    // name below a regular file. The outside file has 3 bytes and the inner one 5, so a look that
    // escaped would show up as a 3.
    const Case cases[] = {{"inner/real", 5},       {"alias/real", 5},       {"alias_abs/real", 5},
                          {"out/secret", {}},      {"out_relative/secret", {}}, {"loop_a", {}},
                          {"inner", {}},           {"missing", {}},         {"inner/real/below", {}},
                          {"../outside/secret", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(zynative::FileSizeInside(m_Data, c.name), c.size) << c.name;
    }
    // Recording and checking must also work through links that stay inside, absolute or relative.
    ASSERT_TRUE(UpdateCheckFileCRC("alias_abs/real", Crc("12345"), 5));
    EXPECT_TRUE(CheckCRCTable("alias_abs/real", Crc("12345"), 5));
    ASSERT_TRUE(UpdateCheckFileCRC("alias/real", Crc("12345"), 5));
    EXPECT_TRUE(CheckCRCTable("alias/real", Crc("12345"), 5));
}

TEST_F(CrcTableTest, CutOffTailIsDroppedAndTheTableGoesOn) {
    Put("a", "alpha");
    Put("b", "beta");
    ASSERT_TRUE(UpdateCheckFileCRC("a", Crc("alpha"), 5));
    ASSERT_TRUE(UpdateCheckFileCRC("b", Crc("beta"), 4));
    // Freed before the edit, so the bytes are changed while no table is loaded from them.
    FreeCRCTable();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(m_Data + "version.dat", bytes));
    // Three bytes less damage the record of b, which was written last, and leave that of a whole.
    bytes.resize(bytes.size() - 3);  // the last record cut off by a crash
    ASSERT_TRUE(engine::Files::WriteAllBytes(m_Data + "version.dat", bytes.data(), bytes.size()));
    ASSERT_TRUE(InitCRCTable(m_Data.c_str(), "version.dat"));
    EXPECT_TRUE(m_Log.Contains(engine::LogType::Warning, "cut off or damaged"));
    EXPECT_TRUE(CheckCRCTable("a", Crc("alpha"), 5));
    EXPECT_FALSE(CheckCRCTable("b", Crc("beta"), 4));
    // The damaged tail must be gone from the file by now. Were it still there, the next load would
    // stop at it and lose this new record, which is what the reload checks.
    ASSERT_TRUE(UpdateCheckFileCRC("b", Crc("beta"), 4));  // appended after the good records
    Reload();
    EXPECT_TRUE(CheckCRCTable("a", Crc("alpha"), 5));
    EXPECT_TRUE(CheckCRCTable("b", Crc("beta"), 4));
}

TEST_F(CrcTableTest, ForeignFileStartsEmptyAndDeadRecordsAreCompacted) {
    FreeCRCTable();
    ASSERT_TRUE(engine::Files::WriteAllText(m_Data + "version.dat", "not a table"));
    ASSERT_TRUE(InitCRCTable(m_Data.c_str(), "version.dat"));
    EXPECT_EQ(zynative::CrcTableCount(), 0);
    // The same name with new content each time: 200 updates make the file grow, though just the
    // last one still counts.
    for (int i = 0; i < 200; ++i) {
        const std::string body = "v" + std::to_string(i);
        Put("c", body);
        ASSERT_TRUE(UpdateCheckFileCRC("c", Crc(body), body.size()));
    }
    const int64_t grown = engine::Files::Size(m_Data + "version.dat");
    Reload();
    // Loading writes the table anew without the dead records. One live record of 200 fits easily
    // into a tenth of the old size.
    EXPECT_LT(engine::Files::Size(m_Data + "version.dat"), grown / 10);
    EXPECT_TRUE(CheckCRCTable("c", Crc("v199"), 4));
}

// A file found damaged after the check is forgotten, with the table loaded or
// not, also when the file ends in a cut-off record, which the next load drops.
TEST_F(CrcTableTest, AForgottenFileIsCheckedAgainByTheNextLoad) {
    // The name serves as the file's content too, so its length is also the size: 4 for "ui/b".
    for (const char* name : {"a", "ui/b", "c"}) {
        Put(name, name);
        ASSERT_TRUE(UpdateCheckFileCRC(name, Crc(name), std::strlen(name)));
    }
    EXPECT_TRUE(ForgetCRCTableFile(m_Data.c_str(), "version.dat", "a"));  // loaded
    EXPECT_FALSE(CheckCRCTable("a", Crc("a"), 1));
    // The result tells whether there was something to forget, so a second call for the same name
    // is false.
    EXPECT_FALSE(ForgetCRCTableFile(m_Data.c_str(), "version.dat", "a"));  // nothing left to forget
    FreeCRCTable();
    EXPECT_TRUE(ForgetCRCTableFile(m_Data.c_str(), "version.dat", "ui/b"));  // not loaded
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(m_Data + "version.dat", bytes));
    bytes.push_back(7);  // a record cut off by a crash
    ASSERT_TRUE(engine::Files::WriteAllBytes(m_Data + "version.dat", bytes.data(), bytes.size()));
    // The folder is given without its final slash here. A removal merely appended behind the stray
    // byte would be dropped with it by the next load, and c would count as checked again.
    EXPECT_TRUE(ForgetCRCTableFile(m_Data.substr(0, m_Data.size() - 1).c_str(), "version.dat", "c"));
    EXPECT_FALSE(ForgetCRCTableFile(m_Data.c_str(), "version.dat", "missing"));
    EXPECT_FALSE(ForgetCRCTableFile(m_Data.c_str(), "other.dat", "c"));
    EXPECT_FALSE(ForgetCRCTableFile(nullptr, "version.dat", "c"));
    ASSERT_TRUE(InitCRCTable(m_Data.c_str(), "version.dat"));
    EXPECT_FALSE(CheckCRCTable("a", Crc("a"), 1));
    EXPECT_FALSE(CheckCRCTable("ui/b", Crc("ui/b"), 4));
    EXPECT_FALSE(CheckCRCTable("c", Crc("c"), 1));
    // All three records are gone, including the two forgotten while no table was loaded.
    EXPECT_EQ(zynative::CrcTableCount(), 0);
}

// Does without the fixture, whose SetUp would load a table. The last check relies on that: earlier
// tests must have freed theirs, and with none loaded the answer is a plain false.
TEST(CrcTableArgs, MissingFolderOrArgumentsFail) {
    zytest::TempDir dir;
    EXPECT_FALSE(InitCRCTable((dir.path() + "/nope/").c_str(), "version.dat"));
    EXPECT_FALSE(InitCRCTable(nullptr, "version.dat"));
    EXPECT_FALSE(CheckCRCTable("a", 0, 0));  // nothing loaded
}

}  // namespace
