// The template components over the packed sample world (text table, attribute
// table, built-in sounds) on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/audio/AudioMgr.h"
#include "client/ui/widgets/components/ButtonAnimation.h"
#include "client/ui/widgets/components/InputComponents.h"
#include "client/ui/widgets/components/MenuAnimation.h"
#include "client/ui/widgets/components/ReadTextIndex.h"
#include "client/ui/widgets/components/RedPoint.h"
#include "client/ui/widgets/components/RunScroll.h"
#include "client/ui/widgets/components/SizeComponents.h"
#include "client/ui/widgets/components/SoundComponents.h"
#include "client/ui/widgets/components/TagItem.h"
#include "client/ui/widgets/components/ToggleComponents.h"
#include "client/ui/widgets/components/TweenComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/framework/FrameworkTest.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace engine;
using widgettest::At;
using widgettest::MakeGraphic;
using widgettest::MakeRect;

// Gives each test a fresh canvas on top of the framework's own fixture. Tests parent their objects
// under it and queue pointer input in screen points through At(). Frames(n) steps the test clock
// by 1/30 s a frame unless a length is passed, which is where the frame counts below come from.
class TemplateComponentTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        canvas = widgettest::MakeCanvas("widgets")->gameObject();
        // The high sorting order puts this canvas in front of canvases with a lower one, so queued
        // clicks reach the test's rects first.
        canvas->GetComponent<Canvas>()->SetSortingOrder(900);
    }
    UIText* MakeText(const std::string& name, GameObject* parent) { return MakeGraphic<UIText>(name, parent); }
    GameObject* canvas = nullptr;
};

TEST_F(TemplateComponentTest, TriggerPlaySoundRunsTheEntriesOfTheKindAndNeverTakesDrags) {
    GameObject* btn = MakeGraphic("btn", canvas, {0, 0}, {200, 100})->gameObject();
    auto* t = btn->AddComponent<TriggerPlaySound>();
    std::vector<std::string> calls;
    // The component's own click event and the added entries are separate lists. The test fills
    // them in a mixed order to pin down the order in which they run.
    t->m_PointerClick.AddListener([&](BaseEventData*) { calls.push_back("template click"); });
    t->AddEntry(EventTriggerType::PointerClick).callback.AddListener([&](BaseEventData*) { calls.push_back("click 1"); });
    t->AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](BaseEventData*) { calls.push_back("down"); });
    t->AddEntry(EventTriggerType::PointerClick).callback.AddListener([&](BaseEventData*) { calls.push_back("click 2"); });
    t->AddEntry(EventTriggerType::Drag).callback.AddListener([&](BaseEventData*) { calls.push_back("drag"); });
    Frames(1);
    Input::QueueClick(At({0, 0}));
    Frames(1);
    // One click is a press and then a release, so the down entry comes first although it was added
    // between the click entries. At the click, m_PointerClick runs before the entries, and those
    // keep the order they were added in.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "template click", "click 1", "click 2"}));
    // A Drag entry was added above, yet the object must not report itself as a drag handler. Event
    // dispatch looks up the parents for the first object that can handle an event, so a button
    // that claimed drags would keep them from a scroll view around it.
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IDragHandler>(btn));
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IBeginDragHandler>(btn));
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IEndDragHandler>(btn));
    EXPECT_TRUE(ExecuteEvents::CanHandleEvent<IInitializePotentialDragHandler>(btn)) << "kind 12 is handled";
    calls.clear();
    Input::QueueDrag(At({0, 0}), At({0, 60}), 3);
    Frames(4);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "drag"), 0);
}

TEST_F(TemplateComponentTest, WithoutASoundManagerTheBuiltInClipPlaysOnAShortLivedObject) {
    ASSERT_FALSE(AudioMgr::IsValid());
    GameObject* btn = MakeGraphic("btn", canvas)->gameObject();
    auto* t = btn->AddComponent<TriggerPlaySound>();
    t->PlaySnd("bgm_login");
    GameObject* snd = GameObject::Find("palySnd");
    ASSERT_TRUE(snd);
    auto* source = snd->GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip());
    EXPECT_TRUE(source->isPlaying());
    // The length is read while the source still exists; the pointer must not be used after the
    // frames below.
    const float length = source->clip()->length();
    Ref<GameObject> alive(snd);
    // At 30 frames a second this runs the whole clip. The cast drops a part frame, and the 3 extra
    // frames cover that and the removal itself. The Ref turns false once its object is destroyed,
    // so it can be tested where a raw pointer could not.
    Frames(static_cast<int>(length * 30) + 3);
    EXPECT_FALSE(alive) << "gone after the clip's length";

    // A missing clip plays nothing.
    zytest::LogCapture log;
    t->PlaySnd("no_such_sound");
    EXPECT_EQ(GameObject::Find("palySnd"), nullptr);
}

