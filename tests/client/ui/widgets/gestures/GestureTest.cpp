// Press and swipe gestures on the test clock, driven through the input queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/widgets/gestures/DragGestures.h"
#include "client/ui/widgets/gestures/EventTriggerListener.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/core/Time.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace widgettest;

// Fixture with one canvas and a 400 by 400 pad. Tests add a gesture component, queue input at
// points given by At and run frames so that it is delivered. Callbacks append a word to calls, and
// comparing the whole list checks the order and catches surplus calls. A frame lasts a thirtieth
// of a second, so 15 frames make 0.5 s.
class GestureTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = MakeCanvas("canvas")->gameObject();
        pad = MakeGraphic("pad", canvas, {0, 0}, {400, 400})->gameObject();
    }
    // Queued input takes effect only when a frame runs, so the helper spends one itself: Press
    // followed by Frames(n) holds the pointer for n + 1 frames.
    void Press(Vector2 at) {
        Input::QueuePress(at);
        Frames(1);
    }
    // The frame run here delivers the release, so what it triggers is already in calls when this
    // returns.
    void Release(Vector2 at) {
        Input::QueueRelease(at);
        Frames(1);
    }
    GameObject* canvas = nullptr;
    GameObject* pad = nullptr;
    std::vector<std::string> calls;
};

TEST_F(GestureTest, LongPressClicksBeforeTheLeadTimeAndRepeatsAfterIt) {
    auto* lp = pad->AddComponent<LongPress>();
    lp->m_LeadTime = 0.5f;
    lp->m_Period = 0.2f;
    engine::Connection a = lp->AddLongPress([this](const PointerEventData&) { calls.push_back("long"); });
    engine::Connection b = lp->AddLongPressEnd([this](const PointerEventData&) { calls.push_back("end"); });
    engine::Connection c = lp->AddClick([this](const PointerEventData&) { calls.push_back("click"); });
    Frames(1);

    // Released before the lead time: a click only.
    Press(At({0, 0}));
    // With the press frame this is 11 frames, about 0.37 s, short of the 0.5 s lead time.
    Frames(10);
    Release(At({0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"click"}));

    // Released after the lead time but before the first repeat: the end, no click.
    calls.clear();
    Press(At({0, 0}));
    Frames(16);  // 17 frames held: past 0.5 s, the repeat comes 0.2 s later
    Release(At({0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    // Read after the release: the flag outlasts the gesture and is not cleared by the end call.
    EXPECT_TRUE(lp->m_IsLongPress);

    // Held 1.2 s: repeats one period after the lead time, counting the frame that reached it.
    calls.clear();
    Press(At({0, 0}));
    // 36 frames with the press frame. Repeats fall due at about 0.7, 0.9 and 1.1 s; the next, at
    // 1.3 s, is not reached, which gives three.
    Frames(35);
    Release(At({0, 0}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "long"), 3);
    EXPECT_EQ(calls.back(), "end");

    // Unsubscribed: nothing.
    calls.clear();
    // The Remove calls take the connections the Add calls returned, so these are kept from the
    // start. A long hold and then a short press follow, so that a surviving subscription of any of
    // the three kinds would show.
    lp->RemoveLongPress(a);
    lp->RemoveLongPressEnd(b);
    lp->RemoveClick(c);
    Press(At({0, 0}));
    Frames(40);
    Release(At({0, 0}));
    Press(At({0, 0}));
    Release(At({0, 0}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(GestureTest, LongPressWithNoLeadTimeAndNoPeriodCallsEveryFrame) {
    auto* lp = pad->AddComponent<LongPress>();
    engine::Connection a = lp->AddLongPress([this](const PointerEventData& e) {
        calls.push_back("long");
        // The callback also runs on frames without new input, so the event data it gets has to be
        // that of the original press.
        EXPECT_EQ(e.pressPosition, At({10, 0})) << "the kept press";
    });
    Frames(1);
    Press(At({10, 0}));
    Frames(4);
    Release(At({10, 0}));
    // The release frame adds no call: 1 + 4 = 5.
    EXPECT_EQ(calls.size(), 5u) << "the press frame and four more";
}

TEST_F(GestureTest, ButtonLongPressFiresAfterItsHoldTimeUnlessReleasedOrLeft) {
    auto* blp = pad->AddComponent<ButtonLongPress>();
    blp->onLongPress.AddListener([this] { calls.push_back("long"); });
    blp->onLeavePress.AddListener([this] { calls.push_back("leave"); });
    Frames(1);
    Press(At({0, 0}));
    // The two checks bracket the default hold time: nothing after 29 frames (about 0.97 s), one
    // call by 32 frames (about 1.07 s). Neither depends on the exact frame of the call.
    Frames(28);
    EXPECT_TRUE(calls.empty());
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"long"}));
    Release(At({0, 0}));
    // The leave call follows the release even when the long press has already fired.
    EXPECT_EQ(calls, (std::vector<std::string>{"long", "leave"}));

    // Released early: the leave, and the step is cancelled.
    calls.clear();
    Press(At({0, 0}));
    Frames(10);
    Release(At({0, 0}));
    // Long enough to pass the hold time again, so a step still pending would add its "long" here.
    Frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"leave"}));

    // The pointer leaves the element: cancelled without a leave call.
    calls.clear();
    Press(At({0, 0}));
    // The button stays down while the pointer moves off the pad; the next frame delivers the move,
    // long before the hold time is up.
    Input::QueueMove(At({800, 800}));
    Frames(40);
    EXPECT_TRUE(calls.empty());
    Input::QueueRelease(At({800, 800}));
    Frames(1);
}

