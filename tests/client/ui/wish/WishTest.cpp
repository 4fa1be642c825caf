// The wish screens on the packed sample world: the ten-draw percentage and
// prices, the cap, the free-draw clock, a ten-draw from the page through the
// show to the result list and the new-card window, the share picture and the
// currency choice.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "client/common/Util.h"
#include "client/net/ReceiveData.h"
#include "client/net/SetupText.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/GachaCounterDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/wish/WindowGetCard.h"
#include "client/ui/wish/WindowWishSelectCurrency.h"
#include "client/ui/wish/WishInfoUI.h"
#include "client/ui/wish/WishPage.h"
#include "client/ui/wish/WishPerformanceUI.h"
#include "client/ui/wish/WishRules.h"
#include "client/ui/wish/WishTypes.h"
#include "client/ui/wish/WishUI.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "native/sdk/QmSdkStandIn.h"
#include "client/tables/QueryDB.h"
#include "client/store/player/CharDB.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using CT = ECurrencyType;
// The store keeps purchase counts by goods id: a wish's pool is named by its own goods id.
constexpr uint32_t kWish = 3001, kPool = 3001;

// Fixture for the tests of the wish page, the draw show and the small windows around them. The
// helpers write offers, discounts and pools straight into the client's stores, then the tests
// drive the real screens frame by frame. Requests() hands over what was recorded and empties it,
// so a bare call to it discards earlier traffic before a check.
class WishTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterWishTypes();
        // Both flags are static and outlive a test that changes them, so they go back to 0 before
        // the next one. With the review link at 0 an SSR reveal raises no store question that
        // would cover the screen under test.
        SetupText::review = 0;
        SetupText::link_review_page = 0;
        // The home here is a probe over the home template: its frame groups stay
        // out of the way as the real home hides them under a full screen.
        if (ZyUI::UI* home = UIManager::GetUI(UIName::GetUIName(EUI::ui_menu)))
            for (const char* group : {"Homepage_main", "Homepage_bottom", "PlayerList"})
                UIElement::Show(UIElement::Find(home->gameObject(), group), false);
    }
    // A wish offer of shelf class 5 whose pool is kPool.
    static std::shared_ptr<SShelvesInfoData> Offer(uint32_t id, CT first, CT second, uint32_t one0, uint32_t one1,
                                                   uint32_t ten0, uint32_t ten1) {
        // The offer id and the pool id are separate: whatever id is passed, the draws come from
        // kPool. Tests that also look at purchase counts use kWish, whose value equals kPool.
        auto g = Goods(id, EShelvesGoodsType::eEGT_Gacha, first, one0, EShelvesGoodsClass::eSHC_CardGacha, 1);
        g->m_kGoodsName = "星空許願";
        // Prices are held by currency slot, 0 for first and 1 for second: m_nPoint1 for one draw,
        // m_nPoint2 for ten. With CardPay and PayGem and the prices 1, 150, 10, 1500, one draw
        // costs 1 ticket or 150 gems and ten cost 10 tickets or 1500 gems.
        g->m_nGoods_PriceUnit = {first, second};
        g->m_kGoods_Type_Value = {kPool, kPool, kPool, kPool};
        g->m_nPoint1 = {one0, one1};
        g->m_nPoint2 = {ten0, ten1};
        g->m_kImage = {"wish_banner_01", "", "", "", ""};
        return g;
    }
    // The begin and end are server times in seconds, and 0 leaves that side open. The buyTimes
    // count picks which m_nOnSale_Price entry of the offer applies, so a discount needs both this
    // record and a filled entry.
    static void Discount(uint32_t id, int32_t begin, int32_t end, int32_t buyTimes) {
        DB::GachaCounter()->UpdateGachaDiscount(static_cast<int32_t>(id), begin, end, buyTimes);
    }
    // Fills group 1 of the pool in the order given, with indexes from 1. The second number of each
    // pair goes to m_ExclusiveID, where 1 makes the item a rate-up entry and 0 a plain one.
    static void Pool(std::initializer_list<std::pair<uint32_t, uint32_t>> items) {
        uint32_t i = 0;
        for (auto [item, rateUp] : items) {
            GachaInfoData e;
            e.m_GachaID = kPool;
            e.m_Index = ++i;
            e.m_GroupID = 1;
            e.m_GoodsID = item;
            e.m_ExclusiveID = rateUp;
            Mall().AddGachaData(kPool, 1, e);
        }
    }
    // Turns seconds into whole frames at 30 a second, rounded to the nearest: 1.1 s is 33 frames,
    // 3.5 s is 105. Waits in the tests therefore need a small margin over the duration they pass.
    void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }
    // Waiting for the screen is an EXPECT, so a failed load still returns and the pointer can be
    // null. That is why callers assert on it before they touch a page.
    WishUI* OpenWish() {
        UIManager::LoadUI<WishUI>(EUI::ui_wish, true);
        EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(EUI::ui_wish); }));
        Seconds(2);  // past the buttons' cool-down
        return UIManager::GetUI<WishUI>(EUI::ui_wish);
    }
    // Of the page objects, index 1 is the one in the middle that shows the current banner. It
    // stays index 1 after a slide, when its content changes instead, so this is not an index into
    // m_Datas.
    static engine::GameObject* Middle(WishUI* w, const char* path) {
        return UIElement::Find(w->m_WishPages[1]->m_Page.get(), path);
    }
    // One flow through the client's dispatcher, its table written by the chunk.
    void Flow(int32_t flow, int32_t op, const std::string& chunk) {
        // The chunk sets the global table that the flow's handler reads, so it has to run before
        // the dispatch. A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_EQ(luaL_dostring(m_L, chunk.c_str()), 0) << lua_tostring(m_L, -1);
        // Results the chunk may have returned are dropped first, so that the flow number lands at
        // stack index 1 and the operation at index 2.
        lua_settop(m_L, 0);
        lua_pushinteger(m_L, flow);
        lua_pushinteger(m_L, op);
        ReceiveData::UpdateData(flow, m_L);
        lua_settop(m_L, 0);
    }
};

// One row of the percentage table. The percent is the share of the price still to pay: 80 turns
// 1500 into 1200, and 100 is the full price.
struct PriceCase {
    const char* name;
    bool record;
    int32_t begin, end, buyTimes;
    uint32_t entry;  // on-sale entry at index buyTimes (when in range)
    int32_t percent;
};

TEST_F(WishTest, TheTenDrawPercentageFollowsTheRecordTheWindowAndTheEntry) {
    // The window includes both its ends: a begin of kNow and an end of kNow still give the
    // discount, while a begin of kNow + 1 or an end of kNow - 1 gives 100. A count outside 0 to 4,
    // or an entry of 0, also falls back to the full price rather than to a free draw.
    const PriceCase cases[] = {
        {"no record", false, 0, 0, 0, 80, 100},
        {"both ends 0", true, 0, 0, 2, 80, 80},
        {"count past 4", true, 0, 0, 5, 80, 100},
        {"entry 0", true, 0, 0, 1, 0, 100},
        {"begun, no end", true, kNow - 100, 0, 0, 70, 70},
        {"begins now", true, kNow, kNow + 10, 3, 60, 60},
        {"ends now", true, kNow - 10, kNow, 4, 50, 50},
        {"not yet begun", true, kNow + 1, 0, 0, 70, 100},
        {"ended", true, kNow - 100, kNow - 1, 0, 70, 100},
        {"negative count", true, 0, 0, -1, 70, 100},
    };
    // Each case takes a fresh id, 3101 onwards, because discount records are kept by goods id. A
    // reused id would give the "no record" case the record of another one.
    uint32_t id = 3100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Offer(++id, CT::eCI_CardPay, CT::eCI_PayGem, 1, 150, 10, 1500);
        // The price table has five entries, so counts of -1 and 5 must not be used as an index
        // here. Those cases test that the rule makes the same range check.
        if (c.buyTimes >= 0 && c.buyTimes < 5) g->m_nOnSale_Price[static_cast<size_t>(c.buyTimes)] = c.entry;
        if (c.record) Discount(id, c.begin, c.end, c.buyTimes);
        EXPECT_EQ(WishRules::GetGachaDiscountPrice(*g), c.percent);
        // Slot 0 is the ticket price and slot 1 the gem price, and the same percentage applies to
        // both. At 70 the ten-draw costs 10 x 70 / 100 = 7 tickets or 1500 x 70 / 100 = 1050 gems.
        EXPECT_EQ(WishRules::TenDrawPrice(*g, 0), static_cast<int32_t>(10 * c.percent / 100));
        EXPECT_EQ(WishRules::TenDrawPrice(*g, 1), static_cast<int32_t>(1500 * c.percent / 100));
    }
    auto g = Offer(++id, CT::eCI_PayGem, CT::eCI_None, 100, 0, 1000, 0);
    g->m_nOnSale_Price[2] = 80;
    Discount(id, 0, 0, 2);
    EXPECT_EQ(WishRules::TenDrawPrice(*g, 0), 800);
    // 32-bit product, fraction dropped: 999 x 85 / 100 = 849.15.
    g->m_nPoint2[0] = 999;
    // The record from above still selects entry 2, so changing the offer's entry is enough: the
    // price is worked out anew at each call. 999 x 85 is 84915, and the integer division by 100
    // leaves 849.
    g->m_nOnSale_Price[2] = 85;
    EXPECT_EQ(WishRules::TenDrawPrice(*g, 0), 849);
}

