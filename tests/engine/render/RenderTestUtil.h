/*
 * Gives drawing tests a fixed 360 by 640 screen, quick ways to build UI objects and pictures, and
 * a comparison of the drawn frame with a stored image. A test derives from the fixture, makes a
 * canvas, then hangs rects and graphics under that canvas's game object. ExpectLooksLike calls
 * Frames(1) before it draws, while PixelAt draws things as they stand, so a test that changes the
 * scene calls Frames itself before it reads pixels. The frame renderer is static state shared by
 * the tests, and is therefore reset on both sides of each one.
 */
#pragma once
// Builders for drawing tests: a small screen, canvases and rects, and pictures
// made in code (no asset files).
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/TestSupport.h"

namespace rendertest {

using namespace engine;

inline Canvas* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return c;
}

inline RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

template <class G = Image>
G* MakeGraphic(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color c = Color::white()) {
    auto* g = MakeRect(name, parent, pos, size)->gameObject()->template AddComponent<G>();
    g->SetColor(c);
    return g;
}

// A texture filled by f(x, y) with rows from the top.
template <class F>
std::shared_ptr<Texture2D> Picture(const std::string& name, int w, int h, F f) {
    auto t = std::make_shared<Texture2D>(name, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, f(x, y));
    t->Apply();
    return t;
}

// A 32x32 frame: a dark 8-pixel border with light corners, a light middle.
inline std::shared_ptr<Sprite> FrameSprite() {
    auto t = Picture("frame", 32, 32, [](int x, int y) {
        const bool edge = x < 8 || y < 8 || x >= 24 || y >= 24;
        // A corner lies in the border both ways, and is tested first because it also counts as
        // edge: (3, 3) is a corner, (3, 16) only an edge, (16, 16) the middle.
        const bool corner = (x < 8 || x >= 24) && (y < 8 || y >= 24);
        if (corner) return Color32(240, 160, 40, 255);
        return edge ? Color32(40, 60, 160, 255) : Color32(230, 230, 250, 255);
    });
    // The four 8s at the end match the border painted above; change both together.
    return std::make_shared<Sprite>("frame", t, Rect(0, 0, 32, 32), Vector2{0.5f, 0.5f}, Vector4(8, 8, 8, 8));
}

// A filled circle on transparency.
inline std::shared_ptr<Sprite> CircleSprite(int size = 64) {
    auto t = Picture("circle", size, size, [size](int x, int y) {
        // Distances run from pixel centres, hence the half. With size 64, r is 32 and dx goes from
        // -31.5 to 31.5, so the circle is symmetric; the corner pixel gives 1984.5, above 1024,
        // and stays clear.
        const float r = size / 2.0f, dx = x + 0.5f - r, dy = y + 0.5f - r;
        return dx * dx + dy * dy <= r * r ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 0);
    });
    return std::make_shared<Sprite>("circle", t, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
}

class RenderTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUITypes();
        Screen::SetResolution(360, 640);
        FrameRenderer::Reset();
    }
    void TearDown() override {
        FrameRenderer::Reset();
        EngineTest::TearDown();
    }
    // Draws the frame and compares it with tests/engine/render/reference/<name>.png.
    void ExpectLooksLike(const std::string& name) {
        Frames(1);
        const Texture2D& f = FrameRenderer::DrawFrame();
        auto m = zytest::MatchReference(f, zytest::SourceDir() + "/tests/engine/render/reference/" + name + ".png");
        EXPECT_TRUE(m.ok) << name << ": " << m.message;
    }
    static Color32 PixelAt(int x, int yFromBottom) {
        const Texture2D& f = FrameRenderer::DrawFrame();
        // Rows count from the top, so the row is flipped: in a frame 640 high, 0 from the bottom
        // reads row 639.
        return f.GetPixel(x, f.height() - 1 - yFromBottom);
    }
};

}  // namespace rendertest
