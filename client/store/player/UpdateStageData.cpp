/*
 * Applies stage progress messages to the stage store and drives the screens that depend on it. The
 * handler picks a reader by operation: some read the table itself once, others run per record
 * through GetListFields. Readers copy their fields first and write only when the store exists;
 * recalculations and UI refreshes mostly follow the whole read. Finishing a stage is the longest
 * path: first-clear rewards are shown or queued, the script state is cleared, and then the result
 * screen opens or the dialogue scene leaves.
 */
#include "client/store/player/UpdateStageData.h"

#include <memory>
#include <string>

#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/store/core/DB.h"
#include "client/store/core/Pusher.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/PlayerFlows.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/StageDB.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

using O = EUpdateStageOP;

// The last stage-state op queues its open-stage notices with the way it just read.
void QueueOpenStage(EStageClassType cls, int32_t way, int32_t wayEnd, int32_t chapter, int32_t stage) {
    OpenStageMessagePacket packet;
    packet.StageClassType = cls;
    packet.StageWayType = way;
    packet.StageWayEndType = wayEnd;
    packet.Chapter = chapter;
    packet.Stage = stage;
    MessageCenter::AddMessage(EMessageType::eMT_OpenStage, packet);
}

// Stores a new open position; a notice only when the stored one is past its
// defaults and differs, so the first fill after login stays silent.
void AdvanceOpen(OpenChapterStage& open, EStageClassType cls, int32_t way, int32_t wayEnd, int32_t chapter,
                 int32_t stage) {
    // Chapter and stage are tested separately, each against its own default. Stored 0/1 and
    // incoming 3/4 stays silent; stored 3/4 and incoming 3/5 queues a notice through the stage
    // test; stored 3/1 and incoming 4/1 queues one through the chapter test. Stored 3/1 and
    // incoming 3/2 stays silent, because a stored stage of 1 counts as the default.
    if ((open.m_Chapter != 0 && open.m_Chapter != chapter) || (open.m_Stage != 1 && open.m_Stage != stage))
        QueueOpenStage(cls, way, wayEnd, chapter, stage);
    // Written after the comparison, which needs the old position; the other way round, no change
    // would ever be noticed.
    open.m_Chapter = chapter;
    open.m_Stage = stage;
}

}  // namespace

// Gives null for a value outside the enum, so the result needs a check before it is used as a
// string.
const char* ToString(EUpdateStageOP op) {
    switch (op) {
        case O::eUSOP_EnterStage: return "eUSOP_EnterStage";
        case O::eUSOP_UpdateDialogStage: return "eUSOP_UpdateDialogStage";
        case O::eUSOP_UpdatePerfomanceStage: return "eUSOP_UpdatePerfomanceStage";
        case O::eUSOP_UpdateCompleteStages: return "eUSOP_UpdateCompleteStages";
        case O::eUSOP_SelectMainActor: return "eUSOP_SelectMainActor";
        case O::eUSOP_UpdateStageData: return "eUSOP_UpdateStageData";
        case O::eUSOP_ResetStage: return "eUSOP_ResetStage";
        case O::eUSOP_AutoStageComplete: return "eUSOP_AutoStageComplete";
        case O::eUSOP_FinishStage: return "eUSOP_FinishStage";
        case O::eUSOP_UpdateWayScore: return "eUSOP_UpdateWayScore";
        case O::eUSOP_SelectActorWay: return "eUSOP_SelectActorWay";
        case O::eUSOP_UpdateChapterStar: return "eUSOP_UpdateChapterStar";
        case O::eUSOP_UpdateRewardChapterStar: return "eUSOP_UpdateRewardChapterStar";
        case O::eUSOP_UpdateFirstTime3Star: return "eUSOP_UpdateFirstTime3Star";
    }
    return nullptr;
}

