#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/boot/AssetBundlePatch.h"
#include "tests/client/boot/PatchTestSupport.h"
#include "client/net/SetupText.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/HintUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/core/DeviceSettings.h"
#include "engine/web/LocalOnly.h"
#include "engine/web/WebRequest.h"
#include "engine/web/Network.h"
#include "native/patch/CrcTable.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TlsFront.h"

namespace fs = std::filesystem;
using patchtest::AnalyticsEvents;
using patchtest::Entry;
using patchtest::Host;
using patchtest::RunPatch;
using patchtest::Noise;

namespace {


struct Dialog {
    std::string title, content;
};

class PatchRunTest : public patchtest::PatchTest {
protected:
    void TearDown() override {
        HttpDownload::MemoryFetchTimeout = 15;
        PatchTest::TearDown();
    }
    void SetUp() override {
        PatchTest::SetUp();
        engine::PlayerPrefs::SetInt("USE_OBB", 1);  // the expansion file has its own tests
        AssetBundlePatch::BuildBundleVersion.clear();
        SetupText::review = 0;
        std::string text;
        engine::Files::ReadAllText(zytest::SourceDir() + "/content/ui/resources/Text/patch_message.txt", text);
        m_Messages = std::make_shared<engine::TextAsset>("patch_message", std::vector<uint8_t>(text.begin(), text.end()));
        m_Host = engine::GameObject::Create("host")->AddComponent<Host>();
        m_Server = std::make_unique<patchtest::PatchServer>(m_Tree.path());
    }
    // The patch view with the sample patch messages.
    AssetBundlePatch* MakePatcher() {
        AssetBundlePatch* p = patchtest::MakePatchView();
        p->LoadPatchMessage(m_Messages);
        return p;
    }
    // Runs the patcher, closing every dialog it shows, until `pred` holds.
    bool RunUntil(AssetBundlePatch* p, const std::function<bool()>& pred, double seconds = 30) {
        m_Done = false;
        m_Host->StartRoutine(RunPatch(p, &m_Done));
        return Pump(pred, seconds);
    }
    bool Pump(const std::function<bool()>& pred, double seconds = 30) {
        return m_Rt->Until(
            [&] {
                if (!HintUI::IsVisible()) {
                    m_Closing = false;
                } else if (!m_Closing) {  // once per showing: closing plays a tween first
                    m_Closing = true;
                    HintUI* h = HintUI::Main();
                    m_Dialogs.push_back({h->m_TxtTitle->text(), h->m_TxtContent->text()});
                    if (m_OnDialog) m_OnDialog();
                    h->CloseWindow();
                }
                return pred();
            },
            seconds);
    }
    size_t Shown(const std::string& title) const {
        size_t n = 0;
        for (auto& d : m_Dialogs) n += d.title == title;
        return n;
    }
    std::string Message(PatchUIMessageType i) const { return m_Messages ? Line(static_cast<size_t>(i)) : ""; }
    std::string Line(size_t i) const {
        std::string_view t = m_Messages->text();
        for (size_t k = 0; k < i; ++k) t.remove_prefix(t.find('\n') + 1);
        return std::string(t.substr(0, t.find('\n')));
    }
    void PutLocal(const std::string& name, const std::vector<uint8_t>& b, size_t n) {
        engine::Files::CreateDirectory(engine::Files::DirectoryName(m_Data + name));
        engine::Files::WriteAllBytes(m_Data + name, b.data(), n);
    }
    std::vector<uint8_t> Local(const std::string& name) {
        std::vector<uint8_t> b;
        engine::Files::ReadAllBytes(m_Data + name, b);
        return b;
    }
    static std::string Text(AssetBundlePatch* p) { return p->m_PatchText->text(); }

