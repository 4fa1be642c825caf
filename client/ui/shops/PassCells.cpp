/*
 * Fills the season pass cells from table rows and the local stores, and turns clicks into requests
 * or page changes. Constructors look up child widgets by path and hook the buttons. The owner then
 * sets the loader and event fields a cell has and calls SetData, which hides the cell when there
 * is nothing to show. A level row works out unlocked and taken once per track and hands them to
 * its three reward elements; a mission cell clones one or two progress lines per bookmark row.
 * Clicks act on the row or goods kept from the last SetData.
 */
#include "client/ui/shops/PassCells.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/shops/WelfareGoTo.h"
#include "client/ui/shops/WindowItemmall.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

using EUI = UIName::EUI;

// The taken state of a fund row on its track: a row without rewards counts as taken.
void TrackState(const RecommendActivityQueryData* event, const FundQueryData* row, const FundData& record, bool& unlocked,
                bool& taken) {
    // Both flags are cleared up front, so the early return below reads as locked and not taken.
    // That covers a missing event, row or store as well as a track that was not bought.
    unlocked = taken = false;
    const FundDB* funds = DB::IsValid() ? DB::Fund() : nullptr;
    if (!event || !row || !funds || !funds->IsBought(event->ID(), row->m_GroupId)) return;
    unlocked = funds->IsUnlock(event->ID(), row->ID());
    // Claims are recorded by row ID, not by single reward, so all rewards of a row share one taken
    // state.
    taken = row->m_RewardItems.empty() || record.m_RewardList.count(row->ID()) != 0;
}

// Looks the actor up by group ID among the ECT_Man rows. 0, a missing table and an unknown group
// all give an empty string, which GetTitle then puts in the text as an empty part.
std::string MainActorName(int32_t n) {
    if (n == 0) return {};
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* row = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, n) : nullptr;
    return row ? row->m_Name : std::string();
}

// Chapter 1 reads text 2022 and chapter 3 reads 2024. 0 stands for no chapter and is caught first,
// as the sum would otherwise fetch text 2021.
std::string ChapterName(int32_t chapter) { return chapter == 0 ? std::string() : ShopCommon::Text(2021 + chapter); }

// An ID of 0 or one without a card row gives an empty label instead of an error.
std::string CardLabel(int32_t cardID) {
    if (cardID == 0) return {};
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = cards ? cards->GetDataByID(cardID) : nullptr;
    return card ? ShopCommon::CardTitle(*card) : std::string();
}

// Value 1 reads text 11564 and value 2 reads 11565. The check for 0 keeps this from returning
// 11563, the text GetTitle uses for condition 6.
std::string ActorCardPrefix(int32_t v) { return v == 0 ? std::string() : ShopCommon::Text(11563 + v); }

}  // namespace

// --- level row ---

PassRewardItemElement::PassRewardItemElement(engine::GameObject* element) : m_Element(element) {
    m_Fade = element ? element->GetComponent<engine::CanvasGroup>() : nullptr;
    m_Button = element ? element->GetComponent<engine::Button>() : nullptr;
    m_Picture.Find(element, "icon", "icon/mask", "rarity", "frame");
    m_Taken = UIElement::Find(element, "taken");
    m_Amount = UIElement::Get<engine::UIText>(element, "txt_amount");
    // The listener holds a bare this, so the element must stay at one address and outlive any
    // click on its button.
    if (engine::Button* b = m_Button.get()) b->onClick.AddListener([this] { OnClick(); });
}

