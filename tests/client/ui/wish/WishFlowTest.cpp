// The wish screen's draw flows and banners on the packed sample world: the banners
// on sale, the ticket offer with its sale price and its Yes, the two-currency
// draws (the currency choice, the gold offer, nothing for another currency, the
// confirmation of the second), two quick slides and the arrows while the tutorial
// plays.
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "client/net/SetupText.h"
#include "client/store/items/ItemmallDB.h"
#include "client/ui/wish/WindowWishSelectCurrency.h"
#include "client/ui/wish/WishPage.h"
#include "client/ui/wish/WishTypes.h"
#include "client/ui/wish/WishUI.h"
#include "engine/text/Format.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using CT = ECurrencyType;
constexpr uint32_t kWish = 3001;
constexpr uint32_t kTicket = 1;  // parameter 653

class WishFlowTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterWishTypes();
        SetupText::review = 0;
    }
    static std::shared_ptr<SShelvesInfoData> Offer(uint32_t id, CT first, CT second, uint32_t one0, uint32_t one1,
                                                   uint32_t ten0, uint32_t ten1) {
        auto g = Goods(id, EShelvesGoodsType::eEGT_Gacha, first, one0, EShelvesGoodsClass::eSHC_CardGacha, 1);
        g->m_nGoods_PriceUnit = {first, second};
        g->m_kGoods_Type_Value = {id, id, id, id};
        g->m_nPoint1 = {one0, one1};
        g->m_nPoint2 = {ten0, ten1};
        g->m_kImage = {"wish_banner_01", "", "", "", ""};
        return g;
    }
    // The gold offer's shelf, so that an offer to buy gold shows its box.
    static void GoldShelf() { Add(Goods(9101, EShelvesGoodsType::eEGT_Gacha, CT::eCI_PayGem, 60, EShelvesGoodsClass::eSHC_Pay, 2)); }
    WishUI* OpenWish() {
        UIManager::LoadUI<WishUI>(EUI::ui_wish, true);
        EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(EUI::ui_wish); }));
        Frames(60);  // past the buttons' cool-down
        return UIManager::GetUI<WishUI>(EUI::ui_wish);
    }
    // What a draw tap led to: the box's text, "choice N" for the currency window, or "".
    std::string Outcome() {
        Frames(3);
        if (auto* w = dynamic_cast<WindowWishSelectCurrency*>(UIManager::GetWindowUI(EUI::window_wish_selectcurrency)))
            return "choice " + std::to_string(w->m_Type);
        if (UIManager::IsExistWindowUI(EUI::window_check)) return BoxText();
        return "";
    }
    void CloseWindows() {
        for (EUI w : {EUI::window_check, EUI::window_wish_selectcurrency})
            if (auto* ui = UIManager::GetWindowUI(w)) UIManager::OnDestroyWindowUI(ui->gameObject());
        Frames(60);
    }
};

TEST_F(WishFlowTest, OnlyTheGoodsOnSaleInTheirWindowAreBanners) {
    struct Case {
        int16_t sell;
        uint32_t begin, end;
        bool listed;
    };
    const Case cases[] = {{1, 0, 0, true},           {0, 0, 0, false},         {1, kNow - 10, kNow + 10, true},
                          {1, kNow, kNow, true},     {1, kNow + 1, kNow + 9, false}, {1, kNow - 9, kNow - 1, false}};
    std::vector<std::shared_ptr<SShelvesInfoData>> listed;
    uint32_t id = kWish;
    for (const Case& c : cases) {
        auto g = Offer(id++, CT::eCI_CardPay, CT::eCI_None, 1, 0, 10, 0);
        g->m_nSell = c.sell;
        g->m_nSellTimeBegin = c.begin;
        g->m_nSellTimeEnd = c.end;
        Add(g);
        if (c.listed) listed.push_back(g);
    }
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Datas, listed);
}

TEST_F(WishFlowTest, TheTicketOfferNamesItsSalePriceAndItsYesBuysOrOffersGems) {
    Add(Offer(kWish, CT::eCI_CardPay, CT::eCI_None, 1, 0, 10, 0));
    auto ticket = Goods(kTicket, EShelvesGoodsType::eEGT_Gacha, CT::eCI_PayGem, 100);
    ticket->m_kGoodsName = "許願券";
    ticket->m_nOnSale_Price[0] = 80;
    Add(ticket);
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    const std::string offer = engine::Format(Util::GetTextIndex(ETextIndex::eTI_4017_GachaTicketNotEnoughToBuy), 80, "許願券");
    struct Case {
        bool ten;
        int32_t gems;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{false, 80, {"UIBuyItemmall,1,1,0"}}, Case{true, 80, {"UIBuyItemmall,1,1,0"}}, Case{false, 79, {}}}) {
        SCOPED_TRACE(std::to_string(c.ten) + " " + std::to_string(c.gems));
        Player().Currency[static_cast<size_t>(CT::eCI_PayGem)] = c.gems;
        Requests();
        if (c.ten)
            w->BuyTen(nullptr);
        else
            w->BuyOne(nullptr);
        ASSERT_EQ(Outcome(), offer);
        Box()->OnYesButton();
        EXPECT_EQ(Requests(), c.sent);
        if (c.sent.empty()) {
            EXPECT_EQ(Outcome(), Util::GetTextIndex(ETextIndex::eTI_283_DiamondNotEnough));
        }
        CloseWindows();
    }
    // The sale over: the full price.
    ticket->m_nOnSaleTimeBegin = kNow - 100;
    ticket->m_nOnSaleTimeEnd = kNow - 1;
    w->BuyOne(nullptr);
    EXPECT_EQ(Outcome(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4017_GachaTicketNotEnoughToBuy), 100, "許願券"));
}

