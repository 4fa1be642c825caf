// The dating and outing screens that zy1 --device open= reaches: the dating screen of
// a lead (ui_date[:LEAD], lead 1 by default), the lead choice (window_date) and the
// outings screen, with a place's panel open for ui_outdoor:PLACE.
#include <string>

#include "client/host/SampleOpen.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/routes/date/OutDoorUI.h"
#include "client/ui/routes/date/WindowDate.h"

bool SampleOpen::OpenDate(const std::string& name, int32_t arg) {
    using EUI = UIName::EUI;
    if (name == "ui_date") {
        WindowDate::OpenDateUI(static_cast<EDateClass>(arg >= 1 && arg <= 4 ? arg : 1));
        return true;
    }
    if (name == "window_date")
        return UIManager::LoadWindowUI<WindowDate>(EUI::window_date, [](WindowDate* w) { w->Init(); });
    if (name == "ui_outdoor") {
        UIManager::LoadUI<OutDoorUI>(EUI::ui_outdoor, true, [arg](OutDoorUI* ui) {
            if (arg >= 1 && arg <= static_cast<int32_t>(OutDoorUI::kPlaces)) ui->OpenInfo(static_cast<EOutDoorType>(arg));
        });
        return true;
    }
    return false;
}
