#pragma once
// Flow 62, gifts to the main actors (script table "GiftInfo"): the actors'
// exclusive gifts (operations 0 and 1, refresh 97 per actor written) and the
// result of giving a gift (operation 2, refresh 96 with a GiftDataResult, also
// while the stores are being re-created).
#include <cstdint>
#include <string>

#include "client/common/Refresh.h"

struct lua_State;

namespace ZyNetwork {
enum class EUpdateGiftOP : int32_t {
    eUGOP_NotifyExclusiveGift = 0,
    eUGOP_UpdateExclusiveGift = 1,
    eUGOP_SendGiftReult = 2,
};
}  // namespace ZyNetwork

// Refresh payload of a gift result: the actor who got the gift and the item.
class GiftDataResult : public IRefreshData {
public:
    int32_t SelectChar = 0;
    int32_t ItemID = 0;
};

class UpdateGiftData {
public:
    static void OnUpdateGiftData(lua_State* L);
    // One actor's record at the stack top; true when it was written.
    static bool GetExclusiveGift(lua_State* L);
    // The operation's member name, or its number.
    static std::string OperatorName(int32_t op);
};
