/*
 * Runs the login screen from its first frame to the load of the next scene. StartUp is a routine
 * that waits on flags in ReceiveData, first for the server list and then for the end of the login,
 * while taps and callbacks do the work in between. A tap goes through OnClickLogin to the
 * game-data check or straight to Login, then to the SDK, whose answer comes back in OnSDKLogin.
 * m_IsWaitLogin keeps a second login from starting while one runs, and m_SelectIndex picks the
 * server in m_WorldServerList. The screen also repairs the asset bundles, deletes an account and
 * picks a greeting voice.
 */
#include "client/ui/login/LoginUI.h"

#include <algorithm>

#include "client/assets/IResources.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/audio/AudioMgr.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/net/ServerManager.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/tables/LoginVoiceQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WaitScreen.h"
#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr const char* kCharIdKey = "char_id";
constexpr const char* kBuildBundleVersionKey = "BuildBundleVersion";

// Cuts out each match and searches on from the cut, so "iosios1" without "ios" gives "1". A match
// formed by the cut itself and starting before it stays: "iiosos" gives "ios". The searched text
// must not be empty, or the loop would not end.
std::string RemoveAll(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace

void LoginUI::Awake() {
    ZY_HOTFIX("LoginUI.Awake");
    Util::SetScreenSize("screen", transform());
    Util::SetScreenAspect("bg", transform(), true);
    // Makes the first tap ask for the game data instead of logging in directly; OnLoginTimeout
    // sets it again.
    m_CheckGameDataFlow = true;
}

void LoginUI::Start() {
    ZY_HOTFIX("LoginUI.Start");
    StartRoutine(StartUp());
}

engine::Routine LoginUI::StartUp() {
    // The login theme: after a return to login it plays already and goes on; a first
    // start's boot plays nothing. It goes on into the main scene; the prologue stops it.
    Util::PlayLoginBgm(false);
    // Must come before the change button is hidden, since Init finds that button and shows it.
    Init();
    UIElement::Show(m_BtnChange, false);
    CheckBundleVersion();

    // Until the list is here there is nothing to choose from, so filling the screen and the voice
    // wait for it.
    co_await engine::WaitUntil([] { return ReceiveData::ms_SelectServer; });
    OnShowServerList();
    PlayLoginVoice();

    // Either flag ends the login: an existing character is ready, or a new one has to be created.
    co_await engine::WaitUntil(
        [] { return ReceiveData::ms_MigrationEnd || ReceiveData::ms_NeedCreateNewCharacter; });
    m_IsWaitLogin = false;
    QmSDKCall::API_EventLog_ClickEnterWorld(std::to_string(m_WorldServerID));

    std::string scene;
    if (ReceiveData::ms_NeedCreateNewCharacter) {
        // A new player goes to the opening dialogue, with the login theme stopped; others go on to
        // the main scene.
        DB::instance()->IsFirst = true;
        AudioMgr::StopAudio(EAudioMgrMainAudioName::UI);
        scene = VarDefine::Zy_OPENING_DIALOG_SCENE;
    } else {
        if (SetupText::review == 0) QmSDKCall::API_FirstViewLogined();
        scene = VarDefine::Zy_MAIN_SCENE;
    }
    engine::Debug::Log(engine::Format("LoginUI: the world login has ended, loading {0}", scene));
    SceneLoader::LoadScene(scene);
    // On success the wait opened by StartLoginWait ends here, after the scene load has been asked
    // for.
    if (WaitScreen::IsValid()) WaitScreen::instance()->StopWait();
}

void LoginUI::Init() {
    ZY_HOTFIX("LoginUI.Init");
    engine::GameObject* root = gameObject();
    // The listeners keep this Ref and test it before use, so a tap after the screen is gone does
    // nothing.
    engine::Ref<LoginUI> self(this);

    // A tap anywhere on the screen that no button takes starts the login.
    auto* tap = root->GetComponent<engine::EventTrigger>();
    if (!tap) tap = root->AddComponent<engine::EventTrigger>();
    tap->AddEntry(engine::EventTriggerType::PointerClick).callback.AddListener([self](engine::BaseEventData*) {
        if (self) self->OnClickLogin();
    });

    if (!m_Version) {
        m_Version = UIElement::Get<engine::UIText>(root, "version");
        if (engine::UIText* version = m_Version.get()) version->SetText(VersionText());
    }
    if (!m_PlayerIDText) {
        m_PlayerIDText = UIElement::Get<engine::UIText>(root, "screen/unPatch/playerid");
        if (engine::UIText* id = m_PlayerIDText.get()) {
            const std::string charId = engine::PlayerPrefs::GetString(kCharIdKey);
            // Without a stored id the text stays blank rather than showing a label with no number.
            id->SetText(charId.empty() ? std::string()
                                       : engine::Format(Util::GetTextIndex(ETextIndex::eTI_1024_PlayerID), charId));
        }
    }
    if (!m_ElementButton) m_ElementButton = UIElement::Find(root, "window_serverselect/scrollview/viewport/content/element_button");
    if (!m_WindowServerSelect) {
        m_WindowServerSelect = UIElement::Find(root, "window_serverselect");
        UIElement::Show(m_WindowServerSelect.get(), false);
    }
    // Finds a button and wires it to a method. A field that is already set is left alone, so
    // calling it again adds no second listener.
    auto bind = [&](engine::Ref<engine::Button>& field, std::string_view path, void (LoginUI::*action)(),
                    bool shown) {
        if (field) return;
        field = UIElement::Get<engine::Button>(root, path);
        engine::Button* button = field.get();
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
        if (shown) UIElement::Show(button->gameObject(), true);
    };
    bind(m_BtnDeleteAccount, "screen/unPatch/delete", &LoginUI::DeleteAccount, true);
    bind(m_BtnFix, "screen/unPatch/fix", &LoginUI::FixedPatchAssetBundle, true);
    if (!m_BtnNotice) {
        bind(m_BtnNotice, "screen/unPatch/notice", &LoginUI::OpenNotice, false);
        // Shown under the same condition by which OpenNotice opens the page, so the button is not
        // there when it would open nothing.
        UIElement::Show(m_BtnNotice, SetupText::review == 0);
    }
    bind(m_BtnChange, "screen/unPatch/server_state/btn_ChangeServer", &LoginUI::OpenServerList, true);
    // The window object is itself the close button, so a tap that lands on the window closes the
    // list.
    bind(m_CloseWindowServer, "window_serverselect", &LoginUI::CloseServerList, false);
    if (!m_NowServer) m_NowServer = UIElement::Find(root, "screen/unPatch/server_state");
    if (!m_UnPatck) m_UnPatck = UIElement::Find(root, "screen/unPatch");
}

// Joins the server version, the redirect tag without its platform names, and the bundle version.
// With "1.2", "android_beta" and "57" it gives "Version:1.2-_beta-57"; without a connection setup
// it gives "Version:--57".
std::string LoginUI::VersionText() {
    ZY_HOTFIX_SR("LoginUI.VersionText");
    std::string serverVersion;
    std::string tag;
    if (const auto& setup = SetupText::ConnectSetup) {
        serverVersion = setup->m_Data.ServerVersion;
        tag = RemoveAll(RemoveAll(setup->m_RedirectTag, "android"), "ios");
    }
    return engine::Format("Version:{0}-{1}-{2}", serverVersion, tag, AssetBundlePatch::BuildBundleVersion);
}

// Opens the notice on the first start and after each change of the bundle version. The version is
// stored at once, so the next start with the same one stays quiet.
void LoginUI::CheckBundleVersion() {
    ZY_HOTFIX("LoginUI.CheckBundleVersion");
    const std::string& current = AssetBundlePatch::BuildBundleVersion;
    if (engine::PlayerPrefs::HasKey(kBuildBundleVersionKey) &&
        engine::PlayerPrefs::GetString(kBuildBundleVersionKey) == current)
        return;
    engine::PlayerPrefs::SetString(kBuildBundleVersionKey, current);
    OpenNotice();
}

void LoginUI::OpenNotice() {
    ZY_HOTFIX("LoginUI.OpenNotice");
    QmSDKLog::API_EventLog_ShowAnnounce();
    if (SetupText::review == 0) QmSDKCall::API_OpenWebView(SetupText::ANNOUNCEMENT_URL);
}

void LoginUI::OnShowServerList() {
    ZY_HOTFIX("LoginUI.OnShowServerList");
    ServerManager::GetServerListFormLua();
    // m_WorldServerList is a pointer, not a copy of the list. It has to be set before
    // SetDropDownList, which builds the entries from it.
    ServerManager::GetServerList(m_WorldServerList);
    if (WaitScreen::IsValid()) WaitScreen::instance()->StopWait();
    SetDropDownList();
}

// Fills a row of the list and also the panel of the chosen server, so both need the same
// "server_name" and "states" children.
void LoginUI::SetServerUI(engine::GameObject* entry, const SWorldServerList& server) {
    ZY_HOTFIX_S("LoginUI.SetServerUI", entry);
    if (!entry) return;
    if (auto* name = UIElement::Get<engine::UIText>(entry, "server_name")) {
        // Names come from the server: never let one restyle the screen.
        name->SetSupportRichText(false);
        name->SetText(server.WorldServerName.value_or(std::string()));
    }
    SetServerStateUI(entry, GetServerState(server));
}

// Clones one toggle per server from the template entry, selects the first and then shows the
// chosen server and the change button.
void LoginUI::SetDropDownList() {
    ZY_HOTFIX("LoginUI.SetDropDownList");
    QmSDKLog::API_EventLog_ShowServerList();
    engine::GameObject* templ = m_ElementButton.get();
    const std::vector<SWorldServerList>* servers = m_WorldServerList;
    engine::Toggle* templToggle = templ ? templ->GetComponent<engine::Toggle>() : nullptr;
    engine::ToggleGroup* group = templToggle ? templToggle->group() : nullptr;
    m_ElementList.clear();
    if (templ && servers) {
        for (size_t i = 0; i < servers->size(); ++i) {
            engine::GameObject* entry = engine::Instantiate(templ, templ->parent(), templ->name());
            if (!entry) continue;
            SetServerUI(entry, (*servers)[i]);
            auto* toggle = entry->GetComponent<engine::Toggle>();
            if (!toggle) continue;
            if (group && !toggle->group()) toggle->SetGroup(group);
            // Switched off before the listener is added, so this change does not count as a
            // choice.
            toggle->SetIsOn(false);
            m_ElementList.emplace_back(toggle);
            // The toggle's place in m_ElementList, which OnSelectToggle uses to find it again: the
            // third toggle gets 2.
            const int32_t index = static_cast<int32_t>(m_ElementList.size()) - 1;
            engine::Ref<LoginUI> self(this);
            toggle->onValueChanged.AddListener([self, index](bool) {
                if (self) self->OnSelectToggle(index);
            });
        }
    }
    // Hidden only after the cloning; it is a pattern for the rows, not a server of its own.
    UIElement::Show(templ, false);
    if (servers && !servers->empty()) {
        // The template leaves the group so that its own toggle takes no part in the choice among
        // the real entries.
        if (templToggle) templToggle->SetGroup(nullptr);
        m_SelectIndex = 0;
        if (!m_ElementList.empty())
            if (engine::Toggle* first = m_ElementList.front().get()) first->SetIsOn(true);
    }
    SetNowServer();
    UIElement::Show(m_NowServer.get(), true);
    UIElement::Show(m_BtnChange, true);
}

// Maintenance wins over any population. Both limits are exclusive: 61 is busy, 60 and 31 are
// normal, 30 is flowing.
LoginUI::ServerState LoginUI::GetServerState(const SWorldServerList& server) {
    ZY_HOTFIX_SR("LoginUI.GetServerState", &server);
    if (server.WorldServerState == 0) return ServerState::ServerState_Maintain;
    if (server.WorldServerPopulation > 60) return ServerState::ServerState_Busy;
    if (server.WorldServerPopulation > 30) return ServerState::ServerState_Normal;
    return ServerState::ServerState_Flowing;
}

// The state's number picks the child to show: 2 shows "states/state02" and hides the other three.
// The enum's numbers must therefore stay in step with the template's names.
void LoginUI::SetServerStateUI(engine::GameObject* entry, ServerState state) {
    ZY_HOTFIX_S("LoginUI.SetServerStateUI", entry, state);
    if (!entry) return;
    for (int32_t i = 1; i <= 4; ++i)
        UIElement::Show(UIElement::Find(entry, engine::Format("states/state0{0}", i)), static_cast<int32_t>(state) == i);
}

void LoginUI::OnSelectToggle(int32_t index) {
    ZY_HOTFIX("LoginUI.OnSelectToggle", index);
    if (index < 0 || index >= static_cast<int32_t>(m_ElementList.size())) return;
    engine::Toggle* toggle = m_ElementList[static_cast<size_t>(index)].get();
    // A change is also reported by the toggle that goes off; only the one now on sets the choice.
    if (!toggle || !toggle->isOn()) return;
    m_SelectIndex = index;
    QmSDKLog::API_EventLog_SelectServer();
}

// Without a list or with an index outside it, the panel keeps what it showed.
void LoginUI::SetNowServer() {
    ZY_HOTFIX("LoginUI.SetNowServer");
    if (!m_WorldServerList || m_SelectIndex < 0 || m_SelectIndex >= static_cast<int32_t>(m_WorldServerList->size()))
        return;
    SetServerUI(m_NowServer.get(), (*m_WorldServerList)[static_cast<size_t>(m_SelectIndex)]);
}

void LoginUI::OpenServerList() {
    ZY_HOTFIX("LoginUI.OpenServerList");
    UIElement::Show(m_WindowServerSelect.get(), true);
}

void LoginUI::CloseServerList() {
    ZY_HOTFIX("LoginUI.CloseServerList");
    UIElement::Show(m_WindowServerSelect.get(), false);
    // OnSelectToggle only stores the index; the panel follows when the window closes.
    SetNowServer();
}

void LoginUI::OnClickLogin() {
    ZY_HOTFIX("LoginUI.OnClickLogin");
    // The whole screen takes taps, so hiding the buttons is not enough to hold back a login during
    // a repair.
    if (m_IsPatching) return;
    // No list and no sign that it came: the tap becomes a new request for it. If the flag is set
    // but StartUp has not yet taken the list, the next check drops the tap.
    if (!m_WorldServerList && !ReceiveData::ms_SelectServer) {
        AskServerListAgain();
        return;
    }
    if (!m_WorldServerList) return;
    if (m_SelectIndex < 0 || m_SelectIndex >= static_cast<int32_t>(m_WorldServerList->size())) return;
    if (GetServerState((*m_WorldServerList)[static_cast<size_t>(m_SelectIndex)]) == ServerState::ServerState_Maintain)
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         Util::GetTextIndex(ETextIndex::eTI_1004_IsPreparing));
    if (!ReceiveData::ms_SelectServer) return;
    SendData::SetDeviceID(QmSDKCall::API_GetDeviceID());
    QmSDKLog::API_EventLog_TapToStart();
    // The answer to CheckGameData comes through the slot filled in RegisterLoginTypes, which calls
    // Login, so both branches end there.
    if (m_CheckGameDataFlow)
        SendData::CheckGameData();
    else
        Login();
}

