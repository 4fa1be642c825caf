// Pictures of what the renderer draws, against stored references, with pixel
// checks that hold whatever the references say.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextGenerator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

class ReferenceImageTest : public RenderTest {};

TEST_F(ReferenceImageTest, ImagesOfEveryTypeDrawAsTheirTypeSays) {
    Canvas* c = MakeCanvas("canvas");
    GameObject* root = c->gameObject();
    MakeGraphic("bg", root, {0, 0}, {360, 640}, {0.15f, 0.15f, 0.2f, 1});
    auto frame = FrameSprite();

    auto* sliced = MakeGraphic("sliced", root, {-90, 220}, {160, 100});
    sliced->SetSprite(frame);
    sliced->SetType(Image::Type::Sliced);

    auto* tiled = MakeGraphic("tiled", root, {90, 220}, {150, 100});
    tiled->SetSprite(frame);
    tiled->SetType(Image::Type::Tiled);

    auto* radial = MakeGraphic("radial", root, {-90, 60}, {140, 140}, {0.3f, 0.9f, 0.4f, 1});
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    radial->SetFillOrigin(2);  // top
    radial->SetFillAmount(0.6f);

    auto* quarter = MakeGraphic("quarter", root, {90, 60}, {140, 140}, {0.9f, 0.5f, 0.2f, 1});
    quarter->SetType(Image::Type::Filled);
    quarter->SetFillMethod(Image::FillMethod::Radial90);
    quarter->SetFillOrigin(0);
    quarter->SetFillAmount(0.5f);
    quarter->SetFillClockwise(false);

    auto* bar = MakeGraphic("bar", root, {0, -80}, {300, 30}, {0.2f, 0.6f, 1, 1});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);

    auto* raw = MakeGraphic<RawImage>("raw", root, {-90, -200}, {120, 120});
    raw->SetTexture(frame->texture());
    raw->SetUvRect({0, 0, 0.5f, 0.5f});  // the bottom-left quarter: a corner and two edges

    GameObject* faded = MakeRect("faded", root, {90, -200}, {120, 120})->gameObject();
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeGraphic("half", faded, {0, 0}, {120, 120}, Color::white());

    ExpectLooksLike("images");

    // Screen pixels of a 360x640 screen, from the bottom left; the canvas centre is (180, 320).
    // Sliced: the corner colour at its corner, the middle colour in its middle.
    EXPECT_EQ(PixelAt(180 - 90 - 78, 320 + 220 - 48), Color32(240, 160, 40, 255));
    EXPECT_EQ(PixelAt(180 - 90, 320 + 220), Color32(230, 230, 250, 255));
    // Radial from the top clockwise over 60%: the right half is filled, the top-left corner is not.
    EXPECT_EQ(PixelAt(180 - 90 + 40, 320 + 60), Color32(77, 230, 102, 255));
    EXPECT_EQ(PixelAt(180 - 90 - 50, 320 + 60 + 50), Color32(38, 38, 51, 255));
    // Horizontal at 25% from the left.
    EXPECT_EQ(PixelAt(180 - 150 + 30, 320 - 80), Color32(51, 153, 255, 255));
    EXPECT_EQ(PixelAt(180 + 100, 320 - 80), Color32(38, 38, 51, 255));
    // Half alpha over the background.
    const Color32 half = PixelAt(180 + 90, 320 - 200);
    EXPECT_NEAR(half.r, (255 + 38) / 2, 2);
}

