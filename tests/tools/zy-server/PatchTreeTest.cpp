// The sample server's patch tree over real HTTP on 127.0.0.1, serving the tree
// zy-pack made: ranges as the client sends them, names that leave the tree, and a
// version list whose every entry is served at its listed size and CRC.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/boot/BundleVersion.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

struct Reply {
    int status = 0;
    std::string head, body;
    std::string Header(const std::string& name) const {
        const size_t at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return {};
        const size_t from = at + name.size() + 4;
        return head.substr(from, head.find("\r\n", from) - from);
    }
};

// One request written as it stands (no client between us and the server that could
// tidy the path), read until the server closes.
Reply Send(int port, const std::string& method, const std::string& target, const std::string& range = "") {
    Reply r;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return r;
    }
    std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!range.empty()) req += "Range: " + range + "\r\n";
    req += "\r\n";
    ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string all;
    char buf[65536];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, static_cast<size_t>(n));
    ::close(fd);
    const size_t end = all.find("\r\n\r\n");
    if (end == std::string::npos || all.size() < 12) return r;
    r.head = all.substr(0, end + 2);
    r.body = all.substr(end + 4);
    r.status = std::stoi(all.substr(9, 3));
    return r;
}

std::string Slice(const std::vector<uint8_t>& b, size_t from, size_t n) {
    return std::string(reinterpret_cast<const char*>(b.data()) + from, n);
}

class PatchTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Server = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + zytest::PackedServerDir());
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        ASSERT_TRUE(engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/version", m_Version));
        ASSERT_GT(m_Version.size(), 8u);
    }
    int Port() const { return m_Server->httpPort(); }
    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    std::vector<uint8_t> m_Version;
};

TEST_F(PatchTreeTest, RangesAsTheClientAsksThem) {
    const size_t size = m_Version.size();
    const std::string total = "/" + std::to_string(size);
    struct Case {
        std::string range;
        int status;
        std::string contentRange, body;
    };
    const std::vector<Case> cases = {
        {"", 200, "", Slice(m_Version, 0, size)},
        // "bytes=L-S" with S one past the end: clamped to the last byte
        {"bytes=100-" + std::to_string(size), 206, "bytes 100-" + std::to_string(size - 1) + total,
         Slice(m_Version, 100, size - 100)},
        {"bytes=0-9", 206, "bytes 0-9" + total, Slice(m_Version, 0, 10)},
        {"bytes=" + std::to_string(size - 4) + "-", 206,
         "bytes " + std::to_string(size - 4) + "-" + std::to_string(size - 1) + total, Slice(m_Version, size - 4, 4)},
        {"bytes=-3", 206, "bytes " + std::to_string(size - 3) + "-" + std::to_string(size - 1) + total,
         Slice(m_Version, size - 3, 3)},
        {"bytes=" + std::to_string(size) + "-" + std::to_string(size + 10), 416, "bytes */" + std::to_string(size), ""},
        {"bytes=9-3", 200, "", Slice(m_Version, 0, size)},  // not a range we understand: the whole file
        {"lines=0-3", 200, "", Slice(m_Version, 0, size)},
    };
    for (const Case& c : cases) {
        const Reply r = Send(Port(), "GET", "/patch/Android/version", c.range);
        EXPECT_EQ(r.status, c.status) << c.range;
        EXPECT_EQ(r.Header("Content-Range"), c.contentRange) << c.range;
        EXPECT_EQ(r.Header("Content-Length"), std::to_string(c.body.size())) << c.range;
        EXPECT_TRUE(r.body == c.body) << c.range;
    }
    const Reply head = Send(Port(), "HEAD", "/patch/Android/version");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.Header("Content-Length"), std::to_string(size));
    EXPECT_TRUE(head.body.empty());
}

TEST_F(PatchTreeTest, NamesOutsideTheTreeAreNotServed) {
    // The tree's own parent holds the device folder; none of these may reach it.
    for (const std::string target : {"/patch/Android/../device/Data/version", "/patch/../server/Android/version",
                                     "/patch//Android/version", "/patch/Android/./version", "/patch/Android",
                                     "/patch/Android/missing", "/patch/Android/version/"}) {
        const Reply r = Send(Port(), "GET", target);
        EXPECT_EQ(r.status, 404) << target;
        EXPECT_EQ(r.body.find("bundleVersion"), std::string::npos) << target;
    }
    // Refused requests are not in the log: only the tree's files are.
    EXPECT_EQ(Send(Port(), "GET", "/patch-log").body, "");
}

TEST_F(PatchTreeTest, EveryListedFileIsServedAtItsListedSizeAndCrc) {
    BundleVersion::RegisterAssetClass();
    const uint32_t crc = uint32_t(m_Version[4]) | uint32_t(m_Version[5]) << 8 | uint32_t(m_Version[6]) << 16 |
                         uint32_t(m_Version[7]) << 24;
    std::string error;
    auto archive = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(m_Version.begin() + 8, m_Version.end()),
                                                       crc, &error);
    ASSERT_TRUE(archive) << error;
    auto list = engine::AssetCast<BundleVersion>(archive->LoadAsset("bundleVersion", BundleVersion::StaticClassName()));
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->bundleList.empty());
    for (const auto& e : list->bundleList) {
        const Reply r = Send(Port(), "GET", "/patch/Android/" + e.bundleName);
        ASSERT_EQ(r.status, 200) << e.bundleName;
        EXPECT_EQ(static_cast<int64_t>(r.body.size()), e.fileSize) << e.bundleName;
        const auto c = static_cast<uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(r.body.data()), static_cast<uInt>(r.body.size())));
        EXPECT_EQ(c, e.CRC) << e.bundleName;
    }
    archive->Unload(false);
}

