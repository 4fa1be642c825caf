// The story event's screens over the sample templates and tables: the route
// choice, the hub with its board preview, the refusal of a screen name the
// table gives that is not the story screen, and the branch window.
#include "client/common/Util.h"
#include "client/store/player/StageDB.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/ui/events/ActivitySelectUI.h"
#include "client/ui/events/PlotActivityUI.h"
#include "client/ui/events/WindowPlotActivityBranch.h"
#include "client/ui/shops/WindowItemmall.h"
#include "client/ui/stage/StageServices.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/events/EventsUITest.h"

namespace {

using namespace eventuitest;
using shoptest::EUI;

class PlotActivityScreensTest : public EventsUITest {
protected:
    PlotActivityUI* OpenHub() {
        Util::OpenPlotActivitySelectUI(m_Data);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI("ui_plotactivity"); }));
        return dynamic_cast<PlotActivityUI*>(UIManager::GetUI("ui_plotactivity"));
    }
};

TEST_F(PlotActivityScreensTest, TheRouteChoiceListsTheRoutesAndOnlyYesSendsIt) {
    Util::OpenPlotActivitySelectUI(m_Data);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_plotactivity_select); }));
    auto* select = UIManager::GetUI<PlotActivitySelectUI>(EUI::ui_plotactivity_select);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->m_Items.size(), 2u);  // routes 1 and 2; target 0 has no select row
    EXPECT_EQ(select->m_Items[0]->m_Row->m_ID, 101);
    EXPECT_EQ(select->m_Items[1]->m_Row->m_ID, 109);
    engine::GameObject* first = select->m_Items[0]->m_Item.get();
    // A rebuild (code 0, own code) reuses the cards; other codes leave them.
    select->Refresh(ERefresh::eER_BackRefresh, nullptr);
    select->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_EQ(select->m_Items.size(), 2u);
    EXPECT_EQ(select->m_Items[0]->m_Item.get(), first);
    select->m_Items[0]->m_Row = nullptr;
    for (ERefresh other : {ERefresh::eER_MissionActivity, ERefresh::eER_ScoreActivity, ERefresh::eER_ComplexActivity})
        select->Refresh(other, nullptr);
    EXPECT_EQ(select->m_Items[0]->m_Row, nullptr);
    select->Refresh(ERefresh::eER_BackRefresh, nullptr);
    // No sends nothing and stays.
    select->m_Items[1]->OnClick();
    ASSERT_NE(Box(), nullptr);
    Box()->OnNoButton();
    Frames(3);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_plotactivity_select));
    // Yes sends the route and opens the route's screen at once, which asks for the board.
    select->m_Items[1]->OnClick();
    ASSERT_NE(Box(), nullptr);
    Box()->OnYesButton();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI("ui_plotactivity_c2"); }));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UISelectPlotActivityCharacterRoute,5102,3,2", "UIGetSelfScoreRank,5102,3",
                                                    "UIGetScoreRank,5102,3,3"}));
}

TEST_F(PlotActivityScreensTest, TheHubShowsScoresAndTheTopThreeAndCode75RedrawsOnlyTheRows) {
    Route(1);
    Score(100, 1, {15, 19, 25});
    PlotActivityUI* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIGetSelfScoreRank,5102,3", "UIGetScoreRank,5102,3,3"}));
    EXPECT_EQ(hub->m_PersonalScoreText->text(), "100");
    EXPECT_EQ(hub->m_PartnerScoreText->text(), "104");
    EXPECT_EQ(hub->m_MemoryText->text(), "冬日物語·第三章");
    EXPECT_EQ(hub->m_ContentText->text(), "和第一位主角一起度過跨年祭典，分數越高，故事越精彩。");
    // No own record: the player's row says not ranked; no board: rows 1 to 3 hidden.
    EXPECT_EQ(hub->m_RankItems[0]->m_RankingText->text(), "未上榜");
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(hub->m_RankItems[i]->m_Row->activeSelf()) << i;
    // A board of 50 with a name in markup: the first three, names as typed.
    for (int r = 1; r <= 50; ++r) DB::Activity()->AddLeaderboardData(kEvent, kGroup, Rank(r, 10000 - r, r == 1 ? "<b>{0}</b>" : ""));
    Score(500, 1, {});  // changed in the store but not broadcast
    hub->Refresh(ERefresh::eER_ScoreRanking, nullptr);
    EXPECT_EQ(hub->m_RankItems[1]->m_NameText->text(), "<b>{0}</b>");
    EXPECT_FALSE(hub->m_RankItems[1]->m_NameText->supportRichText());
    EXPECT_EQ(hub->m_RankItems[3]->m_RankingText->text(), "3");
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(hub->m_RankItems[i]->m_Row->activeSelf()) << i;
    EXPECT_EQ(hub->m_PersonalScoreText->text(), "100");  // 75 drew the rows only
    hub->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_EQ(hub->m_PersonalScoreText->text(), "500");
}

