/*
 * Sets up message boxes and turns a button press into one answer. The admit, yes and no steps
 * close or destroy the box first, then go through Answer. There m_Answered lets only the first
 * press hand the carrier to its actions.
 */
#include "client/ui/framework/WindowCheckBase.h"

#include "client/ui/framework/UIManager.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
void ShowButton(engine::Button* b, bool show) {
    if (b) b->gameObject()->SetActive(show);
}
}  // namespace

void WindowCheckBase::ShowButtons(bool admit, bool yesAndNo) {
    ShowButton(m_BtnAdmit.get(), admit);
    ShowButton(m_BtnPositive.get(), yesAndNo);
    ShowButton(m_BtnNegative.get(), yesAndNo);
}

void WindowCheckBase::ShowTexts(const std::string& title, const std::string& content, int32_t btnType) {
    if (engine::UIText* t = m_TxtTitle.get()) t->SetText(title);
    if (engine::UIText* t = m_TxtContentMid.get()) t->SetText(content);
    ShowButtons(btnType == 0, btnType == 1);
}

void WindowCheckBase::LogUnknownButtons(int32_t btnType) {
    engine::Debug::LogError(engine::Format("Unmaintained btntype({0})", btnType));
}

void WindowCheckBase::Answer(const MessageBoxEvent& actions) {
    if (m_Answered) return;
    m_Answered = true;
    std::any carrier = std::move(CarrierObject);
    // A moved-from std::any has an unspecified value, so the reset is what makes it empty.
    CarrierObject.reset();
    actions.Invoke(carrier);
}

void WindowCheckBase::AnswerAdmit(const MessageBoxEvent& yes) {
    if (m_Answered) return;
    UIManager::OnDestroyWindowUI(gameObject());
    Answer(yes);
}

void WindowCheckBase::AnswerYes(const MessageBoxEvent& yes) {
    if (m_Answered) return;
    // The qualified call skips a box's own CloseBtnClick, which would answer no here and leave the
    // yes actions blocked.
    WindowUI::CloseBtnClick();
    Answer(yes);
}

void WindowCheckBase::AnswerNo(const MessageBoxEvent& no) {
    WindowUI::CloseBtnClick();
    Answer(no);
}