void LoginUI::AskServerListAgain() {
    ZY_HOTFIX("LoginUI.AskServerListAgain");
    // The list has not come (the login error said why): a tap asks again. The scripts
    // send nothing while an ask is still unanswered, and answer each within seconds.
    engine::Debug::Log("LoginUI: no world-server list yet; asking for it again");
    // The wait is limited to 15 s; OnShowServerList ends it sooner when the list arrives, since
    // StartUp is still waiting for that flag.
    WaitScreen::instance()->StartWait(false, 15.0f);
    SendData::GetServerList();
}

// Turns the chosen index into a world id, keeps it for StartUp's event log and sends it on. On
// false nothing is stored or sent, and Login stops there.
bool LoginUI::CheckAndSetWorldServerList() {
    ZY_HOTFIX_R("LoginUI.CheckAndSetWorldServerList");
    if (!m_WorldServerList || m_WorldServerList->empty()) return false;
    if (m_SelectIndex < 0 || m_SelectIndex >= static_cast<int32_t>(m_WorldServerList->size())) return false;
    m_WorldServerID = (*m_WorldServerList)[static_cast<size_t>(m_SelectIndex)].WorldServerID;
    SendData::SetWorldID(m_WorldServerID);
    return true;
}

void LoginUI::StartLoginWait() {
    ZY_HOTFIX("LoginUI.StartLoginWait");
    engine::Ref<LoginUI> self(this);
    // The timeout callback returns true both when the screen is gone and when OnLoginTimeout has
    // run.
    WaitScreen::instance()->StartWait(true, LOGIN_CONNECT_TIMEOUT_SECONDS, [self] {
        return self ? self->OnLoginTimeout() : true;
    });
}

