/*
 * Shows help tips as a list of entries that fold open and shut. HelperBtn loads the window, stores
 * the wanted tip in m_OnID and only then calls Init, which copies the template once per tip.
 * m_OnID is the single record of which entry is open, with 0 for none. A tap travels from
 * HelperItem::ClickDetail through the window found by UIManager to SelectItem, which works out
 * every entry's state again from m_OnID. Opening a tip, at Init or by tap, schedules SetPos, which
 * turns the entry's place in m_Items into a scrollbar value.
 */
#include "client/ui/widgets/windows/WindowHelper.h"

#include <algorithm>

#include "client/tables/HelperQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;

HelperItem::HelperItem(engine::GameObject* item) : m_Item(item) { GetChilds(); }

void HelperItem::GetChilds() {
    engine::GameObject* root = m_Item.get();
    m_Title = UIElement::Get<engine::UIText>(root, "title/txt");
    m_Text = UIElement::Get<engine::UIText>(root, "content/txt");
    m_IsOn = UIElement::Find(root, "title/isOn");
    m_IsOff = UIElement::Find(root, "title/isOff");
    m_Content = UIElement::Find(root, "content");
    // The listener keeps a bare pointer to this entry, so the entry must stay at one address.
    // WindowHelper holds its entries by unique_ptr, so growth of m_Items does not move them.
    if (auto* b = UIElement::Get<engine::Button>(root, "title")) b->onClick.AddListener([this] { ClickDetail(); });
}

// Null data gives an entry with empty texts, and ClickDetail then ignores its taps.
void HelperItem::SetData(const HelperQueryRow* data, bool isOn) {
    ZY_HOTFIX("HelperItem.SetData", data, isOn);
    m_Data = data;
    m_bOn = isOn;
    if (m_Title) m_Title->SetText(data ? data->m_title : std::string());
    if (m_Text) m_Text->SetText(data ? data->m_content : std::string());
    UpdateState();
}

void HelperItem::UpdateState() {
    ZY_HOTFIX("HelperItem.UpdateState", m_bOn);
    if (m_IsOn) m_IsOn->SetActive(m_bOn);
    if (m_IsOff) m_IsOff->SetActive(!m_bOn);
    if (m_Content) m_Content->SetActive(m_bOn);
}

// The entry does not toggle itself: opening one has to close the others, so the choice is left to
// the window.
void HelperItem::ClickDetail() {
    ZY_HOTFIX("HelperItem.ClickDetail");
    auto* w = dynamic_cast<WindowHelper*>(UIManager::GetWindowUI(EUI::window_helper));
    if (w && m_Data) w->SelectItem(m_Data->m_Id);
}

// The bar runs from 1 at the top to 0 at the bottom, and each entry above the open one counts as a
// title plus a gap, 40 + 20 = 60. With 10 entries, a text of 200 and a view of 400, span is 400 +
// 200 + 180 - 400 = 380, so entry 3 gives 1 - 180 / 380, about 0.53.
float WindowHelper::ScrollValue(int32_t index, int32_t count, float textHeight, float viewHeight) {
    const float span = static_cast<float>(count) * kTitleHeight + textHeight +
                       static_cast<float>(count - 1) * kSpacing - viewHeight;
    // Entries that fit the view have nowhere to scroll.
    if (!(span > 0)) return 0.0f;
    // Late entries can ask for more than the span: entry 7 in the same list gives 1 - 420 / 380,
    // below zero, and is held at the bottom.
    return std::clamp(1.0f - static_cast<float>(index) * kStep / span, 0.0f, 1.0f);
}

void WindowHelper::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Template = UIElement::Find(root, "window/scrollview/viewport/content/item00");
    m_Scrollbar = UIElement::Get<engine::Scrollbar>(root, "window/scrollview/scrollbar");
    if (auto* c = UIElement::Find(root, "window/scrollview/viewport/content")) m_Content = dynamic_cast<engine::RectTransform*>(c->transform());
    if (auto* v = UIElement::Find(root, "window/scrollview")) m_View = dynamic_cast<engine::RectTransform*>(v->transform());
    engine::Ref<WindowHelper> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowNotice::GetChilds() {
    engine::Ref<WindowNotice> self(this);
    if (auto* b = UIElement::Get<engine::Button>(gameObject(), "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowHelper::Init() {
    ZY_HOTFIX("WindowHelper.Init", m_OnID);
    const HelperQueryTable* table = QueryDB::Helper();
    if (table && m_Template) {
        for (const HelperQueryRow* tip : table->HelperList()) {
            engine::GameObject* copy = engine::Instantiate(m_Template.get(), m_Template->parent());
            if (!copy) continue;
            copy->transform()->SetLocalScale(engine::Vector3::one());
            copy->SetActive(true);
            auto item = std::make_unique<HelperItem>(copy);
            item->SetData(tip, tip->m_Id == m_OnID);
            m_Items.push_back(std::move(item));
        }
    }
    // The template is hidden only after the copies are made, and each copy is switched on by
    // itself.
    if (m_Template) m_Template->SetActive(false);
    engine::Ref<WindowHelper> self(this);
    Invoke("SetPos", 0.1f, [self] { if (self) self->SetPos(); });
}

void WindowHelper::SetPos() {
    ZY_HOTFIX("WindowHelper.SetPos", m_OnID);
    auto it = std::find_if(m_Items.begin(), m_Items.end(),
                           [this](const auto& e) { return e->m_Data && e->m_Data->m_Id == m_OnID; });
    // With no entry open, or an id that no entry has, the bar stays where it is.
    if (it == m_Items.end()) return;
    const auto index = static_cast<int32_t>(it - m_Items.begin());
    const auto count = static_cast<int32_t>(m_Items.size());
    // Both heights as they are before the rebuild.
    const float textHeight = (*it)->m_Text ? (*it)->m_Text->preferredHeight() : 0.0f;
    const float viewHeight = m_View ? m_View->rect().height : 0.0f;
    // The content has to take its new size before the bar is set, because the value is a fraction
    // of that size.
    if (m_Content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Content.get());
    if (m_Scrollbar) m_Scrollbar->SetValue(ScrollValue(index, count, textHeight, viewHeight));
}

void WindowHelper::SelectItem(int32_t id) {
    ZY_HOTFIX("WindowHelper.SelectItem", id);
    // A tap on the open entry closes it: with 3 open, id 3 gives 0 and id 5 gives 5.
    m_OnID = id == m_OnID ? 0 : id;
    for (auto& e : m_Items) {
        e->m_bOn = e->m_Data && e->m_Data->m_Id == m_OnID;
        e->UpdateState();
    }
    if (m_OnID != 0) {
        // Dropping the pending call means that quick taps lead to one scroll, timed from the last
        // tap.
        CancelInvoke("SetPos");
        engine::Ref<WindowHelper> self(this);
        Invoke("SetPos", 0.1f, [self] { if (self) self->SetPos(); });
    }
}

void HelperBtn::Awake() {
    m_Btn = gameObject()->GetComponent<engine::Button>();
    engine::Ref<HelperBtn> self(this);
    if (m_Btn) m_Btn->onClick.AddListener([self] { if (self) self->OpenWindowHelper(); });
}

void HelperBtn::OpenWindowHelper() {
    ZY_HOTFIX("HelperBtn.OpenWindowHelper", id);
    engine::Ref<HelperBtn> self(this);
    UIManager::LoadWindowUI<WindowHelper>(EUI::window_helper, [self](WindowHelper* w) {
        if (!self) return;
        // Init compares each tip with m_OnID to decide which one starts open, so the id must be in
        // place first.
        w->m_OnID = self->id;
        w->Init();
    });
}
