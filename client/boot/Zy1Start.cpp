#include "client/boot/Zy1Start.h"

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/common/CustomEngineLog.h"
#include "client/boot/GlobalGameState.h"
#include "client/boot/HotPatchLoader.h"
#include "client/boot/InternetChecker.h"
#include "client/boot/SceneController.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReconnectWorld.h"
#include "client/net/SendData.h"
#include "client/net/sdk/QmCrashHandlePlugin.h"
#include "client/net/sdk/QmCrashlytics.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/net/sdk/QmSDKCallBack.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/tables/QueryDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WaitScreen.h"
#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"

Zy1Start::Zy1Start() = default;

Zy1Start::~Zy1Start() {
    // The setup object outlives the boot component: its handlers must not point here.
    if (m_setupText) m_setupText->OnErrorDelegate = nullptr;
}

void Zy1Start::Awake() {
    ZY_HOTFIX("Zy1Start.Awake");
    QmSDKCallBackServices::Zy1Start_SetPermission.Fill(&Zy1Start::SetPermission);
    SetupText::ConnectSetup = m_PublishConnectSetup;
    engine::Debug::SetStackTraceLogType(engine::LogType::Log, engine::StackTraceLogType::None);
    engine::Debug::SetStackTraceLogType(engine::LogType::Warning, engine::StackTraceLogType::None);
    if (m_PublishConnectSetup) VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = m_PublishConnectSetup->m_Data.DownloadPath;
    engine::Transform* frame = transform()->Find(CanvasFramePath);
    m_CanvasFrame = frame ? frame->gameObject() : nullptr;
    SetCanvusFrame(false);
    HintUI::InitFormPrefab(m_HintUITemplate);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The assets layer tells of damaged bundles; the patcher has them fetched again.
    m_DamagedBundles = AssetBundlePatch::ForgetDamagedBundles();
    m_DamagedFile = AssetBundlePatch::DamagedFileFound().Add([this](const std::string& name) { OnDamagedFile(name); });
}

void Zy1Start::OnDamagedFile(const std::string& name) {
    ZY_HOTFIX("Zy1Start.OnDamagedFile", name);
    // What the damaged file held is missing from this run; the next start fetches it.
    if (m_StartUpFailed) return;
    if (IsVitalFile(name)) {
        StartRoutine(StartUpFailed());
    } else if (!m_DamageTold) {
        m_DamageTold = true;
        StartRoutine(TellDamagedData());
    }
}

bool Zy1Start::IsVitalFile(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos || name.find('/', slash + 1) != std::string::npos) return true;
    const std::string folder = name.substr(0, slash);
    std::string bundle = name.substr(slash + 1);
    if (bundle.starts_with("data_")) bundle.erase(0, 5);
    // A folder's manifest or asset map: none of its assets is found without it.
    if (folder == "lua" || folder == "db" || bundle == folder || bundle.empty() || bundle.ends_with("_ab_map"))
        return true;
    if (folder != "ui") return false;
    if (bundle == "resources") return true;
    ResourceLoader* loader = ResourceLoader::Instance();
    if (loader && loader->m_sceneGerator)
        for (const auto& [scene, sceneBundle] : loader->m_sceneGerator->m_BundleInfoDict)
            if (sceneBundle == bundle) return true;
    const std::string homeScreen(UIName::GetUIName(UIName::EUI::ui_menu));
    const std::string* homeBundle = loader && loader->m_uiGenerator ? loader->m_uiGenerator->BundleOf(homeScreen) : nullptr;
    const std::string home = homeBundle ? *homeBundle : homeScreen;
    // Its dependencies are pictures: the home screen opens without them.
    return bundle == home;
}

void Zy1Start::Start() {
    ZY_HOTFIX("Zy1Start.Start");
    StartRoutine(Boot());
}

void Zy1Start::SetCanvusFrame(bool active) {
    ZY_HOTFIX_S("Zy1Start.SetCanvusFrame", active);
    if (engine::GameObject* frame = m_CanvasFrame.get()) frame->SetActive(active);
}

