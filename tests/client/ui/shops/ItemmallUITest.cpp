// The item mall screen and the limited-package shortcut and window on real goods:
// which goods a page shows, the day counts, the gift-pack buttons, sub-pages, and
// the shortcut's countdown and the package window's contents.
#include "client/common/Util.h"
#include "client/net/SetupText.h"
#include "client/store/items/ZyItemData.h"
#include "engine/text/Format.h"
#include "client/ui/shops/ItemmallMenuItem.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/shops/WindowItemmallPackage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using GT = EShelvesGoodsType;
using CT = ECurrencyType;

// Fixture for the mall screen. Tests put goods into the mall store, open a page, then compare the
// ids its cells show. Goods added after opening need a refresh before they appear.
class ItemmallUITest : public ShopTest {
protected:
    ItemmallUI* OpenMall(ItemmallUI::EItemmallUIPageType page = ItemmallUI::EItemmallUIPageType::EIP_Recommend) {
        // The page is chosen in the setup callback, so the screen already knows it when it is
        // first filled.
        return OpenScreen<ItemmallUI>(EUI::ui_itemmall, [page](ItemmallUI* ui) { ui->SetPage(page); });
    }
    template <class Cells>
    static std::vector<uint32_t> ShownGoods(const Cells& cells) {
        // Cells are reused between fills, so a switched-off cell may still hold older goods and is
        // skipped. Positions in the result can therefore differ from cell indexes when a cell in
        // between is hidden.
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->m_Item && cells[i]->m_Item->activeSelf() && cells[i]->m_Data) ids.push_back(cells[i]->m_Data->m_nGoods_id);
        return ids;
    }
    static std::shared_ptr<SShelvesInfoData> Shelf(uint32_t id, uint32_t value, uint32_t value2, uint32_t index) {
        // The class value picks the page: 1 recommended, 2 VIP, 3 love, 4 gift packs. On the
        // recommended page value2 is the sub-page, and index sets the order within a page.
        auto g = Goods(id, GT::eEGT_NormalGiftPackage, CT::eCI_PayGem, 10, EShelvesGoodsClass::eSHC_EVOL, value);
        g->m_nGoods_Class_Value2 = value2;
        g->m_nGoods_index = index;
        return g;
    }
};

TEST_F(ItemmallUITest, DaysLeftCountAPartDayOnlyPastThreeSeconds) {
    // Whole days are counted, and a remainder above three seconds adds one more. Two days and 3
    // seconds give 2, two days and 4 seconds give 3. Times already past give 0.
    const struct {
        int64_t left;
        int32_t days;
    } cases[] = {{2 * 86400 + 3, 2}, {2 * 86400 + 4, 3}, {0, 0}, {-5, 0}, {1, 0}, {3, 0}, {4, 1}, {86400, 1}};
    for (const auto& c : cases) EXPECT_EQ(ItemmallUI::GetDays(kNow + c.left, kNow), c.days) << c.left;
}

TEST_F(ItemmallUITest, ARecommendedPageShowsItsGoodsByIndexWithinPlatformAndSellWindow) {
    // The indexes run against the order of adding, so the expected list proves the sort: 12, 14,
    // 15, 11, 17 have indexes 2, 3, 4, 5, 7.
    Add(Shelf(11, 1, 1, 5));
    Add(Shelf(12, 1, 1, 2));
    auto other = Shelf(13, 1, 1, 1);
    other->m_nPlatform_id = EPlatform::ePT_Apple;  // another platform: never shown
    Add(other);
    auto oneBound = Shelf(14, 1, 1, 3);
    oneBound->m_nSellTimeEnd = kNow - 1000;  // only one bound: shown at any time
    Add(oneBound);
    auto beginNow = Shelf(15, 1, 1, 4);
    // Both ends of the sell window are inclusive. Goods 15 begins exactly now and 17 ends exactly
    // now, and both are shown; 16 ended one second ago and is not.
    beginNow->m_nSellTimeBegin = kNow;
    beginNow->m_nSellTimeEnd = kNow + 10;
    Add(beginNow);
    auto ended = Shelf(16, 1, 1, 6);
    ended->m_nSellTimeBegin = kNow - 10;
    ended->m_nSellTimeEnd = kNow - 1;
    Add(ended);
    auto endNow = Shelf(17, 1, 1, 7);
    endNow->m_nSellTimeBegin = kNow - 10;
    endNow->m_nSellTimeEnd = kNow;
    Add(endNow);
    Add(Shelf(21, 1, 2, 1));  // sub-page 2
    ItemmallUI* ui = OpenMall();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_RecommendPage, 1) << "the sub-page whose toggle is on";
    EXPECT_EQ(ShownGoods(ui->m_RecommendCells), (std::vector<uint32_t>{12, 14, 15, 11, 17}));
    // Switching sub-page 2 on shows its goods; the cells are reused, the rest disabled.
    ui->m_PageToggles[1]->SetIsOn(true);
    EXPECT_EQ(ui->m_RecommendPage, 2);
    EXPECT_EQ(ShownGoods(ui->m_RecommendCells), (std::vector<uint32_t>{21}));
    // A sub-page without goods hides every cell, and a refresh keeps the chosen sub-page.
    ui->m_PageToggles[4]->SetIsOn(true);
    EXPECT_TRUE(ShownGoods(ui->m_RecommendCells).empty());
    // The refresh fills the screen again and must not fall back to the sub-page it opened with.
    UIManager::OnRefresh(ERefresh::eER_Itemmall, nullptr);
    EXPECT_EQ(ui->m_RecommendPage, 5);
    EXPECT_TRUE(ui->m_PageToggles[4]->isOn());
}

