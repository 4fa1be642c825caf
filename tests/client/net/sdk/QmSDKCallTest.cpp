/*
 * Calls the QmSDKCall wrappers and checks what arrives in a recording library: the entry point's
 * name and its arguments as text, in order. Further tests cover results coming back, text
 * encoding, entry points that are missing and a library that cannot be loaded. An entry point that
 * was found once is remembered for the whole process, so the failure tests work only with names
 * that no other test calls. Settings and recorded calls are the shared state, and both must be
 * prepared before the wrapper runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "client/net/sdk/QmSDKCall.h"
#include "engine/core/DeviceSettings.h"
#include "tests/client/net/sdk/SdkTestSupport.h"

namespace {

using S = std::vector<std::string>;

// One row of the table below: the expected entry point, the wrapper call that should reach it, and
// the arguments it should record.
struct Case {
    const char* entry;
    std::function<void()> call;
    S args;
};

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class QmSDKCallTest : public SdkTest {};

TEST_F(QmSDKCallTest, EveryOperationReachesItsEntryPointWithItsArgumentsInOrder) {
    // The recorder keeps arguments as text, so the number 4 is expected as "4", true as "1" and
    // false as "0". Rows that mix texts, numbers and flags, such as the one for
    // Native_PlayVideoRect, would reveal two swapped parameters. A new wrapper needs a row here,
    // but Native_ShowInterstitialAd, Native_GVoice_CloseSpeaker and Native_fbIsLogined must stay
    // out, because the tests further down rely on being the first to look them up.
    const std::vector<Case> cases = {
        {"Native_Login", [] { QmSDKCall::API_Login(); }, {}},
        {"Native_AutoLogin", [] { QmSDKCall::API_AutoLogin(0); }, {"0"}},
        {"Native_Logout", [] { QmSDKCall::API_Logout(); }, {}},
        {"Native_GameStart",
         [] { QmSDKCall::API_GameStart("acc", "77", "3", "星野", "12"); },
         {"acc", "77", "3", "星野", "12"}},
        {"Native_DMM_Login", [] { QmSDKCall::API_DMM_Login(); }, {}},
        {"Native_SetLanguage", [] { QmSDKCall::API_SetLanguage("0"); }, {"0"}},
        {"Native_LanguageTranslate", [] { QmSDKCall::API_LanguageTranslate("hello", "zh"); }, {"hello", "zh"}},
        {"Native_SetSubmittal", [] { QmSDKCall::API_SetSubmittal(4); }, {"4"}},
        {"Native_FirstView", [] { QmSDKCall::API_FirstView(); }, {}},
        {"Native_FirstViewPatched", [] { QmSDKCall::API_FirstViewPatched(); }, {}},
        {"Native_FirstViewLogined", [] { QmSDKCall::API_FirstViewLogined(); }, {}},
        {"Native_PayRuleView", [] { QmSDKCall::API_PayRuleView(); }, {}},
        {"Native_ShowAgreeView", [] { QmSDKCall::API_ShowAgreeView(); }, {}},
        {"Native_ShowFloatingBall", [] { QmSDKCall::API_ShowFloatingBall(1, 2); }, {"1", "2"}},
        {"Native_ShowAIHelp", [] { QmSDKCall::API_ShowAIHelp(); }, {}},
        {"Native_OpenWebView",
         [] { QmSDKCall::API_OpenWebView("http://news/lumora/ingame/ingame_news.php"); },
         {"http://news/lumora/ingame/ingame_news.php"}},
        {"Native_OpenWebViewTarget", [] { QmSDKCall::API_OpenWebViewTarget("custom1", ""); }, {"custom1", ""}},
        {"Native_OpenStoreComment", [] { QmSDKCall::API_OpenStoreComment(true); }, {"1"}},
        {"Native_LocalPushAdd",
         [] { QmSDKCall::API_LocalPushAdd(3, "t", "c", "20240305", "08", "00", true); },
         {"3", "t", "c", "20240305", "08", "00", "1"}},
        {"Native_LocalPushAddByTimeStamp",
         [] { QmSDKCall::API_LocalPushAddByTimeStamp(4, "t", "c", "1700000000", false); },
         {"4", "t", "c", "1700000000", "0"}},
        {"Native_LocalPushClear", [] { QmSDKCall::API_LocalPushClear(3); }, {"3"}},
        {"Native_LocalPushClearAll", [] { QmSDKCall::API_LocalPushClearAll(); }, {}},
        {"Native_EnablePush", [] { QmSDKCall::API_EnablePush(); }, {}},
        {"Native_DisablePush", [] { QmSDKCall::API_DisablePush(); }, {}},
        {"Native_fbInvite", [] { QmSDKCall::API_FBInvite("title", "msg"); }, {"title", "msg"}},
        {"Native_fbShare",
         [] { QmSDKCall::API_FBShare(1, "/data/share_card.png", "", "分享標題", "desc"); },
         {"1", "/data/share_card.png", "", "分享標題", "desc"}},
        {"Native_fbLogout", [] { QmSDKCall::API_fbLogout(); }, {}},
        {"Native_TwitterShare", [] { QmSDKCall::API_TwitterShare(2, "c", "l", "p"); }, {"2", "c", "l", "p"}},
        {"Native_LineShare", [] { QmSDKCall::API_LineShare(5, "c", "p"); }, {"5", "c", "p"}},
        {"Native_ShowLoadingProgress", [] { QmSDKCall::API_ShowLoadingProgress("m"); }, {"m"}},
        {"Native_HideLoadingProgress", [] { QmSDKCall::API_HideLoadingProgress(); }, {}},
        {"Native_SetLoadingProgressMsg", [] { QmSDKCall::API_SetLoadingProgressMsg("n"); }, {"n"}},
        {"Native_SetNetworkStateListener", [] { QmSDKCall::API_SetNetworkStateListener(true); }, {"1"}},
        {"Native_SetBatteryStateListener", [] { QmSDKCall::API_SetBatteryStateListener(false); }, {"0"}},
        {"Native_PlayVideo",
         [] { QmSDKCall::API_PlayVideo("op.mp4", 2, true, "op.srt"); },
         {"op.mp4", "2", "1", "op.srt"}},
        {"Native_PlayVideoRect",
         [] { QmSDKCall::API_PlayVideoRect("v", 1, false, 10, 20, 300, 400, "s"); },
         {"v", "1", "0", "10", "20", "300", "400", "s"}},
        {"Native_StopVideo", [] { QmSDKCall::API_StopVideo(); }, {}},
        {"Native_ShowRewardAd", [] { QmSDKCall::API_ShowRewardAd("r"); }, {"r"}},
        {"Native_ShowBannerAd", [] { QmSDKCall::API_ShowBannerAd("b"); }, {"b"}},
        {"Native_PermissionStartup", [] { QmSDKCall::API_PermissionStartup(); }, {}},
        {"Native_PermissionRequest",
         [] { QmSDKCall::API_PermissionRequest("android.permission.CAMERA"); },
         {"android.permission.CAMERA"}},
        {"Native_SavePictureToAlbum",
         [] {
             // Static storage keeps the bytes valid beyond the call. A pointer is recorded only as
             // the word "bytes" followed by the length, so the content of the picture is not
             // compared.
             static const unsigned char png[4] = {1, 2, 3, 4};
             QmSDKCall::API_SavePictureToAlbum(png, 4);
         },
         {"bytes", "4"}},
        {"Native_EventLog", [] { QmSDKCall::API_EventLog(201, "", "0"); }, {"201", "", "0"}},
        {"Native_EventLogS", [] { QmSDKCall::API_EventLogS("1050", "", "0"); }, {"1050", "", "0"}},
        {"Native_EventLog_TapToStart", [] { QmSDKCall::API_EventLog_TapToStart(); }, {}},
        {"Native_EventLog_ShowAnnounce", [] { QmSDKCall::API_EventLog_ShowAnnounce(); }, {}},
        {"Native_EventLog_ShowServerList", [] { QmSDKCall::API_EventLog_ShowServerList(); }, {}},
        {"Native_EventLog_SelectServer", [] { QmSDKCall::API_EventLog_SelectServer(); }, {}},
        {"Native_EventLog_ClickEnterWorld", [] { QmSDKCall::API_EventLog_ClickEnterWorld("12"); }, {"12"}},
        {"Native_EventLog_GetCharacterList", [] { QmSDKCall::API_EventLog_GetCharacterList(); }, {}},
        {"Native_EventLog_ClickCreateCharacter", [] { QmSDKCall::API_EventLog_ClickCreateCharacter(); }, {}},
        {"Native_EventLog_CreateCharacterSucceed",
         [] { QmSDKCall::API_EventLog_CreateCharacterSucceed("r", "h"); },
         {"r", "h"}},
        {"Native_EventLog_EnterMainScene", [] { QmSDKCall::API_EventLog_EnterMainScene(); }, {}},
        {"Native_EventLog_qmTutorial_begin", [] { QmSDKCall::API_EventLog_qmTutorial_begin("t1"); }, {"t1"}},
        {"Native_EventLog_qmTutorial_complete", [] { QmSDKCall::API_EventLog_qmTutorial_complete("t2"); }, {"t2"}},
        {"Native_EventLog_levelup", [] { QmSDKCall::API_EventLog_levelup(17); }, {"17"}},
        {"Native_EventLog_SpentCredits",
         [] { QmSDKCall::API_EventLog_SpentCredits(300, "", "5001"); },
         {"300", "", "5001"}},
        {"Native_EventLog_patch_start", [] { QmSDKCall::API_EventLog_patch_start("CheckVersion"); }, {"CheckVersion"}},
        {"Native_EventLog_patch_error",
         [] { QmSDKCall::API_EventLog_patch_error("FullPatch", "data_ui", "crc"); },
         {"FullPatch", "data_ui", "crc"}},
        {"Native_EventLog_patch_end",
         [] { QmSDKCall::API_EventLog_patch_end("OBBPatch", "12", "3456"); },
         {"OBBPatch", "12", "3456"}},
        {"Native_CrashTest", [] { QmSDKCall::API_CrashTest(); }, {}},
        {"Native_Bugly_SetGameStart", [] { QmSDKCall::API_Bugly_SetGameStart("a", "c", "s"); }, {"a", "c", "s"}},
        {"Native_Bugly_SetLog", [] { QmSDKCall::API_Bugly_SetLog("k", "v"); }, {"k", "v"}},
        {"Native_GVoice_Init",
         [] { QmSDKCall::API_GVoice_Init("o", "app", "key", "addr"); },
         {"o", "app", "key", "addr"}},
        {"Native_GVoice_SetMode", [] { QmSDKCall::API_GVoice_SetMode(2); }, {"2"}},
        {"Native_GVoice_StartRecord", [] { QmSDKCall::API_GVoice_StartRecord(); }, {}},
        {"Native_GVoice_CancelRecord", [] { QmSDKCall::API_GVoice_CancelRecord(); }, {}},
        {"Native_GVoice_FinishRecord", [] { QmSDKCall::API_GVoice_FinishRecord(); }, {}},
        {"Native_GVoice_StartPlay", [] { QmSDKCall::API_GVoice_StartPlay("rec"); }, {"rec"}},
        {"Native_GVoice_StopPlay", [] { QmSDKCall::API_GVoice_StopPlay(); }, {}},
        {"Native_GVoice_SpeechToText", [] { QmSDKCall::API_GVoice_SpeechToText(9); }, {"9"}},
        {"Native_GVoice_JoinTeamRoom", [] { QmSDKCall::API_GVoice_JoinTeamRoom("team"); }, {"team"}},
        {"Native_GVoice_JoinNationalRoom", [] { QmSDKCall::API_GVoice_JoinNationalRoom("nat", 1); }, {"nat", "1"}},
        {"Native_GVoice_ForbidMember", [] { QmSDKCall::API_GVoice_ForbidMember(8, true); }, {"8", "1"}},
        {"Native_GVoice_OpenMic", [] { QmSDKCall::API_GVoice_OpenMic(); }, {}},
        {"Native_GVoice_CloseMic", [] { QmSDKCall::API_GVoice_CloseMic(); }, {}},
        {"Native_GVoice_OpenSpeaker", [] { QmSDKCall::API_GVoice_OpenSpeaker(); }, {}},
        {"Native_GVoice_QuitRoom", [] { QmSDKCall::API_GVoice_QuitRoom("room"); }, {"room"}},
    };
    for (const Case& c : cases) {
        // Clears the record for every row, so the single call found afterwards belongs to this
        // wrapper and not to an earlier one.
        qmsdk::StandIn::Reset();
        c.call();
        const auto calls = qmsdk::StandIn::Calls();
        // Catches a wrapper that calls nothing or calls twice, and protects the index 0 used
        // below. A failure ends the test, so later rows are not tried.
        ASSERT_EQ(calls.size(), 1u) << c.entry;
        EXPECT_EQ(calls[0].entry, c.entry);
        // Compares number, order and text of the arguments in one go. An entry point without
        // parameters must have recorded an empty list.
        EXPECT_EQ(calls[0].args, c.args) << c.entry;
        // An empty text has to cross as a pointer to an empty string. The text comparison above
        // may not tell that from null, so each argument is checked separately.
        for (size_t i = 0; i < calls[0].args.size(); ++i) EXPECT_FALSE(calls[0].IsNull(i)) << c.entry << " arg " << i;
    }
    // Shows that every entry point in the table was found, since a failed lookup is logged as an
    // error.
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(QmSDKCallTest, ResultsComeBackConvertedFromTheLibrary) {
    // The library answers from these settings, which hold text. The wrappers must turn "3" and "4"
    // into numbers.
    engine::DeviceSettings::Set("qmsdk.device_id", "device-42");
    engine::DeviceSettings::Set("qmsdk.device_lang", "JP");
    engine::DeviceSettings::Set("qmsdk.channel", "store");
    engine::DeviceSettings::Set("qmsdk.login_state", "3");
    engine::DeviceSettings::Set("qmsdk.network_type", "4");
    EXPECT_EQ(QmSDKCall::API_GetDeviceID(), "device-42");
    EXPECT_EQ(QmSDKCall::API_GetDeviceLang(2), "JP");
    // Checks the way in as well: the argument 2 has to reach the library, even though the answer
    // comes from the setting.
    EXPECT_EQ(Args("Native_GetDeviceLang"), S{"2"});
    EXPECT_EQ(QmSDKCall::API_GetChannel(), "store");
    EXPECT_EQ(QmSDKCall::API_GetLoginState(), 3);
    EXPECT_EQ(QmSDKCall::API_GetNetworkType(), 4);
    // Asked before and after showing the ball, so the wrapper has to fetch the current state each
    // time and cannot keep its first answer.
    EXPECT_FALSE(QmSDKCall::API_IsFloatingBallShow());
    QmSDKCall::API_ShowFloatingBall(1, 2);
    EXPECT_TRUE(QmSDKCall::API_IsFloatingBallShow());

    // Begins with push switched off, so that the true result further down can only come from
    // API_EnablePush.
    engine::DeviceSettings::Set("qmsdk.push_enabled", "0");
    EXPECT_FALSE(QmSDKCall::API_IsPushEnable());
    QmSDKCall::API_EnablePush();
    EXPECT_TRUE(QmSDKCall::API_IsPushEnable());

    // An empty answer reaches the caller as the empty text.
    engine::DeviceSettings::Set("qmsdk.device_lang", "");
    // The same setting returned "JP" earlier in this test, so the new empty answer must replace it
    // and not be taken for a failed call.
    EXPECT_EQ(QmSDKCall::API_GetDeviceLang(2), "");
}

TEST_F(QmSDKCallTest, TextsCrossAsTheirUtf8BytesAndEmptyTextsAreNotNull) {
    QmSDKCall::API_FBShare(1, "share_card.png", "", "分享標題", "說明");
    // The call is copied out by at(0), which throws if nothing was recorded and so fails the test
    // instead of reading past the end.
    const auto call = qmsdk::StandIn::CallsOf("Native_fbShare").at(0);
    // Four characters of three bytes each, twelve bytes in all, written as escapes so that the
    // check does not depend on how the compiler reads this source file.
    EXPECT_EQ(call.args[3], "\xE5\x88\x86\xE4\xBA\xAB\xE6\xA8\x99\xE9\xA1\x8C");
    EXPECT_EQ(call.args[2], "");
    // Being equal to an empty text is not enough: the library must also have received a real
    // pointer for it.
    EXPECT_FALSE(call.IsNull(2));
    QmSDKCall::API_OpenWebViewTarget("custom2", "");
    // The same rule for a second entry point, where the empty text is the last argument and not
    // one in the middle.
    EXPECT_FALSE(qmsdk::StandIn::CallsOf("Native_OpenWebViewTarget").at(0).IsNull(1));
}

TEST_F(QmSDKCallTest, OperationsWithoutEntryPointsNeverTouchTheLibrary) {
    QmSDKCall::API_Init();
    QmSDKCall::API_Destroy();
    // Operations without an entry point give neutral results, false or an empty text, instead of
    // failing.
    EXPECT_FALSE(QmSDKCall::API_Steam_Init());
    QmSDKCall::API_Steam_Poll();
    EXPECT_EQ(QmSDKCall::API_Steam_GetSteamID(), "");
    EXPECT_EQ(QmSDKCall::API_Steam_GetAppID(), "");
    QmSDKCall::API_Steam_GetAuthSessionTicket();
    // Everything above must have stayed within the wrapper class, so the library's record is still
    // empty.
    EXPECT_TRUE(qmsdk::StandIn::Calls().empty());
}

// The entry points of the next two tests are called nowhere else in this binary, so
// their first lookup in the process happens inside them.
TEST_F(QmSDKCallTest, AMissingEntryPointFailsOnlyItsOwnOperations) {
    // Has to be set before the first call. Once the entry point had been found, hiding it would no
    // longer have any effect.
    engine::DeviceSettings::Set("qmsdk.missing", "Native_ShowInterstitialAd");
    QmSDKCall::API_ShowInterstitialAd("unit");
    QmSDKCall::API_ShowInterstitialAd("unit");
    // Two calls give two messages, so a failed lookup is neither remembered nor reported just
    // once.
    EXPECT_EQ(m_Log->Count("has no entry point \"Native_ShowInterstitialAd\""), 2u);
    // The message also names the library, which tells a missing entry point apart from the same
    // name missing elsewhere.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "\"qmsdk\""));
    // Another operation of the same library still works, so one missing name does not disable the
    // rest.
    QmSDKCall::API_ShowBannerAd("unit");
    EXPECT_TRUE(qmsdk::StandIn::CallsOf("Native_ShowInterstitialAd").empty());
    EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_ShowBannerAd").size(), 1u);

    // Nothing was cached for it, so once the library has it the operation works.
    engine::DeviceSettings::Remove("qmsdk.missing");
    QmSDKCall::API_ShowInterstitialAd("unit");
    // Expects exactly one argument from the one call that got through. The two failed attempts
    // were not stored up and sent later.
    EXPECT_EQ(Args("Native_ShowInterstitialAd"), S{"unit"});
}

TEST_F(QmSDKCallTest, ALibraryThatCannotBeLoadedFailsEveryCallWithItsNameAndGivesEmptyResults) {
    // Removes the library before either operation below has been looked up. With an entry point
    // already remembered, the call would not need to load it and no error would appear.
    engine::NativeLibrary::Unregister("qmsdk");
    QmSDKCall::API_GVoice_CloseSpeaker();
    // The false here is the empty result of a failed call, not an answer from the library.
    EXPECT_FALSE(QmSDKCall::API_fbIsLogined());
    // One message for each of the two operations, with or without a return value: loading is tried
    // again on every call.
    EXPECT_EQ(m_Log->Count("Native library \"qmsdk\" cannot be loaded"), 2u);
    EXPECT_TRUE(qmsdk::StandIn::Calls().empty());

    // Makes the library available again within the same process, to show that the earlier failure
    // left nothing behind that blocks later calls.
    qmsdk::StandIn::Install();
    QmSDKCall::API_GVoice_CloseSpeaker();
    // The result is false once more, but this time it comes from the library. Only the call count
    // in the next line shows the difference.
    EXPECT_FALSE(QmSDKCall::API_fbIsLogined());
    EXPECT_EQ(qmsdk::StandIn::Calls().size(), 2u);
}

TEST_F(QmSDKCallTest, AnInstanceCreatesTheCallbackReceiver) {
    auto* go = engine::GameObject::Create("Bridge");
    go->AddComponent<QmSDKCall>();
    // The receiver is looked for after a frame, so that the component's start-up code has had its
    // turn.
    Frames(1);
    // The receiver lives on an object of its own, found by this name, and not on the "Bridge"
    // object the test created.
    EXPECT_NE(engine::GameObject::Find("QmSDKCallBack"), nullptr);
    // Constructing a receiver registers this callback once, so a count of one means that exactly
    // one receiver was made.
    EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_SetOtherEventsCB").size(), 1u);
}

}  // namespace
