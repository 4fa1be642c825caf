// The season pass, lucky tree, online-time, daily draw and exchange screens on
// real welfare rows and stores: the pass level rule and its bar, the mission
// button table, the lucky tree's prices and complete-tree paths, the online
// countdown against the countdown manager (also after the screen closed), the
// draw day around 05:00, the exchange's own-slot check and the code window's log,
// the bingo card's cells and lock hint, the dyes' wording and the daily energy.
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/GachaRecords.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/common/Util.h"
#include "client/store/player/ActivityDB.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SquareupActivityQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/shops/ExchangeActivityUI.h"
#include "client/ui/shops/SquareupUI.h"
#include "client/ui/shops/OnlineRewardUI.h"
#include "client/ui/shops/WindowDailyDraw.h"
#include "client/ui/shops/WindowLuckyTree.h"
#include "client/boot/BootTypes.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/wish/WishTypes.h"
#include "client/ui/shops/WindowItemmall.h"
#include "client/ui/shops/WindowPass.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "tests/client/ui/shops/ShopTest.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"

namespace {

using namespace shoptest;

// The event id the tests share. It is the first argument of most event requests, as in
// "UIGetFundReward,6001,7111".
constexpr int32_t kEvent = 6001;

// Builds an event row without putting it in a store; the tests hand it straight to the window or
// screen. The value says which group or pass the event shows, for example 71 for the pass or 91
// for the lucky trees.
std::shared_ptr<RecommendActivityQueryData> Event(int32_t id, ERecommendActivityType type, int32_t value) {
    auto e = std::make_shared<RecommendActivityQueryData>();
    e->m_ID = id;
    e->m_Type = type;
    e->m_TypeValue = value;
    e->m_Title = "活動";
    return e;
}

// Adds the welfare request stubs to those of the base fixture. They append to the same Requests
// table, so the order between shop and welfare requests is kept and one call of Requests() returns
// both kinds.
class WelfareTest : public ShopTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the Lua state and the Requests table that the stubs
        // below write to.
        ShopTest::SetUp();
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIGetPassFundReward", "UIRewardBookmark", "UIRewardPassBookmark", "UIBuyLuckyTree",
                                    "UICycleResetLuckyTree", "UISettleOnlineTime", "UIGetOnlineReward", "UIGetDailyDraw",
                                    "UIRewardExchangeActivity", "UIGetSquareupReward" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    void TearDown() override {
        // Countdowns belong to the manager and outlive the screen that started them, so one left
        // running would carry over into the next test. They are cleared while the Lua state still
        // exists.
        CountdownManager::ClearAll();
        ShopTest::TearDown();
    }
};

// --- season pass ---

std::vector<std::shared_ptr<FundQueryData>> Track(int32_t group, std::initializer_list<int32_t> unlocks) {
    std::vector<std::shared_ptr<FundQueryData>> rows;
    // Ids are the group times ten plus a position from 1, so group 711 gives 7111, 7112 and 7113.
    // Tests name a reward by this rule, as in kFree * 10 + 1. More than nine rows would run into
    // the ids of the next group.
    int32_t id = group * 10;
    for (int32_t u : unlocks) {
        auto r = std::make_shared<FundQueryData>();
        r->m_Id = ++id;
        r->m_GroupId = group;
        r->m_FundType = EFundType::eFT_Pass;
        r->m_Unlock = u;
        rows.push_back(r);
    }
    return rows;
}

// Level counts the thresholds reached, and the bar measures from the last threshold reached to the
// next one. With 100, 250 and 450, an experience of 180 gives level 1 and 180 - 100 = 80 out of
// 250 - 100 = 150. From 450 on, the bar stays full at the last span, 200 of 200, however large the
// experience.
TEST(PassLevel, LevelIsTheThresholdsReachedAndTheBarTheSpanReached) {
    struct Case {
        int32_t exp, level, progress, maximum;
    };
    const auto rows = Track(1, {100, 250, 450});
    // Values come in pairs around each threshold: 99 and 100, 449 and 450. Reaching a threshold
    // exactly already counts as the level, so 100 restarts the bar at 0 of 150 rather than showing
    // 100 of 100.
    for (const Case& c : {Case{0, 0, 0, 100}, Case{99, 0, 99, 100}, Case{100, 1, 0, 150}, Case{180, 1, 80, 150},
                          Case{250, 2, 0, 200}, Case{449, 2, 199, 200}, Case{450, 3, 200, 200}, Case{9999, 3, 200, 200}}) {
        SCOPED_TRACE(c.exp);
        const auto p = WindowPass::GetLevelProgress(rows, c.exp);
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.progress, c.progress);
        EXPECT_EQ(p.maximum, c.maximum);
    }
    // A one-row track at its top shows its threshold over itself.
    const auto one = WindowPass::GetLevelProgress(Track(2, {80}), 90);
    EXPECT_EQ(one.level, 1);
    EXPECT_EQ(one.progress, 80);
    EXPECT_EQ(one.maximum, 80);
}

// Sets up one pass with a free track, three paid tracks and a mission group. The numbers are
// linked: a paid track's fund group, its goods id and its country group are the same number, so
// 711 names the track, the goods that unlock it and the id in the buy request.
class PassTest : public WelfareTest {
protected:
    static constexpr int32_t kPass = 71, kFree = 710, kPaid1 = 711, kPaid2 = 712, kPaid3 = 713, kMissions = 720;
    void SetUp() override {
        WelfareTest::SetUp();
        WelfareDB& w = *DB::Welfare();
        auto pass = std::make_shared<PassQueryData>();
        // The pass row ties everything together: the window gets only the event, whose value is
        // the pass id, and finds the fund groups, the missions and the shop's goods class from
        // here. Goods of class value 3 are the ones that show in the pass shop.
        pass->m_ID = kPass;
        pass->m_FreeFundGroup = kFree;
        pass->m_PaidFundGroup = {kPaid1, kPaid2, kPaid3};
        pass->m_BookmarkGroup = kMissions;
        pass->m_GoodsClass = 3;
        w.AddPassQueryData(pass);
        for (int32_t group : {kFree, kPaid1, kPaid2, kPaid3}) {
            // Every track has the same thresholds, so one experience value gives the same level on
            // the free and the paid rows. The even steps of 100 also keep the bar easy to work
            // out: 250 is level 2 and half way.
            for (auto& r : Track(group, {100, 200, 300})) {
                r->m_RewardItems = {{301, 5}};
                if (group != kFree) {
                    // Only paid rows name goods to buy; free rows have none, and need no purchase
                    // to be claimed.
                    r->m_ShelveId = group;
                    r->m_RewardItems = {{301, 5}, {1, 100}, {3, 10}};
                }
                w.AddFundQueryData(r);
            }
            // The free track is not for sale, so it gets no goods.
            if (group == kFree) continue;
            auto goods = Goods(static_cast<uint32_t>(group), EShelvesGoodsType::eEGT_NormalGiftPackage, ECurrencyType::eCI_PayGem, 300);
            goods->m_nCountry_group = static_cast<uint32_t>(group);
            goods->m_nLimitedType = EShelvesLimitedType{1};
            goods->m_nLimitedVariable = 1;
            Add(goods);
        }
        // Missions that share a numbering are drawn as one cell. The eight rows below therefore
        // make five cells, and rows 802 and 803 share the second one. Without a reward on its
        // first row, a cell is hidden.
        auto mission = [&](int32_t id, int32_t numbering, EBookmarkCondition c, bool reward) {
            auto m = std::make_shared<BookmarkQueryData>();
            m->m_ID = id;
            m->m_Group = kMissions;
            m->m_Numbering = numbering;
            m->m_Contents = "任務" + std::to_string(numbering);
            m->m_Condition = c;
            m->m_Variable3 = 5;
            if (reward) m->m_Reward = {{1, 301, 2}};
            w.AddBookmarkQueryData(m);
        };
        using C = EBookmarkCondition;
        mission(801, 1, C::eBC_GetActorCard, true);
        mission(802, 2, C::eBC_GetCard, true);
        mission(803, 2, C::eBC_ActorCardLevelUp, true);
        mission(804, 3, C::eBC_AccumulateLogin, true);
        mission(805, 3, C::eBC_CharLevel, true);
        mission(806, 4, C::eBC_AccumulateLogin, true);
        mission(807, 4, C::eBC_CharLevel, true);
        mission(808, 5, C::eBC_AccumulateLogin, false);
        // The first three values are the count, whether the mission is complete and whether its
        // reward is taken. Both rows of number 3 are complete and untaken, so that cell can be
        // claimed. For number 4 only the first row is marked taken, and the cell already shows as
        // claimed.
        w.AddBookmarkData(kEvent, 804, WelfareData(5, true, false, 0, 0));
        w.AddBookmarkData(kEvent, 805, WelfareData(5, true, false, 0, 0));
        w.AddBookmarkData(kEvent, 806, WelfareData(5, true, true, 0, 0));
        w.AddBookmarkData(kEvent, 807, WelfareData(5, true, false, 0, 0));
        m_Event = Event(kEvent, ERecommendActivityType::eRAT_Pass, kPass);
    }
    WindowPass* Open() {
        auto event = m_Event;
        return OpenWindow<WindowPass>(EUI::window_pass, [event](WindowPass* w) {
            // The data must be set before Init, which builds the pages from it.
            w->m_Data = event;
            w->Init();
        });
    }
    static std::string Lv(WindowPass* w) { return w->m_RewardLv->text() + " " + w->m_RewardProgress->text(); }
    std::shared_ptr<RecommendActivityQueryData> m_Event;
};

