#pragma once
// What the store benches share: a runtime in a temp folder, the stores made fresh on
// a holder, and the script state the flows read their messages from.
#include <lua.hpp>

#include <memory>

#include "client/net/NativeBridge.h"
#include "client/store/core/DB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace zybench {

struct StoreWorld {
    zytest::TempDir dir;
    std::unique_ptr<zytest::TestRuntime> rt;
    lua_State* L = nullptr;

    StoreWorld() {
        engine::Debug::SetConsoleOutput(false);
        rt = std::make_unique<zytest::TestRuntime>(dir.path());
    }
    // The stores on `holder`, then a script state where `chunk` builds the messages (`...` is `count`).
    void OpenStores(engine::GameObject* holder, const char* chunk, int count) {
        holder->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
        if (luaL_loadstring(L, chunk) != 0) {
            engine::Debug::LogError(lua_tostring(L, -1));
        } else {
            lua_pushinteger(L, count);
            if (lua_pcall(L, 1, 0, 0) != 0) engine::Debug::LogError(lua_tostring(L, -1));
        }
        lua_settop(L, 0);
    }
};

}  // namespace zybench
