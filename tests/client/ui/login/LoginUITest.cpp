// The login screen on the packed login scene: the server list and its state icons,
// the tap and the login through the SDK stand-in and a recording script state, the
// scene chosen at the end, the account wipe, the news page and the login voice.
#include "tests/client/ui/framework/FrameworkTest.h"

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCallBack.h"
#include "client/store/core/DB.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/boot/BootTypes.h"
#include "client/boot/SceneLoader.h"
#include "client/boot/StartScene.h"
#include "client/common/Util.h"
#include "client/tables/LoginVoiceQueryTable.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/WaitScreen.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/login/LoginTypes.h"
#include "client/ui/login/LoginUI.h"
#include "client/script/ScriptTypes.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/DateTime.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Toggle.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/ZyServerProcess.h"

using namespace fwtest;

namespace {

using S = std::vector<std::string>;
using State = LoginUI::ServerState;

// Script functions the screen calls, recorded as "Name(arg,...)"; the SDK's token is
// left out of the record of "UserInfoQmSDK".
constexpr const char* kRecorder = R"lua(
Calls = {}
local function Record(name, ...)
    local parts = {}
    for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
    Calls[#Calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
end
for _, name in ipairs({ "SetDeviceID", "UILogin", "UISetWorldID", "UIDeleteAccount", "CloseAllConnect", "GetServerList" }) do
    _G[name] = function(...) Record(name, ...) end
end
function UserInfoQmSDK(uid, token, device, platform) Record("UserInfoQmSDK", uid, device, platform) end
)lua";

struct Server {
    int id;
    const char* name;
    int population;
    int state;
};

class LoginUITest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        m_Boot = engine::GameObject::Find("Boot");
        m_Boot->AddComponent<QmSDKCallBack>();
        RegisterLoginTypes();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        LoginUI::m_PlayerIDText = nullptr;
        AssetBundlePatch::BuildBundleVersion = "20261218";
        SetupText::review = 0;
        m_Setup = std::make_shared<ConnectSetup>();
        m_Setup->m_RedirectTag = "zy1_tw_android";
        m_Setup->m_Data.ServerVersion = "1.4.0";
        SetupText::ConnectSetup = m_Setup;
        RegisterBootTypes();  // the main scene's controller
        RegisterScriptTypes();  // the dialogue scene's runner and screen
        RegisterDialogTypes();
        SceneLoader::m_IsSceneLoading = false;
        L = luaL_newstate();
        luaL_openlibs(L);
        ASSERT_EQ(luaL_dostring(L, kRecorder), 0);
        NativeBridge::luaState = L;
    }
    void TearDown() override {
        SceneLoader::m_IsSceneLoading = false;
        NativeBridge::luaState = nullptr;
        if (L) lua_close(L);
        SetupText::ConnectSetup.reset();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        engine::LocalTime::SetFixedNow(0);
        FrameworkTest::TearDown();
    }
    static void ResetSession() {
        ReceiveData::ms_SelectServer = false;
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_NeedCreateNewCharacter = false;
    }

    void SetServers(const std::vector<Server>& servers) {
        std::string chunk = "WorldServerList = {";
        int order = 1;
        for (const Server& s : servers)
            chunk += "{ WorldServerID = " + std::to_string(s.id) + ", WorldServerName = [==[" + s.name +
                     "]==], WorldServerPopulation = " + std::to_string(s.population) +
                     ", WorldServerState = " + std::to_string(s.state) + ", WorldServerOrder = " +
                     std::to_string(order++) + ", WorldServerIPStr = '127.0.0.1', WorldServerPort = 1 },";
        chunk += "}";
        ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0);
    }
    // The packed login scene, its screen started.
    LoginUI* OpenLogin() {
        EXPECT_TRUE(ResourceLoader::Adapter()->LoadScene("Zy1Login", false));
        EXPECT_TRUE(Until([] { return engine::GameObject::Find("UI_Login") != nullptr; }));
        Frames(2);
        engine::GameObject* go = engine::GameObject::Find("UI_Login");
        return go ? go->GetComponent<LoginUI>() : nullptr;
    }
    // The list arrives (flow 6) and the screen shows it.
    LoginUI* OpenWithServers(const std::vector<Server>& servers) {
        SetServers(servers);
        LoginUI* ui = OpenLogin();
        ReceiveData::ms_SelectServer = true;
        Frames(2);
        return ui;
    }
    S TakeCalls() {
        S out;
        lua_getglobal(L, "Calls");
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        luaL_dostring(L, "Calls = {}");
        return out;
    }
    static size_t SdkCalls(std::string_view entry) { return qmsdk::StandIn::CallsOf(entry).size(); }
    static bool Analytics(std::string_view name) {
        for (auto& e : qmsdk::StandIn::AnalyticsEvents())
            if (e.name == name) return true;
        return false;
    }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    static engine::GameObject* Screen() { return engine::GameObject::Find("UI_Login"); }
    static engine::GameObject* At(const char* path) { return Screen() ? Screen()->FindChild(path) : nullptr; }
    // The server entries made from the template, in list order.
    static std::vector<engine::GameObject*> Entries(LoginUI* ui) {
        std::vector<engine::GameObject*> out;
        for (auto& t : ui->m_ElementList) out.push_back(t ? t->gameObject() : nullptr);
        return out;
    }
    static int ShownState(engine::GameObject* entry) {
        int shown = 0;
        for (int i = 1; i <= 4; ++i) {
            engine::GameObject* icon = entry->FindChild(engine::Format("states/state0{0}", i));
            if (icon && icon->activeSelf()) shown = shown ? -1 : i;  // -1: more than one
        }
        return shown;
    }
    static std::string NameOf(engine::GameObject* entry) {
        auto* t = entry ? entry->FindChild("server_name")->GetComponent<engine::UIText>() : nullptr;
        return t ? t->PlainText() : std::string("(none)");
    }
    WindowScreenHint* Toasts() { return dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)); }

    lua_State* L = nullptr;
    engine::GameObject* m_Boot = nullptr;
    std::shared_ptr<ConnectSetup> m_Setup;
};

