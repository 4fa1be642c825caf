/*
 * Builds a whole screen from a JSON template and checks that its widgets lay out, draw and answer
 * input as the data says. The fixture registers the UI types, the tween types and TestScreen by
 * name, because the template refers to components and handler methods by string. A queued click is
 * raycast to a widget, whose event calls a TestScreen method, and that method appends a word to a
 * list. The test reads the list to learn which handlers ran and in what order.
 */
#include <gtest/gtest.h>

#include "engine/template/Template.h"
#include "engine/template/TypeRegistry.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

// Records one entry per handler call, so a test can compare the order of the events as well as
// their number.
struct TestScreen : Behaviour {
    std::vector<std::string> calls;
    void OnOk() { calls.push_back("ok"); }
    // The template binds this with "dynamic": true, so the argument is the toggle's new value and
    // not a constant from the data.
    void OnMode(bool on) { calls.push_back(on ? "mode:on" : "mode:off"); }
    void Opened() { calls.push_back("opened"); }
    void Outside() { calls.push_back("outside"); }
};

class TemplateWidgetTest : public UITest {
protected:
    // The names have to be registered before a test parses and instantiates the template. The
    // strings given to Method are the ones the template's event entries use, so a rename must be
    // made in both places.
    void SetUp() override {
        UITest::SetUp();
        RegisterUITypes();
        RegisterTweenTypes();
        TypeRegistry::Register<TestScreen>("TestScreen")
            .Method("OnOk", &TestScreen::OnOk)
            .Method("OnMode", &TestScreen::OnMode)
            .Method("Opened", &TestScreen::Opened)
            .Method("Outside", &TestScreen::Outside);
    }
};

// A screen as the screen framework will load it: root canvas, scaler and raycaster.
const char* kScreen = R"({
  "name": "ui_test", "rect": {},
  "components": [
    {"type": "Canvas", "fields": {"m_SortingOrder": 4}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280],
                                        "m_MatchWidthOrHeight": 1}},
    {"type": "GraphicRaycaster"},
    {"type": "TestScreen"}],
  "children": [
    {"name": "space", "rect": {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
     "components": [{"type": "EmptyGraphic"},
       {"type": "EventTrigger", "fields": {
          "m_PointerDown": [{"target": "", "type": "TestScreen", "method": "Outside"}]}}]},
    {"name": "title", "rect": {"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1],
                               "m_SizeDelta": [0, 80], "m_AnchoredPosition": [0, -10]},
     "components": [{"type": "Text", "fields": {"m_Text": "<b>Hello</b>", "m_FontSize": 30,
                                                "m_Color": [1, 1, 0, 1], "m_RaycastTarget": false}}]},
    {"name": "btn_ok", "rect": {"m_SizeDelta": [200, 80], "m_AnchoredPosition": [0, -200]},
     "components": [
       {"type": "Image", "fields": {"m_Color": [0.2, 0.2, 0.2, 1]}},
       {"type": "Button", "fields": {"m_TargetGraphic": "btn_ok",
          "onClick": [{"target": "", "type": "TestScreen", "method": "OnOk"}]}}]},
    {"name": "tog_mode", "rect": {"m_SizeDelta": [80, 80], "m_AnchoredPosition": [0, 200]},
     "components": [
       {"type": "Image"},
       {"type": "Toggle", "fields": {"m_Graphic": "tog_mode/check",
          "onValueChanged": [{"target": "", "type": "TestScreen", "method": "OnMode", "dynamic": true}]}}],
     "children": [{"name": "check", "rect": {"m_SizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]},
    {"name": "tweener_open", "rect": {},
     "components": [{"type": "TweenScale", "enabled": false, "fields": {
        "m_From": [0, 0, 1], "m_To": [1, 1, 1], "m_Duration": 0.2,
        "onForwardEnd": [{"target": "", "type": "TestScreen", "method": "Opened"}]}}]}
  ]
})";

TEST_F(TemplateWidgetTest, TemplateOfWidgetsInstantiatesAndAnswersInput) {
    std::string error;
    auto tpl = Template::Parse("ui_test", kScreen, nullptr, &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* go = tpl->Instantiate();
    ASSERT_TRUE(go);
    auto* screen = go->GetComponent<TestScreen>();
    auto* canvas = go->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 4);
    // 1080 x 1920 matched on height against 1280: scale 1.5, canvas 720 x 1280.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 720, 1e-3f);

    auto* title = go->transform()->Find("title")->gameObject()->GetComponent<UIText>();
    EXPECT_EQ(title->text(), "<b>Hello</b>");
    // The title is anchored to both top corners with a size delta of 0 by 80: its width is the
    // parent's 720 plus 0, and its height is 80.
    EXPECT_EQ(title->rectTransform()->rect().size(), Vector2(720, 80));
    // "space" takes hits over the whole screen and draws nothing.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"title", "btn_ok", "tog_mode", "check"}));

    // The button's centre on screen: 200 canvas units below the centre, times 1.5.
    const Vector2 ok = Input::ScreenPointOf(go->FindChild("btn_ok"));
    EXPECT_NEAR(ok.y, 960 - 300, 1e-3f);
    Click(ok);
    // The template does not turn the toggle on, so the first click reports "mode:on" and the
    // second "mode:off". Each Click runs a frame, which keeps the two apart.
    Click(Input::ScreenPointOf(go->FindChild("tog_mode")));
    Click(Input::ScreenPointOf(go->FindChild("tog_mode")));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"ok", "mode:on", "mode:off"}));
    // The area around the widgets ("space", first in the tree, so under them).
    Click({20, 20});
    // At scale 1.5 the button covers x 390 to 690 and y 600 to 720, and the toggle sits higher up,
    // so (20, 20) reaches only "space".
    EXPECT_EQ(screen->calls.back(), "outside");
    EXPECT_EQ(TopHit(ok), "btn_ok");

    auto* tween = go->FindChild("tweener_open")->GetComponent<TweenScale>();
    EXPECT_FALSE(tween->enabled());
    // The component starts disabled and waits for PlayForward. The 0.3 seconds run past its 0.2
    // second duration, so the end event has fired and the scale rests exactly on m_To.
    tween->ResetToBeginning();
    tween->PlayForward();
    m_Rt->Seconds(0.3);
    EXPECT_EQ(screen->calls.back(), "opened");
    EXPECT_EQ(tween->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
