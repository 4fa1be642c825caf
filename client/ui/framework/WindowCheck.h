#pragma once
// The message box window_check: a title, a scrolling text and either one admit
// button or a yes and a no button, with a parameter object (CarrierObject)
// handed to the button actions. Opened through Util::CheckMessageBox, which
// replaces an open box.
//
// Buttons: admit destroys the box at once and runs the yes actions; yes starts
// the window's close and runs them; no and close (the back key too) start the
// close and run the no actions; a click outside counts as yes (or admit) when
// ClickOutsideTriggerYes is set, else as close. The actions run after the close
// has started, so an action may open a new box at once. Only the first answer
// runs actions: later presses on a closing box do nothing.
#include <cstdint>
#include <string>

#include "client/ui/framework/WindowCheckBase.h"

namespace engine {
class Canvas;
class GameObject;
class ScrollRect;
}  // namespace engine

class WindowCheck : public WindowCheckBase {
public:
    enum class EBtnType : int32_t { eBT_Yes = 0, eBT_YesOrNo = 1 };
    enum class EWindowType : int32_t { eWT_None = 0, eWT_ReLogin = 1, eWT_CostGem = 2, eWT_CostGemNotEnough = 3 };

    void GetChilds() override;
    void CloseBtnClick() override;
    void ClickWindowOutSide() override;

    // Both texts; the admit button only for type 0, yes and no only for type 1.
    void InitWindow(const std::string& title, const std::string& content, int32_t btnType);
    void SetAdmitText(const std::string& text);
    void SetOkText(const std::string& text);
    void SetCancelText(const std::string& text);
    bool ClickOutsideTriggerYes() const { return m_ClickOutsideTriggerYes; }
    void SetClickOutsideTriggerYes(bool on) { m_ClickOutsideTriggerYes = on; }
    EWindowType WindowType() const { return m_WindowType; }
    void SetWindowType(EWindowType type) { m_WindowType = type; }

    void OnAdmit();
    void OnYesButton();
    void OnNoButton();

    EWindowType m_WindowType = EWindowType::eWT_None;  // a tag for callers; nothing reads it
    MessageBoxEvent m_EventTriggerCheck;                // yes and admit
    MessageBoxEvent m_EventCheckNo;                     // no and close
    engine::Ref<engine::UIText> m_AdmitText, m_OkText, m_CancelText;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<engine::GameObject> m_Top, m_Bot;
    engine::Ref<engine::Canvas> m_Canvus;  // callers raise its order above a tutorial overlay
    int32_t m_BtnType = 0;
    bool m_ClickOutsideTriggerYes = false;
};

namespace ZyUI {
using ::WindowCheck;
}  // namespace ZyUI
