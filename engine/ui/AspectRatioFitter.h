#pragma once
// Keeps its rect at an aspect ratio (width over height) for the layout toolkit.
//
//   auto* fit = go->AddComponent<engine::AspectRatioFitter>();
//   fit->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
//   fit->SetAspectRatio(0.5626f);        // the width follows the height at once
//
// Modes: WidthControlsHeight and HeightControlsWidth size one axis from the
// other with the current anchors; FitInParent stretches the anchors over the
// parent and takes the largest rect of the ratio inside it, EnvelopeParent the
// smallest that covers it (centred by the pivot). The rect follows at once when
// the mode or ratio is set, when it is enabled, when its rect or its parent's
// changes, and in every layout pass. The ratio is kept within 0.001 to 1000.
#include "engine/core/Math.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };
    ~AspectRatioFitter() override;

    AspectMode aspectMode() const { return m_Mode; }
    void SetAspectMode(AspectMode m);
    float aspectRatio() const { return m_Ratio; }
    void SetAspectRatio(float r);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}
    // Applies the mode now.
    void UpdateRect();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    void OnTransformParentChanged() override { UpdateRect(); }

private:
    AspectMode m_Mode = AspectMode::None;
    float m_Ratio = 1;
    bool m_Updating = false;
};

}  // namespace engine