void UpdateStageData::OnUpdateStageData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.OnUpdateStageData", L);
    using PlayerFlows::Refresh;
    // The enum has a fixed 32-bit base, so an unknown number survives the cast and lands in the
    // default branch.
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "StageInfo");
    switch (op) {
        case O::eUSOP_EnterStage: GetEnterStage(L); break;
        case O::eUSOP_UpdateDialogStage:
        case O::eUSOP_UpdatePerfomanceStage:
        case O::eUSOP_UpdateCompleteStages:
            LuaHelper::GetListFields(L, &UpdateStageData::GetCompleteStage);
            Refresh(ERefresh::eER_Menu_Map);
            // Runs after the list, so the male-lead states are worked out with the message's
            // completions already stored, not once per record.
            UpdateCharState();
            break;
        case O::eUSOP_SelectMainActor:
        case O::eUSOP_SelectActorWay:
            GetStageState(L);
            // Follows GetStageState, which has just stored the new route types.
            if (DB::IsValid()) DB::Stage()->UpdateWayValue();
            // The map is told to move to the newest stage only if it is currently loaded;
            // otherwise the refresh below is all that happens.
            if (ZyUI::UI* map = UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_map)))
                StageScreenService::MapUI_SetNewest.Call(map);
            Refresh(ERefresh::eER_Menu_Map);
            break;
        case O::eUSOP_UpdateStageData:
            GetStageState(L);
            if (DB::IsValid()) DB::Stage()->UpdateWayValue();
            Refresh(ERefresh::eER_Menu_Map);
            Refresh(ERefresh::eER_FansMainActor);
            Refresh(ERefresh::eER_UpdateLock);
            break;
        case O::eUSOP_ResetStage:
            LuaHelper::GetListFields(L, &UpdateStageData::GetResetStage);
            Refresh(ERefresh::eER_Menu_Map);
            break;
        // Nothing is read from the table here; the operation itself is the signal.
        case O::eUSOP_AutoStageComplete: Refresh(ERefresh::eER_AutoStageCompleted); break;
        case O::eUSOP_FinishStage:
            // The order matters: the rewards need the table's fields, and drops must be queued
            // before the result screen that follows them. The clear in between keeps the screen
            // change from running with this message's table still selected.
            GetFinishStage(L);
            guard.ClearLuaState();
            FinishStageScreen();
            break;
        case O::eUSOP_UpdateWayScore:
            LuaHelper::GetListFields(L, &UpdateStageData::GetWayScore);
            Refresh(ERefresh::eER_Menu_Map);
            Refresh(ERefresh::eER_WayScore);
            break;
        case O::eUSOP_UpdateChapterStar:
            LuaHelper::GetListFields(L, &UpdateStageData::GetChapterStar);
            Refresh(ERefresh::eER_Menu_Map);
            Refresh(ERefresh::eER_StarAMount);
            break;
        case O::eUSOP_UpdateRewardChapterStar:
            LuaHelper::GetListFields(L, &UpdateStageData::GetRewardStar);
            Refresh(ERefresh::eER_Menu_Map);
            Refresh(ERefresh::eER_StarAMount);
            break;
        case O::eUSOP_UpdateFirstTime3Star:
            LuaHelper::GetListFields(L, &UpdateStageData::GetFirstTime3Star);
            Refresh(ERefresh::eER_Menu_Map);
            break;
        default: break;  // ignored without a log line
    }
    // Released here rather than at the end of the scope, so the enter-stage refresh below runs
    // after the table is gone. The finish path has already cleared the state when it gets here.
    guard.Dispose();
    if (op == O::eUSOP_EnterStage) Refresh(ERefresh::eER_EnterStage);
}

void UpdateStageData::GetEnterStage(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetEnterStage", L);
    const int32_t stageID = LuaHelper::GetValue<int32_t>(L, "StageID");
    if (!DB::IsValid()) return;
    const MainMapQueryTable* table = QueryDB::MainMap();
    // Without the query table the selection becomes null instead of keeping the previous stage, so
    // code that reads it must allow for null.
    DB::Stage()->m_NowSelecetMainMapStage = table ? table->GetDataByID(stageID) : nullptr;
}

void UpdateStageData::GetCompleteStage(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetCompleteStage", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t score = LuaHelper::GetValue<int32_t>(L, "Score");
    const int32_t select = LuaHelper::GetValue<int32_t>(L, "Select");
    const bool isComplete = LuaHelper::GetValue<bool>(L, "IsComplete");
    const bool isReward = LuaHelper::GetValue<bool>(L, "IsReward");
    const int32_t playTimes = LuaHelper::GetValue<int32_t>(L, "PlayTimes");
    const int32_t additionalTimes = LuaHelper::GetValue<int32_t>(L, "AdditionalTimes");
    // The nested list of dialogue choices is collected into its own map, keyed by group. If group
    // 7 comes with option 1 and then option 2, insert_or_assign stores 2 and reports that nothing
    // was inserted, which triggers the warning. The stage id is captured only for that text.
    auto dialog = std::make_shared<DialogSelectDict>(LuaHelper::GetContainer<DialogSelectDict>(
        L, "DialogSelect", [id](lua_State* S, DialogSelectDict& out) {
            const int32_t group = LuaHelper::GetValue<int32_t>(S, "GroupID");
            const int32_t option = LuaHelper::GetValue<int32_t>(S, "Select");
            // A repeated group keeps its last choice; the rest of the message still applies.
            if (!out.insert_or_assign(group, option).second)
                engine::Debug::LogWarning(
                    engine::Format("Stage {0}: dialogue group {1} sent twice, the last choice kept", id, group));
        }));
    if (!DB::IsValid()) return;
    DB::Stage()->AddCompleteStageData(id, score, select, isComplete, isReward, playTimes, additionalTimes,
                                      std::move(dialog));
    // Must follow the store call, so that the mission locks are checked with this stage already
    // recorded. A record that is not complete leaves them alone.
    if (isComplete && DB::Mission()) DB::Mission()->UpdateMissonLocks();
}

