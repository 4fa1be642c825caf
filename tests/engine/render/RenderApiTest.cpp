// The drawing API's contracts: materials and shared stencil materials, meshes
// of graphics, cameras' projections, read-back, and the canvas lists.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/DeviceSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextGenerator.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

class RenderApiTest : public RenderTest {};

TEST_F(RenderApiTest, MaterialsKeepNamedPropertiesAndTheirStencilInTheStencilProperties) {
    // Reading a property that was never set gives a default (white, scale 1) and does not create
    // it; the first setter does, even one that only sets the offset.
    Material m("fx", "Particles/Additive");
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.GetColor("_TintColor"), Color::white());
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{1, 1}));
    m.SetTextureOffset("_MainTex", {0.25f, 0});
    m.SetFloat("_CutOff", 0.75f);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.25f, 0}));
    EXPECT_FLOAT_EQ(m.GetFloat("_CutOff"), 0.75f);
    // The stencil state has no separate setter here: writing the integer properties is what
    // changes stencil(), so the two views cannot be set apart.
    m.SetInt("_StencilComp", static_cast<int>(CompareFunction::NotEqual));
    m.SetInt("_Stencil", 3);
    EXPECT_EQ(m.stencil().compare, CompareFunction::NotEqual);
    EXPECT_EQ(m.stencil().reference, 3);
    EXPECT_TRUE(m.stencil().UsesStencil());
    Material copy(m);
    EXPECT_EQ(copy.shader(), "Particles/Additive");
    EXPECT_EQ(copy.stencil(), m.stencil());

    auto base = std::make_shared<Material>("base");
    auto a = StencilMaterial::Add(base, 2, StencilOp::Keep, CompareFunction::NotEqual, ColorWriteMask::All, 3, 0);
    // The same arguments as above give back the same material and count as a second use, so it
    // takes two Remove calls to let it go.
    auto b = StencilMaterial::Add(base, 2, StencilOp::Keep, CompareFunction::NotEqual, ColorWriteMask::All, 3, 0);
    auto other = StencilMaterial::Add(base, 1, StencilOp::Replace, CompareFunction::Always, 0);
    EXPECT_EQ(a, b);  // one shared material per state
    EXPECT_NE(a, other);
    EXPECT_EQ(a->stencil().readMask, 3);
    EXPECT_EQ(a->stencil().writeMask, 0);
    EXPECT_EQ(other->stencil().colorMask, 0);
    const size_t before = StencilMaterial::Count();
    StencilMaterial::Remove(a);
    EXPECT_EQ(StencilMaterial::Count(), before);  // b still uses it
    StencilMaterial::Remove(b);
    StencilMaterial::Remove(other);
    // Three removals but two entries fewer, because a and b were one entry.
    EXPECT_EQ(StencilMaterial::Count(), before - 2);
}

