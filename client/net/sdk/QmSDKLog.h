#pragma once
// The analytics events of the client: the one entry point for game code. Most
// operations forward to QmSDKCall; the two composite ones send one named event
// per analytics service. Log platforms: "0" numbered and digit-named events,
// "3", "1" and "2" the three services' own event names. Main thread.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class QmSDKLog : public engine::Behaviour {
public:
    static void API_EventLog(int32_t eventId, const std::string& json, const std::string& logPlatform);
    static void API_EventLogS(const std::string& eventName, const std::string& json, const std::string& logPlatform);
    static void API_EventLog_patch_start(const std::string& patchType);
    static void API_EventLog_patch_end(const std::string& patchType, const std::string& fileCount,
                                       const std::string& size);
    static void API_EventLog_patch_error(const std::string& patchType, const std::string& fileName,
                                         const std::string& errorType);
    static void API_EventLog_TapToStart();
    static void API_EventLog_ShowServerList();
    static void API_EventLog_SelectServer();
    static void API_EventLog_ShowAnnounce();
    static void API_EventLog_EnterMainScene();
    static void API_EventLog_ClickCreateCharacter();
    static void API_EventLog_CreateCharacterSucceed(const std::string& raceType, const std::string& headPortrait);
    static void API_EventLog_levelup(int32_t level);
    static void API_EventLog_qmTutorial_begin(const std::string& tutorialId);
    static void API_EventLog_SpentCredits(int32_t amount, const std::string& currencyEventId,
                                          const std::string& itemId);

    // "af_achievement_unlocked" ("3"), "fb_mobile_achievement_unlocked" ("1"),
    // "unlock_achievement" ("2"), each with the id and the name.
    static void API_EventLog_UnlockAchievement(int32_t achievementId, const std::string& name);
    // "af_stage_achieved_{0}" ("3"), "fb_stage_achieved_{0}" ("1"), "stage_achieved_{0}" ("2"),
    // each with {"Stage": description}.
    static void API_EventLog_StageAchieved(int32_t stageId, const std::string& description);
};
