/*
 * Keeps at most one loading window and decides when it may go away. Show and ShowObbPatch both
 * build it through LoadPage and remove it through Destroy_WindowPatch, but only Show obeys the
 * login guard. That guard stays open from LoginLoadingFinish until ResetLoginLoading closes it
 * again.
 */
#include "client/boot/LoadingUI.h"

#include "client/assets/IResources.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

void LoadingUI::Show(bool show) {
    ZY_HOTFIX_S("LoadingUI.Show", show);
    // The guard acts only on a page already up, so the first Show(true) passes and a following
    // Show(false) is dropped until the login loading has finished.
    if (ms_IsShow && !ms_IsLoginLoadingFinish) return;
    ms_IsShow = show;
    if (show) LoadPage(WindowPatch::WindowPatchType::EWPT_Loading);
    else Destroy_WindowPatch();
}

engine::GameObject* LoadingUI::LoadPage(WindowPatch::WindowPatchType type) {
    ZY_HOTFIX_SR("LoadingUI.LoadPage", type);
    // One window serves all callers; the page type counts only when a new window is made.
    if (ms_windowPatch) return ms_windowPatch->gameObject();
    RegisterLoadingTypes();
    auto tpl = IResources::Load<engine::Template>(TemplateName);
    if (!tpl) {
        engine::Debug::LogError("LoadingUI: no template window_loading");
        return nullptr;
    }
    engine::GameObject* go = tpl->Instantiate(nullptr, TemplateName);
    engine::DontDestroyOnLoad(go);
    go->SetName(TemplateName);
    ms_windowPatch = go->GetComponent<WindowPatch>();
    if (!ms_windowPatch) ms_windowPatch = go->AddComponent<WindowPatch>();
    ms_windowPatch->ShowPage(type);
    return go;
}

void LoadingUI::Destroy_WindowPatch() {
    ZY_HOTFIX_S("LoadingUI.Destroy_WindowPatch");
    if (ms_windowPatch) engine::Destroy(ms_windowPatch->gameObject());
    // Cleared at once so that the next LoadPage builds a new window instead of returning the one
    // being destroyed.
    ms_windowPatch = nullptr;
}

void LoadingUI::ResetLoginLoading() {
    ZY_HOTFIX_S("LoadingUI.ResetLoginLoading");
    ms_IsLoginLoadingFinish = false;
}

void LoadingUI::CloseLoginLoading() {
    ZY_HOTFIX_S("LoadingUI.CloseLoginLoading");
    if (!ms_IsShow) return;
    ms_IsShow = false;
    // Called directly, since Show(false) would be refused while the login loading is unfinished.
    Destroy_WindowPatch();
}

void LoadingUI::LoginLoadingFinish() {
    ZY_HOTFIX_S("LoadingUI.LoginLoadingFinish");
    // Must be set before Show(false), or the guard would keep the page up.
    ms_IsLoginLoadingFinish = true;
    Show(false);
}

void LoadingUI::ShowObbPatch(bool show) {
    ZY_HOTFIX_S("LoadingUI.ShowObbPatch", show);
    ms_IsShow = show;
    if (show) LoadPage(WindowPatch::WindowPatchType::EWPT_Patch);
    else Destroy_WindowPatch();
}

void LoadingUI::UpdatePatchUI(const std::string& text, float progress) {
    ZY_HOTFIX_S("LoadingUI.UpdatePatchUI", text, progress);
    if (!ms_windowPatch) return;
    if (ms_windowPatch->PatchText) ms_windowPatch->PatchText->SetText(text);
    // A negative progress changes the text alone and leaves the bar where it was.
    if (progress >= 0) UpdatePatchProgressUI(progress);
}

void LoadingUI::UpdatePatchProgressUI(float progress) {
    ZY_HOTFIX_S("LoadingUI.UpdatePatchProgressUI", progress);
    if (ms_windowPatch && ms_windowPatch->PatchSlider && progress >= 0) ms_windowPatch->PatchSlider->SetValue(progress);
}
