/*
 * Gathers what the team screens share: attribute totals, picture names, the comparison of an
 * edited team with the stored one, and the widgets for a team slot and a list cell. The free
 * functions look up stores and tables at each call and keep no state of their own. The widget
 * classes must be bound before they are drawn, since drawing goes through the Refs that binding
 * fills. For a list cell, TeamPicker's row state passes through Look::OfRow into
 * TeamCardCell::Draw.
 */
#include "client/ui/tour/TeamSetting.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace TeamSetting {

// The loop does not stop at a hit, so the last toggle that is on wins: with toggles 1 and 3 on,
// the key is 3. With none on it is 0, and toggles past the fifth are ignored.
EFilterTeamType KeyFromToggles(const std::vector<engine::Ref<engine::Toggle>>& toggles) {
    int32_t key = 0;
    for (size_t i = 0; i < toggles.size() && i < 5; ++i)
        if (engine::Toggle* t = toggles[i].get(); t && t->isOn()) key = static_cast<int32_t>(i);
    return static_cast<EFilterTeamType>(key);
}

// On stands for up and off for down. The result is true only when the direction really changed, so
// a caller can tell whether a new sort is needed.
bool ChangeDirection(bool on, ESortSequenceType& direction) {
    const bool disagrees = on ? direction == ESortSequenceType::eSST_Down : direction == ESortSequenceType::eSST_Up;
    if (!disagrees) return false;
    direction = on ? ESortSequenceType::eSST_Up : ESortSequenceType::eSST_Down;
    return true;
}

void SetMainAttrIcons(ILoadAdapter* loader, const ZyMainMapQueryRow* row, engine::Image* first, engine::Image* second) {
    if (!row) return;
    int32_t a = 1, b = 1;
    row->GetMax2Attr(a, b);
    ShopCommon::LoadIcon(loader, first, Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(a)));
    ShopCommon::LoadIcon(loader, second, Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(b)));
}

// Adds up each attribute over the team. Ids of 0 or less are empty positions, and they and unknown
// cards add nothing; without the card store all four totals are 0.
std::array<int32_t, 4> AttrTotals(const std::vector<int32_t>& team) {
    std::array<int32_t, 4> sum{};
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    if (!cards) return sum;
    for (int32_t id : team) {
        const CardData* card = id > 0 ? cards->GetCardByID(id) : nullptr;
        if (!card) continue;
        // Type k is stored at index k - 1, the same shift as in the value panel below.
        for (int32_t k = 1; k <= 4; ++k) {
            const int32_t* v = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
            // Totals wrap as the game's 32-bit counters do.
            if (v) sum[k - 1] = static_cast<int32_t>(static_cast<uint32_t>(sum[k - 1]) + static_cast<uint32_t>(*v));
        }
    }
    return sum;
}

bool IsMember(const std::vector<int32_t>& team, int32_t cardID) {
    // 0 marks an empty position, so without this test card 0 would count as a member of a team
    // such as {11, 0, 0}.
    if (cardID <= 0) return false;
    for (int32_t id : team)
        if (id == cardID) return true;
    return false;
}

// The name is found by two keys of the card row, its type and its character number. A missing row
// or table gives an empty string.
std::string CharName(const ZyCardQueryRow* row) {
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* ch = row && chars ? chars->GetDataByGroupID(row->m_CardType, row->m_CharTypeNum) : nullptr;
    return ch ? ch->m_Name : std::string();
}

std::string CardPicture(const CardData& card, const char* suffix, bool checkShowEvolve) {
    if (!card.data) return {};
    // With checkShowEvolve set, an evolved card also needs IsShowEvolve to get its second picture;
    // without it, IsEvolve alone is enough.
    const bool evolved = card.IsEvolve && (!checkShowEvolve || card.IsShowEvolve);
    return (evolved ? card.data->m_Lv2Icon : card.data->m_Lv1Icon) + suffix;
}

// Works from a table id and a flag instead of a CardData, so it also serves opponents, whose cards
// are not in the player's store.
std::string AvatarPicture(int32_t iconCardID, bool evolved) {
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* row = cards ? cards->GetDataByID(iconCardID) : nullptr;
    return row ? (evolved ? row->m_Lv2Icon : row->m_Lv1Icon) + "_3" : std::string();
}

