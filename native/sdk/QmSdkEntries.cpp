// The entry points of the SDK stand-in and the table the library resolves
// names from. What the SDK would show or send is recorded; answers go out
// through the callbacks at the next frame.
#include <cstring>

#include "engine/core/DeviceSettings.h"
#include "engine/core/Log.h"
#include "native/sdk/QmSdkInternal.h"

using namespace qmsdk;
using namespace qmsdk::detail;

namespace {

// Shared body of the setters. Fn is deduced from both the callback and the member pointer, so
// pairing a setter with a slot of another signature does not compile. The slots of type
// QmSdkVoidCB are alike to the compiler, though, so among those the right member has to be checked
// by eye.
template <class Fn>
void SetCallback(const char* setter, Fn cb, Fn Callbacks::*slot) {
    // Only whether an address was given is recorded, not the address, which can differ from run to
    // run. The second field marks a null argument.
    Record(setter, {Arg{cb ? "callback" : "null", cb == nullptr}});
    State& s = TheState();
    // The lock is taken after the record is made and covers just the store; it is released when
    // this function returns, before a setter does anything further.
    std::lock_guard lock(s.mutex);
    s.callbacks.*slot = cb;
}

// Shared body of the analytics entries: it records the call like any other entry, then files an
// AnalyticsEvent as well. Callers with a fixed meaning pass just the entry name and arguments; the
// two general ones, Native_EventLog and Native_EventLogS, also pass the event's name, its JSON and
// the log platform. The entry must start with "Native_", because that many characters are skipped
// when the name is derived from it.
void Event(const char* entry, std::initializer_list<Arg> args, std::string name = {}, std::string json = {},
           std::string platform = {}) {
    Record(entry, args);
    AnalyticsEvent e;
    // With no name given, the entry without its prefix serves: "Native_EventLog_TapToStart"
    // becomes "EventLog_TapToStart". An empty name passed to Native_EventLogS takes the same path
    // and is filed as "EventLogS".
    e.name = name.empty() ? std::string(entry + std::strlen("Native_")) : std::move(name);
    e.json = std::move(json);
    e.logPlatform = std::move(platform);
    // The texts are copied into the event, so it does not depend on the caller's strings after the
    // call. For the two general entries the JSON and platform therefore appear twice, here and in
    // their own fields.
    for (const Arg& a : args) e.args.push_back(a.text);
    State& s = TheState();
    // The event is complete by now, so the lock is held for the append alone.
    std::lock_guard lock(s.mutex);
    s.analytics.push_back(std::move(e));
}

// Building a std::string from a null pointer is undefined behaviour, so null is swapped for a
// literal first. Entries that store or join texts go through this instead of using the raw
// pointer.
std::string Text(const char* s) { return s ? s : ""; }

}  // namespace

