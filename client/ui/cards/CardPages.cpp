/*
 * Drives the scroll cells of two card pages. In both, Init finds the widgets and attaches the
 * taps, while SetView redraws from the data the owner has put in the cell and puts the cell to
 * sleep when there is none. A compose tap leads to the window for getting more fragments, to the
 * gold guide, or to a message box whose action sends the request. A decompose tap only changes the
 * cell's own count and reports it to the open CardUI, so no request goes out from there.
 */
#include "client/common/Shows.h"
#include "client/ui/cards/CardPages.h"

#include <memory>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;

// --- compose cell ---

void CardPageComposeItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Card = UIElement::Get<engine::Image>(go, "img_bg/img_card");
    m_Frame = UIElement::Get<engine::Image>(go, "img_frame");
    m_Bg = UIElement::Get<engine::Image>(go, "img_bg");
    m_Attr = UIElement::Get<engine::Image>(go, "img_attr");
    m_Slider = UIElement::Get<engine::Slider>(go, "slider");
    m_Count = UIElement::Get<engine::UIText>(go, "slider/txt_num");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    if (auto* b = go->GetComponent<engine::Button>()) b->onClick.AddListener([this] { ClickSelf(); });
}

void CardPageComposeItem::SetView() {
    ScrollViewCell::SetView();
    const ZyCardQueryRow* row = m_ClipData ? m_ClipData->data : nullptr;
    if (!row) {
        Sleep();
        return;
    }
    if (engine::GameObject* go = gameObject()) go->SetName(engine::Format("{0}", Index));
    ShopCommon::LoadIcon(IALoader, m_Card.get(), engine::Format("{0}_1", row->m_Lv1Icon));
    ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, row));
    ShopCommon::LoadIcon(IALoader, m_Attr.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
    // A compose number of 0 shows an empty slider rather than dividing by it.
    if (engine::Slider* s = m_Slider.get())
        s->SetValue(row->m_ComposeNum > 0 ? static_cast<float>(m_ClipData->Num) / static_cast<float>(row->m_ComposeNum) : 0.0f);
    ShopCommon::SetText(m_Count.get(), engine::Format("{0}/{1}", m_ClipData->Num, row->m_ComposeNum));
    ShopCommon::SetText(m_Name.get(), row->m_Name);
    Wakeup();
}

int32_t CardPageComposeItem::GetComposeCost(EZyRareType rare) {
    EParamIndex param{};
    switch (rare) {
        case EZyRareType::eRT_N: param = EParamIndex::e311_ComposeNCost; break;
        case EZyRareType::eRT_NH: param = EParamIndex::e312_ComposeNHCost; break;
        case EZyRareType::eRT_R: param = EParamIndex::e313_ComposeRCost; break;
        case EZyRareType::eRT_SR: param = EParamIndex::e314_ComposeSRCost; break;
        case EZyRareType::eRT_SSR: param = EParamIndex::e315_ComposeSSRCost; break;
        default: return 0;
    }
    int32_t cost = 0;
    // The result of the read is not tested, so cost starts at 0 and keeps that value when the
    // table is missing.
    if (const ParameterQueryTable* params = QueryDB::Param()) params->GetIntValue(param, cost);
    return cost;
}

// Fragments are tested first and gold second, so a player short of both is sent for fragments. The
// compose request goes out only from the action of the message box.
void CardPageComposeItem::ClickSelf() {
    ZY_HOTFIX("CardPageComposeItem.ClickSelf");
    if (!m_ClipData || !m_ClipData->data) return;
    const ZyCardQueryRow& row = *m_ClipData->data;
    if (m_ClipData->Num < row.m_ComposeNum) {
        // The window gets its own copy, because the load callback may run after this cell has been
        // given another stack.
        auto clip = std::make_shared<::ClipData>(*m_ClipData);
        UIManager::LoadWindowUI<WindowGetWay>(EUI::window_getway, [clip](WindowGetWay* w) {
            if (!w) return;
            w->m_ClipData = clip;
            w->Init();
        });
        return;
    }
    const int32_t cost = GetComposeCost(row.m_RareType);
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // A missing player record takes the same way out as too little gold, so the box is not offered
    // without a known balance.
    if (!player || !player->CheckCurrency(ECurrencyType::eCI_Gold, cost)) {
        Util::PayGuide(EPayGuide::ePG_Gold, 0);
        return;
    }
    // Only the ID goes into the action of the box: the cell may show a different stack by the time
    // the player answers.
    const int32_t id = m_ClipData->ID;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(UIText(ETextIndex::eTI_3005_CardComposeCost), cost),
                          MessageBoxAction([id](const std::any&) {
                              // The stack may have gone while the box was open.
                              for (const auto& [clipID, num] : CardDB::HeldClips())
                                  if (clipID == id && num > 0) {
                                      SendData::ComposeCard(id);
                                      return;
                                  }
                          }));
}

