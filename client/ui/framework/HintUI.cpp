/*
 * Shows hint and error texts in one dialog that is created on first use and then switched between
 * active and inactive. Show asks Main for it; Main loads the template, and Awake of the new
 * instance stores itself in ms_Main, where Main then finds it. SetContent fills and activates the
 * dialog, CloseWindow plays the closing tween, and Hide deactivates it. When no dialog can be
 * made, Main returns null and Show does nothing.
 */
#include "client/ui/framework/HintUI.h"

#include "client/assets/IResources.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WaitScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

void HintUI::Awake() {
    ms_Main = this;
    gameObject()->SetName("HintUI");
    if (engine::Tween* open = m_OpenTweener.get()) open->SetEnabled(true);
    if (engine::Tween* close = m_CloseTweener.get()) close->SetEnabled(false);
    if (engine::UIText* title = m_TxtTitle.get()) title->SetText("");
    // The listeners hold a Ref rather than this, so a click that arrives after the dialog is
    // destroyed finds it empty and does nothing.
    engine::Ref<HintUI> self(this);
    if (engine::GameObject* go = UIElement::Find(this, "space")) {
        auto* trigger = go->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
        trigger->AddEntry(engine::EventTriggerType::PointerClick).callback.AddListener([self](engine::BaseEventData*) {
            if (self) self->CloseWindow();
        });
    }
    if (engine::Button* admit = m_BtnAdmit.get()) admit->onClick.AddListener([self] { if (self) self->CloseWindow(); });
    if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
    gameObject()->SetActive(false);
    // Input reaches the dialog before any scene brings its own: the engine's UI
    // system (event system and input module) is made here when none exists yet.
    engine::UISystem::Get();
}

void HintUI::OnDestroy() { Hide(); }

HintUI* HintUI::Main() {
    ZY_HOTFIX_SR("HintUI.Main");
    if (!ms_Main) InitFormPrefab(IResources::Load<engine::Template>("Prefab/HintUI"));
    return ms_Main.get();
}

void HintUI::InitFormPrefab(const std::shared_ptr<engine::Template>& prefab) {
    ZY_HOTFIX_S("HintUI.InitFormPrefab");
    if (ms_Main || !prefab) return;
    engine::GameObject* go = prefab->Instantiate(nullptr, "HintUI");
    // An instance without the component would never set ms_Main, so each later call would add
    // another stray object; it is removed at once.
    if (go && !go->GetComponent<HintUI>()) {
        engine::Debug::LogError("HintUI: the template carries no HintUI");
        engine::DestroyImmediate(go);
    }
}

void HintUI::Show(const std::string& title, const std::string& content) {
    ZY_HOTFIX_S("HintUI.Show", title, content);
    if (HintUI* dialog = Main()) dialog->SetContent(title, content);
}

void HintUI::Show(ETextIndex title, ETextIndex content) {
    ZY_HOTFIX_S("HintUI.Show", title, content);
    Show(UIText(title), UIText(content));
}

void HintUI::ShowWithErrorLog(const std::string& title, const std::string& content) {
    ZY_HOTFIX_S("HintUI.ShowWithErrorLog", title, content);
    if (WaitScreen::IsValid()) WaitScreen::instance()->StopWait();
    Show(title, content);
    engine::Debug::LogError(content);
}

// Reads ms_Main directly, because going through Main would create the dialog just to answer the
// question.
bool HintUI::IsVisible() {
    ZY_HOTFIX_SR("HintUI.IsVisible");
    HintUI* dialog = ms_Main.get();
    return dialog && dialog->gameObject()->activeSelf();
}

void HintUI::SetContent(const std::string& title, const std::string& content) {
    ZY_HOTFIX("HintUI.SetContent", title, content);
    if (engine::UIText* t = m_TxtTitle.get()) t->SetText(title);
    if (engine::UIText* t = m_TxtContent.get()) t->SetText(content);
    // An opening tween that is still enabled is left to go on, so new text arriving midway does
    // not restart it. Otherwise it is rewound, and the closing tween is stopped so that the two do
    // not run against each other.
    if (engine::Tween* open = m_OpenTweener.get(); open && !open->enabled()) {
        open->SetNormalizedTime(0);
        if (engine::Tween* close = m_CloseTweener.get()) close->SetEnabled(false);
        open->SetEnabled(true);
    }
    gameObject()->SetActive(true);
}

void HintUI::CloseWindow() {
    ZY_HOTFIX("HintUI.CloseWindow");
    engine::Tween* close = m_CloseTweener.get();
    // With no closing tween, or with the time scale at 0, the dialog hides at once instead of
    // waiting for a delayed call.
    if (close && engine::Time::timeScale() > 0) {
        close->SetEnabled(true);
        Invoke("Hide", close->duration(), [this] { Hide(); });
    } else {
        Hide();
    }
}

// Rewinds the closing tween so that the next showing does not begin in its closed state. OnDestroy
// calls this too, hence the checks on the object.
void HintUI::Hide() {
    if (engine::Tween* close = m_CloseTweener.get()) close->SetNormalizedTime(0);
    if (engine::GameObject* go = gameObject(); go && go->IsAlive()) go->SetActive(false);
}