TEST_F(WishTest, CoolDownTextsKeepTheHoursUncapped) {
    // Hours are the whole seconds divided by 3600 and do not roll over into days: 90000 s is 25
    // hours. Two digits are a minimum width, so 360000 s prints three.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"}, {10, "00:00:10"}, {3599, "00:59:59"}, {3600, "01:00:00"}, {90000, "25:00:00"}, {360000, "100:00:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(WishRules::GetTimeString(s), text) << s;
}

TEST_F(WishTest, TheConfirmationNamesWhatTheDrawSpendsPaidGemsBeforeFreeOnes) {
    struct Case {
        CT currency;
        int32_t paid, free, price;
        std::string text;
    };
    // A gem price uses up the paid balance first and takes the rest from the free one: with 60
    // paid and a price of 150, 60 are paid gems and 90 free. A part that would be 0 is left out of
    // the sentence. The order is the same when the offer names free gems as its currency.
    const Case cases[] = {
        {CT::eCI_PayGem, 200, 400, 150, "確定花費 150 付費鑽石 許願嗎？"},
        {CT::eCI_PayGem, 150, 0, 150, "確定花費 150 付費鑽石 許願嗎？"},
        {CT::eCI_PayGem, 60, 340, 150, "確定花費 60 付費鑽石、90 免費鑽石 許願嗎？"},
        {CT::eCI_PayGem, 0, 340, 150, "確定花費 150 免費鑽石 許願嗎？"},
        {CT::eCI_FreeGem, 60, 340, 150, "確定花費 60 付費鑽石、90 免費鑽石 許願嗎？"},  // the same one balance
        {CT::eCI_CardPay, 60, 340, 1, "確定花費 1 付費許願券 許願嗎？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Slots 2 and 3 of the balance array are the paid and the free gems. Both are set in each
        // round because the player data carries over from one case to the next.
        Player().Currency[2] = c.paid;
        Player().Currency[3] = c.free;
        EXPECT_EQ(WishRules::ConfirmText(c.currency, c.price), c.text);
        // The parts have to add up to the price exactly, whichever way it is split, so that the
        // sentence never names more or less than the draw costs.
        int32_t total = 0;
        for (const WishRules::Spent& s : WishRules::SpentOf(c.currency, c.price)) total += s.amount;
        EXPECT_EQ(total, c.price);
    }
}

TEST_F(WishTest, TheCapAllowsOneDrawButRefusesTenWithThreeLeft) {
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    g->m_nLimitedType = EShelvesLimitedType{1};
    g->m_nLimitedVariable = 50;
    Add(g);
    Pool({{1101, 0}});
    // With 47 of 50 used, 3 draws are left: one more makes 48 and fits, ten more would make 57 and
    // does not.
    Sold(kPool, 47);
    Player().Currency[2] = 5000;
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    EXPECT_EQ(TextAt(w->m_WishPages[1]->m_Page.get(), "txt_left"), "剩餘許願次數 3/50");
    Click(Middle(w, "buttons/btn_ten"));
    // The cap is checked before the confirmation: the refusal is a toast, and the message box must
    // not open at all.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"已達許願次數上限"});
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    // A button ignores clicks during its cool-down after the last one, so the second click would
    // be lost without this wait.
    Seconds(2);
    Click(Middle(w, "buttons/btn_one"));
    EXPECT_EQ(BoxText(), "確定花費 150 付費鑽石 許願嗎？");
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    Click(UIElement::Find(box->gameObject(), "window/btn_ok"));
    // Reading the requests empties the record, so the poll must collect them in its own list. A
    // check made after the wait would find nothing.
    std::vector<std::string> sent;
    Until([&] {
        for (auto& r : Requests()) sent.push_back(r);
        return !sent.empty();
    }, 30);
    // The fields are the goods id, the number of draws and the currency slot: one draw of 3001
    // paid from slot 0.
    EXPECT_EQ(sent, std::vector<std::string>{"UIBuyItemmall,3001,1,0"});
}

TEST_F(WishTest, UncappedOffersCountFromNineMillionAndTheFreeDrawClockRuns) {
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    g->m_nFreeGachaTime = 1;
    Add(g);
    Pool({{1101, 0}, {1103, 1}});
    // The sold record serves two texts. Its 4 purchases make 9999999 - 4 = 9999995 draws left on
    // an offer without a limit, and its cool-down end, an absolute server time ten seconds ahead,
    // gives the clock its 00:00:10.
    auto cd = std::make_shared<SShelvesSoldOutData>();
    cd->m_nId = kPool;
    cd->m_nPurchasesTimes = 4;
    cd->m_nFreePurchasesCoolDown = kNow + 10;
    Mall().SetShelvesSoldData(cd);
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    engine::GameObject* page = w->m_WishPages[1]->m_Page.get();
    EXPECT_EQ(TextAt(page, "txt_left"), "剩餘許願次數 9999995/9999999");
    EXPECT_EQ(TextAt(page, "buttons/btn_one/txt_cd"), "00:00:10");
    // The price and the free label take the same place on the button, so exactly one of them may
    // show: the price while the clock runs, the free label once it has run out.
    EXPECT_TRUE(Shown(page, "buttons/btn_one/price"));
    EXPECT_FALSE(Shown(page, "buttons/btn_one/free"));
    EXPECT_TRUE(Shown(page, "buttons/btn_limitup"));
    EXPECT_EQ(TextAt(page, "buttons/btn_limited/txt_owned"), "0/2");
    // One second past the end of the cool-down. The server time is moved by hand and the refresh
    // event sent by hand, so the test does not depend on the page noticing the change by itself.
    DB::System()->SetSyncServerTime(kNow + 11);
    UIManager::OnRefresh(ERefresh::eER_UpdateGachaFreeCDTime, nullptr);
    EXPECT_TRUE(Shown(page, "buttons/btn_one/free"));
    EXPECT_FALSE(Shown(page, "buttons/btn_one/price"));
    EXPECT_EQ(TextAt(page, "buttons/btn_one/free/txt_free"), "免費 1/1");
}

TEST_F(WishTest, ANewPlayersTenDrawGoesFromThePageThroughTheShowToTheNewCardWindow) {
    auto g = Offer(kWish, CT::eCI_CardPay, CT::eCI_PayGem, 1, 150, 10, 1500);
    // The record below has a count of 0, so entry 0 applies: the ten-draw falls from 10 to 8
    // tickets and from 1500 to 1200 gems. The one-draw prices stay as they are.
    g->m_nOnSale_Price = {80, 80, 80, 80, 80};
    g->m_nTipTextType = EShelvesGoodsTipType::eGTT_GachaDiscount;
    Add(g);
    Pool({{1101, 0}, {1102, 0}, {1103, 1}, {201, 0}});
    Discount(kWish, 0, 0, 0);
    // The balances, 10 in slot 5 and 3000 paid gems, cover either choice, 8 tickets or 1200 gems,
    // so no shortage interrupts the path.
    Player().Currency[5] = 10;
    Player().Currency[2] = 3000;
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    engine::GameObject* page = w->m_WishPages[1]->m_Page.get();
    // On this two-currency offer the page prints the price of the second slot, the gems. The
    // ticket price first appears in the choice window.
    EXPECT_EQ(TextAt(page, "buttons/btn_ten/price/txt_price"), "1200");
    EXPECT_EQ(TextAt(page, "buttons/btn_one/price/txt_price"), "150");
    EXPECT_TRUE(Shown(page, "buttons/btn_ten/tag_discount"));
    EXPECT_TRUE(Shown(page, "buttons/btn_ten/glow"));

    Click(Middle(w, "buttons/btn_ten"));
    // The window may not exist yet after the click, so the pointer is looked up again on each
    // poll. Waiting for IsOpened matters too, because a window can be found before it has finished
    // opening.
    auto* choice = dynamic_cast<WindowWishSelectCurrency*>(UIManager::GetWindowUI(EUI::window_wish_selectcurrency));
    ASSERT_TRUE(Until([&] {
        choice = dynamic_cast<WindowWishSelectCurrency*>(UIManager::GetWindowUI(EUI::window_wish_selectcurrency));
        return choice && choice->IsOpened();
    }));
    EXPECT_EQ(TextAt(choice->gameObject(), "window/btn_currency1/txt_price"), "8");
    EXPECT_EQ(TextAt(choice->gameObject(), "window/btn_currency2/txt_price"), "1200");
    EXPECT_EQ(TextAt(choice->gameObject(), "window/txt_content"), "選擇「星空許願」許願10次的方式");
    Click(UIElement::Find(choice->gameObject(), "window/btn_currency1"));
    // The first button stands for slot 0, the last field of the request. The choice window takes
    // the place of the confirmation: the request is already out after this one click.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,3001,10,0"});
    EXPECT_TRUE(Until([&] { return !UIManager::IsExistWindowUI(EUI::window_wish_selectcurrency); }));

    // The answer: three owned-now cards (1102 twice, new), one card owned before, a clip and exchange points.
    DB::Card()->AddCardByID(1001)->Num = 2;  // held before the draw and drawn once more
    // The counts are those after the draw, because the answer below does not add the cards in this
    // test. Card 1002 has 2 copies, both drawn now, and card 1003 has the one drawn now.
    DB::Card()->AddCardByID(1002)->Num = 2;
    DB::Card()->AddCardByID(1003)->Num = 1;
    // This is the server's answer in draw order. A drawn item maps to a card whose id is 100
    // lower, 1102 to card 1002; item 201 is a clip and item 7 the exchange points, which come here
    // in two parts.
    Flow(32, 13, R"(ItemmallInfo = { { ItemID = 1102, Amount = 1 }, { ItemID = 1101, Amount = 1 }, { ItemID = 201, Amount = 5 },
                                   { ItemID = 1102, Amount = 1 }, { ItemID = 7, Amount = 150 }, { ItemID = 1103, Amount = 1 },
                                   { ItemID = 7, Amount = 100 } })");
    WishPerformanceUI* show = nullptr;
    // The condition also assigns the pointer, so after the assert it is set and the screen is on
    // top.
    ASSERT_TRUE(Until([&] { return (show = UIManager::GetUI<WishPerformanceUI>(EUI::ui_wish_performance)) && UIManager::IsTopUI(EUI::ui_wish_performance); }));
    EXPECT_EQ(show->m_PerformanceState, 1);
    // Seven results give four cards to reveal: 1102 twice, 1101 and 1103. The clip and the two
    // lots of points are not revealed one by one.
    EXPECT_EQ(show->m_Cards.size(), 4u);
    // The two lots of points are added up first, 150 + 100 = 250, and shown as tickets of 100
    // points each; the rest of 50 does not appear.
    EXPECT_EQ(TextAt(show->gameObject(), "screen/p1/effect2/txt_currency"), "卡牌兌換券 x2");
    Seconds(1);
    Click(UIElement::Find(show->gameObject(), "screen/p1/btn_tap"));
    EXPECT_EQ(show->m_PerformanceState, 1) << "the opening plays to its end before a tap counts";
    Seconds(3.5);
    Click(UIElement::Find(show->gameObject(), "screen/p1/btn_tap"));
    EXPECT_EQ(show->m_PerformanceState, 2);
    // Phase 2 lasts 2 s, so 2.2 s lands shortly after the start of the star field. That phase
    // takes 0.2 s a card, 0.8 s for these four, and the 1 s below passes it.
    Seconds(2.2);
    EXPECT_EQ(show->m_PerformanceState, 3);
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p3/black"));
    Seconds(1);
    ASSERT_EQ(show->m_PerformanceState, 4);
    Seconds(0.5);  // the first card (1102, SR) shows without the new mark: 2 owned, 1 drawn
    EXPECT_EQ(TextAt(show->gameObject(), "screen/p4/txt_card"), "寫給你的旋律");
    EXPECT_FALSE(Shown(show->gameObject(), "screen/p4/new"));
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p4/btn_share"));

    Click(UIElement::Find(show->gameObject(), "screen/p4/btn_skip"));
    EXPECT_EQ(BoxText(), "確定跳過演出嗎？");
    // The show holds still while the skip question is open, so no card can be revealed behind the
    // box. The answer has to lift the pause again, or the show would stay stuck.
    EXPECT_TRUE(show->m_IsPause);
    Click(UIElement::Find(Box()->gameObject(), "window/btn_ok"));
    Frames(2);
    EXPECT_FALSE(show->m_IsPause);
    // Only 1103 is left new and unrevealed: 1102 was revealed, 1101 was held before.
    ASSERT_EQ(show->m_SkipCards.size(), 1u);
    EXPECT_EQ(show->m_SkipCards[0].m_ItemId, 1103);
    // The show jumps to the one remaining new card and reveals it with the usual SSR delay of 1 s.
    Seconds(1.2);
    EXPECT_EQ(TextAt(show->gameObject(), "screen/p4/txt_card"), "星空下的承諾");
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p4/new"));
    Seconds(4);
    // No card follows this one, so the tap leads on to the result list.
    Click(UIElement::Find(show->gameObject(), "screen/p4/btn_tap"));
    EXPECT_EQ(show->m_PerformanceState, 5);
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p5/btn_ten"));
    EXPECT_FALSE(Shown(show->gameObject(), "screen/p5/btn_one"));
    // Cells: 1102, 1101, clip 201, 1102, 1103; the new mark on the first 1102 and on 1103.
    ASSERT_EQ(show->m_WishPerformanceItems.size(), 5u);
    // Over the whole list 1102 was drawn twice and card 1002 has 2 copies, so none was held
    // before: its first cell is marked and the repeat is not. Card 1001 has 2 copies and was drawn
    // once, so it was held before. The reveal above judged 1102 by one copy and showed no mark.
    const bool marks[] = {true, false, false, false, true};
    const char* names[] = {"寫給你的旋律", "練習室的夜晚", "練習室的夜晚", "寫給你的旋律", "星空下的承諾"};
    for (size_t i = 0; i < 5; ++i) {
        WishPerformanceItem* cell = show->m_WishPerformanceItems[i];
        EXPECT_EQ(cell->m_IsNew, marks[i]) << i;
        EXPECT_EQ(TextAt(cell->m_Item.get(), "txt_name"), names[i]) << i;
    }
    // The clip has the same name as card 1001, so this marker is what tells the two cells apart.
    EXPECT_TRUE(Shown(show->m_WishPerformanceItems[2]->m_Item.get(), "clip"));

    Click(UIElement::Find(show->gameObject(), "screen/p5/btn_ok"));
    EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(EUI::ui_wish); }));

    // The new card then reaches the new-card window through the queue.
    auto first = std::make_shared<CardUpdateData>();
    first->ID = 1003;
    first->IsNew = true;
    auto second = std::make_shared<CardUpdateData>();
    second->ID = 1004;
    // The first call opens the window and the second puts its card in the queue behind it. The
    // last argument asks for the card frame.
    EXPECT_TRUE(Util::OpenWindowGetCard(first, {}, true));
    EXPECT_TRUE(Util::OpenWindowGetCard(second, {}, true));
    auto* card = dynamic_cast<WindowGetCard*>(UIManager::GetWindowUI(EUI::window_getcard));
    ASSERT_TRUE(Until([&] { return (card = dynamic_cast<WindowGetCard*>(UIManager::GetWindowUI(EUI::window_getcard))) && card->IsOpened(); }));
    EXPECT_EQ(TextAt(card->gameObject(), "card/txt_card"), "星空下的承諾");
    EXPECT_EQ(TextAt(card->gameObject(), "card/txt_char"), "顧星辰");
    EXPECT_TRUE(Shown(card->gameObject(), "card/new"));
    auto* art = dynamic_cast<engine::RectTransform*>(UIElement::Find(card->gameObject(), "card/bg/art")->transform());
    EXPECT_EQ(art->anchoredPosition().y, 0.0f);
    // The Ref turns false once the window is destroyed, which lets the wait below notice the
    // close. The plain pointer would dangle by then.
    engine::Ref<WindowGetCard> alive(card);
    Click(UIElement::Find(card->gameObject(), "btn_next"));
    EXPECT_EQ(TextAt(card->gameObject(), "card/txt_card"), "午後的籃球場");
    EXPECT_FALSE(Shown(card->gameObject(), "card/new"));
    // The art of an N card is placed 150 lower and reaches 360 past the side of its place, while
    // the SSR before it sits at 0. The same window shows both, so the placement has to be set anew
    // for each card.
    EXPECT_EQ(art->anchoredPosition().y, -150.0f) << "an N card sits lower";
    EXPECT_EQ(art->offsetMin().x, -360.0f);
    Click(UIElement::Find(card->gameObject(), "btn_next"));
    EXPECT_TRUE(Until([&] { return !alive; }));
    // A default CardUpdateData has id 0, for which there is no table row. The call must refuse it
    // and leave nothing in the queue, as the count of 0 shows.
    EXPECT_FALSE(Util::OpenWindowGetCard(std::make_shared<CardUpdateData>(), {}, true)) << "card 0 is in no table";
    EXPECT_EQ(DB::Misc()->GetCardCount(), 0u);
}

