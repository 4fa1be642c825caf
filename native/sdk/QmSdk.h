/*
 * Declares the flat C interface between the game and the SDK: the game hands over callback
 * addresses, then calls operations for login, notifications, sharing, analytics and voice. An
 * operation either returns its result directly, as Native_GetLoginState does, or returns nothing
 * and may leave an answer to a callback. There are no handles or context pointers, so the calls
 * all address one library-wide state. C linkage keeps symbol names equal to function names, which
 * a lookup by name needs, and rules out overloads. Such a lookup does not check signatures, so a
 * change here must be matched by hand in the caller's function pointer types.
 */
#pragma once
// The maker's SDK library "qmsdk": plain C entry points Native_ + operation and
// thirteen callback setters. Texts are NUL-terminated UTF-8 that live only
// during the call (the library copies what it keeps); texts it returns stay
// the library's; flags are 32-bit 0 or 1; addresses are pointer-sized integers.
// The library keeps callback addresses until the process ends and calls them
// on the main thread. On this machine the library is our stand-in (QmSdkStandIn.h),
// found by name through engine::NativeLibrary once installed.
#include <cstdint>

extern "C" {

// No callback type here carries a user pointer, so a receiver has to reach its own objects through
// globals or statics, and a capturing lambda cannot be passed.
typedef void (*QmSdkLoginDataCB)(const char* loginId, const char* loginToken);
typedef void (*QmSdkFBInviteDataCB)(const char* invitedIds);
// Several setters take this same type, so the compiler cannot notice when the address meant for
// one of them is passed to another.
typedef void (*QmSdkVoidCB)(void);
typedef void (*QmSdkFirstViewFinishCB)(const char* group, int32_t closeCommand);
typedef void (*QmSdkNetworkStateCB)(int32_t networkType, int32_t signal);
typedef void (*QmSdkBatteryStateCB)(int32_t state, float level);
// One channel for different events: the receiver branches on eventId and reads eventData
// accordingly. A permission answer, for example, arrives as QmSDK_PERMISSION_REQUEST with the
// permission's name followed by :1 or :0.
typedef void (*QmSdkOtherEventsCB)(const char* eventId, const char* eventData);
typedef void (*QmSdkGVoiceEventsCB)(const char* eventId, int32_t success, const char* eventData);

// --- callback setters ---
void Native_SetLoginDataCB(QmSdkLoginDataCB cb);
// A setter holds one address, not a list: a second call replaces the first address, and null
// clears it.
void Native_SetFBInviteDataCB(QmSdkFBInviteDataCB cb);
void Native_SetGetFBLoginedCB(QmSdkVoidCB cb);
void Native_SetGetFBLogoutCB(QmSdkVoidCB cb);
void Native_SetNotifyPauseCB(QmSdkVoidCB cb);
void Native_SetNotifyResumeCB(QmSdkVoidCB cb);
void Native_SetFirstViewFinishCB(QmSdkFirstViewFinishCB cb);
void Native_SetFloatBallHideCB(QmSdkVoidCB cb);
void Native_SetAgreeViewOKCB(QmSdkVoidCB cb);
void Native_SetNetworkStateCB(QmSdkNetworkStateCB cb);
void Native_SetBatteryStateCB(QmSdkBatteryStateCB cb);
// This setter can call cb before it returns, when the device setting for that is on, so whatever
// cb uses must be ready before the call.
void Native_SetOtherEventsCB(QmSdkOtherEventsCB cb);
void Native_SetGVoiceEventsCB(QmSdkGVoiceEventsCB cb);

// --- account and login ---
void Native_Login(void);
void Native_AutoLogin(int32_t mode);
void Native_Logout(void);
int32_t Native_GetLoginState(void);
void Native_GameStart(const char* accountId, const char* characterId, const char* serverId, const char* characterName,
                      const char* otherJson);
void Native_DMM_Login(void);

// --- language and device ---
void Native_SetLanguage(const char* code);
const char* Native_GetDeviceLang(int32_t mode);
void Native_LanguageTranslate(const char* text, const char* language);
const char* Native_GetDeviceID(void);
const char* Native_GetChannel(void);
void Native_SetSubmittal(int32_t value);

// --- first view and agreement ---
void Native_FirstView(void);
void Native_FirstViewPatched(void);
void Native_FirstViewLogined(void);
void Native_PayRuleView(void);
void Native_ShowAgreeView(void);

// --- floating button, help, web views, store rating ---
void Native_ShowFloatingBall(int32_t shown, int32_t position);
int32_t Native_IsFloatingBallShow(void);
void Native_ShowAIHelp(void);
void Native_OpenWebView(const char* url);
void Native_OpenWebViewTarget(const char* target, const char* query);
void Native_OpenStoreComment(int32_t inApp);

// --- local notifications and the push switch ---
void Native_LocalPushAdd(int32_t id, const char* title, const char* content, const char* date, const char* hour,
                         const char* minute, int32_t daily);
// Shares its ids with Native_LocalPushAdd: adding under an id already in use replaces that push,
// whichever of the two calls made it. The time is passed as text, not as a number.
void Native_LocalPushAddByTimeStamp(int32_t id, const char* title, const char* content, const char* timeStamp,
                                    int32_t daily);
void Native_LocalPushClear(int32_t id);
void Native_LocalPushClearAll(void);
void Native_EnablePush(void);
void Native_DisablePush(void);
int32_t Native_IsPushEnable(void);

// --- sharing and invites ---
void Native_fbInvite(const char* title, const char* message);
void Native_fbShare(int32_t kind, const char* picturePath, const char* link, const char* caption,
                    const char* description);
int32_t Native_fbIsLogined(void);
void Native_fbLogout(void);
void Native_TwitterShare(int32_t kind, const char* content, const char* link, const char* picturePath);
void Native_LineShare(int32_t kind, const char* content, const char* picturePath);

// --- loading overlay, listeners ---
void Native_ShowLoadingProgress(const char* message);
void Native_HideLoadingProgress(void);
void Native_SetLoadingProgressMsg(const char* message);
int32_t Native_GetNetworkType(void);
void Native_SetNetworkStateListener(int32_t enable);
void Native_SetBatteryStateListener(int32_t enable);

// --- video, advertisements ---
void Native_PlayVideo(const char* file, int32_t skipMode, int32_t loop, const char* subtitle);
// The rectangle sits between loop and subtitle. That puts six int32_t arguments in a row, so two
// swapped ones still compile.
void Native_PlayVideoRect(const char* file, int32_t skipMode, int32_t loop, int32_t x, int32_t y, int32_t width,
                          int32_t height, const char* subtitle);
void Native_StopVideo(void);
void Native_ShowRewardAd(const char* unitId);
void Native_ShowBannerAd(const char* unitId);
void Native_ShowInterstitialAd(const char* unitId);

// --- permissions, pictures ---
void Native_PermissionStartup(void);
void Native_PermissionRequest(const char* permission);
// The picture's address travels as an integer, so the type tells nothing about the buffer behind
// it; the length has to come with it.
void Native_SavePictureToAlbum(intptr_t bytes, int32_t length);

// --- analytics ---
void Native_EventLog(int32_t eventId, const char* json, const char* logPlatform);
// The counterpart of Native_EventLog for events known by a text instead of a number. It needs a
// name of its own because two extern "C" functions cannot be overloads.
void Native_EventLogS(const char* eventName, const char* json, const char* logPlatform);
void Native_EventLog_TapToStart(void);
void Native_EventLog_ShowAnnounce(void);
void Native_EventLog_ShowServerList(void);
void Native_EventLog_SelectServer(void);
void Native_EventLog_ClickEnterWorld(const char* serverId);
void Native_EventLog_GetCharacterList(void);
void Native_EventLog_ClickCreateCharacter(void);
void Native_EventLog_CreateCharacterSucceed(const char* raceType, const char* headPortrait);
void Native_EventLog_EnterMainScene(void);
void Native_EventLog_qmTutorial_begin(const char* tutorialId);
void Native_EventLog_qmTutorial_complete(const char* tutorialId);
void Native_EventLog_levelup(int32_t level);
void Native_EventLog_SpentCredits(int32_t amount, const char* currencyEventId, const char* itemId);
void Native_EventLog_patch_start(const char* patchType);
void Native_EventLog_patch_error(const char* patchType, const char* fileName, const char* errorType);
void Native_EventLog_patch_end(const char* patchType, const char* fileCount, const char* size);

// --- crash test and breadcrumbs ---
void Native_CrashTest(void);
void Native_Bugly_SetGameStart(const char* accountId, const char* characterId, const char* serverId);
void Native_Bugly_SetLog(const char* key, const char* value);

// --- voice chat ---
void Native_GVoice_Init(const char* openId, const char* appId, const char* appKey, const char* serverAddress);
void Native_GVoice_SetMode(int32_t mode);
void Native_GVoice_StartRecord(void);
void Native_GVoice_CancelRecord(void);
void Native_GVoice_FinishRecord(void);
void Native_GVoice_StartPlay(const char* recordId);
void Native_GVoice_StopPlay(void);
void Native_GVoice_SpeechToText(int32_t language);
void Native_GVoice_JoinTeamRoom(const char* room);
void Native_GVoice_JoinNationalRoom(const char* room, int32_t role);
void Native_GVoice_ForbidMember(int32_t member, int32_t forbid);
void Native_GVoice_OpenMic(void);
void Native_GVoice_CloseMic(void);
void Native_GVoice_OpenSpeaker(void);
void Native_GVoice_CloseSpeaker(void);
void Native_GVoice_QuitRoom(const char* room);

}  // extern "C"
