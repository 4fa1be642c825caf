// What the tutorial overlay shows over any screen: the mask, highlighted targets,
// the typed hint bubble and dialog, the hint window, effects, and the waits that
// report back to the tutorial script.
#include <algorithm>

#include "client/assets/RequestAsset.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/novice/NoviceServices.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/novice/WindowNovice.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/widgets/effects/EffectTweenModes.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {
void Rebuild(const engine::Ref<engine::RectTransform>& rect) {
    if (engine::RectTransform* r = rect.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}
void SetHeight(const engine::Ref<engine::RectTransform>& rect, float height) {
    if (engine::RectTransform* r = rect.get()) r->SetSizeDelta({r->sizeDelta().x, height});
}
template <class T>
T* GetOrAdd(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}
}  // namespace

void NoviceTeachingUI::SetMask(bool on, engine::Color colour) {
    ZY_HOTFIX("NoviceTeachingUI.SetMask", on, colour);
    engine::Image* mask = m_Mask.get();
    if (!mask) return;
    mask->gameObject()->SetActive(on);
    if (on) mask->SetColor(colour);
}

engine::Routine NoviceTeachingUI::WaitLoadingBlock() {
    m_LoadingBlockClick = true;
    SetRayCast(true);
    if (!IsEditorMode) co_await UIManager::WaitLoading();
    m_LoadingBlockClick = false;
    SetRayCast(false);
}

namespace {
// The chat and call scenes' screens: through the scenes' registration points, else by object name.
engine::GameObject* LineScene() {
    if (NovicePhoneService::LineSystem.Filled()) return NovicePhoneService::LineSystem.Call(nullptr);
    return engine::GameObject::Find("linesystem");
}
engine::GameObject* PhoneScene() {
    if (NovicePhoneService::PhoneSystem.Filled()) return NovicePhoneService::PhoneSystem.Call(nullptr);
    return engine::GameObject::Find("phonesystem");
}
}  // namespace

// The screen named `uiName` (the finding rules of the presentation); `found`
// stays false when the step is to end with nothing done.
engine::Routine NoviceTeachingUI::FindScreen(std::string uiName, bool forHint, bool forEffect,
                                             engine::GameObject** out, bool* found) {
    *found = false;
    *out = nullptr;
    if (!UIManager::main || (IsEditorMode && !UIManager::GetUI(uiName) && !UIManager::GetWindowUI(uiName))) {
        co_await RequestScreen(std::move(uiName), out, found);
        co_return;
    }
    if (WindowUI* window = UIManager::GetWindowUI(uiName)) {
        engine::Ref<WindowUI> held(window);
        if (forHint && (uiName == "window_line" || uiName == "window_phone" || uiName == "window_map"))
            co_await engine::WaitForSeconds(0.5f);
        if (forEffect) {
            // Named, as every awaitable holding a handle: GCC 12 may destroy such a temporary twice.
            engine::WaitUntil opened([held] { return !held || held->IsOpenTweenerEnd(); });
            co_await opened;
        }
        if (!held) co_return;
        *out = held->gameObject();
        *found = true;
        co_return;
    }
    if (ZyUI::UI* screen = UIManager::GetUI(uiName)) {
        *out = screen->gameObject();
        *found = true;
        co_return;
    }
    if (uiName == "dialogsystem") {
        co_await engine::WaitUntil([] { return static_cast<bool>(DialogSystemUI::dialogSys); });
        *out = DialogSystemUI::dialogSys->gameObject();
        *found = true;
        co_return;
    }
    if (uiName == "linesystem" || uiName == "phonesystem" || uiName == "livesystem") {
        auto scene = [uiName]() -> engine::GameObject* {
            if (uiName == "linesystem") return LineScene();
            if (uiName == "phonesystem") return PhoneScene();
            return engine::GameObject::Find(uiName);
        };
        // Named awaitables: GCC 12 destroys a capturing lambda inside a co_await
        // expression twice (the screen name's buffer would be freed twice).
        engine::WaitUntil shown([scene] { return scene() != nullptr; });
        co_await shown;
        *out = scene();
        *found = *out != nullptr;
        co_return;
    }
    if (uiName.find("window_") != std::string::npos) {
        engine::WaitUntil open([uiName] { return UIManager::GetWindowUI(uiName) != nullptr; });
        co_await open;
        WindowUI* window = UIManager::GetWindowUI(uiName);
        *out = window ? window->gameObject() : nullptr;
        *found = *out != nullptr;
    }
}