class WishShowTest : public WishTest {
protected:
    void SetUp() override {
        WishTest::SetUp();
        ASSERT_EQ(luaL_dostring(m_L, R"(function UICommentChanged(state)
            Requests[#Requests + 1] = "UICommentChanged," .. tostring(state) end)"), 0);
        qmsdk::StandIn::Install();
        // The recorded SDK calls are shared static state, so they are cleared before each test and
        // again in TearDown. Otherwise the call counts would include those of an earlier test.
        qmsdk::StandIn::Reset();
    }
    void TearDown() override {
        qmsdk::StandIn::Reset();
        WishTest::TearDown();
    }
    // A show of these results, loaded as the wish screen loads it.
    WishPerformanceUI* OpenShow(std::initializer_list<GachaResultData> results) {
        // The show takes its results from the store, so they must be there before the screen
        // loads. With an empty list it shows whatever the caller has already put into the store.
        for (const GachaResultData& r : results) Mall().AddGachaResultItem(r);
        UIManager::LoadUI<WishPerformanceUI>(EUI::ui_wish_performance, true);
        WishPerformanceUI* show = nullptr;
        EXPECT_TRUE(Until([&] { return (show = UIManager::GetUI<WishPerformanceUI>(EUI::ui_wish_performance)) != nullptr; }));
        return show;
    }
    // From the opening to the start of the reveal: the tap once the opening has
    // played, phase 2's 2 s and the star field's 0.2 s a card.
    void ToReveal(WishPerformanceUI* show) {
        // The opening ignores taps until it has played, about 4 s, so the helper waits 4.1 s
        // before it moves on.
        Seconds(4.1);
        show->NextState();
        ASSERT_EQ(show->m_PerformanceState, 2);
        // At 30 frames a second, 60 frames are phase 2 and 6 frames are 0.2 s for each card; 3 are
        // spare. One card makes 69 frames. The spare is small so that the tests can still measure
        // the reveal's own delay from here.
        Frames(static_cast<int>(60 + 6 * show->m_Cards.size() + 3));
        ASSERT_EQ(show->m_PerformanceState, 4);
    }
    // Waits until the show is really destroyed. Otherwise the next case's lookup by screen id
    // could return the old show with its old results.
    void Close(WishPerformanceUI* show) {
        engine::Ref<WishPerformanceUI> alive(show);
        show->Exit();
        ASSERT_TRUE(Until([&] { return !alive; }));
    }
    static std::string Question() { return Util::GetTextIndex(ETextIndex::eTI_769_HintStore); }
    // The message box if one is open now (no wait).
    static WindowCheck* OpenBox() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); }
};

TEST_F(WishShowTest, TheStoreReviewIsAskedAtAnSSRRevealOnlyWhileUnansweredAndWithTheLinkOn) {
    DB::Card()->AddCardByID(1003)->Num = 1;
    DB::Card()->AddCardByID(1002)->Num = 1;
    struct Case {
        const char* name;
        int32_t link, comment, item;
        bool asked;
    };
    // Three conditions must hold together: an SSR card, the link at exactly 1 and a stored answer
    // of 0. Each row after the first breaks one of them. The stored answer is 1 after a yes and 2
    // after a no.
    const Case cases[] = {
        {"an SSR, the link on, never answered", 1, 0, 1103, true},
        {"the link off", 0, 0, 1103, false},
        {"the link at 2", 2, 0, 1103, false},
        {"rated before", 1, 1, 1103, false},
        {"declined before", 1, 2, 1103, false},
        {"an SR", 1, 0, 1102, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupText::link_review_page = c.link;
        Player().SetComment(c.comment);
        WishPerformanceUI* show = OpenShow({GachaResultData(c.item, 1)});
        ASSERT_TRUE(show);
        ToReveal(show);
        // The question comes with the reveal, so the card has to be out before the check. An SSR
        // takes 1 s and the SR here less than 0.45 s.
        Seconds(c.item == 1103 ? 1.1 : 0.45);  // past the reveal's delay
        ASSERT_TRUE(show->NowCardData);
        EXPECT_EQ(show->NowCardData->m_Id, c.item - 100);
        Frames(3);
        // Looks once without waiting, because in five of the six cases no box is expected.
        WindowCheck* box = OpenBox();
        EXPECT_EQ(box != nullptr, c.asked);
        if (box) {
            EXPECT_EQ(BoxText(), Question());
            CloseBox();
        }
        // Closing the box without pressing a button must not count as an answer: the stored value
        // stays and nothing is sent, so the question can come again.
        EXPECT_EQ(Player().Comment(), c.comment) << "no answer, no change";
        EXPECT_EQ(Requests(), std::vector<std::string>{});
        Close(show);
    }
}

TEST_F(WishShowTest, AnAnswerToTheReviewIsSentAndStoredAndTheQuestionNeverComesAgain) {
    SetupText::link_review_page = 1;
    DB::Card()->AddCardByID(1003)->Num = 1;
    DB::Card()->AddCardByID(1007)->Num = 1;
    struct Case {
        const char* button;
        int32_t state;
        size_t storeCalls;
    };
    // Yes stores 1 and opens the store page once; no stores 2 and opens nothing. Both send the new
    // state to the server.
    for (const Case& c : {Case{"window/btn_ok", 1, 1}, Case{"window/btn_cancel", 2, 0}}) {
        SCOPED_TRACE(c.button);
        Player().SetComment(0);
        qmsdk::StandIn::Reset();
        // Two SSR cards in one draw, so that the second reveal would ask again if the answer to
        // the first had not been kept.
        WishPerformanceUI* show = OpenShow({GachaResultData(1103, 1), GachaResultData(1107, 1)});
        ASSERT_TRUE(show);
        ToReveal(show);
        Seconds(1.1);
        ASSERT_TRUE(Box());
        EXPECT_EQ(BoxText(), Question());
        Click(UIElement::Find(Box()->gameObject(), c.button));
        EXPECT_EQ(Player().Comment(), c.state);
        EXPECT_EQ(Requests(), std::vector<std::string>{"UICommentChanged," + std::to_string(c.state)});
        const auto store = qmsdk::StandIn::CallsOf("Native_OpenStoreComment");
        ASSERT_EQ(store.size(), c.storeCalls);
        if (!store.empty()) {
            EXPECT_EQ(store[0].args, std::vector<std::string>{"1"}) << "in the app";
        }
        // The second SSR: revealed, not asked.
        Seconds(3.5);
        show->NextState();
        Seconds(1.1);
        ASSERT_TRUE(show->NowCardData);
        EXPECT_EQ(show->NowCardData->m_Id, 1007);
        Frames(3);
        // The link is still on and this is an SSR too, so the stored answer alone keeps the box
        // away.
        EXPECT_FALSE(OpenBox());
        EXPECT_EQ(Requests(), std::vector<std::string>{});
        Close(show);
    }
}

TEST_F(WishShowTest, ATapMidRevealShowsTheCardAtOnceWithoutTheQuestionAndTheNextTapGoesOn) {
    SetupText::link_review_page = 1;
    Player().SetComment(0);
    DB::Card()->AddCardByID(1003)->Num = 1;
    DB::Card()->AddCardByID(1001)->Num = 5;
    WishPerformanceUI* show = OpenShow({GachaResultData(1103, 1), GachaResultData(1101, 1)});
    ASSERT_TRUE(show);
    ToReveal(show);
    // The delay of an SSR is used because it is long enough to tap into safely; an R card's 0.35 s
    // would leave little room.
    Seconds(0.5);  // half-way into the SSR's 1 s delay
    EXPECT_EQ(show->NowCardData, nullptr) << "not yet shown";
    // The first tap during a reveal finishes it and does not move on, so an impatient tap cannot
    // skip a card unseen.
    show->NextState();
    ASSERT_TRUE(show->NowCardData);
    EXPECT_EQ(show->NowCardData->m_Id, 1003);
    EXPECT_EQ(TextAt(show->gameObject(), "screen/p4/txt_card"), "星空下的承諾");
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p4/new"));
    // This already points at the next card while the first one, index 0, is still on screen.
    EXPECT_EQ(show->m_NowCard, 1);
    // Well past the half second that was left of the delay. If the tap had left the timer running,
    // the question or a second reveal would show up in this time.
    Seconds(2);
    EXPECT_FALSE(OpenBox()) << "a card shown by a tap asks nothing";
    EXPECT_EQ(show->NowCardData->m_Id, 1003) << "the next card waits for a tap";
    show->NextState();
    Seconds(0.45);  // an R card's 0.35 s
    EXPECT_EQ(show->NowCardData->m_Id, 1001);
    EXPECT_FALSE(Shown(show->gameObject(), "screen/p4/new")) << "held before";
    EXPECT_FALSE(Shown(show->gameObject(), "screen/p4/btn_share")) << "an R card has no share";
    Seconds(1.2);
    show->NextState();
    EXPECT_EQ(show->m_PerformanceState, 5);
    EXPECT_FALSE(OpenBox());
    EXPECT_EQ(Player().Comment(), 0);
}

TEST_F(WishShowTest, TheStarFieldHasAStarACardAndAnEmptyDrawGoesFromItToTheList) {
    struct Case {
        const char* name;
        std::vector<GachaResultData> results;
        size_t stars;
        bool cover, one, ten;
        const char* currency;  // the second effect's label ("" keeps the template's)
    };
    // The second currency label depends on the total: 99 points stay 99 coins, while 200 + 50 =
    // 250 become 2 tickets. The black cover is there for three cards but not for one or none.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, false, true, false, nullptr},
        {"one card and 99 points", {GachaResultData(1101, 1), GachaResultData(7, 99)}, 1, false, true, false, "卡牌兌換幣 x99"},
        {"three cards", {GachaResultData(1101, 1), GachaResultData(1102, 1), GachaResultData(1105, 1)}, 3, true, false, true, nullptr},
        {"a clip and 250 points in two", {GachaResultData(201, 5), GachaResultData(7, 200), GachaResultData(7, 50)}, 0, false, false, true,
         "卡牌兌換券 x2"},
    };
    DB::Card()->AddCardByID(1001)->Num = 3;
    DB::Card()->AddCardByID(1002)->Num = 3;
    DB::Card()->AddCardByID(1005)->Num = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The results go into the store here and OpenShow gets an empty list, because a vector
        // cannot be passed as an initializer_list.
        for (const GachaResultData& r : c.results) Mall().AddGachaResultItem(r);
        WishPerformanceUI* show = OpenShow({});
        ASSERT_TRUE(show);
        size_t stars = 0;
        // The stars hang as children on several anchors, some of which may be null, so they are
        // summed. The total must equal the number of cards; clips and points have no star.
        for (auto& anchor : show->m_Anchors) stars += anchor ? static_cast<size_t>(anchor->transform()->childCount()) : 0;
        EXPECT_EQ(stars, c.stars);
        // A null label means the case makes no claim about the text, and the check is left out.
        if (c.currency) {
            EXPECT_EQ(TextAt(show->gameObject(), "screen/p1/effect2/txt_currency"), c.currency);
        }
        Seconds(4.1);
        show->NextState();
        // Polls for the change rather than waiting a fixed time, so that the frame counts below
        // start right at the beginning of the star field.
        ASSERT_TRUE(Until([&] { return show->m_PerformanceState >= 3; }, 70));
        EXPECT_EQ(show->m_PerformanceState, 3) << "the star field plays, also with no card";
        EXPECT_EQ(Shown(show->gameObject(), "screen/p3/black"), c.cover);
        // The star field lasts 6 frames a card, plus 2 spare. With no card that is just 2 frames,
        // after which the show must be at the list already, with no reveal in between.
        Frames(static_cast<int>(6 * show->m_Cards.size()) + 2);
        if (show->m_Cards.empty()) {
            EXPECT_EQ(show->m_PerformanceState, 5) << "no card to reveal";
        } else {
            EXPECT_EQ(show->m_PerformanceState, 4);
            // Each 1.6 s outlasts the reveal, so each tap moves on by one card, and the tap after
            // the last card opens the list.
            for (size_t i = 0; i < show->m_Cards.size(); ++i) {
                Seconds(1.6);
                show->NextState();
            }
            EXPECT_EQ(show->m_PerformanceState, 5);
        }
        EXPECT_EQ(Shown(show->gameObject(), "screen/p5/btn_one"), c.one);
        EXPECT_EQ(Shown(show->gameObject(), "screen/p5/btn_ten"), c.ten);
        Close(show);
    }
}