void LoginUI::Login() {
    ZY_HOTFIX("LoginUI.Login");
    if (!CheckAndSetWorldServerList()) return;
    // Taps during a running login stop here. The flag is released by a timeout, an SDK cancel,
    // CloseWaitLoading or the end of the login in StartUp.
    if (m_IsWaitLogin) return;
    m_IsWaitLogin = true;
    StartLoginWait();
    QmSDKCall::API_AutoLogin(0);
    QmSDKCall::API_EventLog_TapToStart();
}

void LoginUI::OnSDKLogin() {
    ZY_HOTFIX("LoginUI.OnSDKLogin");
    // Asks for the full time limit again, now for the network part that follows the SDK's answer.
    StartLoginWait();
    NativeBridge::UILogin("QmLogin");
}

// Puts the screen back to its state before the login: the flag is free, the connections are told
// to close, and the next tap starts with the game-data check again.
bool LoginUI::OnLoginTimeout() {
    ZY_HOTFIX_R("LoginUI.OnLoginTimeout");
    m_IsWaitLogin = false;
    NativeBridge::CallLuaScript("CloseAllConnect");
    m_CheckGameDataFlow = true;
    return true;
}

// Static, as the SDK's cancel comes without a screen object; the flag it releases is shared by the
// class for the same reason.
void LoginUI::CancelSDKLogin() {
    ZY_HOTFIX_S("LoginUI.CancelSDKLogin");
    m_IsWaitLogin = false;
    if (WaitScreen::IsValid()) WaitScreen::instance()->StopWait();
}

