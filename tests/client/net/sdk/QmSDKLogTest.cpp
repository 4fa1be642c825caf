#include <gtest/gtest.h>

#include "client/net/sdk/QmSDKLog.h"
#include "tests/client/net/sdk/SdkTestSupport.h"

namespace {

using qmsdk::AnalyticsEvent;

class QmSDKLogTest : public SdkTest {
protected:
    // Flattens each event to {name, json, logPlatform} so that one comparison covers the whole
    // run: a missing, extra or reordered event fails it.
    static std::vector<std::vector<std::string>> Events() {
        std::vector<std::vector<std::string>> out;
        for (const AnalyticsEvent& e : qmsdk::StandIn::AnalyticsEvents())
            out.push_back({e.name, e.json, e.logPlatform});
        return out;
    }
};

TEST_F(QmSDKLogTest, AnUnlockedAchievementSendsThreeNamedEventsInOrder) {
    QmSDKLog::API_EventLog_UnlockAchievement(12, "X");
    // The id goes in as the number 12 but is expected as the JSON string "12". The description's
    // key carries the platform's prefix, and the third event uses the bare key.
    EXPECT_EQ(Events(), (std::vector<std::vector<std::string>>{
                            {"af_achievement_unlocked", R"({"AchievementID":"12","af_description":"X"})", "3"},
                            {"fb_mobile_achievement_unlocked", R"({"AchievementID":"12","fb_description":"X"})", "1"},
                            {"unlock_achievement", R"({"AchievementID":"12","description":"X"})", "2"},
                        }));
}

TEST_F(QmSDKLogTest, AnAchievedStageSendsThreeNamedEventsWithTheStageDescription) {
    QmSDKLog::API_EventLog_StageAchieved(3, "S");
    // The stage number becomes part of the event name, so stage 3 gives stage_achieved_3, and only
    // the description travels in the JSON.
    EXPECT_EQ(Events(), (std::vector<std::vector<std::string>>{
                            {"af_stage_achieved_3", R"({"Stage":"S"})", "3"},
                            {"fb_stage_achieved_3", R"({"Stage":"S"})", "1"},
                            {"stage_achieved_3", R"({"Stage":"S"})", "2"},
                        }));
}

TEST_F(QmSDKLogTest, ANameHoldingAQuoteIsEscapedSoTheArgumentsStayJson) {
    QmSDKLog::API_EventLog_UnlockAchievement(7, "The \"Star\"\\");
    const auto events = qmsdk::StandIn::AnalyticsEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].json, R"({"AchievementID":"7","af_description":"The \"Star\"\\"})");
}

TEST_F(QmSDKLogTest, ForwardsReachTheirEntryPointsWithTheirArguments) {
    QmSDKLog::API_EventLog(222, "", "0");
    QmSDKLog::API_EventLogS("1040", "", "0");
    QmSDKLog::API_EventLog_patch_start("CheckVersion");
    QmSDKLog::API_EventLog_patch_end("FullPatch", "3", "1024");
    QmSDKLog::API_EventLog_patch_error("OBBPatch", "main.1.obb", "unzip");
    QmSDKLog::API_EventLog_TapToStart();
    QmSDKLog::API_EventLog_ShowServerList();
    QmSDKLog::API_EventLog_SelectServer();
    QmSDKLog::API_EventLog_ShowAnnounce();
    QmSDKLog::API_EventLog_EnterMainScene();
    QmSDKLog::API_EventLog_ClickCreateCharacter();
    QmSDKLog::API_EventLog_CreateCharacterSucceed("", "");
    QmSDKLog::API_EventLog_levelup(9);
    QmSDKLog::API_EventLog_qmTutorial_begin("");
    QmSDKLog::API_EventLog_SpentCredits(60, "", "3001");
    std::vector<std::string> seen;
    for (const auto& c : qmsdk::StandIn::Calls()) {
        // An empty argument still adds its bar, so 222, "" and "0" give Native_EventLog|222||0,
        // while a call without arguments is the bare entry name.
        std::string line = c.entry;
        for (const auto& a : c.args) line += "|" + a;
        seen.push_back(line);
    }
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            "Native_EventLog|222||0", "Native_EventLogS|1040||0", "Native_EventLog_patch_start|CheckVersion",
            "Native_EventLog_patch_end|FullPatch|3|1024", "Native_EventLog_patch_error|OBBPatch|main.1.obb|unzip",
            "Native_EventLog_TapToStart", "Native_EventLog_ShowServerList", "Native_EventLog_SelectServer",
            "Native_EventLog_ShowAnnounce", "Native_EventLog_EnterMainScene", "Native_EventLog_ClickCreateCharacter",
            "Native_EventLog_CreateCharacterSucceed||", "Native_EventLog_levelup|9",
            "Native_EventLog_qmTutorial_begin|", "Native_EventLog_SpentCredits|60||3001"}));
}

}  // namespace