TEST_F(ItemmallUITest, GoodsCellsMarkSoldOutVipLimitAndDiscount) {
    auto limited = Shelf(31, 1, 1, 1);
    limited->m_nLimitedType = EShelvesLimitedType{1};
    limited->m_nLimitedVariable = 5;
    Add(limited);
    // Five sold against a limit of five marks the cell as sold out. Goods 32 has more sales, but
    // no limit to reach.
    Sold(31, 5);
    auto unlimited = Shelf(32, 1, 1, 2);  // limit 0: never sold out
    unlimited->m_nVIP = 1;
    // Tip type 2 must switch on tag02 and leave tag01 off.
    unlimited->m_nTipTextType = EShelvesGoodsTipType{2};
    Add(unlimited);
    Sold(32, 9);
    auto discount = Shelf(33, 1, 1, 3);
    discount->m_nPrice = 100;
    discount->m_nOnSale_Price[0] = 70;  // no on-sale bounds: the discount without a countdown
    Add(discount);
    ItemmallUI* ui = OpenMall();
    ASSERT_TRUE(ui);
    ASSERT_EQ(ShownGoods(ui->m_RecommendCells), (std::vector<uint32_t>{31, 32, 33}));
    engine::GameObject* c0 = ui->m_RecommendCells[0]->m_Item.get();
    engine::GameObject* c1 = ui->m_RecommendCells[1]->m_Item.get();
    engine::GameObject* c2 = ui->m_RecommendCells[2]->m_Item.get();
    EXPECT_TRUE(Shown(c0, "sold_out"));
    EXPECT_TRUE(Shown(c0, "limit"));
    EXPECT_FALSE(Shown(c1, "sold_out"));
    EXPECT_TRUE(Shown(c1, "vip"));
    EXPECT_TRUE(Shown(c1, "tags/tag02"));
    EXPECT_FALSE(Shown(c1, "tags/tag01"));
    EXPECT_TRUE(Shown(c2, "discount"));
    EXPECT_FALSE(Shown(c2, "txt_time"));
    EXPECT_EQ(TextAt(c2, "price/txt_price"), "70");
    // The old price is shown struck through, so the expected text is built with the same helper.
    EXPECT_EQ(TextAt(c2, "discount/txt_old"), Util::StrikeThrough("100"));
    // A sold-out goods still opens the buy window.
    ui->m_RecommendCells[0]->ClickItem();
    // The window loads over several frames, so the test polls for it.
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_itemmall); }));
}

