/*
 * Feeds queued pointer, scroll and key input to the UI and checks which handlers hear it, in which
 * order. Handler components append "object.event" strings through g_Log, which the fixture points
 * to its own log while a test runs. A test queues input, runs Frames so that the queue is worked
 * off, then compares what Take returns. Queued input has no effect until the next frame, and
 * several inputs queued together are handled in their order within that one frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

// Not owned: it points to the running fixture's log, and is null outside SetUp and TearDown, so
// the handlers test it before writing.
std::vector<std::string>* g_Log = nullptr;

// Records every pointer event it gets as "<object>.<event>".
class Recorder : public UIBehaviour,
                 public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                 public IPointerEnterHandler, public IPointerExitHandler, public IInitializePotentialDragHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                 public IScrollHandler {
public:
    void Rec(const char* what) {
        if (g_Log) g_Log->push_back(gameObject()->name() + "." + what);
    }
    void OnPointerDown(PointerEventData&) override { Rec("down"); }
    void OnPointerUp(PointerEventData&) override { Rec("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Rec("click");
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override { Rec("enter"); }
    void OnPointerExit(PointerEventData&) override { Rec("exit"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Rec("potential"); }
    void OnBeginDrag(PointerEventData&) override { Rec("begin"); }
    void OnDrag(PointerEventData& e) override {
        Rec("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Rec("end"); }
    void OnDrop(PointerEventData&) override { Rec("drop"); }
    void OnScroll(PointerEventData& e) override {
        Rec("scroll");
        lastDelta = e.scrollDelta;
    }
    int lastClickCount = 0;
    Vector2 lastDelta;
};

// Has no handler for down, up, enter or exit, so its log holds clicks alone. It can still be
// clicked: a press needs no down handler to lead to a click.
class ClickOnly : public UIBehaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override {
        if (g_Log) g_Log->push_back(gameObject()->name() + ".click");
    }
};

// Handles the press but no drag event and no enter or exit. A drag that starts on it therefore
// goes to an ancestor that does handle drags, which the drag test relies on.
class Pressable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    void Rec(const char* what) {
        if (g_Log) g_Log->push_back(gameObject()->name() + "." + what);
    }
    void OnPointerDown(PointerEventData&) override { Rec("down"); }
    void OnPointerUp(PointerEventData&) override { Rec("up"); }
    void OnPointerClick(PointerEventData&) override { Rec("click"); }
};

class InputTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The handlers reach the log only through this pointer, so it must be set before the
        // test's first frame.
        g_Log = &log;
        canvas = MakeCanvas("canvas");
    }
    void TearDown() override {
        // Cleared before the base teardown, so a handler called while that runs finds null and
        // writes nothing.
        g_Log = nullptr;
        UITest::TearDown();
    }
    // Returns the events since the last call and empties the log, so an expectation sees only the
    // steps just before it.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
    Canvas* canvas = nullptr;
};

TEST_F(InputTest, ClickGoesToTheTopmostHandlerUpTheHierarchy) {
    Image* panel = MakeGraphic("panel", canvas->gameObject(), {0, 0}, {600, 600});
    panel->gameObject()->AddComponent<Recorder>();
    Image* icon = MakeGraphic("icon", panel->gameObject(), {0, 0}, {100, 100});  // no handler of its own
    (void)icon;
    // The icon is the topmost graphic at the centre, but the events climb from it to the panel,
    // its parent.
    Input::QueueClick(At({0, 0}));
    Frames(1);
    // Press and release fall in one frame and still give the whole sequence. The exit comes last,
    // after the click, though the pointer never moved off the panel.
    EXPECT_EQ(Take(), (std::vector<std::string>{"panel.enter", "panel.down", "panel.potential", "panel.up",
                                                "panel.click", "panel.exit"}));
    // A later sibling covers it.
    MakeGraphic("cover", canvas->gameObject(), {0, 0}, {200, 200})->gameObject()->AddComponent<ClickOnly>();
    Input::QueueClick(At({0, 0}));
    Frames(1);
    // The panel hears nothing, not even an enter: events climb the hierarchy from the topmost
    // graphic, and the cover is the panel's sibling, not its child.
    EXPECT_EQ(Take(), (std::vector<std::string>{"cover.click"}));
    // The cover reaches to x = 100 and the panel to x = 300, so 250 hits the panel alone and gives
    // the same six events as the first click.
    Input::QueueClick(At({250, 0}));  // outside the cover, inside the panel
    Frames(1);
    EXPECT_EQ(Take().size(), 6u);
}

TEST_F(InputTest, ReleaseElsewhereIsNoClickAndDoubleTapsCount) {
    auto* a = MakeGraphic("a", canvas->gameObject(), {-200, 0})->gameObject()->AddComponent<Recorder>();
    MakeGraphic("b", canvas->gameObject(), {200, 0})->gameObject()->AddComponent<ClickOnly>();
    Input::QueuePress(At({-200, 0}));
    Frames(1);
    Input::QueueRelease(At({200, 0}));  // moved 400 px: a drag of "a", then no click
    Frames(1);
    // The object under the release was never pressed, and the pressed one was dragged, so neither
    // is clicked. The drag still gets its one end event.
    auto events = Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.click"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "b.click"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.end"), 1);

    Frames(15);  // taps count from the press: let the first one age
    Input::QueueClick(At({-200, 0}));
    Frames(1);
    Input::QueueClick(At({-200, 0}));
    Frames(1);
    // The second tap lands one frame after the first, on the same object, so the count goes on
    // from 1 to 2.
    EXPECT_EQ(a->lastClickCount, 2);
    Frames(15);  // 0.5 s later: a new first tap
    Input::QueueClick(At({-200, 0}));
    Frames(1);
    EXPECT_EQ(a->lastClickCount, 1);
}

TEST_F(InputTest, DragStartsPastTheThresholdAndCancelsTheClickOfAnother) {
    // The list handles drags and the item inside it only presses, so one gesture involves two
    // objects: the item is pressed, the list is dragged.
    auto* list = MakeGraphic("list", canvas->gameObject(), {0, 0}, {600, 600})->gameObject();
    auto* rec = list->AddComponent<Recorder>();
    MakeGraphic("item", list, {0, 0}, {100, 100})->gameObject()->AddComponent<Pressable>();
    // The list records presses too, but the item is nearer: it is the pressed object.
    Input::QueuePress(At({0, 0}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"list.enter", "item.down", "list.potential"}));
    Input::QueueMove(At({0, 9}));  // under the 10 px threshold
    Frames(1);
    // A move under the threshold sends nothing at all, not even a drag of zero length.
    EXPECT_TRUE(Take().empty());
    Input::QueueMove(At({0, 30}));
    Frames(1);
    // The drag belongs to the list; the item's press is cancelled with an up.
    EXPECT_EQ(Take(), (std::vector<std::string>{"list.begin", "item.up", "list.drag"}));
    // The delta counts from the last pointer position, not from the press: 30 - 9 = 21.
    EXPECT_EQ(rec->lastDelta, Vector2(0, 21));
    Input::QueueRelease(At({0, 30}));
    Frames(1);
    // The release lies over the item, which takes no drops, so the drop climbs to the list. It
    // comes before the end of the drag. The item gets no click and no second up, as its press was
    // already cancelled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"list.drop", "list.end", "list.exit"}));

    // Under the threshold the item is clicked.
    const std::vector<std::string> click{"list.enter", "item.down", "list.potential", "item.up", "item.click",
                                         "list.exit"};
    // Three inputs in one frame: the 5 px move must not be lost or taken for a drag just because
    // the release follows at once.
    Input::QueuePress(At({0, 0}));
    Input::QueueMove(At({5, 0}));
    Input::QueueRelease(At({5, 0}));
    Frames(1);
    EXPECT_EQ(Take(), click);

    // With the threshold at 50, the same 30 px move that began a drag above is now part of a
    // click.
    EventSystem::current()->SetPixelDragThreshold(50);
    Input::QueuePress(At({0, 0}));
    Input::QueueMove(At({0, 30}));
    Input::QueueRelease(At({0, 30}));
    Frames(1);
    EXPECT_EQ(Take(), click);
}

TEST_F(InputTest, EnterExitFollowThePointerAndScrollBubbles) {
    GameObject* outer = MakeGraphic("outer", canvas->gameObject(), {0, 0}, {600, 600})->gameObject();
    outer->AddComponent<Recorder>();
    GameObject* inner = MakeGraphic("inner", outer, {100, 0}, {100, 100})->gameObject();
    inner->AddComponent<Recorder>();
    // The outer spans x -300..300 and the inner 50..150, so -200 is over the outer alone.
    Input::QueueMove(At({-200, 0}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"outer.enter"}));
    Input::QueueMove(At({100, 0}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"inner.enter"}));  // still inside outer: no exit
    Input::QueueMove(At({1000, 0}));
    Frames(1);
    // Leaving everything: exits in the order the objects were entered.
    EXPECT_EQ(Take(), (std::vector<std::string>{"outer.exit", "inner.exit"}));
    Input::QueueScroll(At({100, 0}), {0, -3});
    Frames(1);
    // The nearest handler takes the scroll and the outer, which also handles scrolls, does not get
    // it. The target comes from the scroll's own position; the log shows no enter with it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"inner.scroll"}));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -3));
}

TEST_F(InputTest, KeysAndPointerStateArePolledForOneFrame) {
    // One queued key is a whole stroke: down in the first frame, up in the second, and nothing
    // left in the third.
    Input::QueueKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // queued for the next frame
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    // Raw screen pixels without At, since this part polls the input state and aims at no object.
    Input::QueuePress({10, 20});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The button stays held over frames until a release is queued, while the down flag lasts for
    // one frame only.
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::QueueRelease({30, 20});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 20));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoPointersDispatchApart) {
    auto* a = MakeGraphic("a", canvas->gameObject(), {-300, 0})->gameObject();
    a->AddComponent<ClickOnly>();
    auto* b = MakeGraphic("b", canvas->gameObject(), {300, 0})->gameObject();
    b->AddComponent<ClickOnly>();
    // The last argument is the pointer's id. Pointer 1 presses and releases while pointer 0 is
    // still down, all in one frame.
    Input::QueuePress(At({-300, 0}), 0);
    Input::QueuePress(At({300, 0}), 1);
    Input::QueueRelease(At({300, 0}), 1);
    Input::QueueRelease(At({-300, 0}), 0);
    Frames(1);
    // A release clicks what its own pointer pressed, and the clicks follow the order of the
    // releases: b first, though a was pressed first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.click", "a.click"}));
}

TEST_F(InputTest, EventTriggerRunsTheEntriesOfEachKind) {
    GameObject* go = MakeGraphic("t", canvas->gameObject())->gameObject();
    auto* et = go->AddComponent<EventTrigger>();
    std::vector<std::string> got;
    // Two entries of one kind are both kept and run in the order they were added, even with an
    // entry of another kind between them.
    et->AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](BaseEventData*) { got.push_back("down1"); });
    // The callback takes the base event type, so the cast checks that a click really passes
    // pointer data.
    et->AddEntry(EventTriggerType::PointerClick).callback.AddListener([&](BaseEventData* e) {
        got.push_back(dynamic_cast<PointerEventData*>(e) ? "click" : "?");
    });
    et->AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](BaseEventData*) { got.push_back("down2"); });
    // A listener on this member runs as well as those of the entries, without an AddEntry for its
    // kind.
    et->m_PointerUp.AddListener([&](BaseEventData*) { got.push_back("up"); });
    Input::QueueClick(At({0, 0}));
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"down1", "down2", "up", "click"}));
    // With two entries of the kind, the first one added is found.
    EXPECT_EQ(et->FindEntry(EventTriggerType::PointerDown), et->triggers[0].get());
    // Disabled, it hears nothing.
    got.clear();
    et->SetEnabled(false);
    Input::QueueClick(At({0, 0}));
    Frames(1);
    EXPECT_TRUE(got.empty());
}

// The handlers of one object are taken when the tap lands: a button that hides its
// own object, or switches off the object's other handler, still leaves that handler
// its tap; one destroyed meanwhile is skipped.
TEST_F(InputTest, AHandlerThatHidesItsObjectLeavesTheObjectsOtherHandlersTheirTap) {
    struct Case {
        const char* name;
        // Runs inside the button's click, while the tap is still being handed to the object's
        // handlers.
        std::function<void(GameObject*, EventTrigger*)> onClick;
        // Whether the trigger still gets the tap during which onClick ran.
        bool triggerHears;
        size_t secondTap;  // calls at the next tap
    };
    // A second tap of 0 means the whole object is hidden; 1 means the button alone still answers.
    const Case cases[] = {
        {"the button hides its object", [](GameObject* go, EventTrigger*) { go->SetActive(false); }, true, 0},
        {"the button switches the trigger off", [](GameObject*, EventTrigger* et) { if (et) et->SetEnabled(false); }, true, 1},
        {"the button destroys the trigger", [](GameObject*, EventTrigger* et) { if (et) DestroyImmediate(et); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = MakeGraphic("btn", canvas->gameObject())->gameObject();
        // The button is added before the trigger and so hears the tap first. The other way round,
        // the trigger would be done before onClick could touch it.
        auto* button = go->AddComponent<Button>();
        auto* et = go->AddComponent<EventTrigger>();
        std::vector<std::string> got;
        // The trigger as a reference: once destroyed, the next tap's button hands on none.
        button->onClick.AddListener([&, go, trigger = Ref<EventTrigger>(et)] {
            // Logged before the action, so the order in got shows that the trigger ran after the
            // button had changed things.
            got.push_back("button");
            c.onClick(go, trigger.get());
        });
        et->AddEntry(EventTriggerType::PointerClick).callback.AddListener([&](BaseEventData*) { got.push_back("trigger"); });
        Input::QueueClick(At({0, 0}));
        Frames(1);
        const std::vector<std::string> want =
            c.triggerHears ? std::vector<std::string>{"button", "trigger"} : std::vector<std::string>{"button"};
        EXPECT_EQ(got, want);
        // Hidden, switched off or gone, a handler hears the next tap no more.
        got.clear();
        Input::QueueClick(At({0, 0}));
        Frames(1);
        EXPECT_EQ(got.size(), c.secondTap);
        // The listeners hold references to got, which ends with this pass of the loop, so the
        // object goes before it. It also leaves the centre free for the next case.
        DestroyImmediate(go);
    }
}

TEST_F(InputTest, PressSelectsAndPressingElsewhereDeselects) {
    auto* sel = MakeGraphic("sel", canvas->gameObject(), {-200, 0})->gameObject()->AddComponent<Selectable>();
    // A plain graphic with no Selectable: pressing it selects nothing, but it clears the old
    // selection.
    MakeGraphic("other", canvas->gameObject(), {200, 0});
    EventSystem* es = EventSystem::current();
    Input::QueueClick(At({-200, 0}));
    Frames(1);
    EXPECT_EQ(es->currentSelectedGameObject(), sel->gameObject());
    // Still selected after the release: the state outlasts the press that set it.
    EXPECT_EQ(sel->currentSelectionState(), Selectable::SelectionState::Selected);
    Input::QueueClick(At({200, 0}));
    Frames(1);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(sel->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(InputTest, DestroyedTargetsMidGestureAreSkipped) {
    GameObject* go = MakeGraphic("gone", canvas->gameObject())->gameObject();
    go->AddComponent<Recorder>();
    Input::QueuePress(At({0, 0}));
    Frames(1);
    // The pointer is still down here. The 100 px move would begin a drag and the release would
    // send an up, but their target is gone.
    Destroy(go);
    Input::QueueMove(At({0, 100}));
    Input::QueueRelease(At({0, 100}));
    Frames(1);
    auto events = Take();
    // Only the events from before the destruction: no begin, drag, up, click or exit follows.
    EXPECT_EQ(events, (std::vector<std::string>{"gone.enter", "gone.down", "gone.potential"}));
}

}  // namespace
