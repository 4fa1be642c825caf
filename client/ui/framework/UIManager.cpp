/*
 * Keeps two lists: the stack of full screens, whose last entry (or a hooked scene screen) is the
 * top, and the open windows. A load asks for a template through RequestTemplate; the answer is
 * copied, stacked by SetUI and started by InitLoadedUI, or ended by FailLoad or RefuseCopy.
 * Screens are found by object name, and many are closed by marking that name first and destroying
 * it later. ReSetNowUI wakes the screen that ends up on top. Update watches unanswered loads and
 * drives the touch effect and the back key.
 */
#include "client/ui/framework/UIManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/widgets/effects/ParticleEffects.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"

using engine::Debug;
using engine::Format;
using EUI = UIName::EUI;

namespace {

// __cxa_demangle returns a malloc'd buffer that the caller must free, so the text is copied into
// the string first. When demangling fails the raw type name is used, and freeing the null result
// does nothing.
std::string ClassLabel(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

// A null screen, as a dead stack entry yields, simply does not match, so callers can pass
// entry.get() without testing it.
bool NameIs(const ZyUI::UI* ui, std::string_view name) {
    const engine::GameObject* go = ui ? ui->gameObject() : nullptr;
    return go && go->name() == name;
}

// A hooked top whose screen is off or outside the active scene has no scene any more:
// the hook ends with it, however it went, so the back key reaches the screens again.
void DropStaleHook(engine::Ref<ZyUI::UI>& hook) {
    ZyUI::UI* hooked = hook.get();
    if (!hooked) return;
    const engine::GameObject* go = hooked->gameObject();
    if (go->activeInHierarchy() && go->scene() == engine::SceneManager::GetActiveScene()) return;
    Debug::Log(Format("UIManager: {0} is no longer hooked as the top: its scene is gone", go->name()));
    hook.reset();
}

// IsInStagePerformanceUI looks for these anywhere in the stack, not just at the top, so a stage
// still counts as running while another screen covers it.
constexpr EUI kStagePerformanceScreens[] = {
    EUI::ui_wish_performance, EUI::ui_star_performance, EUI::ui_show_game, EUI::ui_show_end,
    EUI::ui_mainstage_performance, EUI::ui_mainstage_selection, EUI::ui_mainstage_option, EUI::ui_mainstage_random,
    EUI::ui_mainstage_combo, EUI::ui_mainstage_end, EUI::ui_tourconcert_performance, EUI::ui_tourconcert_end,
    EUI::ui_newvoice_cooperation, EUI::ui_newvoice_performance, EUI::ui_newvoice_performance_end,
    EUI::ui_newvoice_room, EUI::ui_newvoice_team,
};

}  // namespace

// --- lifecycle -------------------------------------------------------------------

void UIManager::Awake() {
    // A manager that starts with an empty stack and no hook returns from this at once.
    OnAllDestroyUI(true);
    main = this;
    // Only a root object is marked to survive scene changes; a manager placed under a parent
    // shares that parent's fate.
    if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
    m_effectLayer = UIElement::Find(this, "effect_layer");
    m_PreDeleteUI.reserve(3);
    gameObject()->AddComponent<MessageCenter>();
    // An unknown display density keeps the event system's own threshold.
    if (const float dpi = engine::Screen::dpi(); dpi > 0)
        engine::UISystem::Get().eventSystem().SetPixelDragThreshold(static_cast<int>(std::ceil(dpi / 20.0f)) * 15);
}

void UIManager::OnDestroy() {
    m_PreDeleteUI.clear();
    m_WindowUI.clear();
    m_UI.clear();
    m_PreemptTopUI.reset();
    m_touchEffect.reset();
    m_hintEffect.reset();
    m_touchEffectTemplate.reset();
    m_PendingLoads.clear();
    // A newer manager may have taken over main in its Awake; the older one must not clear that
    // pointer when it goes.
    if (main.get() == this || !main) main.reset();
}

void UIManager::Update() {
    // This runs before the back key is handled, so a key press in the same frame already sees the
    // stack's own top instead of the screen of a scene that has ended. WatchPending also comes
    // earlier, since a load it gives up clears IsLoading, which blocks the key.
    DropStaleHook(m_PreemptTopUI);
    WatchPending();
    UpdateTouchEffect();
    UpdateBackKey();
}

// --- loading ---------------------------------------------------------------------

void UIManager::LoadUICore(std::string_view name, bool init, ScreenGetter get, std::function<void(ZyUI::UI*)> callback) {
    ZY_HOTFIX_S("UIManager.LoadUI", name, init);
    UIManager* m = main.get();
    if (!m) return;
    // A screen that is already stacked is not loaded again: it is brought to the top, and neither
    // init nor callback takes effect. The home screen skips this shortcut and goes through a
    // request; if it is still stacked when the template arrives, CopyTemplate drops the answer.
    if (name != UIName::GetUIName(EUI::ui_menu) && IsExistUI(name)) {
        if (IsTopUI(name)) return;
        MoveToTopUI(name);
        return;
    }
    // The wait display turned on here is turned off in SetUI, CopyTemplate, RefuseCopy or
    // FailLoad, depending on how the load ends. A new way out of the load path has to do the same.
    LoadingRoll::ShowWaitLoading(true);
    if (ILoadAdapter* loader = ResourceLoader::Adapter()) loader->CancelRequestIcon();
    m->RequestTemplate(name, false, [init, get, callback = std::move(callback)](UIManager& manager, const auto& load,
                                                                                const auto& tpl) {
        manager.OnScreenTemplate(load, tpl, init, get, callback);
    });
}

bool UIManager::RequestTemplate(std::string_view name, bool window, TemplateArrival arrive) {
    // The record is shared by the loader's answer and m_PendingLoads. Its flags settle the race
    // between them: arrived stops WatchPending from failing the load, and abandoned makes a late
    // answer do nothing.
    auto load = std::make_shared<PendingLoad>();
    load->name = std::string(name);
    load->window = window;
    load->since = engine::Time::realtimeSinceStartupAsDouble();
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (!loader) {
        FailLoad(*load, "there is no resource loader");
        return false;
    }
    // The answer may come many frames later, when this manager is already destroyed, so the
    // callback holds a Ref and asks it again instead of capturing the bare pointer.
    engine::Ref<UIManager> self(this);
    loader->RequestUI(load->name, [self, load, arrive = std::move(arrive)](std::shared_ptr<engine::Template> tpl) {
        load->arrived = true;
        UIManager* manager = self.get();
        if (!manager || load->abandoned) return;
        arrive(*manager, load, tpl);
    });
    // The loader may answer inside RequestUI itself, in which case arrived is already set and
    // there is nothing left to watch.
    if (!load->arrived) m_PendingLoads.push_back(std::move(load));
    // True means that the request reached the loader, not that a screen or window was made: an
    // immediate answer may already have failed in CopyTemplate.
    return true;
}

void UIManager::OnScreenTemplate(const std::shared_ptr<PendingLoad>& load, const std::shared_ptr<engine::Template>& tpl,
                                 bool init, ScreenGetter get, const std::function<void(ZyUI::UI*)>& callback) {
    engine::GameObject* go = CopyTemplate(*load, tpl, [](std::string_view name) { return IsExistUI(name); });
    if (!go) return;
    // From here the flag holds back the back key and WaitLoading until the screen is initialised
    // or refused. While the template was still on its way, this load had not raised it.
    IsLoading = true;
    ChangeUIScaler(go);
    go->SetName(load->name);
    // The canvas stays off while the screen is filled; InitLoadedUI turns it on after Init has
    // succeeded, so a half-filled or refused screen is not drawn.
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    ZyUI::UI* ui = get(go);
    if (!ui) {
        RefuseCopy(go, load->name);
        return;
    }
    ui->DelegateRefresh = &ZyUI::UI::_BaseRefresh;
    ui->IALoader = ResourceLoader::Adapter();
    if (init) SetUI(ui);
    engine::Ref<ZyUI::UI> made(ui);
    if (callback) callback(ui);
    // Without the initialise flag the caller pushes the screen; one that did not
    // would leave the flag (and with it the back key and WaitLoading) set for good.
    ZyUI::UI* now = made.get();
    const bool stacked = now && std::any_of(m_UI.begin(), m_UI.end(), [now](const auto& e) { return e.get() == now; });
    if (!init && IsLoading && !stacked) {
        Debug::LogWarning(Format("LoadUI {0}: the screen was made but not stacked by its caller", load->name));
        IsLoading = false;
        LoadingRoll::ShowWaitLoading(false);
    }
}

// Pushes a made screen on the stack and starts it. With LoadUICore's init flag this is called for
// the caller; without it the caller's callback is expected to call it. A screen that is already an
// entry is left where it is.
void UIManager::SetUI(ZyUI::UI* ui) {
    ZY_HOTFIX_S("UIManager.SetUI", ui);
    UIManager* m = main.get();
    if (!m || !engine::IsValid(ui)) return;
    for (auto& entry : m->m_UI)
        if (entry.get() == ui) {
            Debug::LogWarning(Format("SetUI: {0} is stacked already", ui->gameObject()->name()));
            return;
        }
    m->IsLoading = true;
    if (engine::Canvas* canvas = ui->GetCanvas()) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        // The order is taken before the push: with two screens stacked the new one gets 3 and is
        // drawn above orders 1 and 2.
        canvas->SetSortingOrder(static_cast<int>(m->m_UI.size()) + 1);
    }
    // This only marks the screens that may not coexist with the new one. They are destroyed in
    // InitLoadedUI after Init has succeeded, so they are still there to return to when the new
    // screen is refused.
    CheckMutualExclusion(ui->gameObject()->name());
    // Read before the push, because afterwards the new screen would be the stack's last entry.
    // While a scene screen is hooked, that one is the previous top and gets its canvas turned off
    // and OnLeaveTop called.
    ZyUI::UI* previousTop = m->TopUI();
    m->m_UI.emplace_back(ui);
    ui->transform()->SetParent(m->transform(), false);
    // The order is fixed: reset the shared batch, let the screen add its assets, then hand the
    // batch over. Without a batch the screen gets null in both OnPreLoad and Init and has to cope
    // with it.
    AsyncRequestAssets* batch = ResourceLoader::DefaultAssetLoader();
    if (batch) batch->Reset(0);
    ui->OnPreLoad(batch);
    if (batch) ResourceLoader::SetLoadRequest(batch);
    m->InitLoadedUI(ui, previousTop, batch);
    LoadingRoll::ShowWaitLoading(false);
}

