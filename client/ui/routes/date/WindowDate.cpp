/*
 * The chosen lead travels by value from the button's listener into the load callback, which hands
 * it to the dating screen before that screen is pushed. Opening is kept apart from closing, so
 * another opener can use the first without having this window.
 */
#include "client/ui/routes/date/WindowDate.h"

#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/routes/date/DateUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void WindowDate::GetChilds() {
    WindowUI::GetChilds();
    engine::GameObject* root = gameObject();
    engine::Ref<WindowDate> self(this);
    for (size_t i = 0; i < m_ButtonChars.size(); ++i) {
        m_ButtonChars[i] = UIElement::Get<engine::Button>(root, engine::Format("window/btn_char{0}", i + 1));
        m_TxtNameChars.emplace_back(UIElement::Get<engine::UIText>(root, engine::Format("window/btn_char{0}/txt_name", i + 1)));
        // Lead values count from 1 while the array counts from 0: index 2 is btn_char3 and lead
        // value 3.
        const auto lead = static_cast<EDateClass>(i + 1);
        if (engine::Button* b = m_ButtonChars[i].get())
            b->onClick.AddListener([self, lead] { if (self) self->OpenPageSelect(lead); });
    }
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowDate::Init() {
    ZY_HOTFIX("WindowDate.Init");
    WindowUI::Init();
}

void WindowDate::OpenDateUI(EDateClass lead) {
    UIManager::LoadUI<DateUI>(UIName::EUI::ui_date, false, [lead](DateUI* date) {
        // The lead must be set before SetUI; otherwise the screen would start with its default
        // lead.
        date->m_DateClass = lead;
        UIManager::SetUI(date);
    });
}

void WindowDate::OpenPageSelect(EDateClass lead) {
    ZY_HOTFIX("WindowDate.OpenPageSelect", lead);
    OpenDateUI(lead);
    CloseBtnClick();
}