TEST_F(ItemmallUITest, TheVipPageCountsItsDaysAndGiftPacksCountTheirOwn) {
    // Class value 11 marks the main VIP goods, which is kept apart from the goods listed in the
    // VIP cells.
    auto main = Goods(41, GT::eEGT_Privilege, CT::eCI_Cash, 0, EShelvesGoodsClass::eSHC_Pay, 11);
    Add(main);
    Add(Shelf(42, 2, 0, 1));
    SubscribeData vip;
    vip.m_GoodsID = 41;
    vip.m_GoodsType = GT::eEGT_Privilege;
    // Two days and 3 seconds stay within the tolerance of GetDays, so the label reads 2 days, not
    // 3.
    vip.m_ExpireTime = kNow + 2 * 86400 + 3;
    Mall().SetSubscription(vip);
    auto day = Shelf(51, 4, 0, 1);  // a subscription of exactly one day
    auto part = Shelf(52, 4, 0, 2);  // under a day
    auto cash = Goods(53, GT::eEGT_GiftPackage, CT::eCI_Cash, 90, EShelvesGoodsClass::eSHC_EVOL, 4);  // no product record
    cash->m_nGoods_index = 3;
    // Product 777 is not recorded in the mall. The goods still takes up gift cell 2, but that cell
    // stays hidden and a log line is written.
    cash->m_kGoods_Type_Value = {777, 0, 0, 0};
    auto notHeld = Shelf(54, 4, 0, 4);
    for (const auto& g : {day, part, cash, notHeld}) Add(g);
    for (uint32_t id : {51u, 52u}) {
        // A count of zero still makes a purchase record. Goods 51 and 52 thus have a record and a
        // subscription, while 54 has neither.
        Sold(id, 0);
        SubscribeData s;
        s.m_GoodsID = static_cast<int32_t>(id);
        // Gift packs use their own count: 86400 / 86400 + 1 gives 2 days and 100 / 86400 + 1 gives
        // 1. GetDays would give 1 for exactly one day.
        s.m_ExpireTime = kNow + (id == 51 ? 86400 : 100);
        Mall().SetSubscription(s);
    }
    ItemmallUI* ui = OpenMall(ItemmallUI::EItemmallUIPageType::EIP_Gift);
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_Tabs[3]->isOn());
    EXPECT_FALSE(ui->m_Tabs[0]->isOn());
    EXPECT_EQ(ui->m_VipMainData.get(), main.get());
    // The gift page is open, yet the VIP page is already filled, so filling is not limited to the
    // visible page.
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/page_vip/txt_days"), "剩餘2天");
    EXPECT_EQ(ShownGoods(ui->m_VipCells), std::vector<uint32_t>{42});
    // Gift packs: (expiry - now) div a day, plus one; the continue button while it runs.
    EXPECT_EQ(ShownGoods(ui->m_GiftCells), (std::vector<uint32_t>{51, 52, 54}));
    EXPECT_TRUE(m_Log->Contains("Goods_Type_Value777 No Data"));
    engine::GameObject* g0 = ui->m_GiftCells[0]->m_Item.get();
    engine::GameObject* g1 = ui->m_GiftCells[1]->m_Item.get();
    EXPECT_EQ(TextAt(g0, "txt_days"), "剩餘2天");
    EXPECT_EQ(TextAt(g1, "txt_days"), "剩餘1天");
    EXPECT_TRUE(Shown(g0, "btn_continue"));
    EXPECT_FALSE(Shown(g0, "btn_buy"));
    // No purchase record: the buy button, no cannot-buy element.
    engine::GameObject* g3 = ui->m_GiftCells[3]->m_Item.get();
    // Goods 54 sits in cell 3 although it is the third id shown, because the hidden cell of 53
    // lies before it.
    EXPECT_TRUE(Shown(g3, "btn_buy"));
    EXPECT_FALSE(Shown(g3, "cannot_buy"));
    EXPECT_FALSE(Shown(g3, "txt_days"));
    // The expiry at now: the VIP label hides at the next fill.
    vip.m_ExpireTime = kNow;
    Mall().SetSubscription(vip);
    UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_vip/txt_days"));
}

