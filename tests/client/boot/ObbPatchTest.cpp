/*
 * Runs the patch with different expansion files on the device and checks what is unpacked, what is
 * still downloaded and which analytics events are sent. A test first puts its archive into the obb
 * folder, then calls Serve to publish the bundle list and start the server, then Run to drive the
 * patch to its end. The server's request counts tell an unpacked bundle from a fetched one. The
 * USE_OBB preference records that the step is over, and a later run then skips it.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/net/AndroidObb.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/HintUI.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/boot/PatchTestSupport.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using patchtest::AnalyticsEvents;
using patchtest::Entry;
using patchtest::Host;
using patchtest::RunPatch;
using patchtest::Noise;

namespace {


// Writes each pair as one deflated entry, at level 6 and without zip64. An empty body still gives
// an entry, of length zero. The result is false when the archive cannot be created or closed.
bool MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!z) return false;
    for (auto& [name, body] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        if (!body.empty()) zipWriteInFileInZip(z, body.data(), static_cast<unsigned>(body.size()));
        zipCloseFileInZip(z);
    }
    return zipClose(z, nullptr) == ZIP_OK;
}

// The expansion-file step of a patch run, against the sample patch server.
class ObbPatchTest : public patchtest::PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        m_Obb = m_Tree.path() + "/obb";
        engine::Files::CreateDirectory(m_Obb);
        engine::DeviceSettings::Set("android.obb_dir", m_Obb);
        // With code 7 the step looks for main.7.*.obb; main.1.*.obb is the fallback name, whatever
        // the code.
        engine::DeviceSettings::Set("android.version_code", "7");
        m_Host = engine::GameObject::Create("host")->AddComponent<Host>();
        m_Server = std::make_unique<patchtest::PatchServer>(m_Tree.path() + "/server");
    }
    void Serve(const std::vector<BundleVersion::BundleCRC>& list) {
        m_Server->PutVersion(3, list);
        Start();
    }
    bool Run() {
        m_Patcher = patchtest::MakePatchView();
        // The position decides the use: 0 shows while the expansion file is unpacked, 1 at the
        // end, 2 is the size prompt, 3 the progress line and 6 the network error.
        m_Patcher->m_MsgPatchList = {"installing", "done", "{0}", "{0}/{1}", "checking", "unstable", "offline"};
        bool done = false;
        m_Host->StartRoutine(RunPatch(m_Patcher, &done));
        // No frame has been pumped yet, so this is the text the routine set before its first wait.
        m_FirstText = m_Patcher->m_PatchText->text();
        // The run waits on its dialogs, such as the size prompt, so they are closed as they show.
        // False means it did not end within 30 seconds.
        return m_Rt->Until([&] {
            if (HintUI::IsVisible()) HintUI::Main()->CloseWindow();
            return done;
        }, 30);
    }
    std::string m_Obb, m_FirstText;
    Host* m_Host = nullptr;
    AssetBundlePatch* m_Patcher = nullptr;
};

TEST(ObbNames, FromThePackageAndItsVersionCode) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    engine::DeviceSettings::Clear();
    engine::DeviceSettings::Set("android.version_code", "12");
    engine::DeviceSettings::Set("android.obb_dir", "/storage/obb/com.tessora.zy1tw");
    EXPECT_EQ(AndroidObb::GetPackageName(), "com.tessora.zy1tw");
    EXPECT_EQ(AndroidObb::GetApplicationBuildVersion(), "12");
    EXPECT_EQ(AndroidObb::GetObbFileName(), "main.12.com.tessora.zy1tw.obb");
    EXPECT_EQ(AndroidObb::GetFixObbFileName(), "main.1.com.tessora.zy1tw.obb");
    EXPECT_EQ(AndroidObb::GetObbFolderPath(), "/storage/obb/com.tessora.zy1tw");
    engine::DeviceSettings::Clear();
}

TEST_F(ObbPatchTest, TheVersionedFileIsUnpackedAndItsBundlesAreCheckedNotFetched) {
    std::vector<uint8_t> sample;
    ASSERT_TRUE(engine::Files::ReadAllBytes(zytest::SourceDir() + "/content/patch/main.obb", sample));
    ASSERT_TRUE(engine::Files::WriteAllBytes(m_Obb + "/main.7.com.tessora.zy1tw.obb", sample.data(), sample.size()));
    // The fallback holds other bytes under the same bundle name, so the unpacked content tells
    // which archive was used.
    ASSERT_TRUE(MakeZip(m_Obb + "/main.1.com.tessora.zy1tw.obb", {{"ui/data_obb_sample", Noise(100, 1)}}));
    std::string body;
    for (int i = 0; i < 200; ++i) body += "expansion sample bundle\n";
    const std::vector<uint8_t> bundle(body.begin(), body.end());
    // The server could deliver the bundle too, so zero requests below mean that the unpacked copy
    // was accepted.
    m_Server->Put("ui/data_obb_sample", bundle);
    // Leftover text that is no real table: the run must get through with it in place and still
    // fetch nothing.
    engine::Files::WriteAllText(m_Data + "version.dat", "an old table");
    Serve({Entry("ui/data_obb_sample", bundle)});

    ASSERT_TRUE(Run());
    EXPECT_EQ(m_FirstText, "installing");
    std::vector<uint8_t> got;
    engine::Files::ReadAllBytes(m_Data + "ui/data_obb_sample", got);
    EXPECT_EQ(got, bundle);  // from the versioned file, not the fallback
    EXPECT_EQ(m_Server->Requests("ui/data_obb_sample"), 0u);
    EXPECT_FALSE(engine::Files::Exists(engine::Application::persistentDataPath() + "/outside_obb.txt"));
    EXPECT_FALSE(engine::Files::Exists(m_Tree.path() + "/outside_obb2.txt"));
    // An entry whose name leads out of the data folder is passed over with a warning, and the rest
    // is still unpacked.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "\"../outside_obb.txt\" skipped"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("USE_OBB", 0), 1);
    const auto events = AnalyticsEvents();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "EventLog_patch_start|OBBPatch");
    EXPECT_EQ(events[1], "1040|1040||0");
    EXPECT_EQ(events[2], "EventLog_patch_end|OBBPatch||");
    EXPECT_EQ(events[3], "EventLog_patch_start|CheckVersion");

    // Done for good: the next run goes straight to the version check.
    qmsdk::StandIn::Reset();
    // The host lives on and runs the second patch; the old view goes first, and the reset event
    // log makes entry 0 the second run's.
    engine::Destroy(m_Patcher->gameObject());
    ASSERT_TRUE(Run());
    EXPECT_EQ(AnalyticsEvents().at(0), "EventLog_patch_start|CheckVersion");
}

TEST_F(ObbPatchTest, WithoutAnExpansionFileTheStepReportsAndIsDone) {
    const auto a = Noise(300, 2);
    m_Server->Put("data_a", a);
    Serve({Entry("data_a", a)});
    ASSERT_TRUE(Run());
    const auto events = AnalyticsEvents();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1], "EventLog_patch_error|OBBPatch||ReadFile failed result(-1) fileexist(False)");
    EXPECT_EQ(events[2], "EventLog_patch_end|OBBPatch||");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "Obb Patch Result:-1 (no expansion file in"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_Log->errors().empty()) << "an installation without one is nothing wrong: " << m_Log->errors().front();
    // The step counts as done even though it found nothing, so the next start will not look again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("USE_OBB", 0), 1);
    EXPECT_EQ(m_Server->Requests("data_a"), 1u);  // what the expansion file did not bring is downloaded
}

TEST_F(ObbPatchTest, ADamagedExpansionFileIsReportedAsAFailure) {
    ASSERT_TRUE(MakeZip(m_Obb + "/main.1.com.tessora.zy1tw.obb", {{"data_big", Noise(300000, 3)}}));
    std::vector<uint8_t> zip;
    engine::Files::ReadAllBytes(m_Obb + "/main.1.com.tessora.zy1tw.obb", zip);
    // The local header takes 38 bytes (30 and the 8 of the name), so byte 2000 lies in the packed
    // data. The directory at the end stays intact: the archive opens and the failure comes while
    // unpacking, hence "UnZip failed" and not "ReadFile failed".
    zip[2000] ^= 0x77;
    engine::Files::WriteAllBytes(m_Obb + "/main.1.com.tessora.zy1tw.obb", zip.data(), zip.size());
    Serve({});
    ASSERT_TRUE(Run());
    const auto events = AnalyticsEvents();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1], "EventLog_patch_error|OBBPatch|main.1.com.tessora.zy1tw.obb|UnZip failed result(-1)");
    for (auto& e : events) EXPECT_NE(e, "1040|1040||0");
    // The list served is empty, so this file could only have come from the damaged archive; no
    // partial copy may stay.
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_big"));
}

}  // namespace