// Reads all positions and route types before touching the store, then writes them together. Main
// and hard positions go through AdvanceOpen and can queue a notice; the four actor positions are
// overwritten silently.
void UpdateStageData::GetStageState(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetStageState", L);
    const int32_t mainChapter = LuaHelper::GetValue<int32_t>(L, "MainOpenChapter");
    const int32_t mainStage = LuaHelper::GetValue<int32_t>(L, "MainOpenStage");
    const int32_t hardChapter = LuaHelper::GetValue<int32_t>(L, "HardOpenChapter");
    const int32_t hardStage = LuaHelper::GetValue<int32_t>(L, "HardOpenStage");
    int32_t dateChapter[4];
    int32_t dateStage[4];
    for (int n = 0; n < 4; ++n) {
        // Builds the field names from a base of 1: n = 0 reads "Actor1OpenChapter" and
        // "Actor1OpenStage", n = 3 reads the "Actor4" pair.
        const std::string actor = "Actor" + std::to_string(n + 1);
        dateChapter[n] = LuaHelper::GetValue<int32_t>(L, (actor + "OpenChapter").c_str());
        dateStage[n] = LuaHelper::GetValue<int32_t>(L, (actor + "OpenStage").c_str());
    }
    const int16_t endJudge = LuaHelper::GetValue<int16_t>(L, "EndJudgeType");
    const int16_t way = LuaHelper::GetValue<int16_t>(L, "StageWayType");
    const int16_t wayEnd = LuaHelper::GetValue<int16_t>(L, "StageWayEndType");
    if (!DB::IsValid()) return;
    StageDB& stages = *DB::Stage();
    stages.m_NowMainStageState = endJudge;
    stages.m_WayType = way;
    stages.m_WayEndType = wayEnd;
    AdvanceOpen(stages.m_MainStageOpen, EStageClassType::eSC_Main, way, wayEnd, mainChapter, mainStage);
    AdvanceOpen(stages.m_HardStageOpen, EStageClassType::eSC_Hard, way, wayEnd, hardChapter, hardStage);
    for (int n = 0; n < 4; ++n) {
        // The same shift by one as in the field names: array slot 0, read from "Actor1", belongs
        // to the date class with value 1.
        OpenChapterStage& open = stages.m_DateOpen[static_cast<EDateClass>(n + 1)];
        open.m_Chapter = dateChapter[n];
        open.m_Stage = dateStage[n];
    }
    // Comes last, so the greeting is updated with the new positions and route already in the
    // store.
    Pusher::UpdateActorGreeting();
}

void UpdateStageData::GetResetStage(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetResetStage", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Stage()->RemoveCompleteStageData(id);
}

void UpdateStageData::GetFinishStage(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetFinishStage", L);
    const int32_t stageID = LuaHelper::GetValue<int32_t>(L, "StageID");
    const bool isFirstComplete = LuaHelper::GetValue<bool>(L, "IsFirstComplete");
    const bool isFirstTime3Star = LuaHelper::GetValue<bool>(L, "IsFirstTime3Star");
    const MainMapQueryTable* table = QueryDB::MainMap();
    const ZyMainMapQueryRow* row = table ? table->GetDataByID(stageID) : nullptr;
    // A stage id without a table row shows no rewards, but the caller still goes on to
    // FinishStageScreen.
    if (!DB::IsValid() || !row) return;
    if (isFirstComplete) {
        // A stage has two first-clear reward slots. Both are passed on without a check, because
        // ShowFirstItem skips an empty one.
        ShowFirstItem(row, row->m_FirstPassGet, row->m_FirstPassGetNum);
        ShowFirstItem(row, row->m_FirstPassGet2, row->m_FirstPassGetNum2);
        // Only the first clear of stages 1 to 15 is reported to the SDK log; a first clear of
        // stage 16 shows its rewards and logs nothing.
        if (stageID >= 1 && stageID <= 15)
            QmSDKLog::API_EventLog_StageAchieved(stageID, StageDB::GetMainStageLogInfo(stageID));
    }
    // Independent of the first clear: a stage cleared earlier can show this reward on a replay,
    // and a message with both flags set can show up to three rewards.
    if (isFirstTime3Star) ShowFirstItem(row, row->m_FirstPass3StarGet, row->m_FirstPass3StarGetNum);
}

