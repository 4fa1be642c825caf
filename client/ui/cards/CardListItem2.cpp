/*
 * Draws one card onto child widgets that a template object already contains. The constructor looks
 * the widgets up once by path and hides the star template; SetData then redraws everything from
 * m_CardData, so the owner sets IALoader and m_CardData first. The object can be reused for
 * another card, since star clones are kept between calls and only shown or hidden.
 */
#include "client/common/Shows.h"
#include "client/ui/cards/CardListItem2.h"

#include "client/common/Util.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

CardListItem2::CardListItem2(engine::GameObject* item) : m_Item(item) {
    m_Card = UIElement::Get<engine::Image>(item, "img");
    m_Frame = UIElement::Get<engine::Image>(item, "frame");
    m_Bg = UIElement::Get<engine::Image>(item, "bg");
    m_Attr = UIElement::Get<engine::Image>(item, "attr");
    m_Lv = UIElement::Get<engine::UIText>(item, "txt_lv");
    m_StarTemplate = UIElement::Find(item, "stars/star00");
    UIElement::Show(m_StarTemplate, false);
}

void CardListItem2::SetData() {
    ZY_HOTFIX("CardListItem2.SetData");
    engine::GameObject* go = m_Item.get();
    if (!go) return;
    if (!m_CardData) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    const CardData& card = *m_CardData;
    const ZyCardQueryRow* row = card.data;
    // The card may carry no table row of its own. The lookup by ID is the second chance before the
    // error below; background, level and stars are drawn in either case.
    if (!row)
        if (const CardQueryTable* t = QueryDB::Card()) row = t->GetDataByID(card.ID);
    if (row) {
        ShopCommon::LoadIcon(IALoader, m_Card.get(), engine::Format("{0}_5", card.IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon));
        Shows::CardArt(m_Card.get(), row);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type4)));
        ShopCommon::LoadIcon(IALoader, m_Attr.get(), Util::GetAttributeTypeIcon(EBaseAttrIconType::eBAIT_Friend, row->m_MaxType));
    } else {
        engine::Debug::LogError("Lost CardData ID = " + std::to_string(card.ID));
    }
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, &card));
    ShopCommon::SetText(m_Lv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), card.Lv));
    // Clones outlive a redraw, so a card with 5 stars followed by one with 3 hides all five and
    // shows the first three again.
    for (auto& s : m_Stars) UIElement::Show(s, false);
    for (int32_t i = 0; i < card.Star; ++i) {
        if (static_cast<size_t>(i) >= m_Stars.size()) {
            engine::GameObject* clone = m_StarTemplate ? Util::NewElement(m_StarTemplate.get()) : nullptr;
            if (!clone) break;
            m_Stars.emplace_back(clone);
        }
        UIElement::Show(m_Stars[static_cast<size_t>(i)], true);
    }
}
