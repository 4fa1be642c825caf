#pragma once
// The help accordion "window_helper": one entry per visible tip of the Helper
// table, at most one open, scrolled so that the open one is in view; HelperBtn
// opens it from a help button with the tip to open. "window_notice" is an
// empty notice window that no screen opens.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HelperQueryRow;
namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scrollbar;
class UIText;
}  // namespace engine

class HelperItem {
public:
    explicit HelperItem(engine::GameObject* item);
    void GetChilds();
    void SetData(const HelperQueryRow* data, bool isOn);
    void UpdateState();
    void ClickDetail();

    engine::Ref<engine::GameObject> m_Item;
    const HelperQueryRow* m_Data = nullptr;
    bool m_bOn = false;
    engine::Ref<engine::UIText> m_Title, m_Text;
    engine::Ref<engine::GameObject> m_IsOn, m_IsOff, m_Content;
};

class WindowHelper : public WindowUI {
public:
    // The entry layout the scroll position assumes.
    static constexpr float kTitleHeight = 40, kSpacing = 20, kStep = 60;
    // The bar value that shows entry `index` of `count` with its text
    // `textHeight` high in a view `viewHeight` high; 0..1, 0 when the entries
    // fit the view.
    static float ScrollValue(int32_t index, int32_t count, float textHeight, float viewHeight);

    void GetChilds() override;
    void Init() override;
    void SetPos();
    void SelectItem(int32_t id);

    int32_t m_OnID = 0;
    std::vector<std::unique_ptr<HelperItem>> m_Items;
    engine::Ref<engine::GameObject> m_Template;
    engine::Ref<engine::Scrollbar> m_Scrollbar;
    engine::Ref<engine::RectTransform> m_Content, m_View;
};

// On a help button: opens window_helper with tip `id` open.
class HelperBtn : public engine::Behaviour {
public:
    void OpenWindowHelper();

    int32_t id = 0;
    engine::Ref<engine::Button> m_Btn;

protected:
    void Awake() override;
};

class WindowNotice : public WindowUI {
public:
    void GetChilds() override;  // binds the close button on the panel's corner, when the template has one
    void Init() override {}
};