    std::shared_ptr<engine::TextAsset> m_Messages;
    Host* m_Host = nullptr;
    bool m_Done = false;
    std::vector<Dialog> m_Dialogs;
    std::function<void()> m_OnDialog;
    bool m_Closing = false;
};

TEST_F(PatchRunTest, OnlyTheBundleMissingLocallyIsDownloadedAndAPartialOneResumes) {
    const auto a = Noise(1000, 1), b = Noise(2000, 2), c = Noise(5000000, 3);
    m_Server->Put("ui/data_a", a);
    m_Server->Put("ui/data_b", b);
    m_Server->Put("db/data_c", c);
    const auto version = patchtest::VersionFile(7, {Entry("ui/data_a", a), Entry("ui/data_b", b), Entry("db/data_c", c)});
    m_Server->Put("version", version);
    Start();
    PutLocal("ui/data_a", a, a.size());  // at their listed sizes: checked in place
    PutLocal("ui/data_b", b, b.size());
    PutLocal("db/data_c.download", c, 3000000);  // an interrupted download

    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
    EXPECT_EQ(m_Server->Requests("ui/data_a"), 0u);
    EXPECT_EQ(m_Server->Requests("ui/data_b"), 0u);
    EXPECT_EQ(m_Server->Log(), (std::vector<std::string>{"GET /patch/Android/version -",
                                                         "GET /patch/Android/db/data_c bytes=3000000-5000000"}));
    EXPECT_EQ(Local("db/data_c"), c);
    EXPECT_FALSE(engine::Files::Exists(m_Data + "db/data_c.download"));
    EXPECT_EQ(Local("version"), version);  // the stored copy
    ASSERT_EQ(m_Dialogs.size(), 1u);  // the size prompt: what is fetched, the rest of the partial file
    EXPECT_EQ(m_Dialogs[0].title, "");
    EXPECT_EQ(m_Dialogs[0].content, engine::Format(Line(2), 2000000.0f / 1048586.0f));
    EXPECT_EQ(Text(p), Line(1));
    EXPECT_FLOAT_EQ(p->m_PatchSlider->value(), 1.0f);
    EXPECT_EQ(AssetBundlePatch::BuildBundleVersion, "");  // no stored copy on a first run
    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], "EventLog_patch_start|CheckVersion");
    EXPECT_EQ(events[1].rfind("EventLog_patch_end|CheckVersion|1|", 0), 0u) << events[1];
    EXPECT_EQ(events[2], "1060|1060||0");
    EXPECT_EQ(events[3], "EventLog_patch_start|FullPatch");
    EXPECT_EQ(events[4], "EventLog_patch_end|FullPatch|1|1.91MB");
    for (const char* name : {"ui/data_a", "ui/data_b", "db/data_c"})
        EXPECT_NE(AssetBundlePatch::CheckedFile(name), nullptr) << name;

    // The next start: every bundle confirmed by the CRC table, nothing fetched but the list.
    engine::Destroy(p->gameObject());
    qmsdk::StandIn::Reset();
    m_Dialogs.clear();
    AssetBundlePatch* again = MakePatcher();
    ASSERT_TRUE(RunUntil(again, [&] { return m_Done; }));
    EXPECT_TRUE(m_Dialogs.empty());
    EXPECT_EQ(m_Server->Log().size(), 3u);
    EXPECT_EQ(Text(again), Line(1));
    EXPECT_EQ(AssetBundlePatch::BuildBundleVersion, "7");
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"EventLog_patch_start|CheckVersion",
                                                           AnalyticsEvents()[1], "1060|1060||0"}));
}

// At the client's frame rate the bytes must not wait for frames: paced at 30 frames
// a second, 24 megabytes arrive in a handful of frames, and the texts shown are
// the progress lines of every completed bundle, in order.
TEST_F(PatchRunTest, ADownloadPacedAtThirtyFramesASecondWritesTheExactFilesAndItsProgressLines) {
    const auto big = Noise(24 * 1024 * 1024, 11), a = Noise(3000, 12), b = Noise(70000, 13);
    m_Server->Put("db/data_big", big);
    m_Server->Put("ui/data_a", a);
    m_Server->Put("ui/data_b", b);
    m_Server->Put("version", patchtest::VersionFile(9, {Entry("db/data_big", big), Entry("ui/data_a", a), Entry("ui/data_b", b)}));
    Start();
    AssetBundlePatch* p = MakePatcher();
    std::vector<std::string> expected;  // the progress line of each completed count
    for (int k = 0; k <= 3; ++k) expected.push_back(engine::Format(Line(3), k, 3, static_cast<float>(k) / 3.0f * 100.0f));
    std::vector<std::string> shown;
    int downloadFrames = 0;  // from the first progress line on
    auto next = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil(p, [&] {
        // Frame pacing of the host, not a wait for the transfer.
        std::this_thread::sleep_until(next);
        next += std::chrono::microseconds(1000000 / 30);
        const std::string t = Text(p);
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        if (std::find(shown.begin(), shown.end(), expected[0]) != shown.end() && !m_Done) ++downloadFrames;
        return m_Done;
    }, 60));
    EXPECT_EQ(Local("db/data_big"), big);
    EXPECT_EQ(Local("ui/data_a"), a);
    EXPECT_EQ(Local("ui/data_b"), b);
    EXPECT_EQ(m_Server->Requests("db/data_big"), 1u);
    ASSERT_EQ(m_Dialogs.size(), 1u);  // the size prompt
    // Frames of 33 ms each: a transfer that moved a megabyte per frame would need 24.
    // The bound is that transfer's, not a time, which a loaded machine can exceed.
    EXPECT_LT(downloadFrames, 24);
    // Every text after the prompt is a progress line k/3 with k rising, ending at 3/3.
    auto from = std::find(shown.begin(), shown.end(), expected[0]);
    ASSERT_NE(from, shown.end());
    size_t at = 0;
    for (auto it = from; it != shown.end() && *it != Line(1); ++it) {
        const auto hit = std::find(expected.begin() + static_cast<std::ptrdiff_t>(at), expected.end(), *it);
        ASSERT_NE(hit, expected.end()) << *it;
        at = static_cast<size_t>(hit - expected.begin());
    }
    EXPECT_EQ(at, 3u);
    EXPECT_EQ(shown.back(), Line(1));
    EXPECT_FLOAT_EQ(p->m_PatchSlider->value(), 1.0f);
}