TEST_F(WishFlowTest, ATwoCurrencyDrawChoosesOffersGoldOrConfirmsTheSecondCurrency) {
    GoldShelf();
    // Slot 0 a card ticket, slot 1 gold (1000 for one, 10000 for ten); a second banner with free card tickets.
    Add(Offer(kWish, CT::eCI_CardPay, CT::eCI_Gold, 1, 1000, 10, 10000));
    Add(Offer(kWish + 1, CT::eCI_CardPay, CT::eCI_CardFree, 1, 5, 10, 50));
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    struct Case {
        const char* name;
        bool ten;
        int32_t tickets, gold;
        std::string outcome;  // "choice N", a box's start, or "" for nothing
        std::vector<std::string> sentOnYes;
    };
    const Case cases[] = {
        {"one, a ticket held", false, 1, 0, "choice 0", {}},
        {"ten, ten tickets held", true, 10, 0, "choice 1", {}},
        {"one, no ticket, gold short", false, 0, 999, "金幣不足", {}},
        {"one, no ticket, gold enough", false, 0, 1000, "1000", {"UIBuyItemmall,3001,1,1"}},
        {"ten, nine tickets, gold short", true, 9, 9999, "金幣不足", {}},
        {"ten, nine tickets, gold enough", true, 9, 10000, "10000", {"UIBuyItemmall,3001,10,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().Currency[static_cast<size_t>(CT::eCI_CardPay)] = c.tickets;
        Player().SetGold(c.gold);
        Requests();
        if (c.ten)
            w->BuyTen(nullptr);
        else
            w->BuyOne(nullptr);
        const std::string got = Outcome();
        EXPECT_NE(got.find(c.outcome), std::string::npos) << got;
        if (!c.sentOnYes.empty()) {
            ASSERT_TRUE(Box());
            EXPECT_TRUE(Requests().empty());
            Box()->OnYesButton();
            EXPECT_EQ(Requests(), c.sentOnYes);
        }
        CloseWindows();
    }
    // The choice window's second button draws with slot 1.
    Player().Currency[static_cast<size_t>(CT::eCI_CardPay)] = 1;
    Player().SetGold(1000);
    w->BuyOne(nullptr);
    ASSERT_EQ(Outcome(), "choice 0");
    dynamic_cast<WindowWishSelectCurrency*>(UIManager::GetWindowUI(EUI::window_wish_selectcurrency))->Currency2();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,3001,1,1"});
    CloseWindows();
    // The second banner: no ticket and too few free tickets: nothing, no offer.
    w->NextPage();
    Frames(40);
    ASSERT_EQ(w->m_CurrentPage, 1);
    Player().Currency[static_cast<size_t>(CT::eCI_CardPay)] = 0;
    Player().Currency[static_cast<size_t>(CT::eCI_CardFree)] = 4;
    w->BuyOne(nullptr);
    EXPECT_EQ(Outcome(), "");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WishFlowTest, TwoQuickSlidesRedrawAtOnceAndAgainAfterTheSecondAndTheTutorialHoldsTheArrows) {
    for (uint32_t id : {kWish, kWish + 1, kWish + 2}) Add(Offer(id, CT::eCI_CardPay, CT::eCI_None, 1, 0, 10, 0));
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    w->NextPage();
    EXPECT_EQ(w->m_CurrentPage, 1);
    EXPECT_EQ(w->m_WishPages[1]->m_Data, w->m_Datas[0]);  // not redrawn yet
    Frames(5);
    w->NextPage();
    // The first switch is cut short: drawn at once for banner 1, then the second slide.
    EXPECT_EQ(w->m_CurrentPage, 2);
    EXPECT_EQ(w->m_WishPages[1]->m_Data, w->m_Datas[1]);
    Frames(30);  // 1 s: not yet
    EXPECT_EQ(w->m_WishPages[1]->m_Data, w->m_Datas[1]);
    Frames(5);
    EXPECT_EQ(w->m_WishPages[1]->m_Data, w->m_Datas[2]);
    // Past the last banner: nothing moves.
    w->NextPage();
    EXPECT_EQ(w->m_CurrentPage, 2);
    // While the tutorial plays the arrows do nothing.
    tutorial = true;
    w->PrevPage();
    EXPECT_EQ(w->m_CurrentPage, 2);
    tutorial = false;
    w->PrevPage();
    EXPECT_EQ(w->m_CurrentPage, 1);
}

}  // namespace
