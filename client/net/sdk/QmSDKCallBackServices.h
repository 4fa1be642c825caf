#pragma once
// Registration points of the SDK callbacks: the services of other subsystems
// that a callback reaches. Each is filled by the subsystem that owns the
// service when it starts; until then a call logs a warning once and does
// nothing (or gives false). None is ever called with a login token except
// NativeBridge_UserInfoQmSDK, and no slot logs its arguments.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/ServiceSlot.h"

struct QmSDKCallBackServices {
    // Zy1Start.SetPermission(granted): the answer to the start-up permission
    // request. Filled by the boot component (start-up).
    static inline engine::ServiceSlot<void(bool)> Zy1Start_SetPermission{"Zy1Start.SetPermission"};

    // NativeBridge.UserInfoQmSDK(login id, token): hands the SDK login to the
    // scripts. Filled by the script bridge.
    static inline engine::ServiceSlot<void(const std::string&, const std::string&)> NativeBridge_UserInfoQmSDK{
        "NativeBridge.UserInfoQmSDK"};

    // LoginUI.OnSDKLogin on the login screen carried by the given object "UI_Login";
    // LoginUI.CancelSDKLogin and LoginUI.DeleteAccountSaveData (class-level).
    // Filled by the login screen.
    static inline engine::ServiceSlot<void(engine::GameObject*)> LoginUI_OnSDKLogin{"LoginUI.OnSDKLogin"};
    static inline engine::ServiceSlot<void()> LoginUI_CancelSDKLogin{"LoginUI.CancelSDKLogin"};
    static inline engine::ServiceSlot<void()> LoginUI_DeleteAccountSaveData{"LoginUI.DeleteAccountSaveData"};

    // UIManager.GetUI(name) exists, and UIManager.LoadUI(name, true, no callback),
    // by the screen's name ("ui_ar"). Filled by the screen framework.
    static inline engine::ServiceSlot<bool(std::string_view)> UIManager_GetUI{"UIManager.GetUI", false};
    static inline engine::ServiceSlot<void(std::string_view)> UIManager_LoadUI{"UIManager.LoadUI"};

    // MessageCenter.ShowSystemMessage(kind, text): the standard toast. Filled by
    // the screen framework. Util.GetTextIndex(id): filled with the text table.
    static inline engine::ServiceSlot<void(int, const std::string&)> MessageCenter_ShowSystemMessage{
        "MessageCenter.ShowSystemMessage"};
    static inline engine::ServiceSlot<std::string(int)> Util_GetTextIndex{"Util.GetTextIndex", std::string()};

    // CameraUI.AndroidTakePhoto on the stacked AR camera screen. Filled by the camera screen.
    static inline engine::ServiceSlot<void()> CameraUI_AndroidTakePhoto{"CameraUI.AndroidTakePhoto"};

    // Empties every slot (tests).
    static void ClearAll() {
        Zy1Start_SetPermission.Clear();
        NativeBridge_UserInfoQmSDK.Clear();
        LoginUI_OnSDKLogin.Clear();
        LoginUI_CancelSDKLogin.Clear();
        LoginUI_DeleteAccountSaveData.Clear();
        UIManager_GetUI.Clear();
        UIManager_LoadUI.Clear();
        MessageCenter_ShowSystemMessage.Clear();
        Util_GetTextIndex.Clear();
        CameraUI_AndroidTakePhoto.Clear();
    }
};
