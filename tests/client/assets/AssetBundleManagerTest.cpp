/*
 * Writes small bundles to disk through the XOR stream and drives the bundle manager's static calls
 * over them, checking reference counts, shared async operations, logged errors and scene loading.
 * The fixture stores a manifest bundle and five content bundles, then registers the manifest,
 * which a load through LoadAssetBundle needs to find dependencies. The counts live in the manager,
 * not in the fixture, so teardown unloads everything before the engine goes down. Tests that wait
 * for an async operation also put the manager on a game object and run frames.
 */
#include <gtest/gtest.h>

#include "client/assets/AssetBundleManager.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

namespace {

// Bundles of one folder "f" written through the XOR stream, with a manifest.
class AssetBundleManagerTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetBundleManager::SetDevelopmentAssetBundleServer();
        engine::AssetBundleManifest m("AssetBundleManifest");
        m.Add("x", {"b", "a"});  // a itself depends on b: opening x opens b (1), then a, which adds b (2)
        m.Add("a", {"b"});
        m.Add("y", {"font01"});
        // The manifest travels as an asset inside a bundle named after its folder, and
        // InitializeManifest below opens that file, so it has to be written first.
        Write("f", "f", [&](engine::AssetBundleWriter& w) { w.Add("AssetBundleManifest", "AssetBundleManifest", m.ToJson()); });
        // The text of asset "t" is the bundle's own name, so a loaded text shows which bundle it
        // came from.
        for (const char* n : {"x", "a", "b", "y", "font01"})
            Write("f", n, [&](engine::AssetBundleWriter& w) { w.Add("t", "TextAsset", std::string_view(n)); });
        ASSERT_TRUE(AssetBundleManager::InitializeManifest("f", "f", CipherStream::eCM_XOR));
    }
    void TearDown() override {
        // Bundles go while the engine is still up; left open, their counts would leak into the
        // next test.
        AssetBundleManager::UnloadAll();
        EngineTest::TearDown();
    }
    // Builds the archive in memory with fill, then stores it in a single write. A ciphered file
    // gets the "data_" prefix while its key stays the bare name: "x" becomes f/data_x with key
    // "x". Mode 0 stores the name as it is.
    template <class F>
    void Write(const std::string& folder, const std::string& name, F fill, int32_t mode = CipherStream::eCM_XOR) {
        engine::AssetBundleWriter w(name);
        fill(w);
        auto bytes = w.Build();
        std::string dir = AssetBundleManager::DataPath() + folder;
        engine::Files::CreateDirectory(dir);
        auto s = CipherStream::CipherHelper::CreateCipherStream(
            mode, dir + "/" + (mode ? "data_" : "") + name, engine::FileMode::Create, name);
        s->Write(bytes.data(), 0, static_cast<int64_t>(bytes.size()));
    }
    // Gives -1 for a bundle that is not open, which differs from 0, an open bundle nobody holds.
    static int32_t Count(const char* n) { return AssetBundleManager::ReferenceCount(n); }
    LoadBundleArgument Arg(const char* n) { return LoadBundleArgument(n, "f", CipherStream::eCM_XOR); }
};

TEST_F(AssetBundleManagerTest, DependenciesAreCountedAndGivenBackAtTheFirstUnloadOnly) {
    ASSERT_TRUE(AssetBundleManager::LoadAssetBundle(Arg("x")));
    EXPECT_EQ(Count("x"), 1);
    EXPECT_EQ(Count("a"), 1);
    EXPECT_EQ(Count("b"), 2);
    // Loading an open bundle again adds one to it and to each name in its own list: x 2, a 2, b 3.
    // The list of a is not walked again, or b would reach 4.
    ASSERT_TRUE(AssetBundleManager::LoadAssetBundle(Arg("x")));
    EXPECT_EQ(Count("x"), 2);
    EXPECT_EQ(Count("a"), 2);
    // The first unload takes x to 1 and gives back its list, a to 1 and b to 2. The second closes
    // x and gives back nothing more.
    AssetBundleManager::UnloadAssetBundle("x", false);
    AssetBundleManager::UnloadAssetBundle("x", false);
    EXPECT_EQ(Count("x"), -1) << "closed";
    EXPECT_EQ(Count("a"), 1) << "gained 2, gave back 1";
    EXPECT_EQ(Count("b"), 2) << "2 at the first open, +1 at the second, -1 at the first unload; a's own list untouched";
}

