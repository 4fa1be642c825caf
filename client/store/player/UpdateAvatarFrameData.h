#pragma once
// Flow 60, the avatar frames the player owns (script table "AvatarFrameInfo"):
// 1 adds frames. Every operation ends with refresh -1 while the screen manager exists.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateAvatarFrameOP : int32_t { eUAFOP_None = 0, eUAFOP_UpdateAvatarFrame = 1 };
}  // namespace ZyNetwork

class UpdateAvatarFrameData {
public:
    static void OnUpdateAvatarFrameData(lua_State* L);
    static void GetAvatarFrame(lua_State* L);
};
