#pragma once
// The screen manager: the stack of full screens (bottom first; the home screen
// ui_menu normally at 0), the open pop-up windows, the screens marked for
// deletion and a story scene's screen hooked as a temporary top. It loads
// screens and windows by name through the resource loader, keeps screens under
// the top loaded with their canvas disabled, broadcasts refresh codes, and each
// frame answers the device back key and draws the touch effect.
//
//   UIManager::LoadUI<CardUI>(UIName::EUI::ui_card, false, [](CardUI* ui) {
//       ui->m_Page = CardUI::ECardUIPageType::ENP_All;
//       UIManager::SetUI(ui);                    // pushes and initialises it
//   });
//   UIManager::LoadWindowUI<WindowCheck>(UIName::EUI::window_check, [](WindowCheck* w) { ...; w->Init(); });
//   UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
//
// Static operations act on `main` and do nothing (false, nothing) without a
// manager. Template arrivals are resource-loader callbacks, at once when the
// template is cached. A load whose template is missing, never arrives or has no
// usable component ends with an error naming it: the spinner is hidden and the
// loading flag cleared, so the back key works again.
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "client/common/Refresh.h"
#include "client/ui/framework/UI.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Template;
}  // namespace engine

class UIManager : public engine::Behaviour {
public:
    static inline engine::Ref<UIManager> main;

    static constexpr const char* m_touchEffectName = "e0002";
    static constexpr const char* m_hintEffectName = "e0020";
    // A template request still unanswered after this much real time is given up.
    static constexpr double kTemplateTimeout = 30.0;

    // --- loading and pushing screens ---
    template <class T = ZyUI::UI>
    static void LoadUI(std::string_view name, bool init, std::function<void(T*)> callback = {}) {
        LoadUICore(name, init, &GetOrAdd<ZyUI::UI, T>, WrapCallback<ZyUI::UI, T>(std::move(callback)));
    }
    template <class T = ZyUI::UI>
    static void LoadUI(UIName::EUI eui, bool init, std::function<void(T*)> callback = {}) {
        LoadUI<T>(UIName::GetUIName(eui), init, std::move(callback));
    }
    static void SetUI(ZyUI::UI* ui);
    void InitLoadedUI(ZyUI::UI* ui, ZyUI::UI* previousTop, IAsyncRequestLoad* request);
    // The start routine of the main scene: the touch and hint effects, then the home screen.
    engine::Routine Init();
    // Ends when the resource loader has no pending loads and no screen is loading.
    static engine::Routine WaitLoading();

    // --- stack queries ---
    ZyUI::UI* TopUI() const;
    static ZyUI::UI* GetTopUI();
    static bool IsTopUI(UIName::EUI eui);
    static bool IsTopUI(std::string_view name);
    // The last screen of the stack, whatever screen is hooked over it.
    static bool IsStackTopUI(UIName::EUI eui);
    static bool IsLastUI(UIName::EUI eui);
    static bool IsParentUI(UIName::EUI eui);
    static bool IsExistUI(UIName::EUI eui);
    static bool IsExistUI(std::string_view name);
    template <class T>
    static T* GetUI(UIName::EUI eui) {
        return dynamic_cast<T*>(GetUI(UIName::GetUIName(eui)));
    }
    static ZyUI::UI* GetUI(std::string_view name);
    int32_t GetUICount() const { return static_cast<int32_t>(m_UI.size()); }
    int32_t GetWindowUICount() const { return static_cast<int32_t>(m_WindowUI.size()); }
    bool IsNoExistUI() const;
    bool IsInStagePerformanceUI() const;

    // --- changing the stack ---
    static void MoveToTopUI(UIName::EUI eui);
    static void MoveToTopUI(std::string_view name);
    static void BackToUI(UIName::EUI eui);
    void ReSetNowUI();
    bool OnDestroyTopUI(bool keepHome, bool skipCheck);
    void DestroyUI(std::string_view name);
    void DestroyUI(UIName::EUI eui) { DestroyUI(UIName::GetUIName(eui)); }
    static void OnDestroyErrorUI(UIName::EUI eui);
    void OnAllDestroyUI(bool keepHome);
    void SetUIPreDeleteUI(std::string_view name);
    void ExecutePreDeleteUI();
    static void CheckMutualExclusion(std::string_view name);
    void SetAllUIPreDelete();
    void SetStageUIPreDelete();
    void SetTourConcertUIPreDelete();
    void SetShowUIPreDelete();
    void SetNewVoiceUIPreDelete();
    void SetCardUIPreDelete();
    static void HookPreemptTopUI(ZyUI::UI* ui);
    static void UnhookPreemptTopUI();

    // --- showing and hiding ---
    void HideAllUI(UIName::EUI except);
    void ShowAllUI();
    void HideTopUI();
    void ShowTopUI();
    static void ShowPreviousUI();
    static void SwitchGameUI(bool show);
    static void LockUIActions();
    static void ReleaseUIActions();
    static void ChangeUIScaler(engine::GameObject* go);