// Needs a non-null row and an existing store, both of which GetFinishStage checks before it calls.
// A stage that is neither a dialogue nor a performance stage shows nothing.
void UpdateStageData::ShowFirstItem(const ZyMainMapQueryRow* row, int32_t itemID, int32_t amount) {
    ZY_HOTFIX_S("UpdateStageData.ShowFirstItem", row, itemID, amount);
    if (itemID == 0 || amount == 0) return;
    if (row->IsDialogStage()) {
        std::string format = Util::GetTextIndex(ETextIndex::eTI_2078_GetItem);
        // Fallback for a missing text entry. An item named Rose with amount 2 gives "Get
        // Item(Rose) x 2"; an item without a table row keeps the message but leaves the name
        // blank.
        if (format.empty()) format = "Get Item({0}) x {1}";
        const ItemQueryTable* items = QueryDB::Item();
        const ZyItemQueryRow* item = items ? items->GetDataByID(itemID) : nullptr;
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         engine::Format(format, item ? item->m_Name : std::string(), amount));
    } else if (row->IsPerformanceStage()) {
        auto entry = std::make_shared<ZyItemData>(0, itemID);
        entry->Amount = amount;
        DB::Item()->AddItemToMultiDropItemListHead(std::move(entry));
    }
}

void UpdateStageData::FinishStageScreen() {
    ZY_HOTFIX_S("UpdateStageData.FinishStageScreen");
    // The kind of stage comes from the store's current stage, not from the "StageID" in the
    // message. Without a store the dialogue branch at the end is taken.
    if (DB::IsValid() && StageDB::IsPerformanceStage(DB::Stage()->CurrentStageID())) {
        // An end screen that already exists is left as it is, so a repeated finish message does
        // not stack a second one. The return below applies either way: a performance stage never
        // reaches the dialogue leave call.
        if (!UIManager::IsExistUI(UIName::EUI::ui_mainstage_end))
            // Every full screen is a home-screen kind; a bare template gets the base.
            UIManager::LoadUI<MainMenu>(UIName::EUI::ui_mainstage_end, false, [](MainMenu* ui) {
                // The load can hand over null, in which case no screen is set.
                if (ui) UIManager::SetUI(ui);
            });
        return;
    }
    StageScreenService::DialogSystemUI_Leave.Call();
}

void UpdateStageData::GetWayScore(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetWayScore", L);
    const int32_t wayType = LuaHelper::GetValue<int32_t>(L, "WayType");
    WayScore score;
    score.m_StoryNormalEnd = LuaHelper::GetValue<int32_t>(L, "StoryNormal");
    score.m_StoryGoodEnd = LuaHelper::GetValue<int32_t>(L, "StoryGood");
    score.m_ExtraNormalEnd = LuaHelper::GetValue<int32_t>(L, "ExtraNormal");
    score.m_ExtraGoodEnd = LuaHelper::GetValue<int32_t>(L, "ExtraGood");
    if (!DB::IsValid()) return;
    DB::Stage()->UpdateWayScore(wayType, score);
    // This reader runs once per record, so a message with three routes updates the way value three
    // times, while the caller refreshes the UI only after the last.
    DB::Stage()->UpdateWayValue();
}

void UpdateStageData::GetChapterStar(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetChapterStar", L);
    const LuaHelper::Record r(L);
    const int32_t classType = r.Get<int32_t>("StageClassType");
    const int32_t stageType = r.Get<int32_t>("StageType");
    const int32_t chapter = r.Get<int32_t>("Chapter");
    const int32_t stars = r.Get<int32_t>("StarAmount");
    // The class, stage type and chapter are passed along with the amount, so one list can carry
    // totals for several chapters.
    if (DB::IsValid()) DB::Stage()->UpdateChapterStar(classType, stageType, chapter, stars);
}

void UpdateStageData::GetRewardStar(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetRewardStar", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "StarAmountID");
    if (DB::IsValid()) DB::Stage()->UpdateRewardStar(id);
}

// The record holds nothing but the id: being listed is the whole statement, and there is no flag
// that could take an entry back. GetRewardStar works the same way.
void UpdateStageData::GetFirstTime3Star(lua_State* L) {
    ZY_HOTFIX_S("UpdateStageData.GetFirstTime3Star", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Stage()->UpdateFirstTime3Star(id);
}

void UpdateStageData::UpdateCharState() {
    ZY_HOTFIX_S("UpdateStageData.UpdateCharState");
    // The character store is checked separately here, so a completion message that arrives without
    // one still updates the stages and skips only this step.
    if (DB::IsValid() && DB::Char()) DB::Char()->GetCharData()->UpdateCharState();
}
