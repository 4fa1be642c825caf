// The home page's panels over the sample stores: the daily energy windows on the
// test clock, the choice of the event slots, the shelf and the banner, the daily
// dialogue gift and the player bar.
#include "client/store/core/CountdownManager.h"
#include "client/store/core/StoreScreens.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/StageDB.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/framework/home/MainMenuDailyDialogGift.h"
#include "client/ui/framework/home/MainMenuShelveItem.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/DeviceSettings.h"
#include "engine/ui/Graphic.h"
#include "native/sdk/QmSdkStandIn.h"
#include "engine/ui/RectTransform.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace {

using EUI = UIName::EUI;
using hometest::HomeScreenTest;

std::string TextAt(MainMenu* home, const char* path) {
    auto* t = home->gameObject()->FindChild(path)->GetComponent<engine::UIText>();
    return t ? t->text() : std::string("(none)");
}

TEST_F(HomeScreenTest, TheDailyEnergyButtonShowsInsideItsTwoHourWindows) {
    // The sample parameters open the windows at 12:00 and 18:00 local time.
    MainMenu* home = Home();
    struct Case {
        int h, m, s;
        bool shown;
        const char* text;  // text 1 with the hours, minutes and seconds left
    };
    for (const Case& c : {Case{11, 59, 59, false, ""}, Case{12, 0, 0, true, "剩餘 2:00:00"},
                          Case{13, 59, 59, true, "剩餘 0:00:01"}, Case{14, 0, 0, false, ""},
                          Case{18, 54, 30, true, "剩餘 1:05:30"}, Case{20, 0, 0, false, ""}}) {
        SCOPED_TRACE(c.h * 10000 + c.m * 100 + c.s);
        SetLocalNow(c.h, c.m, c.s);
        home->Refresh(ERefresh::eER_DailyEnergy, nullptr);
        EXPECT_EQ(Active(home, "Homepage_main/Top/btn_DailyEnergy"), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextAt(home, "Homepage_main/Top/btn_DailyEnergy/btn/text"), c.text);
        }
    }
    // Taken inside the first window: hidden until the second.
    SetLocalNow(12, 30, 0);
    DB::Char()->GetCharData()->SetLastTimeGotFreeAP(DB::System()->CurrentServerTime());
    home->Refresh(ERefresh::eER_DailyEnergy, nullptr);
    EXPECT_FALSE(Active(home, "Homepage_main/Top/btn_DailyEnergy"));
    SetLocalNow(18, 0, 0);
    home->Refresh(ERefresh::eER_DailyEnergy, nullptr);
    EXPECT_TRUE(Active(home, "Homepage_main/Top/btn_DailyEnergy"));
}

TEST_F(HomeScreenTest, AWindowStartingLateInTheDayEndsTwoHoursLaterOnTheNextDay) {
    MainMenu* home = Home();
    SetLocalNow(23, 0, 0);
    // The window's start is read from the parameter; 22:30 ends at 00:30 of the next day.
    auto* p = const_cast<ParameterQueryRow*>(QueryDB::Param()->GetDataByID(804));
    ASSERT_TRUE(p);
    const std::string kept = p->m_Text;
    p->m_Text = "2230";
    home->m_NowDay = 0;
    home->Refresh(ERefresh::eER_DailyEnergy, nullptr);
    p->m_Text = kept;
    EXPECT_EQ(home->m_Time2EndTimeStamp - home->m_Time2StartTimeStamp, 7200);
    EXPECT_EQ(home->m_Time2StartTimeStamp, static_cast<int32_t>(engine::LocalTime::ToUnix(engine::DateTime{2026, 12, 19, 22, 30, 0})));
    EXPECT_TRUE(Active(home, "Homepage_main/Top/btn_DailyEnergy"));
    EXPECT_EQ(TextAt(home, "Homepage_main/Top/btn_DailyEnergy/btn/text"), "剩餘 1:30:00");
    EXPECT_FALSE(m_Log->Contains("is no date and time"));
}

