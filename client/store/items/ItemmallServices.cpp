/*
 * Connects the item mall store to the rest of the client by filling the network handlers and
 * service hooks and by registering its cached tables. RegisterItemmall does all of this in one
 * pass, and the hooks and table callbacks it installs run later. Each of them fetches the store
 * anew through Mall and falls back to a neutral result when there is none. The tables share one
 * helper, which builds their callbacks from pointers to members of the store.
 */
#include "client/common/EnumValues.h"
#include "client/net/FlowHandlers.h"
#include "client/net/NetServices.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/store/core/StoreServices.h"
#include "client/store/items/ItemServices.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/UpdateItemmallData.h"
#include "client/store/items/UpdateStoreData.h"
#include "client/store/items/UpdateWelfareOfferData.h"
#include "engine/core/HotPatch.h"

namespace {

// Looked up on every call and not kept, because the callbacks below outlive the moment of
// registration and may run while no store exists.
ItemmallDB* Mall() { return DB::IsValid() ? DB::Itemmall() : nullptr; }

// One item-mall member to and from its device file; Reload and Clear as given.
template <class Member>
void RegisterItemmallTable(ZyType::EDataSyncType kind, Member ItemmallDB::*member, void (ItemmallDB::*reload)(),
                           void (ItemmallDB::*clear)()) {
    LocalCache::CacheTable table;
    // Captures the pointer to member by value, not the address of the data. The callback therefore
    // works on whichever store is current when it runs.
    table.Save = [member](const std::string& fileName) {
        ItemmallDB* mall = Mall();
        // Without a store nothing is written and the save counts as failed.
        return mall && LocalCache::Save(fileName, mall->*member);
    };
    table.Read = [member](const std::string& fileName) {
        ItemmallDB* mall = Mall();
        // Without a store there is nowhere to read into, so the table is reported as missing and
        // the file is left alone.
        return mall ? LocalCache::Read(fileName, mall->*member) : LocalCache::EReadResult::eRR_Missing;
    };
    // A null reload or clear leaves that callback of the table unset.
    if (reload)
        table.Reload = [reload] {
            if (ItemmallDB* mall = Mall()) (mall->*reload)();
        };
    if (clear)
        table.Clear = [clear] {
            if (ItemmallDB* mall = Mall()) (mall->*clear)();
        };
    LocalCache::RegisterTable(kind, std::move(table));
}

}  // namespace

void ItemServices::RegisterItemmall() {
    ZY_HOTFIX_S("ItemServices.RegisterItemmall");
    ItemFlowHandlers::UpdateItemmallData_OnUpdateItemmallData.Fill(
        &UpdateItemmallData::OnUpdateItemmallData, EnumValues<ZyNetwork::EUpdateItemmallOP>());
    ItemFlowHandlers::UpdateStoreData_OnUpdateStoreData.Fill(
        &UpdateStoreData::OnUpdateStoreData, EnumValues<ZyNetwork::EUpdateStore>());
    ItemFlowHandlers::UpdateRechargeRewardData_OnUpdateRechargeRewardData.Fill(
        &UpdateRechargeRewardData::OnUpdateRechargeRewardData, EnumValues<ZyNetwork::EUpdateRechargeRewardOP>());
    ItemFlowHandlers::UpdateFundData_OnUpdateFundData.Fill(
        &UpdateFundData::OnUpdateFundData, EnumValues<ZyNetwork::EUpdateFundOP>());
    ItemFlowHandlers::UpdateExchangeActivityData_OnUpdateExchangeActivityData.Fill(
        &UpdateExchangeActivityData::OnUpdateExchangeActivityData, EnumValues<ZyNetwork::EUpdateExchangeActivityOP>());
    ItemFlowHandlers::UpdatePuzzleGachaData_OnUpdatePuzzleGachaData.Fill(
        &UpdatePuzzleGachaData::OnUpdatePuzzleGachaData, EnumValues<ZyNetwork::EUpdatePuzzleGachaOP>());

    // The service passes plain integers, so the id is cast to EPlatform here and back again in the
    // getter. Without a store the call has no effect.
    ItemmallService::SetPlatformID.Fill([](int32_t id) {
        if (ItemmallDB* mall = Mall()) mall->PlatformID = static_cast<EPlatform>(id);
    });
    ItemmallService::PlatformID.Fill([] {
        ItemmallDB* mall = Mall();
        return mall ? static_cast<int32_t>(mall->PlatformID) : 0;
    });
    // The lambda returns the string by value, so a caller holds no reference into the store.
    ItemmallService::Country.Fill([] {
        ItemmallDB* mall = Mall();
        return mall ? mall->Country : std::string();
    });
    ItemmallService::SetCountry.Fill([](const std::string& country) {
        if (ItemmallDB* mall = Mall()) mall->Country = country;
    });
    ItemmallService::StoreTimeVersion.Fill([] {
        ItemmallDB* mall = Mall();
        return mall ? mall->StoreTimeVersion() : 0u;
    });

    // Gives out the address of the store's own field, so a caller can read and change it in place.
    // It must handle null and should ask again instead of keeping the pointer.
    ItemmallDBService::RemainSellTime.Fill([]() -> double* {
        ItemmallDB* mall = Mall();
        return mall ? &mall->RemainSellTime : nullptr;
    });
    ItemmallDBService::GachaCoolDownTime.Fill([]() -> double* {
        ItemmallDB* mall = Mall();
        return mall ? &mall->GachaCoolDownTime : nullptr;
    });
    ItemmallDBService::HasLimitPackage.Fill([] {
        ItemmallDB* mall = Mall();
        return mall && mall->HasLimitPackage();
    });

    using ZyType::EDataSyncType;
    // The product catalogue and the pools stay in memory when the cache is dropped.
    RegisterItemmallTable(EDataSyncType::eDST_IAP, &ItemmallDB::AllIapPlatFormInfo, nullptr, nullptr);
    // Unlike the two tables passed with null, this one brings its own reload and clear steps.
    RegisterItemmallTable(EDataSyncType::eDST_Shelves, &ItemmallDB::AllShelvesInfo, &ItemmallDB::ReloadShelve,
                          &ItemmallDB::ClearShelvesData);
    RegisterItemmallTable(EDataSyncType::eDST_Gacha, &ItemmallDB::AllGachaInfo, nullptr, nullptr);
    // Only AllShopInfo goes to the file. ReloadShop rebuilds the sorted pages from it after a
    // read, and ClearShopData empties both together.
    RegisterItemmallTable(EDataSyncType::eDST_Store, &ItemmallDB::AllShopInfo, &ItemmallDB::ReloadShop,
                          &ItemmallDB::ClearShopData);
}
