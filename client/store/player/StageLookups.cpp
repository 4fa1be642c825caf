// The stage store's queries over the map table: stage lists of a chapter for the
// player's route, the row at a position, route and branch tests, branch labels,
// the performance test, a stage's reward list and its analytics label. None of
// them changes the store.
#include "client/common/Util.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

using Rows = StageDB::Rows;

int32_t TypeOf(const ZyMainMapQueryRow* row) { return static_cast<int32_t>(row->m_Type); }

// Route types of lead n: six from 3 + 6(n - 1); the third and fourth are branch A,
// the fifth and sixth branch B.
bool IsBranchA(int32_t type) { return type >= 3 && type <= 26 && ((type - 3) % 6 == 2 || (type - 3) % 6 == 3); }
// For lead 1 the types are 3 to 8: 5 and 6 are branch A, 7 and 8 branch B. Type 13 belongs to lead
// 2 and gives (13 - 3) % 6 = 4, so branch B.
bool IsBranchB(int32_t type) { return type >= 3 && type <= 26 && ((type - 3) % 6 == 4 || (type - 3) % 6 == 5); }

const Rows* ClassGroup(const MainMapQueryTable::ChapterClassRows& groups, int32_t chapter, EStageClass cls) {
    const auto* byClass = groups.Find(chapter);
    return byClass ? byClass->Find(cls) : nullptr;
}

// Keeps a missing group apart from an empty one: null becomes nullopt. Otherwise the caller gets
// its own list, which it may change without touching the table.
std::optional<Rows> Copy(const Rows* rows) {
    if (!rows) return std::nullopt;
    return *rows;
}

}  // namespace

std::optional<Rows> StageDB::GetTargetStages(int32_t chapter, EMenuUIMapMode mapMode) const {
    ZY_HOTFIX_R("StageDB.GetTargetStages", chapter, static_cast<int32_t>(mapMode));
    const MainMapQueryTable* table = QueryDB::MainMap();
    if (!table) return std::nullopt;
    // The chapter is ignored for daily stages. Rows follow the order of the types listed below,
    // and a type without rows is skipped, so this path can give an empty list but not nullopt.
    if (mapMode == EMenuUIMapMode::eMM_Daily) {
        Rows daily;
        for (EStageType type :
             {EStageType::eST_DailyGoldStage, EStageType::eST_DailyExpStage, EStageType::eST_DailyMaterialStage}) {
            auto it = table->DailyStageMap().find(type);
            if (it != table->DailyStageMap().end()) daily.insert(daily.end(), it->second.begin(), it->second.end());
        }
        return daily;
    }
    if (mapMode == EMenuUIMapMode::eMM_Hard) return Copy(table->m_HardSceneGroups.Find(chapter));
    if (mapMode != EMenuUIMapMode::eMM_Normal) return std::nullopt;
    // Chapter 0 is read from the same class whatever the route, so it must be handled before the
    // route check below, which would refuse a player with no route.
    if (chapter == 0) return Copy(ClassGroup(table->m_NormalSceneGroups, 0, EStageClass::eSC_Same));
    const MainMapQueryTable::ChapterClassRows* groups = nullptr;
    // The branches part at chapter 10: up to 9 one set of groups serves both, from 10 on the
    // branch picks the set, and with neither branch chosen there is no list.
    if (chapter <= 9)
        groups = &table->m_NormalSceneGroups;
    else if (m_WayEndType == static_cast<int32_t>(EStageWayEndType::eSWT_WayA))
        groups = &table->m_NormalWayASceneGroups;
    else if (m_WayEndType == static_cast<int32_t>(EStageWayEndType::eSWT_WayB))
        groups = &table->m_NormalWayBSceneGroups;
    if (!groups) return std::nullopt;
    if (m_WayType < 1 || m_WayType > 4) return std::nullopt;
    // Routes 1 to 4 map to classes 2 to 5, because class 1 is the shared one; route 2 reads class
    // 3.
    return Copy(ClassGroup(*groups, chapter, static_cast<EStageClass>(m_WayType + 1)));
}

std::optional<Rows> StageDB::GetNewestStages(EMenuUIMapMode mapMode) const {
    ZY_HOTFIX_R("StageDB.GetNewestStages", static_cast<int32_t>(mapMode));
    const MainMapQueryTable* table = QueryDB::MainMap();
    if (!table) return std::nullopt;
    // A mode other than normal takes the hard list, daily included, which differs from
    // GetTargetStages.
    if (mapMode != EMenuUIMapMode::eMM_Normal) return Copy(table->m_HardSceneGroups.Find(m_HardStageOpen.m_Chapter));
    if (m_MainStageOpen.m_Chapter == 0) return Copy(ClassGroup(table->m_NormalSceneGroups, 0, EStageClass::eSC_Same));
    return GetTargetStages(m_MainStageOpen.m_Chapter, EMenuUIMapMode::eMM_Normal);
}

