/*
 * Shows a fund's level rewards, sells the fund and claims its rewards. Init copies the fund rows
 * of the event's group, and SetData joins them with two other sources: the mall goods named by the
 * first row, which drive the buy button, and the player's fund record, which says whether the fund
 * is bought and which rows are taken. Buying goes from GetFund through a confirmation box to
 * BuyFund, and claiming goes from a row's button to GetReward. Neither path edits the screen
 * itself; the display follows from the next Refresh.
 */
#include "client/ui/shops/FundUI.h"

#include <limits>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/CurrencyGoods.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {
// Without a character the level is 0, so rows with a positive unlock level read as locked.
int32_t PlayerLevel() {
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return player ? player->LV() : 0;
}
}  // namespace

FundRewardItem::FundRewardItem(engine::GameObject* item) : m_Item(item) {
    m_Picture.Find(item, "icon", "icon/mask", "rarity", "frame");
    m_Taken = UIElement::Find(item, "taken");
    m_Amount = UIElement::Get<engine::UIText>(item, "txt_amount");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
}

// A null reward or an item missing from the table hides the cell. The picture needs IALoader,
// which FundUI::SetData assigns before it draws the row.
void FundRewardItem::SetData(const FundReward* reward, bool taken) {
    ZY_HOTFIX("FundRewardItem.SetData", taken);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = reward && items ? items->GetDataByID(reward->ItemId) : nullptr;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    if (!m_Picture.Fill(IALoader, *row)) return;
    UIElement::Show(m_Taken, taken);
    ShopCommon::SetText(m_Amount.get(), engine::Format("x{0}", reward->Amount));
    ShopCommon::SetText(m_Name.get(), row->m_Name);
    UIElement::Show(m_Item, true);
}

// The reward cells are named from 1, item01 to item03, while m_Items counts from 0.
FundRewardList::FundRewardList(engine::GameObject* row) : m_Row(row) {
    for (int k = 0; k < 3; ++k)
        m_Items[k] = std::make_unique<FundRewardItem>(UIElement::Find(row, engine::Format("rewards/item0{0}", k + 1)));
    m_BtnGet = UIElement::Get<engine::Button>(row, "btn_get");
    m_BtnGetText = UIElement::Get<engine::UIText>(row, "btn_get/text");
    m_UnlockText = UIElement::Get<engine::UIText>(row, "txt_unlock");
    if (engine::Button* b = m_BtnGet.get()) b->onClick.AddListener([this] { GetReward(); });
}

// Draws one row from three facts: whether the level is reached, whether the fund is bought and
// whether this reward is taken. A null row hides the cell, which is how cells left over from a
// longer list are cleared.
void FundRewardList::SetData(std::shared_ptr<FundQueryData> row, bool bought, bool taken) {
    ZY_HOTFIX("FundRewardList.SetData", bought, taken);
    m_FundQueryRow = std::move(row);
    if (!m_FundQueryRow) {
        UIElement::Show(m_Row, false);
        return;
    }
    const FundQueryData& r = *m_FundQueryRow;
    // Cells past the end of the reward list get null and hide: a row with two rewards hides its
    // third cell.
    for (size_t k = 0; k < 3; ++k)
        if (m_Items[k]) m_Items[k]->SetData(k < r.m_RewardItems.size() ? &r.m_RewardItems[k] : nullptr, taken);
    // The unlock level itself is enough: level 30 reaches a row that unlocks at 30, level 29 does
    // not.
    const bool reached = PlayerLevel() >= r.m_Unlock;
    // The level hint comes before the purchase hint, so a player who lacks both is told about the
    // level first. Only a bought fund with the level reached shows no hint.
    if (!reached) {
        UIElement::Show(m_UnlockText, true);
        ShopCommon::SetText(m_UnlockText.get(),
                            engine::Format(Util::GetTextIndex(ETextIndex::eTI_11853_CharLvToUnlock), r.m_Unlock));
    } else if (bought) {
        UIElement::Show(m_UnlockText, false);
    } else {
        UIElement::Show(m_UnlockText, true);
        ShopCommon::SetText(m_UnlockText.get(), Util::GetTextIndex(ETextIndex::eTI_11855_UnlockAfterBuy));
    }
    ETextIndex label = ETextIndex::eTI_11857_Unlock;
    bool interactable = false;
    // Taken is tested before reached, because a claimed row normally meets the level too and would
    // otherwise get an active button again. The button can be pressed only when the fund is
    // bought, the level is reached and the reward is not yet taken.
    if (bought && taken) {
        label = ETextIndex::eTI_11854_Get;
    } else if (bought && reached) {
        label = ETextIndex::eTI_11856_Get;
        interactable = true;
    }
    ShopCommon::SetText(m_BtnGetText.get(), Util::GetTextIndex(label));
    ShopCommon::SetInteractable(m_BtnGet.get(), interactable);
    UIElement::Show(m_Row, true);
}