TEST_F(PatchRunTest, AnEmptyDataFolderIsFilledFromThePackedPatchTree) {
    // What a fresh install sees against the tree zy-pack made, as `./dev.sh run` serves it.
    fs::remove_all(m_Data);
    m_Server = std::make_unique<patchtest::PatchServer>(zytest::PackedServerDir());
    Start();
    AssetBundlePatch* p = MakePatcher();
    const uint64_t connectionsBefore = engine::LocalOnly::Admitted();
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }, 60));
    ASSERT_EQ(Shown("Download Error"), 0u);
    // Each worker keeps its connection: three for the list and a thousand bundles.
    EXPECT_LE(m_Server->Connections(), 3);
    EXPECT_LE(engine::LocalOnly::Admitted() - connectionsBefore, 3u);
    std::vector<uint8_t> version;
    engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/version", version);
    EXPECT_EQ(Local("version"), version);
    const auto log = m_Server->Log();
    ASSERT_GT(log.size(), 1u);
    EXPECT_EQ(log[0], "GET /patch/Android/version -");
    for (size_t i = 1; i < log.size(); ++i) {
        const std::string name = log[i].substr(std::string("GET /patch/Android/").size(),
                                               log[i].rfind(' ') - std::string("GET /patch/Android/").size());
        std::vector<uint8_t> served;
        engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/" + name, served);
        EXPECT_EQ(Local(name), served) << name;
        EXPECT_NE(AssetBundlePatch::CheckedFile(name), nullptr) << name;
    }
    EXPECT_EQ(AnalyticsEvents()[4], engine::Format("EventLog_patch_end|FullPatch|{0}|{1:0.##}MB", log.size() - 1,
                                                   static_cast<float>(p->m_patchTotalSize) / 1048586.0f));
}

// With the CRC table lost (the login screen's repair, an unpacked expansion file)
// every listed bundle counts as changed; those whose file has the listed size are
// read once in place, so the prompt counts only what differs and only that is fetched.
TEST_F(PatchRunTest, WithTheCrcTableLostOnlyWhatDiffersIsCountedAndFetched) {
    m_Server = std::make_unique<patchtest::PatchServer>(zytest::PackedServerDir());
    Start();
    // Nothing differs: no prompt, nothing fetched but the version list.
    ASSERT_TRUE(RunUntil(MakePatcher(), [&] { return m_Done; }, 60));
    EXPECT_TRUE(m_Dialogs.empty());
    EXPECT_EQ(m_Server->Log(), std::vector<std::string>{"GET /patch/Android/version -"});
    EXPECT_EQ(AnalyticsEvents().size(), 3u);  // no "FullPatch" events

    AssetBundlePatch::DeleteVersionData(m_Data);
    auto menu = Local("ui/data_ui_menu");  // changed in place at its size
    menu[menu.size() / 2] ^= 0x5A;
    PutLocal("ui/data_ui_menu", menu, menu.size());
    const auto lua = Local("lua/data_luasrc");  // half downloaded
    engine::Files::Delete(m_Data + "lua/data_luasrc");
    PutLocal("lua/data_luasrc.download", lua, lua.size() / 2);
    const auto dbs = Local("db/data_dbs");  // gone
    engine::Files::Delete(m_Data + "db/data_dbs");
    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }, 60));
    ASSERT_EQ(m_Dialogs.size(), 1u);
    const int64_t fetched = static_cast<int64_t>(menu.size() + (lua.size() - lua.size() / 2) + dbs.size());
    EXPECT_EQ(p->m_patchTotalSize, fetched);
    EXPECT_EQ(m_Dialogs[0].content, engine::Format(Line(2), static_cast<float>(fetched) / 1048586.0f));
    auto log = m_Server->Log();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "GET /patch/Android/db/data_dbs -",
                       engine::Format("GET /patch/Android/lua/data_luasrc bytes={0}-{1}", lua.size() / 2, lua.size()),
                       "GET /patch/Android/ui/data_ui_menu -", "GET /patch/Android/version -",
                       "GET /patch/Android/version -"}));
    EXPECT_EQ(p->m_allFilesCount, 3);
    EXPECT_EQ(p->m_completeCount, 3);
    for (const char* name : {"ui/data_ui_menu", "lua/data_luasrc", "db/data_dbs"}) {
        std::vector<uint8_t> served;
        engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/" + name, served);
        EXPECT_EQ(Local(name), served) << name;
    }
    EXPECT_NE(AssetBundlePatch::CheckedFile("ui/data_zy1login"), nullptr);  // read in place, recorded
}

