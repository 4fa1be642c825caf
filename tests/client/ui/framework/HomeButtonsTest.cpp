// The home page's buttons and checks: what each feature and bottom button opens and
// logs, the feature buttons' cool-down, the new player's jump to the story map, the
// day's automatic sign-in and the energy shortcut's question.
#include "client/store/core/MiscDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/player/CharData.h"
#include "client/store/social/CatDB.h"
#include "client/ui/framework/WindowCheck.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace {

using EUI = UIName::EUI;
using hometest::HomeScreenTest;

TEST_F(HomeScreenTest, EachFeatureButtonOpensItsScreenAndLogsItsValue) {
    MainMenu* home = Home();
    DB::Cat()->UpdatePlayerPetData(true, false, true, 0);  // the pet was visited before
    struct Case {
        int32_t index;
        std::string opened;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {0, "ui_wish", {}},
        {1, "ui_card", {"UILogSystemUse(4)"}},
        {2, "ui_phone", {}},
        {3, "ui_outdoor", {"UILogSystemUse(13)"}},
        {4, "ui_cat", {"UILogSystemUse(5)"}},
        {5, "ui_show", {"UILogSystemUse(11)"}},
        {6, "ui_star", {"UILogSystemUse(6)"}},
        {7, "window_date", {"UILogSystemUse(10)"}},
        {8, "ui_achievement", {"UILogSystemUse(12)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Frames(50);  // past the screen's 1.5 s cool-down
        m_Log->Clear();
        ClearSent();
        home->ClickMidButtons(c.index);
        Frames(4);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(Sent(), c.sent);
        BackHome();
    }
    // Two taps within the cool-down: the second does nothing.
    Frames(50);
    ClearSent();
    home->ClickMidButtons(3);
    home->ClickMidButtons(3);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UILogSystemUse(13)"});
}

TEST_F(HomeScreenTest, BeforeThePetsFirstVisitTheCatButtonPlaysItsDialogueInstead) {
    MainMenu* home = Home();
    Frames(50);
    m_Log->Clear();
    ClearSent();
    home->ClickMidButtons(4);
    EXPECT_EQ(DB::Misc()->DialogEventName(), "novicecat_01");
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_cat));
}

TEST_F(HomeScreenTest, EachBottomButtonOpensItsScreenWithoutACoolDown) {
    MainMenu* home = Home();
    struct Case {
        int32_t index;
        std::string opened;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {0, "ui_calendar", {"UILogSystemUse(2)", "UICheckAllDataVersion()"}},
        {1, "ui_notebook", {}},
        {2, "ui_map", {}},
        {3, "ui_itemmall", {"UICheckItemmallSoldOutRefresh()"}},
        {4, "window_option", {}},
        // Home again: its fill runs the pop-up checks, and the day's sign-in goes once more.
        {5, "", {"UIAutoSignToday()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        m_Log->Clear();
        ClearSent();
        home->ClickBotButtons(c.index);
        Frames(4);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(Sent(), c.sent);
        BackHome();
    }
}

TEST_F(HomeScreenTest, ANewPlayerIsSentToTheStoryMapOnceAndTheDayIsSignedAutomatically) {
    DB::instance()->IsFirst = true;
    m_Log->Clear();
    MainMenu* home = Home();
    Frames(4);
    EXPECT_FALSE(DB::instance()->IsFirst);
    EXPECT_EQ(Opened(), "ui_map");
    // Home on top: the sample table has no calendar lock, so the day is signed.
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIAutoSignToday()"});
    BackHome();
    m_Log->Clear();
    home->Refresh(ERefresh::eER_Menu_All, nullptr);
    Frames(4);
    EXPECT_EQ(Opened(), "");
    // With the map's feature locked the jump comes at every fill.
    SetLock(1, true);
    home->Refresh(ERefresh::eER_Menu_All, nullptr);
    Frames(4);
    EXPECT_EQ(Opened(), "ui_map");
}

TEST_F(HomeScreenTest, TheEnergyShortcutOffersTheShelfOfTodaysPurchasesAndBuysOnYes) {
    for (uint32_t i = 1; i <= 2; ++i) {
        auto g = std::make_shared<SShelvesInfoData>();
        g->m_nGoods_id = 1000 + i;
        g->m_nGoods_Class = EShelvesGoodsClass::eSHC_Pay;
        g->m_nGoods_Class_Value = 1;
        g->m_nGoods_index = i;
        g->m_nPrice = 50 * i;
        g->m_nGoods_Type = EShelvesGoodsType::eEGT_NormalGiftPackage;
        g->m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
        g->m_kGoods_Type_Value = {9101, 0, 0, 0};
        DB::Itemmall()->AddShelveData(g);
    }
    GachaInfoData e;
    e.m_GachaID = 9101;
    e.m_GroupID = 1;
    e.m_GoodsID = 101;
    e.m_DropAmount = 60;
    DB::Itemmall()->AddGachaData(9101, 1, e);
    DB::Itemmall()->PayBuyTimes[EItemmallBuyType::eIB_HP] = 5;  // more than the shelves: the last again
    DB::Char()->GetCharData()->Currency[2] = 500;
    MainMenu* home = Home();
    home->GetHP();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_check); }));
    auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
    ASSERT_TRUE(Until([box] { return box->IsOpened(); }));
    EXPECT_EQ(box->m_TxtContentMid->text(), "花費 100 鑽石購買 60 體力？");
    ClearSent();
    box->OnYesButton();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIBuyItemmall(1002,1,0)"});
}

}  // namespace