// Sends the event's id with the row's id. The row does not mark itself as taken; that shows once
// the fund record has changed and eER_UpdateFund redraws the screen.
void FundRewardList::GetReward() {
    ZY_HOTFIX("FundRewardList.GetReward");
    if (m_Data && m_FundQueryRow) SendData::GetFundReward(m_Data->ID(), m_FundQueryRow->ID());
}

void FundUI::GetChilds() {
    // The listeners below are added on top of existing ones, so a second pass would make one press
    // act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "screen/banner/txt_title");
    m_Time = UIElement::Get<engine::UIText>(root, "screen/banner/txt_time");
    m_Content = UIElement::Get<engine::UIText>(root, "screen/banner/txt_content");
    m_Banner = UIElement::Get<engine::Image>(root, "screen/banner");
    m_BtnBuy = UIElement::Get<engine::Button>(root, "screen/btn_buy");
    m_CanBuy = UIElement::Find(root, "screen/btn_buy/can_buy");
    m_Bought = UIElement::Find(root, "screen/btn_buy/bought");
    m_BuyIcon = UIElement::Get<engine::Image>(root, "screen/btn_buy/can_buy/icon");
    m_BtnBuyText = UIElement::Get<engine::UIText>(root, "screen/btn_buy/can_buy/text");
    m_Scroll = UIElement::Get<engine::ScrollRect>(root, "screen/list");
    m_Top = UIElement::Find(root, "screen/list/btn_top");
    m_Bottom = UIElement::Find(root, "screen/list/btn_bot");
    // item00 serves as the template for the reward rows, which SetData requests by index as it
    // needs them.
    m_FundRewardLists.SetTemplate(UIElement::Find(root, "screen/list/viewport/content/item00"));
    engine::Ref<FundUI> self(this);
    if (engine::Button* b = m_BtnBuy.get()) b->onClick.AddListener([self] { if (self) self->GetFund(); });
    if (engine::ScrollRect* s = m_Scroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2 position) {
            if (self) Util::ScrollRectHint(self->m_Scroll.get(), position, self->m_Top.get(), self->m_Bottom.get(), nullptr, nullptr);
        });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back"))
        b->onClick.AddListener([] { if (UIManager* m = UIManager::main.get()) m->OnDestroyTopUI(true, false); });
    Util::SetScreenSize("screen", transform());
}

// m_Data must be set before this call. It returns false when the event, the store or the group's
// rows are missing, so after a success m_FundQueryRows has a first row to take the goods from.
bool FundUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("FundUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return false;
    auto* rows = DB::Welfare()->GetFundDataByGroup(m_Data->m_TypeValue);
    if (!rows || rows->empty()) return false;
    m_FundQueryRows = *rows;
    SetData();
    return true;
}