TEST_F(AssetBundleManagerTest, FontsNeverCloseAndTwoAsyncLoadsShareOneOperation) {
    ASSERT_TRUE(AssetBundleManager::LoadAssetBundle(Arg("font01")));
    AssetBundleManager::UnloadAssetBundle("font01", false);
    EXPECT_EQ(Count("font01"), 0) << "open with count 0";
    ASSERT_TRUE(AssetBundleManager::LoadAssetBundle(Arg("font01")));
    EXPECT_EQ(Count("font01"), 1);

    auto op1 = AssetBundleManager::LoadAssetAsync(Arg("b"), "t", "TextAsset");
    // The same bundle and asset are already pending, so the same operation comes back and b is
    // counted once.
    auto op2 = AssetBundleManager::LoadAssetAsync(Arg("b"), "t", "TextAsset");
    EXPECT_EQ(op1, op2);
    EXPECT_EQ(Count("b"), 1);
    // The component lets the frames below advance the queued operation.
    auto* mgr = engine::GameObject::Create("m")->AddComponent<AssetBundleManager>();
    (void)mgr;
    Frames(3);
    ASSERT_TRUE(op1->IsDone());
    EXPECT_EQ(engine::AssetCast<engine::TextAsset>(op1->GetAsset())->text(), "b");
    EXPECT_EQ(AssetBundleManager::InProgressCount(), 0u);
}

TEST_F(AssetBundleManagerTest, RefusalsAndFailuresAreLogged) {
    // A bundle name must be a bare name: parent steps, absolute paths and both kinds of slash are
    // refused.
    for (const char* bad : {"../x", "/etc/passwd", "a\\b", "sub/x"}) {
        EXPECT_FALSE(AssetBundleManager::LoadAssetBundleBase(LoadBundleArgument(bad, "f", CipherStream::eCM_XOR), nullptr));
    }
    // The folder is checked too, though a plain slash is allowed there, as "p/q" shows below.
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundleBase(LoadBundleArgument("x", "../f", CipherStream::eCM_XOR), nullptr));
    EXPECT_TRUE(m_Log->Contains("Load Bundle Error: refused name"));
    // No manifest was registered for folder "g", so the load stops before any bundle is opened.
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundle(LoadBundleArgument("x", "g", CipherStream::eCM_XOR)));
    EXPECT_TRUE(m_Log->Contains("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize() g/x"));
    AssetBundleManager::UnloadAssetBundle("never", false);
    EXPECT_TRUE(m_Log->Contains("[x] UnloadAssetBundleInternal not find: never"));
    // f/data_x exists and opens as XOR elsewhere in these tests, so it is the mode 7 that makes
    // this load fail.
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundleBase(LoadBundleArgument("x", "f", 7), nullptr));
    // A plain bundle has no "data_" prefix; a folder path keys its manifest by its last part.
    Write("p/q", "plain", [](engine::AssetBundleWriter& w) { w.Add("t", "TextAsset", std::string_view("p")); }, 0);
    // The base call opens one bundle without asking for a manifest, which is why it works for
    // "p/q", never initialized here.
    EXPECT_TRUE(AssetBundleManager::LoadAssetBundleBase(LoadBundleArgument("plain", "p/q", CipherStream::eCM_None), nullptr));
    EXPECT_EQ(AssetBundleManager::ManifestKey("p/q"), "q");
    EXPECT_TRUE(AssetBundleManager::CheckBundleExist("f/data_x"));
    EXPECT_FALSE(AssetBundleManager::CheckBundleExist("../persistent/Data/f/data_x"));
    engine::Application::SetPlatform("Linux");
    EXPECT_EQ(AssetBundleManager::GetPlatformName(), "");
    EXPECT_TRUE(m_Log->Contains("Unknown platform: Linux"));
}

