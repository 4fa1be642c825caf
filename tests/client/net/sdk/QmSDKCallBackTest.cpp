/*
 * Follows events from the SDK's C callbacks through the receiver component to the Lua scripts and
 * the functions registered in QmSDKCallBackServices. The fixture fills those functions with
 * lambdas that append a short text to m_Seen, and TakeSeen merges these with the logins the
 * scripts received. Requests made through QmSDKCall are answered at the next frame, so such tests
 * call Frames first. Tests that invoke a QmSDKCallBackBase function directly can check at once,
 * except for the finished first view, whose event is sent in the receiver's update.
 */
#include <gtest/gtest.h>

#include "client/net/sdk/QmSDKCall.h"
#include "client/net/sdk/QmSDKCallBack.h"
#include "client/net/sdk/QmSDKLog.h"
#include "engine/core/DeviceSettings.h"
#include "tests/client/net/sdk/SdkTestSupport.h"
#include "tests/support/TableTestSupport.h"

namespace {

using S = std::vector<std::string>;

class QmSDKCallBackTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        using Svc = QmSDKCallBackServices;
        Svc::Zy1Start_SetPermission.Fill(
            [this](bool granted) { m_Seen.push_back(granted ? "permission:yes" : "permission:no"); });
        Svc::LoginUI_OnSDKLogin.Fill(
            [this](engine::GameObject* ui) { m_Seen.push_back("login-screen:" + ui->name()); });
        Svc::LoginUI_CancelSDKLogin.Fill([this] { m_Seen.push_back("cancel"); });
        Svc::LoginUI_DeleteAccountSaveData.Fill([this] { m_Seen.push_back("delete-account"); });
        // Reports a screen as open only for "ui_ar" and only while m_CameraOpen is set, so a test
        // opens or closes the camera screen by changing one flag.
        Svc::UIManager_GetUI.Fill([this](std::string_view name) { return name == "ui_ar" && m_CameraOpen; });
        Svc::UIManager_LoadUI.Fill([this](std::string_view name) { m_Seen.push_back("load:" + std::string(name)); });
        // Supplies text 768, which the refused camera permission shows as its message. The
        // registry is a member so that it lives as long as the test.
        m_Texts = std::make_unique<zytest::SheetRegistry>(
            std::map<std::string, std::string>{{"TextQueryTable", "768\t開啟相機\n"}});
        Svc::MessageCenter_ShowSystemMessage.Fill([this](int kind, const std::string& text) {
            m_Seen.push_back("toast:" + std::to_string(kind) + ":" + text);
        });
        Svc::CameraUI_AndroidTakePhoto.Fill([this] { m_Seen.push_back("take-photo"); });

        // Scripts and services are ready before the receiver exists, so a callback that arrives
        // from now on finds its targets.
        OpenScripts();
        m_Boot = engine::GameObject::Create("Boot");
        m_Receiver = m_Boot->AddComponent<QmSDKCallBack>();
    }

    // What reached the scripts ("scripts:id|token|device|platform") and then the other services.
    std::vector<std::string> TakeSeen() {
        std::vector<std::string> out;
        // Script logins are listed first whatever the real order was, so a comparison proves
        // nothing about timing between the two groups.
        for (auto& login : TakeScriptLogins()) out.push_back("scripts:" + login);
        // Emptying the list while reading it means each check covers only what happened since the
        // previous one.
        for (auto& s : std::exchange(m_Seen, {})) out.push_back(s);
        return out;
    }
    // Gives entries such as "201/0", the event name and its log platform. Unlike TakeSeen this
    // does not empty the source, so the list grows through a test.
    static std::vector<std::string> EventNumbers() {
        std::vector<std::string> out;
        for (auto& e : qmsdk::StandIn::AnalyticsEvents()) out.push_back(e.name + "/" + e.logPlatform);
        return out;
    }

    std::vector<std::string> m_Seen;
    std::unique_ptr<zytest::SheetRegistry> m_Texts;
    bool m_CameraOpen = false;
    // Kept so that a test can destroy the receiver's object and see what callbacks do without it.
    engine::GameObject* m_Boot = nullptr;
    QmSDKCallBack* m_Receiver = nullptr;
};