class HomeSlotsTest : public HomeScreenTest {
protected:
    std::shared_ptr<RecommendActivityQueryData> Event(int32_t id, int32_t sort, int32_t shelves, std::string menu,
                                                      std::string banner = "") {
        auto r = std::make_shared<RecommendActivityQueryData>();
        r->m_ID = id;
        r->m_Sort = sort;
        r->m_MainMenuShelves = shelves;
        r->m_IconMenu = std::move(menu);
        r->m_IconM = std::move(banner);
        r->m_Type = ERecommendActivityType::eRAT_Fund;
        DB::Welfare()->AddRecommendActivityQueryData(r);
        DB::Activity()->AddCurrentActivity(id, false);
        return r;
    }
    std::shared_ptr<SShelvesInfoData> Shelf(uint32_t id, uint32_t begin, uint32_t end, std::string icon) {
        auto g = std::make_shared<SShelvesInfoData>();
        g->m_nGoods_id = id;
        g->m_nGoods_Class = EShelvesGoodsClass::eSHC_EVOL;
        g->m_nGoods_Class_Value = 1;
        g->m_kGoodsName = "禮包" + std::to_string(id);
        g->m_nSell = 1;
        g->m_nSellTimeBegin = begin;
        g->m_nSellTimeEnd = end;
        g->m_kMainMenuIcon = std::move(icon);
        DB::Itemmall()->AddShelveData(g);
        return g;
    }
};

TEST_F(HomeSlotsTest, SlotsTakeEventsByShelfFlagThenSortAndTheShelfTakesAnEmptySecondSlot) {
    Event(1, 5, 0, "menu_online");
    Event(2, 1, 1, "menu_bookmark");
    Event(3, 2, 0, "");  // no slot icon: never a slot
    Event(4, 3, 0, "menu_online");
    MainMenu* home = Home();
    EXPECT_EQ(home->m_MainMenuActivityItem01->m_Data->m_ID, 4);  // shelves 0 before 1, then sort
    ASSERT_TRUE(home->m_MainMenuActivityItem02->m_Data);
    EXPECT_EQ(home->m_MainMenuActivityItem02->m_Data->m_ID, 2);  // the only shelves-1 event
    EXPECT_FALSE(Active(home, "Homepage_main/activity/shelves01"));

    // Without a shelves-1 event the second slot stays empty and the shelf shows the lowest
    // goods id on sale with a home icon.
    DB::Activity()->RemoveCurrentActivity(2);
    DB::Activity()->RemoveCurrentActivity(3);
    const uint32_t now = static_cast<uint32_t>(DB::System()->CurrentServerTime());
    Shelf(9003, now - 10, now + 3725, "menu_shelf");
    Shelf(9001, now - 10, now - 1, "menu_shelf");  // over
    Shelf(9002, now - 10, now + 100, "");          // no home icon
    Shelf(9004, now, now + 100, "menu_shelf");     // starts this very second: not yet
    Shelf(9005, 0, 0, "menu_shelf");               // always on sale
    home->Refresh(ERefresh::eER_LimitPackage, nullptr);
    EXPECT_FALSE(home->m_MainMenuActivityItem02->m_Data);
    EXPECT_FALSE(Active(home, "Homepage_main/activity/event02"));
    ASSERT_TRUE(home->m_MainMenuShelveItem->m_ShelvesInfoData);
    EXPECT_EQ(home->m_MainMenuShelveItem->m_ShelvesInfoData->m_nGoods_id, 9003u);
    EXPECT_EQ(TextAt(home, "Homepage_main/activity/shelves01/time/text"), "01:02");
    EXPECT_EQ(TextAt(home, "Homepage_main/activity/shelves01/name/text"), "禮包9003");
    EXPECT_TRUE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_MainMenuShelve));
    // Below one second left the item goes.
    DB::System()->SetSyncServerTime(static_cast<int32_t>(now + 3725));
    home->Refresh(ERefresh::eER_MainMenuShelve, nullptr);
    EXPECT_FALSE(Active(home, "Homepage_main/activity/shelves01"));
    EXPECT_FALSE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_MainMenuShelve));
}

