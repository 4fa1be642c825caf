/*
 * Takes activity messages from the script side, reads their records into the activity and plot
 * activity stores, and then raises the refresh codes that belong to the operation.
 * OnUpdateActivityData is the entry: one switch reads and stores, a second one refreshes, and the
 * Lua stack is emptied between the two. Progress records share ReadProgress and ranking rows share
 * ReadRank, so the public readers for these mostly choose the operation or the destination.
 * Readers take their fields before testing DB::IsValid, and without the stores the values are
 * dropped.
 */
#include "client/store/player/UpdateActivityData.h"

#include <string>
#include <vector>

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

using O = EUpdateActivityOP;

// The op's progress record: created all zero when missing, then written.
void ReadProgress(lua_State* L, O op) {
    // Squareup, mission, score and complex records have the same five fields. The pair of
    // RecommendID and SubActivityID names the record in the store.
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t subID = LuaHelper::GetValue<int32_t>(L, "SubActivityID");
    const int32_t times = LuaHelper::GetValue<int32_t>(L, "Times");
    const bool complete = LuaHelper::GetValue<bool>(L, "Complete");
    const bool hasGet = LuaHelper::GetValue<bool>(L, "HasGet");
    if (!DB::IsValid()) return;
    ActivityDB* store = DB::Activity();
    ActivityData* data = store->GetActivityData(recommendID, subID);
    if (!data) {
        auto created = std::make_shared<ActivityData>();
        // The raw pointer is taken before the shared one is moved into the store. The writes below
        // go through it, so they rely on the store keeping the object it was given.
        data = created.get();
        store->AddActivityData(recommendID, subID, std::move(created));
    }
    // Values replace the old ones and are not added, so a record with Times 3 that arrives twice
    // still leaves 3.
    data->m_Num = times;
    data->m_CanGet = complete;
    data->m_Get = hasGet;
    // For missions the same number is also kept as m_GetTime; the other three operations leave
    // that field alone.
    if (op == O::eUAOP_UpdateMission) data->m_GetTime = times;
    // Complex records also pass their Times on as extra score, once for each record read and after
    // the record itself is up to date.
    if (op == O::eUAOP_UpdateComplex) store->AddComplexExtraScore(recommendID, subID, times);
}

// Carries a ranking row together with the two ids that say which board it goes to; ReadRank does
// not write those ids into the row.
struct RankRecord {
    int32_t recommendID = 0;
    int32_t keyID = 0;
    std::shared_ptr<ActivityRankingData> row;
};

// Reads one ranking row for both the general and the player's own ranking. It touches no store, so
// the caller decides where the row ends up.
RankRecord ReadRank(lua_State* L) {
    auto row = std::make_shared<ActivityRankingData>();
    row->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    row->m_Name = LuaHelper::GetName(L, "Name");
    row->m_PlayerLevel = LuaHelper::GetValue<int16_t>(L, "Level");
    row->m_PlayerIcon = LuaHelper::GetValue<int32_t>(L, "Icon");
    row->m_IsIconEvolve = LuaHelper::GetValue<bool>(L, "IconEvolve");
    row->m_AvatarFrame = LuaHelper::GetValue<int32_t>(L, "AvatarFrame");
    (void)LuaHelper::GetValue<int32_t>(L, "LastLogin");  // sent, not kept
    RankRecord record;
    record.recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    record.keyID = LuaHelper::GetValue<int32_t>(L, "KeyID");
    row->m_Ranking = LuaHelper::GetValue<int32_t>(L, "Rank");
    row->m_Score = LuaHelper::GetValue<int32_t>(L, "Score");
    // The move leaves the local pointer null, so Rank and Score have to be written before this
    // line.
    record.row = std::move(row);
    return record;
}

// Raises the codes in the order listed, without a payload. It does not test for the screen manager
// itself; the caller has to do that first.
void Raise(std::initializer_list<ERefresh> codes) {
    for (ERefresh code : codes) UIManager::OnRefresh(code, nullptr);
}

}  // namespace

