/*
 * Applies Lua messages about welfare counters, bookmark missions and steps to the welfare store.
 * The three OnUpdate functions share one pattern: read the operation, hold the script table in a
 * guard, and run a record function over the list. Progress and counter updates clear the Lua stack
 * and then raise one UI refresh, while clearing or adding definitions raises none. Bookmarks and
 * steps share the helpers that read progress and rewards, so a change to either helper affects
 * both flows.
 */
#include "client/store/items/UpdateWelfareTaskData.h"

#include <string>
#include <vector>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateBookmarkOP;
using ZyNetwork::EUpdateStepOP;
using ZyNetwork::EUpdateWelfareOP;

namespace {

// The progress fields of a bookmark or step record.
WelfareData ReadProgress(lua_State* L) {
    // These five keys must be present under the same names in bookmark and step records, as both
    // flows read them through this function.
    const int32_t times = LuaHelper::GetValue<int32_t>(L, "Times");
    const bool complete = LuaHelper::GetValue<bool>(L, "Complete");
    const bool hasGet = LuaHelper::GetValue<bool>(L, "HasGet");
    const int32_t subTimes = LuaHelper::GetValue<int32_t>(L, "SubTimes");
    const int32_t resetTime = LuaHelper::GetValue<int32_t>(L, "ResetTime");
    // The arguments are matched by position only. Since int and bool convert to each other
    // silently, a wrong order would still compile.
    return WelfareData(times, complete, hasGet, subTimes, resetTime);
}

// Works for a reward type that can be default-constructed and copied and has m_RewardType, m_Var
// and m_Amount; here those are BookmarkReward and StepReward. The key "Rewards" is fixed, and
// entries keep the script's order with repeats included.
template <class Reward>
std::vector<Reward> ReadRewards(lua_State* L) {
    return LuaHelper::GetContainer<std::vector<Reward>>(L, "Rewards", [](lua_State* s, std::vector<Reward>& list) {
        Reward r;
        r.m_RewardType = LuaHelper::GetValue<int32_t>(s, "Type");
        r.m_Var = LuaHelper::GetValue<int32_t>(s, "Var");
        r.m_Amount = LuaHelper::GetValue<int32_t>(s, "Amount");
        list.push_back(r);
    });
}

// Reads the currency array stored under the given field name. Each call returns its own
// dictionary, so the same type appearing in "Currency" and in "DailyCurrency" does not count as a
// repeat.
RecommendWelfareData::CurrencyDict ReadCurrencies(lua_State* L, const char* field) {
    return LuaHelper::GetContainer<RecommendWelfareData::CurrencyDict>(
        L, field, [](lua_State* s, RecommendWelfareData::CurrencyDict& dict) { UpdateWelfareData::GetCurrency(s, dict); });
}

}  // namespace

// --- flow 53 ---

void UpdateWelfareData::OnUpdateWelfareData(lua_State* L) {
    ZY_HOTFIX_S("UpdateWelfareData.OnUpdateWelfareData", L);
    // Read before the guard is made, since the guard goes on to empty the stack.
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "WelfareInfo");
    switch (static_cast<EUpdateWelfareOP>(op)) {
        case EUpdateWelfareOP::eUWOP_UpdateWelfare:
            LuaHelper::GetListFields(L, &UpdateWelfareData::GetUpdateWelfareData);
            // Cleared by hand so that the refresh runs on an emptied stack. The default branch
            // leaves this to the guard's destructor.
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_UpdateWelfare, nullptr);
            break;
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op));
            break;
    }
}