TEST_F(GestureTest, SlidePressAtExactlyTheThresholdIsASwipeAndSuppressesTheClick) {
    auto* sp = pad->AddComponent<SlidePress>();
    sp->m_Threshold = 100;
    engine::Connection l = sp->AddSlideLeft([this](const PointerEventData&) { calls.push_back("left"); });
    engine::Connection r = sp->AddSlideRight([this](const PointerEventData&) { calls.push_back("right"); });
    engine::Connection c = sp->AddClick([this](const PointerEventData&) { calls.push_back("click"); });
    Frames(1);
    struct Case {
        float dx, dy;
        const char* expect;
    };
    // 100 is enough in either direction, while 99 and -99.5 stay clicks. The {10, 180} case
    // travels far but vertically, so it is no swipe; {150, -20} shows that a little vertical drift
    // does not spoil one.
    const Case cases[] = {{100, 0, "right"}, {-100, 0, "left"}, {99, 0, "click"}, {-99.5f, 0, "click"},
                          {10, 180, "click"}, {150, -20, "right"}};
    for (const Case& k : cases) {
        calls.clear();
        // Starting at x = -50 keeps each end point on the pad (150 ends at 100, -100 ends at
        // -150). The release could therefore still count as a click, which a swipe has to
        // suppress.
        Press(At({-50, 0}));
        // Half the way and then the whole way, in separate frames, so the component sees a drag in
        // progress and not a single jump.
        Input::QueueMove(At({-50 + k.dx / 2, k.dy / 2}));
        Frames(1);
        Input::QueueMove(At({-50 + k.dx, k.dy}));
        Frames(1);
        Release(At({-50 + k.dx, k.dy}));
        EXPECT_EQ(calls, (std::vector<std::string>{k.expect})) << k.dx << "," << k.dy;
    }
    // Unset, the threshold is 10 % of the screen width.
    auto* other = MakeGraphic("other", canvas, {0, 500})->gameObject()->AddComponent<SlidePress>();
    Frames(1);
    // Read after a frame has run with the threshold left alone; 108 is a tenth of a screen 1080
    // wide.
    EXPECT_FLOAT_EQ(other->m_Threshold, 108);
}

