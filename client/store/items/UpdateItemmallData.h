#pragma once
// Flow 32, the item mall (script table "ItemmallInfo"): the catalogues (cleared
// and refilled by operations 0/1, 3/4, 6/7), the player's purchase records,
// subscriptions, buy rights and draw results, and the spent-credits report.
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;
class SShelvesInfoData;
struct SIAPItemInfo;
struct GachaInfoData;

namespace ZyNetwork {
enum class EUpdateItemmallOP : int32_t {
    eUIOP_ClearIAP = 0,
    eUIOP_UpdateIAP = 1,
    eUIOP_UpdateIAPTimeVer = 2,
    eUIOP_ClearShelve = 3,
    eUIOP_UpdateShelve = 4,
    eUIOP_UpdateShelveTimeVer = 5,
    eUIOP_ClearGacha = 6,
    eUIOP_UpdateGacha = 7,
    eUIOP_UpdateGachaTimeVer = 8,
    eUIOP_UpdateSoldOut = 11,
    eUIOP_UpdateSubscribe = 12,
    eUIOP_UpdateGachaResult = 13,
    eUIOP_UpdateGachaItem = 14,
    eUIOP_RemoveSoldOut = 15,
    eUIOP_UpdateBuyRight = 16,
    eUIOP_NotifySpentCredit = 17,
    eUIOP_NotifySubscribeContent = 18,
};
}  // namespace ZyNetwork

class UpdateItemmallData {
public:
    static void OnUpdateItemmallData(lua_State* L);

    // One record of the list at the top, read whole, then filed while the store root is valid.
    static void GetIapData(lua_State* L);
    static void GetShelveData(lua_State* L);
    static void GetGachaData(lua_State* L);
    static void GetSoldOutData(lua_State* L);
    static void GetSubscribeData(lua_State* L);
    static void GetGachaResult(lua_State* L);
    static void GetRemoveSoldOut(lua_State* L);
    static void GetBuyRight(lua_State* L);

    // The record readers, for the flow and its tests.
    static std::shared_ptr<SIAPItemInfo> ReadIapData(lua_State* L);
    static std::shared_ptr<SShelvesInfoData> ReadShelveData(lua_State* L);
    static GachaInfoData ReadGachaData(lua_State* L);
    // The operation's member name, or its number.
    static std::string OperatorName(int32_t op);
};
