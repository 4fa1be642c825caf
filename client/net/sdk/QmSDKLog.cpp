/*
 * Passes each analytics event on to QmSDKCall, which does the sending; nothing is stored, queued
 * or returned here. A call first goes through ZY_HOTFIX_S with the method's own name and
 * arguments, then reaches QmSDKCall with the same values in the same order. The achievement and
 * stage methods differ: they build JSON with Util and send three named events, one for each log
 * platform. Those sends go straight to QmSDKCall::API_EventLogS, so they do not pass through this
 * class's own API_EventLogS or its ZY_HOTFIX_S line.
 */
#include "client/net/sdk/QmSDKLog.h"

#include "client/common/Util.h"
#include "client/net/sdk/QmSDKCall.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"

void QmSDKLog::API_EventLog(int32_t eventId, const std::string& json, const std::string& logPlatform) {
    // The text names class and method, and the arguments follow in declaration order. Keep both in
    // step with the signature when a method here is renamed or gets another parameter.
    ZY_HOTFIX_S("QmSDKLog.API_EventLog", eventId, json, logPlatform);
    QmSDKCall::API_EventLog(eventId, json, logPlatform);
}

void QmSDKLog::API_EventLogS(const std::string& eventName, const std::string& json, const std::string& logPlatform) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLogS", eventName, json, logPlatform);
    QmSDKCall::API_EventLogS(eventName, json, logPlatform);
}

void QmSDKLog::API_EventLog_patch_start(const std::string& patchType) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_patch_start", patchType);
    QmSDKCall::API_EventLog_patch_start(patchType);
}

void QmSDKLog::API_EventLog_patch_end(const std::string& patchType, const std::string& fileCount,
                                      const std::string& size) {
    // The file count and the size arrive as texts and are passed on as they are, so the caller
    // decides their format; no number is parsed or checked here.
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_patch_end", patchType, fileCount, size);
    QmSDKCall::API_EventLog_patch_end(patchType, fileCount, size);
}

void QmSDKLog::API_EventLog_patch_error(const std::string& patchType, const std::string& fileName,
                                        const std::string& errorType) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_patch_error", patchType, fileName, errorType);
    QmSDKCall::API_EventLog_patch_error(patchType, fileName, errorType);
}

void QmSDKLog::API_EventLog_TapToStart() {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_TapToStart");
    QmSDKCall::API_EventLog_TapToStart();
}

void QmSDKLog::API_EventLog_ShowServerList() {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_ShowServerList");
    QmSDKCall::API_EventLog_ShowServerList();
}

void QmSDKLog::API_EventLog_SelectServer() {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_SelectServer");
    QmSDKCall::API_EventLog_SelectServer();
}

void QmSDKLog::API_EventLog_ShowAnnounce() {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_ShowAnnounce");
    QmSDKCall::API_EventLog_ShowAnnounce();
}

void QmSDKLog::API_EventLog_EnterMainScene() {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_EnterMainScene");
    QmSDKCall::API_EventLog_EnterMainScene();
}

void QmSDKLog::API_EventLog_ClickCreateCharacter() {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_ClickCreateCharacter");
    QmSDKCall::API_EventLog_ClickCreateCharacter();
}

void QmSDKLog::API_EventLog_CreateCharacterSucceed(const std::string& raceType, const std::string& headPortrait) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_CreateCharacterSucceed", raceType, headPortrait);
    QmSDKCall::API_EventLog_CreateCharacterSucceed(raceType, headPortrait);
}

void QmSDKLog::API_EventLog_levelup(int32_t level) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_levelup", level);
    QmSDKCall::API_EventLog_levelup(level);
}

void QmSDKLog::API_EventLog_qmTutorial_begin(const std::string& tutorialId) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_qmTutorial_begin", tutorialId);
    QmSDKCall::API_EventLog_qmTutorial_begin(tutorialId);
}

void QmSDKLog::API_EventLog_SpentCredits(int32_t amount, const std::string& currencyEventId,
                                         const std::string& itemId) {
    // The amount goes on with its sign and without a range check, so zero or a negative value is
    // forwarded like any other.
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_SpentCredits", amount, currencyEventId, itemId);
    QmSDKCall::API_EventLog_SpentCredits(amount, currencyEventId, itemId);
}

void QmSDKLog::API_EventLog_UnlockAchievement(int32_t achievementId, const std::string& name) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_UnlockAchievement", achievementId, name);
    // CreateJsonKeyValue gets the id as text, so 12 is handed over as "12". The finished member is
    // built once and reused in all three objects.
    const std::string id = std::to_string(achievementId);
    const std::string idMember = Util::CreateJsonKeyValue("AchievementID", id);
    // The events carry the same id and name, but the key of the name changes with the platform:
    // "af_description" for "3", "fb_description" for "1" and "description" for "2". Event name,
    // key and platform code belong together and must be changed as a set.
    QmSDKCall::API_EventLogS("af_achievement_unlocked",
                             Util::CreateJsonObj({idMember, Util::CreateJsonKeyValue("af_description", name)}), "3");
    QmSDKCall::API_EventLogS("fb_mobile_achievement_unlocked",
                             Util::CreateJsonObj({idMember, Util::CreateJsonKeyValue("fb_description", name)}), "1");
    QmSDKCall::API_EventLogS("unlock_achievement",
                             Util::CreateJsonObj({idMember, Util::CreateJsonKeyValue("description", name)}), "2");
}

void QmSDKLog::API_EventLog_StageAchieved(int32_t stageId, const std::string& description) {
    ZY_HOTFIX_S("QmSDKLog.API_EventLog_StageAchieved", stageId, description);
    // One object serves all three events because its key does not depend on the platform. It holds
    // only the description; the stage number travels in the event name.
    const std::string json = Util::CreateJsonObj({Util::CreateJsonKeyValue("Stage", description)});
    // Stage 5 is sent as "af_stage_achieved_5", so each stage is a separate event name on each
    // platform.
    QmSDKCall::API_EventLogS(engine::Format("af_stage_achieved_{0}", stageId), json, "3");
    QmSDKCall::API_EventLogS(engine::Format("fb_stage_achieved_{0}", stageId), json, "1");
    QmSDKCall::API_EventLogS(engine::Format("stage_achieved_{0}", stageId), json, "2");
}