TEST_F(LoginUITest, ServerEntriesShowTheirStateByPopulationAndTheirNamesAsPlainText) {
    const std::string tagged = "<color=red>星光</color><size=80>一服</size>";
    LoginUI* ui = OpenWithServers({{1, tagged.c_str(), 60, 1}, {2, "二服", 61, 1}, {3, "三服", 30, 1},
                                   {4, "四服", 31, 1}, {5, "五服", 99, 0}, {6, "六服", 0, 2}});
    ASSERT_TRUE(ui);
    const std::vector<engine::GameObject*> entries = Entries(ui);
    ASSERT_EQ(entries.size(), 6u);
    const std::vector<State> expected = {State::ServerState_Normal,   State::ServerState_Busy,
                                         State::ServerState_Flowing,  State::ServerState_Normal,
                                         State::ServerState_Maintain, State::ServerState_Flowing};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(ShownState(entries[i]), static_cast<int>(expected[i])) << "entry " << i;
        EXPECT_TRUE(entries[i]->activeSelf());
    }
    // A tag in a server's name is shown as written, never applied.
    EXPECT_EQ(NameOf(entries[0]), tagged);
    EXPECT_EQ(NameOf(entries[1]), "二服");
    // The template is hidden and out of the group; the first entry is chosen and shown.
    EXPECT_FALSE(ui->m_ElementButton->activeSelf());
    EXPECT_EQ(ui->m_ElementButton->GetComponent<engine::Toggle>()->group(), nullptr);
    EXPECT_EQ(ui->m_SelectIndex, 0);
    EXPECT_TRUE(ui->m_ElementList[0]->isOn());
    EXPECT_TRUE(ui->m_NowServer->activeSelf());
    EXPECT_EQ(NameOf(ui->m_NowServer.get()), tagged);
    EXPECT_EQ(ShownState(ui->m_NowServer.get()), static_cast<int>(State::ServerState_Normal));
    EXPECT_TRUE(ui->m_BtnChange->gameObject()->activeSelf());
    EXPECT_TRUE(Analytics("EventLog_ShowServerList"));

    // One entry of the group is on at a time; the choice shows when the window closes.
    ui->OpenServerList();
    EXPECT_TRUE(ui->m_WindowServerSelect->activeSelf());
    ui->m_ElementList[4]->SetIsOn(true);
    EXPECT_EQ(ui->m_SelectIndex, 4);
    EXPECT_FALSE(ui->m_ElementList[0]->isOn());
    EXPECT_TRUE(Analytics("EventLog_SelectServer"));
    EXPECT_EQ(NameOf(ui->m_NowServer.get()), tagged);  // not before the window closes
    ui->CloseServerList();
    EXPECT_FALSE(ui->m_WindowServerSelect->activeSelf());
    EXPECT_EQ(NameOf(ui->m_NowServer.get()), "五服");
    EXPECT_EQ(ShownState(ui->m_NowServer.get()), static_cast<int>(State::ServerState_Maintain));
}

