// Where the home screen leads: the answer to a stage entry, the story and card buttons,
// the tour concert and new voice entries, the banner's daily page, the shelf and daily
// energy windows, an invitation; what it shows of the stores: the event slots' dots,
// the discount packages' order, the cat treasure button, the player bar without stores;
// the gold shortcut and a purchase the player cannot pay; the frame while covered and
// the gift's countdown when the home screen goes.
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/framework/home/MainMenuDailyDialogGift.h"
#include "client/ui/framework/home/MainMenuShelveItem.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace {

using EUI = UIName::EUI;
using hometest::HomeScreenTest;

class HomeEntriesTest : public HomeScreenTest {
protected:
    // The message box once it is open and its open animation done.
    WindowCheck* Box() {
        if (!Until([] { return UIManager::IsExistWindowUI(EUI::window_check); })) return nullptr;
        auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
        if (box && !Until([box] { return box->IsOpenTweenerEnd(); })) return nullptr;
        return box;
    }
    void CloseBox() {
        if (WindowUI* w = UIManager::GetWindowUI(EUI::window_check)) UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
};

TEST_F(HomeEntriesTest, AStageEntryAnswerOpensThePartnerChoiceOnlyForAPerformanceStage) {
    MainMenu* home = Home();
    ASSERT_TRUE(home);
    const MainMapQueryTable* map = QueryDB::MainMap();
    const ZyMainMapQueryRow* performance = map->GetDataByID(1002);
    ASSERT_TRUE(performance && performance->IsPerformanceStage());
    const ZyMainMapQueryRow* story = map->GetDataByID(1001);
    ASSERT_TRUE(story && story->IsDialogStage());
    // A row made of a type that is neither (28) for its case.
    auto* other = const_cast<ZyMainMapQueryRow*>(map->GetDataByID(1003));
    ASSERT_TRUE(other);
    const EStageType keptType = other->m_Type;
    other->m_Type = static_cast<EStageType>(28);
    ASSERT_FALSE(other->IsDialogStage() || other->IsPerformanceStage());

    // Neither a story nor a performance stage: nothing at all.
    Push(EUI::ui_mainstage);
    m_GameState->SetState(EGameState::eGS_WindowMap_StageEntering);
    DB::Stage()->m_NowSelecetMainMapStage = other;
    ClearSent();
    home->OnReceiveStage();
    Frames(4);
    other->m_Type = keptType;
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_mainstage));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_cooperation));
    EXPECT_EQ(m_GameState->GetState(), EGameState::eGS_WindowMap_StageEntering);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(SceneLoader::IsSceneLoading());

    // A performance stage: the stage screens go, the partner choice opens, the stage
    // window closes without its pop-up broadcast, the game state is reset; new partners
    // are asked for only once their cool-down is over.
    for (const double coolDown : {0.0, 30.0}) {
        SCOPED_TRACE(coolDown);
        if (!UIManager::IsExistUI(EUI::ui_mainstage)) Push(EUI::ui_mainstage);
        fwtest::ProbeWindow* watcher = Open(EUI::window_achievement);
        ASSERT_TRUE(watcher);
        auto* stageWindow = Open<WindowMapInfo>(EUI::window_map, [](WindowMapInfo*) {});
        ASSERT_TRUE(stageWindow);
        ASSERT_TRUE(Until([stageWindow] { return stageWindow->IsOpened(); }));
        m_GameState->SetState(EGameState::eGS_WindowMap_StageEntering);
        DB::Friend()->RecommendFriendCoolDownTime(coolDown);
        DB::Stage()->m_NowSelecetMainMapStage = performance;
        ClearSent();
        fwtest::Calls().clear();
        home->OnReceiveStage();
        EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_mainstage));
        EXPECT_EQ(m_GameState->GetState(), EGameState::eGS_none);
        EXPECT_EQ(Sent(), coolDown <= 0 ? std::vector<std::string>{"UIUpdateRecommend()"} : std::vector<std::string>{});
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cooperation); }));
        EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_map); }));
        for (const std::string& c : fwtest::CallsOf("window_achievement")) EXPECT_NE(c, "Refresh:1");
        BackHome();
    }

    // A story stage: its scene is asked for, and nothing else changes.
    Push(EUI::ui_mainstage);
    m_GameState->SetState(EGameState::eGS_WindowMap_StageEntering);
    DB::Stage()->m_NowSelecetMainMapStage = story;
    ClearSent();
    home->OnReceiveStage();
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_mainstage));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_cooperation));
    EXPECT_EQ(m_GameState->GetState(), EGameState::eGS_WindowMap_StageEntering);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HomeEntriesTest, AFullRefreshWhileCoveredShowsTheWholeFrameUntilTheTopsNextMenuState) {
    MainMenu* home = Home();
    fwtest::ProbeScreen* top = Push(EUI::ui_company);
    top->SetMenuShow(false, true, true, false);
    top->MainMenu::SetMenuState();
    ASSERT_FALSE(Active(home, "Homepage_main"));
    ASSERT_FALSE(Active(home, "PlayerList/PlayerNameLv"));
    home->Refresh(ERefresh::eER_Menu_All, nullptr);
    EXPECT_TRUE(Active(home, "Homepage_main"));
    EXPECT_TRUE(Active(home, "PlayerList/PlayerNameLv"));
    EXPECT_FALSE(Active(home, "PlayerList/Back"));
    top->MainMenu::SetMenuState();
    EXPECT_FALSE(Active(home, "Homepage_main"));
    EXPECT_FALSE(Active(home, "PlayerList/PlayerNameLv"));
    EXPECT_TRUE(Active(home, "PlayerList/Back"));

    // A screen's input lock switches off the frame's input too, and its release on.
    top->MainMenu::LockUIActions();
    EXPECT_FALSE(top->GetGraphicRaycaster()->enabled());
    EXPECT_FALSE(home->m_HomepageBottomRaycaster->enabled());
    EXPECT_FALSE(home->m_PlayerListRaycaster->enabled());
    top->MainMenu::ReleaseUIActions();
    EXPECT_TRUE(top->GetGraphicRaycaster()->enabled());
    EXPECT_TRUE(home->m_HomepageBottomRaycaster->enabled());
    EXPECT_TRUE(home->m_PlayerListRaycaster->enabled());
}

