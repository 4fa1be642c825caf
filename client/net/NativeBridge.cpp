#include "client/net/NativeBridge.h"

#include <lua.hpp>

#include <exception>

#include "client/common/LOG.h"
#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/Lualoader.h"
#include "client/net/SocketGuard.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/tables/VarDefine.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "native/netcore/NetCore.h"
#include "native/sandbox/Sandbox.h"

namespace {

std::unique_ptr<Lualoader> g_Loader;  // made once per start

// The body of a client function the scripts call: an exception is logged (an unknown
// one passed over) and ends the call with 0 results; none reaches Lua.
template <class Body>
int Guarded(Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    } catch (...) {
    }
    return 0;
}

void CppLogCallback(const char* text, int length, int kind) {
    try {
        LOG::CppLog(text, length, kind);
    } catch (...) {
        // A log line is never worth a crash of the native caller.
    }
}

void NetProcessingCallback(int state) {
    try {
        NativeBridge::NetProcessing(state);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

int ModuleRunner(lua_State* L, const char* name) {
    try {
        return NativeBridge::LoadModule(L, name ? name : "", true);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return -1;
    }
}

// A client function that refuses a call logs its code here; the runtime always gets 0.
int Refused(const char* function, int code) {
    engine::Debug::LogWarning(engine::Format("{0} refused the call (code {1})", function, code));
    return 0;
}

// Extension check of the last path part: a dot followed by at least one character.
bool HasExtension(std::string_view name) {
    const size_t slash = name.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = last.rfind('.');
    return dot != std::string_view::npos && dot + 1 < last.size();
}

// What the scripts lose: ending the process, commands, native libraries, files
// by name (opening, listing lines, removing, renaming, temporary names, running or
// loading a file) and the debug library but its traceback. Each function is removed
// by identity from every table reachable from the globals (package.loaded holds the
// same libraries), so no second name keeps it; the reduced debug table is what
// require("debug") gives. `require` keeps the preload table and the script bundle.
const char* const kOverrideChunk =
    "local cLoaders = ...\n"
    "os.exit = function() io.stderr:write('OS Exit\\n') end\n"
    "local refused = {}\n"
    "for _, f in ipairs({ os.execute, io.popen, package.loadlib, io.open, io.lines, io.input, io.output,\n"
    "                     os.remove, os.rename, os.tmpname, dofile, loadfile }) do refused[f] = true end\n"
    "local traceback = debug.traceback\n"
    "for _, f in pairs(debug) do if f ~= traceback then refused[f] = true end end\n"
    "local seen = {}\n"
    "local function sweep(t)\n"
    "  if seen[t] then return end\n"
    "  seen[t] = true\n"
    "  for k, v in pairs(t) do\n"
    "    if refused[v] then t[k] = nil elseif type(v) == 'table' then sweep(v) end\n"
    "  end\n"
    "end\n"
    "sweep(_G)\n"
    "for i = #package.loaders, 1, -1 do\n"
    "  if cLoaders[package.loaders[i]] then table.remove(package.loaders, i) end\n"
    "end\n";

}  // namespace

std::string NativeBridge::IntPtrToString(const char* pointer, int length) {
    if (!pointer || length <= 0) return std::string();
    return std::string(pointer, static_cast<size_t>(length));
}

void NativeBridge::RegisterCppCallback() {
    ZY_HOTFIX_S("NativeBridge.RegisterCppCallback");
    set_cpp_log_callback(&CppLogCallback);
    set_native_netprocessing(&NetProcessingCallback);
    set_lua_module_runner(&ModuleRunner);
}

void NativeBridge::Initial(engine::Behaviour* component) {
    ZY_HOTFIX_S("NativeBridge.Initial", component);
    RegisterCppCallback();
    datapath = engine::Application::persistentDataPath() + "/game/";
    engine::Debug::Log(engine::Format("data path = {0}", "<color=red>" + datapath + "</color>"));
    engine::Debug::Log(engine::Format("Init ASSETBOUNDLE_DOWNLOADING_PATH = {0}",
                                      "<color=red>" + VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH + "</color>"));
    g_Loader = std::make_unique<Lualoader>(&NativeBridge::RegisterLuaCallback);
    g_Loader->Execute();
}

void NativeBridge::PushTraceback(lua_State* L) {
    if (L == ms_TracebackState) lua_rawgeti(L, LUA_REGISTRYINDEX, ms_TracebackRef);
    else lua_pushcfunction(L, &zynative::Traceback);  // a state the bridge did not open itself
}

void NativeBridge::ForgetState() {
    ms_TracebackRef = LUA_NOREF;
    ms_TracebackState = nullptr;
    ms_CallThread = nullptr;
    ms_CallThreadRef = LUA_NOREF;
    ms_CallDepth = 0;
    LuaHelper::ForgetState();
}

bool NativeBridge::RegisterLuaCallback(LuaFileDict& files) {
    ZY_HOTFIX_SR("NativeBridge.RegisterLuaCallback", &files);
    lua_State* L = luaL_newstate();
    if (!L) {
        engine::Debug::LogError("Lua state could not be opened");
        return false;
    }
    luaState = L;
    LuaCallbackTable.clear();
    static const std::pair<const char*, Lua_CallBackFunc> kFunctions[] = {
        {"lua_LoadModule", &Lua_LoadModule},
        {"lua_LoadScript", &Lua_LoadScript},
        {"lua_SetNetworkState", &Lua_SetNetworkState},
        {"lua_SetNetworkFlow", &Lua_SetNetworkFlow},
        {"lua_MessageDialog", &Lua_MessageDialog},
        {"lua_MessageDialogTextIndex", &Lua_MessageDialogTextIndex},
        {"luaSetClientPlatformID", &LuaSetClientPlatformID},
    };
    for (const auto& [name, fn] : kFunctions) {
        lua_register(L, name, fn);
        LuaCallbackTable.push_back({name, fn, nullptr});
    }
    luaL_openlibs(L);
    // Before any script runs: the budget of each call, bounded patterns, and chunks
    // from source text only.
    zysandbox::Install(L);
    lua_register(L, "load", &zysandbox::LoadText);
    lua_register(L, "loadstring", &zysandbox::LoadStringText);
    lua_pushcfunction(L, &zynative::Traceback);
    ms_TracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
    ms_TracebackState = L;
    // Calls from the client run on a thread of the state whose stack keeps the
    // traceback at its bottom: a call pushes only the function and its arguments.
    // Made after the budget's hook, which it inherits.
    ms_CallThread = lua_newthread(L);
    ms_CallThreadRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(ms_CallThread, &zynative::Traceback);

    // The searchers of a fresh state after the preload one (Lua files on package.path,
    // C libraries on package.cpath) sit at 2 to 4; the override chunk removes them by
    // identity once our own searcher has moved them.
    lua_newtable(L);
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    lua_getfield(L, -1, "loaders");
    for (int i = 2; i <= 4; ++i) {
        lua_rawgeti(L, -1, i);
        if (lua_isfunction(L, -1)) {
            lua_pushboolean(L, 1);
            lua_rawset(L, -5);
        } else {
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 2);
    const int cLoaders = luaL_ref(L, LUA_REGISTRYINDEX);

    luaActiveCustomLoadModule(L);
    CsInitNetworkCore(L, datapath.c_str());

    if (luaL_loadbuffer(L, kOverrideChunk, std::char_traits<char>::length(kOverrideChunk), "systerm_override.lua") !=
            0 ||
        (lua_rawgeti(L, LUA_REGISTRYINDEX, cLoaders), lua_pcall(L, 1, 0, 0) != 0)) {
        const char* msg = lua_tostring(L, -1);
        engine::Debug::LogError(engine::Format("{0}:", msg ? msg : "systerm_override.lua"));
    }
    luaL_unref(L, LUA_REGISTRYINDEX, cLoaders);
    lua_settop(L, 0);

    // Keys as they stand now; a module run meanwhile empties its entry, so it runs once.
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const auto& entry : files) names.push_back(entry.first);
    for (const std::string& name : names) {
        const int result = LoadLuaFromMemory(L, name, files.Find(name));
        if (luaState) lua_settop(luaState, 0);
        if (result != 0) {
            engine::Debug::LogError(engine::Format("Load lua script error: {0}", name));
            LuaClose();
            return false;
        }
    }

    if (OnRedirectLoginServer) OnRedirectLoginServer();
    CallLuaScript("InitialNetwork");
    if (OnNetworkInitComplete) OnNetworkInitComplete();
    return true;
}

int NativeBridge::LoadLuaFromMemory(lua_State* L, const std::string& name, const std::vector<uint8_t>* bytes) {
    ZY_HOTFIX_SR("NativeBridge.LoadLuaFromMemory", L, name);
    if (!L || !bytes || bytes->empty()) return 0;
    const char* text = reinterpret_cast<const char*>(bytes->data());
    if (zysandbox::IsPrecompiled(text, bytes->size())) {
        zysandbox::LogPrecompiled(name.c_str());
        return -1;
    }
    {
        // Within a call, the call's budget: the budget is the state's, whichever thread runs.
        lua_State* owner = L == ms_CallThread && luaState ? luaState : L;
        zysandbox::Budget budget(owner, zysandbox::kScriptCallBudget, zysandbox::kScriptCallBudgetMessage);
        if (luaL_loadbuffer(L, text, bytes->size(), name.c_str()) == 0 && lua_pcall(L, 0, LUA_MULTRET, 0) == 0)
            return 0;
    }
    const char* msg = lua_tostring(L, -1);
    const std::string error = msg ? msg : "(error object is not a string)";
    lua_settop(L, 0);
    engine::Debug::LogError(engine::Format("{0}:", error));
    return -1;
}

void NativeBridge::LuaClose() {
    ZY_HOTFIX_S("NativeBridge.LuaClose");
    CallLuaScript("DestroyLua");
    if (!luaState) return;
    lua_settop(luaState, 0);
    lua_close(luaState);
    luaState = nullptr;
    ForgetState();
}

void NativeBridge::ReleaseLUA() {
    ZY_HOTFIX_S("NativeBridge.ReleaseLUA");
    CallLuaScript("DestroyLua");
    if (luaState) CsReleaseNetworkCore(luaState);
    for (auto& info : LuaCallbackTable) {
        info.luafunc = nullptr;
        info.cppfunc = nullptr;
    }
    LuaCallbackTable.clear();
    if (luaState) {
        lua_settop(luaState, 0);
        lua_close(luaState);  // a full collection happens as it closes
        luaState = nullptr;
        ForgetState();
    }
}

void NativeBridge::NetProcessing(int state) {
    ZY_HOTFIX_S("NativeBridge.NetProcessing", state);
    handshakeState = state == 0 ? EProcessStatus::eBusy : EProcessStatus::eIdle;
    handshakeStatecb.Invoke(state);
}

namespace {
// The depth of calls from the client into the scripts, while one runs.
struct CallDepth {
    int& depth;
    explicit CallDepth(int& d) : depth(d) { ++depth; }
    ~CallDepth() { --depth; }
};
}  // namespace

bool NativeBridge::CallLuaScript(const char* functionName, std::span<const LuaArg> args) {
    ZY_HOTFIX_SR("NativeBridge.CallLuaScript", functionName);
    lua_State* const L = luaState;
    if (!L) return false;
    // The outermost call runs on the call thread, whose stack is the traceback alone
    // between calls. One made while another runs (a client function that calls back
    // into the scripts) runs on the state's own stack, with the traceback pushed.
    const bool onThread = ms_CallDepth == 0 && ms_CallThread && L == ms_TracebackState;
    lua_State* const T = onThread ? ms_CallThread : L;
    const int base = onThread ? 1 : 0;  // the stack between calls
    try {
        zysandbox::Budget budget(L, zysandbox::kScriptCallBudget, zysandbox::kScriptCallBudgetMessage);
        const CallDepth depth(ms_CallDepth);
        lua_settop(L, 0);  // whatever someone left there
        if (!onThread) PushTraceback(T);
        // A call has LUA_MINSTACK free slots above its stack; only a longer one asks for more.
        const int n = static_cast<int>(args.size());
        if (n + 2 > LUA_MINSTACK && !lua_checkstack(T, n + 2)) return CallFailed(T, base, functionName, "stack overflow");
        if (!zysandbox::GetGlobal(T, functionName)) return CallFailed(T, base, functionName, nullptr);
        for (int i = 0; i < n; ++i) {
            // Tests in the order of the kinds (no jump table: its one indirect jump
            // mispredicts whenever the kinds of the arguments change).
            const LuaArg& a = args[static_cast<size_t>(i)];
            const LuaArg::Kind k = a.kind();
            if (k <= LuaArg::Kind::Int32) lua_pushinteger(T, a.asInt());
            else if (k <= LuaArg::Kind::Double) lua_pushnumber(T, a.asNumber());
            else if (k == LuaArg::Kind::String || k == LuaArg::Kind::Bytes) lua_pushlstring(T, a.str(), a.size());
            else if (k == LuaArg::Kind::Bool) lua_pushboolean(T, a.asInt());
            else return RefusedArgument(T, base, functionName, i, a);
        }
        if (lua_pcall(T, n, 0, 1) == 0) [[likely]] {
            if (!onThread) lua_settop(T, 0);
            return true;
        }
        return CallFailed(T, base, functionName, nullptr);
    } catch (const std::exception& e) {
        if (luaState == L) lua_settop(T, base);
        engine::Debug::LogError(
            engine::Format("lua exception: {0}", std::string(e.what()) + ":CallLuaScript: " + functionName));
        return false;
    }
}

bool NativeBridge::CallFailed(lua_State* T, int base, const char* functionName, const char* why) {
    const char* msg = why ? why : lua_tostring(T, -1);
    const std::string text = msg ? msg : "(error object is not a string)";
    lua_settop(T, base);
    engine::Debug::LogError(engine::Format("lua exception: {0}", text + ":CallLuaScript: " + functionName));
    return false;
}

bool NativeBridge::RefusedArgument(lua_State* T, int base, const char* functionName, int index, const LuaArg& a) {
    lua_settop(T, base);
    engine::Debug::LogError(engine::Format("CallLuaScript:({0}) index:{1} type:{2}", functionName, index, a.typeName()));
    return false;
}

void NativeBridge::ErrorMessage(lua_State* L, std::string_view tag) {
    const char* msg = lua_gettop(L) > 0 ? lua_tostring(L, -1) : nullptr;
    std::string text = msg ? msg : "";
    lua_settop(L, 0);
    throw LuaException(engine::Format("{0}:{1}", text, tag));
}

bool NativeBridge::UILogin(const std::string& mode) {
    ZY_HOTFIX_SR("NativeBridge.UILogin", mode);
    return CallLuaScript("UILogin", {mode});
}

bool NativeBridge::GetServerList() {
    ZY_HOTFIX_SR("NativeBridge.GetServerList");
    return CallLuaScript("GetServerList");
}

bool NativeBridge::LuaDeleteAccount() {
    ZY_HOTFIX_SR("NativeBridge.LuaDeleteAccount");
    return CallLuaScript("UIDeleteAccount");
}

bool NativeBridge::UserInfoQmSDK(const std::string& uid, const std::string& token) {
    ZY_HOTFIX_SR("NativeBridge.UserInfoQmSDK", uid);
    const std::string device = QmSDKCall::API_GetDeviceID();
    return CallLuaScript("UserInfoQmSDK", {uid, token, device, "Android"});
}

bool NativeBridge::LusSetLoginUserData(const std::string& account, const std::string& password) {
    ZY_HOTFIX_SR("NativeBridge.LusSetLoginUserData", account);
    return CallLuaScript("lusSetLoginUserData", {account, password});
}

bool NativeBridge::ExecNetRecvEvent(int32_t type, int32_t first, int32_t second) {
    ZY_HOTFIX_SR("NativeBridge.ExecNetRecvEvent", type, first, second);
    return CallLuaScript("OnProtocolReveive", {type, first, second});
}

void NativeBridge::RedirectConnectLoginIP(const std::string& address, int32_t port, int32_t platform) {
    ZY_HOTFIX_S("NativeBridge.RedirectConnectLoginIP", address, port, platform);
    lua_State* L = luaState;
    if (L) {
        // Values through the C API: the address never becomes script text.
        const int top = lua_gettop(L);
        zysandbox::GetGlobal(L, "UserInfo");
        if (lua_istable(L, -1)) {
            lua_pushliteral(L, "LoginServerIP");
            lua_pushlstring(L, address.data(), address.size());
            lua_rawset(L, -3);
            lua_pushliteral(L, "LoginServerPort");
            lua_pushinteger(L, port);
            lua_rawset(L, -3);
            lua_pushliteral(L, "PayLoadPlatform");
            lua_pushinteger(L, platform);
            lua_rawset(L, LUA_GLOBALSINDEX);
        }
        lua_settop(L, top);
    }
    engine::Debug::Log(engine::Format("RedirectConnectLoginIP ip:{0} port:{1}", address, port));
}

int NativeBridge::LoadModule(lua_State* L, const std::string& rawName, bool keepResults) {
    ZY_HOTFIX_SR("NativeBridge.LoadModule", L, rawName, keepResults);
    std::string name = rawName;
    if (!HasExtension(name)) name += ".lua";
    if (name == "socket.core") {
        const int top = lua_gettop(L);
        lua_pushcfunction(L, &OpenGuardedSocketCore);
        if (lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            const char* msg = lua_tostring(L, -1);
            engine::Debug::LogError(engine::Format("{0}:", msg ? msg : "socket.core"));
            lua_settop(L, top);
            return -1;
        }
        return lua_gettop(L) - top;
    }
    const std::vector<uint8_t>* bytes = nullptr;
    std::string key;
    if (!Lualoader::FindScript(name, bytes, &key)) {
        engine::Debug::LogError(engine::Format("<color=red>lua_LoadModule:</color> {0} not found!", name));
        return -3;
    }
    // The module runs on the thread that asked for it, where its results are wanted.
    lua_State* S = L;
    const int top = lua_gettop(S);
    const std::vector<uint8_t> copy = bytes ? *bytes : std::vector<uint8_t>();
    // The entry is emptied before the script runs, so a module that requires itself
    // (or the start-up loop later) finds no bytes and runs nothing.
    Lualoader::RemoveScript(key);
    const int result = LoadLuaFromMemory(S, name, &copy);
    if (result != 0) return result;
    const int n = lua_gettop(S) - top;
    if (!keepResults || n < 0) {
        if (n > 0) lua_settop(S, top);
        return 0;
    }
    return n;
}

int NativeBridge::Lua_LoadModule(lua_State* L) {
    return Guarded([L] {
        if (lua_gettop(L) == 0) return Refused("lua_LoadModule", -1);
        size_t len = 0;
        const char* s = lua_tolstring(L, 1, &len);
        const std::string name = s ? std::string(s, len) : std::string();
        lua_settop(L, 0);
        const int code = LoadModule(L, name, false);
        if (code < 0) return Refused("lua_LoadModule", code);
        return code;  // the module table of "socket.core"; nothing for a script
    });
}

int NativeBridge::Lua_LoadScript(lua_State* L) { return Lua_LoadModule(L); }

int NativeBridge::Lua_SetNetworkState(lua_State* L) {
    return Guarded([L] {
        if (lua_gettop(L) == 0) return 0;
        const int32_t status = LuaHelper::GetValue<int32_t>(L, 1);
        lua_settop(L, 0);
        NetworkStatusService::SetNetStatus.Call(status);
        return 0;
    });
}

int NativeBridge::Lua_SetNetworkFlow(lua_State* L) {
    try {
        if (lua_gettop(L) == 0) return Refused("lua_SetNetworkFlow", -1);
        const int32_t flow = LuaHelper::GetValue<int32_t>(L, 1);
        if (flow < 1 || flow > 71) return Refused("lua_SetNetworkFlow", -1);
        NetworkStatusService::UpdateNetFlow.Call(flow, L);
        return 0;
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("error:{0}", e.what()));
    } catch (...) {
        engine::Debug::LogError("error:unknown failure");
    }
    LuaHelper::ClearStack();
    return 0;
}

int NativeBridge::Lua_MessageDialog(lua_State* L) {
    try {
        if (lua_gettop(L) == 0) return 0;
        const std::string text = LuaHelper::GetValue<std::string>(L, 1);
        HintUIService::ShowWithErrorLog.Call("Error", text);
        lua_settop(L, 0);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        lua_settop(L, 0);
    } catch (...) {
        lua_settop(L, 0);
    }
    return 0;
}

int NativeBridge::Lua_MessageDialogTextIndex(lua_State* L) {
    return Guarded([L] {
        if (lua_gettop(L) == 0) return 0;
        const int32_t id = LuaHelper::GetValue<int32_t>(L, 1);
        lua_settop(L, 0);
        const std::string text = Util::GetTextIndex(static_cast<ETextIndex>(id));
        HintUIService::ShowWithErrorLog.Call("Lua Error", text);
        return 0;
    });
}

int NativeBridge::LuaSetClientPlatformID(lua_State* L) {
    return Guarded([L] {
        if (lua_gettop(L) == 0) return 0;
        const int32_t id = LuaHelper::GetValue<int32_t>(L, 1);
        lua_settop(L, 0);
        ItemmallService::SetPlatformID.Call(id);
        return 0;
    });
}
