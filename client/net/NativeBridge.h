#pragma once
// The script bridge: the one Lua state of the client, calls into the scripts by
// function name, the seven client functions the scripts call back, and the glue
// to the native network core.
//
//   NativeBridge::CallLuaScript("UIEvolveCard", {cardId});   // false when it could not run
//
// Calls into the scripts never raise: they empty the stack first and log failures
// with the function name (never argument values: a login token passes here). Each
// call from the client may run a bounded number of instructions; one that runs
// longer fails like a script error, and the client goes on. The state loads source
// text only, and `require` finds the script bundle's modules only. The
// client functions push nothing, return 0 to the runtime and let no C++ exception
// reach the scripts; they are safe inside CsUpdateEventQueue and inside calls into
// the scripts.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "client/assets/Generators.h"
#include "client/net/NetServices.h"
#include "engine/core/Event.h"

struct lua_State;
namespace engine {
class Behaviour;
}

// One argument of a call into the scripts, by the kind it travels as.
class LuaArg {
public:
    enum class Kind : uint8_t { Int16, Int32, Float, Double, String, Bool, Bytes, Unsupported };

    template <class T>
    LuaArg(const T& v) {
        using U = std::decay_t<T>;
        if constexpr (std::is_same_v<U, std::nullptr_t>) {
            m_Kind = Kind::Unsupported;
            m_Ptr = "SByte";  // a missing value
        } else if constexpr (std::is_same_v<U, bool>) {
            m_Kind = Kind::Bool;
            m_Int = v ? 1 : 0;
        } else if constexpr (std::is_same_v<U, int16_t>) {
            m_Kind = Kind::Int16;
            m_Int = v;
        } else if constexpr (std::is_same_v<U, int32_t>) {
            m_Kind = Kind::Int32;
            m_Int = v;
        } else if constexpr (std::is_enum_v<U>) {  // enumerations travel as 32-bit integers of the same bits
            m_Kind = Kind::Int32;
            m_Int = static_cast<int32_t>(static_cast<uint32_t>(static_cast<std::underlying_type_t<U>>(v)));
        } else if constexpr (std::is_same_v<U, float>) {
            m_Kind = Kind::Float;
            m_Num = v;
        } else if constexpr (std::is_same_v<U, double>) {
            m_Kind = Kind::Double;
            m_Num = v;
        } else if constexpr (std::is_array_v<T>) {
            m_Kind = Kind::String;
            SetString(std::string_view(v));
        } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
            if (v) {
                m_Kind = Kind::String;
                SetString(std::string_view(v));
            } else {
                m_Kind = Kind::Unsupported;
                m_Ptr = "SByte";  // a missing value
            }
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            m_Kind = Kind::String;
            SetString(std::string_view(v));
        } else if constexpr (std::is_same_v<U, std::vector<uint8_t>> || std::is_same_v<U, std::span<const uint8_t>>) {
            m_Kind = Kind::Bytes;
            SetString(std::string_view(reinterpret_cast<const char*>(v.data()), v.size()));
        } else {
            m_Kind = Kind::Unsupported;
            m_Ptr = UnsupportedName<U>();
        }
    }

    Kind kind() const { return m_Kind; }
    int32_t asInt() const { return m_Int; }
    double asNumber() const { return m_Num; }
    std::string_view asString() const {
        return m_Kind == Kind::String || m_Kind == Kind::Bytes ? std::string_view(m_Ptr, m_Len) : std::string_view();
    }
    // A text's bytes and their number, for a String or Bytes argument only.
    const char* str() const { return m_Ptr; }
    size_t size() const { return m_Len; }
    const char* typeName() const { return m_Kind == Kind::Unsupported ? m_Ptr : ""; }

private:
    template <class U>
    static constexpr const char* UnsupportedName() {
        if constexpr (std::is_same_v<U, uint16_t>) return "UInt16";
        else if constexpr (std::is_same_v<U, int8_t>) return "SByte";
        else if constexpr (std::is_same_v<U, uint8_t>) return "Byte";
        else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, char16_t> || std::is_same_v<U, char32_t>) return "Char";
        else if constexpr (std::is_same_v<U, int64_t> || std::is_same_v<U, long long>) return "Int64";
        else if constexpr (std::is_same_v<U, uint64_t> || std::is_same_v<U, unsigned long long>) return "UInt64";
        else if constexpr (std::is_same_v<U, uint32_t>) return "UInt32";
        else if constexpr (std::is_same_v<U, long double>) return "Decimal";
        else return "Object";  // other objects are refused: pushing nothing would shift the arguments
    }

    void SetString(std::string_view v) {
        m_Ptr = v.data();
        m_Len = v.size();
    }

    // 24 bytes, of which an argument writes only what its kind uses.
    Kind m_Kind = Kind::Unsupported;
    int32_t m_Int = 0;
    union {
        double m_Num = 0;
        const char* m_Ptr;  // a text's bytes, or the type name of a refused value
    };
    size_t m_Len = 0;
};

