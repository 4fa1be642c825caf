// The window's accelerated renderer (OpenGL; Mesa's llvmpipe under a virtual
// X server) draws the same frames as the memory surface: each scene is drawn
// both ways and compared within a tolerance for texel rounding at the edges
// of scaled pictures and glyphs. A failing scene writes both pictures and the
// difference under test-output/.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/DeviceSettings.h"
#include "engine/render/AcceleratedTarget.h"
#include "engine/render/Material.h"
#include "engine/render/TextGenerator.h"
#include "engine/render/Window.h"
#include "engine/ui/Mask.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/VirtualDisplay.h"

using namespace rendertest;

namespace {

void Images(GameObject* root) {
    MakeGraphic("bg", root, {0, 0}, {360, 640}, {0.15f, 0.15f, 0.2f, 1});
    auto frame = FrameSprite();
    auto* sliced = MakeGraphic("sliced", root, {-90, 220}, {160, 100});
    sliced->SetSprite(frame);
    sliced->SetType(Image::Type::Sliced);
    auto* tiled = MakeGraphic("tiled", root, {90, 220}, {150, 100}, {1, 0.8f, 0.8f, 1});
    tiled->SetSprite(frame);
    tiled->SetType(Image::Type::Tiled);
    auto* radial = MakeGraphic("radial", root, {-90, 60}, {140, 140}, {0.3f, 0.9f, 0.4f, 1});
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    radial->SetFillAmount(0.6f);
    auto* circle = MakeGraphic("circle", root, {90, 60}, {150, 150}, {0.9f, 0.5f, 0.2f, 0.8f});
    circle->SetSprite(CircleSprite());
    // A small smooth picture stretched over much of the screen, as a background
    // often is. The memory surface enlarges as SDL's software stretch does, which
    // leaves out the picture's last row and column: a texel's worth of shift.
    auto* raw = MakeGraphic<RawImage>("raw", root, {0, -170}, {340, 250});
    raw->SetTexture(Picture("gradient", 9, 16, [](int x, int y) {
        return Color32(static_cast<uint8_t>(100 + x * 6), static_cast<uint8_t>(60 + y * 5), 120, 255);
    }));
    GameObject* faded = MakeRect("faded", root, {90, -250}, {120, 120})->gameObject();
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeGraphic("half", faded, {0, 0}, {120, 120}, Color::white());
}

void Masks(GameObject* root) {
    MakeGraphic("bg", root, {0, 0}, {360, 640}, {0.95f, 0.95f, 0.9f, 1});
    GameObject* viewport = MakeGraphic("viewport", root, {0, 150}, {300, 200}, {0.8f, 0.8f, 0.85f, 1})->gameObject();
    viewport->AddComponent<RectMask2D>();
    GameObject* content = MakeRect("content", viewport, {0, 70}, {300, 400})->gameObject();
    for (int i = 0; i < 8; ++i)
        MakeGraphic("row" + std::to_string(i), content, {0, 175.0f - i * 50.0f}, {280, 44},
                    {0.2f + 0.1f * i, 0.4f, 0.9f - 0.08f * i, 1});
    auto* maskImage = MakeGraphic("round", root, {-80, -150}, {140, 140});
    maskImage->SetSprite(CircleSprite());
    maskImage->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    for (int i = 0; i < 7; ++i)
        MakeGraphic("stripe" + std::to_string(i), maskImage->gameObject(), {0, -60.0f + i * 20.0f}, {200, 10},
                    i % 2 ? Color(0.9f, 0.2f, 0.3f, 0.7f) : Color(0.2f, 0.3f, 0.9f, 1));
}

void Stencil(GameObject* root) {
    MakeGraphic("bg", root, {0, 0}, {360, 640}, {0.2f, 0.25f, 0.3f, 1});
    auto base = std::make_shared<Material>("UI", "UI/Default");
    auto write = StencilMaterial::Add(base, 1, StencilOp::Replace, CompareFunction::Always, 0);
    write->SetFloat("_CutOff", 0.75f);
    auto hole = StencilMaterial::Add(base, 1, StencilOp::Keep, CompareFunction::NotEqual, ColorWriteMask::All, 1, 0);
    auto* shape = MakeGraphic("shape", root, {0, 0}, {120, 120});
    shape->SetSprite(CircleSprite(32));
    shape->SetMaterialObject(write);
    auto* cover = MakeGraphic("cover", root, {0, 0}, {240, 240}, {0.1f, 0.6f, 0.3f, 0.9f});
    cover->SetMaterialObject(hole);
}

void Text(GameObject* root) {
    MakeGraphic("bg", root, {0, 0}, {360, 640}, {0.3f, 0.3f, 0.35f, 1});
    GameObject* box = MakeGraphic("box", root, {0, 40}, {320, 300}, {1, 1, 1, 1})->gameObject();
    auto* title = MakeGraphic<UIText>("title", box, {0, 115}, {300, 50}, {0.95f, 0.85f, 0.3f, 1});
    title->SetText("系統訊息");
    title->SetFontSize(30);
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->gameObject()->AddComponent<Outline>()->SetEffectColor({0.3f, 0.1f, 0.1f, 1});
    auto* body = MakeGraphic<UIText>("body", box, {0, 10}, {280, 150}, {0.2f, 0.2f, 0.25f, 1});
    body->SetText("網路連線中斷，請確認<color=#d03050>網路狀態</color>後重新嘗試。\n<size=16>Error 1017</size>");
    body->SetFontSize(22);
}

// SDL's video on a virtual display, ended before the display is: a later
// test must not find SDL talking to a server that is gone.
struct VideoOn {
    explicit VideoOn(const zytest::VirtualDisplay& x) {
        setenv("DISPLAY", x.name().c_str(), 1);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // a display of an earlier test is gone
    }
    ~VideoOn() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

struct Scene {
    const char* name;
    std::function<void(GameObject*)> build;
};

const Scene kScenes[] = {{"images", Images}, {"masks", Masks}, {"stencil", Stencil}, {"text", Text}};

// Each scene drawn onto a window that shows the screen 1:1 (drawn straight
// onto it) and onto one shrunk to fit a small display (drawn into a texture).
struct Case {
    Scene scene;
    bool shrunk;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene.name << (c.shrunk ? " shrunk" : ""); }

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Scene& s : kScenes)
        for (const bool shrunk : {false, true}) out.push_back({s, shrunk});
    return out;
}

