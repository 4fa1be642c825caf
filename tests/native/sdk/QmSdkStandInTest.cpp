#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/DeviceSettings.h"
#include "engine/core/NativeLibrary.h"
#include "native/sdk/QmSdk.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/TestSupport.h"

namespace {

using qmsdk::StandIn;

// Global because the callbacks are plain function pointers with no room for a context; SetUp
// empties both so that no test sees another's answers.
std::vector<std::pair<std::string, std::string>> g_Events;
std::vector<std::pair<std::string, std::string>> g_Logins;

// The texts are copied during the call, so the lists do not depend on how long the pointers stay
// valid. Both must be non-null, as std::string cannot be built from null.
void OnEvent(const char* id, const char* data) { g_Events.emplace_back(id, data); }
void OnLogin(const char* id, const char* token) { g_Logins.emplace_back(id, token); }

class QmSdkStandInTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        StandIn::Install();
        StandIn::Reset();
        g_Events.clear();
        g_Logins.clear();
        Native_SetOtherEventsCB(&OnEvent);
        Native_SetLoginDataCB(&OnLogin);
    }
    void TearDown() override {
        StandIn::Reset();
        zytest::EngineTest::TearDown();
    }
};

TEST_F(QmSdkStandInTest, TheLibraryExportsEveryEntryPointAndSetterByName) {
    // 101 names in all; adding or removing an export means changing this sum.
    EXPECT_EQ(qmsdk::ExportCount(), 88u + 13u);
    std::string error;
    for (const char* name : {"Native_SetLoginDataCB", "Native_SetGVoiceEventsCB", "Native_fbShare", "Native_fbInvite",
                             "Native_EventLog_patch_end", "Native_GVoice_QuitRoom", "Native_SavePictureToAlbum"}) {
        EXPECT_NE(engine::NativeLibrary::Find("qmsdk", name, error), nullptr) << name;
    }
    EXPECT_EQ(engine::NativeLibrary::Find("qmsdk", "Native_FBShare", error), nullptr);  // names are exact
    EXPECT_EQ(error, "Native library \"qmsdk\" has no entry point \"Native_FBShare\"");
    // The setting takes a list of names separated by commas and acts on lookups made after it is
    // set; a name not on the list is still found.
    engine::DeviceSettings::Set("qmsdk.missing", "Native_Login, Native_Logout");
    EXPECT_EQ(engine::NativeLibrary::Find("qmsdk", "Native_Logout", error), nullptr);
    EXPECT_NE(engine::NativeLibrary::Find("qmsdk", "Native_AutoLogin", error), nullptr);
}

TEST_F(QmSdkStandInTest, AnswersArriveAtTheNextFrameNeverInsideTheCall) {
    Native_PermissionStartup();
    Native_PermissionRequest("android.permission.CAMERA");
    EXPECT_TRUE(g_Events.empty());
    EXPECT_EQ(StandIn::PendingAnswers(), 2u);
    Frames(1);
    // One frame delivers both answers, in the order of the calls.
    EXPECT_EQ(g_Events,
              (std::vector<std::pair<std::string, std::string>>{
                  {"QmSDK_PERMISSION_STARTUP", "1"}, {"QmSDK_PERMISSION_REQUEST", "android.permission.CAMERA:1"}}));
    engine::DeviceSettings::Set("qmsdk.permission.startup", "silent");
    Native_PermissionStartup();
    // One frame was enough for an answer above, so two without a new event show that "silent"
    // sends none.
    Frames(2);
    EXPECT_EQ(g_Events.size(), 2u);
}

