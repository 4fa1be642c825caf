#pragma once
// Flow 26, the phone (script table "PhoneInfo"): chats, feed posts, calls and
// news. Each kind has an update (0 to 3), a removal (4 to 7) and a silent bulk
// form (9 to 12); 8 and 13 name the chat a character is in the middle of. The
// updates of chats and calls announce new ones through their notices; every
// operation ends with the home screen's map refresh.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {

enum class EUpdatePhoneOP : int32_t {
    eUPOP_UpdateLine = 0,
    eUPOP_UpdateFB = 1,
    eUPOP_UpdateRecord = 2,
    eUPOP_UpdateNews = 3,
    eUPOP_RemoveLine = 4,
    eUPOP_RemoveFB = 5,
    eUPOP_RemoveRecord = 6,
    eUPOP_RemoveNews = 7,
    eUPOP_UpdateLining = 8,
    eUPOP_NotifyLine = 9,
    eUPOP_NotifyFB = 10,
    eUPOP_NotifyRecord = 11,
    eUPOP_NotifyNews = 12,
    eUPOP_NotifyLining = 13,
};
const char* ToString(EUpdatePhoneOP op);

class UpdatePhoneData {
public:
    static void OnUpdatePhoneData(lua_State* L);

    // Record readers (one record at the stack top); the chat and call readers
    // take whether a new record is announced.
    static void UpdateLine(lua_State* L, bool isNew);
    static void UpdateFB(lua_State* L);
    static void UpdateRecord(lua_State* L, bool isNotify);
    static void UpdateNews(lua_State* L);
    static void RemoveLine(lua_State* L);
    static void RemoveFB(lua_State* L);
    static void RemoveRecord(lua_State* L);
    static void RemoveNews(lua_State* L);
    static void UpdateLining(lua_State* L);
};

}  // namespace ZyNetwork