void Zy1Start::SetPermission(bool granted) {
    ZY_HOTFIX_S("Zy1Start.SetPermission", granted);
    m_GetPermission = true;
    m_PermissionOK = granted;
}

engine::Routine Zy1Start::OnRedirectErrorMessage(std::string text) {
    HintUI::Show("Error Message", text);
    co_await engine::WaitWhile([] { return HintUI::IsVisible(); });
}

engine::Routine Zy1Start::OnForceUpdateVersion(std::string url, std::string message) {
    // Only a web page or the store is opened; anything else the set-up text names is
    // refused once, and the player is still held at the message.
    if (!url.empty() && !SetupText::IsUpdateAddress(url)) {
        engine::Debug::LogError(engine::Format("OnForceUpdateVersion refused URL:{0}", url));
        url.clear();
    }
    while (true) {
        engine::Debug::Log(engine::Format("OnForceUpdateVersion open URL:{0}", url));
        HintUI::Show("系統訊息", message);
        if (!HintUI::IsVisible()) {
            // No dialog came up, so nobody closed one: try again later, open nothing.
            co_await engine::WaitForSecondsRealtime(1.0f);
            continue;
        }
        co_await engine::WaitWhile([] { return HintUI::IsVisible(); });
        if (!url.empty()) engine::Application::OpenURL(url);  // once per closed prompt
    }
}

void Zy1Start::OnRedirectLoginServer() {
    ZY_HOTFIX("Zy1Start.OnRedirectLoginServer");
    // The launch URL's or the setup text's address when both it and a port came;
    // a port that is no whole number in 1..65535 gives the built-in Port, logged.
    std::string address;
    int32_t port = 0;
    m_setupText->GetLoginServer(address, port);
    NativeBridge::RedirectConnectLoginIP(address, port, static_cast<int32_t>(EPayLoadPlatfrom::ePT_Google));
}

void Zy1Start::OnInitNetworkComplete() {
    ZY_HOTFIX("Zy1Start.OnInitNetworkComplete");
    SendData::GetServerList();
    SendData::SetServerVersion(SetupText::ConnectSetup ? SetupText::ConnectSetup->m_Data.ServerVersion : std::string());
    m_NeworkReady = true;
}

engine::Routine Zy1Start::Boot() {
    engine::GameObject* boot = gameObject();

    // Step 0: error log, SDK and permission.
    m_Step = 0;
    Util::PlayLoginBgm(true);
    CustomEngineLog::StartErrorLogFile();
    boot->AddComponent<QmCrashHandlePlugin>();
    boot->AddComponent<QmCrashlytics>();
    boot->AddComponent<QmSDKCallBack>();
    QmSDKCall::API_SetLanguage("0");
    boot->AddComponent<QmSDKLog>();
    // The crash handler takes the file once its platform side has started (its Start).
    co_await engine::NextFrame{};
    QmCrashHandlePlugin::IncludeFile("error_log", CustomEngineLog::GetLogPathName());
    QmSDKCall::API_PermissionStartup();
    co_await engine::WaitUntil([] { return m_GetPermission; });
    if (!m_PermissionOK) {
        engine::Debug::Log("Zy1Start: the start-up permission was refused");
        engine::Application::Quit();
        co_return;
    }

    // Step 1: launch URL and redirect list.
    m_Step = 1;
    m_setupText->OnErrorDelegate = [this](std::string text) { return OnRedirectErrorMessage(std::move(text)); };
    m_setupText->OnForceUpdateVersion = &Zy1Start::OnForceUpdateVersion;
    co_await m_setupText->RedirectWithURLSchema();

    // Step 2: setup text.
    m_Step = 2;
    co_await m_setupText->ParserSetupText();

    // Step 3: patching.
    m_Step = 3;
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
    if (engine::GameObject* view = m_assetBndlePath.get()) {
        view->SetActive(true);
        m_Patching = view->GetComponent<AssetBundlePatch>();
    }
    m_HotPatchLoader = std::make_unique<HotPatchLoader>();
    if (AssetBundlePatch* patcher = m_Patching.get()) patcher->AddNotExistDeletePatch(m_HotPatchLoader->PatchList);
    co_await PatchRoutine();

    // Step 4: hot patches, then every manager, in this one frame.
    m_Step = 4;
    CreateManagers();
    const uint64_t managersFrame = engine::Time::frameCount();
    // The network entry starts in the next frame and either reports ready or is left
    // without a Lua state (its scripts did not load); it never tries again.
    bool failed = false;
    engine::WaitUntil ready([this, managersFrame, &failed] {
        if (m_NeworkReady) return true;
        failed = engine::Time::frameCount() > managersFrame && NativeBridge::luaState == nullptr;
        return failed;
    });
    co_await ready;
    if (failed) {
        engine::Debug::LogError("Zy1Start: the network entry could not finish its start-up (no script set loaded)");
        co_await StartUpFailed();
        co_return;
    }

    // Step 5: login scene.
    m_Step = 5;
    SceneLoader::LoadScene(LoginSceneName);
    m_Step = 6;
}

