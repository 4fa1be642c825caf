/*
 * Edits the show team in a working copy, m_IDs, and sends it only on OK. SetData fills the copy
 * and the slots from the stored team. After that, a tap on a slot or a list row reaches
 * SelectWindowItem with the card's id; it changes m_IDs through ShowTeamRules, and UpdateTeamData
 * redraws the slots, the reputation and the list from the result. Slots and rows draw their cards
 * through the same ShowTeamCardParts.
 */
#include "client/ui/show/ShowTeamUI.h"

#include <algorithm>
#include <vector>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/TeamDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

CardDB* Cards() { return DB::IsValid() ? DB::Card() : nullptr; }
// Id 0 stands for an empty slot and gives null without a lookup. SetData takes a null as not
// owned, and UpdateTeamData as nothing to show.
CardData* CardByID(int32_t id) {
    CardDB* cards = Cards();
    return id != 0 && cards ? cards->GetCardByID(id) : nullptr;
}
std::string ReputationText(const CardData& card) {
    return Util::GetTextIndex(ETextIndex::eTI_5152_Reputation) + " " + std::to_string(card.Reputation);
}

}  // namespace

// --- card parts ------------------------------------------------------------------------

void ShowTeamCardParts::Bind(engine::GameObject* root) {
    // The names are relative to root, so the same code binds a slot's card object and a whole list
    // row.
    m_BG = UIElement::Get<engine::Image>(root, "img_bg");
    m_Card = UIElement::Get<engine::Image>(root, "img_card");
    m_Attr = UIElement::Get<engine::Image>(root, "img_attr");
    m_Frame = UIElement::Get<engine::Image>(root, "img_frame");
    m_Reputation = UIElement::Get<engine::UIText>(root, "rep/txt_reputation");
}

void ShowTeamCardParts::Draw(ILoadAdapter* loader, const CardData& card, bool rowAttr) {
    const ZyCardQueryRow* row = card.data;
    // Both callers test the table row first and hide the object when there is none, so a card
    // without a row is not left half drawn.
    if (!row) return;
    // An evolved card takes the second icon name. Either name gets the suffix, so abc loads as
    // abc_1.
    ShopCommon::LoadIcon(loader, m_Card.get(), (card.IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon) + "_1");
    // List rows pass true and show the attribute of the table row; slots pass false and show the
    // card's own MaxType.
    ShopCommon::LoadIcon(loader, m_Attr.get(),
                         Util::GetBaseAttrDataTypeIcon(rowAttr ? row->m_MaxType : static_cast<EBaseAttrDataType>(card.MaxType)));
    ShopCommon::LoadIcon(loader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(loader, m_BG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, &card));
    ShopCommon::SetText(m_Reputation.get(), ReputationText(card));
}

// --- slot ------------------------------------------------------------------------------

void ShowTeamElement::Bind(engine::GameObject* slot) {
    m_Slot = slot;
    if (!slot) return;
    m_CardRoot = UIElement::Find(slot, "card");
    m_Cover = UIElement::Find(slot, "cover");
    m_CoverText = UIElement::Get<engine::UIText>(slot, "cover/txt");
    m_Parts.Bind(m_CardRoot.get());
    // The listener keeps this element's address, so the element must not move once it is bound.
    if (engine::Button* b = UIElement::Get<engine::Button>(slot, "card"))
        b->onClick.AddListener([this] {
            // A slot without a card ignores taps.
            if (m_CardData && OnSelect) OnSelect(m_CardData->ID);
        });
}

// The caller sets m_IsOpen, m_CardData and m_OpenLv first. A closed slot shows its cover with the
// opening level, an open one without a card shows neither cover nor card, and an open one with a
// card shows the card.
void ShowTeamElement::SetData(ILoadAdapter* loader) {
    if (!m_IsOpen) {
        ShopCommon::SetText(m_CoverText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_5151_ShowTeamNotOpen), m_OpenLv));
        UIElement::Show(m_Cover.get(), true);
        UIElement::Show(m_CardRoot.get(), false);
        return;
    }
    UIElement::Show(m_Cover.get(), false);
    const bool shown = m_CardData && m_CardData->data;
    UIElement::Show(m_CardRoot.get(), shown);
    if (shown) m_Parts.Draw(loader, *m_CardData, false);
}

// --- list row --------------------------------------------------------------------------

void ShowTeamItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Parts.Bind(go);
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Using = UIElement::Find(go, "using");
    m_Select = UIElement::Find(go, "select");
    m_CantUse = UIElement::Find(go, "cantuse");
    m_Effect = UIElement::Find(go, "e0007");
    if (engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { ClickSelf(); });
}