// Item ids of the pool list's rows, in order.
static std::vector<int32_t> PoolRows(WishAllInfoUI* ui) {
    std::vector<int32_t> out;
    for (const ZyItemQueryRow* r : ui->m_ItemQueryRows) out.push_back(r->m_Id);
    return out;
}

TEST_F(WishTest, ThePoolListShowsItsCardsRarestFirstThroughTheFilterFromItsInitialFlags) {
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    Add(g);
    // R lead 1, SR lead 2, SSR lead 3, N lead 4, rarity 2 lead 1, an R of character type 3,
    // a clip and a currency.
    Pool({{1101, 0}, {1102, 0}, {201, 0}, {1103, 0}, {1104, 0}, {7, 0}, {1105, 0}, {1109, 0}});
    // One card is owned so that its cell can be checked for the owned mark.
    DB::Card()->AddCardByID(1003)->Num = 1;
    // The offer is set in the callback, because the screen needs its m_Data when it builds the
    // list.
    auto* ui = OpenScreen<WishAllInfoUI>(EUI::ui_wish_allinfo, [g](WishAllInfoUI* s) { s->m_Data = g; });
    ASSERT_TRUE(ui);
    // Lead 2's cards stay out until the player turns that toggle on.
    EXPECT_EQ(ui->m_WishAllInfoFilter[2], (std::vector<bool>{true, false, true, true, true}));
    std::vector<int32_t> rows = PoolRows(ui);
    // Of eight entries the clip, the currency and the lead 2 card 1102 drop out, which leaves
    // five. They come by falling rarity: the SSR, the two R cards, the one of rarity 2, then the N
    // card.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], 1103);
    EXPECT_EQ((std::set<int32_t>{rows[1], rows[2]}), (std::set<int32_t>{1101, 1109})) << "the two R cards, in either order";
    EXPECT_EQ(rows[3], 1105);
    EXPECT_EQ(rows[4], 1104);
    Frames(2);
    // The scroll view needs the frames above to build its cells. The predicate checks for a
    // missing cell or row before it reads the id.
    auto* first = ui->m_WishAllInfoScrollView->Find<WishAllInfoItem>(
        [](WishAllInfoItem* c) { return c && c->ItemQueryRow && c->ItemQueryRow->m_Id == 1103; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_CardName->text(), "星空下的承諾");
    EXPECT_TRUE(first->m_Get->activeSelf()) << "owned";

    // Group 2 of the filter holds the leads and a flag's index is the lead less one, so index 1 is
    // lead 2. Changing a flag alone does nothing: SetData rebuilds the rows.
    ui->m_WishAllInfoFilter[2][1] = true;
    ui->SetData();
    rows = PoolRows(ui);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1], 1102) << "the SR after the SSR";
    // Only the fourth attribute: only the card whose main attribute is 4.
    ui->m_WishAllInfoFilter[1] = {false, false, false, true};
    // The filter groups work together: a card must pass each of them. The lead toggles are still
    // all on here, so the attribute decides, and of the six rows one remains.
    ui->SetData();
    EXPECT_EQ(PoolRows(ui), std::vector<int32_t>{1104});
    // Every opening starts again from the initial flags.
    engine::Ref<WishAllInfoUI> alive(ui);
    // The flags changed above belong to this screen object, so it has to be destroyed before the
    // second opening. The five rows then show that the change did not carry over.
    Click(ui->m_BtnBack->gameObject());
    ASSERT_TRUE(Until([&] { return !alive; }));
    ui = OpenScreen<WishAllInfoUI>(EUI::ui_wish_allinfo, [g](WishAllInfoUI* s) { s->m_Data = g; });
    ASSERT_TRUE(ui);
    EXPECT_EQ(PoolRows(ui).size(), 5u);
}

