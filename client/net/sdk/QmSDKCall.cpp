// The bridge's life cycle, account, device, first view, help, web views and
// store rating families.
#include "client/net/sdk/QmSDKCall.h"

#include "client/net/sdk/QmSDKCallBack.h"
#include "client/net/sdk/QmSDKNative.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"

// None of the static operations below checks that this receiver exists; a call made without it
// still goes to the library.
void QmSDKCall::Start() {
    ZY_HOTFIX("QmSDKCall.Start");
    // The receiver registers every callback when it is constructed; nothing keeps it but its object.
    engine::GameObject::Create("QmSDKCallBack")->AddComponent<QmSDKCallBack>();
}

// --- Bridge life cycle ---

void QmSDKCall::API_Init() { ZY_HOTFIX_S("QmSDKCall.API_Init"); }

// Releases nothing: entries set up by other operations stay in their function-local statics.
void QmSDKCall::API_Destroy() { ZY_HOTFIX_S("QmSDKCall.API_Destroy"); }

// --- Steam: no entry points, nothing reaches the library ---

bool QmSDKCall::API_Steam_Init() {
    // The macro's suffix follows the function: S on static ones, with R added where a value is
    // returned. A new operation needs the matching form.
    ZY_HOTFIX_SR("QmSDKCall.API_Steam_Init");
    return false;
}

void QmSDKCall::API_Steam_Poll() { ZY_HOTFIX_S("QmSDKCall.API_Steam_Poll"); }

std::string QmSDKCall::API_Steam_GetSteamID() {
    ZY_HOTFIX_SR("QmSDKCall.API_Steam_GetSteamID");
    // The same empty text that a missing entry point would give, so callers need no separate case
    // for Steam.
    return {};
}

std::string QmSDKCall::API_Steam_GetAppID() {
    ZY_HOTFIX_SR("QmSDKCall.API_Steam_GetAppID");
    return {};
}

void QmSDKCall::API_Steam_GetAuthSessionTicket() { ZY_HOTFIX_S("QmSDKCall.API_Steam_GetAuthSessionTicket"); }

// --- Account and login ---

