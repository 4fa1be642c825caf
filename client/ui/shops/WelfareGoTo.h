#pragma once
// Where the welfare missions send the player: the feature-lock check with its
// hint toast, and the screens a mission's go-to opens. Screens not built yet
// fail softly: their load logs, and a set-up the screen would take goes through
// the registration points below.
#include <cstdint>

#include "client/net/ServiceSlot.h"
#include "client/store/player/StageDB.h"
#include "client/tables/TableEnums.h"
#include "client/ui/framework/UIName.h"

namespace ZyUI {
class UI;
}  // namespace ZyUI

// Set-ups of screens of later subsystems. Filled by each screen's own issue.
struct WelfareGoToService {
    // CardUI.m_Page on a loaded or stacked card screen. Empty: the screen opens on its own page.
    static inline ServiceSlot<void(ZyUI::UI* card, int32_t page)> CardUI_SetPage{"CardUI.m_Page"};
    // DateUI.m_DateClass on the loaded dating screen. Empty: the screen keeps its own class.
    static inline ServiceSlot<void(ZyUI::UI* date, int32_t dateClass)> DateUI_SetDateClass{"DateUI.m_DateClass"};
};

namespace WelfareGoTo {

// False, with the lock row's hint as a toast, when the feature row exists and is
// locked; true otherwise (also without a row).
bool CheckSystemUnlock(ESystemLockType type, int32_t typeID);
// The story map in that mode: a stacked map switches at once, then the map is loaded and pushed.
void OpenMap(EMenuUIMapMode mode);
// The card screen on page 3 (decompose) or 1 (card list).
void OpenCard(int32_t page);
// The notebook on tab 1 (friends) or 2 (star training).
void OpenNotebook(int32_t page);
// The dating screen on the first character class.
void OpenDate();
// Loads and pushes a screen by template name, without set-up.
void OpenPlain(UIName::EUI eui);

}  // namespace WelfareGoTo
