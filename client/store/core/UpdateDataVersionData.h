#pragma once
// Flow 65, the data versions (script table "DataVersionInfo": "Type",
// "TimeVersion"). Each record replaces its kind's version, then each kind named
// saves its cache file once; a kind listed twice ends with the later version. No
// refresh.
#include <cstdint>
#include <utility>
#include <vector>

#include "client/store/core/SystemDB.h"

struct lua_State;

namespace ZyNetwork {
enum class EUpdateDataVersionOP : int32_t {
    eUDVOP_UpdateTimeVersion = 0,
};
}  // namespace ZyNetwork

class UpdateDataVersionData {
public:
    static void OnUpdateDataVersionData(lua_State* L);
    using Versions = std::vector<std::pair<ZyType::EDataSyncType, int32_t>>;
    // One record at the stack top, added to the message's versions.
    static void GetTimeVersion(lua_State* L, Versions& versions);
};