// Walks the level text and the bar through a fresh pass, an exact threshold, a half-filled span
// and an experience far past the end. The event has no pass record at first, which reads as
// experience 0.
TEST_F(PassTest, ExperienceZeroShowsLevelZeroAndOpensTheRewardPageAt78_5) {
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(Lv(w), "通行證等級 0 0/100");
    EXPECT_FLOAT_EQ(w->m_RewardBar->value(), 0.0f);
    EXPECT_FLOAT_EQ(w->m_RewardContent->anchoredPosition().x, 78.5f);
    // On a threshold, between two and beyond the last.
    for (auto [exp, text, bar] : {std::tuple{200, "通行證等級 2 0/100", 0.0f}, std::tuple{250, "通行證等級 2 50/100", 0.5f},
                                  std::tuple{5000, "通行證等級 3 100/100", 1.0f}}) {
        // The store changes first and the refresh comes second, as with a server answer. The
        // window does not follow the store on its own. At 250 the level is 2 and the bar is (250 -
        // 200) / 100 = 0.5; at 5000 it stays at 100/100.
        DB::Fund()->UpdatePass(kEvent, kPass, exp);
        UIManager::OnRefresh(ERefresh::eER_UpdatePass, nullptr);
        EXPECT_EQ(Lv(w), text);
        EXPECT_FLOAT_EQ(w->m_RewardBar->value(), bar);
        // The mission page repeats the level line, and this code has to redraw both pages.
        EXPECT_EQ(w->m_MissionLv->text() + " " + w->m_MissionProgress->text(), text);
    }
}

TEST_F(PassTest, AnUnboughtTrackIsDimmedAndIgnoredByClaimAllAndABoughtOneClaims) {
    // 150 reaches only the first threshold of 100, so item 0 is the one level that can be claimed
    // on any track.
    DB::Fund()->UpdatePass(kEvent, kPass, 150);
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    PassRewardItem* first = w->m_PassRewardItems[0];
    EXPECT_FLOAT_EQ(first->m_PaidItem00->m_Fade->alpha(), 0.35f);
    EXPECT_FALSE(first->m_PaidItem00->m_Button->interactable());
    EXPECT_FALSE(first->m_PaidItem00->m_Taken->activeSelf());
    // Three rewards: only two shown.
    EXPECT_TRUE(first->m_PaidItem01->m_Element->activeSelf());
    // The free element of the same level is reached and claimable; claim-all holds for it.
    EXPECT_FLOAT_EQ(first->m_NormalItem->m_Fade->alpha(), 1.0f);
    EXPECT_TRUE(first->m_NormalItem->m_Button->interactable());
    EXPECT_TRUE(w->m_BtnGetAllReward->interactable());
    // Marks the first free reward, 7101, as taken. The experience still reaches level 1 on the
    // paid tracks, but with none of them bought nothing is left to claim, so the claim-all button
    // goes off.
    DB::Fund()->UpdateFund(kEvent, kFree, true, {kFree * 10 + 1});
    UIManager::OnRefresh(ERefresh::eER_UpdateFund, nullptr);
    EXPECT_TRUE(first->m_NormalItem->m_Taken->activeSelf());
    EXPECT_FALSE(w->m_BtnGetAllReward->interactable()) << "the paid tracks are not bought";
    // Bought: level 1 of the shown track claims on its own.
    DB::Fund()->UpdateFund(kEvent, kPaid1, true, {});
    UIManager::OnRefresh(ERefresh::eER_UpdateFund, nullptr);
    EXPECT_FLOAT_EQ(first->m_PaidItem00->m_Fade->alpha(), 1.0f);
    EXPECT_TRUE(first->m_PaidItem00->m_Button->interactable());
    EXPECT_TRUE(w->m_BtnGetAllReward->interactable());
    // The single claim names the event and the reward row, 7111. Claim-all names the event and the
    // pass, 71, and leaves the choice of rewards to the other side.
    first->m_PaidItem00->OnClick();
    w->GetAllReward();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIGetFundReward,6001,7111", "UIGetPassFundReward,6001,71"}));
}

// Up goes from index 0 straight to 2, so the middle track 712 is passed over, and Down returns
// from the last to the first. The VIP and VVIP marks and the two arrows swap with the shown end.
TEST_F(PassTest, ThreeTracksJumpFromTheFirstToTheLast) {
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_VIP->activeSelf());
    EXPECT_FALSE(w->m_VVIP->activeSelf());
    EXPECT_TRUE(w->m_BtnUp->activeSelf());
    EXPECT_FALSE(w->m_BtnDown->activeSelf());
    w->Up();
    EXPECT_EQ(w->m_Index, 2);
    // The index alone would not prove the switch; the rows behind the page must also be those of
    // the new track.
    EXPECT_EQ(w->m_PaidFundQueryRows.front()->m_GroupId, kPaid3);
    EXPECT_FALSE(w->m_VIP->activeSelf());
    EXPECT_TRUE(w->m_VVIP->activeSelf());
    EXPECT_TRUE(w->m_BtnDown->activeSelf());
    w->Down();
    EXPECT_EQ(w->m_PaidFundQueryRows.front()->m_GroupId, kPaid1);
}

// Reads each cell as its button text plus on or off, so one string covers both the state and
// whether a tap is accepted. The five cells cover a go-to that is barred, one that works, a claim,
// a claimed cell and a hidden one.
TEST_F(PassTest, TheMissionButtonFollowsTheLastIncompleteRowAndATapGoesThenClaims) {
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    ASSERT_GE(w->m_PassMissionItems.size(), 5u);
    auto state = [&](size_t i) {
        PassMissionItem* m = w->m_PassMissionItems[i];
        // Checked first because a hidden cell's button text says nothing about its mission.
        if (!m->m_Cell->activeSelf()) return std::string("hidden");
        return m->m_ButtonText->text() + (m->m_Button->interactable() ? " on" : " off");
    };
    EXPECT_EQ(state(0), "前往 off") << "condition 8 may not go";
    EXPECT_EQ(state(1), "前往 on") << "13 then 9: the last incomplete row decides";
    EXPECT_EQ(state(2), "領取 on");
    EXPECT_EQ(state(3), "已領取 off");
    EXPECT_EQ(state(4), "hidden") << "its first row has no reward";
    EXPECT_TRUE(w->m_BtnGetAllMission->interactable());
    // Drops whatever opening the pass asked for, so the check after the tap sees only the tap's
    // own requests.
    Requests();
    ASSERT_TRUE(Until([&] { return w->IsOpened(); }));
    // The cell holds rows 802 and 803, both incomplete. The tap runs the go-to and still sends a
    // claim, and the claim names the first row of the pair, 802.
    w->m_PassMissionItems[1]->OnButtonClick();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRewardBookmark,6001,802"});
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_pass); })) << "a go-to closes the pass";
}

// --- lucky tree ---

TEST(LuckyTreePrice, PurchasesPastTheListCostItsLastEntry) {
    // The price is looked up by the number of purchases already made, starting at 0, and held at
    // the last entry. With 10, 20 and 50, the fourth and fifth purchases cost 50 as well, so a
    // count past the list must not index beyond it.
    LuckyTreeQueryData tree;
    tree.m_Price = {10, 20, 50};
    const int32_t expected[] = {10, 20, 50, 50, 50};
    for (int32_t bought = 0; bought < 5; ++bought) EXPECT_EQ(WindowLuckyTree::GetPrice(tree, bought), expected[bought]) << bought;
    using T = ELuckyTreeType;
    // With both flags set the tree's type picks the text: refresh, end or get. With neither set
    // the answer is "not open", even for a cycling tree, so the type counts only once a tree is
    // open.
    EXPECT_EQ(WindowLuckyTree::GetBuyBtnText(T::eLT_Cycle, true, true), ETextIndex::eTI_11703_Refresh);
    EXPECT_EQ(WindowLuckyTree::GetBuyBtnText(T::eLT_End, true, true), ETextIndex::eTI_11704_End);
    EXPECT_EQ(WindowLuckyTree::GetBuyBtnText(T::eLT_None, true, true), ETextIndex::eTI_11702_Get);
    EXPECT_EQ(WindowLuckyTree::GetBuyBtnText(T::eLT_Cycle, false, false), ETextIndex::eTI_11701_NotOpen);
}

// Three trees in one group, one of each type, whose states 1, 2 and 3 say how far the event must
// have come before they open. Each has three prizes on the board and a price list of the same
// length, so the last price belongs to the last prize.
class LuckyTreeTest : public WelfareTest {
protected:
    static constexpr int32_t kGroup = 91;
    void SetUp() override {
        WelfareTest::SetUp();
        auto tree = [&](int32_t id, int32_t state, ELuckyTreeType type, uint32_t gacha, int32_t gift) {
            auto t = std::make_shared<LuckyTreeQueryData>();
            t->m_Id = id;
            t->m_GroupId = kGroup;
            t->m_State = state;
            t->m_Name = "樹" + std::to_string(id);
            t->m_Type = type;
            t->m_Currency = 1;
            t->m_Price = {10, 20, 50};
            t->m_RewardGachaID = static_cast<int32_t>(gacha);
            t->m_GiftGold = gift;
            DB::Welfare()->AddLuckyTreeQueryData(t);
            for (uint32_t k = 1; k <= 3; ++k) {
                // Entry k drops k pieces, so a test can tell from the amount alone which prize a
                // window shows: prize 2 shows "2".
                GachaInfoData e;
                e.m_GachaID = gacha;
                e.m_GroupID = 1;
                e.m_Index = k;
                e.m_GoodsID = 301;
                e.m_DropAmount = k;
                Mall().AddGachaData(gacha, 1, e);
            }
            // An entry with index 13 lies beyond the twelve places of the board. It must not add
            // to the total, or a tree with all three prizes won would never count as complete.
            GachaInfoData hidden;
            hidden.m_Index = 13;
            hidden.m_GoodsID = 301;
            Mall().AddGachaData(gacha, 1, hidden);
        };
        // Only the first tree gives gift gold; its factor of 10 is multiplied by the current
        // price. The others have 0, which hides the gift line.
        tree(1, 1, ELuckyTreeType::eLT_Cycle, 9101, 10);
        tree(2, 2, ELuckyTreeType::eLT_End, 9102, 0);
        tree(3, 3, ELuckyTreeType::eLT_None, 9103, 0);
        // Enough gold for any price on the list, so a purchase reaches the confirmation unless a
        // test lowers it.
        Player().Currency[1] = 1000;
        m_Event = Event(kEvent, ERecommendActivityType::eRAT_LuckyTree, kGroup);
    }
    WindowLuckyTree* Open() {
        auto event = m_Event;
        return OpenWindow<WindowLuckyTree>(EUI::window_luckytree, [event](WindowLuckyTree* w) {
            w->m_Data = event;
            w->Init();
        });
    }
    void Click(WindowLuckyTree* w) {
        // Tests click several times within a few frames; without this reset the later clicks would
        // fall into the cool-down.
        w->m_BtnTime = -100;  // past the button's cool-down
        w->BuyLuckyTree();
    }
    std::shared_ptr<RecommendActivityQueryData> m_Event;
};

