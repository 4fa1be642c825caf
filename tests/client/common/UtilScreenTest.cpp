/*
 * Checks the Util helpers that work on scene objects: fitting rects and the main camera to the
 * display shape, sizing sprites, scroll arrows, cloning and activating objects, colours and text
 * metrics. Most tests build a small object tree, sometimes set the screen resolution, call the
 * helper and read anchors, sizes or active flags back. Screen resolution, device settings and the
 * object tree are shared by the steps of a test, so the order of those steps matters.
 */
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class UtilScreenTest : public zytest::EngineTest {
protected:
    // A 720 x 1280 root with a stretched child "screen" whose top-right offset is (15, -4).
    RectTransform* Layout() {
        GameObject* root = GameObject::Create("ui_test");
        auto* r = root->AddComponent<RectTransform>();
        r->SetSizeDelta({720, 1280});
        GameObject* screen = GameObject::Create("screen", root);
        auto* s = screen->AddComponent<RectTransform>();
        s->SetAnchorMin({0, 0});
        s->SetAnchorMax({1, 1});
        s->SetSizeDelta({0, 0});
        // The odd offset makes the child differ from a plain full stretch, so the tests can tell
        // which parts of the rect a helper overwrites and which it keeps.
        s->SetOffsetMax({15, -4});
        return r;
    }
    engine::Camera* MainCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        // Camera::main() finds the camera by this tag; without it the helpers would act as if
        // there were no camera.
        go->SetTag("MainCamera");
        return go->AddComponent<engine::Camera>();
    }
};

TEST_F(UtilScreenTest, ScreenSizeOnDisplaysTallerThanTwoToOne) {
    struct Case {
        int w, h;
        bool fitted;
        float top;
    };
    // A fitted top is the height beyond 2:1, measured at a width of 720. For 1080 x 2340 that is
    // 2340 * 720 / 1080 = 1560, less 1440, so 120; for 1440 x 3200 it is 1600 less 1440, so 160.
    // Exactly 2:1, shorter and landscape displays keep their layout.
    for (const Case& c : {Case{1080, 2340, true, -120}, Case{1080, 2160, false, 0}, Case{1080, 1920, false, 0},
                          Case{1440, 3200, true, -160}, Case{2340, 1080, false, 0}}) {
        engine::Screen::SetResolution(c.w, c.h);
        RectTransform* root = Layout();
        auto* screen = dynamic_cast<RectTransform*>(root->Find("screen"));
        Util::SetScreenSize("screen", root);
        if (c.fitted) {
            EXPECT_EQ(screen->anchorMin(), (Vector2{0.5f, 0.0f})) << c.w << "x" << c.h;
            EXPECT_EQ(screen->anchorMax(), (Vector2{0.5f, 1.0f}));
            // The x offset is kept from Layout(), while y changes from -4 to the computed top.
            EXPECT_FLOAT_EQ(screen->offsetMax().x, 15.0f);
            EXPECT_FLOAT_EQ(screen->offsetMax().y, c.top);
        } else {
            EXPECT_EQ(screen->anchorMin(), (Vector2{0, 0})) << c.w << "x" << c.h;
            EXPECT_EQ(screen->anchorMax(), (Vector2{1, 1}));
            EXPECT_EQ(screen->offsetMax(), (Vector2{15, -4}));
        }
        engine::DestroyImmediate(root->gameObject());
    }
    engine::Screen::SetResolution(1080, 2340);
    m_Log->Clear();
    Util::SetScreenSize("missing", Layout());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Util.SetScreenSize: no rect at missing"));
}