// A null row, a null reward or an item missing from the table hides the element. The reward
// pointer is only read during the call and is not kept; the row is kept for OnClick.
void PassRewardItemElement::SetData(std::shared_ptr<FundQueryData> row, const FundReward* reward, bool unlocked, bool taken) {
    ZY_HOTFIX("PassRewardItemElement.SetData", unlocked, taken);
    m_FundQueryRow = std::move(row);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = m_FundQueryRow && reward && items ? items->GetDataByID(reward->ItemId) : nullptr;
    if (!item) {
        UIElement::Show(m_Element, false);
        return;
    }
    if (engine::CanvasGroup* fade = m_Fade.get()) fade->SetAlpha(unlocked ? 1.0f : 0.35f);
    // A locked reward is faded and cannot be pressed; a taken one keeps full alpha but cannot be
    // pressed either. OnClick does not test these states again, so this line is what holds back a
    // second claim.
    ShopCommon::SetInteractable(m_Button.get(), unlocked && !taken);
    if (!m_Picture.Fill(IALoader, *item)) return;
    UIElement::Show(m_Taken, taken);
    ShopCommon::SetText(m_Amount.get(), Util::GetTextIndex(ETextIndex::eTI_11757_x) + std::to_string(reward->Amount));
    UIElement::Show(m_Element, true);
}

// The request names the event and the row, not the reward. Both paid elements of a level hold the
// same row, so pressing either one sends the same claim.
void PassRewardItemElement::OnClick() {
    ZY_HOTFIX("PassRewardItemElement.OnClick");
    if (m_Data && m_FundQueryRow) SendData::GetFundReward(m_Data->ID(), m_FundQueryRow->ID());
}

PassRewardItem::PassRewardItem(engine::GameObject* row) : m_Row(row) {
    m_Level = UIElement::Get<engine::UIText>(row, "txt_lv");
    // The elements are separate heap objects, so the this pointer each one captured for its button
    // keeps its address even if the row object is moved.
    m_PaidItem00 = std::make_unique<PassRewardItemElement>(UIElement::Find(row, "paid00"));
    m_PaidItem01 = std::make_unique<PassRewardItemElement>(UIElement::Find(row, "paid01"));
    m_NormalItem = std::make_unique<PassRewardItemElement>(UIElement::Find(row, "normal"));
}

// Has to run before SetData: without the event TrackState reports both tracks as locked, and the
// elements would have no loader for their pictures and no event to send on a click.
void PassRewardItem::SetLoader(ILoadAdapter* loader, const std::shared_ptr<RecommendActivityQueryData>& event) {
    m_Data = event;
    for (auto* e : {m_PaidItem00.get(), m_PaidItem01.get(), m_NormalItem.get()}) {
        e->IALoader = loader;
        e->m_Data = event;
    }
}

void PassRewardItem::SetData(const std::shared_ptr<FundQueryData>& paid, const std::shared_ptr<FundQueryData>& free,
                             const FundData& paidRecord, const FundData& freeRecord, int32_t level) {
    ZY_HOTFIX("PassRewardItem.SetData", level);
    // One missing track is fine: its elements get a null row and hide themselves, while the other
    // track is still shown.
    if (!paid && !free) {
        UIElement::Show(m_Row, false);
        return;
    }
    ShopCommon::SetText(m_Level.get(), Util::GetTextIndex(ETextIndex::eTI_11756_Lv) + std::to_string(level));
    bool paidUnlocked = false, paidTaken = false, freeUnlocked = false, freeTaken = false;
    TrackState(m_Data.get(), paid.get(), paidRecord, paidUnlocked, paidTaken);
    TrackState(m_Data.get(), free.get(), freeRecord, freeUnlocked, freeTaken);
    // A paid row with one reward fills paid00 and passes null to paid01, which hides it. With no
    // row the count is 0 and both hide. Rewards after the second are not displayed.
    const size_t paidRewards = paid ? paid->m_RewardItems.size() : 0;
    m_PaidItem00->SetData(paid, paidRewards >= 1 ? &paid->m_RewardItems[0] : nullptr, paidUnlocked, paidTaken);
    m_PaidItem01->SetData(paid, paidRewards >= 2 ? &paid->m_RewardItems[1] : nullptr, paidUnlocked, paidTaken);
    // The free track has a single element, so just the first reward of its row is displayed.
    m_NormalItem->SetData(free, free && !free->m_RewardItems.empty() ? &free->m_RewardItems[0] : nullptr, freeUnlocked,
                          freeTaken);
    UIElement::Show(m_Row, true);
}

