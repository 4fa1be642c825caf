// The bridge's notification, push, sharing, overlay, listener, video,
// advertisement, permission, picture, analytics, crash and voice families.
#include "client/net/sdk/QmSDKCall.h"

#include "client/net/sdk/QmSDKNative.h"
#include "engine/core/HotPatch.h"

// --- Local notifications ---

void QmSDKCall::API_LocalPushAdd(int32_t id, const std::string& title, const std::string& content,
                                 const std::string& date, const std::string& hour, const std::string& minute,
                                 bool daily) {
    // The hot-patch hook comes first and sees the C++ arguments, before any conversion for the
    // native side. Every method here keeps that order; the void ones use the _S form and the three
    // that return a value use _SR.
    ZY_HOTFIX_S("QmSDKCall.API_LocalPushAdd", id, title, content, date, hour, minute, daily);
    // The static entry is built on the first call and reused afterwards. Its type must list the
    // native parameters in their real order, since the lookup is by name and the compiler cannot
    // compare the two.
    static QmSDKEntry<void(int32_t, const char*, const char*, const char*, const char*, const char*, int32_t)> e{
        "Native_LocalPushAdd"};
    // The character pointers belong to the caller's strings and are only sure to last for this
    // call. Date, hour and minute go over as text, without parsing or range checks.
    QmSDKInvoke(e, id, title.c_str(), content.c_str(), date.c_str(), hour.c_str(), minute.c_str(), QmSDKFlag(daily));
}

// Replaces the separate date, hour and minute with one time text, which is forwarded unread; its
// format is a matter between the caller and the SDK.
void QmSDKCall::API_LocalPushAddByTimeStamp(int32_t id, const std::string& title, const std::string& content,
                                            const std::string& timeStamp, bool daily) {
    ZY_HOTFIX_S("QmSDKCall.API_LocalPushAddByTimeStamp", id, title, content, timeStamp, daily);
    static QmSDKEntry<void(int32_t, const char*, const char*, const char*, int32_t)> e{
        "Native_LocalPushAddByTimeStamp"};
    QmSDKInvoke(e, id, title.c_str(), content.c_str(), timeStamp.c_str(), QmSDKFlag(daily));
}

// No list of scheduled ids is kept on this side, so an id that was never added is forwarded like
// any other.
void QmSDKCall::API_LocalPushClear(int32_t id) {
    ZY_HOTFIX_S("QmSDKCall.API_LocalPushClear", id);
    static QmSDKEntry<void(int32_t)> e{"Native_LocalPushClear"};
    QmSDKInvoke(e, id);
}

// Needs no ids, for the same reason: what is scheduled is known only beyond the native call.
void QmSDKCall::API_LocalPushClearAll() {
    ZY_HOTFIX_S("QmSDKCall.API_LocalPushClearAll");
    static QmSDKEntry<void()> e{"Native_LocalPushClearAll"};
    QmSDKInvoke(e);
}

// --- Push switch ---

