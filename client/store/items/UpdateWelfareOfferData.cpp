/*
 * Turns Lua messages about funds and passes, exchange activities and puzzle gachas into updates of
 * the client's stores. Each OnUpdate function reads an operation number, opens the script table
 * through a guard and has GetListFields call a record function for the entries. Progress goes to
 * the fund, exchange or puzzle gacha store, while definition rows are built by a Read function and
 * handed to the welfare store. Clearing and adding definitions are separate operations, so
 * replacing a set takes a clear followed by an add. Where a screen refresh is due, it comes after
 * the stores are written.
 */
#include "client/store/items/UpdateWelfareOfferData.h"

#include <exception>
#include <set>
#include <vector>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateExchangeActivityOP;
using ZyNetwork::EUpdateFundOP;
using ZyNetwork::EUpdatePuzzleGachaOP;

// --- flow 54 ---

void UpdateFundData::OnUpdateFundData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFundData.OnUpdateFundData", L);
    // The operation is taken from stack position 2 before the guard exists, because the guard
    // empties the stack when it is done.
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "FundInfo");
    // Remembers which screen event to raise once the switch is over. Raising it there and not in
    // the record functions means that a list of five funds causes one refresh, after all five have
    // been handled.
    ERefresh refresh = ERefresh::eER_None;
    switch (static_cast<EUpdateFundOP>(op)) {
        case EUpdateFundOP::eUFOP_UpdateFund:
            LuaHelper::GetListFields(L, &UpdateFundData::GetFundData);
            refresh = ERefresh::eER_UpdateFund;
            break;
        // Both reward operations are recognised but change nothing here: the table is not read and
        // no refresh follows. Listing them keeps them out of the error log in the default branch.
        case EUpdateFundOP::eUFOP_RewardFund:
        case EUpdateFundOP::eUFOP_RewardPassFund:
            break;
        case EUpdateFundOP::eUFOP_UpdatePass:
            LuaHelper::GetListFields(L, &UpdateFundData::GetPassData);
            refresh = ERefresh::eER_UpdatePass;
            break;
        // A clear reads no records from the table; the guard still disposes of it. It raises no
        // refresh either, so screens are not told that the definitions have gone.
        case EUpdateFundOP::eUFOP_ClearFundQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearFundQueryData();
            break;
        case EUpdateFundOP::eUFOP_UpdateFundQueryData:
            LuaHelper::GetListFields(L, &UpdateFundData::GetFundQueryData);
            break;
        case EUpdateFundOP::eUFOP_ClearPassQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearPassQueryData();
            break;
        case EUpdateFundOP::eUFOP_UpdatePassQueryData:
            LuaHelper::GetListFields(L, &UpdateFundData::GetPassQueryData);
            break;
        default:
            // Operation 0 lands here too, since eUFOP_None has a name but no case above: it is
            // logged as "eUFOP_None", while an unknown 42 is logged as "42".
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            break;
    }
    // Must stay ahead of the refresh, so that the code it runs does not start with this message's
    // table still on the Lua stack.
    guard.ClearLuaState();
    // The stores are already up to date at this point, so a missing UI manager loses only the
    // notification, not the data.
    if (refresh != ERefresh::eER_None && UIManager::main) UIManager::OnRefresh(refresh, nullptr);
}

// Handles one fund progress record, with the record's table on top of the stack. These values go
// to the fund store; the definitions read further down go to the welfare store.
void UpdateFundData::GetFundData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFundData.GetFundData", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t group = LuaHelper::GetValue<int32_t>(L, "Group");
    const bool isBought = LuaHelper::GetValue<bool>(L, "IsBought");
    // Collecting into a set drops repeated IDs and sorts them: entries 5, 3, 5 become {3, 5}. Each
    // list element is itself a table whose number sits under "ID".
    std::set<int32_t> rewards = LuaHelper::GetContainer<std::set<int32_t>>(
        L, "RewardList", [](lua_State* s, std::set<int32_t>& ids) { ids.insert(LuaHelper::GetValue<int32_t>(s, "ID")); });
    // Without a valid database the record is dropped after being read; nothing is queued for
    // later.
    if (!DB::IsValid()) return;
    DB::Fund()->UpdateFund(recommendID, group, isBought, std::move(rewards));
}

// Handles one pass progress record. Exp is passed on exactly as the script gives it, with no
// adding up here.
void UpdateFundData::GetPassData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFundData.GetPassData", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t passID = LuaHelper::GetValue<int32_t>(L, "PassID");
    const int32_t exp = LuaHelper::GetValue<int32_t>(L, "Exp");
    if (!DB::IsValid()) return;
    DB::Fund()->UpdatePass(recommendID, passID, exp);
}