TEST_F(HomeSlotsTest, TheBannerHoldsFiveEventPicturesBySortThenTheDailyPage) {
    for (int32_t i = 0; i < 7; ++i) Event(10 + i, 7 - i, 0, "", "banner_online");
    Event(30, 0, 0, "", "");  // no banner picture: does not count
    MainMenu* home = Home();
    ASSERT_TRUE(home->m_Banner);
    auto& items = home->m_Banner->tableData;
    ASSERT_EQ(items.size(), 6u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(items[i]->m_BannerData->m_ID, static_cast<int32_t>(16 - i));
    EXPECT_EQ(items[5]->m_BannerDataType, ZyUI::EBannerDataType::eBDT_Daliy);
    EXPECT_EQ(items[5]->m_IconName, "dailyactivity");
    // With the daily stages locked there is no daily page.
    SetLock(23, true);
    home->Refresh(ERefresh::eER_Menu_All, nullptr);
    EXPECT_EQ(home->m_Banner->tableData.size(), 5u);
}

TEST_F(HomeScreenTest, TheGiftsBubbleOpensForNineSecondsAndItsTapAsksForTheGift) {
    DailyDialogGiftState state{1, 1, false};
    HomeDailyDialogGiftService::GetDailyDialogGiftData.Fill([&](int32_t group, DailyDialogGiftState& s) {
        if (group != 1) return false;
        s = state;
        return true;
    });
    MainMenu* home = Home();
    ZyUI::MainMenuDailyDialogGift* gift = home->m_DailyDialogGift.get();
    ASSERT_TRUE(Active(home, "Homepage_main/DailyDialogGift"));
    EXPECT_EQ(TextAt(home, "Homepage_main/DailyDialogGift/btn_Avatar/talk/text"), "今天也一起努力吧！");
    EXPECT_TRUE(Active(home, "Homepage_main/DailyDialogGift/Hints"));
    EXPECT_TRUE(gift->m_AvatarImg->sprite());  // "btn_bonus01"
    // A tap on the head opens the bubble for 9 s; a second tap closes it and its countdown.
    Click(gift->m_AvatarBtn->gameObject());
    EXPECT_TRUE(gift->m_ClickOn);
    EXPECT_TRUE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_DailyDialogGift));
    gift->OnAvatarClick();
    EXPECT_FALSE(gift->m_ClickOn);
    EXPECT_FALSE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_DailyDialogGift));
    // Left open, it closes by itself after 9 s.
    gift->OnAvatarClick();
    CountdownManager::CountDown(8);
    EXPECT_TRUE(gift->m_ClickOn);
    CountdownManager::CountDown(1);
    EXPECT_FALSE(gift->m_ClickOn);
    // The bubble's tap asks for the gift; once taken it shows the notice and asks no more.
    ClearSent();
    gift->OnGetDailyDialogGift();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIRewardDailyDialogGift(1)"});
    state.m_HasReward = true;
    home->Refresh(ERefresh::eER_DailyDialogGift, nullptr);
    EXPECT_EQ(TextAt(home, "Homepage_main/DailyDialogGift/btn_Avatar/talk/text"), "收到了一份每日劇情特典。");
    EXPECT_FALSE(Active(home, "Homepage_main/DailyDialogGift/Hints"));
    ClearSent();
    gift->OnGetDailyDialogGift();
    EXPECT_TRUE(Sent().empty());
}

// A store's refresh of the player bar reaches the home screen's: new gold and keys show.
TEST_F(HomeScreenTest, TheStoresRefreshOfThePlayerBarReachesTheHomeScreen) {
    MainMenu* home = Home();
    CharData& c = *DB::Char()->GetCharData();
    c.SetGold(c.Gold() + 1234);
    EXPECT_NE(TextAt(home, "PlayerList/Currency/Money_number"), std::to_string(c.Gold()));
    StoreScreens::RefreshPlayerBar();
    EXPECT_EQ(TextAt(home, "PlayerList/Currency/Money_number"), std::to_string(c.Gold()));
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Warning, "SetPlayerListData is not available"));
}

// The full redraw and the redraw after a window closed compare the SDK's login state
// with the player's bind state: a change is kept and sent once, an equal state sends nothing.
TEST_F(HomeScreenTest, AChangedLoginStateIsKeptAsTheBindStateAndSentOnce) {
    qmsdk::StandIn::Install();
    qmsdk::StandIn::Reset();
    MainMenu* home = Home();
    CharData& c = *DB::Char()->GetCharData();
    auto bindRequests = [this] {
        std::vector<std::string> out;
        for (const std::string& s : Sent())
            if (s.rfind("UIChangeBindState", 0) == 0) out.push_back(s);
        return out;
    };
    engine::DeviceSettings::Set("qmsdk.login_state", "0");
    c.SetBindState(0);
    ClearSent();
    home->Refresh(ERefresh::eER_BackRefresh, nullptr);
    EXPECT_TRUE(bindRequests().empty());
    engine::DeviceSettings::Set("qmsdk.login_state", "2");
    home->Refresh(ERefresh::eER_BackRefresh, nullptr);
    EXPECT_EQ(bindRequests(), std::vector<std::string>{"UIChangeBindState(2)"});
    EXPECT_EQ(c.BindState(), 2);
    home->Refresh(ERefresh::eER_PopUpRefresh, nullptr);
    home->Refresh(ERefresh::eER_BackRefresh, nullptr);
    EXPECT_EQ(bindRequests().size(), 1u) << "the same state again sends nothing";
    engine::DeviceSettings::Set("qmsdk.login_state", "1");
    home->Refresh(ERefresh::eER_PopUpRefresh, nullptr);
    EXPECT_EQ(bindRequests(), (std::vector<std::string>{"UIChangeBindState(2)", "UIChangeBindState(1)"}));
    EXPECT_EQ(c.BindState(), 1);
    qmsdk::StandIn::Reset();
}

