/*
 * Sizes a rect to a width over height ratio. Setters, enabling, rect changes and layout passes all
 * lead to UpdateRect, which reads the current rect or the parent's and writes the size that
 * follows. The component is registered for layout while enabled.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

AspectRatioFitter::~AspectRatioFitter() {
    // Find may return null, so a UI system that is absent is not asked for anything.
    if (UISystem* s = UISystem::Find()) s->UnregisterLayout(this);
}

void AspectRatioFitter::OnEnable() {
    UISystem::Get().RegisterLayout(this);
    UpdateRect();
}

void AspectRatioFitter::OnDisable() {
    if (UISystem* s = UISystem::Find()) s->UnregisterLayout(this);
}

void AspectRatioFitter::SetAspectMode(AspectMode m) {
    m_Mode = m;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float r) {
    // The lower bound keeps the divisions by m_Ratio below away from zero.
    m_Ratio = Mathf::Clamp(r, 0.001f, 1000.0f);
    UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled() || m_Updating) return;
    // Sizing the rect calls back here through the dimension change.
    m_Updating = true;
    switch (m_Mode) {
        case AspectMode::None: break;
        case AspectMode::HeightControlsWidth:
            // A height of 200 at ratio 1.5 gives a width of 300.
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * m_Ratio);
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / m_Ratio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 parent = rt->ParentRect().size();
            // With the anchors stretched over the parent, the size delta is the difference from
            // the parent's size.
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetAnchoredPosition({0, 0});
            Vector2 delta{0, 0};
            // Too wide for the ratio: fit takes the parent's height, envelope its width.
            const bool wide = parent.y * m_Ratio < parent.x;
            // For a 400 by 200 parent and ratio 1, fit sets delta.x to -200, giving 200 by 200,
            // and envelope sets delta.y to 200, giving 400 by 400.
            if (wide != (m_Mode == AspectMode::FitInParent))
                delta.y = parent.x / m_Ratio - parent.y;
            else
                delta.x = parent.y * m_Ratio - parent.x;
            rt->SetSizeDelta(delta);
            break;
        }
    }
    m_Updating = false;
}

}  // namespace engine