// A full disk is a failed download that says so, not a checksum error; once the player
// has made room, the dialog's tap fetches the bundle.
TEST_F(PatchRunTest, AFullDiskSaysSoAndTheTapTriesAgainOnceThereIsRoom) {
    const auto big = Noise(600000, 30);
    m_Server->Put("music/data_big", big);
    m_Server->PutVersion(1, {Entry("music/data_big", big)});
    Start();
    // The bundle's folder is the small disk; the rest of the data folder (the built-in
    // resources the dialog is made from, the table) stays where it was.
    patchtest::SmallDisk disk(m_Data + "music", 256 << 10);
    if (!disk.ok()) GTEST_SKIP() << "no right to mount a small disk here";
    AssetBundlePatch* p = MakePatcher();
    std::string statusAtDialog;
    m_OnDialog = [&] {
        if (m_Dialogs.back().title == "Download Error") {
            statusAtDialog = Text(p);
            EXPECT_TRUE(disk.Grow(4 << 20));
        }
    };
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
    ASSERT_EQ(Shown("Download Error"), 1u);
    // In the game's language, and the patch view does not blame the network.
    EXPECT_EQ(m_Dialogs[1].content, "music/data_big\n" + Message(PatchUIMessageType::eMsg_Error_DiskFull));
    EXPECT_EQ(statusAtDialog, Message(PatchUIMessageType::eMsg_Patch_Stopped));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "retry downlaod error: music/data_big The disk is full"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "No space left on device"));
    EXPECT_EQ(m_Server->Requests("music/data_big"), 6u);
    EXPECT_EQ(Local("music/data_big"), big);
    EXPECT_FALSE(engine::Files::Exists(m_Data + "music/data_big.download"));
}

TEST_F(PatchRunTest, BigBundlesWaitForTheBigFileWorkerUntilTheListIsHandedOut) {
    const auto big1 = Noise(1100000, 20), big2 = Noise(1200000, 21), small = Noise(3000, 22);
    m_Server->Put("data_big1", big1);
    m_Server->Put("data_big2", big2);
    m_Server->Put("data_small", small);
    m_Server->PutVersion(1, {Entry("data_big1", big1), Entry("data_big2", big2), Entry("data_small", small)});
    Start();
    AssetBundlePatch* p = MakePatcher();
    // The first pass: the first big bundle on the big-file worker, the second held back.
    ASSERT_TRUE(RunUntil(p, [&] { return !p->m_BigFileList.empty() || m_Done; }));
    ASSERT_EQ(p->m_BigFileList.size(), 1u);
    EXPECT_EQ(p->m_BigFileList[0].bundleName, "data_big2");
    EXPECT_TRUE(engine::Files::Exists(m_Data + "data_big1.download"));
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_big2.download"));
    // Once the list is handed out, held-back bundles go to any idle worker.
    ASSERT_TRUE(Pump([&] { return m_Done; }));
    EXPECT_TRUE(p->m_BigFileList.empty());
    EXPECT_EQ(Local("data_big1"), big1);
    EXPECT_EQ(Local("data_big2"), big2);
    EXPECT_EQ(Local("data_small"), small);
    EXPECT_EQ(p->m_completeCount, 3);
}