    // --- windows ---
    // False without a callback, without a manager, or while a window of that name is open.
    template <class T = WindowUI>
    static bool LoadWindowUI(std::string_view name, std::function<void(T*)> callback) {
        if (!callback) return false;
        return LoadWindowUICore(name, &GetOrAdd<WindowUI, T>, WrapCallback<WindowUI, T>(std::move(callback)),
                                typeid(T));
    }
    template <class T = WindowUI>
    static bool LoadWindowUI(UIName::EUI eui, std::function<void(T*)> callback) {
        return LoadWindowUI<T>(UIName::GetUIName(eui), std::move(callback));
    }
    static WindowUI* GetWindowUI(std::string_view name);
    static WindowUI* GetWindowUI(UIName::EUI eui) { return GetWindowUI(UIName::GetUIName(eui)); }
    static bool IsExistWindowUI(std::string_view name) { return GetWindowUI(name) != nullptr; }
    static bool IsExistWindowUI(UIName::EUI eui) { return GetWindowUI(eui) != nullptr; }
    static bool IsExistAnyWindowUI();
    // The last entry of the open-window list (possibly destroyed), or nothing.
    static WindowUI* LastWindowUI();
    static void OnDestroyWindowUI(engine::GameObject* window);
    static bool OnAllDestroyWindow();

    // --- broadcast, input and the rest ---
    // Reaches the top screen, every open window (a snapshot: those destroyed during
    // the walk are skipped) and the stacked home screen when it is not the top.
    static void OnRefresh(ERefresh code, IRefreshData* data);
    engine::GameObject* HintEffect() const { return m_hintEffect.get(); }
    void SetAutoDestruction(engine::GameObject* effect);
    void DumpUI() const;
    static void QuitOK(const std::any& ignored);

    // --- fields ---
    engine::Ref<engine::GameObject> m_touchEffect;
    engine::Ref<engine::GameObject> m_effectLayer;
    engine::Ref<engine::GameObject> m_hintEffect;
    float m_touchCooldown = 0;
    bool IsLoading = false;
    std::vector<engine::Ref<ZyUI::UI>> m_UI;
    std::vector<engine::Ref<WindowUI>> m_WindowUI;
    std::vector<std::string> m_PreDeleteUI;
    std::vector<int32_t> m_WindowClearList;
    engine::Ref<ZyUI::UI> m_PreemptTopUI;
    static inline float ms_BackKeyTime = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using ScreenGetter = ZyUI::UI* (*)(engine::GameObject*);
    using WindowGetter = WindowUI* (*)(engine::GameObject*);
    struct PendingLoad {
        std::string name;
        bool window = false;
        bool arrived = false;
        bool abandoned = false;
        double since = 0;
    };

    template <class B, class T>
    static B* GetOrAdd(engine::GameObject* go);
    template <class B, class T>
    static std::function<void(B*)> WrapCallback(std::function<void(T*)> cb) {
        if (!cb) return {};
        return [cb = std::move(cb)](B* b) { cb(static_cast<T*>(b)); };
    }
    static void LoadUICore(std::string_view name, bool init, ScreenGetter get, std::function<void(ZyUI::UI*)> callback);
    static bool LoadWindowUICore(std::string_view name, WindowGetter get, std::function<void(WindowUI*)> callback,
                                 const std::type_info& type);
    using TemplateArrival = std::function<void(UIManager&, const std::shared_ptr<PendingLoad>&,
                                               const std::shared_ptr<engine::Template>&)>;
    // Asks the resource loader for the template `name`; `arrive` runs with it unless the
    // manager is gone or the load was abandoned meanwhile (WatchPending ends a load whose
    // answer never comes). False, the load failed, when there is no resource loader.
    bool RequestTemplate(std::string_view name, bool window, TemplateArrival arrive);
    void OnScreenTemplate(const std::shared_ptr<PendingLoad>& load, const std::shared_ptr<engine::Template>& tpl,
                          bool init, ScreenGetter get, const std::function<void(ZyUI::UI*)>& callback);
    void OnWindowTemplate(const std::shared_ptr<PendingLoad>& load, const std::shared_ptr<engine::Template>& tpl,
                          WindowGetter get, const std::function<void(WindowUI*)>& callback, const std::type_info& type);
    void WatchPending();
    void FailLoad(PendingLoad& load, std::string_view why);
    // The copy of an arrived template, named as the load, or null: a missing template or
    // a failed copy fails the load; one `opened` meanwhile only ends the spinner.
    engine::GameObject* CopyTemplate(PendingLoad& load, const std::shared_ptr<engine::Template>& tpl,
                                     bool (*opened)(std::string_view name));
    // A copy without its UI component: logged with `label` and destroyed; the load ends.
    void RefuseCopy(engine::GameObject* go, const std::string& label);
    void UpdateTouchEffect();
    void UpdateBackKey();
    ZyUI::UI* HomeUI() const;
    void MoveToTop(std::string_view name, bool byName);
    void PreDeleteGroup(std::initializer_list<UIName::EUI> names);
    static void SetCanvas(ZyUI::UI* ui, int sortingOrder, bool enabled);

    std::shared_ptr<engine::Template> m_touchEffectTemplate;
    std::vector<std::shared_ptr<PendingLoad>> m_PendingLoads;
    // Window snapshots of the broadcasts under way (a window may broadcast from its own Refresh).
    std::deque<std::vector<engine::Ref<WindowUI>>> m_RefreshSnapshots;
    size_t m_RefreshDepth = 0;
};

template <class B, class T>
B* UIManager::GetOrAdd(engine::GameObject* go) {
    if (T* c = go->GetComponent<T>()) return c;
    if constexpr (std::is_abstract_v<T> || std::is_same_v<T, B>) {
        return nullptr;  // the base classes are not what a template should lack
    } else {
        return go->AddComponent<T>();
    }
}

namespace ZyUI {
using ::UIManager;
}  // namespace ZyUI
