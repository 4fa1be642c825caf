// The phone hub's feed tab over the packed sample world: the lazy-loaded
// all-posts page and its 0.01 boundary, the thread revealed on the test clock up
// to the reply point and past it once answered, the choice window in both modes,
// the poster, history and single-post pages with the back button, and the feed's
// dots.
#include "tests/client/ui/story/phone/PhoneHubTest.h"

#include "client/store/core/SystemDB.h"
#include "client/tables/FBQueryTable.h"
#include "client/ui/story/phone/PhoneRules.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace {

using phonehub::EUI;
using phonehub::PhoneHubTest;
using phonehub::S;
using shoptest::kNow;
using FBPage = PhoneUI::EPhoneFBPageType;

class PhoneFeedTest : public PhoneHubTest {
protected:
    static int32_t Now() { return DB::System()->CurrentServerTime(); }
    // Another's post that arrived `age` seconds ago (its lines count from then).
    static void Post(int32_t id, int32_t age) { DB::FB()->UpdateFB(id, false, Now() - age, false, 0); }
    PhoneUI* Feed() {
        PhoneUI* hub = OpenHub();
        Tab(hub, 1);
        return hub;
    }
    static std::vector<int32_t> ShownPosts(const std::vector<std::unique_ptr<PhoneFBItem>>& cells) {
        std::vector<int32_t> out;
        for (auto& c : cells)
            if (c->m_Item->activeSelf() && c->m_DisplayFBData) out.push_back(c->m_DisplayFBData->DataID());
        return out;
    }
    static S Thread(PhoneFBItem* cell) {
        S out;
        for (auto& t : cell->m_TalkerTxt)
            if (t->gameObject()->activeSelf()) out.push_back(t->text());
        return out;
    }
    static PhoneFBItem* CellOf(PhoneUI* hub, int32_t id) {
        for (auto& c : hub->m_FBItems)
            if (c->m_DisplayFBData && c->m_DisplayFBData->DataID() == id) return c.get();
        return nullptr;
    }
    static S Choices(PhoneUI* hub) {
        S out;
        for (auto& c : hub->m_ReplyItems)
            if (c->m_Item->activeSelf()) out.push_back(c->m_Txt->text());
        return out;
    }
};

TEST_F(PhoneFeedTest, TheAllPostsPageHoldsItsCountUntilTheListReachesTheBottomAtOneHundredth) {
    for (int32_t id : {1, 2, 3, 4, 6}) Post(id, 600 + id);
    PhoneUI* hub = Feed();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_All);
    EXPECT_EQ(Text(hub->m_TitleText), "動態");
    EXPECT_EQ(hub->m_FBShowItems, 5);
    EXPECT_EQ(ShownPosts(hub->m_FBItems), (std::vector<int32_t>{1, 2, 3, 4, 6}));
    EXPECT_FALSE(Shown(hub->m_FBNoData));
    Post(7, 10);  // the newest
    UIManager::OnRefresh(ERefresh::eER_PhoneFB, nullptr);
    EXPECT_EQ(ShownPosts(hub->m_FBItems), (std::vector<int32_t>{7, 1, 2, 3, 4}));
    hub->LazyLoadFB(0.0101f);
    EXPECT_EQ(hub->m_FBShowItems, 5);
    EXPECT_EQ(ShownPosts(hub->m_FBItems).size(), 5u);
    hub->LazyLoadFB(0.01f);
    EXPECT_EQ(hub->m_FBShowItems, 6);
    EXPECT_EQ(ShownPosts(hub->m_FBItems), (std::vector<int32_t>{7, 1, 2, 3, 4, 6}));
    // The list's own scroll bar reaching the bottom loads too.
    Post(8, 5);  // not shown: an own post waits until published
    DB::FB()->UpdateFB(5, true, Now() - 1, false, 0);
    hub->m_FBScrollbar->SetValue(1);
    hub->m_FBScrollbar->SetValue(0);
    EXPECT_EQ(hub->m_FBShowItems, 7);
    // Removed posts leave the page at its next build; none left shows the marker.
    for (int32_t id : {1, 2, 3, 4, 5, 6, 7}) DB::FB()->RemoveFB(id);
    UIManager::OnRefresh(ERefresh::eER_PhoneFB, nullptr);
    EXPECT_TRUE(ShownPosts(hub->m_FBItems).empty());
    EXPECT_TRUE(Shown(hub->m_FBNoData));
}