TEST_F(HomeEntriesTest, TheBackKeyLeavesATopWhoseBackCheckRefuses) {
    MainMenu* home = Home();
    fwtest::ProbeScreen* card = Push(EUI::ui_card);
    card->back = false;
    home->OnBackKey();
    Frames(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_card));
    card->back = true;
}

TEST_F(HomeEntriesTest, ASlotsDotAsksTheStoreOnlyForTheEventKindsThatHaveOne) {
    MainMenu* home = Home();
    std::vector<int32_t> asked;
    HomeRedPointService::IsActivityHint.Fill([&](const RecommendActivityQueryData& r) {
        asked.push_back(static_cast<int32_t>(r.m_Type));
        return true;
    });
    ZyUI::MainMenuActivityItem& slot = *home->m_MainMenuActivityItem01;
    const std::vector<int32_t> withDot = {1, 3, 4, 10, 11, 12, 14, 15};
    for (int32_t type = 0; type <= 25; ++type) {
        SCOPED_TRACE(type);
        auto r = std::make_shared<RecommendActivityQueryData>();
        r->m_ID = 700 + type;
        r->m_Type = static_cast<ERecommendActivityType>(type);
        r->m_IconMenu = "menu_online";
        slot.m_Data = r;
        asked.clear();
        slot.m_Hint->SetActive(true);
        slot.SetHint();
        const bool dot = std::find(withDot.begin(), withDot.end(), type) != withDot.end();
        EXPECT_EQ(slot.m_Hint->activeSelf(), dot);
        EXPECT_EQ(asked, dot ? std::vector<int32_t>{type} : std::vector<int32_t>{});
    }
    // Without an event the dot is left as it is.
    slot.m_Data = nullptr;
    slot.m_Hint->SetActive(true);
    slot.SetHint();
    EXPECT_TRUE(slot.m_Hint->activeSelf());
}

