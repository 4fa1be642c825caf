/*
 * Checks the request batches and their items, first on their own and then while a running loader
 * has them. In the first group, items are completed by hand and a replaced
 * `ImageService::SetSprite` writes to `FakeImage`, so each effect on an image can be read back. In
 * the second group, a started loader takes a batch from its queue while the test steps frames and
 * samples the batch's state. The service hooks are shared static state, so a test or fixture that
 * sets one clears it again.
 */
#include <gtest/gtest.h>

#include "client/assets/LoaderServices.h"
#include "client/assets/RequestAsset.h"
#include "client/assets/ResourceLoader.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Carries no behaviour of its own; `StartLoader` is given this component as its host.
struct Host : engine::Behaviour {};
// Stands in for an image element of the UI toolkit: records what it was given.
struct FakeImage : engine::Behaviour {
    std::shared_ptr<engine::Sprite> sprite;
    // Counts calls, also those that pass no sprite, so "set to nothing" can be told from "never
    // touched".
    int sets = 0;
};

class RequestAssetTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ImageService::SetSprite = [](engine::Component* c, const std::shared_ptr<engine::Sprite>& s, bool) {
            // The cast gives null for a null component as well as for one of another type; both
            // report false and count nothing.
            auto* img = dynamic_cast<FakeImage*>(c);
            if (!img) return false;
            img->sprite = s;
            ++img->sets;
            return true;
        };
    }
    void TearDown() override {
        ImageService::SetSprite = nullptr;
        EngineTest::TearDown();
    }
    FakeImage* Image() { return engine::GameObject::Create("img")->AddComponent<FakeImage>(); }
    static std::shared_ptr<engine::Sprite> Sprite(const char* name) {
        return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Texture2D>("t", 2, 2), engine::Rect{0, 0, 2, 2});
    }
};

TEST_F(RequestAssetTest, AddKeepsOneItemPerNameAndKindAndLookupsFindTheFirst) {
    AsyncRequestAssets batch;
    EXPECT_TRUE(batch.IsReady()) << "a new batch is idle";
    EXPECT_FALSE(batch.IsRequestValid());
    RequestItem* prefab = batch.AddPrefab("pet_cat");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(batch.Add("pet_cat", LoadingType::Prefab), prefab) << "same name and kind: the same item";
    EXPECT_EQ(batch.RequestList().size(), 1u);
    RequestItem* effect = batch.AddEffect("pet_cat");
    ASSERT_TRUE(effect);
    EXPECT_NE(effect, prefab) << "another kind appends a second item";
    EXPECT_EQ(effect->loadingType, LoadingType::Effect);
    EXPECT_EQ(batch.RequestList().size(), 2u);
    // Two items share this name, the prefab at position 0 and the effect at position 1. The lookup
    // by name ignores the kind and stops at position 0.
    EXPECT_EQ(batch.Item("pet_cat"), prefab) << "by name: the first item";
    EXPECT_FALSE(batch.Item("PET_CAT")) << "names are compared as they are";

    // An empty name gives null and leaves the list as it was, so a caller has to check the
    // returned item before using it.
    EXPECT_FALSE(batch.Add("", LoadingType::UI));
    EXPECT_FALSE(batch.AddAudio(""));
    EXPECT_EQ(batch.RequestList().size(), 2u);

    // By position: below the count only.
    EXPECT_EQ(batch.Item(0), prefab);
    EXPECT_EQ(batch.Item(1), effect);
    EXPECT_FALSE(batch.Item(2));
    EXPECT_FALSE(batch.Item(-1));

    // A scene item always comes back; only a named one joins the batch.
    AsyncRequestAssets scenes;
    RequestScene* unnamed = scenes.AddScene("", true);
    ASSERT_TRUE(unnamed);
    EXPECT_TRUE(unnamed->IsAdditive);
    EXPECT_FALSE(unnamed->IsValid);
    EXPECT_TRUE(scenes.RequestList().empty());
    EXPECT_FALSE(scenes.IsRequestValid());
    RequestScene* named = scenes.AddScene("LineSystem", false);
    EXPECT_NE(scenes.AddScene("LineSystem", false), named) << "no check for another item of that name";
    EXPECT_EQ(scenes.RequestList().size(), 2u);
    EXPECT_TRUE(scenes.IsRequestValid());
    EXPECT_EQ(scenes.Item("LineSystem"), named);
}