// Takes route and branch from the arguments, not from the player's state, so a position on another
// route can be looked up. Classes other than hard and main get no rows here and give null.
const ZyMainMapQueryRow* StageDB::GetTargetStage(EStageClassType classType, int32_t wayType, int32_t wayEndType,
                                                 int32_t chapter, int32_t stage) const {
    ZY_HOTFIX_R("StageDB.GetTargetStage", static_cast<int32_t>(classType), wayType, wayEndType, chapter, stage);
    const MainMapQueryTable* table = QueryDB::MainMap();
    if (!table) return nullptr;
    const Rows* rows = nullptr;
    if (classType == EStageClassType::eSC_Hard) {
        rows = table->m_HardSceneGroups.Find(chapter);
    } else if (classType == EStageClassType::eSC_Main) {
        const MainMapQueryTable::ChapterClassRows* groups = nullptr;
        if (chapter <= 9)
            groups = &table->m_NormalSceneGroups;
        else if (wayEndType == static_cast<int32_t>(EStageWayEndType::eSWT_WayB))
            groups = &table->m_NormalWayBSceneGroups;
        else if (wayEndType == static_cast<int32_t>(EStageWayEndType::eSWT_WayA))
            groups = &table->m_NormalWayASceneGroups;
        if (!groups) return nullptr;
        // None shares class 1, the NPC class 6; an unknown way looks in class 0.
        const EStageClass cls = wayType >= 0 && wayType <= 5 ? static_cast<EStageClass>(wayType + 1) : EStageClass::eSC_None;
        rows = ClassGroup(*groups, chapter, cls);
    }
    if (!rows) return nullptr;
    // The stage number is matched against the row's field, not its place in the list, so the
    // numbering may have gaps; the first match wins.
    for (const ZyMainMapQueryRow* row : *rows)
        if (row->m_Stage == stage) return row;
    return nullptr;
}

bool StageDB::IsStageSameWay(const ZyMainMapQueryRow* row) const {
    ZY_HOTFIX_R("StageDB.IsStageSameWay", row);
    if (!row) return false;
    // Three numbering schemes reduce to a lead from 1 to 4: type 11 gives (11 - 3) / 6 + 1 = 2,
    // type 36 gives (36 - 30) / 3 + 1 = 3, and type 48 gives 48 - 45 = 3.
    const int32_t type = TypeOf(row);
    int32_t lead = 0;
    if (type >= 3 && type <= 26)
        lead = (type - 3) / 6 + 1;
    else if (type == 30 || type == 33 || type == 36 || type == 39)
        lead = (type - 30) / 3 + 1;
    else if (type >= 46 && type <= 49)
        lead = type - 45;
    else if (type == static_cast<int32_t>(EStageType::eST_Challenge))
        return true;
    // Lead 0 marks a type bound to no route; testing it first stops such a type from matching a
    // player whose route is still 0.
    return lead != 0 && lead == m_WayType;
}

bool StageDB::IsStageSameABWay(const ZyMainMapQueryRow* row) const {
    ZY_HOTFIX_R("StageDB.IsStageSameABWay", row);
    if (!row) return false;
    const int32_t type = TypeOf(row);
    if (IsBranchA(type)) return m_WayEndType == static_cast<int32_t>(EStageWayEndType::eSWT_WayA);
    if (IsBranchB(type)) return m_WayEndType == static_cast<int32_t>(EStageWayEndType::eSWT_WayB);
    // Types outside the branch pairs are not tied to a branch and pass whatever the player chose.
    return true;
}

std::string StageDB::GetStageNameByStageType(const ZyMainMapQueryRow* row) {
    ZY_HOTFIX_SR("StageDB.GetStageNameByStageType", row);
    // A null row becomes type 0, which lies in neither branch and so gets the general label.
    const int32_t type = row ? TypeOf(row) : 0;
    if (IsBranchA(type)) return Util::GetTextIndex(ETextIndex::eTI_776_MainStageShowA);
    if (IsBranchB(type)) return Util::GetTextIndex(ETextIndex::eTI_777_MainStageShowB);
    return Util::GetTextIndex(ETextIndex::eTI_752_MainStageShow);
}

