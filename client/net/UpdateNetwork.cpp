/*
 * Links the session flows to the code that acts on them. Registration fills the dispatcher's
 * slots; after that each handler reads its argument, if it has one, from the top of the Lua stack
 * and passes the work on to the reconnect component, the boot services, the SDK or the login
 * screen. The class keeps no state of its own. The one state it must keep in balance is the
 * reconnect check, switched off when a return to login is enforced and on again once the player
 * confirms.
 */
#include "client/net/UpdateNetwork.h"

#include "client/common/Util.h"
#include "client/net/FlowHandlers.h"
#include "client/net/LuaHelper.h"
#include "client/net/NetServices.h"
#include "client/net/ReconnectWorld.h"
#include "client/net/SetupText.h"
#include "client/net/ShowMessageData.h"
#include "client/net/UpdateSystem.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/StoreServices.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/WindowCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/web/Network.h"

// Three of the handlers belong to UpdateSystem and ShowMessageData but are filled here too, so
// this is the one list to extend for another session flow.
void UpdateNetwork::RegisterHandlers() {
    ZY_HOTFIX_S("UpdateNetwork.RegisterHandlers");
    using S = SessionFlowHandlers;
    S::UpdateSystem_OnResetTime.Fill(&UpdateSystem::OnResetTime);
    S::UpdateNetwork_OnShowReconnectWorldUI.Fill(&UpdateNetwork::OnShowReconnectWorldUI);
    S::UpdateNetwork_OnInternetCheckerStart.Fill(&UpdateNetwork::OnInternetCheckerStart);
    S::UpdateNetwork_OnEnforceReturnLogin.Fill(&UpdateNetwork::OnEnforceReturnLogin);
    S::UpdateNetwork_OnAutoLogin.Fill(&UpdateNetwork::OnAutoLogin);
    S::UpdateNetwork_OnCheckLogin.Fill(&UpdateNetwork::OnCheckLogin);
    S::UpdateSystem_OnErrorCode.Fill(&UpdateSystem::OnErrorCode);
    S::UpdateNetwork_OnCheckGameData.Fill(&UpdateNetwork::OnCheckGameData);
    S::ShowMessageData_OnShowMessageData.Fill(&ShowMessageData::OnShowMessageData);
}

void UpdateNetwork::OnShowReconnectWorldUI(lua_State* L) {
    ZY_HOTFIX_S("UpdateNetwork.OnShowReconnectWorldUI", L);
    // The flag on top; the scripts may give the reason of a loss below it.
    const bool show = LuaHelper::GetValue<bool>(L, -1);
    std::string reason;
    // The reason counts only with three or more entries; with two, index -2 would be slot 1, below
    // the arguments. The stack (x, "lost", true) gives "lost", while (x, true) leaves it empty.
    // lua_type is used because lua_isstring would also accept a number.
    if (lua_gettop(L) >= 3 && lua_type(L, -2) == LUA_TSTRING) reason = LuaHelper::GetValue<std::string>(L, -2);
    ReconnectWorld::Show(show, reason);
}

void UpdateNetwork::OnInternetCheckerStart(lua_State* L) {
    ZY_HOTFIX_S("UpdateNetwork.OnInternetCheckerStart", L);
    if (LuaHelper::GetValue<bool>(L, -1))
        BootService::StartInternetCheck.Call();
    else
        BootService::StopInternetCheck.Call();
}

// An unlisted reason, such as 2, does not stop the return: the caller still opens its box, with
// empty content.
std::string UpdateNetwork::EnforceReturnLoginText(int16_t reason) {
    ZY_HOTFIX_SR("UpdateNetwork.EnforceReturnLoginText", reason);
    switch (reason) {
        case 0: return Util::GetTextIndex(ETextIndex::eTI_1053_ServerUpdate);
        case 1: return Util::GetTextIndex(ETextIndex::eTI_1025_RepeatLogin);
        case 4: return Util::GetTextIndex(ETextIndex::eTI_1054_LockAccount);
        default: return {};
    }
}