TEST_F(HomeEntriesTest, TheBannersDailyPageOpensTheStoryMapInDailyMode) {
    MainMenu* home = Home();
    std::vector<ZyUI::ElementBanner*> pages;
    home->gameObject()->GetComponentsInChildren<ZyUI::ElementBanner>(pages, true);
    ZyUI::ElementBanner* daily = nullptr;
    for (ZyUI::ElementBanner* e : pages)
        if (e->m_BannerDataType == ZyUI::EBannerDataType::eBDT_Daliy) daily = e;
    ASSERT_TRUE(daily) << "the sample world's daily stages are open: the banner has their page";
    daily->ClickBtnBanner();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_map); }));
    auto* map = UIManager::GetUI<MapUI>(EUI::ui_map);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->m_NowMode, EMenuUIMapMode::eMM_Daily);
}

// The tour and new voice screens' classes are not part of this binary: their loads end in
// the framework's logged error, which Opened() counts as asked for.
TEST_F(HomeEntriesTest, TheTourConcertAndNewVoiceAnswersOpenTheirScreens) {
    MainMenu* home = Home();
    m_Log->Clear();
    home->Refresh(ERefresh::eER_EnterTourConcert, nullptr);
    Frames(4);
    EXPECT_EQ(Opened(), "ui_tourconcert");
    BackHome();

    // Entering a room: the screens marked for deletion (the new voice screens of an
    // earlier game) go at once, before the room is asked for.
    engine::Ref<ZyUI::UI> card = Push(EUI::ui_card);
    Push(EUI::ui_company);
    UIManager::main->SetUIPreDeleteUI("ui_card");
    m_Log->Clear();
    home->Refresh(ERefresh::eER_EnterNewVoiceRoom, nullptr);
    EXPECT_FALSE(card);
    EXPECT_TRUE(UIManager::main->m_PreDeleteUI.empty());
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_company));
    Frames(4);
    EXPECT_EQ(Opened(), "ui_company,ui_newvoice_room");
}

TEST_F(HomeEntriesTest, AnInvitationNamesNoUnknownDifficultyAndIsRefusedDuringAPerformance) {
    MainMenu* home = Home();
    auto event = std::make_shared<RecommendActivityQueryData>();
    event->m_ID = 5301;
    event->m_Type = ERecommendActivityType::eRAT_NewVoice;
    event->m_TypeValue = 5;
    DB::Welfare()->AddRecommendActivityQueryData(event);
    if (!engine::SceneManager::IsRegistered("Zy1Game")) engine::SceneManager::RegisterScene("Zy1Game", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Zy1Game"));
    Frames(2);
    for (const int32_t difficulty : {0, 6}) {
        SCOPED_TRACE(difficulty);
        NewVoiceInvitePlayerData invite;
        invite.OwnerID = 77;
        invite.RecommendID = 5301;
        invite.Name = "阿明";
        invite.Difficulty = difficulty;
        home->Refresh(ERefresh::eER_NewVoiceInvitePlayer, &invite);
        WindowCheck* box = Box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_TxtContentMid->text(),
                  engine::Format(Util::GetTextIndex(ETextIndex::eTI_9205_ReplyInvite), "阿明", "", ""));
        CloseBox();
    }
    // During a stage performance: refused at once, without a question.
    Push(EUI::ui_mainstage_performance);
    NewVoiceInvitePlayerData invite;
    invite.OwnerID = 78;
    invite.RecommendID = 5301;
    invite.Difficulty = 2;
    ClearSent();
    home->Refresh(ERefresh::eER_NewVoiceInvitePlayer, &invite);
    Frames(4);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UINewVoiceReplyInvite(78,false)"});
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
}

