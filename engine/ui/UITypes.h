#pragma once
// Registers every UI toolkit type with the template type registry, with the
// fields templates set and the methods persistent listeners call. Call once at
// start-up (later calls do nothing). The registered names:
//   RectTransform (the "rect" of a template object), Canvas, CanvasScaler,
//   GraphicRaycaster, CanvasGroup, Graphic, Image, RawImage, Text, EmptyGraphic,
//   Mask, RectMask2D, Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar,
//   ScrollRect, Dropdown, InputField, EventTrigger, LayoutElement,
//   HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter.
// Field names are the members' ("m_SizeDelta", "m_Color", "onClick"); enums are integers.
namespace engine {
void RegisterUITypes();
}