TEST_F(RenderApiTest, GraphicsFillTheirMeshesAndEffectsAddCopiesUnderThem) {
    Canvas* c = MakeCanvas("canvas");
    auto* img = MakeGraphic("img", c->gameObject(), {0, 0}, {100, 50}, Color::red());
    VertexHelper vh;
    img->PopulateMesh(vh);
    // A 100x50 rect around its centre runs from -50 to 50 and from -25 to 25. Vertex 0 is the
    // bottom-left corner and vertex 2 the top-right.
    ASSERT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    EXPECT_EQ(vh.vertices()[0].position, (Vector3{-50, -25, 0}));
    EXPECT_EQ(vh.vertices()[2].position, (Vector3{50, 25, 0}));
    EXPECT_EQ(vh.vertices()[0].color, Color32(255, 0, 0, 255));

    img->SetSprite(FrameSprite());
    img->SetType(Image::Type::Sliced);
    img->PopulateMesh(vh);
    // Nine patches of four vertices. The helper is reused without clearing it, so PopulateMesh
    // must start afresh: appending would give 40 rather than 36.
    EXPECT_EQ(vh.currentVertCount(), 9 * 4);
    img->SetFillCenter(false);
    img->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 8 * 4);

    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        int triangles;
    } cases[] = {
        {Image::FillMethod::Radial360, 2, 1.0f, 5},   // the centre fanned to the rim through four corners
        {Image::FillMethod::Radial360, 2, 0.125f, 1},  // the top to the top-right corner
        {Image::FillMethod::Radial90, 0, 0.5f, 1},
        {Image::FillMethod::Horizontal, 0, 0.5f, 2},
        {Image::FillMethod::Vertical, 1, 0.0f, 0},
    };
    img->SetType(Image::Type::Filled);
    // Triangles are counted rather than vertices, as three indices each. Half a horizontal fill is
    // still one quad, so 2, while an amount of 0 must leave no geometry at all.
    for (const Case& k : cases) {
        img->SetFillMethod(k.method);
        img->SetFillOrigin(k.origin);
        img->SetFillAmount(k.amount);
        img->PopulateMesh(vh);
        EXPECT_EQ(vh.currentIndexCount() / 3, k.triangles) << static_cast<int>(k.method) << " " << k.amount;
    }

    img->SetType(Image::Type::Simple);
    auto* shadow = img->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({3, -3});
    img->PopulateMesh(vh);
    // The originals keep vertices 0 to 3 and the shadow's copies are 4 to 7, so vertex 4 is vertex
    // 0 moved by the effect distance.
    ASSERT_EQ(vh.currentVertCount(), 8);
    // The copy's triangles come first: drawn under the original.
    EXPECT_GE(vh.indices()[0], 4);
    EXPECT_EQ(vh.vertices()[4].position.x, vh.vertices()[0].position.x + 3);
    // With the shadow still on, its copies would add to the outline's. Alone, the outline makes
    // four copies beside the original: 4 * 5 = 20 vertices.
    shadow->SetEnabled(false);
    img->gameObject()->AddComponent<Outline>();
    img->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 4 * 5);
}

