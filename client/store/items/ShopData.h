#pragma once
// The records of the currency shops and the recharge milestones that the item
// mall store keeps beside its goods. Shop goods are written whole by the local
// cache ("Store"); the rest arrives after every login.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "client/tables/TableEnums.h"

class CacheWriter;
class CacheReader;

// One goods of a currency shop, as flow 36 sends it.
class ShopInfoData {
public:
    uint32_t m_nGoods_id = 0;
    std::array<uint32_t, 4> m_nConsumptionRecord{};  // stored, read by nothing
    std::string m_kGoodsName;
    std::string m_kGoodsText;
    std::array<std::string, 5> m_kImage;
    EShopGoodsClass m_nGoods_Class = EShopGoodsClass::eSGC_None;
    uint32_t m_nGoods_Class_Value = 0;
    uint32_t m_nGoods_index = 0;
    uint32_t m_nGoods_itemid = 0;
    uint32_t m_nGoods_Num = 0;
    std::array<ECurrencyType, 2> m_nGoods_PriceUnit{ECurrencyType::eCI_None, ECurrencyType::eCI_None};
    uint32_t m_nPrice = 0;
    uint32_t m_nOnSale_Price = 0;
    int16_t m_nSell = 0;  // 1: on the shelf
    uint32_t m_nSellTimeBegin = 0, m_nSellTimeEnd = 0;
    EShelvesLimitedType m_nLimitedType = EShelvesLimitedType::eELT_None;
    uint16_t m_nLimitedVariable = 0;
    EShopTipType m_nTipTextType = EShopTipType::eSTT_None;
};

// The player's purchases of one shop goods. The shop screens count it sold out
// when m_nLimitType is not eELT_None and the goods' limit minus m_nSoldItemCount is below 1.
struct SShopSoldOutData {
    uint32_t m_nGoodsID = 0;
    int32_t m_nSoldItemCount = 0;
    EShopGoodsClass m_nShopGoodsClass = EShopGoodsClass::eSGC_None;
    EShelvesLimitedType m_nLimitType = EShelvesLimitedType::eELT_None;
    uint32_t m_nSoldOutResetTime = 0;
};

// How often the player reset the goods of each shop class.
class CPlayerStoreData {
public:
    void UpdateResetTimes(EShopGoodsClass shopClass, int32_t times);
    void UpdateResetTime(int32_t time);
    // 0 for a class never delivered.
    int32_t GetResetsTimes(EShopGoodsClass shopClass) const;

    std::unordered_map<EShopGoodsClass, int32_t> m_ResetTimes;
    int32_t m_ResetTime = 0;  // stored, read by nothing
};

// One reward row of a recharge milestone.
struct RechargeInfoData {
    uint32_t m_nGoods_id = 0;  // the milestone; all its rows share it
    uint32_t m_nReward_group = 0;
    uint32_t m_nOrder = 0;
    uint32_t m_nExp = 0;  // recharge exp the milestone needs
    ERechargeRewardType m_nReward_type = ERechargeRewardType::eRRT_None;
    uint32_t m_nCard_id = 0;
    uint32_t m_nItem_id = 0;
    uint32_t m_nItem_amount = 0;
    uint32_t m_nLimit = 0;    // 1: the limited tag
    uint32_t m_nShop_id = 0;  // the exchange-ticket shop goods its button opens
};

// Whether a milestone's rewards were taken.
struct RechargeResultData {
    int32_t m_RechargeID = 0;
    bool m_IsGet = false;
};

void CacheWrite(CacheWriter& w, const ShopInfoData& d);
void CacheRead(CacheReader& r, ShopInfoData& d);