// --- shop cell ---

PassShopItem::PassShopItem(engine::GameObject* cell) : m_Cell(cell) {
    m_Button = cell ? cell->GetComponent<engine::Button>() : nullptr;
    m_Picture = UIElement::Get<engine::Image>(cell, "img_goods");
    m_Name = UIElement::Get<engine::UIText>(cell, "txt_name");
    m_PriceGroup = UIElement::Find(cell, "price");
    m_CurrencyIcon = UIElement::Get<engine::Image>(cell, "price/icon");
    m_CurrencyText = UIElement::Get<engine::UIText>(cell, "price/txt_currency");
    m_Price = UIElement::Get<engine::UIText>(cell, "price/txt_price");
    m_Discount = UIElement::Find(cell, "discount");
    m_DiscountIcon = UIElement::Get<engine::Image>(cell, "discount/icon");
    m_DiscountCurrencyText = UIElement::Get<engine::UIText>(cell, "discount/txt_currency");
    m_DiscountPrice = UIElement::Get<engine::UIText>(cell, "discount/txt_price");
    m_Limit = UIElement::Find(cell, "limit");
    m_LimitText = UIElement::Get<engine::UIText>(cell, "limit");  // the line is its own text
    m_Cover = UIElement::Find(cell, "cover");
    m_CoverSoldOut = UIElement::Find(cell, "cover/soldout");
    m_CoverVIP = UIElement::Find(cell, "cover/vip");
    m_Tag = UIElement::Find(cell, "tag");
    m_TagNew = UIElement::Find(cell, "tag/new");
    m_TagRecommend = UIElement::Find(cell, "tag/recommend");
    m_TagOnSale = UIElement::Find(cell, "tag/onsale");
    m_TagLimit = UIElement::Find(cell, "tag/limit");
    if (engine::Button* b = m_Button.get()) b->onClick.AddListener([this] { OnClick(); });
}