TEST_F(HomeEntriesTest, AKnownPlayerWithTheMapOpenHasItsUnlockMarkedDoneAndStaysHome) {
    SystemLockState* map = DB::Char()->GetSystemLockData().Find(1);
    ASSERT_TRUE(map);
    map->m_isExecute = false;
    m_Log->Clear();
    Home();
    Frames(4);
    EXPECT_TRUE(map->m_isExecute);
    EXPECT_EQ(Opened(), "");
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
}

class HomePackagesTest : public HomeEntriesTest {
protected:
    std::shared_ptr<SShelvesInfoData> Package(uint32_t id, uint32_t index, uint32_t begin, uint32_t end, bool condition,
                                              int32_t sell = 1) {
        auto g = std::make_shared<SShelvesInfoData>();
        g->m_nGoods_id = id;
        g->m_nGoods_Class = EShelvesGoodsClass::eSHC_OnSale;
        g->m_nGoods_Class_Value = 1;
        g->m_nGoods_index = index;
        g->m_kGoodsName = "禮包" + std::to_string(id);
        g->m_nSell = sell;
        g->m_nSellTimeBegin = begin;
        g->m_nSellTimeEnd = end;
        if (condition) g->m_nPackageCondition = EWelfarePackageType::eWPT_StageFailed;
        DB::Itemmall()->AddShelveData(g);
        DB::Itemmall()->AddBuyRight(id, static_cast<int32_t>(DB::System()->CurrentServerTime()) + 3600);
        return g;
    }
};

TEST_F(HomePackagesTest, FourPackagesShowConditionedOnesFirstThenByIndexAndOnlyThoseOnSale) {
    const uint32_t now = static_cast<uint32_t>(DB::System()->CurrentServerTime());
    Package(9201, 1, 0, 0, false);               // always on sale
    Package(9202, 5, 0, 0, true);                // a condition: before any without
    Package(9203, 2, now, now + 100, false);     // starts this very second: not yet
    Package(9204, 3, now - 10, now + 100, false);
    Package(9205, 4, 0, 0, false);
    Package(9206, 6, 0, 0, false);               // the fifth that qualifies: no place
    Package(9207, 0, 0, 0, false, 0);            // not for sale
    for (uint32_t id = 9201; id <= 9207; ++id) {
        ItemmallDB::GoodsPtr g;
        ASSERT_TRUE(DB::Itemmall()->GetShelvesItemFromID(id, g));
        EXPECT_EQ(DB::Itemmall()->CheckCanBuy(g.get()), id != 9207) << id;
    }
    MainMenu* home = Home();
    home->Refresh(ERefresh::eER_MainMenuItemmallPackage, nullptr);
    EXPECT_TRUE(Active(home, "Homepage_main/DiscountPackages"));
    const std::vector<std::string> expected = {"禮包9202", "禮包9201", "禮包9204", "禮包9205"};
    for (size_t i = 0; i < 4; ++i) {
        const std::string cell = "Homepage_main/DiscountPackages/btn_DiscountPackage0" + std::to_string(i + 1);
        EXPECT_TRUE(Active(home, cell.c_str())) << cell;
        auto* text = home->gameObject()->FindChild(cell + "/text")->GetComponent<engine::UIText>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), expected[i]) << cell;
    }
}