void QmSDKCall::API_Login() {
    ZY_HOTFIX_S("QmSDKCall.API_Login");
    // The pattern of the operations below: a function-local static is built on the first call and
    // reused, and QmSDKInvoke calls through it. The template argument is the C signature; the
    // compiler cannot check it against the library, so it must match the native function exactly.
    static QmSDKEntry<void()> e{"Native_Login"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_AutoLogin(int32_t mode) {
    ZY_HOTFIX_S("QmSDKCall.API_AutoLogin", mode);
    static QmSDKEntry<void(int32_t)> e{"Native_AutoLogin"};
    QmSDKInvoke(e, mode);
}

void QmSDKCall::API_Logout() {
    ZY_HOTFIX_S("QmSDKCall.API_Logout");
    static QmSDKEntry<void()> e{"Native_Logout"};
    QmSDKInvoke(e);
}

int32_t QmSDKCall::API_GetLoginState() {
    ZY_HOTFIX_SR("QmSDKCall.API_GetLoginState");
    static QmSDKEntry<int32_t()> e{"Native_GetLoginState"};
    // A 0 can be the library's own answer or the result of a missing entry point; the two look
    // alike here.
    return QmSDKInvoke(e);
}

void QmSDKCall::API_GameStart(const std::string& accountId, const std::string& characterId, const std::string& serverId,
                              const std::string& characterName, const std::string& otherJson) {
    ZY_HOTFIX_S("QmSDKCall.API_GameStart", accountId, characterId, serverId, characterName, otherJson);
    // Five parameters of one type, told apart by position alone: account, character, server,
    // character name, other JSON. A swap would still compile. The c_str pointers belong to the
    // caller's strings and are only guaranteed for the length of this call.
    static QmSDKEntry<void(const char*, const char*, const char*, const char*, const char*)> e{"Native_GameStart"};
    QmSDKInvoke(e, accountId.c_str(), characterId.c_str(), serverId.c_str(), characterName.c_str(), otherJson.c_str());
}

void QmSDKCall::API_DMM_Login() {
    ZY_HOTFIX_S("QmSDKCall.API_DMM_Login");
    static QmSDKEntry<void()> e{"Native_DMM_Login"};
    QmSDKInvoke(e);
}

// --- Language and device ---

void QmSDKCall::API_SetLanguage(const std::string& code) {
    ZY_HOTFIX_S("QmSDKCall.API_SetLanguage", code);
    static QmSDKEntry<void(const char*)> e{"Native_SetLanguage"};
    QmSDKInvoke(e, code.c_str());
}

std::string QmSDKCall::API_GetDeviceLang(int32_t mode) {
    ZY_HOTFIX_SR("QmSDKCall.API_GetDeviceLang", mode);
    static QmSDKEntry<const char*(int32_t)> e{"Native_GetDeviceLang"};
    // QmSDKText turns the returned C string into a std::string, so callers get their own copy.
    return QmSDKText(QmSDKInvoke(e, mode));
}

void QmSDKCall::API_LanguageTranslate(const std::string& text, const std::string& language) {
    ZY_HOTFIX_S("QmSDKCall.API_LanguageTranslate", text, language);
    static QmSDKEntry<void(const char*, const char*)> e{"Native_LanguageTranslate"};
    // Gives back no translation; the answer has to come through a callback of QmSDKCallBack.
    QmSDKInvoke(e, text.c_str(), language.c_str());
}

std::string QmSDKCall::API_GetDeviceID() {
    ZY_HOTFIX_SR("QmSDKCall.API_GetDeviceID");
    static QmSDKEntry<const char*()> e{"Native_GetDeviceID"};
    return QmSDKText(QmSDKInvoke(e));
}

std::string QmSDKCall::API_GetChannel() {
    ZY_HOTFIX_SR("QmSDKCall.API_GetChannel");
    static QmSDKEntry<const char*()> e{"Native_GetChannel"};
    return QmSDKText(QmSDKInvoke(e));
}

void QmSDKCall::API_SetSubmittal(int32_t value) {
    ZY_HOTFIX_S("QmSDKCall.API_SetSubmittal", value);
    static QmSDKEntry<void(int32_t)> e{"Native_SetSubmittal"};
    // The number goes through unconverted, whatever its value.
    QmSDKInvoke(e, value);
}

// --- First view and agreement ---

void QmSDKCall::API_FirstView() {
    ZY_HOTFIX_S("QmSDKCall.API_FirstView");
    static QmSDKEntry<void()> e{"Native_FirstView"};
    QmSDKInvoke(e);
}

// A separate entry point from API_FirstView, not the same one with a flag; nothing here enforces
// an order among the first-view operations.
void QmSDKCall::API_FirstViewPatched() {
    ZY_HOTFIX_S("QmSDKCall.API_FirstViewPatched");
    static QmSDKEntry<void()> e{"Native_FirstViewPatched"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_FirstViewLogined() {
    ZY_HOTFIX_S("QmSDKCall.API_FirstViewLogined");
    static QmSDKEntry<void()> e{"Native_FirstViewLogined"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_PayRuleView() {
    ZY_HOTFIX_S("QmSDKCall.API_PayRuleView");
    static QmSDKEntry<void()> e{"Native_PayRuleView"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_ShowAgreeView() {
    ZY_HOTFIX_S("QmSDKCall.API_ShowAgreeView");
    static QmSDKEntry<void()> e{"Native_ShowAgreeView"};
    QmSDKInvoke(e);
}

// --- Floating button ---

void QmSDKCall::API_ShowFloatingBall(int32_t shown, int32_t position) {
    ZY_HOTFIX_S("QmSDKCall.API_ShowFloatingBall", shown, position);
    static QmSDKEntry<void(int32_t, int32_t)> e{"Native_ShowFloatingBall"};
    // shown is already a number, unlike the bool of API_OpenStoreComment, so it goes through
    // without QmSDKFlag.
    QmSDKInvoke(e, shown, position);
}

bool QmSDKCall::API_IsFloatingBallShow() {
    ZY_HOTFIX_SR("QmSDKCall.API_IsFloatingBallShow");
    static QmSDKEntry<int32_t()> e{"Native_IsFloatingBallShow"};
    // The library answers with an int32_t: 1 or any other nonzero value gives true, while 0, also
    // the result of a missing entry point, gives false.
    return QmSDKInvoke(e) != 0;
}

// --- Help and web views ---

void QmSDKCall::API_ShowAIHelp() {
    ZY_HOTFIX_S("QmSDKCall.API_ShowAIHelp");
    static QmSDKEntry<void()> e{"Native_ShowAIHelp"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_OpenWebView(const std::string& url) {
    ZY_HOTFIX_S("QmSDKCall.API_OpenWebView", url);
    static QmSDKEntry<void(const char*)> e{"Native_OpenWebView"};
    // Nothing is encoded here; callers pass the finished address.
    QmSDKInvoke(e, url.c_str());
}

void QmSDKCall::API_OpenWebViewTarget(const std::string& target, const std::string& query) {
    ZY_HOTFIX_S("QmSDKCall.API_OpenWebViewTarget", target, query);
    static QmSDKEntry<void(const char*, const char*)> e{"Native_OpenWebViewTarget"};
    // target and query stay two separate texts and are not joined on this side.
    QmSDKInvoke(e, target.c_str(), query.c_str());
}

// --- Store rating ---

void QmSDKCall::API_OpenStoreComment(bool inApp) {
    ZY_HOTFIX_S("QmSDKCall.API_OpenStoreComment", inApp);
    static QmSDKEntry<void(int32_t)> e{"Native_OpenStoreComment"};
    // QmSDKFlag turns the bool into the int32_t that the signature declares, so no C++ bool
    // crosses the library boundary.
    QmSDKInvoke(e, QmSDKFlag(inApp));
}
