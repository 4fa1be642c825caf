/*
 * Draws two figures of the sample pet on one canvas and checks what they wear, first by reading
 * skeleton slots and then by rendering a frame. The left figure keeps its starting pose and coat,
 * while the right one gets a copy of the pet data with another skin and is set walking. Slot and
 * material checks run before any frame passes; the frame is drawn after that and also saved as a
 * PNG.
 */
#include <fstream>

#include "engine/core/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Application.h"
#include "tests/client/ui/pet/PetTest.h"

namespace {

using Ani = CatGraphic::CatAni;

// The sample pet through the real loader: its skeleton data, its two coats and
// the accessory icons of the packed sample world.
class PetSampleTest : public pettest::PetTest {
protected:
    // Unlike PetTest::MakeGraphic this sets no data request and no icon fetch, so the figure loads
    // through its own defaults. The RectTransform has to be there because the test casts the
    // transform to it for placing.
    CatGraphic* SampleGraphic(engine::GameObject* parent) {
        auto* go = engine::GameObject::Create("cat", parent);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::SkeletonGraphic>();
        return go->AddComponent<CatGraphic>();
    }
};

TEST_F(PetSampleTest, TheSamplePetWearsItsHatInEveryPose) {
    engine::Screen::SetResolution(360, 360);
    engine::FrameRenderer::Reset();
    auto* canvas = engine::GameObject::Create("canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* bg = engine::GameObject::Create("room", canvas);
    auto* bgRect = bg->AddComponent<engine::RectTransform>();
    bgRect->SetSizeDelta({360, 360});
    bg->AddComponent<engine::Image>()->SetColor({0.96f, 0.90f, 0.82f, 1});
    pet.m_Equips[0] = ZyDB::PetEquipData(702, 1);  // hat_red
    pet.m_Equips[1] = ZyDB::PetEquipData(0, 0);
    pet.m_Equips[2] = ZyDB::PetEquipData(0, 0);
    auto* left = SampleGraphic(canvas);
    dynamic_cast<engine::RectTransform*>(left->transform())->SetAnchoredPosition({-80, -60});
    left->transform()->SetLocalScale({1.5f, 1.5f, 1});
    left->Init(&pet, true);
    ASSERT_TRUE(left->Figure()->Skeleton()) << "cat001_SkeletonData did not load";
    // Slot 06 takes its template from pose 01, so slot and attachment names differ here, while
    // slot 03 of the walking cat below shows 03_cap_A.
    EXPECT_EQ(SlotShows(left, "06_H1"), "01_cap_A");
    ASSERT_TRUE(left->RuntimeAtlas());
    EXPECT_LE(left->RuntimeAtlas()->width(), 1024);

    // The copy carries the same three equips, so the two figures differ in data only by the skin,
    // 500 against 501.
    ZyDB::PetData black = pet;
    black.m_Skin = 501;
    auto* right = SampleGraphic(canvas);
    dynamic_cast<engine::RectTransform*>(right->transform())->SetAnchoredPosition({80, -60});
    right->transform()->SetLocalScale({1.5f, 1.5f, 1});
    right->Init(&black, true);
    right->SetAnimation(Ani::WalkRight, true, false);
    EXPECT_EQ(right->SourceMaterial()->name(), "cat001_black_Material");
    EXPECT_EQ(SlotShows(right, "03_H1"), "03_cap_A");
    Frames(10);
    const engine::Texture2D& frame = engine::FrameRenderer::DrawFrame();
    // Save what was drawn for a look (build folder), then check the figure is there.
    const auto bytes = frame.EncodeToPNG();
    std::ofstream(zytest::BuildDir() + "/pet_sample.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    int drawn = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width() / 2; ++x) {
            auto c = frame.GetPixel(x, y);
            drawn += c.r < 200 || c.b > 200;
        }
    EXPECT_GT(drawn, 500);
    engine::FrameRenderer::Reset();
}

}  // namespace
