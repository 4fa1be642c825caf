/*
 * Supplies the default behaviour a screen inherits: hooks that do nothing until overridden, frame
 * flags that are merely stored here for SetMenuState to apply, component lookups on the root, and
 * a button gate that compares real time with the last accepted press.
 */
#include "client/ui/framework/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace ZyUI {

void UI::OnPreLoad(IAsyncRequestLoad* request) { ZY_HOTFIX("UI.OnPreLoad", request); }
void UI::OnTop() { ZY_HOTFIX("UI.OnTop"); }
void UI::OnLeaveTop() { ZY_HOTFIX("UI.OnLeaveTop"); }
bool UI::CheckIsBack() {
    ZY_HOTFIX_R("UI.CheckIsBack");
    return true;
}
void UI::OnBackKey() { ZY_HOTFIX("UI.OnBackKey"); }

void UI::SetMenuShow(bool bg, bool botMenu, bool currency, bool nameLv) {
    ZY_HOTFIX("UI.SetMenuShow", bg, botMenu, currency, nameLv);
    m_BgShow = bg;
    m_BotMenuShow = botMenu;
    m_CurrencyShow = currency;
    m_NameLvShow = nameLv;
}

bool UI::Equals(UIName::EUI eui) const {
    ZY_HOTFIX_R("UI.Equals", eui);
    const engine::GameObject* go = gameObject();
    return go && go->name() == UIName::GetUIName(eui);
}

engine::Canvas* UI::GetCanvas() {
    // WasSet tells a lookup not yet done from one whose component has since been destroyed, so the
    // search is not repeated for a canvas that is gone.
    if (!m_Canvas.WasSet() && gameObject()) m_Canvas = gameObject()->GetComponent<engine::Canvas>();
    return m_Canvas.get();
}

engine::GraphicRaycaster* UI::GetGraphicRaycaster() {
    if (!m_GraphicRaycaster.WasSet() && gameObject())
        m_GraphicRaycaster = gameObject()->GetComponent<engine::GraphicRaycaster>();
    return m_GraphicRaycaster.get();
}

void UI::_BaseRefresh(ERefresh code, IRefreshData* data) { ZY_HOTFIX("UI._BaseRefresh", code, data); }

void UI::SetBtnCD(float seconds) {
    ZY_HOTFIX("UI.SetBtnCD", seconds);
    m_BtnCD = seconds;
}

bool UI::UIBtnReaction() {
    ZY_HOTFIX_R("UI.UIBtnReaction");
    return UIBtnReaction(m_BtnCD);
}

bool UI::UIBtnReaction(float coolDown) {
    ZY_HOTFIX_R("UI.UIBtnReaction", coolDown);
    const float now = engine::Time::realtimeSinceStartup();
    // With the default 1.5 s, a press accepted at 10.0 refuses one at 11.0 and lets one at 11.6
    // through. The stored time starts at 0, so presses in the first 1.5 s after start-up are
    // refused too.
    if (now - m_BtnTime < coolDown) return false;
    m_BtnTime = now;
    return true;
}

}  // namespace ZyUI
