// zy1 killed with SIGKILL in the middle of a large bundle, as a phone kills an app:
// what arrived is on disk, the next start asks for the rest with a range, and the
// bundle ends byte-identical.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "client/boot/BundleVersion.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "tests/client/boot/PatchTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// The sample world's version list, as zy-pack wrote it.
std::vector<BundleVersion::BundleCRC> PackedList() {
    std::vector<uint8_t> v;
    if (!engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/version", v) || v.size() <= 8) return {};
    BundleVersion::RegisterAssetClass();
    const uint32_t crc = uint32_t(v[4]) | uint32_t(v[5]) << 8 | uint32_t(v[6]) << 16 | uint32_t(v[7]) << 24;
    auto archive = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(v.begin() + 8, v.end()), crc, nullptr);
    if (!archive) return {};
    auto list = engine::AssetCast<BundleVersion>(archive->LoadAsset("bundleVersion", BundleVersion::StaticClassName()));
    archive->Unload(false);
    return list ? list->bundleList : std::vector<BundleVersion::BundleCRC>{};
}

// zy1 on the data folder against the server, its output in `log`; it confirms the
// size prompt and logs in by itself (--autologin).
pid_t StartClient(const std::string& data, const zytest::ZyServerProcess& server, const std::string& log) {
    const std::string zy1 = zytest::BuildDir() + "/client/zy1";
    const std::string login = "127.0.0.1:" + std::to_string(server.loginPort());
    const std::string patch = server.HttpUrl("");
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
        if (::getppid() != parent) ::_exit(1);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::execl(zy1.c_str(), zy1.c_str(), "--data", data.c_str(), "--login-server", login.c_str(), "--patch-server",
                patch.c_str(), "--autologin", "--seconds", "120", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool WaitFor(const std::function<bool()>& pred, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string Text(const std::string& path) {
    std::string t;
    engine::Files::ReadAllText(path, t);
    return t;
}

TEST(PatchKillTest, AClientKilledMidBundleResumesWithARangeAndEndsByteIdentical) {
    zytest::TempDir dir;
    // A player who ran the client before, and a patch that adds one large bundle.
    const std::string data = dir / "data";
    const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                zytest::PackedDeviceDir() + "' '" + data + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const std::string name = "audio/data_big";
    const auto big = patchtest::Noise(8u << 20, 77);
    auto list = PackedList();
    ASSERT_FALSE(list.empty());
    list.push_back(patchtest::Entry(name, big));
    patchtest::PatchServer tree(dir / "tree");
    tree.Put(name, big);
    tree.PutVersion(9, list);
    // Two seconds for the bundle, so the kill finds it half-way.
    ASSERT_TRUE(tree.Start("--patch-rate 4000000"));
    const zytest::ZyServerProcess& server = tree.process();

    const std::string temp = data + "/Data/" + name + ".download";
    const pid_t first = StartClient(data, server, dir / "first.log");
    ASSERT_GT(first, 0);
    const bool midway = WaitFor([&] { return engine::Files::Size(temp) >= (3 << 20); }, 60);
    const int64_t seen = engine::Files::Size(temp);
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    ASSERT_TRUE(midway) << Text(dir / "first.log");
    EXPECT_TRUE(WIFSIGNALED(status));
    const int64_t kept = engine::Files::Size(temp);
    EXPECT_GE(kept, seen);
    EXPECT_LT(kept, static_cast<int64_t>(big.size()));
    EXPECT_FALSE(engine::Files::Exists(data + "/Data/" + name));

    const pid_t second = StartClient(data, server, dir / "second.log");
    ASSERT_GT(second, 0);
    const bool whole = WaitFor([&] { return engine::Files::Exists(data + "/Data/" + name) && !engine::Files::Exists(temp); }, 60);
    ::kill(second, SIGTERM);
    ::waitpid(second, &status, 0);
    ASSERT_TRUE(whole) << Text(dir / "second.log");
    std::vector<uint8_t> got;
    ASSERT_TRUE(engine::Files::ReadAllBytes(data + "/Data/" + name, got));
    EXPECT_TRUE(got == big);
    // The first start from byte 0, the second from exactly what the kill left.
    std::vector<std::string> asked;
    for (const std::string& line : tree.Log())
        if (line.find("/patch/Android/" + name + " ") != std::string::npos) asked.push_back(line);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "GET /patch/Android/" + name + " -",
                         "GET /patch/Android/" + name + " bytes=" + std::to_string(kept) + "-" + std::to_string(big.size())}));
}

}  // namespace
