// The exchange-ticket shop and the top-up milestone window on real shop goods and
// milestone rows: pages, progress, claims and the way from one to the other.
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/ui/shops/RechargeShopUI.h"
#include "client/ui/shops/WindowRechargeReward.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;

// The fixture writes goods and milestone rows straight into the mall store, so a test sets up its
// data first and opens the screen or window afterwards. A later change to the store reaches an
// open window through a refresh that the test sends itself.
class RechargeTest : public ShopTest {
protected:
    // The index is the shop page the goods sits on, counted from 1: goods 7103 with index 3 opens
    // page 3. A tip of 1 makes the page show its limit mark, a tip of 0 hides it.
    static void Card(uint32_t id, uint32_t index, uint32_t price, int tip) {
        auto g = std::make_shared<ShopInfoData>();
        g->m_nGoods_id = id;
        g->m_nGoods_Class = EShopGoodsClass::eSGC_Recharge;
        g->m_nGoods_Class_Value = 1;
        g->m_nGoods_index = index;
        g->m_nGoods_itemid = 1101;  // the card 1001
        g->m_nGoods_PriceUnit = {ECurrencyType::eCI_ExchangeTicket, ECurrencyType::eCI_None};
        g->m_nPrice = price;
        g->m_nSell = 1;
        g->m_nTipTextType = EShopTipType{tip};
        Mall().AddShopData(g);
    }
    // One call adds one reward row, not one milestone: calling it twice with 8001 gives that
    // milestone two rewards. The limit matters to card pages, where 1 shows the limit mark and the
    // default 0 does not.
    static void Row(uint32_t milestone, uint32_t exp, ERechargeRewardType type, uint32_t item, uint32_t amount,
                    uint32_t limit = 0) {
        RechargeInfoData r;
        r.m_nLimit = limit;
        r.m_nGoods_id = milestone;
        // The group is read from the store at the moment of the call, so a test that wanted
        // another group would have to change RechargeGroupID before adding its rows.
        r.m_nReward_group = Mall().RechargeGroupID;
        r.m_nExp = exp;
        r.m_nReward_type = type;
        r.m_nItem_id = item;
        r.m_nItem_amount = amount;
        // Card and shop are filled in whatever the reward type is. That is why card rows can pass
        // 0 for item and amount, and why the exchange test needs a goods 7103 in the store.
        r.m_nCard_id = 1001;
        r.m_nShop_id = 7103;
        Mall().AddRechargeData(r);
    }
    WindowRechargeReward* OpenMilestones() {
        auto event = std::make_shared<RecommendActivityQueryData>();
        event->m_ID = 5005;
        return OpenWindow<WindowRechargeReward>(EUI::window_recharge_reward, [event](WindowRechargeReward* w) {
            // The event has to be in place before Init, which otherwise logs the missing data and
            // leaves the window without pages.
            w->m_Data = event;
            w->Init();
        });
    }
};

// Pages count from 1 but the toggles from 0, so page 3 belongs to m_Toggles[2] and switching on
// m_Toggles[3] asks for page 4.
TEST_F(RechargeTest, TheShopOpensAtItsGoodsPageAndKeepsThePageWhenAnotherHasNone) {
    Card(7101, 1, 9, 0);
    Card(7103, 3, 30, 1);
    RechargeShopUI* ui = OpenScreen<RechargeShopUI>(EUI::ui_recharge_shop, [](RechargeShopUI* s) { s->SetShopID(7103); });
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_NowShowPage, 3);
    EXPECT_TRUE(ui->m_Toggles[2]->isOn());
    EXPECT_FALSE(ui->m_Toggles[0]->isOn());
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/txt_name"), "林柏宇-練習室的夜晚");
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/btn_exchange/txt_cost"), "兌換 30");
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/limit"));
    // Page 4 has no goods: logged, and page 3's content stays.
    ui->m_Toggles[3]->SetIsOn(true);
    EXPECT_TRUE(m_Log->Contains("RechargeShopUI_SetData Cannot find data with ShowPage(4) of TypePage(1)"));
    EXPECT_EQ(ui->m_NowData->m_nGoods_id, 7103u);
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/btn_exchange/txt_cost"), "兌換 30");
    ui->m_Toggles[0]->SetIsOn(true);
    EXPECT_EQ(ui->m_NowData->m_nGoods_id, 7101u);
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/limit"));
}

