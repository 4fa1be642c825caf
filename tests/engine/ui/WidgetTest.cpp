/*
 * Drives the interactive widgets with queued pointer, key and text input and checks their values,
 * events and look. Every test starts with a fresh root canvas at scale 1, so one canvas unit is
 * one screen pixel and At() turns a position relative to the canvas centre into a screen point.
 * Input is only queued by the calls on Input; a frame has to run before its effect can be read,
 * and Click runs that frame itself. Several events queued before one frame are handled together in
 * it, which the tests use to tell per-event effects from per-frame ones. Setters called directly
 * on a widget are mostly checked without a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

// Gives each test its own canvas as the parent of its widgets. The canvas is made after the base
// SetUp.
class WidgetTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("canvas");
    }
    GameObject* root() { return canvas->gameObject(); }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractableAndShowsItsState) {
    // The button is given no target graphic, yet the tint checks below read this Image: the button
    // tints the graphic on its own object.
    Image* img = MakeGraphic("btn", root());
    auto* btn = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->onClick.AddListener([&] { ++clicks; });
    Click(At({0, 0}));
    EXPECT_EQ(clicks, 1);

    btn->SetInteractable(false);
    // No frame has run since the setter, so the disabled tint must be applied at once and without
    // a fade.
    EXPECT_EQ(img->tintColor(), btn->colors().disabledColor);
    Click(At({0, 0}));
    EXPECT_EQ(clicks, 1);
    btn->SetInteractable(true);
    // A canvas group above gates it too.
    auto* group = root()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    // The button's own flag is true again here; the group on the canvas alone makes it report
    // false, and its state and tint follow.
    EXPECT_FALSE(btn->IsInteractable());
    EXPECT_EQ(btn->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(img->tintColor(), btn->colors().disabledColor);
    Click(At({0, 0}));
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);

    // Press and release go into separate frames so that the Pressed state can be seen in between.
    // The click is counted on the release, taking the count from 1 to 2.
    Input::QueuePress(At({0, 0}));
    Frames(1);
    EXPECT_EQ(btn->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(img->tintColor(), btn->colors().pressedColor);
    Input::QueueRelease(At({0, 0}));
    Frames(1);
    EXPECT_EQ(clicks, 2);
    // Submit (Return) clicks the selected button.
    Input::QueueKey(KeyCode::Return);
    // The button is still selected from the press above, so no further pointer input is needed for
    // the key to reach it.
    Frames(1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndReportsOnlyChanges) {
    GameObject* groupGo = MakeRect("group", root())->gameObject();
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles are centred at x = -300, 0 and 300 and are 100 wide, so a click at the
        // canvas centre hits toggle 1 alone.
        Image* img = MakeGraphic("t" + std::to_string(i), root(), {-300.0f + 300 * i, 0});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        Image* check = MakeGraphic("check", img->gameObject(), {0, 0}, {20, 20});
        t->SetGraphic(check);
        t->SetGroup(group);
        // The index is captured by value because the listener outlives this pass of the loop; the
        // list is shared by reference.
        t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frames(1);  // the group's start turns the first on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));
    changes.clear();

    Click(At({0, 0}));
    // The order matters: the toggle that was on reports off before the clicked one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    // The check mark is shown and hidden through its tint alpha, 1 for on and 0 for off.
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->tintColor().a, 1.0f);
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tintColor().a, 0.0f);
    changes.clear();
    Click(At({0, 0}));  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());

    group->SetAllowSwitchOff(true);
    // The same click that was ignored above now turns toggle 1 off, leaving the group with none
    // on.
    Click(At({0, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"1-"}));
    changes.clear();
    // Listeners are skipped, but the group must still see the new state: with toggle 1 off, toggle
    // 2 is the one it finds.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndSnapsToWholeNumbers) {
    // A 400-wide slider with a fill and a handle area stretched over it.
    RectTransform* sliderRt = MakeRect("slider", root(), {0, 0}, {400, 40});
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    // The slider object has no graphic of its own, so the background is what the press hits; the
    // slider above it in the tree then handles the event.
    MakeGraphic("bg", sliderRt->gameObject(), {0, 0}, {400, 40})->SetRaycastTarget(true);
    RectTransform* fillArea = MakeRect("fillArea", sliderRt->gameObject(), {0, 0}, {400, 40});
    Image* fill = MakeGraphic("fill", fillArea->gameObject(), {0, 0}, {0, 0});
    RectTransform* handleArea = MakeRect("handleArea", sliderRt->gameObject(), {0, 0}, {400, 40});
    Image* handle = MakeGraphic("handle", handleArea->gameObject(), {0, 0}, {20, 0});
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track runs from x = -200 to 200, so the press is 100 / 400 = 0.25 of the way along, and
    // 0.25 of the range 0 to 10 is 2.5. The handle is still at the left end, so the value jumps to
    // the pointer without the handle being grabbed.
    Input::QueuePress(At({-100, 0}));  // a quarter along
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMin().x, 0.25f);
    Input::QueueMove(At({300, 0}));  // past the end: clamped
    Input::QueueRelease(At({300, 0}));
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Move and release are both at x = 300, yet 10 appears once, since only a changed value is
    // reported.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10}));

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    values.clear();
    slider->SetValue(3.2f);  // still 3: no change reported
    EXPECT_TRUE(values.empty());
    slider->SetDirection(Slider::Direction::RightToLeft);
    // The value 3 of 10 is 0.3 of the range. Filled from the right, the bar covers 0.7 to 1, so
    // its lower anchor is 0.7.
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMin().x, 0.7f);
}

TEST_F(WidgetTest, ScrollbarDragsItsHandle) {
    RectTransform* barRt = MakeRect("bar", root(), {0, 0}, {40, 400});
    auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
    RectTransform* area = MakeRect("area", barRt->gameObject(), {0, 0}, {40, 400});
    Image* handle = MakeGraphic("handle", area->gameObject(), {0, 0}, {0, 0});
    bar->SetHandleRect(handle->rectTransform());
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetSize(0.25f);
    // A size of 0.25 makes the handle 100 tall on the 400 tall bar. At value 0 it fills the lowest
    // quarter, from y = -200 to -100, which puts its centre at -150.
    EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMax().y, 0.25f);
    // Grab the handle at its centre (y = -150 from the bar's centre) and drag it up 150.
    Input::QueuePress(At({0, -150}));
    Frames(1);
    Input::QueueMove(At({0, -100}));
    Input::QueueMove(At({0, 0}));
    Input::QueueRelease(At({0, 0}));
    Frames(1);
    // The handle can travel 400 - 100 = 300 units, so a drag of 150 from its centre gives 150 /
    // 300 = 0.5.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    // Three steps allow the values 0, 0.5 and 1. Thus 0.6 goes to 0.5, and 0.8, being nearer to 1,
    // goes to 1.
    bar->SetNumberOfSteps(3);
    bar->SetValue(0.6f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->SetValue(0.8f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

// A scroll view: a 400 x 400 viewport with a 400 x 1200 content pinned to its top.
struct ScrollFixture {
    // Held as the base type even when MakeScroll added a subclass; a test that needs the subclass
    // casts it back.
    ScrollRect* scroll;
    RectTransform* content;
    Button* item;
};

// S is the scroll component to add, so a test can put its own subclass into the same layout. The
// content is 1200 tall in a 400 tall view, which leaves 800 units to scroll: position y = 0 is the
// top (normalized 1) and y = 800 the bottom (normalized 0).
template <class S = ScrollRect>
ScrollFixture MakeScroll(GameObject* root) {
    Image* view = MakeGraphic("view", root, {0, 0}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<S>();
    RectTransform* content = MakeRect("content", view->gameObject(), {0, 0}, {400, 1200});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // The size delta is set again because the anchors now stretch across the view: the width is
    // the view's 400 plus the delta, so it has to be 0 here, not the 400 passed to MakeRect.
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    // Once anchored to the content's top, the cell's centre is 100 below it. With the content at
    // the top of the view that is canvas y = 100, and the cell covers y = 50 to 150.
    Image* cell = MakeGraphic("cell", content->gameObject(), {0, -100}, {300, 100});
    cell->rectTransform()->SetAnchorMin({0.5f, 1});
    cell->rectTransform()->SetAnchorMax({0.5f, 1});
    auto* item = cell->gameObject()->AddComponent<Button>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    return {scroll, content, item};
}

TEST_F(WidgetTest, ScrollRectDragsReportsInLateUpdateAndSpringsBack) {
    auto f = MakeScroll(root());
    std::vector<float> reported;
    f.scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p.y); });
    int clicks = 0;
    f.item->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1.0f);
    // Drops anything reported while the view was set up, so that the counts below belong to the
    // drag alone.
    reported.clear();

    // Drag up by 300 (starting on the item: the drag cancels its click).
    Input::QueuePress(At({0, 60}));
    // The press at y = 60 lands on the item, which covers y = 50 to 150. It gets a frame to
    // itself, before any movement.
    Frames(1);
    Input::QueueMove(At({0, 100}));
    Input::QueueMove(At({0, 360}));
    Frames(1);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 260);  // the threshold's first 40 px moved nothing
    // Two moves were handled in that frame but there is one report: the position is compared once
    // per frame, in late update. With 260 of the 800 units scrolled, it is 1 - 0.325 = 0.675.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 1 - 260.0f / 800, 1e-4f);
    Frames(1);
    EXPECT_EQ(reported.size(), 1u);  // no movement, no report
    // The item has moved up by 260 and now covers y = 310 to 410, so the release at 360 is still
    // over it. The missing click is therefore due to the drag and not to where the pointer ended.
    Input::QueueRelease(At({0, 360}));
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // Ends any motion left over from the release, so the content must stay put for the next five
    // frames.
    f.scroll->StopMovement();
    const float rest = f.content->anchoredPosition().y;
    Frames(5);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, rest);

    // Pulled past the top, it springs back to the top.
    f.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.01f);
    Input::QueuePress(At({0, 0}));
    Frames(1);
    // The first move starts the drag, and the second pulls 180 further down. The content follows
    // only part of that because it is already at its top.
    Input::QueueMove(At({0, -20}));
    Input::QueueMove(At({0, -200}));
    Frames(1);
    const float pulled = f.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -180);  // elastic: less than the finger moved
    Input::QueueRelease(At({0, -200}));
    Frames(60);
    EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5f);

    // Clamped: never past the end.
    f.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // A positive scroll goes towards the top, where the content already is, so it stays at 0. The
    // opposite scroll of 5000 is cut at 1200 - 400 = 800.
    Input::QueueScroll(At({0, 0}), {0, 5000});
    Frames(1);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 0);
    Input::QueueScroll(At({0, 0}), {0, -5000});
    Frames(1);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 800);
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 0);
}

TEST_F(WidgetTest, ScrollRectKeepsMovingWithInertia) {
    auto f = MakeScroll(root());
    Frames(1);
    Input::QueuePress(At({0, 0}));
    Frames(1);
    // One move per frame, to y = 50, 80, 110, 140 and 170, so the scroll view sees steady motion
    // over several frames and has a velocity when the pointer is released at the last point.
    for (int i = 1; i <= 5; ++i) {
        Input::QueueMove(At({0, 20.0f + 30 * i}));
        Frames(1);
    }
    Input::QueueRelease(At({0, 170}));
    Frames(1);
    const float atRelease = f.content->anchoredPosition().y;
    EXPECT_GT(f.scroll->velocity().y, 0);
    Frames(10);
    EXPECT_GT(f.content->anchoredPosition().y, atRelease);
    // Turning inertia off has to stop a scroll already in motion, not only later ones. One frame
    // passes before the resting position is read.
    f.scroll->SetInertia(false);
    Frames(1);
    const float stopped = f.content->anchoredPosition().y;
    Frames(3);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, stopped);
}

TEST_F(WidgetTest, ScrollRectAndItsScrollbarFollowEachOther) {
    auto f = MakeScroll(root());
    RectTransform* barRt = MakeRect("bar", root(), {300, 0}, {20, 400});
    auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
    RectTransform* area = MakeRect("area", barRt->gameObject(), {0, 0}, {20, 400});
    Image* handle = MakeGraphic("handle", area->gameObject(), {0, 0}, {0, 0});
    bar->SetHandleRect(handle->rectTransform());
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    f.scroll->SetVerticalScrollbar(bar);
    Frames(1);
    // The bar's handle shows the visible share of the content, 400 of 1200.
    EXPECT_NEAR(bar->size(), 400.0f / 1200, 1e-4f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    bar->SetValue(0.25f);  // the scrollbar moves the content
    // At 0.25 the content is 0.75 of the way down: 0.75 * 800 = 600. This direction works at once,
    // while the reverse below needs a frame.
    EXPECT_NEAR(f.content->anchoredPosition().y, 600, 0.02f);
    f.scroll->SetVerticalNormalizedPosition(0.5f);  // and the content the scrollbar, in late update
    Frames(1);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);

    // A permanent bar stays over content that fits; an auto-hiding one shows only while it scrolls.
    f.content->SetSizeDelta({f.content->sizeDelta().x, 300});
    Frames(1);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    f.scroll->SetVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
    // 310 still fits in the view, so the auto-hiding bar goes away; at 1200 it must come back,
    // which shows that a hidden bar is still managed by the scroll view.
    f.content->SetSizeDelta({f.content->sizeDelta().x, 310});
    Frames(1);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    f.content->SetSizeDelta({f.content->sizeDelta().x, 1200});
    Frames(1);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(WidgetTest, QueuedDragSpreadsOverFrames) {
    auto f = MakeScroll(root());
    Frames(1);
    // The path of 300 is split into 6 moves of 50, one per frame. The first frame holds only the
    // press, which is why the content has not moved after it.
    Input::QueueDrag(At({0, -100}), At({0, 200}), 6);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 0);
    Frames(3);
    EXPECT_TRUE(f.scroll->isDragging());
    // Three moves after the press the pointer has gone from -100 to 50. The last three frames
    // bring it to 200 and include the release.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 960 + 50);
    Frames(3);
    EXPECT_FALSE(f.scroll->isDragging());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The drag began at the first move (50 px up): 250 more moved the content.
    EXPECT_GT(f.content->anchoredPosition().y, 250);
}

TEST_F(WidgetTest, ImageNativeSizeAndFill) {
    auto tex = std::make_shared<Texture2D>("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
    auto sprite = std::make_shared<Sprite>("icon", tex, Rect(0, 0, 48, 32));
    Image* img = MakeGraphic("img", root(), {0, 0}, {10, 10});
    img->SetSprite(sprite);
    img->SetNativeSize();
    // Before the reference density is changed, one sprite pixel is one canvas unit, so the 48 by
    // 32 sprite gives the same size in units.
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(48, 32));
    EXPECT_FLOAT_EQ(img->preferredWidth(), 48);
    canvas->SetReferencePixelsPerUnit(50);  // two sprite pixels per canvas unit
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(24, 16));
    img->SetType(Image::Type::Filled);
    // Out-of-range amounts are clamped to 1.
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    // Swapped sprites (a selectable's sprite state) show through overrideSprite.
    auto pressed = std::make_shared<Sprite>("pressed", tex, Rect(0, 0, 8, 8));
    auto* btn = img->gameObject()->AddComponent<Button>();
    btn->SetTransition(Selectable::Transition::SpriteSwap);
    btn->SetPressedSprite(pressed);
    Input::QueuePress(At({0, 0}));
    Frames(1);
    EXPECT_EQ(img->overrideSprite(), pressed);
    Input::QueueRelease(At({0, 0}));
    Frames(1);
    // With no swap in effect overrideSprite gives the image's own sprite, not null.
    EXPECT_EQ(img->overrideSprite(), sprite);
}

// Counts the drag callbacks to show that a subclass's overrides are the ones called. Each override
// passes the event on to ScrollRect, which does the actual dragging; without those calls the
// content would not follow the pointer.
class PagedScroll : public ScrollRect {
public:
    int begins = 0, ends = 0;
    void OnBeginDrag(PointerEventData& e) override {
        ++begins;
        ScrollRect::OnBeginDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        ++ends;
        ScrollRect::OnEndDrag(e);
    }
};

TEST_F(WidgetTest, ScrollRectSubclassSeesTheDrag) {
    auto f = MakeScroll<PagedScroll>(root());
    // Valid because MakeScroll was asked for a PagedScroll just above.
    auto* paged = static_cast<PagedScroll*>(f.scroll);
    Input::QueuePress(At({0, 0}));
    Input::QueueMove(At({0, 50}));  // the drag begins here
    Input::QueueMove(At({0, 100}));
    Input::QueueRelease(At({0, 100}));
    Frames(1);
    EXPECT_EQ(paged->begins, 1);
    EXPECT_EQ(paged->ends, 1);
    // All four events are handled in one frame, in their queued order. The first move only begins
    // the drag, so the content moves by the remaining 100 - 50 = 50.
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 50);
}

TEST_F(WidgetTest, InputFieldValidatesLimitsAndReportsEdits) {
    Image* box = MakeGraphic("box", root(), {0, 0}, {400, 60});
    auto* field = box->gameObject()->AddComponent<InputField>();
    UIText* label = MakeGraphic<UIText>("label", box->gameObject(), {0, 0}, {400, 60});
    UIText* hint = MakeGraphic<UIText>("hint", box->gameObject(), {0, 0}, {400, 60});
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    Click(At({0, 0}));
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("-1a2.345");
    Frames(1);
    // The "-", 1, 2 and 3 are kept and "a" and "." are dropped without counting towards the limit;
    // 4 and 5 come after it is reached.
    EXPECT_EQ(field->text(), "-123");  // letters and the point refused, cut at 4 units
    EXPECT_EQ(label->text(), "-123");
    EXPECT_FALSE(hint->enabled());
    // Text handled in one frame gives one report with the final result, not one per character.
    EXPECT_EQ(changed, (std::vector<std::string>{"-123"}));
    Input::QueueText("9");  // over the limit: nothing changes, nothing reported
    Frames(1);
    EXPECT_EQ(changed.size(), 1u);
    Input::QueueKey(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "-12");
    Input::QueueKey(KeyCode::Return);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));

    // Escape gives back the text the edit began with.
    field->SetContentType(InputField::ContentType::Standard);
    // A limit of 0 means no limit: the six characters of "-12xyz" would not fit under the earlier
    // 4.
    field->SetCharacterLimit(0);
    field->ActivateInputField();
    Input::QueueText("xyz");
    Frames(1);
    EXPECT_EQ(field->text(), "-12xyz");
    Input::QueueKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(field->text(), "-12");
    EXPECT_EQ(ended.back(), "-12");

    // A custom validation sees each UTF-16 unit: a surrogate pair can be refused whole.
    field->onValidateInput = [](const std::string&, int, char16_t c) -> char16_t {
        // Returning 0 drops the unit. Both halves of a surrogate pair lie in D800 to DFFF, so
        // neither is left behind alone.
        return (c >= 0xD800 && c <= 0xDFFF) ? 0 : c;
    };
    field->SetText("");
    field->ActivateInputField();
    // The literal is split before "b" because a hex escape takes every hex digit that follows, and
    // "b" would become part of the last one.
    Input::QueueText("a\xF0\x9F\x98\x80" "b");  // a, an emoji, b
    Frames(1);
    EXPECT_EQ(field->text(), "ab");
    // Clicking elsewhere ends the edit.
    ended.clear();
    MakeGraphic("elsewhere", root(), {0, 400});
    Click(At({0, 400}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
}

TEST_F(WidgetTest, DropdownShowsItemsChoosesAndHides) {
    Image* ddImg = MakeGraphic("dd", root(), {0, 300}, {300, 60});
    auto* dd = ddImg->gameObject()->AddComponent<Dropdown>();
    UIText* caption = MakeGraphic<UIText>("Label", ddImg->gameObject(), {0, 0}, {300, 60});
    // Template: a list below the box, content, one item with a label.
    Image* tpl = MakeGraphic("Template", ddImg->gameObject(), {0, -200}, {300, 300});
    RectTransform* content = MakeRect("Content", tpl->gameObject(), {0, 0}, {300, 60});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 60});
    content->SetAnchoredPosition({0, 0});
    Image* itemBg = MakeGraphic("Item", content->gameObject(), {0, -30}, {300, 60});
    itemBg->rectTransform()->SetAnchorMin({0.5f, 1});
    itemBg->rectTransform()->SetAnchorMax({0.5f, 1});
    // The toggle makes the item selectable; the dropdown's items() are read as toggles below, with
    // the current choice on.
    itemBg->gameObject()->AddComponent<Toggle>();
    UIText* itemLabel = MakeGraphic<UIText>("Item Label", itemBg->gameObject(), {0, 0}, {300, 60});
    // Keeps the label from taking the hit, so the raycast below finds the item itself on top.
    itemLabel->SetRaycastTarget(false);
    dd->SetTemplate(tpl->rectTransform());
    dd->SetItemText(itemLabel);
    dd->SetCaptionText(caption);
    // An inactive template neither draws nor takes clicks; the items appear only when the list is
    // opened.
    tpl->gameObject()->SetActive(false);
    dd->AddOptions({"one", "two", "three"});
    // The first option becomes the caption as soon as the options are added, without a frame and
    // before a choice is made.
    EXPECT_EQ(caption->text(), "one");
    std::vector<int> chosen;
    dd->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

    Click(At({0, 300}));
    ASSERT_TRUE(dd->IsExpanded());
    auto items = dd->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->isOn());
    EXPECT_EQ(items[2]->gameObject()->FindChild("Item Label")->GetComponent<UIText>()->text(), "three");
    // The third item: 120 below the first.
    const Vector2 third = Input::ScreenPointOf(items[2]->gameObject());
    // Items are 60 tall and stacked without gaps, so two rows down is 120.
    EXPECT_NEAR(third.y, Input::ScreenPointOf(items[0]->gameObject()).y - 120, 1e-3f);
    EXPECT_EQ(TopHit(third), items[2]->gameObject()->name());
    Click(third);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text(), "three");
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    // The list already counts as closed after the click, but one more frame passes before the
    // blocker object is looked up and must be gone.
    Frames(1);
    EXPECT_EQ(root()->FindChild("Blocker"), nullptr);

    // A click outside the list hides it without a change.
    Click(At({0, 300}));
    ASSERT_TRUE(dd->IsExpanded());
    // This point is far to the right of the 300 wide list and below it, so the click closes the
    // list and the count of choices stays at 1.
    Click(At({400, -800}));
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);

    zytest::LogCapture cap;
    // The capture is already in place, so the error from Show is caught. Without a template, Show
    // must log it and leave the list closed.
    dd->SetTemplate(nullptr);
    dd->Show();
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_TRUE(cap.Contains(LogType::Error, "The dropdown template is not valid"));
}

}  // namespace
