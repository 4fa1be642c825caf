/*
 * Registers the shared widget classes with the type registry, tying text names to C++ types,
 * members and methods. RegisterWidgetTypes is the single entry point; it runs one helper per group
 * of widgets, and then the lock services, at most once. Plain members are registered as fields,
 * while values that need a setter or have to be collected from several objects are registered as
 * properties. The window group also fills a service that lets other code open the item window
 * without including its class.
 */
#include "client/ui/widgets/WidgetTypes.h"

#include "client/ui/widgets/WidgetSample.h"
#include "client/ui/widgets/components/ButtonAnimation.h"
#include "client/ui/widgets/components/InputComponents.h"
#include "client/ui/widgets/components/MenuAnimation.h"
#include "client/ui/widgets/components/ReadTextIndex.h"
#include "client/ui/widgets/components/RedPoint.h"
#include "client/ui/widgets/components/RunScroll.h"
#include "client/ui/widgets/components/SizeComponents.h"
#include "client/ui/widgets/components/SoundComponents.h"
#include "client/ui/widgets/components/ToggleComponents.h"
#include "client/ui/widgets/components/TweenComponents.h"
#include "client/ui/widgets/effects/MeshGraphics.h"
#include "client/ui/widgets/effects/ParticleEffects.h"
#include "client/ui/widgets/effects/RenderEffect.h"
#include "client/ui/widgets/effects/StencilImages.h"
#include "client/ui/widgets/effects/UIParticleSystem.h"
#include "client/ui/widgets/lock/Locker.h"
#include "client/ui/widgets/gestures/DragGestures.h"
#include "client/ui/widgets/gestures/EventTriggerListener.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "client/common/EventScreenServices.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/widgets/windows/WindowGetItem.h"
#include "client/ui/widgets/windows/WindowItemInfo.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "client/ui/widgets/lists/ViewController.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace {

// Collects one member from every material effect into a list, in effect order. The field is a
// pointer to member, and std::invoke applies it to each entry.
template <class F>
auto EntryList(const RenderEffect& r, F field) {
    // The element type is worked out from the member itself, with reference and const removed so
    // that the vector stores copies. The call to front() sits inside decltype and is never
    // executed, so an empty effect list is fine and gives an empty result.
    std::vector<std::remove_cvref_t<decltype(std::invoke(field, r.m_MaterialEffects.front()))>> out;
    for (const auto& e : r.m_MaterialEffects) out.push_back(std::invoke(field, e));
    return out;
}

// Does the same as EntryList for the texture wrap modes, but turns each enum value into an int.
// The member pointer selects which of the effect's modes is read, so one function serves both the
// main and the mask texture.
std::vector<int> WrapModes(const RenderEffect& r, engine::TextureWrapMode MaterialEffect::*mode) {
    std::vector<int> out;
    for (const auto& e : r.m_MaterialEffects) out.push_back(static_cast<int>(e.*mode));
    return out;
}

void RegisterLists() {
    using R = engine::TypeRegistry;
    // The strings are separate from the C++ identifiers. Renaming a member in code leaves its
    // registered name as it is, and changing a string changes the name under which the value is
    // found.
    R::Register<ScrollView>("ScrollView")
        .Base("ScrollRect")
        .Field("m_LayoutType", &ScrollView::m_LayoutType)
        .Field("m_Columns", &ScrollView::m_Columns)
        .Field("m_Rows", &ScrollView::m_Rows)
        .Field("m_SpaceX", &ScrollView::m_SpaceX)
        .Field("m_SpaceY", &ScrollView::m_SpaceY)
        .Field("m_Left", &ScrollView::m_Left)
        .Field("m_Top", &ScrollView::m_Top)
        .Field("m_DefaultItem", &ScrollView::m_DefaultItem);
    R::Register<PagePoint>("PagePoint")
        .Field("m_UnselectedPage", &PagePoint::m_UnselectedPage)
        .Field("m_SelectedPage", &PagePoint::m_SelectedPage);
}