// The sample build's own setup: every part of the label is a whole value (no tag left
// ending in a separator once its platform is taken out).
TEST_F(LoginUITest, TheSampleBuildsVersionLineHoldsThreeWholeParts) {
    SetupText::ConnectSetup = std::make_shared<ConnectSetup>(StartScene::BuiltInSetup());
    const std::string line = LoginUI::VersionText();
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(Version:\d+(\.\d+)*-[A-Za-z0-9]+-\d+)"))) << line;
}

TEST_F(LoginUITest, VersionLineAndPlayerIdFromTheSetupAndTheStoredId) {
    engine::PlayerPrefs::SetString("char_id", "10086");
    LoginUI* ui = OpenLogin();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_Version->text(), "Version:1.4.0-zy1_tw_-20261218");
    EXPECT_EQ(LoginUI::m_PlayerIDText->text(), "玩家ID：10086");
    // Nothing to choose before the list: the change button waits for it and a tap only
    // asks for the list again.
    EXPECT_FALSE(ui->m_BtnChange->gameObject()->activeSelf());
    EXPECT_FALSE(ui->m_WindowServerSelect->activeSelf());
    Click(At("bg"));
    EXPECT_EQ(TakeCalls(), S{"GetServerList()"});
}

TEST_F(LoginUITest, ATapAsksForGameDataAndTheLoginRunsOnceThroughTheSdk) {
    LoginUI* ui = OpenWithServers({{7, "星光一服", 40, 1}});
    ASSERT_TRUE(ui);
    TakeCalls();
    // Two quick taps: the game-data question goes out twice, the SDK login (below) once.
    Click(At("bg"));
    Click(At("bg"));
    EXPECT_EQ(TakeCalls(), (S{"SetDeviceID(zy1-desktop-device)", "UILogin(CheckGameData)",
                              "SetDeviceID(zy1-desktop-device)", "UILogin(CheckGameData)"}));
    EXPECT_TRUE(Analytics("EventLog_TapToStart"));
    EXPECT_EQ(SdkCalls("Native_AutoLogin"), 0u);

    // The game-data answer (flow 44); a second answer while the login waits sends no second SDK login.
    ASSERT_TRUE(ScreenService::LoginUI_OnCheckGameData.Call(false, Screen(), true));
    ASSERT_TRUE(ScreenService::LoginUI_OnCheckGameData.Call(false, Screen(), true));
    EXPECT_TRUE(ui->HasUserGameData());
    EXPECT_FALSE(ui->CheckGameDataFlow());
    EXPECT_EQ(SdkCalls("Native_AutoLogin"), 1u);
    EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_AutoLogin")[0].args, S{"0"});
    EXPECT_TRUE(LoginUI::m_IsWaitLogin);
    EXPECT_EQ(ui->m_WorldServerID, 7);
    ASSERT_TRUE(WaitScreen::IsValid());
    EXPECT_EQ(WaitScreen::instance()->WaitingType(), WaitScreen::EWaitingType::eWT_Timer);
    // The stand-in answers with the account: the scripts get it, then the screen logs in.
    Frames(2);
    EXPECT_EQ(TakeCalls(), (S{"UISetWorldID(7)", "UISetWorldID(7)",
                              "UserInfoQmSDK(zy1-desktop-account,zy1-desktop-device,Android)", "UILogin(QmLogin)"}));
    // A tap once the game data are known logs in at once (the wait's backdrop takes
    // real taps meanwhile).
    ui->OnClickLogin();
    EXPECT_EQ(TakeCalls(), (S{"SetDeviceID(zy1-desktop-device)", "UISetWorldID(7)"}));
    EXPECT_EQ(SdkCalls("Native_AutoLogin"), 1u);

    // Flow 11: the main scene, the wait released.
    ReceiveData::ms_MigrationEnd = true;
    ASSERT_TRUE(Until([] { return InScene("Zy1Game"); }));
    EXPECT_FALSE(LoginUI::m_IsWaitLogin);
    EXPECT_EQ(WaitScreen::instance()->WaitingType(), WaitScreen::EWaitingType::eWT_None);
    EXPECT_EQ(SdkCalls("Native_FirstViewLogined"), 1u);
    auto enter = qmsdk::StandIn::CallsOf("Native_EventLog_ClickEnterWorld");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].args, S{"7"});
    EXPECT_FALSE(DB::IsValid() && DB::instance()->IsFirst);
}

