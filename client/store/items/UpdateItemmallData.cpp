/*
 * Applies script messages about the item mall to the mall store. The handler maps the operation to
 * a clear, to a reader run over the listed records, or to a direct report. Readers copy a record
 * into a C++ object first and then look up the store, so a record that arrives while the store
 * root is not valid is read and discarded. Catalogue changes are stored without a refresh, while
 * sold-out records, buy rights and one of the two draw result operations refresh the UI once the
 * table is released.
 */
#include "client/store/items/UpdateItemmallData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateItemmallOP;

namespace {

// Null while the store root is not valid, so callers must test the result. It is looked up again
// for each record and not kept between them.
ItemmallDB* Mall() { return DB::IsValid() ? DB::Itemmall() : nullptr; }

// A price unit travels as an unsigned number; its 32 bits are the currency (-1: none).
ECurrencyType PriceUnit(const LuaHelper::Record& r, const char* field) {
    // The step through int32_t brings back the sign: 4294967295 on the wire becomes -1, while
    // small values such as 3 stay the same.
    return static_cast<ECurrencyType>(static_cast<int32_t>(r.Get<uint32_t>(field)));
}

}  // namespace

void UpdateItemmallData::OnUpdateItemmallData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.OnUpdateItemmallData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "ItemmallInfo");
    switch (static_cast<EUpdateItemmallOP>(op)) {
        case EUpdateItemmallOP::eUIOP_ClearIAP:
            // Clearing is an operation of its own. The update operations that fill the catalogues
            // do not clear, so a full replacement needs the clear message to come first.
            if (ItemmallDB* mall = Mall()) mall->ClearIapData();
            break;
        case EUpdateItemmallOP::eUIOP_UpdateIAP:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetIapData);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateIAPTimeVer:
        case EUpdateItemmallOP::eUIOP_UpdateShelveTimeVer:
        case EUpdateItemmallOP::eUIOP_UpdateGachaTimeVer:
            break;  // the time versions stay as they are
        case EUpdateItemmallOP::eUIOP_ClearShelve:
            if (ItemmallDB* mall = Mall()) mall->ClearShelvesData();
            break;
        case EUpdateItemmallOP::eUIOP_UpdateShelve:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetShelveData);
            break;
        case EUpdateItemmallOP::eUIOP_ClearGacha:
            if (ItemmallDB* mall = Mall()) mall->GachaDataClear();
            break;
        case EUpdateItemmallOP::eUIOP_UpdateGacha:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetGachaData);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateSoldOut:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetSoldOutData);
            guard.ClearLuaState();
            // Sold-out changes refresh both the mall and the main menu package. Removing a
            // sold-out record refreshes just the former, and a buy right just the latter.
            UIManager::OnRefresh(ERefresh::eER_Itemmall, nullptr);
            UIManager::OnRefresh(ERefresh::eER_MainMenuItemmallPackage, nullptr);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateSubscribe:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetSubscribeData);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateGachaResult:
            // Results are appended one by one, so the list is emptied first; otherwise the items
            // of an earlier draw would still be in it when the refresh goes out.
            if (ItemmallDB* mall = Mall()) mall->ClearGachaResultItems();
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetGachaResult);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_UpdateGachaItem, nullptr);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateGachaItem:
            // Fills the same result list as eUIOP_UpdateGachaResult and so clears it as well, but
            // sends no refresh.
            if (ItemmallDB* mall = Mall()) mall->ClearGachaResultItems();
            (void)LuaHelper::GetValue<int32_t>(L, "GoodsType");  // read, not used
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetGachaResult);
            break;
        case EUpdateItemmallOP::eUIOP_RemoveSoldOut:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetRemoveSoldOut);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_Itemmall, nullptr);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateBuyRight:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetBuyRight);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_MainMenuItemmallPackage, nullptr);
            break;
        case EUpdateItemmallOP::eUIOP_NotifySpentCredit: {
            // These fields sit on the message table itself and not in a list. Both are copied
            // before the table is released, and the report then works from the copies. No store is
            // involved.
            const int32_t cost = LuaHelper::GetValue<int32_t>(L, "CostGem");
            const int32_t goodsID = LuaHelper::GetValue<int32_t>(L, "GoodsID");
            guard.ClearLuaState();
            QmSDKLog::API_EventLog_SpentCredits(cost, "", std::to_string(goodsID));
            break;
        }
        case EUpdateItemmallOP::eUIOP_NotifySubscribeContent:
            (void)LuaHelper::GetValue<int32_t>(L, "GoodsID");  // read; nothing changes
            break;
        default:
            // The enum has no 9 or 10, so those numbers arrive here along with any above 18. They
            // are logged and change nothing.
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            break;
    }
}