// Gives null for a value outside the enum. There is no default case, so a compiler can warn when a
// new operation is left out.
const char* ToString(EUpdateActivityOP op) {
    switch (op) {
        case O::eUAOP_UpdateSquareup: return "eUAOP_UpdateSquareup";
        case O::eUAOP_RemoveRecommendRecord: return "eUAOP_RemoveRecommendRecord";
        case O::eUAOP_UpdateMission: return "eUAOP_UpdateMission";
        case O::eUAOP_UpdateScore: return "eUAOP_UpdateScore";
        case O::eUAOP_UpdateScoreRank: return "eUAOP_UpdateScoreRank";
        case O::eUAOP_ClearScoreRank: return "eUAOP_ClearScoreRank";
        case O::eUAOP_UpdateSelfScoreRank: return "eUAOP_UpdateSelfScoreRank";
        case O::eUAOP_ClearSelfScoreRank: return "eUAOP_ClearSelfScoreRank";
        case O::eUAOP_UpdateTotalRank: return "eUAOP_UpdateTotalRank";
        case O::eUAOP_UpdateComplex: return "eUAOP_UpdateComplex";
        case O::eUAOP_UpdateComplexEvent: return "eUAOP_UpdateComplexEvent";
        case O::eUAOP_WatchComplexEvent: return "eUAOP_WatchComplexEvent";
        case O::eUAOP_RemoveComplexEvent: return "eUAOP_RemoveComplexEvent";
        case O::eUAOP_UpdatePlotActivity: return "eUAOP_UpdatePlotActivity";
        case O::eUAOP_UpdatePlotActivityStage: return "eUAOP_UpdatePlotActivityStage";
        case O::eUAOP_UpdatePlotRecommend: return "eUAOP_UpdatePlotRecommend";
        case O::eUAOP_UpdatePlotRecommendCD: return "eUAOP_UpdatePlotRecommendCD";
    }
    return nullptr;
}

void UpdateActivityData::OnUpdateActivityData(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.OnUpdateActivityData", L);
    // An unchecked cast of the sent number: a value outside the enum is possible and ends in the
    // default case below.
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaHelper::SetTable(L, "ActivityInfo");
    // A reader that fails (a bad record) still leaves the stack empty.
    struct Cleanup {
        lua_State* L;
        // Runs at the end of the block and also while a C++ exception unwinds through it. The pop
        // matches the SetTable above, and the clear then removes whatever a reader left behind.
        ~Cleanup() {
            LuaHelper::PopStack(L);
            LuaHelper::ClearStack();
        }
    };
    // Declared outside the block because it is needed after the cleanup: an unknown operation must
    // not reach the refresh switch.
    bool known = true;
    {
        // The extra braces decide when this is destroyed: the stack is emptied before a refresh is
        // raised, so screen code does not run with the message still on it.
        Cleanup cleanup{L};
        // Two shapes of message. Operations that go through GetListFields carry a list, and the
        // reader gets one record at a time; those called directly read their fields from the
        // opened table itself. A new operation must use the form that matches its message.
        switch (op) {
            case O::eUAOP_UpdateSquareup: LuaHelper::GetListFields(L, &UpdateActivityData::GetSquareup); break;
            case O::eUAOP_RemoveRecommendRecord: LuaHelper::GetListFields(L, &UpdateActivityData::GetRemoveRecommendRecord); break;
            case O::eUAOP_UpdateMission: LuaHelper::GetListFields(L, &UpdateActivityData::GetMission); break;
            case O::eUAOP_UpdateScore: LuaHelper::GetListFields(L, &UpdateActivityData::GetScore); break;
            case O::eUAOP_UpdateScoreRank: LuaHelper::GetListFields(L, &UpdateActivityData::GetScoreRank); break;
            case O::eUAOP_ClearScoreRank: ClearScoreRank(L); break;
            case O::eUAOP_UpdateSelfScoreRank: LuaHelper::GetListFields(L, &UpdateActivityData::GetSelfScoreRank); break;
            case O::eUAOP_ClearSelfScoreRank: ClearSelfScoreRank(L); break;
            case O::eUAOP_UpdateTotalRank: GetTotalRank(L); break;
            case O::eUAOP_UpdateComplex: LuaHelper::GetListFields(L, &UpdateActivityData::GetComplex); break;
            case O::eUAOP_UpdateComplexEvent: LuaHelper::GetListFields(L, &UpdateActivityData::GetComplexEvent); break;
            case O::eUAOP_WatchComplexEvent: GetWatchComplexEvent(L); break;
            case O::eUAOP_RemoveComplexEvent: LuaHelper::GetListFields(L, &UpdateActivityData::GetRemoveComplexEvent); break;
            case O::eUAOP_UpdatePlotActivity: LuaHelper::GetListFields(L, &UpdateActivityData::UpdatePlotActivity); break;
            case O::eUAOP_UpdatePlotActivityStage:
                LuaHelper::GetListFields(L, &UpdateActivityData::UpdatePlotActivityStage);
                break;
            case O::eUAOP_UpdatePlotRecommend: UpdatePlotRecommend(L); break;
            case O::eUAOP_UpdatePlotRecommendCD: UpdatePlotRecommendCD(L); break;
            default:
                known = false;
                engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
                break;
        }
    }
    // The stores are already updated here, so a missing screen manager costs the refresh and not
    // the data.
    if (!known || !UIManager::main.get()) return;
    switch (op) {
        case O::eUAOP_UpdateSquareup: Raise({ERefresh::eER_Squareup}); break;
        case O::eUAOP_RemoveRecommendRecord:
            // The message names a RecommendID and not what sort of activity it was, so several
            // screens are told.
            Raise({ERefresh::eER_Squareup, ERefresh::eER_MissionActivity, ERefresh::eER_ScoreActivity, ERefresh::eER_Recommend});
            break;
        case O::eUAOP_UpdateMission: Raise({ERefresh::eER_MissionActivity, ERefresh::eER_Recommend}); break;
        case O::eUAOP_UpdateScore: Raise({ERefresh::eER_ScoreActivity}); break;
        case O::eUAOP_UpdateScoreRank:
        case O::eUAOP_UpdateSelfScoreRank:
            // Both rankings raise the same three codes, so a new row for the player refreshes the
            // same screens as a new row on the board.
            Raise({ERefresh::eER_ScoreRanking, ERefresh::eER_ScoreActivity, ERefresh::eER_ComplexActivity});
            break;
        case O::eUAOP_UpdateComplex:
        case O::eUAOP_UpdateComplexEvent: Raise({ERefresh::eER_ComplexActivity}); break;
        case O::eUAOP_WatchComplexEvent: Raise({ERefresh::eER_WatchComplexEvent}); break;
        case O::eUAOP_UpdatePlotActivity:
        case O::eUAOP_UpdatePlotActivityStage: Raise({ERefresh::eER_UpdatePlotActivity}); break;
        case O::eUAOP_UpdatePlotRecommendCD: Raise({ERefresh::eER_UpdatePlotActivityRecommendCD}); break;
        default: break;  // 5, 7, 8, 12 and 15 raise nothing
    }
}

