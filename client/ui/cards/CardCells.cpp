/*
 * Draws the cells from fields their owner fills beforehand and turns presses into item requests.
 * In an exp cell m_UseNum is the shared state: holding raises it, ShowCount subtracts it from the
 * amount held, and PendingExp turns it into exp for the preview. The cell does not lower the held
 * amount itself; it reads it from m_ItemData at each redraw. SetData starts a new round by
 * clearing the pending count.
 */
#include "client/ui/cards/CardCells.h"

#include <string>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

// --- exp item cell ---

LevelUpExpItem::LevelUpExpItem(engine::GameObject* root) : m_Item(root) {
    m_ItemImg = UIElement::Get<engine::Image>(root, "icon");
    m_ItemName = UIElement::Get<engine::UIText>(root, "txt_info");
    m_Num = UIElement::Get<engine::UIText>(root, "txt_num");
    m_FrameRarityImage = UIElement::Get<engine::Image>(root, "frame");
    m_LongPress = UIElement::Get<LongPress>(root, "btn_add");
    if (LongPress* press = m_LongPress.get()) {
        // The callbacks capture this, so a cell must stay at its address while connected; the
        // detail screen therefore keeps its cells behind unique_ptr.
        m_OnLongPress = press->AddLongPress([this](const engine::PointerEventData&) { OnLongPress(); });
        m_OnLongPressEnd = press->AddLongPressEnd([this](const engine::PointerEventData&) { OnLongPressEnd(); });
        m_OnClick = press->AddClick([this](const engine::PointerEventData&) { OnClick(); });
    }
}

int32_t LevelUpExpItem::Held() const { return m_ItemData ? m_ItemData->Amount : 0; }

// Shows what would be left: 10 held with 3 pending gives "7". The add button stops looking ready
// once nothing is left.
void LevelUpExpItem::ShowCount() {
    ShopCommon::SetText(m_Num.get(), m_ItemData ? std::to_string(Held() - m_UseNum) : std::string("0"));
    UIElement::ShowReady(m_LongPress.get(), m_ItemData && Held() - m_UseNum > 0);
}

void LevelUpExpItem::NotEnough() const {
    MessageCenter::ShowSystemMessage(
        ESystemMessageType::eSMT_None,
        engine::Format(Util::GetTextIndex(ETextIndex::eTI_3033_NotEnough), m_Data ? m_Data->m_Name : std::string()));
}

void LevelUpExpItem::SetData() {
    ZY_HOTFIX("LevelUpExpItem.SetData");
    if (m_Data) {
        const ZyItemQueryRow& item = *m_Data;
        ShopCommon::SetText(m_ItemName.get(), item.m_Info);
        ShopCommon::LoadIcon(IALoader, m_ItemImg.get(), item.m_Icon);
        // For a card or card clip, m_Value1 is a card id and the frame follows that card's rarity;
        // the frame is hidden if the card has no row. Other items use their own quality.
        if (item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card) {
            const CardQueryTable* cards = QueryDB::Card();
            const ZyCardQueryRow* card = cards ? cards->GetDataByID(item.m_Value1) : nullptr;
            UIElement::Show(m_FrameRarityImage, card != nullptr);
            if (card) ShopCommon::LoadIcon(IALoader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(card->m_RareType));
        } else {
            UIElement::Show(m_FrameRarityImage, true);
            ShopCommon::LoadIcon(IALoader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(item.m_Quality));
        }
    } else {
        engine::Debug::LogError("ZyItemQueryRow m_Data is null!");
    }
    // Must precede ShowCount, which subtracts the pending count.
    m_UseNum = 0;
    ShowCount();
}

void LevelUpExpItem::OnLongPress() {
    if (!m_ItemData || Held() <= 0) {
        NotEnough();
        return;
    }
    if (!CardDetailExpService::CheckExpCanUse.Call(false)) return;
    // With 3 held and 3 already pending, 3 < 4 ends the repeat here.
    if (Held() < m_UseNum + 1) return;
    // Raised before the preview is asked for, because the preview sums m_UseNum over the cells.
    ++m_UseNum;
    ShowCount();
    CardDetailExpService::UpdateExpPreview.Call();
}

void LevelUpExpItem::OnLongPressEnd() {
    ZY_HOTFIX("LevelUpExpItem.OnLongPressEnd");
    // A release with nothing pending sends no request.
    if (m_UseNum < 1) return;
    ShowCount();
    if (!m_CardData || !m_ItemData) return;
    SendData::ItemCountMap items;
    items.Set(m_ItemData->ItemID(), m_UseNum);
    SendData::UseExpItem(m_CardData->ID, items);
}

void LevelUpExpItem::OnClick() {
    ZY_HOTFIX("LevelUpExpItem.OnClick");
    if (!m_ItemData || Held() < 1) {
        NotEnough();
        return;
    }
    if (!m_CardData || !CardDetailExpService::CheckExpCanUse.Call(false)) return;
    SendData::ItemCountMap items;
    items.Set(m_ItemData->ItemID(), 1);
    SendData::UseExpItem(m_CardData->ID, items);
}

// Widens to 64 bits before multiplying, so large counts do not overflow. 3 items of 100 and 2 of
// 500 give 1300; null cells and cells without a row add nothing.
int64_t LevelUpExpItem::PendingExp(std::span<const LevelUpExpItem* const> cells) {
    int64_t exp = 0;
    for (const LevelUpExpItem* cell : cells)
        if (cell && cell->m_Data) exp += static_cast<int64_t>(cell->m_UseNum) * cell->m_Data->m_Value1;
    return exp;
}

// --- heart mark ---

StarItem::StarItem(engine::GameObject* root, int32_t star) : m_Item(root), m_Star(star) {
    m_TxtNum = UIElement::Get<engine::UIText>(root, "txt_num");
    m_LoveStarNormal = UIElement::Get<engine::Image>(root, "heart_dim");
    m_LoveStar = UIElement::Get<engine::Image>(root, "heart_dim/heart");
}

// A star without a reward hides the whole mark. For a card at star 3, the mark of star 3 is opaque
// with its heart lit, while that of star 4 is half transparent and unlit.
void StarItem::SetData(const CardData* card) {
    if (!card) return;
    const ZyCardQueryRow* row = card->data;
    if (!row) {
        const CardQueryTable* cards = QueryDB::Card();
        row = cards ? cards->GetDataByID(card->ID) : nullptr;
    }
    const int32_t hearts = row ? row->GetStarReward(m_Star) : 0;
    UIElement::Show(m_Item, hearts != 0);
    ShopCommon::SetText(m_TxtNum.get(), std::to_string(hearts));
    if (engine::Image* dim = m_LoveStarNormal.get()) dim->SetColor({1, 1, 1, card->Star < m_Star ? 0.5f : 1.0f});
    UIElement::Show(m_LoveStar, card->Star >= m_Star);
}

// --- decompose entry ---

DecomposeData::DecomposeData(const CardData& card, int32_t count) : data(card.data), m_ID(card.ID), m_Num(count) {}