// Copies one product record into a new object without touching the store, so it works whether or
// not the store root is valid. GetIapData does the filing.
std::shared_ptr<SIAPItemInfo> UpdateItemmallData::ReadIapData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemmallData.ReadIapData", L);
    const LuaHelper::Record r(L);
    auto d = std::make_shared<SIAPItemInfo>();
    d->m_nId = r.Get<uint32_t>("GoodsID");
    d->m_nPlatform_id = static_cast<EPlatform>(r.Get<int32_t>("Platform"));
    // Keeps the low 16 bits, so 65535 is the largest group that comes through unchanged.
    d->m_nGoods_group = static_cast<uint16_t>(r.Get<uint32_t>("GoodsGroup"));
    d->m_nGoods_num = r.Get<uint32_t>("GoodsAmount");
    d->m_nFreeGoods_num = r.Get<uint32_t>("GiftsAmount");
    d->m_nCurrency = r.Get<std::string>("Currency");
    d->m_nPrice = r.Get<float>("Price");
    d->m_nGachaID = r.Get<uint32_t>("GachaID");
    d->m_nRecharge_exp = r.Get<uint32_t>("RechargeExp");
    return d;
}

// Copies one shelf record into a new object, field by field and without touching the store.
// Numbered script fields count from 1 and array slots from 0, so "GoodsIcon1" goes to m_kImage[0]
// and "GoodsIcon5" to m_kImage[4].
std::shared_ptr<SShelvesInfoData> UpdateItemmallData::ReadShelveData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemmallData.ReadShelveData", L);
    const LuaHelper::Record r(L);
    // The order of names in these tables decides the slot each value lands in. The loops below use
    // fixed bounds of 4 and 5, so a table and its loop must change together.
    static const char* const kSellRecords[] = {"SellRecord1", "SellRecord2", "SellRecord3", "SellRecord4"};
    static const char* const kIcons[] = {"GoodsIcon1", "GoodsIcon2", "GoodsIcon3", "GoodsIcon4", "GoodsIcon5"};
    static const char* const kIndexes[] = {"Index1", "Index2", "Index3", "Index4"};
    static const char* const kOnSale[] = {"OnSalePrice1", "OnSalePrice2", "OnSalePrice3", "OnSalePrice4", "OnSalePrice5"};
    auto d = std::make_shared<SShelvesInfoData>();
    d->m_nGoods_id = r.Get<uint32_t>("GoodsID");
    for (size_t i = 0; i < 4; ++i) d->m_nConsumptionRecord[i] = r.Get<uint32_t>(kSellRecords[i]);
    d->m_kGoodsName = r.Get<std::string>("GoodsName");
    d->m_kGoodsText = r.Get<std::string>("GoodsMsg");
    for (size_t i = 0; i < 5; ++i) d->m_kImage[i] = r.Get<std::string>(kIcons[i]);
    d->m_nCountry_group = r.Get<uint32_t>("CountryGroup");
    d->m_kCountry = r.Get<std::string>("Country");
    // The enum fields are plain casts of the number sent. A value without an enumerator is kept as
    // it is, so code that switches on one needs a default.
    d->m_nGoods_Class = static_cast<EShelvesGoodsClass>(r.Get<int32_t>("GoodsClass"));
    d->m_nGoods_Class_Value = r.Get<uint32_t>("GoodsDetailType");
    d->m_nGoods_Class_Value2 = r.Get<uint32_t>("GoodsDetailType2");
    d->m_nGoods_index = r.Get<uint32_t>("ShowOrder");
    // Read as unsigned and then made signed, as with the price units: 4294967295 becomes -1.
    // ReadIapData reads its "Platform" as signed directly.
    d->m_nPlatform_id = static_cast<EPlatform>(static_cast<int32_t>(r.Get<uint32_t>("Platform")));
    d->m_nGoods_group = r.Get<uint32_t>("GoodsGroup");
    d->m_nGoods_Type = static_cast<EShelvesGoodsType>(r.Get<int32_t>("GoodsType"));
    for (size_t i = 0; i < 4; ++i) d->m_kGoods_Type_Value[i] = r.Get<uint32_t>(kIndexes[i]);
    d->m_nGoods_Num = r.Get<uint32_t>("GoodsAmount");
    // Both units go through PriceUnit, so either slot can hold -1 for no currency.
    d->m_nGoods_PriceUnit[0] = PriceUnit(r, "CurrencyType1");
    d->m_nGoods_PriceUnit[1] = PriceUnit(r, "CurrencyType2");
    d->m_nPrice = r.Get<uint32_t>("Price");
    for (size_t i = 0; i < 5; ++i) d->m_nOnSale_Price[i] = r.Get<uint32_t>(kOnSale[i]);
    // This pair is kept apart from "ShelveBeginTime" and "ShelveEndTime" further down. The two
    // ranges are stored independently, with no adjustment of one to the other.
    d->m_nOnSaleTimeBegin = r.Get<uint32_t>("OnSaleBeginTime");
    d->m_nOnSaleTimeEnd = r.Get<uint32_t>("OnSaleEndTime");
    // The first digit of a price field ties it to the roll count with that number, and the second
    // picks the slot: "GachaPrice2_1" belongs to m_nRoll_count2 and goes to m_nPoint2[0].
    d->m_nRoll_count1 = r.Get<uint32_t>("GachaCount1");
    d->m_nPoint1[0] = r.Get<uint32_t>("GachaPrice1_1");
    d->m_nPoint1[1] = r.Get<uint32_t>("GachaPrice1_2");
    d->m_nRoll_count2 = r.Get<uint32_t>("GachaCount2");
    d->m_nPoint2[0] = r.Get<uint32_t>("GachaPrice2_1");
    d->m_nPoint2[1] = r.Get<uint32_t>("GachaPrice2_2");
    d->m_nFreeGachaTime = r.Get<uint32_t>("FreeGachaCD");
    d->m_nSell = r.Get<int16_t>("OnShelve");
    d->m_nSellTimeBegin = r.Get<uint32_t>("ShelveBeginTime");
    d->m_nSellTimeEnd = r.Get<uint32_t>("ShelveEndTime");
    d->m_nLimitedType = static_cast<EShelvesLimitedType>(r.Get<int32_t>("ShelveLimitType"));
    d->m_nLimitedVariable = r.Get<uint16_t>("LimitAmount");
    d->m_nVIP = r.Get<int16_t>("VIP");
    d->m_nExistTime = r.Get<int32_t>("ExistTime");
    d->m_nTipTextType = static_cast<EShelvesGoodsTipType>(r.Get<int32_t>("TagType"));
    d->m_nEndMail = r.Get<int32_t>("EndMail");
    d->m_kMainMenuIcon = r.Get<std::string>("MainMenuIcon");
    d->m_nPackageCondition = static_cast<EWelfarePackageType>(r.Get<int32_t>("PackageCondition"));
    d->m_nPackageParam = r.Get<int32_t>("PackageParam");
    return d;
}

