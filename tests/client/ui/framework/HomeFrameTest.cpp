// The persistent frame of the home screen over the top screen, the temporary hide,
// the back key, the home button and the home screen's refresh table.
#include "tests/client/ui/framework/HomeScreenTest.h"

#include "client/common/Util.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"

namespace {

using EUI = UIName::EUI;
using hometest::HomeScreenTest;

struct FrameCase {
    const char* name;
    EUI top;  // ui_menu: the home screen itself
    std::array<bool, 4> flags;
    int32_t lockedRow;  // 0: none
    // "Homepage_main", "Homepage_bottom", "PlayerList", "PlayerList/PlayerNameLv",
    // "PlayerList/Back", Story, Return, Return_Small
    std::array<bool, 8> shown;
};

TEST_F(HomeScreenTest, TheFrameFollowsTheTopScreensFlagsAndTheLocks) {
    const FrameCase cases[] = {
        {"home", EUI::ui_menu, {true, true, true, true}, 0, {true, true, true, true, false, true, false, false}},
        {"story map", EUI::ui_map, {false, true, true, false}, 0, {false, true, true, false, true, false, true, false}},
        {"company", EUI::ui_company, {false, true, true, false}, 0, {false, true, true, false, true, false, false, true}},
        {"home, name bar locked", EUI::ui_menu, {true, true, true, true}, 24, {true, true, true, false, false, true, false, false}},
        {"event select", EUI::ui_company, {true, true, true, false}, 0, {true, true, true, false, true, false, false, true}},
        {"performance", EUI::ui_mainstage, {false, false, false, false}, 0, {false, false, false, false, true, false, false, true}},
    };
    static const char* paths[] = {"Homepage_main", "Homepage_bottom", "PlayerList", "PlayerList/PlayerNameLv",
                                  "PlayerList/Back", "Homepage_bottom/Story", "Homepage_bottom/Return",
                                  "Homepage_bottom/Return_Small"};
    MainMenu* home = Home();
    ASSERT_TRUE(home);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.top != EUI::ui_menu) Push(c.top);
        SetLock(c.lockedRow, true);
        home->SetMenuState(c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Active(home, paths[i]), c.shown[i]) << paths[i];
        EXPECT_EQ(home->m_menuState, c.flags);
        SetLock(c.lockedRow, false);
        MainMenu::HomeBtnClick();
        Frames(2);
        ASSERT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    }
}

TEST_F(HomeScreenTest, TheGroupsDrawAndTakeTapsOverTheTopScreenWithTheirOwnCanvases) {
    MainMenu* home = Home();
    Push(EUI::ui_company);
    home->SetMenuState(false, true, true, false);
    // The home screen's own canvas is off under the other screen; its two frame groups are not.
    EXPECT_FALSE(home->GetCanvas()->enabled());
    for (const char* path : {"Homepage_bottom", "PlayerList"}) {
        auto* canvas = home->gameObject()->FindChild(path)->GetComponent<engine::Canvas>();
        ASSERT_TRUE(canvas) << path;
        EXPECT_TRUE(canvas->overrideSorting());
        EXPECT_GT(canvas->sortingOrder(), CanvasOf(UIManager::GetTopUI())->sortingOrder());
    }
    // A tap on the small home button reaches it through the frame's raycaster and goes home.
    Click(home->gameObject()->FindChild("Homepage_bottom/Return_Small"));
    Frames(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_company));
}

TEST_F(HomeScreenTest, TheTemporaryHideRestoresTheStateOfTheFirstHide) {
    MainMenu* home = Home();
    home->ResumeHideMenu();  // without a hide: nothing
    EXPECT_TRUE(Active(home, "Homepage_main"));
    home->SetMenuState(false, true, true, false);
    home->TempHideMenu();
    EXPECT_FALSE(Active(home, "Homepage_bottom"));
    EXPECT_FALSE(Active(home, "PlayerList"));
    home->TempHideMenu();  // a second hide keeps the first one's state
    home->ResumeHideMenu();
    EXPECT_EQ(home->m_menuState, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_TRUE(Active(home, "Homepage_bottom"));
    EXPECT_FALSE(Active(home, "Homepage_main"));
    EXPECT_FALSE(home->m_isTempHide);
}

TEST_F(HomeScreenTest, TheBackKeyAsksToQuitOnTheBaseScreenAndElseClosesTheTop) {
    MainMenu* home = Home();
    // During a tutorial: the toast, nothing closes.
    Push(EUI::ui_card);
    tutorial = true;
    home->OnBackKey();
    Frames(2);
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_card));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"教學進行中，請先完成教學。"});
    tutorial = false;
    // Otherwise the top closes.
    home->OnBackKey();
    Frames(2);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_card));
    // On the home screen: the quit question.
    home->OnBackKey();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_check); }));
    auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
    EXPECT_EQ(box->m_TxtContentMid->text(), "確定要離開遊戲嗎？");
    UIManager::OnDestroyWindowUI(box->gameObject());
    Frames(1);
    // A new player's base is the story map, which cannot be left while the map's feature is locked.
    Push(EUI::ui_map);
    SetLock(1, true);
    home->BackBtnClick(true);
    Frames(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_map));
    home->OnBackKey();
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_check); }));
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_map));
}

