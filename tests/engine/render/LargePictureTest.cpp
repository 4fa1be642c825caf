// Pictures about as large as the screen, at phone sizes: every pixel shows the
// picture's own colours (the rasteriser's sums must not run out of range).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/ui/Mask.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

class LargePictureTest : public RenderTest {};

// 8x8 blocks of colour: red by column, green by row from the top.
Color32 BlockColour(int bx, int by) {
    return Color32(static_cast<uint8_t>(bx * 255 / 7), static_cast<uint8_t>(by * 255 / 7), 128, 255);
}

struct Case {
    int screenW, screenH, texW, texH;
    float angle;  // degrees: a quarter turn takes the rasteriser's triangle path
    bool masked;  // under a mask: drawn through the scratch surface
};

TEST_F(LargePictureTest, FullScreenPicturesKeepTheirColoursOnEveryPixel) {
    const Case cases[] = {
        {720, 1280, 720, 1280, 0, false},   {1080, 1920, 1080, 1920, 0, false},
        {1080, 1920, 1080, 1920, 180, false}, {1080, 1920, 2048, 2048, 90, false},
        {720, 1280, 720, 1280, 90, false},
        {1080, 1920, 1080, 1920, 0, true},  {720, 1280, 1024, 2048, 180, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.screenW << "x" << k.screenH << " picture " << k.texW << "x" << k.texH
                                        << " turned " << k.angle << (k.masked ? " masked" : ""));
        FrameRenderer::Reset();
        Screen::SetResolution(k.screenW, k.screenH);
        Canvas* c = MakeCanvas("canvas");
        GameObject* parent = c->gameObject();
        if (k.masked) {
            auto* m = MakeGraphic("mask", parent, {0, 0}, {static_cast<float>(k.screenW), static_cast<float>(k.screenH)});
            m->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
            parent = m->gameObject();
        }
        auto tex = Picture("big", k.texW, k.texH,
                           [&](int x, int y) { return BlockColour(x * 8 / k.texW, y * 8 / k.texH); });
        // Turned a quarter, the picture lies across and still covers the screen.
        const bool across = k.angle == 90;
        const float iw = static_cast<float>(across ? k.screenH : k.screenW);
        const float ih = static_cast<float>(across ? k.screenW : k.screenH);
        auto* img = MakeGraphic("picture", parent, {0, 0}, {iw, ih});
        img->SetSprite(std::make_shared<Sprite>("big", tex, Rect(0, 0, static_cast<float>(k.texW),
                                                                  static_cast<float>(k.texH))));
        img->rectTransform()->SetLocalEulerAngles({0, 0, k.angle});
        Frames(1);
        const Texture2D& f = FrameRenderer::DrawFrame();
        ASSERT_EQ(f.width(), k.screenW);
        // The screen pixel under each block's middle (rows from the top, turned as drawn)
        // shows that block.
        const float rad = k.angle * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        int wrong = 0;
        for (int by = 0; by < 8; ++by)
            for (int bx = 0; bx < 8; ++bx) {
                const Color32 want = BlockColour(bx, by);
                const float lx = (bx + 0.5f) * iw / 8 - iw / 2, ly = ih / 2 - (by + 0.5f) * ih / 8;
                const int x = static_cast<int>(k.screenW / 2.0f + lx * cs - ly * sn);
                const int y = static_cast<int>(k.screenH / 2.0f - (lx * sn + ly * cs));
                const Color32 got = f.GetPixel(x, y);
                if (std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 || got.b != 128) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        // Nothing but the picture's colours anywhere on the screen where it covers it.
        int stray = 0;
        for (int y = 0; y < f.height(); y += 7)
            for (int x = 0; x < f.width(); x += 5) {
                const Color32 p = f.GetPixel(x, y);
                bool r = false, g = false;
                for (int i = 0; i < 8; ++i) {
                    r = r || std::abs(p.r - i * 255 / 7) <= 2;
                    g = g || std::abs(p.g - i * 255 / 7) <= 2;
                }
                const bool inPicture = r && g && p.b == 128 && p.a == 255;
                if (!inPicture) ++stray;
            }
        EXPECT_EQ(stray, 0);
        DestroyImmediate(c->gameObject());
    }
}

}  // namespace
