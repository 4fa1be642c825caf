// The wish exchange shop on the packed sample world: the currency split in
// hundreds, the price shown in hundreds past 99, the sort tabs and the selection,
// the exchange with its shortage toast, star marks of a reused cell and the
// new-card window after an exchange.
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/ui/wish/WishServices.h"
#include "client/ui/wish/WishShopUI.h"
#include "client/ui/wish/WishTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using CT = ECurrencyType;

class WishShopTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterWishTypes();
        if (ZyUI::UI* home = UIManager::GetUI(UIName::GetUIName(EUI::ui_menu)))
            for (const char* group : {"Homepage_main", "Homepage_bottom", "PlayerList"})
                UIElement::Show(UIElement::Find(home->gameObject(), group), false);
        // Goods (id = pool), listed by index from the highest: a lead-2 card, a lead-1
        // clip, exp books, a producer card.
        Exchange(3301, 4, 1102, 1, 300);
        Exchange(3302, 3, 201, 5, 150);
        Exchange(3303, 2, 302, 3, 99);
        Exchange(3305, 1, 1109, 1, 100);
    }
    void Exchange(uint32_t id, uint32_t index, uint32_t item, uint32_t amount, uint32_t price) {
        auto g = Goods(id, EShelvesGoodsType::eEGT_Gacha, CT::eCI_CardExchange, price, EShelvesGoodsClass::eSHC_Exchange, 0);
        g->m_nGoods_index = index;
        g->m_kGoods_Type_Value = {id, id, id, id};
        Add(g);
        GachaInfoData e;
        e.m_GachaID = id;
        e.m_Index = 1;
        e.m_GroupID = 1;
        e.m_GoodsID = item;
        e.m_DropAmount = amount;
        Mall().AddGachaData(id, 1, e);
    }
    WishShopUI* OpenShop() {
        WishShopService::OpenWishShop.Call();
        EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(EUI::ui_wish_shop); }));
        return UIManager::GetUI<WishShopUI>(EUI::ui_wish_shop);
    }
    // The goods ids of the shown cells, in order.
    static std::vector<uint32_t> Listed(WishShopUI* ui) {
        std::vector<uint32_t> ids;
        for (auto& cell : ui->m_Items)
            if (cell->m_Data && cell->m_Item->activeSelf()) ids.push_back(cell->m_Data->m_nGoods_id);
        return ids;
    }
    void Sort(WishShopUI* ui, int tab) {
        ui->m_Toggles[tab]->SetIsOn(true);
        Frames(1);
    }
};

TEST_F(WishShopTest, PointsAndPricesShowInHundredsPast99) {
    Player().Currency[static_cast<size_t>(CT::eCI_CardExchange)] = 1234;
    WishShopUI* ui = OpenShop();
    ASSERT_TRUE(ui);
    engine::GameObject* root = ui->gameObject();
    EXPECT_EQ(TextAt(root, "top/currency/txt_100"), "12");
    EXPECT_EQ(TextAt(root, "top/currency/txt_1"), "34");
    ASSERT_EQ(Listed(ui), (std::vector<uint32_t>{3301, 3302, 3305}));
    // 300 -> 3, 150 -> 1, 99 stays; the exp books show no cell (no card).
    EXPECT_EQ(ui->m_Items[0]->m_Price->text(), "3");
    EXPECT_EQ(ui->m_Items[1]->m_Price->text(), "1");
    EXPECT_FALSE(ui->m_Items[2]->m_Item->activeSelf());
    EXPECT_EQ(ui->m_Items[3]->m_Price->text(), "1");
    for (auto [price, shown] : {std::pair{99u, 99}, {100u, 1}, {150u, 1}, {1234u, 12}})
        EXPECT_EQ(WishShopRules::ShownPrice(price), shown) << price;
    // The first goods is selected: its card in the panel, its amount and price.
    ASSERT_TRUE(ui->m_NowSelectCard);
    EXPECT_EQ(ui->m_NowSelectCard->m_Id, 1002);
    EXPECT_EQ(TextAt(root, "detail/txt_name"), "沈知遠-寫給你的旋律");
    EXPECT_EQ(TextAt(root, "detail/txt_num"), "數量：1");
    EXPECT_EQ(TextAt(root, "detail/btn_buy/txt_price"), "3");
    EXPECT_TRUE(ui->m_Items[0]->m_Use->activeSelf());
    EXPECT_FALSE(ui->m_Items[1]->m_Use->activeSelf());
}

