/*
 * Binds the controls of the message box to its fields and turns each press into one of the base
 * class's Answer calls. GetChilds has to come first, since the text setters write to the labels it
 * finds. InitWindow then fills the texts and records the button type, which a later click outside
 * needs to pick its answer. Two action lists are shared by the handlers: one for admit and yes,
 * one for no and close.
 */
#include "client/ui/framework/WindowCheck.h"

#include "client/common/Util.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {
// A missing label is skipped, so a template without that text still works.
void SetLabel(engine::UIText* t, const std::string& text) {
    if (t) t->SetText(text);
}
}  // namespace

// Looks up the children by path first and adds listeners after, only to the controls that were
// found. Each call adds listeners again, so it is meant to run once per window.
void WindowCheck::GetChilds() {
    ZY_HOTFIX("WindowCheck.GetChilds");
    engine::Transform* root = transform();
    m_TxtTitle = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_TxtContentMid = UIElement::Get<engine::UIText>(root, "window/scrollview/viewport/content/txt_content");
    m_BtnAdmit = UIElement::Get<engine::Button>(root, "window/btn_admit");
    m_BtnPositive = UIElement::Get<engine::Button>(root, "window/btn_ok");
    m_BtnNegative = UIElement::Get<engine::Button>(root, "window/btn_cancel");
    m_AdmitText = UIElement::Get<engine::UIText>(root, "window/btn_admit/text");
    m_OkText = UIElement::Get<engine::UIText>(root, "window/btn_ok/text");
    m_CancelText = UIElement::Get<engine::UIText>(root, "window/btn_cancel/text");
    m_Scroll = UIElement::Get<engine::ScrollRect>(root, "window/scrollview");
    m_Top = UIElement::Get<engine::GameObject>(root, "window/scrollview/btn_top");
    m_Bot = UIElement::Get<engine::GameObject>(root, "window/scrollview/btn_bot");
    m_Canvus = GetComponent<engine::Canvas>();
    // The listeners capture this Ref and test it before use, so a call that finds the window gone
    // does nothing.
    engine::Ref<WindowCheck> self(this);
    if (engine::Button* b = m_BtnAdmit.get())
        b->onClick.AddListener([self] { if (self) self->OnAdmit(); });
    if (engine::Button* b = m_BtnPositive.get())
        b->onClick.AddListener([self] { if (self) self->OnYesButton(); });
    if (engine::Button* b = m_BtnNegative.get())
        b->onClick.AddListener([self] { if (self) self->OnNoButton(); });
    if (engine::ScrollRect* s = m_Scroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2 position) {
            // The hint objects are read from the fields at each scroll, not captured when the
            // listener is added.
            if (self) Util::ScrollRectHint(self->m_Scroll.get(), position, self->m_Top.get(), self->m_Bot.get(), nullptr, nullptr);
        });
}

void WindowCheck::InitWindow(const std::string& title, const std::string& content, int32_t btnType) {
    ZY_HOTFIX("WindowCheck.InitWindow", title, content, btnType);
    ShowTexts(title, content, btnType);
    // Kept for ClickWindowOutSide, which runs long after this call.
    m_BtnType = btnType;
}

// Changes the wording only, not which buttons are shown; before GetChilds has found the label the
// text is dropped.
void WindowCheck::SetAdmitText(const std::string& text) {
    ZY_HOTFIX("WindowCheck.SetAdmitText", text);
    SetLabel(m_AdmitText.get(), text);
}
void WindowCheck::SetOkText(const std::string& text) {
    ZY_HOTFIX("WindowCheck.SetOkText", text);
    SetLabel(m_OkText.get(), text);
}
void WindowCheck::SetCancelText(const std::string& text) {
    ZY_HOTFIX("WindowCheck.SetCancelText", text);
    SetLabel(m_CancelText.get(), text);
}

void WindowCheck::OnAdmit() {
    ZY_HOTFIX("WindowCheck.OnAdmit");
    AnswerAdmit(m_EventTriggerCheck);
}

void WindowCheck::OnYesButton() {
    ZY_HOTFIX("WindowCheck.OnYesButton");
    AnswerYes(m_EventTriggerCheck);
}

// Goes through CloseBtnClick, so the no button and a close request share one path and cannot drift
// apart.
void WindowCheck::OnNoButton() {
    ZY_HOTFIX("WindowCheck.OnNoButton");
    CloseBtnClick();
}

void WindowCheck::CloseBtnClick() {
    ZY_HOTFIX("WindowCheck.CloseBtnClick");
    AnswerNo(m_EventCheckNo);
}

// With the flag set, type 0 is answered as admit and type 1 as yes; with it clear, the type does
// not matter and the click closes the box.
void WindowCheck::ClickWindowOutSide() {
    ZY_HOTFIX("WindowCheck.ClickWindowOutSide");
    AnswerOutside(*this, m_ClickOutsideTriggerYes, m_BtnType);
}