std::string AvatarFrame(int32_t frameID) {
    const AvatarFrameQueryTable* frames = QueryDB::AvatarFrame();
    const AvatarFrameQueryRow* row = frames ? frames->GetDataByID(frameID) : nullptr;
    // An unknown frame id falls back to row 999; the name is empty only if that row or the table
    // is missing too.
    if (!row && frames) row = frames->GetDataByID(999);
    return row ? row->m_FileName : std::string();
}

engine::Color TotalColour(int32_t working, int32_t stored) {
    if (working > stored) return engine::Color::green();
    if (working < stored) return engine::Color::red();
    return engine::Color::white();
}

// Positions past the end of a list count as 0, so {11} equals {11, 0, 0}. Order counts: {11, 22}
// and {22, 11} differ.
bool TeamChanged(const std::vector<int32_t>& working, const std::vector<int32_t>& stored) {
    const size_t n = std::max(working.size(), stored.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t a = i < working.size() ? working[i] : 0;
        const int32_t b = i < stored.size() ? stored[i] : 0;
        if (a != b) return true;
    }
    return false;
}

// Returns indices into cards, not the cards, so they hold only as long as that list keeps its
// order. Entries without a table row are left out because they cannot be drawn.
std::vector<size_t> ShownCards(const CardDB::CardList& cards) {
    std::vector<size_t> shown;
    shown.reserve(cards.size());
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i] && cards[i]->data) shown.push_back(i);
    return shown;
}

void ShowRows(ScrollView* list, size_t rows) {
    if (!list) return;
    list->ResizeContent(static_cast<int>(rows));
    list->SetData();
}

void TeamCardValuePanel::Bind(engine::GameObject* panel, const std::array<engine::UIText*, 4>& texts) {
    m_Panel = panel;
    for (size_t i = 0; i < texts.size(); ++i) m_Texts[i] = texts[i];
}

bool TeamCardValuePanel::IsShown() const {
    const engine::GameObject* panel = m_Panel.get();
    return panel && panel->activeSelf();
}

// Does nothing while the panel is open, so the first card's values stay until CloseTeamCardValue.
// The long-press flag is set only when the panel really opens, and closing does not clear it.
void TeamCardValuePanel::ShowTeamCardValue(const CardData* card) {
    if (!card || IsShown()) return;
    m_IsLongPress = true;
    UIElement::Show(m_Panel.get(), true);
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t* v = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
        ShopCommon::SetText(m_Texts[static_cast<size_t>(k - 1)].get(), engine::Format("{0}", v ? *v : 0));
    }
}

void TeamCardValuePanel::CloseTeamCardValue() {
    if (IsShown()) UIElement::Show(m_Panel.get(), false);
}

// The template is only a pattern for clones and stays hidden itself.
void StarRow::Bind(engine::GameObject* starTemplate) {
    m_Template = starTemplate;
    if (starTemplate) starTemplate->SetActive(false);
}

// Stars are kept and reused. Going from 3 to 5 clones two more; going down to 2 afterwards hides
// the other three. All are hidden first, so a smaller count leaves none behind.
void StarRow::Show(int32_t count) {
    for (auto& s : m_Stars) UIElement::Show(s.get(), false);
    engine::GameObject* tpl = m_Template.get();
    for (int32_t i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) >= m_Stars.size()) {
            if (!tpl) return;
            engine::GameObject* star = ShopCommon::CloneCell(tpl);
            if (!star) return;
            star->transform()->SetLocalScale({1, 1, 1});
            m_Stars.emplace_back(star);
        }
        UIElement::Show(m_Stars[static_cast<size_t>(i)].get(), true);
    }
}

void TeamSlotCard::BindSlot(engine::GameObject* item) {
    m_Item = item;
    if (!item) return;
    m_Card = UIElement::Find(item, "card");
    m_TxtLv = UIElement::Get<engine::UIText>(item, "card/txt_lv");
    m_ImgCard = UIElement::Get<engine::Image>(item, "card/img_card");
    m_ImgBG = UIElement::Get<engine::Image>(item, "card/img_bg");
    m_CharName = UIElement::Get<engine::UIText>(item, "card/char_name");
    m_CardName = UIElement::Get<engine::UIText>(item, "card/card_name");
    // Adds star01 to star07 to the end of the list, so binding twice would list each star twice.
    for (int n = 1; n <= 7; ++n) m_Stars.emplace_back(UIElement::Find(item, engine::Format("card/stars/star0{0}", n)));
    m_BtnSelect = UIElement::Get<engine::Button>(item, "card");
}

