/*
 * Connects the item stores to the slots through which the network flows, countdowns and local
 * cache reach them. Register hands over handlers and small lambdas and touches no store itself.
 * Each lambda looks the store up when it is called, so registration may come before the stores
 * exist, and a call without them yields null, zero or nothing done. Welfare tables are described
 * by member pointers, so one template serves all of them.
 */
#include "client/common/EnumValues.h"
#include "client/store/items/ItemServices.h"
#include "client/store/items/UpdateRewardBuffData.h"

#include "client/net/FlowHandlers.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/UpdateGachaCounterData.h"
#include "client/store/items/UpdateGiftData.h"
#include "client/store/items/UpdateItemData.h"
#include "client/store/items/UpdateRecommendActivityData.h"
#include "client/store/items/UpdateWelfareEventData.h"
#include "client/store/items/UpdateWelfareTaskData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/core/LocalCache.h"
#include "engine/core/HotPatch.h"

namespace {

// Turns a slot position into its record. Null covers both a missing store and a position outside
// the list, such as the -1 that PartUsingLoc holds while nothing runs, so callers need a single
// check.
PartItemData* PartAt(int32_t index) {
    if (!DB::IsValid()) return nullptr;
    auto& parts = DB::Item()->PartItems();
    if (index < 0 || index >= static_cast<int32_t>(parts.size())) return nullptr;
    return parts[static_cast<size_t>(index)].get();
}

// Asked anew on each call and never kept, because the store may not exist yet when the tables are
// registered.
WelfareDB* Welfare() { return DB::IsValid() ? DB::Welfare() : nullptr; }

// One welfare kind's device file: its by-id rows, read back whole, then its index rebuilt.
template <class Row>
void RegisterWelfareTable(ZyType::EDataSyncType kind, WelfareDB::QueryById<Row> WelfareDB::*rows,
                          void (WelfareDB::*reload)(), void (WelfareDB::*clear)()) {
    // The lambdas copy the member pointers, not a store pointer, so they stay usable after this
    // function returns.
    LocalCache::CacheTable table;
    // Without a store nothing is written and the save counts as failed.
    table.Save = [rows](const std::string& fileName) {
        WelfareDB* w = Welfare();
        return w && LocalCache::Save(fileName, w->*rows);
    };
    // Fills only the by-id rows; the index over them is stale until Reload has run. Without a
    // store the file is reported as missing.
    table.Read = [rows](const std::string& fileName) {
        WelfareDB* w = Welfare();
        return w ? LocalCache::Read(fileName, w->*rows) : LocalCache::EReadResult::eRR_Missing;
    };
    // Must follow a successful Read, since it rebuilds what the by-id rows alone do not hold.
    table.Reload = [reload] {
        if (WelfareDB* w = Welfare()) (w->*reload)();
    };
    table.Clear = [clear] {
        if (WelfareDB* w = Welfare()) (w->*clear)();
    };
    LocalCache::RegisterTable(kind, std::move(table));
}

// Rows, reload and clear on one line must belong to the same kind. The compiler does not check
// this: the reload and clear functions share one signature, so a mixed-up pair would build and
// then rebuild or empty another kind's data.
void RegisterWelfareTables() {
    using ZyType::EDataSyncType;
    RegisterWelfareTable(EDataSyncType::eDST_LuckyTree, &WelfareDB::AllLuckyTreeQueryInfo, &WelfareDB::ReloadLuckyTree,
                         &WelfareDB::ClearLuckyTreeData);
    RegisterWelfareTable(EDataSyncType::eDST_Bookmark, &WelfareDB::AllBookmarkQueryInfo, &WelfareDB::ReloadBookmark,
                         &WelfareDB::ClearBookmarkQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_Step, &WelfareDB::AllStepQueryInfo, &WelfareDB::ReloadStep,
                         &WelfareDB::ClearStepQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_RewardBuff, &WelfareDB::AllRewardBuffQueryInfo,
                         &WelfareDB::ReloadRewardBuff, &WelfareDB::ClearRewardBuffQueryData);
    // Only the fund rows go through this table. What the player bought or took is kept in FundDB
    // and is not part of it.
    RegisterWelfareTable(EDataSyncType::eDST_Fund, &WelfareDB::AllFundQueryInfo, &WelfareDB::ReloadFund,
                         &WelfareDB::ClearFundQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_Pass, &WelfareDB::AllPassQueryInfo, &WelfareDB::ReloadPass,
                         &WelfareDB::ClearPassQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_Exchange, &WelfareDB::AllExchangeQueryInfo, &WelfareDB::ReloadExchange,
                         &WelfareDB::ClearExchangeQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_RecommendActivity, &WelfareDB::AllRecommendActivityQueryInfo,
                         &WelfareDB::ReloadRecommendActivity, &WelfareDB::ClearRecommendActivityQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_OnlineReward, &WelfareDB::AllOnlineRewardQueryInfo,
                         &WelfareDB::ReloadOnlineReward, &WelfareDB::ClearOnlineRewardQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_PuzzleGacha, &WelfareDB::AllPuzzleGachaQueryInfo,
                         &WelfareDB::ReloadPuzzleGacha, &WelfareDB::ClearPuzzleGachaQueryData);
    RegisterWelfareTable(EDataSyncType::eDST_DailyDraw, &WelfareDB::AllDailyDrawQueryInfo, &WelfareDB::ReloadDailyDraw,
                         &WelfareDB::ClearDailyDrawQueryData);
}

}  // namespace

