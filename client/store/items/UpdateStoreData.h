#pragma once
// Flow 36, the currency shops (script table "StoreInfo"): shop goods (cleared
// by 0, filed by 1), the player's purchase records (2, removed by 3), shop
// resets (4). Flow 37, the recharge milestones (script table
// "RechargeRewardInfo"): rows (cleared by 0, filed by 1), taken states (2,
// cleared by 4) and the player's recharge exp (3).
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;
class ShopInfoData;

namespace ZyNetwork {
enum class EUpdateStore : int32_t {
    eUSOP_ClearStore = 0,
    eUSOP_UpdateStore = 1,
    eUSOP_UpdateStoreSoldOutData = 2,
    eUSOP_RemoveStoreSoldOutData = 3,
    eUSOP_UpdatePlayerStoreData = 4,
    eUSOP_UpdateTimeVersion = 5,
};
enum class EUpdateRechargeRewardOP : int32_t {
    eURROP_ClearRechargeReward = 0,
    eURROP_UpdateRechargeReward = 1,
    eURROP_UpdateRechargeGetReward = 2,
    eURROP_UpdatePlayerRechargeRewardData = 3,
    eURROP_ClearRechargeGetReward = 4,
};
}  // namespace ZyNetwork

class UpdateStoreData {
public:
    static void OnUpdateStoreData(lua_State* L);
    static void GetShopData(lua_State* L);
    static void GetShopSoldOutData(lua_State* L);
    static void GetRemoveShopSoldOut(lua_State* L);
    static void GetResetTimes(lua_State* L);
    static std::shared_ptr<ShopInfoData> ReadShopData(lua_State* L);
    static std::string OperatorName(int32_t op);
};

class UpdateRechargeRewardData {
public:
    static void OnUpdateRechargeRewardData(lua_State* L);
    static void GetRechargeData(lua_State* L);
    static void GetRechargeResultData(lua_State* L);
    static std::string OperatorName(int32_t op);
};