TEST_F(TemplateComponentTest, EnablePlaySoundPlaysOnEachEnableAfterItsDelay) {
    GameObject* go = MakeRect("enable", canvas)->gameObject();
    // The object is inactive while the name and delay are set, because the component acts on being
    // enabled and would otherwise start with its defaults.
    go->SetActive(false);
    auto* e = go->AddComponent<EnablePlaySound>();
    e->m_SoundName = "bgm_login";
    e->m_Delay = 0.5f;
    go->SetActive(true);
    EXPECT_EQ(GameObject::Find("playSound"), nullptr);
    // 14 frames are 0.47 s, just short of the 0.5 s delay. The 3 frames after that bring it to
    // 0.57 s, when the sound object must exist.
    Frames(14);
    EXPECT_EQ(GameObject::Find("playSound"), nullptr);
    Frames(3);
    GameObject* first = GameObject::Find("playSound");
    ASSERT_TRUE(first);
    Destroy(first);
    e->m_Delay = 0;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(GameObject::Find("playSound")) << "no delay: at once";
}

TEST_F(TemplateComponentTest, ButtonAnimationBouncesPastTheEndInRealTimeThenRemovesItself) {
    RectTransform* rt = MakeRect("moving", canvas);
    auto* a = rt->gameObject()->AddComponent<ButtonAnimation>();
    // The move runs from y -50 to 0 with a bounce of 10, so it climbs to 10 and then settles back
    // on 0. Both start values are applied at once, as the checks before the first frame show.
    a->SetPos({0, -50}, {0, 0}, ButtonBoundType::eBBT_Y, 10);
    a->SetScale(0.5f, 1.0f, 0.2f, ButtonBoundType::eBBT_Y);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -50));
    EXPECT_FLOAT_EQ(rt->localScale().y, 0.5f);
    Time::SetTimeScale(0);  // real time: a paused game does not stop it
    float highest = -100;
    int frames = 0;
    // The component removes itself when it is done, and its absence ends the loop. The limit of
    // 120 frames keeps a component that never finishes from hanging the test.
    while (rt->gameObject()->GetComponent<ButtonAnimation>() && frames < 120) {
        Frames(1);
        highest = std::max(highest, rt->anchoredPosition().y);
        ++frames;
    }
    Time::SetTimeScale(1);
    // The position is sampled once a frame, so an exact 10 means that some frame ended right on
    // the turning point instead of stepping over or short of it.
    EXPECT_FLOAT_EQ(highest, 10) << "placed exactly at the bounce end";
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(rt->localScale().y, 1.0f);
    // Fewer than 30 frames is less than one second for the whole move and scale.
    EXPECT_LT(frames, 30);

    // Left on a template without SetPos: gone at its first frame.
    auto* idle = MakeRect("idle", canvas)->gameObject()->AddComponent<ButtonAnimation>();
    Ref<ButtonAnimation> ref(idle);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(TemplateComponentTest, ReadTextIndexFillsItsTextOrLogsTheMissingId) {
    zytest::LogCapture log;
    UIText* text = MakeText("label", canvas);
    // The id has to be in place before activation: the text is filled as the object becomes
    // active, and the checks follow without a frame in between.
    text->gameObject()->SetActive(false);
    auto* r = text->gameObject()->AddComponent<ReadTextIndex>();
    r->id = 328;
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "確定");
    EXPECT_EQ(r->GetTextIndex(), "確定");
    EXPECT_EQ(r->GetTextIndexID(), 328);

    UIText* missing = MakeText("missing", canvas);
    missing->SetText("kept");
    missing->gameObject()->SetActive(false);
    // An unknown id leaves the present text alone and logs an error that names the id, so a label
    // never turns blank because of a missing row.
    missing->gameObject()->AddComponent<ReadTextIndex>()->id = 999999;
    missing->gameObject()->SetActive(true);
    EXPECT_EQ(missing->text(), "kept");
    EXPECT_TRUE(log.Contains(LogType::Error, "Set missing TextIndex ID:999999 Error!"));
}

