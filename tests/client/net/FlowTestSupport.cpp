/*
 * Reads back what the sample scripts recorded, resets the flow dispatch and builds the world for
 * session tests. Handler slots and session flags are static, so a test that fills them calls the
 * reset when it ends. The session world is built in dependency order: Lua state, resources,
 * tables, dispatcher, screens, then the boot object.
 */
#include "tests/client/net/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/FlowHandlers.h"
#include "client/net/NetServices.h"
#include "client/net/ReconnectWorld.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/template/Template.h"

namespace zytest {

std::vector<std::string> RecordedScriptCalls(lua_State* L, bool withGlobals) {
    std::vector<std::string> out;
    lua_getglobal(L, "ScriptCalls");
    // A missing list is nil, whose length is 0, so the result is then empty.
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        lua_getfield(L, -1, "text");
        std::string call = lua_tostring(L, -1);
        if (withGlobals) {
            // The entry is at -2 because its text still lies above it.
            lua_getfield(L, -2, "globals");
            const std::string globals = lua_tostring(L, -1);
            if (!globals.empty()) call += " " + globals;
            lua_pop(L, 1);
        }
        out.push_back(std::move(call));
        // Drops the text and the entry, leaving the list on top for the next round.
        lua_pop(L, 2);
    }
    lua_settop(L, 0);
    return out;
}

void ResetFlowDispatch() {
    for (int32_t f = 0; f <= 72; ++f)
        if (FlowHandlerSlot* s = FlowHandlerOf(f)) s->Clear();
    ReceiveData::ms_ReconnectLogin = false;
    ReceiveData::ms_SelectServer = false;
}

void SessionTest::OpenSessionWorld() {
    ASSERT_TRUE(OpenState());
    // The tables are read through this adapter, so it must be ready first.
    ASSERT_TRUE(m_Rt->Until([] { return ResourceLoader::Adapter()->IsReady(); }));
    ASSERT_TRUE(QueryDB::instance()->InitDB(ResourceLoader::Adapter()));
    NetworkStatusService::UpdateNetFlow.Clear();
    m_Receive.Init();
    RegisterFrameworkTypes();
    auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
    ASSERT_TRUE(tpl);
    tpl->Instantiate(nullptr, "UIManager");
    ASSERT_TRUE(UIManager::main);
    m_Boot = engine::GameObject::Create("Boot");
    m_Reconnect = m_Boot->AddComponent<ReconnectWorld>();
}

}  // namespace zytest