void LoginUI::CloseWaitLoading() {
    ZY_HOTFIX("LoginUI.CloseWaitLoading");
    // Only the flag is released, so a new tap can log in; the wait screen is not touched here.
    m_IsWaitLogin = false;
}

void LoginUI::DeleteAccount() {
    ZY_HOTFIX("LoginUI.DeleteAccount");
    StartLoginWait();
    if (CheckAndSetWorldServerList()) QmSDKCall::API_Login();
}

// Clears the account's traces in memory, on the screen, on the Lua side and in the stored keys,
// then asks for the game data anew. That answer leads on to Login, as it does after a tap.
void LoginUI::DeleteAccountSaveData() {
    ZY_HOTFIX_S("LoginUI.DeleteAccountSaveData");
    if (DB::IsValid()) DB::instance()->ReSet();
    if (engine::UIText* id = m_PlayerIDText.get()) id->SetText("");
    SendData::luaDeleteAccount();
    for (const char* key : AccountSaveKeys) engine::PlayerPrefs::DeleteKey(key);
    // Writes the deletions out now instead of leaving them for a later save.
    engine::PlayerPrefs::Save();
    SendData::CheckGameData();
}

void LoginUI::FixedPatchAssetBundle() {
    ZY_HOTFIX("LoginUI.FixedPatchAssetBundle");
    // The cache is cleared on the tap itself; the version data and the OBB key go only when the
    // box's action runs.
    LocalCache::ClearCache();
    engine::Ref<LoginUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_1002_FixGame,
                          MessageBoxAction(this, [self](const std::any&) {
                              if (!self) return;
                              // Has to happen before RePatchCheck starts, so that the patch run
                              // does not find the old version data.
                              AssetBundlePatch::DeleteVersionData(engine::Application::persistentDataPath() + "/Data/");
                              if (engine::PlayerPrefs::HasKey(AssetBundlePatch::USE_OBB))
                                  engine::PlayerPrefs::DeleteKey(AssetBundlePatch::USE_OBB);
                              self->StartRoutine(self->RePatchCheck());
                          }));
}

