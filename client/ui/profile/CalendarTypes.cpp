/*
 * Makes the calendar screen known by its type name and fills the slots through which the home
 * screen picks a page and the sign-in notice opens the calendar.
 */
#include "client/ui/profile/CalendarTypes.h"

#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/profile/CalendarUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterCalendarTypes() {
    static const bool registered = [] {
        engine::TypeRegistry::Register<CalendarUI>("CalendarUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
    HomeScreenService::CalendarUI_SetPage.Fill([](ZyUI::UI* ui, int32_t page) {
        if (auto* calendar = dynamic_cast<CalendarUI*>(ui)) calendar->m_CalendarPage = static_cast<CalendarUI::ECalendarPage>(page);
    });
    NoticeServices::CalendarUI_OpenSignIn.Fill([](std::function<void()> shown) {
        // The order matters: the page is chosen before SetUI so that SetData selects the sign-in
        // tab, and the sequence starts last because it looks for a filled day cell.
        UIManager::LoadUI<CalendarUI>(UIName::EUI::ui_calendar, false, [shown](CalendarUI* calendar) {
            if (!calendar) return;
            calendar->m_CalendarPage = CalendarUI::eCP_SignIn;
            UIManager::SetUI(calendar);
            calendar->ShowSignInHint();
            if (shown) shown();
        });
    });
}