// Builds a complete new record from one list entry and then puts it in place of the stored one. A
// field added to RecommendWelfareData must therefore be read here as well, or each update resets
// it to its initial value.
void UpdateWelfareData::GetUpdateWelfareData(lua_State* L) {
    ZY_HOTFIX_S("UpdateWelfareData.GetUpdateWelfareData", L);
    RecommendWelfareData read(LuaHelper::GetValue<int32_t>(L, "RecommendID"));
    read.m_Recharge = LuaHelper::GetValue<int32_t>(L, "Recharge");
    read.m_DailyRecharge = LuaHelper::GetValue<int32_t>(L, "DailyRecharge");
    read.m_Consume = LuaHelper::GetValue<int32_t>(L, "Consume");
    read.m_DailyConsume = LuaHelper::GetValue<int32_t>(L, "DailyConsume");
    read.m_OnlineTime = LuaHelper::GetValue<int32_t>(L, "OnlineTime");
    read.m_DailyOnlineTime = LuaHelper::GetValue<int32_t>(L, "DailyOnlineTime");
    read.m_ResetTime = LuaHelper::GetValue<int32_t>(L, "ResetTime");
    // The four arrays have the same layout and differ only in their key, so each key must go with
    // its own member.
    read.m_CurrencyDict = ReadCurrencies(L, "Currency");
    read.m_DailyCurrencyDict = ReadCurrencies(L, "DailyCurrency");
    read.m_UseCurrencyDict = ReadCurrencies(L, "UseCurrency");
    read.m_DailyUseCurrencyDict = ReadCurrencies(L, "DailyUseCurrency");
    // Everything has been read by now, so the stored record is never left half updated; without a
    // valid database it is not touched at all.
    if (!DB::IsValid()) return;
    // Every counter and dictionary is replaced: a missing array leaves an empty one.
    DB::Welfare()->GetOrNewWelfareData(read.m_RecommendID) = std::move(read);
}

// Adds one array entry to the dictionary that ReadCurrencies is filling.
void UpdateWelfareData::GetCurrency(lua_State* L, RecommendWelfareData::CurrencyDict& dict) {
    ZY_HOTFIX_S("UpdateWelfareData.GetCurrency", L);
    const int32_t type = LuaHelper::GetValue<int32_t>(L, "Type");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    // The check has to come before Set, which would make it always true. Amounts are not summed:
    // type 1 with 100 and then type 1 with 250 logs a warning and ends at 250.
    if (dict.Contains(type))
        engine::Debug::LogWarning(engine::Format("UpdateWelfareData: currency type {0} given twice in one array", type));
    dict.Set(type, amount);
}

// --- flow 55 ---

void UpdateBookmarkData::OnUpdateBookmarkData(lua_State* L) {
    ZY_HOTFIX_S("UpdateBookmarkData.OnUpdateBookmarkData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "BookmarkInfo");
    switch (static_cast<EUpdateBookmarkOP>(op)) {
        // Only progress changes are announced to the UI. The refresh follows the whole list, so
        // ten bookmarks cause one event.
        case EUpdateBookmarkOP::eUBOP_UpdateBookmark:
            LuaHelper::GetListFields(L, &UpdateBookmarkData::GetBookmark);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_UpdateBookmark, nullptr);
            break;
        // Removes the definitions without reading the table. A full reload is this operation
        // followed by operation 2, since adding rows does not clear first.
        case EUpdateBookmarkOP::eUBOP_ClearBookmarkQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearBookmarkQueryData();
            break;
        case EUpdateBookmarkOP::eUBOP_UpdateBookmarkQueryData:
            LuaHelper::GetListFields(L, &UpdateBookmarkData::GetBookmarkQueryData);
            break;
        default:
            break;
    }
}

// Stores one bookmark's progress under its event and bookmark IDs together, so both have to be
// read from the record.
void UpdateBookmarkData::GetBookmark(lua_State* L) {
    ZY_HOTFIX_S("UpdateBookmarkData.GetBookmark", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t bookmarkID = LuaHelper::GetValue<int32_t>(L, "BookmarkID");
    const WelfareData progress = ReadProgress(L);
    if (!DB::IsValid()) return;
    DB::Welfare()->AddBookmarkData(recommendID, bookmarkID, progress);
}

std::shared_ptr<BookmarkQueryData> UpdateBookmarkData::ReadBookmarkQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateBookmarkData.ReadBookmarkQueryData", L);
    auto d = std::make_shared<BookmarkQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_Group = LuaHelper::GetValue<int32_t>(L, "Group");
    d->m_Numbering = LuaHelper::GetValue<int32_t>(L, "Numbering");
    d->m_BookmarkName = LuaHelper::GetValue<std::string>(L, "BookmarkName");
    d->m_Title = LuaHelper::GetValue<std::string>(L, "Title");
    // The script key is the singular "Content", although the member is m_Contents.
    d->m_Contents = LuaHelper::GetValue<std::string>(L, "Content");
    // A bookmark can carry several flags. Each comes as a table with one "SpecialFlag" number,
    // which is cast unchanged and so has to equal an enumerator's value.
    d->m_SpecialFlag = LuaHelper::GetContainer<std::vector<EBookmarkSpecialFlag>>(
        L, "SpecialFlags", [](lua_State* s, std::vector<EBookmarkSpecialFlag>& v) {
            v.push_back(static_cast<EBookmarkSpecialFlag>(LuaHelper::GetValue<int32_t>(s, "SpecialFlag")));
        });
    d->m_Condition = static_cast<EBookmarkCondition>(LuaHelper::GetValue<int32_t>(L, "Condition"));
    d->m_Variable1 = LuaHelper::GetValue<int32_t>(L, "Var1");
    d->m_Variable2 = LuaHelper::GetValue<int32_t>(L, "Var2");
    d->m_Variable3 = LuaHelper::GetValue<int32_t>(L, "Var3");
    // The template argument picks the element type; the script layout is the same as for steps.
    d->m_Reward = ReadRewards<BookmarkReward>(L);
    return d;
}