TEST_F(QmSdkStandInTest, LoginAnswersFollowTheSettings) {
    engine::DeviceSettings::Set("qmsdk.account", "p1");
    engine::DeviceSettings::Set("qmsdk.token", "has \"quote\"");
    Native_AutoLogin(0);
    Frames(1);
    ASSERT_EQ(g_Logins.size(), 1u);
    EXPECT_EQ(g_Logins[0].first, "p1");
    // Parsing the text gives the quotes back only if they were escaped when the JSON was built.
    EXPECT_EQ(nlohmann::json::parse(g_Logins[0].second).at("token"), "has \"quote\"");
    EXPECT_FALSE(m_Log->Contains("quote"));  // the token is never printed
    EXPECT_TRUE(m_Log->Contains("[QmSDK] login answered for account p1"));

    // With this setting the text is handed over exactly as it stands, not wrapped in JSON.
    engine::DeviceSettings::Set("qmsdk.token_text", "uid=1;token=raw");
    Native_Login();
    Frames(1);
    EXPECT_EQ(g_Logins.back().second, "uid=1;token=raw");

    engine::DeviceSettings::Set("qmsdk.login", "cancel");
    Native_Login();
    Frames(1);
    EXPECT_EQ(g_Events.back(), (std::pair<std::string, std::string>{"QmSDK_LOGIN_CANCEL", ""}));
    // A cancel arrives through the event callback, so the list still holds just the two logins
    // before it.
    EXPECT_EQ(g_Logins.size(), 2u);
}

TEST_F(QmSdkStandInTest, WhatTheSdkWouldShowOrSendIsRecordedAndPrinted) {
    Native_LocalPushAdd(1, "早安", "起床", "20240305", "08", "00", 1);
    Native_LocalPushAdd(2, "t", "c", "20240306", "09", "30", 0);
    Native_LocalPushClear(1);
    auto pushes = StandIn::ScheduledPushes();
    ASSERT_EQ(pushes.size(), 1u);
    // Pushes are keyed by the id given first; only 2 is left after 1 was cleared.
    EXPECT_EQ(pushes.at(2).minute, "30");
    Native_LocalPushClearAll();
    EXPECT_TRUE(StandIn::ScheduledPushes().empty());

    Native_OpenWebView("http://host/lumora/ingame/ingame_news.php");
    Native_OpenWebViewTarget("custom2", "");
    // Target and argument are joined by "?", which stays even when the argument is empty.
    EXPECT_EQ(StandIn::OpenedWebViews(),
              (std::vector<std::string>{"http://host/lumora/ingame/ingame_news.php", "custom2?"}));
    Native_EventLog(201, "", "0");
    Native_EventLog_levelup(5);
    const auto events = StandIn::AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    // Native_EventLog is recorded under its number as text, the named calls under their own name
    // without "Native_".
    EXPECT_EQ(events[0].name, "201");
    EXPECT_EQ(events[1].name, "EventLog_levelup");
    EXPECT_EQ(events[1].args, std::vector<std::string>{"5"});
    Native_Bugly_SetLog("stage", "3");
    EXPECT_EQ(StandIn::Breadcrumbs(), std::vector<std::string>{"stage=3"});
    EXPECT_TRUE(m_Log->Contains("[QmSDK] Native_OpenWebView(http://host/lumora/ingame/ingame_news.php)"));

    Native_OpenWebView(nullptr);
    // A null argument is recorded as null and can be told from an empty text.
    EXPECT_TRUE(StandIn::CallsOf("Native_OpenWebView").back().IsNull(0));
}

TEST_F(QmSdkStandInTest, AVoiceApplicationKeyIsNeverPrinted) {
    Native_GVoice_Init("open", "app", "KEY-123", "addr");
    EXPECT_FALSE(m_Log->Contains("KEY-123"));
    EXPECT_TRUE(m_Log->Contains("[QmSDK] Native_GVoice_Init(open, app, ***, addr)"));
    // Only the printed line masks the key; the recorded call keeps it for tests to check.
    EXPECT_EQ(StandIn::CallsOf("Native_GVoice_Init").at(0).args[2], "KEY-123");
}

TEST_F(QmSdkStandInTest, ReturnedTextsStayValidUntilTheEntryPointsNextCall) {
    engine::DeviceSettings::Set("qmsdk.device_id", "dev-1");
    const char* a = Native_GetDeviceID();
    const char* lang = Native_GetDeviceLang(2);
    // Read only after the call to Native_GetDeviceLang: with one buffer shared by both entry
    // points, `a` would no longer read "dev-1".
    EXPECT_STREQ(a, "dev-1");
    EXPECT_STREQ(lang, "TW");
}

}  // namespace
