/*
 * Checks that drawing from OnGUI is recorded as commands and then painted into the frame. A small
 * component is a registered handler only while it is enabled, so running a frame calls it and
 * fills the command list, and redrawing turns that list into pixels. The list is read after each
 * frame run, since it holds what that pass recorded.
 */
#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ImmediateGUI.h"
#include "engine/render/TextGenerator.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// A half-white cover over the left half and a label in the right half.
class Overlay : public Behaviour, public IGUIHandler {
public:
    bool label = true;
    void OnGUI() override {
        GUI::SetColor({1, 1, 1, 0.5f});
        GUI::DrawTexture({0, 0, Screen::width() * 0.5f, static_cast<float>(Screen::height())}, WhiteTexture());
        // The colour stays set for later calls, so without this the label would be drawn at half
        // alpha too.
        GUI::SetColor(Color::white());
        if (label) GUI::Label({Screen::width() * 0.5f, 100, Screen::width() * 0.5f, 80}, "GUI 文字");
    }

protected:
    // Registration follows the enabled state, which is why SetEnabled(false) in the test is enough
    // to empty the command list.
    void OnEnable() override { GUI::Register(this, this); }
    void OnDisable() override { GUI::Unregister(this); }
};

class ImmediateGUITest : public zytest::EngineTest {};

TEST_F(ImmediateGUITest, ThePassRecordsWhatHandlersDrawAndTheFrameShowsItOverEverything) {
    auto* overlay = GameObject::Create("overlay")->AddComponent<Overlay>();
    Frames(1);
    ASSERT_EQ(GUI::commands().size(), 2u);
    EXPECT_EQ(GUI::commands()[1].text, "GUI 文字");
    const Texture2D& frame = FrameRenderer::Redraw();
    const int w = frame.width(), h = frame.height();
    ASSERT_GT(w, 0);
    // The cleared frame is black: half white over it is mid grey.
    const Color32 left = frame.GetPixel(w / 4, h / 2);
    // Half of 255 is 127.5, with some room for rounding.
    EXPECT_NEAR(left.r, 128, 8);
    EXPECT_EQ(frame.GetPixel(w * 3 / 4, h / 2).r, 0) << "nothing on the right but the label";
    if (TextGenerator::HasFont()) {
        // The label's rect spans rows 100 to 179. This band is its mirror from the bottom edge,
        // and the sum below counts both.
        int lit = 0;
        for (int y = h - 180; y < h - 100; ++y)
            for (int x = w / 2; x < w; ++x) lit += frame.GetPixel(x, y).r > 128;
        // Rows of the read-back run top to bottom.
        int litTop = 0;
        for (int y = 100; y < 180; ++y)
            for (int x = w / 2; x < w; ++x) litTop += frame.GetPixel(x, y).r > 128;
        EXPECT_GT(lit + litTop, 20) << "the label's glyphs";
    }
    overlay->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(GUI::commands().empty()) << "a disabled handler draws nothing";
}

}  // namespace
