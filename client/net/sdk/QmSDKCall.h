#pragma once
// The bridge to the maker's SDK library "qmsdk": every API_ operation calls the
// entry point Native_ + the same name with the same arguments and gives its
// result (API_FBInvite and API_FBShare call Native_fbInvite and Native_fbShare;
// API_Init, API_Destroy and the Steam operations have no entry point). No
// operation waits: the SDK answers through the callbacks of QmSDKCallBack.
// Main thread. A missing library or entry point is logged and the operation
// gives 0, false or the empty text (QmSDKNative.h).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class QmSDKCall : public engine::Behaviour {
public:
    static constexpr const char* QmSDKLIB = "qmsdk";

    // Bridge life cycle: both do nothing (the SDK starts with its first call).
    static void API_Init();
    static void API_Destroy();

    // Account and login
    static void API_Login();
    static void API_AutoLogin(int32_t mode);
    static void API_Logout();
    static int32_t API_GetLoginState();
    static void API_GameStart(const std::string& accountId, const std::string& characterId, const std::string& serverId,
                              const std::string& characterName, const std::string& otherJson);
    static void API_DMM_Login();
    // Language and device
    static void API_SetLanguage(const std::string& code);
    static std::string API_GetDeviceLang(int32_t mode);
    static void API_LanguageTranslate(const std::string& text, const std::string& language);
    static std::string API_GetDeviceID();
    static std::string API_GetChannel();
    static void API_SetSubmittal(int32_t value);
    // First view and agreement
    static void API_FirstView();
    static void API_FirstViewPatched();
    static void API_FirstViewLogined();
    static void API_PayRuleView();
    static void API_ShowAgreeView();
    // Floating button
    static void API_ShowFloatingBall(int32_t shown, int32_t position);
    static bool API_IsFloatingBallShow();
    // Help and web views
    static void API_ShowAIHelp();
    static void API_OpenWebView(const std::string& url);
    static void API_OpenWebViewTarget(const std::string& target, const std::string& query);
    // Store rating
    static void API_OpenStoreComment(bool inApp);
    // Steam: no entry points.
    static bool API_Steam_Init();
    static void API_Steam_Poll();
    static std::string API_Steam_GetSteamID();
    static std::string API_Steam_GetAppID();
    static void API_Steam_GetAuthSessionTicket();

    // Local notifications
    static void API_LocalPushAdd(int32_t id, const std::string& title, const std::string& content,
                                 const std::string& date, const std::string& hour, const std::string& minute,
                                 bool daily);
    static void API_LocalPushAddByTimeStamp(int32_t id, const std::string& title, const std::string& content,
                                            const std::string& timeStamp, bool daily);
    static void API_LocalPushClear(int32_t id);
    static void API_LocalPushClearAll();
    // Push switch
    static void API_EnablePush();
    static void API_DisablePush();
    static bool API_IsPushEnable();
    // Social sharing and invites
    static void API_FBInvite(const std::string& title, const std::string& message);
    static void API_FBShare(int32_t kind, const std::string& picturePath, const std::string& link,
                            const std::string& caption, const std::string& description);
    static bool API_fbIsLogined();
    static void API_fbLogout();
    static void API_TwitterShare(int32_t kind, const std::string& content, const std::string& link,
                                 const std::string& picturePath);
    static void API_LineShare(int32_t kind, const std::string& content, const std::string& picturePath);
    // Loading-progress overlay
    static void API_ShowLoadingProgress(const std::string& message);
    static void API_HideLoadingProgress();
    static void API_SetLoadingProgressMsg(const std::string& message);
    // Network and battery listeners
    static int32_t API_GetNetworkType();
    static void API_SetNetworkStateListener(bool enable);
    static void API_SetBatteryStateListener(bool enable);
    // Video
    static void API_PlayVideo(const std::string& file, int32_t skipMode, bool loop, const std::string& subtitle);
    static void API_PlayVideoRect(const std::string& file, int32_t skipMode, bool loop, int32_t x, int32_t y,
                                  int32_t width, int32_t height, const std::string& subtitle);
    static void API_StopVideo();
    // Advertisements
    static void API_ShowRewardAd(const std::string& unitId);
    static void API_ShowBannerAd(const std::string& unitId);
    static void API_ShowInterstitialAd(const std::string& unitId);
    // Permissions
    static void API_PermissionStartup();
    static void API_PermissionRequest(const std::string& permission);
    // Saving pictures
    static void API_SavePictureToAlbum(const void* bytes, int32_t length);
    // Analytics events
    static void API_EventLog(int32_t eventId, const std::string& json, const std::string& logPlatform);
    static void API_EventLogS(const std::string& eventName, const std::string& json, const std::string& logPlatform);
    static void API_EventLog_TapToStart();
    static void API_EventLog_ShowAnnounce();
    static void API_EventLog_ShowServerList();
    static void API_EventLog_SelectServer();
    static void API_EventLog_ClickEnterWorld(const std::string& serverId);
    static void API_EventLog_GetCharacterList();
    static void API_EventLog_ClickCreateCharacter();
    static void API_EventLog_CreateCharacterSucceed(const std::string& raceType, const std::string& headPortrait);
    static void API_EventLog_EnterMainScene();
    static void API_EventLog_qmTutorial_begin(const std::string& tutorialId);
    static void API_EventLog_qmTutorial_complete(const std::string& tutorialId);
    static void API_EventLog_levelup(int32_t level);
    static void API_EventLog_SpentCredits(int32_t amount, const std::string& currencyEventId,
                                          const std::string& itemId);
    static void API_EventLog_patch_start(const std::string& patchType);
    static void API_EventLog_patch_error(const std::string& patchType, const std::string& fileName,
                                         const std::string& errorType);
    static void API_EventLog_patch_end(const std::string& patchType, const std::string& fileCount,
                                       const std::string& size);
    // Crash test and crash-report breadcrumbs
    static void API_CrashTest();
    static void API_Bugly_SetGameStart(const std::string& accountId, const std::string& characterId,
                                       const std::string& serverId);
    static void API_Bugly_SetLog(const std::string& key, const std::string& value);
    // Voice chat
    static void API_GVoice_Init(const std::string& openId, const std::string& appId, const std::string& appKey,
                                const std::string& serverAddress);
    static void API_GVoice_SetMode(int32_t mode);
    static void API_GVoice_StartRecord();
    static void API_GVoice_CancelRecord();
    static void API_GVoice_FinishRecord();
    static void API_GVoice_StartPlay(const std::string& recordId);
    static void API_GVoice_StopPlay();
    static void API_GVoice_SpeechToText(int32_t language);
    static void API_GVoice_JoinTeamRoom(const std::string& room);
    static void API_GVoice_JoinNationalRoom(const std::string& room, int32_t role);
    static void API_GVoice_ForbidMember(int32_t member, bool forbid);
    static void API_GVoice_OpenMic();
    static void API_GVoice_CloseMic();
    static void API_GVoice_OpenSpeaker();
    static void API_GVoice_CloseSpeaker();
    static void API_GVoice_QuitRoom(const std::string& room);

protected:
    // An instance (the client never makes one) creates the callback receiver.
    void Start() override;
};