TEST_F(PatchRunTest, DestroyingThePatcherMidDownloadStopsItsDownloads) {
    const auto big = Noise(40u << 20, 23);
    m_Server->Put("data_big", big);
    m_Server->PutVersion(1, {Entry("data_big", big)});
    Start("--patch-rate 20000000");  // two seconds for the bundle: it is destroyed half-way
    AssetBundlePatch* p = MakePatcher();
    p->StartRoutine(p->FullPatch());  // the run is the patcher's own routine here, so it ends with it
    ASSERT_TRUE(Pump([&] { return engine::Files::Exists(m_Data + "data_big.download"); }));
    ASSERT_TRUE(HttpDownload::ErrorDelegate);
    engine::Destroy(p->gameObject());
    Frames(5);
    EXPECT_FALSE(HttpDownload::ErrorDelegate);
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_big"));  // never a part file under its name
    EXPECT_LT(engine::Files::Size(m_Data + "data_big.download"), static_cast<int64_t>(big.size()));
}

// A bundle that keeps failing: five tries, then the dialog; closing it starts another
// round of tries (four more, as after a first failure), and the dialog comes back.
TEST_F(PatchRunTest, ABundleWhoseConnectionAlwaysBreaksIsTriedFiveTimesThenTheDialogsTapTriesAgain) {
    const auto a = Noise(1000, 4), b = Noise(400000, 5), c = Noise(3000, 6);
    m_Server->Put("data_a", a);
    m_Server->Put("data_b", b);
    m_Server->Put("data_c", c);
    m_Server->PutVersion(1, {Entry("data_a", a), Entry("data_b", b), Entry("data_c", c)});
    Start("--patch-quirk Android/data_b=break");
    std::vector<size_t> triesAtDialog;
    m_OnDialog = [&] {
        if (m_Dialogs.back().title == "Download Error") triesAtDialog.push_back(m_Server->Requests("data_b"));
    };
    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return Shown("Download Error") >= 2; }));
    EXPECT_FALSE(m_Done);
    EXPECT_EQ(triesAtDialog, (std::vector<size_t>{5, 9}));
    EXPECT_EQ(m_Server->Requests("data_a"), 1u);
    EXPECT_EQ(m_Server->Requests("data_c"), 1u);
    // A connection per worker, and a new one after each break.
    EXPECT_LE(m_Server->Connections(), 3 + static_cast<int>(m_Server->Requests("data_b")));
    const Dialog& d = m_Dialogs.back();
    EXPECT_EQ(d.content.rfind("data_b\n", 0), 0u) << d.content;
    EXPECT_GT(d.content.size(), 7u);
    EXPECT_EQ(d.content.find("CRC Error!"), std::string::npos) << d.content;  // a broken transfer, not a checksum
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "retry downlaod error: data_b"));
    const auto events = AnalyticsEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "EventLog_patch_end|FullPatch|2|0.39MB");
    EXPECT_EQ(events.back().rfind("EventLog_patch_error|FullPatch|data_b|", 0), 0u) << events.back();
    EXPECT_EQ(Local("data_a"), a);
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_b"));
}

// A server that fails a few times and then answers again: each failure is one try,
// the next after a pause that grows (at once, 1 s, 2 s, 4 s), and the run ends without
// a dialog, also after four failures and a success.
TEST_F(PatchRunTest, AServerThatAnswersAgainIsAskedAgainAfterGrowingPauses) {
    const auto a = Noise(50000, 7);
    struct Case {
        std::string quirk;
        size_t requests;  // of the file, until it arrived
        double pauses;    // game seconds at least between the first and the last try
    };
    // A redirect loop is 33 requests per try: the first and 32 more that the client follows.
    for (const Case& c : {Case{"error:3", 4, 3.0}, Case{"error:4", 5, 7.0}, Case{"error503:1", 2, 0.0},
                          Case{"redirect:66", 67, 1.0}}) {
        SCOPED_TRACE(c.quirk);
        m_Dialogs.clear();
        m_Server = std::make_unique<patchtest::PatchServer>(m_Tree.path());
        m_Server->Put("data_e", a);
        m_Server->PutVersion(1, {Entry("data_e", a)});
        engine::Files::Delete(m_Data + "data_e");
        AssetBundlePatch::DeleteVersionData(m_Data);
        Start("--patch-quirk Android/data_e=" + c.quirk);
        AssetBundlePatch* p = MakePatcher();
        double downloadsFrom = -1;
        m_OnDialog = [&] { downloadsFrom = engine::Time::unscaledTimeAsDouble(); };  // the size prompt
        ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
        EXPECT_EQ(Shown("Download Error"), 0u);
        EXPECT_EQ(m_Server->Requests("data_e"), c.requests);
        EXPECT_EQ(Local("data_e"), a);
        const double took = engine::Time::unscaledTimeAsDouble() - downloadsFrom;
        EXPECT_GE(took, c.pauses);
        EXPECT_LT(took, 30.0);
        engine::Destroy(p->gameObject());
    }
}

