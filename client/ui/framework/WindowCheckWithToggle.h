#pragma once
// The message box with a toggle, window_check_with_toggle: as window_check, plus a
// toggle whose every change is reported (with the carrier) to the caller, who
// gives it its meaning. A click outside does nothing. Opened through
// Util::CheckMessageBoxWithToggle, which leaves an open one alone.
#include <cstdint>
#include <string>

#include "client/ui/framework/WindowCheckBase.h"

namespace engine {
class Toggle;
}  // namespace engine

class WindowCheckWithToggle : public WindowCheckBase {
public:
    enum class EButtonType : int32_t { eBT_Yes = 0, eBT_YesOrNo = 1 };
    // The yes and no actions take the carrier.
    using EventCheck = MessageBoxEvent;
    // The toggle action takes the new state and the carrier.
    using EventToggle = MessageBoxToggleAction;

    void GetChilds() override;
    void CloseBtnClick() override;
    void ClickWindowOutSide() override;

    // The texts, every button hidden, the toggle set to IsOn (without reporting),
    // then yes and no for type 1 or admit for type 0.
    void InitWindow(const std::string& title, const std::string& content, const std::string& toggleText,
                    int32_t btnType);

    void OnAdmit();
    void OnDefualtButton();
    void OnToggle(bool isOn);

    EventCheck m_EventCheckYes;
    EventCheck m_EventCheckNo;
    bool IsOn = false;
    EventToggle m_EventToggle;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::UIText> m_ToggleText;
};

namespace ZyUI {
using ::WindowCheckWithToggle;
}  // namespace ZyUI
