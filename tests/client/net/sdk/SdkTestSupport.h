/*
 * Gives SDK tests a clean start and, on request, a Lua state that records logins. A test that
 * needs scripts calls OpenScripts, which publishes the state through NativeBridge::luaState, then
 * runs the client code and collects the logins with TakeScriptLogins. TearDown closes the state if
 * it is still open.
 */
#pragma once
// The SDK tests' fixture: an engine test with the SDK stand-in installed and
// reset, the Android stand-in reset and every callback registration point empty.
#include <lua.hpp>

#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/GameObject.h"
#include "engine/core/NativeLibrary.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/TestSupport.h"

class SdkTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        engine::android::AndroidRuntime::Reset();
        QmSDKCallBackServices::ClearAll();
    }
    void TearDown() override {
        // Runs before the engine's own teardown; it does nothing when the test opened no scripts.
        CloseScripts();
        zytest::EngineTest::TearDown();
        qmsdk::StandIn::Reset();
        QmSDKCallBackServices::ClearAll();
        qmsdk::StandIn::Install();
    }
    // A real script state whose "UserInfoQmSDK" keeps each call as "id|token|device|platform".
    void OpenScripts() {
        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
        ASSERT_EQ(luaL_dostring(L, R"(
            Logins = {}
            function UserInfoQmSDK(id, token, device, platform)
                Logins[#Logins + 1] = id .. "|" .. token .. "|" .. device .. "|" .. platform
            end)"),
                  0);
        lua_settop(L, 0);
    }
    void CloseScripts() {
        if (!L) return;
        // The bridge must let go of the state before lua_close frees it, or it would keep a
        // dangling pointer.
        NativeBridge::luaState = nullptr;
        lua_close(L);
        L = nullptr;
    }
    // Needs OpenScripts first, since L is used unchecked. Returns the logins in call order and
    // replaces the Lua table, so a second call sees only later logins.
    std::vector<std::string> TakeScriptLogins() {
        std::vector<std::string> out;
        lua_getglobal(L, "Logins");
        for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
            lua_rawgeti(L, -1, i);
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_settop(L, 0);
        luaL_dostring(L, "Logins = {}");
        return out;
    }
    lua_State* L = nullptr;

    // Arguments of the latest call to the entry. The marker keeps "never called" apart from
    // "called without arguments", which gives an empty vector.
    static std::vector<std::string> Args(std::string_view entry) {
        auto calls = qmsdk::StandIn::CallsOf(entry);
        return calls.empty() ? std::vector<std::string>{"<not called>"} : calls.back().args;
    }
};