// Five failures in a row end the round in the dialog, which names the error the server
// gave, within 30 s; its tap tries again, and a server that answers by then is used.
TEST_F(PatchRunTest, AnHttpErrorIsOneFailureAndTheDialogsTapTriesAgain) {
    const auto a = Noise(50000, 7);
    m_Server->Put("data_e", a);
    m_Server->PutVersion(1, {Entry("data_e", a)});
    Start("--patch-quirk Android/data_e=error503:5");
    double downloadsFrom = -1, dialogAt = -1;
    m_OnDialog = [&] {
        if (m_Dialogs.back().title == "Download Error") dialogAt = engine::Time::unscaledTimeAsDouble();
        else downloadsFrom = engine::Time::unscaledTimeAsDouble();
    };
    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
    ASSERT_EQ(Shown("Download Error"), 1u);
    EXPECT_EQ(m_Dialogs.back().content,
              "data_e\n" + engine::Format(Message(PatchUIMessageType::eMsg_Error_Status), "HTTP/1.1 503 Error"));
    EXPECT_LT(dialogAt - downloadsFrom, 30.0);
    EXPECT_EQ(m_Server->Requests("data_e"), 6u);  // five in the first round, one after the tap
    EXPECT_LE(m_Server->Connections(), 3);         // an error status keeps its connection
    EXPECT_EQ(Local("data_e"), a);
    EXPECT_EQ(Text(p), Line(1));
    EXPECT_NE(AssetBundlePatch::CheckedFile("data_e"), nullptr);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "retry downlaod error: data_e HTTP/1.1 503 Error"));
    EXPECT_TRUE(m_Log->Contains("FullPatch: trying 1 failed bundles again"));
    const auto events = AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "EventLog_patch_error|FullPatch|data_e|HTTP/1.1 503 Error"), 1);
    EXPECT_EQ(events.back(), "EventLog_patch_end|FullPatch|1|0.05MB");
}

