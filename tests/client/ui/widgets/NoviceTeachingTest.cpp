// The code-driven hint window over its packed template: the typing and its tag
// re-insertion, taps that complete and close, the one-shot next-hint chain, the
// two layouts, the bubble sized to its text and kept on the screen, lifted targets
// on the canvas and in the 3D scene, and the skip box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/framework/WindowCheck.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "tests/client/ui/framework/FrameworkTest.h"

namespace {

using EUI = UIName::EUI;
using ZyUI::WindowNoviceTeaching;

// Checks the hint window from text splitting up to its callbacks. Apart from the splitting test,
// the tests open the window through one helper that hooks two counters to it, then set a hint and
// close it, reading both the counters and the window's own members. A text hint needs two closes
// while it is still typing, one to finish the text and one to hide it, whereas an effect hint goes
// with the first. Tests that show a hint on the canvas push a screen first, and the world test
// also uses the state before that push.
class NoviceTeachingTest : public fwtest::FrameworkTest {
protected:
    // Both counters are hooked up inside the callback given to Open, so m_Set and m_Closed tell a
    // test how often the window raised each event. A count that stays put is how the tests prove
    // that a call raised nothing.
    WindowNoviceTeaching* OpenHint() {
        auto* w = Open<WindowNoviceTeaching>(EUI::window_novice_teaching, [this](WindowNoviceTeaching* w) {
            w->AddOnSetHint([this] { ++m_Set; });
            w->AddOnCloseHint([this] { ++m_Closed; });
        });
        return w;
    }
    static std::string Typed(WindowNoviceTeaching* w) { return w->m_TextHintText->text(); }
    // The cast gives null while no box is registered, or if the window is of another type, so the
    // skip test can poll this until the box is there.
    static WindowCheck* Box() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); }
    // gtest builds a new fixture for each test, so both counts start from zero every time.
    int m_Set = 0, m_Closed = 0;
};