// The price follows the number of prizes won, not a separate counter: with 0, 1 and 2 won it reads
// 10, 20 and 50. Each pass checks the price first and then adds a prize.
TEST_F(LuckyTreeTest, PricesFollowThePrizesWonAndEntriesAbove12StayOff) {
    WindowLuckyTree* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_TotalTimes, 3) << "entry 13 is not on the board";
    EXPECT_FALSE(w->m_Rewards[3]->m_Cell->activeSelf());
    const char* prices[] = {"10", "20", "50"};
    for (int32_t won = 0; won < 3; ++won) {
        EXPECT_EQ(w->m_Price->text(), prices[won]);
        DB::Welfare()->AddLuckyTreeGetReward(kEvent, 1, won + 1);
        w->SetData();
    }
    // All three prizes are won by now, so the price is held at the last entry and the gift is 10 *
    // 50 = 500.
    EXPECT_EQ(w->m_GiftGold->text(), "額外贈送500金幣") << "10 times the price 50";
}

// A complete tree reacts by type: the cycling one asks for a reset, the ended one and the plain
// one only answer with a toast. All three are opened and completed first, so neither the event
// state nor the price gets in the way.
TEST_F(LuckyTreeTest, EachCompleteTreeAnswersItsOwnWay) {
    // Four prizes are recorded per tree although the board counts three, so a tree must also pass
    // as complete when its record is longer than the board.
    for (int32_t tree : {1, 2, 3})
        for (int32_t k = 1; k <= 4; ++k) DB::Welfare()->AddLuckyTreeGetReward(kEvent, tree, k);
    // Opens all three trees; without it the trees with states 2 and 3 would answer as not open
    // yet.
    DB::Welfare()->UpdateLuckyTreeState(kEvent, kGroup, 3);
    WindowLuckyTree* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_NowPage, 2) << "every tree complete: the last stays chosen";
    // Back to the first tree by hand. SetData must follow, since changing the page number alone
    // redraws nothing.
    w->m_NowPage = 0;
    w->SetData();
    EXPECT_EQ(w->m_BuyText->text(), "重置");
    EXPECT_FALSE(w->m_PriceGroup->activeSelf());
    // A reset costs nothing, so the request goes out at once, with no confirmation box and with
    // the price group hidden.
    Click(w);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UICycleResetLuckyTree,6001,1"});
    // Plays the server's answer: the prizes won on tree 1 are dropped from the store, then the
    // refresh redraws the board and shows the reset toast.
    DB::Welfare()->RemoveLuckyTree(kEvent, 1);
    UIManager::OnRefresh(ERefresh::eER_UpdateLuckyTree, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(w->m_Rewards[k]->m_IsGet) << k;
    EXPECT_EQ(Toasts(), std::vector<std::string>{"幸運樹已重置"});
    w->NextPage();
    EXPECT_EQ(w->m_BuyText->text(), "已結束");
    // The ended tree and then the plain one are clicked. Neither may send anything, and their
    // toasts must appear in this order behind the reset toast.
    Click(w);
    w->NextPage();
    Click(w);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"幸運樹已重置", "獎勵已全部領取", "已完成"})) << "the first still shows";
}

// Covers the two checks before a purchase: the tree must be open, and the player must confirm.
// Without a stored state only the first tree is open, so the second, with state 2, refuses the
// click.
TEST_F(LuckyTreeTest, ATreeAboveTheEventStateRefusesEveryClickAndAPurchaseAsksFirst) {
    WindowLuckyTree* w = Open();
    ASSERT_TRUE(w);
    w->NextPage();
    EXPECT_EQ(w->m_BuyText->text(), "尚未開放");
    Click(w);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"請先完成上一棵幸運樹"});
    w->PrePage();
    // Back on the open tree the same click gets as far as the confirmation, which names the
    // current price of 10. The request is sent only after the yes.
    Click(w);
    EXPECT_EQ(BoxText(), "確定花費10金幣搖一次幸運樹嗎？");
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyLuckyTree,6001,1"});
    // A result with prize 0: the performance runs, then state 2 with no reward window.
    UIManager::OnRefresh(ERefresh::eER_PerformLuckyTree, nullptr);
    EXPECT_EQ(w->m_State, ELuckyTreeState::eLTP_Perform);
    // Longer than the performance's timer, so the state moves on by itself, without the skip
    // control. As no result was stored, there is no prize to show.
    m_Rt->Seconds(1.6);
    EXPECT_EQ(w->m_State, ELuckyTreeState::eLTP_Detail);
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_luckytree_reward));
}

// Trees 1 and 2 are complete and tree 3 is untouched, so the window opens on page index 2. The
// page is found from the prizes won, not from the event state, which is 3 in the test above as
// well.
TEST_F(LuckyTreeTest, OpeningShowsTheFirstTreeNotCompleteAndAShortPurchaseToastsTheCurrency) {
    for (int32_t tree : {1, 2})
        for (int32_t k = 1; k <= 4; ++k) DB::Welfare()->AddLuckyTreeGetReward(kEvent, tree, k);
    DB::Welfare()->UpdateLuckyTreeState(kEvent, kGroup, 3);
    // One short of the price. The purchase must stop at the toast, before the confirmation, so
    // both the reward window and the box stay closed.
    Player().Currency[1] = 9;  // the first prize costs 10 gold
    WindowLuckyTree* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_NowPage, 2) << "trees 1 and 2 are complete";
    EXPECT_EQ(w->m_TreeName->text(), "樹3");
    EXPECT_FALSE(w->m_GiftGold->gameObject()->activeSelf()) << "no gift gold on this tree";
    Click(w);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"金幣不足"});
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_luckytree_reward), nullptr);
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check), nullptr);
    // The rule window shows the shown tree's rule.
    w->m_NowTree->m_Rule = "每次隨機獲得一項獎勵。";
    w->OnRuleClick();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_luckytree_rule); }));
    auto* rule = dynamic_cast<WindowLuckyTreeRule*>(UIManager::GetWindowUI(EUI::window_luckytree_rule));
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->m_Text->text(), "每次隨機獲得一項獎勵。");
}

// Follows a win through the three states: performance, detail and back to info. The skip control
// ends the performance early, so the test also guards against the timer ending it a second time.
TEST_F(LuckyTreeTest, APrizeWonOpensItsRewardWindowWhoseCloseReturnsTheTreeToItsInfoState) {
    WindowLuckyTree* w = Open();
    ASSERT_TRUE(w);
    // The server's answer: prize 2 of tree 1, marked won on the board.
    ASSERT_TRUE(DB::Welfare()->SetLuckyTreeResult(kEvent, 1, 2));
    DB::Welfare()->AddLuckyTreeGetReward(kEvent, 1, 2);
    UIManager::OnRefresh(ERefresh::eER_PerformLuckyTree, nullptr);
    EXPECT_EQ(w->m_State, ELuckyTreeState::eLTP_Perform);
    EXPECT_FALSE(w->m_Rewards[1]->m_IsGet) << "the board waits for the performance's end";
    w->PerformanceEnd();  // the skip control
    EXPECT_EQ(w->m_State, ELuckyTreeState::eLTP_Detail);
    EXPECT_TRUE(w->m_Rewards[1]->m_IsGet);
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_luckytree_reward); }));
    auto* reward = dynamic_cast<WindowLuckyTreeReward*>(UIManager::GetWindowUI(EUI::window_luckytree_reward));
    ASSERT_TRUE(reward && reward->m_Item);
    // Index and amount both point at entry 2: its drop amount equals its index. The name comes
    // from the item table, by the goods id 301.
    EXPECT_EQ(reward->m_Item->m_Index, 2u);
    EXPECT_EQ(reward->m_Amount->text(), "2");
    EXPECT_EQ(reward->m_Name->text(), "初級經驗書");
    // The timer's run was cancelled by the skip: no second reward window later.
    m_Rt->Seconds(2);
    EXPECT_EQ(w->m_State, ELuckyTreeState::eLTP_Detail);
    // Closing through the reward window's own button is what brings the tree back: its state
    // returns to info, the idle picture is shown and the skip control goes away.
    reward->OnOK();
    EXPECT_EQ(w->m_State, ELuckyTreeState::eLTP_Info);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_luckytree_reward); }));
    EXPECT_TRUE(w->m_Idle->activeSelf());
    EXPECT_FALSE(w->m_Skip->activeSelf());
}

// --- online-time rewards ---

class OnlineTest : public WelfareTest {
protected:
    static constexpr int32_t kGroup = 31;
    void SetUp() override {
        WelfareTest::SetUp();
        int32_t id = 3100;
        for (int32_t minutes : {60, 10, 30}) {
            auto r = std::make_shared<OnlineRewardQueryData>();
            r->m_ID = ++id;
            r->m_Group = kGroup;
            r->m_OnlineTime = minutes;
            r->m_ItemID = 301;
            r->m_ItemAmount = 1;
            DB::Welfare()->AddOnlineRewardQueryData(r);
        }
        m_Event = Event(kEvent, ERecommendActivityType::eRAT_OnlineReward, kGroup);
    }
    OnlineRewardUI* Open() {
        auto event = m_Event;
        return OpenScreen<OnlineRewardUI>(EUI::ui_online_reward, [event](OnlineRewardUI* ui) { ui->m_Data = event; });
    }
    // Reads the time left from the countdown manager rather than from the screen, so it also works
    // after the screen has closed. -1 means there is no such countdown, which real time left
    // cannot be.
    static double Remaining() {
        auto* t = CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_OnlineReward);
        return t ? t->RemainTime() : -1;
    }
    std::shared_ptr<RecommendActivityQueryData> m_Event;
};