void QmSDKCall::API_EnablePush() {
    // The switch is not remembered here; API_IsPushEnable asks the SDK again each time.
    ZY_HOTFIX_S("QmSDKCall.API_EnablePush");
    static QmSDKEntry<void()> e{"Native_EnablePush"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_DisablePush() {
    ZY_HOTFIX_S("QmSDKCall.API_DisablePush");
    static QmSDKEntry<void()> e{"Native_DisablePush"};
    QmSDKInvoke(e);
}

bool QmSDKCall::API_IsPushEnable() {
    ZY_HOTFIX_SR("QmSDKCall.API_IsPushEnable");
    static QmSDKEntry<int32_t()> e{"Native_IsPushEnable"};
    // Any nonzero answer counts as enabled: 1 and -1 both give true, and only 0 gives false.
    return QmSDKInvoke(e) != 0;
}

// --- Social sharing and invites ---

void QmSDKCall::API_FBInvite(const std::string& title, const std::string& message) {
    // Returns nothing to the caller. Invited ids have a callback of their own, CSGetFBInviteData,
    // which QmSDKCallBack leaves without effect.
    ZY_HOTFIX_S("QmSDKCall.API_FBInvite", title, message);
    static QmSDKEntry<void(const char*, const char*)> e{"Native_fbInvite"};
    QmSDKInvoke(e, title.c_str(), message.c_str());
}

// All five values are sent whatever the kind. An unused text arrives as a pointer to an empty
// string, not as null, because c_str() does not return null.
void QmSDKCall::API_FBShare(int32_t kind, const std::string& picturePath, const std::string& link,
                            const std::string& caption, const std::string& description) {
    ZY_HOTFIX_S("QmSDKCall.API_FBShare", kind, picturePath, link, caption, description);
    static QmSDKEntry<void(int32_t, const char*, const char*, const char*, const char*)> e{"Native_fbShare"};
    QmSDKInvoke(e, kind, picturePath.c_str(), link.c_str(), caption.c_str(), description.c_str());
}

bool QmSDKCall::API_fbIsLogined() {
    ZY_HOTFIX_SR("QmSDKCall.API_fbIsLogined");
    static QmSDKEntry<int32_t()> e{"Native_fbIsLogined"};
    // Asked afresh on every call, with the same nonzero rule as the push query.
    return QmSDKInvoke(e) != 0;
}

// Returning from here does not by itself confirm the logout; the SDK has a separate callback for
// it, CSGetFBLogout.
void QmSDKCall::API_fbLogout() {
    ZY_HOTFIX_S("QmSDKCall.API_fbLogout");
    static QmSDKEntry<void()> e{"Native_fbLogout"};
    QmSDKInvoke(e);
}

// The order differs from API_FBShare: here content and link come first and the picture path last.
// All three are strings, so a mix-up would compile.
void QmSDKCall::API_TwitterShare(int32_t kind, const std::string& content, const std::string& link,
                                 const std::string& picturePath) {
    ZY_HOTFIX_S("QmSDKCall.API_TwitterShare", kind, content, link, picturePath);
    static QmSDKEntry<void(int32_t, const char*, const char*, const char*)> e{"Native_TwitterShare"};
    QmSDKInvoke(e, kind, content.c_str(), link.c_str(), picturePath.c_str());
}

// Takes no link parameter; a link to be shared would have to be part of the content text.
void QmSDKCall::API_LineShare(int32_t kind, const std::string& content, const std::string& picturePath) {
    ZY_HOTFIX_S("QmSDKCall.API_LineShare", kind, content, picturePath);
    static QmSDKEntry<void(int32_t, const char*, const char*)> e{"Native_LineShare"};
    QmSDKInvoke(e, kind, content.c_str(), picturePath.c_str());
}

// --- Loading-progress overlay ---

void QmSDKCall::API_ShowLoadingProgress(const std::string& message) {
    // Calls are neither counted nor paired. Two shows and one hide reach the SDK as exactly those
    // three calls, so nested use has to be balanced by the callers.
    ZY_HOTFIX_S("QmSDKCall.API_ShowLoadingProgress", message);
    static QmSDKEntry<void(const char*)> e{"Native_ShowLoadingProgress"};
    QmSDKInvoke(e, message.c_str());
}

void QmSDKCall::API_HideLoadingProgress() {
    ZY_HOTFIX_S("QmSDKCall.API_HideLoadingProgress");
    static QmSDKEntry<void()> e{"Native_HideLoadingProgress"};
    QmSDKInvoke(e);
}

// Forwards the new text without checking whether the overlay is currently shown.
void QmSDKCall::API_SetLoadingProgressMsg(const std::string& message) {
    ZY_HOTFIX_S("QmSDKCall.API_SetLoadingProgressMsg", message);
    static QmSDKEntry<void(const char*)> e{"Native_SetLoadingProgressMsg"};
    QmSDKInvoke(e, message.c_str());
}

// --- Network and battery listeners ---

int32_t QmSDKCall::API_GetNetworkType() {
    ZY_HOTFIX_SR("QmSDKCall.API_GetNetworkType");
    static QmSDKEntry<int32_t()> e{"Native_GetNetworkType"};
    // Unlike the yes-or-no queries, this returns the SDK's number unchanged, so callers must
    // handle every value it may give.
    return QmSDKInvoke(e);
}

// Passes only an on/off flag. The address the SDK reports to is registered separately, when a
// QmSDKCallBackBase receiver is constructed.
void QmSDKCall::API_SetNetworkStateListener(bool enable) {
    ZY_HOTFIX_S("QmSDKCall.API_SetNetworkStateListener", enable);
    static QmSDKEntry<void(int32_t)> e{"Native_SetNetworkStateListener"};
    QmSDKInvoke(e, QmSDKFlag(enable));
}

// Works like the network switch, with reports going to CSBatteryState. QmSDKCallBack does nothing
// with them beyond its hot-patch hook, so enabling this alone changes nothing visible in that
// class.
void QmSDKCall::API_SetBatteryStateListener(bool enable) {
    ZY_HOTFIX_S("QmSDKCall.API_SetBatteryStateListener", enable);
    static QmSDKEntry<void(int32_t)> e{"Native_SetBatteryStateListener"};
    QmSDKInvoke(e, QmSDKFlag(enable));
}

// --- Video ---

void QmSDKCall::API_PlayVideo(const std::string& file, int32_t skipMode, bool loop, const std::string& subtitle) {
    // The file name or path is not checked for existence, and skipMode is passed on as a plain
    // number.
    ZY_HOTFIX_S("QmSDKCall.API_PlayVideo", file, skipMode, loop, subtitle);
    static QmSDKEntry<void(const char*, int32_t, int32_t, const char*)> e{"Native_PlayVideo"};
    QmSDKInvoke(e, file.c_str(), skipMode, QmSDKFlag(loop), subtitle.c_str());
}

// Same as API_PlayVideo with a rectangle placed between the loop flag and the subtitle. The values
// are neither scaled nor clipped here, so they must already be in the units the SDK expects.
void QmSDKCall::API_PlayVideoRect(const std::string& file, int32_t skipMode, bool loop, int32_t x, int32_t y,
                                  int32_t width, int32_t height, const std::string& subtitle) {
    ZY_HOTFIX_S("QmSDKCall.API_PlayVideoRect", file, skipMode, loop, x, y, width, height, subtitle);
    // Six integers stand in a row: skip mode, loop, x, y, width, height. Swapping any of them
    // still compiles, so check the order against the native function when changing this.
    static QmSDKEntry<void(const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const char*)> e{
        "Native_PlayVideoRect"};
    QmSDKInvoke(e, file.c_str(), skipMode, QmSDKFlag(loop), x, y, width, height, subtitle.c_str());
}

// Takes no file or handle, and no playing video is remembered here, so the caller cannot choose
// which one to stop.
void QmSDKCall::API_StopVideo() {
    ZY_HOTFIX_S("QmSDKCall.API_StopVideo");
    static QmSDKEntry<void()> e{"Native_StopVideo"};
    QmSDKInvoke(e);
}

// --- Advertisements ---

void QmSDKCall::API_ShowRewardAd(const std::string& unitId) {
    // The three advertisement calls differ only in the native entry they reach. An empty unit id
    // is forwarded too, and no result comes back through the return value.
    ZY_HOTFIX_S("QmSDKCall.API_ShowRewardAd", unitId);
    static QmSDKEntry<void(const char*)> e{"Native_ShowRewardAd"};
    QmSDKInvoke(e, unitId.c_str());
}

void QmSDKCall::API_ShowBannerAd(const std::string& unitId) {
    ZY_HOTFIX_S("QmSDKCall.API_ShowBannerAd", unitId);
    static QmSDKEntry<void(const char*)> e{"Native_ShowBannerAd"};
    QmSDKInvoke(e, unitId.c_str());
}

void QmSDKCall::API_ShowInterstitialAd(const std::string& unitId) {
    ZY_HOTFIX_S("QmSDKCall.API_ShowInterstitialAd", unitId);
    static QmSDKEntry<void(const char*)> e{"Native_ShowInterstitialAd"};
    QmSDKInvoke(e, unitId.c_str());
}

// --- Permissions ---

void QmSDKCall::API_PermissionStartup() {
    // The answer arrives later as the "QmSDK_PERMISSION_STARTUP" event in
    // QmSDKCallBack::CSOtherEvents, where the data "1" means granted.
    ZY_HOTFIX_S("QmSDKCall.API_PermissionStartup");
    static QmSDKEntry<void()> e{"Native_PermissionStartup"};
    QmSDKInvoke(e);
}

// The answer is not returned here. QmSDKCallBack::OnPermissionRequest handles texts such as
// "android.permission.CAMERA:1", the permission's name followed by its result.
void QmSDKCall::API_PermissionRequest(const std::string& permission) {
    ZY_HOTFIX_S("QmSDKCall.API_PermissionRequest", permission);
    static QmSDKEntry<void(const char*)> e{"Native_PermissionRequest"};
    QmSDKInvoke(e, permission.c_str());
}

// --- Saving pictures ---

void QmSDKCall::API_SavePictureToAlbum(const void* bytes, int32_t length) {
    // The caller keeps ownership of the buffer, which must hold at least `length` readable bytes
    // for the duration of the call. A null pointer or a length of zero or less is not filtered out
    // here.
    ZY_HOTFIX_S("QmSDKCall.API_SavePictureToAlbum", bytes, length);
    static QmSDKEntry<void(intptr_t, int32_t)> e{"Native_SavePictureToAlbum"};
    // The address travels as an integer. intptr_t is wide enough to hold a pointer, whereas
    // int32_t would cut off addresses on a 64-bit device.
    QmSDKInvoke(e, reinterpret_cast<intptr_t>(bytes), length);
}

// --- Analytics events ---

void QmSDKCall::API_EventLog(int32_t eventId, const std::string& json, const std::string& logPlatform) {
    // The event is identified by number here and by name in API_EventLogS. In both, the json text
    // is forwarded unparsed, so malformed content is not noticed on this side.
    ZY_HOTFIX_S("QmSDKCall.API_EventLog", eventId, json, logPlatform);
    static QmSDKEntry<void(int32_t, const char*, const char*)> e{"Native_EventLog"};
    QmSDKInvoke(e, eventId, json.c_str(), logPlatform.c_str());
}

void QmSDKCall::API_EventLogS(const std::string& eventName, const std::string& json, const std::string& logPlatform) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLogS", eventName, json, logPlatform);
    static QmSDKEntry<void(const char*, const char*, const char*)> e{"Native_EventLogS"};
    QmSDKInvoke(e, eventName.c_str(), json.c_str(), logPlatform.c_str());
}

// This and the following step events each have their own native entry, so callers pass no event
// number, json or platform.
void QmSDKCall::API_EventLog_TapToStart() {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_TapToStart");
    static QmSDKEntry<void()> e{"Native_EventLog_TapToStart"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_EventLog_ShowAnnounce() {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_ShowAnnounce");
    static QmSDKEntry<void()> e{"Native_EventLog_ShowAnnounce"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_EventLog_ShowServerList() {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_ShowServerList");
    static QmSDKEntry<void()> e{"Native_EventLog_ShowServerList"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_EventLog_SelectServer() {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_SelectServer");
    static QmSDKEntry<void()> e{"Native_EventLog_SelectServer"};
    QmSDKInvoke(e);
}

// The server id is sent as text, so a caller holding a number must format it first.
void QmSDKCall::API_EventLog_ClickEnterWorld(const std::string& serverId) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_ClickEnterWorld", serverId);
    static QmSDKEntry<void(const char*)> e{"Native_EventLog_ClickEnterWorld"};
    QmSDKInvoke(e, serverId.c_str());
}

void QmSDKCall::API_EventLog_GetCharacterList() {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_GetCharacterList");
    static QmSDKEntry<void()> e{"Native_EventLog_GetCharacterList"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_EventLog_ClickCreateCharacter() {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_ClickCreateCharacter");
    static QmSDKEntry<void()> e{"Native_EventLog_ClickCreateCharacter"};
    QmSDKInvoke(e);
}

// Both values are strings, race type first; swapping them compiles and would simply mislabel the
// data.
void QmSDKCall::API_EventLog_CreateCharacterSucceed(const std::string& raceType, const std::string& headPortrait) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_CreateCharacterSucceed", raceType, headPortrait);
    static QmSDKEntry<void(const char*, const char*)> e{"Native_EventLog_CreateCharacterSucceed"};
    QmSDKInvoke(e, raceType.c_str(), headPortrait.c_str());
}

void QmSDKCall::API_EventLog_EnterMainScene() {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_EnterMainScene");
    static QmSDKEntry<void()> e{"Native_EventLog_EnterMainScene"};
    QmSDKInvoke(e);
}

// Begin and complete are independent calls. Nothing here checks that a completed tutorial was
// begun, or that the two ids match.
void QmSDKCall::API_EventLog_qmTutorial_begin(const std::string& tutorialId) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_qmTutorial_begin", tutorialId);
    static QmSDKEntry<void(const char*)> e{"Native_EventLog_qmTutorial_begin"};
    QmSDKInvoke(e, tutorialId.c_str());
}

void QmSDKCall::API_EventLog_qmTutorial_complete(const std::string& tutorialId) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_qmTutorial_complete", tutorialId);
    static QmSDKEntry<void(const char*)> e{"Native_EventLog_qmTutorial_complete"};
    QmSDKInvoke(e, tutorialId.c_str());
}

// Repeats are not filtered: reporting level 10 twice sends two events.
void QmSDKCall::API_EventLog_levelup(int32_t level) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_levelup", level);
    static QmSDKEntry<void(int32_t)> e{"Native_EventLog_levelup"};
    QmSDKInvoke(e, level);
}

// The amount is a signed 32-bit number, at most 2147483647, so a caller counting in a wider type
// must check the range before converting.
void QmSDKCall::API_EventLog_SpentCredits(int32_t amount, const std::string& currencyEventId,
                                          const std::string& itemId) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_SpentCredits", amount, currencyEventId, itemId);
    static QmSDKEntry<void(int32_t, const char*, const char*)> e{"Native_EventLog_SpentCredits"};
    QmSDKInvoke(e, amount, currencyEventId.c_str(), itemId.c_str());
}

// Start, error and end of a patch are linked only by the patchType text each caller passes; no
// patch state is held between them.
void QmSDKCall::API_EventLog_patch_start(const std::string& patchType) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_patch_start", patchType);
    static QmSDKEntry<void(const char*)> e{"Native_EventLog_patch_start"};
    QmSDKInvoke(e, patchType.c_str());
}

void QmSDKCall::API_EventLog_patch_error(const std::string& patchType, const std::string& fileName,
                                         const std::string& errorType) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_patch_error", patchType, fileName, errorType);
    static QmSDKEntry<void(const char*, const char*, const char*)> e{"Native_EventLog_patch_error"};
    QmSDKInvoke(e, patchType.c_str(), fileName.c_str(), errorType.c_str());
}

// File count and size are texts, so the caller decides on formatting and units.
void QmSDKCall::API_EventLog_patch_end(const std::string& patchType, const std::string& fileCount,
                                       const std::string& size) {
    ZY_HOTFIX_S("QmSDKCall.API_EventLog_patch_end", patchType, fileCount, size);
    static QmSDKEntry<void(const char*, const char*, const char*)> e{"Native_EventLog_patch_end"};
    QmSDKInvoke(e, patchType.c_str(), fileCount.c_str(), size.c_str());
}

// --- Crash test and crash-report breadcrumbs ---

void QmSDKCall::API_CrashTest() {
    // Forwards unconditionally; deciding when a test crash is acceptable is up to the caller.
    ZY_HOTFIX_S("QmSDKCall.API_CrashTest");
    static QmSDKEntry<void()> e{"Native_CrashTest"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_Bugly_SetGameStart(const std::string& accountId, const std::string& characterId,
                                       const std::string& serverId) {
    // The order is account, character, server. All three are plain strings, so the compiler does
    // not catch a swap.
    ZY_HOTFIX_S("QmSDKCall.API_Bugly_SetGameStart", accountId, characterId, serverId);
    static QmSDKEntry<void(const char*, const char*, const char*)> e{"Native_Bugly_SetGameStart"};
    QmSDKInvoke(e, accountId.c_str(), characterId.c_str(), serverId.c_str());
}

// Key and value both end at their first NUL character on the native side, as does every string
// passed through c_str() here.
void QmSDKCall::API_Bugly_SetLog(const std::string& key, const std::string& value) {
    ZY_HOTFIX_S("QmSDKCall.API_Bugly_SetLog", key, value);
    static QmSDKEntry<void(const char*, const char*)> e{"Native_Bugly_SetLog"};
    QmSDKInvoke(e, key.c_str(), value.c_str());
}

// --- Voice chat ---

void QmSDKCall::API_GVoice_Init(const std::string& openId, const std::string& appId, const std::string& appKey,
                                const std::string& serverAddress) {
    // Whether this has run is not recorded, so the voice calls below do not check for it and
    // callers have to keep the order themselves. It returns nothing, so a failure cannot be seen
    // from the return.
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_Init", openId, appId, appKey, serverAddress);
    static QmSDKEntry<void(const char*, const char*, const char*, const char*)> e{"Native_GVoice_Init"};
    QmSDKInvoke(e, openId.c_str(), appId.c_str(), appKey.c_str(), serverAddress.c_str());
}

// The mode number is forwarded without a range check.
void QmSDKCall::API_GVoice_SetMode(int32_t mode) {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_SetMode", mode);
    static QmSDKEntry<void(int32_t)> e{"Native_GVoice_SetMode"};
    QmSDKInvoke(e, mode);
}

// Recording state is not tracked here: start, cancel and finish are each forwarded even if they
// arrive out of turn.
void QmSDKCall::API_GVoice_StartRecord() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_StartRecord");
    static QmSDKEntry<void()> e{"Native_GVoice_StartRecord"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_GVoice_CancelRecord() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_CancelRecord");
    static QmSDKEntry<void()> e{"Native_GVoice_CancelRecord"};
    QmSDKInvoke(e);
}

// Hands back no id, so the recordId needed by API_GVoice_StartPlay has to reach the caller by
// another path.
void QmSDKCall::API_GVoice_FinishRecord() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_FinishRecord");
    static QmSDKEntry<void()> e{"Native_GVoice_FinishRecord"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_GVoice_StartPlay(const std::string& recordId) {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_StartPlay", recordId);
    static QmSDKEntry<void(const char*)> e{"Native_GVoice_StartPlay"};
    QmSDKInvoke(e, recordId.c_str());
}

// Takes no record id, unlike the start call, so it cannot single out one recording.
void QmSDKCall::API_GVoice_StopPlay() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_StopPlay");
    static QmSDKEntry<void()> e{"Native_GVoice_StopPlay"};
    QmSDKInvoke(e);
}

// Only the language number is passed; which recording is to be converted is not stated in this
// call.
void QmSDKCall::API_GVoice_SpeechToText(int32_t language) {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_SpeechToText", language);
    static QmSDKEntry<void(int32_t)> e{"Native_GVoice_SpeechToText"};
    QmSDKInvoke(e, language);
}

// The room name is not stored, so the caller must keep it for API_GVoice_QuitRoom, which asks for
// a name again.
void QmSDKCall::API_GVoice_JoinTeamRoom(const std::string& room) {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_JoinTeamRoom", room);
    static QmSDKEntry<void(const char*)> e{"Native_GVoice_JoinTeamRoom"};
    QmSDKInvoke(e, room.c_str());
}

// Differs from joining a team room by the additional role number, which goes through unchecked.
void QmSDKCall::API_GVoice_JoinNationalRoom(const std::string& room, int32_t role) {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_JoinNationalRoom", room, role);
    static QmSDKEntry<void(const char*, int32_t)> e{"Native_GVoice_JoinNationalRoom"};
    QmSDKInvoke(e, room.c_str(), role);
}

// One entry serves both directions: true forbids the member and false lifts it, with the bool
// converted to the integer form the native side takes.
void QmSDKCall::API_GVoice_ForbidMember(int32_t member, bool forbid) {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_ForbidMember", member, forbid);
    static QmSDKEntry<void(int32_t, int32_t)> e{"Native_GVoice_ForbidMember"};
    QmSDKInvoke(e, member, QmSDKFlag(forbid));
}

// Microphone and speaker each have separate open and close entries instead of a flag, and the four
// calls are independent: closing one does not touch the other here.
void QmSDKCall::API_GVoice_OpenMic() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_OpenMic");
    static QmSDKEntry<void()> e{"Native_GVoice_OpenMic"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_GVoice_CloseMic() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_CloseMic");
    static QmSDKEntry<void()> e{"Native_GVoice_CloseMic"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_GVoice_OpenSpeaker() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_OpenSpeaker");
    static QmSDKEntry<void()> e{"Native_GVoice_OpenSpeaker"};
    QmSDKInvoke(e);
}

void QmSDKCall::API_GVoice_CloseSpeaker() {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_CloseSpeaker");
    static QmSDKEntry<void()> e{"Native_GVoice_CloseSpeaker"};
    QmSDKInvoke(e);
}

// Sends only the quit request; this method makes no calls to close the microphone or speaker.
void QmSDKCall::API_GVoice_QuitRoom(const std::string& room) {
    ZY_HOTFIX_S("QmSDKCall.API_GVoice_QuitRoom", room);
    static QmSDKEntry<void(const char*)> e{"Native_GVoice_QuitRoom"};
    QmSDKInvoke(e, room.c_str());
}
