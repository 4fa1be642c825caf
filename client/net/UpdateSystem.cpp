/*
 * Handles two session flows: the server's clock, passed on to the system store, and error codes,
 * turned into a text for the player. Both handlers read their arguments from fixed stack slots,
 * starting at 2, and leave the clearing of the stack to a small scope object. For an error, one
 * function chooses both the text and whether it needs a dialog, and an empty text means that
 * nothing is shown.
 */
#include "client/net/UpdateSystem.h"

#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"

using ZyType::EErrorCode;

namespace {

// Empties the bridge's stack when the handler leaves, also when a read fails.
struct ClearStackOnExit {
    ~ClearStackOnExit() { LuaHelper::ClearStack(); }
};

}  // namespace

void UpdateSystem::OnResetTime(lua_State* L) {
    ZY_HOTFIX_S("UpdateSystem.OnResetTime", L);
    int32_t serverTime = 0, serverStartTime = 0, secondOfDay = 0, dayOfWeek = 0;
    {
        // The inner block ends before the store is called, so the stack is already empty when
        // ResetTime runs; the values are declared outside to outlive it.
        ClearStackOnExit clear;
        serverTime = LuaHelper::GetValue<int32_t>(L, 2);
        serverStartTime = LuaHelper::GetValue<int32_t>(L, 3);
        secondOfDay = LuaHelper::GetValue<int32_t>(L, 4);
        dayOfWeek = LuaHelper::GetValue<int32_t>(L, 5);
    }
    // Without a valid store the time is dropped, not kept for later.
    if (!DB::IsValid()) return;
    SystemDB* system = DB::System();
    if (!system) return;
    system->ResetTime(serverTime, serverStartTime, secondOfDay, dayOfWeek);
}

std::string UpdateSystem::ErrorCodeText(EErrorCode code, int32_t parameter, bool& isDialog) {
    ZY_HOTFIX_SR("UpdateSystem.ErrorCodeText", code, parameter, isDialog);
    // Set first so that every return leaves it defined; only the name-limit codes below raise it.
    isDialog = false;
    switch (code) {
        case EErrorCode::eEC_PlayerEntity_NameLimit:
        case EErrorCode::eEC_CharacterData_ChangeNameLimit:
        case EErrorCode::eEC_Cat_ChangeNameLimit:
            isDialog = true;
            return Util::GetTextIndex(ETextIndex::eTI_330_ContainLimitText);
        case EErrorCode::eEC_CharacterData_APFull: return Util::GetTextIndex(ETextIndex::eTI_772_APFullHint);
        // The one code that uses the parameter, as a currency ID. A missing table or an unknown ID
        // gives no text, so the player sees nothing.
        case EErrorCode::eEC_Currency_CurrencyFull: {
            const CurrencyQueryTable* table = QueryDB::Currency();
            const CurrencyQueryRow* row = table ? table->GetDataByID(parameter) : nullptr;
            if (!row) return {};
            return engine::Format(Util::GetTextIndex(ETextIndex::eTI_771_CurrencyFullHint), row->m_CurrencyTextID);
        }
        // Searching for oneself gets the same answer as searching for someone who does not exist.
        case EErrorCode::eEC_Friend_SearchSelf:
        case EErrorCode::eEC_Friend_SearchFriendNotExist:
            return Util::GetTextIndex(ETextIndex::eTI_5529_SearchFriendNotExist);
        case EErrorCode::eEC_Friend_TargetInviteFull: return Util::GetTextIndex(ETextIndex::eTI_5509_TargetAcceptApplyLimit);
        case EErrorCode::eEC_Friend_TargetFriendFull: return Util::GetTextIndex(ETextIndex::eTI_5510_TargetFriendLimit);
        case EErrorCode::eEC_Friend_SelfWaitResponseFull:
            return Util::GetTextIndex(ETextIndex::eTI_5505_MailAcceptApplyLimit);
        // An unlisted code stays silent, without even a log entry here; it needs its own case to
        // be seen.
        default: return {};
    }
}

void UpdateSystem::OnErrorCode(lua_State* L) {
    ZY_HOTFIX_S("UpdateSystem.OnErrorCode", L);
    // Held for the whole handler, so the early return below clears the stack too.
    ClearStackOnExit clear;
    const auto code = static_cast<EErrorCode>(LuaHelper::GetValue<int32_t>(L, 2));
    const int32_t parameter = LuaHelper::GetValue<int32_t>(L, 3);
    bool isDialog = false;
    const std::string text = ErrorCodeText(code, parameter, isDialog);
    if (text.empty()) return;
    if (isDialog)
        HintUI::ShowWithErrorLog("Error", text);
    else
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, text);
}
