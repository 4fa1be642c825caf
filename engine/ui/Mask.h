#pragma once
// Masks clip what is drawn below them to their rect, and hits too: a point
// outside a mask's rect hits nothing below it.
//   Mask        needs a graphic on its object; showMaskGraphic draws that graphic
//   RectMask2D  clips to its rect (minus padding) with no graphic
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

class Mask : public UIBehaviour {
public:
    Mask() { m_UIKind = kMask; }
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_ShowMaskGraphic = on; }
    Graphic* graphic() const;
    // Clips while active, enabled and with a graphic.
    bool MaskEnabled() const;

private:
    bool m_ShowMaskGraphic = true;
};

class RectMask2D : public UIBehaviour {
public:
    RectMask2D() { m_UIKind = kMask; }
    // Left, bottom, right, top insets of the clip rect.
    Vector4 padding() const { return m_Padding; }
    void SetPadding(Vector4 p) { m_Padding = p; }
    Vector2 softness() const { return m_Softness; }
    void SetSoftness(Vector2 s) { m_Softness = s; }

private:
    Vector4 m_Padding;
    Vector2 m_Softness;
};

}  // namespace engine