TEST_F(HomeEntriesTest, TheCatTreasureButtonShowsWhileATreasureWaits) {
    const int32_t now = static_cast<int32_t>(DB::System()->CurrentServerTime());
    DB::Cat()->UpdatePetTreasure(1, true, 1, now + 60);
    ASSERT_FALSE(DB::Cat()->HasRewardTreasure());
    const char* button = "Homepage_main/Top/btn_CatTreasure";
    MainMenu* home = Home();
    EXPECT_FALSE(Active(home, button));
    // The event's time is up: the refresh shows the button, and its tap collects.
    DB::Cat()->UpdatePetTreasure(1, true, 1, now - 1);
    home->Refresh(ERefresh::eER_UpdateCatTreasure, nullptr);
    EXPECT_TRUE(Active(home, button));
    ClearSent();
    Click(home->gameObject()->FindChild(button));
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIRewardAllTreasure()"});
    // Collected: the refresh hides it; a full fill agrees.
    DB::Cat()->UpdatePetTreasure(1, true, 0, 0);
    home->Refresh(ERefresh::eER_UpdateCatTreasure, nullptr);
    EXPECT_FALSE(Active(home, button));
    DB::Cat()->UpdatePetTreasure(1, true, 1, now - 1);
    home->Refresh(ERefresh::eER_Menu_All, nullptr);
    EXPECT_TRUE(Active(home, button));
}

TEST_F(HomeEntriesTest, TheGoldShortcutBuysWhenThePlayerCanPayAndElseGuidesToGems) {
    auto g = std::make_shared<SShelvesInfoData>();
    g->m_nGoods_id = 1201;
    g->m_nGoods_Class = EShelvesGoodsClass::eSHC_Pay;
    g->m_nGoods_Class_Value = 2;
    g->m_nGoods_index = 1;
    g->m_nPrice = 300;
    g->m_nGoods_Type = EShelvesGoodsType::eEGT_NormalGiftPackage;
    g->m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
    g->m_kGoods_Type_Value = {9201, 0, 0, 0};
    DB::Itemmall()->AddShelveData(g);
    GachaInfoData e;
    e.m_GachaID = 9201;
    e.m_GroupID = 1;
    e.m_GoodsID = 1;
    e.m_DropAmount = 5000;
    DB::Itemmall()->AddGachaData(9201, 1, e);
    CharData& c = *DB::Char()->GetCharData();
    c.SetGold(0);
    MainMenu* home = Home();
    struct Case {
        int32_t gems;
        std::vector<std::string> sent;  // on yes
        std::string guide;              // the box that follows, if any
    };
    const Case cases[] = {
        {500, {"UIBuyItemmall(1201,1,0)"}, ""},
        {100, {}, engine::Format(Util::GetTextIndex(ETextIndex::eTI_283_DiamondNotEnough), 200)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gems);
        c.Currency[2] = k.gems;
        c.Currency[3] = 0;
        home->GetGold();
        WindowCheck* box = Box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_TxtContentMid->text(), Util::GetTextIndexFormat(ETextIndex::eTI_1532_BuyGold, 300, 5000));
        ClearSent();
        box->OnYesButton();
        EXPECT_EQ(Sent(), k.sent);
        if (k.guide.empty()) {
            EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_check); }));
        } else {
            WindowCheck* guide = Box();
            ASSERT_TRUE(guide);
            EXPECT_EQ(guide->m_TxtContentMid->text(), k.guide);
            CloseBox();
        }
    }
}

TEST_F(HomeEntriesTest, WithoutTheStoresThePlayerBarIsLeftAsItWasAndTheErrorLogged) {
    MainMenu* home = Home();
    const std::string shown = home->m_PlayerLv->text();
    DB::Char()->GetCharData()->SetLV(DB::Char()->GetCharData()->LV() + 5);
    engine::DestroyImmediate(DB::instance());  // the stores gone, as after a return to login
    ASSERT_FALSE(DB::IsValid());
    home->SetPlayerListData();
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "SetPlayerListData failed! DB is invalid!"));
    EXPECT_EQ(home->m_PlayerLv->text(), shown);
}

