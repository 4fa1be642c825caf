#include "client/store/social/OtherCardRecord.h"

#include <lua.hpp>

#include "client/net/LuaHelper.h"

namespace ZyNetwork {

std::shared_ptr<CardData> ReadOtherCardRecord(lua_State* L, const char* idKey, bool readShowEvolve) {
    const int32_t cardID = LuaHelper::GetValue<int32_t>(L, idKey);
    const int32_t level = LuaHelper::GetValue<int32_t>(L, "Level");
    const int32_t exp = LuaHelper::GetValue<int32_t>(L, "Exp");
    const int32_t star = LuaHelper::GetValue<int32_t>(L, "Star");
    const bool evolved = LuaHelper::GetValue<bool>(L, "Evolved");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    const bool showEvolve = readShowEvolve ? LuaHelper::GetValue<bool>(L, "ShowEvolve") : true;
    const int32_t maxLevel = LuaHelper::GetValue<int32_t>(L, "MaxLevel");
    const int32_t maxStar = LuaHelper::GetValue<int32_t>(L, "MaxStar");
    const int32_t maxType = LuaHelper::GetValue<int32_t>(L, "MaxType");
    const int32_t a1 = LuaHelper::GetValue<int32_t>(L, "Decision");
    const int32_t a2 = LuaHelper::GetValue<int32_t>(L, "Create");
    const int32_t a3 = LuaHelper::GetValue<int32_t>(L, "Affinity");
    const int32_t a4 = LuaHelper::GetValue<int32_t>(L, "Action");
    auto card = std::make_shared<CardData>(cardID, level);
    card->Exp = exp;
    card->Star = star;
    card->Num = amount;
    card->MaxLv = maxLevel;
    card->MaxStar = maxStar;
    card->IsShowEvolve = showEvolve;
    card->IsEvolve = evolved;
    card->MaxType = maxType;
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr1, a1);
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, a2);
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr3, a3);
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr4, a4);
    return card;
}

}  // namespace ZyNetwork