TEST_F(UtilScreenTest, ScreenAspectOnLandscapeDisplaysOnly) {
    for (bool landscape : {false, true}) {
        engine::Screen::SetResolution(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
        RectTransform* root = Layout();
        Util::SetScreenAspect("screen", root, true);
        auto* screen = dynamic_cast<RectTransform*>(root->Find("screen"));
        if (landscape) {
            EXPECT_EQ(screen->anchorMin(), (Vector2{0.5f, 0.5f}));
            EXPECT_EQ(screen->anchorMax(), (Vector2{0.5f, 0.5f}));
            // Both anchors sit in the parent's centre, so the parent's size adds nothing and
            // sizeDelta equals the real size checked next.
            EXPECT_EQ(screen->sizeDelta(), (Vector2{720, 1280}));
            EXPECT_EQ(screen->rect().size(), (Vector2{720, 1280}));
        } else {
            EXPECT_EQ(screen->anchorMax(), (Vector2{1, 1}));
        }
        // The lookup by path after the loop searches for ui_test/screen anywhere, so a root left
        // over from a round could be found instead of the new one.
        engine::DestroyImmediate(root->gameObject());
    }
    RectTransform* root = Layout();
    // The display is still 1920 x 1080 from the last round, and with the flag false the rect gets
    // the same size as it did with true.
    Util::SetScreenAspect("ui_test/screen", nullptr, false);  // found anywhere by path
    EXPECT_EQ(dynamic_cast<RectTransform*>(root->Find("screen"))->sizeDelta(), (Vector2{720, 1280}));
}

TEST_F(UtilScreenTest, CameraShapeAndEffectViewport) {
    EXPECT_FALSE(Util::IsScreen21x9());  // no camera
    Util::SetEffectViewport(true);       // no camera: nothing
    engine::Camera* cam = MainCamera();

    engine::Screen::SetResolution(1080, 2340);
    EXPECT_TRUE(Util::IsScreen21x9());
    Util::SetEffectViewport(true);
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 2160);  // 1:2 from the bottom
    EXPECT_FLOAT_EQ(cam->rect().y, 0.0f);
    // A factor applied to the camera's current rect would cut 2160 down again, so the helper must
    // give the same result from an already reduced viewport.
    Util::SetEffectViewport(true);  // twice: the same
    EXPECT_EQ(cam->pixelHeight(), 2160);
    Util::SetEffectViewport(false);
    // Switching off restores the full viewport in normalised coordinates, whatever the screen
    // size.
    EXPECT_EQ(cam->rect(), (engine::Rect{0, 0, 1, 1}));

    engine::Screen::SetResolution(1080, 2160);
    EXPECT_FALSE(Util::IsScreen21x9());  // exactly 1:2

    engine::Screen::SetResolution(2340, 1080);
    // The same proportions turned to landscape do not count, yet SetEffectViewport still narrows
    // the camera there.
    EXPECT_FALSE(Util::IsScreen21x9());
    Util::SetEffectViewport(true);
    // The width is half the height of 1080, and the strip starts at (2340 - 540) / 2 = 900. The
    // half pixel of tolerance below allows for rounding in the normalised rect.
    EXPECT_EQ(cam->pixelWidth(), 540);  // a centred 1:2 strip
    EXPECT_EQ(cam->pixelHeight(), 1080);
    EXPECT_NEAR(cam->pixelRect().x, (2340 - 540) / 2.0f, 0.5f);
    Util::SetEffectViewport(true);
    EXPECT_EQ(cam->pixelWidth(), 540);

    // Removing the tag takes effect at once although the camera still exists.
    cam->gameObject()->SetTag("Untagged");
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(UtilScreenTest, StretchToFitParentKeepsTheSpriteProportions) {
    GameObject* parent = GameObject::Create("frame");
    parent->AddComponent<RectTransform>()->SetSizeDelta({300, 300});
    GameObject* pic = GameObject::Create("pic", parent);
    pic->AddComponent<RectTransform>();
    auto* image = pic->AddComponent<engine::Image>();
    const auto size = [&] { return pic->GetComponent<RectTransform>()->rect().size(); };
    Util::StretchToFitParent(image);  // no sprite: unchanged
    // With no sprite there are no proportions to keep, so the rect stays at the 100 x 100 it had
    // from the start.
    EXPECT_EQ(size(), (Vector2{100, 100}));
    image->SetSprite(std::make_shared<engine::Sprite>("wide", nullptr, engine::Rect{0, 0, 200, 100}));
    Util::StretchToFitParent(image);
    // The picture covers the parent instead of fitting inside it: the larger of 300 / 200 and 300
    // / 100 is 3, and 200 x 100 becomes 600 x 300. It may therefore stick out of the frame.
    EXPECT_EQ(size(), (Vector2{600, 300}));
    image->SetSprite(std::make_shared<engine::Sprite>("tall", nullptr, engine::Rect{0, 0, 100, 400}));
    Util::StretchToFitParent(image);
    // Here the width decides: 300 / 100 = 3 against 300 / 400, so 100 x 400 becomes 300 x 1200.
    EXPECT_EQ(size(), (Vector2{300, 1200}));
}

TEST_F(UtilScreenTest, ScrollArrowsFollowTheBars) {
    GameObject* view = GameObject::Create("scroll");
    view->AddComponent<RectTransform>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* bar = GameObject::Create("bar", view)->AddComponent<engine::Scrollbar>();
    scroll->SetVerticalScrollbar(bar);
    GameObject* top = GameObject::Create("top");
    GameObject* bottom = GameObject::Create("bottom");
    GameObject* left = GameObject::Create("left");
    left->SetActive(false);
    struct Case {
        float size, value;
        bool top, bottom;
    };
    // At bar size 0.9 nearly all the content is in view and both arrows are hidden. At size 0.5
    // the top arrow still shows at 0.8 but not at 0.9, near the upper end, and the bottom arrow
    // still shows at 0.2 but not at 0.1.
    for (const Case& c : {Case{0.9f, 0.5f, false, false}, Case{0.9f, 0.0f, false, false}, Case{0.5f, 0.5f, true, true},
                          Case{0.5f, 0.9f, false, true}, Case{0.5f, 0.1f, true, false}, Case{0.5f, 0.8f, true, true},
                          Case{0.5f, 0.2f, true, true}}) {
        bar->SetSize(c.size);
        bar->SetValueWithoutNotify(c.value);
        Util::ScrollRectHint(scroll, {}, top, bottom, left, nullptr);
        // The arrows keep their state from one case to the next, so the helper has to show them
        // again as well as hide them.
        EXPECT_EQ(top->activeSelf(), c.top) << c.size << "/" << c.value;
        EXPECT_EQ(bottom->activeSelf(), c.bottom) << c.size << "/" << c.value;
        EXPECT_FALSE(left->activeSelf());  // no horizontal bar: its arrows are left alone
    }
    Util::ScrollRectHint(scroll, {}, nullptr, nullptr, nullptr, nullptr);  // absent arrows are skipped
}

TEST_F(UtilScreenTest, SceneObjectChores) {
    GameObject* list = GameObject::Create("list");
    list->AddComponent<RectTransform>();
    GameObject* item = GameObject::Create("item", list);
    item->AddComponent<RectTransform>();
    item->AddComponent<engine::UIText>()->SetText("名字");
    // The scale of 2 and the inactive state are there to be undone: the copy must come out at
    // scale one and active.
    item->transform()->SetLocalScale({2, 2, 2});
    item->SetActive(false);
    GameObject* copy = Util::NewElement(item);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), list);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(item->activeSelf());  // the template is unchanged
    EXPECT_EQ(copy->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(copy->GetComponent<engine::UIText>()->text(), "名字");
    EXPECT_EQ(Util::NewElement(nullptr), nullptr);

    GameObject* deep = GameObject::Create("Badge", GameObject::Create("Row", GameObject::Create("Panel", list)));
    Util::SetActiveChild(list, "Panel/Row/Badge", false);
    EXPECT_FALSE(deep->activeSelf());
    Util::SetActiveChild(list, "Badge", true);  // not a path below the list: nothing
    EXPECT_FALSE(deep->activeSelf());
    // The recursive form also looks below the direct children, and it accepts a bare name or a
    // partial path such as Row/Badge. SetActiveChild needs the full path from the list.
    Util::SetActiveChildRecursive(list, "Badge", true);
    EXPECT_TRUE(deep->activeSelf());
    Util::SetActiveChildRecursive(list, "Row/Badge", false);
    EXPECT_FALSE(deep->activeSelf());
    Util::SetActiveChildRecursive(list, "Nothing", false);

    struct Host : engine::Behaviour {};
    struct Probe : engine::Image {
        std::vector<std::string> calls;
        void OnEnable() override { calls.push_back("on"); }
        void OnDisable() override { calls.push_back("off"); }
    };
    // The routine runs on another object than the graphic. It therefore goes on after the graphic
    // is destroyed and has to notice that by itself.
    auto* host = list->AddComponent<Host>();
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    // Only calls made by the routine may count, not those from adding the component.
    probe->calls.clear();
    host->StartRoutine(Util::FixedGraphicComponentShow(probe));
    EXPECT_TRUE(probe->calls.empty());  // waits a frame first
    Frames(1);
    // The graphic is switched off and on again within the same frame, and it ends up enabled.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"off", "on"}));
    EXPECT_TRUE(probe->enabled());
    Frames(2);
    EXPECT_EQ(probe->calls.size(), 2u);  // once only
    host->StartRoutine(Util::FixedGraphicComponentShow(probe));
    engine::DestroyImmediate(probe->gameObject());
    Frames(2);  // the graphic went meanwhile: nothing happens
}