TEST_F(ItemmallUITest, AGemGiftPackAsksThenBuysOneAndAShortfallGoesToThePayGuide) {
    auto pack = Shelf(61, 4, 0, 1);
    pack->m_nPrice = 150;
    Add(pack);
    // The two gem balances count together: 200 covers the price of 150, and the 100 left later
    // does not.
    Player().Currency[2] = 100;
    Player().Currency[3] = 100;
    ItemmallUI* ui = OpenMall(ItemmallUI::EItemmallUIPageType::EIP_Gift);
    ASSERT_TRUE(ui);
    ui->m_GiftCells[0]->BuyItemCheck();
    EXPECT_EQ(BoxText(), "確定花費150付費鑽石購買嗎？");
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,61,1,0"});
    CloseBox();
    Player().Currency[3] = 0;
    // Unlike the fund screen, a gift pack checks the balance before asking, so the pay guide
    // appears without a Yes in between.
    ui->m_GiftCells[0]->BuyItemCheck();
    EXPECT_EQ(BoxText(), "鑽石不足，是否前往儲值？");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ItemmallUITest, TheFreeTrialAsksWithTheVipDaysItsItemsGiveAndHidesWhenTheyGiveNone) {
    Add(Goods(41, GT::eEGT_Privilege, CT::eCI_Cash, 0, EShelvesGoodsClass::eSHC_Pay, 11));
    Add(Shelf(42, 2, 0, 1));
    auto vip = std::make_shared<ZyItemData>(900001, 902);  // a 30-day VIP item
    // Two items of 30 days each make the 60 days in the question. The test keeps the pointer and
    // later changes the amount of the stored item through it.
    vip->Amount = 2;
    DB::Item()->AddItem(vip);
    ItemmallUI* ui = OpenMall(ItemmallUI::EItemmallUIPageType::EIP_Vip);
    ASSERT_TRUE(ui);
    engine::GameObject* root = ui->gameObject();
    EXPECT_TRUE(Shown(root, "screen/page_vip/btn_free")) << "VIP items held: the free trial and the tab's dot";
    EXPECT_TRUE(Shown(root, "screen/tabs/tab_vip/redpoint"));
    // Drops whatever opening the screen has requested, so the next check covers the ticket alone.
    Requests();
    ui->VipFreeTicket();
    EXPECT_EQ(BoxText(), "是否使用VIP體驗券兌換60天VIP特權？");
    EXPECT_TRUE(Requests().empty());
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIPrivilegeExperience"});
    CloseBox();
    // Items that give no day: the button hides itself and nothing is asked.
    vip->Amount = 0;
    ui->VipFreeTicket();
    EXPECT_FALSE(Shown(root, "screen/page_vip/btn_free"));
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check), nullptr);
    EXPECT_TRUE(Requests().empty());
    // No VIP item at all: neither the button nor the dot after the next fill.
    DB::Item()->RemoveItem(EZyItemType::eIT_VIP, 900001);
    UIManager::OnRefresh(ERefresh::eER_Itemmall, nullptr);
    EXPECT_FALSE(Shown(root, "screen/page_vip/btn_free"));
    EXPECT_FALSE(Shown(root, "screen/tabs/tab_vip/redpoint"));
}

TEST_F(ItemmallUITest, TheVipMainGoodsFollowsItsCountryGroupAndTheLovePageThePlayersCountry) {
    Mall().Country = "TW";
    auto first = Goods(43, GT::eEGT_Privilege, CT::eCI_Cash, 0, EShelvesGoodsClass::eSHC_Pay, 11);
    first->m_nCountry_group = 7;
    Add(first);
    // Goods 44 shares group 7 with 43 and names the player's country, so it takes the place of 43
    // as the main goods.
    auto tw = Goods(44, GT::eEGT_Privilege, CT::eCI_Cash, 0, EShelvesGoodsClass::eSHC_Pay, 12);
    tw->m_nCountry_group = 7;
    tw->m_kCountry = "TW";
    Add(tw);
    Add(Shelf(45, 2, 0, 1));
    auto mine = Shelf(46, 3, 0, 2);
    mine->m_kCountry = "TW";
    // Goods 47 names no country and is open to everyone. Goods 48 names another country and is
    // left out. The order 47, 46 comes from their indexes 1 and 2.
    auto anyone = Shelf(47, 3, 0, 1);
    auto other = Shelf(48, 3, 0, 3);
    other->m_kCountry = "JP";
    for (const auto& g : {mine, anyone, other}) Add(g);
    ItemmallUI* ui = OpenMall(ItemmallUI::EItemmallUIPageType::EIP_Love);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_VipMainData.get(), tw.get()) << "the group's goods for the player's country";
    EXPECT_EQ(ShownGoods(ui->m_LoveCells), (std::vector<uint32_t>{47, 46}));
}

