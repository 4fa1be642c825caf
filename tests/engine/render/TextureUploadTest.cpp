// Frames drawn again with nothing changed upload no texture to the rasteriser;
// a change to a picture's pixels uploads that picture again.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "engine/render/TextGenerator.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

class TextureUploadTest : public RenderTest {};

TEST_F(TextureUploadTest, AFrameWithNothingChangedUploadsNoTexture) {
    ASSERT_TRUE(TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    // A camera drawing a sprite into a render texture, which a turned raw image shows;
    // a turned sprite and a turned text: what the rasteriser draws from uploaded copies.
    auto target = std::make_shared<RenderTexture>(64, 64, 16);
    GameObject* camGo = GameObject::Create("camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.1f, 0.1f, 0.3f, 1});
    cam->SetTargetTexture(target);
    GameObject* spriteGo = GameObject::Create("sprite");
    spriteGo->AddComponent<SpriteRenderer>()->SetSprite(FrameSprite());
    spriteGo->transform()->SetLocalScale({5, 5, 1});

    Canvas* c = MakeCanvas("canvas");
    MakeGraphic("bg", c->gameObject(), {0, 0}, {360, 640}, {0.9f, 0.9f, 0.9f, 1});
    auto* raw = MakeGraphic<RawImage>("view", c->gameObject(), {0, 150}, {128, 128});
    raw->SetTexture(target);
    raw->rectTransform()->SetLocalEulerAngles({0, 0, 20});
    auto* img = MakeGraphic("turned", c->gameObject(), {0, -50}, {100, 100});
    img->SetSprite(CircleSprite());
    img->rectTransform()->SetLocalEulerAngles({0, 0, 30});
    auto* text = MakeGraphic<UIText>("label", c->gameObject(), {0, -200}, {300, 60}, Color::black());
    text->SetFontSize(30);
    text->SetText("上傳 42%");
    text->rectTransform()->SetLocalEulerAngles({0, 0, 10});

    Frames(1);
    FrameRenderer::DrawFrame();
    const uint64_t first = detail::Surface::uploads();
    EXPECT_GE(first, 1u) << "nothing went through an uploaded copy: the test shows nothing";
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        FrameRenderer::DrawFrame();
        EXPECT_EQ(detail::Surface::uploads(), first) << "frame " << i << " uploaded an unchanged texture";
    }

    // New glyphs change the atlas, which is uploaded again.
    text->SetText("下載 17%");
    Frames(1);
    FrameRenderer::DrawFrame();
    const uint64_t changed = detail::Surface::uploads();
    EXPECT_GT(changed, first);
    Frames(1);
    FrameRenderer::DrawFrame();
    EXPECT_EQ(detail::Surface::uploads(), changed);
}

}  // namespace