// With no time recorded, the target is the ten-minute row, 3102, at 10 * 60 = 600 seconds. The
// countdown is then run to its end in two steps, 1 and 599 seconds, with the screen closed in
// between.
TEST_F(OnlineTest, TheFirstRowCountsDownAndTheCountdownSettlesAfterTheScreenClosed) {
    OnlineRewardUI* ui = Open();
    ASSERT_TRUE(ui);
    ASSERT_EQ(ui->m_OnlineRewardQueryDatas.size(), 3u);
    EXPECT_EQ(ui->m_OnlineRewardQueryDatas[0]->m_OnlineTime, 10) << "rows sorted by minutes";
    EXPECT_EQ(ui->m_CountDownID, 3102);
    EXPECT_DOUBLE_EQ(Remaining(), 600);
    auto* cell = ui->m_List->Find<OnlineRewardItem>([](OnlineRewardItem* c) { return c && c->m_Data && c->m_Data->ID() == 3102; });
    ASSERT_TRUE(cell);
    // Before the first tick the cell shows the full time left, never a run-out 00:00:00.
    EXPECT_EQ(cell->m_Time->text(), "00:10:00");
    CountdownManager::CountDown(1);
    EXPECT_EQ(cell->m_Time->text(), "00:09:59");
    EXPECT_TRUE(cell->m_TimeGroup->activeSelf());
    auto* other = ui->m_List->Find<OnlineRewardItem>([](OnlineRewardItem* c) { return c && c->m_Data && c->m_Data->ID() == 3103; });
    ASSERT_TRUE(other);
    // Only the target row shows a time. Row 3103 is neither counting nor unlocked, so it has no
    // claim control either.
    EXPECT_FALSE(other->m_TimeGroup->activeSelf());
    EXPECT_FALSE(other->m_Claim->activeSelf());
    ui->BackBtnClick();
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_online_reward); }));
    // Drops earlier requests, so that the one seen below can only come from the countdown reaching
    // its end.
    Requests();
    // The remaining 599 seconds run with no screen open. The manager must still send the settle
    // request, and the callback must not depend on the closed screen or its cells.
    CountdownManager::CountDown(599);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISettleOnlineTime"});
    EXPECT_LT(Remaining(), 0) << "the countdown was removed";
}

// With 45 minutes online the 10 and 30 minute rows are behind, so the target is 3101 and the time
// left is (60 - 45) * 60 = 900 seconds. At 75 minutes no row lies ahead, and the target id becomes
// 0.
TEST_F(OnlineTest, TheTargetIsTheRowAfterTheTimeReachedAndNoneBeyondTheLast) {
    // A reference into the store, not a copy: the later change to 75 minutes goes through it and
    // needs only a refresh to reach the screen.
    RecommendWelfareData& record = DB::Welfare()->GetOrNewWelfareData(kEvent);
    record.m_OnlineTime = 45 * 60;
    for (int32_t id : {3102, 3103}) {
        OnlineRewardData d;
        d.m_RecommendID = kEvent;
        d.m_OnlineRewardID = id;
        d.m_IsUnlock = true;
        DB::Welfare()->AddOnlineRewardData(kEvent, id, d);
    }
    OnlineRewardUI* ui = Open();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_CountDownID, 3101);
    EXPECT_DOUBLE_EQ(Remaining(), 900);
    auto* unlocked = ui->m_List->Find<OnlineRewardItem>([](OnlineRewardItem* c) { return c && c->m_Data && c->m_Data->ID() == 3102; });
    ASSERT_TRUE(unlocked);
    EXPECT_TRUE(unlocked->m_Claim->activeSelf());
    unlocked->OnClick();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGetOnlineReward,6001,3102"});
    record.m_OnlineTime = 75 * 60;
    UIManager::OnRefresh(ERefresh::eER_UpdateWelfare, nullptr);
    EXPECT_EQ(ui->m_CountDownID, 0);
    // Hours are not wrapped into days: 360000 seconds are 100 hours, so the text grows to three
    // digits.
    EXPECT_EQ(OnlineRewardItem::TimeText(360000), "100:00:00");
}

// Plays a whole cycle: the countdown ends, the server settles, the first row unlocks, and the
// countdown starts again for the next row. After that the claim is tried on a locked, an unlocked
// and a taken row.
TEST_F(OnlineTest, TheSettledTimeMovesTheCountdownToTheNextRowAndOnlyAnUntakenUnlockedRowClaims) {
    OnlineRewardUI* ui = Open();
    ASSERT_TRUE(ui);
    // Finds a cell by its row's id each time it is needed, since a refresh may rearrange which
    // cell shows which row.
    auto cell = [ui](int32_t id) {
        return ui->m_List->Find<OnlineRewardItem>([id](OnlineRewardItem* c) { return c && c->m_Data && c->m_Data->ID() == id; });
    };
    ASSERT_TRUE(cell(3103));
    EXPECT_FALSE(cell(3103)->m_Time->gameObject()->activeSelf());
    CountdownManager::CountDown(600);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISettleOnlineTime"});
    // The answer: ten minutes online and the first row unlocked (codes 140 and 133).
    DB::Welfare()->GetOrNewWelfareData(kEvent).m_OnlineTime = 600;
    OnlineRewardData d;
    d.m_RecommendID = kEvent;
    d.m_OnlineRewardID = 3102;
    d.m_IsUnlock = true;
    DB::Welfare()->AddOnlineRewardData(kEvent, 3102, d);
    UIManager::OnRefresh(ERefresh::eER_UpdateWelfare, nullptr);
    UIManager::OnRefresh(ERefresh::eER_UpdateOnlineReward, nullptr);
    EXPECT_EQ(ui->m_CountDownID, 3103);
    // The next row needs 30 minutes and 10 have passed, so 1800 - 600 = 1200 seconds are left. One
    // tick later the cell shows 00:19:59.
    EXPECT_DOUBLE_EQ(Remaining(), 1200);
    CountdownManager::CountDown(1);
    ASSERT_TRUE(cell(3103) && cell(3102));
    EXPECT_TRUE(cell(3103)->m_TimeGroup->activeSelf());
    EXPECT_TRUE(cell(3103)->m_Time->gameObject()->activeSelf()) << "a cell that showed no time shows its own";
    EXPECT_EQ(cell(3103)->m_Time->text(), "00:19:59");
    EXPECT_FALSE(cell(3102)->m_TimeGroup->activeSelf());
    EXPECT_TRUE(cell(3102)->m_Claim->activeSelf());
    EXPECT_FALSE(cell(3102)->m_Taken->activeSelf());
    EXPECT_FALSE(cell(3102)->m_TakenMask->activeSelf());
    // The countdown's target is still locked, so a tap on it must send nothing even though its
    // cell is the active one.
    cell(3103)->OnClick();
    EXPECT_TRUE(Requests().empty()) << "a locked row claims nothing";
    cell(3102)->OnClick();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGetOnlineReward,6001,3102"});
    // The same row again, now taken but still unlocked. The taken flag must win over the unlock
    // flag, or a second claim could be sent.
    d.m_HasGet = true;
    DB::Welfare()->AddOnlineRewardData(kEvent, 3102, d);
    UIManager::OnRefresh(ERefresh::eER_UpdateOnlineReward, nullptr);
    EXPECT_TRUE(cell(3102)->m_Taken->activeSelf());
    EXPECT_TRUE(cell(3102)->m_TakenMask->activeSelf());
    EXPECT_FALSE(cell(3102)->m_Claim->activeSelf());
    cell(3102)->OnClick();
    EXPECT_TRUE(Requests().empty()) << "a taken row claims nothing";
}

// --- daily draw, exchange, code entry ---

TEST(DailyDrawDay, TheDayIsTheCeilingOfTheDaysSince0500OfTheBeginDate) {
    // The offset is global to the process, so it is saved here and restored at the end. The checks
    // in between only record failures and do not leave the test early, so the restore is reached.
    const int saved = engine::LocalTime::UtcOffsetSeconds();
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
    // ToEpochSeconds reads the fields as UTC; taking off eight hours turns them into local time at
    // the offset set above.
    const int64_t begin = engine::DateTime{2027, 3, 10, 10, 0, 0}.ToEpochSeconds() - 8 * 3600;  // 10:00 local on day D
    auto at = [](int day, int h, int m) { return engine::DateTime{2027, 3, day, h, m, 0}.ToEpochSeconds() - 8 * 3600; };
    // Days count from 05:00 on the begin date, not from the 10:00 begin. At 05:30 the next day
    // 24.5 hours have passed, about 1.02 days, which rounds up to 2. At 05:00 sharp it is exactly
    // 1, so the day changes just after the hour, not on it.
    EXPECT_EQ(WindowDailyDraw::GetDay(begin, at(11, 5, 30)), 2);
    EXPECT_EQ(WindowDailyDraw::GetDay(begin, at(11, 5, 0)), 1);
    EXPECT_EQ(WindowDailyDraw::GetDay(begin, at(10, 10, 0)), 1);
    // At 05:00 on the begin date nothing has passed, so the day is 0, and an hour earlier it must
    // not be above 0. No draw row belongs to such a day.
    EXPECT_EQ(WindowDailyDraw::GetDay(begin, at(10, 5, 0)), 0);
    EXPECT_LE(WindowDailyDraw::GetDay(begin, at(10, 4, 0)), 0);
    engine::LocalTime::SetUtcOffsetSeconds(saved);
}

class DrawTest : public WelfareTest {};

