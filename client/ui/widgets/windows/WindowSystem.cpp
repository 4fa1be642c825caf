/*
 * Drives two pop-up windows: a settings form, and a menu of buttons that lead to web pages, other
 * windows and the login scene. In the settings form, GetChilds finds the widgets and attaches the
 * listeners, and SetData loads GlobalPlayerSetting into them. Moving the sliders then reaches the
 * sound manager through the replaceable Ports functions. UseSetting writes volumes and speed back
 * and closes the window. The menu binds its buttons from a name table and a parallel table of
 * member functions, so the order of both matters.
 */
#include "client/ui/widgets/windows/WindowSystem.h"

#include <cmath>

#include "client/audio/AudioMgr.h"
#include "client/net/ReconnectWorld.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/widgets/gestures/EventTriggerListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

namespace {
WindowSystem::Ports DefaultPorts() {
    // The lambdas are matched to the fields of Ports by position. The two volume setters share one
    // signature, as do IsValid and IsDialogOpen, so swapping them would still compile while
    // crossing their effects.
    return {
        [] { return AudioMgr::IsValid(); },
        [](float v) { AudioMgr::SetAudioVolume(v); },
        [](float v) { AudioMgr::SetSoundVolume(v); },
        [](const std::string& clip) { AudioMgr::PlayOneShot(clip); },
        [] { return static_cast<bool>(DialogSystemUI::dialogSys); },
        [] { if (DialogSystemUI::dialogSys) DialogSystemUI::dialogSys->UpdateTxtSpeed(); },
    };
}
void ShowNumber(engine::UIText* text, const engine::Slider* slider) {
    // Cuts the fraction off instead of rounding: a slider at 69.9 shows 69.
    if (text && slider) text->SetText(engine::Format("{0}", static_cast<int32_t>(std::trunc(slider->value()))));
}
GlobalPlayerSetting* Setting() { return GlobalPlayerSetting::instance(); }
}  // namespace

WindowSystem::Ports& WindowSystem::ms_Ports() {
    // Built on first use, so it is ready no matter when the first caller runs. Callers get a
    // reference, so a function replaced in it takes effect for later calls.
    static Ports ports = DefaultPorts();
    return ports;
}

void WindowSystem::ResetPorts() { ms_Ports() = DefaultPorts(); }

// The range runs downwards, from 0.2 to 0.005, so a smaller stored value puts the slider further
// along: 0.1025 gives (0.1025 - 0.2) / (0.005 - 0.2) = 0.5.
float WindowSystem::SpeedToSlider(float seconds) { return engine::Mathf::InverseLerp(kSlowest, kFastest, seconds); }
// The way back: 0 gives 0.2, 0.5 gives 0.1025 and 1 gives 0.005.
float WindowSystem::SliderToSpeed(float value) { return engine::Mathf::Lerp(kSlowest, kFastest, value); }

// Position of the slider within its own range, for example 25 on a 0 to 100 slider gives 0.25. A
// missing slider or an empty range gives 0, which also avoids dividing by zero.
float WindowSystem::Fraction(const engine::Slider* s) {
    if (!s) return 0;
    const float range = s->maxValue() - s->minValue();
    return range > 0 ? (s->value() - s->minValue()) / range : 0.0f;
}

void WindowSystem::GetChilds() {
    engine::GameObject* root = gameObject();
    m_BGMSlider = UIElement::Get<engine::Slider>(root, "window/BGM/Slider");
    m_BGMNum = UIElement::Get<engine::UIText>(root, "window/BGM/num");
    m_SoundSlider = UIElement::Get<engine::Slider>(root, "window/sound/Slider");
    m_SoundNum = UIElement::Get<engine::UIText>(root, "window/sound/num");
    m_SpeedSlider = UIElement::Get<engine::Slider>(root, "window/txtspeed/Slider");
    m_FriendToggle = UIElement::Get<engine::Toggle>(root, "window/toggle_friend/toggle");
    // The listeners capture this Ref and test it before each use, so a callback that finds it
    // empty does nothing.
    engine::Ref<WindowSystem> self(this);
    if (m_BGMSlider) m_BGMSlider->onValueChanged.AddListener([self](float v) { if (self) self->UpdateBGMValue(v); });
    if (m_SoundSlider) {
        m_SoundSlider->onValueChanged.AddListener([self](float v) { if (self) self->UpdateSoundValue(v); });
        auto* end = m_SoundSlider->gameObject()->GetComponent<EndSliderDrag>();
        // An EndSliderDrag already on the slider is reused, so one is added only where none
        // exists.
        if (!end) end = m_SoundSlider->gameObject()->AddComponent<EndSliderDrag>();
        m_EndDrag = end->AddEndDrag([self] { if (self) self->SoundEndDrag(); });
    }
    if (m_FriendToggle)
        m_FriendToggle->onValueChanged.AddListener([](bool on) {
            if (GlobalPlayerSetting* s = Setting()) s->SetAddFriendCheckToday(on);
        });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_ok"))
        b->onClick.AddListener([self] { if (self) self->UseSetting(); });
}

