#pragma once
// Registration points of the SDK callbacks: the services of other subsystems
// that a callback reaches. Each is filled by the subsystem that owns the
// service when it starts; until then a call logs a warning once and does
// nothing (or gives false). No slot is given a login token or logs arguments.
#include <string>
#include <string_view>

#include "client/net/ServiceSlot.h"
#include "engine/core/GameObject.h"

struct QmSDKCallBackServices {
    // Zy1Start.SetPermission(granted): the answer to the start-up permission
    // request. Filled by the boot component (start-up).
    static inline ServiceSlot<void(bool)> Zy1Start_SetPermission{"Zy1Start.SetPermission"};

    // LoginUI.OnSDKLogin on the login screen carried by the given object "UI_Login";
    // LoginUI.CancelSDKLogin and LoginUI.DeleteAccountSaveData (class-level).
    // Filled by the login screen.
    static inline ServiceSlot<void(engine::GameObject*)> LoginUI_OnSDKLogin{"LoginUI.OnSDKLogin"};
    static inline ServiceSlot<void()> LoginUI_CancelSDKLogin{"LoginUI.CancelSDKLogin"};
    static inline ServiceSlot<void()> LoginUI_DeleteAccountSaveData{"LoginUI.DeleteAccountSaveData"};

    // UIManager.GetUI(name) exists, and UIManager.LoadUI(name, true, no callback),
    // by the screen's name ("ui_ar"). Filled by the screen framework.
    static inline ServiceSlot<bool(std::string_view)> UIManager_GetUI{"UIManager.GetUI"};
    static inline ServiceSlot<void(std::string_view)> UIManager_LoadUI{"UIManager.LoadUI"};

    // MessageCenter.ShowSystemMessage(kind, text): the standard toast. Filled by the screen framework.
    static inline ServiceSlot<void(int, const std::string&)> MessageCenter_ShowSystemMessage{
        "MessageCenter.ShowSystemMessage"};

    // CameraUI.AndroidTakePhoto on the stacked AR camera screen. Filled by the camera screen.
    static inline ServiceSlot<void()> CameraUI_AndroidTakePhoto{"CameraUI.AndroidTakePhoto"};

    // Empties every slot (tests).
    static void ClearAll() {
        Zy1Start_SetPermission.Clear();
        LoginUI_OnSDKLogin.Clear();
        LoginUI_CancelSDKLogin.Clear();
        LoginUI_DeleteAccountSaveData.Clear();
        UIManager_GetUI.Clear();
        UIManager_LoadUI.Clear();
        MessageCenter_ShowSystemMessage.Clear();
        CameraUI_AndroidTakePhoto.Clear();
    }
};