// A line slower than the version list's time-out allows for the whole file: each try
// resumes what the one before fetched, its dialog says why it failed (the status, the
// time-out), and the patch completes.
TEST_F(PatchRunTest, AVersionListSlowerThanItsTimeOutArrivesOverSeveralTries) {
    HttpDownload::MemoryFetchTimeout = 1;
    std::vector<uint8_t> version;
    ASSERT_TRUE(engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/version", version));
    m_Server = std::make_unique<patchtest::PatchServer>(zytest::PackedServerDir());
    // About 2.5 s for the list; its first request answers 503.
    Start("--patch-rate " + std::to_string(version.size() * 2 / 5) + " --patch-quirk Android/version=error503:1");
    AssetBundlePatch* p = MakePatcher();
    const bool done = RunUntil(p, [&] { return m_Done; }, 60);
    HttpDownload::MemoryFetchTimeout = 15;
    ASSERT_TRUE(done);
    EXPECT_EQ(Local("version"), version);
    const std::string url = m_Server->Url("version");
    ASSERT_GE(m_Dialogs.size(), 3u);
    EXPECT_EQ(m_Dialogs[0].title, "Download Error");
    EXPECT_EQ(m_Dialogs[0].content,
              url + "\n" + engine::Format(Message(PatchUIMessageType::eMsg_Error_Status), "HTTP/1.1 503 Error"));
    for (size_t i = 1; i < m_Dialogs.size(); ++i) {
        EXPECT_EQ(m_Dialogs[i].title, "Download Error");
        EXPECT_EQ(m_Dialogs[i].content, url + "\n" + Message(PatchUIMessageType::eMsg_Error_Timeout));
    }
    // The 503, the first try from byte 0, then each one after what the tries before fetched.
    const auto log = m_Server->Log();
    ASSERT_EQ(log.size(), m_Dialogs.size() + 1);
    EXPECT_EQ(log[0], "GET /patch/Android/version -");
    EXPECT_EQ(log[1], "GET /patch/Android/version -");
    for (size_t i = 2; i < log.size(); ++i) EXPECT_NE(log[i].find(" bytes="), std::string::npos) << log[i];
    EXPECT_EQ(Text(p), Line(1));
}

// An https patch server whose certificate was made here: refused, with one line that
// names the certificate, until the device setting trusts its file; the dialog's tap
// then patches over https, one TLS handshake per worker.
TEST_F(PatchRunTest, AnHttpsPatchServerIsTrustedThroughTheDevicesCaFile) {
    const auto a = Noise(300000, 40), b = Noise(5000, 41), c = Noise(1200000, 42);
    m_Server->Put("ui/data_a", a);
    m_Server->Put("ui/data_b", b);
    m_Server->Put("db/data_c", c);
    m_Server->PutVersion(4, {Entry("ui/data_a", a), Entry("ui/data_b", b), Entry("db/data_c", c)});
    Start();
    const zytest::TestCertificate cert = zytest::MakeSelfSignedCertificate(m_Dir.path());
    ASSERT_FALSE(cert.certPath.empty());
    zytest::TlsFront front(m_Server->httpPort(), cert);
    ASSERT_TRUE(front.ok());
    VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = front.Url("/patch/");
    m_OnDialog = [&] {
        if (m_Dialogs.back().title == "Download Error")
            engine::DeviceSettings::Set(engine::WebRequest::kCaFileSetting, cert.certPath);
    };
    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
    ASSERT_EQ(Shown("Download Error"), 1u);
    EXPECT_EQ(m_Dialogs[0].content,
              front.Url("/patch/Android/version") + "\n" + Message(PatchUIMessageType::eMsg_Error_Connection));
    EXPECT_EQ(m_Log->Count("certificate"), 1u);
    EXPECT_EQ(front.Refused(), 1);
    EXPECT_EQ(Local("ui/data_a"), a);
    EXPECT_EQ(Local("ui/data_b"), b);
    EXPECT_EQ(Local("db/data_c"), c);
    EXPECT_LE(front.Handshakes(), 3);
    EXPECT_EQ(m_Server->Log().size(), 4u);  // the list and three bundles, each once
}

TEST_F(PatchRunTest, NamesLeavingTheDataFolderAreRefusedAsFailedBundles) {
    const auto a = Noise(1000, 8);
    m_Server->Put("data_a", a);
    m_Server->PutVersion(1, {{"../escaped", 0, 10}, Entry("data_a", a)});
    Start();
    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return Shown("Download Error") >= 1; }));
    EXPECT_EQ(m_Dialogs.back().content, "../escaped\n" + Message(PatchUIMessageType::eMsg_Error_Refused));
    EXPECT_EQ(m_Server->Log(), std::vector<std::string>{"GET /patch/Android/version -"});
    EXPECT_FALSE(engine::Files::Exists(engine::Application::persistentDataPath() + "/escaped"));
    EXPECT_FALSE(engine::Files::Exists(engine::Application::persistentDataPath() + "/escaped.download"));
}

TEST_F(PatchRunTest, AShortVersionFileIsAFailedFetchTriedAgainAfterTheDialog) {
    const auto a = Noise(100, 9);
    m_Server->Put("data_a", a);
    m_Server->Put("version", {1, 2, 3, 4, 5});
    Start();
    m_OnDialog = [&] { m_Server->PutVersion(2, {Entry("data_a", a)}); };
    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
    ASSERT_GE(m_Dialogs.size(), 2u);
    EXPECT_EQ(m_Dialogs[0].title, "Download Error");
    EXPECT_EQ(m_Dialogs[0].content, m_Server->Url("version") + "\n" + Message(PatchUIMessageType::eMsg_Error_WrongAnswer));
    EXPECT_EQ(m_Server->Requests("version"), 2u);
    const auto events = AnalyticsEvents();
    EXPECT_EQ(events[1], "EventLog_patch_error|CheckVersion|version|eMsg_Network_Ungelivable");
    EXPECT_EQ(Local("data_a"), a);
}

TEST_F(PatchRunTest, AVersionFileThatFailsItsCheckLeavesNoStoredCopy) {
    const auto a = Noise(100, 11);
    m_Server->Put("data_a", a);
    m_Server->Put("version", Noise(64, 12));  // long enough, but no version list inside
    Start();
    bool storedAtDialog = true;
    const auto good = patchtest::VersionFile(3, {Entry("data_a", a)});
    m_OnDialog = [&] {
        if (m_Dialogs.size() > 1) return;  // the failure's dialog; the size prompt follows
        storedAtDialog = engine::Files::Exists(m_Data + "version");
        m_Server->Put("version", good);
    };
    ASSERT_TRUE(RunUntil(MakePatcher(), [&] { return m_Done; }));
    EXPECT_FALSE(storedAtDialog);
    EXPECT_EQ(Local("version"), good);  // the checked list, whole
    for (auto& f : engine::Files::ListFiles(m_Data, true)) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
}