// Only builds the row and touches no store, so it works without a valid database. GetFundQueryData
// does the storing.
std::shared_ptr<FundQueryData> UpdateFundData::ReadFundQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateFundData.ReadFundQueryData", L);
    auto d = std::make_shared<FundQueryData>();
    d->m_Id = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_GroupId = LuaHelper::GetValue<int32_t>(L, "Group");
    // The cast does no mapping, so the script's type numbers have to equal the enumerators'
    // values.
    d->m_FundType = static_cast<EFundType>(LuaHelper::GetValue<int32_t>(L, "Type"));
    d->m_Unlock = LuaHelper::GetValue<int32_t>(L, "Unlock");
    // Entries keep the script's order, and an item listed twice stays as two entries, unlike the
    // reward IDs in GetFundData. The callback reads from the element's table, not from the fund
    // row.
    d->m_RewardItems = LuaHelper::GetContainer<std::vector<FundReward>>(
        L, "Rewards", [](lua_State* s, std::vector<FundReward>& list) {
            FundReward r;
            r.ItemId = LuaHelper::GetValue<int32_t>(s, "ItemID");
            r.Amount = LuaHelper::GetValue<int32_t>(s, "Amount");
            list.push_back(r);
        });
    // Reading another field of the row here relies on GetContainer having put the stack back as it
    // was, with the row on top again.
    d->m_ShelveId = LuaHelper::GetValue<int32_t>(L, "ShelveID");
    return d;
}

void UpdateFundData::GetFundQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFundData.GetFundQueryData", L);
    auto row = ReadFundQueryData(L);
    if (!DB::IsValid()) return;
    // A row the store refuses costs that row only.
    try {
        // Catching here keeps the exception from leaving GetListFields and ending the loop: if the
        // second of three rows is refused, the third is still read and added.
        DB::Welfare()->AddFundQueryData(std::move(row));
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception are turned into this log line; anything else
        // still travels up to the caller.
        engine::Debug::Log(std::string("UpdateFundData: fund row not added: ") + e.what());
    }
}

// A pass names one free fund group but a list of paid ones, which is why the two fields are read
// in different ways.
std::shared_ptr<PassQueryData> UpdateFundData::ReadPassQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateFundData.ReadPassQueryData", L);
    auto d = std::make_shared<PassQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_FreeFundGroup = LuaHelper::GetValue<int32_t>(L, "FreeFundGroup");
    // Each element is a table with a "Group" field, not a bare number. Order and repeats are kept.
    d->m_PaidFundGroup = LuaHelper::GetContainer<std::vector<int32_t>>(
        L, "PaidFundGroup", [](lua_State* s, std::vector<int32_t>& groups) {
            groups.push_back(LuaHelper::GetValue<int32_t>(s, "Group"));
        });
    d->m_BookmarkGroup = LuaHelper::GetValue<int32_t>(L, "BookmarkGroup");
    d->m_GoodsClass = LuaHelper::GetValue<int32_t>(L, "GoodsClass");
    return d;
}

// Adds one pass definition. Earlier rows are removed only by operation 7, which the script has to
// send separately.
void UpdateFundData::GetPassQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFundData.GetPassQueryData", L);
    auto row = ReadPassQueryData(L);
    if (!DB::IsValid()) return;
    DB::Welfare()->AddPassQueryData(std::move(row));
}

// Gives the text for the error log. There is no default label, so compilers that check enum
// switches can point out an enumerator added without a name; numbers outside the enum fall through
// to the plain decimal text.
std::string UpdateFundData::OperatorName(int32_t op) {
    ZY_HOTFIX_SR("UpdateFundData.OperatorName", op);
    switch (static_cast<EUpdateFundOP>(op)) {
        case EUpdateFundOP::eUFOP_None: return "eUFOP_None";
        case EUpdateFundOP::eUFOP_UpdateFund: return "eUFOP_UpdateFund";
        case EUpdateFundOP::eUFOP_RewardFund: return "eUFOP_RewardFund";
        case EUpdateFundOP::eUFOP_UpdatePass: return "eUFOP_UpdatePass";
        case EUpdateFundOP::eUFOP_RewardPassFund: return "eUFOP_RewardPassFund";
        case EUpdateFundOP::eUFOP_ClearFundQueryData: return "eUFOP_ClearFundQueryData";
        case EUpdateFundOP::eUFOP_UpdateFundQueryData: return "eUFOP_UpdateFundQueryData";
        case EUpdateFundOP::eUFOP_ClearPassQueryData: return "eUFOP_ClearPassQueryData";
        case EUpdateFundOP::eUFOP_UpdatePassQueryData: return "eUFOP_UpdatePassQueryData";
    }
    return std::to_string(op);
}

