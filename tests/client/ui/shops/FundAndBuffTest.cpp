// The growth fund screen and the reward buff windows on real welfare rows: the row
// order and labels, the claim and purchase, and the wording of every buff.
#include "client/store/items/FundDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/ui/shops/FundUI.h"
#include "client/ui/shops/WindowRewardBuff.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;

// The event carries kGroup as its type value and the fund rows carry it as their group id, which
// ties the screen to its rows. Claim requests name the event id first, then the row id.
constexpr int32_t kEvent = 5003, kGroup = 11;

// Fixture with one seeded fund: three reward rows, the goods that sells them and the event that
// opens the screen. The buff tests below share it for the shop setup and add their own rows.
class FundTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        auto row = [](int32_t id, int32_t unlock, int rewards) {
            auto r = std::make_shared<FundQueryData>();
            r->m_Id = id;
            r->m_GroupId = kGroup;
            r->m_FundType = EFundType{1};
            r->m_Unlock = unlock;
            r->m_ShelveId = 5001;
            // Amounts grow by ten per reward, so a row with four rewards gives 10, 20, 30 and 40
            // of item 301. The amount shown in a cell therefore tells which reward filled it.
            for (int k = 0; k < rewards; ++k) r->m_RewardItems.push_back({301, 10 * (k + 1)});
            DB::Welfare()->AddFundQueryData(r);
        };
        // The unlock levels 10, 5 and 20 are deliberately out of step with the ids. An expected
        // order of 6101, 6102, 6103 thus proves that rows are not sorted by level.
        row(6101, 10, 4);
        row(6102, 5, 1);
        row(6103, 20, 2);
        auto goods = Goods(5101, EShelvesGoodsType::eEGT_NormalGiftPackage, ECurrencyType::eCI_PayGem, 200,
                           EShelvesGoodsClass::eSHC_EVOL, 20);
        // The rows name shelf 5001 while this goods has id 5101, so the country group is the value
        // that links them. The purchase request still carries the goods id.
        goods->m_nCountry_group = 5001;
        goods->m_nLimitedType = EShelvesLimitedType{1};
        // With a limit of one, a single recorded sale is enough to make the fund bought up.
        goods->m_nLimitedVariable = 1;
        Add(goods);
        m_Event = std::make_shared<RecommendActivityQueryData>();
        m_Event->m_ID = kEvent;
        m_Event->m_TypeValue = kGroup;
        m_Event->m_Title = "成長基金";
    }
    FundUI* OpenFund() {
        // The lambda captures a local copy of the shared pointer rather than the fixture. A test
        // that wants another fund must replace m_Event before calling this.
        auto event = m_Event;
        return OpenScreen<FundUI>(EUI::ui_fund, [event](FundUI* ui) { ui->m_Data = event; });
    }
    // Each shown row: its fund row id, unlock label (or "-"), button label and whether it answers.
    static std::vector<std::string> Rows(FundUI* ui) {
        std::vector<std::string> out;
        for (size_t i = 0; i < ui->m_FundRewardLists.size(); ++i) {
            FundRewardList* row = ui->m_FundRewardLists[i];
            if (!row->m_Row->activeSelf()) continue;
            // A hidden unlock label is written as "-", so whatever text it still holds cannot
            // affect the comparison.
            const std::string unlock = row->m_UnlockText->gameObject()->activeSelf() ? row->m_UnlockText->text() : "-";
            out.push_back(std::to_string(row->m_FundQueryRow->ID()) + " " + unlock + " " + row->m_BtnGetText->text() +
                          (row->m_BtnGet->interactable() ? " on" : " off"));
        }
        return out;
    }
    std::shared_ptr<RecommendActivityQueryData> m_Event;
};