extern "C" {

// --- callback setters ---
void Native_SetLoginDataCB(QmSdkLoginDataCB cb) { SetCallback("Native_SetLoginDataCB", cb, &Callbacks::loginData); }
// The name given to SetCallback is a plain string that the compiler does not check against the
// function, so a copied setter needs both the string and the slot changed.
void Native_SetFBInviteDataCB(QmSdkFBInviteDataCB cb) {
    SetCallback("Native_SetFBInviteDataCB", cb, &Callbacks::fbInviteData);
}
void Native_SetGetFBLoginedCB(QmSdkVoidCB cb) { SetCallback("Native_SetGetFBLoginedCB", cb, &Callbacks::fbLogined); }
void Native_SetGetFBLogoutCB(QmSdkVoidCB cb) { SetCallback("Native_SetGetFBLogoutCB", cb, &Callbacks::fbLogout); }
void Native_SetNotifyPauseCB(QmSdkVoidCB cb) { SetCallback("Native_SetNotifyPauseCB", cb, &Callbacks::notifyPause); }
void Native_SetNotifyResumeCB(QmSdkVoidCB cb) { SetCallback("Native_SetNotifyResumeCB", cb, &Callbacks::notifyResume); }
void Native_SetFirstViewFinishCB(QmSdkFirstViewFinishCB cb) {
    SetCallback("Native_SetFirstViewFinishCB", cb, &Callbacks::firstViewFinish);
}
void Native_SetFloatBallHideCB(QmSdkVoidCB cb) {
    SetCallback("Native_SetFloatBallHideCB", cb, &Callbacks::floatBallHide);
}
void Native_SetAgreeViewOKCB(QmSdkVoidCB cb) { SetCallback("Native_SetAgreeViewOKCB", cb, &Callbacks::agreeViewOK); }
void Native_SetNetworkStateCB(QmSdkNetworkStateCB cb) {
    SetCallback("Native_SetNetworkStateCB", cb, &Callbacks::networkState);
}
void Native_SetBatteryStateCB(QmSdkBatteryStateCB cb) {
    SetCallback("Native_SetBatteryStateCB", cb, &Callbacks::batteryState);
}
void Native_SetOtherEventsCB(QmSdkOtherEventsCB cb) {
    SetCallback("Native_SetOtherEventsCB", cb, &Callbacks::otherEvents);
    // With this setting on, the startup permission answer comes from inside the setter instead of
    // through AnswerOtherEvent. It calls the cb argument directly, after SetCallback has stored it
    // and released the mutex, so a callback that calls back into an entry taking that mutex does
    // not deadlock. A null cb is skipped.
    if (cb && engine::DeviceSettings::GetBool("qmsdk.answer_in_setter", false)) cb("QmSDK_PERMISSION_STARTUP", "1");
}
void Native_SetGVoiceEventsCB(QmSdkGVoiceEventsCB cb) {
    SetCallback("Native_SetGVoiceEventsCB", cb, &Callbacks::gvoiceEvents);
}

// --- account and login ---
void Native_Login(void) {
    Record("Native_Login", {});
    // Nothing is returned to the caller: the outcome of the login comes from AnswerLogin, after
    // the call has been recorded.
    AnswerLogin();
}
void Native_AutoLogin(int32_t mode) {
    // The mode is recorded but has no influence on the answer, which is asked for exactly as in
    // Native_Login.
    Record("Native_AutoLogin", {I(mode)});
    AnswerLogin();
}
void Native_Logout(void) {
    Record("Native_Logout", {});
    // Turning the setting off leaves a logout that is recorded and gets no event, which lets the
    // game's handling of a silent SDK be tried.
    if (engine::DeviceSettings::GetBool("qmsdk.logout", true)) AnswerOtherEvent("QmSDK_LOGOUT", "");
}
int32_t Native_GetLoginState(void) {
    Record("Native_GetLoginState", {});
    // The state is read from the device setting at each call, with 0 when it is not set; this
    // function does not work it out from earlier login or logout calls.
    return engine::DeviceSettings::GetInt("qmsdk.login_state", 0);
}
void Native_GameStart(const char* accountId, const char* characterId, const char* serverId, const char* characterName,
                      const char* otherJson) {
    Record("Native_GameStart", {T(accountId), T(characterId), T(serverId), T(characterName), T(otherJson)});
}
void Native_DMM_Login(void) { Record("Native_DMM_Login", {}); }

// --- language and device ---
void Native_SetLanguage(const char* code) { Record("Native_SetLanguage", {T(code)}); }
const char* Native_GetDeviceLang(int32_t mode) {
    Record("Native_GetDeviceLang", {I(mode)});
    // The mode does not affect the result: any value gives the configured language, or "TW"
    // without one. The caller receives a bare pointer that has to outlive this frame, so the text
    // goes through ReturnText under the entry's name instead of being returned from a local
    // string.
    return ReturnText("Native_GetDeviceLang", engine::DeviceSettings::Get("qmsdk.device_lang", "TW"));
}
void Native_LanguageTranslate(const char* text, const char* language) {
    // Recorded only; no translation is made and no answer is asked for here.
    Record("Native_LanguageTranslate", {T(text), T(language)});
}
const char* Native_GetDeviceID(void) {
    Record("Native_GetDeviceID", {});
    // Without a setting the fallback is one fixed text, so two machines left at the default report
    // the same device id. Give each its own setting where they must differ.
    return ReturnText("Native_GetDeviceID", engine::DeviceSettings::Get("qmsdk.device_id", "zy1-desktop-device"));
}
const char* Native_GetChannel(void) {
    Record("Native_GetChannel", {});
    return ReturnText("Native_GetChannel", engine::DeviceSettings::Get("qmsdk.channel", "desktop"));
}
void Native_SetSubmittal(int32_t value) { Record("Native_SetSubmittal", {I(value)}); }

// --- first view and agreement ---
void Native_FirstView(void) {
    Record("Native_FirstView", {});
    // The three first-view entries share one answer routine and differ in the tag passed to it:
    // "first", "patched" or "logined". A new variant needs its own tag.
    AnswerFirstView("first");
}
void Native_FirstViewPatched(void) {
    Record("Native_FirstViewPatched", {});
    AnswerFirstView("patched");
}
void Native_FirstViewLogined(void) {
    Record("Native_FirstViewLogined", {});
    AnswerFirstView("logined");
}
// Unlike the first-view entries above, this one and the next are only recorded and ask for no
// answer, so code that waits for one after calling them would wait in vain.
void Native_PayRuleView(void) { Record("Native_PayRuleView", {}); }
void Native_ShowAgreeView(void) { Record("Native_ShowAgreeView", {}); }

// --- floating button, help, web views, store rating ---
void Native_ShowFloatingBall(int32_t shown, int32_t position) {
    Record("Native_ShowFloatingBall", {I(shown), I(position)});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Any nonzero value counts as shown. The position is kept in the call record alone and is not
    // part of the state.
    s.floatingBallShown = shown != 0;
}
int32_t Native_IsFloatingBallShow(void) {
    Record("Native_IsFloatingBallShow", {});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // The bool is turned into an explicit 1 or 0, the form in which flags cross this interface. It
    // reports what the last Native_ShowFloatingBall set.
    return s.floatingBallShown ? 1 : 0;
}
void Native_ShowAIHelp(void) { Record("Native_ShowAIHelp", {}); }
void Native_OpenWebView(const char* url) {
    Record("Native_OpenWebView", {T(url)});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Each opening is appended, so the list keeps the order of calls, and opening the same address
    // twice gives two entries.
    s.webViews.push_back(Text(url));
}
void Native_OpenWebViewTarget(const char* target, const char* query) {
    Record("Native_OpenWebViewTarget", {T(target), T(query)});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // The question mark is added here whatever the query holds, so the query should come without
    // one: target "shop" with query "id=3" is stored as "shop?id=3".
    s.webViews.push_back(Text(target) + "?" + Text(query));
}
void Native_OpenStoreComment(int32_t inApp) { Record("Native_OpenStoreComment", {I(inApp)}); }

// --- local notifications and the push switch ---
void Native_LocalPushAdd(int32_t id, const char* title, const char* content, const char* date, const char* hour,
                         const char* minute, int32_t daily) {
    Record("Native_LocalPushAdd", {I(id), T(title), T(content), T(date), T(hour), T(minute), I(daily)});
    // Filled by position, so the order must match the members of LocalPush. The empty braces stand
    // where the other kind of push has its time stamp. The texts are copied, since the caller's
    // strings need not outlive the call.
    LocalPush p{id, Text(title), Text(content), Text(date), Text(hour), Text(minute), {}, daily != 0};
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Keyed by id: adding again under the same id replaces the earlier push instead of keeping
    // both.
    s.pushes[id] = std::move(p);
}
void Native_LocalPushAddByTimeStamp(int32_t id, const char* title, const char* content, const char* timeStamp,
                                    int32_t daily) {
    Record("Native_LocalPushAddByTimeStamp", {I(id), T(title), T(content), T(timeStamp), I(daily)});
    // The three empty members are the date, hour and minute, which this kind of push does not
    // have; the time stamp takes the place left empty in Native_LocalPushAdd. It is stored as
    // given, without parsing.
    LocalPush p{id, Text(title), Text(content), {}, {}, {}, Text(timeStamp), daily != 0};
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.pushes[id] = std::move(p);
}
void Native_LocalPushClear(int32_t id) {
    Record("Native_LocalPushClear", {I(id)});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Clearing an id that was never added, or was already cleared, changes nothing.
    s.pushes.erase(id);
}
void Native_LocalPushClearAll(void) {
    Record("Native_LocalPushClearAll", {});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Drops pushes of both kinds, since they share one container. The push switch keeps its value.
    s.pushes.clear();
}
void Native_EnablePush(void) {
    Record("Native_EnablePush", {});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Only the switch changes. Pushes already added stay in place, so disabling and enabling again
    // does not lose them.
    s.pushSwitch = true;
}
void Native_DisablePush(void) {
    Record("Native_DisablePush", {});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.pushSwitch = false;
}
int32_t Native_IsPushEnable(void) {
    Record("Native_IsPushEnable", {});
    // The answer comes from StandIn::PushEnabled rather than from reading pushSwitch here, so this
    // entry takes no lock itself and a change to the rule belongs there.
    return StandIn::PushEnabled() ? 1 : 0;
}

// --- sharing and invites ---
void Native_fbInvite(const char* title, const char* message) { Record("Native_fbInvite", {T(title), T(message)}); }
void Native_fbShare(int32_t kind, const char* picturePath, const char* link, const char* caption,
                    const char* description) {
    // The sharing entries record their arguments and do nothing else: the picture path is not
    // opened, and the caller gets no result.
    Record("Native_fbShare", {I(kind), T(picturePath), T(link), T(caption), T(description)});
}
int32_t Native_fbIsLogined(void) {
    Record("Native_fbIsLogined", {});
    // Fixed at 0, so no call and no setting can make the game see a Facebook login through this
    // entry.
    return 0;
}
void Native_fbLogout(void) { Record("Native_fbLogout", {}); }
void Native_TwitterShare(int32_t kind, const char* content, const char* link, const char* picturePath) {
    Record("Native_TwitterShare", {I(kind), T(content), T(link), T(picturePath)});
}
void Native_LineShare(int32_t kind, const char* content, const char* picturePath) {
    Record("Native_LineShare", {I(kind), T(content), T(picturePath)});
}

// --- loading overlay, listeners ---
void Native_ShowLoadingProgress(const char* message) { Record("Native_ShowLoadingProgress", {T(message)}); }
void Native_HideLoadingProgress(void) { Record("Native_HideLoadingProgress", {}); }
void Native_SetLoadingProgressMsg(const char* message) { Record("Native_SetLoadingProgressMsg", {T(message)}); }
int32_t Native_GetNetworkType(void) {
    Record("Native_GetNetworkType", {});
    // Read from the setting at each call, so a changed setting shows at the next query. Without
    // one the result is 1.
    return engine::DeviceSettings::GetInt("qmsdk.network_type", 1);
}
// The flag goes into the record and is not stored, so turning a listener on or off here does not
// itself start or stop any callbacks. The same holds for the battery listener below.
void Native_SetNetworkStateListener(int32_t enable) { Record("Native_SetNetworkStateListener", {I(enable)}); }
void Native_SetBatteryStateListener(int32_t enable) { Record("Native_SetBatteryStateListener", {I(enable)}); }

// --- video, advertisements ---
void Native_PlayVideo(const char* file, int32_t skipMode, int32_t loop, const char* subtitle) {
    // No file is opened and no video plays. No answer is asked for either, so a caller gets no
    // sign from here that the video has ended.
    Record("Native_PlayVideo", {T(file), I(skipMode), I(loop), T(subtitle)});
}
void Native_PlayVideoRect(const char* file, int32_t skipMode, int32_t loop, int32_t x, int32_t y, int32_t width,
                          int32_t height, const char* subtitle) {
    // The arguments are recorded in the order of the signature; keep the two in step, or the
    // record names the wrong values.
    Record("Native_PlayVideoRect", {T(file), I(skipMode), I(loop), I(x), I(y), I(width), I(height), T(subtitle)});
}
void Native_StopVideo(void) { Record("Native_StopVideo", {}); }
void Native_ShowRewardAd(const char* unitId) { Record("Native_ShowRewardAd", {T(unitId)}); }
void Native_ShowBannerAd(const char* unitId) { Record("Native_ShowBannerAd", {T(unitId)}); }
void Native_ShowInterstitialAd(const char* unitId) { Record("Native_ShowInterstitialAd", {T(unitId)}); }

// --- permissions, pictures ---
void Native_PermissionStartup(void) {
    Record("Native_PermissionStartup", {});
    // The setting serves both as the answer's data and as a switch: the word "silent" suppresses
    // the answer, and any other value is passed on as it is. Without a setting the game gets "1",
    // the same data that Native_SetOtherEventsCB can send at once.
    const std::string data = engine::DeviceSettings::Get("qmsdk.permission.startup", "1");
    if (data != "silent") AnswerOtherEvent("QmSDK_PERMISSION_STARTUP", data);
}
void Native_PermissionRequest(const char* permission) {
    Record("Native_PermissionRequest", {T(permission)});
    // Copied into a string because the name is used twice: to build the setting's key and again in
    // the answer, so the receiver can tell which permission is meant.
    const std::string name = Text(permission);
    // Every permission has a setting of its own and is granted unless that says otherwise. For
    // "CAMERA" the key is qmsdk.permission.CAMERA; unset, the answer is "CAMERA:1", and set to
    // false it is "CAMERA:0".
    const bool granted = engine::DeviceSettings::GetBool("qmsdk.permission." + name, true);
    AnswerOtherEvent("QmSDK_PERMISSION_REQUEST", name + (granted ? ":1" : ":0"));
}
void Native_SavePictureToAlbum(intptr_t bytes, int32_t length) {
    // The buffer is never read: only whether its address is zero is recorded, next to the length.
    // The caller may therefore release it as soon as the call returns.
    Record("Native_SavePictureToAlbum", {Arg{bytes ? "bytes" : "null", bytes == 0}, I(length)});
}

// --- analytics ---
void Native_EventLog(int32_t eventId, const char* json, const char* logPlatform) {
    // The numeric id becomes the event's name in decimal, so 1203 is filed as "1203". That text is
    // never empty, so the name derived from the entry is not used here.
    Event("Native_EventLog", {I(eventId), T(json), T(logPlatform)}, std::to_string(eventId), Text(json),
          Text(logPlatform));
}
void Native_EventLogS(const char* eventName, const char* json, const char* logPlatform) {
    // The event is filed under the caller's own name, next to the numeric names from
    // Native_EventLog in the same list. The JSON is copied as text and not parsed.
    Event("Native_EventLogS", {T(eventName), T(json), T(logPlatform)}, Text(eventName), Text(json), Text(logPlatform));
}
// From here on the entries stand for one fixed event each and leave the name to Event, which takes
// it from the entry string. A mistyped string therefore changes the event's name as well as the
// record.
void Native_EventLog_TapToStart(void) { Event("Native_EventLog_TapToStart", {}); }
void Native_EventLog_ShowAnnounce(void) { Event("Native_EventLog_ShowAnnounce", {}); }
void Native_EventLog_ShowServerList(void) { Event("Native_EventLog_ShowServerList", {}); }
void Native_EventLog_SelectServer(void) { Event("Native_EventLog_SelectServer", {}); }
void Native_EventLog_ClickEnterWorld(const char* serverId) { Event("Native_EventLog_ClickEnterWorld", {T(serverId)}); }
void Native_EventLog_GetCharacterList(void) { Event("Native_EventLog_GetCharacterList", {}); }
void Native_EventLog_ClickCreateCharacter(void) { Event("Native_EventLog_ClickCreateCharacter", {}); }
void Native_EventLog_CreateCharacterSucceed(const char* raceType, const char* headPortrait) {
    Event("Native_EventLog_CreateCharacterSucceed", {T(raceType), T(headPortrait)});
}
void Native_EventLog_EnterMainScene(void) { Event("Native_EventLog_EnterMainScene", {}); }
void Native_EventLog_qmTutorial_begin(const char* tutorialId) {
    Event("Native_EventLog_qmTutorial_begin", {T(tutorialId)});
}
void Native_EventLog_qmTutorial_complete(const char* tutorialId) {
    Event("Native_EventLog_qmTutorial_complete", {T(tutorialId)});
}
// The level goes into the event's args and not into its name or JSON, so events of different
// levels share one name and are told apart by args.
void Native_EventLog_levelup(int32_t level) { Event("Native_EventLog_levelup", {I(level)}); }
void Native_EventLog_SpentCredits(int32_t amount, const char* currencyEventId, const char* itemId) {
    Event("Native_EventLog_SpentCredits", {I(amount), T(currencyEventId), T(itemId)});
}
void Native_EventLog_patch_start(const char* patchType) { Event("Native_EventLog_patch_start", {T(patchType)}); }
void Native_EventLog_patch_error(const char* patchType, const char* fileName, const char* errorType) {
    Event("Native_EventLog_patch_error", {T(patchType), T(fileName), T(errorType)});
}
void Native_EventLog_patch_end(const char* patchType, const char* fileCount, const char* size) {
    Event("Native_EventLog_patch_end", {T(patchType), T(fileCount), T(size)});
}

// --- crash test and breadcrumbs ---
void Native_CrashTest(void) { Record("Native_CrashTest", {}); }  // records only: the desktop never crashes on purpose
// Adds no breadcrumb, although it belongs with Native_Bugly_SetLog; the ids are found in the call
// record alone.
void Native_Bugly_SetGameStart(const char* accountId, const char* characterId, const char* serverId) {
    Record("Native_Bugly_SetGameStart", {T(accountId), T(characterId), T(serverId)});
}
void Native_Bugly_SetLog(const char* key, const char* value) {
    Record("Native_Bugly_SetLog", {T(key), T(value)});
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Breadcrumbs are a list, not a map: key "scene" with value "town" adds "scene=town", and a
    // second value for "scene" is added after it instead of replacing it.
    s.breadcrumbs.push_back(Text(key) + "=" + Text(value));
}

// --- voice chat ---
void Native_GVoice_Init(const char* openId, const char* appId, const char* appKey, const char* serverAddress) {
    // The voice entries, from here to Native_GVoice_QuitRoom, only record their calls. None of
    // them keeps a mode, room or microphone state, refuses a call that comes before this one, or
    // asks for an answer through the gvoiceEvents callback.
    Record("Native_GVoice_Init", {T(openId), T(appId), T(appKey), T(serverAddress)});
}
void Native_GVoice_SetMode(int32_t mode) { Record("Native_GVoice_SetMode", {I(mode)}); }
void Native_GVoice_StartRecord(void) { Record("Native_GVoice_StartRecord", {}); }
void Native_GVoice_CancelRecord(void) { Record("Native_GVoice_CancelRecord", {}); }
void Native_GVoice_FinishRecord(void) { Record("Native_GVoice_FinishRecord", {}); }
void Native_GVoice_StartPlay(const char* recordId) { Record("Native_GVoice_StartPlay", {T(recordId)}); }
void Native_GVoice_StopPlay(void) { Record("Native_GVoice_StopPlay", {}); }
void Native_GVoice_SpeechToText(int32_t language) { Record("Native_GVoice_SpeechToText", {I(language)}); }
void Native_GVoice_JoinTeamRoom(const char* room) { Record("Native_GVoice_JoinTeamRoom", {T(room)}); }
void Native_GVoice_JoinNationalRoom(const char* room, int32_t role) {
    Record("Native_GVoice_JoinNationalRoom", {T(room), I(role)});
}
void Native_GVoice_ForbidMember(int32_t member, int32_t forbid) {
    Record("Native_GVoice_ForbidMember", {I(member), I(forbid)});
}
void Native_GVoice_OpenMic(void) { Record("Native_GVoice_OpenMic", {}); }
void Native_GVoice_CloseMic(void) { Record("Native_GVoice_CloseMic", {}); }
void Native_GVoice_OpenSpeaker(void) { Record("Native_GVoice_OpenSpeaker", {}); }
void Native_GVoice_CloseSpeaker(void) { Record("Native_GVoice_CloseSpeaker", {}); }
void Native_GVoice_QuitRoom(const char* room) { Record("Native_GVoice_QuitRoom", {T(room)}); }

}  // extern "C"

