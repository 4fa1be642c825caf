/*
 * Plays tweens in fixed 0.1 s frames, or samples them directly, and checks the values they write
 * and the events they raise. Make builds an object with a disabled position tween whose four
 * events append short codes to a list in the fixture; a test then starts it, advances time with
 * Tenths and reads the result with X. The last two tests cover other tween types, and tweens that
 * aim at another object, including after that object is copied or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class TweenTest : public zytest::EngineTest {
protected:
    // A disabled position tween from (0,0,0) to (100,0,0) over 1 s, its events logged.
    TweenPosition* Make(Tween::Style style = Tween::Style::Once) {
        GameObject* go = GameObject::Create("t");
        auto* tw = go->AddComponent<TweenPosition>();
        // Switched off before it is set up, so playing starts only when a test asks for it.
        tw->SetEnabled(false);
        tw->SetFrom({0, 0, 0});
        tw->SetTo({100, 0, 0});
        // 100 units in 1 s means that a 0.1 s frame moves x by 10, so x reads as the percentage
        // played.
        tw->SetDuration(1);
        tw->SetStyle(style);
        tw->onForwardStart.AddListener([this] { events.push_back("fs"); });
        tw->onForwardEnd.AddListener([this] { events.push_back("fe"); });
        tw->onReverseStart.AddListener([this] { events.push_back("rs"); });
        tw->onReverseEnd.AddListener([this] { events.push_back("re"); });
        return tw;
    }
    float X(Tween* t) { return t->transform()->localPosition().x; }
    // Frames of 0.1 s.
    void Tenths(int n) { Frames(n, 0.1f); }
    // Shared by the tweens that Make builds within one test; a test that moves on to a second
    // tween clears it first.
    std::vector<std::string> events;
};

TEST_F(TweenTest, OncePlaysForwardThenBackAndStops) {
    auto* tw = Make();
    Tenths(3);
    EXPECT_EQ(X(tw), 0);  // disabled: nothing moves
    tw->PlayForward();
    Tenths(5);
    EXPECT_NEAR(X(tw), 50, 1e-3f);
    EXPECT_NEAR(tw->normalizedTime(), 0.5f, 1e-5f);
    // Five more frames reach the end on paper. The sixth makes sure that rounding in the summed
    // 0.1 s steps cannot leave the tween just short.
    Tenths(6);
    EXPECT_FLOAT_EQ(X(tw), 100);
    EXPECT_FALSE(tw->enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"fs", "fe"}));
    Tenths(3);
    EXPECT_EQ(events.size(), 2u);  // the end is announced once

    tw->PlayReverse();
    Tenths(4);
    // Four frames back from 100.
    EXPECT_NEAR(X(tw), 60, 1e-3f);
    tw->SetEnabled(false);  // paused where it is
    Tenths(3);
    EXPECT_NEAR(X(tw), 60, 1e-3f);
    tw->SetEnabled(true);
    Tenths(7);
    EXPECT_FLOAT_EQ(X(tw), 0);
    // "rs" is there twice because enabling the tween again after the pause announces the start
    // once more. The pause itself announces nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"fs", "fe", "rs", "rs", "re"}));
}

TEST_F(TweenTest, DelayCountsFromEachEnableAndTimeSamplesAtOnce) {
    auto* tw = Make();
    tw->SetDelay(0.5f);
    tw->SetNormalizedTime(0.25f);  // applied now, without a frame
    EXPECT_NEAR(X(tw), 25, 1e-3f);
    tw->SetNormalizedTime(0);
    // Moved away from the start on purpose: reading 0 later proves that the tween wrote its start
    // pose during the delay and did not just leave the object alone.
    tw->transform()->SetLocalPosition({7, 0, 0});
    tw->PlayForward();
    Tenths(5);
    EXPECT_EQ(X(tw), 0);  // the start pose shows during the delay
    EXPECT_TRUE(events.empty());
    Tenths(1);  // the delay ends in this frame; the rest of the frame moves it
    EXPECT_EQ(events, (std::vector<std::string>{"fs"}));
    Tenths(2);
    // The first playing frame ends near 0.1 s and two more bring it to 0.3 s, so x is 30.
    EXPECT_NEAR(X(tw), 30, 1e-2f);
    // Restart: disable, time 0, enable: the delay runs again.
    tw->SetEnabled(false);
    tw->SetNormalizedTime(0);
    tw->SetEnabled(true);
    // 0.3 s is still inside the 0.5 s delay. Had the delay been skipped, x would be 30 by now.
    Tenths(3);
    EXPECT_EQ(X(tw), 0);
}

TEST_F(TweenTest, PingPongTurnsAndLoopWraps) {
    auto* pp = Make(Tween::Style::PingPong);
    pp->PlayForward();
    Tenths(15);
    // After 1.5 s the tween has gone up to 100 in the first second and half way back in the rest.
    EXPECT_NEAR(X(pp), 50, 1e-3f);
    EXPECT_EQ(pp->direction(), Tween::Direction::Reverse);
    Tenths(10);
    // At 2.5 s it has turned twice. Each turn announces the end of one direction and then the
    // start of the other.
    EXPECT_EQ(events, (std::vector<std::string>{"fs", "fe", "rs", "re", "fs"}));
    EXPECT_TRUE(pp->enabled());

    // Both tweens log into the same list, so the first is stopped and its codes are dropped before
    // the second starts.
    pp->SetEnabled(false);
    events.clear();
    auto* loop = Make(Tween::Style::Loop);
    loop->PlayForward();
    Tenths(13);
    // 1.3 s wraps to 0.3 s. The wrap announces neither an end nor a new start, so only the first
    // "fs" is logged.
    EXPECT_NEAR(X(loop), 30, 1e-3f);
    EXPECT_EQ(events, (std::vector<std::string>{"fs"}));
}

TEST_F(TweenTest, UnscaledTimeIgnoresTheTimeScale) {
    auto* unscaled = Make();
    auto* scaled = Make();
    // Only this tween is told to follow the time scale; ignoring it is the default.
    scaled->SetIgnoreTimeScale(false);
    unscaled->PlayForward();
    scaled->PlayForward();
    Time::SetTimeScale(0);
    Tenths(5);
    EXPECT_NEAR(X(unscaled), 50, 1e-3f);
    EXPECT_EQ(X(scaled), 0);
    Time::SetTimeScale(2);
    Tenths(2);
    // Two frames of 0.1 s at double speed count as 0.4 s, and nothing was gained while the scale
    // was 0.
    EXPECT_NEAR(X(scaled), 40, 1e-3f);
    // The scale is global, not part of a tween, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, StepAdvancesOnlyWhileEnabledAndCurvesShapeTheBlend) {
    auto* tw = Make();
    // Step takes the seconds directly and needs no frame, but a disabled tween ignores it.
    tw->Step(0.5f);
    EXPECT_EQ(X(tw), 0);
    tw->SetEnabled(true);
    tw->Step(0.5f);
    EXPECT_NEAR(X(tw), 50, 1e-3f);
    tw->SetCurve(AnimationCurve::EaseInOut(0, 0, 1, 1));
    tw->SetNormalizedTime(0.25f);
    // At t = 0.25 this is 0.1875 - 0.03125 = 0.15625, times the 100 units of travel.
    EXPECT_NEAR(X(tw), 15.625f, 1e-3f);  // 3t^2 - 2t^3
    tw->SetCurveKeys({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});  // overshoots
    tw->SetNormalizedTime(0.5f);
    // The middle key has the value 1.2 and the blend is not cut off at 1, so x goes past its end
    // value to 120.
    EXPECT_NEAR(X(tw), 120, 1e-3f);
    // Zero duration ends at the first step.
    tw->SetDuration(0);
    tw->SetCurve(AnimationCurve());
    // The tween still stands at 0.5 from the sampling above. Rewinding it first means that the
    // single step below covers the whole way.
    tw->ResetToBeginning();
    tw->Step(0.01f);
    EXPECT_FLOAT_EQ(X(tw), 100);
    EXPECT_FALSE(tw->enabled());
}

TEST_F(TweenTest, EndListenersMayPlayAgainOrDestroy) {
    auto* tw = Make();
    int ends = 0;
    tw->onForwardEnd.AddListener([&] {
        // Playing again from inside the end event has to win over the tween switching itself off
        // at its end. 25 frames leave time for 1 s forward and 1 s back.
        if (++ends == 1) tw->PlayReverse();
    });
    tw->PlayForward();
    Tenths(25);
    EXPECT_FLOAT_EQ(X(tw), 0);
    EXPECT_EQ(ends, 1);
    Ref<TweenPosition> gone = Make();
    // The object goes away while its own event is still being raised. The listener holds its own
    // Ref, which turns false once the object is gone.
    gone->onForwardEnd.AddListener([gone] { Destroy(gone->gameObject()); });
    gone->PlayForward();
    Tenths(12);
    EXPECT_FALSE(gone);
}

TEST_F(TweenTest, EachTweenMovesItsValue) {
    GameObject* canvasGo = GameObject::Create("c");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("w", canvasGo);
    auto* rt = go->AddComponent<RectTransform>();
    auto* img = go->AddComponent<Image>();
    // Samples the middle at once without a frame, so the checks below expect the midpoint between
    // from and to.
    auto run = [&](Tween* t) {
        t->SetDuration(1);
        t->SetNormalizedTime(0.5f);
    };
    auto* ap = go->AddComponent<TweenAnchoredPosition>();
    ap->SetFrom({0, 0});
    ap->SetTo({10, -20});
    run(ap);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(5, -10));
    auto* sc = go->AddComponent<TweenScale>();
    // Only one end is set here and in the next three tweens, so the results also depend on the
    // defaults: a scale of 1 as the end, no rotation, and full colour and alpha as the start.
    sc->SetFrom({0, 0, 1});
    run(sc);
    EXPECT_EQ(rt->localScale(), Vector3(0.5f, 0.5f, 1));
    auto* ro = go->AddComponent<TweenRotation>();
    ro->SetTo({0, 0, 90});
    run(ro);
    EXPECT_NEAR(rt->localEulerAngles().z, 45, 1e-3f);
    auto* co = go->AddComponent<TweenColor>();
    co->SetTo({0, 0, 0, 1});
    run(co);
    EXPECT_NEAR(img->color().r, 0.5f, 1e-5f);
    auto* al = go->AddComponent<TweenAlpha>();
    al->SetTo(0);
    run(al);
    EXPECT_NEAR(img->color().a, 0.5f, 1e-5f);
    auto* group = go->AddComponent<CanvasGroup>();
    // The group was added after this tween had already written to the image, so what it writes to
    // is not fixed at first use.
    al->SetNormalizedTime(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);  // a canvas group takes the alpha when there is one
    EXPECT_NEAR(img->color().a, 0.5f, 1e-5f);
    auto* sz = go->AddComponent<TweenSize>();
    sz->SetFrom({0, 0});
    sz->SetTo({200, 100});
    run(sz);
    EXPECT_EQ(rt->rect().size(), Vector2(100, 50));
    auto* ps = go->AddComponent<TweenPosition>();
    ps->SetWorldSpace(true);
    ps->SetTo({300, 300, 0});
    run(ps);
    EXPECT_NEAR(rt->position().x, 150, 1e-3f);
}

// A tween kept on an element of its own moves its target; copies aim at their own
// target, and a target that is gone takes nothing (the tween's own object neither).
TEST_F(TweenTest, ATweenMovesItsTargetInTemplatesAndCopies) {
    // Parse refuses component types it does not know, so these have to be registered first.
    RegisterUITypes();
    RegisterTweenTypes();
    auto tpl = Template::Parse("w", R"({"name": "w", "children": [
        {"name": "arrows", "components": [{"type": "CanvasGroup"}]},
        {"name": "fade", "components": [{"type": "CanvasGroup"},
            {"type": "TweenAlpha", "enabled": false, "fields": {"m_From": 1, "m_To": 0, "m_Duration": 1, "m_Target": "arrows"}}]}]})",
                               nullptr, nullptr);
    ASSERT_TRUE(tpl);
    GameObject* w = tpl->Instantiate();
    auto* fade = w->FindChild("fade")->GetComponent<TweenAlpha>();
    auto* arrows = w->FindChild("arrows")->GetComponent<CanvasGroup>();
    auto* own = w->FindChild("fade")->GetComponent<CanvasGroup>();
    ASSERT_TRUE(fade && arrows && own);
    EXPECT_EQ(fade->target(), arrows->gameObject());
    fade->SetNormalizedTime(0.75f);
    // From 1 to 0, three quarters of the way is 0.25. The group on the tween's own object keeps
    // its 1.
    EXPECT_FLOAT_EQ(arrows->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(own->alpha(), 1);

    GameObject* copy = Instantiate(w, nullptr, "w 2");
    auto* copyFade = copy->FindChild("fade")->GetComponent<TweenAlpha>();
    // The copy's reference is moved to the matching object inside the copy. If both shared one
    // target, playing the copy would fade the original too.
    EXPECT_EQ(copyFade->target(), copy->FindChild("arrows"));
    copyFade->SetNormalizedTime(1);
    EXPECT_FLOAT_EQ(copy->FindChild("arrows")->GetComponent<CanvasGroup>()->alpha(), 0);
    EXPECT_FLOAT_EQ(arrows->alpha(), 0.25f);

    // Destroyed at once, because no frame runs before the next check.
    DestroyImmediate(arrows->gameObject());
    EXPECT_EQ(fade->target(), nullptr);
    fade->SetNormalizedTime(0);
    EXPECT_FLOAT_EQ(own->alpha(), 1);
    // This sample is the telling one: at 0 the tween's value is 1, which the tween's own group
    // already has, while here a fallback to that group would set it to 0.
    fade->SetNormalizedTime(1);
    EXPECT_FLOAT_EQ(own->alpha(), 1);
}

}  // namespace