TEST_F(AssetBundleManagerTest, AMissingDependencyIsLoggedAndKeepsItsBundleFromBeingHandedOut) {
    // The manifest is already registered, so it still names b as a dependency of a after the file
    // is gone.
    engine::Files::Delete(AssetBundleManager::DataPath() + "f/data_b");
    ASSERT_TRUE(AssetBundleManager::LoadAssetBundle(Arg("a"))) << "a dependency that fails does not fail the bundle";
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LoadDepAssetBundleInternal: download.assetBundle == null"));
    EXPECT_EQ(Count("a"), 1);
    EXPECT_EQ(Count("b"), -1);
    std::string error;
    // Bundle a is open with count 1, yet it is withheld because b failed; the reason goes both to
    // the out parameter and to the log.
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("a", &error));
    EXPECT_EQ(error, "Dependency Bundle error: b");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Dependency Bundle error: b"));
    // A second load counts a dependency that never opened as missing, and goes on.
    ASSERT_TRUE(AssetBundleManager::LoadAssetBundle(Arg("a")));
    EXPECT_EQ(Count("a"), 2);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "IncDependenciesRefCount :: Null Dependencies Bundle:b assetBundelName:a"));

    // A bundle of its own that is missing: the caller's line, and nothing.
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundle(Arg("b")));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LoadAssetBundleInternal: download.assetBundle == null"));
    // An asset operation whose bundle cannot open is done at once, with nothing.
    auto op = AssetBundleManager::LoadAssetAsync(Arg("b"), "t", "TextAsset");
    // No frame has run and no component exists, so a caller polling IsDone does not wait forever
    // on a bundle that cannot open.
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->GetAsset());
    EXPECT_NE(AssetBundleManager::LoadAssetAsync(Arg("b"), "t", "TextAsset"), op) << "it matches no later request";
    // A folder without its manifest bundle.
    EXPECT_FALSE(AssetBundleManager::InitializeManifest("g", "g", CipherStream::eCM_XOR));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "InitializeManifest Error: g"));
}

TEST_F(AssetBundleManagerTest, ASceneOperationLoadsTheFirstSceneOfItsArchiveWhateverItIsAskedFor) {
    Write("f", "s", [](engine::AssetBundleWriter& w) {
        w.AddScene("scenes/first.scene", R"({"name": "First", "roots": [{"name": "a"}]})");
        w.AddScene("scenes/second.scene", R"({"name": "Second", "roots": [{"name": "b"}]})");
    });
    auto* mgr = engine::GameObject::Create("m")->AddComponent<AssetBundleManager>();
    (void)mgr;
    // The second argument asks for scene "Second", which is the later one in the archive, so
    // loading "First" proves the request is not what decides.
    auto op = AssetBundleManager::LoadSceneAsync(LoadBundleArgument("s", "Second", "f", CipherStream::eCM_XOR), true);
    EXPECT_FALSE(op->IsDone()) << "not before its first tick";
    // Ten frames at most, so an operation that never finishes fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 10 && !op->IsDone(); ++i) Frames(1);
    ASSERT_TRUE(op->IsDone());
    Frames(1);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("First"));
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Second"));
    EXPECT_EQ(AssetBundleManager::InProgressCount(), 0u) << "left the list at its first tick";

    // A scene bundle that cannot open: done after its first tick, nothing loaded.
    auto none = AssetBundleManager::LoadSceneAsync(LoadBundleArgument("nope", "Nope", "f", CipherStream::eCM_XOR), true);
    // The failed open shows up as a finished operation with no scene, so callers must check for
    // the scene and not only for IsDone.
    Frames(1);
    EXPECT_TRUE(none->IsDone());
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Nope"));
}

}  // namespace