TEST_F(NoviceTeachingTest, TypingShowsOneMoreCharacterWithItsTagsClosed) {
    struct Case {
        const char* text;
        // The expected text after 1, 2, 3... visible characters; empty when the text has tags but
        // nothing to show.
        std::vector<std::string> steps;
    };
    // In the first case four characters are visible, giving four steps. After two of them the text
    // is "a<b>b</b>": the tag opened before "b" is closed at once, so the half-typed text is still
    // well formed. In the last case the second tag pair stays out until its own character is
    // reached.
    const Case cases[] = {
        {"a<b>bc</b>d", {"a", "a<b>b</b>", "a<b>bc</b>", "a<b>bc</b>d"}},
        // A ">" before any "<" and a "<" with no ">" after it are plain text.
        {"a>b<c", {"a", "a>", "a>b", "a>b<", "a>b<c"}},
        {"x<y", {"x", "x<", "x<y"}},
        {"<b>", {}},
        {"<color=#DC3E69FF>星光</color>！", {"<color=#DC3E69FF>星</color>", "<color=#DC3E69FF>星光</color>",
                                             "<color=#DC3E69FF>星光</color>！"}},
        {"<b>a</b><i>b</i>", {"<b>a</b>", "<b>a</b><i>b</i>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WindowNoviceTeaching::Split split = WindowNoviceTeaching::SplitTags(c.text);
        // Counts characters, not bytes: the coloured case must give three steps, although each of
        // its characters takes three bytes in UTF-8. For "<b>" the count is 0 and the loop below
        // does not run.
        const size_t n = WindowNoviceTeaching::CharCount(split.raw);
        std::vector<std::string> steps;
        for (size_t i = 1; i <= n; ++i) steps.push_back(WindowNoviceTeaching::Typed(split, i));
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(NoviceTeachingTest, ATapWhileTypingCompletesAndTheNextClosesOnce) {
    Push(EUI::ui_menu);
    WindowNoviceTeaching* w = OpenHint();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->IsActive());  // the template starts with nothing shown
    w->SetTextHint("a<b>bc</b>d", 1, 0, 1, {0, -300});
    EXPECT_EQ(m_Set, 1);
    EXPECT_TRUE(w->IsActive());
    // The first character is on show as soon as SetTextHint returns, before a frame has run, so it
    // has to be recorded here.
    std::vector<std::string> seen{Typed(w)};
    // The limit of 20 frames makes a routine that does not end fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 20 && w->m_TextRoutine.IsRunning(); ++i) {
        Frames(1);
        // One character may stay for several frames, so only changes are kept; a step skipped by
        // the typing would still be missing from the list.
        if (Typed(w) != seen.back()) seen.push_back(Typed(w));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a<b>b</b>", "a<b>bc</b>", "a<b>bc</b>d"}));
    EXPECT_FALSE(w->m_TextRoutine.IsRunning());
    // A new hint, tapped while it types: the whole text, still shown, nothing raised.
    w->SetTextHint("第二句提示", 0, 0, 0, {0, 0});
    EXPECT_EQ(Typed(w), "第");
    w->CloseHint();
    EXPECT_EQ(Typed(w), "第二句提示");
    EXPECT_TRUE(w->IsActive());
    EXPECT_EQ(m_Closed, 0);
    // A routine still running would put a shorter, partly typed text back during these frames.
    Frames(10);
    EXPECT_EQ(Typed(w), "第二句提示");  // the routine is gone
    w->CloseHint();
    EXPECT_FALSE(w->IsActive());
    EXPECT_EQ(m_Closed, 1);
}

TEST_F(NoviceTeachingTest, TheTwoLayoutsColoursAndBubbles) {
    Push(EUI::ui_menu);
    WindowNoviceTeaching* w = OpenHint();
    ASSERT_TRUE(w);
    struct Case {
        int32_t color, background, mascot;
        engine::RectOffset padding;
        // The text's anchored position follows from the padding: x is the left padding and y the
        // negated top padding, as 180 and 47 give {180, -47}.
        engine::Vector2 text;
        bool mascotShown;
    };
    const Case cases[] = {
        {1, 0, 1, {180, 75, 47, 52}, {180, -47}, true},
        {0, 2, 2, {48, 43, 31, 41}, {48, -31}, false},  // only 1 selects the mascot layout
        {3, 1, 0, {48, 43, 31, 41}, {48, -31}, false},
    };
    for (const Case& c : cases) {
        w->SetTextHint("hint", c.color, c.background, c.mascot, {10, 20});
        const engine::RectOffset p = w->m_HorizontalLayoutGroup->padding();
        EXPECT_EQ(p.left, c.padding.left);
        EXPECT_EQ(p.right, c.padding.right);
        EXPECT_EQ(p.top, c.padding.top);
        EXPECT_EQ(p.bottom, c.padding.bottom);
        EXPECT_EQ(w->m_TextHintRectTransform->anchoredPosition(), c.text);
        EXPECT_EQ(w->m_MascotImage->enabled(), c.mascotShown);
        EXPECT_EQ(w->m_TextHintHint->activeSelf(), c.mascotShown);
        const engine::Color ink = w->m_TextHintText->color();
        // Any colour index but 0 gives ink without red; 0 gives full red. Index 3 is in the table
        // to show that it behaves like 1.
        EXPECT_EQ(ink.r, c.color != 0 ? 0.0f : 1.0f);
        // Background works the same way: 0 takes the first sprite, and both 1 and 2 take the
        // second.
        const auto& bubble = c.background != 0 ? w->m_Background01 : w->m_Background00;
        EXPECT_EQ(w->m_TextHintImage->sprite(), bubble->sprite());
        EXPECT_EQ(w->m_TextHint->anchoredPosition(), (engine::Vector2{10, 20}));
        // The first close only completes the typing and the second hides the hint, so the next
        // case starts from a closed window.
        w->CloseHint();
        w->CloseHint();
    }
}

TEST_F(NoviceTeachingTest, TheBubbleFitsItsTextAndStaysOnTheScreen) {
    Push(EUI::ui_menu);
    WindowNoviceTeaching* w = OpenHint();
    ASSERT_TRUE(w);
    engine::RectTransform* screen =
        w->m_TextHint->gameObject()->GetComponentInParent<engine::Canvas>()->rootCanvas()->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(screen);
    engine::Vector3 s[4];
    screen->GetWorldCorners(s);
    // One hundredth of the screen's width, used for the vertical edges as well. The corners are
    // then moved inwards, so s holds the allowed area: s[0] is its lower left and s[2] its upper
    // right.
    const float margin = (s[2].x - s[0].x) / 100;  // the bubble keeps this far in from the edges
    s[0].x += margin;
    s[0].y += margin;
    s[2].x -= margin;
    s[2].y -= margin;
    auto bubble = [&](engine::Vector3 (&b)[4]) { w->m_TextHint->GetWorldCorners(b); };
    // Padding and the whole text make the bubble: the mascot's layout is the wider.
    w->SetTextHint("hint", 1, 1, 1, {0, 0});
    // Read with no frame in between, so SetTextHint must have laid the bubble out before it
    // returns, while only the start of the text is showing.
    const float withMascot = w->m_TextHint->rect().width;
    w->CloseHint();
    w->CloseHint();
    w->SetTextHint("hint", 1, 1, 0, {0, 0});
    const float plain = w->m_TextHint->rect().width;
    w->CloseHint();
    w->CloseHint();
    // Both hints have the same text, so its width cancels out and only the horizontal padding is
    // left: 255 - 91 = 164.
    EXPECT_FLOAT_EQ(withMascot - plain, (180 + 75) - (48 + 43));
    struct Case {
        engine::Vector2 offset;
        // False means only that this edge is not checked for contact; the bounds on all four sides
        // are tested in every case.
        bool left, right, top, bottom;  // the edges it must meet
    };
    const Case cases[] = {
        {{-585, -170}, true, false, false, false},
        {{500, 0}, false, true, false, false},
        {{0, 700}, false, false, true, false},
        {{-400, -700}, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x);
        w->SetTextHint("這裡的文字提示很長，會換到第二行去。", 0, 1, 1, c.offset);
        engine::Vector3 b[4];
        bubble(b);
        EXPECT_GE(b[0].x, s[0].x - 0.01f);
        EXPECT_LE(b[2].x, s[2].x + 0.01f);
        EXPECT_GE(b[0].y, s[0].y - 0.01f);
        EXPECT_LE(b[2].y, s[2].y + 0.01f);
        // The bounds alone would also accept a bubble pushed too far in. Contact with the edge
        // shows that it moved no further than needed.
        if (c.left) {
            EXPECT_NEAR(b[0].x, s[0].x, 0.01f);
        }
        if (c.right) {
            EXPECT_NEAR(b[2].x, s[2].x, 0.01f);
        }
        if (c.top) {
            EXPECT_NEAR(b[2].y, s[2].y, 0.01f);
        }
        if (c.bottom) {
            EXPECT_NEAR(b[0].y, s[0].y, 0.01f);
        }
        w->CloseHint();
        w->CloseHint();
    }
    // At a target near the left edge: moved right by just what it needs.
    engine::GameObject* target = w->m_SkipButton->gameObject();
    w->SetTextHint("hint", 1, 1, 1, target, {-900, 0});
    engine::Vector3 b[4];
    bubble(b);
    EXPECT_NEAR(b[0].x, s[0].x, 0.01f);
}

TEST_F(NoviceTeachingTest, NextHintCallbacksRunOnceAndOnesAddedMeanwhileWaitForTheNextClose) {
    Push(EUI::ui_menu);
    WindowNoviceTeaching* w = OpenHint();
    ASSERT_TRUE(w);
    std::vector<std::string> ran;
    // This callback adds another while the callbacks are being run, so the window must cope with
    // its list changing during the close.
    w->AddOnNextHint([&] {
        ran.push_back("first");
        w->AddOnNextHint([&] { ran.push_back("second"); });
    });
    const int32_t removed = w->AddOnNextHint([&] { ran.push_back("removed"); });
    w->AddOnNextHint([&] { ran.push_back("third"); });
    w->RemoveOnNextHint(removed);
    w->SetEffectHint(nullptr, {0, 0}, false, ENoviceEffect::eNE_None);
    // An effect hint has no typing to finish, so a single close runs the callbacks, in the order
    // they were added and without the removed one.
    w->CloseHint();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    w->CloseHint();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "second"}));
    w->CloseHint();
    EXPECT_EQ(ran.size(), 3u);
    // Close callbacks stay registered, unlike the next-hint ones, and each of the three calls
    // raised them, though only one hint was set.
    EXPECT_EQ(m_Closed, 3);
}