// An empty slot hides only the card child, so the rest of the slot stays visible. The result tells
// the caller whether a card was drawn.
bool TeamSlotCard::DrawSlot(ILoadAdapter* loader, CardData* card, bool checkShowEvolve) {
    if (!card || !card->data) {
        UIElement::Show(m_Card.get(), false);
        return false;
    }
    UIElement::Show(m_Card.get(), true);
    ShopCommon::SetText(m_TxtLv.get(), engine::Format("{0}", card->Lv));
    ShopCommon::LoadIcon(loader, m_ImgCard.get(), CardPicture(*card, "_4", checkShowEvolve));
    ShopCommon::LoadIcon(loader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, card));
    ShowFixedStars(m_Stars, card->Star);
    ShopCommon::SetText(m_CardName.get(), card->data->m_Name);
    ShopCommon::SetText(m_CharName.get(), CharName(card->data));
    return true;
}

// Index n is star n + 1: a count of 3 shows indices 0 to 2, and a count above the list's size
// shows them all.
void ShowFixedStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int32_t count) {
    for (size_t n = 0; n < stars.size(); ++n) UIElement::Show(stars[n].get(), static_cast<int32_t>(n) + 1 <= count);
}

void TeamCardCell::Bind(engine::GameObject* item) {
    m_Item = item;
    if (!item) return;
    m_Btn = item->GetComponent<engine::Button>();
    m_CardImg = UIElement::Get<engine::Image>(item, "img_card");
    m_FrameImg = UIElement::Get<engine::Image>(item, "img_frame");
    m_AttrImg = UIElement::Get<engine::Image>(item, "img_attr");
    m_BGImg = UIElement::Get<engine::Image>(item, "img_bg");
    m_LvTxt = UIElement::Get<engine::UIText>(item, "txt_lv");
    m_NameTxt = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Using = UIElement::Find(item, "using");
    m_Select = UIElement::Find(item, "select");
    m_Effect = UIElement::Find(item, "e0007");
    m_CantUse = UIElement::Find(item, "cantuse");
    m_Extra = UIElement::Find(item, "extra");
    m_ExtraTxt = UIElement::Get<engine::UIText>(item, "extra/txt");
    m_Stars.Bind(UIElement::Find(item, "stars/star00"));
}

// The extra text is filled only for team members, because UsingText returns a text for other rows
// too and Draw shows the tag whenever it is not empty.
TeamCardCell::Look TeamCardCell::Look::OfRow(const TeamPicker::RowLook& row) {
    Look look;
    look.m_Select = row.m_IsSelect;
    look.m_Effect = row.m_IsRecommend;
    look.m_Using = row.m_IsUsing;
    look.m_CantUse = !row.m_CanUse;
    if (row.m_IsUsing) look.m_Extra = TeamPicker::UsingText(row);
    return look;
}

// The card pointer is stored even when null. Without a card the whole cell is hidden, unlike
// DrawSlot, which hides only the card part.
void TeamCardCell::Draw(ILoadAdapter* loader, CardData* card, const Look& look) {
    m_CardData = card;
    if (!card || !card->data) {
        UIElement::Show(m_Item.get(), false);
        return;
    }
    UIElement::Show(m_Item.get(), true);
    const ZyCardQueryRow* row = card->data;
    ShopCommon::LoadIcon(loader, m_CardImg.get(), CardPicture(*card, "_1"));
    ShopCommon::LoadIcon(loader, m_FrameImg.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(loader, m_AttrImg.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
    ShopCommon::LoadIcon(loader, m_BGImg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::SetText(m_LvTxt.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), card->Lv));
    ShopCommon::SetText(m_NameTxt.get(), row->m_Name);
    m_Stars.Show(card->Star);
    // one tag in the strip under the figure: the place tag, when there is one, says more
    UIElement::Show(m_Using.get(), look.m_Using && look.m_Extra.empty());
    UIElement::Show(m_Select.get(), look.m_Select);
    UIElement::Show(m_Effect.get(), look.m_Effect);
    UIElement::Show(m_CantUse.get(), look.m_CantUse);
    UIElement::Show(m_Extra.get(), !look.m_Extra.empty());
    if (!look.m_Extra.empty()) ShopCommon::SetText(m_ExtraTxt.get(), look.m_Extra);
}

}  // namespace TeamSetting