class AcceleratedFrameTest : public RenderTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        DeviceSettings::Remove("render");
        RenderTest::TearDown();
    }
};

TEST_P(AcceleratedFrameTest, DrawsTheSoftwareFrameWithinFilteringDifferences) {
    const Scene& scene = GetParam().scene;
    zytest::VirtualDisplay x(GetParam().shrunk ? "320x560x24" : "800x1400x24");
    if (!x.ok()) GTEST_SKIP() << "no display server could start (Xvfb, from the xvfb package)";
    VideoOn video(x);
    ASSERT_TRUE(TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";

    scene.build(MakeCanvas("canvas")->gameObject());
    DesktopWindow window;
    ASSERT_TRUE(window.Open("test"));
    ASSERT_TRUE(window.accelerated()) << "no OpenGL renderer on the virtual display (install libgl1-mesa-dri)";
    ASSERT_EQ(window.scale() < 1.0f, GetParam().shrunk);
    Frames(1);
    window.Present();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(window.DrawAcceleratedFrame(rgba, w, h));
    ASSERT_EQ(w, 360);
    ASSERT_EQ(h, 640);
    Texture2D accelerated("accelerated", w, h);
    accelerated.SetPixels32(rgba);
    const Texture2D& software = FrameRenderer::Redraw();
    // Not a blank frame: the scene's background covers the screen.
    EXPECT_NE(accelerated.GetPixel(5, 5), Color32(0, 0, 0, 255));
    const auto m = zytest::MatchPictures(accelerated, software, std::string("accelerated-") + scene.name + (GetParam().shrunk ? "-shrunk" : ""), 12, 0.002, 1);
    EXPECT_TRUE(m.ok) << scene.name << ": " << m.message;

    // Nothing changed: the next frame uploads no picture, and looks the same.
    const uint64_t uploads = detail::AcceleratedTarget::uploads();
    Frames(1);
    window.Present();
    EXPECT_EQ(detail::AcceleratedTarget::uploads(), uploads);
    std::vector<uint8_t> again;
    ASSERT_TRUE(window.DrawAcceleratedFrame(again, w, h));
    EXPECT_EQ(again, rgba);
}

INSTANTIATE_TEST_SUITE_P(Scenes, AcceleratedFrameTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(p.param.scene.name) + (p.param.shrunk ? "_shrunk" : "");
                         });

class WindowRendererTest : public RenderTest {};

TEST_F(WindowRendererTest, TheChoiceIsLoggedOnceAndTheSoftwareSettingKeepsTheMemorySurface) {
    zytest::VirtualDisplay x;
    if (!x.ok()) GTEST_SKIP() << "no display server could start (Xvfb, from the xvfb package)";
    VideoOn video(x);
    MakeGraphic("red", MakeCanvas("canvas")->gameObject(), {0, 0}, {100, 100}, Color::red());
    for (const bool software : {false, true}) {
        if (software) DeviceSettings::Set("render", "software");
        zytest::LogCapture log;
        DesktopWindow window;
        ASSERT_TRUE(window.Open("test"));
        EXPECT_EQ(window.accelerated(), !software);
        EXPECT_EQ(log.Count("renderer: "), 1u);
        EXPECT_TRUE(log.Contains(software ? "renderer: software" : "renderer: opengl"));
        const uint64_t drawn = FrameRenderer::framesDrawn();
        Frames(1);
        window.Present();
        EXPECT_EQ(FrameRenderer::framesDrawn(), drawn + 1);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_EQ(window.DrawAcceleratedFrame(rgba, w, h), !software);
        Frames(1);
        window.Present();
        EXPECT_EQ(log.Count("renderer: "), 1u);
    }
    DeviceSettings::Remove("render");
}

}  // namespace
