#pragma once
// Flow 61: a message of the server in front of the player, a toast or a box, with
// a text of the text table or the server's own text. The scripts fill the record
// "ShowMessageData" ("TextIndex", "Parameter", "StrMsg") and raise the flow with the
// operation (stack 2) and the message type (stack 3).
#include <any>
#include <cstdint>
#include <optional>
#include <string>

struct lua_State;

namespace ZyNetwork {
enum class EShowMessageOP : int32_t {
    eSMOP_None = 0,
    eSMOP_ShowTextIndexHint = 1,    // toast, text of the text table
    eSMOP_ShowTextIndexWindow = 2,  // box, text of the text table
    eSMOP_ShowStrHint = 3,          // toast, the server's text
    eSMOP_ShowStrWindow = 4,        // box, the server's text
};
enum class EShowMessageType : int32_t {
    eSMT_NormalMessage = 0,
    eSMT_ServerReadyClose = 1,  // the server closes soon; the parameter counts seconds
    eSMT_ServerClosed = 2,      // the server has closed; confirming returns to login
};
}  // namespace ZyNetwork

struct STextIndexData {
    int32_t m_TextIndex = 0;
    int32_t m_Parameter = 0;
};

class ShowMessageData {
public:
    static void OnShowMessageData(lua_State* L);
    // "TextIndex" and "Parameter" of the table at the top.
    static STextIndexData ShowTextIndex(lua_State* L);
    // "StrMsg" of the table at the top; none when absent.
    static std::optional<std::string> ShowStr(lua_State* L);
    // The yes of the shutdown box.
    static void ReturnLogin(const std::any& param);

    // The members' names, or the number for a value without one.
    static std::string OpName(int32_t op);
    static std::string TypeName(int32_t type);
};
