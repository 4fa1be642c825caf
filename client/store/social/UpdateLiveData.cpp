/*
 * Feeds live channel messages from the script table into the channel store and tells the screens
 * which part changed. The handler picks a reader by operation number; most operations walk a list
 * of records, while entering a channel, full channel data and channel messages read the table
 * itself. Readers share GetMessages and GetVotes for the nested lists, and all store access goes
 * through Channels(), which is null while the database is not valid. Where screens are told, the
 * Lua state is cleared first and the refresh comes last.
 */
#include "client/store/social/UpdateLiveData.h"

#include <string>
#include <unordered_set>

#include "client/common/EnumText.h"
#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

// There is no default case, so a compiler can warn when a new enumerator is left out; a number
// outside the enum gives nullptr.
const char* ToString(EUpdateLiveOP op) {
    switch (op) {
        case EUpdateLiveOP::eULOP_NotifyPlayerChannel: return "eULOP_NotifyPlayerChannel";
        case EUpdateLiveOP::eULOP_UpdateChannelData: return "eULOP_UpdateChannelData";
        case EUpdateLiveOP::eULOP_UpdateMessage: return "eULOP_UpdateMessage";
        case EUpdateLiveOP::eULOP_EnterChannel: return "eULOP_EnterChannel";
        case EUpdateLiveOP::eULOP_UpdateGift: return "eULOP_UpdateGift";
        case EUpdateLiveOP::eULOP_VoteResult: return "eULOP_VoteResult";
        case EUpdateLiveOP::eULOP_UpdatePlayerChannel: return "eULOP_UpdatePlayerChannel";
        case EUpdateLiveOP::eULOP_UpdateChannelMessage: return "eULOP_UpdateChannelMessage";
    }
    return nullptr;
}

namespace {

// Null means there is no store to write to. Callers test the result on every use, so their fields
// are still read but nothing is kept.
ChannelDB* Channels() { return DB::IsValid() ? DB::Channel() : nullptr; }

// Null has two causes that callers do not tell apart: the channel table is not available, or its
// lookup gave no row for this id.
const ChannelQueryRow* ChannelRow(int32_t id) {
    const ChannelQueryTable* table = QueryDB::Channel();
    return table ? table->GetDataByID(id) : nullptr;
}

}  // namespace

void UpdateLiveData::OnUpdateLiveData(lua_State* L) {
    ZY_HOTFIX_S("UpdateLiveData.OnUpdateLiveData", L);
    const auto op = static_cast<EUpdateLiveOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "LiveInfo");
    switch (op) {
        case EUpdateLiveOP::eULOP_NotifyPlayerChannel:
            LuaHelper::GetListFields(L, &UpdateLiveData::GetPlayerChannel);
            // The order matters: reading must be finished before the state is cleared, and
            // clearing comes before the refresh so that screen code does not run with this
            // message's table still on the stack.
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_PhoneLive, nullptr);
            break;
        // This operation and eULOP_UpdateChannelMessage only fill the store. They send no refresh,
        // so a screen sees the new data when it next reads the store.
        case EUpdateLiveOP::eULOP_UpdateChannelData:
            GetChannelData(L);
            break;
        case EUpdateLiveOP::eULOP_UpdateMessage: {
            // The shared pointer keeps the update alive while OnRefresh works with the bare
            // pointer below. If it comes back empty, last.get() is null and the refresh goes out
            // without a payload.
            const std::shared_ptr<LiveUpdateData> last = LuaHelper::GetListFields(L, &UpdateLiveData::GetMessageUpdate);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_LiveChatRoom, last.get());
            break;
        }
        case EUpdateLiveOP::eULOP_EnterChannel: {
            const int32_t id = LuaHelper::GetValue<int32_t>(L, "ChannelID");
            const int32_t playTime = LuaHelper::GetValue<int32_t>(L, "PlayTime");
            if (ChannelDB* channels = Channels()) {
                // The row is looked up before the three fields are written, so an id without a row
                // leaves the channel entered earlier untouched.
                const ChannelQueryRow* row = ChannelRow(id);
                if (!row) break;  // nothing entered, nothing told
                channels->m_CurrentLiveEventName = row->m_FileName;
                // This stores the pointer to the table's row, not a copy, so the row has to stay
                // in place for as long as the store refers to it.
                channels->m_CurrentLiveData = row;
                channels->m_StartPlayTime = playTime;
            }
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_EnterChannel, nullptr);
            break;
        }
        case EUpdateLiveOP::eULOP_UpdateGift:
            LuaHelper::GetListFields(L, &UpdateLiveData::GetGift);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_LiveGift, nullptr);
            break;
        case EUpdateLiveOP::eULOP_VoteResult:
            LuaHelper::GetListFields(L, &UpdateLiveData::GetVoteUpdate);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_LiveVote, nullptr);
            break;
        // Shares its refresh code with eULOP_NotifyPlayerChannel; the difference lies in the
        // reader, which here may also announce the channel to the player.
        case EUpdateLiveOP::eULOP_UpdatePlayerChannel:
            LuaHelper::GetListFields(L, &UpdateLiveData::GetNewPlayerChannel);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_PhoneLive, nullptr);
            break;
        case EUpdateLiveOP::eULOP_UpdateChannelMessage:
            GetChannelMessage(L);
            break;
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
}