// Returns the entry by value, unlike the two readers above, which return shared objects. Numbers
// are copied as sent, and the store is not touched.
GachaInfoData UpdateItemmallData::ReadGachaData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemmallData.ReadGachaData", L);
    const LuaHelper::Record r(L);
    GachaInfoData d;
    d.m_GachaID = r.Get<uint32_t>("GachaID");
    d.m_Index = r.Get<uint32_t>("Index");
    d.m_GroupID = r.Get<uint32_t>("GroupID");
    d.m_GoodsID = r.Get<uint32_t>("GoodsID");
    d.m_DropProb = r.Get<uint32_t>("DropProb");
    d.m_DropAmount = r.Get<uint32_t>("DropAmount");
    d.m_AccumulateTimes = r.Get<uint32_t>("AccumulateTimes");
    d.m_CertainID = r.Get<uint32_t>("CertainID");
    d.m_AccumulateTimes2 = r.Get<uint32_t>("AccumulateTimes2");
    d.m_CertainID2 = r.Get<uint32_t>("CertainID2");
    d.m_ResetTarget = r.Get<uint32_t>("ResetTarget");
    d.m_ExclusiveID = r.Get<uint32_t>("ExclusiveID");
    return d;
}

void UpdateItemmallData::GetIapData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetIapData", L);
    auto product = ReadIapData(L);
    // The handler's reference is moved into the call. If there is no store, the product is freed
    // when this method returns.
    if (ItemmallDB* mall = Mall()) mall->SetIapData(std::move(product));
}