TEST_F(PhoneFeedTest, AThreadStopsAtItsReplyPointAndShowsTheAnswerThenTheReplyOnceAnswered) {
    Post(1, 7);  // one 5 s step: comment 1
    PhoneUI* hub = Feed();
    PhoneFBItem* cell = CellOf(hub, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(Text(cell->m_Name), "林柏宇");
    EXPECT_EQ(Text(cell->m_Location), "在練習室");
    EXPECT_EQ(Thread(cell), S{"沈知遠：別太勉強。"});
    EXPECT_FALSE(cell->m_ReplyMessage->activeSelf());
    m_Rt->Seconds(5);
    UIManager::OnRefresh(ERefresh::eER_PhoneFB, nullptr);
    EXPECT_EQ(Thread(cell), (S{"沈知遠：別太勉強。", "經紀人 周姐：明天早上九點集合。"}));
    EXPECT_TRUE(cell->m_ReplyMessage->activeSelf());
    // Answered (answer 2): the answer at once, the poster's reply a step later.
    DB::FB()->UpdateFB(1, false, Now() - 12, true, 2);
    UIManager::OnRefresh(ERefresh::eER_PhoneFB, nullptr);
    EXPECT_EQ(Thread(cell), (S{"沈知遠：別太勉強。", "經紀人 周姐：明天早上九點集合。", "我說：要休息喔。"}));
    EXPECT_FALSE(cell->m_ReplyMessage->activeSelf());
    m_Rt->Seconds(5);
    UIManager::OnRefresh(ERefresh::eER_PhoneFB, nullptr);
    EXPECT_EQ(Thread(cell),
              (S{"沈知遠：別太勉強。", "經紀人 周姐：明天早上九點集合。", "我說：要休息喔。", "林柏宇：知道啦，今晚早點睡。"}));
    EXPECT_TRUE(cell->m_Message->activeSelf());
}

TEST_F(PhoneFeedTest, ThePostChoicesShowTheTextAfterTheColonCutAndTheReplyChoicesSendTheirNumber) {
    DB::FB()->UpdateWaitData(5, false);
    DB::FB()->UpdateWaitData(8, false);
    Post(1, 600);
    PhoneUI* hub = Feed();
    hub->OpenPostFB(EPhoneUIReplyType::EPR_Self);
    EXPECT_TRUE(Shown(hub->m_ReplyWindow));
    EXPECT_TRUE(Shown(hub->m_Post));
    EXPECT_FALSE(Shown(hub->m_Reply));
    EXPECT_FALSE(Shown(hub->m_SlideDown));
    // The sample posts are short enough to show whole.
    EXPECT_EQ(Choices(hub), (S{"今天也努力練習了！", "第一次站上大舞台，心跳得好快！"}));
    EXPECT_EQ(hub->m_ReplyItems[1]->m_Content, "第一次站上大舞台，心跳得好快！");
    // A long post of this test's own: the choice shows its first sixteen characters and
    // keeps the whole text after the colon.
    FBTalkSelect* longPost = hub->m_ReplyItems[1].get();
    longPost->m_Content = "舞台心得：第一次站上大舞台，心跳得好快，但觀眾的掌聲讓我好感動！";
    longPost->SetData();
    EXPECT_EQ(longPost->m_Txt->text(), "第一次站上大舞台，心跳得好快，但...");
    EXPECT_EQ(longPost->m_Content, "第一次站上大舞台，心跳得好快，但觀眾的掌聲讓我好感動！");
    Requests();
    // The panel's own close button and the veil around it each close it, sending nothing.
    for (const char* path : {"panel/btn_close", "bg"}) {
        hub->OpenPostFB(EPhoneUIReplyType::EPR_Self);
        engine::Button* close = UIElement::Get<engine::Button>(hub->m_ReplyWindow.get(), path);
        ASSERT_TRUE(close) << path;
        close->onClick.Invoke();
        EXPECT_FALSE(Shown(hub->m_ReplyWindow)) << path;
        EXPECT_EQ(Requests(), S{}) << path;
    }
    hub->OpenPostFB(EPhoneUIReplyType::EPR_Self);
    hub->m_ReplyItems[1]->ClickSendBtn();
    EXPECT_EQ(Requests(), S{"UIFBPost,8"});
    EXPECT_FALSE(Shown(hub->m_ReplyWindow));
    // Reply mode from the post cell: exactly three, choice k sends answer k.
    PhoneFBItem* cell = CellOf(hub, 1);
    ASSERT_TRUE(cell);
    cell->OpenReply();
    EXPECT_EQ(DB::FB()->m_NowReply, 1);
    EXPECT_TRUE(Shown(hub->m_Reply));
    EXPECT_FALSE(Shown(hub->m_Post));
    EXPECT_EQ(Choices(hub), (S{"辛苦了！", "要休息喔。", "加油！"}));
    for (int32_t k = 1; k <= 3; ++k) {
        hub->OpenPostFB(EPhoneUIReplyType::EPR_Other);
        hub->m_ReplyItems[static_cast<size_t>(k - 1)]->ClickSendBtn();
        EXPECT_EQ(Requests(), S{"UIFBReply,1," + std::to_string(k)});
    }
    // A post no longer held: nothing goes, the window closes.
    hub->OpenPostFB(EPhoneUIReplyType::EPR_Other);
    DB::FB()->RemoveFB(1);
    hub->m_ReplyItems[0]->ClickSendBtn();
    EXPECT_EQ(Requests(), S{});
    EXPECT_FALSE(Shown(hub->m_ReplyWindow));
}

TEST_F(PhoneFeedTest, NoOwnPostWaitingIsAToastAndNoPostBeingAnsweredOpensNothing) {
    PhoneUI* hub = Feed();
    hub->OpenPostFB(EPhoneUIReplyType::EPR_Self);
    EXPECT_FALSE(Shown(hub->m_ReplyWindow));
    EXPECT_EQ(Toasts(), S{"目前沒有可以發布的動態"});
    DB::FB()->m_NowReply = 0;
    hub->OpenPostFB(EPhoneUIReplyType::EPR_Other);
    EXPECT_FALSE(Shown(hub->m_ReplyWindow));
}

TEST_F(PhoneFeedTest, ThePostersHistoryAndASinglePostAndBackThroughThemAll) {
    Post(1, 600);
    Post(4, 500);
    DB::FB()->UpdateFB(5, true, Now() - 30, false, 0);  // the player's own, published
    PhoneUI* hub = Feed();
    // The player's avatar: the player's own posts under the player's name.
    hub->m_FBAvatarButton->onClick.Invoke();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_Character);
    EXPECT_EQ(hub->m_FBCharacterID, PhoneUI::kPlayerPoster);
    EXPECT_EQ(Text(hub->m_TitleText), "星野光");
    EXPECT_EQ(ShownPosts(hub->m_FBCharacterItems), std::vector<int32_t>{5});
    EXPECT_FALSE(Shown(hub->m_Bottom));
    EXPECT_TRUE(Shown(hub->m_HistoryButton));
    hub->Back();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_All);
    // A post's avatar: that poster's page, then the history of what the table lists.
    CellOf(hub, 1)->SetCharacter();
    EXPECT_EQ(Text(hub->m_TitleText), "林柏宇");
    EXPECT_EQ(ShownPosts(hub->m_FBCharacterItems), std::vector<int32_t>{1});
    hub->OpenHistory();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_History);
    EXPECT_FALSE(Shown(hub->m_HistoryButton));
    EXPECT_TRUE(hub->m_FBHistoryToggles[0]->isOn());
    ASSERT_GE(hub->m_FBHistoryItems.size(), 2u);
    PhoneFBHistoryItem* held = hub->m_FBHistoryItems[0].get();
    PhoneFBHistoryItem* locked = hub->m_FBHistoryItems[1].get();
    EXPECT_EQ(held->m_FBQueryRow->m_Id, 1);
    EXPECT_FALSE(held->m_Lock->activeSelf());
    EXPECT_EQ(locked->m_FBQueryRow->m_Id, 3);  // the manager's, not received
    EXPECT_TRUE(locked->m_Lock->activeSelf());
    EXPECT_EQ(locked->m_Text->color().r, engine::Color::gray().r);
    EXPECT_EQ(locked->m_Img->sprite(), locked->m_Sources[0]->sprite());
    EXPECT_EQ(held->m_Img->sprite(), held->m_Sources[1]->sprite());  // a story post
    // The story filter leaves post 1; a locked row opens nothing.
    hub->m_FBHistoryToggles[1]->SetIsOn(true);
    EXPECT_EQ(hub->m_FBSourceType, EFBSourceType::eFBST_Story);
    EXPECT_TRUE(hub->m_FBHistoryItems[0]->m_Item->activeSelf());
    EXPECT_FALSE(hub->m_FBHistoryItems[1]->m_Item->activeSelf());
    hub->m_FBHistoryToggles[2]->SetIsOn(true);  // kizuna: none of this poster
    EXPECT_TRUE(Shown(hub->m_FBHistoryNoData));
    hub->m_FBHistoryToggles[0]->SetIsOn(true);
    locked->OpenFB();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_History);
    held->OpenFB();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_Post);
    EXPECT_EQ(Text(hub->m_FBPostText), "練習日常");
    ASSERT_TRUE(hub->m_FBPostItem->m_DisplayFBData);
    EXPECT_EQ(hub->m_FBPostItem->m_DisplayFBData->DataID(), 1);
    hub->Back();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_History);
    hub->Back();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_Character);
    EXPECT_EQ(hub->m_FBSourceType, EFBSourceType::eFBST_None);
    hub->Back();
    EXPECT_EQ(hub->m_FBPageType, FBPage::ePFBPT_All);
    EXPECT_TRUE(Shown(hub->m_Bottom));
    hub->Back();
    Frames(2);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_phone));
}

