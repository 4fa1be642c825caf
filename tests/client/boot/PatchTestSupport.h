#pragma once
// Patch-server fixtures of the boot tests: a patch tree in a temporary folder with
// bundles and a version list made here, served by the real sample server.
#include <fcntl.h>
#include <httplib.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/boot/BundleVersion.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace patchtest {

// What starts the runs: a component of its own object.
struct Host : engine::Behaviour {};

inline engine::Routine RunPatch(engine::Ref<AssetBundlePatch> patcher, bool* done) {
    co_await patcher->FullPatch();
    *done = true;
}

// The analytics events the SDK stand-in was given, each "name|arg|arg...".
inline std::vector<std::string> AnalyticsEvents() {
    std::vector<std::string> out;
    for (auto& e : qmsdk::StandIn::AnalyticsEvents()) {
        std::string s = e.name;
        for (auto& a : e.args) s += "|" + a;
        out.push_back(s);
    }
    return out;
}

// A patch view as the first scene has it: the patcher with its text and bar.
inline AssetBundlePatch* MakePatchView() {
    engine::GameObject* view = engine::GameObject::Create("patch_view");
    engine::GameObject::Create("num_spend", view)->AddComponent<engine::UIText>();
    engine::GameObject::Create("patch_slider", view)->AddComponent<engine::Slider>();
    return view->AddComponent<AssetBundlePatch>();
}

inline std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    uint32_t x = seed * 2654435761u + 1;
    for (auto& b : v) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return v;
}

inline BundleVersion::BundleCRC Entry(const std::string& name, const std::vector<uint8_t>& bytes) {
    return {name, static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()))),
            static_cast<int64_t>(bytes.size())};
}

// The version file: LE32 build version, LE32 CRC of the archive, the archive.
inline std::vector<uint8_t> VersionFile(uint32_t buildVersion, const std::vector<BundleVersion::BundleCRC>& list) {
    nlohmann::json items = nlohmann::json::array();
    for (auto& e : list) items.push_back({{"bundleName", e.bundleName}, {"CRC", e.CRC}, {"fileSize", e.fileSize}});
    engine::AssetBundleWriter w("bundleversion");
    w.Add("bundleVersion", "BundleVersion", nlohmann::json{{"infoCRC", 0}, {"bundleList", items}}.dump());
    auto archive = w.Build();
    const uint32_t crc = engine::AssetBundleWriter::Crc32(archive.data() + engine::AssetBundle::kHeaderSize,
                                                          archive.size() - engine::AssetBundle::kHeaderSize);
    std::vector<uint8_t> out;
    for (uint32_t v : {buildVersion, crc})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    out.insert(out.end(), archive.begin(), archive.end());
    return out;
}

// A patch tree "<dir>/Android/..." and the sample server serving it under "/patch/".
class PatchServer {
public:
    explicit PatchServer(const std::string& folder) : m_Folder(folder) {
        engine::Files::CreateDirectory(m_Folder + "/Android");
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = m_Folder + "/Android/" + name;
        engine::Files::CreateDirectory(engine::Files::DirectoryName(path));
        engine::Files::WriteAllBytes(path, bytes.data(), bytes.size());
    }
    void PutVersion(uint32_t v, const std::vector<BundleVersion::BundleCRC>& list) { Put("version", VersionFile(v, list)); }
    bool Start(const std::string& extraArgs = "") {
        m_Process = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + m_Folder + " " + extraArgs);
        return m_Process->ok();
    }
    int httpPort() const { return m_Process->httpPort(); }
    const zytest::ZyServerProcess& process() const { return *m_Process; }
    // The bundle path the client is given ("http://127.0.0.1:PORT/patch/").
    std::string BundlePath() const { return m_Process->HttpUrl("/patch/"); }
    std::string Url(const std::string& name) const { return m_Process->HttpUrl("/patch/Android/" + name); }
    // Every request the tree answered: "GET /patch/Android/NAME RANGE".
    std::vector<std::string> Log() const {
        httplib::Client cli("127.0.0.1", m_Process->httpPort());
        auto res = cli.Get("/patch-log");
        std::vector<std::string> lines;
        if (!res) return lines;
        size_t start = 0;
        while (start < res->body.size()) {
            size_t nl = res->body.find('\n', start);
            if (nl == std::string::npos) nl = res->body.size();
            lines.push_back(res->body.substr(start, nl - start));
            start = nl + 1;
        }
        return lines;
    }
    // The connections that asked for something below "/patch/".
    int Connections() const {
        httplib::Client cli("127.0.0.1", m_Process->httpPort());
        auto res = cli.Get("/patch-connections");
        return res ? std::atoi(res->body.c_str()) : -1;
    }
    // Requests for one file of the tree.
    size_t Requests(const std::string& name) const {
        size_t n = 0;
        for (auto& l : Log())
            if (l.find("/patch/Android/" + name + " ") != std::string::npos) ++n;
        return n;
    }

private:
    std::string m_Folder;
    std::unique_ptr<zytest::ZyServerProcess> m_Process;
};

// A small disk: a tmpfs of a few hundred kilobytes mounted over a folder, seen only
// by the calling thread (the main thread, which writes every download) in a mount
// namespace of its own; writes past its size fail with "No space left on device".
// Needs the right to mount (root in the build's container); ok() says whether it holds.
class SmallDisk {
public:
    SmallDisk(std::string folder, size_t bytes) : m_Folder(std::move(folder)) {
        m_Home = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (m_Home < 0 || ::unshare(CLONE_NEWNS) != 0) return;
        m_Unshared = true;
        // Nothing mounted here may reach the machine's own mounts.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        engine::Files::CreateDirectory(m_Folder);
        m_Mounted = ::mount("zytest", m_Folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
    }
    ~SmallDisk() {
        if (m_Mounted) ::umount2(m_Folder.c_str(), MNT_DETACH);
        if (m_Unshared) ::setns(m_Home, CLONE_NEWNS);
        if (m_Home >= 0) ::close(m_Home);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ok() const { return m_Mounted; }
    // Room made, as a player who deletes some photos.
    bool Grow(size_t bytes) {
        return m_Mounted && ::mount(nullptr, m_Folder.c_str(), nullptr, MS_REMOUNT,
                                    ("size=" + std::to_string(bytes)).c_str()) == 0;
    }

private:
    std::string m_Folder;
    int m_Home = -1;
    bool m_Unshared = false;
    bool m_Mounted = false;
};

// A patch run's fixture: the packed device data in the persistent folder (its
// "Data/" in m_Data), the SDK stand-in, and m_Tree for the patch tree the test
// serves through m_Server.
class PatchTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkTypes();
        zytest::CopyPackedDevice();
        m_Data = engine::Application::persistentDataPath() + "/Data/";
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
    }
    void TearDown() override {
        m_Server.reset();
        AssetBundleManager::UnloadAll();
        IResources::Forget();
        EngineTest::TearDown();
    }
    // Starts the server on its tree and gives the client its bundle path.
    void Start(const std::string& quirks = "") {
        ASSERT_TRUE(m_Server->Start(quirks));
        VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = m_Server->BundlePath();
    }

    zytest::TempDir m_Tree;
    std::string m_Data;
    std::unique_ptr<PatchServer> m_Server;
};

}  // namespace patchtest