void WindowSystem::Init() {
    ZY_HOTFIX("WindowSystem.Init");
    SetData();
}

void WindowSystem::SetData() {
    ZY_HOTFIX("WindowSystem.SetData");
    GlobalPlayerSetting* s = Setting();
    if (!s) return;
    // Multiplying by the maximum undoes Fraction only while the slider's minimum is 0: with 0 to
    // 100, a stored 0.3 puts it at 30, and Fraction returns 0.3. Setting without notification
    // keeps the load from running the change listeners.
    if (m_BGMSlider) m_BGMSlider->SetValueWithoutNotify(m_BGMSlider->maxValue() * s->BGMVolume());
    if (m_SoundSlider) m_SoundSlider->SetValueWithoutNotify(m_SoundSlider->maxValue() * s->SoundVolume());
    if (m_SpeedSlider) m_SpeedSlider->SetValueWithoutNotify(SpeedToSlider(s->DialogSpeed()));
    // The silent setters skip the listeners that refresh the numbers, so both are written here,
    // after the sliders have their values.
    ShowNumber(m_BGMNum.get(), m_BGMSlider.get());
    ShowNumber(m_SoundNum.get(), m_SoundSlider.get());
    if (m_FriendToggle) m_FriendToggle->SetIsOnWithoutNotify(s->IsAddFriendCheckToday());
}

void WindowSystem::ApplyBGM() {
    const float f = Fraction(m_BGMSlider.get());
    // With the slider at 0.8, an open dialogue gets 0.4. The halving touches only what is sent to
    // the sound manager.
    ms_Ports().SetAudioVolume(ms_Ports().IsDialogOpen() ? f * 0.5f : f);
}

// The passed value is ignored and the slider is read again. The number is refreshed even when the
// sound manager is not valid.
void WindowSystem::UpdateBGMValue(float) {
    ZY_HOTFIX("WindowSystem.UpdateBGMValue");
    ShowNumber(m_BGMNum.get(), m_BGMSlider.get());
    if (ms_Ports().IsValid()) ApplyBGM();
}

// Updates the number only; the volume itself is sent in SoundEndDrag, once the drag has ended.
void WindowSystem::UpdateSoundValue(float) {
    ZY_HOTFIX("WindowSystem.UpdateSoundValue");
    ShowNumber(m_SoundNum.get(), m_SoundSlider.get());
}

void WindowSystem::SoundEndDrag() {
    ZY_HOTFIX("WindowSystem.SoundEndDrag");
    if (!ms_Ports().IsValid()) return;
    // The volume is set before the clip plays, so the sample is heard at the level just chosen.
    ms_Ports().SetSoundVolume(Fraction(m_SoundSlider.get()));
    ms_Ports().PlayOneShot("ui005");
}

void WindowSystem::ChangeBGMVolume() {
    ZY_HOTFIX("WindowSystem.ChangeBGMVolume");
    if (!ms_Ports().IsValid()) return;
    // Stores the plain fraction and leaves the dialogue halving to ApplyBGM. Otherwise the stored
    // volume would shrink whenever it was confirmed during a dialogue.
    if (GlobalPlayerSetting* s = Setting()) s->SetBGMVolume(Fraction(m_BGMSlider.get()));
    ApplyBGM();
}

void WindowSystem::ChangeSoundVolume() {
    ZY_HOTFIX("WindowSystem.ChangeSoundVolume");
    if (!ms_Ports().IsValid()) return;
    const float f = Fraction(m_SoundSlider.get());
    if (GlobalPlayerSetting* s = Setting()) s->SetSoundVolume(f);
    ms_Ports().SetSoundVolume(f);
}

void WindowSystem::ChangeDialogSpeed() {
    ZY_HOTFIX("WindowSystem.ChangeDialogSpeed");
    // The raw slider value goes in without Fraction, mirroring SetData, so this slider has to run
    // from 0 to 1.
    if (GlobalPlayerSetting* s = Setting(); s && m_SpeedSlider) s->SetDialogSpeed(SliderToSpeed(m_SpeedSlider->value()));
}

void WindowSystem::UpdateExecuteScene() {
    ZY_HOTFIX("WindowSystem.UpdateExecuteScene");
    if (ms_Ports().IsDialogOpen()) ms_Ports().UpdateDialogSpeed();
}

void WindowSystem::UseSetting() {
    ZY_HOTFIX("WindowSystem.UseSetting");
    // A refused click stores nothing and leaves the window open.
    if (!UIBtnReaction()) return;
    ChangeBGMVolume();
    ChangeSoundVolume();
    ChangeDialogSpeed();
    // Runs after ChangeDialogSpeed, so the new speed is already stored when an open dialogue is
    // told to update.
    UpdateExecuteScene();
    CloseBtnClick();
}