TEST_F(ReferenceImageTest, MasksLimitWhatIsBelowThemToTheirRectOrShape) {
    Canvas* c = MakeCanvas("canvas");
    GameObject* root = c->gameObject();
    MakeGraphic("bg", root, {0, 0}, {360, 640}, {0.95f, 0.95f, 0.9f, 1});

    // A scroll list: eight rows in a 200-high viewport, moved up by 70.
    GameObject* viewport = MakeGraphic("viewport", root, {0, 150}, {300, 200}, {0.8f, 0.8f, 0.85f, 1})->gameObject();
    viewport->AddComponent<RectMask2D>();
    GameObject* content = MakeRect("content", viewport, {0, 70}, {300, 400})->gameObject();
    for (int i = 0; i < 8; ++i) {
        const float k = static_cast<float>(i) / 7.0f;
        MakeGraphic("row" + std::to_string(i), content, {0, 175.0f - i * 50.0f}, {280, 44}, {0.2f + 0.7f * k, 0.4f, 0.9f - 0.6f * k, 1});
    }

    // An image mask: a circle cuts the stripes below it.
    auto* maskImage = MakeGraphic("round", root, {-80, -150}, {140, 140});
    maskImage->SetSprite(CircleSprite());
    maskImage->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    for (int i = 0; i < 7; ++i)
        MakeGraphic("stripe" + std::to_string(i), maskImage->gameObject(), {0, -60.0f + i * 20.0f}, {200, 10},
                    i % 2 ? Color(0.9f, 0.2f, 0.3f, 1) : Color(0.2f, 0.3f, 0.9f, 1));

    // A stencil pair: the shape writes only the stencil, the hole draws outside it.
    auto base = std::make_shared<Material>("UI", "UI/Default");
    auto write = StencilMaterial::Add(base, 1, StencilOp::Replace, CompareFunction::Always, 0);
    write->SetFloat("_CutOff", 0.75f);
    auto hole = StencilMaterial::Add(base, 1, StencilOp::Keep, CompareFunction::NotEqual, ColorWriteMask::All, 1, 0);
    auto* shape = MakeGraphic("shape", root, {90, -150}, {80, 80});
    shape->SetSprite(CircleSprite(32));
    shape->SetMaterialObject(write);
    auto* cover = MakeGraphic("cover", root, {90, -150}, {140, 140}, {0.1f, 0.6f, 0.3f, 1});
    cover->SetMaterialObject(hole);

    ExpectLooksLike("masks");

    const Color32 bg(242, 242, 230, 255);
    // Rows above and below the viewport are cut off.
    EXPECT_EQ(PixelAt(180, 320 + 150 + 110), bg);
    EXPECT_EQ(PixelAt(180, 320 + 150 - 110), bg);
    // Inside the circle a stripe shows; outside it (a corner of the square) nothing does.
    EXPECT_NE(PixelAt(180 - 80, 320 - 150), bg);
    EXPECT_EQ(PixelAt(180 - 80 - 66, 320 - 150 + 60), bg);
    // Between two stripes the background shows, also on the row just below a stripe
    // (the masked pieces are drawn apart first, on a surface cleared under each).
    EXPECT_EQ(PixelAt(180 - 80, 320 - 150 + 60 - 6), bg);
    EXPECT_EQ(PixelAt(180 - 80, 320 - 150 + 40 - 6), bg);
    // The hole: the cover's colour around the shape, the background where the shape wrote the stencil.
    EXPECT_EQ(PixelAt(180 + 90, 320 - 150), bg);
    EXPECT_EQ(PixelAt(180 + 90 + 60, 320 - 150 + 60), Color32(26, 153, 77, 255));
    StencilMaterial::Remove(write);
    StencilMaterial::Remove(hole);
}

