#pragma once
// Registration points of the screens the task go-tos and the event launcher open
// that other subsystems build: each is filled by that screen's own code. Until
// then a call logs one warning and the screen opens as loaded (or not at all).
#include <cstdint>

#include "client/net/ServiceSlot.h"

namespace ZyUI {
class UI;
}  // namespace ZyUI
class WindowUI;

struct TaskScreenService {
    // CardUI.m_Page on the card screen ui_card (card screens).
    static inline ServiceSlot<void(ZyUI::UI* card, int32_t page)> CardUI_SetPage{"CardUI.m_Page"};
    // WindowCat.SetToggleOn (true: the pet toggle, false: the shop toggle) (pet).
    static inline ServiceSlot<void(WindowUI* window, bool pet)> WindowCat_SetToggleOn{"WindowCat.SetToggleOn"};
    // DateUI.m_DateClass on the date screen ui_date (story scenes).
    static inline ServiceSlot<void(ZyUI::UI* date, int32_t dateClass)> DateUI_SetDateClass{"DateUI.m_DateClass"};
    // WindowPsychoTest.m_IsDefault (false: the quiz of the event's group) (social screens).
    static inline ServiceSlot<void(WindowUI* window, bool isDefault)> WindowPsychoTest_SetDefault{
        "WindowPsychoTest.m_IsDefault"};
};