// The row allows two draws and the record says both are used. The window shows this on opening,
// and a tap on a dye repeats it as a toast, so neither the confirmation box nor a request follows.
TEST_F(DrawTest, DrawsUsedUpAnswerWithTheToastWithoutAsking) {
    auto row = std::make_shared<DailyDrawQueryData>();
    row->m_ID = 1;
    row->m_Group = 41;
    row->m_Day = 1;
    row->m_GachaID = 9201;
    row->m_DrawTimes = 2;
    DB::Welfare()->AddDailyDrawQueryData(row);
    DailyDrawData used;
    used.m_DrawTimes = 2;
    DB::Welfare()->AddDailyDrawData(kEvent, 41, used);
    auto event = Event(kEvent, ERecommendActivityType::eRAT_DailyDraw, 41);
    // An hour before the fixture's clock, which makes today the first day and selects the row with
    // day 1.
    event->m_BeginTime = kNow - 3600;
    auto* w = OpenWindow<WindowDailyDraw>(EUI::window_daily_draw, [event](WindowDailyDraw* d) {
        d->m_Data = event;
        d->Init();
    });
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->m_DailyDrawQueryData) << "day 1";
    EXPECT_EQ(w->m_Left->text(), "今日次數已用完");
    w->GetDailyDraw(0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"今日次數已用完"});
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
}

// Row 51 costs ten of currency 2 and ten of item 301. The shown amount for currency 2 adds slots 2
// and 3, 4 + 8 = 12, while slot 2 alone holds only 4 of the 10 needed. The button is off, and
// calling the exchange directly still ends in the toast.
TEST_F(DrawTest, TheExchangeCheckReadsOnlyTheCostsOwnSlot) {
    auto row = std::make_shared<ExchangeQueryData>();
    row->m_ID = 51;
    row->m_Group = 42;
    row->m_RequireItems = {{2, 10}, {301, 10}};
    row->m_ExchangeItem = {301, 1};
    row->m_LimitTimes = 5;
    DB::Welfare()->AddExchangeQueryData(row);
    DB::ExchangeActivity()->UpdateExchangeActivity(kEvent, 51, 5, 0);
    Player().Currency[2] = 4;
    Player().Currency[3] = 8;
    auto event = Event(kEvent, ERecommendActivityType::eRAT_ExchangeActivity, 42);
    auto* ui = OpenScreen<ExchangeActivityUI>(EUI::ui_exchange_activity, [event](ExchangeActivityUI* s) { s->m_Data = event; });
    ASSERT_TRUE(ui);
    auto* cell = static_cast<ExchangeActivityItem*>(ui->m_List->liveCell(0));
    ASSERT_TRUE(cell && cell->m_Exchange);
    EXPECT_EQ(cell->m_Costs[0]->m_Amount->text(), "12/10");
    // An amount below the cost is coloured; the first cost, shown as 12 of 10, is not.
    EXPECT_EQ(cell->m_Costs[1]->m_Amount->text(), "<color=#F33>0</color>/10");
    // Two costs fill two of the cost places, so the third is hidden, and a plus sign stands only
    // between the two.
    EXPECT_FALSE(cell->m_Costs[2]->m_Cell->activeSelf());
    EXPECT_TRUE(cell->m_Plus[0]->activeSelf());
    EXPECT_FALSE(cell->m_Plus[1]->activeSelf());
    EXPECT_EQ(cell->m_ProgressText->text(), "5/5");
    EXPECT_FALSE(cell->m_Button->interactable());
    cell->OnExchange();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"兌換材料不足"});
    EXPECT_TRUE(Requests().empty());
}

// Checks a long list for order and for reuse of cells. The expected order is taken from the
// screen's own rows, then compared with what the cells show while the list is walked from end to
// end.
TEST_F(DrawTest, AThousandExchangesShowInTheGroupsOrderWithCellsOnlyForTheRowsOnScreen) {
    for (int32_t i = 0; i < 1000; ++i) {
        auto row = std::make_shared<ExchangeQueryData>();
        // 7919 shares no factor with 1000, so the ids from 5000 to 5999 each come up exactly once,
        // but scattered: 5000, 5919, 5838 and so on. A repeated id would make the count below fall
        // short of 1000.
        row->m_ID = 5000 + (i * 7919) % 1000;  // not in id order
        row->m_Group = 42;
        row->m_Title = "兌換" + std::to_string(row->m_ID);
        row->m_RequireItems = {{301, 1}};
        row->m_ExchangeItem = {301, 1};
        DB::Welfare()->AddExchangeQueryData(row);
    }
    auto event = Event(kEvent, ERecommendActivityType::eRAT_ExchangeActivity, 42);
    auto* ui = OpenScreen<ExchangeActivityUI>(EUI::ui_exchange_activity, [event](ExchangeActivityUI* s) { s->m_Data = event; });
    ASSERT_TRUE(ui);
    // The rows in the order the store keeps the group.
    std::vector<int32_t> expected;
    for (const auto& r : ui->m_ExchangeActivityQueryRows) expected.push_back(r->ID());
    ASSERT_EQ(expected.size(), 1000u);
    const auto shown = listwalk::Rows<std::string>(ui->m_List.get(), 1000, [](int, ScrollViewCell* c) {
        auto* row = dynamic_cast<ExchangeActivityItem*>(c);
        // An inactive or foreign cell yields "?", which can match no title, so a gap in the list
        // fails at its own index.
        return row && row->m_Row->activeSelf() ? row->m_Title->text() : std::string("?");
    });
    ASSERT_EQ(shown.size(), 1000u);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], "兌換" + std::to_string(expected[i])) << i;
    // The list may build at most five cells for a thousand rows. The count is read after the whole
    // walk, so cells made while scrolling are included.
    EXPECT_LE(ui->m_List->cellsMade(), 5);
}

// A typed code must not end up in the log, so only its length is written: the text below has 14
// bytes and appears as that number alone. The first call goes to the request directly, the later
// ones through the window.
TEST_F(DrawTest, TheCodeWindowLogsOnlyTheCodesLength) {
    SendData::SystemExchange("SECRET-CODE-42");
    EXPECT_TRUE(m_Log->Contains("SystemExchange: a code of 14 bytes"));
    EXPECT_FALSE(m_Log->Contains("SECRET-CODE-42"));
    auto* w = OpenWindow<WindowExchange>(EUI::window_exchange, [](WindowExchange* x) { x->Init(); });
    ASSERT_TRUE(w);
    // The close is tested below, so the window has to be fully open before OK is pressed.
    ASSERT_TRUE(Until([&] { return w->IsOpened(); }));
    w->SendExchange();
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_exchange); })) << "OK with no input closes";
    EXPECT_FALSE(m_Log->Contains("a code of 0 bytes")) << "and asks nothing";
    // A code typed: handed to the exchange request, then closed the same way.
    w = OpenWindow<WindowExchange>(EUI::window_exchange, [](WindowExchange* x) { x->Init(); });
    ASSERT_TRUE(w && w->m_Input);
    ASSERT_TRUE(Until([&] { return w->IsOpened(); }));
    w->m_Input->SetText("ABCD");
    w->SendExchange();
    EXPECT_TRUE(m_Log->Contains("SystemExchange: a code of 4 bytes"));
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_exchange); }));
}

// --- bingo card ---

class BingoTest : public WelfareTest {
protected:
    void SetUp() override {
        WelfareTest::SetUp();
        m_Event = Event(kEvent, ERecommendActivityType::eRAT_SquareupActivity, 5);
    }
    static void Progress(int32_t row, int32_t times, bool complete, bool taken) {
        // Creates the record on first use and then changes it in place, so a test can call this
        // again for the same row. It must run before the screen opens, or be followed by a
        // refresh.
        ActivityData* d = DB::Activity()->GetActivityData(kEvent, row);
        if (!d) {
            DB::Activity()->AddActivityData(kEvent, row, std::make_shared<ActivityData>());
            d = DB::Activity()->GetActivityData(kEvent, row);
        }
        d->m_Num = times;
        d->m_CanGet = complete;
        d->m_Get = taken;
    }
    SquareupUI* Open() {
        auto event = m_Event;
        return OpenScreen<SquareupUI>(EUI::ui_squareup, [event](SquareupUI* ui) { ui->m_Data = event; });
    }
    std::shared_ptr<RecommendActivityQueryData> m_Event;
};

// The four records cover an unfinished mission, a finished one, a line that can be claimed and one
// already taken. The third line has no record at all and must read as not complete.
TEST_F(BingoTest, ACompletedMissionUncoversThePictureAndLinesClaimOnlyWhenComplete) {
    Progress(21, 1, false, false);
    Progress(25, 3, true, false);
    Progress(30, 0, true, false);
    Progress(31, 0, true, true);
    SquareupUI* ui = Open();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_GridMissions[0]->m_Cell->activeSelf());
    EXPECT_EQ(ui->m_GridMissions[0]->m_Text->text(), "主線關卡通關1/3次") << "text 10600 + type 3 with 1 and 3";
    EXPECT_FALSE(ui->m_GridMissions[4]->m_Cell->activeSelf()) << "the fifth mission is complete";
    SquareupLineMission* line1 = ui->m_LineMissions[0].get();
    EXPECT_FALSE(line1->m_NotComplete->activeSelf());
    EXPECT_FALSE(line1->m_Taken->activeSelf());
    EXPECT_TRUE(ui->m_LineMissions[1]->m_Taken->activeSelf());
    EXPECT_TRUE(ui->m_LineMissions[2]->m_NotComplete->activeSelf());
    line1->GetReward();
    ui->m_LineMissions[1]->GetReward();
    ui->m_LineMissions[2]->GetReward();
    ui->GetTotalReward();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGetSquareupReward,6001,30"}) << "only the claimable line";
    EXPECT_TRUE(ui->m_CardPanel->activeSelf()) << "the all-complete reward is a card";
    EXPECT_TRUE(ui->m_TotalLock->activeSelf());
}

// The go-to of a hard-stage mission has to check the feature lock before it opens the map. The
// hint is taken from the lock's own table row, so the test holds whatever the wording is.
TEST_F(BingoTest, ALockedHardStageShowsTheLockHintAndOpensNoMap) {
    // Closes the feature with unlock row 9. The last two flags are the reverse of those used below
    // to open every feature.
    DB::Char()->GetSystemLockData().Update(true, 9, true, false);
    SquareupUI* ui = Open();
    ASSERT_TRUE(ui);
    SquareupGrideMission* hard = ui->m_GridMissions[2].get();  // program 3: a hard-stage mission
    ASSERT_EQ(hard->m_Data->m_Type, ESquareupConditionType::eSCT_HardComplete);
    hard->ChangeState();
    EXPECT_FALSE(hard->m_Out->activeSelf());
    hard->GoMission();
    const SystemUnlockQueryRow* lock = QueryDB::SystemUnlcok()->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_DifficultStage, 0);
    ASSERT_TRUE(lock);
    EXPECT_EQ(Toasts(), std::vector<std::string>{Util::GetTextIndex(static_cast<ETextIndex>(lock->m_HintID))});
    // Gives a screen opened by mistake time to appear before its absence is checked.
    Frames(5);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_map));
}