TEST_F(RequestAssetTest, ScreenKindLookupsGoThroughTheScreenName) {
    // Only 3 has a name here. `AddUI(3)` and `ItemUI(3)` therefore work on "ui_sample", while 4
    // maps to empty text and is turned away like any other empty name.
    UINameService::GetUIName = [](int32_t eui) { return eui == 3 ? std::string("ui_sample") : std::string(); };
    AsyncRequestAssets batch;
    RequestItem* ui = batch.AddUI(3);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->Name, "ui_sample");
    EXPECT_EQ(ui->loadingType, LoadingType::UI);
    EXPECT_EQ(batch.ItemUI(3), ui);
    EXPECT_FALSE(batch.ItemUI(4)) << "a kind without a name finds nothing";
    EXPECT_FALSE(batch.AddUI(4)) << "and adds nothing";
    EXPECT_EQ(batch.RequestList().size(), 1u);
    // The fixture's `TearDown` clears the sprite hook only, so this one is cleared here, before it
    // can reach another test.
    UINameService::GetUIName = nullptr;
}

TEST_F(RequestAssetTest, ResetsOfTheGeneralAndTheIconBatch) {
    // General batch: emptied and its callback dropped, whatever the start position.
    AsyncRequestAssets batch;
    batch.AddUI("a");
    batch.AddUI("b");
    batch.AddUI("c");
    batch.Callback([](IRequestAsset&) {});
    ASSERT_TRUE(batch.GetCallback());
    // Position 5 lies beyond the three items, yet all of them go: this batch does not use the
    // position to choose what to keep.
    batch.Reset(5);
    EXPECT_TRUE(batch.RequestList().empty());
    EXPECT_FALSE(batch.GetCallback());

    // Icon batch: the items stay with their names; those from the position on forget
    // their images and assets.
    AsyncRequestIcon icons;
    FakeImage* img[4];
    for (int i = 0; i < 4; ++i) {
        img[i] = Image();
        RequestIcon* r = icons.Add("icon_" + std::to_string(i), img[i], false);
        // Stored directly, since `OnComplete` would set the sprite and release the image. This way
        // both fields are still filled when the reset comes.
        r->asset = Sprite("s");
    }
    icons.Reset(2);
    for (int i = 0; i < 4; ++i) {
        auto* r = static_cast<RequestIcon*>(icons.Item(i));
        EXPECT_EQ(r->Name, "icon_" + std::to_string(i));
        // After `Reset(2)`, items 0 and 1 still have image and asset, while 2 and 3 have lost
        // both.
        EXPECT_EQ(r->asset == nullptr, i >= 2) << i;
        EXPECT_EQ(r->m_image.get() == nullptr, i >= 2) << i;
    }
    // A reset from 0 clears the two remaining items as well, but the list still has four entries
    // because this reset removes none.
    icons.Reset(0);
    ASSERT_EQ(icons.RequestList().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        auto* r = static_cast<RequestIcon*>(icons.Item(i));
        EXPECT_EQ(r->Name, "icon_" + std::to_string(i));
        EXPECT_FALSE(r->asset);
        EXPECT_FALSE(r->m_image.get());
    }
    for (FakeImage* i : img) EXPECT_EQ(i->sets, 0) << "a reset touches no image";

    // A plain item forgets its asset and its name, which becomes the empty text.
    RequestItem item("pet_cat", LoadingType::Prefab);
    item.OnComplete(Sprite("x"));
    ASSERT_TRUE(item.asset);
    item.Reset();
    EXPECT_FALSE(item.asset);
    EXPECT_EQ(item.Name, "");
}