// Fills the cell from top to bottom, and the order matters: the sale block overwrites the price
// and the limit line set before it, and the purchase limit overrides the tag chosen by tip type.
// The goods are stored first, so OnClick opens what was last passed in.
void PassShopItem::SetData(std::shared_ptr<SShelvesInfoData> goods) {
    ZY_HOTFIX("PassShopItem.SetData");
    m_ShelvesInfoData = std::move(goods);
    const int64_t now = ShopCommon::Now();
    const SShelvesInfoData* g = m_ShelvesInfoData.get();
    // The time window is tested only when both ends are set; with either end at 0 the m_nSell flag
    // decides alone. Both ends are inclusive: a window of 100 to 200 still shows the goods at 200.
    const bool onSale = g && g->m_nSell != 0 &&
                        (g->m_nSellTimeBegin == 0 || g->m_nSellTimeEnd == 0 ||
                         (now >= g->m_nSellTimeBegin && now <= g->m_nSellTimeEnd));
    if (!onSale) {
        UIElement::Show(m_Cell, false);
        return;
    }
    ShopCommon::LoadIcon(IALoader, m_Picture.get(), g->m_kImage[0]);
    ShopCommon::SetText(m_Name.get(), g->m_kGoodsName);
    if (g->m_nGoods_Type == EShelvesGoodsType::eEGT_NormalEvent || g->m_nGoods_Type == EShelvesGoodsType::eEGT_NormalGiftPackage) {
        UIElement::Show(m_CurrencyIcon, true);
        UIElement::Show(m_CurrencyText, false);
        UIElement::Show(m_DiscountCurrencyText, false);
        UIElement::Show(m_DiscountIcon, false);
        const int32_t unit = static_cast<int32_t>(g->m_nGoods_PriceUnit[0]);
        // Only units 1 to 14 have an icon to load here; for other values the two icon images are
        // left as they are.
        if (unit >= 1 && unit <= 14) {
            ShopCommon::LoadIcon(IALoader, m_CurrencyIcon.get(), Util::GetCurrencyIcon(g->m_nGoods_PriceUnit[0]));
            Shows::Item(m_CurrencyIcon.get(), Shows::CurrencyKey(g->m_nGoods_PriceUnit[0]));
            ShopCommon::LoadIcon(IALoader, m_DiscountIcon.get(), Util::GetCurrencyIcon(g->m_nGoods_PriceUnit[0]));
            Shows::Item(m_DiscountIcon.get(), Shows::CurrencyKey(g->m_nGoods_PriceUnit[0]));
        }
        ShopCommon::SetText(m_Price.get(), std::to_string(g->m_nPrice));
    }
    // Both ends at 0 mean goods without a time limit, so there is no countdown to show.
    if (g->m_nSellTimeBegin == 0 && g->m_nSellTimeEnd == 0) {
        UIElement::Show(m_Limit, false);
    } else if (now >= g->m_nSellTimeBegin && (g->m_nSellTimeEnd == 0 || now <= g->m_nSellTimeEnd)) {
        ShopCommon::SetText(m_LimitText.get(), Util::GetTextIndex(ETextIndex::eTI_6007_LimitBuy) +
                                                   Util::TimeCountDown(g->m_nSellTimeEnd, now));
        UIElement::Show(m_Limit, true);
    }
    UIElement::Show(m_Discount, false);
    // A sale price of 0 means no sale. Otherwise the main price takes the sale price and the old
    // one moves to the discount line: with a price of 100 and a sale price of 60, the cell reads
    // 60 with 100 struck through.
    if (g->m_nOnSale_Price[0] != 0) {
        ShopCommon::SetText(m_Price.get(), engine::Format("{0}", g->m_nOnSale_Price[0]));
        ShopCommon::SetText(m_DiscountPrice.get(), Util::StrikeThrough(std::to_string(g->m_nPrice)));
        // A sale without dates has no end to count down to, so the limit line is hidden even if
        // the shelf window above has just shown it.
        if (g->m_nOnSaleTimeBegin == 0 && g->m_nOnSaleTimeEnd == 0) {
            UIElement::Show(m_Discount, true);
            UIElement::Show(m_Limit, false);
        } else if (now >= g->m_nOnSaleTimeBegin && now <= g->m_nOnSaleTimeEnd) {
            UIElement::Show(m_Discount, true);
            // The limit line is shared. During a dated sale it counts down to the end of the sale
            // and replaces the countdown to the end of the shelf window.
            ShopCommon::SetText(m_LimitText.get(), Util::GetTextIndex(ETextIndex::eTI_6002_ItemallLimitSell) +
                                                       Util::TimeCountDown(g->m_nOnSaleTimeEnd, now));
            UIElement::Show(m_Limit, true);
        }
    }
    UIElement::Show(m_Tag, false);
    // Cells are filled again with other goods, so the old tags are cleared before at most one is
    // picked.
    for (auto* t : {m_TagNew.get(), m_TagRecommend.get(), m_TagOnSale.get(), m_TagLimit.get()}) UIElement::Show(t, false);
    engine::GameObject* tag = nullptr;
    switch (g->m_nTipTextType) {
        case EShelvesGoodsTipType::eGTT_New: tag = m_TagNew.get(); break;
        case EShelvesGoodsTipType::eGTT_Recommend: tag = m_TagRecommend.get(); break;
        // The time limit tip shows the on-sale tag; the limit tag is kept for goods with a
        // purchase limit.
        case EShelvesGoodsTipType::eGTT_TimeLimit: tag = m_TagOnSale.get(); break;
        default: break;
    }
    // A purchase limit wins over the tip type: new goods with a limit of 3 show the limit tag, not
    // the new tag.
    if (g->m_nLimitedVariable != 0) tag = m_TagLimit.get();
    if (tag) {
        UIElement::Show(tag, true);
        UIElement::Show(m_Tag, true);
    }
    UIElement::Show(m_Cover, false);
    // -1 stands for an unknown count, used here when the store cannot be reached, and leaves the
    // sold out cover hidden.
    const int32_t bought = DB::IsValid() && DB::Itemmall() ? DB::Itemmall()->GetPurchaseTimes(g->m_nGoods_id) : -1;
    // A limit of 0 means unlimited. With a limit of 3 the cover appears at 3 purchases, not at 2.
    if (bought != -1 && g->m_nLimitedVariable != 0 && bought >= g->m_nLimitedVariable) {
        UIElement::Show(m_CoverSoldOut, true);
        UIElement::Show(m_CoverVIP, false);
        UIElement::Show(m_Cover, true);
    }
    UIElement::Show(m_Cell, true);
}

