/*
 * Applies mission messages to the mission store and turns reward notices into on-screen messages.
 * The handler switches on the operation; the storing branches read their fields, check the store
 * and write to it, then reach a shared tail that frees the table and sends refreshes. A reward
 * removal or update also refreshes the menu and calendar hints. The show-reward branch takes
 * another path: it builds a text per reward, with names from the query tables where needed, writes
 * nothing to the store and returns before the refreshes.
 */
#include "client/store/player/UpdateMissionData.h"

#include <exception>
#include <string>
#include <unordered_set>

#include "client/common/EnumText.h"
#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/PlayerFlows.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/MissingRowLog.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/text/Format.h"

namespace {

using O = EUpdateMissionOP;
using T = EMissionShowRewardType;

// Calls the given store method once per record, testing the store each time, so ids are removed
// one by one in message order and a repeated id is passed again. The method is a member pointer,
// which lets the caller choose the removal.
void WalkIds(lua_State* L, void (MissionDB::*remove)(int32_t)) {
    LuaHelper::GetListFields(L, [remove](lua_State* S) {
        const int32_t id = LuaHelper::GetValue<int32_t>(S, "ID");
        if (DB::IsValid()) (DB::Mission()->*remove)(id);
    });
}

// The ids of a removal message, handed to the store in one call.
void WalkIdSet(lua_State* L, void (MissionDB::*remove)(const std::unordered_set<int32_t>&)) {
    // The set drops repeats: ids 4, 4, 9 reach the store as {4, 9}. An empty list still makes the
    // call, with an empty set.
    std::unordered_set<int32_t> ids;
    LuaHelper::GetListFields(L, [&ids](lua_State* S) { ids.insert(LuaHelper::GetValue<int32_t>(S, "ID")); });
    if (DB::IsValid()) (DB::Mission()->*remove)(ids);
}

std::string CharName(ECharType type, int32_t typeID) {
    const CharQueryTable* chars = QueryDB::Char();
    // A missing table and a missing row both give an empty name, so a caller that needs a real
    // name asks HasChar first.
    const ZyCharQueryRow* c = chars ? chars->GetDataByGroupID(type, typeID) : nullptr;
    return c ? c->m_Name : std::string();
}
bool HasChar(ECharType type, int32_t typeID) {
    const CharQueryTable* chars = QueryDB::Char();
    return chars && chars->GetDataByGroupID(type, typeID);
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enum values will point out
// an operation added without a name. A value outside 0 to 14 leaves the switch and returns null,
// which the caller has to test for.
const char* ToString(EUpdateMissionOP op) {
    switch (op) {
        case O::eUMOP_UpdateMissionData: return "eUMOP_UpdateMissionData";
        case O::eUMOP_UpdateMission: return "eUMOP_UpdateMission";
        case O::eUMOP_UpdateMissionReward: return "eUMOP_UpdateMissionReward";
        case O::eUMOP_UpdateMissionActivityReward: return "eUMOP_UpdateMissionActivityReward";
        case O::eUMOP_UpdateMissionRewardRecord: return "eUMOP_UpdateMissionRewardRecord";
        case O::eUMOP_RemoveMission: return "eUMOP_RemoveMission";
        case O::eUMOP_RemoveMissionReward: return "eUMOP_RemoveMissionReward";
        case O::eUMOP_RemoveMissionActivityReward: return "eUMOP_RemoveMissionActivityReward";
        case O::eUMOP_ResetMissionRewardRecord: return "eUMOP_ResetMissionRewardRecord";
        case O::eUMOP_NotifyMissionData: return "eUMOP_NotifyMissionData";
        case O::eUMOP_NotifyMission: return "eUMOP_NotifyMission";
        case O::eUMOP_NotifyMissionReward: return "eUMOP_NotifyMissionReward";
        case O::eUMOP_NotifyMissionActivityReward: return "eUMOP_NotifyMissionActivityReward";
        case O::eUMOP_NotifyMissionRewardRecord: return "eUMOP_NotifyMissionRewardRecord";
        case O::eUMOP_NotifyMissionShowReward: return "eUMOP_NotifyMissionShowReward";
    }
    return nullptr;
}

void UpdateMissionData::OnUpdateMissionData(lua_State* L) {
    ZY_HOTFIX_S("UpdateMissionData.OnUpdateMissionData", L);
    using PlayerFlows::Refresh;
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "MissionInfo");
    // The codes after the walk: 65 alone, or 11, 65, 68 for the reward ops.
    bool hints = false;
    switch (op) {
        case O::eUMOP_UpdateMissionData:
        case O::eUMOP_NotifyMissionData: GetMissionData(L); break;
        case O::eUMOP_UpdateMission:
        case O::eUMOP_NotifyMission: LuaHelper::GetListFields(L, &UpdateMissionData::GetMissionInfo); break;
        case O::eUMOP_UpdateMissionReward:
        case O::eUMOP_NotifyMissionReward:
            LuaHelper::GetListFields(L, &UpdateMissionData::GetMissionReward);
            hints = true;
            break;
        case O::eUMOP_UpdateMissionActivityReward:
        case O::eUMOP_NotifyMissionActivityReward:
            LuaHelper::GetListFields(L, &UpdateMissionData::GetMissionActivityReward);
            hints = true;
            break;
        case O::eUMOP_UpdateMissionRewardRecord:
        case O::eUMOP_NotifyMissionRewardRecord:
            // Room is made from the list length before the walk, since each record is then added
            // on its own.
            if (DB::IsValid()) DB::Mission()->ReserveWeeklyRewardRecords(static_cast<size_t>(LuaHelper::ListLength(L)));
            LuaHelper::GetListFields(L, &UpdateMissionData::GetMissionRewardRecord);
            break;
        case O::eUMOP_RemoveMission: WalkIds(L, &MissionDB::RemoveMission); break;
        case O::eUMOP_RemoveMissionReward:
            WalkIdSet(L, &MissionDB::RemoveMissionRewards);
            hints = true;
            break;
        case O::eUMOP_RemoveMissionActivityReward:
            WalkIdSet(L, &MissionDB::RemoveActivityRewards);
            hints = true;
            break;
        case O::eUMOP_ResetMissionRewardRecord:
            if (DB::IsValid()) DB::Mission()->ClearWeeklyRewardRecord();
            break;
        case O::eUMOP_NotifyMissionShowReward:
            // The table stays held while the messages are shown, and the return skips the refresh
            // tail because this branch changes no mission data.
            LuaHelper::GetListFields(L, &UpdateMissionData::GetMissionShowReward);
            return;  // no refresh
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            return;
    }
    // Freed ahead of the refreshes, so that what they trigger does not run with MissionInfo still
    // held. The tail runs even when the store was invalid and nothing was written.
    guard.Dispose();
    if (hints) Refresh(ERefresh::eER_Menu_Hint);
    Refresh(ERefresh::eER_Mission);
    if (hints) Refresh(ERefresh::eER_CalendarHint);
}

void UpdateMissionData::GetMissionData(lua_State* L) {
    ZY_HOTFIX_S("UpdateMissionData.GetMissionData", L);
    const int32_t daily = LuaHelper::GetValue<int32_t>(L, "DailyActivity");
    const int32_t weekly = LuaHelper::GetValue<int32_t>(L, "WeeklyActivity");
    // Both values are read before this test, so an invalid store drops the pair whole and never
    // half of it.
    if (!DB::IsValid()) return;
    DB::Mission()->DailyActivityPoint(daily);
    DB::Mission()->WeeklyActivityPoint(weekly);
}

void UpdateMissionData::GetMissionInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateMissionData.GetMissionInfo", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t count = LuaHelper::GetValue<int32_t>(L, "Count");
    if (!DB::IsValid()) return;
    const MissionQueryTable* table = QueryDB::Mission();
    const MissionQueryRow* row = table ? table->GetDataByID(id) : nullptr;
    if (!row) {
        // MissingRowLog::Once gates the line by place and id, so progress messages that keep
        // arriving for the same unknown mission do not fill the log. The record is skipped and the
        // walk goes on to the next.
        if (MissingRowLog::Once("GetMissionInfo", id))
            engine::Debug::LogError(engine::Format("GetMissionInfo mission({0}) query row is null", id));
        return;
    }
    // The kind always comes from the table, never from the message.
    switch (row->m_Type) {
        case EMissionType::EMT_Weekly: DB::Mission()->UpdateWeeklyMission(id, count); break;
        case EMissionType::EMT_Daily: DB::Mission()->UpdateDailyMission(id, count); break;
        default:
            engine::Debug::LogError(
                engine::Format("Unmaintained mission type: {0}", static_cast<int32_t>(row->m_Type)));
            break;
    }
}

