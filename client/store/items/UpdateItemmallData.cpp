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

ItemmallDB* Mall() { return DB::IsValid() ? DB::Itemmall() : nullptr; }

// A price unit travels as an unsigned number; its 32 bits are the currency (-1: none).
ECurrencyType PriceUnit(lua_State* L, const char* field) {
    return static_cast<ECurrencyType>(static_cast<int32_t>(LuaHelper::GetValue<uint32_t>(L, field)));
}

}  // namespace

void UpdateItemmallData::OnUpdateItemmallData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.OnUpdateItemmallData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "ItemmallInfo");
    switch (static_cast<EUpdateItemmallOP>(op)) {
        case EUpdateItemmallOP::eUIOP_ClearIAP:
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
            UIManager::OnRefresh(ERefresh::eER_Itemmall, nullptr);
            UIManager::OnRefresh(ERefresh::eER_MainMenuItemmallPackage, nullptr);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateSubscribe:
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetSubscribeData);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateGachaResult:
            if (ItemmallDB* mall = Mall()) mall->ClearGachaResultItems();
            LuaHelper::GetListFields(L, &UpdateItemmallData::GetGachaResult);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_UpdateGachaItem, nullptr);
            break;
        case EUpdateItemmallOP::eUIOP_UpdateGachaItem:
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
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            break;
    }
}

std::shared_ptr<SIAPItemInfo> UpdateItemmallData::ReadIapData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemmallData.ReadIapData", L);
    auto d = std::make_shared<SIAPItemInfo>();
    d->m_nId = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    d->m_nPlatform_id = static_cast<EPlatform>(LuaHelper::GetValue<int32_t>(L, "Platform"));
    d->m_nGoods_group = static_cast<uint16_t>(LuaHelper::GetValue<uint32_t>(L, "GoodsGroup"));
    d->m_nGoods_num = LuaHelper::GetValue<uint32_t>(L, "GoodsAmount");
    d->m_nFreeGoods_num = LuaHelper::GetValue<uint32_t>(L, "GiftsAmount");
    d->m_nCurrency = LuaHelper::GetValue<std::string>(L, "Currency");
    d->m_nPrice = LuaHelper::GetValue<float>(L, "Price");
    d->m_nGachaID = LuaHelper::GetValue<uint32_t>(L, "GachaID");
    d->m_nRecharge_exp = LuaHelper::GetValue<uint32_t>(L, "RechargeExp");
    return d;
}

