#include "engine/ui/UITypes.h"

#include "engine/template/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
template <class T>
void RegisterRowOrColumn(const char* name) {
    using G = HorizontalOrVerticalLayoutGroup;
    TypeRegistry::Register<T>(name)
        .Property("m_Padding", &G::SetPaddingField)
        .Property("m_ChildAlignment", &G::SetChildAlignment)
        .Property("m_Spacing", &G::SetSpacing)
        .Property("m_ChildForceExpandWidth", &G::SetChildForceExpandWidth)
        .Property("m_ChildForceExpandHeight", &G::SetChildForceExpandHeight)
        .Property("m_ChildControlWidth", &G::SetChildControlWidth)
        .Property("m_ChildControlHeight", &G::SetChildControlHeight)
        .Property("m_ChildScaleWidth", &G::SetChildScaleWidth)
        .Property("m_ChildScaleHeight", &G::SetChildScaleHeight)
        .Property("m_ReverseArrangement", &G::SetReverseArrangement);
}
}  // namespace

void RegisterUITypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = TypeRegistry;

    R::Register<RectTransform>("RectTransform")
        .Property("m_AnchorMin", &RectTransform::SetAnchorMin)
        .Property("m_AnchorMax", &RectTransform::SetAnchorMax)
        .Property("m_Pivot", &RectTransform::SetPivot)
        .Property("m_AnchoredPosition", &RectTransform::SetAnchoredPosition)
        .Property("m_SizeDelta", &RectTransform::SetSizeDelta);

    R::Register<Canvas>("Canvas")
        .Property("m_RenderMode", &Canvas::SetRenderMode)
        .Property("m_SortingOrder", &Canvas::SetSortingOrder)
        .Property("m_OverrideSorting", &Canvas::SetOverrideSorting)
        .Property("m_PixelPerfect", &Canvas::SetPixelPerfect)
        .Property("m_ReferencePixelsPerUnit", &Canvas::SetReferencePixelsPerUnit);
    R::Register<CanvasScaler>("CanvasScaler")
        .Property("m_UiScaleMode", &CanvasScaler::SetUiScaleMode)
        .Property("m_ReferenceResolution", &CanvasScaler::SetReferenceResolution)
        .Property("m_ScreenMatchMode", &CanvasScaler::SetScreenMatchMode)
        .Property("m_MatchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight)
        .Property("m_ScaleFactor", &CanvasScaler::SetScaleFactor)
        .Property("m_ReferencePixelsPerUnit", &CanvasScaler::SetReferencePixelsPerUnit);
    R::Register<GraphicRaycaster>("GraphicRaycaster")
        .Property("m_IgnoreReversedGraphics", &GraphicRaycaster::SetIgnoreReversedGraphics);
    R::Register<CanvasGroup>("CanvasGroup")
        .Property("m_Alpha", &CanvasGroup::SetAlpha)
        .Property("m_Interactable", &CanvasGroup::SetInteractable)
        .Property("m_BlocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Property("m_IgnoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);

    R::Register<Graphic>("Graphic")
        .Property("m_Color", &Graphic::SetColor)
        .Property("m_RaycastTarget", &Graphic::SetRaycastTarget)
        .Property("m_Material", &Graphic::SetMaterial)
        .Method("SetNativeSize", &Graphic::SetNativeSize);
    R::Register<Image>("Image")
        .Base("Graphic")
        .Property("m_Sprite", &Image::SetSprite)
        .Property("m_Type", &Image::SetType)
        .Property("m_PreserveAspect", &Image::SetPreserveAspect)
        .Property("m_FillCenter", &Image::SetFillCenter)
        .Property("m_FillMethod", &Image::SetFillMethod)
        .Property("m_FillAmount", &Image::SetFillAmount)
        .Property("m_FillClockwise", &Image::SetFillClockwise)
        .Property("m_FillOrigin", &Image::SetFillOrigin)
        .Property("m_PixelsPerUnitMultiplier", &Image::SetPixelsPerUnitMultiplier)
        .Property("m_AlphaHitTestMinimumThreshold", &Image::SetAlphaHitTestMinimumThreshold);
    R::Register<RawImage>("RawImage")
        .Base("Graphic")
        .Property("m_Texture", &RawImage::SetTexture)
        .Property("m_UVRect", &RawImage::SetUvRect);
    R::Register<UIText>("Text")
        .Base("Graphic")
        .Property("m_Text", &UIText::SetText)
        .Property("m_Font", &UIText::SetFont)
        .Property("m_FontSize", &UIText::SetFontSize)
        .Property("m_FontStyle", &UIText::SetFontStyle)
        .Property("m_LineSpacing", &UIText::SetLineSpacing)
        .Property("m_RichText", &UIText::SetSupportRichText)
        .Property("m_Alignment", &UIText::SetAlignment)
        .Property("m_AlignByGeometry", &UIText::SetAlignByGeometry)
        .Property("m_HorizontalOverflow", &UIText::SetHorizontalOverflow)
        .Property("m_VerticalOverflow", &UIText::SetVerticalOverflow)
        .Property("m_BestFit", &UIText::SetResizeTextForBestFit)
        .Property("m_MinSize", &UIText::SetResizeTextMinSize)
        .Property("m_MaxSize", &UIText::SetResizeTextMaxSize);
    R::Register<EmptyGraphic>("EmptyGraphic").Base("Graphic");
    R::Register<Mask>("Mask").Property("m_ShowMaskGraphic", &Mask::SetShowMaskGraphic);
    R::Register<RectMask2D>("RectMask2D").Property("m_Padding", &RectMask2D::SetPadding);

    R::Register<Selectable>("Selectable")
        .Property("m_Interactable", &Selectable::SetInteractable)
        .Property("m_Transition", &Selectable::SetTransition)
        .Property("m_Navigation", &Selectable::SetNavigation)
        .Property("m_TargetGraphic", &Selectable::SetTargetGraphicField)
        .Property("m_NormalColor", &Selectable::SetNormalColor)
        .Property("m_HighlightedColor", &Selectable::SetHighlightedColor)
        .Property("m_PressedColor", &Selectable::SetPressedColor)
        .Property("m_SelectedColor", &Selectable::SetSelectedColor)
        .Property("m_DisabledColor", &Selectable::SetDisabledColor)
        .Property("m_ColorMultiplier", &Selectable::SetColorMultiplier)
        .Property("m_FadeDuration", &Selectable::SetFadeDuration)
        .Property("m_HighlightedSprite", &Selectable::SetHighlightedSprite)
        .Property("m_PressedSprite", &Selectable::SetPressedSprite)
        .Property("m_SelectedSprite", &Selectable::SetSelectedSprite)
        .Property("m_DisabledSprite", &Selectable::SetDisabledSprite)
        .Method("Select", &Selectable::Select)
        .Method("SetInteractable", &Selectable::SetInteractable);
    R::Register<Button>("Button").Base("Selectable").Field("onClick", &Button::onClick).Method("Press", &Button::Press);
    R::Register<Toggle>("Toggle")
        .Base("Selectable")
        .Property("m_IsOn", &Toggle::SetIsOnWithoutNotify)
        .Property("m_Group", &Toggle::SetGroupField)
        .Field("m_Graphic", &Toggle::m_Graphic)
        .Property("m_ToggleTransition", &Toggle::SetToggleTransition)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    R::Register<ToggleGroup>("ToggleGroup")
        .Property("m_AllowSwitchOff", &ToggleGroup::SetAllowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    R::Register<Slider>("Slider")
        .Base("Selectable")
        .Property("m_FillRect", &Slider::SetFillRectField)
        .Property("m_HandleRect", &Slider::SetHandleRectField)
        .Property("m_Direction", &Slider::SetDirection)
        .Property("m_MinValue", &Slider::SetMinValue)
        .Property("m_MaxValue", &Slider::SetMaxValue)
        .Property("m_WholeNumbers", &Slider::SetWholeNumbers)
        .Property("m_Value", &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    R::Register<Scrollbar>("Scrollbar")
        .Base("Selectable")
        .Property("m_HandleRect", &Scrollbar::SetHandleRectField)
        .Property("m_Direction", &Scrollbar::SetDirection)
        .Property("m_Value", &Scrollbar::SetValueWithoutNotify)
        .Property("m_Size", &Scrollbar::SetSize)
        .Property("m_NumberOfSteps", &Scrollbar::SetNumberOfSteps)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
    R::Register<ScrollRect>("ScrollRect")
        .Field("m_Content", &ScrollRect::m_Content)
        .Field("m_Viewport", &ScrollRect::m_Viewport)
        .Property("m_Horizontal", &ScrollRect::SetHorizontal)
        .Property("m_Vertical", &ScrollRect::SetVertical)
        .Property("m_MovementType", &ScrollRect::SetMovementType)
        .Property("m_Elasticity", &ScrollRect::SetElasticity)
        .Property("m_Inertia", &ScrollRect::SetInertia)
        .Property("m_DecelerationRate", &ScrollRect::SetDecelerationRate)
        .Property("m_ScrollSensitivity", &ScrollRect::SetScrollSensitivity)
        .Property("m_HorizontalScrollbar", &ScrollRect::SetHorizontalScrollbarField)
        .Property("m_VerticalScrollbar", &ScrollRect::SetVerticalScrollbarField)
        .Property("m_HorizontalScrollbarVisibility", &ScrollRect::SetHorizontalScrollbarVisibility)
        .Property("m_VerticalScrollbarVisibility", &ScrollRect::SetVerticalScrollbarVisibility)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    R::Register<Dropdown>("Dropdown")
        .Base("Selectable")
        .Field("m_Template", &Dropdown::m_Template)
        .Field("m_CaptionText", &Dropdown::m_CaptionText)
        .Field("m_CaptionImage", &Dropdown::m_CaptionImage)
        .Field("m_ItemText", &Dropdown::m_ItemText)
        .Field("m_ItemImage", &Dropdown::m_ItemImage)
        .Property("m_Options", &Dropdown::SetOptionTexts)
        .Property("m_Value", &Dropdown::SetValueWithoutNotify)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("SetValue", &Dropdown::SetValue);
    R::Register<InputField>("InputField")
        .Base("Selectable")
        .Property("m_TextComponent", &InputField::SetTextComponentField)
        .Property("m_Placeholder", &InputField::SetPlaceholderField)
        .Property("m_Text", &InputField::SetTextWithoutNotify)
        .Property("m_CharacterLimit", &InputField::SetCharacterLimit)
        .Property("m_ContentType", &InputField::SetContentTypeField)
        .Property("m_LineType", &InputField::SetLineType)
        .Property("m_InputType", &InputField::SetInputType)
        .Property("m_CharacterValidation", &InputField::SetCharacterValidation)
        .Property("m_ReadOnly", &InputField::SetReadOnly)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("SetText", &InputField::SetText);
    R::Register<EventTrigger>("EventTrigger")
        .Field("m_PointerEnter", &EventTrigger::m_PointerEnter)
        .Field("m_PointerExit", &EventTrigger::m_PointerExit)
        .Field("m_PointerDown", &EventTrigger::m_PointerDown)
        .Field("m_PointerUp", &EventTrigger::m_PointerUp)
        .Field("m_PointerClick", &EventTrigger::m_PointerClick)
        .Field("m_Drag", &EventTrigger::m_Drag)
        .Field("m_Drop", &EventTrigger::m_Drop)
        .Field("m_Scroll", &EventTrigger::m_Scroll)
        .Field("m_UpdateSelected", &EventTrigger::m_UpdateSelected)
        .Field("m_Select", &EventTrigger::m_Select)
        .Field("m_Deselect", &EventTrigger::m_Deselect)
        .Field("m_Move", &EventTrigger::m_Move)
        .Field("m_InitializePotentialDrag", &EventTrigger::m_InitializePotentialDrag)
        .Field("m_BeginDrag", &EventTrigger::m_BeginDrag)
        .Field("m_EndDrag", &EventTrigger::m_EndDrag)
        .Field("m_Submit", &EventTrigger::m_Submit)
        .Field("m_Cancel", &EventTrigger::m_Cancel);

    R::Register<LayoutElement>("LayoutElement")
        .Property("m_IgnoreLayout", &LayoutElement::SetIgnoreLayout)
        .Property("m_MinWidth", &LayoutElement::SetMinWidth)
        .Property("m_MinHeight", &LayoutElement::SetMinHeight)
        .Property("m_PreferredWidth", &LayoutElement::SetPreferredWidth)
        .Property("m_PreferredHeight", &LayoutElement::SetPreferredHeight)
        .Property("m_FlexibleWidth", &LayoutElement::SetFlexibleWidth)
        .Property("m_FlexibleHeight", &LayoutElement::SetFlexibleHeight)
        .Property("m_LayoutPriority", &LayoutElement::SetLayoutPriority);
    RegisterRowOrColumn<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterRowOrColumn<VerticalLayoutGroup>("VerticalLayoutGroup");
    R::Register<GridLayoutGroup>("GridLayoutGroup")
        .Property("m_Padding", &GridLayoutGroup::SetPaddingField)
        .Property("m_ChildAlignment", &GridLayoutGroup::SetChildAlignment)
        .Property("m_StartCorner", &GridLayoutGroup::SetStartCorner)
        .Property("m_StartAxis", &GridLayoutGroup::SetStartAxis)
        .Property("m_CellSize", &GridLayoutGroup::SetCellSize)
        .Property("m_Spacing", &GridLayoutGroup::SetSpacing)
        .Property("m_Constraint", &GridLayoutGroup::SetConstraint)
        .Property("m_ConstraintCount", &GridLayoutGroup::SetConstraintCount);
    R::Register<ContentSizeFitter>("ContentSizeFitter")
        .Property("m_HorizontalFit", &ContentSizeFitter::SetHorizontalFit)
        .Property("m_VerticalFit", &ContentSizeFitter::SetVerticalFit);
}

}  // namespace engine