TEST_F(LoginUITest, AnAccountWithoutACharacterGoesToTheDialogueScene) {
    SetupText::review = 1;  // review builds tell the SDK's first view nothing
    LoginUI* ui = OpenWithServers({{7, "星光一服", 40, 1}});
    ASSERT_TRUE(ui);
    EXPECT_FALSE(ui->m_BtnNotice->gameObject()->activeSelf());
    ReceiveData::ms_NeedCreateNewCharacter = true;
    ASSERT_TRUE(Until([] { return InScene("DialogScene"); }));
    ASSERT_TRUE(DB::IsValid());
    EXPECT_TRUE(DB::instance()->IsFirst);
    EXPECT_EQ(SdkCalls("Native_FirstViewLogined"), 0u);
}

TEST_F(LoginUITest, AServerInMaintenanceToastsAndTheLoginStillGoesOut) {
    LoginUI* ui = OpenWithServers({{2, "星光二服", 0, 0}});
    ASSERT_TRUE(ui);
    TakeCalls();
    Click(At("bg"));
    EXPECT_EQ(TakeCalls(), (S{"SetDeviceID(zy1-desktop-device)", "UILogin(CheckGameData)"}));
    ASSERT_TRUE(Until([&] { return Toasts() && !Toasts()->m_Hints.empty(); }));
    EXPECT_EQ(Toasts()->m_Hints[0]->m_Txt->text(), Util::GetTextIndex(ETextIndex::eTI_1004_IsPreparing));
}

TEST_F(LoginUITest, WithAnEmptyListNothingIsChosenAndTapsDoNothing) {
    LoginUI* ui = OpenWithServers({});
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_ElementList.empty());
    EXPECT_FALSE(ui->m_ElementButton->activeSelf());
    TakeCalls();
    Click(At("bg"));
    ui->Login();
    EXPECT_EQ(TakeCalls(), S{});
    EXPECT_EQ(SdkCalls("Native_AutoLogin"), 0u);
}

TEST_F(LoginUITest, ATapBeforeTheListHasComeAsksForItAgainUnderTheWaitAndNothingElse) {
    LoginUI* ui = OpenLogin();
    ASSERT_TRUE(ui);
    TakeCalls();
    // The list's ask was lost (the login error said so): each tap asks again; the
    // scripts keep one ask at a time.
    Click(At("bg"));
    EXPECT_EQ(TakeCalls(), S{"GetServerList()"});
    EXPECT_EQ(WaitScreen::instance()->WaitingType(), WaitScreen::EWaitingType::eWT_Timer);
    EXPECT_EQ(SdkCalls("Native_AutoLogin"), 0u);
    EXPECT_FALSE(Analytics("EventLog_TapToStart"));
    // During a repair the tap is ignored as ever.
    ui->m_IsPatching = true;
    Click(At("bg"));
    EXPECT_EQ(TakeCalls(), S{});
    ui->m_IsPatching = false;
    // Once the list is there the tap logs in, and asks for no list.
    SetServers({{7, "星光一服", 40, 1}});
    ReceiveData::ms_SelectServer = true;
    Frames(2);
    ASSERT_NE(ui->m_WorldServerList, nullptr);
    EXPECT_EQ(WaitScreen::instance()->WaitingType(), WaitScreen::EWaitingType::eWT_None);
    Click(At("bg"));
    EXPECT_EQ(TakeCalls(), (S{"SetDeviceID(zy1-desktop-device)", "UILogin(CheckGameData)"}));
}

TEST_F(LoginUITest, ALoginWithoutAnswerTimesOutAfterAHundredSecondsAndMayBeTriedAgain) {
    engine::DeviceSettings::Set("qmsdk.login", "silent");
    LoginUI* ui = OpenWithServers({{7, "星光一服", 40, 1}});
    ASSERT_TRUE(ui);
    ui->CheckGameDataFlow(false);
    ui->Login();
    TakeCalls();
    m_Rt->Seconds(99);
    EXPECT_TRUE(LoginUI::m_IsWaitLogin);
    m_Rt->Seconds(1.5);
    EXPECT_FALSE(LoginUI::m_IsWaitLogin);
    EXPECT_TRUE(ui->CheckGameDataFlow());
    EXPECT_EQ(TakeCalls(), S{"CloseAllConnect()"});
    EXPECT_EQ(WaitScreen::instance()->WaitingType(), WaitScreen::EWaitingType::eWT_None);
    engine::DeviceSettings::Set("qmsdk.login", "account");
}

