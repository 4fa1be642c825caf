#pragma once
// The loading window that covers scene switches into the main scene until the
// server's login data are complete. While the login loading has not finished, a
// shown page stays up: Show(false) is ignored and only LoginLoadingFinish hides it;
// a return to login (ResetLoginLoading) sets that guard again.
//
//   LoadingUI::Show(true);            // the main-scene controller
//   LoadingUI::LoginLoadingFinish();  // flow 63: the login data are complete
#include <string>

#include "client/boot/WindowPatch.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class LoadingUI {
public:
    static constexpr const char* TemplateName = "window_loading";

    static void Show(bool show);
    // The window (made from the built-in template when there is none) showing the page.
    static engine::GameObject* LoadPage(WindowPatch::WindowPatchType type);
    static void Destroy_WindowPatch();
    static void ResetLoginLoading();
    // A return to login: a page still up for a login whose data never completed goes
    // with that session (nothing else would hide it over the login screen).
    static void CloseLoginLoading();
    static void LoginLoadingFinish();
    // No part of the client calls these three.
    static void ShowObbPatch(bool show);
    static void UpdatePatchUI(const std::string& text, float progress);
    static void UpdatePatchProgressUI(float progress);

    static bool IsShow() { return ms_IsShow; }
    static WindowPatch* Window() { return ms_windowPatch.get(); }

    static inline engine::Ref<WindowPatch> ms_windowPatch;
    static inline bool ms_IsShow = false;
    static inline bool ms_IsLoginLoadingFinish = false;
};