TEST_F(ItemmallUITest, TimedGoodsCountDownTheirSellOrSaleEndWhenFilled) {
    auto selling = Shelf(34, 1, 1, 1);
    selling->m_nSellTimeBegin = kNow - 10;
    // 2 * 3600 + 5 * 60 is 7500 seconds, the figure used in the expected text below.
    selling->m_nSellTimeEnd = kNow + 2 * 3600 + 5 * 60;
    Add(selling);
    auto sale = Shelf(35, 1, 1, 2);
    sale->m_nPrice = 100;
    sale->m_nOnSale_Price[0] = 60;
    // This goods has a sale window but no sell window, so its countdown runs to the end of the
    // sale.
    sale->m_nOnSaleTimeBegin = kNow - 10;
    sale->m_nOnSaleTimeEnd = kNow + 2 * 86400 + 3 * 3600;
    Add(sale);
    auto saleOver = Shelf(36, 1, 1, 3);
    saleOver->m_nPrice = 100;
    saleOver->m_nOnSale_Price[0] = 60;
    saleOver->m_nOnSaleTimeBegin = kNow - 100;
    saleOver->m_nOnSaleTimeEnd = kNow - 1;
    Add(saleOver);
    ItemmallUI* ui = OpenMall();
    ASSERT_TRUE(ui);
    ASSERT_EQ(ShownGoods(ui->m_RecommendCells), (std::vector<uint32_t>{34, 35, 36}));
    engine::GameObject* c0 = ui->m_RecommendCells[0]->m_Item.get();
    engine::GameObject* c1 = ui->m_RecommendCells[1]->m_Item.get();
    engine::GameObject* c2 = ui->m_RecommendCells[2]->m_Item.get();
    // The expected text uses the game's own countdown helper. What is checked here is the label
    // chosen and the end time counted to, not the time format.
    EXPECT_EQ(TextAt(c0, "txt_time"), Util::GetTextIndex(ETextIndex::eTI_6007_LimitBuy) + Util::TimeCountDown(kNow + 7500, kNow));
    EXPECT_TRUE(Shown(c0, "txt_time"));
    EXPECT_FALSE(Shown(c0, "discount"));
    EXPECT_TRUE(Shown(c1, "discount"));
    // A sale has another label than a sell window, 6002 instead of 6007.
    EXPECT_EQ(TextAt(c1, "txt_time"),
              Util::GetTextIndex(ETextIndex::eTI_6002_ItemallLimitSell) + Util::TimeCountDown(kNow + 2 * 86400 + 3 * 3600, kNow));
    EXPECT_EQ(TextAt(c1, "price/txt_price"), "60");
    // A sale whose window is over: the regular price and no discount.
    EXPECT_FALSE(Shown(c2, "discount"));
    EXPECT_FALSE(Shown(c2, "txt_time"));
    EXPECT_EQ(TextAt(c2, "price/txt_price"), "100");
}

TEST_F(ItemmallUITest, AGiftPackShowsItsCountItsPeriodAndWhetherItCanBeBoughtAgain) {
    auto boughtUp = Shelf(62, 4, 0, 1);
    boughtUp->m_nLimitedType = EShelvesLimitedType{3};
    boughtUp->m_nLimitedVariable = 2;
    Add(boughtUp);
    // Two sold of two leaves 0/2 and shows the cannot-buy element. Goods 63 below has one sold of
    // three, which leaves 2/3.
    Sold(62, 2);
    auto again = Shelf(63, 4, 0, 2);  // not bought up, no subscription: the buy button
    again->m_nLimitedType = EShelvesLimitedType{2};
    again->m_nLimitedVariable = 3;
    // With both bounds set the period is shown; goods 62 has none and hides it.
    again->m_nSellTimeBegin = kNow - 86400;
    again->m_nSellTimeEnd = kNow + 86400;
    Add(again);
    Sold(63, 1);
    ItemmallUI* ui = OpenMall(ItemmallUI::EItemmallUIPageType::EIP_Gift);
    ASSERT_TRUE(ui);
    ASSERT_EQ(ShownGoods(ui->m_GiftCells), (std::vector<uint32_t>{62, 63}));
    engine::GameObject* g0 = ui->m_GiftCells[0]->m_Item.get();
    engine::GameObject* g1 = ui->m_GiftCells[1]->m_Item.get();
    EXPECT_TRUE(Shown(g0, "cannot_buy"));
    EXPECT_FALSE(Shown(g0, "btn_continue"));
    EXPECT_EQ(TextAt(g0, "count/txt"), "剩餘可購 0/2") << "text 6102 for every limit kind";
    EXPECT_FALSE(Shown(g0, "period"));
    EXPECT_FALSE(Shown(g1, "cannot_buy"));
    EXPECT_TRUE(Shown(g1, "btn_buy"));
    EXPECT_EQ(TextAt(g1, "count/txt"), "剩餘可購 2/3");
    const engine::DateTime b = Util::ConvertUnixTimeStamp(kNow - 86400), e = Util::ConvertUnixTimeStamp(kNow + 86400);
    const engine::FormatArg args[] = {b.year, b.month, b.day, e.year, e.month, e.day};
    // The pattern takes positions 1, 2, 4 and 5, so months and days appear while the two years are
    // passed but not printed.
    EXPECT_EQ(TextAt(g1, "period/txt"), engine::FormatArgs("販售期間 {1}/{2} ~ {4}/{5}", args));
    EXPECT_TRUE(Shown(g1, "period"));
    // A gold pack the player cannot pay: the gold offer, no question.
    Add(Goods(5001, GT::eEGT_NormalEvent, CT::eCI_PayGem, 20, EShelvesGoodsClass::eSHC_Pay, 2));
    auto gold = Goods(64, GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 5000, EShelvesGoodsClass::eSHC_EVOL, 4);
    // Index 3 places the gold pack after the two packs already shown, which makes it cell 2.
    gold->m_nGoods_index = 3;
    Add(gold);
    Player().Currency[1] = 10;
    UIManager::OnRefresh(ERefresh::eER_Itemmall, nullptr);
    ASSERT_EQ(ShownGoods(ui->m_GiftCells), (std::vector<uint32_t>{62, 63, 64}));
    ui->m_GiftCells[2]->BuyItemCheck();
    // Compares the start of the text alone; the rest of the offer is not pinned here.
    EXPECT_EQ(BoxText().rfind("金幣不足，是否花費20鑽石", 0), 0u) << "the gold offer";
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ItemmallUITest, TheReviewFlagHidesTheVipTab) {
    SetupText::review = 1;
    ItemmallUI* ui = OpenMall();
    // The flag is static, so it is put back before the first assertion. A failed assertion returns
    // from the test and would otherwise leave the flag set for later tests.
    SetupText::review = 0;
    ASSERT_TRUE(ui);
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/tabs/tab_vip"));
}