void ShowTeamItem::SetView() {
    ZY_HOTFIX("ShowTeamItem.SetView");
    ScrollViewCell::SetView();
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (!m_CardData || !m_CardData->data) {
        go->SetActive(false);
        return;
    }
    m_Parts.Draw(IALoader, *m_CardData, true);
    ShopCommon::SetText(m_Name.get(), m_CardData->data->m_Name);
    UIElement::Show(m_Using.get(), m_IsUsing);
    // These three are always switched off here; m_Using alone marks a card that is in the team.
    UIElement::Show(m_Select.get(), false);
    UIElement::Show(m_CantUse.get(), false);
    UIElement::Show(m_Effect.get(), false);
    go->SetActive(true);
}

// A row whose card is already in the team reports its tap as well, and that tap takes the card
// out.
void ShowTeamItem::ClickSelf() {
    if (m_CardData && OnSelect) OnSelect(m_CardData->ID);
}

// --- the screen ------------------------------------------------------------------------

bool ShowTeamUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ShowTeamUI.Init");
    SetMenuShow(false, false, true, false);
    // GetChilds finds the list, InitShowTeam sets it up and SetData fills it, so the three calls
    // have to stay in this order.
    GetChilds();
    InitShowTeam();
    SetData();
    return true;
}

void ShowTeamUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void ShowTeamUI::GetChilds() {
    // Binding twice would add a second listener to each slot, and one tap would then remove a
    // member and at once put it back.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    for (size_t i = 0; i < m_Slots.size(); ++i) m_Slots[i].Bind(UIElement::Find(root, engine::Format("screen/team/slot0{0}", i + 1)));
    m_ReputationText = UIElement::Get<engine::UIText>(root, "screen/reputation/txt_value");
    m_CardsText = UIElement::Get<engine::UIText>(root, "screen/reputation/detail/txt_cards");
    m_ProducerText = UIElement::Get<engine::UIText>(root, "screen/reputation/detail/txt_producer");
    m_List = UIElement::Get<ScrollView>(root, "screen/list");
    engine::Ref<ShowTeamUI> self(this);
    m_OkBtn = UIElement::Get<engine::Button>(root, "screen/ok_btn");
    if (engine::Button* b = m_OkBtn.get()) b->onClick.AddListener([self] { if (self) self->ChangeShowTeam(); });
    m_CancelBtn = UIElement::Get<engine::Button>(root, "screen/cancel_btn");
    if (engine::Button* b = m_CancelBtn.get()) b->onClick.AddListener([self] { if (self) self->Back(); });
    Util::SetScreenSize("screen", transform());
}

void ShowTeamUI::InitShowTeam() {
    ZY_HOTFIX("ShowTeamUI.InitShowTeam");
    // Loaded for the list's starting size; RebuildList loads the cards again before each redraw.
    if (CardDB* cards = Cards()) m_CardData = cards->GetReputationCardsAfterSort();
    ScrollView* list = m_List.get();
    if (!list) return;
    list->Init<ShowTeamItem>(static_cast<int>(m_CardData.size()));
    engine::Ref<ShowTeamUI> self(this);
    list->RegisterDataSetter([self](int i, ScrollViewCell* cell) {
        if (self) self->SetShowTeamItemData(i, cell);
    });
}

int32_t ShowTeamUI::GetOpenSize() {
    const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // Without player data the level counts as 0, which still opens one slot.
    return ShowTeamRules::GetOpenSize(me ? me->LV() : 0);
}

void ShowTeamUI::SetData() {
    ZY_HOTFIX("ShowTeamUI.SetData");
    TeamDB* teams = DB::IsValid() ? DB::Team() : nullptr;
    const TeamData* stored = teams ? teams->GetTeamData(kTeamKind) : nullptr;
    OpenSize = GetOpenSize();
    ShowTeamRules::Team ids{};
    if (stored) {
        const std::vector<int32_t>& list = stored->GetTeamIDList();
        // Stops at the shorter of the two: a stored list of 4 ids fills the first four places, and
        // the others stay 0.
        for (size_t i = 0; i < ids.size() && i < list.size(); ++i) ids[i] = list[i];
    }
    // Ids in closed slots and of cards not owned become 0 here, so they are not part of what OK
    // sends.
    m_IDs = ShowTeamRules::WorkingTeam(ids, OpenSize, [](int32_t id) { return CardByID(id) != nullptr; });
    engine::Ref<ShowTeamUI> self(this);
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        ShowTeamElement& slot = m_Slots[i];
        slot.m_IsOpen = static_cast<int32_t>(i) < OpenSize;
        // The first drawing takes the members from the stored team; after a tap, UpdateTeamData
        // looks them up from m_IDs instead.
        slot.m_CardData = slot.m_IsOpen && stored ? stored->GetMemberData(static_cast<int32_t>(i)) : nullptr;
        // Set only here, like OnSelect. UpdateTeamData goes on using both, which fits because it
        // also keeps the OpenSize found here.
        slot.m_OpenLv = slot.m_IsOpen ? 0 : ShowTeamRules::OpenLv(i);
        slot.OnSelect = [self](int32_t id) { if (self) self->SelectWindowItem(id); };
        slot.SetData(IALoader);
    }
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    // The total comes from the store here; after a tap it is worked out from m_IDs by
    // GetReputationValue.
    ShowReputation(chars ? chars->GetReputation() : 0);
    RebuildList();
}

