/*
 * Keeps one static flag that RecvMsg sets and IsOK reads.
 */
#include "client/net/sdk/QmPermissionPlugin.h"

#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"

void QmPermissionPlugin::Start() {
    ZY_HOTFIX("QmPermissionPlugin.Start");
    engine::Debug::Log(std::string(TAG) + "Start");
}

void QmPermissionPlugin::RecvMsg(const std::string& text) {
    ZY_HOTFIX("QmPermissionPlugin.RecvMsg", text);
    mIsOK = true;
    engine::Debug::Log(std::string(TAG) + "RecvMsg: " + text);
}

bool QmPermissionPlugin::IsOK() {
    ZY_HOTFIX_SR("QmPermissionPlugin.IsOK");
    // Stays true across instances, since no method here sets the flag back.
    return mIsOK;
}
