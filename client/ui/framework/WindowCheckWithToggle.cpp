#include "client/ui/framework/WindowCheckWithToggle.h"

#include "client/ui/framework/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {
template <class T>
T* Child(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root->Find(path);
    return t ? t->GetComponent<T>() : nullptr;
}
void ShowButton(engine::Button* b, bool show) {
    if (b) b->gameObject()->SetActive(show);
}
}  // namespace

void WindowCheckWithToggle::GetChilds() {
    ZY_HOTFIX("WindowCheckWithToggle.GetChilds");
    engine::Transform* root = transform();
    m_TxtTitle = Child<engine::UIText>(root, "window/txt_title");
    m_TxtContentMid = Child<engine::UIText>(root, "window/scrollview/viewport/content/txt_content");
    m_BtnAdmit = Child<engine::Button>(root, "window/btn_admit");
    m_BtnPositive = Child<engine::Button>(root, "window/btn_ok");
    m_BtnNegative = Child<engine::Button>(root, "window/btn_cancel");
    m_Toggle = Child<engine::Toggle>(root, "window/toggle_setting/toggle");
    m_ToggleText = Child<engine::UIText>(root, "window/toggle_setting/txt_content");
    engine::Ref<WindowCheckWithToggle> self(this);
    if (engine::Button* b = m_BtnAdmit.get()) b->onClick.AddListener([self] { if (self) self->OnAdmit(); });
    if (engine::Button* b = m_BtnPositive.get()) b->onClick.AddListener([self] { if (self) self->OnDefualtButton(); });
    if (engine::Button* b = m_BtnNegative.get()) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
    if (engine::Toggle* t = m_Toggle.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->OnToggle(on); });
}

void WindowCheckWithToggle::InitWindow(const std::string& title, const std::string& content,
                                       const std::string& toggleText, int32_t btnType) {
    ZY_HOTFIX("WindowCheckWithToggle.InitWindow", title, content, toggleText, btnType);
    if (engine::UIText* t = m_TxtTitle.get()) t->SetText(title);
    if (engine::UIText* t = m_TxtContentMid.get()) t->SetText(content);
    if (engine::UIText* t = m_ToggleText.get()) t->SetText(toggleText);
    ShowButton(m_BtnAdmit.get(), false);
    ShowButton(m_BtnPositive.get(), false);
    ShowButton(m_BtnNegative.get(), false);
    if (engine::Toggle* t = m_Toggle.get()) t->SetIsOnWithoutNotify(IsOn);
    if (btnType == static_cast<int32_t>(EButtonType::eBT_YesOrNo)) {
        ShowButton(m_BtnPositive.get(), true);
        ShowButton(m_BtnNegative.get(), true);
    } else if (btnType == static_cast<int32_t>(EButtonType::eBT_Yes)) {
        ShowButton(m_BtnAdmit.get(), true);
    }
}

void WindowCheckWithToggle::Answer(const EventCheck& actions) {
    if (m_Answered) return;
    m_Answered = true;
    std::any carrier = std::move(CarrierObject);
    CarrierObject.reset();
    actions.Invoke(carrier);
}

void WindowCheckWithToggle::OnAdmit() {
    ZY_HOTFIX("WindowCheckWithToggle.OnAdmit");
    if (m_Answered) return;
    UIManager::OnDestroyWindowUI(gameObject());
    Answer(m_EventCheckYes);
}

void WindowCheckWithToggle::OnDefualtButton() {
    ZY_HOTFIX("WindowCheckWithToggle.OnDefualtButton");
    if (m_Answered) return;
    WindowUI::CloseBtnClick();
    Answer(m_EventCheckYes);
}

void WindowCheckWithToggle::CloseBtnClick() {
    ZY_HOTFIX("WindowCheckWithToggle.CloseBtnClick");
    WindowUI::CloseBtnClick();
    Answer(m_EventCheckNo);
}

void WindowCheckWithToggle::OnToggle(bool isOn) {
    ZY_HOTFIX("WindowCheckWithToggle.OnToggle", isOn);
    m_EventToggle(isOn, CarrierObject);
}

void WindowCheckWithToggle::ClickWindowOutSide() { ZY_HOTFIX("WindowCheckWithToggle.ClickWindowOutSide"); }
