/*
 * Keeps two independent waiting spinners, one for loading and one for connecting, each with at
 * most one window that survives scene loads. The public functions work through a shared Spinner
 * type, whose LoadPage creates or reuses the window and whose Close destroys it. isShow holds what
 * callers last asked for, while window is the object itself, so the two can differ when a template
 * fails to load.
 */
#include "client/ui/framework/LoadingRoll.h"

#include "client/assets/IResources.h"
#include "client/boot/LoadingUI.h"
#include "client/ui/framework/WindowRoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"

namespace {

// One spinner: its template, object name, whether the page always shows, and its state.
struct Spinner {
    const char* templatePath;
    const char* objectName;
    bool pageAlways;
    engine::Ref<WindowRoll> window;
    bool isShow = false;

    // Hands back the existing window's object when there is one, so repeated shows do not stack
    // spinners. Null means that the template could not be loaded or instantiated, or carried no
    // WindowRoll.
    engine::GameObject* LoadPage() {
        if (WindowRoll* w = window.get()) return w->gameObject();
        auto tpl = IResources::Load<engine::Template>(templatePath);
        engine::GameObject* go = tpl ? tpl->Instantiate(nullptr, objectName) : nullptr;
        if (!go) return nullptr;
        go->SetName(objectName);
        auto* roll = go->GetComponent<WindowRoll>();
        if (!roll) {
            engine::Debug::LogError(engine::Format("{0}: the template {1} has no WindowRoll", objectName, templatePath));
            engine::DestroyImmediate(go);
            return nullptr;
        }
        engine::DontDestroyOnLoad(go);
        window = roll;
        // Without pageAlways the page is held back while the loading screen is up: the window
        // object exists then, but ShowPage is not called for it here.
        if (pageAlways || !LoadingUI::IsShow()) roll->ShowPage();
        return go;
    }
    void Show(bool show) {
        isShow = show;
        if (show) LoadPage();
        else Close();
    }
    // A call while the spinner is up keeps the window and passes it the new closing time. The
    // window is tested again because LoadPage may have failed.
    void ShowFor(float closeAfterSeconds) {
        isShow = true;
        LoadPage();
        if (WindowRoll* w = window.get()) w->CloseWaitLoading(closeAfterSeconds);
    }
    void Close() {
        isShow = false;
        if (WindowRoll* w = window.get()) engine::Destroy(w->gameObject());
        // The reference is dropped at once, so a show right after a close creates a new object
        // rather than reusing the one being destroyed.
        window.reset();
    }
};

// The spinner is built on the first call, so it is ready however early another file's static
// initialisation asks for it.
Spinner& Loading() {
    static Spinner s{"Prefab/window_roll", "window_roll", false, {}, false};
    return s;
}
Spinner& Connecting() {
    static Spinner s{"UI/window_roll", "connecting_roll", true, {}, false};
    return s;
}

}  // namespace

bool LoadingRoll::IsShow() { return Loading().isShow; }
engine::GameObject* LoadingRoll::_LoadPage(const std::string& downloadText, float sliderValue) {
    ZY_HOTFIX_SR("LoadingRoll._LoadPage", downloadText, sliderValue);
    return Loading().LoadPage();
}
void LoadingRoll::ShowWaitLoading(bool bShow) {
    ZY_HOTFIX_S("LoadingRoll.ShowWaitLoading", bShow);
    Loading().Show(bShow);
}
void LoadingRoll::ShowWaitLoading(float closeAfterSeconds) {
    ZY_HOTFIX_S("LoadingRoll.ShowWaitLoading", closeAfterSeconds);
    Loading().ShowFor(closeAfterSeconds);
}
void LoadingRoll::ShowWaitLoading(float showAfterSeconds, float closeAfterSeconds) {
    ZY_HOTFIX_S("LoadingRoll.ShowWaitLoading", showAfterSeconds, closeAfterSeconds);
    // A spinner already asked for is left alone and keeps its closing time, while the overload
    // with a single time passes the window a new one.
    if (Loading().isShow) return;
    Loading().ShowFor(closeAfterSeconds);
}
void LoadingRoll::CloseWaitLoading() {
    ZY_HOTFIX_S("LoadingRoll.CloseWaitLoading");
    Loading().Close();
}
void LoadingRoll::TempClose(bool needTempClose) {
    ZY_HOTFIX_S("LoadingRoll.TempClose", needTempClose);
    if (needTempClose) Loading().Close();
    else if (Loading().isShow) Loading().LoadPage();
}
WindowRoll* LoadingRoll::Window() { return Loading().window.get(); }

bool ConnectingRoll::IsShow() { return Connecting().isShow; }
engine::GameObject* ConnectingRoll::_LoadPage(const std::string& downloadText, float sliderValue) {
    ZY_HOTFIX_SR("ConnectingRoll._LoadPage", downloadText, sliderValue);
    return Connecting().LoadPage();
}
void ConnectingRoll::ShowWaitLoading(bool bShow) {
    ZY_HOTFIX_S("ConnectingRoll.ShowWaitLoading", bShow);
    Connecting().Show(bShow);
}
void ConnectingRoll::ShowWaitLoading(float closeAfterSeconds) {
    ZY_HOTFIX_S("ConnectingRoll.ShowWaitLoading", closeAfterSeconds);
    Connecting().ShowFor(closeAfterSeconds);
}
void ConnectingRoll::ShowWaitLoading(float showAfterSeconds, float closeAfterSeconds) {
    ZY_HOTFIX_S("ConnectingRoll.ShowWaitLoading", showAfterSeconds, closeAfterSeconds);
    if (Connecting().isShow) return;
    Connecting().ShowFor(closeAfterSeconds);
}
void ConnectingRoll::CloseWaitLoading() {
    ZY_HOTFIX_S("ConnectingRoll.CloseWaitLoading");
    Connecting().Close();
}
// Null before the first show, after a close and after a failed load, so callers have to check it.
WindowRoll* ConnectingRoll::Window() { return Connecting().window.get(); }
