#pragma once
// Flow 34, the monthly sign-in (operation at stack position 2, script table
// "SignInfo"): 0 the sign day, 1 the signed days, 2 a new month, 3 the server
// signed the player in for today.
#include <cstdint>
#include <unordered_set>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateSignOP : int32_t {
    eUSOP_UpdateSignDay = 0,
    eUSOP_UpdateSign = 1,
    eUSOP_ClearSign = 2,
    eUSOP_NotifyAutoSign = 3,
};
}  // namespace ZyNetwork

class UpdateSignData {
public:
    static void OnUpdateSignData(lua_State* L);
    // "SignDay" of the table on top; written when the store root exists.
    static int32_t GetSignDay(lua_State* L);
    // The days a message finds signed (and made up), held as sets while it is read.
    struct HeldDays {
        std::unordered_set<int32_t> signedDays, madeUpDays;
    };
    // One {"Day", "State"} record: state 1 signed, 2 a make-up sign; a day is added once.
    static void GetSign(lua_State* L, HeldDays& held);
};