void ItemServices::Register() {
    ZY_HOTFIX_S("ItemServices.Register");
    // Each handler is filled together with the values of its own operation enum. When adding a
    // flow, take the slot, the handler and the enum from the same flow.
    ItemFlowHandlers::UpdateItemData_OnUpdateItemData.Fill(
        &UpdateItemData::OnUpdateItemData, EnumValues<ZyNetwork::EUpdateItemOP>());
    ItemFlowHandlers::UpdateGiftData_OnUpdateGiftData.Fill(
        &UpdateGiftData::OnUpdateGiftData, EnumValues<ZyNetwork::EUpdateGiftOP>());
    ItemFlowHandlers::UpdateGachaCounterData_OnUpdateGachaCounterData.Fill(
        &UpdateGachaCounterData::OnUpdateGachaCounterData, EnumValues<ZyNetwork::EUpdateGachaCounterOP>());
    ItemFlowHandlers::UpdateWelfareData_OnUpdateWelfareData.Fill(
        &UpdateWelfareData::OnUpdateWelfareData, EnumValues<ZyNetwork::EUpdateWelfareOP>());
    ItemFlowHandlers::UpdateBookmarkData_OnUpdateBookmarkData.Fill(
        &UpdateBookmarkData::OnUpdateBookmarkData, EnumValues<ZyNetwork::EUpdateBookmarkOP>());
    ItemFlowHandlers::UpdateStepData_OnUpdateStepData.Fill(
        &UpdateStepData::OnUpdateStepData, EnumValues<ZyNetwork::EUpdateStepOP>());
    ItemFlowHandlers::UpdateLuckyTreeData_OnUpdateLuckyTreeData.Fill(
        &UpdateLuckyTreeData::OnUpdateLuckyTreeData, EnumValues<ZyNetwork::EUpdateLuckyTreeOP>());
    ItemFlowHandlers::UpdateRecommendActivityData_OnUpdateRecommendActivityData.Fill(
        &UpdateRecommendActivityData::OnUpdateRecommendActivityData,
        EnumValues<ZyNetwork::EUpdateRecommendActivityOP>());
    ItemFlowHandlers::UpdateOnlineRewardData_OnUpdateOnlineRewardData.Fill(
        &UpdateOnlineRewardData::OnUpdateOnlineRewardData, EnumValues<ZyNetwork::EUpdateOnlineRewardOP>());
    ItemFlowHandlers::UpdateDailyDrawData_OnUpdateDailyDrawData.Fill(
        &UpdateDailyDrawData::OnUpdateDailyDrawData, EnumValues<ZyNetwork::EUpdateDailyDrawOP>());
    ItemFlowHandlers::UpdateRewardBuffData_OnUpdateRewardBuffData.Fill(
        &UpdateRewardBuffData::OnUpdateRewardBuffData, EnumValues<EUpdateRewardBuffOP>());

    // Gives the address of the store's own field, so the caller's writes change the position that
    // UseNextLocPartItem reads. Check for null on each use.
    ItemDBService::PartUsingLoc.Fill([]() -> int32_t* { return DB::IsValid() ? &DB::Item()->PartUsingLoc : nullptr; });
    // A missing store counts as an empty list, so a loop over the slots simply does not run.
    ItemDBService::PartItemCount.Fill(
        [] { return DB::IsValid() ? static_cast<int32_t>(DB::Item()->PartItems().size()) : 0; });
    // Hands out the address of the slot's remaining display time for direct updating. The address
    // dies with the slot, so it must not be kept across ClearPartItem.
    ItemDBService::PartItemShowCDTime.Fill([](int32_t index) -> int32_t* {
        PartItemData* part = PartAt(index);
        return part ? &part->m_ShowCDTime : nullptr;
    });
    // Marks the slot only; moving on to the next one is a separate call to UseNextLocPartItem. An
    // index out of range is ignored.
    ItemDBService::FinishPartItem.Fill([](int32_t index) {
        if (PartItemData* part = PartAt(index)) part->m_ItemState = EPartType::ePT_Finish;
    });
    ItemDBService::UseNextLocPartItem.Fill([] {
        if (DB::IsValid()) DB::Item()->UseNextLocPartItem();
    });

    // Like the training position, this is the live field and not a copy, so a countdown can lower
    // it in place.
    WelfareDBService::OnlineRewardCountDown.Fill([]() -> int32_t* {
        WelfareDB* w = Welfare();
        return w ? &w->OnlineRewardCountDown : nullptr;
    });
    // Only describes the tables to the cache; no file is read or written at this point.
    RegisterWelfareTables();
    RegisterItemmall();
}
