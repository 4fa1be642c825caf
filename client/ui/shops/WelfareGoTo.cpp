/*
 * Opens the screens that welfare missions lead to, and tells whether a feature is still locked.
 * Except for OpenPlain, the openers pass a callback that first gives the loaded screen its mode,
 * page or class and then hands it to UIManager::SetUI, so it is set up before it is pushed. None
 * of the openers calls CheckSystemUnlock, so a caller that cares about locks must ask first.
 */
#include "client/ui/shops/WelfareGoTo.h"

#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/stage/MapUI.h"
#include "engine/core/HotPatch.h"

namespace WelfareGoTo {

using EUI = UIName::EUI;

bool CheckSystemUnlock(ESystemLockType type, int32_t typeID) {
    ZY_HOTFIX_SR("WelfareGoTo.CheckSystemUnlock", type, typeID);
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlocksByTypeID(type, typeID) : nullptr;
    // The lock is looked up by the row's own m_Id, not by typeID. Missing store or character data
    // counts as unlocked.
    if (!row || !DB::IsValid() || !DB::Char() || !DB::Char()->GetSystemLockData().IsLock(row->m_Id)) return true;
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(static_cast<ETextIndex>(row->m_HintID)));
    return false;
}

void OpenMap(EMenuUIMapMode mode) {
    ZY_HOTFIX_S("WelfareGoTo.OpenMap", mode);
    // A map already open takes ChangeMapMode; the one loaded below takes SetMapMode before it is
    // pushed.
    if (auto* map = UIManager::GetUI<MapUI>(EUI::ui_map)) map->ChangeMapMode(mode);
    UIManager::LoadUI<MapUI>(EUI::ui_map, false, [mode](MapUI* map) {
        map->SetMapMode(mode);
        UIManager::SetUI(map);
    });
}

void OpenCard(int32_t page) {
    ZY_HOTFIX_S("WelfareGoTo.OpenCard", page);
    if (ZyUI::UI* card = UIManager::GetUI(UIName::GetUIName(EUI::ui_card)))
        WelfareGoToService::CardUI_SetPage.Call(card, page);
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_card, false, [page](ZyUI::UI* card) {
        WelfareGoToService::CardUI_SetPage.Call(card, page);
        UIManager::SetUI(card);
    });
}

void OpenNotebook(int32_t page) {
    ZY_HOTFIX_S("WelfareGoTo.OpenNotebook", page);
    UIManager::LoadUI<NotebookUI>(EUI::ui_notebook, false, [page](NotebookUI* notebook) {
        notebook->SetPage(page);
        UIManager::SetUI(notebook);
    });
}

void OpenDate() {
    ZY_HOTFIX_S("WelfareGoTo.OpenDate");
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_date, false, [](ZyUI::UI* date) {
        WelfareGoToService::DateUI_SetDateClass.Call(date, 1);
        UIManager::SetUI(date);
    });
}

void OpenPlain(EUI eui) {
    ZY_HOTFIX_S("WelfareGoTo.OpenPlain", eui);
    UIManager::LoadUI(eui, true);
}

}  // namespace WelfareGoTo