void FundUI::SetMenuState() {
    ZY_HOTFIX("FundUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void FundUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("FundUI.Refresh", code);
    // Two codes matter because the screen has two changing sources: the fund record decides the
    // rows, and the mall decides the buy button.
    switch (code) {
        case ERefresh::eER_UpdateFund:
        case ERefresh::eER_Itemmall: SetData(); break;
        default: break;
    }
}

// Redraws everything from the stores, so it can be repeated at any time after Init.
void FundUI::SetData() {
    ZY_HOTFIX("FundUI.SetData");
    if (!m_Data || m_FundQueryRows.empty() || !DB::IsValid()) return;
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Time.get(), m_Data->m_Time);
    ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    if (!m_Data->m_BackgroundImg.empty()) ShopCommon::LoadIcon(IALoader, m_Banner.get(), m_Data->m_BackgroundImg);
    ItemmallDB* mall = DB::Itemmall();
    std::shared_ptr<SShelvesInfoData> goods;
    // The first row's shelf id stands for the whole fund. If the goods can't be found, the drawing
    // ends here with the banner already set and the button and rows left as they were.
    if (!mall || !mall->GetShelveDataByGroupAndCountry(static_cast<uint32_t>(m_FundQueryRows.front()->m_ShelveId), goods) ||
        !goods)
        return;
    // The mall's answer switches the button between its two looks, while the rows below follow
    // m_IsBought in the fund record.
    const bool canBuy = mall->CheckCanBuy(goods.get());
    ShopCommon::SetInteractable(m_BtnBuy.get(), canBuy);
    UIElement::Show(m_CanBuy, canBuy);
    UIElement::Show(m_Bought, !canBuy);
    if (!canBuy) Util::SetTextIndex(m_Bought ? m_Bought->transform() : nullptr, ETextIndex::eTI_11851_Buy);
    const ECurrencyType unit = goods->m_nGoods_PriceUnit[0];
    // Icon and price are filled in only for goods sold for game currency; for cash goods and gift
    // packs both are left untouched. An unknown currency skips the icon but still gets its price.
    if (unit != ECurrencyType::eCI_Cash && goods->m_nGoods_Type != EShelvesGoodsType::eEGT_GiftPackage) {
        const CurrencyQueryTable* currencies = QueryDB::Currency();
        if (const CurrencyQueryRow* row = currencies ? currencies->GetDataByID(static_cast<int32_t>(unit)) : nullptr) {
            UIElement::Show(m_BuyIcon, true);
            ShopCommon::LoadIcon(IALoader, m_BuyIcon.get(), row->m_CurrencyIcon);
            Shows::Item(m_BuyIcon.get(), Shows::CurrencyKey(row->ID()));
        }
        ShopCommon::SetText(m_BtnBuyText.get(), engine::Format("{0}", goods->m_nPrice));
    }
    const FundDB* funds = DB::Fund();
    const FundData* found = funds ? funds->GetFundData(m_Data->ID(), m_Data->m_TypeValue) : nullptr;
    // Works on a copy, with a default record standing in when the player has none, so the code
    // below needs no null test.
    const FundData record = found ? *found : FundData();
    // Two passes put the rows still to be claimed first and the claimed ones last, each part in
    // its original order. Rows 1, 2, 3, 4 with 1 and 3 claimed come out as 2, 4, 1, 3.
    std::vector<std::shared_ptr<FundQueryData>> order;
    for (const auto& row : m_FundQueryRows)
        if (!record.m_RewardList.count(row->ID())) order.push_back(row);
    for (const auto& row : m_FundQueryRows)
        if (record.m_RewardList.count(row->ID())) order.push_back(row);
    for (size_t i = 0; i < order.size(); ++i) {
        FundRewardList* cell =
            m_FundRewardLists.At(i, [](engine::GameObject* go) { return std::make_unique<FundRewardList>(go); });
        if (!cell) break;
        // The event and the loaders must be in place before the row's SetData: the pictures load
        // through the loader, and GetReward later needs the event's id.
        cell->m_Data = m_Data;
        for (auto& item : cell->m_Items)
            if (item) item->IALoader = IALoader;
        cell->SetData(order[i], record.m_IsBought, record.m_RewardList.count(order[i]->ID()) != 0);
    }
    // Cells beyond the present rows are hidden, not removed: six cells with four rows hide those
    // at index 4 and 5.
    for (size_t i = order.size(); i < m_FundRewardLists.size(); ++i) m_FundRewardLists[i]->SetData(nullptr, false, false);
}

// Looks the goods up afresh at the press, since SetData does not keep them, and asks for
// confirmation with the price and the currency's name.
void FundUI::GetFund() {
    ZY_HOTFIX("FundUI.GetFund");
    if (m_FundQueryRows.empty() || !DB::IsValid() || !DB::Itemmall()) return;
    std::shared_ptr<SShelvesInfoData> goods;
    if (!DB::Itemmall()->GetShelveDataByGroupAndCountry(static_cast<uint32_t>(m_FundQueryRows.front()->m_ShelveId), goods) ||
        !goods)
        return;
    const CurrencyQueryRow* row = ShopCommon::GameCurrencyRow(*goods);
    // Goods without a game currency row, such as cash goods or gift packs, end here without a
    // question.
    if (!row) return;
    // The answer arrives later, so the callback tests the screen before using it. It also holds a
    // shared pointer to the goods, which keeps the very goods whose price was shown alive until
    // then.
    engine::Ref<FundUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_0_None,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_11852_SpendAndFund), goods->m_nPrice,
                                         row->m_CurrencyTextID),
                          MessageBoxAction([self, goods](const std::any&) { if (self) self->BuyFund(goods); }));
}

// The player's balance is first looked at here, after the confirmation: GetFund asks without
// checking it, and BuyWithCurrency handles a shortage.
void FundUI::BuyFund(const std::shared_ptr<SShelvesInfoData>& goods) {
    ZY_HOTFIX("FundUI.BuyFund");
    if (goods) ShopCommon::BuyWithCurrency(*goods);
}
