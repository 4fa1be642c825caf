/*
 * Checks how the fitter derives a rect's size from a width to height ratio, first for each mode
 * from a table, then as the parent, the rect itself or the ratio changes. No frames are run, so
 * each new size has to be in place as soon as the setter returns.
 */
#include <gtest/gtest.h>

#include "engine/ui/AspectRatioFitter.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

class AspectRatioFitterTest : public UITest {};

TEST_F(AspectRatioFitterTest, ModesSizeTheRectFromTheRatio) {
    struct Row {
        AspectRatioFitter::AspectMode mode;
        Vector2 parent, size, expected;
    };
    using M = AspectRatioFitter::AspectMode;
    // The ratio is 2 for every row. FitInParent stays inside the parent; EnvelopeParent covers it:
    // in a 400 x 100 parent the full width of 400 needs a height of 200, while filling only the
    // height would stop at 200 wide.
    const Row rows[] = {
        {M::None, {400, 400}, {100, 50}, {100, 50}},
        {M::HeightControlsWidth, {400, 400}, {100, 50}, {100, 50}},  // ratio 2: 50 high is 100 wide
        {M::WidthControlsHeight, {400, 400}, {300, 50}, {300, 150}},
        {M::FitInParent, {400, 100}, {10, 10}, {200, 100}},    // too wide a parent: its height decides
        {M::FitInParent, {100, 400}, {10, 10}, {100, 50}},     // too tall: its width
        {M::EnvelopeParent, {400, 100}, {10, 10}, {400, 200}},
        {M::EnvelopeParent, {100, 400}, {10, 10}, {800, 400}},
    };
    Canvas* canvas = MakeCanvas("canvas");
    for (const Row& r : rows) {
        // The rows share the same checks, so a failure prints the mode it belongs to.
        SCOPED_TRACE(static_cast<int>(r.mode));
        RectTransform* parent = MakeRect("parent", canvas->gameObject(), {0, 0}, r.parent);
        RectTransform* rt = MakeRect("pic", parent->gameObject(), {0, 0}, r.size);
        auto* fit = rt->gameObject()->AddComponent<AspectRatioFitter>();
        fit->SetAspectRatio(2);
        // The mode comes last here and first in the next test; the size has to come out right in
        // either order.
        fit->SetAspectMode(r.mode);
        EXPECT_FLOAT_EQ(rt->rect().width, r.expected.x);
        EXPECT_FLOAT_EQ(rt->rect().height, r.expected.y);
        Destroy(parent->gameObject());
    }
}

TEST_F(AspectRatioFitterTest, FollowsTheParentAndItsOwnRect) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* parent = MakeRect("parent", canvas->gameObject(), {0, 0}, {400, 100});
    RectTransform* rt = MakeRect("pic", parent->gameObject());
    auto* fit = rt->gameObject()->AddComponent<AspectRatioFitter>();
    fit->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit->SetAspectRatio(0.5f);
    // The height of 100 is used in full and half of it is the width.
    EXPECT_FLOAT_EQ(rt->rect().width, 50);
    parent->SetSizeDelta({400, 600});  // the parent grows: fitted again at once
    EXPECT_FLOAT_EQ(rt->rect().height, 600);
    // The full height of 600 needs only 300 of the 400 available, so the height still decides.
    EXPECT_FLOAT_EQ(rt->rect().width, 300);

    RectTransform* pic = MakeRect("pic2", canvas->gameObject(), {0, 0}, {100, 80});
    auto* f2 = pic->gameObject()->AddComponent<AspectRatioFitter>();
    f2->SetAspectRatio(0.5626f);
    f2->SetAspectMode(AspectRatioFitter::AspectMode::HeightControlsWidth);
    pic->SetSizeDelta({100, 200});  // a new height: the width follows
    // 200 x 0.5626 = 112.52; the width of 100 passed in is overwritten.
    EXPECT_NEAR(pic->rect().width, 112.52f, 1e-3f);
    // A ratio of 0 would collapse the width to nothing, since the height is multiplied by it.
    f2->SetAspectRatio(0);  // kept above 0
    EXPECT_GT(pic->rect().width, 0);
}

}  // namespace
