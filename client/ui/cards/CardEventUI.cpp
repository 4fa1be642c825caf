/*
 * Shows which story events a card offers and whether the card has reached each one.
 * CardEventUI::SetData takes the events from the card's table row, keeps a pool of cells cloned
 * from one template, and hands each used cell a card and an event; the cell's own SetData then
 * fills its texts, icon and marks. Init binds the nodes before the first fill, and the card must
 * be set before Init for that fill to show anything. A card refresh runs the same fill again. The
 * card is held as a plain pointer and is only read here.
 */
#include "client/ui/cards/CardEventUI.h"

#include "client/common/Util.h"
#include "client/store/player/CardData.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/RecordQueryTable.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

namespace {
// The title of an event in the table of its kind; nothing for a missing row or another kind.
const std::string* EventTitle(const CardEvent& e) {
    switch (e.m_Type) {
        case EZyEventType::eRE_Line:
            if (const LineQueryTable* t = QueryDB::Line())
                if (const LineQueryRow* r = t->GetDataByID(e.m_EventID)) return &r->m_Name;
            break;
        case EZyEventType::eRE_FB:
            if (const FBQueryTable* t = QueryDB::FB())
                if (const ZyFBQueryRow* r = t->GetDataByID(e.m_EventID)) return &r->m_FBTitle;
            break;
        case EZyEventType::eRE_Phone:
            if (const RecordQueryTable* t = QueryDB::Record())
                if (const ZyRecordQueryRow* r = t->GetDataByID(e.m_EventID)) return &r->m_Name;
            break;
        case EZyEventType::eRE_News:
            if (const NewsQueryTable* t = QueryDB::News())
                if (const ZyNewsQueryRow* r = t->GetDataByID(e.m_EventID)) return &r->m_ShortTitle;
            break;
        default: break;
    }
    return nullptr;
}
}  // namespace

// --- event cell ---

CardEventItem::CardEventItem(engine::GameObject* go) : m_Item(go) { GetChild(); }

void CardEventItem::GetChild() {
    engine::GameObject* go = m_Item.get();
    m_ImgEventType = UIElement::Get<engine::Image>(go, "type_img");
    m_TxtTitle = UIElement::Get<engine::UIText>(go, "title");
    m_TxtGetWay = UIElement::Get<engine::UIText>(go, "txt_content");
    m_NameText = UIElement::Get<engine::UIText>(go, "name");
    m_ToggleGet = UIElement::Find(go, "done_img");
    m_Locked = UIElement::Find(go, "lock_img");
}

// The star is a minimum: an event at star 3 is done at star 3 or 5 but not at 2. For an evolution
// event the star is not looked at.
bool CardEventItem::IsDone(const CardEvent& event, const ::CardData& card) {
    return event.m_Evolve ? card.IsEvolve : card.Star >= event.m_Star;
}

void CardEventItem::SetData() {
    // A cell without an event or a card hides itself; CardEventUI::SetData relies on this to
    // retire surplus cells.
    if (!m_Data || !m_CardData) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const CardEvent& e = *m_Data;
    ShopCommon::LoadIcon(IALoader, m_ImgEventType.get(), Util::GetEvetIcon(e.m_Type));
    // Stays empty when the card row, the character table or the character is missing, and the
    // title is still written.
    std::string charName;
    if (const ZyCardQueryRow* row = m_CardData->data)
        if (const CharQueryTable* chars = QueryDB::Char())
            if (const ZyCharQueryRow* c = chars->GetDataByGroupID(row->m_CardType, row->m_CharTypeNum)) charName = c->m_Name;
    ShopCommon::SetText(m_TxtTitle.get(), engine::Format(UIText(ETextIndex::eTI_3054_CardGetEvent), charName, Util::GetTypeName(e.m_Type)));
    // Evolution is tested first, so its m_Star plays no part in the wording. Star 1 stands for
    // getting the card at all; star 4 gives the "star up to" text with 4.
    if (e.m_Evolve)
        ShopCommon::SetText(m_TxtGetWay.get(), UIText(ETextIndex::eTI_3053_CardEvolve));
    else if (e.m_Star == 1)
        ShopCommon::SetText(m_TxtGetWay.get(), UIText(ETextIndex::eTI_3059_GetCard));
    else
        ShopCommon::SetText(m_TxtGetWay.get(), engine::Format(UIText(ETextIndex::eTI_3052_CardStarUpTo), e.m_Star));
    if (const std::string* title = EventTitle(e))
        ShopCommon::SetText(m_NameText.get(), engine::Format(UIText(ETextIndex::eTI_3058_EventName), *title));
    const bool done = IsDone(e, *m_CardData);
    UIElement::Show(m_ToggleGet, done);
    UIElement::Show(m_Locked, !done);
}

// --- screen ---

void CardEventUI::OnPreLoad(IAsyncRequestLoad*) {}

bool CardEventUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CardEventUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    Util::SetScreenSize("top", gameObject()->transform());
    SetData();
    return true;
}

void CardEventUI::GetChilds() {
    engine::GameObject* root = gameObject();
    // Emptied first so that binding again does not double the list. Node star1 gets star 2 and
    // node star6 gets star 7, since star 1 has no reward item here.
    m_StarItems.clear();
    for (int32_t i = 1; i <= 6; ++i)
        m_StarItems.push_back(std::make_unique<StarItem>(UIElement::Find(root, engine::Format("top/progress_rate/star{0}", i)), i + 1));
    m_CardEventItem00 = UIElement::Find(root, "list/viewport/content/item00");
}

void CardEventUI::SetMenuState() {
    ZY_HOTFIX("CardEventUI.SetMenuState");
    // The same flags as in Init; change both together.
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void CardEventUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("CardEventUI.Refresh", code);
    if (code == ERefresh::eER_CardRefresh) SetData();
}

void CardEventUI::SetData() {
    ZY_HOTFIX("CardEventUI.SetData");
    const ::CardData* card = m_CardData;
    if (!card) return;
    for (auto& star : m_StarItems) star->SetData(card);
    // A card without a table row gives an empty list, which hides the cells already built.
    const std::vector<CardEvent> events = card->data ? card->data->GetCardEvents() : std::vector<CardEvent>{};
    engine::GameObject* tpl = m_CardEventItem00.get();
    for (size_t i = 0; i < events.size(); ++i) {
        // Cells are cloned only when the pool is too short: 3 events and then 5 cost three clones
        // and then two more.
        if (i >= m_CardEventItems.size()) {
            if (!tpl) break;
            // The previous fill left the template hidden, so it is shown before being copied and
            // hidden again at the end.
            UIElement::Show(tpl, true);
            engine::GameObject* copy = Util::NewElement(tpl);
            if (!copy) break;
            auto cell = std::make_unique<CardEventItem>(copy);
            cell->IALoader = IALoader;
            m_CardEventItems.push_back(std::move(cell));
        }
        CardEventItem* cell = m_CardEventItems[i].get();
        cell->m_CardData = card;
        cell->m_Data = events[i];
        cell->SetData();
    }
    // With 5 cells and 3 events, the cells at index 3 and 4 lose their event and hide, but stay in
    // the pool for a later card.
    for (size_t i = events.size(); i < m_CardEventItems.size(); ++i) {
        m_CardEventItems[i]->m_Data.reset();
        m_CardEventItems[i]->SetData();
    }
    UIElement::Show(tpl, false);
}
