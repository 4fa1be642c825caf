/*
 * Fills a message box that carries a toggle and passes its button presses and toggle changes to
 * the caller's actions. The caller sets IsOn and the events, then InitWindow writes the texts and
 * puts the toggle in its starting state. Toggle changes go straight to m_EventToggle and can come
 * many times, while the buttons go through the base class's answer steps, which run actions once.
 */
#include "client/ui/framework/WindowCheckWithToggle.h"

#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

void WindowCheckWithToggle::GetChilds() {
    ZY_HOTFIX("WindowCheckWithToggle.GetChilds");
    engine::Transform* root = transform();
    m_TxtTitle = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_TxtContentMid = UIElement::Get<engine::UIText>(root, "window/scrollview/viewport/content/txt_content");
    m_BtnAdmit = UIElement::Get<engine::Button>(root, "window/btn_admit");
    m_BtnPositive = UIElement::Get<engine::Button>(root, "window/btn_ok");
    m_BtnNegative = UIElement::Get<engine::Button>(root, "window/btn_cancel");
    m_Toggle = UIElement::Get<engine::Toggle>(root, "window/toggle_setting/toggle");
    m_ToggleText = UIElement::Get<engine::UIText>(root, "window/toggle_setting/txt_content");
    engine::Ref<WindowCheckWithToggle> self(this);
    if (engine::Button* b = m_BtnAdmit.get()) b->onClick.AddListener([self] { if (self) self->OnAdmit(); });
    if (engine::Button* b = m_BtnPositive.get()) b->onClick.AddListener([self] { if (self) self->OnDefualtButton(); });
    // The no button is wired straight to CloseBtnClick, so no and close share the same actions.
    if (engine::Button* b = m_BtnNegative.get()) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
    if (engine::Toggle* t = m_Toggle.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->OnToggle(on); });
}

void WindowCheckWithToggle::InitWindow(const std::string& title, const std::string& content,
                                       const std::string& toggleText, int32_t btnType) {
    ZY_HOTFIX("WindowCheckWithToggle.InitWindow", title, content, toggleText, btnType);
    if (engine::UIText* t = m_TxtTitle.get()) t->SetText(title);
    if (engine::UIText* t = m_TxtContentMid.get()) t->SetText(content);
    if (engine::UIText* t = m_ToggleText.get()) t->SetText(toggleText);
    ShowButtons(false, false);
    // IsOn is only the starting state: OnToggle does not write it back, so another InitWindow
    // returns the toggle to IsOn rather than to the player's last choice.
    if (engine::Toggle* t = m_Toggle.get()) t->SetIsOnWithoutNotify(IsOn);
    // A type other than 0 or 1 leaves all three buttons hidden.
    ShowButtons(btnType == static_cast<int32_t>(EButtonType::eBT_Yes),
                btnType == static_cast<int32_t>(EButtonType::eBT_YesOrNo));
}

void WindowCheckWithToggle::OnAdmit() {
    ZY_HOTFIX("WindowCheckWithToggle.OnAdmit");
    AnswerAdmit(m_EventCheckYes);
}

void WindowCheckWithToggle::OnDefualtButton() {
    ZY_HOTFIX("WindowCheckWithToggle.OnDefualtButton");
    AnswerYes(m_EventCheckYes);
}

void WindowCheckWithToggle::CloseBtnClick() {
    ZY_HOTFIX("WindowCheckWithToggle.CloseBtnClick");
    AnswerNo(m_EventCheckNo);
}

void WindowCheckWithToggle::OnToggle(bool isOn) {
    ZY_HOTFIX("WindowCheckWithToggle.OnToggle", isOn);
    // Unlike Answer, this does not move the carrier out, so repeated changes can all report it.
    m_EventToggle(isOn, CarrierObject);
}

void WindowCheckWithToggle::ClickWindowOutSide() { ZY_HOTFIX("WindowCheckWithToggle.ClickWindowOutSide"); }