// --- the limited-package shortcut and window ---

class PackageTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The shortcut is built by hand instead of being loaded with a screen. The children are
        // named "text" and "time" because the checks read the title and the countdown under those
        // names.
        m_Shortcut = engine::GameObject::Create("shortcut");
        m_Shortcut->AddComponent<engine::Image>();
        m_Shortcut->AddComponent<engine::Button>();
        for (const char* child : {"text", "time"}) {
            engine::GameObject* go = engine::GameObject::Create(child);
            go->transform()->SetParent(m_Shortcut->transform(), false);
            go->AddComponent<engine::UIText>();
        }
    }
    void TearDown() override {
        // The shortcut belongs to this fixture, so it is destroyed at once, before the base class
        // tears down the rest.
        if (m_Shortcut) engine::DestroyImmediate(m_Shortcut.get());
        ShopTest::TearDown();
    }
    std::shared_ptr<SShelvesInfoData> Package(uint32_t id, int32_t entries) {
        auto g = Goods(id, GT::eEGT_NormalGiftPackage, CT::eCI_PayGem, 80, EShelvesGoodsClass::eSHC_OnSale, 1);
        // An existence time ties the package to a buy right that runs out. Tests that need a
        // permanent package set it back to zero.
        g->m_nExistTime = 3600;
        // The pool id is derived from the goods id, so package 71 uses pool 9371 and packages do
        // not share contents. Entry amounts count up from 1, and zero entries leave the pool
        // unfilled.
        g->m_kGoods_Type_Value = {9300 + id, 0, 0, 0};
        for (int32_t i = 0; i < entries; ++i) {
            GachaInfoData e;
            e.m_GachaID = 9300 + id;
            e.m_GroupID = 1;
            e.m_GoodsID = 301;
            e.m_DropAmount = static_cast<uint32_t>(i + 1);
            Mall().AddGachaData(9300 + id, 1, e);
        }
        Add(g);
        return g;
    }
    engine::Ref<engine::GameObject> m_Shortcut;
};

TEST_F(PackageTest, AShortcutCountsDownItsBuyRightAndAsksForARebuildWhenItEnds) {
    auto g = Package(71, 1);
    // 3661 seconds are one hour, one minute and one second, so each field of the clock shows 01.
    Mall().AddBuyRight(71, kNow + 3661);
    ItemmallMenuItem item(m_Shortcut.get());
    item.m_Data = g;
    item.SetData();
    EXPECT_TRUE(m_Shortcut->activeSelf());
    EXPECT_EQ(TextAt(m_Shortcut.get(), "text"), "商品71");
    // SetData fills the title but leaves the countdown hidden; the first Update writes it.
    EXPECT_FALSE(Shown(m_Shortcut.get(), "time"));
    EXPECT_FALSE(item.Update());
    EXPECT_EQ(TextAt(m_Shortcut.get(), "time"), "01:01:01");
    // A right ending exactly now still counts; a second later it is gone.
    Mall().AddBuyRight(71, kNow);
    EXPECT_FALSE(item.Update());
    EXPECT_EQ(TextAt(m_Shortcut.get(), "time"), "00:00:00");
    EXPECT_TRUE(m_Shortcut->activeSelf());
    // The server clock moves forward instead of the right being changed, so the end is reached as
    // it would be in play. Update then returns true to ask for a rebuild and hides the shortcut
    // itself.
    DB::System()->SetSyncServerTime(kNow + 1);
    EXPECT_TRUE(item.Update());
    EXPECT_FALSE(m_Shortcut->activeSelf());
    // Without an exist time it never hides and shows no countdown.
    auto always = Package(72, 1);
    always->m_nExistTime = 0;
    // The second item reuses the object that the first one left hidden with a countdown, so
    // SetData has to show it again and switch the time off.
    ItemmallMenuItem second(m_Shortcut.get());
    second.m_Data = always;
    second.SetData();
    EXPECT_FALSE(second.Update());
    EXPECT_TRUE(m_Shortcut->activeSelf());
    EXPECT_FALSE(Shown(m_Shortcut.get(), "time"));
    // The tap opens the package window on its goods.
    second.OpenItemmallWindow();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_itemmallpackage); }));
    auto* w = dynamic_cast<WindowItemmallPackage*>(UIManager::GetWindowUI(EUI::window_itemmallpackage));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Data, always);
}

