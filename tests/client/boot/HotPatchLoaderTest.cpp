/*
 * Tests which hot-patch scripts a loader accepts and which of them takes effect. A patch reaches
 * it either as a packaged resource or through a patch run that downloads it and checks it against
 * a version list. The tests call LoadFix, then read real store methods to see whether their
 * results changed, and use the log and the registry count to tell why. Loaded patches, the
 * resource root and the record of checked files outlast a single test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/boot/HotPatchLoader.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/HintUI.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/PlayerPrefs.h"
#include "native/hotpatch/PatchRuntime.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/boot/PatchTestSupport.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using patchtest::Entry;
using patchtest::Host;
using patchtest::RunPatch;

namespace {

// The hot-patch loader after a patch run, and on the store's real methods.
class HotPatchLoaderTest : public patchtest::PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        engine::PlayerPrefs::SetInt("USE_OBB", 1);
        // The root is global, so the old one is saved before it is replaced and put back in
        // TearDown.
        m_OldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(m_Tree.path() + "/Resources");  // the packaged resources: none yet
        // The record of checked files belongs to the process. Without this reset, a file checked
        // in an earlier test could pass as checked here.
        AssetBundlePatch::ResetCheckedFiles();
        engine::Files::ReadAllBytes(zytest::SourceDir() + "/content/patch/zy_client.patch.bytes", m_Sample);
        m_Server = std::make_unique<patchtest::PatchServer>(m_Tree.path() + "/server");
    }
    void TearDown() override {
        // Loaded patches replace methods for the whole process, so they are removed before the
        // next test reads the store's own results.
        zyhotpatch::PatchRuntime::UnloadAll();
        engine::Resources::SetRoot(m_OldRoot);
        AssetBundlePatch::ResetCheckedFiles();
        PatchTest::TearDown();
    }
    // A patch run whose version list names the sample patch of the main module.
    void PatchRun() {
        // The served file and its list entry are made from the same bytes, so size and checksum
        // agree and the patch run accepts the download. Both are in place before Start.
        m_Server->Put(HotPatchLoader::MainPatchName, m_Sample);
        m_Server->PutVersion(1, {Entry(HotPatchLoader::MainPatchName, m_Sample)});
        Start();
        auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
        auto* patcher = engine::GameObject::Create("patch_view")->AddComponent<AssetBundlePatch>();
        bool done = false;
        host->StartRoutine(RunPatch(patcher, &done));
        ASSERT_TRUE(m_Rt->Until([&] {
            // Any hint window that opens during the run is closed on each poll, so the run cannot
            // stall waiting for a player.
            if (HintUI::IsVisible()) HintUI::Main()->CloseWindow();
            return done;
        }, 30));
    }
    // Places a patch among the packaged resources. The folder is made here because SetUp leaves
    // the root without one.
    void Packaged(const std::string& name, const std::string& chunk) {
        engine::Files::CreateDirectory(m_Tree.path() + "/Resources");
        engine::Files::WriteAllText(m_Tree.path() + "/Resources/" + name, chunk);
    }
    // Asks a fresh SystemDB on every call, so a changed result comes from the replaced method and
    // not from state kept in an object.
    static int32_t Version(ZyType::EDataSyncType t) { return SystemDB().GetDataVersion(t); }

    std::string m_OldRoot;
    std::vector<uint8_t> m_Sample;
};

TEST_F(HotPatchLoaderTest, ADownloadedPatchTheListNamesReplacesTheStoresMethod) {
    // The value before patching, which gives the later 1002 its meaning.
    EXPECT_EQ(Version(ZyType::EDataSyncType::eDST_Gacha), 0);
    PatchRun();
    HotPatchLoader loader;
    EXPECT_TRUE(loader.LoadFix());
    EXPECT_EQ(Version(ZyType::EDataSyncType::eDST_Gacha), 1002);
    // A second type with a different result shows that the patched method uses its argument and
    // does not return a constant.
    EXPECT_EQ(Version(ZyType::EDataSyncType::eDST_Pass), 1011);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "patch zy_client.patch.bytes: 1 methods"));
}

TEST_F(HotPatchLoaderTest, APackagedPatchWinsOverADownloadedOne) {
    PatchRun();
    // The constant 7 differs from the 1002 of the downloaded sample, so the result tells which of
    // the two patches ran.
    Packaged("zy_client.patch.bytes", "return { ['SystemDB.GetDataVersion'] = function() return 7 end }");
    HotPatchLoader loader;
    EXPECT_TRUE(loader.LoadFix());
    EXPECT_EQ(Version(ZyType::EDataSyncType::eDST_Gacha), 7);
}

TEST_F(HotPatchLoaderTest, WithNoPatchNothingLoads) {
    HotPatchLoader loader;
    EXPECT_EQ(loader.PatchList, (std::vector<std::string>{"zy_client.patch.bytes", "zy_tables.patch.bytes"}));
    EXPECT_EQ(loader.m_SavePatchFolderPath, engine::Application::persistentDataPath() + "/Data");
    // Finding no patch counts as success; the empty registry shows that nothing was loaded.
    EXPECT_TRUE(loader.LoadFix());
    EXPECT_EQ(engine::hotpatch::Registry::Count(), 0u);
}

TEST_F(HotPatchLoaderTest, AFileTheListDoesNotVouchForIsNotRun) {
    // In the data folder, but no run of this process checked it.
    engine::Files::WriteAllBytes(m_Data + HotPatchLoader::MainPatchName, m_Sample.data(), m_Sample.size());
    HotPatchLoader loader;
    // A file without a check is skipped with a warning and LoadFix still returns true, unlike the
    // changed file in the next test, which makes it return false.
    EXPECT_TRUE(loader.LoadFix());
    EXPECT_EQ(engine::hotpatch::Registry::Count(), 0u);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "not a checked file of the version list"));
}

TEST_F(HotPatchLoaderTest, AFileChangedAfterItsCheckIsNotRun) {
    PatchRun();
    const std::string other = "return { ['SystemDB.GetDataVersion'] = function() return -5 end }";
    // Overwrites the file after the patch run has checked it, so the loader can only notice by
    // comparing the content again when it loads. A result of -5 would mean that the new text ran.
    engine::Files::WriteAllText(m_Data + HotPatchLoader::MainPatchName, other);
    HotPatchLoader loader;
    EXPECT_FALSE(loader.LoadFix());
    EXPECT_EQ(Version(ZyType::EDataSyncType::eDST_Gacha), 0);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "does not match the version list"));
}

TEST_F(HotPatchLoaderTest, ABrokenPatchLeavesItsModuleUnpatchedAndTheOtherStillLoads) {
    // The script breaks off after the equals sign and cannot compile.
    Packaged("zy_client.patch.bytes", "return { ['SystemDB.GetDataVersion'] = ");
    Packaged("zy_tables.patch.bytes", "return { ['SystemDB.ElapsedTime'] = function() return 99 end }");
    HotPatchLoader loader;
    // One failed patch makes the whole result false, although the second patch is loaded and its
    // 99 is seen below.
    EXPECT_FALSE(loader.LoadFix());
    EXPECT_EQ(Version(ZyType::EDataSyncType::eDST_Gacha), 0);
    EXPECT_EQ(SystemDB().ElapsedTime(), 99);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Exception, "zy_client.patch.bytes does not compile"));
}

}  // namespace