void WindowSystem::ClickWindowOutSide() {
    ZY_HOTFIX("WindowSystem.ClickWindowOutSide");
    if (ms_Ports().IsValid()) {
        ApplyBGM();
        // Sends the stored sound volume again, which undoes a level tried out in SoundEndDrag but
        // never confirmed.
        if (GlobalPlayerSetting* s = Setting()) ms_Ports().SetSoundVolume(s->SoundVolume());
    }
    WindowUI::ClickWindowOutSide();
}

// --- options menu ---

namespace {
// Entry i is paired with actions[i] in WindowOption::GetChilds. Both lists need the same length
// and order, since the loop runs over this one and indexes the other.
const char* const kOptionButtons[] = {"btn_notice", "btn_exchange", "btn_system", "btn_account",
                                      "btn_rule",   "btn_op",       "btn_web",    "btn_backlogin"};
}  // namespace

void WindowOption::GetChilds() {
    engine::GameObject* root = gameObject();
    engine::Ref<WindowOption> self(this);
    void (WindowOption::*actions[])() = {&WindowOption::OpenNotice, &WindowOption::OpenExchange, &WindowOption::OpenSystem,
                                         &WindowOption::OpenAccount, &WindowOption::OpenRule,   &WindowOption::OpenOP,
                                         &WindowOption::OpenWeb,    &WindowOption::BackLogin};
    for (size_t i = 0; i < std::size(kOptionButtons); ++i)
        if (auto* b = UIElement::Get<engine::Button>(root, std::string("window/btns/") + kOptionButtons[i])) {
            // Copied out because the actions array is local to GetChilds, while the listener runs
            // long after it has returned.
            auto action = actions[i];
            b->onClick.AddListener([self, action] {
                if (self && self->UIBtnReaction()) (self.get()->*action)();
            });
        }
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowOption::Init() {
    ZY_HOTFIX("WindowOption.Init");
    auto show = [this](const char* name, bool on) {
        if (engine::GameObject* go = UIElement::Find(gameObject(), std::string("window/btns/") + name)) go->SetActive(on);
    };
    show("btn_op", true);
    show("btn_account", true);
    show("btn_exchange", true);
    show("btn_web", false);
    show("btn_rule", false);
    // A non-zero value overrides the defaults set above, leaving btn_op as the only one of these
    // buttons shown. The system and back-to-login buttons are not touched in either case.
    if (SetupText::review == 0) {
        show("btn_notice", true);
    } else {
        show("btn_notice", false);
        show("btn_account", false);
        show("btn_exchange", false);
    }
}

bool WindowOption::OpenSecurePage(const std::string& url) {
    if (!engine::Text::StartsWith(url, "https://")) {
        // OpenNotice and OpenWeb ignore the returned value, so this log line is the only trace of
        // a refusal.
        engine::Debug::LogWarning("WindowOption: refused to open a web page that is not https: " + url);
        return false;
    }
    QmSDKCall::API_OpenWebView(url);
    return true;
}

void WindowOption::OpenNotice() {
    ZY_HOTFIX("WindowOption.OpenNotice");
    OpenSecurePage(SetupText::ANNOUNCEMENT_URL);
}

void WindowOption::OpenExchange() {
    ZY_HOTFIX("WindowOption.OpenExchange");
    QmSDKCall::API_OpenWebViewTarget("custom1", "");
}

void WindowOption::OpenSystem() {
    ZY_HOTFIX("WindowOption.OpenSystem");
    // Keeps a second settings window from being stacked on one that already exists.
    if (UIManager::IsExistWindowUI(EUI::window_system)) return;
    // Init is virtual, so the call through the base pointer still reaches WindowSystem::Init,
    // which loads the sliders.
    UIManager::LoadWindowUI<WindowUI>(EUI::window_system, [](WindowUI* w) { w->Init(); });
}

void WindowOption::OpenAccount() {
    ZY_HOTFIX("WindowOption.OpenAccount");
    QmSDKCall::API_OpenWebViewTarget("custom2", "");
}

void WindowOption::OpenRule() {
    ZY_HOTFIX("WindowOption.OpenRule");
    QmSDKCall::API_ShowAgreeView();
}

void WindowOption::OpenOP() {
    ZY_HOTFIX("WindowOption.OpenOP");
    engine::Ref<WindowOption> self(this);
    // Runs when the screen is loaded. The new screen is installed first and the menu is dismissed
    // after it; the Ref covers a menu that has gone in the meantime.
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_op, false, [self](ZyUI::UI* ui) {
        UIManager::SetUI(ui);
        if (self) self->ClickWindowOutSide();
    });
}

void WindowOption::OpenWeb() {
    ZY_HOTFIX("WindowOption.OpenWeb");
    OpenSecurePage(SetupText::REPORT_URL);
}

void WindowOption::BackLogin() {
    ZY_HOTFIX("WindowOption.BackLogin");
    if (ReconnectWorld* r = ReconnectWorld::Instance()) r->ReturnLogin();
    else engine::Debug::LogWarning("WindowOption: no reconnect component to return to the login scene");
}