TEST_F(FundTest, RowsShowTheirUnlockAndButtonForLevelAndPurchase) {
    // Level 9 lies between the unlocks 5 and 10, so with the fund bought 6102 is claimable and the
    // other two still name the level they need.
    Player().m_LV = 9;
    DB::Fund()->UpdateFund(kEvent, kGroup, true, {});
    Sold(5101, 1);
    FundUI* ui = OpenFund();
    ASSERT_TRUE(ui);
    EXPECT_EQ(Rows(ui), (std::vector<std::string>{"6101 等級10解鎖 未解鎖 off", "6102 - 領取 on", "6103 等級20解鎖 未解鎖 off"}));
    EXPECT_FALSE(ui->m_BtnBuy->interactable()) << "the fund's goods is bought up";
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/btn_buy/bought"));
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/btn_buy/bought"), "已購買");
    // Level 10 and not bought: the purchase comes first.
    Player().m_LV = 10;
    DB::Fund()->UpdateFund(kEvent, kGroup, false, {});
    // UpdateFund changes the stored state; the open screen shows it after a refresh code is sent.
    UIManager::OnRefresh(ERefresh::eER_UpdateFund, nullptr);
    // Level 10 reaches the first two rows, which now ask for the purchase. 6103 still asks for
    // level 20, so the level condition is worded ahead of the purchase.
    EXPECT_EQ(Rows(ui), (std::vector<std::string>{"6101 購買後解鎖 未解鎖 off", "6102 購買後解鎖 未解鎖 off",
                                                 "6103 等級20解鎖 未解鎖 off"}));
    // Bought with the level reached: claimable; taken rows move after the others.
    DB::Fund()->UpdateFund(kEvent, kGroup, true, {6102});
    UIManager::OnRefresh(ERefresh::eER_Itemmall, nullptr);
    EXPECT_EQ(Rows(ui), (std::vector<std::string>{"6101 - 領取 on", "6103 等級20解鎖 未解鎖 off", "6102 - 已領取 off"}));
    // Index 0 is 6101 here because the taken 6102 has moved to the end.
    ui->m_FundRewardLists[0]->GetReward();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGetFundReward,5003,6101"});
    // With every row taken the list is in the group's order again.
    DB::Fund()->UpdateFund(kEvent, kGroup, true, {6101, 6103});
    UIManager::OnRefresh(ERefresh::eER_UpdateFund, nullptr);
    EXPECT_EQ(Rows(ui), (std::vector<std::string>{"6101 - 已領取 off", "6102 - 已領取 off", "6103 等級20解鎖 已領取 off"}));
}

TEST_F(FundTest, ARowShowsAtMostThreeRewards) {
    Player().m_LV = 30;
    FundUI* ui = OpenFund();
    ASSERT_TRUE(ui);
    FundRewardList* first = ui->m_FundRewardLists[0];
    ASSERT_EQ(first->m_FundQueryRow->ID(), 6101);
    // Row 6101 has four rewards but fills three cells; the fourth, of amount 40, has no place.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(first->m_Items[k]->m_Item->activeSelf()) << k;
    EXPECT_EQ(TextAt(first->m_Items[2]->m_Item.get(), "txt_amount"), "x30");
    // Row 6102 has a single reward, so its remaining cells must be switched off.
    FundRewardList* second = ui->m_FundRewardLists[1];
    EXPECT_TRUE(second->m_Items[0]->m_Item->activeSelf());
    EXPECT_FALSE(second->m_Items[1]->m_Item->activeSelf());
}

TEST_F(FundTest, BuyingTheFundAsksWithItsPriceThenBuysOrGuides) {
    // The two balances are added together: 150 + 100 covers the price of 200. Clearing the second
    // one later leaves 150, which falls short.
    Player().Currency[2] = 150;
    Player().Currency[3] = 100;
    FundUI* ui = OpenFund();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_BtnBuy->interactable());
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/btn_buy/can_buy/text"), "200");
    ui->GetFund();
    EXPECT_EQ(BoxText(), "確定花費200付費鑽石購買成長基金嗎？");
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,5101,1,0"});
    CloseBox();
    Player().Currency[3] = 0;
    // The question comes first even when the gems are short. The balance is checked after Yes, and
    // the pay guide then replaces the request.
    ui->GetFund();
    Box()->OnYesButton();
    Frames(1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(BoxText(), "鑽石不足，是否前往儲值？");
}