void ShowTeamUI::RebuildList() {
    // Without a card store the former cards are kept.
    if (CardDB* cards = Cards()) m_CardData = cards->GetReputationCardsAfterSort();
    if (ScrollView* list = m_List.get()) {
        list->ResizeContent(static_cast<int>(m_CardData.size()));
        list->SetData();
    }
}

void ShowTeamUI::SetShowTeamItemData(int index, ScrollViewCell* cell) {
    auto* row = dynamic_cast<ShowTeamItem*>(cell);
    if (!row) return;
    if (index < 0 || index >= static_cast<int>(m_CardData.size()) || !m_CardData[static_cast<size_t>(index)]) {
        row->m_CardData = nullptr;
        return;
    }
    // The row borrows this pointer from the entry in m_CardData, so whenever that vector is
    // replaced the rows have to be filled again, as RebuildList does.
    CardData* card = m_CardData[static_cast<size_t>(index)].get();
    engine::Ref<ShowTeamUI> self(this);
    row->IALoader = IALoader;
    row->OnSelect = [self](int32_t id) { if (self) self->SelectWindowItem(id); };
    row->m_CardData = card;
    // Searches the working copy, so the mark follows each tap before anything is sent.
    row->m_IsUsing = std::find(m_IDs.begin(), m_IDs.end(), card->ID) != m_IDs.end();
}

void ShowTeamUI::SelectWindowItem(int32_t cardID) {
    ZY_HOTFIX("ShowTeamUI.SelectWindowItem", cardID);
    // A full team ignores the tap silently; the screen redraws in every case.
    ShowTeamRules::SelectWindowItem(m_IDs, cardID, GetOpenSize());
    UpdateTeamData();
}

void ShowTeamUI::UpdateTeamData() {
    ZY_HOTFIX("ShowTeamUI.UpdateTeamData");
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        ShowTeamElement& slot = m_Slots[i];
        slot.m_IsOpen = static_cast<int32_t>(i) < OpenSize;
        // Ids do not move up when a member leaves: its place holds 0, the lookup gives null and
        // the slot shows empty.
        slot.m_CardData = slot.m_IsOpen ? CardByID(m_IDs[i]) : nullptr;
        slot.SetData(IALoader);
    }
    ShowReputation(GetReputationValue());
    RebuildList();
}

void ShowTeamUI::ShowReputation(int32_t total) {
    ShopCommon::SetText(m_ReputationText.get(), std::to_string(total));
    // The total holds the producer's attributes too: its parts say why it is more than the cards'.
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    // Has to use the same division by 20 as ReputationValue. With an AllCharValue of 1010 the
    // producer's part is 50, and a total of 350 leaves 300 for the cards. The unsigned subtraction
    // undoes a total that has wrapped.
    const int32_t producer = chars ? chars->AllCharValue() / 20 : 0;
    const auto cards = static_cast<int32_t>(static_cast<uint32_t>(total) - static_cast<uint32_t>(producer));
    ShopCommon::SetText(m_CardsText.get(), std::to_string(cards));
    ShopCommon::SetText(m_ProducerText.get(), std::to_string(producer));
}

int32_t ShowTeamUI::GetReputationValue() const {
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    return ShowTeamRules::ReputationValue(chars ? chars->AllCharValue() : 0, m_IDs, [](int32_t id) {
        const CardData* card = CardByID(id);
        // A card that is not found adds 0.
        return card ? card->Reputation : 0;
    });
}

void ShowTeamUI::ChangeShowTeam() {
    ZY_HOTFIX("ShowTeamUI.ChangeShowTeam");
    // Sends the whole array, zeros included, so each id keeps its slot position.
    SendData::SetTeamMembers(kTeamKind, std::vector<int32_t>(m_IDs.begin(), m_IDs.end()));
    BackBtnClick();
}

// Nothing has to be undone, because the taps changed only m_IDs and what is drawn from it.
void ShowTeamUI::Back() {
    ZY_HOTFIX("ShowTeamUI.Back");
    BackBtnClick();
}