void UpdateItemmallData::GetShelveData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetShelveData", L);
    auto goods = ReadShelveData(L);
    if (ItemmallDB* mall = Mall()) mall->AddShelveData(std::move(goods));
}

void UpdateItemmallData::GetGachaData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetGachaData", L);
    const GachaInfoData entry = ReadGachaData(L);
    // The gacha and group IDs are passed as separate arguments next to the entry that also holds
    // them. Both come from the same record, so they agree.
    if (ItemmallDB* mall = Mall()) mall->AddGachaData(entry.m_GachaID, entry.m_GroupID, entry);
}

void UpdateItemmallData::GetSoldOutData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetSoldOutData", L);
    auto record = std::make_shared<SShelvesSoldOutData>();
    record->m_nId = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    record->m_nPurchasesResetTime = LuaHelper::GetValue<uint32_t>(L, "PurchaseResetTime");
    record->m_nPurchasesTimes = LuaHelper::GetValue<uint32_t>(L, "PurchaseTimes");
    record->m_nFreePurchasesCoolDown = LuaHelper::GetValue<uint32_t>(L, "FreePurchaseCD");
    ItemmallDB* mall = Mall();
    if (!mall) return;
    // The ID is copied out first because the move on the next line leaves the record pointer null.
    const uint32_t id = record->m_nId;
    mall->SetShelvesSoldData(std::move(record));
    // Runs after the new record has been handed over, so an update that looks at the sold-out data
    // can find the current purchase count. Keep this order.
    mall->PayBuyTimesUpdate(id);
}

// The goods and gacha IDs are read as signed numbers here, while the catalogue readers above read
// theirs as unsigned.
void UpdateItemmallData::GetSubscribeData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetSubscribeData", L);
    SubscribeData d;
    d.m_GoodsID = LuaHelper::GetValue<int32_t>(L, "GoodsID");
    d.m_GoodsType = static_cast<EShelvesGoodsType>(LuaHelper::GetValue<int32_t>(L, "GoodsType"));
    d.m_GachaID = LuaHelper::GetValue<int32_t>(L, "GachaID");
    d.m_DailyGet = LuaHelper::GetValue<bool>(L, "DailyGet");
    d.m_DailyResetTime = LuaHelper::GetValue<int32_t>(L, "DailyResetTime");
    d.m_ExpireTime = LuaHelper::GetValue<int32_t>(L, "ExpireTime");
    if (ItemmallDB* mall = Mall()) mall->SetSubscription(d);
}