TEST_F(FundTest, WithoutAnEventOrRowsTheScreenIsRefused) {
    auto empty = std::make_shared<RecommendActivityQueryData>();
    // No fund row belongs to group 99, so the screen has nothing to list and must not stay open.
    empty->m_TypeValue = 99;
    UIManager::LoadUI<FundUI>(EUI::ui_fund, false, [empty](FundUI* ui) {
        ui->m_Data = empty;
        UIManager::SetUI(ui);
    });
    // Absence cannot be polled for, so the test gives the load a fixed number of frames before
    // looking.
    Frames(20);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_fund));
}

TEST_F(FundTest, ATakenRowMarksItsRewardsAndAFundWithoutItsGoodsShowsOnlyItsBanner) {
    Player().m_LV = 30;
    DB::Fund()->UpdateFund(kEvent, kGroup, true, {6102});
    FundUI* ui = OpenFund();
    ASSERT_TRUE(ui);
    ASSERT_EQ(ui->m_FundRewardLists.size(), 3u);
    // Taken rows go last, which puts 6102 at index 2 behind 6101 and 6103.
    FundRewardList* taken = ui->m_FundRewardLists[2];
    ASSERT_EQ(taken->m_FundQueryRow->ID(), 6102);
    EXPECT_TRUE(taken->m_Items[0]->m_Taken->activeSelf());
    EXPECT_EQ(taken->m_Items[0]->m_Amount->text(), "x10");
    EXPECT_EQ(taken->m_Items[0]->m_Name->text(), "初級經驗書");
    EXPECT_FALSE(ui->m_FundRewardLists[0]->m_Items[0]->m_Taken->activeSelf());
    // Another refresh code redraws nothing; the fund's own does.
    DB::Fund()->UpdateFund(kEvent, kGroup, true, {6101});
    UIManager::OnRefresh(ERefresh::eER_RechargeReward, nullptr);
    EXPECT_EQ(ui->m_FundRewardLists[0]->m_FundQueryRow->ID(), 6101);
    EXPECT_FALSE(ui->m_FundRewardLists[0]->m_Items[0]->m_Taken->activeSelf());
    UIManager::OnRefresh(ERefresh::eER_UpdateFund, nullptr);
    // With 6101 and 6102 both taken, 6103 is the one row left to claim and leads. The taken rows
    // follow in the group's order.
    EXPECT_EQ(ui->m_FundRewardLists[0]->m_FundQueryRow->ID(), 6103);
    EXPECT_EQ(ui->m_FundRewardLists[1]->m_FundQueryRow->ID(), 6101);
    EXPECT_TRUE(ui->m_FundRewardLists[1]->m_Items[0]->m_Taken->activeSelf());
    // The first screen has to be gone before the next OpenFund, or the checks below could read the
    // old one.
    if (UIManager* m = UIManager::main.get()) m->OnDestroyTopUI(true, false);
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_fund); }));

    // A group whose fund goods the mall lacks: the banner, but no rows.
    auto r = std::make_shared<FundQueryData>();
    r->m_Id = 6201;
    r->m_GroupId = 12;
    r->m_FundType = EFundType{1};
    r->m_Unlock = 1;
    // No goods in this fixture carries shelf 5999, neither as id nor as country group.
    r->m_ShelveId = 5999;
    r->m_RewardItems.push_back({301, 1});
    DB::Welfare()->AddFundQueryData(r);
    m_Event = std::make_shared<RecommendActivityQueryData>();
    m_Event->m_ID = kEvent + 1;
    m_Event->m_TypeValue = 12;
    m_Event->m_Title = "另一個基金";
    ui = OpenFund();
    ASSERT_TRUE(ui);
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/banner/txt_title"), "另一個基金");
    EXPECT_EQ(ui->m_FundRewardLists.size(), 0u);
    // Reading the requests also empties the list, so the check at the end covers GetFund alone.
    Requests();
    ui->GetFund();
    EXPECT_EQ(BoxText(), "(no box)");
    EXPECT_TRUE(Requests().empty());
}