void UpdateMissionData::GetMissionReward(lua_State* L) {
    ZY_HOTFIX_S("UpdateMissionData.GetMissionReward", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t type = LuaHelper::GetValue<int32_t>(L, "MissionType");
    if (!DB::IsValid()) return;
    // Unlike in GetMissionInfo, the kind here comes from the message and the mission table is not
    // consulted. A kind other than weekly or daily changes nothing and logs nothing.
    if (type == static_cast<int32_t>(EMissionType::EMT_Weekly)) DB::Mission()->UpdateWeeklyMissionReward(id);
    else if (type == static_cast<int32_t>(EMissionType::EMT_Daily)) DB::Mission()->UpdateDailyMissionReward(id);
}

void UpdateMissionData::GetMissionActivityReward(lua_State* L) {
    ZY_HOTFIX_S("UpdateMissionData.GetMissionActivityReward", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t type = LuaHelper::GetValue<int32_t>(L, "MissionType");
    if (!DB::IsValid()) return;
    // The same choice by kind as in GetMissionReward, but through the activity reward methods, so
    // the id is passed as an activity reward and not as a mission.
    if (type == static_cast<int32_t>(EMissionType::EMT_Weekly)) DB::Mission()->UpdateWeeklyActivityReward(id);
    else if (type == static_cast<int32_t>(EMissionType::EMT_Daily)) DB::Mission()->UpdateDailyActivityReward(id);
}

void UpdateMissionData::GetMissionRewardRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdateMissionData.GetMissionRewardRecord", L);
    const LuaHelper::Record r(L);
    const int32_t type = r.Get<int32_t>("RewardType");
    const int32_t var = r.Get<int32_t>("Var");
    const int32_t time = r.Get<int32_t>("RecordTime");
    if (!DB::IsValid()) return;
    // A repeated record is dropped silently.
    DB::Mission()->AddWeeklyRewardRecord(
        std::make_shared<MissionRewardRecord>(static_cast<EMissionRewardType>(type), var, time));
}

void UpdateMissionData::GetMissionShowReward(lua_State* L) {
    ZY_HOTFIX_S("UpdateMissionData.GetMissionShowReward", L);
    const auto type = static_cast<T>(LuaHelper::GetValue<int32_t>(L, "Type"));
    using Map = engine::OrderedMap<int32_t, int32_t>;
    // The ordered map keeps the sequence of the message for the toasts. Records (7, 10), (8, 1),
    // (7, 30) end as 7 with 30, then 8 with 1: two entries to show and one warning.
    const Map map = LuaHelper::GetContainer<Map>(L, "Map", [](lua_State* S, Map& out) {
        const int32_t id = LuaHelper::GetValue<int32_t>(S, "ID");
        const int32_t amount = LuaHelper::GetValue<int32_t>(S, "Amount");
        // A repeated id keeps its place and its last amount; the other rewards still show.
        if (out.Contains(id))
            engine::Debug::LogWarning(engine::Format("Mission reward notice: id {0} sent twice, the last amount kept", id));
        out.Set(id, amount);
    });
    for (const auto& [id, amount] : map) {
        // The catch sits inside the loop, so a reward whose text fails to format costs only its
        // own message and the rest are still shown. It also keeps such an exception from passing
        // up through the script walk.
        try {
            ShowRewardMessage(type, id, amount);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("ShowRewardMessage: ") + e.what());
        }
    }
}