TEST_F(GestureTest, SlideActionDetectWatchesTheWholeScreenAndNeedsMoreThanItsSensitivity) {
    auto* sad = pad->AddComponent<SlideActionDetect>();
    sad->m_EventSlideLeftEnd = [this] { calls.push_back("left"); };
    sad->m_EventSlideRightEnd = [this] { calls.push_back("right"); };
    Frames(1);
    EXPECT_FLOAT_EQ(sad->fingerActionSensitivity, 108);
    struct Case {
        // Plain screen points, not passed through At, because the detector is not bound to the
        // area of its element.
        Vector2 from, to;
        const char* expect;  // "" for nothing
    };
    // The limit is strict: 108 across gives nothing, 109 gives a swipe. The horizontal part must
    // also outweigh the vertical one, so 120 by 120 gives nothing although both parts exceed 108.
    const Case cases[] = {
        {{100, 100}, {208, 100}, ""},        // exactly the sensitivity
        {{100, 100}, {209, 100}, "right"},
        {{500, 100}, {380, 130}, "left"},
        {{100, 100}, {220, 220}, ""},        // a diagonal with equal parts
        {{100, 100}, {110, 300}, ""},        // vertical
        {{1000, 1800}, {800, 1790}, "left"}, // far outside the element
    };
    for (const Case& k : cases) {
        calls.clear();
        Input::QueueDrag(k.from, k.to, 3);
        Frames(4);
        // An empty list is mapped to "" before comparing, as front() on an empty vector is
        // undefined. The size check below rules out a second call.
        EXPECT_EQ(calls.empty() ? std::string() : calls.front(), k.expect) << k.to.x << "," << k.to.y;
        EXPECT_LE(calls.size(), 1u);
        // Each drag has to leave the detector at rest, since the next case uses the same instance.
        EXPECT_EQ(sad->fingerTouchState, SlideActionDetect::FINGER_STATE_NULL);
    }
    // Inactive element: nothing.
    calls.clear();
    // Kept for the end, as the pad stays inactive from here on.
    pad->SetActive(false);
    Input::QueueDrag({100, 100}, {400, 100}, 3);
    Frames(4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GestureTest, TheCoolDownCountsRealTimeEvenWhileTheGameIsPaused) {
    auto* cd = pad->AddComponent<ICDPointerHandler>();
    int clicks = 0, downs = 0;
    cd->SetPointerCall([&](const PointerEventData&) { ++clicks; }, [&](const PointerEventData&) { ++downs; });
    Frames(40);  // past the first second of real time
    Time::SetTimeScale(0);
    Input::QueueClick(At({0, 0}));
    Frames(15);  // 0.5 s
    // Half a second after the first click, so both its down and its click are refused. The refusal
    // does not restart the wait: the third click comes only about 0.5 s after this one and is
    // accepted.
    Input::QueueClick(At({0, 0}));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    Frames(15);  // now 1 s after the first, paused all along
    Input::QueueClick(At({0, 0}));
    Frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(downs, 2);
    Time::SetTimeScale(1);

    // A shorter cool-down, and clicks before any callback is set do nothing.
    cd->SetCDTime(0.1f);
    // Four frames are about 0.13 s, longer than the new 0.1 s, so both clicks below count: 2 + 2 =
    // 4.
    Frames(4);
    Input::QueueClick(At({0, 0}));
    Frames(4);
    Input::QueueClick(At({0, 0}));
    Frames(1);
    EXPECT_EQ(clicks, 4);
    auto* bare = MakeGraphic("bare", canvas, {0, 600})->gameObject()->AddComponent<ICDPointerHandler>();
    Frames(40);
    Input::QueueClick(At({0, 600}));
    Frames(1);
    // The time of the click stays unset, so a click with no callback does not start a cool-down.
    EXPECT_EQ(bare->m_timeClick, 0) << "nothing to call: dropped";
}

TEST_F(GestureTest, EventTriggerListenerCallsWithItsObjectInsteadOfTheTemplateEntries) {
    auto* l = EventTriggerListener::Get(pad);
    EXPECT_EQ(EventTriggerListener::Get(pad), l) << "added once";
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
    int templateClicks = 0, dragEntries = 0;
    // Both this listener and onClick are set for the click; only onClick is called, which the zero
    // count below shows.
    l->m_PointerClick.AddListener([&](BaseEventData*) { ++templateClicks; });
    // No direct callback is set for the start of a drag, so this entry is the one that has to run.
    l->AddEntry(EventTriggerType::BeginDrag).callback.AddListener([&](BaseEventData*) { ++dragEntries; });
    l->onClick = [this](GameObject* go) { calls.push_back("click:" + go->name()); };
    l->onDown = [this](GameObject* go) { calls.push_back("down:" + go->name()); };
    l->onUp = [this](GameObject* go) { calls.push_back("up:" + go->name()); };
    l->onEnter = [this](GameObject*) { calls.push_back("enter"); };
    Frames(1);
    Input::QueueClick(At({0, 0}));
    Frames(1);
    // One queued click delivers the whole sequence in a single frame. The enter comes first
    // because the pointer was not on the pad before.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down:pad", "up:pad", "click:pad"}));
    EXPECT_EQ(templateClicks, 0);
    // Other kinds keep the event trigger's own handling.
    Input::QueueDrag(At({0, 0}), At({0, 100}), 3);
    Frames(4);
    EXPECT_EQ(dragEntries, 1);
}

TEST_F(GestureTest, EndSliderDragAndDragImage) {
    auto* slider = MakeRect("slider", canvas, {0, -500}, {300, 40})->gameObject();
    slider->AddComponent<Image>();
    slider->AddComponent<Slider>();  // the pressed object, so the release reaches it
    auto* esd = slider->AddComponent<EndSliderDrag>();
    int ends = 0;
    engine::Connection c = esd->AddEndDrag([&] { ++ends; });
    auto* img = pad->AddComponent<DragImage>();
    (void)img;
    Frames(1);
    Input::QueueDrag(At({0, -500}), At({100, -500}), 3);
    Frames(4);
    EXPECT_EQ(ends, 1);
    esd->RemoveEndDrag(c);
    // Another press and release on the slider after the removal must leave the count at one.
    Input::QueueClick(At({0, -500}));
    Frames(1);
    EXPECT_EQ(ends, 1);

    Input::QueuePress(At({0, 0}));
    Frames(1);
    Input::QueueMove(At({60, 40}));
    Frames(1);
    Input::QueueMove(At({120, 80}));
    Frames(1);
    // The object's world position is the screen point of the last move, with z at 0.
    EXPECT_EQ(pad->transform()->position(), Vector3(At({120, 80}).x, At({120, 80}).y, 0));
    Input::QueueRelease(At({120, 80}));
    Frames(1);
}

TEST_F(GestureTest, ParallaxFollowsTheScrollbarOnlyOnceAFactorIsSet) {
    // The first value over the second, less one: 1500 / 1000 - 1 = 0.5. For 800 / 1000 that would
    // be negative, and the default is used instead.
    EXPECT_FLOAT_EQ(ParallaxScrollButton::GetParallax(1500, 1000), 0.5f);
    EXPECT_FLOAT_EQ(ParallaxScrollButton::GetParallax(800, 1000), ParallaxScrollButton::DEFAULT_PARALLAX);
    EXPECT_FLOAT_EQ(ParallaxScrollButton::GetParallax(800, 0), ParallaxScrollButton::DEFAULT_PARALLAX) << "no ratio to 0";

    ListParts list = MakeList(canvas, ScrollView::LayoutType::Vertical, 1, 4, {300, 300}, {100, 100});
    list.content->SetSizeDelta({300, 1000});
    auto* bar = MakeRect("bar", list.view->gameObject(), {140, 0}, {10, 300})->gameObject()->AddComponent<Scrollbar>();
    // The bar has to be attached to the view before the component is added below it: the component
    // has found it by the next check, with no frame run in between.
    list.view->SetVerticalScrollbar(bar);
    auto* stage = MakeRect("stage", list.content->gameObject(), {50, -200}, {80, 80})->gameObject();
    auto* p = stage->AddComponent<ParallaxScrollButton>();
    EXPECT_EQ(p->m_Scrollbar.get(), bar);
    bar->SetValue(0.5f);
    EXPECT_EQ(p->m_Rect->anchoredPosition(), Vector2(50, -200)) << "no factor: at rest";
    p->SetStartPosition({60, -300});
    p->SetParallax(0.1f);
    // The offset is factor times bar value times the content height of 1000: 0.1 * 0.5 * 1000 =
    // 50, so y goes from -300 to -350. It applies at once, without a frame.
    EXPECT_EQ(p->m_Rect->anchoredPosition(), Vector2(60, -300 - 0.1f * 0.5f * 1000));
    bar->SetValue(0);
    EXPECT_EQ(p->m_Rect->anchoredPosition(), Vector2(60, -300));
}

TEST_F(GestureTest, ScrollRectExPassesItsDragsToTheListsAroundIt) {
    ListParts outer = MakeList(canvas, ScrollView::LayoutType::Vertical, 1, 4, {500, 500}, {100, 100});
    outer.content->SetSizeDelta({500, 2000});
    // Without inertia on either list, the final positions come from the drag alone and not from
    // coasting after the release.
    outer.view->SetInertia(false);
    GameObject* innerGo = MakeRect("inner", outer.content->gameObject(), {0, 0}, {400, 300})->gameObject();
    innerGo->AddComponent<Image>();
    RectTransform* innerContent = MakeRect("innerContent", innerGo, {0, 0}, {1200, 300});
    auto* inner = innerGo->AddComponent<ScrollRectEx>();
    inner->SetContent(innerContent);
    inner->SetViewport(innerGo->GetComponent<RectTransform>());
    // The inner list moves only sideways and the outer one only vertically, so one diagonal drag
    // shows whether both received it.
    inner->SetVertical(false);
    inner->SetInertia(false);
    Frames(1);
    const float outerBefore = outer.content->anchoredPosition().y;
    const float innerBefore = innerContent->anchoredPosition().x;
    Input::QueueDrag(At({0, 0}), At({-100, 150}), 6);
    Frames(8);
    // The pointer moves 150 up and 100 left. The bounds of 50 and 30 are loose on purpose, so the
    // check does not depend on how much travel is used up before scrolling starts.
    EXPECT_GT(outer.content->anchoredPosition().y, outerBefore + 50) << "the enclosing list moved up";
    EXPECT_LT(innerContent->anchoredPosition().x, innerBefore - 30) << "the inner list moved left";
}

}  // namespace