// Cell numbers start at 0, so cell 1 is program 2. The map and the card screen are each reached
// from two condition types, so the target alone is not enough: the check also reads the map's mode
// or the card page.
TEST_F(BingoTest, EachMissionGoesToTheScreenOfItsConditionType) {
    // The go-to targets lie outside the shop screens, so their types have to be registered before
    // anything can open them.
    RegisterClientTypes();
    for (const auto& row : QueryDB::SystemUnlcok()->GetData()) DB::Char()->GetSystemLockData().Update(true, row.ID(), false, true);
    SquareupUI* ui = Open();
    ASSERT_TRUE(ui);
    // The sample grid: programs 1 to 9 of condition types 3, 4, 5, 6, 7, 8, 9, 3, 1.
    struct Case {
        size_t cell;
        EUI target;
        std::function<bool()> check;
    };
    const Case cases[] = {
        {1, EUI::ui_map, [] { return UIManager::GetUI<MapUI>(EUI::ui_map)->m_NowMode == EMenuUIMapMode::eMM_Normal; }},
        {3, EUI::ui_map, [] { return UIManager::GetUI<MapUI>(EUI::ui_map)->m_NowMode == EMenuUIMapMode::eMM_Hard; }},
        {4, EUI::ui_fans, nullptr},
        {5, EUI::ui_card, [] { return UIManager::GetUI<CardUI>(EUI::ui_card)->m_Page == 3; }},
        {6, EUI::ui_card, [] { return UIManager::GetUI<CardUI>(EUI::ui_card)->m_Page == 1; }},
        {8, EUI::ui_star, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ui->m_GridMissions[c.cell]->GoMission();
        ASSERT_TRUE(Until([&] { return UIManager::IsTopUI(c.target); }));
        if (c.check) {
            EXPECT_TRUE(c.check());
        }
        // Returns to the bingo screen instead of opening a new one, so the pointer taken before
        // the loop stays usable and each go-to starts from the same place.
        UIManager::BackToUI(EUI::ui_squareup);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_squareup); }));
    }
}

// The lock stops the go-to but not the claim that follows it: the request for 809 is sent although
// no map opens. The pass stays open, because it closes only when a go-to really leaves.
TEST_F(PassTest, ALockedGoToShowsTheHintAndTheClaimIsStillSent) {
    auto m = std::make_shared<BookmarkQueryData>();
    m->m_ID = 809;
    m->m_Group = kMissions;
    // Number 6 comes after the five numbers of the fixture, so its cell is at index 5. The hidden
    // cell of number 5 still takes up a place.
    m->m_Numbering = 6;
    m->m_Contents = "困難";
    m->m_Condition = EBookmarkCondition::eBC_HardStageFinish;
    m->m_Variable3 = 1;
    m->m_Reward = {{1, 301, 1}};
    DB::Welfare()->AddBookmarkQueryData(m);
    DB::Char()->GetSystemLockData().Update(true, 9, true, false);
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    ASSERT_GE(w->m_PassMissionItems.size(), 6u);
    PassMissionItem* hard = w->m_PassMissionItems[5];
    EXPECT_TRUE(hard->m_Button->interactable()) << "condition 3 may go";
    Requests();
    hard->OnButtonClick();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRewardBookmark,6001,809"});
    const SystemUnlockQueryRow* row = QueryDB::SystemUnlcok()->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_DifficultStage, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(Toasts(), std::vector<std::string>{Util::GetTextIndex(static_cast<ETextIndex>(row->m_HintID))});
    Frames(3);
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_pass)) << "the lock stopped the go-to before it closed the pass";
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_map));
}

// The dye index changes the question in the box, here the blue one for 3, but the request holds
// only the event and the group. The second half checks that the energy window takes its amount
// from the parameter table.
TEST_F(DrawTest, TheDyeChangesOnlyTheWordingAndTheEnergyWindowShowsItsAmount) {
    auto row = std::make_shared<DailyDrawQueryData>();
    row->m_ID = 1;
    row->m_Group = 41;
    row->m_Day = 1;
    row->m_GachaID = 9201;
    row->m_DrawTimes = 2;
    DB::Welfare()->AddDailyDrawQueryData(row);
    auto event = Event(kEvent, ERecommendActivityType::eRAT_DailyDraw, 41);
    event->m_BeginTime = kNow - 3600;
    auto* w = OpenWindow<WindowDailyDraw>(EUI::window_daily_draw, [event](WindowDailyDraw* d) {
        d->m_Data = event;
        d->Init();
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Left->text(), "今日剩餘2次");
    w->GetDailyDraw(3);
    EXPECT_EQ(BoxText(), "使用藍色染料許願嗎？");
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGetDailyDraw,6001,41"}) << "the request carries no dye";
    CloseBox();
    // Starts at 0 so that the window's text can be compared whether or not the table has the
    // parameter.
    int32_t amount = 0;
    const bool has = QueryDB::Param()->GetIntValue(EParamIndex::e802_DailyEnergyAmount, amount);
    auto* energy = OpenWindow<WindowDailyEnergy>(EUI::window_dailyenergy, [](WindowDailyEnergy* e) { e->Init(); });
    ASSERT_TRUE(energy);
    EXPECT_EQ(energy->m_Amount->text(), "x" + std::to_string(has ? amount : 0));
    // Counts the active backgrounds instead of naming one, since the test asks only that exactly
    // one is shown.
    int shown = 0;
    for (auto& bg : energy->m_Backgrounds) shown += bg && bg->activeSelf();
    EXPECT_EQ(shown, 1);
}

// --- season pass: its shop, buying a track, adding experience ---

TEST_F(PassTest, TheShopSortsItsGoodsAndEachCellShowsItsPriceSaleTagAndCover) {
    using GT = EShelvesGoodsType;
    auto goods = [](uint32_t id, uint32_t index, uint32_t price) {
        // Class value 3 matches the goods class of the fixture's pass, which brings these goods
        // into its shop. The store shares the object, so fields set after Add are still seen when
        // the window opens.
        auto g = Goods(id, GT::eEGT_NormalEvent, ECurrencyType::eCI_Coin13, price, EShelvesGoodsClass::eSHC_Pass, 3);
        g->m_nGoods_index = index;
        Add(g);
        return g;
    };
    auto limited = goods(901, 3, 50);  // bought up: sold-out cover, the limit tag over tip 3
    limited->m_nTipTextType = EShelvesGoodsTipType{3};
    limited->m_nLimitedVariable = 2;
    // Two purchases against a limit of two: sold out. The record and the limit are both needed for
    // the cover.
    Sold(901, 2);
    auto pastSale = goods(902, 1, 40);  // a sale price outside its window: shown, no discount
    pastSale->m_nOnSale_Price[0] = 30;
    pastSale->m_nOnSaleTimeBegin = kNow - 100;
    pastSale->m_nOnSaleTimeEnd = kNow - 1;
    pastSale->m_nTipTextType = EShelvesGoodsTipType{1};
    goods(903, 2, 10)->m_nSell = 0;  // not on sale: hidden
    auto timed = goods(904, 4, 70);  // inside its sell window: the limit line counts down
    timed->m_nSellTimeBegin = kNow - 10;
    timed->m_nSellTimeEnd = kNow + 3 * 3600;
    timed->m_nTipTextType = EShelvesGoodsTipType{4};
    timed->m_nLimitedVariable = 3;  // a limit but no purchase record: no cover
    auto sale = goods(905, 5, 60);  // a sale without bounds: the discount, no limit line
    sale->m_nOnSale_Price[0] = 20;
    Player().Currency[13] = 77;
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Coin->text(), "77");
    // Hidden goods keep their cell, so the five goods make five cells and the indexes below match
    // the sorted order.
    ASSERT_EQ(w->m_PassShopItems.size(), 5u);
    auto cell = [&](size_t i) { return w->m_PassShopItems[i]; };
    std::vector<uint32_t> order;
    for (size_t i = 0; i < 5; ++i) order.push_back(cell(i)->m_ShelvesInfoData->m_nGoods_id);
    EXPECT_EQ(order, (std::vector<uint32_t>{902, 903, 901, 904, 905}));
    // Joins the names of all active tags, so two tags showing at once give a string such as
    // "newlimit" and fail. A hidden tag group counts as "-", whatever its children say.
    auto tags = [](PassShopItem* c) {
        std::string t;
        for (auto [name, go] : {std::pair{"new", c->m_TagNew.get()}, {"recommend", c->m_TagRecommend.get()},
                                {"onsale", c->m_TagOnSale.get()}, {"limit", c->m_TagLimit.get()}})
            if (go && go->activeSelf()) t += name;
        return c->m_Tag->activeSelf() ? t : "-";
    };
    // 902
    EXPECT_TRUE(cell(0)->m_Cell->activeSelf());
    // The sale price of 30 is the one shown, not 40, although the sale ended a second before kNow.
    // The window's bounds decide only about the discount mark.
    EXPECT_EQ(cell(0)->m_Price->text(), "30");
    EXPECT_FALSE(cell(0)->m_Discount->activeSelf());
    EXPECT_EQ(tags(cell(0)), "new");
    EXPECT_FALSE(cell(0)->m_Cover->activeSelf());
    // 903
    EXPECT_FALSE(cell(1)->m_Cell->activeSelf());
    // 901
    EXPECT_EQ(tags(cell(2)), "limit");
    EXPECT_TRUE(cell(2)->m_Cover->activeSelf());
    EXPECT_TRUE(cell(2)->m_CoverSoldOut->activeSelf());
    EXPECT_FALSE(cell(2)->m_CoverVIP->activeSelf());
    EXPECT_EQ(cell(2)->m_Price->text(), "50");
    // 904
    EXPECT_TRUE(cell(3)->m_Limit->activeSelf());
    ASSERT_TRUE(cell(3)->m_LimitText) << "the limit line is the template's text \"limit\"";
    EXPECT_EQ(cell(3)->m_LimitText->text(),
              Util::GetTextIndex(ETextIndex::eTI_6007_LimitBuy) + Util::TimeCountDown(kNow + 3 * 3600, kNow));
    EXPECT_EQ(tags(cell(3)), "limit") << "a purchase limit shows the limit picture whatever the tip";
    EXPECT_FALSE(cell(3)->m_Cover->activeSelf()) << "no purchase record: never sold out";
    // 905
    EXPECT_TRUE(cell(4)->m_Discount->activeSelf());
    EXPECT_FALSE(cell(4)->m_Limit->activeSelf());
    // Both prices show here: 20 as the price to pay and the regular 60 struck through beside it.
    EXPECT_EQ(cell(4)->m_Price->text(), "20");
    EXPECT_EQ(cell(4)->m_DiscountPrice->text(), Util::StrikeThrough("60"));
    EXPECT_EQ(tags(cell(4)), "-");
    // A tap opens the buy window on the cell's goods.
    cell(4)->OnClick();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_itemmall); }));
    auto* buy = dynamic_cast<WindowItemmall*>(UIManager::GetWindowUI(EUI::window_itemmall));
    ASSERT_TRUE(buy);
    // Compares the pointers, so the buy window must hold the very goods object of the tapped cell,
    // not one that only looks the same.
    EXPECT_EQ(buy->m_Data, sale);
}