TEST_F(UtilScreenTest, ColoursAndTextMetrics) {
    const engine::Color base{0, 0, 1, 1}, target{1, 0, 0, 1};
    struct Case {
        float time;
        bool isTarget;
    };
    // Only the fraction of the time counts: below 0.5 gives the target colour, from 0.5 on the
    // base. So 1.25 (0.25) shows the target and 1.75 (0.75) the base.
    for (const Case& c : {Case{1.25f, true}, Case{1.75f, false}, Case{-3.0f, true}, Case{0.0f, true}, Case{0.5f, false}})
        EXPECT_EQ(Util::TwinkleColor(c.time, base, target), c.isTarget ? target : base) << c.time;

    const engine::Color half = Util::HexColorToColor("#FF000080");
    // The fourth pair is alpha: hex 80 is 128 of 255. With only six digits alpha is 1.
    EXPECT_EQ(half, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(Util::HexColorToColor("FF0000"), (engine::Color{1, 0, 0, 1}));
    // The # signs are dropped wherever they stand, and lower-case digits are accepted.
    EXPECT_EQ(Util::HexColorToColor("##88ed#cf"), (engine::Color{0x88 / 255.0f, 0xED / 255.0f, 0xCF / 255.0f, 1}));
    // The seventh digit makes no full pair, so it is ignored and alpha stays 1.
    EXPECT_EQ(Util::HexColorToColor("9BDBD7F"), (engine::Color{0x9B / 255.0f, 0xDB / 255.0f, 0xD7 / 255.0f, 1}));
    m_Log->Clear();
    // Text that is no colour gives opaque black and an error that quotes it.
    EXPECT_EQ(Util::HexColorToColor("zz"), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Util.HexColorToColor: \"zz\" is no colour"));

    engine::DeviceSettings::Set("render.fonts", "none");  // fixed metrics: exact widths
    GameObject* label = GameObject::Create("label");
    label->AddComponent<RectTransform>()->SetSizeDelta({100, 30});
    auto* text = label->AddComponent<engine::UIText>();
    text->SetFontSize(20);
    text->SetText("ab偶像");
    // At font size 20 a Latin letter advances 10 and a Chinese character 20, 60 in all.
    EXPECT_FLOAT_EQ(Util::GetWidthOfWord(label), 10 + 10 + 20 + 20);
    text->SetText("ab\n偶像");
    EXPECT_FLOAT_EQ(Util::GetWidthOfWord(label), 60);  // every character's advance, summed over lines
    text->SetText("偶像偶像偶像");                       // 120 wide in a 100 rect: two lines
    // Five characters of 20 fill the 100 wide rect, so the sixth wraps; each line is 24 high at
    // font size 20.
    EXPECT_FLOAT_EQ(Util::GetHeightOfWord(label), 2 * 24.0f);
    EXPECT_EQ(Util::GetWidthOfWord(nullptr), 0.0f);
    // An object without a text element measures 0, as a null object does.
    EXPECT_EQ(Util::GetHeightOfWord(GameObject::Create("plain")), 0.0f);
}

}  // namespace
