/*
 * Fills the cells of a puzzle draw screen from data that their owner places in public fields. The
 * owner sets m_Data, or the item row, together with the flags, and then calls SetData; empty data
 * hides the cell, which is how spare cells are reused. The owned flag acts differently by cell: it
 * lifts the cover of a grid piece, swaps a draw result for compensation and marks a list row. The
 * shop cell also carries an exchange from click through GetItem, a confirmation box and BuyCheck
 * to the purchase request.
 */
#include "client/ui/wish/PuzzleCells.h"

#include <string>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
// Gives null when the item table is not there, so callers have to handle a missing row.
const ZyItemQueryRow* ItemRow(int32_t id) {
    const ItemQueryTable* items = QueryDB::Item();
    return items ? items->GetDataByID(id) : nullptr;
}
// Collects three children numbered 0 to 2. The parent "cover" leads to "cover/grade0", while an
// empty parent leads to plain "grade0" without a leading slash.
void FindGrades(engine::GameObject* root, std::string_view parent, engine::Ref<engine::GameObject> (&grades)[3]) {
    for (int i = 0; i < 3; ++i)
        grades[i] = UIElement::Find(root, std::string(parent) + (parent.empty() ? "" : "/") + "grade" + std::to_string(i));
}
// Shows one mark and hides the other two; a grade of 3 or more hides all three.
void ShowGrade(engine::Ref<engine::GameObject> (&grades)[3], uint32_t grade) {
    for (uint32_t i = 0; i < 3; ++i) UIElement::Show(grades[i], i == grade);
}
}  // namespace

int32_t PuzzleCompensationAmount(int32_t rarity) {
    const EParamIndex key = rarity == 2   ? EParamIndex::e673_PuzzleGachaReward3
                            : rarity == 1 ? EParamIndex::e672_PuzzleGachaReward2
                                          : EParamIndex::e671_PuzzleGachaReward1;
    int32_t amount = 0;
    const ParameterQueryTable* params = QueryDB::Param();
    if (!params || !params->GetIntValue(key, amount)) return 0;
    return amount;
}

// --- grid piece ---

PuzzleGachaItem::PuzzleGachaItem(engine::GameObject* root) : m_Item(root) {
    m_Effect = UIElement::Find(root, "effect");
    m_Cover = UIElement::Find(root, "cover");
    FindGrades(root, "cover", m_Grades);
    // The effect stays hidden until the draw show turns it on through ShowEffect.
    UIElement::Show(m_Effect, false);
}

void PuzzleGachaItem::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    // The grade marks are children of the cover, so an owned piece needs no grade set: hiding the
    // cover hides them too.
    if (m_IsGet) {
        UIElement::Show(m_Cover, false);
        return;
    }
    UIElement::Show(m_Cover, true);
    ShowGrade(m_Grades, m_Data->m_ExclusiveID);
}

void PuzzleGachaItem::ShowEffect(bool on) { UIElement::Show(m_Effect, on); }
// Changes only the picture. The m_IsGet flag is left to the caller, and the next SetData decides
// again from that flag.
void PuzzleGachaItem::HideCover() { UIElement::Show(m_Cover, false); }

// --- draw result ---

PuzzleRewardItem::PuzzleRewardItem(engine::GameObject* root, ILoadAdapter* loader) : IALoader(loader), m_Item(root) {
    m_Picture.Find(root, "mask/icon", "clip", "rarity", "frame");
    m_Amount = UIElement::Get<engine::UIText>(root, "txt_amount");
    m_Name = UIElement::Get<engine::UIText>(root, "txt_name");
}

void PuzzleRewardItem::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    int32_t amount = 0;
    // For a repeated piece both the item and the amount are replaced. m_Rarity therefore has to be
    // set before this call: with 2, the amount comes from parameter 673 and the item is 60035.
    if (m_IsGet) {
        m_ItemQueryData = ItemRow(kPuzzleCompensationItem);
        amount = PuzzleCompensationAmount(m_Rarity);
    } else {
        m_ItemQueryData = ItemRow(m_Data->m_ItemId);
        amount = m_Data->m_Amount;
    }
    // An item id without a row hides the whole cell, because name and picture both come from that
    // row.
    if (!m_ItemQueryData) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    ShopCommon::SetText(m_Name.get(), m_ItemQueryData->m_Name);
    ShopCommon::SetText(m_Amount.get(), Util::GetTextIndex(ETextIndex::eTI_11757_x) + std::to_string(amount));
    m_Picture.Fill(IALoader, *m_ItemQueryData);
}

// --- reward list ---