// Runs the patcher on its display object while the normal controls are hidden and taps are
// ignored. The controls come back and m_IsPatching is cleared on both paths, also when there is no
// display.
engine::Routine LoginUI::RePatchCheck() {
    UIElement::Show(m_UnPatck.get(), false);
    m_IsPatching = true;
    if (engine::GameObject* display = m_assetBndlePath.get()) {
        display->SetActive(true);
        auto* patcher = display->GetComponent<AssetBundlePatch>();
        if (!patcher) patcher = display->AddComponent<AssetBundlePatch>();
        m_Patching = patcher;
        if (!m_DefaultPatchText) m_DefaultPatchText = IResources::Load<engine::TextAsset>("patch_message");
        patcher->LoadPatchMessage(m_DefaultPatchText);
        co_await patcher->FullPatch();
        // The display is read from its Ref again, because it may have gone while the routine was
        // waiting for the patch.
        if (engine::GameObject* shown = m_assetBndlePath.get()) shown->SetActive(false);
    } else {
        engine::Debug::LogError("LoginUI: no patch display to run the repair on");
    }
    UIElement::Show(m_UnPatck.get(), true);
    m_IsPatching = false;
}

void LoginUI::PlayLoginVoice() {
    ZY_HOTFIX("LoginUI.PlayLoginVoice");
    const LoginVoiceQueryTable* table = QueryDB::LoginVoice();
    if (!table) return;
    // No matching row means no voice.
    if (const LoginVoiceQueryRow* voice = ChooseLoginVoice(*table, engine::LocalTime::NowUnix()))
        AudioMgr::PlaySound(voice->m_FileName);
}

