/*
 * Builds a pet skeleton, its sprites and its accessory icons in memory, so that figure tests need
 * not load the pet's own assets. SetUp makes the sheet and sprites, turns generated JSON into a
 * skeleton asset through the resolver, then fills the icon map and one pet record. MakeGraphic
 * hands that asset and those icons to a new figure through two callbacks and leaves the Init call
 * to the test.
 */
#pragma once
// The pet's figure and room over the sample world's tables (the framework
// fixture), with a small fixture skeleton whose slots and templates are those
// of the accessory placements.
#include <map>
#include <memory>
#include <string>

#include "client/store/social/CatRecords.h"
#include "client/ui/pet/CatControl.h"
#include "client/ui/pet/CatGraphic.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/assets/Texture.h"
#include "client/tables/PetExteriorQueryTable.h"
#include "engine/core/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "tests/client/ui/framework/FrameworkTest.h"

namespace pettest {

// Repeats the four bytes of c for each of the w * h pixels, so the buffer holds w * h * 4 bytes in
// RGBA order before it moves into the texture.
inline std::shared_ptr<engine::Texture2D> Solid(const std::string& name, int w, int h, engine::Color32 c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return std::make_shared<engine::Texture2D>(name, w, h, std::move(px));
}

// Slots: body, then every placement slot of hat (H), cap (C) and shawl (X);
// the default skin holds each placement's template on its slot.
inline std::string FixtureSkeleton() {
    const char* places[][2] = {{"01", "1"}, {"02", "1"}, {"02", "2"}, {"03", "1"}, {"03", "2"},
                               {"04", "1"}, {"04", "2"}, {"05", "1"}, {"06", "1"}};
    std::string slots = R"({"name": "body", "bone": "root", "attachment": "body"})";
    std::string skin = R"("body": {"body": {"sprite": "sprite:body", "width": 40, "height": 40}})";
    for (char letter : {'H', 'C', 'X'})
        for (auto& p : places) {
            // The place {"02", "2"} with letter X gives slot 02_X2 and template 02_shawl_B; {"06",
            // "1"} with H gives slot 06_H1 but template 01_cap_A, since place 06 borrows pose 01.
            // H and C share the cap names. Nine places times three letters make 27 slots beside
            // the body, and none of them names a starting attachment.
            const std::string slot = std::string(p[0]) + "_" + letter + p[1];
            const std::string pose = std::string(p[0]) == "06" ? "01" : p[0];
            const std::string tpl = pose + (letter == 'X' ? "_shawl_" : "_cap_") + (std::string(p[1]) == "2" ? "B" : "A");
            slots += R"(, {"name": ")" + slot + R"(", "bone": "root"})";
            skin += R"(, ")" + slot + R"(": {")" + tpl + R"(": {"sprite": "sprite:tpl", "width": 10, "height": 10}})";
        }
    std::string anims;
    // Each animation is a lone rotate track on the root that stays at 0, enough for the name to be
    // found and played without moving the figure. The raw string begins with the quote that closes
    // the name.
    for (const char* a : {"stand01", "society01", "move01", "move05", "move03", "move04", "move02", "jump03", "jump02"})
        anims += std::string(anims.empty() ? "" : ", ") + "\"" + a + R"(": {"bones": {"root": {"rotate": [[0, 0], [1, 0]]}}})";
    return R"({"bones": [{"name": "root"}], "slots": [)" + slots + R"(], "skins": [{"name": "default", "attachments": {)" +
           skin + R"(}}], "animations": {)" + anims + "}}";
}

class PetTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        sheet = Solid("cat001", 64, 64, {200, 200, 200, 255});
        sprites["body"] = std::make_shared<engine::Sprite>("body", sheet, engine::Rect(0, 0, 40, 40));
        sprites["tpl"] = std::make_shared<engine::Sprite>("tpl", sheet, engine::Rect(48, 48, 10, 10));
        // Serves the "sprite:body" and "sprite:tpl" references of the JSON, so the sprites map
        // must be filled before FromJson runs. It is a member rather than a local because the
        // asset is given its address.
        resolver = [this](std::string_view kind, std::string_view name) -> engine::AssetPtr {
            if (kind != "sprite") return nullptr;
            auto it = sprites.find(std::string(name));
            return it == sprites.end() ? nullptr : it->second;
        };
        std::string error;
        asset = engine::SkeletonDataAsset::FromJson("cat001_SkeletonData", FixtureSkeleton(), &resolver, &error);
        ASSERT_TRUE(asset) << error;
        // Accessory icons: file name + suffix, each its own colour.
        int k = 0;
        for (const char* file : {"hat_red", "hat_straw"})
            for (const char* sfx : {"_1_3", "_2_2", "_2_3", "_2_0", "_2_1", "_1_1", "_1_2", "_1_0"}) {
                const std::string n = std::string(file) + sfx;
                // The red value 20 * k sets the icons apart. From k = 13 it passes 255 and wraps
                // to 4, 24 and 44, which none of the earlier multiples of 20 uses, so all 16
                // colours stay distinct.
                icons[n] = std::make_shared<engine::Sprite>(n, Solid(n, 12, 12, {uint8_t(20 * k++), 0, 0, 255}),
                                                            engine::Rect(0, 0, 12, 12));
            }
        pet.m_ID = 1;
        pet.m_Skin = 500;
        pet.m_IsShow = true;
    }
    // A figure element with its skeleton, reading the fixture data and icons.
    CatGraphic* MakeGraphic(engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create("cat", parent);
        go->AddComponent<engine::SkeletonGraphic>();
        auto* g = go->AddComponent<CatGraphic>();
        // Answers within the call itself, with no frame in between. A request for another name is
        // counted in dataRequests but never called back, so to the figure it looks like a load
        // that does not finish.
        g->SetDataRequest([this](const std::string& name, std::function<void(std::shared_ptr<engine::DataAsset>)> cb) {
            ++dataRequests;
            if (name == "cat001_SkeletonData") cb(asset);
        });
        g->SetIconFetch([this](const std::string& n) -> std::shared_ptr<engine::Sprite> {
            auto it = icons.find(n);
            return it == icons.end() ? nullptr : it->second;
        });
        return g;
    }
    // The "cat_graphic" instance: a camera and the figure under "canvas/cat".
    engine::GameObject* MakeFigure() {
        auto* root = engine::GameObject::Create("cat_graphic");
        engine::GameObject::Create("camera", root)->AddComponent<engine::Camera>();
        auto* canvas = engine::GameObject::Create("canvas", root);
        MakeGraphic(canvas);
        return root;
    }
    // Gives an empty string both for an unknown slot and for a slot that shows nothing. The
    // skeleton must already be loaded, as it is used without a check.
    std::string SlotShows(CatGraphic* g, const std::string& slot) {
        auto* s = g->Figure()->Skeleton()->FindSlot(slot);
        return s && s->attachment() ? s->attachment()->name() : "";
    }

    std::shared_ptr<engine::Texture2D> sheet;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites, icons;
    engine::AssetResolver resolver;
    std::shared_ptr<engine::SkeletonDataAsset> asset;
    ZyDB::PetData pet;
    int dataRequests = 0;
};

}  // namespace pettest