// --- flow 57 ---

void UpdateExchangeActivityData::OnUpdateExchangeActivityData(lua_State* L) {
    ZY_HOTFIX_S("UpdateExchangeActivityData.OnUpdateExchangeActivityData", L);
    // As in flow 54, the number is read before the guard takes charge of the stack.
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "ExchangeActivityInfo");
    // A flag is enough because this flow has a single refresh event, raised by operation 1 alone.
    bool refresh = false;
    switch (static_cast<EUpdateExchangeActivityOP>(op)) {
        case EUpdateExchangeActivityOP::eUEAOP_UpdateExchangeActivity:
            LuaHelper::GetListFields(L, &UpdateExchangeActivityData::GetExchangeActivityData);
            refresh = true;
            break;
        // Accepted without effect, so that this known operation is not reported as an error.
        case EUpdateExchangeActivityOP::eUEAOP_RewardExchangeActivity:
            break;
        case EUpdateExchangeActivityOP::eUEAOP_ClearExchangeQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearExchangeQueryData();
            break;
        case EUpdateExchangeActivityOP::eUEAOP_UpdateExchangeQueryData:
            LuaHelper::GetListFields(L, &UpdateExchangeActivityData::GetExchangeQueryData);
            break;
        default:
            // Reached by operation 0, logged as "eUEAOP_None", and by numbers outside the enum,
            // logged as digits.
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            break;
    }
    // The stack is cleared before the refresh, for the same reason as in flow 54.
    guard.ClearLuaState();
    if (refresh && UIManager::main) UIManager::OnRefresh(ERefresh::eER_UpdateExchangeActivity, nullptr);
}

// Forwards one exchange progress record. The four values are all int32_t, so the compiler would
// not notice two of them swapped in the store call; the order there matters.
void UpdateExchangeActivityData::GetExchangeActivityData(lua_State* L) {
    ZY_HOTFIX_S("UpdateExchangeActivityData.GetExchangeActivityData", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t exchangeID = LuaHelper::GetValue<int32_t>(L, "ExchangeActivityID");
    const int32_t times = LuaHelper::GetValue<int32_t>(L, "ExchangeTimes");
    const int32_t resetTime = LuaHelper::GetValue<int32_t>(L, "ResetTime");
    if (!DB::IsValid()) return;
    DB::ExchangeActivity()->UpdateExchangeActivity(recommendID, exchangeID, times, resetTime);
}

std::shared_ptr<ExchangeQueryData> UpdateExchangeActivityData::ReadExchangeQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateExchangeActivityData.ReadExchangeQueryData", L);
    auto d = std::make_shared<ExchangeQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_Group = LuaHelper::GetValue<int32_t>(L, "Group");
    // As with fund types, the script's number must already be the enumerator's value.
    d->m_ResetType = static_cast<EExchangeResetType>(LuaHelper::GetValue<int32_t>(L, "ResetType"));
    d->m_Title = LuaHelper::GetValue<std::string>(L, "Title");
    d->m_Content = LuaHelper::GetValue<std::string>(L, "Content");
    // "ItemID" and "Amount" occur at two levels. With a Requires element of {7, 3} and {9, 1} on
    // the row itself, m_RequireItems holds item 7 with amount 3, and m_ExchangeItem holds item 9
    // with amount 1.
    d->m_RequireItems = LuaHelper::GetContainer<std::vector<ExchangeItemData>>(
        L, "Requires", [](lua_State* s, std::vector<ExchangeItemData>& list) {
            ExchangeItemData item;
            item.ItemId = LuaHelper::GetValue<int32_t>(s, "ItemID");
            item.Amount = LuaHelper::GetValue<int32_t>(s, "Amount");
            list.push_back(item);
        });
    d->m_ExchangeItem.ItemId = LuaHelper::GetValue<int32_t>(L, "ItemID");
    d->m_ExchangeItem.Amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    d->m_LimitTimes = LuaHelper::GetValue<int32_t>(L, "LimitTimes");
    return d;
}

// The row is complete before it is handed over by move, so it must not be used after the store
// call.
void UpdateExchangeActivityData::GetExchangeQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateExchangeActivityData.GetExchangeQueryData", L);
    auto row = ReadExchangeQueryData(L);
    if (!DB::IsValid()) return;
    DB::Welfare()->AddExchangeQueryData(std::move(row));
}

