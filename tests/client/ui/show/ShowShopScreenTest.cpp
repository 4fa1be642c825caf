// The show shop against the sample world's show goods (class 3): 3001 expert 3 at the
// player's show rank 2, 3002 expert 2 a rank above, 3003 expert 1 and 3004 expert 5
// (both already held) at rank 1, 3004 without a price currency. The order, the
// cells' owned and rank-gate markers, the top panel, and a hire through box 5001
// that the world answers: paid, the expert handed over, the goods moved last.
#include <gtest/gtest.h>

#include <vector>

#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/player/CardDB.h"
#include "client/ui/show/ShowShopUI.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/show/ShowWorldTest.h"

namespace {

using EUI = UIName::EUI;

class ShowShopScreenTest : public zytest::ShowWorldTest {
protected:
    ShowShopUI* OpenShop() {
        UIManager::LoadUI<ShowShopUI>(EUI::ui_show_shop, true);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_show_shop); })) return nullptr;
        return UIManager::GetUI<ShowShopUI>(EUI::ui_show_shop);
    }
    static std::vector<uint32_t> Order(const ShowShopUI* shop) {
        std::vector<uint32_t> ids;
        for (const auto& g : shop->m_ShopInfoData) ids.push_back(g->m_nGoods_id);
        return ids;
    }
    static ShowShopItem* Cell(ShowShopUI* shop, uint32_t goodsID) {
        return shop->m_List->Find<ShowShopItem>([goodsID](ShowShopItem* c) { return c && c->m_Data && c->m_Data->m_nGoods_id == goodsID; });
    }
    static ShowShopUI::GoodsPtr Goods(const ShowShopUI* shop, uint32_t goodsID) {
        for (const auto& g : shop->m_ShopInfoData)
            if (g->m_nGoods_id == goodsID) return g;
        return nullptr;
    }
    int32_t ShowCoins() const { return DB::Char()->GetCharData()->Currency[static_cast<size_t>(ECurrencyType::eCI_Show)]; }
};

TEST_F(ShowShopScreenTest, TheShowScreenOpensTheShopWithItsCellsAndPanel) {
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    ClearCalls();
    ASSERT_TRUE(show->m_ShopBtn.get());
    show->m_ShopBtn->onClick.Invoke();
    EXPECT_EQ(FirstCall(), "UICheckStoreRefresh(3)");
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_shop); }));
    ShowShopUI* shop = UIManager::GetUI<ShowShopUI>(EUI::ui_show_shop);
    ASSERT_TRUE(shop);
    EXPECT_EQ(Order(shop), (std::vector<uint32_t>{3001, 3002, 3003, 3004}));

    // Cells: the rank gate one rank up, the owned marker for experts held from elsewhere.
    const struct { uint32_t id; bool owned, gated, selected; const char* gate; } cells[] = {
        {3001, false, false, true, ""}, {3002, false, true, false, "段位3開放"}, {3003, true, false, false, ""}, {3004, true, false, false, ""}};
    for (const auto& c : cells) {
        ShowShopItem* cell = Cell(shop, c.id);
        ASSERT_TRUE(cell) << c.id;
        EXPECT_TRUE(Active(cell->gameObject())) << c.id;
        EXPECT_EQ(Active(cell->m_Owned.get()), c.owned) << c.id;
        EXPECT_EQ(Active(cell->m_Limit.get()), c.gated) << c.id;
        EXPECT_EQ(Active(cell->m_Select.get()), c.selected) << c.id;
        if (c.gated) {
            EXPECT_EQ(Text(cell->m_LimitText.get()), c.gate);
        }
    }
    EXPECT_EQ(Text(Cell(shop, 3001)->m_Name.get()), "造型師 小薰");
    EXPECT_EQ(Cell(shop, 3001)->gameObject()->name(), "0");

    // The panel: expert 3 with its two abilities and three personalities (the sixth tag
    // hidden), main attribute 3, the level-1 value, the price in show coins and the coins held.
    ASSERT_EQ(shop->m_NowInfoData, Goods(shop, 3001));
    EXPECT_TRUE(Active(shop->m_Top.get()));
    EXPECT_EQ(Text(shop->m_ExpertName.get()), "造型師 小薰");
    for (size_t i = 0; i < ShowShopUI::kPanelTags; ++i) EXPECT_EQ(Active(shop->m_AttrSlots[i].get()), i < 5) << i;
    EXPECT_EQ(Text(shop->m_Attrs[0].get()), "造型");
    EXPECT_EQ(Text(shop->m_Attrs[3].get()), "好奇");
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(Active(shop->m_MainTypes[k].get()), k == 2) << k;
    EXPECT_EQ(Text(shop->m_BuyText.get()), "100 兌換");
    EXPECT_EQ(Text(shop->m_CurrencyText.get()), "擁有：" + std::to_string(ShowCoins()));
    EXPECT_TRUE(Active(shop->m_BuyBtn->gameObject()));
    EXPECT_FALSE(Active(shop->m_Limit.get()));
    EXPECT_FALSE(Active(shop->m_Owned.get()));
    EXPECT_TRUE(shop->m_CanBuyNowData);

    // A rank above: the gate text, no buy button, and the buy does nothing.
    Cell(shop, 3002)->ClickSelf();
    EXPECT_EQ(shop->m_NowInfoData, Goods(shop, 3002));
    EXPECT_TRUE(Active(Cell(shop, 3002)->m_Select.get()));
    EXPECT_FALSE(Active(Cell(shop, 3001)->m_Select.get()));
    EXPECT_TRUE(Active(shop->m_Limit.get()));
    EXPECT_EQ(Text(shop->m_LimitText.get()), "段位3開放");
    EXPECT_FALSE(Active(shop->m_BuyBtn->gameObject()));
    EXPECT_FALSE(shop->m_CanBuyNowData);
    shop->BuyItem();
    EXPECT_FALSE(UIManager::GetWindowUI(EUI::window_check));

    // Held from elsewhere: the cell says owned, the panel still sells it.
    Cell(shop, 3003)->ClickSelf();
    EXPECT_TRUE(Active(shop->m_BuyBtn->gameObject()));
    EXPECT_FALSE(Active(shop->m_Owned.get()));
    EXPECT_TRUE(shop->m_CanBuyNowData);
    // No price currency: priced and shown in show coins.
    Cell(shop, 3004)->ClickSelf();
    EXPECT_EQ(ShowShopUI::PriceCurrency(*shop->m_NowInfoData), ECurrencyType::eCI_Show);
    EXPECT_EQ(Text(shop->m_BuyText.get()), "50 兌換");
}