void CardPageComposeItem::Compose() {
    if (m_ClipData && m_ClipData->data) SendData::ComposeCard(m_ClipData->ID);
}

// --- decompose cell ---

void CardPageDecomposeItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Card = UIElement::Get<engine::Image>(go, "img_bg/img_card");
    m_Frame = UIElement::Get<engine::Image>(go, "img_frame");
    m_Bg = UIElement::Get<engine::Image>(go, "img_bg");
    m_Badge = UIElement::Find(go, "badge");
    m_BadgeText = UIElement::Get<engine::UIText>(go, "badge/txt");
    m_Held = UIElement::Get<engine::UIText>(go, "txt_num");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Decrease = UIElement::Find(go, "btn_decrease");
    if (auto* b = UIElement::Get<engine::Button>(go, "img_bg")) b->onClick.AddListener([this] { AddSelect(); });
    if (auto* b = UIElement::Get<engine::Button>(go, "btn_decrease")) b->onClick.AddListener([this] { DecreaseSelect(); });
}

void CardPageDecomposeItem::SetView() {
    ScrollViewCell::SetView();
    const ::CardData* card = m_CardData;
    if (!card) {
        Sleep();
        return;
    }
    if (engine::GameObject* go = gameObject()) go->SetName(engine::Format("{0}", Index));
    if (const ZyCardQueryRow* row = card->data) {
        ShopCommon::LoadIcon(IALoader, m_Card.get(), engine::Format("{0}_1", row->m_Lv1Icon));
        Shows::CardArt(m_Card.get(), row);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
        ShopCommon::SetText(m_Name.get(), row->m_Name);
    }
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    // With nothing chosen, both the badge and the minus button are hidden.
    const bool chosen = m_SelectNum >= 1;
    UIElement::Show(m_Badge, chosen);
    UIElement::Show(m_Decrease, chosen);
    // Num includes one copy that has to stay, hence the 1 taken off: with Num 4 and two chosen,
    // the badge is given 2 and 3, and the held text 3.
    if (chosen) ShopCommon::SetText(m_BadgeText.get(), engine::Format(UIText(ETextIndex::eTI_103_AmountAndNeed), m_SelectNum, card->Num - 1));
    ShopCommon::SetText(m_Held.get(), engine::Format(UIText(ETextIndex::eTI_3004_CardNumber), card->Num - 1));
    Wakeup();
}

void CardPageDecomposeItem::AddSelect() {
    // At most Num - 1 copies can be chosen. With Num 3 the count goes to 1, then 2, and a third
    // tap is ignored; with Num 1 even the first tap is.
    if (!m_CardData || m_SelectNum + 1 > m_CardData->Num - 1) return;
    ++m_SelectNum;
    AddCompose();
}

void CardPageDecomposeItem::DecreaseSelect() {
    // Stepping back to zero is still reported to the screen, while a further tap at zero is not.
    if (!m_CardData || m_SelectNum - 1 < 0) return;
    --m_SelectNum;
    AddCompose();
}

// Hands over the new total, not the change of one, so AddSelect and DecreaseSelect alter
// m_SelectNum before calling it. The cell does not redraw itself here, and without an open CardUI
// the count changes in the cell alone.
void CardPageDecomposeItem::AddCompose() {
    if (!m_CardData) return;
    if (auto* card = UIManager::GetUI<CardUI>(EUI::ui_card)) card->AddDeCompose(*m_CardData, m_SelectNum, true);
}
