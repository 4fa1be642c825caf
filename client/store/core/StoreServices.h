#pragma once
// Registration points of what the core stores, the countdowns and the pushes
// reach in stores and requests built later. Each slot names the
// service and who fills it; until it is filled a call logs one warning and
// gives the failure value noted. Field slots hand out the address of the field
// in the current store (fetched through DB at each call), or nothing.
#include <cstdint>
#include <functional>

#include "client/net/ServiceSlot.h"

class CharData;
namespace ZyType {
enum class ECountDownType : int32_t;
}

// The player record CharDB.CharData and its two key counters KeyData (player
// data). Filled by the player store. A key record is named by its countdown
// kind (eCDT_MainKey, eCDT_DateKey).
struct CharDataService {
    // CharDB.CharData. Empty: nothing.
    static inline ServiceSlot<CharData*()> GetCharData{"CharDB.CharData"};
    // KeyData.CheckKeyFull(fill). Empty: true (no record regenerates nothing).
    static inline ServiceSlot<bool(ZyType::ECountDownType key, bool fill)> CheckKeyFull{"KeyData.CheckKeyFull"};
    // KeyData.SetKeyRemainTime(seconds).
    static inline ServiceSlot<void(ZyType::ECountDownType key, int32_t seconds)> SetKeyRemainTime{
        "KeyData.SetKeyRemainTime"};
    // KeyData.AddKeys(n). Empty: false.
    static inline ServiceSlot<bool(ZyType::ECountDownType key, int32_t n)> AddKeys{"KeyData.AddKeys"};
    // KeyData.IsKeyFull. Empty: true.
    static inline ServiceSlot<bool(ZyType::ECountDownType key)> IsKeyFull{"KeyData.IsKeyFull"};
    // KeyData.GetRemainKey (capacity minus keys). Empty: 0.
    static inline ServiceSlot<int32_t(ZyType::ECountDownType key)> GetRemainKey{"KeyData.GetRemainKey"};
    // &CharData.m_ShowCDTime (seconds of show cool-down left). Empty: nothing.
    static inline ServiceSlot<int32_t*()> ShowCDTime{"CharData.m_ShowCDTime"};
    // &CharData.m_ShowRefreshTime (server time of the next show refresh). Empty: nothing.
    static inline ServiceSlot<int32_t*()> ShowRefreshTime{"CharData.m_ShowRefreshTime"};
};

// StageDB.WayType: the current story route (player data). Filled by the stage store. Empty: 0.
struct StageDBService {
    static inline ServiceSlot<int32_t()> WayType{"StageDB.WayType"};
};

// The training items of ItemDB (items). Filled by the item store.
struct ItemDBService {
    // &ItemDB.PartUsingLoc (-1: none). Empty: nothing.
    static inline ServiceSlot<int32_t*()> PartUsingLoc{"ItemDB.PartUsingLoc"};
    // The number of part items. Empty: 0.
    static inline ServiceSlot<int32_t()> PartItemCount{"ItemDB.PartItems"};
    // &m_ShowCDTime of the part item at that position. Empty: nothing.
    static inline ServiceSlot<int32_t*(int32_t index)> PartItemShowCDTime{"PartItemData.m_ShowCDTime"};
    // The part item at that position goes to state ePT_Finish (2).
    static inline ServiceSlot<void(int32_t index)> FinishPartItem{"PartItemData.m_ItemState"};
    // ItemDB.UseNextLocPartItem.
    static inline ServiceSlot<void()> UseNextLocPartItem{"ItemDB.UseNextLocPartItem"};
};

// The item mall (items). Filled by the item-mall store.
struct ItemmallDBService {
    // &ItemmallDB.RemainSellTime, &ItemmallDB.GachaCoolDownTime. Empty: nothing.
    static inline ServiceSlot<double*()> RemainSellTime{"ItemmallDB.RemainSellTime"};
    static inline ServiceSlot<double*()> GachaCoolDownTime{"ItemmallDB.GachaCoolDownTime"};
    // ItemmallDB.HasLimitPackage. Empty: false.
    static inline ServiceSlot<bool()> HasLimitPackage{"ItemmallDB.HasLimitPackage"};
};

// &WelfareDB.OnlineRewardCountDown (items). Filled by the welfare store. Empty: nothing.
struct WelfareDBService {
    static inline ServiceSlot<int32_t*()> OnlineRewardCountDown{"WelfareDB.OnlineRewardCountDown"};
};

// Social stores (social data). Filled by the friend, arena and tour concert stores.
struct SocialDBService {
    // &FriendDB.RecommendFriendCoolDownTime, &PVPDB.PVPMatchCoolDownTime. Empty: nothing.
    static inline ServiceSlot<double*()> RecommendFriendCoolDownTime{"FriendDB.RecommendFriendCoolDownTime"};
    static inline ServiceSlot<double*()> PVPMatchCoolDownTime{"PVPDB.PVPMatchCoolDownTime"};
    // Visits every dispatch of TourConcertDB.GetDispatchDatas(m_NowConcertKey) with
    // its finish time and its state (EDispatchState), which the visitor may change.
    // Empty: no dispatch.
    static inline ServiceSlot<void(const std::function<void(int32_t finishTime, int32_t& state)>& visit)>
        ForEachCurrentDispatch{"TourConcertDB.GetDispatchDatas"};
};
