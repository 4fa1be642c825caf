/*
 * Checks how a rect's anchors, pivot, size delta and anchored position turn into its local rect,
 * local position and corners, and back. The local rect is measured from the element's own pivot,
 * the local position from the parent's pivot to that pivot. Tests read results right after the
 * setters, with no frame or layout pass between. Changes to the parent, by resizing or
 * reparenting, must reach the children just as directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

class RectTransformTest : public UITest {};

// Allows a small error for positions that are sums of floats; rects and sizes are compared with
// EXPECT_EQ instead.
void ExpectVec(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(RectTransformTest, PlacesByAnchorsPivotAndSize) {
    struct Case {
        // The size is the parent's span between the two anchors plus sizeDelta. With equal anchors
        // the span is zero, and sizeDelta is the size itself.
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;           // expected local rect
        Vector2 localPos;    // expected local position (relative to the parent's pivot)
    };
    // Parent: 400 x 200 with its pivot at the centre, so its rect is (-200, -100, 400, 200).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
        {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0, 100, 50}, {-195, -95}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}, {-20, -20, 20, 20}, {190, 90}},
        // Stretched: 400 - 20 wide, 200 - 40 high, inset symmetric.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {0, 0}},
        // Stretched horizontally only, pinned to the top.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 60}, {-200, -60, 400, 60}, {0, 70}},
    };
    Canvas* canvas = MakeCanvas("c");
    RectTransform* parent = MakeRect("parent", canvas->gameObject(), {0, 0}, {400, 200});
    // Third case: the anchor (1, 1) is the parent's corner (200, 100), and -10 each way gives
    // (190, 90). With the pivot at its upper right, the rect starts at -20. Last case: the top is
    // at 100, less 30 gives 70, and the rect hangs 60 down from there.
    for (const auto& c : cases) {
        RectTransform* rt = MakeRect("child", parent->gameObject());
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->rect(), c.rect);
        ExpectVec(Vector2(rt->localPosition()), c.localPos);
    }
}

TEST_F(RectTransformTest, ParentResizeMovesAndStretchesChildren) {
    Canvas* canvas = MakeCanvas("c");
    RectTransform* parent = MakeRect("parent", canvas->gameObject(), {0, 0}, {400, 200});
    RectTransform* corner = MakeRect("corner", parent->gameObject(), {0, 0}, {10, 10});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    // Anchors at opposite corners and a zero sizeDelta: it is as large as its parent.
    RectTransform* fill = MakeRect("fill", parent->gameObject(), {0, 0}, {0, 0});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    RectTransform* inner = MakeRect("inner", fill->gameObject(), {0, 0}, {0, 0});
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({0, 0});
    inner->SetPivot({0, 0});

    parent->SetSizeDelta({600, 300});
    // The corner follows the parent's upper right, now at 600 / 2 and 300 / 2.
    ExpectVec(Vector2(corner->localPosition()), {300, 150});
    EXPECT_EQ(fill->rect().size(), Vector2(600, 300));
    // Anchored to the stretched child's lower-left corner, two levels down.
    ExpectVec(Vector2(inner->localPosition()), {-300, -150});
    // The anchor moved, not the offset from it, so the anchored position is still zero.
    ExpectVec(corner->anchoredPosition(), {0, 0});
}

TEST_F(RectTransformTest, OffsetsInsetsCornersAndLocalPositionStayInStep) {
    Canvas* canvas = MakeCanvas("c");
    RectTransform* parent = MakeRect("parent", canvas->gameObject(), {0, 0}, {400, 200});
    RectTransform* rt = MakeRect("r", parent->gameObject());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // offsetMin counts from the lower left anchor, offsetMax from the upper right one, so negative
    // values there lie inside: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->rect().size(), Vector2(360, 140));
    ExpectVec(rt->offsetMin(), {10, 20});
    ExpectVec(rt->offsetMax(), {-30, -40});

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    Vector3 c[4];
    rt->GetLocalCorners(c);
    // Corner 2 is the upper right and corner 0 the lower left, so this is the height.
    EXPECT_FLOAT_EQ(c[2].y - c[0].y, 50);
    // Top edge 15 below the parent's top (100 in parent space).
    EXPECT_NEAR(rt->localPosition().y + c[1].y, 85, 1e-3f);

    // The canvas sits at the screen centre: world corners are screen pixels.
    RectTransform* box = MakeRect("box", canvas->gameObject(), {100, 0}, {40, 20});
    box->GetWorldCorners(c);
    // The screen centre is (540, 960). The box's left edge is 100 - 20 = 80 right of it, its top
    // 10 above.
    EXPECT_NEAR(c[0].x, 540 + 80, 1e-3f);
    EXPECT_NEAR(c[2].y, 960 + 10, 1e-3f);
    box->SetLocalScale({2, 2, 1});
    box->GetWorldCorners(c);
    // The scale enters the world corners: 40 * 2.
    EXPECT_NEAR(c[2].x - c[0].x, 80, 1e-3f);

    // Moving the transform moves the anchored position with it.
    box->SetLocalPosition({-50, 25, 0});
    // The box is anchored at the canvas's centre, so the anchored position equals the local one.
    ExpectVec(box->anchoredPosition(), {-50, 25});
}

TEST_F(RectTransformTest, ReparentingKeepsLayoutValuesOrWorldPosition) {
    Canvas* canvas = MakeCanvas("c");
    RectTransform* a = MakeRect("a", canvas->gameObject(), {-200, 0}, {200, 200});
    RectTransform* b = MakeRect("b", canvas->gameObject(), {200, 0}, {400, 400});
    RectTransform* r = MakeRect("r", a->gameObject(), {10, 10}, {20, 20});
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});

    r->SetParent(b, false);  // layout values stay: 10 from b's lower-left corner
    ExpectVec(r->anchoredPosition(), {10, 10});
    // The lower left corner of b is (-200, -200) from its centre, plus 10 each way.
    ExpectVec(Vector2(r->localPosition()), {-190, -190});

    // Read before the parent changes, to have something to compare with.
    const Vector3 world = r->position();
    r->SetParent(a, true);  // the world position stays
    EXPECT_NEAR(r->position().x, world.x, 1e-3f);
    EXPECT_NEAR(r->position().y, world.y, 1e-3f);
    // From the canvas centre, r is at (200 - 190, -190) = (10, -190) and a's lower left corner at
    // (-300, -100). The difference is the new anchored position.
    ExpectVec(r->anchoredPosition(), {310, -90});
}

}  // namespace
