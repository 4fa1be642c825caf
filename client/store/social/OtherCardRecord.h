#pragma once
// The card record of another player's team (tour rivals, arena opponents, new voice
// rooms): the fields the world sends for it, all read before the card is made.
#include <memory>

#include "client/store/player/CardData.h"

struct lua_State;

namespace ZyNetwork {

// The table on top of the stack is one card record; `idKey` names its card id field
// ("CardID" or "ID"). Without `readShowEvolve` the record carries no "ShowEvolve"
// and the card shows its evolved art.
std::shared_ptr<CardData> ReadOtherCardRecord(lua_State* L, const char* idKey, bool readShowEvolve = true);

}  // namespace ZyNetwork