TEST_F(RequestAssetTest, AnIconSetsItsImageOnceAndOnlyWhileTheImageLives) {
    // Alive: the sprite is set, then the item lets go of the image.
    FakeImage* shown = Image();
    RequestIcon ok("icon_gold", shown, true);
    ok.OnComplete(Sprite("icon_gold"));
    EXPECT_EQ(shown->sets, 1);
    ASSERT_TRUE(shown->sprite);
    EXPECT_EQ(shown->sprite->name(), "icon_gold");
    EXPECT_FALSE(ok.m_image.get());

    // Alive but nothing (or no sprite) loaded: the image shows no sprite.
    FakeImage* cleared = Image();
    cleared->sprite = Sprite("old");
    RequestIcon missing("nope", cleared, false);
    // A text asset is no sprite, so the image is given null. The count of 1 shows that the hook
    // really ran and that the old sprite was not simply lost.
    missing.OnComplete(std::make_shared<engine::TextAsset>("nope", std::vector<uint8_t>{1}));
    EXPECT_EQ(cleared->sets, 1);
    EXPECT_FALSE(cleared->sprite);
    EXPECT_TRUE(missing.asset) << "the asset is stored in every case";

    // Destroyed before the load ends: untouched, and the asset is still stored.
    FakeImage* gone = Image();
    RequestIcon late("icon_gold", gone, false);
    // The object is gone as soon as this returns, so `gone` must not be read afterwards. The
    // item's handle then yields null, which is how `OnComplete` knows to leave the image out.
    engine::DestroyImmediate(gone->gameObject());
    late.OnComplete(Sprite("icon_gold"));
    EXPECT_FALSE(late.m_image.get());
    ASSERT_TRUE(late.asset);
    EXPECT_EQ(late.Cast<engine::Sprite>()->name(), "icon_gold");
    // Both accessors depend on the kind of the stored asset: with a sprite in place they return
    // null, although `asset` itself is set.
    EXPECT_FALSE(late.Prefab()) << "a sprite is no template";
    EXPECT_FALSE(late.Instance());
}

// The state seen through IsReady while the loader has the batch.
class RequestAssetLoaderTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkTypes();
        // The packed files and the framework types are in place before the loader starts, because
        // its templates need both.
        zytest::CopyPackedDevice();
        host = engine::GameObject::Create("Boot")->AddComponent<Host>();
        zytest::StartLoader(host);
        loader = ResourceLoader::Instance();
    }
    void TearDown() override {
        // The loader ends first, while the engine it runs on is still up.
        zytest::EndLoader();
        EngineTest::TearDown();
    }
    Host* host = nullptr;
    ResourceLoader* loader = nullptr;
};

TEST_F(RequestAssetLoaderTest, IsReadyOnlyWhenNeitherQueuedNorLoading) {
    // The default batch: the loader keeps it, so it outlives its run.
    IAsyncRequestLoad* batch = loader->AsyncRequestLoad(false);
    AsyncRequestAssets* base = ResourceLoader::DefaultAssetLoader();
    ASSERT_EQ(static_cast<IAsyncRequestLoad*>(base), batch);
    EXPECT_EQ(base->State(), RequestState::EnQueue);
    EXPECT_FALSE(batch->IsReady());
    batch->AddUI("ui_sample");
    std::vector<RequestState> seen;
    std::shared_ptr<RequestItem> served;
    batch->Callback([&](IRequestAsset& done) {
        seen.push_back(base->State());
        // The shared pointer keeps the item alive after the batch is emptied. Its template can
        // still be read below, so emptying the list does not wipe items that are held elsewhere.
        if (done.Item("ui_sample")) served = done.RequestList().front();
    });
    bool sawLoading = false;
    // The state is sampled after every frame, since `Loading` is gone again by the time the batch
    // is ready. The limit of 30 lets a stuck load fail instead of hanging.
    for (int i = 0; i < 30 && !batch->IsReady(); ++i) {
        Frames(1);
        sawLoading = sawLoading || base->State() == RequestState::Loading;
    }
    EXPECT_TRUE(sawLoading) << "a template takes frames to load";
    ASSERT_TRUE(batch->IsReady());
    // One entry means one call. Its value shows that the batch had already left `Loading` when the
    // callback ran, which leaves the callback free to queue the batch again.
    EXPECT_EQ(seen, (std::vector<RequestState>{RequestState::None}));
    ASSERT_TRUE(served);
    EXPECT_TRUE(served->Prefab()) << "the callback saw the loaded template";
    EXPECT_TRUE(base->RequestList().empty()) << "served: emptied";
    EXPECT_FALSE(base->GetCallback());
}

}  // namespace
