/*
 * Makes the three date screens known to the type registry and hands one shared setter to the three
 * services that open the dating screen.
 */
#include "client/ui/routes/date/DateTypes.h"

#include "client/ui/events/TaskServices.h"
#include "client/ui/routes/date/DateUI.h"
#include "client/ui/routes/date/OutDoorUI.h"
#include "client/ui/routes/date/WindowDate.h"
#include "client/ui/shops/WelfareGoTo.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "engine/template/TypeRegistry.h"

void RegisterDateTypes() {
    // The static initialiser runs once, so repeated calls do not register the types again; the
    // services below are filled on each call.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<DateUI>("DateUI").Base("MainMenu");
        R::Register<OutDoorUI>("OutDoorUI").Base("MainMenu");
        R::Register<WindowDate>("WindowDate").Base("WindowUI");
        return true;
    }();
    (void)registered;
    // Openers elsewhere load ui_date bare and give it the lead before pushing it.
    auto setClass = [](ZyUI::UI* screen, int32_t dateClass) {
        // A null screen or one of another type fails the cast and is left alone.
        if (auto* date = dynamic_cast<DateUI*>(screen)) date->m_DateClass = static_cast<EDateClass>(dateClass);
    };
    TaskScreenService::DateUI_SetDateClass.Fill(setClass);
    WelfareGoToService::DateUI_SetDateClass.Fill(setClass);
    GetWayScreenService::SetDateClass.Fill(setClass);
}