enum class EProcessStatus { eBusy = 0, eIdle = 1 };

class NativeBridge {
public:
    using Lua_CallBackFunc = int (*)(lua_State*);
    using HandShakeStateCallBack = std::function<void(int)>;
    struct CRegCallbackInfo {
        std::string name;
        Lua_CallBackFunc luafunc = nullptr;
        std::function<int(lua_State*)> cppfunc;  // nothing sets it
    };

    static constexpr int LoginServer = 1;
    static constexpr int WorldServer = 2;

    static inline lua_State* luaState = nullptr;
    static inline std::string datapath;  // set from the persistent folder when the entry starts
    static inline EProcessStatus handshakeState = EProcessStatus::eIdle;
    static inline engine::Event<int> handshakeStatecb;
    static inline std::function<void()> OnRedirectLoginServer;
    static inline std::function<void()> OnNetworkInitComplete;
    static inline std::vector<CRegCallbackInfo> LuaCallbackTable;

    // --- the state (network entry) ---
    static void Initial(engine::Behaviour* component);
    static bool RegisterLuaCallback(LuaFileDict& files);
    static int LoadLuaFromMemory(lua_State* L, const std::string& name, const std::vector<uint8_t>* bytes);
    static void LuaClose();
    static void ReleaseLUA();
    static void NetProcessing(int state);
    static void RegisterCppCallback();

    // --- calls into the scripts ---
    static bool CallLuaScript(const char* functionName, std::span<const LuaArg> args);
    static bool CallLuaScript(const char* functionName, std::initializer_list<LuaArg> args = {}) {
        return CallLuaScript(functionName, std::span<const LuaArg>(args.begin(), args.size()));
    }
    // Takes the error text at the top, empties the stack and throws LuaException("{text}:{tag}").
    [[noreturn]] static void ErrorMessage(lua_State* L, std::string_view tag);

    static bool UILogin(const std::string& mode);
    static bool GetServerList();
    static bool LuaDeleteAccount();
    static bool UserInfoQmSDK(const std::string& uid, const std::string& token);
    static bool LusSetLoginUserData(const std::string& account, const std::string& password);
    static bool ExecNetRecvEvent(int32_t type, int32_t first, int32_t second);
    static void RedirectConnectLoginIP(const std::string& address, int32_t port, int32_t platform);

    // --- the client functions ---
    static int Lua_LoadModule(lua_State* L);
    static int Lua_LoadScript(lua_State* L);
    static int Lua_SetNetworkState(lua_State* L);
    static int Lua_SetNetworkFlow(lua_State* L);
    static int Lua_MessageDialog(lua_State* L);
    static int Lua_MessageDialogTextIndex(lua_State* L);
    static int LuaSetClientPlatformID(lua_State* L);

    // The function behind "lua_LoadModule": runs the module on the bridge's state.
    // Returns the values it left on the stack (the opener's count for "socket.core",
    // the script's results when keepResults), -1 when the module failed, -3 when no
    // module has that name. Also the native module loader's runner.
    static int LoadModule(lua_State* L, const std::string& name, bool keepResults);

    static std::string IntPtrToString(const char* pointer, int length);

private:
    static void PushTraceback(lua_State* L);
    static void ForgetState();
    // Log the failure of a call, set the stack back to `base`; false.
    static bool CallFailed(lua_State* T, int base, const char* functionName, const char* why);
    static bool RefusedArgument(lua_State* T, int base, const char* functionName, int index, const LuaArg& a);
    static inline int ms_TracebackRef = -2;  // LUA_NOREF
    static inline lua_State* ms_TracebackState = nullptr;  // the state ms_TracebackRef is of
    static inline lua_State* ms_CallThread = nullptr;      // a thread of it, the traceback at its bottom
    static inline int ms_CallThreadRef = -2;
    static inline int ms_CallDepth = 0;  // calls from the client running
};
