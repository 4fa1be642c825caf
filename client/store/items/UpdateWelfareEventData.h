/*
 * Declares the numbered operations and the handler classes through which Lua scripts drive three
 * welfare event flows. Each class has an OnUpdate entry point that takes only the Lua state,
 * beside Get functions that take that same state. Everything is static, so the classes hold no
 * data of their own and nothing has to be constructed before a call.
 */
#pragma once
// The small welfare events' flows: flow 59, the lucky tree (script table
// "LuckyTreeInfo"); flow 69, the online rewards ("OnlineRewardInfo"); flow 71,
// the daily draw ("DailyDrawInfo"). Unknown operations: flow 59 logs them, 69
// and 71 ignore them.
#include <cstdint>
#include <memory>
#include <vector>

class LuckyTreeQueryData;
class OnlineRewardQueryData;
class DailyDrawQueryData;
struct lua_State;

namespace ZyNetwork {
// Here 0 is a working operation, whereas the two enums below reserve 0 for none. The fixed int32_t
// type lets a script's number be cast without changing it, even when it matches no enumerator.
enum class EUpdateLuckyTreeOP : int32_t {
    eULTOP_UpdateLuckyTreeState = 0,
    eULTOP_UpdateLuckyTree = 1,
    eULTOP_BuyLuckyTreeResult = 2,
    eULTOP_RemoveLuckyTree = 3,
    eULTOP_ClearLuckyTreeData = 4,
    eULTOP_UpdateLuckyTreeData = 5,
};
enum class EUpdateOnlineRewardOP : int32_t {
    eUOROP_None = 0,
    eUOROP_UpdateOnlineRewardQueryData = 1,
    eUOROP_ClearOnlineRewardQueryData = 2,
    eUOROP_UpdateOnlineRewardData = 3,
};
enum class EUpdateDailyDrawOP : int32_t {
    eUDDOP_None = 0,
    eUDDOP_UpdateDailyDrawQueryData = 1,
    eUDDOP_ClearDailyDrawQueryData = 2,
    eUDDOP_UpdateDailyDrawData = 3,
    eUDDOP_GetDailyDrawData = 4,
};
}  // namespace ZyNetwork

class UpdateLuckyTreeData {
public:
    static void OnUpdateLuckyTreeData(lua_State* L);
    static void GetLuckyTreeState(lua_State* L);
    static void GetLuckyTree(lua_State* L);
    static int32_t GetAlreadyIndex(lua_State* L);
    static void BuyLuckyTreeResult(lua_State* L);
    static void GetRemoveLuckyTree(lua_State* L);
    static int32_t GetRemoveTreeIDs(lua_State* L);
    static void GetLuckyTreeData(lua_State* L);
    static int32_t GetPriceList(lua_State* L);
    static std::shared_ptr<LuckyTreeQueryData> ReadLuckyTreeQueryData(lua_State* L);
};

class UpdateOnlineRewardData {
public:
    static void OnUpdateOnlineRewardData(lua_State* L);
    static void GetOnlineRewardQueryData(lua_State* L);
    static void GetOnlineRewardData(lua_State* L);
};

class UpdateDailyDrawData {
public:
    static void OnUpdateDailyDrawData(lua_State* L);
    static void GetDailyDrawQueryData(lua_State* L);
    static void GetDailyDrawData(lua_State* L);
};