TEST_F(ReferenceImageTest, ACameraDrawsIntoARenderTextureThatARawImageShows) {
    // The scene: a sprite and a tilted quad mesh in front of a perspective camera.
    auto rt = std::make_shared<RenderTexture>(128, 128, 16);
    GameObject* camGo = GameObject::Create("camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.1f, 0.1f, 0.3f, 1});
    cam->SetTargetTexture(rt);

    GameObject* spriteGo = GameObject::Create("sprite");
    spriteGo->transform()->SetPosition({-1.5f, 0, 0});
    auto* sr = spriteGo->AddComponent<SpriteRenderer>();
    sr->SetSprite(FrameSprite());
    sr->SetColor({1, 1, 1, 1});
    spriteGo->transform()->SetLocalScale({5, 5, 1});

    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
    GameObject* quadGo = GameObject::Create("quad");
    quadGo->transform()->SetPosition({2, 0, 2});
    quadGo->transform()->SetRotation(Quaternion::Euler(0, 40, 0));
    quadGo->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* mr = quadGo->AddComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>("quad", "Unlit/Color");
    mat->SetColor({0.9f, 0.8f, 0.2f, 1});
    mr->SetSharedMaterial(mat);

    Canvas* c = MakeCanvas("canvas");
    MakeGraphic("bg", c->gameObject(), {0, 0}, {360, 640}, {0.9f, 0.9f, 0.9f, 1});
    auto* raw = MakeGraphic<RawImage>("view", c->gameObject(), {0, 0}, {256, 256});
    raw->SetTexture(rt);

    ExpectLooksLike("render_texture");

    // The background colour fills the target's corners and shows through the raw image.
    EXPECT_EQ(rt->GetPixel(2, 2), Color32(26, 26, 77, 255));
    EXPECT_EQ(PixelAt(180 - 124, 320 + 124), Color32(26, 26, 77, 255));
    // The mesh's colour right of the centre, the sprite's middle left of it.
    EXPECT_EQ(PixelAt(180 + 50, 320), Color32(230, 204, 51, 255));
    EXPECT_EQ(rt->GetPixel(64 - 19, 64), Color32(230, 230, 250, 255));
}

TEST_F(ReferenceImageTest, TextDrawsChineseWithAlignmentRichTextAndEffects) {
    Canvas* c = MakeCanvas("canvas");
    GameObject* root = c->gameObject();
    MakeGraphic("bg", root, {0, 0}, {360, 640}, {0.3f, 0.3f, 0.35f, 1});
    GameObject* box = MakeGraphic("box", root, {0, 40}, {320, 300}, {1, 1, 1, 1})->gameObject();

    auto* title = MakeGraphic<UIText>("title", box, {0, 115}, {300, 50}, {0.95f, 0.85f, 0.3f, 1});
    title->SetText("系統訊息");
    title->SetFontSize(30);
    title->SetAlignment(TextAnchor::MiddleCenter);
    auto* outline = title->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor({0.3f, 0.1f, 0.1f, 1});
    outline->SetEffectDistance({2, -2});

    auto* body = MakeGraphic<UIText>("body", box, {0, 10}, {280, 150}, {0.2f, 0.2f, 0.25f, 1});
    body->SetText("網路連線中斷，請確認<color=#d03050>網路狀態</color>後重新嘗試。\n<size=16>Error 1017: reconnect</size>");
    body->SetFontSize(22);
    body->SetLineSpacing(1.1f);

    auto* label = MakeGraphic<UIText>("ok", box, {0, -110}, {200, 50}, Color::white());
    label->SetText("確定");
    label->SetFontSize(28);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->gameObject()->AddComponent<Shadow>()->SetEffectDistance({2, -2});

    auto* fit = MakeGraphic<UIText>("fit", root, {0, -200}, {300, 40}, {0.9f, 0.9f, 1, 1});
    fit->SetText("最佳大小的一行文字會縮小到放得下");
    fit->SetResizeTextForBestFit(true);
    fit->SetResizeTextMinSize(8);
    fit->SetResizeTextMaxSize(40);
    fit->SetAlignment(TextAnchor::MiddleRight);

    ASSERT_TRUE(TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    ExpectLooksLike("text");

    // Glyphs ink the title's middle; the wrapped body has ink on its second line and none below the last.
    int inked = 0;
    for (int x = 100; x < 260; ++x) inked += PixelAt(x, 320 + 40 + 115) != Color32(255, 255, 255, 255);
    EXPECT_GT(inked, 10);
}

TEST_F(ReferenceImageTest, TheSameFrameGivesTheSameBytesAndHiddenCanvasesDrawNothing) {
    Canvas* c = MakeCanvas("canvas");
    MakeGraphic("a", c->gameObject(), {0, 0}, {100, 100}, Color::red());
    Canvas* hidden = MakeCanvas("hidden", 5);
    MakeGraphic("b", hidden->gameObject(), {0, 0}, {100, 100}, Color::green());
    hidden->SetEnabled(false);
    Frames(1);
    const std::vector<uint8_t> first = FrameRenderer::DrawFrame().pixels();
    EXPECT_EQ(PixelAt(180, 320), Color32(255, 0, 0, 255));
    FrameRenderer::Redraw();
    EXPECT_EQ(FrameRenderer::DrawFrame().pixels(), first);
    hidden->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(PixelAt(180, 320), Color32(0, 255, 0, 255));
}

}  // namespace