TEST_F(WishTest, TheRateUpListHasACellPerRateUpEntryAndATapSwitchesItsArt) {
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    Add(g);
    Pool({{1101, 0}, {1103, 1}, {1102, 1}});
    // The same card in another group is an entry of its own. Together with the two rate-up entries
    // of group 1 it makes three cells, and the plain 1101 gets none.
    GachaInfoData again;  // the SSR rate-up in a second group too
    again.m_GachaID = kPool;
    again.m_Index = 9;
    again.m_GroupID = 2;
    again.m_GoodsID = 1103;
    again.m_ExclusiveID = 1;
    Mall().AddGachaData(kPool, 2, again);
    auto* ui = OpenScreen<WishLimitInfoUI>(EUI::ui_wish_limitinfo, [g](WishLimitInfoUI* s) { s->m_Data = g; });
    ASSERT_TRUE(ui);
    ASSERT_EQ(ui->m_Cards.size(), 3u);
    EXPECT_FALSE(ui->m_Card00->activeSelf()) << "the template hides";
    std::vector<int32_t> ids;
    for (auto& c : ui->m_Cards) ids.push_back(c->m_Data);
    // The cells keep the order of the pool, group by group, and repeated cards are not merged.
    EXPECT_EQ(ids, (std::vector<int32_t>{1103, 1102, 1103}));
    GachaLimitItem* ssr = ui->m_Cards[0].get();
    EXPECT_EQ(ssr->m_CardName->text(), "顧星辰-星空下的承諾");
    // Runs two frames before reading the name, so that the picture has time to change after a tap.
    // A missing sprite gives a text that no expected name matches.
    auto art = [&] {
        Frames(2);
        return ssr->m_MainImg->sprite() ? ssr->m_MainImg->sprite()->name() : std::string("(none)");
    };
    EXPECT_EQ(art(), "card_1003_1_6");
    // A tap switches between the two pictures of the card, here from _1_ to _2_ in the name. The
    // second tap brings the first picture back and m_IsEvolve to false.
    Click(ssr->m_Item.get());
    EXPECT_EQ(art(), "card_1003_2_6");
    Click(ssr->m_Item.get());
    EXPECT_EQ(art(), "card_1003_1_6");
    EXPECT_FALSE(ssr->m_IsEvolve);
}