TEST_F(WishShopTest, TabsFilterByLeadAndASortChangeSelectsTheFirstGoods) {
    WishShopUI* ui = OpenShop();
    ASSERT_TRUE(ui);
    // Selecting the clip's card moves the selected mark; a second click changes nothing.
    ui->m_Items[1]->ClickSelf();
    EXPECT_EQ(ui->m_NowSelectCard->m_Id, 1001);
    EXPECT_TRUE(ui->m_Items[1]->m_Use->activeSelf());
    EXPECT_FALSE(ui->m_Items[0]->m_Use->activeSelf());
    ui->m_Items[1]->ClickSelf();
    EXPECT_EQ(ui->m_NowSelectCard->m_Id, 1001);
    const std::pair<int, std::vector<uint32_t>> tabs[] = {
        {2, {3301}}, {1, {3302}}, {3, {}}, {5, {3303, 3305}}, {0, {3301, 3302, 3303, 3305}}};
    for (const auto& [tab, ids] : tabs) {
        SCOPED_TRACE(tab);
        Sort(ui, tab);
        std::vector<uint32_t> kept;
        for (size_t i = 0; i < ids.size(); ++i) kept.push_back(ui->m_Items[i]->m_Data->m_nGoods_id);
        EXPECT_EQ(kept, ids);
        for (size_t i = ids.size(); i < ui->m_Items.size(); ++i) EXPECT_FALSE(ui->m_Items[i]->m_Item->activeSelf());
    }
    // Back on "all" the first goods is selected again though the old one is listed.
    EXPECT_EQ(ui->m_NowSelectCard->m_Id, 1002);
    // Tab 5 starts with exp books: the panel keeps the card it had, the goods is the books.
    Sort(ui, 5);
    EXPECT_EQ(ui->m_NowSelectCard->m_Id, 1002);
    EXPECT_EQ(ui->m_NowInfoData->m_nGoods_id, 3303u);
}

TEST_F(WishShopTest, AnExchangeNeedsThePointsAndANewCardOpensItsWindow) {
    Player().Currency[static_cast<size_t>(CT::eCI_CardExchange)] = 299;
    WishShopUI* ui = OpenShop();
    ASSERT_TRUE(ui);
    engine::GameObject* buy = UIElement::Find(ui->gameObject(), "detail/btn_buy");
    ASSERT_TRUE(buy);
    auto alpha = [buy] {
        const auto* group = buy->GetComponent<engine::CanvasGroup>();
        return group ? group->alpha() : 1.0f;
    };
    EXPECT_FLOAT_EQ(alpha(), UIElement::kNotReadyAlpha) << "299 points do not pay 300: the button is faded";
    Click(buy);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"卡牌兌換券不足"});
    EXPECT_TRUE(Requests().empty());
    Player().Currency[static_cast<size_t>(CT::eCI_CardExchange)] = 300;
    UIManager::OnRefresh(ERefresh::eER_UpdateCurrency, nullptr);
    EXPECT_EQ(TextAt(ui->gameObject(), "top/currency/txt_100"), "3");
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "the points came: the button is ready";
    Frames(60);
    Click(UIElement::Find(ui->gameObject(), "detail/btn_buy"));
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,3301,1,0"});
    CardUpdateData card;
    card.ID = 1002;
    UIManager::OnRefresh(ERefresh::eER_UpdateNewCard, &card);
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getcard); }));
}

TEST_F(WishShopTest, AReusedCellHidesTheStarMarksOfAnEarlierCard) {
    WishShopUI* ui = OpenShop();
    ASSERT_TRUE(ui);
    auto shownStars = [](GachaShopItem& cell) {
        int n = 0;
        for (auto& s : cell.m_Stars) n += s->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    GachaShopItem& first = *ui->m_Items[0];
    CardData sr(1002, 100), r(1001, 100);
    sr.CaculateMaxLv();
    r.CaculateMaxLv();
    ASSERT_GT(sr.MaxStar, r.MaxStar);
    EXPECT_EQ(shownStars(first), sr.MaxStar);
    EXPECT_TRUE(first.m_Stars[0]->isOn());
    EXPECT_FALSE(first.m_Stars[1]->isOn());
    Sort(ui, 1);  // cell 0 now shows lead 1's clip card, of fewer stars
    EXPECT_EQ(first.m_CardData->m_Id, 1001);
    EXPECT_EQ(shownStars(first), r.MaxStar);
}

// The lit stars are the player's own card's, over the kind's slots, as the card list shows them;
// a card not owned comes at one.
TEST_F(WishShopTest, CellStarsLightTheOwnedCardsStarsOverItsKindsSlots) {
    DB::Card()->AddCardByID(1002)->Star = 3;
    WishShopUI* ui = OpenShop();
    ASSERT_TRUE(ui);
    auto lit = [](GachaShopItem& cell) {
        int n = 0;
        for (auto& s : cell.m_Stars) n += s->gameObject()->activeSelf() && s->isOn() ? 1 : 0;
        return n;
    };
    GachaShopItem& first = *ui->m_Items[0];
    ASSERT_EQ(first.m_CardData->m_Id, 1002);
    const CardData* own = DB::Card()->GetCardByID(1002);
    ASSERT_TRUE(own);
    EXPECT_EQ(lit(first), 3);
    EXPECT_TRUE(first.m_Stars[2]->isOn());
    EXPECT_FALSE(first.m_Stars[3]->isOn());
    int slots = 0;
    for (auto& s : first.m_Stars) slots += s->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(slots, own->MaxStar);  // the same slot count the owned card has everywhere
    Sort(ui, 1);  // lead 1's card, not owned
    ASSERT_EQ(first.m_CardData->m_Id, 1001);
    EXPECT_EQ(lit(first), 1);
}

}  // namespace
