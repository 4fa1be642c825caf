#pragma once
// The records of the item mall: goods on its shelves, the player's purchase
// record of a goods, the cash products by platform, subscriptions, the
// catalogue time versions, and the enumerations they use. Goods and products
// are written whole by the local cache ("Shelve", "IAP").
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

class CacheWriter;
class CacheReader;

enum class EPlatform : int32_t {
    ePT_NULL = 0,  // goods offered on every platform
    ePT_Google = 1,
    ePT_Apple = 2,
    ePT_Kv = 3,
    ePT_FS = 4,
    ePT_Max = 5,
};

// The paid buy kinds whose purchases the buy prompts count.
enum class EItemmallBuyType : int32_t {
    eIB_None = 0,
    eIB_HP = 1,
    eIB_Gold = 2,
    eIB_StarTimes = 3,
    eIB_CatTreasure = 4,
    eIB_DateKey = 5,
    eIB_Fund = 6,
    eIB_Pass = 7,
    eIB_HardTimes = 8,
    eIB_DateTimes = 9,
    eIB_ActivityTimes = 10,
    eIB_Privilege = 11,
    eIB_DailyTimes = 12,
};

// What a pool is drawn or expanded as.
enum class EGachaType : int32_t {
    eGT_None = 0,
    eGT_Recharge = 1,
    eGT_RechargeGiftPackage = 2,
    eGT_NormalGiftPackage = 3,
    eGT_Privilege = 4,
    eGT_RechargeEvent = 5,
    eGT_NormalEvent = 6,
    eGT_Gacha = 7,
    eGT_LuckyBag = 8,
    eGT_LuckyTree = 9,
    eGT_PuzzleGacha = 10,
    eGT_DailyDialogGift = 11,
    eGT_DailyDraw = 12,
};

// One offer on a shelf of the mall, as flow 32 sends it.
class SShelvesInfoData {
public:
    // The goods' type value (product id or pool id) for the current platform:
    // its platform's entry, else the first; 0 without a store root.
    uint32_t GetGoodsTypeValue() const;
    // The comparison screens sort goods lists with: -1 when x's index is below
    // y's as signed numbers, else 1 (never 0). Not a strict weak ordering: use
    // LessByIndex for a sort.
    static int32_t Compare_Goods_index(const SShelvesInfoData& x, const SShelvesInfoData& y);
    static bool LessByIndex(const SShelvesInfoData& x, const SShelvesInfoData& y) {
        return static_cast<int32_t>(x.m_nGoods_index) < static_cast<int32_t>(y.m_nGoods_index);
    }

    uint32_t m_nGoods_id = 0;
    std::array<uint32_t, 4> m_nConsumptionRecord{};  // stored, read by nothing
    std::string m_kGoodsName;
    std::string m_kGoodsText;
    std::array<std::string, 5> m_kImage;  // the first is the goods picture
    uint32_t m_nCountry_group = 0;        // 0: none
    std::string m_kCountry;               // empty: every country
    EShelvesGoodsClass m_nGoods_Class = EShelvesGoodsClass::eSHC_None;
    uint32_t m_nGoods_Class_Value = 0;
    uint32_t m_nGoods_Class_Value2 = 0;
    uint32_t m_nGoods_index = 0;
    EPlatform m_nPlatform_id = EPlatform::ePT_NULL;
    uint32_t m_nGoods_group = 0;  // nonzero: shares counts with its group
    EShelvesGoodsType m_nGoods_Type = EShelvesGoodsType::eEGT_None;
    std::array<uint32_t, 4> m_kGoods_Type_Value{};  // ePT_Google to ePT_FS
    uint32_t m_nGoods_Num = 0;
    std::array<ECurrencyType, 2> m_nGoods_PriceUnit{ECurrencyType::eCI_None, ECurrencyType::eCI_None};
    uint32_t m_nPrice = 0;
    std::array<uint32_t, 5> m_nOnSale_Price{};
    uint32_t m_nOnSaleTimeBegin = 0, m_nOnSaleTimeEnd = 0;
    uint32_t m_nRoll_count1 = 0;
    std::array<uint32_t, 2> m_nPoint1{};
    uint32_t m_nRoll_count2 = 0;
    std::array<uint32_t, 2> m_nPoint2{};
    uint32_t m_nFreeGachaTime = 0;
    int16_t m_nSell = 0;  // 1: on the shelf
    uint32_t m_nSellTimeBegin = 0, m_nSellTimeEnd = 0;
    EShelvesLimitedType m_nLimitedType = EShelvesLimitedType::eELT_None;
    uint16_t m_nLimitedVariable = 0;
    int16_t m_nVIP = 0;
    int32_t m_nExistTime = 0;  // nonzero: buyable while its buy right runs
    EShelvesGoodsTipType m_nTipTextType = EShelvesGoodsTipType::eGTT_None;
    int32_t m_nEndMail = 0;
    std::string m_kMainMenuIcon;
    EWelfarePackageType m_nPackageCondition = EWelfarePackageType::eWPT_None;
    int32_t m_nPackageParam = 0;
};

// The player's purchase record of one goods.
struct SShelvesSoldOutData {
    uint32_t m_nId = 0;
    uint32_t m_nPurchasesResetTime = 0;
    uint32_t m_nFreePurchasesCoolDown = 0;
    uint32_t m_nPurchasesTimes = 0;
};

// One cash product on one platform.
struct SIAPItemInfo {
    uint32_t m_nId = 0;
    EPlatform m_nPlatform_id = EPlatform::ePT_NULL;
    uint16_t m_nGoods_group = 0;
    uint32_t m_nGoods_num = 0;
    uint32_t m_nFreeGoods_num = 0;
    std::string m_nCurrency;
    float m_nPrice = 0;
    uint32_t m_nGachaID = 0;  // the pool of its contents
    uint32_t m_nRecharge_exp = 0;
};

// The products of one platform.
struct SIAPInfo {
    engine::OrderedMap<uint32_t, std::shared_ptr<SIAPItemInfo>> IapGoodsInfoList;
};

struct SubscribeData {
    int32_t m_GoodsID = 0;
    EShelvesGoodsType m_GoodsType = EShelvesGoodsType::eEGT_None;
    int32_t m_GachaID = 0;
    bool m_DailyGet = false;
    int32_t m_DailyResetTime = 0;
    int32_t m_ExpireTime = 0;
};

struct ItemmallTimeVersion {
    uint32_t m_Iap = 0, m_Shelve = 0, m_Gacha = 0, m_Store = 0;
};

void CacheWrite(CacheWriter& w, const SShelvesInfoData& d);
void CacheRead(CacheReader& r, SShelvesInfoData& d);
void CacheWrite(CacheWriter& w, const SIAPItemInfo& d);
void CacheRead(CacheReader& r, SIAPItemInfo& d);
void CacheWrite(CacheWriter& w, const SIAPInfo& d);
void CacheRead(CacheReader& r, SIAPInfo& d);
