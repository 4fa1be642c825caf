#include "client/net/SendData.h"

#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "engine/core/HotPatch.h"

void SendData::KeepAlive() {
    ZY_HOTFIX_S("SendData.KeepAlive");
    NativeBridge::CallLuaScript("UIKeepAlive");
}

void SendData::CheckConnection() {
    ZY_HOTFIX_S("SendData.CheckConnection");
    if (!ReceiveData::ms_MigrationEnd) return;
    NativeBridge::CallLuaScript("UIKeepAlive");
    NativeBridge::CallLuaScript("UICheckConnection");
}

void SendData::GetServerList() {
    ZY_HOTFIX_S("SendData.GetServerList");
    NativeBridge::CallLuaScript("GetServerList");
}

void SendData::SetServerVersion(const std::string& version) {
    ZY_HOTFIX_S("SendData.SetServerVersion", version);
    NativeBridge::CallLuaScript("SetServerVersion", {version});
}
