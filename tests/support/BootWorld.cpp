/*
 * Sets up the client's static state for a boot against a local server, undoes it afterwards, and
 * brings a booted client to a quiet home screen. Enter saves the old addresses before PointAt
 * overwrites them; Leave stops what still runs and then writes them back. Since all of this is
 * shared by the whole process, each Enter needs its Leave before the next one, or the addresses of
 * the last server would be saved as the originals.
 */
#include "tests/support/BootWorld.h"

#include <chrono>
#include <memory>
#include <vector>

#include "client/boot/BootTypes.h"
#include "client/boot/LoadingUI.h"
#include "client/common/CustomEngineLog.h"
#include "client/boot/SceneLoader.h"
#include "client/boot/Zy1Start.h"
#include "client/net/Lualoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/DeviceSettings.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zytest {

namespace {

// The day's sign-in the home screen asks for (MainMenu::CheckAutoSignInToday) has been
// shown, or is not asked: its answer comes a round trip after the home screen.
bool SignInSettled() { return DB::IsValid() && DB::Char() && DB::Char()->GetCharData() && !MainMenu::IsSignInDue(); }

}  // namespace

bool SettleHome(TestRuntime& rt, double timeoutSeconds) {
    using EUI = UIName::EUI;
    using clock = std::chrono::steady_clock;
    // Calm is counted in frames and in real time: on a busy machine the test's frames run
    // on while an answer is still on its way.
    int calm = 0;
    auto calmSince = clock::now();
    // Whichever takes longer decides: at 100 frames a second the 45 frames pass in 0.45 seconds
    // and the full second is awaited, while at 10 a second the frames take 4.5.
    const auto settled = [&] { return calm >= 45 && clock::now() - calmSince >= std::chrono::seconds(1); };
    rt.Until(
        [&] {
            UIManager* manager = UIManager::main.get();
            // The missing manager is tested first, so the terms that read it are reached only when
            // there is one.
            bool busy = !manager || !LoadingUI::ms_IsLoginLoadingFinish || manager->IsLoading ||
                        !UIManager::IsTopUI(EUI::ui_menu) || !SignInSettled();
            if (manager) {
                // Runs over a copy, so the manager's own list may change while windows are being
                // closed.
                for (auto& w : std::vector<engine::Ref<WindowUI>>(manager->m_WindowUI))
                    if (w && w->gameObject()->name() != "window_screenhint") {
                        // Closing a window starts the calm over, even if everything else was
                        // settled in this frame.
                        busy = true;
                        UIManager::OnDestroyWindowUI(w->gameObject());
                    }
                if (!manager->IsLoading && !UIManager::IsTopUI(EUI::ui_menu)) MainMenu::HomeBtnClick();
            }
            if (busy) {
                calm = 0;
                calmSince = clock::now();
            } else {
                ++calm;
            }
            return settled();
        },
        timeoutSeconds);
    // Asked again after the wait, so a timeout shows up as false.
    return settled();
}

void BootWorld::Enter(const ZyServerProcess& server) {
    qmsdk::StandIn::Install();
    qmsdk::StandIn::Reset();
    engine::android::AndroidRuntime::Reset();
    RegisterClientTypes();
    // These copies have to be made before PointAt, which writes to the first three.
    m_SavedSetup = StartScene::BuiltInSetup();
    m_SavedRedirect = SetupText::REDIRECT_DEF_ADDRESS;
    m_SavedNews = SetupText::ANNOUNCEMENT_URL;
    m_SavedPath = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH;
    PointAt(server);
    ResetStart();
    StartScene::Register();
}

void BootWorld::Leave() {
    // Comes first, so that nothing left from the boot is still running while the statics are put
    // back.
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
    // A reference to the shared setup, so the lines below change what the next boot reads.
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
    // The Lua state is closed before the handlers, the loader and the script list go, so they are
    // still in place while it shuts down.
    NativeBridge::LuaClose();
    NativeBridge::OnRedirectLoginServer = nullptr;
    NativeBridge::OnNetworkInitComplete = nullptr;
    zytest::EndLoader();
    Lualoader::ms_luaFiles.Clear();
    CustomEngineLog::Stop();
    QmSDKCallBackServices::ClearAll();
}

}  // namespace zytest