// The price is in paid gems, and the box comes before the balance check: both a sufficient and a
// short balance ask first, and only the yes separates a purchase from the gem offer.
TEST_F(PassTest, BuyingTheShownTrackAsksItsPriceThenBuysOrOffersGems) {
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_BtnBuy->interactable());
    EXPECT_EQ(w->m_BuyText->text(), "300");
    // Slots 2 and 3 together make 200 + 100 = 300, exactly the price. The purchase must go
    // through, so an equal balance counts as enough and the two slots are added.
    Player().Currency[2] = 200;
    Player().Currency[3] = 100;
    w->GetPass();
    EXPECT_EQ(BoxText(), "確定花費300付費鑽石購買高級通行證嗎？");
    EXPECT_TRUE(Requests().empty());
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,711,1,0"});
    // Takes away the old box, so the next lookup cannot find the earlier question in its place.
    CloseBox();
    // The last track, with gems short: the gem offer and nothing sent.
    w->Up();
    // Leaves 200 gems against a price of 300. The yes now sends nothing and leads to a second box,
    // which offers to go and buy gems.
    Player().Currency[3] = 0;
    w->GetPass();
    Box()->OnYesButton();
    Frames(1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(BoxText(), "鑽石不足，是否前往儲值？");
}

// Different refresh codes redraw different pages. After the experience rises to 200 the mission
// code updates only the mission page, so the reward page still says level 0 until the fund code
// arrives.
TEST_F(PassTest, MissionCodesRedrawOnlyTheMissionPageAndAddingExperienceOpensTheMallOnSubPage3) {
    RegisterWishTypes();  // the get-card window's template names its class
    m_Event->m_PreivewCard = 1001;
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(Until([&] { return w->IsOpened(); }));
    EXPECT_TRUE(w->m_Preview->activeSelf());
    DB::Fund()->UpdatePass(kEvent, kPass, 200);
    UIManager::OnRefresh(ERefresh::eER_UpdateBookmark, nullptr);
    EXPECT_EQ(w->m_MissionLv->text(), "通行證等級 2");
    EXPECT_EQ(w->m_RewardLv->text(), "通行證等級 0") << "131 leaves the reward page";
    UIManager::OnRefresh(ERefresh::eER_UpdateFund, nullptr);
    EXPECT_EQ(w->m_RewardLv->text(), "通行證等級 2");
    // The preview shows the event's card.
    w->PreviewCard();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getcard); }));
    // The preview is closed before the next step, so that the mall opens from the pass and not
    // from under another window.
    UIManager::OnDestroyWindowUI(UIManager::GetWindowUI(EUI::window_getcard)->gameObject());
    Frames(2);
    // Adding experience: the mall on recommended sub-page 3, and the pass closes.
    w->GoItemmall();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_itemmall); }));
    EXPECT_EQ(UIManager::GetUI<ItemmallUI>(EUI::ui_itemmall)->m_RecommendPage, 3);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_pass); }));
}

// Calls the title function directly, without a window. What a variable means depends on the
// condition: the first may be a character, a currency, a card or a goods id, and a value of 0
// leaves its part of the sentence out.
TEST_F(PassTest, MissionTitlesFillTheirConditionsParts) {
    using C = EBookmarkCondition;
    auto row = [](C c, int32_t v1, int32_t v2, int32_t v3) {
        BookmarkQueryData r;
        r.m_Condition = c;
        r.m_Variable1 = v1;
        r.m_Variable2 = v2;
        r.m_Variable3 = v3;
        return r;
    };
    // The wish condition names a banner by its goods id, so goods 730 must be on the shelf for the
    // title to find its name.
    Add(Goods(730, EShelvesGoodsType::eEGT_Gacha, ECurrencyType::eCI_PayGem, 10));
    const struct {
        BookmarkQueryData row;
        const char* title;
    } cases[] = {
        {row(C::eBC_MainStageFinish, 1, 1, 3), "完成林柏宇第一章　星光初現的主線關卡"},
        {row(C::eBC_MainStage3Star, 3, 0, 3), "顧星辰主線關卡三星通關"},  // chapter 0: its part is empty
        {row(C::eBC_Date, 2, 0, 1), "與沈知遠約會"},
        {row(C::eBC_Star, 0, 0, 1), "參加星光大道"},  // an empty part, never a placeholder
        {row(C::eBC_Star, 1, 0, 1), "參加SSR星光大道"},
        {row(C::eBC_GetActorCard, 0, 1, 1), "獲得林柏宇的卡牌"},
        {row(C::eBC_CardLevel, 1001, 0, 30), "卡牌林柏宇-練習室的夜晚達到30級"},
        {row(C::eBC_GetCurrencyAccumulateyDay, 2, 5, 3), "每日獲得付費鑽石5"},
        {row(C::eBC_BookmarkFinish, 1, 0, 1), "完成活動本活動的全部任務"},
        {row(C::eBC_Gacha, 730, 0, 1), "在商品730許願"},
        {row(C::eBC_CatDispatch, 0, 0, 3), "派遣貓咪外出"},
    };
    for (const auto& c : cases) EXPECT_EQ(PassMissionItem::GetTitle(c.row, m_Event.get()), c.title) << static_cast<int>(c.row.m_Condition);
}

// This condition has two counts, one within the day and one over days, so a single row fills both
// progress lines. The second half uses a cell with two rows, where each line belongs to a row of
// its own.
TEST_F(PassTest, ADoubleProgressRowShowsTwoLinesAndATapRunsEveryIncompleteGoToBeforeTheClaim) {
    auto m = std::make_shared<BookmarkQueryData>();
    m->m_ID = 810;
    m->m_Group = kMissions;
    // No row has number 6 here, so this mission gets index 5. A cell's place follows the order of
    // the numbers, not the number itself.
    m->m_Numbering = 7;
    m->m_Contents = "每日獲得";
    m->m_Condition = EBookmarkCondition::eBC_GetCurrencyAccumulateyDay;
    m->m_Variable1 = 2;
    m->m_Variable2 = 5;
    m->m_Variable3 = 3;
    m->m_Reward = {{1, 301, 4}};
    DB::Welfare()->AddBookmarkQueryData(m);
    // The count 1 is the days completed, out of the third variable, 3. The 2 is today's progress,
    // out of the second variable, 5, which gives the bar 2 / 5 = 0.4.
    DB::Welfare()->AddBookmarkData(kEvent, 810, WelfareData(1, false, false, 2, 0));
    WindowPass* w = Open();
    ASSERT_TRUE(w);
    ASSERT_GE(w->m_PassMissionItems.size(), 6u);
    PassMissionItem* cell = w->m_PassMissionItems[5];
    ASSERT_TRUE(cell->m_Cell->activeSelf());
    EXPECT_EQ(cell->m_Title->text(), "每日獲得");
    EXPECT_EQ(cell->m_Amount->text(), "4");
    ASSERT_GE(cell->m_PassMissionProgresses.size(), 2u);
    PassMissionProgress* first = cell->m_PassMissionProgresses[0];
    PassMissionProgress* second = cell->m_PassMissionProgresses[1];
    EXPECT_EQ(first->m_Title->text(), "每日獲得付費鑽石5");
    EXPECT_EQ(first->m_Value->text(), "2/5");
    EXPECT_FLOAT_EQ(first->m_Bar->value(), 0.4f);
    EXPECT_EQ(second->m_Title->text(), "已完成天數");
    EXPECT_EQ(second->m_Value->text(), "1/3");
    // A single row's line: its count over its third variable; the surplus line hidden.
    PassMissionItem* two = w->m_PassMissionItems[1];  // rows 802 (13) and 803 (9), no progress
    ASSERT_GE(two->m_PassMissionProgresses.size(), 2u);
    EXPECT_EQ(two->m_PassMissionProgresses[0]->m_Value->text(), "0/5");
    EXPECT_TRUE(two->m_PassMissionProgresses[1]->m_Line->activeSelf());
    // The size test comes first because a cell with one row may have only one line, and index 1
    // would not exist.
    EXPECT_FALSE(w->m_PassMissionItems[0]->m_PassMissionProgresses.size() > 1 &&
                 w->m_PassMissionItems[0]->m_PassMissionProgresses[1]->m_Line->activeSelf());
    // Both incomplete rows go (13 then 9: the card list twice), then the first row's claim.
    RegisterCardTypes();
    ASSERT_TRUE(Until([&] { return w->IsOpened(); }));
    Requests();
    // One tap runs the go-to of both incomplete rows, and both lead to the card list. The screen
    // must come up once, on page 1, and only one claim, for the first row, may be sent.
    two->OnButtonClick();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRewardBookmark,6001,802"});
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
    auto* card = dynamic_cast<CardUI*>(UIManager::GetUI(UIName::GetUIName(EUI::ui_card)));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->m_Page, 1);
}

