#pragma once
// Flow 43, the unlocked memories (script table "MemoryInfo"): operations 0 and
// 1 both add the listed memories, each once. No refresh and no notice.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateMemoryOP : int32_t { eUMOP_Notify = 0, eUMOP_UpdateMemory = 1 };
}  // namespace ZyNetwork

class UpdateMemoryData {
public:
    static void OnUpdateMemoryData(lua_State* L);
    static void GetMemoryInfo(lua_State* L);
};