TEST_F(TemplateComponentTest, ToggleControlAndTextChangeColorFollowTheToggle) {
    GameObject* tg = MakeGraphic("toggle", canvas, {0, 0}, {100, 60})->gameObject();
    GameObject* on = MakeRect("on", tg)->gameObject();
    GameObject* off = MakeRect("off", tg)->gameObject();
    UIText* label = MakeText("label", tg);
    // The toggle object stays inactive until both state objects are assigned, so that
    // ToggleControl finds them when it first applies the toggle's state.
    tg->SetActive(false);
    auto* toggle = tg->AddComponent<Toggle>();
    auto* control = tg->AddComponent<ToggleControl>();
    control->m_OnGameObj = on;
    control->m_OffGameObj = off;
    // The component sits on the label, a child of the toggle object, and is given no toggle. It
    // finds one further up the hierarchy, which is why the label without such a parent at the end
    // of the test keeps its blue.
    auto* colour = label->gameObject()->AddComponent<TextChangeColor>();
    tg->SetActive(true);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    Frames(1);
    EXPECT_EQ(label->color(), Color(0.3f, 0.3f, 0.3f, 1)) << "grey while off";
    toggle->SetIsOn(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Called by hand here; the component reads the toggle's present state, now on, and picks
    // white.
    colour->ToggleChangeColor();
    EXPECT_EQ(label->color(), Color::white());

    // The swap: exactly the original colour becomes the other; any other colour the original.
    colour->ChangeColor();
    // The original colour in this test is the grey. White is not the original, so it becomes grey;
    // grey then becomes white; and the green set below also falls back to grey.
    EXPECT_EQ(label->color(), Color(0.3f, 0.3f, 0.3f, 1));
    colour->ChangeColor();
    EXPECT_EQ(label->color(), Color::white());
    label->SetColor({0.1f, 0.9f, 0.2f, 1});
    colour->ChangeColor();
    EXPECT_EQ(label->color(), Color(0.3f, 0.3f, 0.3f, 1));

    // No toggle above: nothing.
    UIText* lone = MakeText("lone", canvas);
    lone->SetColor({0, 0, 1, 1});
    lone->gameObject()->AddComponent<TextChangeColor>()->ToggleChangeColor();
    EXPECT_EQ(lone->color(), Color(0, 0, 1, 1));
}

TEST_F(TemplateComponentTest, MenuAnimationRevealsOneChildPerFixedStep) {
    GameObject* menu = MakeRect("menu", canvas)->gameObject();
    // The children must exist before the component is added, because adding it hides them at once.
    for (int i = 0; i < 3; ++i) MakeRect("item" + std::to_string(i), menu);
    Ref<MenuAnimation> anim(menu->AddComponent<MenuAnimation>());
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(menu->GetChild(i)->activeSelf());
    const float step = Time::fixedDeltaTime();
    // A frame as long as the fixed step runs one fixed update. Frame 1 shows item0, frames 2 and 3
    // show item1 and item2, and frame 4 finds nothing left to show and removes the component.
    Frames(1, step);
    EXPECT_TRUE(menu->GetChild(0)->activeSelf());
    EXPECT_FALSE(menu->GetChild(1)->activeSelf());
    Frames(2, step);
    EXPECT_TRUE(menu->GetChild(2)->activeSelf());
    Frames(1, step);
    EXPECT_FALSE(anim) << "removed once every child shows";

    Ref<MenuAnimation> empty(MakeRect("empty", canvas)->gameObject()->AddComponent<MenuAnimation>());
    Frames(1, step);
    EXPECT_FALSE(empty) << "no children: removed at the first fixed step";
}

TEST_F(TemplateComponentTest, InputEndLimitCutsAtTheEndAndRefusesSurrogatesAfterTheFieldsValidation) {
    GameObject* go = MakeGraphic("input", canvas, {0, 0}, {300, 60})->gameObject();
    UIText* label = MakeText("text", go);
    auto* field = go->AddComponent<InputField>();
    field->SetTextComponent(label);
    auto* limit = go->AddComponent<InputEndLimit>();
    // The limit counts UTF-16 units, not bytes and not visible characters.
    limit->m_limitLength = 4;
    // One frame lets the component find the input field on its own object; the test never assigns
    // it.
    Frames(1);
    ASSERT_EQ(limit->m_inputField.get(), field);

    field->ActivateInputField();
    // The literal is split before the c because c is a hex digit and would otherwise be read as
    // part of the \x80 escape.
    field->Append("ab\xF0\x9F\x98\x80" "c");  // an emoji is two surrogate units: both refused
    EXPECT_EQ(field->text(), "abc");
    field->Append("d");
    field->DeactivateInputField();
    EXPECT_EQ(field->text(), "abcd") << "exactly the limit stays whole";

    field->ActivateInputField();
    field->Append("ef");
    // Typing is allowed to pass the limit: the text is cut when editing ends, so "abcdef" becomes
    // "abcd" here.
    field->DeactivateInputField();
    EXPECT_EQ(field->text(), "abcd") << "cut to 4 units when editing ends";

    // Each of these characters takes three bytes in UTF-8 but one UTF-16 unit, so a limit of 4
    // keeps four whole characters.
    field->SetText("一二三四五");
    field->ActivateInputField();
    field->DeactivateInputField();
    EXPECT_EQ(field->text(), "一二三四");

    // The field's own validation still refuses what it refuses.
    GameObject* num = MakeGraphic("number", canvas, {0, 200}, {300, 60})->gameObject();
    auto* numField = num->AddComponent<InputField>();
    numField->SetTextComponent(MakeText("text", num));
    numField->SetCharacterValidation(InputField::CharacterValidation::Integer);
    // The limit of 10 is more than is typed, so what goes missing below is refused by a character
    // check and not by the cut.
    num->AddComponent<InputEndLimit>()->m_limitLength = 10;
    Frames(1);
    numField->ActivateInputField();
    // The integer validation drops the a, the surrogate check drops both halves of the emoji, and
    // 1, 2 and 3 remain. Adding the limit must therefore chain to the field's validation, not
    // replace it.
    numField->Append("1a2\xF0\x9F\x98\x80" "3");
    EXPECT_EQ(numField->text(), "123");
    numField->DeactivateInputField();

    // A cut never keeps half of a pair set in code.
    GameObject* emoji = MakeGraphic("emoji", canvas, {0, 400}, {300, 60})->gameObject();
    auto* emojiField = emoji->AddComponent<InputField>();
    emojiField->SetTextComponent(MakeText("text", emoji));
    emoji->AddComponent<InputEndLimit>()->m_limitLength = 2;
    Frames(1);
    // The text is set directly because typing would refuse the emoji. It is 3 units long, and a
    // plain cut to 2 would leave the a with the first half of the pair, so that half has to go as
    // well.
    emojiField->SetText("a\xF0\x9F\x98\x80");
    emojiField->ActivateInputField();
    emojiField->DeactivateInputField();
    EXPECT_EQ(emojiField->text(), "a");
}

TEST_F(TemplateComponentTest, InputFieldOnFocusEmptiesTheFieldAndPlaceholder) {
    GameObject* go = MakeGraphic("input", canvas, {0, 0}, {300, 60})->gameObject();
    auto* field = go->AddComponent<InputField>();
    field->SetTextComponent(MakeText("text", go));
    UIText* hint = MakeText("hint", go);
    hint->SetText("請輸入");
    field->SetPlaceholder(hint);
    field->SetText("old");
    go->AddComponent<InputFieldOnFocus>();
    // The frame lets the components start before the click. At({0, 0}) is the middle of the
    // screen, inside the 300 x 60 field.
    Frames(1);
    Input::QueueClick(At({0, 0}));
    Frames(1);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(hint->text(), "");
}

TEST_F(TemplateComponentTest, ContentSizeBoundCapsTheSizeAndSizeToOnePixelLineWidensThinLines) {
    RectTransform* box = MakeRect("box", canvas, {0, 0}, {100, 100});
    auto* group = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(true);
    auto* bound = box->gameObject()->AddComponent<ContentSizeBound>();
    bound->m_LimitWidth = true;
    bound->m_MaxWidth = 300;
    bound->m_LayoutGroup = group;
    // No frame runs between setting the size and reading it, so the cap has to act on the size
    // change itself: 500 becomes 300. The later 200 is under the cap and stays.
    box->SetSizeDelta({500, 80});
    EXPECT_FLOAT_EQ(box->rect().width, 300);
    EXPECT_FLOAT_EQ(box->rect().height, 80) << "height not limited";
    EXPECT_FALSE(group->childControlWidth());
    box->SetSizeDelta({200, 900});
    EXPECT_FLOAT_EQ(box->rect().width, 200);

    // A 720-unit reference on a 1080-pixel screen: one pixel is 2/3 of a unit.
    GameObject* scaled = widgettest::MakeCanvas("scaled", true)->gameObject();
    // The scaled canvas draws 1.5 pixels per unit, so a height of 0.1 is 0.15 of a pixel and is
    // raised to 0.667 units. The width of 200 is well over a pixel and stays as it is.
    RectTransform* line = MakeRect("line", scaled, {0, 0}, {200, 0.1f});
    auto* fix = line->gameObject()->AddComponent<SizeToOnePixelLine>();
    fix->m_CanvasScaler = scaled->GetComponent<CanvasScaler>();
    Frames(1);
    EXPECT_FLOAT_EQ(line->rect().width, 200);
    EXPECT_NEAR(line->rect().height, 720.0f / 1080.0f, 1e-5f);
}

TEST_F(TemplateComponentTest, TweenControlerStartsTweensInListOrderAtTheSortedTimes) {
    GameObject* a = MakeRect("a", canvas)->gameObject();
    GameObject* b = MakeRect("b", canvas)->gameObject();
    auto* ta = a->AddComponent<TweenAlpha>();
    auto* tb = b->AddComponent<TweenAlpha>();
    // The casts give the braces a single element type. Ten seconds is far longer than the test
    // runs, so no tween ends by itself.
    for (Tween* t : {static_cast<Tween*>(ta), static_cast<Tween*>(tb)}) t->SetDuration(10);
    GameObject* ctlGo = MakeRect("ctl", canvas)->gameObject();
    ctlGo->SetActive(false);
    auto* ctl = ctlGo->AddComponent<TweenControler>();
    // Play() sorts the times but not the tweens. The start times become 0.2 and 0.5 while the
    // tweens keep their list order, so the first entry starts at 0.2 s although it is listed with
    // 0.5.
    ctl->m_TweenerList = {{0.5f, ta}, {0.2f, tb}};  // out of time order
    ctlGo->SetActive(true);
    EXPECT_FALSE(ta->enabled());
    EXPECT_FALSE(tb->enabled());
    ctl->Play();
    Frames(7);  // 0.23 s: the first start step runs and enables the first entry
    EXPECT_TRUE(ta->enabled());
    EXPECT_FALSE(tb->enabled());
    Frames(9);  // 0.53 s
    EXPECT_TRUE(tb->enabled());
    EXPECT_EQ(ctl->m_nowIndex, 2);

    // By hand: the due tweens are enabled and every enabled one advanced.
    ctl->StopTweenList();
    // Here each tween goes by its own listed time. At 0.3 s the entry of 0.2 is due and the one of
    // 0.5 is not. The one-second step then moves the 10 s tween to 0.1.
    ctl->UpdateTweenList(0.3f, 1.0f);
    EXPECT_FALSE(ta->enabled());
    EXPECT_TRUE(tb->enabled());
    EXPECT_NEAR(tb->normalizedTime(), 0.1f, 1e-5f);

    // A disabled QmTweener advances its tween by one second (only while the tween runs).
    GameObject* q = MakeRect("q", canvas)->gameObject();
    auto* tq = q->AddComponent<TweenAlpha>();
    tq->SetDuration(4);
    q->AddComponent<QmTweener>();
    const float before = tq->normalizedTime();
    q->GetComponent<QmTweener>()->SetEnabled(false);
    EXPECT_NEAR(tq->normalizedTime(), before + 0.25f, 1e-5f);
}

TEST_F(TemplateComponentTest, TagItemShowsOneTagFromTheAttributeTable) {
    GameObject* tag = MakeRect("tag", canvas)->gameObject();
    Image* img = MakeGraphic("img", tag);
    UIText* txt = MakeText("txt", tag);
    // TagItem is a plain object wrapped around the tag, not a component, and SetData() must be
    // called again after its fields change.
    TagItem item(tag);
    item.SetData();
    EXPECT_FALSE(tag->activeSelf()) << "neither set";
    item.abilityType = 2;
    item.SetData();
    EXPECT_TRUE(tag->activeSelf());
    EXPECT_EQ(txt->text(), "舞蹈");
    // The comparison is made in Color32 so that the table's byte values are not compared with
    // rounded floats.
    EXPECT_EQ(Color32(img->color()), Color32(0x7f, 0x8f, 0xe0, 255));
    // Zero means unset. The ability has to be cleared first, since exactly one of the two kinds
    // must be set for the tag to change.
    item.abilityType = 0;
    item.personalityType = 1;
    item.SetData();
    EXPECT_EQ(txt->text(), "溫柔");
    EXPECT_EQ(Color32(img->color()), Color32(0xe8, 0x90, 0xb0, 255));
    item.abilityType = 3;  // both: left as it was
    item.SetData();
    EXPECT_EQ(txt->text(), "溫柔");
    EXPECT_TRUE(tag->activeSelf());
}

TEST_F(TemplateComponentTest, RedPointListsDotsByKind) {
    GameObject* card = MakeRect("card", canvas)->gameObject();
    GameObject* point = MakeRect("icon_point", card)->gameObject();
    GameObject* arrow = MakeRect("icon_arrow", card)->gameObject();
    auto* rp = MakeRect("rp", canvas)->gameObject()->AddComponent<RedPoint>();
    // Both calls take the same card, but each kind uses its own child. Hiding EquipLevelUp below
    // turns off icon_arrow and leaves icon_point alone.
    EXPECT_TRUE(rp->AddRedPoint(RedPoint::ERedPointType::HeroSkill, card));
    EXPECT_TRUE(rp->AddRedPoint(RedPoint::ERedPointType::EquipLevelUp, card));
    EXPECT_FALSE(rp->AddRedPoint(static_cast<RedPoint::ERedPointType>(9), card));
    EXPECT_FALSE(rp->AddRedPoint(RedPoint::ERedPointType::HeroAwake, canvas));
    rp->Show(RedPoint::ERedPointType::EquipLevelUp, false);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(point->activeSelf());
    // The point object is still active, yet the check is false: an active object alone does not
    // count as a shown red point.
    EXPECT_FALSE(rp->CheckRedPoint(RedPoint::ERedPointType::HeroSkill));
}

// A marquee with a message source: one message due.
class OneMessageScroll : public RunScroll {
public:
    // The marquee asks for messages again at later looks. Without the flag the same notice would
    // be queued every time and the final check that nothing more is due would fail.
    void QueueMsg() override {
        if (given) return;
        given = true;
        RunScrollData d;
        d.m_Content = "維護公告";
        runScrollQueue.push_back(d);
    }
    // Any message counts as due, so the test does not depend on the clock or on the times in the
    // data.
    bool CheckTime(uint64_t, bool) override { return true; }
    bool given = false;
};

TEST_F(TemplateComponentTest, TheMarqueeRunsADueMessageAcrossAndLooksAgainEveryFiveSeconds) {
    GameObject* root = MakeRect("marquee", canvas, {0, 0}, {600, 60})->gameObject();
    // The marquee is handed none of these objects and finds its content and text template beneath
    // the root, so the nesting and the names matter.
    GameObject* content = MakeRect("content", MakeRect("viewport", root)->gameObject())->gameObject();
    UIText* tpl = MakeText("txt_scroll01", content);
    tpl->gameObject()->SetActive(false);
    root->SetActive(false);

    // The client's own source is empty: the timer re-arms every 5 s and nothing shows.
    auto* plain = root->AddComponent<RunScroll>();
    root->SetActive(true);
    EXPECT_TRUE(plain->m_NextRunTimerEnable);
    // 160 frames are 5.3 s, just past one 5 s wait, so the timer has run out once and has been
    // armed again. The single child of the content is the inactive template.
    Frames(160);
    EXPECT_TRUE(plain->m_NextRunTimerEnable);
    EXPECT_EQ(content->childCount(), 1u);
    root->SetActive(false);
    EXPECT_FALSE(plain->m_NextRunTimerEnable);
    // The first marquee goes before the second is added, so that two do not work on the same
    // content.
    Destroy(plain);

    auto* marquee = root->AddComponent<OneMessageScroll>();
    marquee->m_RunTime = 2;
    root->SetActive(true);
    ASSERT_TRUE(marquee->m_RunScroll);
    GameObject* line = marquee->m_RunScroll.get();
    EXPECT_EQ(line->GetComponent<UIText>()->text(), "維護公告");
    EXPECT_EQ(line->transform()->localPosition(), Vector3(570, 0.5f, 0));
    Frames(30);  // half way
    // The line starts at x 570 and travels 2140 units in 2 s, so after 1 s it should be near -500.
    // The tolerance of 40 allows about one frame of travel, 2140 / 60 = 35.7.
    EXPECT_NEAR(line->transform()->localPosition().x, 570 - 2140 * 0.5f, 40);
    // 62 frames in all are 2.07 s, just past the run time. The raw line pointer must not be used
    // from here on.
    Frames(32);
    EXPECT_FALSE(marquee->m_RunScroll) << "done: the line goes";
    EXPECT_TRUE(marquee->m_NextRunTimerEnable) << "nothing more due";
}

}  // namespace