// Without a screen manager (or in authoring mode) the overlay loads the screen's
// template itself and names the copy after the screen; a copy it made before is
// reused, so that the steps on one screen act on one copy.
engine::Routine NoviceTeachingUI::RequestScreen(std::string uiName, engine::GameObject** out, bool* found) {
    std::erase_if(m_OwnScreens, [](const auto& s) { return !s.second; });
    engine::GameObject* copy = nullptr;
    for (const auto& [name, screen] : m_OwnScreens)
        if (name == uiName) copy = screen.get();
    if (!copy) {
        ILoadAdapter* loader = ResourceLoader::Adapter();
        if (!loader || uiName.empty()) {
            engine::Debug::LogWarning(engine::Format("Novice: no resource loader for {0}", uiName));
            co_return;
        }
        struct Arrival {
            bool done = false;
            engine::Ref<engine::GameObject> copy;
        };
        auto arrival = std::make_shared<Arrival>();
        loader->RequestUI(uiName, [arrival, uiName](std::shared_ptr<engine::Template> tpl) {
            arrival->done = true;
            if (tpl) arrival->copy = tpl->Instantiate(nullptr, uiName);
        });
        // A missing template is never answered: stop once the loader has gone idle.
        if (!arrival->done) {
            engine::WaitUntil arrived([arrival] {
                ILoadAdapter* l = ResourceLoader::Adapter();
                return arrival->done || !l || l->IsReady();
            });
            co_await arrived;
        }
        copy = arrival->copy.get();
        if (!copy) {
            engine::Debug::LogWarning(engine::Format("Novice: screen {0} did not arrive", uiName));
            co_return;
        }
        copy->SetName(uiName);
        m_OwnScreens.emplace_back(uiName, engine::Ref<engine::GameObject>(copy));
    }
    *out = copy;
    *found = true;
    if (m_IsUILocked) {
        UIManager::ReleaseUIActions();
        m_IsUILocked = false;
    }
}

void NoviceTeachingUI::InitTargetComponent(const TargetComponentArg& arg) {
    ZY_HOTFIX("NoviceTeachingUI.InitTargetComponent", arg.UIName, arg.ComponentName, arg.Show, arg.Level);
    IsCheckTarget = true;
    StartRoutine(TargetRoutine(arg));
}

