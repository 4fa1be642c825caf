/*
 * Updates the company's base attributes and its training items from one script table. The entry
 * pushes the table, lets the reader for the operation fill the stores, then pops it and empties
 * the stack before any countdown or refresh runs. Attributes arrive as one record, training items
 * as a list that replaces the previous set.
 */
#include "client/store/player/UpdateCompanyData.h"

#include <string>

#include "client/net/LuaHelper.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerFlows.h"
#include "engine/core/HotPatch.h"

using ZyNetwork::EUpdateCompanyOP;

namespace {
// Field name prefixes in attribute type order: entry i belongs to type i + 1, so reordering them
// would mix up the attributes.
constexpr const char* kAttrNames[] = {"Decision", "Create", "Affinity", "Action"};
}  // namespace

void UpdateCompanyData::OnUpdateCompanyData(lua_State* L) {
    ZY_HOTFIX_S("UpdateCompanyData.OnUpdateCompanyData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaHelper::SetTable(L, "CompanyInfo");
    switch (static_cast<EUpdateCompanyOP>(op)) {
        case EUpdateCompanyOP::eUCOP_UpdateCompanyAttr: GetCompanyAttr(L); break;
        case EUpdateCompanyOP::eUCOP_UpdateTrainingData:
            // Emptied before the list is walked, because the reader only adds; otherwise items of
            // the previous message would stay.
            if (DB::IsValid())
                if (ItemDB* items = DB::Item()) items->ClearPartItem();
            LuaHelper::GetListFields(L, &UpdateCompanyData::GetTrainingData);
            break;
        default: PlayerFlows::LogUnmaintained(op, {}); break;
    }
    LuaHelper::PopStack(L);
    LuaHelper::ClearStack();
    // Without the screen manager the countdown and the refresh are skipped, but the stores have
    // already been updated.
    if (!PlayerFlows::HasManager()) return;
    if (op == static_cast<int32_t>(EUpdateCompanyOP::eUCOP_UpdateCompanyAttr)) {
        PlayerFlows::Refresh(ERefresh::eER_UpdatePart);
    } else if (op == static_cast<int32_t>(EUpdateCompanyOP::eUCOP_UpdateTrainingData)) {
        CountdownManager::Sync(ZyType::ECountDownType::eCDT_PartItem, 0, nullptr);
        PlayerFlows::Refresh(ERefresh::eER_UpdatePart);
    }
}

void UpdateCompanyData::GetCompanyAttr(lua_State* L) {
    ZY_HOTFIX_S("UpdateCompanyData.GetCompanyAttr", L);
    int16_t level[4];
    int32_t exp[4];
    for (int32_t i = 0; i < 4; ++i) {
        const std::string name = kAttrNames[i];
        level[i] = LuaHelper::GetValue<int16_t>(L, (name + "Lv").c_str());
        exp[i] = LuaHelper::GetValue<int32_t>(L, (name + "Exp").c_str());
        (void)LuaHelper::GetValue<int32_t>(L, (name + "Value").c_str());
    }
    if (!DB::IsValid()) return;
    CharDB* chars = DB::Char();
    // CaculateAttr runs once, after all four attributes are in place.
    for (int32_t i = 0; i < 4; ++i) chars->GetCharData()->UpdateAttr(static_cast<EBaseAttrDataType>(i + 1), level[i], exp[i]);
    chars->DisplayData().CaculateAttr();
}

void UpdateCompanyData::GetTrainingData(lua_State* L) {
    ZY_HOTFIX_S("UpdateCompanyData.GetTrainingData", L);
    const int32_t itemID = LuaHelper::GetValue<int32_t>(L, "ItemID");
    const int32_t remainTime = LuaHelper::GetValue<int32_t>(L, "RemainTime");
    const int32_t index = LuaHelper::GetValue<int32_t>(L, "Index");
    const int32_t state = LuaHelper::GetValue<int32_t>(L, "State");
    if (!DB::IsValid()) return;
    // The script counts from 1 and the store from 0, so index 3 becomes 2 and index 0 becomes -1.
    // The unsigned subtraction lets the lowest int wrap instead of overflowing.
    const int32_t loc = static_cast<int32_t>(static_cast<uint32_t>(index) - 1u);
    ItemDB* items = DB::Item();
    if (!items) return;
    items->AddPartItem(std::make_unique<PartItemData>(itemID, static_cast<EPartType>(state), remainTime, loc));
    // Only an item in use moves PartUsingLoc; if several are in use, the last one in the list
    // wins.
    if (state == static_cast<int32_t>(EPartType::ePT_Using)) items->PartUsingLoc = loc;
}