void PassShopItem::OnClick() {
    ZY_HOTFIX("PassShopItem.OnClick");
    // The callback owns its own pointer to the goods, so the window opens with the goods that were
    // clicked even if this cell is refilled or destroyed before the callback runs.
    auto goods = m_ShelvesInfoData;
    if (!goods) return;
    UIManager::LoadWindowUI<WindowItemmall>(EUI::window_itemmall, [goods](WindowItemmall* w) {
        // The goods are assigned before Init is called, so Init can already read them.
        w->m_Data = goods;
        w->Init();
    });
}

// --- mission cell ---

PassMissionProgress::PassMissionProgress(engine::GameObject* line) : m_Line(line) {
    m_Title = UIElement::Get<engine::UIText>(line, "txt_title");
    m_Value = UIElement::Get<engine::UIText>(line, "txt_value");
    m_Bar = UIElement::Get<engine::Slider>(line, "bar");
}

// Draws one line of a mission. A double condition calls this twice for the same row, with first
// true and then false; other conditions call it once with first true. m_Data must be set
// beforehand, or the progress lookup is skipped and the value stays 0.
void PassMissionProgress::SetData(const BookmarkQueryData* row, bool isDouble, bool first) {
    ZY_HOTFIX("PassMissionProgress.SetData", isDouble, first);
    if (!row) {
        UIElement::Show(m_Line, false);
        return;
    }
    const WelfareData* progress = m_Data && DB::IsValid() && DB::Welfare() ? DB::Welfare()->GetBookmarkData(m_Data->ID(), row->ID()) : nullptr;
    std::string title;
    int32_t value = 0, target = 0;
    // For a double row with m_Variable2 at 500 and m_Variable3 at 3, a record with m_SubNum 200
    // and m_Num 1 gives 200/500 on the first line and 1/3 on the second. A single row shows m_Num
    // against m_Variable3 on its one line.
    if (isDouble && !first) {
        title = Util::GetTextIndex(ETextIndex::eTI_11571_HasCompleted);
        value = progress ? progress->m_Num : 0;
        target = row->m_Variable3;
    } else {
        title = PassMissionItem::GetTitle(*row, m_Data.get());
        value = progress ? (isDouble ? progress->m_SubNum : progress->m_Num) : 0;
        target = isDouble ? row->m_Variable2 : row->m_Variable3;
    }
    ShopCommon::SetText(m_Title.get(), title);
    ShopCommon::SetText(m_Value.get(), engine::Format("{0}/{1}", value, target));
    // A target of 0 leaves the bar empty and avoids a division by zero; 200 of 500 sets it to 0.4.
    if (engine::Slider* bar = m_Bar.get()) bar->SetValue(target != 0 ? static_cast<float>(value) / static_cast<float>(target) : 0.0f);
    UIElement::Show(m_Line, true);
}

