#pragma once
// Flow 46, the feature locks (script table "LockInfo": "LockID", "IsLock",
// "HasExeNoviceTeach"). Operation 0 sets the initial state without toasts;
// 1 and 2 apply changes, which may show unlocks. Every accepted operation ends
// with one refresh 127 (eER_UpdateLock), whatever the number of records.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateLockOP : int32_t {
    eULOP_Notify = 0,
    eULOP_Unlock = 1,
    eULOP_UpdateLock = 2,
};
}  // namespace ZyNetwork

class UpdateLockData {
public:
    static void OnUpdateLockData(lua_State* L);
    // One record at the stack top, applied as initial state / as a change.
    static void InitGetLockData(lua_State* L);
    static void GetLockData(lua_State* L);

private:
    static void ReadLockData(lua_State* L, bool isInit);
};