TEST_F(NoviceTeachingTest, EffectHintsLiftTheTargetAboveTheLayerAndPutItBack) {
    fwtest::ProbeScreen* home = Push(EUI::ui_menu);
    WindowNoviceTeaching* w = OpenHint();
    ASSERT_TRUE(w);
    engine::GameObject* parent = engine::GameObject::Create("panel", home->gameObject());
    parent->AddComponent<engine::RectTransform>();
    engine::GameObject* target = engine::GameObject::Create("button", parent);
    auto* rect = target->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({120, -80});
    // Taken before the lift, since changing the parent must leave the target at the same place in
    // the world.
    const engine::Vector3 world = target->transform()->position();
    // eNE_None: the background shows, the holder stays hidden, the target is still lifted.
    w->SetHighLight({0, 0, 0, 150});
    w->SetEffectHint(target, {5, 5}, false, ENoviceEffect::eNE_None);
    EXPECT_EQ(m_Set, 1);
    EXPECT_EQ(target->parent(), w->m_HighLight.get());
    EXPECT_NEAR(target->transform()->position().x, world.x, 1e-3f);
    EXPECT_NEAR(target->transform()->position().y, world.y, 1e-3f);
    EXPECT_TRUE(w->m_Background->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_EffectHint->gameObject()->activeSelf());
    EXPECT_TRUE(w->m_HighLightImage->raycastTarget());  // resist false leaves the earlier block
    w->CloseHint();
    EXPECT_EQ(target->parent(), parent);
    EXPECT_NEAR(target->transform()->position().x, world.x, 1e-3f);
    // Closing resets the highlight as a whole: it stops taking raycasts, and the alpha of 150 set
    // earlier is back to zero.
    EXPECT_FALSE(w->m_HighLightImage->raycastTarget());
    EXPECT_EQ(w->m_HighLightImage->color().a, 0.0f);
    // The second effect, resisting: the holder sits on the target plus the offset.
    w->SetEffectHint(target, {5, 7}, true, ENoviceEffect::eNE_E0009);
    EXPECT_TRUE(w->m_HighLightImage->raycastTarget());
    EXPECT_TRUE(w->m_EffectHint->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_E0008->activeSelf());
    EXPECT_TRUE(w->m_E0009->activeSelf());
    // A target whose parent went away meanwhile is destroyed on close.
    engine::Ref<engine::GameObject> lifted(target);
    // The target hangs under the highlight at this point, so it outlives its old parent, and the
    // close finds nowhere to return it to.
    engine::DestroyImmediate(parent);
    w->CloseHint();
    EXPECT_FALSE(lifted);
}

