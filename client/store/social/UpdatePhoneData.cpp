/*
 * Writes the phone's line, FB, record, news and lining entries into their stores and tells the
 * screens that show them. OnUpdatePhoneData switches on the operation twice: first to run a reader
 * on the records of the table, then, once the Lua stack is cleared, to choose the refreshes.
 * Notify operations use the same readers as their Update partners but have no case in the second
 * switch. A new operation therefore needs a case in the first switch, and one in the second if a
 * screen has to react.
 */
#include "client/store/social/UpdatePhoneData.h"

#include <vector>

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/store/core/DB.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/RecordDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace ZyNetwork {

namespace {

// Sends a bare refresh code with no payload, so a screen has to take the new data from the stores.
void Refresh(ERefresh code) { UIManager::OnRefresh(code, nullptr); }

// A removal record's one id.
int32_t IdOf(lua_State* L, const char* field) { return LuaHelper::GetValue<int32_t>(L, field); }

}  // namespace

// Gives null for a value outside the enum.
const char* ToString(EUpdatePhoneOP op) {
    switch (op) {
        case EUpdatePhoneOP::eUPOP_UpdateLine: return "eUPOP_UpdateLine";
        case EUpdatePhoneOP::eUPOP_UpdateFB: return "eUPOP_UpdateFB";
        case EUpdatePhoneOP::eUPOP_UpdateRecord: return "eUPOP_UpdateRecord";
        case EUpdatePhoneOP::eUPOP_UpdateNews: return "eUPOP_UpdateNews";
        case EUpdatePhoneOP::eUPOP_RemoveLine: return "eUPOP_RemoveLine";
        case EUpdatePhoneOP::eUPOP_RemoveFB: return "eUPOP_RemoveFB";
        case EUpdatePhoneOP::eUPOP_RemoveRecord: return "eUPOP_RemoveRecord";
        case EUpdatePhoneOP::eUPOP_RemoveNews: return "eUPOP_RemoveNews";
        case EUpdatePhoneOP::eUPOP_UpdateLining: return "eUPOP_UpdateLining";
        case EUpdatePhoneOP::eUPOP_NotifyLine: return "eUPOP_NotifyLine";
        case EUpdatePhoneOP::eUPOP_NotifyFB: return "eUPOP_NotifyFB";
        case EUpdatePhoneOP::eUPOP_NotifyRecord: return "eUPOP_NotifyRecord";
        case EUpdatePhoneOP::eUPOP_NotifyNews: return "eUPOP_NotifyNews";
        case EUpdatePhoneOP::eUPOP_NotifyLining: return "eUPOP_NotifyLining";
    }
    return nullptr;
}

void UpdatePhoneData::OnUpdatePhoneData(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.OnUpdatePhoneData", L);
    using O = EUpdatePhoneOP;
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    // No guard object is used here, so the pop after the switch has to be reached on every path.
    // That is why the unknown case sets a flag and does not return.
    LuaHelper::SetTable(L, "PhoneInfo");
    // These two are handed through the list walk as the reader's second argument. They arrive as
    // isNew in UpdateLine and as isNotify in UpdateRecord.
    bool announce = true;
    bool silent = false;
    bool known = true;
    switch (op) {
        case O::eUPOP_UpdateLine: LuaHelper::GetListFields(L, &UpdatePhoneData::UpdateLine, announce); break;
        case O::eUPOP_NotifyLine: LuaHelper::GetListFields(L, &UpdatePhoneData::UpdateLine, silent); break;
        // The FB, news and lining readers take no flag, so both forms of the operation store the
        // same thing and differ only in the refresh that follows.
        case O::eUPOP_UpdateFB:
        case O::eUPOP_NotifyFB: LuaHelper::GetListFields(L, &UpdatePhoneData::UpdateFB); break;
        case O::eUPOP_UpdateRecord: LuaHelper::GetListFields(L, &UpdatePhoneData::UpdateRecord, announce); break;
        case O::eUPOP_NotifyRecord: LuaHelper::GetListFields(L, &UpdatePhoneData::UpdateRecord, silent); break;
        case O::eUPOP_UpdateNews:
        case O::eUPOP_NotifyNews: LuaHelper::GetListFields(L, &UpdatePhoneData::UpdateNews); break;
        case O::eUPOP_RemoveLine: LuaHelper::GetListFields(L, &UpdatePhoneData::RemoveLine); break;
        case O::eUPOP_RemoveFB: LuaHelper::GetListFields(L, &UpdatePhoneData::RemoveFB); break;
        case O::eUPOP_RemoveRecord: LuaHelper::GetListFields(L, &UpdatePhoneData::RemoveRecord); break;
        case O::eUPOP_RemoveNews: LuaHelper::GetListFields(L, &UpdatePhoneData::RemoveNews); break;
        case O::eUPOP_UpdateLining:
        case O::eUPOP_NotifyLining: LuaHelper::GetListFields(L, &UpdatePhoneData::UpdateLining); break;
        default:
            known = false;
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
    // Both calls come before the refreshes, so the phone table is off the stack before any screen
    // code runs.
    LuaHelper::PopStack(L);
    LuaHelper::ClearStack();
    // An unknown operation has changed no store, and without a UI manager instance there is no one
    // to tell; either way this whole block is skipped.
    if (known && UIManager::main.get()) {
        switch (op) {
            case O::eUPOP_UpdateLine:
            case O::eUPOP_RemoveLine:
            case O::eUPOP_UpdateLining:
                // Lining changes are announced just like line changes: the phone's line screen
                // first, then the pop-ups, then the chat service. The stores are already up to
                // date by then.
                Refresh(ERefresh::eER_PhoneLine);
                Refresh(ERefresh::eER_PopUpRefresh);
                // The running chat scene hands its pending choice to its script.
                LineSystemService::UpdateState.Call();
                break;
            case O::eUPOP_UpdateFB:
            case O::eUPOP_RemoveFB: Refresh(ERefresh::eER_PhoneFB); break;
            case O::eUPOP_UpdateRecord:
            case O::eUPOP_RemoveRecord:
                Refresh(ERefresh::eER_PhoneRecord);
                Refresh(ERefresh::eER_PopUpRefresh);
                break;
            case O::eUPOP_UpdateNews:
            case O::eUPOP_RemoveNews: Refresh(ERefresh::eER_PhoneNews); break;
            default: break;  // the bulk forms tell no screen
        }
    }
    // Stands outside the check above, so it is sent after every operation. For the bulk forms it
    // is the only refresh.
    Refresh(ERefresh::eER_Menu_Map);
}

// isNew comes from the operation and not from the record: true for UpdateLine, false for
// NotifyLine. The other fields are gathered into one argument object for the store.
void UpdatePhoneData::UpdateLine(lua_State* L, bool isNew) {
    ZY_HOTFIX_S("UpdatePhoneData.UpdateLine", L, isNew);
    LineDB::UpsertLineArg arg;
    arg.ID = LuaHelper::GetValue<int32_t>(L, "LineID");
    arg.IsPost = LuaHelper::GetValue<bool>(L, "IsPost");
    arg.GetTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    arg.RepeatTimes = LuaHelper::GetValue<int32_t>(L, "RepeatTimes");
    arg.IsFinish = LuaHelper::GetValue<bool>(L, "IsFinish");
    // Each element of the nested list becomes one id and choice pair: SelectID 12 with Select 2 is
    // stored as (12, 2). The order of the list is kept as read.
    arg.SelectGroup = LuaHelper::GetContainer<std::vector<SelectGroup>>(
        L, "Selection", [](lua_State* S, std::vector<SelectGroup>& out) {
            const int32_t id = LuaHelper::GetValue<int32_t>(S, "SelectID");
            const int16_t select = LuaHelper::GetValue<int16_t>(S, "Select");
            out.emplace_back(id, select);
        });
    arg.IsNew = isNew;
    if (DB::IsValid()) DB::Line()->UpsertLine(arg);
}

// The store gets no hint whether the entry came from an Update or a Notify operation.
void UpdatePhoneData::UpdateFB(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.UpdateFB", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "FBID");
    const bool isPost = LuaHelper::GetValue<bool>(L, "IsPost");
    const int32_t getTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    const bool isReply = LuaHelper::GetValue<bool>(L, "IsReply");
    const int16_t select = LuaHelper::GetValue<int16_t>(L, "Select");
    if (DB::IsValid()) DB::FB()->UpdateFB(id, isPost, getTime, isReply, select);
}

// isNotify runs against the operation names: it is true for UpdateRecord and false for
// NotifyRecord, because the dispatcher passes its announce flag here.
void UpdatePhoneData::UpdateRecord(lua_State* L, bool isNotify) {
    ZY_HOTFIX_S("UpdatePhoneData.UpdateRecord", L, isNotify);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "RecordID");
    const int32_t getTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    const bool isFinish = LuaHelper::GetValue<bool>(L, "IsFinish");
    if (DB::IsValid()) DB::Record()->UpdateRecord(id, getTime, isFinish, isNotify);
}

// The like and seen marks come from the record on every update, so the script side has to send
// their current values each time.
void UpdatePhoneData::UpdateNews(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.UpdateNews", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "NewsID");
    const int32_t getTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    const bool isLike = LuaHelper::GetValue<bool>(L, "IsLike");
    const bool isSeen = LuaHelper::GetValue<bool>(L, "IsSeen");
    if (DB::IsValid()) DB::News()->UpsertNews(id, getTime, isLike, isSeen);
}

// Removal records need only their id field; whatever else they hold is ignored. The other three
// removers work the same way, each with its own id name and store.
void UpdatePhoneData::RemoveLine(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.RemoveLine", L);
    const int32_t id = IdOf(L, "LineID");
    if (DB::IsValid()) DB::Line()->RemoveLine(id);
}

void UpdatePhoneData::RemoveFB(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.RemoveFB", L);
    const int32_t id = IdOf(L, "FBID");
    if (DB::IsValid()) DB::FB()->RemoveFB(id);
}

void UpdatePhoneData::RemoveRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.RemoveRecord", L);
    const int32_t id = IdOf(L, "RecordID");
    if (DB::IsValid()) DB::Record()->RemoveRecord(id);
}

// Needs NewsID, the same field name that UpdateNews stores the entry under.
void UpdatePhoneData::RemoveNews(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.RemoveNews", L);
    const int32_t id = IdOf(L, "NewsID");
    if (DB::IsValid()) DB::News()->RemoveNews(id);
}

// Passes a character type, a type id and a line id to the line store, the same store UpdateLine
// writes to. The number is cast to ECharType without a range check, and no operation here removes
// a lining.
void UpdatePhoneData::UpdateLining(lua_State* L) {
    ZY_HOTFIX_S("UpdatePhoneData.UpdateLining", L);
    const auto charType = static_cast<ECharType>(LuaHelper::GetValue<int32_t>(L, "CharType"));
    const int32_t typeID = LuaHelper::GetValue<int32_t>(L, "TypeID");
    const int32_t lineID = LuaHelper::GetValue<int32_t>(L, "LineID");
    if (DB::IsValid()) DB::Line()->UpsertLining(charType, typeID, lineID);
}

}  // namespace ZyNetwork