void RegisterGestures() {
    using R = engine::TypeRegistry;
    R::Register<LongPress>("LongPress").Field("m_LeadTime", &LongPress::m_LeadTime).Field("m_Period", &LongPress::m_Period);
    // onLongPress and OnLongPress differ only in the case of the first letter: the first is a
    // registered field, the second a method. Keep the spelling of both exact.
    R::Register<ButtonLongPress>("ButtonLongPress")
        .Field("holdTime", &ButtonLongPress::holdTime)
        .Field("onLongPress", &ButtonLongPress::onLongPress)
        .Field("onLeavePress", &ButtonLongPress::onLeavePress)
        .Method("OnLongPress", &ButtonLongPress::OnLongPress);
    R::Register<SlidePress>("SlidePress").Field("m_Threshold", &SlidePress::m_Threshold);
    R::Register<SlideActionDetect>("SlideActionDetect").Method("Reset", &SlideActionDetect::Reset);
    R::Register<ICDPointerHandler>("ICDPointerHandler").Field("m_CDTime", &ICDPointerHandler::m_CDTime);
    R::Register<EventTriggerListener>("EventTriggerListener").Base("EventTrigger");
    R::Register<EndSliderDrag>("EndSliderDrag");
    R::Register<DragImage>("DragImage");
    // Writes go through SetParallax and reads come straight from the member. Registering it as a
    // plain field would store the number without running the setter.
    R::Register<ParallaxScrollButton>("ParallaxScrollButton")
        .Property("m_Parallax", &ParallaxScrollButton::SetParallax, [](const ParallaxScrollButton& p) { return p.m_Parallax; });
    R::Register<ScrollRectEx>("ScrollRectEx").Base("ScrollRect");
}

void RegisterComponents() {
    using R = engine::TypeRegistry;
    using T = TriggerPlaySound;
    // The alias T stands for this one class and keeps the long field list readable; the other
    // registrations in this function spell out their class.
    R::Register<TriggerPlaySound>("TriggerPlaySound")
        .Field("m_PointerEnter", &T::m_PointerEnter)
        .Field("m_PointerExit", &T::m_PointerExit)
        .Field("m_PointerDown", &T::m_PointerDown)
        .Field("m_PointerUp", &T::m_PointerUp)
        .Field("m_PointerClick", &T::m_PointerClick)
        .Field("m_Drop", &T::m_Drop)
        .Field("m_Scroll", &T::m_Scroll)
        .Field("m_UpdateSelected", &T::m_UpdateSelected)
        .Field("m_Select", &T::m_Select)
        .Field("m_Deselect", &T::m_Deselect)
        .Field("m_Move", &T::m_Move)
        .Field("m_InitializePotentialDrag", &T::m_InitializePotentialDrag)
        .Field("m_Submit", &T::m_Submit)
        .Field("m_Cancel", &T::m_Cancel)
        .Method("PlaySnd", &T::PlaySnd);
    // Both ways of playing are exposed as methods, so either can be called by name, the immediate
    // one or the delayed one.
    R::Register<EnablePlaySound>("EnablePlaySound")
        .Field("m_SoundName", &EnablePlaySound::m_SoundName)
        .Field("m_Delay", &EnablePlaySound::m_Delay)
        .Method("PlaySound", &EnablePlaySound::PlaySound)
        .Method("PlaySoundDelay", &EnablePlaySound::PlaySoundDelay);
    // Registered by name alone, with no fields or methods, so there is nothing on it to set or
    // call through the registry.
    R::Register<ButtonAnimation>("ButtonAnimation");
    R::Register<ReadTextIndex>("ReadTextIndex").Field("id", &ReadTextIndex::id);
    R::Register<RunScroll>("RunScroll").Field("m_RunTime", &RunScroll::m_RunTime).Method("ReRun", &RunScroll::ReRun);
    R::Register<ToggleControl>("ToggleControl")
        .Field("m_OnGameObj", &ToggleControl::m_OnGameObj)
        .Field("m_OffGameObj", &ToggleControl::m_OffGameObj);
    R::Register<TextChangeColor>("TextChangeColor")
        .Field("oriColor", &TextChangeColor::oriColor)
        .Field("changeColor", &TextChangeColor::changeColor)
        .Method("ChangeColor", &TextChangeColor::ChangeColor)
        .Method("ToggleChangeColor", &TextChangeColor::ToggleChangeColor);
    R::Register<MenuAnimation>("MenuAnimation");
    R::Register<InputEndLimit>("InputEndLimit").Field("m_limitLength", &InputEndLimit::m_limitLength);
    R::Register<InputFieldOnFocus>("InputFieldOnFocus");
    R::Register<ContentSizeBound>("ContentSizeBound")
        .Field("m_LimitWidth", &ContentSizeBound::m_LimitWidth)
        .Field("m_MaxWidth", &ContentSizeBound::m_MaxWidth)
        .Field("m_LimitHeight", &ContentSizeBound::m_LimitHeight)
        .Field("m_MaxHeight", &ContentSizeBound::m_MaxHeight)
        .Field("m_LayoutGroup", &ContentSizeBound::m_LayoutGroup);
    R::Register<SizeToOnePixelLine>("SizeToOnePixelLine")
        .Field("m_CanvasScaler", &SizeToOnePixelLine::m_CanvasScaler)
        .Field("changeWidth", &SizeToOnePixelLine::changeWidth)
        .Field("changeHeight", &SizeToOnePixelLine::changeHeight);
    // The two lists are reached through setter and getter functions and not as members, so a
    // change to how the class stores them has to keep those four functions working.
    R::Register<TweenControler>("TweenControler")
        .Property("m_TimeSecs", &TweenControler::SetTimeSecsField, &TweenControler::TimeSecsField)
        .Property("m_Tweeners", &TweenControler::SetTweenersField, &TweenControler::TweenersField)
        .Method("Play", &TweenControler::Play)
        .Method("StopTweenList", &TweenControler::StopTweenList);
    R::Register<QmTweener>("QmTweener").Field("m_Tweener", &QmTweener::m_Tweener);
    R::Register<RedPoint>("RedPoint");
}

