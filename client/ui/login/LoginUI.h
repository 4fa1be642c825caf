#pragma once
// The title screen of the login scene "Zy1Login": a component on the scene
// object "UI_Login", which the network side and the SDK callbacks find by that
// name. It waits for the world-server list, lists the servers as toggles of one
// group, and on a tap anywhere starts the login: the game-data question (flow 44),
// the world choice, the SDK's automatic login, then the scripts' "QmLogin". When
// the world login has ended (flow 11) it loads "Zy1Game", or "DialogScene" when
// the account must first create a character (flow 2).
//
//   flow 6 -> server list shown -> tap -> flow 44 -> Login -> SDK login data ->
//   OnSDKLogin -> "UILogin"("QmLogin") -> flow 11 (or 2) -> next scene
//
// A tap before the list has come (its ask was lost or timed out, and the login error
// said so) asks for the list again.
//
// Also: the news page once per build bundle version, the account button (the
// SDK's own login; a logout there wipes the account's local data) and the repair
// (local version data deleted, the patcher run again in place).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct SWorldServerList;
class LoginVoiceQueryRow;
class LoginVoiceQueryTable;
class AssetBundlePatch;
namespace engine {
class Button;
class GameObject;
class TextAsset;
class Toggle;
class UIText;
}  // namespace engine

class LoginUI : public engine::Behaviour {
public:
    static constexpr float LOGIN_CONNECT_TIMEOUT_SECONDS = 100.0f;
    static constexpr const char* ObjectName = "UI_Login";

    enum class ServerState : int32_t {
        ServerState_None = 0,
        ServerState_Maintain = 1,
        ServerState_Flowing = 2,
        ServerState_Normal = 3,
        ServerState_Busy = 4,
    };

    // The stored settings the account wipe deletes, in its order.
    static constexpr const char* AccountSaveKeys[] = {
        "FastIP", "LoginPort", "CGIPort", "char_id", "SignInShowTime", "FirstPackage",
        "SETTING_DIALOG_SPEED", "BGMVolume", "SoundVolume", "SETTING_CLICKED_UNLOCK_HINT",
    };

    // --- entry points of the network side and the SDK callbacks ---
    // The SDK delivered the account's login data (the scripts already have them).
    void OnSDKLogin();
    // The player cancelled the SDK's login.
    static void CancelSDKLogin();
    // The SDK reports a logout: the account's local data are wiped.
    static void DeleteAccountSaveData();
    // After the game-data answer (flow 44), or at once on a tap that need not ask.
    void Login();
    // The network side's login failure: the login may be tried again.
    void CloseWaitLoading();

    bool CheckGameDataFlow() const { return m_CheckGameDataFlow; }
    void CheckGameDataFlow(bool value) { m_CheckGameDataFlow = value; }
    bool HasUserGameData() const { return m_HasUserGameData; }
    void HasUserGameData(bool value) { m_HasUserGameData = value; }

    // The state icon of a server record: 0 maintenance, then by population.
    static ServerState GetServerState(const SWorldServerList& server);
    // "Version:{server version}-{redirect tag without "android"/"ios"}-{build bundle version}".
    static std::string VersionText();
    // Writes a server's name and state icons into an entry or the chosen-server
    // display. The name is plain text: rich-text tags in it are shown, never applied.
    static void SetServerUI(engine::GameObject* entry, const SWorldServerList& server);

    // --- template fields (looked up by path when the template left them empty) ---
    std::vector<SWorldServerList>* m_WorldServerList = nullptr;
    std::vector<engine::Ref<engine::Toggle>> m_ElementList;
    int32_t m_SelectIndex = 0;
    int32_t m_WorldServerID = 0;
    engine::Ref<engine::GameObject> m_ElementButton;
    engine::Ref<engine::GameObject> m_WindowServerSelect;
    engine::Ref<engine::Button> m_BtnChange;
    engine::Ref<engine::Button> m_CloseWindowServer;
    engine::Ref<engine::Button> m_BtnDeleteAccount;
    engine::Ref<engine::Button> m_BtnFix;
    engine::Ref<engine::Button> m_BtnNotice;
    engine::Ref<engine::UIText> m_Version;
    static inline engine::Ref<engine::UIText> m_PlayerIDText;
    engine::Ref<engine::GameObject> m_NowServer;
    engine::Ref<engine::GameObject> m_UnPatck;
    engine::Ref<AssetBundlePatch> m_Patching;
    engine::Ref<engine::GameObject> m_assetBndlePath;
    std::shared_ptr<engine::TextAsset> m_DefaultPatchText;
    bool m_IsPatching = false;
    static inline bool m_IsWaitLogin = false;

    // The routines, each on this component.
    engine::Routine StartUp();
    engine::Routine RePatchCheck();

    // Internal operations, public for the tests.
    void Init();
    void CheckBundleVersion();
    void OpenNotice();
    void OnClickLogin();
    // A tap before the world-server list has come: the list is asked for again.
    void AskServerListAgain();
    bool OnLoginTimeout();
    void OnShowServerList();
    void SetDropDownList();
    void PlayLoginVoice();
    // One voice for the moment `now` (device Unix time): a dated row in its dates
    // and day times wins over the undated ones; nothing when no row applies.
    static const LoginVoiceQueryRow* ChooseLoginVoice(const LoginVoiceQueryTable& table, int64_t now);
    static void SetServerStateUI(engine::GameObject* entry, ServerState state);
    void SetNowServer();
    void OnSelectToggle(int32_t index);
    bool CheckAndSetWorldServerList();
    void DeleteAccount();
    void OpenServerList();
    void CloseServerList();
    void FixedPatchAssetBundle();

protected:
    void Awake() override;
    void Start() override;

private:
    // The wait overlay with its dark backdrop for the login's time-out.
    void StartLoginWait();
    bool m_CheckGameDataFlow = true;
    bool m_HasUserGameData = false;
};
