/*
 * Draws the contest's card cells and ties the playback cell to the HP record it damages. The base
 * cell shows the badge for the m_HPData its owner assigns, while the playback cell looks up its
 * own record in TourConcertDB's current performance data, with m_Type choosing the side. The card,
 * the loader and m_Type have to be set before SetData, which reads them all.
 */
#include "client/ui/tour/TourConcertCards.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/TourConcertDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TourBattleScore.h"
#include "client/ui/tour/TourConcertRules.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

TourConcertEnemyCard::TourConcertEnemyCard(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    m_Card = UIElement::Find(item, "card");
    m_CardImg = UIElement::Get<engine::Image>(item, "card/img_card");
    m_FrameImg = UIElement::Get<engine::Image>(item, "card/img_frame");
    m_BGImg = UIElement::Get<engine::Image>(item, "card/img_bg");
    m_AttrImg = UIElement::Get<engine::Image>(item, "card/img_attr");
    m_LvTxt = UIElement::Get<engine::UIText>(item, "card/txt_lv");
    m_Hp = UIElement::Find(item, "card/hp");
    m_HpTxt = UIElement::Get<engine::UIText>(item, "card/hp/txt");
    m_Stars.Bind(UIElement::Find(item, "card/stars/star00"));
}

void TourConcertEnemyCard::SetData() {
    ZY_HOTFIX("TourConcertEnemyCard.SetData");
    // A cell without a card or table row hides its whole "card" node; the code below relies on
    // both being present.
    if (!m_CardData || !m_CardData->data) {
        UIElement::Show(m_Card.get(), false);
        return;
    }
    UIElement::Show(m_Card.get(), true);
    const ZyCardQueryRow* row = m_CardData->data;
    ShopCommon::LoadIcon(IALoader, m_CardImg.get(), TeamSetting::CardPicture(*m_CardData, "_1"));
    ShopCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(IALoader, m_AttrImg.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
    ShopCommon::LoadIcon(IALoader, m_BGImg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, m_CardData));
    ShopCommon::SetText(m_LvTxt.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), m_CardData->Lv));
    m_Stars.Show(m_CardData->Star);
    // No HP record and an empty badge text are treated alike: the badge is hidden.
    const std::string badge = m_HPData ? TourConcertRules::HpBadge(m_HPData->GetCardHpPercent()) : std::string();
    UIElement::Show(m_Hp.get(), !badge.empty());
    if (!badge.empty()) ShopCommon::SetText(m_HpTxt.get(), badge);
}

TourConcertPerformanceCard::TourConcertPerformanceCard(engine::GameObject* item) : TourConcertEnemyCard(item) {
    if (item) m_NameTxt = UIElement::Get<engine::UIText>(item, "card/txt_name");
}

void TourConcertPerformanceCard::SetData() {
    ZY_HOTFIX("TourConcertPerformanceCard.SetData");
    // Clearing m_HPData makes the base draw hide the badge, and SetHp then shows it again from
    // m_HpDatas if that record asks for one. SetData isn't virtual, so a call through a base
    // pointer would run only the base part.
    m_HPData = nullptr;
    TourConcertEnemyCard::SetData();
    if (!m_CardData || !m_CardData->data) return;
    ShopCommon::SetText(m_NameTxt.get(), ShopCommon::CardTitle(TeamSetting::CharName(m_CardData->data), m_CardData->data->m_Name));
    SetHp();
}

void TourConcertPerformanceCard::SetHp() {
    if (!m_CardData) return;
    TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
    if (!tours) return;
    const TourConcertPerformanceData& now = tours->m_TourConcertNowData;
    // Keeps a pointer to the performance data's HP record, not a copy, so later hits through Hurt
    // change the HP that the badge percent is read from.
    m_HpDatas = m_Type == 1 ? now.GetEnemyCardHp(m_CardData->ID) : now.GetPlayerCardHp(m_CardData->ID);
    if (!m_HpDatas) return;
    const std::string badge = TourConcertRules::HpBadge(m_HpDatas->GetCardHpPercent());
    UIElement::Show(m_Hp.get(), !badge.empty());
    if (!badge.empty()) ShopCommon::SetText(m_HpTxt.get(), badge);
}

// Changes the record only; the badge shows the loss at the next SetHp. Without a record the whole
// damage passes on.
int32_t TourConcertPerformanceCard::Hurt(int32_t k, int32_t damage) { return TourBattle::Hurt(m_HpDatas, k, damage); }

// An empty cell reports 0, the value that team lists use for a free slot.
int32_t TourConcertPerformanceCard::GetCardID() const { return m_CardData ? m_CardData->ID : 0; }