void UpdateActivityData::GetSquareup(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetSquareup", L);
    // The operation passed here triggers neither of ReadProgress's extra steps, so the shared
    // fields are all that is written.
    ReadProgress(L, O::eUAOP_UpdateSquareup);
}

void UpdateActivityData::GetRemoveRecommendRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetRemoveRecommendRecord", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    // Removal goes by RecommendID alone, whereas ReadProgress files records under RecommendID and
    // SubActivityID. The call therefore cannot single out one sub-activity.
    if (DB::IsValid()) DB::Activity()->RemoveRecommendActivity(recommendID);
}

void UpdateActivityData::GetMission(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetMission", L);
    // Passing the mission operation is what makes ReadProgress fill m_GetTime as well.
    ReadProgress(L, O::eUAOP_UpdateMission);
}

void UpdateActivityData::GetScore(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetScore", L);
    ReadProgress(L, O::eUAOP_UpdateScore);
}

void UpdateActivityData::GetScoreRank(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetScoreRank", L);
    RankRecord record = ReadRank(L);
    // The row's ownership passes to the store. Without the stores the finished row is simply freed
    // with the record.
    if (DB::IsValid()) DB::Activity()->AddLeaderboardData(record.recommendID, record.keyID, std::move(record.row));
}

void UpdateActivityData::ClearScoreRank(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.ClearScoreRank", L);
    // Called once on the opened table, not per record, so one message clears one board, chosen by
    // both ids.
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t keyID = LuaHelper::GetValue<int32_t>(L, "KeyID");
    if (DB::IsValid()) DB::Activity()->ClearLeaderboard(recommendID, keyID);
}

void UpdateActivityData::GetSelfScoreRank(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetSelfScoreRank", L);
    RankRecord record = ReadRank(L);
    // Same record layout as in GetScoreRank; only the store call differs, which keeps the player's
    // own rows apart from the board's.
    if (DB::IsValid()) DB::Activity()->AddSelfRankingData(record.recommendID, record.keyID, std::move(record.row));
}