TEST_F(QmSDKCallBackTest, ConstructionRegistersAllThirteenCallbacks) {
    const S setters = {"Native_SetLoginDataCB",       "Native_SetFBInviteDataCB",  "Native_SetGetFBLoginedCB",
                       "Native_SetGetFBLogoutCB",     "Native_SetNotifyPauseCB",   "Native_SetNotifyResumeCB",
                       "Native_SetFirstViewFinishCB", "Native_SetFloatBallHideCB", "Native_SetAgreeViewOKCB",
                       "Native_SetNetworkStateCB",    "Native_SetBatteryStateCB",  "Native_SetOtherEventsCB",
                       "Native_SetGVoiceEventsCB"};
    S seen;
    for (auto& c : qmsdk::StandIn::Calls()) seen.push_back(c.entry);
    // Compares the order as well as the names, and shows that construction makes no other call
    // into the SDK.
    EXPECT_EQ(seen, setters);
    for (auto& s : setters) EXPECT_NE(qmsdk::StandIn::Callback(s), nullptr) << s;

    // A second receiver hands over the same addresses.
    void* before = qmsdk::StandIn::Callback("Native_SetOtherEventsCB");
    // The callbacks are shared functions and not tied to one receiver, so registering them again
    // must leave the address unchanged.
    engine::GameObject::Create("Second")->AddComponent<QmSDKCallBack>();
    EXPECT_EQ(qmsdk::StandIn::Callback("Native_SetOtherEventsCB"), before);
}

TEST_F(QmSDKCallBackTest, LoginThroughTheSdkReachesTheScriptsAndTheLoginScreenAtTheNextFrame) {
    engine::DeviceSettings::Set("qmsdk.account", "acc-9");
    engine::DeviceSettings::Set("qmsdk.token", "tok-SECRET-123");
    engine::DeviceSettings::Set("qmsdk.device_id", "dev-7");
    // The login screen is found by this object name, and without it the second expected entry
    // would be missing.
    engine::GameObject::Create("UI_Login");
    QmSDKCall::API_AutoLogin(0);
    EXPECT_TRUE(TakeSeen().empty());  // the SDK answers later, never inside the request
    Frames(1);
    EXPECT_EQ(TakeSeen(), (S{"scripts:acc-9|tok-SECRET-123|dev-7|Android", "login-screen:UI_Login"}));
    // The token has just reached the scripts in full, but it must not appear in the log.
    EXPECT_FALSE(m_Log->Contains("tok-SECRET-123"));
}

TEST_F(QmSDKCallBackTest, LoginDataWithoutALoginScreenStillReachesTheScripts) {
    qmsdk::StandIn::SendLoginData("id1", R"({"token":"t"})");
    Frames(1);
    // There is no login-screen entry because no UI_Login object exists. The device part is the
    // default used when no device id is set.
    EXPECT_EQ(TakeSeen(), S{"scripts:id1|t|zy1-desktop-device|Android"});
}

