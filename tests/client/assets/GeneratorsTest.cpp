/*
 * Exercises the asset generators: how they turn bundles into lookup tables, which names their
 * caches answer to, and when they let bundles go. One fixture writes small ciphered bundles by
 * hand and drives a generator directly, naming its folder before loading its table. The other
 * copies the packed sample world, starts the loader, queues requests and steps frames until the
 * loader is idle. Results are read from the generators' own tables, from the error log and from
 * the bundle manager's reference counts, where -1 means the bundle is not held. Loader, bundle
 * manager and sprite hook are reached statically, so each fixture undoes its set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "client/boot/BootTypes.h"
#include "client/assets/AssetBundleManager.h"
#include "client/assets/AssetMapping.h"
#include "client/assets/Generators.h"
#include "client/assets/LoaderServices.h"
#include "client/assets/ResourceLoader.h"
#include "client/script/StateMachine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Adds nothing to Behaviour; StartLoader just needs a component on a live object.
struct Host : engine::Behaviour {};

// Bundles written by hand into the data folder, for maps and script bundles the
// sample world has no reason to hold.
class GeneratorsTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterClientAssetClasses();
        AssetBundleManager::SetDevelopmentAssetBundleServer();
    }
    void TearDown() override {
        // The manager's bundles are static state, so they are dropped here; otherwise their counts
        // would carry over into the next test.
        AssetBundleManager::UnloadAll();
        EngineTest::TearDown();
    }
    // Builds a bundle from whatever assets the fill callback adds and stores it through the XOR
    // stream. The file carries a data_ prefix but the stream is given the bare bundle name: bundle
    // b1 in folder prefab is written to prefab/data_b1 under the data path.
    template <class F>
    void Write(const std::string& folder, const std::string& name, F fill) {
        engine::AssetBundleWriter w(name);
        fill(w);
        auto bytes = w.Build();
        std::string dir = AssetBundleManager::DataPath() + folder;
        engine::Files::CreateDirectory(dir);
        auto s = CipherStream::CipherHelper::CreateCipherStream(CipherStream::eCM_XOR, dir + "/data_" + name,
                                                                engine::FileMode::Create, name);
        s->Write(bytes.data(), 0, static_cast<int64_t>(bytes.size()));
    }
    // The manifest is itself a bundle named after its folder, so the one for lua is written to
    // lua/data_lua. Each listed bundle gets an empty second argument to Add.
    void Manifest(const std::string& folder, const std::vector<std::string>& bundles) {
        engine::AssetBundleManifest m("AssetBundleManifest");
        for (auto& b : bundles) m.Add(b, {});
        Write(folder, folder, [&](engine::AssetBundleWriter& w) {
            w.Add("AssetBundleManifest", "AssetBundleManifest", m.ToJson());
        });
    }
};

TEST_F(GeneratorsTest, TheFirstRecordOfAnAssetNameWinsAndAMissingMapIsLogged) {
    // b1 and b2 are listed but never written. Loading the table still succeeds, because it needs
    // only the map bundle and not the bundles the map points to.
    Manifest("prefab", {"prefab_ab_map", "b1", "b2"});
    // Three records give two keys. Pet_Cat is lower-cased to pet_cat and takes b1, the second
    // record then meets an existing key and its b2 is dropped, and pet_dog takes b2.
    nlohmann::json map = {{"content",
                           {{{"m_AssetName", "Pet_Cat"}, {"m_BundleName", "B1"}},
                            {{"m_AssetName", "pet_cat"}, {"m_BundleName", "b2"}},
                            {{"m_AssetName", "pet_dog"}, {"m_BundleName", "b2"}}}}};
    Write("prefab", "prefab_ab_map", [&](engine::AssetBundleWriter& w) {
        w.Add("prefab_ab_map.asset", "AssetMappingBundleInfoHolder", map.dump());
    });
    PrefabGenerator g;
    g.SetFolderWithBundleName("prefab");
    ASSERT_TRUE(g.LoadTable());
    ASSERT_EQ(g.m_BundleInfoDict.size(), 2u);
    ASSERT_TRUE(g.BundleOf("pet_cat"));
    EXPECT_EQ(*g.BundleOf("pet_cat"), "b1") << "lower-cased, and the first record kept";
    EXPECT_EQ(*g.BundleOf("pet_dog"), "b2");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("prefab_ab_map"), -1) << "the map bundle is released";

    // Nothing was written for this folder. The map name in the error is the folder name plus
    // _ab_map, so effect is looked for as effect_ab_map.
    EffectGenerator none;
    none.SetFolderWithBundleName("effect");
    EXPECT_FALSE(none.LoadTable());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "CreateBundleInfoDict Error: effect_ab_map"));
    EXPECT_TRUE(none.m_BundleInfoDict.empty());
}

TEST_F(GeneratorsTest, ScriptsAreKeyedByFileNameAndARepeatedKeyIsSkipped) {
    Manifest("lua", {"luasrc"});
    Write("lua", "luasrc", [](engine::AssetBundleWriter& w) {
        // The key is the asset path without its folder and its last extension: a/x.lua.bytes and
        // b/x.lua.bytes both become x.lua, while y.lua.txt becomes y.lua. The first x.lua keeps
        // its content, and the second is logged under its full path.
        w.Add("a/x.lua.bytes", "TextAsset", std::string_view("first"));
        w.Add("b/x.lua.bytes", "TextAsset", std::string_view("second"));
        w.Add("y.lua.txt", "TextAsset", std::string_view("y"));
    });
    LuaGenerator g;
    g.SetFolderWithBundleName("lua");
    ASSERT_TRUE(g.LoadTable());
    LuaFileDict dict;
    // An entry from before the call; if it survived, the size below would be 3 instead of 2.
    dict.Set("stale", {1});
    ASSERT_TRUE(g.ProcessLuaFile(dict));
    ASSERT_EQ(dict.size(), 2u) << "the caller's entries are dropped first";
    ASSERT_TRUE(dict.Find("x.lua"));
    EXPECT_EQ(std::string(dict.Find("x.lua")->begin(), dict.Find("x.lua")->end()), "first");
    ASSERT_TRUE(dict.Find("y.lua"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "<LuaGenerator> Failed to GetAsset from request: b/x.lua.bytes"));
    EXPECT_FALSE(m_Log->Contains("request: a/x.lua.bytes"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("luasrc"), -1) << "closed again";

    // Pointer width chooses the bundle.
    EXPECT_EQ(LuaGenerator::BundleName(8), "luasrc");
    EXPECT_EQ(LuaGenerator::BundleName(4), "luasrc32");
    EXPECT_EQ(LuaGenerator::BundleName(), sizeof(void*) == 8 ? "luasrc" : "luasrc32");
}

// The generators as the loader registers them over the packed sample world.
class PackedGeneratorsTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkTypes();
        zytest::CopyPackedDevice();
        // A static hook, replaced by a stub that reports success without touching the component.
        // It outlives the test object, so TearDown has to clear it.
        ImageService::SetSprite = [](engine::Component*, const std::shared_ptr<engine::Sprite>&, bool) { return true; };
        host = engine::GameObject::Create("Boot")->AddComponent<Host>();
        zytest::StartLoader(host);
        loader = ResourceLoader::Instance();
    }
    void TearDown() override {
        // The loader ends before the hook is cleared, so it cannot call an empty hook on its way
        // out.
        zytest::EndLoader();
        ImageService::SetSprite = nullptr;
        EngineTest::TearDown();
    }
    // Steps one frame at a time and stops as soon as the loader is ready, so an already idle
    // loader costs no frame. A false result means it was still busy after the given number of
    // frames; tests that queue many requests pass a larger limit.
    bool Idle(int frames = 60) {
        for (int i = 0; i < frames && !loader->IsReady(); ++i) Frames(1);
        return loader->IsReady();
    }
    template <class G>
    G* Gen(LoadingType t) {
        // The cast is unchecked: G must be the class the loader registered for this loading type.
        return static_cast<G*>((*loader)[t]);
    }
    Host* host = nullptr;
    ResourceLoader* loader = nullptr;
};

TEST_F(PackedGeneratorsTest, CacheLookupsFollowEachKindsNameRule) {
    loader->AsyncRequestLoad(true)->AddUI("UI_Sample");
    loader->AsyncRequestLoad(true)->AddEffect("Fx_Hit");
    ASSERT_TRUE(Idle());
    std::shared_ptr<engine::Template> t;
    BaseGenerator* ui = (*loader)[LoadingType::UI];
    EXPECT_TRUE(ui->GetLoadedObj("UI_Sample", t) && t);
    EXPECT_TRUE(ui->GetLoadedObj("ui_sample", t) && t) << "screens: either form";
    BaseGenerator* fx = (*loader)[LoadingType::Effect];
    EXPECT_FALSE(fx->GetLoadedObj("Fx_Hit", t));
    // t still held the screen's template from the lookup above, so an empty t shows that a failed
    // lookup clears the output and does not leave the old value behind.
    EXPECT_FALSE(t);
    EXPECT_TRUE(fx->GetLoadedObj("fx_hit", t) && t) << "effects: only as cached, lower case";
    // A kind that keeps no templates refuses the question.
    EXPECT_FALSE((*loader)[LoadingType::Audio]->GetLoadedObj("se_click", t));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LoadingType:AudioGenerator Name:se_click not support GetLoadedObj method"));

    // State machines are cached under the map's name with ".asset": a lookup by the
    // request's name misses, and a second request is served from the cache.
    std::shared_ptr<StateMachine::StateMachine> first, second;
    loader->RequestStateMachine("Story_01", [&](std::shared_ptr<StateMachine::StateMachine> m) { first = m; });
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(first);
    auto* sm = Gen<StateMachineGenerator>(LoadingType::StateMachine);
    EXPECT_FALSE(sm->Find("Story_01"));
    EXPECT_EQ(sm->Find("story_01.asset"), first);
    const std::string* bundle = sm->BundleOf("story_01.asset");
    ASSERT_TRUE(bundle);
    // Taken after the first load as the baseline: opening the bundle for the second request would
    // show up as a higher count.
    const int32_t refs = AssetBundleManager::ReferenceCount(bundle->c_str());
    loader->RequestStateMachine("Story_01", [&](std::shared_ptr<StateMachine::StateMachine> m) { second = m; });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(second, first);
    EXPECT_EQ(AssetBundleManager::ReferenceCount(bundle->c_str()), refs) << "the bundle was not opened again";
}

TEST_F(PackedGeneratorsTest, TheTableGeneratorReadsItsBundleOnce) {
    auto* db = Gen<DBGenerator>(LoadingType::Table);
    const size_t tables = db->TableCount();
    ASSERT_GT(tables, 20u);
    auto param = db->Find("ParameterQueryTable");
    ASSERT_TRUE(param);
    // False here does not mean a read error. The generator refuses to load over tables it already
    // holds, and the unchanged count and the identical table pointer below show that nothing was
    // rebuilt.
    EXPECT_FALSE(db->LoadTable()) << "already holds tables";
    EXPECT_EQ(db->TableCount(), tables);
    EXPECT_EQ(db->Find("ParameterQueryTable"), param);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("dbs"), -1) << "not opened again";
}

TEST_F(PackedGeneratorsTest, SceneItemsAreValidOnlyOnceAListedSceneHasLoaded) {
    RegisterClientTypes();  // the components of the chat scene's screen
    auto batch = std::make_shared<AsyncRequestAssets>();
    RequestScene* missing = batch->AddScene("no_scene", true);
    RequestScene* listed = batch->AddScene("LineSystem", true);
    // AddScene returns raw pointers into items that the batch owns. Holding the shared pointers
    // keeps both items alive after the loader has finished with the batch, so they can still be
    // inspected below.
    std::shared_ptr<RequestItem> keepMissing = batch->RequestList()[0], keepListed = batch->RequestList()[1];
    ResourceLoader::SetLoadRequest(std::static_pointer_cast<RequestAssetBase>(batch));
    // No frame has run since the batch was handed over, so even the listed scene is not valid yet.
    EXPECT_FALSE(listed->IsValid);
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(missing->IsValid);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LoadAsset Not Find! Type:Scene Name:no_scene"));
    EXPECT_TRUE(listed->IsValid);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("LineSystem"));
    EXPECT_TRUE(listed->IsSceneValid() && listed->IsSceneLoaded());
    EXPECT_FALSE(missing->IsSceneValid() || missing->IsSceneLoaded());

    auto* scenes = Gen<SceneGenerator>(LoadingType::Scene);
    EXPECT_TRUE(scenes->SetActiveScene("LineSystem", false));
    EXPECT_FALSE(scenes->SetActiveScene("NoScene", true));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Scene:NoScene 載入失敗."));
}

// Names are lower-cased. Those containing bgm, and the short ones of three or four characters, are
// bundles of their own; the longer ones share a bundle named audio_ plus their first four
// characters, so ui007 gives audio_ui00 and Voice_1 gives audio_voic.
TEST(AudioGeneratorTest, BundleNamesOfClips) {
    const std::pair<const char*, const char*> cases[] = {
        {"BGM_Login", "bgm_login"}, {"x_bgm_1", "x_bgm_1"}, {"ui7", "ui7"},
        {"se01", "se01"},           {"ui007", "audio_ui00"}, {"Voice_1", "audio_voic"},
    };
    for (auto [name, bundle] : cases) EXPECT_EQ(AudioGenerator::GetBundleName(name), bundle) << name;
}

TEST_F(PackedGeneratorsTest, TheIconCacheIsReleasedFromFiftySpritesOnceABundle) {
    auto* icons = Gen<UIIconGenerator>(LoadingType::UIIcon);
    // Icons that are a bundle of their own, in a fixed order.
    std::vector<std::string> names;
    for (auto& [asset, bundle] : icons->m_BundleInfoDict)
        if (asset == bundle) names.push_back(asset);
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 48u);
    names.resize(48);
    auto request = [&](const std::string& n) { loader->AsyncRequestLoad(true)->AddIcon(n); };
    // 47 single icons plus the two sprites of the sheet make 49 cached entries, one short of the
    // 50 at which a release empties the cache. The 48th name is kept back to cross that line
    // later.
    for (size_t i = 0; i < 47; ++i) request(names[i]);
    request("Card_1");  // the sheet: every sprite of it is cached, under one bundle
    ASSERT_TRUE(Idle(200));
    ASSERT_TRUE(icons->Find("card_2"));
    ASSERT_EQ(icons->CachedCount(), 49u);
    ASSERT_TRUE(icons->BundleOf("card_1") && icons->BundleOf("card_2"));
    const std::string sheet = *icons->BundleOf("card_1");
    ASSERT_EQ(*icons->BundleOf("card_2"), sheet);

    ResourceLoader::ReleaseResources(LoadingType::UIIcon);
    EXPECT_EQ(icons->CachedCount(), 49u) << "49: kept";
    EXPECT_EQ(AssetBundleManager::ReferenceCount(names[0].c_str()), 1);

    request(names[47]);
    ASSERT_TRUE(Idle());
    ASSERT_EQ(icons->CachedCount(), 50u);
    // One more hold on the sheet, so that a second release of it would show.
    ASSERT_TRUE(AssetBundleManager::LoadAssetBundle(LoadBundleArgument(sheet, "ui_icon", CipherStream::eCM_XOR)));
    // At least two holds: one from the icon cache and the one just added. With a single hold, the
    // first release would already close the bundle and a wrong second one could not be seen.
    const int32_t sheetRefs = AssetBundleManager::ReferenceCount(sheet.c_str());
    ASSERT_GE(sheetRefs, 2);
    ResourceLoader::ReleaseResources(LoadingType::UIIcon);
    EXPECT_EQ(icons->CachedCount(), 0u) << "50: emptied";
    for (auto& n : names) EXPECT_EQ(AssetBundleManager::ReferenceCount(n.c_str()), -1) << n;
    // Both card sprites name the same sheet, so releasing once per sprite would lower the count by
    // two.
    EXPECT_EQ(AssetBundleManager::ReferenceCount(sheet.c_str()), sheetRefs - 1) << "two sprites, one release";
}

}  // namespace