TEST_F(NoviceTeachingTest, WorldEffectHintsSitWhereTheMainCameraShowsTheTarget) {
    engine::Screen::SetResolution(720, 1280);
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    // Half the view's height, so 10 units are visible from top to bottom and a point 2.5 above the
    // centre lies at 0.5 + 2.5 / 10 = 0.75.
    cam->SetOrthographicSize(5);
    camObject->transform()->SetPosition({0, 0, -10});
    engine::GameObject* cat = engine::GameObject::Create("cat");
    cat->transform()->SetPosition({0, 2.5f, 0});  // viewport (0.5, 0.75)
    // No top screen: nothing happens and nothing is raised.
    WindowNoviceTeaching* w = OpenHint();
    ASSERT_TRUE(w);
    w->SetWorldEffectHint(cat, {0, 0}, true, ENoviceEffect::eNE_E0008);
    EXPECT_EQ(m_Set, 0);
    EXPECT_FALSE(w->IsActive());
    // The target must not have been lifted either, or the call would have left it stranded under a
    // hint that is not showing.
    EXPECT_EQ(cat->parent(), nullptr);
    fwtest::ProbeScreen* home = Push(EUI::ui_menu);
    auto* screen = home->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(screen);
    const engine::Rect r = screen->rect();
    w->SetWorldEffectHint(cat, {10, -4}, true, ENoviceEffect::eNE_E0008);
    EXPECT_EQ(m_Set, 1);
    EXPECT_EQ(cat->parent(), w->m_HighLight.get());
    const engine::Vector2 at = w->m_EffectHint->anchoredPosition();
    // The viewport point is scaled to the screen's rect and measured from its centre, then the
    // offset is added. Here x is 0 + 10; for a rect 1280 high, y would be 960 - 640 - 4 = 316.
    EXPECT_NEAR(at.x, 0.5f * r.width - r.width / 2 + 10, 1e-2f);
    EXPECT_NEAR(at.y, 0.75f * r.height - r.height / 2 - 4, 1e-2f);
    EXPECT_TRUE(w->m_E0008->activeSelf());
    w->CloseHint();
}