std::string UpdateExchangeActivityData::OperatorName(int32_t op) {
    ZY_HOTFIX_SR("UpdateExchangeActivityData.OperatorName", op);
    switch (static_cast<EUpdateExchangeActivityOP>(op)) {
        case EUpdateExchangeActivityOP::eUEAOP_None: return "eUEAOP_None";
        case EUpdateExchangeActivityOP::eUEAOP_UpdateExchangeActivity: return "eUEAOP_UpdateExchangeActivity";
        case EUpdateExchangeActivityOP::eUEAOP_RewardExchangeActivity: return "eUEAOP_RewardExchangeActivity";
        case EUpdateExchangeActivityOP::eUEAOP_ClearExchangeQueryData: return "eUEAOP_ClearExchangeQueryData";
        case EUpdateExchangeActivityOP::eUEAOP_UpdateExchangeQueryData: return "eUEAOP_UpdateExchangeQueryData";
    }
    return std::to_string(op);
}

// --- flow 70 ---

void UpdatePuzzleGachaData::OnUpdatePuzzleGachaData(lua_State* L) {
    ZY_HOTFIX_S("UpdatePuzzleGachaData.OnUpdatePuzzleGachaData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    // The guard pops the table once and empties the stack on every path.
    LuaTableGuard guard(L, "PuzzleGachaInfo");
    switch (static_cast<EUpdatePuzzleGachaOP>(op)) {
        // Operation 0 does real work in this flow, so a zero is not treated as "nothing to do" as
        // it is in flows 54 and 57.
        case EUpdatePuzzleGachaOP::eUPG_UpdatePuzzleGacha:
            LuaHelper::GetListFields(L, &UpdatePuzzleGachaData::GetPuzzleGachaData);
            break;
        // The list's length matters here, not its contents: the record function runs per entry but
        // reads no field.
        case EUpdatePuzzleGachaOP::eUPG_RemovePuzzleGacha:
            LuaHelper::GetListFields(L, &UpdatePuzzleGachaData::GetRemovePuzzleGacha);
            break;
        case EUpdatePuzzleGachaOP::eUPG_ClearPuzzleGachaQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearPuzzleGachaQueryData();
            break;
        case EUpdatePuzzleGachaOP::eUPG_UpdatePuzzleGachaQueryData:
            LuaHelper::GetListFields(L, &UpdatePuzzleGachaData::GetPuzzleGachaQueryData);
            break;
        default:
            // The bare number is logged, as this class has no OperatorName.
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op));
            break;
    }
}

void UpdatePuzzleGachaData::GetPuzzleGachaData(lua_State* L) {
    ZY_HOTFIX_S("UpdatePuzzleGachaData.GetPuzzleGachaData", L);
    const int32_t gachaID = LuaHelper::GetValue<int32_t>(L, "PuzzleGachaID");
    const int32_t index = LuaHelper::GetValue<int32_t>(L, "GachaIndex");
    const int32_t times = LuaHelper::GetValue<int32_t>(L, "GachaTimes");
    if (!DB::IsValid()) return;
    // Index comes before times in the constructor call. Both are int32_t, so a swap would compile
    // and store the wrong counts.
    DB::PuzzleGacha()->UpdatePuzzleGachagGetData(gachaID, PuzzleGachaGetData(index, times));
}

// The parameter is unnamed because no ID is read: a record cannot pick out a single gacha to
// remove.
void UpdatePuzzleGachaData::GetRemovePuzzleGacha(lua_State*) {
    ZY_HOTFIX_S("UpdatePuzzleGachaData.GetRemovePuzzleGacha");
    // Every record empties every count; an empty list clears nothing.
    if (DB::IsValid()) DB::PuzzleGacha()->ClearPuzzleGacha();
}

// Copies the fields of one gacha definition one to one, without checks or conversions, and leaves
// storing to GetPuzzleGachaQueryData.
std::shared_ptr<PuzzleGachaQueryData> UpdatePuzzleGachaData::ReadPuzzleGachaQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdatePuzzleGachaData.ReadPuzzleGachaQueryData", L);
    auto d = std::make_shared<PuzzleGachaQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_CharType = LuaHelper::GetValue<int32_t>(L, "CharType");
    d->m_WayType = LuaHelper::GetValue<int32_t>(L, "WayType");
    d->m_Title = LuaHelper::GetValue<std::string>(L, "Title");
    d->m_Info = LuaHelper::GetValue<std::string>(L, "Info");
    d->m_Icon = LuaHelper::GetValue<std::string>(L, "Icon");
    d->m_ShelveID = LuaHelper::GetValue<int32_t>(L, "ShelveID");
    d->m_ShopID = LuaHelper::GetValue<int32_t>(L, "ShopID");
    return d;
}

void UpdatePuzzleGachaData::GetPuzzleGachaQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdatePuzzleGachaData.GetPuzzleGachaQueryData", L);
    auto row = ReadPuzzleGachaQueryData(L);
    if (!DB::IsValid()) return;
    DB::Welfare()->AddPuzzleGachaQueryData(std::move(row));
}