// A server that fails on purpose: a status or a redirect loop for its first N
// requests, then the file as usual; unknown modes and counts are refused at start.
TEST(PatchTreeQuirks, AFileMisbehavesForItsFirstRequestsThenIsServed) {
    const std::string tree = zytest::PackedServerDir();
    zytest::ZyServerProcess server("--patch-dir " + tree + " --patch-quirk Android/version=error503:2" +
                                   " --patch-quirk Android/db/data_db=redirect:3 --patch-quirk Android/lua/data_lua=error");
    ASSERT_TRUE(server.ok()) << server.error();
    std::vector<uint8_t> version, db, lua;
    ASSERT_TRUE(engine::Files::ReadAllBytes(tree + "/Android/version", version));
    ASSERT_TRUE(engine::Files::ReadAllBytes(tree + "/Android/db/data_db", db));
    ASSERT_TRUE(engine::Files::ReadAllBytes(tree + "/Android/lua/data_lua", lua));
    const int port = server.httpPort();
    for (int i = 0; i < 2; ++i) {
        const Reply r = Send(port, "GET", "/patch/Android/version");
        EXPECT_EQ(r.status, 503) << i;
        EXPECT_EQ(r.body.size(), version.size()) << i;  // an error page as long as the file
    }
    for (int i = 0; i < 2; ++i) {
        const Reply r = Send(port, "GET", "/patch/Android/version");
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.body == Slice(version, 0, version.size()));
    }
    for (int i = 0; i < 3; ++i) {
        const Reply r = Send(port, "GET", "/patch/Android/db/data_db", "bytes=5-");
        EXPECT_EQ(r.status, 302) << i;
        EXPECT_EQ(r.Header("Location"), "/patch/Android/db/data_db") << i;
    }
    EXPECT_EQ(Send(port, "GET", "/patch/Android/db/data_db").body, Slice(db, 0, db.size()));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Send(port, "GET", "/patch/Android/lua/data_lua").status, 500) << i;

    for (const std::string bad : {"error99", "error600", "errorx", "redirect:", "break:-1", "error:3x", "loop"}) {
        zytest::ZyServerProcess refused("--patch-dir " + tree + " --patch-quirk Android/version=" + bad);
        EXPECT_FALSE(refused.ok()) << bad;
    }
}

// Requests written back to back on one connection (HTTP/1.1 keeps it open) are each
// answered in turn, until one asks to close; the server counts the connections that
// asked for the tree.
TEST_F(PatchTreeTest, OneConnectionServesRequestAfterRequestUntilOneAsksToClose) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // A connection whose first request comes a moment after it opened waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string reqs = "GET /patch/Android/version HTTP/1.1\r\nHost: x\r\n\r\n"
                             "GET /patch/Android/version HTTP/1.1\r\nHost: x\r\nRange: bytes=0-9\r\n\r\n"
                             "GET /patch/Android/setup.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ::send(fd, reqs.data(), reqs.size(), MSG_NOSIGNAL);
    std::string all;
    char buf[65536];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, static_cast<size_t>(n));
    ::close(fd);  // the server closed first: recv saw the end
    const size_t first = all.find("HTTP/1.1 200 OK");
    const size_t second = all.find("HTTP/1.1 206", first);
    const size_t third = all.find("HTTP/1.1 200 OK", second);
    ASSERT_EQ(first, 0u) << all.substr(0, 200);
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_EQ(second - all.find("\r\n\r\n") - 4, m_Version.size());  // the first body, whole
    EXPECT_NE(all.find("Connection: keep-alive"), std::string::npos);
    EXPECT_NE(all.find("Connection: close", third), std::string::npos);
    EXPECT_NE(all.find("review=0", third), std::string::npos);  // the scripts' answer on the same connection
    // A request that asks to close gets its answer and the close (Send reads until it).
    const Reply old = Send(Port(), "GET", "/patch/Android/version");
    EXPECT_EQ(old.status, 200);
    EXPECT_EQ(Send(Port(), "GET", "/patch-connections").body, "2\n");
}

// A slow line: each file's body goes out at the rate given, whole.
TEST(PatchTreeRate, BodiesGoOutAtTheRateGiven) {
    zytest::ZyServerProcess server("--patch-dir " + zytest::PackedServerDir() + " --patch-rate 400000");
    ASSERT_TRUE(server.ok()) << server.error();
    std::vector<uint8_t> version;
    ASSERT_TRUE(engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/version", version));
    ASSERT_GT(version.size(), 80000u);
    const auto t0 = std::chrono::steady_clock::now();
    const Reply r = Send(server.httpPort(), "GET", "/patch/Android/version");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_TRUE(r.body == Slice(version, 0, version.size()));
    EXPECT_GE(seconds, static_cast<double>(version.size() - 2048) / 400000.0);
}

}  // namespace