TEST_F(RechargeTest, WithoutAShopIdTheShopLogsAndShowsNothing) {
    Card(7103, 3, 30, 1);
    Player().Currency[9] = 12;
    RechargeShopUI* ui = OpenScreen<RechargeShopUI>(EUI::ui_recharge_shop, nullptr);
    ASSERT_TRUE(ui);
    EXPECT_TRUE(m_Log->Contains("RechargeShopUI_SetData No shop id!!"));
    EXPECT_FALSE(ui->m_NowData);
    // The balance is set to 12 only for this check: the label not reading 12 shows that the setup
    // stopped before it filled in the tickets.
    EXPECT_NE(TextAt(ui->gameObject(), "screen/txt_ticket"), "12");
    // With no goods chosen, m_NowData is null and the exchange has to end quietly instead of
    // building a question from it.
    ui->ExchangeCheck();
    EXPECT_EQ(BoxText(), "(no box)");
}

TEST_F(RechargeTest, AnExchangeAsksAndSendsOnlyWithTheTickets) {
    Card(7103, 3, 30, 1);
    // Slot 9 of the currencies holds the exchange tickets, as the ticket label below confirms.
    Player().Currency[9] = 12;
    RechargeShopUI* ui = OpenScreen<RechargeShopUI>(EUI::ui_recharge_shop, [](RechargeShopUI* s) { s->SetShopID(7103); });
    ASSERT_TRUE(ui);
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/txt_ticket"), "12");
    ui->ExchangeCheck();
    EXPECT_EQ(BoxText(), "確定花費30張兌換券兌換「林柏宇-練習室的夜晚」嗎？");
    // The question appears even when the tickets are short; the balance is compared only after the
    // yes. Here 12 is less than 30, so a toast comes up and no request leaves.
    Box()->OnYesButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"兌換券不足，需要30"});
    EXPECT_TRUE(Requests().empty());
    // Exactly the price is enough. Exchange is called directly, without the box, and reads the new
    // balance without a refresh in between.
    Player().Currency[9] = 30;
    ui->Exchange();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIStorePurchase,7103,1,0"});
}

// Pages are built by threshold, not by milestone id or by neighbouring rows. Both 8001 rows and
// 8004 need 200 and form one page of three, although the 500 row of 8009 was added between them.
// The result is two pages.
TEST_F(RechargeTest, RowsOfOneThresholdShareAPageAndAClaimSendsEachRow) {
    Row(8001, 200, ERechargeRewardType::eRRT_Item, 501, 1);
    Row(8001, 200, ERechargeRewardType::eRRT_Item, 301, 10);
    Row(8009, 500, ERechargeRewardType::eRRT_None, 0, 0);
    Row(8004, 200, ERechargeRewardType::eRRT_Item, 101, 2);
    Mall().RechargeExp = 150;
    WindowRechargeReward* w = OpenMilestones();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_Datas.size(), 2u);
    EXPECT_EQ(w->m_Datas[0].m_Exp, 200u);
    EXPECT_EQ(w->m_Datas[0].m_RechargeInfoDatas.size(), 3u);
    engine::GameObject* root = w->gameObject();
    // With 150 of 200 reached, the text names the missing 200 - 150 = 50 and the bar stands at 150
    // / 200 = 0.75.
    EXPECT_EQ(TextAt(root, "window/bar/txt_progress"), "再儲值50即可領取");
    EXPECT_EQ(TextAt(root, "window/bar/txt_bar"), "150/200");
    EXPECT_FLOAT_EQ(w->m_Bar->value(), 0.75f);
    EXPECT_EQ(TextAt(root, "window/txt_hint"), "累積儲值200可領取");
    EXPECT_FALSE(w->m_BtnGet->interactable());
    EXPECT_FALSE(Shown(root, "window/btn_pre"));
    EXPECT_TRUE(Shown(root, "window/btn_next"));
    EXPECT_TRUE(Shown(root, "window/items"));
    // Cells follow the order in which the rows were added, so cell 1 is the second 8001 row with
    // item 301.
    EXPECT_EQ(TextAt(w->m_ItemCells[1]->m_Item.get(), "txt_name"), "初級經驗書");
    // At the threshold: text 10583 and a claim of every row of the page, in order.
    Mall().RechargeExp = 200;
    // A result is kept per milestone id, so this one covers both 8001 rows. The page stays
    // claimable because 8004 still has no result.
    RechargeResultData taken;
    taken.m_RechargeID = 8001;
    taken.m_IsGet = true;
    Mall().AddRechargeResultData(taken);
    UIManager::OnRefresh(ERefresh::eER_RechargeReward, nullptr);
    EXPECT_EQ(TextAt(root, "window/bar/txt_progress"), "已達成目標");
    EXPECT_EQ(TextAt(root, "window/btn_get/text"), "領取獎勵");
    EXPECT_TRUE(w->m_BtnGet->interactable()) << "8004 is not taken yet";
    w->GetReward();
    // The claim goes through the rows without dropping repeated or already taken ids: 8001 is sent
    // twice for its two rows, then 8004.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIGetRechargeReward,8001,1", "UIGetRechargeReward,8001,1",
                                                    "UIGetRechargeReward,8004,1"}));
    taken.m_RechargeID = 8004;
    Mall().AddRechargeResultData(taken);
    UIManager::OnRefresh(ERefresh::eER_RechargeReward, nullptr);
    EXPECT_FALSE(w->m_BtnGet->interactable()) << "every row taken";
    // Taken: the grey button says so, once; the page says its goal is reached, and the count stops at the goal.
    EXPECT_EQ(TextAt(root, "window/bar/txt_progress"), "已達成目標");
    EXPECT_EQ(TextAt(root, "window/btn_get/text"), "已領取");
    // Going past the goal must not overfill the page: with 500 collected, the first page still
    // reads 200/200.
    Mall().RechargeExp = 500;
    UIManager::OnRefresh(ERefresh::eER_RechargeReward, nullptr);
    EXPECT_EQ(TextAt(root, "window/bar/txt_bar"), "200/200");
    EXPECT_EQ(TextAt(root, "window/bar/txt_progress"), "已達成目標");
    // The last page: no next button, a page of reward type 0 shows no reward area.
    w->NextPage();
    // m_NowPage counts from 0, unlike the shop's m_NowShowPage, so 1 is the second and last page.
    EXPECT_EQ(w->m_NowPage, 1);
    EXPECT_FALSE(Shown(root, "window/btn_next"));
    EXPECT_TRUE(Shown(root, "window/btn_pre"));
    EXPECT_FALSE(Shown(root, "window/items"));
    EXPECT_FALSE(Shown(root, "window/card"));
    EXPECT_FALSE(Shown(root, "window/exchange"));
    EXPECT_EQ(TextAt(root, "window/bar/txt_bar"), "500/500");
    EXPECT_EQ(TextAt(root, "window/bar/txt_progress"), "已達成目標");
    // The button depends on the threshold and on the results, not on a visible reward: 500 is
    // reached and 8009 has no result yet.
    EXPECT_TRUE(w->m_BtnGet->interactable());
    // Turning past either end leaves the page where it is: a further NextPage stays at 1, and two
    // PrePage calls from there stop at 0.
    w->NextPage();
    EXPECT_EQ(w->m_NowPage, 1);
    w->PrePage();
    w->PrePage();
    EXPECT_EQ(w->m_NowPage, 0);
}