// Filters the rows by time of day and by date, then picks one at random. Rows with dates that hold
// now take precedence over rows without dates; null means nothing fits.
const LoginVoiceQueryRow* LoginUI::ChooseLoginVoice(const LoginVoiceQueryTable& table, int64_t now) {
    ZY_HOTFIX_SR("LoginUI.ChooseLoginVoice", &table, now);
    // The dated rows' times are Unix times of the device clock (Util.GetUnixTimeStamp),
    // so "now" is read on that same clock.
    const engine::DateTime local = engine::LocalTime::FromUnix(now);
    // Seconds since local midnight: 14:30:05 gives 50400 + 1800 + 5 = 52205.
    const int32_t daySeconds = local.hour * 3600 + local.minute * 60 + local.second;
    std::vector<const LoginVoiceQueryRow*> dated;
    std::vector<const LoginVoiceQueryRow*> undated;
    for (const LoginVoiceQueryRow& row : table.GetData()) {
        const int32_t begin = row.m_BeginTime.empty() ? 0 : Util::GetDayTimeSeconds(row.m_BeginTime);
        const int32_t end = row.m_EndTIme.empty() ? 0 : Util::GetDayTimeSeconds(row.m_EndTIme);
        // An empty time is 0 and sets no limit; both ends count as inside. A row cannot span
        // midnight: with 22:00 to 06:00, 23:00 is past the end and 05:00 is before the beginning,
        // so a night needs two rows.
        if ((begin != 0 && daySeconds < begin) || (end != 0 && daySeconds > end)) continue;
        const int64_t open = row.m_OpenTime.empty() ? 0 : Util::GetUnixTimeStamp(row.m_OpenTime);
        const int64_t close = row.m_CloseTime.empty() ? 0 : Util::GetUnixTimeStamp(row.m_CloseTime);
        // One date is enough to make a row dated, and the missing side is then open. A dated row
        // outside its period goes into neither list.
        if (open == 0 && close == 0)
            undated.push_back(&row);
        else if ((open == 0 || now >= open) && (close == 0 || now <= close))
            dated.push_back(&row);
    }
    // The lists are not mixed: with one dated and five undated rows that fit, the dated one plays
    // each time.
    const std::vector<const LoginVoiceQueryRow*>& pool = dated.empty() ? undated : dated;
    if (pool.empty()) return nullptr;
    // The index must stay below the size, so the upper bound has to be exclusive: three rows give
    // 0, 1 or 2. The empty pool was turned away above.
    return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}