TEST_F(QmSDKCallBackTest, TheTokenIsReadFromTheTokenText) {
    struct Case {
        std::string text, token;
    };
    // With an empty "token", the text in "r" is split at ";" and a piece named "token" supplies
    // the value. " ab cd " loses all its spaces and becomes "abcd". The value ends at the next
    // "=", so "token=x=y" gives "x" and "token==y" gives an empty text. When several pieces match,
    // the last one wins. A missing member gives an empty token, and the number 5 becomes "5".
    const std::vector<Case> cases = {
        {R"({"token":"abc"})", "abc"},
        {R"({"token":" a b "})", " a b "},  // the member is taken unchanged
        {R"({"uid":"1"})", ""},
        {R"({"token":5})", "5"},
        {R"({"token":"","r":"a;token = ab cd ;b"})", "abcd"},
        {R"({"token":"","r":"a;Token=zz;b"})", ""},  // spelt in capitals: no match
        {R"({"token":"","r":"a;token=x=y;b"})", "x"},
        {R"({"token":"","r":"a;token==y;b"})", ""},
        {R"({"token":"","r":"x;token=first;token=second;y"})", "second"},
        {R"({"token":"","r":"x;token=first;token;y"})", "first"},  // a piece without "=" changes nothing
    };
    for (const Case& c : cases) {
        // Called directly, so the result can be read without running a frame.
        QmSDKCallBackBase::CGetLoginDataCB("id", c.text.c_str());
        EXPECT_EQ(TakeSeen(), S{"scripts:id|" + c.token + "|zy1-desktop-device|Android"}) << c.text;
    }
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(QmSDKCallBackTest, AnUnreadableTokenIsDroppedWithAFixedErrorThatNeverQuotesIt) {
    // Four ways to be unreadable: no JSON at all, an object cut off before its end, an empty text,
    // and a byte that is not valid UTF-8.
    for (const char* text : {"not json {SECRET-1}", "{\"token\":\"SECRET-1\"", "", "{\"token\":\"\xFF SECRET-1\"}"}) {
        m_Log->Clear();
        QmSDKCallBackBase::CGetLoginDataCB("id", text);
        EXPECT_TRUE(TakeSeen().empty()) << text;
        const auto errors = m_Log->errors();
        // Each failure logs two errors. The first is a fixed sentence, and the check on the secret
        // covers the whole log, the second error included.
        ASSERT_EQ(errors.size(), 2u) << text;
        EXPECT_EQ(errors[0], "CSGetLoginData: the login token is not readable");
        EXPECT_FALSE(m_Log->Contains("SECRET-1"));
    }
    m_Log->Clear();
    QmSDKCallBackBase::CGetLoginDataCB("id", nullptr);  // an absent token text
    EXPECT_EQ(m_Log->errors().size(), 2u);
    EXPECT_TRUE(TakeSeen().empty());
}

TEST_F(QmSDKCallBackTest, ATokenTextThatIsJsonButNotAnObjectIsDroppedSilently) {
    // With a login screen present, an empty result can only mean that the login was dropped.
    engine::GameObject::Create("UI_Login");
    // All four parse as JSON, which is why no error is logged. The string "token=abc" is not
    // searched for a token either.
    for (const char* text : {R"(["token"])", "\"token=abc\"", "42", "null"}) {
        QmSDKCallBackBase::CGetLoginDataCB("id", text);
        EXPECT_TRUE(TakeSeen().empty()) << text;
    }
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(QmSDKCallBackTest, ACancelledLoginAndALogoutReachTheLoginScreen) {
    engine::DeviceSettings::Set("qmsdk.login", "cancel");
    QmSDKCall::API_Login();
    Frames(1);
    EXPECT_EQ(TakeSeen(), S{"cancel"});
    QmSDKCall::API_Logout();
    Frames(1);
    EXPECT_EQ(TakeSeen(), S{"delete-account"});
    engine::DeviceSettings::Set("qmsdk.login", "silent");
    QmSDKCall::API_AutoLogin(0);
    // Runs several frames to show that a silent SDK produces no late answer, which a single frame
    // could miss.
    Frames(3);
    EXPECT_TRUE(TakeSeen().empty());
}

TEST_F(QmSDKCallBackTest, TheStartUpPermissionIsGrantedOnlyByTheData1) {
    struct Case {
        const char* data;
        const char* seen;
    };
    // Only the exact text "1" grants. "true" and an empty text both count as refusal, and a
    // refusal is still reported.
    for (const Case& c : {Case{"1", "permission:yes"}, Case{"0", "permission:no"}, Case{"true", "permission:no"},
                          Case{"", "permission:no"}}) {
        engine::DeviceSettings::Set("qmsdk.permission.startup", c.data);
        QmSDKCall::API_PermissionStartup();
        Frames(1);
        EXPECT_EQ(TakeSeen(), S{c.seen}) << c.data;
    }
}

TEST_F(QmSDKCallBackTest, PermissionAnswersOpenTheCameraToastOrTakeThePhoto) {
    const std::string camera = "android.permission.CAMERA";
    const std::string storage = "android.permission.WRITE_EXTERNAL_STORAGE";
    // No answer has been set for this permission, and the SDK then grants it.
    QmSDKCall::API_PermissionRequest(camera);
    Frames(1);
    EXPECT_EQ(TakeSeen(), S{"load:ui_ar"});

    m_CameraOpen = true;  // already on the stack: not opened again
    QmSDKCall::API_PermissionRequest(camera);
    Frames(1);
    EXPECT_TRUE(TakeSeen().empty());

    QmSDKCall::API_PermissionRequest(storage);
    Frames(1);
    EXPECT_EQ(TakeSeen(), S{"take-photo"});

    engine::DeviceSettings::Set("qmsdk.permission." + camera, "0");
    engine::DeviceSettings::Set("qmsdk.permission." + storage, "0");
    QmSDKCall::API_PermissionRequest(camera);
    QmSDKCall::API_PermissionRequest(storage);  // a refused storage permission shows nothing
    Frames(1);
    // Two refusals give one entry: the toast for the camera, with kind 0 and text 768. The camera
    // screen is still open here, so its absence is not what keeps storage quiet.
    EXPECT_EQ(TakeSeen(), S{"toast:0:開啟相機"});

    m_CameraOpen = false;
    engine::DeviceSettings::Set("qmsdk.permission." + storage, "1");
    QmSDKCall::API_PermissionRequest(storage);  // no camera screen: no photo
    Frames(1);
    EXPECT_TRUE(TakeSeen().empty());
}

TEST_F(QmSDKCallBackTest, OtherEventsAndIgnoredCallbacksDoNothing) {
    // Near misses of handled events: a permission nobody acts on, a logout id in the wrong case,
    // an unknown id, and null for both arguments.
    for (auto [id, data] : std::vector<std::pair<const char*, const char*>>{
             {"QmSDK_PERMISSION_REQUEST", "android.permission.RECORD_AUDIO:1"},
             {"qmsdk_logout", ""},
             {"QmSDK_UNKNOWN", "1"},
             {nullptr, nullptr}}) {
        QmSDKCallBackBase::COtherEventsCB(id, data);
    }
    QmSDKCallBackBase::CNotifyPauseCB();
    QmSDKCallBackBase::CBatteryStateCB(1, 0.5f);
    QmSDKCallBackBase::CGVoiceEventsCB("voice", 1, "x");
    // A null pointer must be tolerated here, just as in the last pair of the loop above.
    QmSDKCallBackBase::CGetFBInviteDataCB(nullptr);
    EXPECT_TRUE(TakeSeen().empty());
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(QmSDKCallBackTest, ThePatchedFirstViewSendsEvent201ThenEvent202WhenItHasFinished) {
    // What the boot does after the patcher.
    QmSDKCall::API_FirstViewPatched();
    QmSDKLog::API_EventLog(201, "", "0");
    // Event 202 must not be sent yet, since the SDK has not reported the end of the view.
    EXPECT_EQ(EventNumbers(), S{"201/0"});
    Frames(1);  // the SDK reports the end; the receiver sends 202 in the same frame's update
    EXPECT_EQ(EventNumbers(), (S{"201/0", "202/0"}));
    // Further frames must not repeat 202, so the receiver has to forget the report once it has
    // been handled.
    Frames(3);
    EXPECT_EQ(EventNumbers().size(), 2u);
    EXPECT_EQ(qmsdk::StandIn::AnalyticsEvents()[1].json, "");
}

TEST_F(QmSDKCallBackTest, TwoPatchedReportsInOneFrameSend202OnceAndOtherGroupsNone) {
    // The callbacks only leave a mark that the next update turns into one event, so two reports in
    // a frame give a single 202. The differing second argument, 0 or 1, makes no difference.
    QmSDKCallBackBase::CFirstViewFinishCB("patched", 0);
    QmSDKCallBackBase::CFirstViewFinishCB("patched", 1);
    QmSDKCallBackBase::CFirstViewFinishCB("logined", 0);
    Frames(1);
    EXPECT_EQ(EventNumbers(), S{"202/0"});
    // None of these three adds an event: another view's end, "Patched" in the wrong case, and a
    // null group name.
    QmSDKCall::API_FirstViewLogined();
    QmSDKCallBackBase::CFirstViewFinishCB("Patched", 0);
    QmSDKCallBackBase::CFirstViewFinishCB(nullptr, 0);
    Frames(2);
    EXPECT_EQ(EventNumbers(), S{"202/0"});
}

TEST_F(QmSDKCallBackTest, CallbacksWithoutALiveReceiverAreDropped) {
    // Removes the receiver at once, without waiting for a frame, while the SDK still holds the
    // callback addresses.
    engine::DestroyImmediate(m_Boot);
    QmSDKCallBackBase::COtherEventsCB("QmSDK_LOGOUT", "");
    EXPECT_TRUE(TakeSeen().empty());

    // A hasty SDK answering inside the setter reaches no receiver: the slots point at the new one only afterwards.
    engine::DeviceSettings::Set("qmsdk.answer_in_setter", "1");
    auto* receiver = engine::GameObject::Create("Boot2")->AddComponent<QmSDKCallBack>();
    EXPECT_TRUE(TakeSeen().empty());
    // Once construction is over, the same callback finds the new receiver and is delivered at
    // once.
    QmSDKCallBackBase::COtherEventsCB("QmSDK_PERMISSION_STARTUP", "1");
    EXPECT_EQ(TakeSeen(), S{"permission:yes"});
    (void)receiver;
}

TEST_F(QmSDKCallBackTest, AnEmptyRegistrationPointLogsOnceAndNeverItsArguments) {
    // Undoes what the fixture registered, so the login below finds an empty slot where the login
    // screen's function was.
    QmSDKCallBackServices::ClearAll();
    engine::GameObject::Create("UI_Login");
    QmSDKCallBackBase::CGetLoginDataCB("id", R"({"token":"SECRET-2"})");
    QmSDKCallBackBase::CGetLoginDataCB("id", R"({"token":"SECRET-2"})");
    // Two logins but one message: the missing function is reported the first time only, and by
    // name without its arguments.
    EXPECT_EQ(m_Log->Count("LoginUI.OnSDKLogin is not available"), 1u);
    EXPECT_FALSE(m_Log->Contains("SECRET-2"));
    EXPECT_EQ(TakeSeen().size(), 2u);  // the scripts still got both
}

TEST_F(QmSDKCallBackTest, AScriptFailureOnLoginNeverLogsTheToken) {
    // Replaces the script function with one that raises an error. The returned 0 means that the
    // replacement itself ran without fault.
    ASSERT_EQ(luaL_dostring(L, "function UserInfoQmSDK(id, token) error('refused') end"), 0);
    QmSDKCallBackBase::CGetLoginDataCB("id", R"({"token":"SECRET-3"})");
    // The error has to name the failing function so it can be traced, while leaving out the
    // arguments it was called with.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "UserInfoQmSDK"));
    EXPECT_FALSE(m_Log->Contains("SECRET-3"));
}

}  // namespace
