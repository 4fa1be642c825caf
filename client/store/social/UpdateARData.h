#pragma once
// Flow 41, the AR images (script table "ARInfo": "ID"). Operation 0 is the
// silent list; 1 adds images and shows the unlock toast for the last one, naming
// its character, unless no screen is up or a play screen or the dialogue scene
// is showing. No screen is told otherwise.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {

enum class EUpdateAROP : int32_t {
    eUAROP_Notify = 0,
    eUAROP_UpdateAR = 1,
};
const char* ToString(EUpdateAROP op);

}  // namespace ZyNetwork

class UpdateARData {
public:
    static void OnUpdateARData(lua_State* L);

    // One record at the stack top: stores its id while the store root exists and gives it.
    static int32_t GetAR(lua_State* L);

private:
    static void ShowUnlockToast(int32_t id);
};