TEST_F(PatchRunTest, AStoredListWithTheSameHeaderIsUsedAndNotRewritten) {
    const auto a = Noise(100, 10);
    m_Server->Put("data_a", a);
    m_Server->PutVersion(9, {Entry("data_a", a)});
    Start();
    ASSERT_TRUE(RunUntil(MakePatcher(), [&] { return m_Done; }));
    const auto old = fs::last_write_time(m_Data + "version") - std::chrono::hours(1);
    fs::last_write_time(m_Data + "version", old);
    ASSERT_TRUE(RunUntil(MakePatcher(), [&] { return m_Done; }));
    EXPECT_EQ(fs::last_write_time(m_Data + "version"), old);
    EXPECT_EQ(AssetBundlePatch::BuildBundleVersion, "9");
}

TEST_F(PatchRunTest, PatchFilesTheListNoLongerNamesAreDeletedAfterTheRun) {
    const auto listed = Noise(100, 11);
    m_Server->Put("zy_client.patch.bytes", listed);
    m_Server->PutVersion(1, {Entry("zy_client.patch.bytes", listed)});
    Start();
    PutLocal("zy_tables.patch.bytes", listed, 50);
    AssetBundlePatch* p = MakePatcher();
    p->AddNotExistDeletePatch({"zy_client.patch.bytes", "zy_tables.patch.bytes", "../outside"});
    engine::Files::WriteAllText(engine::Application::persistentDataPath() + "/outside", "keep");
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
    p->DeleteNotExistPatch();
    EXPECT_EQ(Local("zy_client.patch.bytes"), listed);
    EXPECT_FALSE(engine::Files::Exists(m_Data + "zy_tables.patch.bytes"));
    EXPECT_TRUE(engine::Files::Exists(engine::Application::persistentDataPath() + "/outside"));
    EXPECT_TRUE(p->m_NotExistDeletePatchList.empty());
}

TEST_F(PatchRunTest, NoReachabilityShowsTheNetworkErrorUntilTheDeviceIsBack) {
    const auto a = Noise(100, 12);
    m_Server->Put("data_a", a);
    m_Server->PutVersion(1, {Entry("data_a", a)});
    Start();
    engine::Network::SetInternetReachability(engine::NetworkReachability::NotReachable);
    int shown = 0;
    m_OnDialog = [&] {
        if (++shown == 2) engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    };
    ASSERT_TRUE(RunUntil(MakePatcher(), [&] { return m_Done; }));
    EXPECT_EQ(Shown("Network Error"), 2u);
    EXPECT_EQ(m_Dialogs[0].content, Line(6));
    const auto events = AnalyticsEvents();
    EXPECT_EQ(events[1], "EventLog_patch_error|CheckVersion|version|eMsg_Network_Error");
    EXPECT_EQ(events[2], "EventLog_patch_error|CheckVersion|version|eMsg_Network_Error");
}

TEST_F(PatchRunTest, ReviewModeHidesTheBarAndTheText) {
    m_Server->PutVersion(1, {});
    Start();
    SetupText::review = 1;
    AssetBundlePatch* p = MakePatcher();
    ASSERT_TRUE(RunUntil(p, [&] { return m_Done; }));
    SetupText::review = 0;
    EXPECT_FALSE(p->m_PatchText->gameObject()->activeSelf());
    EXPECT_FALSE(p->m_PatchSlider->gameObject()->activeSelf());
    EXPECT_EQ(AnalyticsEvents().size(), 3u);  // no bundle changed: no "FullPatch" events
}

TEST(PatchMessages, SplitAtLineFeedsOnlyKeepingCarriageReturns) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    AssetBundlePatch* p = engine::GameObject::Create("v")->AddComponent<AssetBundlePatch>();
    const std::string text = "one\r\ntwo\n\nthree";
    p->LoadPatchMessage(std::make_shared<engine::TextAsset>("m", std::vector<uint8_t>(text.begin(), text.end())));
    EXPECT_EQ(p->m_MsgPatchList, (std::vector<std::string>{"one\r", "two", "", "three"}));
    p->LoadPatchMessage(nullptr);  // the old list stays
    EXPECT_EQ(p->m_MsgPatchList.size(), 4u);
}

}  // namespace