void UpdateActivityData::ClearSelfScoreRank(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.ClearSelfScoreRank", L);
    // Takes the same two ids as ClearScoreRank but clears the player's own ranking data, so
    // emptying both takes two messages.
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t keyID = LuaHelper::GetValue<int32_t>(L, "KeyID");
    if (DB::IsValid()) DB::Activity()->ClearSelfRankingData(recommendID, keyID);
}

void UpdateActivityData::GetTotalRank(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetTotalRank", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t keyID = LuaHelper::GetValue<int32_t>(L, "KeyID");
    // The total arrives as a number of its own and is not counted from the rows received, so it
    // need not match how many rows the store holds.
    const int32_t total = LuaHelper::GetValue<int32_t>(L, "TotalRank");
    if (DB::IsValid()) DB::Activity()->UpdateRankingAmount(recommendID, keyID, total);
}

void UpdateActivityData::GetComplex(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetComplex", L);
    // With this operation ReadProgress also calls AddComplexExtraScore, so the choice of value
    // here has an effect beyond the shared fields.
    ReadProgress(L, O::eUAOP_UpdateComplex);
}

void UpdateActivityData::GetComplexEvent(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetComplexEvent", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t type = LuaHelper::GetValue<int32_t>(L, "ComplexTargetType");
    // Here "OutDoorID" is a nested list whose entries each hold an "ID"; GetWatchComplexEvent
    // reads the same key as a single integer. The ids are appended as they come, so order and
    // repeats are kept.
    auto ids = LuaHelper::GetContainer<std::vector<int32_t>>(
        L, "OutDoorID", [](lua_State* S, std::vector<int32_t>& out) { out.push_back(LuaHelper::GetValue<int32_t>(S, "ID")); });
    if (DB::IsValid()) DB::Activity()->AddComplexeEventList(recommendID, type, std::move(ids));
}

void UpdateActivityData::GetWatchComplexEvent(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetWatchComplexEvent", L);
    WatchComplexEventData data;
    data.m_RecommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    data.m_ComplexCondition = LuaHelper::GetValue<int32_t>(L, "ComplexTargetType");
    data.m_OutDoorID = LuaHelper::GetValue<int32_t>(L, "OutDoorID");
    // Reads like a getter but is given the record just built; the return value, if there is one,
    // is not used.
    if (DB::IsValid()) DB::Activity()->CurrentWatchComplexEventData(data);
}

void UpdateActivityData::GetRemoveComplexEvent(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.GetRemoveComplexEvent", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    // No ComplexTargetType is read, unlike in GetComplexEvent, so the removal covers the
    // RecommendID as a whole.
    if (DB::IsValid()) DB::Activity()->RemoveComplexEvent(recommendID);
}

// Reads the nested "Partners" list of the table at hand into a new map keyed by player id. The map
// is created before reading starts, so an empty list gives an empty map and not null;
// UpdatePlotRecommend dereferences the result on that ground.
std::shared_ptr<PlotActivityPartnerMap> UpdateActivityData::GetPartners(lua_State* L) {
    ZY_HOTFIX_SR("UpdateActivityData.GetPartners", L);
    auto partners = std::make_shared<PlotActivityPartnerMap>();
    *partners = LuaHelper::GetContainer<PlotActivityPartnerMap>(L, "Partners", [](lua_State* S, PlotActivityPartnerMap& out) {
        auto p = std::make_shared<PlotActivityPartnerData>();
        p->m_ID = LuaHelper::GetValue<int32_t>(S, "ID");
        p->m_Name = LuaHelper::GetName(S, "Name");
        p->m_Level = LuaHelper::GetValue<int16_t>(S, "Level");
        p->m_Icon = LuaHelper::GetValue<int32_t>(S, "Icon");
        p->m_IconEvolved = LuaHelper::GetValue<bool>(S, "IconEvolved");
        p->m_AvatarFrame = LuaHelper::GetValue<int32_t>(S, "AvatarFrame");
        p->m_LastLoginTime = LuaHelper::GetValue<int32_t>(S, "LastLoginTime");
        p->m_SelfInfo = LuaHelper::GetValue<std::string>(S, "SelfInfo");
        p->m_CardID = LuaHelper::GetValue<int32_t>(S, "CardID");
        p->m_CardLevel = LuaHelper::GetValue<int32_t>(S, "CardLevel");
        p->m_CardExp = LuaHelper::GetValue<int32_t>(S, "CardExp");
        p->m_CardStar = LuaHelper::GetValue<int32_t>(S, "CardStar");
        p->m_CardEvolved = LuaHelper::GetValue<bool>(S, "CardEvolved");
        p->m_CollectCards = LuaHelper::GetValue<int32_t>(S, "CollectCards");
        p->m_StageProgress = LuaHelper::GetValue<int32_t>(S, "StageProgress");
        p->m_Score = LuaHelper::GetValue<int32_t>(S, "Score");
        // Copied out because the map key and the warning need it independently of the record
        // pointer, which is moved in the repeat case.
        const int32_t id = p->m_ID;
        // One entry per player: a repeated id keeps the later record and the message goes on.
        if (!out.TryAdd(id, p)) {
            engine::Debug::LogWarning(engine::Format("ActivityInfo: partner {0} sent twice, the later record kept", id));
            out.Set(id, std::move(p));
        }
    });
    return partners;
}

