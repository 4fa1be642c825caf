/*
 * Draws the player's event counter and opens the card windows. SetAccumulateInfo turns each
 * special flag of an event into a text id and one figure from the welfare store, and passes both
 * to SetCurrencyText, which sets what is visible and fills the text. The two card functions build
 * a CardUpdateData and hand it to Util::OpenWindowGetCard.
 */
#include "client/ui/events/EventHeader.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

namespace EventHeader {

void Counter::SetCurrencyText(bool show, bool showIcon, int32_t textID, const std::string& value) {
    UIElement::Show(m_CurrencyGo, show);
    UIElement::Show(m_CurrencyIconGo, showIcon);
    const TextQueryTable* table = QueryDB::Text();
    const TextQueryRow* row = table ? table->GetDataByID(textID) : nullptr;
    if (row && m_CurrencyText) m_CurrencyText->SetText(engine::Format(row->m_txt, value));
}

// Every flag writes to the same counter, in list order. With eSF_DailyRechargeShow followed by
// eSF_AccumulateOnlineShow, row 11502 is written first, then row 11505 replaces it and the icon is
// hidden.
void Counter::SetAccumulateInfo(const RecommendActivityQueryData* event) {
    if (!event) return;
    if (event->m_SpecialFlag.empty() || !DB::IsValid() || !DB::Welfare()) {
        UIElement::Show(m_CurrencyGo, false);
        return;
    }
    const RecommendWelfareData& c = DB::Welfare()->GetOrNewWelfareData(event->ID());
    for (ESpecialFlag flag : event->m_SpecialFlag) {
        switch (flag) {
            case ESpecialFlag::eSF_AccumulateRechargeShow: SetCurrencyText(true, true, 11501, std::to_string(c.m_Recharge)); break;
            case ESpecialFlag::eSF_DailyRechargeShow: SetCurrencyText(true, true, 11502, std::to_string(c.m_DailyRecharge)); break;
            case ESpecialFlag::eSF_AccumulateConsumeShow: SetCurrencyText(true, true, 11503, std::to_string(c.m_Consume)); break;
            case ESpecialFlag::eSF_DailyConsumeShow: SetCurrencyText(true, true, 11504, std::to_string(c.m_DailyConsume)); break;
            case ESpecialFlag::eSF_AccumulateOnlineShow:
                SetCurrencyText(true, false, 11505, Util::GetTimeString(c.m_OnlineTime));
                break;
            case ESpecialFlag::eSF_DailyOnlineShow:
                SetCurrencyText(true, false, 11506, Util::GetTimeString(c.m_DailyOnlineTime));
                break;
            // A flag not listed above hides the counter, even if an earlier flag has just shown
            // it.
            default: UIElement::Show(m_CurrencyGo, false); break;
        }
    }
}

void PreviewCard(const RecommendActivityQueryData* event) {
    // A card id of 0 means the event has no card to preview, so no window opens.
    if (!event || event->m_PreivewCard == 0) return;
    auto card = std::make_shared<CardUpdateData>();
    card->ID = event->m_PreivewCard;
    card->IsNew = false;
    Util::OpenWindowGetCard(card, {}, false);
}

void OnUpdateNewCard(IRefreshData* data) {
    auto* payload = dynamic_cast<CardUpdateData*>(data);
    if (!payload) return;
    // The window gets its own copy, so it does not depend on how long the payload lives.
    Util::OpenWindowGetCard(std::make_shared<CardUpdateData>(*payload), {}, true);
}

}  // namespace EventHeader