// The quiet variant: it passes the id on without looking it up in the channel table and shows no
// message. GetNewPlayerChannel reads the same four fields.
void UpdateLiveData::GetPlayerChannel(lua_State* L) {
    ZY_HOTFIX_S("UpdateLiveData.GetPlayerChannel", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ChannelID");
    const int32_t getTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    const bool unlock = LuaHelper::GetValue<bool>(L, "IsUnlock");
    const bool hasMessage = LuaHelper::GetValue<bool>(L, "HasMessage");
    if (ChannelDB* channels = Channels()) channels->AddPlayerLiveData(id, getTime, unlock, hasMessage);
}

void UpdateLiveData::GetNewPlayerChannel(lua_State* L) {
    ZY_HOTFIX_S("UpdateLiveData.GetNewPlayerChannel", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ChannelID");
    const int32_t getTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    const bool unlock = LuaHelper::GetValue<bool>(L, "IsUnlock");
    const bool hasMessage = LuaHelper::GetValue<bool>(L, "HasMessage");
    ChannelDB* channels = Channels();
    if (!channels) return;
    const ChannelQueryRow* row = ChannelRow(id);
    // An id without a row is dropped here and not stored, since both the check for a held channel
    // and the message text need the row.
    if (!row) return;
    // Whether the channel is already held must be asked before AddPlayerLiveData below, or the
    // entry just added could be found and the message lost. Channels of a type other than film or
    // live are stored without a message.
    if (!channels->GetLiveData(row->m_CharType, row->m_Id) &&
        (row->m_Type == EChannelType::eECT_Film || row->m_Type == EChannelType::eECT_Live)) {
        const ETextIndex text =
            row->m_Type == EChannelType::eECT_Film ? ETextIndex::eTI_2706_GetFilm : ETextIndex::eTI_2708_GetLive;
        // Character names sit in the text table at 310 plus the character type, so type 3 uses
        // text 313. Renumbering either side breaks the names.
        const std::string name =
            Util::GetTextIndex(static_cast<ETextIndex>(310 + static_cast<int32_t>(row->m_CharType)));
        // The name is a replacement only, never expanded as a format.
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         engine::Format(Util::GetTextIndex(text), name));
    }
    channels->AddPlayerLiveData(id, getTime, unlock, hasMessage);
}

// Builds the list in the order sent and drops repeats. The set of seen ids lives for one call, so
// a repeat is noticed within one "LiveMessage" list but not across messages. Ids 5, 7, 5 give two
// entries, with the sender and text of the first 5.
LiveMessageList UpdateLiveData::GetMessages(lua_State* L) {
    std::unordered_set<int32_t> seen;
    return LuaHelper::GetContainer<LiveMessageList>(L, "LiveMessage", [&seen](lua_State* s, LiveMessageList& list) {
        const int32_t id = LuaHelper::GetValue<int32_t>(s, "MessageID");
        std::string sender = LuaHelper::GetName(s, "SenderName");
        std::string content = LuaHelper::GetValue<std::string>(s, "Content");
        const float time = LuaHelper::GetValue<float>(s, "SendTime");
        if (!seen.insert(id).second) return;  // the first of a repeated id
        list.push_back(std::make_shared<LiveMessage>(id, std::move(sender), std::move(content), time));
    });
}

// Builds a two-level dictionary: vote id, then option id, then amount. A repeated vote id replaces
// the whole inner dictionary instead of merging: vote 2 sent with option 1 at 10 and again with
// option 3 at 4 ends as option 3 at 4 alone. A repeated option keeps its later amount.
LiveVoteDict UpdateLiveData::GetVotes(lua_State* L) {
    return LuaHelper::GetContainer<LiveVoteDict>(L, "LiveVote", [](lua_State* s, LiveVoteDict& votes) {
        const int32_t group = LuaHelper::GetValue<int32_t>(s, "VoteID");
        votes[group] = LuaHelper::GetContainer<LiveVoteCounts>(s, "SelectMap", [](lua_State* o, LiveVoteCounts& c) {
            const int32_t option = LuaHelper::GetValue<int32_t>(o, "SelectID");
            c[option] = LuaHelper::GetValue<int32_t>(o, "Amount");
        });
    });
}

void UpdateLiveData::GetChannelData(lua_State* L) {
    ZY_HOTFIX_S("UpdateLiveData.GetChannelData", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ChannelID");
    const int32_t gifts = LuaHelper::GetValue<int32_t>(L, "GiftAmount");
    LiveMessageList messages = GetMessages(L);
    LiveVoteDict votes = GetVotes(L);
    // Both containers are moved into the store call and must not be used after it.
    if (ChannelDB* channels = Channels()) channels->AddLiveData(id, gifts, std::move(messages), std::move(votes));
}

std::shared_ptr<LiveUpdateData> UpdateLiveData::GetMessageUpdate(lua_State* L) {
    ZY_HOTFIX_SR("UpdateLiveData.GetMessageUpdate", L);
    auto update = std::make_shared<LiveUpdateData>();
    update->m_CurrentChannelID = LuaHelper::GetValue<int32_t>(L, "ChannelID");
    update->m_LiveMessages = GetMessages(L);
    // The list is passed without a move because the same update object is returned and becomes the
    // chat room's refresh payload.
    if (ChannelDB* channels = Channels()) channels->AddLiveMessages(update->m_CurrentChannelID, update->m_LiveMessages);
    return update;
}

// Makes the same store call as GetMessageUpdate but builds no payload, as its operation tells no
// screen. It reads the table itself, so one message covers one channel.
void UpdateLiveData::GetChannelMessage(lua_State* L) {
    ZY_HOTFIX_S("UpdateLiveData.GetChannelMessage", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ChannelID");
    const LiveMessageList messages = GetMessages(L);
    if (ChannelDB* channels = Channels()) channels->AddLiveMessages(id, messages);
}

void UpdateLiveData::GetGift(lua_State* L) {
    ZY_HOTFIX_S("UpdateLiveData.GetGift", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ChannelID");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    if (ChannelDB* channels = Channels()) channels->UpdateGiftData(id, amount);
}

// One record carries the votes of one channel, read in full by GetVotes before the store is asked
// for.
void UpdateLiveData::GetVoteUpdate(lua_State* L) {
    ZY_HOTFIX_S("UpdateLiveData.GetVoteUpdate", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ChannelID");
    const LiveVoteDict votes = GetVotes(L);
    if (ChannelDB* channels = Channels()) channels->UpdateLiveVotes(id, votes);
}