PassMissionItem::PassMissionItem(engine::GameObject* cell) : m_Cell(cell) {
    m_Title = UIElement::Get<engine::UIText>(cell, "txt_title");
    m_Reward = UIElement::Get<engine::Image>(cell, "reward/icon");
    m_Amount = UIElement::Get<engine::UIText>(cell, "reward/txt_amount");
    m_Button = UIElement::Get<engine::Button>(cell, "btn");
    m_ButtonText = UIElement::Get<engine::UIText>(cell, "btn/text");
    // The line in the prefab serves as the template; SetData asks for as many copies as the rows
    // need.
    m_PassMissionProgresses.SetTemplate(UIElement::Find(cell, "progress/line"));
    if (engine::Button* b = m_Button.get()) b->onClick.AddListener([this] { OnButtonClick(); });
}

// These conditions track two numbers, an amount and a count of times it was reached, and so take
// two progress lines.
bool PassMissionItem::IsDouble(EBookmarkCondition c) {
    using C = EBookmarkCondition;
    return c == C::eBC_GetCurrencyAccumulateyDay || c == C::eBC_GetCurrencyAccumulateTimes ||
           c == C::eBC_UseCurrencyAccumulateDay || c == C::eBC_UseCurrencyAccumulateTimes;
}

// Decides whether the go button can be pressed for an unfinished row. Each number accepted here
// has its own case in GoPage; adding one without a case there would make the button do no more
// than close the pass window.
bool PassMissionItem::CanGoPage(EBookmarkCondition c) {
    const int32_t n = static_cast<int32_t>(c);
    if (n >= 1 && n <= 7) return true;
    if (n >= 9 && n <= 12) return true;
    if (n >= 14 && n <= 19) return true;
    return n == 35 || (n >= 37 && n <= 42);
}

// The condition picks both the text and the meaning of the row's variables, so the same field can
// be an actor, a card, a currency or a goods ID. The flag two tells whether the text is filled
// with one part or two.
std::string PassMissionItem::GetTitle(const BookmarkQueryData& row, const RecommendActivityQueryData* event) {
    const int32_t c = static_cast<int32_t>(row.m_Condition);
    // Condition 5 reads text 11525 and condition 20 reads 11540. The texts must keep the same
    // order as the condition numbers.
    const std::string format = ShopCommon::Text(11520 + c);
    std::string a, b;
    bool two = false;
    if (c >= 1 && c <= 4) {
        // With m_Variable1 at 0 and m_Variable2 at 2, the actor part is empty and the chapter part
        // is text 2023.
        a = MainActorName(row.m_Variable1);
        b = ChapterName(row.m_Variable2);
        two = true;
    } else if (c == 5) {
        a = MainActorName(row.m_Variable1);
    } else if (c == 6) {
        a = row.m_Variable1 == 1 ? ShopCommon::Text(11563) : std::string();
    } else if (c >= 7 && c <= 12) {
        a = ActorCardPrefix(row.m_Variable1);
        b = MainActorName(row.m_Variable2);
        two = true;
    } else if (c == 13 || c == 16) {
        a = CardLabel(row.m_Variable1);
    } else if (c == 14 || c == 15) {
        a = CardLabel(row.m_Variable1);
        // The second part is the row's target, the same m_Variable3 that the progress line shows
        // after the slash.
        b = std::to_string(row.m_Variable3);
        two = true;
    } else if (c >= 20 && c <= 31) {
        a = ShopCommon::CurrencyName(static_cast<ECurrencyType>(row.m_Variable1));
        b = std::to_string(row.m_Variable2);
        two = true;
    } else if (c == 36) {
        a = event ? event->m_Title : std::string();
        b = row.m_Variable1 == 1 ? ShopCommon::Text(11569) : std::string();
        two = true;
    } else if (c == 37) {
        // Goods that are not found in the shop store leave the name empty.
        std::shared_ptr<SShelvesInfoData> goods;
        if (DB::IsValid() && DB::Itemmall() && DB::Itemmall()->GetShelvesItemFromID(static_cast<uint32_t>(row.m_Variable1), goods) && goods)
            a = goods->m_kGoodsName;
    } else {
        // Conditions without a branch above take no parts, so their text is returned as it is.
        return format;
    }
    // An empty part leaves its place empty; no placeholder is ever shown.
    const std::string filled = two ? engine::Format(format, a, b) : engine::Format(format, a);
    return filled.empty() ? format : filled;
}