// --- reward buffs ---

RewardBuffQueryData Buff(EBuffProject project, int32_t v1, int32_t v2, int32_t v3) {
    // The id and group are not set here; the window test fills them in on its own rows before
    // storing them.
    RewardBuffQueryData r;
    r.m_BuffProject = project;
    r.m_Variable1 = v1;
    r.m_Variable2 = v2;
    r.m_Variable3 = v3;
    return r;
}

TEST_F(FundTest, BuffAmountsAreHundredthsWrittenWithAtMostTwoDecimals) {
    // Percentage projects divide by 100 and drop trailing zeros and a leading zero: 1250 gives
    // "12.5", 50 gives ".5" and 0 gives an empty string. Drop projects count pieces, so their
    // value is written undivided and 1250 stays "1250".
    const struct {
        EBuffProject project;
        int32_t v3;
        const char* amount;
    } cases[] = {
        {EBuffProject::eBP_MainStageExp, 1500, "15"},  {EBuffProject::eBP_MainStageExp, 1250, "12.5"},
        {EBuffProject::eBP_MainStageExp, 1234, "12.34"}, {EBuffProject::eBP_MainStageExp, 50, ".5"},
        {EBuffProject::eBP_MainStageExp, 0, ""},       {EBuffProject::eBP_MainStageDrop, 3, "3"},
        {EBuffProject::eBP_HardStageDrop, 1250, "1250"}, {EBuffProject::eBP_CatTravel, 1, ".01"},
    };
    for (const auto& c : cases) EXPECT_EQ(RewardBuffItem::Amount(Buff(c.project, 1, 1, c.v3)), c.amount) << c.v3;
}