TEST_F(RechargeTest, ACardPageShowsBothStagesOnTheirBackgroundsWithTheNameAndTheLimitMark) {
    // Card 1001 (林柏宇, rarity SR, strongest in its first attribute) as a limited reward.
    Row(8002, 300, ERechargeRewardType::eRRT_Card, 0, 0, 1);
    Row(8003, 600, ERechargeRewardType::eRRT_Card, 0, 0, 0);
    Mall().RechargeExp = 100;
    WindowRechargeReward* w = OpenMilestones();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_Datas.size(), 2u);
    engine::GameObject* root = w->gameObject();
    EXPECT_TRUE(Shown(root, "window/card"));
    EXPECT_FALSE(Shown(root, "window/items"));
    EXPECT_FALSE(Shown(root, "window/exchange"));
    EXPECT_EQ(w->m_CardName->text(), "林柏宇-練習室的夜晚");
    EXPECT_TRUE(w->m_CardLimit->activeSelf());
    // Pictures arrive some frames after the page is drawn, so this waits up to 60 frames for the
    // sprite. A picture that never comes gives "(none)", which makes the comparison fail with a
    // readable name instead of following a null pointer.
    auto sprite = [this](engine::Image* image) {
        for (int i = 0; i < 60 && !(image && image->sprite()); ++i) Frames(1);
        return image && image->sprite() ? image->sprite()->name() : std::string("(none)");
    };
    EXPECT_EQ(sprite(w->m_Card1.get()), "card_1001_1_6");
    EXPECT_EQ(sprite(w->m_Card2.get()), "card_1001_2_6");
    EXPECT_EQ(sprite(w->m_Card1Bg.get()), "cardbg_large_01r_1");
    EXPECT_EQ(sprite(w->m_Card2Bg.get()), "cardbg_large_01r_1");
    EXPECT_NE(sprite(w->m_CardRarity.get()), "(none)");
    // This stands after the waits above, so that a picture which failed to load while they ran is
    // already in the log.
    EXPECT_FALSE(m_Log->Contains("LoadAsset Not Find")) << "every picture of the page is in the sample world";
    // The next milestone's card has no limit: no mark.
    w->NextPage();
    EXPECT_EQ(w->m_CardName->text(), "林柏宇-練習室的夜晚");
    EXPECT_FALSE(w->m_CardLimit->activeSelf());
}

