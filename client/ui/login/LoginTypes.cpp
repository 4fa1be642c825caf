/*
 * Makes the login screen known to the template system and connects it to the network side and the
 * SDK callbacks. The type is registered once, while the service slots are filled on each call.
 * Slots that act on one screen receive a game object and look up its LoginUI, so they do nothing
 * when the object or the component is missing. Slots for static methods need no object and are
 * bound directly.
 */
#include "client/ui/login/LoginTypes.h"

#include "client/net/NetServices.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/ui/login/LoginUI.h"
#include "client/boot/AssetBundlePatch.h"
#include "engine/assets/Asset.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/template/TypeRegistry.h"

namespace {

LoginUI* LoginUIOf(engine::GameObject* uiLogin) { return uiLogin ? uiLogin->GetComponent<LoginUI>() : nullptr; }

void RegisterTypes() {
    engine::RegisterAudioTypes();  // the login scene carries its music's source
    // Each string ties a template field to a member, so renaming a member must leave its string
    // alone. LoginUI::Init looks up by path the fields that are still empty.
    engine::TypeRegistry::Register<LoginUI>("LoginUI")
        .Field("m_ElementButton", &LoginUI::m_ElementButton)
        .Field("m_WindowServerSelect", &LoginUI::m_WindowServerSelect)
        .Field("m_BtnChange", &LoginUI::m_BtnChange)
        .Field("m_CloseWindowServer", &LoginUI::m_CloseWindowServer)
        .Field("m_BtnDeleteAccount", &LoginUI::m_BtnDeleteAccount)
        .Field("m_BtnFix", &LoginUI::m_BtnFix)
        .Field("m_BtnNotice", &LoginUI::m_BtnNotice)
        .Field("m_Version", &LoginUI::m_Version)
        .Field("m_NowServer", &LoginUI::m_NowServer)
        .Field("m_UnPatck", &LoginUI::m_UnPatck)
        .Field("m_assetBndlePath", &LoginUI::m_assetBndlePath)
        .Field("m_DefaultPatchText", &LoginUI::m_DefaultPatchText);
}

}  // namespace

void RegisterLoginTypes() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterTypes();
    }
    QmSDKCallBackServices::LoginUI_OnSDKLogin.Fill([](engine::GameObject* uiLogin) {
        if (LoginUI* ui = LoginUIOf(uiLogin)) ui->OnSDKLogin();
    });
    QmSDKCallBackServices::LoginUI_CancelSDKLogin.Fill(&LoginUI::CancelSDKLogin);
    QmSDKCallBackServices::LoginUI_DeleteAccountSaveData.Fill(&LoginUI::DeleteAccountSaveData);
    ScreenService::LoginUI_CloseWaitLoading.Fill([](engine::GameObject* uiLogin) {
        if (LoginUI* ui = LoginUIOf(uiLogin)) ui->CloseWaitLoading();
    });
    // The answer to SendData::CheckGameData ends here and goes on into Login. The result is false
    // when there is no login screen to take it, and true otherwise, even if Login itself stops
    // early.
    ScreenService::LoginUI_OnCheckGameData.Fill([](engine::GameObject* uiLogin, bool hasGameData) {
        LoginUI* ui = LoginUIOf(uiLogin);
        if (!ui) return false;
        ui->HasUserGameData(hasGameData);
        ui->CheckGameDataFlow(false);
        ui->Login();
        return true;
    });
}