// Calls the go-to without a pass window, one condition at a time from the menu. Where several
// conditions share a screen, the check tells them apart by page or mode, as with page 3 for
// decomposing and page 1 for evolving cards.
TEST_F(PassTest, EachConditionsGoToOpensItsScreenOnItsPage) {
    RegisterClientTypes();
    // Every feature open: each go-to reaches its screen.
    for (const auto& row : QueryDB::SystemUnlcok()->GetData()) DB::Char()->GetSystemLockData().Update(true, row.ID(), false, true);
    using C = EBookmarkCondition;
    struct Case {
        C condition;
        EUI target;  // ui_menu: nothing opens
        std::function<bool()> check;
    };
    const Case cases[] = {
        {C::eBC_MainStage3Star, EUI::ui_map, [] { return UIManager::GetUI<MapUI>(EUI::ui_map)->m_NowMode == EMenuUIMapMode::eMM_Normal; }},
        {C::eBC_HardStageFinish, EUI::ui_map, [] { return UIManager::GetUI<MapUI>(EUI::ui_map)->m_NowMode == EMenuUIMapMode::eMM_Hard; }},
        {C::eBC_ActorCardDecompose, EUI::ui_card, [] { return UIManager::GetUI<CardUI>(EUI::ui_card)->m_Page == 3; }},
        {C::eBC_CardEvolve, EUI::ui_card, [] { return UIManager::GetUI<CardUI>(EUI::ui_card)->m_Page == 1; }},
        {C::eBC_Star, EUI::ui_star, nullptr},
        {C::eBC_FanLevelUp, EUI::ui_fans, nullptr},
        {C::eBC_TotalFriend, EUI::ui_notebook, [] { return UIManager::GetUI<NotebookUI>(EUI::ui_notebook)->m_Page == 1; }},
        {C::eBC_StarTrainingFinish, EUI::ui_notebook, [] { return UIManager::GetUI<NotebookUI>(EUI::ui_notebook)->m_Page == 2; }},
        {C::eBC_CharTraining, EUI::ui_part, nullptr},
        {C::eBC_Gacha, EUI::ui_wish, nullptr},
        {C::eBC_UseCatItem, EUI::ui_cat, nullptr},
        {C::eBC_ShowFinish, EUI::ui_show, nullptr},
        {C::eBC_AccumulateLogin, EUI::ui_menu, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.condition));
        // The result is true even for the login condition, which has no screen to open, so true
        // does not mean that a screen was opened.
        EXPECT_TRUE(PassMissionItem::GoPage(c.condition));
        if (c.target == EUI::ui_menu) {
            // The menu is already on top, so waiting for it would succeed at once. Some frames are
            // let pass instead, and the check after the branch then proves that nothing covered
            // it.
            Frames(5);
        } else {
            ASSERT_TRUE(Until([&] { return UIManager::IsTopUI(c.target); }));
        }
        EXPECT_TRUE(UIManager::IsTopUI(c.target));
        if (c.check) {
            EXPECT_TRUE(c.check());
        }
        // Back to the menu before the next condition, so each go-to starts from the same screen.
        MainMenu::HomeBtnClick();
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
    }
}

// Takes the window through a first draw, another round, a last draw and the share panel. The
// number of draws used decides about "again", and the row's prize count decides about the count
// text.
TEST_F(DrawTest, ADrawnPrizeShowsItsPanelItsCountOnlyAboveOneAndTheShareSlidesAwayBeforeTheWindowCloses) {
    auto row = std::make_shared<DailyDrawQueryData>();
    row->m_ID = 1;
    row->m_Group = 41;
    row->m_Day = 1;
    row->m_GachaID = 9201;
    row->m_DrawTimes = 2;
    row->m_GachaAmount = 3;
    row->m_RewardMessageID = 5515;
    DB::Welfare()->AddDailyDrawQueryData(row);
    auto event = Event(kEvent, ERecommendActivityType::eRAT_DailyDraw, 41);
    event->m_BeginTime = kNow - 3600;
    auto* w = OpenWindow<WindowDailyDraw>(EUI::window_daily_draw, [event](WindowDailyDraw* d) {
        d->m_Data = event;
        d->Init();
    });
    ASSERT_TRUE(w);
    ASSERT_TRUE(Until([&] { return w->IsOpened(); }));
    // An answer with no result waiting changes nothing.
    UIManager::OnRefresh(ERefresh::eER_GetDailyDraw, nullptr);
    EXPECT_TRUE(w->m_DyePanel->activeSelf());
    EXPECT_FALSE(w->m_RewardPanel->activeSelf());
    // One draw used, the prize waiting: the reward panel, the count of 3, the message, again and share.
    DailyDrawData used;
    used.m_DrawTimes = 1;
    DB::Welfare()->AddDailyDrawData(kEvent, 41, used);
    // The result waits in the mall store until the refresh picks it up. The order matters: draws
    // used, then the prize, then the refresh, because the panel is built from both.
    Mall().AddGachaResultItem(GachaResultData(301, 5));
    UIManager::OnRefresh(ERefresh::eER_GetDailyDraw, nullptr);
    EXPECT_FALSE(w->m_DyePanel->activeSelf());
    EXPECT_TRUE(w->m_RewardPanel->activeSelf());
    EXPECT_EQ(w->m_RewardName->text(), "初級經驗書");
    EXPECT_EQ(w->m_RewardAmount->text(), "x5");
    EXPECT_TRUE(w->m_DrawCount->activeSelf());
    EXPECT_EQ(w->m_DrawCountText->text(), "共3次");
    EXPECT_EQ(w->m_Message->text(), "這個人很懶，什麼都沒有留下。");
    EXPECT_TRUE(w->m_Again->activeSelf()) << "one draw is left";
    EXPECT_TRUE(w->m_Share->activeSelf());
    // Again: the dyes once more.
    w->Reset();
    EXPECT_TRUE(w->m_DyePanel->activeSelf());
    EXPECT_FALSE(w->m_RewardPanel->activeSelf());
    // The last draw of a row drawing once: no count, no again.
    row->m_GachaAmount = 1;
    // Both draws are used now, 2 of 2, so "again" must go away even though the window was showing
    // it a moment ago.
    used.m_DrawTimes = 2;
    DB::Welfare()->AddDailyDrawData(kEvent, 41, used);
    Mall().AddGachaResultItem(GachaResultData(301, 1));
    UIManager::OnRefresh(ERefresh::eER_GetDailyDraw, nullptr);
    EXPECT_FALSE(w->m_DrawCount->activeSelf());
    EXPECT_FALSE(w->m_Again->activeSelf());
    // The share panel: an outside tap slides it away and keeps the window; the next closes it.
    w->EnterShare();
    // The share panel slides in over some frames, and the outside tap must come after it has
    // arrived, or it would be taken as a tap on the plain window.
    EXPECT_TRUE(Until([&] { return w->m_IsSharing; }));
    w->ClickWindowOutSide();
    EXPECT_TRUE(Until([&] { return !w->m_IsSharing; }));
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_daily_draw));
    w->ClickWindowOutSide();
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_daily_draw); }));
}

TEST_F(DrawTest, TheEnergyClaimTurnsItsButtonOffAndAsksOnce) {
    // The fixtures define no function for this request, so it is added here. It writes to the same
    // table and keeps only the name, without arguments.
    ASSERT_EQ(luaL_dostring(m_L, R"(function UIGetFreeAP(...) Requests[#Requests + 1] = "UIGetFreeAP" end)"), 0);
    auto* energy = OpenWindow<WindowDailyEnergy>(EUI::window_dailyenergy, [](WindowDailyEnergy* e) { e->Init(); });
    ASSERT_TRUE(energy);
    EXPECT_TRUE(energy->m_Btn->interactable());
    // The button goes off with the click itself, before any answer is played, so a second tap
    // cannot ask again while the first is under way.
    energy->FreeEnergyBtnClick();
    EXPECT_FALSE(energy->m_Btn->interactable());
    EXPECT_EQ(energy->m_BtnText->text(), "已領取");
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGetFreeAP"});
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_dailyenergy)) << "it stays open";
}

// The counterpart of the refused exchange above: exactly the two books needed are held, 2 of 2, so
// an equal amount is enough. The row sets no limit, which hides the progress instead of showing a
// count out of 0.
TEST_F(DrawTest, AnExchangeWithEverythingHeldIsSentAndARowWithoutLimitHasNoProgress) {
    auto row = std::make_shared<ExchangeQueryData>();
    row->m_ID = 52;
    row->m_Group = 43;
    row->m_Title = "換書";
    row->m_RequireItems = {{301, 2}};
    row->m_ExchangeItem = {302, 1};
    DB::Welfare()->AddExchangeQueryData(row);
    // The first number identifies this stack and the second is the item id, 301, which is what the
    // cost names. The amount is set before the item goes into the store.
    auto book = std::make_shared<ZyItemData>(900301, 301);
    book->Amount = 2;
    DB::Item()->AddItem(book);
    auto event = Event(kEvent, ERecommendActivityType::eRAT_ExchangeActivity, 43);
    auto* ui = OpenScreen<ExchangeActivityUI>(EUI::ui_exchange_activity, [event](ExchangeActivityUI* s) { s->m_Data = event; });
    ASSERT_TRUE(ui);
    auto* cell = dynamic_cast<ExchangeActivityItem*>(ui->m_List->liveCell(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->m_Progress->activeSelf());
    EXPECT_TRUE(cell->m_Button->interactable());
    EXPECT_EQ(cell->m_Costs[0]->m_Amount->text(), "2/2");
    // With a single cost there is nothing to join, so not even the first plus sign is shown.
    EXPECT_FALSE(cell->m_Plus[0]->activeSelf());
    cell->OnExchange();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRewardExchangeActivity,6001,52"});
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