TEST_F(FundTest, EveryBuffProjectHasItsWording) {
    using P = EBuffProject;
    // For stage projects the first variable picks the character and the second the chapter, where
    // 0 is the prologue. An unknown character leaves an empty name and its space. For card
    // experience the first variable is the card id, and an unknown card leaves empty brackets. The
    // income projects use just the third variable. Projects without wording give an empty string.
    const struct {
        RewardBuffQueryData row;
        const char* text;
    } cases[] = {
        {Buff(P::eBP_MainStageExp, 1, 1, 1500), "林柏宇 第一章　星光初現：主線關卡經驗 +15%"},
        {Buff(P::eBP_HardStageExp, 3, 2, 1250), "顧星辰 第二章　練習室的燈：困難關卡經驗 +12.5%"},
        {Buff(P::eBP_CardExp, 1001, 0, 1000), "卡牌「林柏宇-練習室的夜晚」經驗 +10%"},
        {Buff(P::eBP_CardExp, 4242, 0, 1000), "卡牌「」經驗 +10%"},
        {Buff(P::eBP_MainStageMoney, 0, 0, 200), " 序章　夢想的起點：主線關卡金幣 +2%"},
        {Buff(P::eBP_HardStageMoney, 2, 1, 200), "沈知遠 第一章　星光初現：困難關卡金幣 +2%"},
        {Buff(P::eBP_MainStageDrop, 1, 1, 3), "林柏宇 第一章　星光初現：主線關卡掉落 +3 件"},
        {Buff(P::eBP_HardStageDrop, 1, 1, 2), "林柏宇 第一章　星光初現：困難關卡掉落 +2 件"},
        {Buff(P::eBP_Entertainment, 0, 0, 1250), "通告收益 +12.5%"},
        {Buff(P::eBP_ConcertTourDispatch, 0, 0, 500), "巡演派遣收益 +5%"},
        {Buff(P::eBP_NewVoice, 0, 0, 50), "新聲代收益 +.5%"},
        {Buff(P::eBP_CatTravel, 0, 0, 1234), "貓咪外出收益 +12.34%"},
        {Buff(P::eBP_DateStageExp, 1, 1, 1500), ""},
        {Buff(P::eBP_None, 1, 1, 1500), ""},
        {Buff(EBuffProject{42}, 1, 1, 1500), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RewardBuffItem::GetText(c.row), c.text) << static_cast<int>(c.row.m_BuffProject);
}

TEST_F(FundTest, TheBuffWindowsListTheirGroupsRows) {
    for (int32_t i = 0; i < 3; ++i) {
        // The first two rows give +1% and +2%. The third uses a project without wording, to show
        // that such a row still takes up a line.
        auto r = std::make_shared<RewardBuffQueryData>(Buff(i == 2 ? EBuffProject::eBP_DateStageExp : EBuffProject::eBP_Entertainment,
                                                            0, 0, 100 * (i + 1)));
        r->m_ID = 3100 + i;
        r->m_Group = 31;
        DB::Welfare()->AddRewardBuffQueryData(r);
    }
    auto event = std::make_shared<RecommendActivityQueryData>();
    event->m_TypeValue = 31;
    event->m_Title = "加成活動";
    event->m_Time = "活動期間";
    auto* w = OpenWindow<WindowRewardBuff>(EUI::window_reward_buff, [event](WindowRewardBuff* b) {
        // The data must be set before Init, which fills the window from it.
        b->m_Data = event;
        b->Init();
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(TextAt(w->gameObject(), "window/txt_title"), "加成活動");
    ASSERT_EQ(w->m_Lines.m_RewardBuffList.size(), 3u);
    EXPECT_EQ(w->m_Lines.m_RewardBuffList[0]->m_Text->text(), "通告收益 +1%");
    EXPECT_EQ(w->m_Lines.m_RewardBuffList[1]->m_Text->text(), "通告收益 +2%");
    EXPECT_EQ(w->m_Lines.m_RewardBuffList[2]->m_Text->text(), "");
    EXPECT_TRUE(w->m_Lines.m_RewardBuffList[2]->m_Line->activeSelf()) << "an empty line still shows";
    // This window takes the group number directly instead of an event, and must find the same
    // three rows.
    auto* item = OpenWindow<WindowRewardBuffItem>(EUI::window_reward_buff_item, [](WindowRewardBuffItem* b) {
        b->m_Group = 31;
        b->Init();
    });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_Lines.m_RewardBuffList.size(), 3u);
    // A group without rows leaves a window empty.
    item->DestroyWindow();
    // The destroyed window gets a frame to go away before the same window id is opened again.
    Frames(1);
    item = OpenWindow<WindowRewardBuffItem>(EUI::window_reward_buff_item, [](WindowRewardBuffItem* b) {
        b->m_Group = 77;
        b->Init();
    });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_Lines.m_RewardBuffList.size(), 0u);
}

TEST_F(FundTest, AnEventWhoseBuffGroupHasNoRowsLeavesItsWindowWithoutTexts) {
    auto event = std::make_shared<RecommendActivityQueryData>();
    event->m_TypeValue = 78;
    event->m_Title = "加成活動";
    event->m_Content = "內容";
    auto* w = OpenWindow<WindowRewardBuff>(EUI::window_reward_buff, [event](WindowRewardBuff* b) {
        b->m_Data = event;
        b->Init();
    });
    ASSERT_TRUE(w);
    // Without rows the window does not even take the event's title, so the label holds something
    // other than the title given here.
    EXPECT_NE(TextAt(w->gameObject(), "window/txt_title"), "加成活動");
    EXPECT_EQ(w->m_Lines.m_RewardBuffList.size(), 0u);
}

}  // namespace
