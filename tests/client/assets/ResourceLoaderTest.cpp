/*
 * Runs the loader over packed content and checks what each kind of request returns, when its
 * callback comes and what stays cached. Most tests issue requests, step frames through `Idle`
 * until the loader has nothing left to do, and then look at results, caches and bundle reference
 * counts. Failures are observed through the log, because a failed load usually calls no callback.
 * Files, caches and the sprite hook are shared by the steps of a test, so the order of steps often
 * decides whether a request is answered from the cache or has to load. The last tests read
 * built-in resources, damaged bundles and the version list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "client/boot/BootTypes.h"
#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/LoaderServices.h"
#include "client/assets/ResourceLoader.h"
#include "client/script/StateMachine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Serves as the loader's host, and tests also start routines on it that the loader only hands
// back.
struct Host : engine::Behaviour {};
// Stands in for an image element of the UI toolkit.
struct FakeImage : engine::Behaviour {
    std::shared_ptr<engine::Sprite> sprite;
    // Goes up on every call, with or without a sprite; a cancelled request must leave it at 0.
    int sets = 0;
};

// The loader over a copy of what zy-pack made from content/.
class ResourceLoaderTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkTypes();  // the built-in templates carry the framework's components
        zytest::CopyPackedDevice();
        ImageService::SetSprite = [](engine::Component* c, const std::shared_ptr<engine::Sprite>& s, bool) {
            auto* img = dynamic_cast<FakeImage*>(c);
            if (!img) return false;
            img->sprite = s;
            ++img->sets;
            return true;
        };
        // The types, the copied files and the sprite hook are all in place before the loader
        // starts, so nothing it loads can come too early for them.
        host = engine::GameObject::Create("Boot")->AddComponent<Host>();
        zytest::StartLoader(host);
        loader = ResourceLoader::Instance();
    }
    void TearDown() override {
        // The loader ends before the hook is cleared and before the engine goes down, as it uses
        // both.
        zytest::EndLoader();
        ImageService::SetSprite = nullptr;
        EngineTest::TearDown();
    }
    // Steps frames until the loader is ready, at most `frames` of them, and tells whether it got
    // there. An idle loader costs no frame at all. A false result means the load is stuck or needs
    // a higher limit.
    bool Idle(int frames = 30) {
        for (int i = 0; i < frames && !loader->IsReady(); ++i) Frames(1);
        return loader->IsReady();
    }
    FakeImage* Image() { return engine::GameObject::Create("img")->AddComponent<FakeImage>(); }
    Host* host = nullptr;
    ResourceLoader* loader = nullptr;
};

TEST_F(ResourceLoaderTest, LoadLuaGivesEveryScriptOfThePackedBundleInOrder) {
    LuaFileDict scripts;
    ASSERT_TRUE(loader->LoadLua(scripts));
    std::vector<std::string> names;
    for (auto& [name, bytes] : scripts) names.push_back(name);
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "path order without a pack.json order";
    for (auto& n : names) EXPECT_EQ(n.substr(n.size() - 4), ".lua") << n;
    std::string source;
    // The packed name drops the last extension: `protocol.lua.txt` in the source tree is found as
    // `protocol.lua`, with its bytes unchanged.
    engine::Files::ReadAllText(zytest::SourceDir() + "/content/scripts/protocol.lua.txt", source);
    ASSERT_TRUE(scripts.Find("protocol.lua"));
    EXPECT_EQ(std::string(scripts.Find("protocol.lua")->begin(), scripts.Find("protocol.lua")->end()), source);
    // The bundle closed again.
    EXPECT_EQ(AssetBundleManager::ReferenceCount("luasrc"), -1);
    // Without the file: the generator's failure line and false.
    fs::remove(engine::Application::persistentDataPath() + "/Data/lua/data_luasrc");
    EXPECT_FALSE(loader->LoadLua(scripts));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "<LuaGenerator> Failed to GetAsset from request: luasrc"));
}

TEST_F(ResourceLoaderTest, TemplateRequestsLoadInLaterFramesThenAnswerFromTheCache) {
    std::shared_ptr<engine::Template> got;
    // The request is made in mixed case and the template comes back as "ui_sample", so the name is
    // lowered on the way. The next request in lower case then hits the same cache entry.
    loader->RequestUI("UI_Sample", [&](std::shared_ptr<engine::Template> t) { got = t; });
    EXPECT_FALSE(got);
    EXPECT_FALSE(loader->IsReady());
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->rootName(), "ui_sample");
    std::shared_ptr<engine::Template> again;
    loader->RequestUI("ui_sample", [&](std::shared_ptr<engine::Template> t) { again = t; });
    EXPECT_EQ(again, got) << "cached: answered before the request returns";
    engine::GameObject* a = loader->FetchUI("UI_SAMPLE");
    engine::GameObject* b = loader->FetchUI("ui_sample");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->FindChild("Panel/Btn_Close"));
    // Effects are found only under the lower-case name.
    loader->AsyncRequestLoad(true)->AddEffect("Fx_Hit");
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(loader->FetchEffect("fx_hit"));
    EXPECT_FALSE(loader->FetchEffect("Fx_Hit"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "FetchEffect: Fx_Hit no find."));
    // A name no map lists: the generator's line, no callback.
    bool called = false;
    // A failed load still finishes its batch, so the loader becomes ready again. Code that waits
    // for this callback alone would wait forever.
    loader->RequestPrefab("no_such_prefab", [&](std::shared_ptr<engine::Template>) { called = true; });
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(called);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LoadAsset Not Find! Type:GameObject Name:no_such_prefab"));
}

TEST_F(ResourceLoaderTest, TwoTemplateRequestsWithCallbacksAreBothAnswered) {
    std::vector<std::string> answered;
    loader->RequestUI("ui_sample", [&](std::shared_ptr<engine::Template> t) { answered.push_back(t->name()); });
    loader->RequestUI("window_sample", [&](std::shared_ptr<engine::Template> t) { answered.push_back(t->name()); });
    ASSERT_TRUE(Idle());
    // Sorted first, because the test makes no claim about which of the two loads ends first.
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, (std::vector<std::string>{"ui_sample", "window_sample"}));
}

TEST_F(ResourceLoaderTest, ARequestIsAnsweredWhateverTheDefaultBatchGoesThrough) {
    // A template asked for with a callback while the default batch loads, and one asked for
    // just before a screen is pushed, which empties the default batch for its own preload
    // list: both answered all the same.
    loader->RequestUI("ui_sample", nullptr);
    // One frame takes the default batch out of the queue, so the next request arrives while it is
    // loading.
    Frames(1);
    std::vector<std::string> answered;
    loader->RequestUI("window_sample", [&](std::shared_ptr<engine::Template> t) { answered.push_back(t->name()); });
    ASSERT_TRUE(Idle());
    // Without this, the second request would be answered from the cache within the call, and the
    // reset below would have nothing to disturb.
    host->StartRoutine(ResourceLoader::ReleaseUnUsed());  // out of the cache
    Frames(2);
    ASSERT_FALSE(loader->FetchUI("window_sample"));
    loader->RequestUI("window_sample", [&](std::shared_ptr<engine::Template> t) { answered.push_back(t->name()); });
    ResourceLoader::DefaultAssetLoader()->Reset(0);  // what a screen push does before its preload
    ASSERT_TRUE(Idle());
    EXPECT_EQ(answered, (std::vector<std::string>{"window_sample", "window_sample"}));
}

TEST_F(ResourceLoaderTest, IconsFromSheetsAndSingleFiles) {
    FakeImage* img = Image();
    // `LoadIcon` works within the call: no frame is stepped before the image is checked. The name
    // is lowered, and the sprite is cut from a sheet whose other sprites are cached with it.
    loader->LoadIcon("Card_2", img, true);
    ASSERT_TRUE(img->sprite);
    EXPECT_EQ(img->sprite->name(), "card_2");
    EXPECT_EQ(img->sprite->texture()->GetPixel(20, 3).g, 255);
    EXPECT_TRUE(loader->FetchIcon("card_1")) << "the whole sheet is cached";
    loader->LoadIcon("item_12", img, false);
    EXPECT_EQ(img->sprite->name(), "item_12");
    loader->LoadIcon("card_12", img, false);  // not a sheet name: no sub-asset search
    // A failed load does not leave the previous icon standing: the image showed "item_12" and is
    // now empty.
    EXPECT_FALSE(img->sprite);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LoadAsset Not Find! Type:Sprite Name:card_12"));

    // Batched: set once the load ends; a cancelled request leaves its image alone.
    FakeImage* later = Image();
    FakeImage* cancelled = Image();
    // "icon_gold" has not been loaded yet in this test, so both requests stay pending and neither
    // image has been set.
    loader->RequestIcon("icon_gold", later, false);
    loader->RequestIcon("icon_gold", cancelled, false);
    EXPECT_EQ(later->sets, 0);
    loader->CancelRequestIcon();
    // The cancel dropped both requests, and only this image asks again. Its final count of 1, not
    // 2, shows that its first request did not survive beside the second.
    loader->RequestIcon("icon_gold", later, false);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(later->sets, 1);
    EXPECT_EQ(cancelled->sets, 0);
    EXPECT_TRUE(loader->FetchIcon("icon_gold"));
    EXPECT_TRUE(loader->IconBatch()->RequestList().empty()) << "served items are dropped";
}

TEST_F(ResourceLoaderTest, OnlyTheLatestPendingAudioRequestIsAnswered) {
    std::vector<std::string> answered;
    // Nothing is cached yet, so this request is still pending when the next one replaces it as the
    // one to answer. Its clip is loaded and cached all the same.
    loader->RequestAudio("se_click", [&](std::shared_ptr<engine::AudioClip> c) { answered.push_back(c->name()); });
    loader->RequestAudio("bgm_login", [&](std::shared_ptr<engine::AudioClip> c) { answered.push_back(c->name()); });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(answered, (std::vector<std::string>{"bgm_login"}));
    ASSERT_TRUE(loader->FetchAudio("se_click")) << "both clips were loaded and cached";
    EXPECT_GT(loader->FetchAudio("bgm_login")->length(), 0.9f);
    EXPECT_FALSE(loader->FetchAudio("nope"));
    // A miss on audio is silent, whereas the template fetches log a "no find" line.
    EXPECT_FALSE(m_Log->Contains("nope"));
}

TEST_F(ResourceLoaderTest, BranchesOfEightAndACallbackAfterEveryItem) {
    // 16 items: the first 8 (real assets that take frames) load on a branch, the
    // batch keeps 8 missing names that end at once; its callback must still wait.
    const char* real[] = {"ui_sample", "window_sample", "pet_cat", "fx_hit", "icon_gold", "item_12", "se_click", "bgm_login"};
    LoadingType kinds[] = {LoadingType::UI, LoadingType::UI, LoadingType::Prefab, LoadingType::Effect,
                           LoadingType::UIIcon, LoadingType::UIIcon, LoadingType::Audio, LoadingType::Audio};
    // Passing true gives a batch of its own instead of the shared default one. It is queued at
    // once, but items can be added until frames run.
    IAsyncRequestLoad* batch = loader->AsyncRequestLoad(true);
    for (int i = 0; i < 8; ++i) batch->Add(real[i], kinds[i]);
    for (int i = 0; i < 8; ++i) batch->AddPrefab("missing_" + std::to_string(i));
    // Starts at -1 so that a callback that never ran differs from one that ran and found nothing
    // loaded.
    int loadedAtCallback = -1;
    batch->Callback([&](IRequestAsset& done) {
        loadedAtCallback = 0;
        for (auto& item : done.RequestList()) loadedAtCallback += item->asset ? 1 : 0;
    });
    Frames(1);
    // Checked after a single frame, while the real assets are still loading and the branch has not
    // ended.
    EXPECT_EQ(loader->UsedCoroutines(), 2) << "the batch and one branch";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(loadedAtCallback, 8);
}

TEST_F(ResourceLoaderTest, AtMostThreeBatchesLoadAtOnce) {
    // Five separate batches ask for just two templates, so several want the same one at the same
    // time; all of them still finish.
    for (int i = 0; i < 5; ++i) loader->AsyncRequestLoad(true)->AddUI(i % 2 ? "ui_sample" : "window_sample");
    Frames(1);
    EXPECT_EQ(loader->UsedCoroutines(), 3);
    // Three of the five batches have been taken, and the other two wait until a running one ends.
    EXPECT_EQ(loader->QueueLength(), 2u);
    ASSERT_TRUE(Idle());
}

TEST_F(ResourceLoaderTest, ABatchSplitsIntoBranchesOfEightOnlyAboveEight) {
    // Icons load over frames, so every routine of a batch is still running a frame on.
    auto* icons = static_cast<UIIconGenerator*>((*loader)[LoadingType::UIIcon]);
    std::vector<std::string> names;
    for (auto& [asset, bundle] : icons->m_BundleInfoDict)
        if (asset == bundle) names.push_back(asset);
    // Sorting makes the choice of names independent of the order in which the dictionary gives
    // them.
    std::sort(names.begin(), names.end());
    // The cases below use 8 + 9 + 20 = 37 names. None is used twice, because an icon that is
    // already cached might end without taking a frame.
    ASSERT_GE(names.size(), 37u);
    size_t next = 0;
    struct Case { size_t items; int routines; };
    // The first number is the batch size and the second the routines expected. 8 items stay on the
    // batch's own routine, 9 split into 8 and 1, and 20 split into 8, 8 and 4.
    for (Case c : {Case{8, 1}, Case{9, 2}, Case{20, 3}}) {
        IAsyncRequestLoad* batch = loader->AsyncRequestLoad(true);
        for (size_t i = 0; i < c.items; ++i) batch->Add(names[next++], LoadingType::UIIcon);
        size_t loadedAtCallback = 0;
        bool called = false;
        // The callback refers to locals of this loop pass, so it has to run before the pass ends;
        // the `Idle` below sees to that.
        batch->Callback([&](IRequestAsset& done) {
            called = true;
            for (auto& item : done.RequestList()) loadedAtCallback += item->asset ? 1 : 0;
        });
        Frames(1);
        EXPECT_EQ(loader->UsedCoroutines(), c.routines) << c.items << " items";
        EXPECT_FALSE(loader->IsReady());
        // Twenty icons may need more frames than the default limit allows.
        ASSERT_TRUE(Idle(120));
        EXPECT_TRUE(called);
        EXPECT_EQ(loadedAtCallback, c.items) << "the callback waits for the branches";
    }
    // An empty new batch is taken from the queue and answered at once.
    bool emptyCalled = false;
    // The batch enters the queue when it is asked for, so it counts as waiting even though nothing
    // is ever added to it.
    loader->AsyncRequestLoad(true)->Callback([&](IRequestAsset& done) { emptyCalled = done.RequestList().empty(); });
    EXPECT_EQ(loader->QueueLength(), 1u);
    Frames(1);
    EXPECT_TRUE(emptyCalled);
    EXPECT_EQ(loader->QueueLength(), 0u);
    // A scene without a name queues nothing.
    loader->RequestScene("", false);
    EXPECT_EQ(loader->QueueLength(), 0u);
    EXPECT_TRUE(loader->IsReady());
}

TEST_F(ResourceLoaderTest, CachedAnswersComeAtOnceAndMissesCallNothing) {
    // A null callback, like a null image on the next line, turns a request into a preload: the
    // asset goes into the cache and nobody is told.
    loader->RequestPrefab("pet_cat", nullptr);
    loader->RequestIcon("icon_gold", nullptr, false);
    ASSERT_TRUE(Idle());
    // A second Init keeps the loader and what it has cached.
    ResourceLoader::Init(host);
    ASSERT_EQ(ResourceLoader::Instance(), loader);
    // `FetchPrefab` lowers the name and instantiates the cached template, so the caller gets a
    // game object and not the template.
    engine::GameObject* a = loader->FetchPrefab("pet_cat");
    engine::GameObject* b = loader->FetchPrefab("PET_CAT");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "a new copy on each call";
    EXPECT_FALSE(loader->FetchPrefab("fx_hit"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "FetchPrefab: fx_hit no find."));
    // The packed content does have this screen, but a fetch only looks into the cache and never
    // starts a load. The screen has to be requested first.
    EXPECT_FALSE(loader->FetchUI("window_sample"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "FetchUI: window_sample no find."));

    // A cached icon is shown within the call, nothing queued.
    FakeImage* img = Image();
    loader->RequestIcon("icon_gold", img, false);
    // No frame has run since the request, so the cached sprite was set directly and the batch was
    // not involved.
    EXPECT_EQ(img->sets, 1);
    EXPECT_TRUE(loader->IsReady());

    // Missing names: the synchronous kinds call nothing, the template kinds neither.
    int calls = 0;
    // Novice assets are looked up as state machines, which is why the log line below names that
    // type.
    loader->RequestNovice("no_novice", [&](std::shared_ptr<StateMachine::StateMachine>) { ++calls; });
    loader->RequestMusicGame("no_beat", [&](std::shared_ptr<engine::DataAsset>) { ++calls; });
    loader->RequestSpine("", [&](std::shared_ptr<engine::DataAsset>) { ++calls; });
    loader->RequestUI("", [&](std::shared_ptr<engine::Template>) { ++calls; });
    loader->RequestAudio("", [&](std::shared_ptr<engine::AudioClip>) { ++calls; });
    loader->RequestStateMachine("", [&](std::shared_ptr<StateMachine::StateMachine>) { ++calls; });
    EXPECT_TRUE(loader->IsReady()) << "an empty name queues nothing";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LoadAsset Not Find! Type:StateMachine Name:no_novice"));

    // A table request always answers, with nothing: tables are only fetched.
    bool answered = false;
    // Starts with a real asset, so finding it null afterwards proves that the callback wrote to
    // it.
    engine::AssetPtr got = std::make_shared<engine::TextAsset>("x", std::vector<uint8_t>{});
    // This request returns a routine instead of starting it; without `StartRoutine` the callback
    // would not run.
    host->StartRoutine(loader->RequestTable("C_Parameter", [&](engine::AssetPtr t) { answered = true; got = t; }));
    ASSERT_TRUE(Idle());
    Frames(1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(got);
}

TEST_F(ResourceLoaderTest, ACallbackThatAddsToItsOwnBatchKeepsItQueued) {
    // The default batch's callback asks for one more template without a callback: it joins
    // the finishing batch, which goes round again instead of being emptied.
    AsyncRequestAssets* batch = ResourceLoader::DefaultAssetLoader();
    loader->AsyncRequestLoad(false)->AddUI("ui_sample");
    int rounds = 0;
    batch->Callback([&](IRequestAsset&) {
        // Only the first round asks for more. Round 1 loads "ui_sample" and adds "window_sample",
        // so the batch is queued again with its callback; round 2 loads that, adds nothing and
        // ends. Asking in every round would keep the batch from ever being emptied.
        if (++rounds == 1) loader->RequestUI("window_sample", nullptr);
    });
    // Twice the usual limit, because two loads run one after the other.
    ASSERT_TRUE(Idle(60));
    EXPECT_EQ(rounds, 2);
    EXPECT_TRUE(loader->FetchUI("window_sample")) << "loaded by the second round";
    EXPECT_TRUE(batch->RequestList().empty()) << "reset after the round that queued nothing";
}

TEST_F(ResourceLoaderTest, ReleaseUnUsedDropsScreenCachesAndKeepsFewIcons) {
    loader->RequestUI("ui_sample", nullptr);
    FakeImage* img = Image();
    loader->RequestIcon("icon_gold", img, false);
    ASSERT_TRUE(Idle());
    // The cached template holds one reference, which keeps its bundle open after the load.
    EXPECT_EQ(AssetBundleManager::ReferenceCount("ui_sample"), 1);
    // The release is a routine and takes effect over frames, so its results are checked only after
    // the two frames below.
    host->StartRoutine(ResourceLoader::ReleaseUnUsed());
    Frames(2);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "<color=red>ReleaseUnUsed</color>"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("ui_sample"), -1) << "released and closed";
    EXPECT_FALSE(loader->FetchUI("ui_sample"));
    EXPECT_TRUE(loader->FetchIcon("icon_gold")) << "fewer than 50 icons stay cached";
    EXPECT_EQ(AssetBundleManager::ReferenceCount("icon_gold"), 1);
}

TEST_F(ResourceLoaderTest, ScenesStateMachinesAndSynchronousKinds) {
    // Registered before the scene is requested, so that its components can be created when it
    // loads.
    RegisterClientTypes();  // the components of the chat scene's screen
    loader->RequestScene("LineSystem", true);
    ASSERT_TRUE(Idle());
    Frames(2);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("LineSystem"));
    // The direct call reports failure through its return value, while `RequestScene` above returns
    // nothing that is checked.
    EXPECT_FALSE(loader->LoadScene("no_scene", false));
    EXPECT_TRUE(m_Log->Contains("LoadAsset Not Find! Type:Scene Name:no_scene"));

    std::shared_ptr<engine::DataAsset> beat, spine;
    std::shared_ptr<StateMachine::StateMachine> machine, novice;
    loader->RequestStateMachine("Story_01", [&](std::shared_ptr<StateMachine::StateMachine> m) { machine = m; });
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(machine);
    // The asset's own name is in lower case and keeps its extension, so it is not equal to the
    // name that was requested.
    EXPECT_EQ(machine->name(), "story_01.asset");
    EXPECT_EQ(machine->ClassName(), "StateMachine");
    // The three requests from here on are checked without stepping a frame. The state machine
    // above went through the queue and needed `Idle`.
    loader->RequestMusicGame("beat_001", [&](std::shared_ptr<engine::DataAsset> m) { beat = m; });
    loader->RequestNovice("novice_01", [&](std::shared_ptr<StateMachine::StateMachine> m) { novice = m; });
    loader->RequestSpine("figure_SkeletonData", [&](std::shared_ptr<engine::DataAsset> m) { spine = m; });
    ASSERT_TRUE(beat && novice && spine) << "synchronous: answered within the call";
    EXPECT_EQ(beat->ClassName(), "BeatNodes");
}

TEST_F(ResourceLoaderTest, TheSampleAnimationsSkeletonAndEffectsLoadAndPlay) {
    std::shared_ptr<engine::DataAsset> spine;
    loader->RequestSpine("figure_SkeletonData", [&](std::shared_ptr<engine::DataAsset> m) { spine = m; });
    // The callback passes the general data type; the cast succeeds only if the loader created the
    // skeleton type for this asset.
    auto figure = std::dynamic_pointer_cast<engine::SkeletonDataAsset>(spine);
    ASSERT_TRUE(figure) << "read as skeleton data";
    const auto& data = *figure->GetSkeletonData();
    EXPECT_TRUE(data.FindAnimation("stand01") && data.FindAnimation("wave01"));
    ASSERT_TRUE(data.FindSkin("default") && data.FindSkin("blue"));
    ASSERT_EQ(figure->textures().size(), 1u) << "every picture from the one sheet";
    auto* fig = engine::GameObject::Create("figure")->AddComponent<engine::SkeletonAnimation>();
    // Asset, animation name and loop flag are set before `Initialize`, and the mesh is checked
    // straight after it without a frame in between.
    fig->SetSkeletonDataAsset(figure);
    fig->SetAnimationName("stand01");
    fig->SetLoop(true);
    ASSERT_TRUE(fig->Initialize(true));
    EXPECT_EQ(fig->mesh().drawn.size(), 7u);

    IAsyncRequestLoad* batch = loader->AsyncRequestLoad(true);
    batch->AddEffect("e0020");
    batch->AddEffect("e0002");
    ASSERT_TRUE(Idle());
    // `FetchEffect` hands out the cached template itself, so the caller instantiates it. `FetchUI`
    // and `FetchPrefab` return finished copies.
    auto hintTemplate = loader->FetchEffect("e0020");
    ASSERT_TRUE(hintTemplate && loader->FetchEffect("e0002"));
    engine::GameObject* hint = hintTemplate->Instantiate();
    auto* animator = hint->GetComponent<engine::Animator>();
    auto* burst = hint->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(animator && burst);
    ASSERT_TRUE(animator->hasController()) << "the controller came with the effect's dependencies";
    EXPECT_EQ(animator->animationClips().size(), 2u);
    Frames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // The burst must be silent in the idle state; otherwise the check after the trigger would not
    // show that the clip event started it.
    EXPECT_FALSE(burst->isPlaying());
    animator->SetTrigger("pop");
    Frames(9);  // 0.3 s: past the clip event that plays the burst
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("pop"));
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), 12);
    // The event found a component to handle it; an event without one would leave this text in the
    // log.
    EXPECT_FALSE(m_Log->Contains("has no receiver"));
}

TEST_F(ResourceLoaderTest, BuiltInResourcesByFileName) {
    // Only the last part of the path counts: with and without the folder, the same shared object
    // comes back.
    auto a = IResources::Load<engine::Template>("Prefab/HintUI");
    auto b = IResources::Load<engine::Template>("HintUI");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    // The format pads the number to two digits, so 2 gives "Dynamic/img_LoadingBG02".
    EXPECT_TRUE(IResources::Load<engine::Texture2D>(engine::Format("Dynamic/img_LoadingBG{0:00}", 2)));
    EXPECT_TRUE(IResources::Load<engine::TextAsset>("Text/version_note"));
    EXPECT_FALSE(IResources::InitResourceBundle()) << "already open";
    EXPECT_FALSE(IResources::Load("Prefab/Nothing"));
    // The log line carries only the last part of the path, "Nothing", and not the folder.
    EXPECT_TRUE(m_Log->Contains("IResources Load Nothing Failed!"));
    EXPECT_FALSE(GameResourceLoader::LoadResource("x", EFileFolder::eFF_Database, EFileType::eFT_Asset,
                                                  EResourceLoaderMode::eRLS_None));
    EXPECT_EQ(GameResourceLoader::Prefix(EFileFolder::eFF_Music), "audio/music/");
    EXPECT_EQ(GameResourceLoader::Prefix(EFileFolder::eFF_BioModel), "biology/model/");
    // A folder value without an entry yields an empty prefix instead of failing.
    EXPECT_EQ(GameResourceLoader::Prefix(static_cast<EFileFolder>(15)), "");

    // Only the packaged-resources mode reads, from the folder's prefix.
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(m_Dir / "res");
    engine::Files::CreateDirectory(m_Dir / "res/audio/music");
    ASSERT_TRUE(engine::Files::WriteAllText(m_Dir / "res/audio/music/theme.txt", "la"));
    // The prefix "audio/music/" and the name "theme" form the path below the root. The file is
    // theme.txt, but the caller gives no extension.
    auto theme = engine::AssetCast<engine::TextAsset>(GameResourceLoader::LoadResource(
        "theme", EFileFolder::eFF_Music, EFileType::eFT_Asset, EResourceLoaderMode::eRLS_Resource));
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->text(), "la");
    // The same name under another folder has another prefix, and no file was written there.
    EXPECT_FALSE(GameResourceLoader::LoadResource("theme", EFileFolder::eFF_Sound, EFileType::eFT_Asset,
                                                  EResourceLoaderMode::eRLS_Resource));
    // The file does exist for this folder, so the null result comes from the mode alone.
    EXPECT_FALSE(GameResourceLoader::LoadResource("theme", EFileFolder::eFF_Music, EFileType::eFT_Asset,
                                                  EResourceLoaderMode::eRLS_AssetDatabase));
    engine::Resources::SetRoot(root);
}

TEST_F(ResourceLoaderTest, DamagedOrMissingBundlesAreLoggedAndGiveNothing) {
    std::string data = engine::Application::persistentDataPath() + "/Data/";
    std::vector<uint8_t> bytes;
    engine::Files::ReadAllBytes(data + "ui/data_window_sample", bytes);
    // Half of the file stays: it can be opened but not read as a bundle. The other bundle below is
    // missing altogether, so the two failures leave different lines in the log.
    bytes.resize(bytes.size() / 2);
    engine::Files::WriteAllBytes(data + "ui/data_window_sample", bytes.data(), bytes.size());
    fs::remove(data + "prefab/data_pet_cat");
    bool called = false;
    loader->RequestUI("window_sample", [&](std::shared_ptr<engine::Template>) { called = true; });
    loader->RequestPrefab("pet_cat", [&](std::shared_ptr<engine::Template>) { called = true; });
    // The loader gets through both failures and becomes ready, so one bad bundle does not block
    // the queue.
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(called);
    EXPECT_TRUE(m_Log->Contains("Load Bundle Error: " + data + "ui/data_window_sample"));
    EXPECT_TRUE(m_Log->Contains("Could not find file"));
    EXPECT_TRUE(m_Log->Contains("LoadAsset Not Find! Type:GameObject Name:pet_cat"));
}

TEST_F(ResourceLoaderTest, TheVersionListMatchesThePackedFiles) {
    std::vector<uint8_t> v;
    ASSERT_TRUE(engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/version", v));
    // Bytes 4 to 7 are read next and the archive starts at byte 8, so anything shorter would be
    // read past its end.
    ASSERT_GT(v.size(), 8u);
    // The checksum is stored with its lowest byte first: bytes 78 56 34 12 in hexadecimal give
    // 0x12345678. The top byte is widened to unsigned before the shift, since a value of 128 or
    // more would otherwise reach the sign bit of an int.
    uint32_t crc = v[4] | (v[5] << 8) | (v[6] << 16) | (uint32_t(v[7]) << 24);
    auto archive = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(v.begin() + 8, v.end()), crc);
    ASSERT_TRUE(archive);
    auto list = engine::AssetCast<engine::DataAsset>(archive->LoadAsset("bundleVersion"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ClassName(), "BundleVersion");
    auto j = nlohmann::json::parse(list->text());
    ASSERT_GT(j["bundleList"].size(), 20u);
    for (auto& e : j["bundleList"]) {
        std::vector<uint8_t> file;
        ASSERT_TRUE(engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/" + e["bundleName"].get<std::string>(), file));
        // Size and checksum describe the packed file as it lies on disk, not the assets inside it.
        // Repacking a bundle without renewing the list makes this fail.
        EXPECT_EQ(e["fileSize"].get<int64_t>(), static_cast<int64_t>(file.size()));
        EXPECT_EQ(e["CRC"].get<uint32_t>(), engine::AssetBundleWriter::Crc32(file.data(), file.size()));
    }
    // Flipping the lowest bit gives a checksum that cannot match. The bytes are the same as in the
    // successful load above, so only the checksum can be the cause of the refusal.
    EXPECT_FALSE(engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(v.begin() + 8, v.end()), crc ^ 1));
}

}  // namespace