// A feature lock returns before the pass window is closed, so the player stays on the mission
// list. The method is static and touches no cell, which matters because the closing at the end may
// destroy the cell that called it.
bool PassMissionItem::GoPage(EBookmarkCondition condition) {
    ZY_HOTFIX_SR("PassMissionItem.GoPage", condition);
    using L = ESystemLockType;
    const int32_t c = static_cast<int32_t>(condition);
    auto locked = [](L type, int32_t id) { return !WelfareGoTo::CheckSystemUnlock(type, id); };
    switch (c) {
        case 1:
        case 2: WelfareGoTo::OpenMap(EMenuUIMapMode::eMM_Normal); break;
        case 3:
        case 4:
            if (locked(L::eSUT_DifficultStage, 0)) return false;
            WelfareGoTo::OpenMap(EMenuUIMapMode::eMM_Hard);
            break;
        case 5:
            if (locked(L::eSUT_Date, 0)) return false;
            WelfareGoTo::OpenDate();
            break;
        case 6:
            if (locked(L::eSUT_Star, 0)) return false;
            WelfareGoTo::OpenPlain(EUI::ui_star);
            break;
        case 7:
            if (locked(L::eSUT_CardSystem, 4)) return false;
            WelfareGoTo::OpenCard(3);
            break;
        // These conditions share one card page and have no lock check, unlike condition 7, which
        // opens another page of the same screen.
        case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: WelfareGoTo::OpenCard(1); break;
        case 17:
            if (locked(L::eSUT_CharSystem, 2)) return false;
            WelfareGoTo::OpenPlain(EUI::ui_fans);
            break;
        case 18:
        case 19:
            if (locked(L::eSUT_NoteBook, 0)) return false;
            WelfareGoTo::OpenNotebook(1);
            break;
        case 35:
            if (locked(L::eSUT_CharSystem, 1)) return false;
            WelfareGoTo::OpenPlain(EUI::ui_part);
            break;
        case 37:
            if (locked(L::eSUT_Gacha, 0)) return false;
            WelfareGoTo::OpenPlain(EUI::ui_wish);
            break;
        case 38: case 39: case 40:
            if (locked(L::eSUT_Cat, 0)) return false;
            WelfareGoTo::OpenPlain(EUI::ui_cat);
            break;
        case 41:
            if (locked(L::eSUT_Entertainment, 0)) return false;
            WelfareGoTo::OpenPlain(EUI::ui_show);
            break;
        case 42:
            if (locked(L::eSUT_StarTraining, 0)) return false;
            WelfareGoTo::OpenNotebook(2);
            break;
        default: break;
    }
    // Reached after a page was opened, and also for conditions without a case.
    if (WindowUI* pass = UIManager::GetWindowUI(EUI::window_pass)) pass->CloseBtnClick();
    return true;
}