TEST_F(LoginUITest, ACancelledSdkLoginReleasesTheWait) {
    engine::DeviceSettings::Set("qmsdk.login", "cancel");
    LoginUI* ui = OpenWithServers({{7, "星光一服", 40, 1}});
    ASSERT_TRUE(ui);
    ui->CheckGameDataFlow(false);
    ui->Login();
    EXPECT_TRUE(LoginUI::m_IsWaitLogin);
    Frames(2);
    EXPECT_FALSE(LoginUI::m_IsWaitLogin);
    EXPECT_EQ(WaitScreen::instance()->WaitingType(), WaitScreen::EWaitingType::eWT_None);
    engine::DeviceSettings::Set("qmsdk.login", "account");
    // The next login goes out again.
    ui->Login();
    EXPECT_EQ(SdkCalls("Native_AutoLogin"), 2u);
}

TEST_F(LoginUITest, ALogoutInTheSdkWipesTheTenStoredKeysAndAsksAgain) {
    for (const char* key : LoginUI::AccountSaveKeys) engine::PlayerPrefs::SetString(key, "1");
    engine::PlayerPrefs::SetString("BuildBundleVersion", "1");
    engine::PlayerPrefs::SetString("SETTING_SKIP_STAGE", "1");
    LoginUI* ui = OpenWithServers({{7, "星光一服", 40, 1}});
    ASSERT_TRUE(ui);
    EXPECT_EQ(LoginUI::m_PlayerIDText->text(), "玩家ID：1");
    TakeCalls();
    // The account button opens the SDK's own login; its logout wipes the account.
    engine::DeviceSettings::Set("qmsdk.login", "silent");
    ui->m_BtnDeleteAccount->onClick.Invoke();
    EXPECT_EQ(SdkCalls("Native_Login"), 1u);
    qmsdk::StandIn::SendOtherEvent("QmSDK_LOGOUT", "");
    Frames(2);
    engine::DeviceSettings::Set("qmsdk.login", "account");
    EXPECT_EQ(TakeCalls(), (S{"UISetWorldID(7)", "UIDeleteAccount()", "UILogin(CheckGameData)"}));
    for (const char* key : LoginUI::AccountSaveKeys) EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("BuildBundleVersion"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SETTING_SKIP_STAGE"));
    EXPECT_EQ(LoginUI::m_PlayerIDText->text(), "");
}

TEST_F(LoginUITest, TheNewsPageOpensOncePerBuildBundleVersionAndNeverInReview) {
    auto newsPages = [] {
        size_t n = 0;
        for (auto& url : qmsdk::StandIn::OpenedWebViews()) n += url == SetupText::ANNOUNCEMENT_URL;
        return n;
    };
    LoginUI* ui = OpenLogin();
    ASSERT_TRUE(ui);
    EXPECT_EQ(newsPages(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("BuildBundleVersion"), "20261218");
    ui->CheckBundleVersion();
    EXPECT_EQ(newsPages(), 1u);
    AssetBundlePatch::BuildBundleVersion = "20261219";
    ui->CheckBundleVersion();
    EXPECT_EQ(newsPages(), 2u);
    ui->m_BtnNotice->onClick.Invoke();
    EXPECT_EQ(newsPages(), 3u);
    SetupText::review = 1;
    AssetBundlePatch::BuildBundleVersion = "20261220";
    ui->CheckBundleVersion();
    ui->OpenNotice();
    EXPECT_EQ(newsPages(), 3u);
}

TEST_F(LoginUITest, TheLoginVoiceFollowsTheLocalTimeAndDatedRowsWin) {
    // The sample rows: 1 always, 2 from 06:00 to 11:59, 3 from 18:00 to 23:59,
    // 4 dated from 2026-12-24 00:00 to 2026-12-26 00:00.
    const LoginVoiceQueryTable* table = QueryDB::LoginVoice();
    ASSERT_TRUE(table);
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
    auto at = [](int y, int mo, int d, int h, int mi) {
        return engine::LocalTime::ToUnix(engine::DateTime{y, mo, d, h, mi, 0});
    };
    struct Case {
        int64_t now;
        std::set<std::string> voices;
    };
    const std::vector<Case> cases = {
        {at(2026, 12, 18, 5, 59), {"login_voice_1"}},
        {at(2026, 12, 18, 6, 0), {"login_voice_1", "login_voice_morning"}},
        {at(2026, 12, 18, 12, 0), {"login_voice_1"}},
        {at(2026, 12, 18, 20, 0), {"login_voice_1", "login_voice_night"}},
        {at(2026, 12, 23, 23, 59), {"login_voice_1", "login_voice_night"}},
        {at(2026, 12, 24, 0, 0), {"login_voice_xmas"}},
        {at(2026, 12, 26, 0, 0), {"login_voice_xmas"}},
        {at(2026, 12, 26, 0, 1), {"login_voice_1"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i)
            if (const LoginVoiceQueryRow* row = LoginUI::ChooseLoginVoice(*table, c.now)) seen.insert(row->m_FileName);
        EXPECT_EQ(seen, c.voices) << engine::LocalTime::FromUnix(c.now).hour;
    }
    engine::LocalTime::UseSystemOffset();
}

TEST_F(LoginUITest, TheRepairClearsTheCacheAtOnceAndOnYesPatchesAgainWithTheLoginHidden) {
    zytest::ZyServerProcess server("--patch-dir " + zytest::PackedServerDir());
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string savedPath = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH;
    VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = server.HttpUrl("/patch/");
    LoginUI* ui = OpenWithServers({{7, "星光一服", 40, 1}});
    ASSERT_TRUE(ui);
    const std::string data = engine::Application::persistentDataPath();
    const std::string versionData = data + "/Data/version.dat";
    auto readVersionData = [&] {
        std::ifstream in(versionData, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        std::ofstream stale(versionData, std::ios::binary);  // what an earlier run left
        stale << "stale";
    }
    std::filesystem::create_directories(data + "/CacheTable");
    engine::PlayerPrefs::SetString("USE_OBB", "1");
    auto box = [] { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check)); };

    // No: the cache is gone all the same, nothing else happens.
    ui->m_BtnFix->onClick.Invoke();
    EXPECT_FALSE(std::filesystem::exists(data + "/CacheTable"));
    ASSERT_TRUE(Until([&] { return box() != nullptr; }));
    EXPECT_EQ(box()->m_TxtContentMid->text(), Util::GetTextIndex(ETextIndex::eTI_1002_FixGame));
    box()->OnNoButton();
    Frames(2);
    EXPECT_EQ(readVersionData(), "stale");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("USE_OBB"));
    EXPECT_FALSE(ui->m_IsPatching);

    // Yes: the version data and the expansion-file mark go and the patcher runs in place.
    ui->m_BtnFix->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return box() != nullptr; }));
    auto obbRuns = [] {
        size_t n = 0;
        for (auto& c : qmsdk::StandIn::CallsOf("Native_EventLog_patch_start")) n += c.args == S{"OBBPatch"};
        return n;
    };
    EXPECT_EQ(obbRuns(), 0u);
    box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(obbRuns(), 1u);  // the mark is gone, so the run unpacks the expansion file again
    EXPECT_NE(readVersionData(), "stale");
    EXPECT_TRUE(ui->m_IsPatching);
    EXPECT_FALSE(ui->m_UnPatck->activeSelf());
    EXPECT_TRUE(ui->m_assetBndlePath->activeSelf());
    ASSERT_TRUE(ui->m_Patching);
    EXPECT_EQ(ui->m_Patching->gameObject(), ui->m_assetBndlePath.get());
    EXPECT_FALSE(ui->m_Patching->m_MsgPatchList.empty());
    TakeCalls();
    ui->OnClickLogin();  // taps wait for the repair
    EXPECT_EQ(TakeCalls(), S{});
    // The run reads every bundle again in place (a prompt, were one to differ, is answered) and ends.
    ASSERT_TRUE(m_Rt->Until(
        [&] {
            if (HintUI::IsVisible()) HintUI::Main()->CloseWindow();
            return !ui->m_IsPatching;
        },
        60));
    EXPECT_TRUE(ui->m_UnPatck->activeSelf());
    EXPECT_FALSE(ui->m_assetBndlePath->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(versionData));  // the run's own table
    EXPECT_NE(readVersionData(), "stale");
    VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = savedPath;
}

}  // namespace
