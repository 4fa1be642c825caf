#include "client/ui/framework/WindowCheckBase.h"

#include "client/ui/framework/UIManager.h"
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

void WindowCheckBase::Answer(const MessageBoxEvent& actions) {
    if (m_Answered) return;
    m_Answered = true;
    std::any carrier = std::move(CarrierObject);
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
    WindowUI::CloseBtnClick();
    Answer(yes);
}

void WindowCheckBase::AnswerNo(const MessageBoxEvent& no) {
    WindowUI::CloseBtnClick();
    Answer(no);
}