void UpdateItemmallData::GetGachaResult(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetGachaResult", L);
    const int32_t itemID = LuaHelper::GetValue<int32_t>(L, "ItemID");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    // Adds one result per record and merges nothing here, so an item listed twice is added twice.
    // Emptying the list is left to the handler, which does it before the first record.
    if (ItemmallDB* mall = Mall()) mall->AddGachaResultItem(GachaResultData(itemID, amount));
}

void UpdateItemmallData::GetRemoveSoldOut(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetRemoveSoldOut", L);
    const uint32_t goodsID = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    // The record carries just the goods ID, which is all the store needs to find what to remove.
    if (ItemmallDB* mall = Mall()) mall->RemoveShelvesSoldOutData(goodsID);
}

void UpdateItemmallData::GetBuyRight(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetBuyRight", L);
    const uint32_t goodsID = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    const int32_t endTime = LuaHelper::GetValue<int32_t>(L, "EndTime");
    ItemmallDB* mall = Mall();
    // Leaves before the poll is touched: without a store no right was added, so there is nothing
    // new to watch.
    if (!mall) return;
    // The right is filed before the poll restarts, so the restarted poll can already take it into
    // account. A message with three rights restarts it three times.
    mall->AddBuyRight(goodsID, endTime);
    // Each buy right restarts the poll that lasts while some buy right runs.
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_LimitPackage, 0, nullptr);
}

// The handler has a case for each enumerator, so its error path gets here with other numbers, and
// 9 gives "9". A new operation needs an entry both here and in the handler; without the first it
// is named by its number, without the second it is logged and ignored.
std::string UpdateItemmallData::OperatorName(int32_t op) {
    ZY_HOTFIX_SR("UpdateItemmallData.OperatorName", op);
    switch (static_cast<EUpdateItemmallOP>(op)) {
        case EUpdateItemmallOP::eUIOP_ClearIAP: return "eUIOP_ClearIAP";
        case EUpdateItemmallOP::eUIOP_UpdateIAP: return "eUIOP_UpdateIAP";
        case EUpdateItemmallOP::eUIOP_UpdateIAPTimeVer: return "eUIOP_UpdateIAPTimeVer";
        case EUpdateItemmallOP::eUIOP_ClearShelve: return "eUIOP_ClearShelve";
        case EUpdateItemmallOP::eUIOP_UpdateShelve: return "eUIOP_UpdateShelve";
        case EUpdateItemmallOP::eUIOP_UpdateShelveTimeVer: return "eUIOP_UpdateShelveTimeVer";
        case EUpdateItemmallOP::eUIOP_ClearGacha: return "eUIOP_ClearGacha";
        case EUpdateItemmallOP::eUIOP_UpdateGacha: return "eUIOP_UpdateGacha";
        case EUpdateItemmallOP::eUIOP_UpdateGachaTimeVer: return "eUIOP_UpdateGachaTimeVer";
        case EUpdateItemmallOP::eUIOP_UpdateSoldOut: return "eUIOP_UpdateSoldOut";
        case EUpdateItemmallOP::eUIOP_UpdateSubscribe: return "eUIOP_UpdateSubscribe";
        case EUpdateItemmallOP::eUIOP_UpdateGachaResult: return "eUIOP_UpdateGachaResult";
        case EUpdateItemmallOP::eUIOP_UpdateGachaItem: return "eUIOP_UpdateGachaItem";
        case EUpdateItemmallOP::eUIOP_RemoveSoldOut: return "eUIOP_RemoveSoldOut";
        case EUpdateItemmallOP::eUIOP_UpdateBuyRight: return "eUIOP_UpdateBuyRight";
        case EUpdateItemmallOP::eUIOP_NotifySpentCredit: return "eUIOP_NotifySpentCredit";
        case EUpdateItemmallOP::eUIOP_NotifySubscribeContent: return "eUIOP_NotifySubscribeContent";
    }
    return std::to_string(op);
}