PuzzleRewardListItem::PuzzleRewardListItem(engine::GameObject* root, ILoadAdapter* loader) : IALoader(loader), m_Item(root) {
    m_Picture.Find(root, "icon", "clip", "rarity", "frame");
}

void PuzzleRewardListItem::SetData() {
    // The row is handed in by PuzzleRewardList; null hides just this icon, not the list row around
    // it.
    if (!m_ItemQueryData) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    m_Picture.Fill(IALoader, *m_ItemQueryData);
}

PuzzleRewardList::PuzzleRewardList(engine::GameObject* root, ILoadAdapter* loader) : m_Item(root) {
    FindGrades(root, "", m_Grades);
    m_Got = UIElement::Find(root, "got");
    m_ItemElement = std::make_unique<PuzzleRewardListItem>(UIElement::Find(root, "item"), loader);
    m_Name = UIElement::Get<engine::UIText>(root, "txt_name");
    m_Amount = UIElement::Get<engine::UIText>(root, "txt_amount");
}

void PuzzleRewardList::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    ShowGrade(m_Grades, m_Data->m_ExclusiveID);
    UIElement::Show(m_Got, m_IsGet);
    const ZyItemQueryRow* row = ItemRow(static_cast<int32_t>(m_Data->m_GoodsID));
    // The nested icon cell has no data of its own, so it needs the row before its SetData. A null
    // row is passed on as well, so that a reused cell does not keep the previous icon.
    m_ItemElement->m_ItemQueryData = row;
    m_ItemElement->SetData();
    if (row) ShopCommon::SetText(m_Name.get(), row->m_Name);
    ShopCommon::SetText(m_Amount.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), m_Data->m_DropAmount));
}

// --- shop goods ---

PuzzleShopItem::PuzzleShopItem(engine::GameObject* root, ILoadAdapter* loader) : IALoader(loader), m_Item(root) {
    m_Picture.Find(root, "icon", "clip", "rarity", "frame");
    m_Name = UIElement::Get<engine::UIText>(root, "txt_name");
    m_Num = UIElement::Get<engine::UIText>(root, "txt_num");
    m_GetImg = UIElement::Get<engine::Image>(root, "price/icon");
    m_GetNum = UIElement::Get<engine::UIText>(root, "price/txt_price");
    m_ExchangeNumObj = UIElement::Find(root, "limit");
    m_ExchangeNum = UIElement::Get<engine::UIText>(root, "limit/txt_limit");
    m_Btn = root ? root->GetComponent<engine::Button>() : nullptr;
    // The listener holds the bare cell pointer, so the cell has to live as long as its button can
    // be clicked.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { GetItem(); });
}

void PuzzleShopItem::SetData() {
    ZY_HOTFIX("PuzzleShopItem.SetData");
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    // The row is kept in the member because GetItem needs its name later. When it is null the cell
    // is hidden and GetItem returns early.
    m_ItemData = ItemRow(static_cast<int32_t>(m_Data->m_nGoods_itemid));
    if (!m_ItemData) {
        UIElement::Show(m_Item, false);
        return;
    }
    const ZyItemQueryRow& item = *m_ItemData;
    ShopCommon::LoadIcon(IALoader, m_Picture.m_Icon.get(), item.m_Icon);
    UIElement::Show(m_Picture.m_Mask, item.m_Type == EZyItemType::eIT_CardClip);
    // Cards and clips take their frame and badge from the card row named by m_Value1. Other items
    // have no badge and take the frame from their own quality.
    if (item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card) {
        const CardQueryTable* cards = QueryDB::Card();
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(item.m_Value1) : nullptr;
        if (!card) {
            // Nothing more to show without the card: the texts keep what they showed.
            UIElement::Show(m_Picture.m_Frame, false);
            UIElement::Show(m_Picture.m_Rarity, false);
            return;
        }
        UIElement::Show(m_Picture.m_Frame, true);
        UIElement::Show(m_Picture.m_Rarity, true);
        static constexpr const char* kBadges[] = {"N", "NH", "R", "SR", "SSR"};
        const int32_t rare = static_cast<int32_t>(card->m_RareType);
        // The badge sprites are taken from named child images, and the rarity is 1-based: 1 picks
        // "N" and 5 picks "SSR". The range test protects the array index; a value outside it
        // leaves the badge sprite as it was.
        if (engine::Image* badge = m_Picture.m_Rarity.get(); badge && rare >= 1 && rare <= 5)
            if (auto* from = UIElement::Get<engine::Image>(badge, kBadges[rare - 1])) badge->SetSprite(from->sprite());
        ShopCommon::LoadIcon(IALoader, m_Picture.m_Frame.get(), Util::GetRarityFrameImg(card->m_RareType));
    } else {
        UIElement::Show(m_Picture.m_Rarity, false);
        UIElement::Show(m_Picture.m_Frame, true);
        ShopCommon::LoadIcon(IALoader, m_Picture.m_Frame.get(), Util::GetRarityFrameImg(item.m_Quality));
    }
    ShopCommon::SetText(m_Name.get(), item.m_Name);
    ShopCommon::SetText(m_Num.get(), std::to_string(m_Data->m_nGoods_Num));
    ShopCommon::SetText(m_GetNum.get(), std::to_string(m_Data->m_nPrice));
    if (m_Data->m_nLimitedVariable != 0) {
        UIElement::Show(m_ExchangeNum, true);
        UIElement::Show(m_ExchangeNumObj, true);
        SShopSoldOutData sold;
        const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
        // Without a shop store or a sales record the count is 0, so a limit of 5 reads "0/5";
        // after three purchases it reads "3/5".
        const int32_t count = mall && mall->GetShopItemSoldInfoFromID(m_Data->m_nGoods_id, sold) ? sold.m_nSoldItemCount : 0;
        ShopCommon::SetText(m_ExchangeNum.get(), engine::Format("{0}/{1}", count, static_cast<int32_t>(m_Data->m_nLimitedVariable)));
    } else {
        UIElement::Show(m_ExchangeNum, false);
        UIElement::Show(m_ExchangeNumObj, false);
    }
    const CurrencyQueryTable* currencies = QueryDB::Currency();
    if (const CurrencyQueryRow* row =
            currencies ? currencies->GetDataByID(static_cast<int32_t>(m_Data->m_nGoods_PriceUnit[0])) : nullptr) {
        ShopCommon::LoadIcon(IALoader, m_GetImg.get(), row->m_CurrencyIcon);
        Shows::Item(m_GetImg.get(), Shows::CurrencyKey(row->ID()));
    }
}