TEST_F(WishTest, ANewCardWindowKeepsItsFrameChoiceShowsACardQueuedMeanwhileAndTellsTheNotebookAtItsClose) {
    RegisterSocialTypes();  // the notebook screen and its hook for this window
    auto card = [](int32_t id, bool isNew) {
        auto c = std::make_shared<CardUpdateData>();
        c->ID = id;
        c->IsNew = isNew;
        return c;
    };
    auto window = [] { return dynamic_cast<WindowGetCard*>(UIManager::GetWindowUI(EUI::window_getcard)); };
    struct Case {
        bool frame, notebook;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.frame ? "with the frame, no notebook" : "a preview without the frame, over the notebook");
        NotebookUI* notebook = c.notebook ? OpenScreen<NotebookUI>(EUI::ui_notebook, {}) : nullptr;
        if (c.notebook) {
            ASSERT_TRUE(notebook);
            // Set by hand so that its clearing can be seen: the window must reset it when it
            // closes, and not before.
            notebook->m_IsGetCardLoading = true;
        }
        ASSERT_TRUE(Util::OpenWindowGetCard(card(1001, false), {}, c.frame));
        ASSERT_TRUE(Until([&] { return window() && window()->IsOpened(); }));
        WindowGetCard* w = window();
        engine::Ref<WindowGetCard> alive(w);
        auto* art = dynamic_cast<engine::RectTransform*>(UIElement::Find(w->gameObject(), "card/bg/art")->transform());
        EXPECT_EQ(TextAt(w->gameObject(), "card/txt_card"), "練習室的夜晚");
        EXPECT_EQ(Shown(w->gameObject(), "card/frame"), c.frame);
        EXPECT_EQ(art->anchoredPosition().y, -150.0f) << "an R card sits lower";
        EXPECT_EQ(art->offsetMax().x, 360.0f);
        // Obtained while the window shows: queued, shown on the next tap.
        ASSERT_TRUE(Util::OpenWindowGetCard(card(1002, true), {}, !c.frame));
        Frames(3);
        // The queued card must not open a second window or replace the one shown: the pointer and
        // the text stay as they were.
        EXPECT_EQ(window(), w) << "the same window";
        EXPECT_EQ(TextAt(w->gameObject(), "card/txt_card"), "練習室的夜晚");
        Click(UIElement::Find(w->gameObject(), "btn_next"));
        EXPECT_EQ(TextAt(w->gameObject(), "card/txt_card"), "寫給你的旋律");
        EXPECT_TRUE(Shown(w->gameObject(), "card/new"));
        EXPECT_EQ(Shown(w->gameObject(), "card/frame"), c.frame) << "the window's own choice";
        // Going from an R to an SR card must undo the lower position and the 360 on either side,
        // since the same art object is used again.
        EXPECT_EQ(art->anchoredPosition().y, 0.0f) << "an SR card fills its place";
        EXPECT_EQ(art->offsetMin().x, 0.0f);
        EXPECT_EQ(art->offsetMax().y, 0.0f);
        if (notebook) {
            EXPECT_TRUE(notebook->m_IsGetCardLoading) << "until the last card closes";
        }
        // Nothing is queued any more, so this tap closes the window, and the close tells the
        // notebook.
        Click(UIElement::Find(w->gameObject(), "btn_next"));
        ASSERT_TRUE(Until([&] { return !alive; }));
        if (notebook) {
            EXPECT_FALSE(notebook->m_IsGetCardLoading);
        }
        Frames(2);
    }
}

// The middle page's banner changes over four rounds of its time and cross-fade:
// the pictures in order (the first included), the times between and whether a
// cross-fade ever ran.
struct BannerRun {
    std::vector<std::string> shown;
    // Entry k is the time between picture k and picture k + 1 of the shown list. Entry 0 starts
    // with the measurement and not with its picture, which was already up while the page opened.
    std::vector<float> gaps;
    float each = 0;
    bool faded = false;
};

class WishBannerTest : public WishTest {
protected:
    BannerRun Run(const std::vector<std::string>& images) {
        BannerRun run;
        auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
        // Slots beyond the given pictures are emptied, because the offer helper fills the first
        // one by default.
        for (size_t i = 0; i < g->m_kImage.size(); ++i) g->m_kImage[i] = i < images.size() ? images[i] : std::string();
        Add(g);
        WishUI* w = OpenWish();
        if (!w) return run;
        WishPage* page = w->m_WishPages[1].get();
        // The run comes back empty when the page has no banner or cross-fade, and the comparison
        // in the test then fails.
        if (!page->m_Banner || !page->m_CrossFade) return run;
        EXPECT_FLOAT_EQ(page->m_GachaCircleTime, 3.5f);
        // One round is the 3.5 s a banner stands plus the length of the cross-fade to the next.
        run.each = page->m_GachaCircleTime + page->m_CrossFade->duration();
        auto name = [page] { return page->m_Banner->sprite() ? page->m_Banner->sprite()->name() : std::string(); };
        run.shown.push_back(name());
        float last = engine::Time::time();
        // Four rounds and one spare second, counted in frames. With three banners that gives four
        // changes, enough to see the order wrap round to the first picture.
        for (int i = 0; i < static_cast<int>(30 * (4 * run.each + 1)); ++i) {
            Frames(1);
            // The cross-fade is on for short times only, so it is looked at after each frame and
            // the result is kept once it was seen.
            run.faded = run.faded || page->m_CrossFade->enabled();
            if (name() != run.shown.back()) {
                run.shown.push_back(name());
                run.gaps.push_back(engine::Time::time() - last);
                last = engine::Time::time();
            }
        }
        return run;
    }
};

TEST_F(WishBannerTest, ThreeBannersCycleInTheirOrderEachForItsTimeAndTheCrossFade) {
    const BannerRun run = Run({"wish_banner_01", "wish_banner_02", "wish_banner_03", "", ""});
    EXPECT_EQ(run.shown, (std::vector<std::string>{"wish_banner_01", "wish_banner_02", "wish_banner_03", "wish_banner_01",
                                                   "wish_banner_02"}));
    EXPECT_TRUE(run.faded);
    // Starts at 1 because the first gap is cut short by the time the page was already open. The
    // tolerance of 0.1 s is three frames.
    for (size_t k = 1; k < run.gaps.size(); ++k) EXPECT_NEAR(run.gaps[k], run.each, 0.1f) << k;
}

TEST_F(WishBannerTest, OneBannerNeverCrossFades) {
    const BannerRun run = Run({"wish_banner_02", "", "", "", ""});
    EXPECT_EQ(run.shown, std::vector<std::string>{"wish_banner_02"});
    EXPECT_FALSE(run.faded);
}

TEST_F(WishTest, TheSharePictureIsWrittenWholeWithTheScreenBand) {
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    Add(g);
    DB::Card()->AddCardByID(1003)->Num = 1;
    Mall().AddGachaResultItem(GachaResultData(1103, 1));
    // Review mode must be on before the share panel opens, since the panel decides then which
    // buttons to show.
    SetupText::review = 1;
    UIManager::LoadUI<WishPerformanceUI>(EUI::ui_wish_performance, true);
    WishPerformanceUI* show = nullptr;
    ASSERT_TRUE(Until([&] { return (show = UIManager::GetUI<WishPerformanceUI>(EUI::ui_wish_performance)) != nullptr; }));
    Seconds(4.2);
    show->NextState();
    Seconds(2.5);
    Seconds(1.2);
    ASSERT_EQ(show->m_PerformanceState, 4);
    EXPECT_FALSE(Shown(show->gameObject(), "screen/p3/black")) << "one card: no cover";
    show->OpenShare();
    EXPECT_FALSE(Shown(show->gameObject(), "screen/p4/share/btn_social")) << "review mode hides the social button";
    const std::string path = WishPerformanceUI::SharePath();
    // Removes a picture left by an earlier run. Otherwise the wait below could succeed before
    // anything was written.
    engine::Files::Delete(path);
    Click(UIElement::Find(show->gameObject(), "screen/p4/share/btn_save"));
    EXPECT_TRUE(Until([&] { return engine::Files::Exists(path); }, 30));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"儲存照片完成"});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(path, bytes));
    auto picture = engine::Texture2D::FromPNG("share", bytes.data(), bytes.size());
    ASSERT_TRUE(picture);
    const int w = engine::Screen::width();
    EXPECT_EQ(picture->width(), w);
    // The picture is at most twice as high as it is wide. For a width of 720 a screen height of
    // 1280 is kept, while 1600 would be cut to 1440.
    EXPECT_EQ(picture->height(), std::min(engine::Screen::height(), 2 * w));
    // Any file whose name continues after share_card.png. counts as a leftover, so the finished
    // picture must be the one thing the save leaves behind.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("share_card.png."), std::string::npos) << "no temporary left";
    EXPECT_FALSE(Shown(show->gameObject(), "screen/p4/share/btn_social"));
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p4/share/btn_save"));
}

