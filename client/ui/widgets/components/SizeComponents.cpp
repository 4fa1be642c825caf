/*
 * Adjusts an element's size against a limit. One component caps width and height whenever the
 * dimensions change; the other, once at Start, widens a thin line to at least one screen pixel,
 * and does not follow later changes of resolution.
 */
#include "client/ui/widgets/components/SizeComponents.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

void ContentSizeBound::Awake() {
    ZY_HOTFIX("ContentSizeBound.Awake");
    m_RectTs = rectTransform();
}

void ContentSizeBound::OnRectTransformDimensionsChange() {
    ZY_HOTFIX("ContentSizeBound.OnRectTransformDimensionsChange");
    engine::RectTransform* rt = m_RectTs.get();
    if (!rt) return;
    if (m_LimitWidth && rt->rect().width > m_MaxWidth) {
        // The group must stop controlling the width first, or its next layout could undo the cap.
        // Control is not switched back on here.
        if (auto* group = m_LayoutGroup.get()) group->SetChildControlWidth(false);
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, m_MaxWidth);
    }
    if (m_LimitHeight && rt->rect().height > m_MaxHeight) {
        if (auto* group = m_LayoutGroup.get()) group->SetChildControlHeight(false);
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, m_MaxHeight);
    }
}

void SizeToOnePixelLine::Awake() {
    ZY_HOTFIX("SizeToOnePixelLine.Awake");
    m_RectTransform = rectTransform();
}

void SizeToOnePixelLine::Start() {
    ZY_HOTFIX("SizeToOnePixelLine.Start");
    const engine::CanvasScaler* scaler = m_CanvasScaler.get();
    engine::RectTransform* rt = m_RectTransform.get();
    const int sw = engine::Screen::width(), sh = engine::Screen::height();
    if (!scaler || !rt || sw <= 0 || sh <= 0) return;
    const engine::Vector2 ref = scaler->referenceResolution();
    // Reference units per screen pixel: a reference width of 1280 on a 640-pixel screen gives 2,
    // so a 1-unit line grows to 2. On 2560 pixels it gives 0.5 and the line stays 1.
    const float across = ref.x / static_cast<float>(sw), down = ref.y / static_cast<float>(sh);
    if (changeWidth)
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(rt->rect().width, across));
    if (changeHeight)
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::max(rt->rect().height, down));
}