void PuzzleShopItem::GetItem() {
    ZY_HOTFIX("PuzzleShopItem.GetItem");
    if (!m_Data || !m_ItemData) return;
    const std::string content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_4307_PuzzleGachaExchange), m_Data->m_nPrice,
                                               m_ItemData->m_Name, m_Data->m_nGoods_Num);
    // The copy keeps the goods alive while the box is open, so its address cannot be reused and
    // the pointer comparison in the answer stays meaningful.
    auto goods = m_Data;
    // Bound to the cell's object: a box answered after its screen is gone does nothing.
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, content,
                          MessageBoxAction(m_Item.get(), [this, goods](const std::any&) {
                              // The cell may have moved to other goods while the box was open.
                              if (m_Data == goods) BuyCheck();
                          }));
}

void PuzzleShopItem::BuyCheck() {
    ZY_HOTFIX("PuzzleShopItem.BuyCheck");
    if (!m_Data) return;
    const ShopInfoData& g = *m_Data;
    // The limit is read again here, since the sold count may have changed while the confirmation
    // box was open.
    if (g.m_nLimitedVariable != 0) {
        SShopSoldOutData sold;
        const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
        const int32_t count = mall && mall->GetShopItemSoldInfoFromID(g.m_nGoods_id, sold) ? sold.m_nSoldItemCount : 0;
        // Asks whether one more still fits. With a limit of 5, four sold gives 5 < 5 and passes,
        // while five sold gives 5 < 6 and is refused.
        if (static_cast<int32_t>(g.m_nLimitedVariable) < count + 1) {
            // Row 4308 has no member of the text enum.
            Util::CheckMessageBox(ETextIndex::eTI_10201_System, ShopCommon::Text(4308));
            return;
        }
    }
    // Only logs the mismatch; the check below goes on with the puzzle currency.
    if (g.m_nGoods_PriceUnit[0] != ECurrencyType::eCI_PuzzleGacha)
        engine::Debug::LogWarning("PuzzleShopItem: goods " + std::to_string(g.m_nGoods_id) +
                                  " is priced in currency " + std::to_string(static_cast<int32_t>(g.m_nGoods_PriceUnit[0])) +
                                  ", the exchange is tested against the puzzle currency");
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // Missing player data fails this test as well and ends in the same "not enough" box.
    if (player && player->CheckCurrency(ECurrencyType::eCI_PuzzleGacha, static_cast<int32_t>(g.m_nPrice))) {
        // Asks for a single unit. No currency or sold count is changed here; the screen redraws
        // when the shop or currency refresh arrives.
        SendData::ShopPurchase(static_cast<int32_t>(g.m_nGoods_id), 1);
        return;
    }
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_4307_PuzzleGachaCurrencyNoEnough);
}
