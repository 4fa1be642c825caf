/*
 * Makes the screens and components known under the names that templates use, and connects the
 * SDK's photo answer to the camera screen.
 */
#include "client/ui/profile/ProfileTypes.h"

#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/profile/CameraUI.h"
#include "client/ui/profile/CompanyUI.h"
#include "client/ui/profile/ImageRotate.h"
#include "client/ui/profile/PartUI.h"
#include "client/ui/profile/WebCamera.h"
#include "engine/template/TypeRegistry.h"

void RegisterProfileTypes() {
    // The static's initializer runs on the first call only, so later calls skip the registration
    // and just fill the callback again.
    static const bool registered = [] {
        engine::TypeRegistry::Register<PartUI>("PartUI").Base("MainMenu");
        engine::TypeRegistry::Register<CompanyUI>("CompanyUI").Base("MainMenu");
        engine::TypeRegistry::Register<CameraUI>("CameraUI").Base("MainMenu");
        engine::TypeRegistry::Register<ImageRotate>("ImageRotate");
        engine::TypeRegistry::Register<DropDownControl>("DropDownControl").Base("Dropdown");
        RegisterWebCameraType();
        return true;
    }();
    (void)registered;
    // A late storage answer takes a photo only while the camera page shows.
    QmSDKCallBackServices::CameraUI_AndroidTakePhoto.Fill([] {
        // Looked up when the answer arrives, not captured, because the screen may have been closed
        // since.
        CameraUI* camera = UIManager::GetUI<CameraUI>(UIName::EUI::ui_ar);
        if (camera && camera->IsCameraPageShown()) camera->AndroidTakePhoto();
    });
}