bool StageDB::IsPerformanceStage(int32_t stageID) {
    ZY_HOTFIX_SR("StageDB.IsPerformanceStage", stageID);
    const MainMapQueryTable* table = QueryDB::MainMap();
    const ZyMainMapQueryRow* row = table ? table->GetDataByID(stageID) : nullptr;
    if (!row) return false;
    const int32_t type = TypeOf(row);
    // Within the route block parity decides: even types from 4 to 26 are performances, odd ones
    // from 3 to 25 are story. A new type must be added to one of the two tests, or it ends in the
    // error log, as 28 does.
    if (type == 2 || (type >= 4 && type <= 26 && type % 2 == 0) || type == 27 || (type >= 45 && type <= 49) ||
        (type >= 51 && type <= 55) || (type >= 58 && type <= 60))
        return true;
    if (type == 1 || (type >= 3 && type <= 25 && type % 2 == 1) || type == 29 || type == 30 || type == 33 ||
        type == 36 || type == 39)
        return false;
    engine::Debug::LogError(engine::Format("Unmaintained stage type({0})", type));
    return false;
}

std::vector<StageDropInfo> StageDB::GetSceneDropInfo(int32_t stageID) const {
    ZY_HOTFIX_R("StageDB.GetSceneDropInfo", stageID);
    std::vector<StageDropInfo> list;
    const MainMapQueryTable* table = QueryDB::MainMap();
    const ZyMainMapQueryRow* row = table ? table->GetDataByID(stageID) : nullptr;
    if (!row) return list;
    const StageCompleteData* record = GetCompleteStageData(stageID);
    if (row->m_FirstPassGet != 0) {
        StageDropInfo e;
        e.m_ID = row->m_FirstPassGet;
        e.m_HaveItem = e.m_IsFirstPass = true;
        e.m_FirstPassAmount = row->m_FirstPassGetNum;
        e.m_IsFirstPassGet = record && (record->IsComplete() || record->IsReward());
        list.push_back(e);
    }
    if (row->m_FirstPassGet2 != 0) {
        StageDropInfo e;
        e.m_ID = row->m_FirstPassGet2;
        e.m_HaveItem = e.m_IsFirstPass = true;
        e.m_FirstPassAmount = row->m_FirstPassGetNum2;
        e.m_IsFirstPassGet = record && record->IsComplete();  // the reward flag does not count here
        list.push_back(e);
    }
    if (row->m_FirstPass3StarGet != 0) {
        StageDropInfo e;
        e.m_ID = row->m_FirstPass3StarGet;
        e.m_HaveItem = e.m_Is3Star = true;
        e.m_First3StarPassAmount = row->m_FirstPass3StarGetNum;
        // The claimed flag is shared with the first-pass rewards, but here it comes from the set
        // of claimed stages and is not worked out from the best score.
        e.m_IsFirstPassGet = HasGotFirstTime3Star(stageID);
        list.push_back(e);
    }
    const DropQueryTable* drops = QueryDB::Drop();
    const DropQueryRow* drop = drops ? drops->GetDataByID(row->m_GetItem) : nullptr;
    // Without a drop row the one-time rewards collected so far are still returned.
    if (!drop) return list;
    for (const DropData& d : drop->m_ExtDrop) {
        if (d.m_ID == 0) continue;
        StageDropInfo e;
        e.m_ID = d.m_ID;
        e.m_HaveItem = e.m_IsExtra = true;
        list.push_back(e);
    }
    // These follow the extra drops and carry no flag beyond m_HaveItem; an item found in both
    // lists appears twice.
    for (const DropData& d : drop->m_Scrop1Drop) {
        if (d.m_ID == 0) continue;
        StageDropInfo e;
        e.m_ID = d.m_ID;
        e.m_HaveItem = true;
        list.push_back(e);
    }
    return list;
}

std::string StageDB::GetMainStageLogInfo(int32_t stageID) {
    ZY_HOTFIX_SR("StageDB.GetMainStageLogInfo", stageID);
    const MainMapQueryTable* table = QueryDB::MainMap();
    const ZyMainMapQueryRow* row = table ? table->GetDataByID(stageID) : nullptr;
    if (!row || !row->IsMainStage()) return {};
    std::string name;
    if (row->m_Chapter == 0) {
        name = Util::GetTextIndex(ETextIndex::eTI_2021_Chapter0);
    } else if (const CharQueryTable* chars = QueryDB::Char()) {
        // A lead that cannot be found leaves the name empty, and the label then starts with the
        // space before the chapter number.
        if (const ZyCharQueryRow* c = chars->GetDataByGroupID(ECharType::ECT_Man, row->GetActorType())) name = c->m_Name;
    }
    return engine::Format("{0} {1}-{2}", name, row->m_Chapter, row->m_Stage);
}