engine::Routine NoviceTeachingUI::TargetRoutine(TargetComponentArg arg) {
    co_await WaitLoadingBlock();
    if (!arg.Show) {
        // Keyed by path, as the show keys it (also a one-level path is the element's name).
        for (size_t i = 0; i < m_ControlTatget.size(); ++i) {
            engine::GameObject* go = m_ControlTatget[i].get();
            if (i >= m_ControlPath.size() || m_ControlPath[i] != arg.ComponentName) continue;
            if (go && go->IsAlive())
                if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(false);
            m_ControlTatget.erase(m_ControlTatget.begin() + static_cast<std::ptrdiff_t>(i));
            m_ControlPath.erase(m_ControlPath.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        co_return;
    }
    engine::GameObject* screen = nullptr;
    bool found = false;
    co_await FindScreen(arg.UIName, false, false, &screen, &found);
    if (!found || !screen) co_return;
    engine::GameObject* target = UIElement::Find(screen, arg.ComponentName);
    if (!target) co_return;
    // The highlighted back button of the chat scene must be able to leave it.
    if (arg.UIName == "linesystem" && arg.ComponentName.find("back_btn") != std::string::npos)
        NovicePhoneService::LineSystem_UnLockReturn.Call();
    const bool listed = std::any_of(m_ControlTatget.begin(), m_ControlTatget.end(),
                                    [target](const auto& t) { return t.get() == target; });
    // A target listed once keeps its one listener: a second show must not raise the events twice.
    const bool hasListener = std::any_of(m_Listened.begin(), m_Listened.end(), [target](const auto& t) { return t.get() == target; });
    if (!listed) {
        m_ControlTatget.emplace_back(target);
        m_ControlPath.push_back(arg.ComponentName);
    }
    GetOrAdd<engine::GraphicRaycaster>(target);
    engine::Canvas* canvas = GetOrAdd<engine::Canvas>(target);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(arg.Level + kTargetOrder);
    if (!hasListener) {
        m_Listened.emplace_back(target);
        auto* trigger = GetOrAdd<engine::EventTrigger>(target);
        engine::EventTrigger::Entry* entry = trigger->FindEntry(engine::EventTriggerType::PointerClick);
        if (!entry) entry = &trigger->AddEntry(engine::EventTriggerType::PointerClick);
        engine::Ref<NoviceTeachingUI> self(this);
        entry->callback.AddListener([self, path = arg.ComponentName](engine::BaseEventData*) {
            if (self) self->ReturnTargetComponent(path);
        });
    }
}

void NoviceTeachingUI::InitSetHintText(const HintTextArg& arg) {
    ZY_HOTFIX("NoviceTeachingUI.InitSetHintText", arg.IsOn, arg.UIName, arg.ComponentName, arg.ContentID);
    StartRoutine(HintTextRoutine(arg));
}

engine::Routine NoviceTeachingUI::HintTextRoutine(HintTextArg arg) {
    co_await WaitLoadingBlock();
    engine::GameObject* bubble = m_HintTxtObj.get();
    if (!arg.IsOn) {
        if (bubble) bubble->SetActive(false);
        co_return;
    }
    m_checkdialog = true;
    m_NowContent = m_HintTxt;
    if (bubble) bubble->SetActive(true);
    m_waiting = false;
    m_reset = true;
    engine::GameObject* screen = nullptr;
    bool found = false;
    co_await FindScreen(arg.UIName, true, false, &screen, &found);
    if (!found || !screen) co_return;
    engine::GameObject* target = UIElement::Find(screen, arg.ComponentName);
    if (!target) co_return;
    const bool dark = arg.ContentType != 0;
    if (engine::Image* bg = m_HintBG.get())
        if (engine::Image* style = (dark ? m_HintBG01 : m_HintBG00).get()) bg->SetSprite(style->sprite());
    if (engine::UIText* text = m_HintTxt.get()) text->SetColor(dark ? engine::Color::black() : engine::Color::white());
    if (engine::GameObject* mark = m_ClikHint.get()) mark->SetActive(dark);
    if (engine::Image* img = m_HintImg.get()) {
        img->gameObject()->SetActive(!arg.ImageName.empty());
        if (!arg.ImageName.empty())
            if (ILoadAdapter* loader = ResourceLoader::Adapter()) loader->LoadIcon(arg.ImageName, img, false);
    }
    if (bubble)
        bubble->transform()->SetPosition(target->transform()->position() +
                                         engine::Vector3{arg.ComponentLoc.x * m_ScreenWidth,
                                                         arg.ComponentLoc.y * m_ScreenHeight, 0});
    m_textIndex = arg.ContentID;
    m_txtCount = 0;
    m_AllTime = 0;
    m_Runs = StripColour(Util::GetTextIndex(static_cast<ETextIndex>(arg.ContentID)));
    m_textContext = m_Runs.text;
    m_txtLength = CharCount(m_textContext);
    SetHeight(m_HintSize3, HintTextHeight(m_txtLength));
    if (engine::UIText* text = m_HintTxt.get()) text->SetText("");
    StartTyping();
    Rebuild(m_HintSize);
    Rebuild(m_HintSize2);
}

void NoviceTeachingUI::InitSetHintDialog(bool on, int32_t contentID, const std::string& imageName) {
    ZY_HOTFIX("NoviceTeachingUI.InitSetHintDialog", on, contentID, imageName);
    engine::GameObject* dialog = m_HintDialogObj.get();
    if (!on) {
        if (dialog) dialog->SetActive(false);
        return;
    }
    m_checkdialog = true;
    if (dialog) dialog->SetActive(true);
    m_textIndex = contentID;
    m_txtCount = 0;
    m_AllTime = 0;
    m_Runs = StripColour(Util::GetTextIndex(static_cast<ETextIndex>(contentID)));
    m_textContext = m_Runs.text;
    m_txtLength = CharCount(m_textContext);
    const float height = DialogTextHeight(m_txtLength);
    SetHeight(m_HintDialogSize1, height);
    SetHeight(m_HintDialogSize2, height + 50);
    if (engine::UIText* text = m_HintDialogTxt.get()) text->SetText("");
    m_NowContent = m_HintDialogTxt;
    StartTyping();
    if (!imageName.empty())
        if (engine::Image* img = m_HintDialogImg.get())
            if (ILoadAdapter* loader = ResourceLoader::Adapter()) loader->LoadIcon(imageName, img, false);
}

void NoviceTeachingUI::StartTyping() {
    m_waiting = false;
    m_reset = false;
    if (engine::Canvas* layer = m_ScreenCanvus.get()) {
        layer->SetOverrideSorting(true);
        layer->SetSortingOrder(kEffectOrder + 10);
    }
    if (engine::Graphic* pic = m_ScreenPic.get()) pic->SetRaycastTarget(true);
}

void NoviceTeachingUI::Update() {
    m_AllTime += engine::Time::deltaTime();
    if (m_waiting || m_reset) return;
    if (static_cast<int32_t>(m_txtCount) >= m_txtLength) {
        m_waiting = true;
        CompleteText();
        return;
    }
    if (m_AllTime >= (m_txtCount + 1) * m_speed) {
        m_txtCount = std::min(m_txtCount + 1, static_cast<float>(m_txtLength));
        ShowPrefix();
    }
}

void NoviceTeachingUI::ShowPrefix() {
    if (engine::UIText* text = m_NowContent.get()) text->SetText(ColouredPrefix(m_Runs, static_cast<int32_t>(m_txtCount)));
}

void NoviceTeachingUI::CompleteText() {
    ZY_HOTFIX("NoviceTeachingUI.CompleteText");
    if (m_checkdialog) {
        const std::string full = Util::GetTextIndex(static_cast<ETextIndex>(m_textIndex));
        engine::UIText* text = m_NowContent.get();
        if (!m_waiting || (text && text->text() != full)) {
            m_txtCount = static_cast<float>(m_txtLength);
            if (text) text->SetText(full);
            Rebuild(m_HintSize);
            Rebuild(m_HintSize2);
            m_waiting = true;
        } else {
            m_checkdialog = false;
        }
    }
    if (engine::Canvas* layer = m_ScreenCanvus.get()) layer->SetOverrideSorting(false);
    if (engine::Graphic* pic = m_ScreenPic.get()) pic->SetRaycastTarget(false);
}

void NoviceTeachingUI::SetHintWindow(int32_t titleID, int32_t contentID, const std::string& imageName) {
    ZY_HOTFIX("NoviceTeachingUI.SetHintWindow", titleID, contentID, imageName);
    UIManager::LoadWindowUI<WindowNovice>(UIName::EUI::window_novice, [titleID, contentID, imageName](WindowNovice* w) {
        w->m_titleID = titleID;
        w->m_contentID = contentID;
        w->m_ImgName = imageName;
        w->Init();
    });
}

void NoviceTeachingUI::InitShowEffect(const ShowEffectArg& arg) {
    ZY_HOTFIX("NoviceTeachingUI.InitShowEffect", arg.IsOn, arg.EffectName, arg.UIName, arg.ComponentName);
    if (m_EffectRoutine.IsRunning()) StopRoutine(m_EffectRoutine);
    m_EffectRoutine = StartRoutine(EffectRoutine(arg));
}

engine::Routine NoviceTeachingUI::EffectRoutine(ShowEffectArg arg) {
    std::string name = arg.EffectName;
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (name.empty()) {
        name = "default_effect";
    } else if (arg.IsOn && arg.EffectType == 1 && !arg.IsDefaultEffect && loader) {
        if (IAsyncRequestLoad* batch = loader->AsyncRequestLoad(false)) {
            batch->AddEffect(name);
            engine::WaitUntil loaded([batch] { return batch->IsReady(); });
            co_await loaded;
        }
    }
    engine::GameObject* holder = nullptr;
    for (auto& h : m_ShowObj)
        if (h && h->name() == name) holder = h.get();
    if (!arg.IsOn) {
        if (holder) holder->SetActive(false);
        co_return;
    }
    if (!holder) {
        holder = engine::GameObject::Create(name, gameObject());
        holder->AddComponent<engine::RectTransform>();
        auto* canvas = holder->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kEffectOrder);
        m_ShowObj.emplace_back(holder);
        holder->SetActive(false);
        const float scale = m_ScreenWidth / 720.0f;
        if (arg.EffectType == 1) {
            engine::GameObject* copy = nullptr;
            if (arg.IsDefaultEffect) {
                if (engine::GameObject* effect = m_DefaultEffect.get()) {
                    copy = engine::Instantiate(effect, holder);
                    if (copy) copy->SetActive(true);
                }
            } else if (loader) {
                if (auto tpl = loader->FetchEffect(name)) copy = tpl->Instantiate(holder);
            }
            if (copy) copy->transform()->SetLocalScale({scale, scale, scale});
        } else if (arg.EffectType == 0) {
            auto* img = holder->AddComponent<engine::Image>();
            img->SetRaycastTarget(false);
            if (loader) loader->LoadIcon(name, img, false);
        }
    }
    engine::Ref<engine::GameObject> held(holder);
    if (!IsEditorMode) co_await UIManager::WaitLoading();
    engine::GameObject* screen = nullptr;
    bool found = false;
    co_await FindScreen(arg.UIName, false, true, &screen, &found);
    if (!found || !screen || !held) co_return;
    engine::GameObject* target = UIElement::Find(screen, arg.ComponentName);
    if (!target) co_return;
    held->transform()->SetPosition(target->transform()->position() +
                                   engine::Vector3{arg.ComponentLoc.x * m_ScreenWidth,
                                                   arg.ComponentLoc.y * m_ScreenHeight, 0});
    held->SetActive(true);
    if (arg.MoveType < 1 || arg.MoveType > 4) co_return;
    engine::Tween* tween = nullptr;
    switch (arg.MoveType) {
        case 1: {
            GetOrAdd<engine::CanvasGroup>(held.get());
            auto* t = GetOrAdd<engine::TweenAlpha>(held.get());
            t->SetFrom(arg.From.x);
            t->SetTo(arg.To.x);
            tween = t;
            break;
        }
        case 2: {
            auto* t = GetOrAdd<engine::TweenScale>(held.get());
            t->SetFrom({arg.From.x, arg.From.y, 1});
            t->SetTo({arg.To.x, arg.To.y, 1});
            tween = t;
            break;
        }
        case 3: {
            auto* t = GetOrAdd<engine::TweenRotation>(held.get());
            t->SetFrom({arg.From.x, arg.From.y, 0});
            t->SetTo({arg.To.x, arg.To.y, 0});
            tween = t;
            break;
        }
        default: {
            auto* t = GetOrAdd<engine::TweenAnchoredPosition>(held.get());
            t->SetFrom(arg.From);
            t->SetTo(arg.To);
            tween = t;
            // As the step gives it: an effect moved by anchored position is switched off.
            held->SetActive(false);
            break;
        }
    }
    tween->SetIgnoreTimeScale(true);
    tween->SetDuration(arg.DurationTime);
    EffectTweenModes::Apply(*tween, arg.WrapMode, arg.PlayMode);
    tween->SetNormalizedTime(0);
    tween->SetEnabled(true);
}

void NoviceTeachingUI::CloseWindow(const std::string& windowName) {
    ZY_HOTFIX("NoviceTeachingUI.CloseWindow", windowName);
    StartRoutine(CloseWindowRoutine(windowName));
}

engine::Routine NoviceTeachingUI::CloseWindowRoutine(std::string windowName) {
    co_await WaitLoadingBlock();
    engine::WaitUntil open([windowName] { return UIManager::GetWindowUI(windowName) != nullptr; });
    co_await open;
    if (WindowUI* window = UIManager::GetWindowUI(windowName)) window->CloseBtnClick();
}

void NoviceTeachingUI::LockReturn() {
    ZY_HOTFIX("NoviceTeachingUI.LockReturn");
    IsCheckTarget = true;
    StartRoutine(LockReturnRoutine());
}

engine::Routine NoviceTeachingUI::LockReturnRoutine() {
    co_await WaitLoadingBlock();
    co_await engine::WaitUntil([] { return LineScene() != nullptr || PhoneScene() != nullptr; });
    SetRayCast(false);
    if (LineScene())
        NovicePhoneService::LineSystem_LockReturn.Call();
    else
        NovicePhoneService::PhoneSystem_LockReturn.Call();
    IsCheckTarget = false;
}

void NoviceTeachingUI::NoviceCheckPhoneEnd() {
    ZY_HOTFIX("NoviceTeachingUI.NoviceCheckPhoneEnd");
    IsCheckTarget = true;
    StartRoutine(PhoneEndRoutine());
}

engine::Routine NoviceTeachingUI::PhoneEndRoutine() {
    co_await WaitLoadingBlock();
    co_await engine::WaitUntil([] { return LineScene() != nullptr || PhoneScene() != nullptr; });
    // The chat scene answers with PhoneEndJudge; a call scene gives no answer.
    if (LineScene()) NovicePhoneService::LineSystem_PhoneEndJudge.Call();
    IsCheckTarget = false;
}

void NoviceTeachingUI::WaitSecond(float seconds) {
    ZY_HOTFIX("NoviceTeachingUI.WaitSecond", seconds);
    StartRoutine(WaitRoutine(seconds));
}

engine::Routine NoviceTeachingUI::WaitRoutine(float seconds) {
    co_await WaitLoadingBlock();
    co_await engine::WaitForSeconds(seconds);
    SendEvent("NoviceWaitEnd", {}, false);
}

void NoviceTeachingUI::NoviceCallLock() {
    ZY_HOTFIX("NoviceTeachingUI.NoviceCallLock");
    if (!UIManager::main) return;
    if (WindowUI* call = UIManager::GetWindowUI(UIName::EUI::window_phone))
        NovicePhoneService::WindowPhone_SetNovice.Call(false, call);
    if (WindowUI* chat = UIManager::GetWindowUI(UIName::EUI::window_line))
        NovicePhoneService::WindowLine_SetNovice.Call(false, chat);
}

void NoviceTeachingUI::CardLock() {
    ZY_HOTFIX("NoviceTeachingUI.CardLock");
    if (!UIManager::main) return;
    if (CardUI* card = UIManager::GetUI<CardUI>(UIName::EUI::ui_card)) card->ChangeAllSort();
}
