#pragma once
// Flow 65, the data versions (script table "DataVersionInfo": "Type",
// "TimeVersion"). Each record replaces its kind's version and saves the kind's
// cache file; a kind listed twice ends with the later version. No refresh.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateDataVersionOP : int32_t {
    eUDVOP_UpdateTimeVersion = 0,
};
}  // namespace ZyNetwork

class UpdateDataVersionData {
public:
    static void OnUpdateDataVersionData(lua_State* L);
    // One record at the stack top.
    static void GetTimeVersion(lua_State* L);
};