void UIManager::InitLoadedUI(ZyUI::UI* ui, ZyUI::UI* previousTop, IAsyncRequestLoad* request) {
    ZY_HOTFIX("UIManager.InitLoadedUI", ui, previousTop, request);
    // Init, OnLeaveTop and the pending deletions run code that can destroy either screen, so both
    // are held as Refs and asked again before each later use that depends on them. The name is
    // copied for the same reason.
    engine::Ref<ZyUI::UI> keep(ui);
    engine::Ref<ZyUI::UI> previous(previousTop);
    const std::string name = ui->gameObject()->name();
    // A refusal happens before the previous top is touched: its canvas is still on and it has not
    // been told to leave, so taking the new screen out of the stack is enough and no ReSetNowUI is
    // needed.
    if (!ui->Init(request)) {
        Debug::LogError(Format("InitLoadedUI {0} Error.", name));
        DestroyUI(name);
        IsLoading = false;
        return;
    }
    // Init may succeed and yet have closed its own screen; then there is nothing to show, and the
    // previous top keeps its canvas.
    if (!keep) {
        IsLoading = false;
        return;
    }
    ui->InitLock();
    if (engine::Canvas* canvas = ui->GetCanvas()) canvas->SetEnabled(true);
    if (ZyUI::UI* prev = previous.get()) {
        // The main stage performance stays drawn beneath whatever opens over it. It still gets
        // OnLeaveTop like other screens.
        if (!prev->Equals(EUI::ui_mainstage_performance))
            if (engine::Canvas* canvas = prev->GetCanvas()) canvas->SetEnabled(false);
        prev->OnLeaveTop();
    }
    // Marked screens go only now, after OnLeaveTop, so a previous top that is itself marked still
    // hears that it was covered.
    ExecutePreDeleteUI();
    // The new screen's own name may have been marked earlier, in which case the call above has
    // just destroyed it. The delegate is switched before OnTop, so a broadcast sent from OnTop
    // already reaches the screen.
    if (keep) {
        ui->DelegateRefresh = &ZyUI::UI::Refresh;
        ui->OnTop();
    }
    IsLoading = false;
}