// Classes that draw name Graphic or Image as their base, while helpers such as CanvasColor and
// CustomUV1 are registered without one. The base is given as text, so the compiler does not check
// its spelling.
void RegisterEffects() {
    using R = engine::TypeRegistry;
    R::Register<UIParticleSystem>("UIParticleSystem")
        .Base("Graphic")
        .Field("particleTexture", &UIParticleSystem::particleTexture)
        .Field("particleSprite", &UIParticleSystem::particleSprite)
        .Method("Play", &UIParticleSystem::Play)
        .Method("Pause", &UIParticleSystem::Pause)
        .Method("PlayAt", &UIParticleSystem::PlayAt);
    R::Register<StencilImage>("StencilImage")
        .Base("Image")
        .Field("m_StencilID", &StencilImage::m_StencilID)
        .Field("m_CutOff", &StencilImage::m_CutOff)
        .Field("m_ShowMaskGraphic", &StencilImage::m_ShowMaskGraphic);
    R::Register<HoleImage>("HoleImage").Base("Image").Field("m_StencilID", &HoleImage::m_StencilID);
    R::Register<CanvasColor>("CanvasColor");
    R::Register<NonDrawingGraphic>("NonDrawingGraphic").Base("Graphic");
    R::Register<UIDrawMesh>("UIDrawMesh")
        .Base("Graphic")
        .Field("m_mesh", &UIDrawMesh::m_mesh)
        .Field("m_scale", &UIDrawMesh::m_scale);
    R::Register<CustomUV1>("CustomUV1").Field("uv", &CustomUV1::uv);
    R::Register<ImageScrollingUVs>("ImageScrollingUVs")
        .Field("uiTexture", &ImageScrollingUVs::uiTexture)
        .Field("speedX", &ImageScrollingUVs::speedX);
    // Follows the same pattern as TweenControler: both values pass through accessor pairs instead
    // of being bound to members.
    R::Register<EffectControler>("EffectControler")
        .Property("m_TimeSecs", &EffectControler::SetTimeSecsField, &EffectControler::TimeSecsField)
        .Property("m_EffectLists", &EffectControler::SetEffectListsField, &EffectControler::EffectListsField);
    // The first six entries are ordinary members. The rest present the single list of material
    // effects as several parallel lists, one per setting, where position i in each list belongs to
    // effect i. Code that changes the order or number of effects therefore affects all of these
    // lists together.
    R::Register<RenderEffect>("RenderEffect")
        .Field("m_BillBoardType", &RenderEffect::m_BillBoardType)
        .Field("m_ReferenceCamera", &RenderEffect::m_ReferenceCamera)
        .Field("m_EnableBillBoard", &RenderEffect::m_EnableBillBoard)
        .Field("m_EnableSetSortLayer", &RenderEffect::m_EnableSetSortLayer)
        .Field("m_SortingLayerID", &RenderEffect::m_SortingLayerID)
        .Field("m_SortingOrder", &RenderEffect::m_SortingOrder)
        .Property("m_EnableUVScroll", &RenderEffect::SetUVScrollField,
                  [](const RenderEffect& r) {
                      // One flag per effect, in list order: two effects with scrolling on and off
                      // give {true, false}, and no effects give an empty list.
                      std::vector<bool> out;
                      for (const auto& e : r.m_MaterialEffects) out.push_back(e.m_EnableUVScroll);
                      return out;
                  })
        .Property("m_UVScrollMainTex", &RenderEffect::SetUVScrollMainTexField,
                  [](const RenderEffect& r) { return EntryList(r, &MaterialEffect::m_UVScrollMainTex); })
        .Property("m_UVScrollCutTex", &RenderEffect::SetUVScrollCutTexField,
                  [](const RenderEffect& r) { return EntryList(r, &MaterialEffect::m_UVScrollCutTex); })
        .Property("m_MainTexWrapMode", &RenderEffect::SetMainTexWrapModeField,
                  [](const RenderEffect& r) { return WrapModes(r, &MaterialEffect::m_MainTexWrapMode); })
        .Property("m_MaskTexWrapMode", &RenderEffect::SetMaskTexWrapModeField,
                  [](const RenderEffect& r) { return WrapModes(r, &MaterialEffect::m_MaskTexWrapMode); })
        .Method("Sim", &RenderEffect::Sim);
    R::Register<ScrollingUVs>("ScrollingUVs").Field("uvAnimationRate", &ScrollingUVs::uvAnimationRate);
    R::Register<ParticleAutoDestruction>("ParticleAutoDestruction");
}

