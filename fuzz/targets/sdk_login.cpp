// The SDK's login data and events, through the addresses the SDK calls: an
// account and token text (split at the first zero byte), then an event id and
// its data (split at the next two). Login data reaches the scripts once or not
// at all; a token text that is no JSON object reaches them never.
#include <lua.hpp>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/net/NativeBridge.h"
#include "client/net/sdk/QmSDKCallBack.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "native/sdk/QmSdk.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/TestSupport.h"

namespace {

int LoginCount(lua_State* L) {
    lua_getglobal(L, "Logins");
    const int n = static_cast<int>(lua_objlen(L, -1));
    lua_settop(L, 0);
    return n;
}

}  // namespace

ZY_FUZZ_TARGET(sdk_login) {
    static lua_State* L = nullptr;
    static std::unique_ptr<zytest::TestRuntime> runtime = [] {
        qmsdk::StandIn::Install();
        auto rt = std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
        luaL_dostring(L, R"(
            Logins = {}
            function UserInfoQmSDK(id, token, device, platform) Logins[#Logins + 1] = token end)");
        lua_settop(L, 0);
        engine::GameObject::Create("Boot")->AddComponent<QmSDKCallBack>();
        engine::GameObject::Create("UI_Login");
        return rt;
    }();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    auto next = [&rest] {
        const size_t zero = rest.find('\0');
        std::string piece(rest.substr(0, zero));
        rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
        return piece;
    };
    const std::string account = next(), token = next(), eventId = next(), eventData = next();

    auto login = reinterpret_cast<QmSdkLoginDataCB>(qmsdk::StandIn::Callback("Native_SetLoginDataCB"));
    auto other = reinterpret_cast<QmSdkOtherEventsCB>(qmsdk::StandIn::Callback("Native_SetOtherEventsCB"));
    ZY_FUZZ_CHECK(login && other);
    const int before = LoginCount(L);
    login(account.c_str(), token.c_str());
    const int after = LoginCount(L);
    ZY_FUZZ_CHECK(after == before || after == before + 1);
    if (!nlohmann::json::parse(token, nullptr, false).is_object()) ZY_FUZZ_CHECK(after == before);
    other(eventId.c_str(), eventData.c_str());
    runtime->Frames(1);
    if (after > 1000) luaL_dostring(L, "Logins = {}");
    lua_settop(L, 0);
    return 0;
}