void UpdateActivityData::UpdatePlotActivity(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.UpdatePlotActivity", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t groupID = LuaHelper::GetValue<int32_t>(L, "GroupID");
    const int32_t score = LuaHelper::GetValue<int32_t>(L, "Score");
    const int32_t checkTimes = LuaHelper::GetValue<int32_t>(L, "CheckTimes");
    const int32_t resetTimes = LuaHelper::GetValue<int32_t>(L, "ResetTimes");
    const bool hasGet = LuaHelper::GetValue<bool>(L, "HasGet");
    // Read while the activity's own record is still the current table, because "Partners" is
    // nested in it. The store then receives the shared pointer itself.
    auto partners = GetPartners(L);
    if (DB::IsValid())
        DB::PlotActivity()->UpdatePlotActivity(recommendID, groupID, score, checkTimes, resetTimes, hasGet, std::move(partners));
}

void UpdateActivityData::UpdatePlotActivityStage(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.UpdatePlotActivityStage", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t groupID = LuaHelper::GetValue<int32_t>(L, "GroupID");
    const int32_t chapter = LuaHelper::GetValue<int32_t>(L, "Chapter");
    const int32_t stage = LuaHelper::GetValue<int32_t>(L, "Stage");
    // The three type fields are passed on as plain integers, with no range check here.
    const int32_t wayType = LuaHelper::GetValue<int32_t>(L, "StageWayType");
    const int32_t wayEndType = LuaHelper::GetValue<int32_t>(L, "StageWayEndType");
    const int32_t judgeType = LuaHelper::GetValue<int32_t>(L, "StageEndJudgeType");
    if (DB::IsValid())
        DB::PlotActivity()->UpdatePlotActivityStage(recommendID, groupID, chapter, stage, wayType, wayEndType, judgeType);
}

void UpdateActivityData::UpdatePlotRecommend(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.UpdatePlotRecommend", L);
    auto partners = GetPartners(L);
    // Moves the contents out of the shared map, unlike UpdatePlotActivity, which hands over the
    // pointer. The emptied map is freed on return.
    if (DB::IsValid()) DB::PlotActivity()->RecommendPartners(std::move(*partners));
}

void UpdateActivityData::UpdatePlotRecommendCD(lua_State* L) {
    ZY_HOTFIX_S("UpdateActivityData.UpdatePlotRecommendCD", L);
    // Despite the key's name this is a moment on the server clock and not a length of time, as the
    // subtraction below shows.
    const int32_t cd = LuaHelper::GetValue<int32_t>(L, "RecommendCD");
    // Has to come before the clock is read as well as before the store is written, since both are
    // reached through DB.
    if (!DB::IsValid()) return;
    // The store keeps the moment as sent, while the countdown gets the seconds left: 5000 sent at
    // server time 4940 gives 60, and at 5100 gives -100. The subtraction is done in 64 bits so
    // that extreme values cannot overflow.
    DB::PlotActivity()->RecommendCD(cd);
    // Already past: zero or negative seconds, as sent.
    const int64_t left = static_cast<int64_t>(cd) - DB::System()->CurrentServerTime();
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_PlotActivityRecommend, static_cast<double>(left), {});
}