namespace {

// One row of the lookup table. The address has lost its function type, so whoever resolves it must
// cast it back to the exact signature declared in QmSdk.h.
struct Export {
    const char* name;
    void* address;
};

// Takes both the name and the address from one identifier, so the two cannot drift apart and a
// misspelt function does not compile. Casting a function pointer to void* is only conditionally
// supported in C++, but platforms that look up library symbols by name rely on it. The macro is
// undefined again after the table.
#define QMSDK_EXPORT(fn) \
    Export { #fn, reinterpret_cast < void*>(&fn) }

// What a lookup can find is exactly what is listed here. An entry point that is defined above but
// left out still compiles, and its lookup gives null, so a new one needs a row as well. The order
// follows the definitions for easy comparison; the lookup does not depend on it.
const Export kExports[] = {
    QMSDK_EXPORT(Native_SetLoginDataCB),
    QMSDK_EXPORT(Native_SetFBInviteDataCB),
    QMSDK_EXPORT(Native_SetGetFBLoginedCB),
    QMSDK_EXPORT(Native_SetGetFBLogoutCB),
    QMSDK_EXPORT(Native_SetNotifyPauseCB),
    QMSDK_EXPORT(Native_SetNotifyResumeCB),
    QMSDK_EXPORT(Native_SetFirstViewFinishCB),
    QMSDK_EXPORT(Native_SetFloatBallHideCB),
    QMSDK_EXPORT(Native_SetAgreeViewOKCB),
    QMSDK_EXPORT(Native_SetNetworkStateCB),
    QMSDK_EXPORT(Native_SetBatteryStateCB),
    QMSDK_EXPORT(Native_SetOtherEventsCB),
    QMSDK_EXPORT(Native_SetGVoiceEventsCB),
    QMSDK_EXPORT(Native_Login),
    QMSDK_EXPORT(Native_AutoLogin),
    QMSDK_EXPORT(Native_Logout),
    QMSDK_EXPORT(Native_GetLoginState),
    QMSDK_EXPORT(Native_GameStart),
    QMSDK_EXPORT(Native_DMM_Login),
    QMSDK_EXPORT(Native_SetLanguage),
    QMSDK_EXPORT(Native_GetDeviceLang),
    QMSDK_EXPORT(Native_LanguageTranslate),
    QMSDK_EXPORT(Native_GetDeviceID),
    QMSDK_EXPORT(Native_GetChannel),
    QMSDK_EXPORT(Native_SetSubmittal),
    QMSDK_EXPORT(Native_FirstView),
    QMSDK_EXPORT(Native_FirstViewPatched),
    QMSDK_EXPORT(Native_FirstViewLogined),
    QMSDK_EXPORT(Native_PayRuleView),
    QMSDK_EXPORT(Native_ShowAgreeView),
    QMSDK_EXPORT(Native_ShowFloatingBall),
    QMSDK_EXPORT(Native_IsFloatingBallShow),
    QMSDK_EXPORT(Native_ShowAIHelp),
    QMSDK_EXPORT(Native_OpenWebView),
    QMSDK_EXPORT(Native_OpenWebViewTarget),
    QMSDK_EXPORT(Native_OpenStoreComment),
    QMSDK_EXPORT(Native_LocalPushAdd),
    QMSDK_EXPORT(Native_LocalPushAddByTimeStamp),
    QMSDK_EXPORT(Native_LocalPushClear),
    QMSDK_EXPORT(Native_LocalPushClearAll),
    QMSDK_EXPORT(Native_EnablePush),
    QMSDK_EXPORT(Native_DisablePush),
    QMSDK_EXPORT(Native_IsPushEnable),
    QMSDK_EXPORT(Native_fbInvite),
    QMSDK_EXPORT(Native_fbShare),
    QMSDK_EXPORT(Native_fbIsLogined),
    QMSDK_EXPORT(Native_fbLogout),
    QMSDK_EXPORT(Native_TwitterShare),
    QMSDK_EXPORT(Native_LineShare),
    QMSDK_EXPORT(Native_ShowLoadingProgress),
    QMSDK_EXPORT(Native_HideLoadingProgress),
    QMSDK_EXPORT(Native_SetLoadingProgressMsg),
    QMSDK_EXPORT(Native_GetNetworkType),
    QMSDK_EXPORT(Native_SetNetworkStateListener),
    QMSDK_EXPORT(Native_SetBatteryStateListener),
    QMSDK_EXPORT(Native_PlayVideo),
    QMSDK_EXPORT(Native_PlayVideoRect),
    QMSDK_EXPORT(Native_StopVideo),
    QMSDK_EXPORT(Native_ShowRewardAd),
    QMSDK_EXPORT(Native_ShowBannerAd),
    QMSDK_EXPORT(Native_ShowInterstitialAd),
    QMSDK_EXPORT(Native_PermissionStartup),
    QMSDK_EXPORT(Native_PermissionRequest),
    QMSDK_EXPORT(Native_SavePictureToAlbum),
    QMSDK_EXPORT(Native_EventLog),
    QMSDK_EXPORT(Native_EventLogS),
    QMSDK_EXPORT(Native_EventLog_TapToStart),
    QMSDK_EXPORT(Native_EventLog_ShowAnnounce),
    QMSDK_EXPORT(Native_EventLog_ShowServerList),
    QMSDK_EXPORT(Native_EventLog_SelectServer),
    QMSDK_EXPORT(Native_EventLog_ClickEnterWorld),
    QMSDK_EXPORT(Native_EventLog_GetCharacterList),
    QMSDK_EXPORT(Native_EventLog_ClickCreateCharacter),
    QMSDK_EXPORT(Native_EventLog_CreateCharacterSucceed),
    QMSDK_EXPORT(Native_EventLog_EnterMainScene),
    QMSDK_EXPORT(Native_EventLog_qmTutorial_begin),
    QMSDK_EXPORT(Native_EventLog_qmTutorial_complete),
    QMSDK_EXPORT(Native_EventLog_levelup),
    QMSDK_EXPORT(Native_EventLog_SpentCredits),
    QMSDK_EXPORT(Native_EventLog_patch_start),
    QMSDK_EXPORT(Native_EventLog_patch_error),
    QMSDK_EXPORT(Native_EventLog_patch_end),
    QMSDK_EXPORT(Native_CrashTest),
    QMSDK_EXPORT(Native_Bugly_SetGameStart),
    QMSDK_EXPORT(Native_Bugly_SetLog),
    QMSDK_EXPORT(Native_GVoice_Init),
    QMSDK_EXPORT(Native_GVoice_SetMode),
    QMSDK_EXPORT(Native_GVoice_StartRecord),
    QMSDK_EXPORT(Native_GVoice_CancelRecord),
    QMSDK_EXPORT(Native_GVoice_FinishRecord),
    QMSDK_EXPORT(Native_GVoice_StartPlay),
    QMSDK_EXPORT(Native_GVoice_StopPlay),
    QMSDK_EXPORT(Native_GVoice_SpeechToText),
    QMSDK_EXPORT(Native_GVoice_JoinTeamRoom),
    QMSDK_EXPORT(Native_GVoice_JoinNationalRoom),
    QMSDK_EXPORT(Native_GVoice_ForbidMember),
    QMSDK_EXPORT(Native_GVoice_OpenMic),
    QMSDK_EXPORT(Native_GVoice_CloseMic),
    QMSDK_EXPORT(Native_GVoice_OpenSpeaker),
    QMSDK_EXPORT(Native_GVoice_CloseSpeaker),
    QMSDK_EXPORT(Native_GVoice_QuitRoom),
};

#undef QMSDK_EXPORT

}  // namespace

// Plays the part of the platform's symbol lookup: a name goes in, and an address or null comes
// out. It has C linkage so that it can itself be reached under its plain name.
extern "C" void* qmsdk_resolve(const char* symbol) {
    // The null test has to come first, since neither IsMissing nor strcmp below should be handed a
    // null name. IsMissing is asked before the table, so a name can be reported as absent even
    // though it has a row, which lets callers be tried against a library without that entry.
    if (!symbol || IsMissing(symbol)) return nullptr;
    // The match is exact and case-sensitive: "Native_fbLogout" is found, "Native_FbLogout" is not.
    // The scan is linear, so a caller that uses an entry often should keep the address instead of
    // resolving it again.
    for (const Export& e : kExports)
        if (std::strcmp(e.name, symbol) == 0) return e.address;
    // An unknown name gives the same null as one held back by IsMissing, so the caller cannot tell
    // the two apart and must test the result before calling through it.
    return nullptr;
}

namespace qmsdk {
// The number of exported names (entry points and setters), for the library's own tests.
size_t ExportCount() { return sizeof(kExports) / sizeof(kExports[0]); }
}  // namespace qmsdk
