#pragma once
// The boot component: the one object of the first scene "Zy1Start". It brings the
// client from an empty process to the login scene "Zy1Login" once per process, in six
// steps resumed frame by frame:
//   0 error log, SDK objects, start-up permission (refused: quit)
//   1 launch URL and redirect list        2 setup text and the forced-update check
//   3 the patcher on the patch view       4 hot patches, then every manager, in one frame
//   5 once the network entry is ready: the login scene
// Its object survives every scene load and carries, for the whole run, the SDK
// components, the asset-bundle manager, the countdowns, the network entry, the global
// game state, the reconnect component, the watchdog, the scene loader and the local cache.
//
// When the network entry cannot finish its start-up (no script set loaded), or any
// time a file the run cannot do without proves damaged once in use (IsVitalFile), the
// boot shows the hint dialog with StartUpFailedText and quits once it is closed. Any
// other damaged file costs only what it holds: the screen it was opened for does not
// open, the hint dialog says once a run that the data is fetched again at the next
// start, and play goes on. Either way the assets layer told of it and the boot handed
// it to the patcher, which has the next start read every file again and fetch what
// differs.
#include <cstdint>
#include <memory>
#include <string>

#include "client/net/SetupText.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class AssetBundlePatch;
class HotPatchLoader;
namespace engine {
class GameObject;
class Template;
class TextAsset;
}  // namespace engine

class Zy1Start : public engine::Behaviour {
public:
    enum class EPayLoadPlatfrom : int32_t { ePT_Google = 1, ePT_Apple = 2, ePT_Kv = 3, ePT_FS = 4 };

    static constexpr const char* CanvasFramePath = "CanvasFrame/top";
    static constexpr const char* LoginSceneName = "Zy1Login";
    static constexpr const char* StartUpFailedTitle = "系統訊息";
    static constexpr const char* StartUpFailedText = "遊戲資料載入失敗，請重新啟動遊戲。";

    // Set on the first scene (the start scene's builder).
    std::shared_ptr<ConnectSetup> m_PublishConnectSetup;
    engine::Ref<engine::GameObject> m_assetBndlePath;  // the patch view, inactive until step 3
    std::shared_ptr<engine::Template> m_HintUITemplate;
    std::shared_ptr<engine::TextAsset> m_DefaultPatchText;

    static inline std::unique_ptr<SetupText> m_setupText = std::make_unique<SetupText>();
    static inline engine::Ref<engine::GameObject> m_CanvasFrame;
    static inline bool m_GetPermission = false;
    static inline bool m_PermissionOK = false;

    engine::Ref<AssetBundlePatch> m_Patching;
    std::unique_ptr<HotPatchLoader> m_HotPatchLoader;
    bool m_NeworkReady = false;

    Zy1Start();
    ~Zy1Start() override;

    static void SetCanvusFrame(bool active);
    static void SetPermission(bool granted);
    engine::Routine OnRedirectErrorMessage(std::string text);
    static engine::Routine OnForceUpdateVersion(std::string url, std::string message);
    // The network entry's two callbacks.
    void OnRedirectLoginServer();
    void OnInitNetworkComplete();

    // A file of the data folder (a relative name, "ui/data_ui_menu") without which the
    // run cannot go on once it proved damaged: the scripts and the tables (their
    // folders whole), every folder's manifest and asset map, the scenes (a scene switch
    // that fails has no way back), the built-in resources, the home screen's own
    // bundle, and a file that is no bundle (a hot patch). The other bundles are
    // screens, pictures and sounds the run can go without.
    static bool IsVitalFile(const std::string& name);

    // The step the boot routine is in (0..5), 6 once it has ended; -1 before it starts.
    int32_t Step() const { return m_Step; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Boot();
    engine::Routine PatchRoutine();
    void CreateManagers();
    engine::Routine StartUpFailed();
    // Tells the player, once a run, that damaged data is fetched again at the next start.
    engine::Routine TellDamagedData();
    void OnDamagedFile(const std::string& name);
    int32_t m_Step = -1;
    bool m_StartUpFailed = false;  // the dialog that ends the run is up
    bool m_DamageTold = false;     // TellDamagedData ran in this run
    engine::Connection m_DamagedFile;
    engine::Connection m_DamagedBundles;
};
