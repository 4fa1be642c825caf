/*
 * Builds real archives in a temporary folder, runs the native unpacker on them and checks its
 * codes, the files on disk, the skip count and the log. A start call gives 0 or a negative code;
 * the outcome of the run itself is read afterwards through WaitResult. The unpacker is reached
 * through free functions without a handle, so each test waits for its run before it looks at
 * progress, counts or files.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "native/patch/UnZip.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes a real zip archive with the given entries (names as stored).
bool MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!z) return false;
    for (auto& [name, body] : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) != ZIP_OK)
            return false;
        if (!body.empty() && zipWriteInFileInZip(z, body.data(), static_cast<unsigned>(body.size())) != ZIP_OK)
            return false;
        zipCloseFileInZip(z);
    }
    // Closing writes the archive's central directory, so the file is no usable zip until this has
    // succeeded.
    return zipClose(z, nullptr) == ZIP_OK;
}

// A fixed seed gives the same bytes in every run. The first step is 7 * 1664525 + 1013904223 =
// 1025555898, whose top byte is 61. The top byte is taken because the low bits of such a generator
// repeat quickly; deflate can hardly shrink the result.
std::string Noise(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 7;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// A result of 1 or more counts as still running. If the 20 seconds pass and it is still 1 or more
// after UnZipWait, both kinds of check on the returned value (equal to 0, below 0) fail.
int WaitResult() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (UnZipResult() >= 1 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    zynative::UnZipWait();
    return UnZipResult();
}

class UnZipTest : public ::testing::Test {
protected:
    zytest::TempDir m_Dir;
    zytest::LogCapture m_Log;
    // The closing slash lets tests append entry names directly. The folder lies two levels down,
    // so "../escaped.txt" would land in root/, still inside the temporary folder.
    std::string Dest() const { return m_Dir.path() + "/root/Data/"; }
};

TEST_F(UnZipTest, UnpacksEveryEntryAndSkipsThoseThatLeaveTheFolder) {
    const std::string big = Noise(3 << 20);
    const std::string zip = m_Dir / "main.obb";
    ASSERT_TRUE(MakeZip(zip, {{"ui/", ""},
                              {"ui/data_ui_login", "login"},
                              {"../escaped.txt", "out"},
                              {"ui/../../escaped2.txt", "out"},
                              {"/tmp/absolute.txt", "out"},
                              {"db/data_dbs", big}}));
    ASSERT_EQ(UnZipFile(zip.c_str(), Dest().c_str()), 0);
    EXPECT_EQ(WaitResult(), 0);
    EXPECT_FLOAT_EQ(UnZipProgress(), 1.0f);
    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllText(Dest() + "ui/data_ui_login", text));
    EXPECT_EQ(text, "login");
    ASSERT_TRUE(engine::Files::ReadAllText(Dest() + "db/data_dbs", text));
    EXPECT_EQ(text, big);
    // The two names with ".." and the absolute one; the folder entry "ui/" is not counted, and
    // skipping leaves the result at 0.
    EXPECT_EQ(zynative::UnZipSkippedCount(), 3);
    EXPECT_FALSE(engine::Files::Exists(m_Dir.path() + "/root/escaped.txt"));
    EXPECT_FALSE(engine::Files::Exists(m_Dir.path() + "/escaped2.txt"));
    EXPECT_FALSE(engine::Files::Exists("/tmp/absolute.txt"));
    EXPECT_TRUE(m_Log.Contains(engine::LogType::Warning, "\"../escaped.txt\" skipped"));
    // No temporary file is left behind.
    for (auto& f : engine::Files::ListFiles(Dest(), true)) EXPECT_EQ(f.find(".unzip"), std::string::npos) << f;
}

TEST_F(UnZipTest, EntriesUnderALinkThatLeadsOutAreSkipped) {
    const std::string outside = m_Dir / "outside";
    engine::Files::CreateDirectory(outside);
    engine::Files::CreateDirectory(Dest());
    std::filesystem::create_directory_symlink(outside, Dest() + "ui");
    // The link's target does not exist, so writing through it would create outside/target, which
    // the listing below would show.
    std::filesystem::create_symlink(outside + "/target", Dest() + "leaf");
    const std::string zip = m_Dir / "main.obb";
    ASSERT_TRUE(MakeZip(zip, {{"ui/data_ui_login", "out"}, {"ui/sub/", ""}, {"leaf", "out"}, {"db/data_dbs", "in"}}));
    ASSERT_EQ(UnZipFile(zip.c_str(), Dest().c_str()), 0);
    EXPECT_EQ(WaitResult(), 0);
    EXPECT_EQ(zynative::UnZipSkippedCount(), 3);
    EXPECT_TRUE(engine::Files::ListFiles(outside, true).empty());
    EXPECT_FALSE(engine::Files::IsDirectory(outside + "/sub"));
    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllText(Dest() + "db/data_dbs", text));
    EXPECT_EQ(text, "in");
}

TEST_F(UnZipTest, DamagedArchiveEndsInFailure) {
    const std::string zip = m_Dir / "bad.obb";
    ASSERT_TRUE(MakeZip(zip, {{"a.bin", Noise(200000)}}));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(zip, bytes));
    // The local header takes 30 bytes plus 5 for the name, so offset 1000 is past it. XOR with a
    // nonzero value is certain to change the byte.
    bytes[1000] ^= 0x5a;  // inside the compressed data
    ASSERT_TRUE(engine::Files::WriteAllBytes(zip, bytes.data(), bytes.size()));
    ASSERT_EQ(UnZipFile(zip.c_str(), Dest().c_str()), 0);
    EXPECT_LT(WaitResult(), 0);
    EXPECT_FALSE(engine::Files::Exists(Dest() + "a.bin"));
}

TEST_F(UnZipTest, StartFailuresAndOneNamedEntry) {
    EXPECT_EQ(UnZipFile((m_Dir / "none.obb").c_str(), Dest().c_str()), -3);
    EXPECT_EQ(UnZipFile(nullptr, Dest().c_str()), -1);
    const std::string zip = m_Dir / "two.zip";
    ASSERT_TRUE(MakeZip(zip, {{"one.txt", "1"}, {"two.txt", "2"}}));
    EXPECT_EQ(UnZipInZipFile(zip.c_str(), Dest().c_str(), "three.txt"), -5);
    // The failed starts above must not keep a later one from running.
    ASSERT_EQ(UnZipInZipFile(zip.c_str(), Dest().c_str(), "two.txt"), 0);
    EXPECT_EQ(WaitResult(), 0);
    EXPECT_TRUE(engine::Files::Exists(Dest() + "two.txt"));
    EXPECT_FALSE(engine::Files::Exists(Dest() + "one.txt"));
}

}  // namespace