// The shop windows' classes are not part of this binary either (see above).
TEST_F(HomeEntriesTest, TheShelfAndTheDailyEnergyButtonOpenTheirWindows) {
    const uint32_t now = static_cast<uint32_t>(DB::System()->CurrentServerTime());
    auto g = std::make_shared<SShelvesInfoData>();
    g->m_nGoods_id = 9301;
    g->m_nGoods_Class = EShelvesGoodsClass::eSHC_EVOL;
    g->m_nGoods_Class_Value = 1;
    g->m_kGoodsName = "禮包9301";
    g->m_nSell = 1;
    g->m_nSellTimeBegin = now - 10;
    g->m_nSellTimeEnd = now + 3600;
    g->m_kMainMenuIcon = "menu_shelf";
    DB::Itemmall()->AddShelveData(g);
    MainMenu* home = Home();
    ASSERT_EQ(home->m_MainMenuShelveItem->m_ShelvesInfoData, g) << "the second slot is empty: the shelf shows it";
    m_Log->Clear();
    Click(home->gameObject()->FindChild("Homepage_main/activity/shelves01"));
    Frames(4);
    EXPECT_EQ(Opened(), "window_itemmall");
    BackHome();
    m_Log->Clear();
    home->FreeEnergyBtnClick();
    Frames(4);
    EXPECT_EQ(Opened(), "window_dailyenergy");
}

TEST_F(HomeEntriesTest, TheStoryButtonOpensTheMapAfreshOrClosesItAndTheCardButtonShowsTheTeams) {
    MainMenu* home = Home();
    DB::Stage()->m_HintWayData = std::make_shared<WayScore>();
    home->ClickBotButtons(2);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_map); }));
    EXPECT_EQ(DB::Stage()->m_HintWayData, nullptr) << "the way hint of an earlier stage is dropped";
    home->ClickBotButtons(2);  // with the map on top: back
    Frames(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_map));

    // The card list left on another page under a screen that keeps it (one of the screens
    // 15 to 63 would remove it): the button brings it up on its teams.
    UIManager::LoadUI<CardUI>(EUI::ui_card, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
    auto* cards = UIManager::GetUI<CardUI>(EUI::ui_card);
    ASSERT_TRUE(cards);
    cards->SetPage(ECardUIPageType::ENP_Card);
    ASSERT_EQ(cards->m_Page, static_cast<int32_t>(ECardUIPageType::ENP_Card));
    engine::Ref<CardUI> kept(cards);
    Push(EUI::ui_card_event);
    ASSERT_TRUE(kept);
    Frames(50);  // past the screen's button cool-down
    ASSERT_EQ(cards->m_Page, static_cast<int32_t>(ECardUIPageType::ENP_Card));
    home->ClickMidButtons(1);
    Frames(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_card));
    EXPECT_EQ(cards->m_Page, static_cast<int32_t>(ECardUIPageType::ENP_Team));
}

// The bubble's 9 s countdown outlives nothing: a return to login that destroys the home
// screen with the bubble open takes the countdown with it, so it never calls a gift
// that is gone.
TEST_F(HomeEntriesTest, TheGiftsBubbleCountdownGoesWithTheHomeScreen) {
    HomeDailyDialogGiftService::GetDailyDialogGiftData.Fill([](int32_t group, DailyDialogGiftState& s) {
        s = DailyDialogGiftState{1, 1, false};
        return group == 1;
    });
    MainMenu* home = Home();
    ASSERT_TRUE(home->m_DailyDialogGift);
    home->m_DailyDialogGift->OnAvatarClick();
    ASSERT_TRUE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_DailyDialogGift));
    manager->OnAllDestroyUI(false);
    Frames(1);
    ASSERT_FALSE(UIManager::IsExistUI(EUI::ui_menu));
    EXPECT_FALSE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_DailyDialogGift));
    CountdownManager::CountDown(9);
    // A closed bubble leaves another owner's countdown of that kind alone.
    int calls = 0;
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_DailyDialogGift, 9, [&] { ++calls; });
    home = Home();
    manager->OnAllDestroyUI(false);
    Frames(1);
    CountdownManager::CountDown(9);
    EXPECT_EQ(calls, 1);
}

}  // namespace