// Loads the two effects one after the other and then asks for the home screen. An effect that is
// already there is skipped, so a second run does not make another copy. A missing loader or effect
// does not stop the home screen from being requested.
engine::Routine UIManager::Init() {
    engine::Ref<UIManager> self(this);
    if (!m_touchEffect) {
        if (ILoadAdapter* loader = ResourceLoader::Adapter()) {
            IAsyncRequestLoad* request = loader->AsyncRequestLoad(false);
            request->AddEffect(m_touchEffectName);
            engine::WaitUntil loaded([request] { return request->IsReady(); });
            co_await loaded;
            // The manager may have been destroyed while the routine was suspended, so its members
            // may be touched only after this test.
            if (!self) co_return;
            if (auto tpl = loader->FetchEffect(m_touchEffectName)) {
                m_touchEffectTemplate = tpl;
                m_touchEffect = tpl->Instantiate(gameObject());
            }
        }
    }
    if (!m_hintEffect) {
        if (ILoadAdapter* loader = ResourceLoader::Adapter()) {
            IAsyncRequestLoad* request = loader->AsyncRequestLoad(false);
            request->AddEffect(m_hintEffectName);
            engine::WaitUntil loaded([request] { return request->IsReady(); });
            co_await loaded;
            if (!self) co_return;
            if (auto tpl = loader->FetchEffect(m_hintEffectName)) {
                engine::GameObject* hint = tpl->Instantiate(gameObject());
                // The hint effect is kept as an inactive copy under the manager, whereas the touch
                // effect also keeps its template because each tap makes a new copy.
                hint->SetActive(false);
                m_hintEffect = hint;
            }
        }
    }
    LoadUI<MainMenu>(EUI::ui_menu, true);
}

engine::Routine UIManager::WaitLoading() {
    co_await engine::WaitUntil([] {
        // Both conditions are needed: the loader can be idle while a screen is still being
        // initialised. A missing loader or manager counts as finished, so a waiter is not left
        // hanging.
        ILoadAdapter* loader = ResourceLoader::Adapter();
        UIManager* m = main.get();
        return (!loader || loader->IsReady()) && (!m || !m->IsLoading);
    });
}

