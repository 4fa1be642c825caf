/*
 * Takes AR image records from a script message, stores their IDs and, for an update, announces the
 * newest one. OnUpdateARData chooses by operation and runs GetAR over the list; the ID of the last
 * record then goes to ShowUnlockToast, which looks up its table row and builds the message.
 */
#include "client/store/social/UpdateARData.h"

#include "client/common/EnumText.h"
#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/social/ARDB.h"
#include "client/tables/ARQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateAROP;

namespace {
constexpr int32_t kCharacterNameText = 310;  // + the image's type: texts 311 to 314
}

// Gives null for a value that has no name here, so a caller must be ready for that.
const char* ZyNetwork::ToString(EUpdateAROP op) {
    switch (op) {
        case EUpdateAROP::eUAROP_Notify: return "eUAROP_Notify";
        case EUpdateAROP::eUAROP_UpdateAR: return "eUAROP_UpdateAR";
    }
    return nullptr;
}

void UpdateARData::OnUpdateARData(lua_State* L) {
    ZY_HOTFIX_S("UpdateARData.OnUpdateARData", L);
    const auto op = static_cast<EUpdateAROP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "ARInfo");
    switch (op) {
        case EUpdateAROP::eUAROP_Notify:
            LuaHelper::GetListFields(L, &UpdateARData::GetAR);
            break;
        case EUpdateAROP::eUAROP_UpdateAR: {
            // GetAR returns the ID it stored, which is how the last one of the list gets here;
            // several new images still give one toast.
            const int32_t last = LuaHelper::GetListFields(L, &UpdateARData::GetAR);
            // Clears the script stack before any interface code runs; the ID needed is already in
            // a local.
            guard.ClearLuaState();
            ShowUnlockToast(last);
            break;
        }
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
}

int32_t UpdateARData::GetAR(lua_State* L) {
    ZY_HOTFIX_SR("UpdateARData.GetAR", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    // The ID is returned even if there is no store to hold it.
    if (DB::IsValid()) DB::AR()->AddAR(id);
    return id;
}

void UpdateARData::ShowUnlockToast(int32_t id) {
    ZY_HOTFIX_S("UpdateARData.ShowUnlockToast", id);
    UIManager* manager = UIManager::main.get();
    if (!manager || manager->IsNoExistUI() || manager->IsInStagePerformanceUI()) return;
    const ARQueryTable* table = QueryDB::AR();
    const ARQueryRow* row = table ? table->GetDataByID(id) : nullptr;
    // An ID without a table row shows no toast, as there is no type to take a name from.
    if (!row) return;
    // An image of type 2 takes text 310 + 2 = 312, so the types have to keep the order of those
    // texts.
    const auto name = static_cast<ETextIndex>(kCharacterNameText + static_cast<int32_t>(row->m_Type));
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_11001_GetAR),
                                                    Util::GetTextIndex(name)));
}