// Needs m_Data and the loader set beforehand, and rows without null entries, since they are
// dereferenced unchecked. The first row speaks for the whole cell: it gives the title and the
// reward, and its ID is the one sent with a claim.
void PassMissionItem::SetData(const std::vector<std::shared_ptr<BookmarkQueryData>>* rows) {
    ZY_HOTFIX("PassMissionItem.SetData");
    if (!rows || rows->empty()) {
        // Dropping the old rows keeps a hidden cell from claiming a mission it showed earlier.
        m_BookmarkActivityQueryRows.clear();
        UIElement::Show(m_Cell, false);
        return;
    }
    m_BookmarkActivityQueryRows = *rows;
    const BookmarkQueryData& first = *m_BookmarkActivityQueryRows.front();
    ShopCommon::SetText(m_Title.get(), first.m_Contents);
    size_t line = 0;
    auto next = [&](const BookmarkQueryData* row, bool isDouble, bool firstLine) {
        PassMissionProgress* cell = m_PassMissionProgresses.At(line++, [](engine::GameObject* go) {
            return std::make_unique<PassMissionProgress>(go);
        });
        if (!cell) return;
        cell->m_Data = m_Data;
        cell->SetData(row, isDouble, firstLine);
    };
    for (const auto& row : m_BookmarkActivityQueryRows) {
        const bool isDouble = IsDouble(row->m_Condition);
        next(row.get(), isDouble, true);
        if (isDouble) next(row.get(), isDouble, false);
    }
    // Clones are kept between fills, so those past the last used line must be hidden: with five
    // clones and three in use, 3 and 4 get a null row.
    for (size_t i = line; i < m_PassMissionProgresses.size(); ++i) m_PassMissionProgresses[i]->SetData(nullptr, false, false);
    if (first.m_Reward.empty()) {
        UIElement::Show(m_Cell, false);
        return;
    }
    const ItemQueryTable* items = QueryDB::Item();
    if (const ZyItemQueryRow* item = items ? items->GetDataByID(first.m_Reward.front().m_Var) : nullptr)
        ShopCommon::LoadIcon(IALoader, m_Reward.get(), item->m_Icon);
    ShopCommon::SetText(m_Amount.get(), std::to_string(first.m_Reward.front().m_Amount));
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    bool allComplete = true, anyTaken = false;
    for (const auto& row : m_BookmarkActivityQueryRows) {
        const WelfareData* progress = welfare && m_Data ? welfare->GetBookmarkData(m_Data->ID(), row->ID()) : nullptr;
        // A missing record counts as unfinished. Each unfinished row sets the button again, so
        // with several of them the last one decides whether it can be pressed.
        if (!progress || !progress->m_Complete) {
            allComplete = false;
            ShopCommon::SetInteractable(m_Button.get(), CanGoPage(row->m_Condition));
            ShopCommon::SetText(m_ButtonText.get(), Util::GetTextIndex(ETextIndex::eTI_11758_Go));
        }
        if (progress && progress->m_HasGet) anyTaken = true;
    }
    // The claim state needs every row finished, and replaces go with get. One row marked as taken
    // is enough to show the whole mission as claimed and to disable the button.
    if (allComplete) {
        ShopCommon::SetInteractable(m_Button.get(), !anyTaken);
        ShopCommon::SetText(m_ButtonText.get(), Util::GetTextIndex(anyTaken ? ETextIndex::eTI_11759_HaveGet : ETextIndex::eTI_11760_Get));
    }
    UIElement::Show(m_Cell, true);
}

// For a finished mission the loop opens nothing and only the claim is left to send. Each
// unfinished row runs its own go-to, and a lock that stops one does not stop the next.
void PassMissionItem::OnButtonClick() {
    ZY_HOTFIX("PassMissionItem.OnButtonClick");
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    // The go-tos may close the pass window, and this cell with it: work on copies.
    const auto rows = m_BookmarkActivityQueryRows;
    const auto event = m_Data;
    for (const auto& row : rows) {
        const WelfareData* progress = welfare && event ? welfare->GetBookmarkData(event->ID(), row->ID()) : nullptr;
        if (!progress || !progress->m_Complete) GoPage(row->m_Condition);
    }
    if (event && !rows.empty()) SendData::RewardBookmark(event->ID(), rows.front()->ID());
}

// Sends the same claim as the button but runs no go-to, so nothing can close the window in between
// and the members can be read directly.
void PassMissionItem::GetMission() {
    ZY_HOTFIX("PassMissionItem.GetMission");
    if (m_Data && !m_BookmarkActivityQueryRows.empty()) SendData::RewardBookmark(m_Data->ID(), m_BookmarkActivityQueryRows.front()->ID());
}