// A drawn card is shared through the SDK with the written picture; an SSR card asks once
// for a store review, and the player's answer is kept, sent and, when yes, opens the store.
TEST_F(WishTest, TheSharedCardGoesToTheSdkAndAnSsrAsksOnceForAReview) {
    qmsdk::StandIn::Install();
    qmsdk::StandIn::Reset();
    ASSERT_EQ(luaL_dostring(m_L, R"(function UICommentChanged(v) Requests[#Requests + 1] = "UICommentChanged," .. v end)"), 0);
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    Add(g);
    DB::Card()->AddCardByID(1003)->Num = 1;
    Mall().AddGachaResultItem(GachaResultData(1103, 1));
    UIManager::LoadUI<WishPerformanceUI>(EUI::ui_wish_performance, true);
    WishPerformanceUI* show = nullptr;
    ASSERT_TRUE(Until([&] { return (show = UIManager::GetUI<WishPerformanceUI>(EUI::ui_wish_performance)) != nullptr; }));
    Seconds(4.2);
    show->NextState();
    Seconds(3.7);
    ASSERT_EQ(show->m_PerformanceState, 4);
    show->OpenShare();
    ASSERT_TRUE(Shown(show->gameObject(), "screen/p4/share/btn_social"));
    Click(UIElement::Find(show->gameObject(), "screen/p4/share/btn_social"));
    ASSERT_TRUE(Until([] { return !qmsdk::StandIn::CallsOf("Native_fbShare").empty(); }, 30));
    const qmsdk::SdkCall share = qmsdk::StandIn::CallsOf("Native_fbShare").at(0);
    EXPECT_EQ(share.args, (std::vector<std::string>{"1", WishPerformanceUI::SharePath(), "", "分享標題",
                                                      Util::GetTextIndex(ETextIndex::eTI_4157_FBShare)}));
    // The arguments are compared as text, where a null and an empty string could look alike. This
    // makes sure that the link was passed as an empty text.
    EXPECT_FALSE(share.IsNull(2)) << "the empty link is an empty text";
    EXPECT_TRUE(engine::Files::Exists(WishPerformanceUI::SharePath()));
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p4/share/btn_social"));
    EXPECT_TRUE(Shown(show->gameObject(), "screen/p4/share/btn_save"));

    CharData& player = *DB::Char()->GetCharData();
    const ZyCardQueryRow* ssr = QueryDB::Card()->GetDataByID(1003);
    const ZyCardQueryRow* sr = QueryDB::Card()->GetDataByID(1002);
    ASSERT_TRUE(ssr && sr);
    // Empties the request record so that the answers below can be compared exactly.
    Requests();
    // Three calls must stay silent, one for each reason: the link off, no card row, and a card
    // below SSR. A null row has to be accepted, not read.
    show->CheckComment(ssr);  // the setup text offers no review page
    show->CheckComment(nullptr);
    SetupText::link_review_page = 1;
    show->CheckComment(sr);  // not an SSR
    EXPECT_FALSE(UIManager::GetWindowUI(EUI::window_check));
    // No comes before yes, and the order matters: the SDK record is not reset between the rounds,
    // so the store count must be 0 after the first and 1 after the second.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Puts the answer back to unanswered, or the second round would never be asked.
        player.SetComment(0);
        show->CheckComment(ssr);
        ASSERT_EQ(BoxText(), Util::GetTextIndex(ETextIndex::eTI_769_HintStore));
        if (yes)
            Box()->OnYesButton();
        else
            Box()->OnNoButton();
        Frames(2);
        EXPECT_EQ(player.Comment(), yes ? 1 : 2);
        EXPECT_EQ(Requests(), std::vector<std::string>{yes ? "UICommentChanged,1" : "UICommentChanged,2"});
        EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_OpenStoreComment").size(), yes ? 1u : 0u);
        CloseBox();
        show->CheckComment(ssr);  // answered: never asked again
        Frames(2);
        EXPECT_FALSE(UIManager::GetWindowUI(EUI::window_check));
    }
    EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_OpenStoreComment").at(0).args, std::vector<std::string>{"1"});
    // The fixture of this test has no reset of its own in TearDown, so the recorded calls are
    // cleared here.
    qmsdk::StandIn::Reset();
}

TEST_F(WishTest, ACurrencyChoiceWhoseOpenerIsGoneSendsNothing) {
    auto g = Offer(kWish, CT::eCI_CardPay, CT::eCI_PayGem, 1, 150, 10, 1500);
    Add(g);
    Player().Currency[5] = 10;
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    auto* choice = OpenWindow<WindowWishSelectCurrency>(EUI::window_wish_selectcurrency, [w, g](WindowWishSelectCurrency* win) {
        win->m_Data = g;
        // Type 0 is the one-draw, so the window shows the prices 1 and 150 and not the ten-draw's
        // 10 and 1500.
        win->m_Type = 0;
        win->Init();
        // The handler names its opener as target and also holds it through a Ref. The Ref turns
        // false when the screen is destroyed, so a late call does nothing where a captured raw
        // pointer would dangle.
        WindowWishSelectCurrency::Handler h;
        h.target = w;
        engine::Ref<WishUI> opener(w);
        h.method = [opener](const std::any& c) { if (opener) opener->ServerBuyOne(std::any_cast<int32_t>(c)); };
        win->m_EventTriggerCurrency1 = h;
        win->m_EventTriggerCurrency2 = h;
    });
    ASSERT_TRUE(choice);
    EXPECT_EQ(TextAt(choice->gameObject(), "window/btn_currency1/txt_price"), "1");
    EXPECT_EQ(TextAt(choice->gameObject(), "window/btn_currency2/txt_price"), "150");
    engine::Ref<WindowWishSelectCurrency> alive(choice);
    // The opener goes while its window is still open; the frame after it lets the destruction take
    // effect. The choice must then send nothing but still close its window.
    engine::Destroy(w->gameObject());
    Frames(1);
    choice->Currency1();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Until([&] { return !alive; }));
    // A plain-function handler still runs, and the second button always hands over 1.
    int32_t got = -1;
    auto* again = OpenWindow<WindowWishSelectCurrency>(EUI::window_wish_selectcurrency, [&](WindowWishSelectCurrency* win) {
        WindowWishSelectCurrency::Handler h;
        // A handler marked static needs no target, so the check for a living opener does not stop
        // it.
        h.isStatic = true;
        h.method = [&got](const std::any& c) { got = std::any_cast<int32_t>(c); };
        // Both buttons get the same handler, so the value handed over is what shows which button
        // was pressed. The start value of -1 differs from both slots.
        win->m_EventTriggerCurrency1 = h;
        win->m_EventTriggerCurrency2 = h;
    });
    ASSERT_TRUE(again);
    again->Currency2();
    EXPECT_EQ(got, 1);
    EXPECT_FALSE(again->CarrierObject().has_value());
}

TEST_F(WishTest, AFreeDrawTakesTheFirstSlotOrTheSecondOnATwoCurrencyBanner) {
    struct Case {
        const char* name;
        CT second;
        const char* sent;
    };
    uint32_t id = kWish;
    for (const Case c : {Case{"single currency", CT::eCI_None, ",1,0"}, Case{"two currencies", CT::eCI_PayGem, ",1,1"}}) {
        SCOPED_TRACE(c.name);
        // Takes the offer of the previous round off the shelf, so the page has a single banner in
        // each round. The screen itself stays open and is used again.
        Mall().ClearShelvesData();
        auto g = Offer(++id, CT::eCI_CardPay, c.second, 1, 150, 10, 1500);
        g->m_nFreeGachaTime = 1;
        Add(g);
        WishUI* w = UIManager::GetUI<WishUI>(EUI::ui_wish);
        if (!w) w = OpenWish();
        ASSERT_TRUE(w);
        // Redraws the open screen from the new shelf. Without it the second round would still work
        // on the first offer.
        w->SetData(false);
        Seconds(2);  // past the buttons' cool-down
        Requests();
        w->BuyOne(nullptr);
        // No confirmation: the request goes out at once.
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
        // The last field is the slot. A free draw uses slot 0 on a one-currency offer and slot 1
        // when there is a second currency. The ids are 3002 and 3003, as the counter is raised
        // before use.
        EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall," + std::to_string(id) + c.sent});
    }
}

TEST_F(WishTest, NoTicketGoodsMakeNoOfferAndTheGoToKeepsTheBanner) {
    // Parameter 653 names goods that are on no shelf here.
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    Add(g);
    auto h = Offer(kWish + 1, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    Add(h);
    // With neither paid nor free gems the price of 150 cannot be met. The draw must end without a
    // confirmation and without a request.
    Player().Currency[2] = 0;
    Player().Currency[3] = 0;
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_Datas.size(), 2u);
    w->BuyOne(nullptr);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    EXPECT_TRUE(Requests().empty());
    // Going to the second banner slides there; an unknown goods id stays.
    w->SetPage(kWish + 1);
    EXPECT_EQ(w->m_CurrentPage, 1);
    w->SetPage(999999);
    EXPECT_EQ(w->m_CurrentPage, 1);
    Seconds(1.5);
    // The content follows the index later, when the slide is over, which is why the wait comes
    // first.
    EXPECT_EQ(w->m_WishPages[1]->m_Data, h);
}