TEST_F(RenderApiTest, CamerasProjectWorldPointsToTheScreenAndBack) {
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    go->transform()->SetPosition({0, 0, -10});
    // Perspective: the point ahead lands in the middle, at its distance.
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    // The screen is 360x640, so its middle is (180, 320). The z result is the distance from the
    // camera at -10 to the point at 0, not a normalised depth.
    EXPECT_NEAR(s.x, 180, 1e-3);
    EXPECT_NEAR(s.y, 320, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // At 60 degrees the top edge is tan(30) * distance up.
    s = cam->WorldToScreenPoint({0, std::tan(30 * Mathf::Deg2Rad) * 10, 0});
    EXPECT_NEAR(s.y, 640, 1e-2);
    // The third component is the distance ahead of the camera; without it a screen point would
    // stand for a whole line in the world.
    const Vector3 back = cam->ScreenToWorldPoint({90, 500, 10});
    const Vector3 again = cam->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 90, 1e-2);
    EXPECT_NEAR(again.y, 500, 1e-2);
    const Ray r = cam->ScreenPointToRay({180, 320, 0});
    EXPECT_NEAR(r.direction.z, 1, 1e-5);
    // Rays start on the near plane, not at the camera's own position.
    EXPECT_NEAR(r.origin.z, -10 + cam->nearClipPlane(), 1e-4);

    // Orthographic, turned to look down: forward is world down, up is world forward.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    EXPECT_NEAR(cam->forward().y, -1, 1e-5);
    EXPECT_NEAR(cam->up().z, 1, 1e-5);
    // The camera sits at z -10, so z -5 is 5 up the view, exactly the orthographic size. The y of
    // -3 is only depth and does not move the point on screen.
    s = cam->WorldToScreenPoint({0, -3, -5});  // 5 up the view (world z), the top edge
    EXPECT_NEAR(s.y, 640, 1e-2);
    // A target texture sets the pixel rect.
    cam->SetTargetTexture(std::make_shared<RenderTexture>(64, 32, 0));
    EXPECT_EQ(cam->pixelWidth(), 64);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(RenderApiTest, ReadPixelsCopiesTheFrameFromTheBottomLeftIntoATextureThatEncodes) {
    Canvas* c = MakeCanvas("canvas");
    MakeGraphic("bg", c->gameObject(), {0, 0}, {360, 640}, Color::blue());
    // The canvas centre is (180, 320), so this centre lands on (10, 10) and the square covers 0 to
    // 20 both ways.
    MakeGraphic("corner", c->gameObject(), {-170, -310}, {20, 20}, Color::red());  // bottom-left 20x20
    Frames(1);
    // Taken after the frame has run, so the one extra draw counted below can only come from
    // ReadPixels.
    const uint64_t drawn = FrameRenderer::framesDrawn();
    Texture2D shot("shot", 40, 40);
    shot.ReadPixels({0, 0, 40, 40}, 0, 0);
    EXPECT_EQ(FrameRenderer::framesDrawn(), drawn + 1);  // drawn once for the read-back
    // Rows are kept from the top: the red square is the texture's bottom-left.
    EXPECT_EQ(shot.GetPixel(5, 35), Color32(255, 0, 0, 255));
    // Row 5 from the top is 34 rows above the bottom, clear of the red square.
    EXPECT_EQ(shot.GetPixel(35, 5), Color32(0, 0, 255, 255));
    // Outside the frame reads as transparent.
    shot.ReadPixels({-10, 0, 10, 10}, 0, 0);
    // The ten columns read lie wholly left of the frame. This texel was red after the first read,
    // so outside pixels are written as transparent and not skipped.
    EXPECT_EQ(shot.GetPixel(0, 39), Color32(0, 0, 0, 0));
    const auto png = shot.EncodeToPNG();
    auto decoded = Texture2D::FromPNG("again", png.data(), png.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels(), shot.pixels());
    // The same engine frame is not drawn twice.
    shot.ReadPixels({0, 0, 40, 40}, 0, 0);
    // No frame has run since the first read, so the picture drawn then is used again.
    EXPECT_EQ(FrameRenderer::framesDrawn(), drawn + 1);
}

TEST_F(RenderApiTest, CanvasListsAreRebuiltOnlyWhenTheTreeChangesAndHiddenCanvasesAreNotWalked) {
    Canvas* shown = MakeCanvas("shown");
    auto* a = MakeGraphic("a", shown->gameObject(), {0, 0}, {50, 50});
    Canvas* hidden = MakeCanvas("hidden", 1);
    for (int i = 0; i < 20; ++i) MakeGraphic("h" + std::to_string(i), hidden->gameObject(), {0, 0}, {50, 50});
    hidden->SetEnabled(false);
    UISystem& ui = UISystem::Get();
    std::vector<DrawItem> items;
    ui.BuildDrawList(items);
    // The count is taken after the first build, which has to walk the trees; from here on it
    // should stand still.
    const uint64_t builds = ui.listBuilds();
    ASSERT_EQ(ui.ListOf(shown).size(), 2u);  // the canvas and its graphic
    for (int i = 0; i < 5; ++i) {
        ui.BuildDrawList(items);
        std::vector<RaycastResult> hits;
        ui.Raycast({180, 320}, hits);
        // The point lies under all twenty hidden graphics as well, so a single hit shows that the
        // disabled canvas is left out of raycasts too.
        ASSERT_EQ(hits.size(), 1u);
    }
    EXPECT_EQ(ui.listBuilds(), builds);  // nothing changed: no walk of the trees
    EXPECT_EQ(items.size(), 1u);
    a->gameObject()->SetActive(false);
    ui.BuildDrawList(items);
    EXPECT_TRUE(items.empty());
    a->gameObject()->SetActive(true);
    // The new graphic is a child of a, so destroying a below must take both out of the list.
    MakeGraphic("b", a->gameObject(), {0, 0}, {10, 10});
    ui.BuildDrawList(items);
    EXPECT_EQ(items.size(), 2u);
    Destroy(a->gameObject());
    // No frame runs between Destroy and this build, so the destroyed graphics must already be gone
    // from the list.
    ui.BuildDrawList(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(RenderApiTest, AMissingFontIsAClearErrorAndTextDrawsNothing) {
    engine::DeviceSettings::Set("render.fonts", m_Dir / "none.ttf");
    // The font state is shared and outlives a test. Reset comes after the setting so that the next
    // use searches again with the new path.
    TextGenerator::Reset();
    Canvas* c = MakeCanvas("canvas");
    auto* t = MakeGraphic<UIText>("t", c->gameObject(), {0, 0}, {200, 40});
    t->SetText("文字");
    VertexHelper vh;
    t->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "no font found (searched " + (m_Dir / "none.ttf")));
    // The setting is removed before the reset, in the same order as above, so the search finds the
    // usual fonts again. The same text object then fills its mesh without being set anew, four
    // vertices to a glyph.
    engine::DeviceSettings::Remove("render.fonts");
    TextGenerator::Reset();
    EXPECT_TRUE(TextGenerator::HasFont());
    t->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 8);  // two glyphs
}

}  // namespace
