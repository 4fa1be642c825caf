#pragma once
// Base of every UI component: the engine behaviour plus the notifications the
// rect transform and the canvas tree send to the components of their object.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
public:
    // What the canvas walks look for on an object, without a cast per type.
    enum UIKind : uint8_t { kCanvas = 1, kGroup = 2, kMask = 4, kGraphic = 8, kRaycaster = 16 };
    uint8_t uiKind() const { return m_UIKind; }

    // Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const;

    // Engine internal: sent by the rect transform and the canvas tree.
    void EngineDimensionsChanged() { OnRectTransformDimensionsChange(); }
    void EngineCanvasGroupChanged() { OnCanvasGroupChanged(); }
    void EngineParentChanged() { OnTransformParentChanged(); }

protected:
    uint8_t m_UIKind = 0;
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnTransformParentChanged() {}
};

}  // namespace engine