TEST_F(WishTest, AfterASlideTheArrowsStayHiddenUntilTheirShowAnimationRuns) {
    // Three banners, so that the one in the middle has neighbours on both sides and both arrows
    // can be seen there. The first has no previous arrow and the last no next one.
    for (uint32_t id : {kWish, kWish + 1, kWish + 2}) Add(Offer(id, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0));
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    engine::GameObject* arrows = UIElement::Find(w->gameObject(), "screen/arrows");
    ASSERT_TRUE(arrows);
    auto* group = arrows->GetComponent<engine::CanvasGroup>();
    auto* prev = UIElement::Find(arrows, "btn_prev");
    auto* next = UIElement::Find(arrows, "btn_next");
    auto* hide = UIElement::Get<engine::Tween>(w->gameObject(), "screen/tweener_button_switch");
    auto* show = UIElement::Get<engine::Tween>(w->gameObject(), "screen/tweener_button_switch_end");
    ASSERT_TRUE(group && prev && next && hide && show);
    // At rest both tweens sit at their start: the arrows as drawn.
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(hide->enabled());
    EXPECT_FALSE(show->enabled());

    w->NextPage();
    EXPECT_EQ(w->m_CurrentPage, 1);
    // A slide runs two tweens in turn: the first fades the arrows out, and its end sets which
    // arrows are active and starts the second.
    EXPECT_TRUE(hide->enabled());
    EXPECT_FALSE(prev->activeSelf());  // not shown before the switch tween ends
    // The fade is already at 0 while the first tween still runs, so the arrows cannot be seen
    // changing over.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(show->enabled());
    // The switch tween's end shows them by the page's rule and plays the show tween.
    ASSERT_TRUE(m_Rt->Until([&] { return !hide->enabled(); }, 1.0));
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(prev->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(show->enabled());
    Seconds(0.1);
    // The show tween enlarges the arrows for a moment, so a scale above 1 proves that it is really
    // moving and not just enabled.
    EXPECT_GT(arrows->transform()->localScale().x, 1.0f);
    // The redraw 1.1 s after the slide leaves the arrows at rest.
    Seconds(0.8);
    EXPECT_FALSE(show->enabled());
    EXPECT_FLOAT_EQ(arrows->transform()->localScale().x, 1.0f);
    EXPECT_EQ(w->m_WishPages[1]->m_Data, w->m_Datas[1]);

    // Going to the banner already shown replays the arrow tweens only.
    w->SetPage(kWish + 1);
    EXPECT_EQ(w->m_CurrentPage, 1);
    EXPECT_TRUE(hide->enabled());
    Seconds(1.5);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // On the last banner the next arrow stays hidden after the switch.
    w->NextPage();
    ASSERT_TRUE(m_Rt->Until([&] { return show->enabled(); }, 1.0));
    EXPECT_TRUE(prev->activeSelf());
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(WishTest, AStoreWithoutAWishShelfLeavesTheBannersButAnEmptyShelfClearsThem) {
    auto g = Offer(kWish, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    auto h = Offer(kWish + 1, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    Add(g);
    Add(h);
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_Datas.size(), 2u);
    // With no shelf at all there is nothing to compare the banners with, so the refresh keeps the
    // offers it has.
    Mall().ClearShelvesData();
    w->Refresh(ERefresh::eER_Itemmall, nullptr);
    EXPECT_EQ(w->m_Datas, (std::vector<std::shared_ptr<SShelvesInfoData>>{g, h}));
    EXPECT_EQ(w->m_WishPages[1]->m_Data, g);
    // A shelf whose goods are all off sale is a shelf: its banners go.
    auto off = Offer(kWish + 2, CT::eCI_PayGem, CT::eCI_None, 150, 0, 1500, 0);
    off->m_nSell = 0;
    Add(off);
    w->Refresh(ERefresh::eER_Itemmall, nullptr);
    EXPECT_TRUE(w->m_Datas.empty());
    EXPECT_EQ(w->m_WishPages[1]->m_Data, g);  // the pages keep their last content
}

// The screens drawn: each picture holds the drawn banner or card art, not a blank
// field. With ZY_WISH_SHOTS set the frames are also written there to look at.
class WishDrawTest : public WishTest {
protected:
    // Gives the screen two frames to settle, then captures it. The picture can be null, so tests
    // that examine it assert on it first; the file is written only when the variable names a
    // folder.
    std::shared_ptr<engine::Texture2D> Shot(const char* name) {
        Frames(2);
        auto frame = engine::ScreenCapture::CaptureScreenshotAsTexture();
        if (const char* dir = std::getenv("ZY_WISH_SHOTS"); dir && frame) {
            const std::vector<uint8_t> png = frame->EncodeToPNG();
            engine::Files::WriteAllBytes(std::string(dir) + "/" + name + ".png", png.data(), png.size());
        }
        return frame;
    }
    // Distinct colours in a band of the frame (rows counted from the top).
    static size_t Colours(const engine::Texture2D& t, int top, int bottom) {
        // Looks at each third pixel both ways, which is enough to tell a picture from a flat area.
        // Red, green and blue are packed into one number and alpha is left out.
        std::set<uint32_t> seen;
        for (int y = top; y < bottom; y += 3)
            for (int x = 0; x < t.width(); x += 3) {
                // Texture rows count from the bottom, so the row is turned round: y = 0 reads the
                // top row, height - 1.
                const engine::Color32 c = t.GetPixel(x, t.height() - 1 - y);
                seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        return seen.size();
    }
};

TEST_F(WishDrawTest, TheDrawPageTheShowAndTheNewCardWindowDrawTheirPictures) {
    // A fixed size keeps the bands below on the same part of the screen whatever the runtime's
    // default is.
    engine::Screen::SetResolution(720, 1280);
    auto g = Offer(kWish, CT::eCI_CardPay, CT::eCI_PayGem, 1, 150, 10, 1500);
    g->m_kImage = {"wish_banner_01", "wish_banner_02", "", "", ""};
    g->m_nOnSale_Price = {80, 80, 80, 80, 80};
    g->m_nTipTextType = EShelvesGoodsTipType::eGTT_GachaDiscount;
    Add(g);
    Pool({{1101, 0}, {1102, 0}, {1103, 1}});
    Discount(kWish, 0, 0, 0);
    DB::GachaCounter()->UpdateGachaCounter(static_cast<int32_t>(kWish), 0, 12);
    Player().Currency[5] = 10;
    Player().Currency[2] = 3000;
    WishUI* w = OpenWish();
    ASSERT_TRUE(w);
    auto page = Shot("wish_page");
    ASSERT_TRUE(page);
    const int h = page->height();
    // At a height of 1280 the band runs from row 153 to row 512. A blank field would give a
    // handful of colours, a real picture far more than 200.
    EXPECT_GT(Colours(*page, h * 12 / 100, h * 40 / 100), 200u) << "the banner is drawn";

    DB::Card()->AddCardByID(1003)->Num = 1;
    DB::Card()->AddCardByID(1002)->Num = 3;
    Flow(32, 13, "ItemmallInfo = { { ItemID = 1103, Amount = 1 }, { ItemID = 1102, Amount = 1 }, { ItemID = 201, Amount = 5 }, { ItemID = 7, Amount = 30 } }");
    WishPerformanceUI* show = nullptr;
    ASSERT_TRUE(Until([&] { return (show = UIManager::GetUI<WishPerformanceUI>(EUI::ui_wish_performance)) != nullptr; }));
    Seconds(1);
    Shot("wish_show_opening");
    Seconds(3.5);
    show->NextState();
    Seconds(2.3);
    Shot("wish_show_stars");
    Seconds(0.6);
    // With the waits before it this is about 4.1 s after the tap. Phase 2 takes 2 s of that and
    // the two stars 0.4 s, so the SSR's 1 s delay is over and its art is out.
    Seconds(1.2);
    ASSERT_EQ(show->m_PerformanceState, 4);
    auto reveal = Shot("wish_show_reveal");
    ASSERT_TRUE(reveal);
    EXPECT_GT(Colours(*reveal, h * 10 / 100, h * 70 / 100), 200u) << "the card art is drawn";
    Seconds(4);
    // The first of these two taps goes on to the SR card and the second, after its reveal, to the
    // result list.
    show->NextState();
    Seconds(1.6);
    show->NextState();
    ASSERT_EQ(show->m_PerformanceState, 5);
    Shot("wish_show_results");
    show->Exit();
    ASSERT_TRUE(Until([&] { return UIManager::IsTopUI(EUI::ui_wish); }));

    auto card = std::make_shared<CardUpdateData>();
    card->ID = 1007;
    card->IsNew = true;
    ASSERT_TRUE(Util::OpenWindowGetCard(card, {}, true));
    ASSERT_TRUE(Until([&] { auto* c = dynamic_cast<WindowGetCard*>(UIManager::GetWindowUI(EUI::window_getcard)); return c && c->IsOpened(); }));
    auto shown = Shot("wish_getcard");
    ASSERT_TRUE(shown);
    EXPECT_GT(Colours(*shown, h * 10 / 100, h * 70 / 100), 200u) << "the new card's art is drawn";
}

}  // namespace
