/*
 * Builds small canvas trees and checks them from two sides: the list of graphics that would be
 * drawn, back to front, and the graphic hit at a given point. Sorting, groups, masks, rotation and
 * raycasters each affect one or both of these, and the tests change one setting at a time and read
 * the results again. Points are offsets from the centre of the screen, so the numbers can be
 * compared directly with the positions and sizes given to the graphics. The scaler test checks the
 * computed factor first and then its effect on the canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

class CanvasTest : public UITest {};

// Shows whether updates go on while the canvas above it is not drawn.
class Counter : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOnALogScale) {
    // 1440 x 1920 against the reference gives 2 by width (1440 / 720) and 1.5 by height (1920 /
    // 1280). Match 0 takes the width's factor, match 1 the height's; Expand takes the smaller of
    // the two and Shrink the larger.
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float screenW, screenH;
        float factor;
    };
    // Reference 720 x 1280.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1080, 1920, 1.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1440, 1920, 1.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1440, 1920, 2.0f},
        // Half way between 2 (width) and 1.5 (height) on the log scale: sqrt(3).
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1440, 1920, 1.7320508f},
        {CanvasScaler::ScreenMatchMode::Expand, 0, 1440, 1920, 1.5f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, 1440, 1920, 2.0f},
    };
    Canvas* canvas = MakeCanvas("c");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    for (const auto& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        // The screen size is passed in, so no resolution has to be set for this part.
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screenW, c.screenH), c.factor, 1e-4f);
    }
    // Applied to the canvas: its rect is the screen in reference units.
    Screen::SetResolution(1440, 1920);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(1);
    // The factor reaches the canvas during a frame, not when the setters are called.
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // 1440 / 1.5 = 960 units wide, and 1920 / 1.5 = 1280 high.
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 960, 1e-3f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, 1280, 1e-3f);
    Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    // Corner 2 is the top right one. World corners include the scale, so they come back to the
    // full screen in pixels.
    EXPECT_NEAR(corners[2].x, 1440, 1e-2f);
    EXPECT_NEAR(corners[2].y, 1920, 1e-2f);
}

TEST_F(CanvasTest, DrawOrderFollowsSortingOrderThenHierarchy) {
    Canvas* high = MakeCanvas("high", 5);
    Canvas* low = MakeCanvas("low", 1);
    Canvas* tie = MakeCanvas("tie", 1);  // same order, later in the hierarchy: above "low"
    MakeGraphic("h", high->gameObject());
    MakeGraphic("l1", low->gameObject());
    GameObject* l2 = MakeGraphic("l2", low->gameObject())->gameObject();
    MakeGraphic("l2child", l2);
    MakeGraphic("t", tie->gameObject());
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"l1", "l2", "l2child", "t", "h"}));
    // The graphics overlap here, and the one drawn last takes the hit.
    EXPECT_EQ(TopHit(At({0, 0})), "h");

    high->SetSortingOrder(0);
    // Order 0 is below the other two canvases, so "h" moves from front to back.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"h", "l1", "l2", "l2child", "t"}));
    EXPECT_EQ(TopHit(At({0, 0})), "t");
    tie->gameObject()->transform()->SetSiblingIndex(0);
    // Between canvases of equal order the earlier sibling lies behind, so "tie" drops below "low"
    // and the last graphic of "low" is now in front.
    EXPECT_EQ(TopHit(At({0, 0})), "l2child");
}

TEST_F(CanvasTest, DisabledCanvasDrawsAndHitsNothingButKeepsRunning) {
    Canvas* screen = MakeCanvas("screen", 1);
    Image* img = MakeGraphic("img", screen->gameObject());
    auto* counter = img->gameObject()->AddComponent<Counter>();
    auto* tween = img->gameObject()->AddComponent<TweenAlpha>();
    tween->SetFrom(1);
    tween->SetTo(0);
    tween->SetDuration(1);
    // A nested canvas that overrides sorting is its own root: it stays drawn.
    Canvas* popup = MakeCanvas("popup", 3, screen->gameObject());
    popup->SetOverrideSorting(true);
    MakeGraphic("popupImg", popup->gameObject(), {300, 0});
    // A nested canvas without override is part of its parent's drawing.
    Canvas* part = MakeCanvas("part", 99, screen->gameObject());
    MakeGraphic("partImg", part->gameObject(), {-300, 0});

    // The nested canvas asks for order 99 but does not override sorting, so its image is drawn
    // with its parent's and stays behind the popup's order 3.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"img", "partImg", "popupImg"}));
    EXPECT_EQ(TopHit(At({0, 0})), "img");

    screen->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"popupImg"}));
    EXPECT_EQ(TopHit(At({0, 0})), "");
    EXPECT_EQ(TopHit(At({-300, 0})), "");
    EXPECT_EQ(TopHit(At({300, 0})), "popupImg");
    EXPECT_TRUE(img->gameObject()->activeInHierarchy());
    // Disabling the canvas stops drawing and hits, not the objects: they stay active, and their
    // components update in each of the three frames.
    EXPECT_GE(counter->updates, 3);
    EXPECT_LT(img->color().a, 1.0f);  // the tween went on

    // The whole subtree inactive: the nested canvas goes too.
    screen->gameObject()->SetActive(false);
    EXPECT_TRUE(DrawnNames().empty());
}

TEST_F(CanvasTest, CanvasGroupsFadeAndGateHits) {
    Canvas* canvas = MakeCanvas("c");
    RectTransform* panel = MakeRect("panel", canvas->gameObject(), {0, 0}, {500, 500});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Image* back = MakeGraphic("back", canvas->gameObject(), {0, 0}, {1000, 1000});
    // Made after the panel, it would cover it. As the first sibling it lies behind and catches
    // whatever the panel lets through.
    back->transform()->SetAsFirstSibling();
    Image* img = MakeGraphic("img", panel->gameObject());
    img->SetColor({1, 0, 0, 0.8f});
    RectTransform* inner = MakeRect("inner", panel->gameObject(), {0, 0}, {500, 500});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    MakeGraphic("deep", inner->gameObject(), {200, 0}, {50, 50});

    auto list = UISystem::Get().DrawList();
    ASSERT_EQ(list.size(), 3u);
    // Entry 0 is "back". The image's own 0.8 times the group's 0.5 gives 0.4, and the deep graphic
    // passes through two groups: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list[1].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list[2].color.a, 0.25f);
    innerGroup->SetIgnoreParentGroups(true);
    // With its parents ignored, only the inner group's own 0.5 is left.
    EXPECT_FLOAT_EQ(UISystem::Get().DrawList()[2].color.a, 0.5f);

    EXPECT_EQ(TopHit(At({0, 0})), "img");
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopHit(At({0, 0})), "back");
    // A group that ignores its parents decides for itself.
    EXPECT_EQ(TopHit(At({200, 0})), "deep");
    img->SetRaycastTarget(false);
    group->SetBlocksRaycasts(true);
    // The group blocks again, but the image itself no longer takes hits. The inner rect has no
    // graphic at this point, so the hit goes through to the back.
    EXPECT_EQ(TopHit(At({0, 0})), "back");
}

TEST_F(CanvasTest, MasksClipDrawingAndHits) {
    Canvas* canvas = MakeCanvas("c");
    // The view reaches from -100 to 100. Of the three children, "inside" spans 25 to 75, "outside"
    // 375 to 425 and "straddling" 50 to 150.
    Image* view = MakeGraphic("view", canvas->gameObject(), {0, 0}, {200, 200});
    auto* mask = view->gameObject()->AddComponent<Mask>();
    MakeGraphic("inside", view->gameObject(), {50, 0}, {50, 50});
    MakeGraphic("outside", view->gameObject(), {400, 0}, {50, 50});
    MakeGraphic("straddling", view->gameObject(), {100, 0}, {100, 50});

    // A graphic wholly outside the mask is left out of the list; one that is partly inside stays,
    // with the clip rect attached.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"view", "inside", "straddling"}));
    auto list = UISystem::Get().DrawList();
    EXPECT_TRUE(list[2].clipped);
    // The clip rect is in screen pixels: a 200 x 200 square starting at (440, 860) has its centre
    // at (540, 960), the middle of the screen.
    EXPECT_EQ(list[2].clipRect, Rect(440, 860, 200, 200));
    EXPECT_EQ(TopHit(At({130, 0})), "");  // inside "straddling" but outside the mask
    EXPECT_EQ(TopHit(At({90, 0})), "straddling");

    mask->SetShowMaskGraphic(false);
    // Hiding the mask's own graphic does not stop it from clipping, as "outside" is still missing.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"inside", "straddling"}));
    EXPECT_EQ(TopHit(At({-90, 0})), "view");  // the mask graphic still takes hits

    view->gameObject()->AddComponent<RectMask2D>();  // no effect while the Mask clips
    mask->SetEnabled(false);
    // Now the rect mask clips; with padding its rect shrinks.
    view->gameObject()->GetComponent<RectMask2D>()->SetPadding({0, 0, 60, 0});
    // The padding of 60 moves the right edge from 100 to 40. A point at 90 is now cut off, while
    // 30 is within both the clip and "inside".
    EXPECT_EQ(TopHit(At({90, 0})), "");
    EXPECT_EQ(TopHit(At({30, 0})), "inside");
    // "straddling" now lies wholly outside the clip; the view shows its own graphic again.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"view", "inside"}));
}

TEST_F(CanvasTest, RotatedAndReversedGraphics) {
    Canvas* canvas = MakeCanvas("c");
    // 400 x 20 reaches 200 to each side but only 10 up and down, so a point 150 away tells the two
    // orientations apart.
    Image* bar = MakeGraphic("bar", canvas->gameObject(), {0, 0}, {400, 20});
    EXPECT_EQ(TopHit(At({150, 0})), "bar");
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    // The test follows the turned shape: after a quarter turn the long side is vertical.
    EXPECT_EQ(TopHit(At({150, 0})), "");
    EXPECT_EQ(TopHit(At({0, 150})), "bar");
    // Mirrored by scale still faces the screen; turned around does not.
    bar->transform()->SetLocalEulerAngles({0, 0, 0});
    bar->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(TopHit(At({150, 0})), "bar");
    bar->transform()->SetLocalScale({1, 1, 1});
    bar->transform()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(TopHit(At({150, 0})), "");
    // With the check switched off, the back of a graphic takes hits like its front.
    canvas->GetComponent<GraphicRaycaster>()->SetIgnoreReversedGraphics(false);
    EXPECT_EQ(TopHit(At({150, 0})), "bar");
}

TEST_F(CanvasTest, HitsNeedARaycasterOnTheNearestCanvas) {
    Canvas* canvas = MakeCanvas("c");
    MakeGraphic("base", canvas->gameObject(), {0, 0}, {1000, 1000});
    Canvas* nested = MakeCanvas("nested", 0, canvas->gameObject());
    MakeGraphic("top", nested->gameObject());
    EXPECT_EQ(TopHit(At({0, 0})), "top");
    nested->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    // The outer canvas still has a working raycaster, but it does not answer for graphics of the
    // nested one, so the hit falls through to "base".
    EXPECT_EQ(TopHit(At({0, 0})), "base");
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopHit(At({0, 0})), "");
}

}  // namespace