engine::Routine Zy1Start::PatchRoutine() {
    AssetBundlePatch* patcher = m_Patching.get();
    if (!patcher) co_return;
    patcher->LoadPatchMessage(m_DefaultPatchText);
    co_await patcher->FullPatch();
    if (!m_Patching) co_return;
    m_Patching->DeleteNotExistPatch();
    engine::Destroy(m_Patching.get());
    m_Patching = nullptr;
}

void Zy1Start::CreateManagers() {
    ZY_HOTFIX("Zy1Start.CreateManagers");
    engine::GameObject* boot = gameObject();
    m_HotPatchLoader->LoadFix();
    if (!SetupText::review) {
        QmSDKCall::API_FirstViewPatched();
        QmSDKLog::API_EventLog(201, "", "0");
    }
    boot->AddComponent<AssetBundleManager>();
    ResourceLoader::Init(this);
    ResourceLoader::LoadTable();
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Normal);
    WaitScreen::instance()->StartWait(false, 15.0f);
    if (!engine::FindObjectOfType<QueryDB>()) {
        engine::GameObject* tables = engine::GameObject::Create("QueryDB");
        tables->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter());
        tables->AddComponent<DB>()->ReInitInstance();
        tables->SetActive(false);
    }
    boot->AddComponent<CountdownManager>();
    Mainentry::SetNetworkInitComplete([this] { OnInitNetworkComplete(); });
    Mainentry::SetRedirectLoginServer([this] { OnRedirectLoginServer(); });
    boot->AddComponent<Mainentry>();
    if (auto tutorial = IResources::Load<engine::Template>("NoviceTeachingManager")) {
        if (engine::GameObject* go = tutorial->Instantiate(nullptr, "NoviceTeachingMgr")) {
            engine::DontDestroyOnLoad(go);
            go->SetActive(true);
        }
    }
    boot->AddComponent<GlobalGameState>();
    if (auto screens = IResources::Load<engine::Template>("UIManager")) screens->Instantiate(nullptr, "UIManager");
    boot->AddComponent<GeneralExe>();
    boot->AddComponent<ReconnectWorld>();
    boot->AddComponent<InternetChecker>();
    boot->AddComponent<SceneLoader>();
    boot->AddComponent<LocalCache>();
    WaitScreen::instance()->StopWait();
    engine::DontDestroyOnLoad(boot);
}

engine::Routine Zy1Start::TellDamagedData() {
    // After whatever the dialog says now (it is the run's one dialog).
    co_await engine::WaitWhile([] { return HintUI::IsVisible(); });
    if (m_StartUpFailed) co_return;
    HintUI::Show(ETextIndex::eTI_10201_System, ETextIndex::eTI_1033_DataFetchedNextStart);
}

engine::Routine Zy1Start::StartUpFailed() {
    if (m_StartUpFailed) co_return;  // one dialog, one quit
    m_StartUpFailed = true;
    HintUI::Show(StartUpFailedTitle, StartUpFailedText);
    co_await engine::WaitWhile([] { return HintUI::IsVisible(); });
    engine::Application::Quit(1);
}
