/*
 * Fills a message box with a row of item cells and routes its presses to the answer steps of the
 * base class. GetChilds has to run before InitWindow and InitItemRows, because it finds the texts,
 * buttons and cell template they use. InitItemRows grows m_ItemContenList as needed and reuses its
 * cells on later calls. Admit and yes share m_EventTriggerCheck, while no and close end in
 * m_EventCheckNo.
 */
#include "client/common/Util.h"
#include "client/ui/framework/WindowCheckItem.h"

#include "client/assets/ResourceLoader.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// A null cell leaves m_Go empty, and SetData then does nothing.
WindowCheckItemContent::WindowCheckItemContent(engine::GameObject* cell) : m_Go(cell) {
    engine::Transform* t = cell ? cell->transform() : nullptr;
    m_IconImg = UIElement::Get<engine::Image>(t, "img_item");
    m_NumTxt = UIElement::Get<engine::UIText>(t, "txt_num");
}

void WindowCheckItemContent::SetData(const ZyItemQueryRow* row, int32_t amount) {
    engine::GameObject* go = m_Go.get();
    if (!go) return;
    if (!row) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    // The loader is assigned after construction, so it can still be null here; the amount is
    // written either way.
    if (IALoader && m_IconImg) IALoader->LoadIcon(row->m_Icon, m_IconImg.get(), false);
    if (engine::UIText* t = m_NumTxt.get()) t->SetText(engine::Format("{0}", amount));
}

void WindowCheckItem::GetChilds() {
    ZY_HOTFIX("WindowCheckItem.GetChilds");
    engine::Transform* root = transform();
    m_TxtTitle = UIElement::Get<engine::UIText>(root, "window/contents/txt_title");
    m_TxtContentMid = UIElement::Get<engine::UIText>(root, "window/contents/content/txt_content");
    m_ItemTemplate = UIElement::Get<engine::GameObject>(root, kItemTemplatePath);
    m_BtnAdmit = UIElement::Get<engine::Button>(root, "window/contents/btns/btn_admit");
    m_BtnPositive = UIElement::Get<engine::Button>(root, "window/contents/btns/btn_ok");
    m_BtnNegative = UIElement::Get<engine::Button>(root, "window/contents/btns/btn_cancel");
    // The listeners hold a Ref and test it, so a press arriving after the window is gone is
    // ignored.
    engine::Ref<WindowCheckItem> self(this);
    if (engine::Button* b = m_BtnAdmit.get()) b->onClick.AddListener([self] { if (self) self->OnAdmit(); });
    if (engine::Button* b = m_BtnPositive.get()) b->onClick.AddListener([self] { if (self) self->OnYesButton(); });
    if (engine::Button* b = m_BtnNegative.get()) b->onClick.AddListener([self] { if (self) self->OnNoButton(); });
}

void WindowCheckItem::InitWindow(const std::string& title, const std::string& content, int32_t btnType) {
    ZY_HOTFIX("WindowCheckItem.InitWindow", title, content, btnType);
    ShowTexts(title, content, btnType);
    // Kept for ClickWindowOutSide, which picks yes or admit by it. The other three overloads end
    // up here too, so the type is stored on every path.
    m_BtnType = btnType;
}
void WindowCheckItem::InitWindow(ETextIndex title, ETextIndex content, int32_t btnType) {
    ZY_HOTFIX("WindowCheckItem.InitWindow", title, content, btnType);
    InitWindow(UIText(title), UIText(content), btnType);
}
void WindowCheckItem::InitWindow(const std::string& title, ETextIndex content, int32_t btnType) {
    ZY_HOTFIX("WindowCheckItem.InitWindow", title, content, btnType);
    InitWindow(title, UIText(content), btnType);
}
void WindowCheckItem::InitWindow(ETextIndex title, const std::string& content, int32_t btnType) {
    ZY_HOTFIX("WindowCheckItem.InitWindow", title, content, btnType);
    InitWindow(UIText(title), content, btnType);
}

engine::GameObject* WindowCheckItem::NewElement(engine::GameObject* templateCell) {
    ZY_HOTFIX_R("WindowCheckItem.NewElement", templateCell);
    return Util::NewElement(templateCell);
}

void WindowCheckItem::InitItemRows(const std::vector<std::pair<const ZyItemQueryRow*, int32_t>>& items) {
    ZY_HOTFIX("WindowCheckItem.InitItemRows");
    for (size_t i = 0; i < items.size(); ++i) {
        // With 3 entries after a call with 1, cell 0 is reused and cells 1 and 2 are created. With
        // 1 entry after 3, the last loop hides cells 1 and 2 but keeps them for reuse.
        if (i >= m_ItemContenList.size()) {
            engine::GameObject* cell = NewElement(m_ItemTemplate.get());
            if (!cell) {
                engine::Debug::LogError("WindowCheckItem: the item cell template is missing");
                // Entries before this one are already filled in, and no cell exists beyond them,
                // so skipping the hiding loop leaves nothing stale.
                return;
            }
            auto content = std::make_unique<WindowCheckItemContent>(cell);
            // Must be set before SetData below, or the icon would not load.
            content->IALoader = IALoader;
            m_ItemContenList.push_back(std::move(content));
        }
        m_ItemContenList[i]->SetData(items[i].first, items[i].second);
    }
    for (size_t i = items.size(); i < m_ItemContenList.size(); ++i) m_ItemContenList[i]->SetNone();
}

void WindowCheckItem::OnAdmit() {
    ZY_HOTFIX("WindowCheckItem.OnAdmit");
    AnswerAdmit(m_EventTriggerCheck);
}

void WindowCheckItem::OnYesButton() {
    ZY_HOTFIX("WindowCheckItem.OnYesButton");
    AnswerYes(m_EventTriggerCheck);
}

void WindowCheckItem::OnNoButton() {
    ZY_HOTFIX("WindowCheckItem.OnNoButton");
    // Takes the same path as a close, so both run the no actions.
    CloseBtnClick();
}

void WindowCheckItem::CloseBtnClick() {
    ZY_HOTFIX("WindowCheckItem.CloseBtnClick");
    AnswerNo(m_EventCheckNo);
}

void WindowCheckItem::ClickWindowOutSide() {
    ZY_HOTFIX("WindowCheckItem.ClickWindowOutSide");
    AnswerOutside(*this, m_ClickOutsideTriggerYes, m_BtnType);
}
