#pragma once
// Flow 66, the recommended activities (script table "RecommendActivityInfo"):
// the event definitions (clear, add) and the list of open events (replace all,
// open one, close one), each list change then refreshing the event pages.
#include <cstdint>
#include <memory>
#include <string>

class RecommendActivityQueryData;
struct lua_State;

namespace ZyNetwork {
enum class EUpdateRecommendActivityOP : int32_t {
    eURAOP_ClearRecommendActivityQueryData = 0,
    eURAOP_UpdateRecommendActivityQueryData = 1,
    eURAOP_NotifyAllOpenRecommendActivity = 2,
    eURAOP_UpdateRecommendActivityOpen = 3,
    eURAOP_UpdateRecommendActivityClose = 4,
};
}  // namespace ZyNetwork

class UpdateRecommendActivityData {
public:
    static void OnUpdateRecommendActivityData(lua_State* L);

    // One element at the stack top.
    static void GetRecommendActivityQueryData(lua_State* L);
    static void GetNotifyRecommend(lua_State* L);
    static void GetOpenRecommend(lua_State* L);
    static void GetCloseRecommend(lua_State* L);
    // The definition record at the stack top, every field read.
    static std::shared_ptr<RecommendActivityQueryData> ReadRecommendActivityQueryData(lua_State* L);
};
