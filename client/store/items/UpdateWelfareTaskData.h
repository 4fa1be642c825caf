#pragma once
// The task events' flows: flow 53, the per-event counters (script table
// "WelfareInfo", refresh 140); flow 55, the bookmark missions ("BookmarkInfo":
// progress then 131, clear, add rows); flow 56, the steps ("StepInfo": progress
// then 132, clear, add rows). Unknown operations: flow 53 logs them, 55 and 56
// ignore them.
#include <cstdint>
#include <memory>

#include "client/store/items/WelfareProgress.h"

class BookmarkQueryData;
class StepQueryData;
struct lua_State;

namespace ZyNetwork {
enum class EUpdateWelfareOP : int32_t {
    eUWOP_UpdateWelfare = 0,
};
enum class EUpdateBookmarkOP : int32_t {
    eUBOP_UpdateBookmark = 0,
    eUBOP_ClearBookmarkQueryData = 1,
    eUBOP_UpdateBookmarkQueryData = 2,
};
enum class EUpdateStepOP : int32_t {
    eUSOP_UpdateStep = 0,
    eUSOP_ClearStepQueryData = 1,
    eUSOP_UpdateStepQueryData = 2,
};
}  // namespace ZyNetwork

class UpdateWelfareData {
public:
    static void OnUpdateWelfareData(lua_State* L);
    // One counter record at the stack top.
    static void GetUpdateWelfareData(lua_State* L);
    // One currency entry at the stack top into `dict`; a type given twice keeps the later amount.
    static void GetCurrency(lua_State* L, RecommendWelfareData::CurrencyDict& dict);
};

class UpdateBookmarkData {
public:
    static void OnUpdateBookmarkData(lua_State* L);
    static void GetBookmark(lua_State* L);
    static void GetBookmarkQueryData(lua_State* L);
    static std::shared_ptr<BookmarkQueryData> ReadBookmarkQueryData(lua_State* L);
};

class UpdateStepData {
public:
    static void OnUpdateStepData(lua_State* L);
    static void GetStepData(lua_State* L);
    static void GetStepQueryData(lua_State* L);
    static std::shared_ptr<StepQueryData> ReadStepQueryData(lua_State* L);
};
