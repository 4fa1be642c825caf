/*
 * Turns the SDK's raw callback texts into calls on the game's own subsystems. Null texts are
 * tolerated, login tokens are parsed, and event ids and permission answers are matched by exact
 * text, then passed on through NativeBridge or the slots of QmSDKCallBackServices. Most handlers
 * do their work inside the SDK's call. The end of the patched first view is the exception: it only
 * raises an atomic flag, which Update turns into an analytics event on the next frame.
 */
#include "client/net/sdk/QmSDKCallBack.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "client/common/Util.h"
#include "client/net/NativeBridge.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/net/sdk/QmSDKLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Text.h"

namespace {

constexpr const char* kArCameraUI = "ui_ar";
constexpr int kSystemMessageNone = 0;  // eSMT_None

// Building a std::string from a null pointer is undefined, so a missing SDK text becomes an empty
// string here.
std::string Read(const char* text) { return text ? std::string(text) : std::string(); }

// A failure while handling a callback: the error, then where it happened, as two error lines.
void LogCallbackError(const std::string& message, const char* where) {
    engine::Debug::LogError(message);
    engine::Debug::LogError(std::string("  at ") + where);
}

}  // namespace

void QmSDKCallBack::Awake() {
    ZY_HOTFIX("QmSDKCallBack.Awake");
    // Only a root object is marked to survive scene loads; under a parent, the object's lifetime
    // is left to that parent.
    if (gameObject() && !gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void QmSDKCallBack::Update() {
    ZY_HOTFIX("QmSDKCallBack.Update");
    // The exchange reads and clears in one step, so a flag raised at the same moment is either
    // taken now or left for the next frame. Several raises before one frame produce a single
    // event.
    if (Flag_PatchedFirstViewFinish.exchange(false)) QmSDKLog::API_EventLog(202, "", "0");
}

// Has three outcomes: null or unparsable text gives false with `rejected` set, valid JSON that is
// not an object (such as 123) gives false without it, and an object gives true even if no token
// was found, leaving `token` empty.
bool QmSDKCallBack::ReadLoginToken(const char* tokenText, std::string& token, bool& rejected) {
    token.clear();
    rejected = false;
    if (!tokenText) {
        rejected = true;
        return false;
    }
    // With exceptions off, bad input comes back as a discarded value, so no parser message quoting
    // the text is created.
    const nlohmann::json root = nlohmann::json::parse(tokenText, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        rejected = true;
        return false;
    }
    if (!root.is_object()) return false;
    if (auto it = root.find("token"); it != root.end()) {
        // A token that is not a string is kept as its JSON text, so {"token":12345} yields 12345;
        // a null member counts as absent.
        if (it->is_string())
            token = it->get<std::string>();
        else if (!it->is_null())
            token = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // Also reached when the member exists but is empty. For {"ext":"token=abc;x=1"} the first
    // piece ends in token=abc, and the part after its "=" gives abc.
    if (token.empty()) {
        for (const std::string& piece : engine::Text::Split(tokenText, ';')) {
            if (piece.find("token") == std::string::npos) continue;
            const std::vector<std::string> parts = engine::Text::Split(piece, '=');
            if (parts.size() < 2) continue;
            std::string value;
            for (char c : parts[1])
                if (c != '"' && c != ' ') value += c;
            // There is no break, so a later matching piece replaces an earlier one.
            token = std::move(value);
        }
    }
    return true;
}

void QmSDKCallBack::CSGetLoginData(const char* loginId, const char* loginToken) {
    ZY_HOTFIX("QmSDKCallBack.CSGetLoginData", loginId, loginToken);
    try {
        std::string token;
        bool rejected = false;
        if (!ReadLoginToken(loginToken, token, rejected)) {
            // Never quote the token text: it is a credential.
            if (rejected)
                LogCallbackError("CSGetLoginData: the login token is not readable", "QmSDKCallBack.CSGetLoginData");
            return;
        }
        // The user data is handed over before the login screen is told, so it has already been
        // passed on when the screen reacts. Without a "UI_Login" object only this step happens.
        NativeBridge::UserInfoQmSDK(Read(loginId), token);
        if (engine::GameObject* ui = engine::GameObject::Find("UI_Login"))
            QmSDKCallBackServices::LoginUI_OnSDKLogin.Call(ui);
    } catch (const std::exception&) {
        // The exception's own text is left out, unlike in CSOtherEvents, because a message about
        // login data could quote the token.
        LogCallbackError("CSGetLoginData: handling the login data failed", "QmSDKCallBack.CSGetLoginData");
    }
}

void QmSDKCallBack::CSFirstViewFinish(const char* group, int32_t closeCommand) {
    ZY_HOTFIX("QmSDKCallBack.CSFirstViewFinish", group, closeCommand);
    // The null test must come first, since a string_view cannot be built from null. Other groups
    // are ignored, and closeCommand has no effect on the flag.
    if (group && std::string_view(group) == "patched") Flag_PatchedFirstViewFinish = true;
}

void QmSDKCallBack::CSOtherEvents(const char* eventId, const char* eventData) {
    ZY_HOTFIX("QmSDKCallBack.CSOtherEvents", eventId, eventData);
    try {
        const std::string id = Read(eventId);
        const std::string data = Read(eventData);
        if (id == "QmSDK_LOGOUT") {
            QmSDKCallBackServices::LoginUI_DeleteAccountSaveData.Call();
        } else if (id == "QmSDK_PERMISSION_REQUEST") {
            OnPermissionRequest(data);
        } else if (id == "QmSDK_PERMISSION_STARTUP") {
            // Only the exact text "1" means granted; "0", an empty text and a null one all report
            // false.
            QmSDKCallBackServices::Zy1Start_SetPermission.Call(data == "1");
        } else if (id == "QmSDK_LOGIN_CANCEL") {
            QmSDKCallBackServices::LoginUI_CancelSDKLogin.Call();
        }
    } catch (const std::exception& e) {
        LogCallbackError(std::string("CSOtherEvents: ") + e.what(), "QmSDKCallBack.CSOtherEvents");
    }
}

// Matches the whole answer, permission name and result together, so a refused storage permission
// or any other permission does nothing.
void QmSDKCallBack::OnPermissionRequest(const std::string& data) {
    ZY_HOTFIX("QmSDKCallBack.OnPermissionRequest", data);
    if (data == "android.permission.CAMERA:1") {
        // The leading false is the result used while the slot is empty, not an argument of the
        // service. An unfilled slot therefore counts as "screen not open" and leads to the load
        // attempt.
        if (!QmSDKCallBackServices::UIManager_GetUI.Call(false, kArCameraUI))
            QmSDKCallBackServices::UIManager_LoadUI.Call(kArCameraUI);
    } else if (data == "android.permission.CAMERA:0") {
        QmSDKCallBackServices::MessageCenter_ShowSystemMessage.Call(
            kSystemMessageNone, Util::GetTextIndex(ETextIndex::eTI_768_OpenCamera));
    } else if (data == "android.permission.WRITE_EXTERNAL_STORAGE:1") {
        // The photo is taken only if the AR camera screen still exists when the storage answer
        // arrives.
        if (QmSDKCallBackServices::UIManager_GetUI.Call(false, kArCameraUI))
            QmSDKCallBackServices::CameraUI_AndroidTakePhoto.Call();
    }
}

// The callbacks the client does not use.
void QmSDKCallBack::CSNotifyPause() { ZY_HOTFIX("QmSDKCallBack.CSNotifyPause"); }
// These bodies must stay although they do nothing further: the base declares the operations pure
// virtual, and without them the class could not be instantiated.
void QmSDKCallBack::CSNotifyResume() { ZY_HOTFIX("QmSDKCallBack.CSNotifyResume"); }
void QmSDKCallBack::CSGetFBLogined() { ZY_HOTFIX("QmSDKCallBack.CSGetFBLogined"); }
void QmSDKCallBack::CSGetFBLogout() { ZY_HOTFIX("QmSDKCallBack.CSGetFBLogout"); }
void QmSDKCallBack::CSGetFBInviteData(const char* invitedIds) {
    ZY_HOTFIX("QmSDKCallBack.CSGetFBInviteData", invitedIds);
}
void QmSDKCallBack::CSFloatBallHideCB() { ZY_HOTFIX("QmSDKCallBack.CSFloatBallHideCB"); }
void QmSDKCallBack::CSAgreeViewOK() { ZY_HOTFIX("QmSDKCallBack.CSAgreeViewOK"); }
void QmSDKCallBack::CSNetworkState(int32_t networkType, int32_t signal) {
    ZY_HOTFIX("QmSDKCallBack.CSNetworkState", networkType, signal);
}
void QmSDKCallBack::CSBatteryState(int32_t state, float level) {
    ZY_HOTFIX("QmSDKCallBack.CSBatteryState", state, level);
}
void QmSDKCallBack::CSGVoiceEvents(const char* eventId, int32_t success, const char* eventData) {
    ZY_HOTFIX("QmSDKCallBack.CSGVoiceEvents", eventId, success, eventData);
}