// Building the row first keeps the reading free of the database; if that is not valid, the
// finished row is simply released.
void UpdateBookmarkData::GetBookmarkQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateBookmarkData.GetBookmarkQueryData", L);
    std::shared_ptr<BookmarkQueryData> d = ReadBookmarkQueryData(L);
    if (!DB::IsValid()) return;
    DB::Welfare()->AddBookmarkQueryData(std::move(d));
}

// --- flow 56 ---

void UpdateStepData::OnUpdateStepData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStepData.OnUpdateStepData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "StepInfo");
    switch (static_cast<EUpdateStepOP>(op)) {
        // The same order as for bookmarks: store the list, clear the stack, then refresh once.
        case EUpdateStepOP::eUSOP_UpdateStep:
            LuaHelper::GetListFields(L, &UpdateStepData::GetStepData);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_UpdateStep, nullptr);
            break;
        case EUpdateStepOP::eUSOP_ClearStepQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearStepQueryData();
            break;
        case EUpdateStepOP::eUSOP_UpdateStepQueryData:
            LuaHelper::GetListFields(L, &UpdateStepData::GetStepQueryData);
            break;
        default:
            break;
    }
}

// Mirrors GetBookmark but keys the progress by step ID, under the step functions of the store.
void UpdateStepData::GetStepData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStepData.GetStepData", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t stepID = LuaHelper::GetValue<int32_t>(L, "StepID");
    const WelfareData progress = ReadProgress(L);
    if (!DB::IsValid()) return;
    DB::Welfare()->AddStepData(recommendID, stepID, progress);
}

// Builds one step definition. The script uses the short keys "Image", "Title" and "Content" for
// members that carry a Step prefix, so renaming a member does not call for a new key.
std::shared_ptr<StepQueryData> UpdateStepData::ReadStepQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateStepData.ReadStepQueryData", L);
    auto d = std::make_shared<StepQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_Group = LuaHelper::GetValue<int32_t>(L, "Group");
    d->m_Step = LuaHelper::GetValue<int32_t>(L, "Step");
    d->m_StepImage = LuaHelper::GetValue<std::string>(L, "Image");
    d->m_StepTitle = LuaHelper::GetValue<std::string>(L, "Title");
    d->m_StepContent = LuaHelper::GetValue<std::string>(L, "Content");
    // The number is cast to the steps' own condition enum, not the bookmarks' one, so a value's
    // meaning must be looked up in EStepActivityCondition.
    d->m_Condition = static_cast<EStepActivityCondition>(LuaHelper::GetValue<int32_t>(L, "Condition"));
    d->m_Variable1 = LuaHelper::GetValue<int32_t>(L, "Var1");
    d->m_Variable2 = LuaHelper::GetValue<int32_t>(L, "Var2");
    d->m_Variable3 = LuaHelper::GetValue<int32_t>(L, "Var3");
    d->m_Reward = ReadRewards<StepReward>(L);
    return d;
}

// Hands the finished row to the store by move; the local pointer must not be used afterwards.
void UpdateStepData::GetStepQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStepData.GetStepQueryData", L);
    std::shared_ptr<StepQueryData> d = ReadStepQueryData(L);
    if (!DB::IsValid()) return;
    DB::Welfare()->AddStepQueryData(std::move(d));
}
