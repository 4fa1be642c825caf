#include "tests/support/NetTestSupport.h"

#include <lua.hpp>

#include "client/boot/LOG.h"
#include "client/net/Lualoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"

namespace zytest {

void NetTest::SetUp() {
    EngineTest::SetUp();
    LOG::LOG_LEVEL = eLuaLog;  // native and script lines show in the captured log
    NetworkStatusService::UpdateNetFlow.Fill([this](int32_t flow, lua_State* L) {
        RecordedFlow r;
        r.flow = flow;
        r.op = lua_gettop(L) >= 2 ? static_cast<int32_t>(lua_tointeger(L, 2)) : 0;
        for (int i = 2; i <= lua_gettop(L); ++i) {
            lua_pushvalue(L, i);
            const char* s = lua_tostring(L, -1);
            r.values.push_back(s ? s : "nil");
            lua_pop(L, 1);
        }
        if (m_OnFlow) m_OnFlow(flow, L);
        lua_settop(L, 0);
        r.heightAtEnd = lua_gettop(L);
        m_Flows.push_back(r);
    });
    NetworkStatusService::SetNetStatus.Fill([this](int32_t s) { m_States.push_back(s); });
}

void NetTest::TearDown() {
    NativeBridge::LuaClose();
    NativeBridge::OnRedirectLoginServer = nullptr;
    NativeBridge::OnNetworkInitComplete = nullptr;
    NetworkStatusService::UpdateNetFlow.Clear();
    NetworkStatusService::SetNetStatus.Clear();
    NetworkStatusService::CreateCharacter.Clear();
    HintUIService::ShowWithErrorLog.Clear();
    UtilService::GetTextIndex.Clear();
    ItemmallService::SetPlatformID.Clear();
    ContentScriptsForTests::Clear();
    Lualoader::ms_luaFiles.Clear();
    ReceiveData::ms_MigrationEnd = false;
    ReceiveData::ms_NeedCreateNewCharacter = false;
    LOG::LOG_LEVEL = 0;
    EngineTest::TearDown();
}

bool NetTest::OpenState(LuaFileMap extra) {
    ContentScriptsForTests::Install(std::move(extra));
    NativeBridge::Initial(nullptr);
    return NativeBridge::luaState != nullptr;
}

bool NetTest::Run(const std::string& chunk) {
    lua_State* L = NativeBridge::luaState;
    if (!L) return false;
    const bool ok = luaL_dostring(L, chunk.c_str()) == 0;
    if (!ok) ADD_FAILURE() << lua_tostring(L, -1);
    lua_settop(L, 0);
    return ok;
}

std::string NetTest::Global(const char* name) {
    lua_State* L = NativeBridge::luaState;
    if (!L) return "";
    lua_getglobal(L, name);
    const char* s = lua_tostring(L, -1);
    std::string out = s ? s : (lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : "");
    lua_settop(L, 0);
    return out;
}

}  // namespace zytest