TEST_F(NoviceTeachingTest, SkipAsksAndRunsTheSkipCallbacksOnce) {
    Push(EUI::ui_menu);
    WindowNoviceTeaching* w = OpenHint();
    ASSERT_TRUE(w);
    // A confirmed skip without callbacks does nothing: the hint stays.
    w->SetTextHint("hint", 1, 0, 0, {0, 0});
    w->CloseHint();
    w->Skip();
    // One from SetTextHint and one from Skip, which raises the set event itself.
    EXPECT_EQ(m_Set, 2);
    // The box need not be there when Skip returns, so frames are run until it shows up.
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_EQ(Box()->m_TxtContentMid->text(), "要略過教學嗎？");
    Box()->m_BtnTime = -100;
    Box()->OnYesButton();
    Frames(2);
    EXPECT_TRUE(w->IsActive());
    EXPECT_EQ(m_Closed, 0);
    // With a callback: it runs once, the button hides and the hint closes.
    int skipped = 0;
    // Setting a callback is also what brings the skip button up.
    w->SetSkip([&] { ++skipped; });
    EXPECT_TRUE(w->m_SkipButton->gameObject()->activeSelf());
    w->Skip();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    Box()->m_BtnTime = -100;
    Box()->OnYesButton();
    Frames(2);
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(w->m_SkipButton->gameObject()->activeSelf());
    EXPECT_FALSE(w->IsActive());
    EXPECT_EQ(m_Closed, 1);
    // The callbacks are dropped once run, so a later skip cannot run them again.
    EXPECT_TRUE(w->OnSkip.empty());
    // No: the hint closes.
    w->SetTextHint("again", 1, 0, 0, {0, 0});
    w->CloseHint();
    w->Skip();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    Box()->m_BtnTime = -100;
    // Declining closes the hint even with no callback set, whereas confirming without one left it
    // open above.
    Box()->OnNoButton();
    Frames(2);
    EXPECT_FALSE(w->IsActive());
    EXPECT_EQ(m_Closed, 2);
    EXPECT_EQ(skipped, 1);
}

}  // namespace