TEST_F(ShowShopScreenTest, AHireThroughBox5001IsPaidAndMovesTheGoodsLast) {
    ShowShopUI* shop = OpenShop();
    ASSERT_TRUE(shop);
    ASSERT_FALSE(DB::Card()->GetExpertdByID(3));
    const int32_t coins = ShowCoins();
    ASSERT_GE(coins, 100);
    // Too few coins: no box and no purchase.
    DB::Char()->GetCharData()->Currency[static_cast<size_t>(ECurrencyType::eCI_Show)] = 99;
    ClearCalls();
    shop->BuyItem();
    EXPECT_FALSE(UIManager::GetWindowUI(EUI::window_check));
    EXPECT_EQ(CallTexts().find("UIStorePurchase"), std::string::npos);
    DB::Char()->GetCharData()->Currency[static_cast<size_t>(ECurrencyType::eCI_Show)] = coins;

    shop->BuyItem();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box->m_TxtTitle.get()), "系統訊息");
    EXPECT_EQ(Text(box->m_TxtContentMid.get()), "確定要招募造型師 小薰嗎？");
    EXPECT_EQ(CallTexts().find("UIStorePurchase"), std::string::npos);
    box->OnYesButton();
    EXPECT_EQ(FirstCall().rfind("UIStorePurchase(3001,1", 0), 0u) << FirstCall();
    // The world's answer: the coins, the expert, the sold record; the refill puts it last.
    ASSERT_TRUE(Until([shop] { return Order(shop) == std::vector<uint32_t>{3002, 3003, 3004, 3001}; }));
    EXPECT_EQ(ShowCoins(), coins - 100);
    EXPECT_TRUE(DB::Card()->GetExpertdByID(3));
    EXPECT_EQ(shop->m_NowInfoData, Goods(shop, 3002));
    ShowShopItem* bought = Cell(shop, 3001);
    ASSERT_TRUE(bought);
    EXPECT_TRUE(Active(bought->m_Owned.get()));
    // Bought here: the panel shows it owned and does not sell it again.
    bought->ClickSelf();
    EXPECT_TRUE(Active(shop->m_Owned.get()));
    EXPECT_FALSE(Active(shop->m_BuyBtn->gameObject()));
    EXPECT_FALSE(shop->m_CanBuyNowData);
    ClearCalls();
    shop->BuyItem();
    EXPECT_EQ(CallTexts().find("UIStorePurchase"), std::string::npos);
}

}  // namespace
