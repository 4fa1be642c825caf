/*
 * Fills the type registry with the UI components, giving each one a stored name and, for its
 * values, a setter and getter pair, a direct data member or a callable method. The setter takes a
 * stored value into a component and the getter reads it back, so both sides of a pair must agree
 * on the value's shape. Small helpers in the unnamed namespace supply getters where the component
 * keeps a value in another form. RegisterUITypes is the single entry point: it runs its body once,
 * registers the render types first, and lists a base type before the types that name it. The
 * quoted names are the stored format, so renaming a C++ member is harmless while changing a string
 * is not.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/Camera.h"
#include "engine/render/Renderer.h"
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
#include "engine/ui/StandsFor.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// The template forms of values kept in another shape, for copies.
Vector4 PaddingOf(const LayoutGroup& g) {
    // The order is left, right, top, bottom, and SetPaddingField has to read the four components
    // the same way. Offsets of left 4, right 8, top 2 and bottom 6 become (4, 8, 2, 6); swapping
    // two of them here would move the padding to another side each time a group is copied.
    const RectOffset p = g.padding();
    // The casts are spelled out because a braced return rejects narrowing, such as int to float.
    // Whole offsets survive the trip exactly up to 16,777,216, far beyond any screen size.
    return {static_cast<float>(p.left), static_cast<float>(p.right), static_cast<float>(p.top),
            static_cast<float>(p.bottom)};
}
// Option images are set from code and are not part of the stored form.
std::vector<std::string> OptionTexts(const Dropdown& d) {
    // Builds a fresh list, so the caller owns the strings and later changes to the dropdown do not
    // reach them. A dropdown without options gives an empty list.
    std::vector<std::string> texts;
    texts.reserve(d.options().size());
    // Order and duplicates are kept: text n of the result belongs to option n, which keeps
    // positions meaningful when the list is handed to SetOptionTexts on the copy.
    for (auto& o : d.options()) texts.push_back(o.text);
    return texts;
}

// M is a pointer to a member of the colour block, so each use stamps out one ordinary function
// with the getter shape that Property accepts. ColorPart<&ColorBlock::fadeDuration> returns the
// fade time and ColorPart<&ColorBlock::normalColor> a colour, without a handwritten getter for
// each.
template <auto M>
auto ColorPart(const Selectable& s) {
    // Plain auto returns a copy of the member, never a reference, so the result stays valid even
    // if colors() hands out a temporary block.
    return s.colors().*M;
}
// The same scheme as ColorPart for the sprite block; M must point to a member of what
// spriteState() returns, otherwise the instantiation does not compile.
template <auto M>
auto SpritePart(const Selectable& s) {
    return s.spriteState().*M;
}
// Gives the content type as a number, to pair with SetContentTypeField, while the line type and
// input type below pass their own getters directly. Since the number is what gets copied or
// stored, reordering the enumerators would change the meaning of values already stored.
int ContentTypeOf(const InputField& f) { return static_cast<int>(f.contentType()); }

// Shared by the horizontal and vertical groups, whose stored values are identical. T is the
// concrete type being registered and must derive from G, because the setters and getters are named
// through G. A property added here appears on both types at once.
template <class T>
void RegisterRowOrColumn(const char* name) {
    using G = HorizontalOrVerticalLayoutGroup;
    // Each T receives the full list under its own name, with no Base call, so neither group
    // depends on a registered entry for the shared class. Both callers pass string literals, so
    // the name stays valid for the whole run.
    TypeRegistry::Register<T>(name)
        .Property("m_Padding", &G::SetPaddingField, PaddingOf)
        .Property("m_ChildAlignment", &G::SetChildAlignment, &G::childAlignment)
        .Property("m_Spacing", &G::SetSpacing, &G::spacing)
        .Property("m_ChildForceExpandWidth", &G::SetChildForceExpandWidth, &G::childForceExpandWidth)
        .Property("m_ChildForceExpandHeight", &G::SetChildForceExpandHeight, &G::childForceExpandHeight)
        .Property("m_ChildControlWidth", &G::SetChildControlWidth, &G::childControlWidth)
        .Property("m_ChildControlHeight", &G::SetChildControlHeight, &G::childControlHeight)
        .Property("m_ChildScaleWidth", &G::SetChildScaleWidth, &G::childScaleWidth)
        .Property("m_ChildScaleHeight", &G::SetChildScaleHeight, &G::childScaleHeight)
        .Property("m_ReverseArrangement", &G::SetReverseArrangement, &G::reverseArrangement);
}
}  // namespace

// May be called repeatedly and from several places; calls after the first return without touching
// the registry.
void RegisterUITypes() {
    // A function-local static lives as long as the process, so registration happens once per
    // process and not once per Runtime.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that came back here during registration would return
    // at once instead of registering everything twice or recursing. Such a nested call returns
    // while the list is still incomplete.
    done = true;
    using R = TypeRegistry;
    // Comes ahead of the UI types, whose properties refer to cameras, sprites, materials and
    // textures. Callers therefore get the render types as well and need no separate call.
    RegisterRenderTypes();

    // Lists the five values that are set by hand; computed results such as screen corners are left
    // out, since they follow from these and from the parent.
    R::Register<RectTransform>("RectTransform")
        .Property("m_AnchorMin", &RectTransform::SetAnchorMin, &RectTransform::anchorMin)
        .Property("m_AnchorMax", &RectTransform::SetAnchorMax, &RectTransform::anchorMax)
        .Property("m_Pivot", &RectTransform::SetPivot, &RectTransform::pivot)
        .Property("m_AnchoredPosition", &RectTransform::SetAnchoredPosition, &RectTransform::anchoredPosition)
        .Property("m_SizeDelta", &RectTransform::SetSizeDelta, &RectTransform::sizeDelta);

    // The sorting pair decides where a canvas lands among the sort roots. A nested canvas with
    // override sorting on and order 5 is drawn after a root canvas of order 0 and is hit before
    // it; with order -1 it is drawn first and hit last. Note that m_Camera maps to the worldCamera
    // accessors.
    R::Register<Canvas>("Canvas")
        .Property("m_RenderMode", &Canvas::SetRenderMode, &Canvas::renderMode)
        .Property("m_Camera", &Canvas::SetWorldCamera, &Canvas::worldCamera)
        .Property("m_SortingOrder", &Canvas::SetSortingOrder, &Canvas::sortingOrder)
        .Property("m_OverrideSorting", &Canvas::SetOverrideSorting, &Canvas::overrideSorting)
        .Property("m_PixelPerfect", &Canvas::SetPixelPerfect, &Canvas::pixelPerfect)
        .Property("m_ReferencePixelsPerUnit", &Canvas::SetReferencePixelsPerUnit, &Canvas::referencePixelsPerUnit);
    // Carries its own m_ReferencePixelsPerUnit next to the Canvas one. The two share a stored name
    // but belong to different components, so a change to one entry does not affect the other.
    R::Register<CanvasScaler>("CanvasScaler")
        .Property("m_UiScaleMode", &CanvasScaler::SetUiScaleMode, &CanvasScaler::uiScaleMode)
        .Property("m_ReferenceResolution", &CanvasScaler::SetReferenceResolution, &CanvasScaler::referenceResolution)
        .Property("m_ScreenMatchMode", &CanvasScaler::SetScreenMatchMode, &CanvasScaler::screenMatchMode)
        .Property("m_MatchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight, &CanvasScaler::matchWidthOrHeight)
        .Property("m_ScaleFactor", &CanvasScaler::SetScaleFactor, &CanvasScaler::scaleFactor)
        .Property("m_ReferencePixelsPerUnit", &CanvasScaler::SetReferencePixelsPerUnit,
                  &CanvasScaler::referencePixelsPerUnit);
    // Has a single value, yet the component matters by being there: graphics take hits only when
    // the nearest raycaster of their canvas is enabled.
    R::Register<GraphicRaycaster>("GraphicRaycaster")
        .Property("m_IgnoreReversedGraphics", &GraphicRaycaster::SetIgnoreReversedGraphics,
                  &GraphicRaycaster::ignoreReversedGraphics);
    // Alpha and blocking are separate values: alpha feeds the colour of the graphics below, while
    // turning off m_BlocksRaycasts takes them out of the hit candidates. Fading a group to 0 does
    // not by itself change the blocking flag.
    R::Register<CanvasGroup>("CanvasGroup")
        .Property("m_Alpha", &CanvasGroup::SetAlpha, &CanvasGroup::alpha)
        .Property("m_Interactable", &CanvasGroup::SetInteractable, &CanvasGroup::interactable)
        .Property("m_BlocksRaycasts", &CanvasGroup::SetBlocksRaycasts, &CanvasGroup::blocksRaycasts)
        .Property("m_IgnoreParentGroups", &CanvasGroup::SetIgnoreParentGroups, &CanvasGroup::ignoreParentGroups);

    // Holds what the drawable types have in common. Image, RawImage, Text and EmptyGraphic name
    // this entry through Base and so do not repeat colour, raycast target, material or
    // SetNativeSize.
    R::Register<Graphic>("Graphic")
        .Property("m_Color", &Graphic::SetColor, &Graphic::color)
        .Property("m_RaycastTarget", &Graphic::SetRaycastTarget, &Graphic::raycastTarget)
        .Property("m_Material", &Graphic::SetMaterial, &Graphic::material)
        .Method("SetNativeSize", &Graphic::SetNativeSize);
    // Base takes the registered string and not the C++ type, so the compiler cannot catch a
    // misspelling. Renaming the "Graphic" entry means changing its four Base calls too.
    R::Register<Image>("Image")
        .Base("Graphic")
        .Property("m_Sprite", &Image::SetSprite, &Image::sprite)
        .Property("m_Type", &Image::SetType, &Image::type)
        .Property("m_PreserveAspect", &Image::SetPreserveAspect, &Image::preserveAspect)
        .Property("m_FillCenter", &Image::SetFillCenter, &Image::fillCenter)
        .Property("m_FillMethod", &Image::SetFillMethod, &Image::fillMethod)
        .Property("m_FillAmount", &Image::SetFillAmount, &Image::fillAmount)
        .Property("m_FillClockwise", &Image::SetFillClockwise, &Image::fillClockwise)
        .Property("m_FillOrigin", &Image::SetFillOrigin, &Image::fillOrigin)
        .Property("m_PixelsPerUnitMultiplier", &Image::SetPixelsPerUnitMultiplier, &Image::pixelsPerUnitMultiplier)
        .Property("m_AlphaHitTestMinimumThreshold", &Image::SetAlphaHitTestMinimumThreshold,
                  &Image::alphaHitTestMinimumThreshold);
    R::Register<RawImage>("RawImage")
        .Base("Graphic")
        .Property("m_Texture", &RawImage::SetTexture, &RawImage::texture)
        .Property("m_UVRect", &RawImage::SetUvRect, &RawImage::uvRect);
    // The class is UIText but the registered name is "Text", so lookups by name must use the
    // latter. Several stored names are also shorter than their accessors: m_BestFit, m_MinSize and
    // m_MaxSize map to the resizeText group, and m_RichText to supportRichText.
    R::Register<UIText>("Text")
        .Base("Graphic")
        .Property("m_Text", &UIText::SetText, &UIText::text)
        .Property("m_Font", &UIText::SetFont, &UIText::font)
        .Property("m_FontSize", &UIText::SetFontSize, &UIText::fontSize)
        .Property("m_FontStyle", &UIText::SetFontStyle, &UIText::fontStyle)
        .Property("m_LineSpacing", &UIText::SetLineSpacing, &UIText::lineSpacing)
        .Property("m_RichText", &UIText::SetSupportRichText, &UIText::supportRichText)
        .Property("m_Alignment", &UIText::SetAlignment, &UIText::alignment)
        .Property("m_AlignByGeometry", &UIText::SetAlignByGeometry, &UIText::alignByGeometry)
        .Property("m_HorizontalOverflow", &UIText::SetHorizontalOverflow, &UIText::horizontalOverflow)
        .Property("m_VerticalOverflow", &UIText::SetVerticalOverflow, &UIText::verticalOverflow)
        .Property("m_BestFit", &UIText::SetResizeTextForBestFit, &UIText::resizeTextForBestFit)
        .Property("m_MinSize", &UIText::SetResizeTextMinSize, &UIText::resizeTextMinSize)
        .Property("m_MaxSize", &UIText::SetResizeTextMaxSize, &UIText::resizeTextMaxSize)
        .Property("m_Ellipsis", &UIText::SetEllipsis, &UIText::ellipsis);
    // Adds no values of its own, but still needs an entry so that its name can be found and the
    // Graphic values apply to it.
    R::Register<EmptyGraphic>("EmptyGraphic").Base("Graphic");
    R::Register<Shadow>("Shadow")
        .Property("m_EffectColor", &Shadow::SetEffectColor, &Shadow::effectColor)
        .Property("m_EffectDistance", &Shadow::SetEffectDistance, &Shadow::effectDistance)
        .Property("m_UseGraphicAlpha", &Shadow::SetUseGraphicAlpha, &Shadow::useGraphicAlpha);
    // Differs from Shadow only in its type; the effect colour, distance and alpha switch come from
    // the Shadow entry, which has to stay registered above.
    R::Register<Outline>("Outline").Base("Shadow");
    // With the flag off the graphic still does its job as a shape: BuildRenderList includes it as
    // a mask whose colour is not shown.
    R::Register<Mask>("Mask").Property("m_ShowMaskGraphic", &Mask::SetShowMaskGraphic, &Mask::showMaskGraphic);
    // Unlike the layout groups, this padding needs no conversion helper, since its own getter
    // already returns the form its setter takes.
    R::Register<RectMask2D>("RectMask2D").Property("m_Padding", &RectMask2D::SetPadding, &RectMask2D::padding);
    // A copy stands for nothing until the code that draws it says what it shows.
    R::Register<StandsFor>("StandsFor");

    // The colour and sprite blocks are flattened into one property per part, so each can be stored
    // alone. A write goes to a setter for that part, such as SetPressedColor, and the read picks
    // the same part out of the block; the two must name the same part or a copy would mix up the
    // states. SetInteractable appears twice on purpose: as the setter of a stored value and as a
    // method callable by name.
    R::Register<Selectable>("Selectable")
        .Property("m_Interactable", &Selectable::SetInteractable, &Selectable::interactable)
        .Property("m_Transition", &Selectable::SetTransition, &Selectable::transition)
        .Property("m_Navigation", &Selectable::SetNavigation, &Selectable::navigation)
        .Property("m_TargetGraphic", &Selectable::SetTargetGraphicField, &Selectable::targetGraphic)
        .Property("m_NormalColor", &Selectable::SetNormalColor, ColorPart<&ColorBlock::normalColor>)
        .Property("m_HighlightedColor", &Selectable::SetHighlightedColor, ColorPart<&ColorBlock::highlightedColor>)
        .Property("m_PressedColor", &Selectable::SetPressedColor, ColorPart<&ColorBlock::pressedColor>)
        .Property("m_SelectedColor", &Selectable::SetSelectedColor, ColorPart<&ColorBlock::selectedColor>)
        .Property("m_DisabledColor", &Selectable::SetDisabledColor, ColorPart<&ColorBlock::disabledColor>)
        .Property("m_ColorMultiplier", &Selectable::SetColorMultiplier, ColorPart<&ColorBlock::colorMultiplier>)
        .Property("m_FadeDuration", &Selectable::SetFadeDuration, ColorPart<&ColorBlock::fadeDuration>)
        .Property("m_HighlightedSprite", &Selectable::SetHighlightedSprite, SpritePart<&SpriteState::highlightedSprite>)
        .Property("m_PressedSprite", &Selectable::SetPressedSprite, SpritePart<&SpriteState::pressedSprite>)
        .Property("m_SelectedSprite", &Selectable::SetSelectedSprite, SpritePart<&SpriteState::selectedSprite>)
        .Property("m_DisabledSprite", &Selectable::SetDisabledSprite, SpritePart<&SpriteState::disabledSprite>)
        .Method("Select", &Selectable::Select)
        .Method("SetInteractable", &Selectable::SetInteractable);
    // onClick is registered as a data member, not as a setter and getter pair, and its stored name
    // has no m_ prefix. Members bound through Field must stay accessible to this function.
    R::Register<Button>("Button").Base("Selectable").Field("onClick", &Button::onClick).Method("Press", &Button::Press);
    // The stored state goes through SetIsOnWithoutNotify, while the method offered by name is
    // SetIsOn. Keep them apart: filling in a toggle from stored values is not a user's change and
    // should not be reported as one.
    R::Register<Toggle>("Toggle")
        .Base("Selectable")
        .Property("m_IsOn", &Toggle::SetIsOnWithoutNotify, &Toggle::isOn)
        .Property("m_Group", &Toggle::SetGroupField, &Toggle::group)
        .Field("m_Graphic", &Toggle::m_Graphic)
        .Property("m_ToggleTransition", &Toggle::SetToggleTransition, &Toggle::toggleTransition)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    // No list of toggles is registered here. Membership is recorded from the other side, by each
    // toggle's m_Group.
    R::Register<ToggleGroup>("ToggleGroup")
        .Property("m_AllowSwitchOff", &ToggleGroup::SetAllowSwitchOff, &ToggleGroup::allowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    // The range and the whole-number switch are listed ahead of m_Value. When entries are applied
    // in this order, a stored 7 in a range of 0 to 10 arrives after its limits are known; keep the
    // value last among them.
    R::Register<Slider>("Slider")
        .Base("Selectable")
        .Property("m_FillRect", &Slider::SetFillRectField, &Slider::fillRect)
        .Property("m_HandleRect", &Slider::SetHandleRectField, &Slider::handleRect)
        .Property("m_Direction", &Slider::SetDirection, &Slider::direction)
        .Property("m_MinValue", &Slider::SetMinValue, &Slider::minValue)
        .Property("m_MaxValue", &Slider::SetMaxValue, &Slider::maxValue)
        .Property("m_WholeNumbers", &Slider::SetWholeNumbers, &Slider::wholeNumbers)
        .Property("m_Value", &Slider::SetValueWithoutNotify, &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    // Follows the slider's split between the quiet setter for the stored value and SetValue as the
    // callable method, but has no range properties, only a handle size and a step count.
    R::Register<Scrollbar>("Scrollbar")
        .Base("Selectable")
        .Property("m_HandleRect", &Scrollbar::SetHandleRectField, &Scrollbar::handleRect)
        .Property("m_Direction", &Scrollbar::SetDirection, &Scrollbar::direction)
        .Property("m_Value", &Scrollbar::SetValueWithoutNotify, &Scrollbar::value)
        .Property("m_Size", &Scrollbar::SetSize, &Scrollbar::size)
        .Property("m_NumberOfSteps", &Scrollbar::SetNumberOfSteps, &Scrollbar::numberOfSteps)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
    // No scroll position is registered as a value; the two normalized positions are offered only
    // as methods. Content and viewport bind straight to members, while the scrollbars go through
    // their Field setters. It names no base, so the Selectable values do not apply to it.
    R::Register<ScrollRect>("ScrollRect")
        .Field("m_Content", &ScrollRect::m_Content)
        .Field("m_Viewport", &ScrollRect::m_Viewport)
        .Property("m_Horizontal", &ScrollRect::SetHorizontal, &ScrollRect::horizontal)
        .Property("m_Vertical", &ScrollRect::SetVertical, &ScrollRect::vertical)
        .Property("m_MovementType", &ScrollRect::SetMovementType, &ScrollRect::movementType)
        .Property("m_Elasticity", &ScrollRect::SetElasticity, &ScrollRect::elasticity)
        .Property("m_Inertia", &ScrollRect::SetInertia, &ScrollRect::inertia)
        .Property("m_DecelerationRate", &ScrollRect::SetDecelerationRate, &ScrollRect::decelerationRate)
        .Property("m_ScrollSensitivity", &ScrollRect::SetScrollSensitivity, &ScrollRect::scrollSensitivity)
        .Property("m_HorizontalScrollbar", &ScrollRect::SetHorizontalScrollbarField, &ScrollRect::horizontalScrollbar)
        .Property("m_VerticalScrollbar", &ScrollRect::SetVerticalScrollbarField, &ScrollRect::verticalScrollbar)
        .Property("m_HorizontalScrollbarVisibility", &ScrollRect::SetHorizontalScrollbarVisibility,
                  &ScrollRect::horizontalScrollbarVisibility)
        .Property("m_VerticalScrollbarVisibility", &ScrollRect::SetVerticalScrollbarVisibility,
                  &ScrollRect::verticalScrollbarVisibility)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    // m_Options passes through OptionTexts, so a copied dropdown has the texts but not the images
    // of its options. The options are listed before m_Value, so in this order the choices exist by
    // the time one is selected.
    R::Register<Dropdown>("Dropdown")
        .Base("Selectable")
        .Field("m_Template", &Dropdown::m_Template)
        .Field("m_CaptionText", &Dropdown::m_CaptionText)
        .Field("m_CaptionImage", &Dropdown::m_CaptionImage)
        .Field("m_ItemText", &Dropdown::m_ItemText)
        .Field("m_ItemImage", &Dropdown::m_ItemImage)
        .Property("m_Options", &Dropdown::SetOptionTexts, OptionTexts)
        .Property("m_Value", &Dropdown::SetValueWithoutNotify, &Dropdown::value)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("SetValue", &Dropdown::SetValue);
    // The content type is listed before line type, input type and validation. When applied in this
    // order, the individually stored settings come later and have the last word. Text uses the
    // setter without notification, and SetText is the method offered by name.
    R::Register<InputField>("InputField")
        .Base("Selectable")
        .Property("m_TextComponent", &InputField::SetTextComponentField, &InputField::textComponent)
        .Property("m_Placeholder", &InputField::SetPlaceholderField, &InputField::placeholder)
        .Property("m_Text", &InputField::SetTextWithoutNotify, &InputField::text)
        .Property("m_CharacterLimit", &InputField::SetCharacterLimit, &InputField::characterLimit)
        .Property("m_ContentType", &InputField::SetContentTypeField, ContentTypeOf)
        .Property("m_LineType", &InputField::SetLineType, &InputField::lineType)
        .Property("m_InputType", &InputField::SetInputType, &InputField::inputType)
        .Property("m_CharacterValidation", &InputField::SetCharacterValidation, &InputField::characterValidation)
        .Property("m_ReadOnly", &InputField::SetReadOnly, &InputField::readOnly)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("SetText", &InputField::SetText);
    // Each kind of event has its own member instead of one list of typed entries. A new kind
    // therefore needs both a member in EventTrigger and a line here, or handlers stored for it
    // would not be carried over.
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

    // Sizes come in separate width and height values because the layout pass works on one axis at
    // a time, horizontal first.
    R::Register<LayoutElement>("LayoutElement")
        .Property("m_IgnoreLayout", &LayoutElement::SetIgnoreLayout, &LayoutElement::ignoreLayout)
        .Property("m_MinWidth", &LayoutElement::SetMinWidth, &LayoutElement::minWidth)
        .Property("m_MinHeight", &LayoutElement::SetMinHeight, &LayoutElement::minHeight)
        .Property("m_PreferredWidth", &LayoutElement::SetPreferredWidth, &LayoutElement::preferredWidth)
        .Property("m_PreferredHeight", &LayoutElement::SetPreferredHeight, &LayoutElement::preferredHeight)
        .Property("m_FlexibleWidth", &LayoutElement::SetFlexibleWidth, &LayoutElement::flexibleWidth)
        .Property("m_FlexibleHeight", &LayoutElement::SetFlexibleHeight, &LayoutElement::flexibleHeight)
        .Property("m_LayoutPriority", &LayoutElement::SetLayoutPriority, &LayoutElement::layoutPriority);
    // Both calls produce the same set of stored names, so a group's values mean the same thing
    // whether it lays out a row or a column.
    RegisterRowOrColumn<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterRowOrColumn<VerticalLayoutGroup>("VerticalLayoutGroup");
    // Listed by hand because a grid works with cells and a constraint and has none of the child
    // control, expand or scale switches. It still shares PaddingOf, which accepts any LayoutGroup,
    // so a change to the padding order there affects all three groups.
    R::Register<GridLayoutGroup>("GridLayoutGroup")
        .Property("m_Padding", &GridLayoutGroup::SetPaddingField, PaddingOf)
        .Property("m_ChildAlignment", &GridLayoutGroup::SetChildAlignment, &GridLayoutGroup::childAlignment)
        .Property("m_StartCorner", &GridLayoutGroup::SetStartCorner, &GridLayoutGroup::startCorner)
        .Property("m_StartAxis", &GridLayoutGroup::SetStartAxis, &GridLayoutGroup::startAxis)
        .Property("m_CellSize", &GridLayoutGroup::SetCellSize, &GridLayoutGroup::cellSize)
        .Property("m_Spacing", &GridLayoutGroup::SetSpacing, &GridLayoutGroup::spacing)
        .Property("m_Constraint", &GridLayoutGroup::SetConstraint, &GridLayoutGroup::constraint)
        .Property("m_ConstraintCount", &GridLayoutGroup::SetConstraintCount, &GridLayoutGroup::constraintCount);
    // Only the fit mode of each axis is stored. The size that results is not part of this entry.
    R::Register<ContentSizeFitter>("ContentSizeFitter")
        .Property("m_HorizontalFit", &ContentSizeFitter::SetHorizontalFit, &ContentSizeFitter::horizontalFit)
        .Property("m_VerticalFit", &ContentSizeFitter::SetVerticalFit, &ContentSizeFitter::verticalFit);
}

}  // namespace engine