void RegisterSample() {
    using R = engine::TypeRegistry;
    // The three counts are registered so that they can be set from outside the class; left alone
    // they keep their defaults of 30, 20 and 3. Start reads them once, so a later change does not
    // refill the widgets.
    R::Register<WidgetSample>("WidgetSample")
        .Field("m_ListCount", &WidgetSample::m_ListCount)
        .Field("m_GridCount", &WidgetSample::m_GridCount)
        .Field("m_PageCount", &WidgetSample::m_PageCount);
    // The pager class is an instance of the ScrollRectLoop template and is registered through that
    // template's own helper instead of a direct Register call.
    RegisterScrollRectLoop<WidgetSampleLoop>("WidgetSampleLoop");
    R::Register<WidgetSamplePage>("WidgetSamplePage");
}

// The common windows, by their template type names.
void RegisterWindows() {
    using R = engine::TypeRegistry;
    R::Register<WindowGetItem>("WindowGetItem").Base("WindowUI");
    R::Register<WindowItemInfo>("WindowItemInfo").Base("WindowUI");
    // The class lives in the ZyUI namespace but is registered under its bare name, so lookups by
    // text must leave the namespace out.
    R::Register<ZyUI::WindowNoviceTeaching>("WindowNoviceTeaching").Base("WindowUI");
    // Lets callers open the item window with only a row pointer. The pointer is captured as it is,
    // so the row must still exist when the window has loaded. m_Data is assigned before Init so
    // that the window starts with its item in place.
    EventWindowService::OpenWindowItemInfo.Fill([](const ZyItemQueryRow* item) {
        UIManager::LoadWindowUI<WindowItemInfo>(UIName::EUI::window_iteminfo, [item](WindowItemInfo* w) {
            w->m_Data = item;
            w->Init();
        });
    });
}

}  // namespace

// Can be called repeatedly: only the first call registers anything, and later ones return at once.
void RegisterWidgetTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work begins, so a call made from inside one of the helpers would also return
    // instead of starting the registration again.
    registered = true;
    RegisterLists();
    RegisterGestures();
    RegisterComponents();
    RegisterEffects();
    RegisterSample();
    RegisterWindows();
    // The lock services come under the same guard as the types, so they too are registered only
    // once by this function.
    Locker::RegisterServices();
}
