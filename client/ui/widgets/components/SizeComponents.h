#pragma once
// Size rules of elements.
//
//   ContentSizeBound    caps the element's width and height (taking the control of that
//                       axis from the given layout group) each time its size changes
//   SizeToOnePixelLine  makes a thin line at least one screen pixel thick, at its start
//
//   {"type": "ContentSizeBound", "fields": {"m_LimitWidth": true, "m_MaxWidth": 480}}
//   {"type": "SizeToOnePixelLine", "fields": {"m_CanvasScaler": "", "changeWidth": false}}
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class CanvasScaler;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
}  // namespace engine

class ContentSizeBound : public engine::UIBehaviour {
public:
    bool m_LimitWidth = false;
    float m_MaxWidth = 0;
    bool m_LimitHeight = false;
    float m_MaxHeight = 0;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> m_LayoutGroup;
    engine::Ref<engine::RectTransform> m_RectTs;

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override;
};

class SizeToOnePixelLine : public engine::UIBehaviour {
public:
    engine::Ref<engine::CanvasScaler> m_CanvasScaler;
    bool changeWidth = true;
    bool changeHeight = true;
    engine::Ref<engine::RectTransform> m_RectTransform;

protected:
    void Awake() override;
    void Start() override;
};
