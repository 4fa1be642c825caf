#pragma once
// What the three message boxes (WindowCheck, WindowCheckWithToggle, WindowCheckItem)
// share: the title and content texts, the admit, yes and no buttons, the carrier,
// and the answer rule. Only the first answer runs actions, with the carrier, which is
// cleared before they run; later presses on a closing box do nothing but close it.
// The actions run after the close has started, so an action may open a new box at once.
//
// Each box keeps its own button handlers (their hot-patch names are the box's own);
// they call the Answer... steps below.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class UIText;
}  // namespace engine

class WindowCheckBase : public WindowUI {
public:
    void SetCarrierObject(std::any carrier) { CarrierObject = std::move(carrier); }

    std::any CarrierObject;
    engine::Ref<engine::UIText> m_TxtTitle, m_TxtContentMid;
    engine::Ref<engine::Button> m_BtnAdmit, m_BtnPositive, m_BtnNegative;

protected:
    // Shows or hides the admit button and the yes and no pair.
    void ShowButtons(bool admit, bool yesAndNo);
    // The title and content, and the buttons of button type 0 (admit) or 1 (yes and no).
    void ShowTexts(const std::string& title, const std::string& content, int32_t btnType);
    // A press outside a box of button type `btnType`: the box's yes (type 1) or admit
    // (type 0) when `triggerYes`, else its close; another type logs an error and closes.
    template <class Box>
    static void AnswerOutside(Box& box, bool triggerYes, int32_t btnType);
    // Admit: destroys the box at once, then the yes actions.
    void AnswerAdmit(const MessageBoxEvent& yes);
    // Yes: starts the base close, then the yes actions.
    void AnswerYes(const MessageBoxEvent& yes);
    // No, close, back key: starts the base close, then the no actions (an answered box
    // that could not close yet, its open animation running, closes now).
    void AnswerNo(const MessageBoxEvent& no);

private:
    void Answer(const MessageBoxEvent& actions);
    static void LogUnknownButtons(int32_t btnType);
    bool m_Answered = false;
};

template <class Box>
void WindowCheckBase::AnswerOutside(Box& box, bool triggerYes, int32_t btnType) {
    if (!triggerYes) {
        box.CloseBtnClick();
    } else if (btnType == 1) {
        box.OnYesButton();
    } else if (btnType == 0) {
        box.OnAdmit();
    } else {
        LogUnknownButtons(btnType);
        box.CloseBtnClick();
    }
}
