/*
 * Turns one card table on the Lua stack into a CardData: all fields are copied into locals, then
 * the card is built from id and level and the rest is assigned over it.
 */
#include "client/store/social/OtherCardRecord.h"

#include <lua.hpp>

#include "client/net/LuaHelper.h"

namespace ZyNetwork {

std::shared_ptr<CardData> ReadOtherCardRecord(lua_State* L, const char* idKey, bool readShowEvolve) {
    // Every field first: making the card may run script code.
    const LuaHelper::Record r(L);
    const int32_t cardID = r.Get<int32_t>(idKey);
    const int32_t level = r.Get<int32_t>("Level");
    const int32_t exp = r.Get<int32_t>("Exp");
    const int32_t star = r.Get<int32_t>("Star");
    const bool evolved = r.Get<bool>("Evolved");
    const int32_t amount = r.Get<int32_t>("Amount");
    // When the flag is off the key is not read at all and true stands in for it.
    const bool showEvolve = readShowEvolve ? r.Get<bool>("ShowEvolve") : true;
    const int32_t maxLevel = r.Get<int32_t>("MaxLevel");
    const int32_t maxStar = r.Get<int32_t>("MaxStar");
    const int32_t maxType = r.Get<int32_t>("MaxType");
    // These four go to base attributes 1 to 4 in this order; swapping two would mix up the card's
    // stats without any error.
    const int32_t a1 = r.Get<int32_t>("Decision");
    const int32_t a2 = r.Get<int32_t>("Create");
    const int32_t a3 = r.Get<int32_t>("Affinity");
    const int32_t a4 = r.Get<int32_t>("Action");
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