// The goods must be in the store before GoShop, since the shop derives its page from them: the
// row's shop id 7103 leads to the goods with index 3, hence page 3.
TEST_F(RechargeTest, TheExchangeRewardLeadsToTheShopAtItsGoods) {
    Card(7103, 3, 30, 1);
    Row(8003, 100, ERechargeRewardType::eRRT_Exchange, 7, 30);
    WindowRechargeReward* w = OpenMilestones();
    ASSERT_TRUE(w);
    EXPECT_TRUE(Shown(w->gameObject(), "window/exchange"));
    w->GoShop();
    // The shop screen takes some frames to open, so it can be fetched only once it is on top.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_recharge_shop); }));
    auto* shop = UIManager::GetUI<RechargeShopUI>(EUI::ui_recharge_shop);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->m_NowShopID, 7103u);
    EXPECT_EQ(shop->m_NowShowPage, 3);
}

TEST_F(RechargeTest, SwipesTurnThePagesUntilAnEndAndEachRewardCellFollowsItsItemsKind) {
    Row(8011, 100, ERechargeRewardType::eRRT_Item, 301, 5);   // an item: the frame of its quality
    Row(8011, 100, ERechargeRewardType::eRRT_Item, 1101, 1);  // a card (quality 5): the frame of card 1001's rarity 3
    Row(8011, 100, ERechargeRewardType::eRRT_Item, 4242, 9);  // no item row: no cell
    Row(8012, 200, ERechargeRewardType::eRRT_Exchange, 201, 3);
    WindowRechargeReward* w = OpenMilestones();
    ASSERT_TRUE(w);
    // Only rows of the current page get cells: three for threshold 100, while the exchange row at
    // 200 waits on the next page. The unknown item 4242 still has its cell entry, but that entry's
    // object is switched off.
    ASSERT_EQ(w->m_ItemCells.size(), 3u);
    auto sprite = [this](engine::Image* image) {
        for (int i = 0; i < 60 && !(image && image->sprite()); ++i) Frames(1);
        return image && image->sprite() ? image->sprite()->name() : std::string("(none)");
    };
    WindowRechargeItem& book = *w->m_ItemCells[0];
    EXPECT_TRUE(book.m_Item->activeSelf());
    EXPECT_EQ(book.m_Amount->text(), "5");
    EXPECT_EQ(book.m_Name->text(), "初級經驗書");
    EXPECT_EQ(sprite(book.m_Frame.get()), "rarity_common_4");
    WindowRechargeItem& card = *w->m_ItemCells[1];
    EXPECT_TRUE(card.m_Item->activeSelf());
    EXPECT_TRUE(card.m_Frame->gameObject()->activeSelf());
    // The card's rarity 3 gives the frame ending in 2, so the frame number is not the rarity
    // itself.
    EXPECT_EQ(sprite(card.m_Frame.get()), "rarity_common_2");
    EXPECT_FALSE(w->m_ItemCells[2]->m_Item->activeSelf());
    // A left swipe is the next page, a right one the previous; past either end nothing moves.
    auto* slide = w->GetComponent<SlideActionDetect>();
    // The handlers are called by hand below, without any simulated touch, so they are first
    // checked to have been set by the window.
    ASSERT_TRUE(slide && slide->m_EventSlideLeftEnd && slide->m_EventSlideRightEnd);
    slide->m_EventSlideRightEnd();
    EXPECT_EQ(w->m_NowPage, 0);
    slide->m_EventSlideLeftEnd();
    EXPECT_EQ(w->m_NowPage, 1);
    EXPECT_TRUE(Shown(w->gameObject(), "window/exchange"));
    EXPECT_FALSE(Shown(w->gameObject(), "window/items"));
    ASSERT_EQ(w->m_ExchangeCells.size(), 1u);
    EXPECT_EQ(w->m_ExchangeCells[0]->m_Name->text(), "林柏宇的碎片");
    slide->m_EventSlideLeftEnd();
    EXPECT_EQ(w->m_NowPage, 1);
    slide->m_EventSlideRightEnd();
    EXPECT_EQ(w->m_NowPage, 0);
    EXPECT_TRUE(Shown(w->gameObject(), "window/items"));
}

// Init runs without m_Data here. The log line it writes starts with WindowRechargeShop_Init, not
// with the class name, so a search for the class name would miss it.
TEST_F(RechargeTest, WithoutItsEventOrRowsTheWindowStaysEmpty) {
    auto* w = OpenWindow<WindowRechargeReward>(EUI::window_recharge_reward, [](WindowRechargeReward* r) { r->Init(); });
    ASSERT_TRUE(w);
    EXPECT_TRUE(m_Log->Contains("WindowRechargeShop_Init No recommend activity data!!"));
    EXPECT_TRUE(w->m_Datas.empty());
    // Turning pages and claiming both have to cope with an empty m_Datas, where not even page 0
    // exists to read from.
    w->NextPage();
    w->GetReward();
    EXPECT_TRUE(Requests().empty());
}

}  // namespace