// Template answers that never come: the loader went idle without answering (the
// template is missing, or its batch was reset), or the time-out passed.
void UIManager::WatchPending() {
    if (m_PendingLoads.empty()) return;
    ILoadAdapter* loader = ResourceLoader::Adapter();
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // After an erase the next record slides into slot i, so i advances only when the record stays.
    // Records leave the list here, in the frame after their answer or failure or in the same frame
    // when this loop fails them.
    for (size_t i = 0; i < m_PendingLoads.size();) {
        PendingLoad& load = *m_PendingLoads[i];
        if (!load.arrived && !load.abandoned) {
            if (!loader) FailLoad(load, "the resource loader is gone");
            else if (loader->IsReady()) FailLoad(load, "its template did not arrive");
            else if (now - load.since > kTemplateTimeout) FailLoad(load, "its template did not arrive in time");
        }
        if (load.arrived || load.abandoned) m_PendingLoads.erase(m_PendingLoads.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

engine::GameObject* UIManager::CopyTemplate(PendingLoad& load, const std::shared_ptr<engine::Template>& tpl,
                                            bool (*opened)(std::string_view name)) {
    if (!tpl) {
        FailLoad(load, "its template is missing");
        return nullptr;
    }
    // The check made at the request sees only what was open then. If the same name is requested
    // twice before its template arrives, the first answer makes the copy and the second ends here:
    // the wait display is hidden, and the second callback does not run.
    if (opened(load.name)) {
        LoadingRoll::ShowWaitLoading(false);
        return nullptr;
    }
    engine::GameObject* go = tpl->Instantiate(nullptr, load.name);
    if (!go) FailLoad(load, "its template could not be copied");
    return go;
}

void UIManager::RefuseCopy(engine::GameObject* go, const std::string& label) {
    Debug::LogError(Format("Get UI Component error:{0}", label));
    engine::DestroyImmediate(go);
    IsLoading = false;
    LoadingRoll::ShowWaitLoading(false);
}

void UIManager::FailLoad(PendingLoad& load, std::string_view why) {
    // Set first, so an answer that still comes is ignored by the callback in RequestTemplate and
    // WatchPending removes the record instead of failing it twice.
    load.abandoned = true;
    Debug::LogError(Format("{0} {1}: {2}", load.window ? "LoadWindowUI" : "LoadUI", load.name, why));
    IsLoading = false;
    LoadingRoll::ShowWaitLoading(false);
}

// --- stack queries ----------------------------------------------------------------

ZyUI::UI* UIManager::TopUI() const {
    ZY_HOTFIX_R("UIManager.TopUI");
    // A hooked scene screen hides the whole stack from callers that ask for the top. Without a
    // hook the result is null for an empty stack and also when the last entry was destroyed
    // elsewhere.
    if (ZyUI::UI* hooked = m_PreemptTopUI.get()) return hooked;
    return m_UI.empty() ? nullptr : m_UI.back().get();
}

ZyUI::UI* UIManager::GetTopUI() {
    ZY_HOTFIX_SR("UIManager.GetTopUI");
    return main ? main->TopUI() : nullptr;
}

bool UIManager::IsTopUI(UIName::EUI eui) { return IsTopUI(UIName::GetUIName(eui)); }

bool UIManager::IsTopUI(std::string_view name) {
    ZY_HOTFIX_SR("UIManager.IsTopUI", name);
    return NameIs(GetTopUI(), name);
}

// Unlike IsTopUI this ignores the hook and looks at the stack alone, so the two can differ while a
// story scene's screen is hooked.
bool UIManager::IsStackTopUI(UIName::EUI eui) {
    ZY_HOTFIX_SR("UIManager.IsStackTopUI", eui);
    UIManager* m = main.get();
    return m && !m->m_UI.empty() && NameIs(m->m_UI.back().get(), UIName::GetUIName(eui));
}

// Last here means the bottom of the stack, the one reached after closing everything above it.
bool UIManager::IsLastUI(UIName::EUI eui) {
    ZY_HOTFIX_SR("UIManager.IsLastUI", eui);
    UIManager* m = main.get();
    return m && !m->m_UI.empty() && NameIs(m->m_UI.front().get(), UIName::GetUIName(eui));
}

bool UIManager::IsParentUI(UIName::EUI eui) {
    ZY_HOTFIX_SR("UIManager.IsParentUI", eui);
    UIManager* m = main.get();
    return m && m->m_UI.size() >= 2 && NameIs(m->m_UI[m->m_UI.size() - 2].get(), UIName::GetUIName(eui));
}

bool UIManager::IsExistUI(UIName::EUI eui) { return IsExistUI(UIName::GetUIName(eui)); }

bool UIManager::IsExistUI(std::string_view name) {
    ZY_HOTFIX_SR("UIManager.IsExistUI", name);
    return GetUI(name) != nullptr;
}

// Searches the stack only: a hooked screen that was not stacked is not found, and so does not
// count as existing for IsExistUI. Dead entries are passed over and an empty name finds nothing.
ZyUI::UI* UIManager::GetUI(std::string_view name) {
    ZY_HOTFIX_SR("UIManager.GetUI", name);
    UIManager* m = main.get();
    if (!m || name.empty()) return nullptr;
    for (auto& entry : m->m_UI)
        if (ZyUI::UI* ui = entry.get(); NameIs(ui, name)) return ui;
    return nullptr;
}

bool UIManager::IsNoExistUI() const {
    ZY_HOTFIX_R("UIManager.IsNoExistUI");
    return m_UI.empty() && !m_PreemptTopUI;
}

// Answers yes for the whole of the scene named DialogScene, whatever is stacked, and otherwise
// when a listed performance screen is in the stack.
bool UIManager::IsInStagePerformanceUI() const {
    ZY_HOTFIX_R("UIManager.IsInStagePerformanceUI");
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene(); scene && scene->name() == "DialogScene")
        return true;
    for (auto& entry : m_UI) {
        const ZyUI::UI* ui = entry.get();
        if (!ui) continue;
        for (EUI eui : kStagePerformanceScreens)
            if (ui->Equals(eui)) return true;
    }
    return false;
}

ZyUI::UI* UIManager::HomeUI() const {
    // The home screen is normally the first entry, but MoveToTop can carry it to the end, so the
    // rest of the stack is searched when it is not in front.
    if (!m_UI.empty())
        if (ZyUI::UI* first = m_UI.front().get(); first && first->Equals(EUI::ui_menu)) return first;
    for (auto& entry : m_UI)
        if (ZyUI::UI* ui = entry.get(); ui && ui->Equals(EUI::ui_menu)) return ui;
    return nullptr;
}

// --- changing the stack --------------------------------------------------------------

void UIManager::SetCanvas(ZyUI::UI* ui, int sortingOrder, bool enabled) {
    if (engine::Canvas* canvas = ui->GetCanvas()) {
        canvas->SetSortingOrder(sortingOrder);
        canvas->SetEnabled(enabled);
    }
}

void UIManager::MoveToTopUI(UIName::EUI eui) {
    ZY_HOTFIX_S("UIManager.MoveToTopUI", eui);
    if (UIManager* m = main.get()) m->MoveToTop(UIName::GetUIName(eui), false);
}

void UIManager::MoveToTopUI(std::string_view name) {
    ZY_HOTFIX_S("UIManager.MoveToTopUI", name);
    if (UIManager* m = main.get()) m->MoveToTop(name, true);
}

// Reorders the stack without closing anything. The two public forms differ: the one taking a
// member stops after SetMenuState, while the one taking a string, which LoadUICore uses, also
// reads the screen's data again and tells the former last screen that it was covered.
void UIManager::MoveToTop(std::string_view name, bool byName) {
    engine::Ref<ZyUI::UI> target;
    for (auto& entry : m_UI)
        if (NameIs(entry.get(), name)) {
            target = entry;
            break;
        }
    if (!target) return;
    // The target was found, so the stack has at least one entry to take.
    engine::Ref<ZyUI::UI> lastBefore = m_UI.back();
    const size_t oldSize = m_UI.size();
    std::vector<engine::Ref<ZyUI::UI>> stack;
    stack.reserve(oldSize);
    for (size_t i = 0; i < oldSize; ++i) {
        ZyUI::UI* ui = m_UI[i].get();
        if (!ui || ui == target.get()) continue;
        // The others keep the order of their old slot, and the target goes above them. With A, B
        // and C stacked, moving A gives B order 2, C order 3 and A order 4. Dead entries are
        // dropped on the way.
        SetCanvas(ui, static_cast<int>(i) + 1, false);
        stack.push_back(m_UI[i]);
    }
    SetCanvas(target.get(), static_cast<int>(oldSize) + 1, true);
    stack.push_back(target);
    m_UI = std::move(stack);
    target->SetMenuState();
    if (!byName || !target) return;
    target->UpdateData();
    if (ZyUI::UI* last = lastBefore.get(); last && last != target.get()) last->OnLeaveTop();
}

// Closes what lies above a stacked screen and makes that screen current. With home, A, B and C
// stacked, going back to A leaves home at order 1 with its canvas off, marks B and C, and puts A
// at order 2. Does nothing when the screen is not stacked.
void UIManager::BackToUI(UIName::EUI eui) {
    ZY_HOTFIX_S("UIManager.BackToUI", eui);
    UIManager* m = main.get();
    if (!m || !IsExistUI(eui)) return;
    std::vector<engine::Ref<ZyUI::UI>> stack;
    stack.reserve(m->m_UI.size());
    engine::Ref<ZyUI::UI> target;
    for (auto& entry : m->m_UI) {
        ZyUI::UI* ui = entry.get();
        if (!ui) continue;
        if (!target) {
            if (ui->Equals(eui)) {
                target = entry;
                continue;
            }
            SetCanvas(ui, static_cast<int>(stack.size()) + 1, false);
            stack.push_back(entry);
        } else {
            m->SetUIPreDeleteUI(ui->gameObject()->name());
        }
    }
    // DestroyUI looks names up in m_UI, so the marks must be carried out while m_UI is still the
    // old list. Replacing it first would drop the entries without destroying their objects.
    m->ExecutePreDeleteUI();
    // Earlier marks may have taken screens below the target too.
    std::erase_if(stack, [](const engine::Ref<ZyUI::UI>& r) { return !r; });
    // An earlier mark may have named the target itself. Then the highest screen left below it
    // becomes the current one.
    if (!target) {
        m->m_UI = std::move(stack);
        m->ReSetNowUI();
        return;
    }
    SetCanvas(target.get(), static_cast<int>(stack.size()) + 1, true);
    stack.push_back(target);
    m->m_UI = std::move(stack);
    m->ReSetNowUI();
}

// Brings the top screen back to life after the stack has changed: locks first, then the data shown
// on return, the persistent frame, and OnTop last. Each step is screen code that may destroy the
// screen, hence the repeated tests. Refresh is called directly here, not through the refresh
// delegate.
void UIManager::ReSetNowUI() {
    ZY_HOTFIX("UIManager.ReSetNowUI");
    ZyUI::UI* top = TopUI();
    if (!top) return;
    engine::Ref<ZyUI::UI> alive(top);
    if (engine::Canvas* canvas = top->GetCanvas()) canvas->SetEnabled(true);
    top->Refresh(ERefresh::eER_UpdateLock, nullptr);
    if (!alive) return;
    top->UpdateLock();
    if (!alive) return;
    top->Refresh(ERefresh::eER_BackRefresh, nullptr);
    if (!alive) return;
    top->SetMenuState();
    if (!alive) return;
    top->OnTop();
}

bool UIManager::OnDestroyTopUI(bool keepHome, bool skipCheck) {
    ZY_HOTFIX_R("UIManager.OnDestroyTopUI", keepHome, skipCheck);
    if (m_UI.empty() && !m_PreemptTopUI) return false;
    ZyUI::UI* top = TopUI();
    // A null top rules out a live hook, and the test above has then shown that the stack is not
    // empty, so there is an entry to pop.
    if (!top) {
        // The last entry was destroyed elsewhere: drop it and make the new top current.
        m_UI.pop_back();
        ReSetNowUI();
        return true;
    }
    if (!skipCheck && !top->CheckIsBack()) return false;
    // When the home screen is to be kept, it is refreshed as the current top instead of closed,
    // and the caller still gets true.
    if (keepHome && top->Equals(EUI::ui_menu)) {
        ReSetNowUI();
        return true;
    }
    if (m_PreemptTopUI) {
        // A story scene's screen is hooked: the scene leaves through its own back handling.
        Debug::LogWarning(Format("OnDestroyTopUI: {0} is hooked as the top; nothing is closed", top->gameObject()->name()));
        return false;
    }
    // With the hook ruled out, the top is the stack's last entry, so the object destroyed and the
    // entry popped belong together.
    engine::Destroy(top->gameObject());
    m_UI.pop_back();
    ReSetNowUI();
    return true;
}

// Takes the first live screen of that name, counted from the bottom, out of the stack. The screen
// that is then on top is not told; a caller that uncovers one has to run ReSetNowUI, as BackToUI
// does after its deletions.
void UIManager::DestroyUI(std::string_view name) {
    ZY_HOTFIX("UIManager.DestroyUI", name);
    for (size_t i = 0; i < m_UI.size(); ++i)
        if (ZyUI::UI* ui = m_UI[i].get(); NameIs(ui, name)) {
            engine::Destroy(ui->gameObject());
            m_UI.erase(m_UI.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void UIManager::OnDestroyErrorUI(UIName::EUI eui) {
    ZY_HOTFIX_S("UIManager.OnDestroyErrorUI", eui);
    Debug::LogError(Format("OnDestroy ErrorUI = {0}", UIName::GetUIName(eui)));
    if (UIManager* m = main.get()) m->DestroyUI(eui);
}

void UIManager::OnAllDestroyUI(bool keepHome) {
    ZY_HOTFIX("UIManager.OnAllDestroyUI", keepHome);
    if (m_UI.empty() && !m_PreemptTopUI) return;
    // Runs from the end so that an erase does not shift the entries still to be visited. Dead
    // entries are erased too. The hook is left alone, so ReSetNowUI wakes the hooked screen if
    // there is one.
    for (size_t i = m_UI.size(); i-- > 0;) {
        ZyUI::UI* ui = m_UI[i].get();
        if (ui && keepHome && ui->Equals(EUI::ui_menu)) continue;
        if (ui) engine::Destroy(ui->gameObject());
        m_UI.erase(m_UI.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ReSetNowUI();
}

void UIManager::SetUIPreDeleteUI(std::string_view name) {
    ZY_HOTFIX("UIManager.SetUIPreDeleteUI", name);
    // A screen can be marked by its group and by mutual exclusion alike, so a name is kept once.
    if (std::find(m_PreDeleteUI.begin(), m_PreDeleteUI.end(), name) == m_PreDeleteUI.end())
        m_PreDeleteUI.emplace_back(name);
}

void UIManager::ExecutePreDeleteUI() {
    ZY_HOTFIX("UIManager.ExecutePreDeleteUI");
    if (m_PreDeleteUI.empty()) return;
    // Marks are names, not objects: each takes whichever screen carries the name at this moment,
    // and a name that is no longer stacked does nothing. A mark therefore stays in force until
    // this runs, in InitLoadedUI or BackToUI.
    for (const std::string& name : m_PreDeleteUI) DestroyUI(name);
    m_PreDeleteUI.clear();
}

void UIManager::CheckMutualExclusion(std::string_view name) {
    ZY_HOTFIX_S("UIManager.CheckMutualExclusion", name);
    UIManager* m = main.get();
    if (!m) return;
    for (const std::string& marked : UIName::GetMutualExclusion(name)) m->SetUIPreDeleteUI(marked);
}

void UIManager::PreDeleteGroup(std::initializer_list<UIName::EUI> names) {
    // Marks only the members that are stacked now and destroys none. The group helpers below rely
    // on this: called before the next screen is opened, they let it initialise first and clear the
    // old ones away afterwards.
    for (EUI eui : names)
        if (IsExistUI(eui)) SetUIPreDeleteUI(UIName::GetUIName(eui));
}

void UIManager::SetAllUIPreDelete() {
    ZY_HOTFIX("UIManager.SetAllUIPreDelete");
    for (auto& entry : m_UI)
        if (ZyUI::UI* ui = entry.get(); ui && !ui->Equals(EUI::ui_menu)) SetUIPreDeleteUI(ui->gameObject()->name());
}

void UIManager::SetStageUIPreDelete() {
    ZY_HOTFIX("UIManager.SetStageUIPreDelete");
    PreDeleteGroup({EUI::ui_cooperation, EUI::ui_mainstage, EUI::ui_mainstage_performance, EUI::ui_mainstage_selection,
                    EUI::ui_mainstage_option, EUI::ui_mainstage_random, EUI::ui_mainstage_combo, EUI::ui_mainstage_end});
}

void UIManager::SetTourConcertUIPreDelete() {
    ZY_HOTFIX("UIManager.SetTourConcertUIPreDelete");
    PreDeleteGroup({EUI::ui_tourconcert_team, EUI::ui_tourconcert_performance, EUI::ui_tourconcert_end});
}

void UIManager::SetShowUIPreDelete() {
    ZY_HOTFIX("UIManager.SetShowUIPreDelete");
    PreDeleteGroup({EUI::ui_show_game, EUI::ui_show_team, EUI::ui_show_end});
}

void UIManager::SetNewVoiceUIPreDelete() {
    ZY_HOTFIX("UIManager.SetNewVoiceUIPreDelete");
    PreDeleteGroup({EUI::ui_newvoice_cooperation, EUI::ui_newvoice_performance, EUI::ui_newvoice_performance_end,
                    EUI::ui_newvoice_room, EUI::ui_newvoice_team});
}

void UIManager::SetCardUIPreDelete() {
    ZY_HOTFIX("UIManager.SetCardUIPreDelete");
    PreDeleteGroup({EUI::ui_card, EUI::ui_card_detail, EUI::ui_card_event});
}

void UIManager::HookPreemptTopUI(ZyUI::UI* ui) {
    ZY_HOTFIX_S("UIManager.HookPreemptTopUI", ui);
    UIManager* m = main.get();
    if (!m || !engine::IsValid(ui)) return;
    // The hooked screen stays outside m_UI, so it is neither reparented nor given a sorting order,
    // and OnDestroyTopUI refuses to close it. As it need not have passed through InitLoadedUI, its
    // refresh delegate is switched on here.
    m->m_PreemptTopUI = ui;
    ui->DelegateRefresh = &ZyUI::UI::Refresh;
}

void UIManager::UnhookPreemptTopUI() {
    ZY_HOTFIX_S("UIManager.UnhookPreemptTopUI");
    if (UIManager* m = main.get()) m->m_PreemptTopUI.reset();
}

// --- showing and hiding -------------------------------------------------------------

void UIManager::HideAllUI(UIName::EUI except) {
    ZY_HOTFIX("UIManager.HideAllUI", except);
    for (auto& entry : m_UI)
        if (ZyUI::UI* ui = entry.get(); ui && !ui->Equals(except))
            if (engine::Canvas* canvas = ui->GetCanvas()) canvas->SetEnabled(false);
}

void UIManager::ShowAllUI() {
    ZY_HOTFIX("UIManager.ShowAllUI");
    // Covered screens get their canvas back too, including those that InitLoadedUI had turned off;
    // the sorting order decides which is seen in front.
    for (auto& entry : m_UI)
        if (ZyUI::UI* ui = entry.get())
            if (engine::Canvas* canvas = ui->GetCanvas()) canvas->SetEnabled(true);
}

void UIManager::HideTopUI() {
    ZY_HOTFIX("UIManager.HideTopUI");
    if (m_UI.empty()) return;
    // The home screen and the main stage performance keep their canvas. Home's menu is hidden
    // through TempHideMenu whichever screen is on top, and ShowTopUI undoes both steps.
    if (ZyUI::UI* top = TopUI(); top && !top->Equals(EUI::ui_menu) && !top->Equals(EUI::ui_mainstage_performance))
        if (engine::Canvas* canvas = top->GetCanvas(); canvas && canvas->enabled()) canvas->SetEnabled(false);
    if (auto* home = dynamic_cast<MainMenu*>(HomeUI())) home->TempHideMenu();
}

void UIManager::ShowTopUI() {
    ZY_HOTFIX("UIManager.ShowTopUI");
    if (m_UI.empty()) return;
    if (ZyUI::UI* top = TopUI(); top && !top->Equals(EUI::ui_menu))
        if (engine::Canvas* canvas = top->GetCanvas(); canvas && !canvas->enabled()) canvas->SetEnabled(true);
    if (auto* home = dynamic_cast<MainMenu*>(HomeUI())) home->ResumeHideMenu();
}

void UIManager::ShowPreviousUI() {
    ZY_HOTFIX_S("UIManager.ShowPreviousUI");
    UIManager* m = main.get();
    if (!m || m->m_UI.size() < 2) return;
    // Draws the screen below the top again without changing the order, so it appears behind the
    // top.
    if (ZyUI::UI* ui = m->m_UI[m->m_UI.size() - 2].get())
        if (engine::Canvas* canvas = ui->GetCanvas()) canvas->SetEnabled(true);
}

void UIManager::SwitchGameUI(bool show) {
    ZY_HOTFIX_S("UIManager.SwitchGameUI", show);
    if (ZyUI::UI* top = GetTopUI())
        if (engine::Canvas* canvas = top->GetCanvas()) canvas->SetEnabled(show);
}

void UIManager::LockUIActions() {
    ZY_HOTFIX_S("UIManager.LockUIActions");
    UIManager* m = main.get();
    if (!m) return;
    // The walk uses a copy because LockUIActions is screen code: if it opened or closed a screen,
    // a walk over m_UI itself would lose its place.
    const std::vector<engine::Ref<ZyUI::UI>> stack = m->m_UI;
    for (auto& entry : stack)
        if (ZyUI::UI* ui = entry.get()) ui->LockUIActions();
}

void UIManager::ReleaseUIActions() {
    ZY_HOTFIX_S("UIManager.ReleaseUIActions");
    UIManager* m = main.get();
    if (!m) return;
    const std::vector<engine::Ref<ZyUI::UI>> stack = m->m_UI;
    for (auto& entry : stack)
        if (ZyUI::UI* ui = entry.get()) ui->ReleaseUIActions();
}

void UIManager::ChangeUIScaler(engine::GameObject* go) {
    ZY_HOTFIX_S("UIManager.ChangeUIScaler", go);
    auto* scaler = go ? go->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler) return;
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    const engine::Vector2 reference = scaler->referenceResolution();
    // A reference size without a positive width and height gives no ratio to compare, so the
    // scaler keeps the match value it has.
    if (reference.x <= 0 || reference.y <= 0) return;
    const float wide = static_cast<float>(engine::Screen::width()) / reference.x;
    const float high = static_cast<float>(engine::Screen::height()) / reference.y;
    // A match of 1 scales by height and 0 by width, so the smaller ratio wins and the whole
    // reference area fits. With a reference of 1000 by 2000 on a 1000 by 1500 display the ratios
    // are 1.0 and 0.75: height is matched, and the layout takes 750 by 1500.
    scaler->SetMatchWidthOrHeight(wide > high ? 1.0f : 0.0f);
}

// --- windows -------------------------------------------------------------------------

bool UIManager::LoadWindowUICore(std::string_view name, WindowGetter get, std::function<void(WindowUI*)> callback,
                                 const std::type_info& type) {
    ZY_HOTFIX_SR("UIManager.LoadWindowUI", name);
    UIManager* m = main.get();
    // Unlike a screen, a window that is already open is not raised: the request returns false. A
    // callback is required.
    if (!m || !callback || GetWindowUI(name)) return false;
    LoadingRoll::ShowWaitLoading(true);
    // Capturing type by reference is sound although the answer may come later, because type_info
    // objects live until the program ends.
    return m->RequestTemplate(name, true, [get, callback = std::move(callback), &type](UIManager& manager,
                                                                                      const auto& load, const auto& tpl) {
        manager.OnWindowTemplate(load, tpl, get, callback, type);
    });
}

void UIManager::OnWindowTemplate(const std::shared_ptr<PendingLoad>& load, const std::shared_ptr<engine::Template>& tpl,
                                 WindowGetter get, const std::function<void(WindowUI*)>& callback,
                                 const std::type_info& type) {
    // Named before its components wake: the window's lock gate matches rows by its name.
    engine::GameObject* go =
        CopyTemplate(*load, tpl, [](std::string_view name) { return GetWindowUI(name) != nullptr; });
    if (!go) return;
    go->SetName(load->name);
    ChangeUIScaler(go);
    WindowUI* window = get(go);
    if (!window) {
        RefuseCopy(go, ClassLabel(type));
        return;
    }
    engine::Ref<WindowUI> alive(window);
    window->IALoader = ResourceLoader::Adapter();
    // Listed before its set-up steps run, so lookups and broadcasts made during them already find
    // the window.
    m_WindowUI.push_back(alive);
    AsyncRequestAssets* batch = ResourceLoader::GetWindowUIRequest();
    if (batch) batch->Reset(0);
    window->OnPreLoad(batch);
    if (batch) ResourceLoader::SetLoadRequest(batch);
    window->TweenerRun();
    window->ActiveNovice();
    window->ActiveLock();
    // The caller gets the window last, after the batch has been handed over and the tutorial and
    // lock steps have run, and not at all if one of those steps destroyed it.
    if (alive) callback(window);
    IsLoading = false;
    LoadingRoll::ShowWaitLoading(false);
}

// A lookup that also tidies up: dead entries met before the match are removed from the list. Code
// that is walking m_WindowUI must therefore not call this on the way.
WindowUI* UIManager::GetWindowUI(std::string_view name) {
    ZY_HOTFIX_SR("UIManager.GetWindowUI", name);
    UIManager* m = main.get();
    if (!m) return nullptr;
    m->m_WindowClearList.clear();
    WindowUI* found = nullptr;
    for (size_t i = 0; i < m->m_WindowUI.size(); ++i) {
        WindowUI* w = m->m_WindowUI[i].get();
        if (!w) {
            m->m_WindowClearList.push_back(static_cast<int32_t>(i));
            continue;
        }
        if (w->gameObject()->name() == name) {
            found = w;
            break;
        }
    }
    // Erasing from the highest index down keeps the smaller ones valid: with entries 0 and 2 dead,
    // 2 goes first and 0 still points at the right entry.
    for (size_t k = m->m_WindowClearList.size(); k-- > 0;)
        m->m_WindowUI.erase(m->m_WindowUI.begin() + m->m_WindowClearList[k]);
    m->m_WindowClearList.clear();
    return found;
}

bool UIManager::IsExistAnyWindowUI() {
    ZY_HOTFIX_SR("UIManager.IsExistAnyWindowUI");
    return main && !main->m_WindowUI.empty();
}

WindowUI* UIManager::LastWindowUI() {
    ZY_HOTFIX_SR("UIManager.LastWindowUI");
    UIManager* m = main.get();
    return m && !m->m_WindowUI.empty() ? m->m_WindowUI.back().get() : nullptr;
}

void UIManager::OnDestroyWindowUI(engine::GameObject* window) {
    ZY_HOTFIX_S("UIManager.OnDestroyWindowUI", window);
    if (!engine::IsValid(window)) return;
    if (UIManager* m = main.get()) {
        for (size_t i = 0; i < m->m_WindowUI.size(); ++i) {
            WindowUI* w = m->m_WindowUI[i].get();
            // Matching by name is enough because a second window of the same name is refused both
            // at the request and when its template arrives. An object that is not listed is still
            // destroyed below.
            if (w && w->gameObject()->name() == window->name()) {
                m->m_WindowUI.erase(m->m_WindowUI.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    engine::Destroy(window);
}

bool UIManager::OnAllDestroyWindow() {
    ZY_HOTFIX_SR("UIManager.OnAllDestroyWindow");
    UIManager* m = main.get();
    if (!m) return false;
    // OnDestroyWindowUI erases from m_WindowUI, so the loop needs its own copy of the list.
    const std::vector<engine::Ref<WindowUI>> open = m->m_WindowUI;
    bool any = false;
    for (auto& entry : open)
        if (WindowUI* w = entry.get()) {
            OnDestroyWindowUI(w->gameObject());
            any = true;
        }
    return any;
}

// --- broadcast -----------------------------------------------------------------------

void UIManager::OnRefresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX_S("UIManager.OnRefresh", code, data);
    UIManager* m = main.get();
    if (!m || (m->m_UI.empty() && !m->m_PreemptTopUI)) return;
    // These two codes also ask for a fresh look at the locks, which happens after Refresh and only
    // if the screen has survived it.
    const bool locks = code == ERefresh::eER_UpdateLock || code == ERefresh::eER_BackRefresh;
    ZyUI::UI* top = m->TopUI();
    if (top) {
        engine::Ref<ZyUI::UI> alive(top);
        top->InvokeRefresh(code, data);
        if (locks && alive) top->UpdateLock();
    }
    // A snapshot: a window that closes or opens others from its Refresh changes
    // what later broadcasts reach, not this one; a window destroyed meanwhile is skipped.
    if (m->m_RefreshDepth == m->m_RefreshSnapshots.size()) m->m_RefreshSnapshots.emplace_back();
    // Each nesting level has its own list: a broadcast sent from a window's Refresh fills list 1
    // while list 0 is still being walked. The reference is held across such calls, so
    // m_RefreshSnapshots must keep its elements in place when it grows. The lists are emptied, not
    // freed, for reuse.
    std::vector<engine::Ref<WindowUI>>& windows = m->m_RefreshSnapshots[m->m_RefreshDepth++];
    windows.assign(m->m_WindowUI.begin(), m->m_WindowUI.end());
    for (auto& entry : windows)
        if (WindowUI* w = entry.get()) w->Refresh(code, data);
    windows.clear();
    --m->m_RefreshDepth;
    // Home is looked up only now, since a Refresh above may have closed it. It hears the broadcast
    // even when covered, but not twice when it is itself the top.
    if (ZyUI::UI* home = m->HomeUI(); home && home != top) {
        engine::Ref<ZyUI::UI> alive(home);
        home->InvokeRefresh(code, data);
        if (locks && alive) home->UpdateLock();
    }
}

// --- per frame -----------------------------------------------------------------------

void UIManager::UpdateTouchEffect() {
    if (!m_touchEffect) return;
    // While the time is positive, frames just count it down and taps draw nothing. At 0.04 s a
    // frame, 0.15 runs 0.11, 0.07, 0.03, -0.01, and the fifth frame looks at taps again.
    if (m_touchCooldown > 0) {
        m_touchCooldown -= engine::Time::deltaTime();
        return;
    }
    if (!engine::Input::GetMouseButtonDown(0) || !m_touchEffectTemplate) return;
    engine::GameObject* copy = m_touchEffectTemplate->Instantiate();
    if (!copy) return;
    // Attached before the early return below, so a copy that gets no layer carries the component
    // too.
    SetAutoDestruction(copy);
    if (!m_effectLayer || !TopUI()) return;
    copy->transform()->SetParent(m_effectLayer->transform(), true);
    const engine::Vector2 pointer = engine::Input::mousePosition();
    engine::Transform* t = copy->transform();
    // The tap is added to the position the copy came with, which keeps an offset built into the
    // template. A copy at the origin tapped at (200, 300) ends at (200, 303).
    t->SetPosition(t->position() + engine::Vector3(pointer.x, pointer.y + 3, 0));
    // Reparenting with world values kept can change the local scale to offset the layer's own;
    // this makes the effect follow the layer's scale again.
    t->SetLocalScale(engine::Vector3::one());
    m_touchCooldown = 0.15f;
}

// One press goes to one receiver, tried in this order: the last window, a running tutorial, the
// four story back handlers, the top screen, and the quit question when none of them is there.
void UIManager::UpdateBackKey() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    if (engine::GameObject::Find("window_loading") || engine::GameObject::Find("window_roll") ||
        engine::GameObject::Find("ui_wifi") || IsLoading || engine::GameObject::Find("window_comment"))
        return;
    const float now = engine::Time::realtimeSinceStartup();
    // Handled presses lie more than half a second apart: after one at 20.0, a press at 20.4 is
    // ignored and one at 20.6 acts. A press turned away above because of loading does not start
    // the interval.
    if (!(now - ms_BackKeyTime > 0.5f)) return;
    ms_BackKeyTime = now;
    const bool tutorial = NoviceTeachingUIService::IsPlaying.Call(false);
    if (WindowUI* last = LastWindowUI()) {
        // The tutorial's own window is not closed by the key even when no tutorial is reported as
        // playing; the player gets the toast instead.
        if (!tutorial && last->gameObject()->name() != UIName::GetUIName(EUI::window_novice_teaching))
            last->CloseBtnClick();
        else
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                             UIText(ETextIndex::eTI_12002_ExecuteNovice));
        return;
    }
    if (tutorial) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_12002_ExecuteNovice));
        return;
    }
    // Each story handler may be unregistered and is asked only when filled. The first that returns
    // true has used up the key; false passes it on to the next.
    if (StorySceneService::DialogSystemUI_BackBtn.Filled() && StorySceneService::DialogSystemUI_BackBtn.Call(false)) return;
    if (StorySceneService::LineSystemUI_BackBtn.Filled() && StorySceneService::LineSystemUI_BackBtn.Call(false)) return;
    if (StorySceneService::PhoneSystemUI_BackBtn.Filled() && StorySceneService::PhoneSystemUI_BackBtn.Call(false)) return;
    if (StorySceneService::LiveSystemUI_BackBtn.Filled() && StorySceneService::LiveSystemUI_BackBtn.Call(false)) return;
    if (ZyUI::UI* top = TopUI()) {
        top->OnBackKey();
        return;
    }
    Util::AskQuit();
}

// --- the rest ------------------------------------------------------------------------

void UIManager::SetAutoDestruction(engine::GameObject* effect) {
    ZY_HOTFIX("UIManager.SetAutoDestruction", effect);
    // An effect that already has the component does not get a second one, so repeated calls for
    // the same object change nothing.
    if (engine::IsValid(effect) && !effect->GetComponent<ParticleAutoDestruction>())
        effect->AddComponent<ParticleAutoDestruction>();
}

void UIManager::DumpUI() const {
    ZY_HOTFIX("UIManager.DumpUI");
    Debug::Log(Format("Dump ui Length ={0}", m_UI.size()));
    // Lists from the top down; dead entries are skipped, so fewer names than the logged length
    // means that some screens were destroyed elsewhere.
    for (size_t i = m_UI.size(); i-- > 0;)
        if (const ZyUI::UI* ui = m_UI[i].get()) Debug::Log(Format("Dump ui name ={0}", ui->gameObject()->name()));
}

void UIManager::QuitOK(const std::any&) {
    ZY_HOTFIX_S("UIManager.QuitOK");
    engine::Application::Quit();
}