// Each case fills text or leaves it empty, and the one test at the end decides whether anything is
// shown. What key and value mean depends on the kind: gold with value 500 formats 500 and ignores
// key, while a news reward looks up key and ignores value.
void UpdateMissionData::ShowRewardMessage(EMissionShowRewardType type, int32_t key, int32_t value) {
    ZY_HOTFIX_S("UpdateMissionData.ShowRewardMessage", static_cast<int32_t>(type), key, value);
    std::string text;
    switch (type) {
        case T::eMSRT_DailyActivity:
            text = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10552_MissionGetActivity), value);
            break;
        case T::eMSRT_Gold: text = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10553_MissionGetGold), value); break;
        case T::eMSRT_Exp: text = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10554_MissionGetExp), value); break;
        case T::eMSRT_Item: {
            const ItemQueryTable* items = QueryDB::Item();
            // The initializer covers both a table that is not there and an id without a row;
            // either way text stays empty and no message appears.
            if (const ZyItemQueryRow* item = items ? items->GetDataByID(key) : nullptr)
                text = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10547_Get), item->m_Name, value);
            break;
        }
        case T::eMSRT_Line: {
            const LineQueryTable* lines = QueryDB::Line();
            const LineQueryRow* line = lines ? lines->GetDataByID(key) : nullptr;
            // The character is checked before the text is built, because CharName returns an empty
            // string for an unknown one and the message would then name nobody.
            if (line && HasChar(line->m_CharType, line->m_TypeID))
                text = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10555_MissionGetLine),
                                      CharName(line->m_CharType, line->m_TypeID), line->m_Name);
            break;
        }
        case T::eMSRT_FB: {
            const FBQueryTable* posts = QueryDB::FB();
            const ZyFBQueryRow* post = posts ? posts->GetDataByID(key) : nullptr;
            if (post && HasChar(post->m_Type, post->m_TypeID))
                text = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10556_MissionGetFB),
                                      CharName(post->m_Type, post->m_TypeID), post->m_FBTitle);
            break;
        }
        case T::eMSRT_News: {
            const NewsQueryTable* news = QueryDB::News();
            if (const ZyNewsQueryRow* item = news ? news->GetDataByID(key) : nullptr)
                text = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10557_MissionGetNews), item->m_ShortTitle);
            break;
        }
        default: break;  // weekly points and unknown kinds: no toast
    }
    if (!text.empty()) MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, std::move(text));
}