void UpdateNetwork::OnEnforceReturnLogin(lua_State* L) {
    ZY_HOTFIX_S("UpdateNetwork.OnEnforceReturnLogin", L);
    const auto reason = LuaHelper::GetValue<int16_t>(L, -1);
    engine::Debug::LogError(engine::Format("[UpdateNetwork] OnEnforceReturnLogin ErrorNo({0})", reason));
    // Checks go off before the box opens, so that no reconnect check interferes while the player
    // reads it. ReturnLogin is what turns them on again.
    ReconnectWorld::ActiveCheckReconnect(false);
    CheckMessageArg arg;
    arg.BtnType = static_cast<int32_t>(WindowCheck::EBtnType::eBT_Yes);
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = EnforceReturnLoginText(reason);
    arg.OnYesDelegate = MessageBoxAction(&UpdateNetwork::ReturnLogin);
    // A tap outside must run the same handler as the button, or the checks would stay off.
    arg.ClickOutsideTriggerYes = true;
    Util::CheckMessageBox(arg);
}

void UpdateNetwork::ReturnLogin(const std::any& param) {
    ZY_HOTFIX_S("UpdateNetwork.ReturnLogin", param);
    if (ReconnectWorld* reconnect = ReconnectWorld::Instance())
        reconnect->ReturnLogin();
    else
        engine::Debug::LogError("[UpdateNetwork] ReturnLogin: no reconnect component");
    // Runs after both branches, so a missing reconnect component does not leave the checks off.
    ReconnectWorld::ActiveCheckReconnect(true);
}

void UpdateNetwork::OnAutoLogin(lua_State* L) {
    ZY_HOTFIX_S("UpdateNetwork.OnAutoLogin", L);
    QmSDKCall::API_AutoLogin(0);
}

void UpdateNetwork::OnCheckLogin(lua_State* L) {
    ZY_HOTFIX_S("UpdateNetwork.OnCheckLogin", L);
    // Any value but 0 means there is nothing to do. Unlike the enforced return, this path asks
    // nothing and leaves the reconnect check as it is.
    if (LuaHelper::GetValue<int32_t>(L, -1) != 0) return;
    if (ReconnectWorld* reconnect = ReconnectWorld::Instance())
        reconnect->ReturnLogin();
    else
        engine::Debug::LogError("[UpdateNetwork] OnCheckLogin: no reconnect component");
}

void UpdateNetwork::OnCheckGameData(lua_State* L) {
    ZY_HOTFIX_S("UpdateNetwork.OnCheckGameData", L);
    const bool hasGameData = LuaHelper::GetValue<bool>(L, -1);
    // The screen is found by its object name, so renaming that object breaks this flow. The two
    // log texts tell a missing object from a missing login component.
    engine::GameObject* uiLogin = engine::GameObject::Find("UI_Login");
    if (!uiLogin) {
        engine::Debug::LogError("OnCheckGameData cannot find UI_Login gameobject");
        return;
    }
    if (!ScreenService::LoginUI_OnCheckGameData.Call(false, uiLogin, hasGameData))
        engine::Debug::LogError("OnCheckGameData cannot find LoginUI");
}

// This and the next two queries ask the engine afresh on each call. One reading satisfies at most
// one of them, but two calls in a row may see different states.
bool UpdateNetwork::IsNotNetwork() {
    ZY_HOTFIX_SR("UpdateNetwork.IsNotNetwork");
    return engine::Network::internetReachability() == engine::NetworkReachability::NotReachable;
}

bool UpdateNetwork::IsUseWifi() {
    ZY_HOTFIX_SR("UpdateNetwork.IsUseWifi");
    return engine::Network::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// True for any carrier data connection, whatever its generation.
bool UpdateNetwork::IsUse4G() {
    ZY_HOTFIX_SR("UpdateNetwork.IsUse4G");
    return engine::Network::internetReachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}
