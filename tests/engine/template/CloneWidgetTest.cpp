/*
 * Parses UI trees from JSON templates, copies them with Instantiate and checks that a copy holds
 * the source's values while its references lead into its own tree. The fixture registers the types
 * and supplies a sprite resolver before a test parses anything. One test asks the registry about
 * the fields, one clones a large window and compares it first as a tree and then widget by widget,
 * and one copies a hidden item into rows. Plain values must be equal on both sides, assets are
 * shared, and pointers to objects inside the source must become pointers to their counterparts in
 * the clone.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/assets/Texture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "engine/template/TypeRegistry.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITypes.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Shared setup for the clone tests: the registered component types, one sprite and the resolver
// through which templates find it.
class CloneWidgetTest : public zytest::EngineTest {
protected:
    // The base SetUp runs first, then the three registration calls, so that type names such as
    // "Button" or "TweenScale" can be found in TypeRegistry by the time a test body starts.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUITypes();
        RegisterTweenTypes();
        RegisterAudioTypes();
        // The pixel buffer has to match the texture size: 4 x 4 pixels at 4 bytes each make 64
        // bytes, all set to 255.
        auto tex = std::make_shared<Texture2D>("sheet", 4, 4, std::vector<uint8_t>(64, 255));
        // The sprite covers a 2 x 2 corner of the sheet, so its rectangle stays inside the 4 x 4
        // texture.
        icon = std::make_shared<Sprite>("icon", tex, Rect(0, 0, 2, 2));
        // Turns "sprite:icon" in a template into the fixture's sprite. Any other kind or name
        // gives null. The lambda captures this and reads icon when it is called, so it may only be
        // used while the fixture is alive.
        resolver = [this](std::string_view kind, std::string_view name) -> AssetPtr {
            if (kind == "sprite" && name == "icon") return icon;
            return nullptr;
        };
    }
    // Kept as a member so that a test can compare a clone's sprite with this very object, not just
    // with an equal one.
    std::shared_ptr<Sprite> icon;
    // Handed to Template::Parse by address, which is why it is a member and not a local of SetUp.
    AssetResolver resolver;
};

// Every widget with values away from their defaults, references inside the tree.
const char* kWindow = R"({
  "name": "window", "rect": {"m_SizeDelta": [600, 800]},
  "components": [
    {"type": "Canvas", "fields": {"m_SortingOrder": 3, "m_PixelPerfect": true, "m_ReferencePixelsPerUnit": 50}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280],
        "m_ScreenMatchMode": 0, "m_MatchWidthOrHeight": 0.5, "m_ReferencePixelsPerUnit": 50}},
    {"type": "GraphicRaycaster", "fields": {"m_IgnoreReversedGraphics": false}},
    {"type": "CanvasGroup", "fields": {"m_Alpha": 0.5, "m_BlocksRaycasts": false, "m_IgnoreParentGroups": true}},
    {"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": true}},
    {"type": "AudioSource", "fields": {"volume": 0.5, "pitch": 2, "loop": true, "mute": true, "playOnAwake": false}}],
  "children": [
    {"name": "title", "layer": 5, "tag": "Title",
     "rect": {"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_SizeDelta": [-20, 80],
              "m_AnchoredPosition": [0, -10]},
     "components": [{"type": "Text", "fields": {"m_Text": "<b>標題</b>", "m_Font": "Bold", "m_FontSize": 30,
        "m_FontStyle": 1, "m_LineSpacing": 1.5, "m_RichText": false, "m_Alignment": 4, "m_AlignByGeometry": true,
        "m_HorizontalOverflow": 1, "m_VerticalOverflow": 1, "m_BestFit": true, "m_MinSize": 12, "m_MaxSize": 50,
        "m_Color": [1, 1, 0, 1], "m_RaycastTarget": false, "m_Material": "ui_add"}}]},
    {"name": "icon", "position": [0, 0, -5], "scale": [2, 2, 1], "rotation": [0, 0, 30],
     "rect": {"m_SizeDelta": [64, 64], "m_AnchoredPosition": [100, 50]},
     "components": [{"type": "Image", "fields": {"m_Sprite": "sprite:icon", "m_Type": 3, "m_PreserveAspect": true,
        "m_FillCenter": false, "m_FillMethod": 1, "m_FillAmount": 0.25, "m_FillClockwise": false, "m_FillOrigin": 1,
        "m_PixelsPerUnitMultiplier": 2, "m_AlphaHitTestMinimumThreshold": 0.5}},
        {"type": "Mask", "fields": {"m_ShowMaskGraphic": false}}]},
    {"name": "photo", "active": false, "rect": {},
     "components": [{"type": "RawImage", "fields": {"m_UVRect": [0, 0, 0.5, 0.5]}},
                    {"type": "RectMask2D", "fields": {"m_Padding": [1, 2, 3, 4]}}]},
    {"name": "btn", "rect": {"m_SizeDelta": [200, 80], "m_AnchoredPosition": [0, -200]},
     "components": [{"type": "Image"},
       {"type": "Button", "fields": {"m_Transition": 2, "m_Navigation": 0, "m_TargetGraphic": "btn",
          "m_NormalColor": [0.1, 0.2, 0.3, 1], "m_HighlightedColor": [0.2, 0.3, 0.4, 1],
          "m_PressedColor": [0.3, 0.4, 0.5, 1], "m_SelectedColor": [0.4, 0.5, 0.6, 1],
          "m_DisabledColor": [0.5, 0.6, 0.7, 1], "m_ColorMultiplier": 2, "m_FadeDuration": 0.3,
          "m_HighlightedSprite": "sprite:icon", "m_PressedSprite": "sprite:icon",
          "m_SelectedSprite": "sprite:icon", "m_DisabledSprite": "sprite:icon",
          "onClick": [{"target": "icon", "type": "Image", "method": "SetNativeSize"}]}},
       {"type": "EventTrigger", "fields": {
          "m_PointerDown": [{"target": "btn", "type": "Button", "method": "Press"}]}}]},
    {"name": "tog", "rect": {"m_SizeDelta": [80, 80]},
     "components": [{"type": "Image"},
       {"type": "Toggle", "fields": {"m_IsOn": true, "m_Group": "", "m_Graphic": "tog/check",
          "m_ToggleTransition": 0, "m_Interactable": false}}],
     "children": [{"name": "check", "rect": {"m_SizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]},
    {"name": "slider", "rect": {"m_SizeDelta": [300, 20]},
     "components": [{"type": "Slider", "fields": {"m_FillRect": "slider/fill", "m_HandleRect": "slider/handle",
        "m_Direction": 1, "m_MinValue": 1, "m_MaxValue": 10, "m_WholeNumbers": true, "m_Value": 4}}],
     "children": [{"name": "fill", "rect": {}}, {"name": "handle", "rect": {"m_SizeDelta": [20, 20]}}]},
    {"name": "scroll", "rect": {"m_SizeDelta": [400, 300]},
     "components": [{"type": "ScrollRect", "fields": {"m_Content": "scroll/view/content", "m_Viewport": "scroll/view",
        "m_Horizontal": false, "m_MovementType": 2, "m_Elasticity": 0.3, "m_Inertia": false,
        "m_DecelerationRate": 0.5, "m_ScrollSensitivity": 2, "m_VerticalScrollbar": "scroll/bar",
        "m_VerticalScrollbarVisibility": 1}}],
     "children": [
       {"name": "view", "rect": {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
        "components": [{"type": "RectMask2D"}],
        "children": [{"name": "content", "rect": {"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1],
                                                 "m_SizeDelta": [0, 600]},
          "components": [{"type": "VerticalLayoutGroup", "fields": {"m_Padding": [1, 2, 3, 4], "m_ChildAlignment": 4,
              "m_Spacing": 5, "m_ChildForceExpandWidth": false, "m_ChildControlHeight": false,
              "m_ChildScaleWidth": true, "m_ReverseArrangement": true}},
            {"type": "ContentSizeFitter", "fields": {"m_VerticalFit": 2, "m_HorizontalFit": 1}}],
          "children": [{"name": "row", "rect": {"m_SizeDelta": [0, 40]},
            "components": [{"type": "LayoutElement", "fields": {"m_IgnoreLayout": true, "m_MinWidth": 1,
                "m_MinHeight": 2, "m_PreferredWidth": 3, "m_PreferredHeight": 40, "m_FlexibleWidth": 5,
                "m_FlexibleHeight": 6, "m_LayoutPriority": 7}}]}]}]},
       {"name": "bar", "rect": {"m_SizeDelta": [20, 300]},
        "components": [{"type": "Scrollbar", "fields": {"m_HandleRect": "scroll/bar/handle", "m_Direction": 2,
            "m_Size": 0.3, "m_NumberOfSteps": 0}}],
        "children": [{"name": "handle", "rect": {}}]}]},
    {"name": "grid", "rect": {},
     "components": [{"type": "GridLayoutGroup", "fields": {"m_Padding": [4, 3, 2, 1], "m_ChildAlignment": 2,
        "m_StartCorner": 3, "m_StartAxis": 1, "m_CellSize": [50, 60], "m_Spacing": [3, 4], "m_Constraint": 1,
        "m_ConstraintCount": 3}}]},
    {"name": "number", "rect": {},
     "components": [{"type": "InputField", "fields": {"m_TextComponent": "number/text", "m_Placeholder": "number/hint",
        "m_Text": "123", "m_CharacterLimit": 8, "m_ContentType": 2, "m_ReadOnly": true}}],
     "children": [{"name": "text", "rect": {}, "components": [{"type": "Text"}]},
                  {"name": "hint", "rect": {}, "components": [{"type": "Text", "fields": {"m_Text": "數字"}}]}]},
    {"name": "code", "rect": {},
     "components": [{"type": "InputField", "fields": {"m_InputType": 2, "m_LineType": 2,
        "m_CharacterValidation": 3}}]},
    {"name": "dd", "rect": {"m_SizeDelta": [300, 60]},
     "components": [{"type": "Image"}, {"type": "Dropdown", "fields": {"m_Template": "dd/template",
        "m_CaptionText": "dd/label", "m_Options": ["甲", "乙", "丙"], "m_Value": 2}}],
     "children": [{"name": "label", "rect": {}, "components": [{"type": "Text"}]},
                  {"name": "template", "active": false, "rect": {}}]},
    {"name": "pop", "rect": {},
     "components": [{"type": "TweenScale", "enabled": false, "fields": {"m_From": [0, 0, 1], "m_To": [2, 2, 1],
        "m_Style": 2, "m_Duration": 0.5, "m_Delay": 0.1, "m_IgnoreTimeScale": false,
        "m_Curve": [[0, 0, 0, 0], [1, 1, 2, 2]], "m_NormalizedTime": 0.5,
        "onForwardEnd": [{"target": "btn", "type": "Button", "method": "Press"}]}},
       {"type": "TweenPosition", "enabled": false, "fields": {"m_WorldSpace": true, "m_Direction": -1}}]}
  ]
})";

// The same tree shape, names, flags, components by type and placement.
void ExpectSameTree(const GameObject* a, const GameObject* b, const std::string& path) {
    // Each level of the recursion adds its own path, so a failure deep in the tree prints the
    // chain of objects that leads to it, for example window, window/scroll, window/scroll/view.
    SCOPED_TRACE(path);
    EXPECT_EQ(a->activeSelf(), b->activeSelf());
    EXPECT_EQ(a->tag(), b->tag());
    EXPECT_EQ(a->layer(), b->layer());
    // The loop below indexes both lists with the same i, so the counts must match first. A fatal
    // check returns from this call only: the caller goes on with the next sibling.
    ASSERT_EQ(a->components().size(), b->components().size());
    for (size_t i = 0; i < a->components().size(); ++i) {
        const Component& ca = *a->components()[i];
        const Component& cb = *b->components()[i];
        // typeid on a reference to a polymorphic object gives its dynamic type, so this compares
        // the concrete classes at the same position. Component order therefore matters, not just
        // the set of components.
        EXPECT_EQ(typeid(ca), typeid(cb));
        // Only a Behaviour has an enabled flag; for other components the cast gives null and the
        // check is skipped. In the window template the two tweens on "pop" are the ones disabled.
        if (auto* ba = dynamic_cast<const Behaviour*>(&ca)) {
            EXPECT_EQ(ba->enabled(), dynamic_cast<const Behaviour&>(cb).enabled()) << typeid(ca).name();
        }
    }
    const Transform* ta = a->transform();
    const Transform* tb = b->transform();
    EXPECT_EQ(ta->localScale(), tb->localScale());
    // The template rotates only "icon", by 30 about z, so z is the one angle compared. The
    // tolerance allows for rounding in the angle arithmetic.
    EXPECT_NEAR(ta->localEulerAngles().z, tb->localEulerAngles().z, 1e-4);
    // Depth is compared for the roots too, unlike x and y, which are checked further down for
    // children only. "icon" is the child with a depth of its own, -5.
    EXPECT_NEAR(ta->localPosition().z, tb->localPosition().z, 1e-4);
    // A plain Transform makes this cast null and skips the rectangle checks. When the source has a
    // RectTransform the clone must have one as well, and the fatal check keeps a null rb from
    // being dereferenced.
    if (auto* ra = dynamic_cast<const RectTransform*>(ta)) {
        auto* rb = dynamic_cast<const RectTransform*>(tb);
        ASSERT_TRUE(rb);
        EXPECT_EQ(ra->anchorMin(), rb->anchorMin());
        EXPECT_EQ(ra->anchorMax(), rb->anchorMax());
        EXPECT_EQ(ra->pivot(), rb->pivot());
        EXPECT_EQ(ra->anchoredPosition(), rb->anchoredPosition());
        EXPECT_EQ(ra->sizeDelta(), rb->sizeDelta());
        // The template does not set this size directly. Comparing it checks the resulting
        // rectangle as well as the anchors and size delta that go into it.
        EXPECT_EQ(ra->rect().size(), rb->rect().size());
    }
    // Names are skipped for the roots as well, because the clone is deliberately called "window 2"
    // while the source is "window".
    if (a->parent()) {  // the roots sit in different places
        EXPECT_EQ(a->name(), b->name());
        EXPECT_NEAR(ta->localPosition().x, tb->localPosition().x, 1e-3);
        EXPECT_NEAR(ta->localPosition().y, tb->localPosition().y, 1e-3);
    }
    // GetChild(i) is called on both sides below, so a differing child count has to stop this call
    // before the loop.
    ASSERT_EQ(a->childCount(), b->childCount());
    // Children are paired by index, so sibling order is part of what must match; the name check in
    // the recursive call reveals a swapped pair. The path grows from the source's names, as in
    // "window" to "window/title".
    for (size_t i = 0; i < a->childCount(); ++i)
        ExpectSameTree(a->GetChild(i), b->GetChild(i), path + "/" + a->GetChild(i)->name());
}

// Fetches the T component at the same path in both trees, source first, clone second. An empty
// path means the root itself; other paths start below the root, as in "tog/check". A missing
// object or component gives null on that side, and since the callers use the results directly,
// path and type must exist in both trees.
template <class T>
std::pair<T*, T*> Both(GameObject* a, GameObject* b, std::string_view path) {
    GameObject* oa = path.empty() ? a : a->FindChild(path);
    GameObject* ob = path.empty() ? b : b->FindChild(path);
    return {oa ? oa->GetComponent<T>() : nullptr, ob ? ob->GetComponent<T>() : nullptr};
}

// Compares the settings shared by drawable widgets; the tests call it for text and images alike
// and check the subclass values separately.
void ExpectSameGraphic(const Graphic* a, const Graphic* b) {
    EXPECT_EQ(a->color(), b->color());
    EXPECT_EQ(a->raycastTarget(), b->raycastTarget());
    EXPECT_EQ(a->material(), b->material());
}

// Compares what Button and Toggle have in common. The target graphic is left out on purpose of
// equality: it must differ between the trees, so the button section checks it against the clone's
// own Image.
void ExpectSameSelectable(const Selectable* a, const Selectable* b) {
    EXPECT_EQ(a->interactable(), b->interactable());
    EXPECT_EQ(a->transition(), b->transition());
    EXPECT_EQ(a->navigation(), b->navigation());
    // The button in the window template gives each of the five state colors different numbers, so
    // two colors swapped during the copy would not compare equal.
    const ColorBlock &ca = a->colors(), &cb = b->colors();
    EXPECT_EQ(ca.normalColor, cb.normalColor);
    EXPECT_EQ(ca.highlightedColor, cb.highlightedColor);
    EXPECT_EQ(ca.pressedColor, cb.pressedColor);
    EXPECT_EQ(ca.selectedColor, cb.selectedColor);
    EXPECT_EQ(ca.disabledColor, cb.disabledColor);
    EXPECT_EQ(ca.colorMultiplier, cb.colorMultiplier);
    EXPECT_EQ(ca.fadeDuration, cb.fadeDuration);
    // Equality here is identity of the sprite: both sides should refer to the same asset, since a
    // copy of a widget does not duplicate its assets.
    EXPECT_EQ(a->spriteState().highlightedSprite, b->spriteState().highlightedSprite);
    EXPECT_EQ(a->spriteState().pressedSprite, b->spriteState().pressedSprite);
    EXPECT_EQ(a->spriteState().selectedSprite, b->spriteState().selectedSprite);
    EXPECT_EQ(a->spriteState().disabledSprite, b->spriteState().disabledSprite);
}

// Looks at the registry alone, without creating objects. A field registered without a copy entry
// fails here by type and field name, including fields that a type takes from its bases.
TEST_F(CloneWidgetTest, EveryRegisteredFieldOfTheEngineTypesIsCopied) {
    for (const char* name :
         {"RectTransform", "Canvas", "CanvasScaler", "GraphicRaycaster", "CanvasGroup", "Graphic", "Image", "RawImage",
          "Text", "EmptyGraphic", "Mask", "RectMask2D", "Selectable", "Button", "Toggle", "ToggleGroup", "Slider",
          "Scrollbar", "ScrollRect", "Dropdown", "InputField", "EventTrigger", "LayoutElement",
          "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "TweenPosition",
          "TweenAnchoredPosition", "TweenScale", "TweenRotation", "TweenAlpha", "TweenColor", "TweenSize",
          "AudioSource"}) {
        const TypeInfo* type = TypeRegistry::Find(name);
        // Fatal, because the next line dereferences type. The per-field check is not fatal, so one
        // run lists all the uncopyable fields of the types it reaches.
        ASSERT_TRUE(type) << name;
        for (const FieldInfo* f : type->AllFields()) EXPECT_TRUE(f->copy) << name << "." << f->name;
    }
    // Bases' fields come first, each once.
    auto fields = TypeRegistry::Find("Button")->AllFields();
    // front() and back() on an empty vector are undefined, so emptiness is ruled out first.
    ASSERT_FALSE(fields.empty());
    // The two ends pin the order: m_Interactable comes from the selectable part that Button shares
    // with Toggle, and onClick is Button's own. Only these two positions are checked.
    EXPECT_EQ(fields.front()->name, "m_Interactable");
    EXPECT_EQ(fields.back()->name, "onClick");
}

// Goes from JSON to a source tree to its clone, then compares in two passes: the generic walk for
// structure and placement, then a block per widget group. The braces let each block reuse names
// such as x and y, where x is the source and y the clone.
TEST_F(CloneWidgetTest, ACopyOfAWidgetTreeHoldsEveryRegisteredValue) {
    std::string error;
    auto tpl = Template::Parse("window", kWindow, &resolver, &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* a = tpl->Instantiate();
    ASSERT_TRUE(a);
    // Drops what parsing and the first instantiation may have logged, so that the warning check
    // below speaks of the copy alone.
    m_Log->Clear();
    GameObject* b = Instantiate(a, nullptr, "window 2");
    ASSERT_TRUE(b);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m_Log->warnings().empty()) << m_Log->warnings().front();
    ExpectSameTree(a, b, "window");

    {
        auto [x, y] = Both<Canvas>(a, b, "");
        EXPECT_EQ(x->sortingOrder(), y->sortingOrder());
        EXPECT_EQ(x->pixelPerfect(), y->pixelPerfect());
        EXPECT_EQ(x->referencePixelsPerUnit(), y->referencePixelsPerUnit());
        // The template gives no scale factor, so this compares the state the two canvases arrived
        // at and not a value read from the JSON.
        EXPECT_EQ(x->scaleFactor(), y->scaleFactor());
        auto [s, t] = Both<CanvasScaler>(a, b, "");
        EXPECT_EQ(s->uiScaleMode(), t->uiScaleMode());
        EXPECT_EQ(s->referenceResolution(), t->referenceResolution());
        EXPECT_EQ(s->matchWidthOrHeight(), t->matchWidthOrHeight());
        EXPECT_EQ(s->referencePixelsPerUnit(), t->referencePixelsPerUnit());
        // Compared with a literal instead of the source. An x-to-y comparison would also pass if
        // both sides had kept a default; a literal additionally proves that the template's value
        // arrived.
        EXPECT_EQ(Both<GraphicRaycaster>(a, b, "").second->ignoreReversedGraphics(), false);
        auto [g, h] = Both<CanvasGroup>(a, b, "");
        EXPECT_EQ(g->alpha(), h->alpha());
        EXPECT_EQ(g->blocksRaycasts(), h->blocksRaycasts());
        EXPECT_EQ(g->ignoreParentGroups(), h->ignoreParentGroups());
        EXPECT_TRUE(Both<ToggleGroup>(a, b, "").second->allowSwitchOff());
        auto [p, q] = Both<AudioSource>(a, b, "");
        EXPECT_EQ(p->volume(), q->volume());
        EXPECT_EQ(p->pitch(), q->pitch());
        EXPECT_EQ(p->loop(), q->loop());
        EXPECT_EQ(p->mute(), q->mute());
        EXPECT_EQ(p->playOnAwake(), q->playOnAwake());
    }
    {
        auto [x, y] = Both<UIText>(a, b, "title");
        ExpectSameGraphic(x, y);
        // The tags must come through as plain characters of the string: the text is copied as
        // written, whatever the rich text flag says.
        EXPECT_EQ(y->text(), "<b>標題</b>");
        EXPECT_EQ(x->font(), y->font());
        EXPECT_EQ(x->fontSize(), y->fontSize());
        EXPECT_EQ(x->fontStyle(), y->fontStyle());
        EXPECT_EQ(x->lineSpacing(), y->lineSpacing());
        EXPECT_EQ(x->supportRichText(), y->supportRichText());
        EXPECT_EQ(x->alignment(), y->alignment());
        EXPECT_EQ(x->alignByGeometry(), y->alignByGeometry());
        EXPECT_EQ(x->horizontalOverflow(), y->horizontalOverflow());
        EXPECT_EQ(x->verticalOverflow(), y->verticalOverflow());
        EXPECT_EQ(x->resizeTextForBestFit(), y->resizeTextForBestFit());
        EXPECT_EQ(x->resizeTextMinSize(), y->resizeTextMinSize());
        EXPECT_EQ(x->resizeTextMaxSize(), y->resizeTextMaxSize());
    }
    {
        auto [x, y] = Both<Image>(a, b, "icon");
        ExpectSameGraphic(x, y);
        // The clone must hold the fixture's own sprite, which shows that the resolver's result
        // reached the source and was then shared with the copy.
        EXPECT_EQ(y->sprite(), icon);
        EXPECT_EQ(x->type(), y->type());
        EXPECT_EQ(x->preserveAspect(), y->preserveAspect());
        EXPECT_EQ(x->fillCenter(), y->fillCenter());
        EXPECT_EQ(x->fillMethod(), y->fillMethod());
        EXPECT_EQ(x->fillAmount(), y->fillAmount());
        EXPECT_EQ(x->fillClockwise(), y->fillClockwise());
        EXPECT_EQ(x->fillOrigin(), y->fillOrigin());
        EXPECT_EQ(x->pixelsPerUnitMultiplier(), y->pixelsPerUnitMultiplier());
        EXPECT_EQ(x->alphaHitTestMinimumThreshold(), y->alphaHitTestMinimumThreshold());
        EXPECT_FALSE(Both<Mask>(a, b, "icon").second->showMaskGraphic());
        // "photo" is inactive in the template, so these lookups also depend on FindChild reaching
        // inactive children and on their components being copied like the others.
        EXPECT_EQ(Both<RawImage>(a, b, "photo").second->uvRect(), Rect(0, 0, 0.5f, 0.5f));
        EXPECT_EQ(Both<RectMask2D>(a, b, "photo").second->padding(), Vector4(1, 2, 3, 4));
    }
    {
        auto [x, y] = Both<Button>(a, b, "btn");
        ExpectSameSelectable(x, y);
        // The template names this graphic by the path "btn". In the clone it must be the clone's
        // Image; a pointer copied unchanged would still lead to the source window.
        EXPECT_EQ(y->targetGraphic(), b->FindChild("btn")->GetComponent<Image>());
        // A persistent event target is remapped in the same way, here to a sibling branch, while
        // the method name stays a plain string.
        EXPECT_EQ(y->onClick.GetPersistentTarget(0), b->FindChild("icon")->GetComponent<Image>());
        EXPECT_EQ(y->onClick.GetPersistentMethodName(0), "SetNativeSize");
        auto [e, f] = Both<EventTrigger>(a, b, "btn");
        // Both directions are checked: the clone's event leads to the clone's button, and the
        // source's event still leads to the source's, so copying has not rewritten the original.
        EXPECT_EQ(f->m_PointerDown.GetPersistentTarget(0), y);
        EXPECT_EQ(e->m_PointerDown.GetPersistentTarget(0), x);
    }
    {
        auto [x, y] = Both<Toggle>(a, b, "tog");
        ExpectSameSelectable(x, y);
        EXPECT_EQ(x->isOn(), y->isOn());
        // The group sits on the window root, above the toggle, so references that point upward
        // must be remapped too.
        EXPECT_EQ(y->group(), b->GetComponent<ToggleGroup>());
        EXPECT_EQ(y->graphic(), b->FindChild("tog/check")->GetComponent<Image>());
        EXPECT_EQ(x->toggleTransition(), y->toggleTransition());
    }
    {
        auto [x, y] = Both<Slider>(a, b, "slider");
        // The template gives these as paths to children; the clone has to hold the transforms of
        // its own "fill" and "handle".
        EXPECT_EQ(y->fillRect(), b->FindChild("slider/fill")->transform());
        EXPECT_EQ(y->handleRect(), b->FindChild("slider/handle")->transform());
        EXPECT_EQ(x->direction(), y->direction());
        EXPECT_EQ(x->minValue(), y->minValue());
        EXPECT_EQ(x->maxValue(), y->maxValue());
        EXPECT_EQ(x->wholeNumbers(), y->wholeNumbers());
        // The value 4 is whole and lies between 1 and 10, so it agrees with the limits and the
        // whole-number setting copied beside it and must come out unchanged.
        EXPECT_EQ(y->value(), 4);
    }
    {
        auto [x, y] = Both<ScrollRect>(a, b, "scroll");
        EXPECT_EQ(y->content(), b->FindChild("scroll/view/content")->transform());
        EXPECT_EQ(y->viewport(), b->FindChild("scroll/view")->transform());
        EXPECT_EQ(y->verticalScrollbar(), b->FindChild("scroll/bar")->GetComponent<Scrollbar>());
        // The template names only a vertical scrollbar, so the missing reference has to stay null
        // in the clone.
        EXPECT_EQ(y->horizontalScrollbar(), nullptr);
        EXPECT_EQ(x->horizontal(), y->horizontal());
        EXPECT_EQ(x->movementType(), y->movementType());
        EXPECT_EQ(x->elasticity(), y->elasticity());
        EXPECT_EQ(x->inertia(), y->inertia());
        EXPECT_EQ(x->decelerationRate(), y->decelerationRate());
        EXPECT_EQ(x->scrollSensitivity(), y->scrollSensitivity());
        EXPECT_EQ(x->verticalScrollbarVisibility(), y->verticalScrollbarVisibility());
        auto [s, t] = Both<Scrollbar>(a, b, "scroll/bar");
        EXPECT_EQ(t->handleRect(), b->FindChild("scroll/bar/handle")->transform());
        EXPECT_EQ(s->direction(), t->direction());
        EXPECT_EQ(s->size(), t->size());
        // The template sets no value for the bar, so the two sides are compared with each other
        // and not with a number.
        EXPECT_EQ(s->value(), t->value());
        auto [v, w] = Both<VerticalLayoutGroup>(a, b, "scroll/view/content");
        // The template's padding is [1, 2, 3, 4], whose first number is left and last is bottom.
        // Four different numbers make a mixed-up order visible.
        EXPECT_EQ(w->padding().left, 1);
        EXPECT_EQ(w->padding().bottom, 4);
        EXPECT_EQ(v->childAlignment(), w->childAlignment());
        EXPECT_EQ(v->spacing(), w->spacing());
        EXPECT_EQ(v->childForceExpandWidth(), w->childForceExpandWidth());
        EXPECT_EQ(v->childControlHeight(), w->childControlHeight());
        EXPECT_EQ(v->childScaleWidth(), w->childScaleWidth());
        EXPECT_EQ(v->reverseArrangement(), w->reverseArrangement());
        auto [c, d] = Both<ContentSizeFitter>(a, b, "scroll/view/content");
        EXPECT_EQ(c->verticalFit(), d->verticalFit());
        EXPECT_EQ(c->horizontalFit(), d->horizontalFit());
        auto [l, m] = Both<LayoutElement>(a, b, "scroll/view/content/row");
        EXPECT_EQ(l->ignoreLayout(), m->ignoreLayout());
        // The seven values set on "row" differ from field to field, 1, 2, 3, 40, 5, 6 and 7 where
        // numeric, so a width copied into a height or a priority would show.
        EXPECT_EQ(m->minWidth(), 1);
        EXPECT_EQ(m->minHeight(), 2);
        EXPECT_EQ(m->preferredWidth(), 3);
        EXPECT_EQ(m->preferredHeight(), 40);
        EXPECT_EQ(m->flexibleWidth(), 5);
        EXPECT_EQ(m->flexibleHeight(), 6);
        EXPECT_EQ(m->layoutPriority(), 7);
        auto [g, h] = Both<GridLayoutGroup>(a, b, "grid");
        // The grid's padding runs the other way, [4, 3, 2, 1], so left is 4 here.
        EXPECT_EQ(h->padding().left, 4);
        EXPECT_EQ(g->childAlignment(), h->childAlignment());
        EXPECT_EQ(g->startCorner(), h->startCorner());
        EXPECT_EQ(g->startAxis(), h->startAxis());
        EXPECT_EQ(g->cellSize(), h->cellSize());
        EXPECT_EQ(g->spacing(), h->spacing());
        EXPECT_EQ(g->constraint(), h->constraint());
        EXPECT_EQ(g->constraintCount(), h->constraintCount());
    }
    {
        // A content type with its implied settings, and a custom one, both as they were.
        for (const char* path : {"number", "code"}) {
            // Adds the path to any failure in the loop, since both passes run the same lines.
            SCOPED_TRACE(path);
            auto [x, y] = Both<InputField>(a, b, path);
            EXPECT_EQ(x->text(), y->text());
            EXPECT_EQ(x->characterLimit(), y->characterLimit());
            EXPECT_EQ(x->contentType(), y->contentType());
            EXPECT_EQ(x->lineType(), y->lineType());
            EXPECT_EQ(x->inputType(), y->inputType());
            EXPECT_EQ(x->characterValidation(), y->characterValidation());
            EXPECT_EQ(x->readOnly(), y->readOnly());
        }
        auto [x, y] = Both<InputField>(a, b, "number");
        // The template's m_ContentType of 2 is this enumerator. Naming it proves that the source
        // was not simply left at some other type which the clone then repeated.
        EXPECT_EQ(y->contentType(), InputField::ContentType::IntegerNumber);
        EXPECT_EQ(y->textComponent(), b->FindChild("number/text")->GetComponent<UIText>());
        EXPECT_EQ(y->placeholder(), b->FindChild("number/hint")->GetComponent<UIText>());
        // "code" sets the input type, line type and validation one by one and no content type, and
        // the field counts as custom. The copy must not fall back to a preset that would replace
        // those settings.
        EXPECT_EQ(Both<InputField>(a, b, "code").second->contentType(), InputField::ContentType::Custom);
    }
    {
        auto [x, y] = Both<Dropdown>(a, b, "dd");
        // Fatal, because options()[2] is read on the next line.
        ASSERT_EQ(y->options().size(), 3u);
        EXPECT_EQ(y->options()[2].text, "丙");
        EXPECT_EQ(y->value(), 2);
        EXPECT_EQ(y->templateRect(), b->FindChild("dd/template")->transform());
        EXPECT_EQ(y->captionText(), b->FindChild("dd/label")->GetComponent<UIText>());
        // The label has no text of its own in the template. With value 2 the dropdown shows
        // options()[2], so the caption reads the third option, and the clone's label must show it
        // as well.
        EXPECT_EQ(y->captionText()->text(), "丙");
    }
    {
        auto [x, y] = Both<TweenScale>(a, b, "pop");
        EXPECT_EQ(x->m_From, y->m_From);
        EXPECT_EQ(x->m_To, y->m_To);
        EXPECT_EQ(x->style(), y->style());
        EXPECT_EQ(x->duration(), y->duration());
        EXPECT_EQ(x->delay(), y->delay());
        EXPECT_EQ(x->ignoreTimeScale(), y->ignoreTimeScale());
        // Progress is copied along with the settings: the template puts the tween halfway, at 0.5,
        // and the clone must be there too.
        EXPECT_EQ(x->normalizedTime(), y->normalizedTime());
        // The curve is given as two keys, [0, 0, 0, 0] and [1, 1, 2, 2]. The size is checked first
        // so that reading key 1 is valid, and its outgoing tangent is then 2.
        ASSERT_EQ(y->curve().keys().size(), 2u);
        EXPECT_EQ(y->curve().keys()[1].outTangent, 2);
        // The target lies on "btn", a different child from the tween's "pop", so the remapping
        // must cover the whole cloned tree and not just the object being copied.
        EXPECT_EQ(y->onForwardEnd.GetPersistentTarget(0), b->FindChild("btn")->GetComponent<Button>());
        auto [p, q] = Both<TweenPosition>(a, b, "pop");
        EXPECT_TRUE(q->worldSpace());
        EXPECT_EQ(p->direction(), q->direction());
        // The template writes the direction as the number -1, which stands for this enumerator.
        EXPECT_EQ(q->direction(), Tween::Direction::Reverse);
    }
}

// Here the source of the copy is a child of the tree, and the clones go back under the same
// parent. References inside the item must follow each row, though the template wrote them as paths
// from the list.
TEST_F(CloneWidgetTest, ListRowsCopiedFromAHiddenElementAnswerOnTheirOwn) {
    // A list element kept inactive, copied as rows: each row's button presses its own row.
    std::string error;
    auto tpl = Template::Parse("list", R"({"name": "list", "rect": {"m_SizeDelta": [300, 600]},
        "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
        "children": [{"name": "item", "active": false, "rect": {"m_SizeDelta": [300, 60]},
          "components": [{"type": "Image"}, {"type": "Button", "fields": {"m_TargetGraphic": "item",
              "onClick": [{"target": "item/mark", "type": "Graphic", "method": "SetNativeSize"}]}}],
          "children": [{"name": "mark", "rect": {}, "components": [{"type": "Image"}]}]}]})",
                               &resolver, &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* list = tpl->Instantiate();
    GameObject* item = list->FindChild("item");
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        // Each row is a copy of the untouched "item", not of an earlier row, and is parented to
        // the list at once. The names become "row 0" to "row 2".
        GameObject* row = Instantiate(item, list, "row " + std::to_string(i));
        // The copy takes over the source's inactive state, so a row has to be switched on before
        // its button can count as active.
        row->SetActive(true);
        rows.push_back(row);
    }
    // The item itself stays in the list: 1 hidden source plus 3 rows make 4 children.
    EXPECT_EQ(list->childCount(), 4u);
    for (GameObject* row : rows) {
        auto* button = row->GetComponent<Button>();
        EXPECT_TRUE(button->isActiveAndEnabled());
        EXPECT_EQ(button->targetGraphic(), row->GetComponent<Image>());
        // The template's path "item/mark" starts at the list; in a row the same object is just
        // "mark". The event asks for type "Graphic" and the mark carries an Image, so the lookup
        // by base type must find the derived component.
        EXPECT_EQ(button->onClick.GetPersistentTarget(0), row->FindChild("mark")->GetComponent<Image>());
    }
    // Activating the rows must not touch the source, which stays hidden and can be copied again.
    EXPECT_FALSE(item->activeSelf());
}

}  // namespace