TEST_F(PlotActivityScreensTest, TheDialogueButtonEntersTheNextStageOrOffersTheBranchOrTheReset) {
    Route(1, 1);
    Score(0, 0);
    PlotActivityUI* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    Requests();
    hub->EnterDialogStage();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIEnterActivityDialogStage,5102,3,8102"});
    EXPECT_EQ(DB::Stage()->m_CurrentRecommendActivity, m_Data);
    // A reached gate that fails tells what is missing.
    Score(90, 1, {50});
    hub->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    hub->EnterDialogStage();
    EXPECT_EQ(BoxText(), "分數不足：個人分數還差10，夥伴分數還差25");
    CloseBox();
    // At the branch point the branch window opens even though the gate fails.
    Route(1, 2, 0, 6);
    hub->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    hub->EnterDialogStage();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_plotactivity_branch); }));
    auto* branch = dynamic_cast<WindowPlotActivityBranch*>(UIManager::GetWindowUI(EUI::window_plotactivity_branch));
    ASSERT_NE(branch, nullptr);
    // Reset count 0 finds no row: the window keeps the template's state; with 1, row 1: each ending
    // shows its own gate (happy 150/160, met at its very limits; normal 60/80).
    Score(150, 0, {100}, 1);
    branch->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_TRUE(branch->m_HappyEnd.m_Button->interactable());
    EXPECT_TRUE(branch->m_NormalEnd.m_Button->interactable());
    EXPECT_EQ(branch->m_HappyEnd.m_ScoreText->text(), "150+160");
    EXPECT_EQ(branch->m_NormalEnd.m_ScoreText->text(), "60+80");
    EXPECT_EQ(branch->m_NormalEnd.m_ContentText->text(), "兩人各自走向自己的舞台。");
    // Route 1: each ending shows the first of its five route pictures.
    auto sprite = [](const engine::Ref<engine::Image>& i) { return i && i->sprite() ? i->sprite()->name() : std::string(); };
    for (auto* end : {&branch->m_HappyEnd, &branch->m_NormalEnd}) {
        ASSERT_NE(sprite(end->m_Images[0]), sprite(end->m_Images[1]));
        EXPECT_EQ(sprite(end->m_Image), sprite(end->m_Images[0]));
    }
    Score(50, 0, {600}, 1);
    branch->Refresh(ERefresh::eER_ScoreActivity, nullptr);  // not its code
    EXPECT_TRUE(branch->m_HappyEnd.m_Button->interactable());
    branch->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_FALSE(branch->m_NormalEnd.m_Button->interactable());
    EXPECT_TRUE(branch->m_NormalEnd.m_Mask->activeSelf());
    branch->SelectBranch(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISelectPlotActivityBranchRoute,5102,3,1"});
    // The way arrives: the window closes at its next drawing.
    Route(1, 2, 1, 6);
    branch->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_plotactivity_branch); }));
    // The chapter's last stage offers the reset; Yes sends it.
    Route(1, 3, 1, 0);
    hub->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    hub->EnterDialogStage();
    ASSERT_NE(Box(), nullptr);
    Box()->OnYesButton();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIResetPlotActivityRoute,5102,3"});
}

TEST_F(PlotActivityScreensTest, TheStageButtonOpensTheRoutesTargetStageAndPackagesFollowTheirIndex) {
    const ZyMainMapQueryRow* asked = nullptr;
    StageWindowService::OpenWindowMap.Fill([&asked](const ZyMainMapQueryRow* row) { asked = row; });
    Route(2);
    Score(0, 0);
    Util::OpenPlotActivitySelectUI(m_Data);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI("ui_plotactivity_c2"); }));
    auto* hub = dynamic_cast<PlotActivityUI*>(UIManager::GetUI("ui_plotactivity_c2"));
    ASSERT_NE(hub, nullptr);
    hub->OpenStageWindow();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->m_Id, 1003);  // route 2's target-stage row
    EXPECT_EQ(DB::Stage()->m_CurrentRecommendActivity, m_Data);
    // No package shelf: both buttons hidden and both do nothing.
    EXPECT_FALSE(hub->m_PackageButton1->gameObject()->activeSelf());
    EXPECT_FALSE(hub->m_PackageButton2->gameObject()->activeSelf());
    hub->OpenPackageWindow(2);
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_itemmall));
    // A package of index 2 only: button 2 shows and opens the buy window with it.
    auto goods = Goods(8801, EShelvesGoodsType::eEGT_GiftPackage, ECurrencyType::eCI_FreeGem, 60,
                       EShelvesGoodsClass::eSHC_ActivityPackage, 1);
    goods->m_nGoods_index = 2;
    Add(goods);
    Mall().ReloadShelve();
    hub->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_FALSE(hub->m_PackageButton1->gameObject()->activeSelf());
    EXPECT_TRUE(hub->m_PackageButton2->gameObject()->activeSelf());
    hub->OpenPackageWindow(1);
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_itemmall));
    hub->OpenPackageWindow(2);
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_itemmall); }));
    auto* window = dynamic_cast<WindowItemmall*>(UIManager::GetWindowUI(EUI::window_itemmall));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_Data, goods);
    StageWindowService::OpenWindowMap.Clear();
}

TEST_F(PlotActivityScreensTest, AScreenNameFromTheTableOpensOnlyTheStoryScreen) {
    // Group 97: route 1 names the item mall (a template of another class), route 2 a path.
    m_Data->m_TypeValue = 97;
    DB::PlotActivity()->UpdatePlotActivityStage(kEvent, 97, 3, 0, 1, 0, 0);
    Util::OpenPlotActivitySelectUI(m_Data);
    Frames(20);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_itemmall));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "is no PlotActivityUI screen"));
    DB::PlotActivity()->UpdatePlotActivityStage(kEvent, 97, 3, 0, 2, 0, 0);
    Util::OpenPlotActivitySelectUI(m_Data);
    Frames(10);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "which is no screen template"));
    EXPECT_TRUE(Requests().empty());
}

}  // namespace