TEST_F(PhoneFeedTest, EnteringTheFeedClearsOthersDotsAndLeavingTheHubClearsTheOwnOnesToo) {
    Post(1, 600);
    DB::FB()->UpdateWaitData(8, false);
    Dots(ERedPointType::eRPT_FB, {1, 8});
    PhoneUI* hub = OpenHub();
    EXPECT_TRUE(Shown(hub->m_FBHint));
    Requests();
    Tab(hub, 1);
    EXPECT_EQ(Requests(), S{"UIRemoveRedPoint,2,1"});
    EXPECT_TRUE(hub->m_IsFBPageVisited);
    EXPECT_TRUE(Shown(hub->m_FBPostButtonHint));  // an own post's dot
    SetPhoneLock(true);
    UIManager::OnRefresh(ERefresh::eER_PhoneFBHint, nullptr);
    EXPECT_FALSE(Shown(hub->m_FBPostButtonHint));
    SetPhoneLock(false);
    hub->Back();
    Frames(2);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_phone));
    EXPECT_EQ(Requests(), (S{"UIRemoveRedPoint,2,1", "UIRemoveRedPoint,2,8"}));
}

TEST_F(PhoneFeedTest, AHubLeftWithoutVisitingTheFeedRemovesNoFeedDot) {
    Dots(ERedPointType::eRPT_FB, {1});
    PhoneUI* hub = OpenHub();
    Requests();
    hub->Back();
    Frames(2);
    EXPECT_EQ(Requests(), S{});
}

}  // namespace