TEST_F(PackageTest, ThreeEntriesDoNotScrollFourShowTheRightArrow) {
    for (int32_t entries : {3, 4}) {
        SCOPED_TRACE(entries);
        // The ids 83 and 84 give each pass its own goods and its own pool, 9383 and 9384.
        auto g = Package(static_cast<uint32_t>(80 + entries), entries);
        g->m_nSellTimeBegin = kNow - 10;  // only a begin: text 6103 and the zero-minutes text
        auto* w = OpenWindow<WindowItemmallPackage>(EUI::window_itemmallpackage, [g](WindowItemmallPackage* p) {
            p->m_Data = g;
            p->Init();
        });
        ASSERT_TRUE(w);
        EXPECT_EQ(TextAt(w->gameObject(), "window/txt_time"), "販售剩餘 0分鐘");
        // Three cells fit, so scrolling and the right arrow start with the fourth. The left arrow
        // is hidden in both cases because the list opens at its beginning.
        EXPECT_EQ(w->m_Scroll->horizontal(), entries > 3);
        EXPECT_FALSE(Shown(w->gameObject(), "window/list/btn_left"));
        EXPECT_EQ(Shown(w->gameObject(), "window/list/btn_right"), entries > 3);
        EXPECT_EQ(TextAt(w->gameObject(), "window/btn_buy/txt_price"), "80");
        // The window is closed and given a frame, so the next pass opens a new one instead of
        // finding this one.
        w->DestroyWindow();
        Frames(1);
    }
}

TEST_F(PackageTest, BuyingAPackageChecksItsLimitAndPrice) {
    auto g = Package(91, 1);
    g->m_nLimitedType = EShelvesLimitedType{1};
    g->m_nLimitedVariable = 2;
    // Two sold of two reaches the limit, so Buy stops with a toast before it looks at the price.
    Sold(91, 2);
    auto open = [&] {
        return OpenWindow<WindowItemmallPackage>(EUI::window_itemmallpackage, [g](WindowItemmallPackage* p) {
            p->m_Data = g;
            p->Init();
        });
    };
    WindowItemmallPackage* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(TextAt(w->gameObject(), "window/txt_count"), "剩餘可購 0/2");
    w->Buy();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"購買次數已達上限"});
    EXPECT_TRUE(Requests().empty());
    // The window stays open while the count and the balances change, so Buy must read them at the
    // click. 50 + 30 meets the price of 80 exactly, which is enough.
    Sold(91, 1);
    Player().Currency[2] = 50;
    Player().Currency[3] = 30;  // 80 gems in all
    w->Buy();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,91,1,0"});
    // Once the request is sent the button is disabled. A refused purchase leaves it usable, as the
    // next test checks.
    EXPECT_FALSE(w->m_BtnBuy->interactable());
}