TEST_F(HomeScreenTest, TheHomeButtonDestroysTheOtherScreensAtOnceWhenHomeIsAtTheBottom) {
    Home();
    Push(EUI::ui_card);
    Push(EUI::ui_map);
    fwtest::Calls().clear();
    MainMenu::HomeBtnClick();
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    EXPECT_EQ(UIManager::main->GetUICount(), 1);
}

TEST_F(HomeScreenTest, TheRefreshTableRunsEachCodesFills) {
    int hints = 0, gifts = 0;
    // One open event with a slot icon and a banner picture: the slot's and the banner's
    // fills show it again after the test took it away.
    auto event = std::make_shared<RecommendActivityQueryData>();
    event->m_ID = 801;
    event->m_IconMenu = "menu_online";
    event->m_IconM = "banner_online";
    DB::Welfare()->AddRecommendActivityQueryData(event);
    DB::Activity()->AddCurrentActivity(801, false);
    HomeRedPointService::IsMainMenuHint.Fill([&](EMainMenuHint) {
        ++hints;
        return false;
    });
    HomeDailyDialogGiftService::GetDailyDialogGiftData.Fill([&](int32_t, DailyDialogGiftState&) {
        ++gifts;
        return false;
    });
    MainMenu* home = Home();
    struct Case {
        int32_t code;
        bool slot, banner;  // the slot and the banner filled again
        int hints, gifts;   // SetHint's dot questions; the gift's fills
    };
    const Case cases[] = {{0, true, true, 14, 1},    {1, false, false, 14, 0}, {6, true, true, 14, 1},
                          {11, false, false, 14, 0}, {16, false, false, 0, 0}, {17, true, false, 0, 0},
                          {18, false, false, 0, 1},  {19, false, false, 0, 0}, {20, false, false, 0, 0},
                          {79, true, false, 0, 0},   {86, false, false, 0, 0}, {114, false, false, 0, 0},
                          {115, false, false, 0, 0}, {116, false, false, 0, 0}, {3, false, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        hints = gifts = 0;
        home->m_MainMenuActivityItem01->m_Data = nullptr;
        home->m_Banner->tableData.clear();
        home->Refresh(static_cast<ERefresh>(c.code), nullptr);
        EXPECT_EQ(home->m_MainMenuActivityItem01->m_Data != nullptr, c.slot);
        EXPECT_EQ(!home->m_Banner->tableData.empty(), c.banner);
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(gifts, c.gifts);
    }
    // 116 with an invitation asks the player; the inviter's name cannot form rich-text tags.
    NewVoiceInvitePlayerData invite;
    invite.OwnerID = 77;
    invite.Name = "<b>阿明</b>";
    invite.Difficulty = 2;
    ClearSent();
    home->Refresh(ERefresh::eER_NewVoiceInvitePlayer, &invite);
    // The test's scene is not the main scene: refused at once, without a question.
    EXPECT_EQ(Sent(), std::vector<std::string>{"UINewVoiceReplyInvite(77,false)"});
}

TEST_F(HomeScreenTest, InTheMainSceneAnInvitationAsksWithTheEventsStageAndItsAnswerGoesBack) {
    MainMenu* home = Home();
    ASSERT_TRUE(home);
    // The sample world's new voice event: group 5 of the map table.
    auto event = std::make_shared<RecommendActivityQueryData>();
    event->m_ID = 5301;
    event->m_Type = ERecommendActivityType::eRAT_NewVoice;
    event->m_TypeValue = 5;
    DB::Welfare()->AddRecommendActivityQueryData(event);
    const auto* stages = QueryDB::MainMap()->GetNewVoiceGroupByID(5);
    ASSERT_TRUE(stages);
    const auto* normal = stages->Find(static_cast<ENewVoiceDifficulty>(2));
    ASSERT_TRUE(normal && *normal);
    const std::string stageName = QueryDB::StageText()->GetDataByID((*normal)->m_StageNameID)->m_Content;
    if (!engine::SceneManager::IsRegistered("Zy1Game")) engine::SceneManager::RegisterScene("Zy1Game", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Zy1Game"));
    Frames(2);
    NewVoiceInvitePlayerData invite;
    invite.OwnerID = 77;
    invite.RecommendID = 5301;
    invite.Name = "阿明";
    invite.Difficulty = 2;
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ClearSent();
        home->Refresh(ERefresh::eER_NewVoiceInvitePlayer, &invite);
        ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
        auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check));
        ASSERT_TRUE(box);
        ASSERT_TRUE(Until([box] { return box->IsOpenTweenerEnd(); }));
        EXPECT_EQ(box->m_TxtTitle->text(), Util::GetTextIndex(ETextIndex::eTI_9204_ReplyInviteTitle));
        EXPECT_EQ(box->m_TxtContentMid->text(),
                  engine::Format(Util::GetTextIndex(ETextIndex::eTI_9205_ReplyInvite), "阿明", stageName,
                                 Util::GetTextIndex(static_cast<ETextIndex>(9002))));
        EXPECT_TRUE(Sent().empty()) << "nothing before the answer";
        Click((yes ? box->m_BtnPositive : box->m_BtnNegative)->gameObject());
        ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
        std::vector<std::string> replies;
        for (const std::string& r : Sent())
            if (r.rfind("UINewVoiceReplyInvite(", 0) == 0) replies.push_back(r);
        EXPECT_EQ(replies, std::vector<std::string>{yes ? "UINewVoiceReplyInvite(77,true)" : "UINewVoiceReplyInvite(77,false)"});
    }
}

}  // namespace
