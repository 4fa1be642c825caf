/*
 * Brings card discussion messages from the script into the message store and refreshes the board.
 * The entry chooses by operation: full messages go through one shared reader and are then handed
 * to one of two store calls, while likes and reports arrive as a card id with a list of message
 * ids. The cool-down notice takes a separate path: it changes no store data and shows a message
 * box in place of the refresh.
 */
#include "client/store/player/UpdateCardMessageData.h"

#include <string>
#include <vector>

#include "client/common/EnumText.h"
#include "client/common/LOG.h"
#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardMessageDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateCardMessageOP;

namespace {

// "CardID" and the ids of the list field "Messages", in list order.
std::vector<int32_t> MessageIDs(lua_State* L) {
    // The callback appends one id per entry, so duplicates are kept as sent. The card id is not
    // read here; the callers take it from the record themselves.
    return LuaHelper::GetContainer<std::vector<int32_t>>(L, "Messages", [](lua_State* S, std::vector<int32_t>& out) {
        out.push_back(LuaHelper::GetValue<int32_t>(S, "MessageID"));
    });
}

}  // namespace

const char* ZyNetwork::ToString(EUpdateCardMessageOP op) {
    // There is no default case, so a compiler that checks switches over enums can report a new
    // operation without a name. A value outside the enum falls through to the null return.
    switch (op) {
        case EUpdateCardMessageOP::eUCMOP_UpdateCardMessage: return "eUCMOP_UpdateCardMessage";
        case EUpdateCardMessageOP::eUCMOP_UpdateAppraiseMessage: return "eUCMOP_UpdateAppraiseMessage";
        case EUpdateCardMessageOP::eUCMOP_InitMessage: return "eUCMOP_InitMessage";
        case EUpdateCardMessageOP::eUCMOP_UnderLeaveMessageCD: return "eUCMOP_UnderLeaveMessageCD";
        case EUpdateCardMessageOP::eUCMOP_UpdateReportMessage: return "eUCMOP_UpdateReportMessage";
    }
    return nullptr;
}

void UpdateCardMessageData::OnUpdateCardMessageData(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardMessageData.OnUpdateCardMessageData", L);
    const auto op = static_cast<EUpdateCardMessageOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "CardMessageInfo");
    switch (op) {
        case EUpdateCardMessageOP::eUCMOP_UpdateCardMessage:
            LuaHelper::GetListFields(L, &UpdateCardMessageData::UpdateCardMessage);
            break;
        case EUpdateCardMessageOP::eUCMOP_UpdateAppraiseMessage:
            LuaHelper::GetListFields(L, &UpdateCardMessageData::UpdateAppraiseMessage);
            break;
        case EUpdateCardMessageOP::eUCMOP_InitMessage:
            LuaHelper::GetListFields(L, &UpdateCardMessageData::InitCardMessage);
            break;
        case EUpdateCardMessageOP::eUCMOP_UnderLeaveMessageCD: {
            // The value has to be read while the table is still open. The state is cleared before
            // the box is shown, and the return skips the board refresh.
            const int32_t remainCD = LuaHelper::GetValue<int32_t>(L, "RemainCD");
            guard.ClearLuaState();
            ShowUnderLeaveMessageCD(remainCD);
            return;
        }
        case EUpdateCardMessageOP::eUCMOP_UpdateReportMessage:
            LuaHelper::GetListFields(L, &UpdateCardMessageData::UpdateReportMessage);
            break;
        // An unknown operation has changed nothing, so it leaves before the refresh.
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            return;
    }
    // Cleared first, so the refresh runs only after the table is finished with.
    guard.ClearLuaState();
    UIManager::OnRefresh(ERefresh::eER_UpdateCardMessage, nullptr);
}

std::shared_ptr<CardMessage> UpdateCardMessageData::ReadMessage(lua_State* L) {
    ZY_HOTFIX_SR("UpdateCardMessageData.ReadMessage", L);
    // A fresh object for each record, so two messages never share state.
    auto m = std::make_shared<CardMessage>();
    m->MessageID = LuaHelper::GetValue<int32_t>(L, "MessageID");
    m->TimeStamp = LuaHelper::GetValue<int32_t>(L, "TimeStamp");
    m->WriteTime = LuaHelper::GetValue<int32_t>(L, "WriteTime");
    m->State = static_cast<ECardMessageState>(LuaHelper::GetValue<int32_t>(L, "State"));
    m->Likes = LuaHelper::GetValue<int32_t>(L, "Likes");
    m->CardID = LuaHelper::GetValue<int32_t>(L, "CardID");
    m->CharacterID = LuaHelper::GetValue<int32_t>(L, "CharacterID");
    m->CharacterName = LuaHelper::GetName(L, "CharacterName");
    m->Content = LuaHelper::GetValue<std::string>(L, "Content");
    return m;
}

void UpdateCardMessageData::UpdateCardMessage(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardMessageData.UpdateCardMessage", L);
    std::shared_ptr<CardMessage> m = ReadMessage(L);
    // Without a store root the message is dropped, yet its id is still logged below.
    if (DB::IsValid()) DB::CardMessage()->AddMessageAndCheckTime(m);
    // Other players' names and texts stay out of the log: the id is enough to trace a message.
    LOG::LogFormat(eDB, "MessageID:\t{0}\n", m->MessageID);
}

void UpdateCardMessageData::InitCardMessage(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardMessageData.InitCardMessage", L);
    std::shared_ptr<CardMessage> m = ReadMessage(L);
    if (!DB::IsValid()) return;
    // Unlike a single update, a message of the first load goes to InitMessage and writes no log
    // line.
    DB::CardMessage()->InitMessage(m);
}

void UpdateCardMessageData::UpdateAppraiseMessage(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardMessageData.UpdateAppraiseMessage", L);
    const int32_t cardID = LuaHelper::GetValue<int32_t>(L, "CardID");
    // The card id sits on the record itself and the message ids in its nested list, so one record
    // can cover several likes for one card.
    const std::vector<int32_t> ids = MessageIDs(L);
    if (!DB::IsValid()) return;
    DB::CardMessage()->AddAppraiseMessage(cardID, ids);
}

void UpdateCardMessageData::UpdateReportMessage(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardMessageData.UpdateReportMessage", L);
    const int32_t cardID = LuaHelper::GetValue<int32_t>(L, "CardID");
    const std::vector<int32_t> ids = MessageIDs(L);
    if (!DB::IsValid()) return;
    // The record has the same layout as for likes and only the store call differs, so a change to
    // the layout concerns both readers.
    DB::CardMessage()->AddReportMessage(cardID, ids);
}

// remainCD is in seconds: 150 puts 2 into the text, 59 puts 0.
void UpdateCardMessageData::ShowUnderLeaveMessageCD(int32_t remainCD) {
    ZY_HOTFIX_S("UpdateCardMessageData.ShowUnderLeaveMessageCD", remainCD);
    // Whole minutes, truncated.
    const std::string content =
        engine::Format(Util::GetTextIndex(ETextIndex::eTI_3137_UnderLeaveMessageCD), remainCD / 60);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, content);
}