TEST_F(HomeScreenTest, ThePlayerBarShowsTheRecordAndTheRoomCardByItsRarity) {
    CharData& c = *DB::Char()->GetCharData();
    c.SetRoomIcon(1001);  // rarity 3: the art 150 lower, without the background image
    MainMenu* home = Home();
    EXPECT_EQ(TextAt(home, "PlayerList/PlayerNameLv/Friend_bg/Level"), "Lv." + std::to_string(c.LV()));
    EXPECT_EQ(TextAt(home, "PlayerList/Currency/Money_number"), std::to_string(c.Gold()));
    EXPECT_EQ(TextAt(home, "PlayerList/Currency/Energy_number"),
              std::to_string(c.MainKey().Keys()) + "/" + std::to_string(c.MainKey().MaxKeys()));
    EXPECT_TRUE(Active(home, "bg/bg_card"));
    EXPECT_FALSE(home->m_RoomBackGroundImg->enabled());
    EXPECT_EQ(home->m_ImgPos->anchoredPosition(), (engine::Vector2{0, -150}));
    EXPECT_EQ(home->m_ImgPos->sizeDelta(), (engine::Vector2{720, 0}));
    // Frame 0 has no row: row 999's picture.
    EXPECT_TRUE(home->m_PlayerAvatarFrameImage->sprite());
    c.SetRoomIcon(1003);  // rarity 5: full size with its background
    home->Refresh(ERefresh::eER_Menu_All, nullptr);
    EXPECT_TRUE(home->m_RoomBackGroundImg->enabled());
    EXPECT_EQ(home->m_ImgPos->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(home->m_ImgPos->sizeDelta(), (engine::Vector2{0, 0}));
    c.SetRoomIcon(0);
    home->Refresh(ERefresh::eER_Menu_All, nullptr);
    EXPECT_FALSE(Active(home, "bg/bg_card"));
}

}  // namespace

namespace {

// The first-package notice after a story: only a complete record of a stage whose
// row names a package that the mall sells and the player may buy, once.
TEST_F(HomeSlotsTest, ACompletedStageOffersItsFirstPackageOnce) {
    auto* notices = engine::GameObject::Create("Notices")->AddComponent<MessageCenter>();
    auto* packages = MessageCenter::Handler<FirstPackageMessageHandler>(EMessageType::eMT_FirstPackage);
    ASSERT_NE(packages, nullptr);
    const uint32_t now = static_cast<uint32_t>(DB::System()->CurrentServerTime());
    const auto goods = Shelf(12, now - 60, now + 3600, "");  // sample stage 1003 names package 12
    ASSERT_TRUE(DB::Itemmall()->CheckCanBuy(goods.get()));
    MainMenu* home = Home();

    DB::Stage()->AddCompleteStageData(1003, 0, 0, false, false, 0, 0, nullptr);
    home->CheckStageUnlockPackage();
    EXPECT_EQ(packages->m_FirstPackageInfo, nullptr) << "a stage not yet complete offers nothing";

    DB::Stage()->AddCompleteStageData(1003, 0, 0, true, false, 0, 0, nullptr);
    home->CheckStageUnlockPackage();
    EXPECT_EQ(packages->m_FirstPackageInfo, goods);

    packages->Clear();
    home->CheckStageUnlockPackage();
    EXPECT_EQ(packages->m_FirstPackageInfo, nullptr) << "offered once per package";
    engine::DestroyImmediate(notices->gameObject());
}

}  // namespace