TEST_F(PackageTest, APackageInAnotherCurrencyTheyLackToastsItsPriceAndAGemOneOffersGems) {
    auto gold = Package(92, 1);
    // The gold unit replaces the gem unit set by Package. One gold short of 500 must refuse the
    // purchase, and the toast names the full price, not the on-sale price.
    gold->m_nGoods_PriceUnit = {CT::eCI_Gold, CT::eCI_None};
    gold->m_nPrice = 500;
    gold->m_nOnSale_Price[0] = 1;  // never used here
    Player().Currency[1] = 499;
    auto* w = OpenWindow<WindowItemmallPackage>(EUI::window_itemmallpackage, [gold](WindowItemmallPackage* p) {
        p->m_Data = gold;
        p->Init();
    });
    ASSERT_TRUE(w);
    w->Buy();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"金幣不足，需要500"});
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(w->m_BtnBuy->interactable());
    w->DestroyWindow();
    Frames(1);
    auto gems = Package(93, 1);  // 80 gems
    // 30 + 20 gems are short of 80. For gems the window offers the pay guide in a box, where gold
    // gives just a toast.
    Player().Currency[2] = 30;
    Player().Currency[3] = 20;
    w = OpenWindow<WindowItemmallPackage>(EUI::window_itemmallpackage, [gems](WindowItemmallPackage* p) {
        p->m_Data = gems;
        p->Init();
    });
    ASSERT_TRUE(w);
    w->Buy();
    EXPECT_EQ(BoxText(), "鑽石不足，是否前往儲值？");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PackageTest, AStoreProductShowsItsOwnPriceAndPoolAndACellWithoutItsItemOnlyItsAmount) {
    auto g = Goods(95, GT::eEGT_GiftPackage, CT::eCI_Cash, 999, EShelvesGoodsClass::eSHC_OnSale, 1);
    // For a cash goods this value is the id of the store product. Its price, currency and pool
    // come from that product, so the 999 above must not appear.
    g->m_kGoods_Type_Value = {59095, 0, 0, 0};
    auto product = std::make_shared<SIAPItemInfo>();
    product->m_nId = 59095;
    // The product carries the mall's own platform id, as it has to belong to the platform the shop
    // runs on.
    product->m_nPlatform_id = Mall().PlatformID;
    product->m_nCurrency = "TWD";
    product->m_nPrice = 150;
    product->m_nGachaID = 9401;
    Mall().SetIapData(product);
    // Item 301 is known and 4242 is not. The unknown one must still get a visible cell with its
    // amount of 7.
    for (uint32_t item : {301u, 4242u}) {
        GachaInfoData e;
        e.m_GachaID = 9401;
        e.m_GroupID = 1;
        e.m_GoodsID = item;
        e.m_DropAmount = item == 301 ? 2 : 7;
        Mall().AddGachaData(9401, 1, e);
    }
    Add(g);
    auto* w = OpenWindow<WindowItemmallPackage>(EUI::window_itemmallpackage, [g](WindowItemmallPackage* p) {
        p->m_Data = g;
        p->Init();
    });
    ASSERT_TRUE(w);
    engine::GameObject* root = w->gameObject();
    EXPECT_TRUE(Shown(root, "window/btn_buy/txt_currency"));
    EXPECT_EQ(TextAt(root, "window/btn_buy/txt_currency"), "TWD");
    // A currency code takes the place of the currency icon; gem prices do the reverse.
    EXPECT_FALSE(Shown(root, "window/btn_buy/icon"));
    EXPECT_EQ(TextAt(root, "window/btn_buy/txt_price"), "150");
    EXPECT_FALSE(Shown(root, "window/txt_time")) << "no sell window";
    EXPECT_FALSE(Shown(root, "window/txt_count")) << "no limit";
    ASSERT_EQ(w->m_Cells.size(), 2u);
    EXPECT_EQ(w->m_Cells[0]->m_Name->text(), "初級經驗書");
    EXPECT_EQ(w->m_Cells[0]->m_Amount->text(), "2");
    EXPECT_TRUE(w->m_Cells[1]->m_Item->activeSelf());
    EXPECT_NE(w->m_Cells[1]->m_Name->text(), "初級經驗書") << "the unknown item keeps no earlier name";
    EXPECT_EQ(w->m_Cells[1]->m_Amount->text(), "7");
    // The template that cells are made from must stay hidden, or it would look like one more item.
    EXPECT_FALSE(w->m_Cells.Template()->activeSelf());
}

TEST_F(PackageTest, APackageWithoutContentsKeepsItsTextsAndPrice) {
    // With zero entries pool 9396 is never filled, so the window has to cope with an empty list.
    auto g = Package(96, 0);
    g->m_nSellTimeBegin = kNow - 10;
    // Exactly two days remain, which is written as 2 days and 0 hours. With both bounds set the
    // time is counted to the end.
    g->m_nSellTimeEnd = kNow + 2 * 86400;
    auto* w = OpenWindow<WindowItemmallPackage>(EUI::window_itemmallpackage, [g](WindowItemmallPackage* p) {
        p->m_Data = g;
        p->Init();
    });
    ASSERT_TRUE(w);
    engine::GameObject* root = w->gameObject();
    EXPECT_EQ(TextAt(root, "window/txt_title"), "商品96");
    EXPECT_EQ(TextAt(root, "window/txt_time"), "販售剩餘 2天0小時");
    EXPECT_EQ(TextAt(root, "window/btn_buy/txt_price"), "80");
    EXPECT_TRUE(Shown(root, "window/btn_buy/icon"));
    EXPECT_FALSE(Shown(root, "window/btn_buy/txt_currency"));
    EXPECT_EQ(w->m_Cells.size(), 0u);
}

}  // namespace
