#pragma once
// Registers what templates reach by name of the common widgets. Called by the
// screen framework's registration (RegisterFrameworkTypes); a second call changes nothing.
//
// Types: "ScrollView", "ScrollRectEx" (fields of "ScrollRect" and their own), "PagePoint",
// "LongPress", "ButtonLongPress", "SlidePress", "SlideActionDetect", "ICDPointerHandler",
// "EventTriggerListener", "EndSliderDrag", "DragImage", "ParallaxScrollButton",
// "TriggerPlaySound", "EnablePlaySound", "ButtonAnimation", "ReadTextIndex", "RunScroll",
// "ToggleControl", "TextChangeColor", "MenuAnimation", "InputEndLimit", "InputFieldOnFocus",
// "ContentSizeBound", "SizeToOnePixelLine", "TweenControler", "QmTweener", "RedPoint",
// "UIParticleSystem", "StencilImage", "HoleImage", "CanvasColor", "NonDrawingGraphic",
// "UIDrawMesh", "CustomUV1", "ImageScrollingUVs", "EffectControler", "RenderEffect",
// "ScrollingUVs", "ParticleAutoDestruction", and the sample world's "WidgetSample" screen
// with its cells.
//
// A screen's looping pager over its own item type registers with RegisterScrollRectLoop:
//
//   RegisterScrollRectLoop<BannerLoop>("BannerLoop");
//   engine::TypeRegistry::Register<BannerCell>("BannerCell");
#include <string>

#include "client/ui/widgets/lists/ScrollRectLoop.h"
#include "engine/template/TypeRegistry.h"

void RegisterWidgetTypes();

// The pager's template fields: m_CellBase, m_PageWidthPercent, m_WidthParcent,
// m_DragRate, m_pagePointOn, m_defaultAutoChangeTime; methods ClickNextScreen and
// ClickPreviousScreen. A type registered before is left as it is.
template <class T>
void RegisterScrollRectLoop(std::string name) {
    static_assert(std::is_base_of_v<ScrollRectLoopBase, T>, "a looping pager");
    if (engine::TypeRegistry::Of<T>()) return;
    engine::TypeRegistry::Register<T>(std::move(name))
        .Field("m_CellBase", &T::m_CellBase)
        .Field("m_PageWidthPercent", &T::m_PageWidthPercent)
        .Field("m_WidthParcent", &T::m_WidthParcent)
        .Field("m_DragRate", &T::m_DragRate)
        .Field("m_pagePointOn", &T::m_pagePointOn)
        .Field("m_defaultAutoChangeTime", &T::m_defaultAutoChangeTime)
        .Method("ClickNextScreen", &T::ClickNextScreen)
        .Method("ClickPreviousScreen", &T::ClickPreviousScreen);
}
