#include "tests/support/BootWorld.h"

#include <memory>

#include "client/boot/BootTypes.h"
#include "client/common/CustomEngineLog.h"
#include "client/boot/SceneLoader.h"
#include "client/boot/Zy1Start.h"
#include "client/net/Lualoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/tables/VarDefine.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/DeviceSettings.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/LoaderTestSupport.h"

namespace zytest {

void BootWorld::Enter(const ZyServerProcess& server) {
    qmsdk::StandIn::Install();
    qmsdk::StandIn::Reset();
    engine::android::AndroidRuntime::Reset();
    RegisterClientTypes();
    m_SavedSetup = StartScene::BuiltInSetup();
    m_SavedRedirect = SetupText::REDIRECT_DEF_ADDRESS;
    m_SavedNews = SetupText::ANNOUNCEMENT_URL;
    m_SavedPath = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH;
    PointAt(server);
    ResetStart();
    StartScene::Register();
}

void BootWorld::Leave() {
    EndBoot();
    qmsdk::StandIn::Reset();
    engine::DeviceSettings::Clear();
    StartScene::BuiltInSetup() = m_SavedSetup;
    SetupText::REDIRECT_DEF_ADDRESS = m_SavedRedirect;
    SetupText::ANNOUNCEMENT_URL = m_SavedNews;
    SetupText::ConnectSetup.reset();
    SetupText::review = 0;
    VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = m_SavedPath;
    Zy1Start::m_setupText = std::make_unique<SetupText>();
    Zy1Start::m_CanvasFrame = nullptr;
    SceneLoader::m_IsSceneLoading = false;
}

void BootWorld::PointAt(const ZyServerProcess& server) {
    ConnectSetup& setup = StartScene::BuiltInSetup();
    setup.m_Data.ConnectIP = "127.0.0.1";
    setup.m_Data.Port = server.loginPort();
    setup.m_Data.DownloadPath = server.HttpUrl("/patch/");
    SetupText::REDIRECT_DEF_ADDRESS = server.HttpUrl("/patch/zy1_tw.txt");
    SetupText::ANNOUNCEMENT_URL = server.HttpUrl(SetupText::AnnouncementPath);
}

void BootWorld::ResetStart() {
    Zy1Start::m_setupText = std::make_unique<SetupText>();
    Zy1Start::m_GetPermission = false;
    Zy1Start::m_PermissionOK = false;
    SceneLoader::m_IsSceneLoading = false;
}

void BootWorld::EndBoot() {
    NativeBridge::LuaClose();
    NativeBridge::OnRedirectLoginServer = nullptr;
    NativeBridge::OnNetworkInitComplete = nullptr;
    zytest::EndLoader();
    Lualoader::ms_luaFiles.Clear();
    CustomEngineLog::Stop();
    QmSDKCallBackServices::ClearAll();
}

}  // namespace zytest