std::shared_ptr<SShelvesInfoData> UpdateItemmallData::ReadShelveData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemmallData.ReadShelveData", L);
    static const char* const kSellRecords[] = {"SellRecord1", "SellRecord2", "SellRecord3", "SellRecord4"};
    static const char* const kIcons[] = {"GoodsIcon1", "GoodsIcon2", "GoodsIcon3", "GoodsIcon4", "GoodsIcon5"};
    static const char* const kIndexes[] = {"Index1", "Index2", "Index3", "Index4"};
    static const char* const kOnSale[] = {"OnSalePrice1", "OnSalePrice2", "OnSalePrice3", "OnSalePrice4", "OnSalePrice5"};
    auto d = std::make_shared<SShelvesInfoData>();
    d->m_nGoods_id = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    for (size_t i = 0; i < 4; ++i) d->m_nConsumptionRecord[i] = LuaHelper::GetValue<uint32_t>(L, kSellRecords[i]);
    d->m_kGoodsName = LuaHelper::GetValue<std::string>(L, "GoodsName");
    d->m_kGoodsText = LuaHelper::GetValue<std::string>(L, "GoodsMsg");
    for (size_t i = 0; i < 5; ++i) d->m_kImage[i] = LuaHelper::GetValue<std::string>(L, kIcons[i]);
    d->m_nCountry_group = LuaHelper::GetValue<uint32_t>(L, "CountryGroup");
    d->m_kCountry = LuaHelper::GetValue<std::string>(L, "Country");
    d->m_nGoods_Class = static_cast<EShelvesGoodsClass>(LuaHelper::GetValue<int32_t>(L, "GoodsClass"));
    d->m_nGoods_Class_Value = LuaHelper::GetValue<uint32_t>(L, "GoodsDetailType");
    d->m_nGoods_Class_Value2 = LuaHelper::GetValue<uint32_t>(L, "GoodsDetailType2");
    d->m_nGoods_index = LuaHelper::GetValue<uint32_t>(L, "ShowOrder");
    d->m_nPlatform_id = static_cast<EPlatform>(static_cast<int32_t>(LuaHelper::GetValue<uint32_t>(L, "Platform")));
    d->m_nGoods_group = LuaHelper::GetValue<uint32_t>(L, "GoodsGroup");
    d->m_nGoods_Type = static_cast<EShelvesGoodsType>(LuaHelper::GetValue<int32_t>(L, "GoodsType"));
    for (size_t i = 0; i < 4; ++i) d->m_kGoods_Type_Value[i] = LuaHelper::GetValue<uint32_t>(L, kIndexes[i]);
    d->m_nGoods_Num = LuaHelper::GetValue<uint32_t>(L, "GoodsAmount");
    d->m_nGoods_PriceUnit[0] = PriceUnit(L, "CurrencyType1");
    d->m_nGoods_PriceUnit[1] = PriceUnit(L, "CurrencyType2");
    d->m_nPrice = LuaHelper::GetValue<uint32_t>(L, "Price");
    for (size_t i = 0; i < 5; ++i) d->m_nOnSale_Price[i] = LuaHelper::GetValue<uint32_t>(L, kOnSale[i]);
    d->m_nOnSaleTimeBegin = LuaHelper::GetValue<uint32_t>(L, "OnSaleBeginTime");
    d->m_nOnSaleTimeEnd = LuaHelper::GetValue<uint32_t>(L, "OnSaleEndTime");
    d->m_nRoll_count1 = LuaHelper::GetValue<uint32_t>(L, "GachaCount1");
    d->m_nPoint1[0] = LuaHelper::GetValue<uint32_t>(L, "GachaPrice1_1");
    d->m_nPoint1[1] = LuaHelper::GetValue<uint32_t>(L, "GachaPrice1_2");
    d->m_nRoll_count2 = LuaHelper::GetValue<uint32_t>(L, "GachaCount2");
    d->m_nPoint2[0] = LuaHelper::GetValue<uint32_t>(L, "GachaPrice2_1");
    d->m_nPoint2[1] = LuaHelper::GetValue<uint32_t>(L, "GachaPrice2_2");
    d->m_nFreeGachaTime = LuaHelper::GetValue<uint32_t>(L, "FreeGachaCD");
    d->m_nSell = LuaHelper::GetValue<int16_t>(L, "OnShelve");
    d->m_nSellTimeBegin = LuaHelper::GetValue<uint32_t>(L, "ShelveBeginTime");
    d->m_nSellTimeEnd = LuaHelper::GetValue<uint32_t>(L, "ShelveEndTime");
    d->m_nLimitedType = static_cast<EShelvesLimitedType>(LuaHelper::GetValue<int32_t>(L, "ShelveLimitType"));
    d->m_nLimitedVariable = LuaHelper::GetValue<uint16_t>(L, "LimitAmount");
    d->m_nVIP = LuaHelper::GetValue<int16_t>(L, "VIP");
    d->m_nExistTime = LuaHelper::GetValue<int32_t>(L, "ExistTime");
    d->m_nTipTextType = static_cast<EShelvesGoodsTipType>(LuaHelper::GetValue<int32_t>(L, "TagType"));
    d->m_nEndMail = LuaHelper::GetValue<int32_t>(L, "EndMail");
    d->m_kMainMenuIcon = LuaHelper::GetValue<std::string>(L, "MainMenuIcon");
    d->m_nPackageCondition = static_cast<EWelfarePackageType>(LuaHelper::GetValue<int32_t>(L, "PackageCondition"));
    d->m_nPackageParam = LuaHelper::GetValue<int32_t>(L, "PackageParam");
    return d;
}

GachaInfoData UpdateItemmallData::ReadGachaData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemmallData.ReadGachaData", L);
    GachaInfoData d;
    d.m_GachaID = LuaHelper::GetValue<uint32_t>(L, "GachaID");
    d.m_Index = LuaHelper::GetValue<uint32_t>(L, "Index");
    d.m_GroupID = LuaHelper::GetValue<uint32_t>(L, "GroupID");
    d.m_GoodsID = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    d.m_DropProb = LuaHelper::GetValue<uint32_t>(L, "DropProb");
    d.m_DropAmount = LuaHelper::GetValue<uint32_t>(L, "DropAmount");
    d.m_AccumulateTimes = LuaHelper::GetValue<uint32_t>(L, "AccumulateTimes");
    d.m_CertainID = LuaHelper::GetValue<uint32_t>(L, "CertainID");
    d.m_AccumulateTimes2 = LuaHelper::GetValue<uint32_t>(L, "AccumulateTimes2");
    d.m_CertainID2 = LuaHelper::GetValue<uint32_t>(L, "CertainID2");
    d.m_ResetTarget = LuaHelper::GetValue<uint32_t>(L, "ResetTarget");
    d.m_ExclusiveID = LuaHelper::GetValue<uint32_t>(L, "ExclusiveID");
    return d;
}

void UpdateItemmallData::GetIapData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetIapData", L);
    auto product = ReadIapData(L);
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
    const uint32_t id = record->m_nId;
    mall->SetShelvesSoldData(std::move(record));
    mall->PayBuyTimesUpdate(id);
}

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
    if (ItemmallDB* mall = Mall()) mall->AddGachaResultItem(GachaResultData(itemID, amount));
}

void UpdateItemmallData::GetRemoveSoldOut(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetRemoveSoldOut", L);
    const uint32_t goodsID = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    if (ItemmallDB* mall = Mall()) mall->RemoveShelvesSoldOutData(goodsID);
}

void UpdateItemmallData::GetBuyRight(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemmallData.GetBuyRight", L);
    const uint32_t goodsID = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    const int32_t endTime = LuaHelper::GetValue<int32_t>(L, "EndTime");
    ItemmallDB* mall = Mall();
    if (!mall) return;
    mall->AddBuyRight(goodsID, endTime);
    // Each buy right restarts the poll that lasts while some buy right runs.
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_LimitPackage, 0, nullptr);
}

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
