/*
 * Fills a reward list from the pet event tables. The base class does all the drawing, and each
 * subclass only picks its event list through Events. SetData reduces that list with CatInfoEntries
 * and reuses the rows made by earlier calls.
 */
#include "client/ui/pet/WindowCatInfo.h"

#include "client/common/Util.h"
#include "client/tables/CatQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

void WindowCatInfoBase::GetChilds() {
    engine::GameObject* root = gameObject();
    m_ItemTemplate = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/list/viewport/content/rewardItem"));
    // The template stays hidden and serves only as the source for new rows.
    UIElement::Show(m_ItemTemplate, false);
    engine::Ref<WindowCatInfoBase> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowCatInfoBase::Init() { SetData(); }

void WindowCatInfoBase::SetData() {
    static const std::vector<const CatQueryRow*> kNone;
    const std::vector<const CatQueryRow*>* events = Events();
    const std::vector<const CatQueryRow*> entries = CatInfoEntries(events ? *events : kNone);
    // Rows are only added, never removed: 5 rows and 8 entries create 3 more.
    while (m_Items.size() < entries.size() && m_ItemTemplate) {
        engine::GameObject* go = Util::NewElement(m_ItemTemplate.get());
        if (!go) break;
        m_Items.push_back(std::make_unique<CatInfoItem>(go, IALoader));
    }
    // Rows beyond the entries get null, so they don't keep an old reward.
    for (size_t i = 0; i < m_Items.size(); ++i) m_Items[i]->SetData(i < entries.size() ? entries[i] : nullptr);
}

const std::vector<const CatQueryRow*>* WindowCatOutInfo::Events() const {
    const auto* cats = QueryDB::Cat();
    return cats ? &cats->GetOutdoorEvents() : nullptr;
}

const std::vector<const CatQueryRow*>* WindowCatInnerInfo::Events() const {
    const auto* cats = QueryDB::Cat();
    return cats ? &cats->GetInnerEvents() : nullptr;
}
