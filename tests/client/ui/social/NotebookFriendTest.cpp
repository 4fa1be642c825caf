// The friends tab of the notebook: the rules of accepting, applying, sending
// and claiming keys, the orders, the cool-down text, and the pages drawn from
// the real friend store over the packed sample world.
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/social/FriendCells.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/InputField.h"
#include "tests/client/ui/shops/ShopTest.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"

namespace {

using shoptest::EUI;
using shoptest::kNow;

// Checks the friends tab on two levels: the rule functions called directly with small tables of
// cases, and the notebook screen drawn from records put into the friend store. The screen tests
// fill the store, open the notebook through OpenFriends and then read the lists, cells and dots.
// After a page is built, a change in the store shows once a refresh code is sent or the page's
// draw method is called, so the order of these steps matters. SetUp replaces the Lua request
// functions with recorders, and reading Requests() also empties it, so each check names just what
// was sent since the last one.
FriendDataPtr MakePlayer(int32_t id, int32_t login, int32_t lv, std::string name = "玩家") {
    auto f = std::make_shared<FriendData>();
    f->ID = id;
    f->LastLoginTime = login;
    f->LV = lv;
    f->Name = std::move(name);
    return f;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as which players
// are there.
std::vector<int32_t> Ids(const std::vector<FriendDataPtr>& list) {
    std::vector<int32_t> ids;
    for (const auto& f : list) ids.push_back(f->ID);
    return ids;
}

// Both rules are a strict "fewer than": 49 friends of 50 pass and 50 of 50 do not. A limit of 0
// refuses even a player without friends, and the INT32_MAX pair would overflow if the rule were
// written as friends + 1 <= limit.
TEST(FriendRulesTest, AcceptAndApplyCompareTheFriendCountWithTheirOwnParameter) {
    struct Case {
        int32_t friends, limit;
        bool allowed;
    } cases[] = {{49, 50, true}, {50, 50, false}, {51, 50, false}, {0, 0, false}, {0, 1, true}, {INT32_MAX, INT32_MAX, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FriendRules::CanAccept(c.friends, c.limit), c.allowed) << c.friends << "/" << c.limit;
        EXPECT_EQ(FriendRules::CanApply(c.friends, c.limit), c.allowed) << c.friends << "/" << c.limit;
    }
}

// The record's time is the first moment a key can be sent again, and that second itself counts:
// kNow passes and kNow - 1 does not. A null record means that nothing holds the sending back.
TEST(FriendRulesTest, AKeyCanBeSentWithoutARecordOrFromTheRecordsTimeOn) {
    FriendKeyData record(7, kNow);
    struct Case {
        const FriendKeyData* record;
        int64_t now;
        bool can;
    } cases[] = {{nullptr, kNow, true}, {&record, kNow, true}, {&record, kNow + 1, true}, {&record, kNow - 1, false}};
    for (const Case& c : cases) EXPECT_EQ(FriendRules::IsSendKeyAvailable(c.record, c.now), c.can) << c.now - kNow;
}

// Whole hours are dropped and not added to the minutes: 3725 s is 1 h 2 min 5 s and reads 02:05.
// Fractions are cut and not rounded, so 59.9 s stays 00:59 and does not become 01:00.
TEST(FriendRulesTest, TheCoolDownShowsMinutesAndSecondsOfTheHour) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{3725, "02:05"}, {3661, "01:01"}, {1, "00:01"}, {0, "00:00"}, {59.9, "00:59"}, {7199, "59:59"}};
    for (const Case& c : cases) EXPECT_EQ(FriendRules::CoolDownText(c.seconds), c.text) << c.seconds;
}

// The input is built so that each step of the order decides something. Logins 300 and 200 put 5
// and 2 first; of the three with login 100, level 9 puts 3 ahead; 4 and 1 tie on level 5 too, so
// the larger id goes first.
TEST(FriendRulesTest, FriendsGoByLastLoginThenLevelThenIdAndKeysByTimeThenTheLargerId) {
    std::vector<FriendDataPtr> list = {MakePlayer(1, 100, 5), MakePlayer(2, 200, 1), MakePlayer(3, 100, 9), MakePlayer(4, 100, 5),
                                       MakePlayer(5, 300, 1)};
    FriendRules::SortFriends(list);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{5, 2, 3, 4, 1}));
    // The same record never comes before itself (strict weak ordering).
    EXPECT_FALSE(FriendRules::FriendBefore(*list[0], *list[0]));

    std::vector<FriendKeyDataPtr> keys = {std::make_shared<FriendKeyData>(1, 50), std::make_shared<FriendKeyData>(9, 50),
                                          std::make_shared<FriendKeyData>(4, 10)};
    // Keys run the other way in time, the oldest first: time 10 brings friend 4 to the front. The
    // two with time 50 are settled by the larger id, 9 before 1.
    FriendRules::SortGetKey(keys);
    std::vector<int32_t> order;
    for (const auto& k : keys) order.push_back(k->FriendID);
    EXPECT_EQ(order, (std::vector<int32_t>{4, 9, 1}));
    EXPECT_FALSE(FriendRules::KeyBefore(*keys[0], *keys[0]));
}

class NotebookFriendTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterSocialTypes();
        // Each recorder writes its name and arguments joined by commas, for example
        // "UISendKey,11". The count from select("#", ...) keeps nil arguments in the text, and the
        // extra brackets around select(i, ...) cut its result to one value for tostring. The table
        // Requests is not made here, so it has to exist in the Lua state by the time a recorder
        // runs.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIRemoveFriend", "UIAcceptFriend", "UIInviteFriend", "UISendKey", "UIGetAllKey",
                                    "UIGetKey", "UISearchFriend", "UIRejectFriend", "UIGiveUpWaitResponse", "UISendAllKey",
                                    "UIUpdateRecommend" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    static FriendDB& Db() { return *DB::Friend(); }
    void Seconds(double s) { m_Rt->Seconds(s); }
    // Sets the friends tab before the screen is shown, then picks the page by its toggle: 0 lists
    // the friends, 1 the keys, 2 the search and recommendations, 3 the waiting lists. Page 0 is
    // where the tab starts, so it needs no toggle. The two frames let the lists place their cells,
    // and the result can be null, which the callers assert on.
    NotebookUI* OpenFriends(int32_t subPage) {
        NotebookUI* ui = OpenScreen<NotebookUI>(EUI::ui_notebook, [](NotebookUI* n) { n->SetPage(1); });
        if (ui && subPage != 0) ui->m_FriendTabs[subPage]->SetIsOn(true);
        Frames(2);
        return ui;
    }
    // Gives null for a missing cell as well as for a cell of another type, so callers assert on it
    // before reading the view. The list must have been drawn already.
    static NotebookFriendItem* Row(ScrollView* list, int i) { return dynamic_cast<NotebookFriendItem*>(list->liveCell(i)); }
};

TEST_F(NotebookFriendTest, AllFriendsAreListedInOrderWithTheirButtonsAndNamesDrawnAsTyped) {
    // The earlier login is added first, so the expected order {12, 11} can come only from the
    // sorting and not from the order of adding.
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(11, kNow - 60, 3, "<size=80>大</size>"));
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(12, kNow - 10, 3));
    // The record's time lies 100 s ahead, so player 12 cannot be sent a key yet, while player 11
    // has no record and can.
    Db().AddSendKeyData(std::make_shared<FriendKeyData>(12, kNow + 100));
    NotebookUI* ui = OpenFriends(0);
    ASSERT_TRUE(ui);
    EXPECT_EQ(Ids(ui->m_AllFriendDatas), (std::vector<int32_t>{12, 11}));
    NotebookFriendItem* first = Row(ui->m_AllFriendList.get(), 0);
    NotebookFriendItem* second = Row(ui->m_AllFriendList.get(), 1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->m_View.m_BtnSendKey->interactable());  // its record's time has not come
    EXPECT_TRUE(second->m_View.m_BtnSendKey->interactable());
    EXPECT_FALSE(second->m_View.m_BtnApply->gameObject()->activeSelf());
    // Names are typed by players, so the size tag must come out as plain characters. The text is
    // compared whole and rich text has to be off, or the tag would change how the row is drawn.
    EXPECT_EQ(second->m_View.m_Name->text(), "<size=80>大</size>");
    EXPECT_FALSE(second->m_View.m_Name->supportRichText());
    EXPECT_EQ(second->m_View.m_SelfInfo->text(), "這個人很懶，什麼都沒有留下。");
    // A player's level reads as the boards and cards write one.
    EXPECT_EQ(second->m_View.m_Lv->text(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), 3));
    // The literal pins the wording as well: the comparison with the table's own text would pass
    // whatever the table held.
    EXPECT_EQ(second->m_View.m_Lv->text(), "Lv.3");
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/page_friend/txt_count"), "2/50");

    // Called directly, this goes past the disabled button, so it shows that SendKey itself tests
    // the record's time and does not rely on the button's state.
    first->m_View.SendKey();
    EXPECT_TRUE(Requests().empty());
    second->m_View.SendKey();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UISendKey,11"}));
}

TEST_F(NotebookFriendTest, ABuiltFriendsPageIsNotRebuiltByComingBackButAFriendCodeRedrawsIt) {
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(11, kNow - 60, 3));
    NotebookUI* ui = OpenFriends(0);
    ASSERT_TRUE(ui);
    EXPECT_EQ(Ids(ui->m_AllFriendDatas), (std::vector<int32_t>{11}));
    // Player 12 arrives after the page was built and without a refresh code, so a page that still
    // lists only 11 proves that it was not rebuilt.
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(12, kNow - 10, 3));
    // Leaves in both ways there are, to another tab of the notebook and to another page within the
    // friends tab, and comes back from each.
    ui->m_Tabs[0]->SetIsOn(true);
    ui->m_Tabs[1]->SetIsOn(true);
    ui->m_FriendTabs[1]->SetIsOn(true);
    ui->m_FriendTabs[0]->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(Ids(ui->m_AllFriendDatas), (std::vector<int32_t>{11})) << "coming back shows the page as built";
    UIManager::OnRefresh(ERefresh::eER_AllFriend, nullptr);
    // No frame passes in between: the sorted list is replaced within the refresh call itself.
    EXPECT_EQ(Ids(ui->m_AllFriendDatas), (std::vector<int32_t>{12, 11}));
    // The friends page is redrawn by its code while another tab is shown too.
    ui->m_Tabs[0]->SetIsOn(true);
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(13, kNow - 5, 3));
    UIManager::OnRefresh(ERefresh::eER_AllFriend, nullptr);
    EXPECT_EQ(Ids(ui->m_AllFriendDatas), (std::vector<int32_t>{13, 12, 11}));
}

// A mark is a preference set to 1 when its page is shown. The keys stand in the order of pages 0,
// 1 and 3; page 2, the search page, has none.
TEST_F(NotebookFriendTest, EachFriendsTabMarksItsOwnDotSeenAndTheSearchPageNone) {
    using engine::PlayerPrefs;
    const char* keys[] = {"Vemo_SEND_KEY_HINT", "Vemo_GET_KEY_HINT", "Vemo_ACCEPT_FRIEND_HINT"};
    // Preferences are shared state, so the three keys are zeroed here and again at the end, to
    // keep marks from passing between tests.
    for (const char* key : keys) PlayerPrefs::SetInt(key, 0);
    // Reads the marks as one digit per key in the order of the array, so "010" says that only the
    // key page has been marked.
    auto seen = [&keys] {
        std::string out;
        for (const char* key : keys) out += std::to_string(PlayerPrefs::GetInt(key));
        return out;
    };
    NotebookUI* ui = OpenScreen<NotebookUI>(EUI::ui_notebook, nullptr);
    ASSERT_TRUE(ui);
    EXPECT_EQ(seen(), "000") << "the mail tab marks nothing";
    ui->m_Tabs[1]->SetIsOn(true);
    EXPECT_EQ(seen(), "100");
    // Cleared by hand so that the last step can tell whether a page marks its dot on a later show
    // too: going back to page 0 has to turn "011" into "111".
    PlayerPrefs::SetInt(keys[0], 0);
    ui->m_FriendTabs[2]->SetIsOn(true);
    EXPECT_EQ(seen(), "000");
    ui->m_FriendTabs[1]->SetIsOn(true);
    EXPECT_EQ(seen(), "010");
    ui->m_FriendTabs[3]->SetIsOn(true);
    EXPECT_EQ(seen(), "011");
    ui->m_FriendTabs[0]->SetIsOn(true);
    EXPECT_EQ(seen(), "111");
    for (const char* key : keys) PlayerPrefs::SetInt(key, 0);
}

TEST_F(NotebookFriendTest, DeletingIsRefusedWhileATrainingWithTheFriendsCardRunsOrWaits) {
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(21, kNow, 3, "小雨"));
    NotebookUI* ui = OpenFriends(0);
    ASSERT_TRUE(ui);
    NotebookFriendItem* cell = Row(ui->m_AllFriendList.get(), 0);
    ASSERT_TRUE(cell);
    // The training names the friend by id, and that is what ties it to the row being deleted. The
    // store shares this record, so changing its state below takes effect without storing it again.
    auto row = std::make_shared<StarTrainingData>();
    row->m_FriendID = 21;
    DB::StarTraining()->m_StarTrainingData = {row};
    // A finished training still blocks the deletion just as a running one does. The refusal is a
    // toast, and the question box must not open.
    for (int32_t state : {StarTrainingData::eRunning, StarTrainingData::eFinished}) {
        row->m_State = state;
        cell->m_View.Delete();
        EXPECT_EQ(Toasts().back(), "該好友的卡牌正在培訓中，無法刪除。") << state;
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    }
    // The row still names friend 21, but an idle one does not hold the card, so Delete goes on to
    // the question.
    row->m_State = StarTrainingData::eIdle;
    cell->m_View.Delete();
    EXPECT_EQ(BoxText(), "確定要將「小雨」從好友中刪除嗎？");
    // Nothing is sent while the question is open; the request goes out only after the yes button.
    EXPECT_TRUE(Requests().empty());
    Box()->OnYesButton();
    Frames(2);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRemoveFriend,21"}));
}

TEST_F(NotebookFriendTest, AcceptAtTheFriendLimitToastsAndApplyAtTheApplyLimitAsks) {
    // Twenty friends sit between the two limits: under the 50 that accepting compares with, and
    // exactly at the 20 that applying compares with. The same count therefore allows one action
    // and refuses the other.
    for (int32_t i = 0; i < 20; ++i) Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(100 + i, kNow, 1));
    Db().AddFriendData(EFriendTabType::eFTT_Accept, MakePlayer(31, kNow, 1));
    Db().AddFriendData(EFriendTabType::eFTT_Recommend, MakePlayer(32, kNow, 1));
    NotebookUI* ui = OpenFriends(3);
    ASSERT_TRUE(ui && ui->m_WaitAcceptList->liveCount() == 1);
    // No application was stored, so that section stays hidden beside the one invitation.
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_friend/page_wait/apply"));
    NotebookFriendItem* invitation = Row(ui->m_WaitAcceptList.get(), 0);
    ASSERT_TRUE(invitation && invitation->FriendData && invitation->FriendData->ID == 31);
    EXPECT_TRUE(invitation->m_View.m_BtnAccept->gameObject()->activeSelf());
    // 20 friends of 50: accepting goes.
    invitation->m_View.Accept();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIAcceptFriend,31"}));
    // 20 friends against the apply limit 20: refused with the box.
    ui->m_FriendTabs[2]->SetIsOn(true);
    Frames(2);
    NotebookFriendItem* candidate = Row(ui->m_ApplyFriendList.get(), 0);
    ASSERT_TRUE(candidate);
    EXPECT_TRUE(candidate->m_View.m_BtnApply->gameObject()->activeSelf());
    candidate->m_View.Apply();
    EXPECT_EQ(BoxText(), "已達接受好友申請的上限。");
    EXPECT_TRUE(Requests().empty());
    CloseBox();
    // With 19 friends left against the limit of 20 the same cell may apply. No refresh code is
    // sent in between, so the count is read from the store at the moment of the tap.
    Db().RemoveFriendData(EFriendTabType::eFTT_Friend, 100);
    candidate->m_View.Apply();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIInviteFriend,32"}));
}

TEST_F(NotebookFriendTest, ClaimAllWithoutClaimsLeftAsksAndWithoutKeysDoesNothing) {
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(41, kNow, 1));
    NotebookUI* ui = OpenFriends(1);
    ASSERT_TRUE(ui);
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/page_friend/page_getkey/no_key"));
    // The time of the last press is put far back, and the later presses are preceded by two
    // seconds, so that an empty request list comes from the rule being checked and not from a
    // press following too soon.
    ui->m_BtnTime = -100;
    ui->GetAllKey();
    // With no key to claim the press ends silently, with neither a request nor a box.
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));

    // The page was built without keys, so the new one needs the key code before the list shows it
    // and the no-key mark goes.
    Db().AddKeyData(std::make_shared<FriendKeyData>(41, kNow - 60));
    UIManager::OnRefresh(ERefresh::eER_GetKey, nullptr);
    ASSERT_EQ(ui->m_KeyList->liveCount(), 1);
    auto* key = dynamic_cast<FriendKeyElement*>(ui->m_KeyList->liveCell(0));
    ASSERT_TRUE(key && key->m_KeyData && key->m_KeyData->FriendID == 41);
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_friend/page_getkey/no_key"));
    // Claims used today: 30 of 30 opens the box even though a key is waiting, while 29 leaves one
    // claim and lets the request through.
    Db().GetKeyTimes = 30;
    Seconds(2);
    ui->GetAllKey();
    EXPECT_EQ(BoxText(), "今日領取鑰匙的次數已達上限。");
    EXPECT_TRUE(Requests().empty());
    CloseBox();
    Db().GetKeyTimes = 29;
    Seconds(2);
    ui->GetAllKey();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIGetAllKey,true"}));
}

TEST_F(NotebookFriendTest, SearchSendsOnlyAWholeNumberAndAnEmptyFieldShowsTheRecommendations) {
    Db().AddFriendData(EFriendTabType::eFTT_Recommend, MakePlayer(51, kNow, 1));
    NotebookUI* ui = OpenFriends(2);
    ASSERT_TRUE(ui && ui->m_SearchField);
    EXPECT_EQ(Ids(ui->m_ApplyFriendDatas), (std::vector<int32_t>{51}));
    // Each case gives the typed text, the requests it sends and the rows left in the list. Empty
    // text sends nothing and brings back the one recommendation; text that is not a whole number
    // sends nothing and clears the list; 20003 is sent, and its list stays empty until the answer
    // arrives.
    struct Case {
        const char* text;
        std::vector<std::string> sent;
        size_t rows;
    } cases[] = {{"", {}, 1}, {"abc", {}, 0}, {"<b>1</b>", {}, 0}, {"20003", {"UISearchFriend,20003"}, 0}};
    for (const Case& c : cases) {
        ui->m_SearchField->SetText(c.text);
        // Lets enough time pass since the previous press that this one is not dropped for coming
        // too soon.
        Seconds(2);
        ui->SearchFriend();
        EXPECT_EQ(Requests(), c.sent) << c.text;
        EXPECT_EQ(ui->m_ApplyFriendDatas.size(), c.rows) << c.text;
    }
    // Plays the server's answer: the found player is put into the store, and the search code then
    // draws that player in place of the empty list.
    Db().SearchFriend(MakePlayer(20003, kNow, 4));
    UIManager::OnRefresh(ERefresh::eER_Search, nullptr);
    EXPECT_EQ(Ids(ui->m_ApplyFriendDatas), (std::vector<int32_t>{20003}));
    // The cool-down: 3725 s shows 02:05 instead of the label.
    Db().RecommendFriendCoolDownTime(3725);
    // Run by hand, so the text is checked at exactly 3725 s without waiting for the screen to
    // refresh it.
    ui->OnCoolDownRefresh();
    EXPECT_EQ(ui->m_CoolDownTime->text(), "02:05");
    EXPECT_FALSE(ui->m_CoolDownLabel->activeSelf());
}

TEST_F(NotebookFriendTest, AFriendsMainCardShowsItsLevelAndOneStarPerStarAndHidesWithoutACard) {
    FriendDataPtr rain = MakePlayer(31, kNow - 5, 3, "小雨");
    // Level 25 and two stars, as the cell's texts and star objects below show.
    rain->MainCard = std::make_shared<CardData>(1003, 25, 2, false);
    Db().AddFriendData(EFriendTabType::eFTT_Friend, rain);
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(32, kNow - 50, 3, "阿哲"));
    NotebookUI* ui = OpenFriends(0);
    ASSERT_TRUE(ui);
    NotebookFriendItem* first = Row(ui->m_AllFriendList.get(), 0);
    NotebookFriendItem* second = Row(ui->m_AllFriendList.get(), 1);
    ASSERT_TRUE(first && second && first->m_View.m_MainCard && second->m_View.m_MainCard);
    // The reference is kept across the redraw further down, so the later checks look at the same
    // cell and its star objects.
    CardListItem2& card = *first->m_View.m_MainCard;
    EXPECT_TRUE(card.m_Item->activeSelf());
    EXPECT_EQ(card.m_Lv->text(), "Lv.25");
    // Two stars make two objects next to the template, which itself stays hidden.
    ASSERT_EQ(card.m_Stars.size(), 2u);
    EXPECT_FALSE(card.m_StarTemplate->activeSelf());
    for (auto& s : card.m_Stars) EXPECT_TRUE(s->activeSelf());
    EXPECT_FALSE(second->m_View.m_MainCard->m_Item->activeSelf());  // no main card
    // The store shares this record, so the new card is seen at the next draw. One star fewer hides
    // the second star object but leaves it in m_Stars, where it can be shown again.
    rain->MainCard = std::make_shared<CardData>(1003, 25, 1, false);
    ui->SetPageAllFriend();
    EXPECT_TRUE(card.m_Stars[0]->activeSelf());
    EXPECT_FALSE(card.m_Stars[1]->activeSelf());
}

TEST_F(NotebookFriendTest, TheBuffLineTheReplyButtonsAndWhoMayBeAppliedTo) {
    FriendDataPtr lin = MakePlayer(61, kNow - 5, 3, "阿林");
    // The buff line is drawn from the main card. Player 62 has none and must still get a line, the
    // one that ends in "No Buff".
    lin->MainCard = std::make_shared<CardData>(1001, 10, 1, false);  // cooperation buff 1
    Db().AddFriendData(EFriendTabType::eFTT_Friend, lin);
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(62, kNow - 50, 3, "阿哲"));  // no main card
    Db().AddFriendData(EFriendTabType::eFTT_Accept, MakePlayer(63, kNow, 2));
    Db().AddFriendData(EFriendTabType::eFTT_Apply, MakePlayer(64, kNow, 2));
    // Recommended: a friend, one applied to, and a stranger.
    Db().AddFriendData(EFriendTabType::eFTT_Recommend, MakePlayer(61, kNow - 5, 3));
    // Player 64 is under two tab types at once, applied to and recommended, as 61 is a friend and
    // recommended. The candidate list has to look into the other lists to decide about its button.
    Db().AddFriendData(EFriendTabType::eFTT_Recommend, MakePlayer(64, kNow - 6, 2));
    Db().AddFriendData(EFriendTabType::eFTT_Recommend, MakePlayer(65, kNow - 7, 1));
    NotebookUI* ui = OpenFriends(0);
    ASSERT_TRUE(ui);
    NotebookFriendItem* first = Row(ui->m_AllFriendList.get(), 0);
    NotebookFriendItem* second = Row(ui->m_AllFriendList.get(), 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_View.m_BuffText->text(), "合作加成：全屬性+5%");
    EXPECT_EQ(second->m_View.m_BuffText->text(), "合作加成：No Buff");
    EXPECT_FALSE(first->m_View.m_Buff->activeSelf());
    first->m_View.SendKey();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISendKey,61"});
    EXPECT_EQ(Toasts().back(), "已送出鑰匙！");
    // The waiting lists: an invitation is rejected, an application given up, each at once.
    ui->m_FriendTabs[3]->SetIsOn(true);
    Frames(2);
    ASSERT_EQ(ui->m_WaitAcceptDatas.size(), 1u);
    ASSERT_EQ(ui->m_WaitApplyDatas.size(), 1u);
    NotebookFriendItem* invitation = Row(ui->m_WaitAcceptList.get(), 0);
    NotebookFriendItem* application = Row(ui->m_WaitApplyList.get(), 0);
    ASSERT_TRUE(invitation && application);
    EXPECT_FALSE(invitation->m_View.m_BtnSendKey->gameObject()->activeSelf());
    EXPECT_TRUE(invitation->m_View.m_BtnAccept->gameObject()->activeSelf());
    EXPECT_FALSE(application->m_View.m_BtnAccept->gameObject()->activeSelf());
    // Delete acts by the list its row belongs to: an invitation is rejected and an application
    // withdrawn, both without the question that deleting a friend asks.
    invitation->m_View.Delete();
    application->m_View.Delete();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRejectFriend,63", "UIGiveUpWaitResponse,64"}));
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check), nullptr) << "no question for either";
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/page_friend/page_wait/txt_count"), "2/20");
    // Only the stranger can be applied to.
    ui->m_FriendTabs[2]->SetIsOn(true);
    Frames(2);
    // Collects the candidates whose apply button is showing. All three stay listed; the rows for
    // 61 and 64 merely lack the button.
    std::vector<int32_t> apply;
    for (int i = 0; i < 3; ++i)
        if (NotebookFriendItem* c = Row(ui->m_ApplyFriendList.get(), i); c && c->m_View.m_BtnApply->gameObject()->activeSelf())
            apply.push_back(c->FriendData->ID);
    EXPECT_EQ(apply, std::vector<int32_t>{65});
}

TEST_F(NotebookFriendTest, TheKeyPageItsLinesAKeysClaimAndThePagesButtons) {
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(41, kNow, 1, "小雨"));
    Db().AddKeyData(std::make_shared<FriendKeyData>(41, kNow - 120));
    // Four claims used of the daily 30 leave 26, the number the claim line shows.
    Db().GetKeyTimes = 4;
    NotebookUI* ui = OpenFriends(1);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_KeyKeep->text(), "鑰匙保存 7 天，最多保存 100 把");
    EXPECT_EQ(ui->m_KeyClaim->text(), "今日還可領取 26/30 把鑰匙");
    ASSERT_EQ(ui->m_KeyDatas.size(), 1u);
    auto* key = dynamic_cast<FriendKeyElement*>(ui->m_KeyList->liveCell(0));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->m_Name->text(), "小雨");
    // The key was given 120 s ago, which is written as two whole minutes.
    EXPECT_EQ(key->m_Time->text(), "2分鐘前");
    // A claim: the key's friend, time and the send-back toggle, then the toast of three keys.
    ui->m_GetAndSendBack->SetIsOn(false);
    // The request carries the key's own time, kNow - 120, next to the friend's id, so one certain
    // key is named and not just its sender. The last part is the toggle's state, switched off just
    // before.
    key->GetKey();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIGetKey,41," + std::to_string(kNow - 120) + ",false"}));
    EXPECT_EQ(Toasts().back(), "獲得了3把鑰匙。");
    // The single claim is held to the same daily limit as claiming all of them: the box opens and
    // no request goes out.
    Db().GetKeyTimes = 30;
    key->GetKey();
    EXPECT_EQ(BoxText(), "今日領取鑰匙的次數已達上限。");
    EXPECT_TRUE(Requests().empty());
    CloseBox();
    // All friends: the player's id, and sending to all.
    ui->m_FriendTabs[0]->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(ui->m_PlayerID->text(), "我的玩家ID：" + std::to_string(Player().ID()));
    // The only friend has no send record yet, so there is someone to send to and the button is on.
    EXPECT_TRUE(ui->m_SendAllBtn->interactable());
    ui->m_BtnTime = -100;
    ui->SendAllKey();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISendAllKey"});
    EXPECT_EQ(Toasts().back(), "已向所有好友送出鑰匙！");
    // A record 600 s ahead blocks that one friend. With nobody left to send to, the button goes
    // off once the friends code redraws the page.
    Db().AddSendKeyData(std::make_shared<FriendKeyData>(41, kNow + 600));
    UIManager::OnRefresh(ERefresh::eER_AllFriend, nullptr);
    EXPECT_FALSE(ui->m_SendAllBtn->interactable()) << "no friend can be sent a key now";
    // Refreshing the recommendations waits for the cool-down.
    Db().RecommendFriendCoolDownTime(30);
    // Waits before each press, so that the first is refused because of the 30 s cool-down, as the
    // toast proves, and not for following another press too closely.
    Seconds(2);
    ui->RefreshRecommend();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Toasts().back(), "推薦名單刷新冷卻中，請稍後再試。");
    Db().RecommendFriendCoolDownTime(0);
    Seconds(2);
    ui->RefreshRecommend();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIUpdateRecommend"});
}

TEST_F(NotebookFriendTest, EmptyWaitingListsHideTheirSectionsAndTheDotsFollowTheFriendsStore) {
    DB::Char()->GetSystemLockData().Update(true, 28, false, true);  // the friends' dots are open
    Db().AddFriendData(EFriendTabType::eFTT_Apply, MakePlayer(71, kNow, 1));
    NotebookUI* ui = OpenFriends(3);
    ASSERT_TRUE(ui);
    EXPECT_FALSE(ui->m_AcceptSection->activeSelf()) << "no invitation";
    EXPECT_TRUE(ui->m_ApplySection->activeSelf());
    EXPECT_FALSE(ui->m_NoWait->activeSelf());
    // The player's own application raises no dot here. The waiting dot follows the invitations: it
    // comes on below when one arrives and goes off when it is removed.
    EXPECT_FALSE(ui->m_FriendHint[NotebookUI::ENFP_Wait]->activeSelf());
    EXPECT_FALSE(ui->m_FriendHint[NotebookUI::ENFP_All]->activeSelf()) << "no friend to send a key to";
    EXPECT_FALSE(ui->m_TabHint[NotebookUI::ENP_Friend]->activeSelf());
    // An invitation and a friend arrive: the waiting and all-friends dots, and the friends tab's.
    Db().RemoveFriendData(EFriendTabType::eFTT_Apply, 71);
    Db().AddFriendData(EFriendTabType::eFTT_Accept, MakePlayer(72, kNow, 1));
    Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(73, kNow, 1));
    // The friends code is enough to redraw the waiting sections and the dots as well, although the
    // waiting page is the one on screen.
    UIManager::OnRefresh(ERefresh::eER_AllFriend, nullptr);
    EXPECT_TRUE(ui->m_AcceptSection->activeSelf());
    EXPECT_FALSE(ui->m_ApplySection->activeSelf());
    EXPECT_TRUE(ui->m_FriendHint[NotebookUI::ENFP_Wait]->activeSelf());
    EXPECT_TRUE(ui->m_FriendHint[NotebookUI::ENFP_All]->activeSelf());
    EXPECT_TRUE(ui->m_TabHint[NotebookUI::ENP_Friend]->activeSelf());
    // Both lists empty: the no-data mark.
    Db().RemoveFriendData(EFriendTabType::eFTT_Accept, 72);
    UIManager::OnRefresh(ERefresh::eER_Wait, nullptr);
    // The mark needs both lists to be empty. It was off before with an application alone, and
    // comes on once the last invitation is gone.
    EXPECT_TRUE(ui->m_NoWait->activeSelf());
    EXPECT_FALSE(ui->m_AcceptSection->activeSelf());
    EXPECT_FALSE(ui->m_FriendHint[NotebookUI::ENFP_Wait]->activeSelf());
}

TEST_F(NotebookFriendTest, ALongKeyListShowsEveryKeyOldestFirstWithItsSenderAndCellsOnlyForTheRowsOnScreen) {
    constexpr int kKeys = 1000;
    struct Key {
        int32_t friendID, time;
    };
    std::vector<Key> keys;
    for (int32_t i = 0; i < kKeys; ++i) {
        const int32_t id = 5000 + i;
        Db().AddFriendData(EFriendTabType::eFTT_Friend, MakePlayer(id, kNow - i, 2, "玩家" + std::to_string(id)));
        // Since 7919 and 600 share no factor, the offsets run through all 600 values before
        // repeating, so the last 400 keys repeat the times of the first 400. Players 5000 and
        // 5600, for instance, both get offset 0, and 5600 must be listed first.
        keys.push_back({id, kNow - 86400 + (i * 7919) % 600});  // times out of order, many alike
        Db().AddKeyData(std::make_shared<FriendKeyData>(keys.back().friendID, keys.back().time));
    }
    NotebookUI* ui = OpenFriends(1);
    ASSERT_TRUE(ui);
    // The oldest key first; of keys given at the same time, the larger sender id first.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // The ids are distinct, so no two keys compare as equal and exactly one order is right.
        // This lets the whole list be compared at once.
        return a.time != b.time ? a.time < b.time : a.friendID > b.friendID;
    });
    std::vector<std::string> expected;
    for (const Key& k : keys) expected.push_back(std::to_string(k.friendID) + "|玩家" + std::to_string(k.friendID));
    // Walks the list through its 1000 rows and reads each cell while it shows that row. A cell
    // that is hidden or has no key gives "?", which matches no expected entry.
    const std::vector<std::string> shown = listwalk::Rows<std::string>(ui->m_KeyList.get(), kKeys, [](int, ScrollViewCell* c) {
        auto* cell = dynamic_cast<FriendKeyElement*>(c);
        if (!cell || !cell->m_KeyData || !cell->m_Element->activeSelf()) return std::string("?");
        return std::to_string(cell->m_KeyData->FriendID) + "|" + cell->m_Name->text();
    });
    EXPECT_EQ(shown, expected);
    // A thousand rows pass through at most six cells, so cells have to be reused while scrolling.
    // One cell per key would break this.
    EXPECT_LE(ui->m_KeyList->cellsMade(), 6);
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_friend/page_getkey/no_key"));
}

TEST_F(NotebookFriendTest, LongWaitingListsShowEveryInvitationAndApplicationInFriendOrderWithTheirButtons) {
    constexpr int kEach = 500;
    std::vector<FriendDataPtr> invitations, applications;
    for (int32_t i = 0; i < 2 * kEach; ++i) {
        // Logins and levels alike in runs, so every key of the order decides some pairs.
        FriendDataPtr p = MakePlayer(7000 + i, kNow - (i * 37) % 50, 1 + (i * 11) % 4, "等待" + std::to_string(i));
        (i % 2 ? applications : invitations).push_back(p);
        Db().AddFriendData(i % 2 ? EFriendTabType::eFTT_Apply : EFriendTabType::eFTT_Accept, p);
    }
    NotebookUI* ui = OpenFriends(3);
    ASSERT_TRUE(ui);
    // The last login first, then the higher level, then the larger id.
    auto order = [](std::vector<FriendDataPtr> list) {
        // Sorts a copy taken by value and spells the order out by itself, so the screen is not
        // checked against the rule function it uses.
        std::sort(list.begin(), list.end(), [](const FriendDataPtr& a, const FriendDataPtr& b) {
            if (a->LastLoginTime != b->LastLoginTime) return a->LastLoginTime > b->LastLoginTime;
            if (a->LV != b->LV) return a->LV > b->LV;
            return a->ID > b->ID;
        });
        std::vector<std::string> out;
        for (const auto& f : list) out.push_back(std::to_string(f->ID) + "|" + f->Name);
        return out;
    };
    // An invitation offers accept and reject; an application its withdrawal only.
    auto read = [](bool invitation) {
        return [invitation](int, ScrollViewCell* c) {
            auto* cell = dynamic_cast<NotebookFriendItem*>(c);
            const FriendCellView& v = cell->m_View;
            // A row counts only if its buttons fit its list: accept shown for invitations and
            // hidden for applications, delete shown in both, send key and apply in neither. Any
            // mismatch gives "?" and fails the comparison.
            if (!cell->FriendData || !cell->gameObject()->activeSelf() ||
                v.m_BtnAccept->gameObject()->activeSelf() != invitation || !v.m_BtnDelete->gameObject()->activeSelf() ||
                v.m_BtnSendKey->gameObject()->activeSelf() || v.m_BtnApply->gameObject()->activeSelf())
                return std::string("?");
            // Pairs the id of the cell's record with the name as drawn, so a reused cell that
            // still shows an earlier player's name is caught.
            return std::to_string(cell->FriendData->ID) + "|" + v.m_Name->text();
        };
    };
    EXPECT_EQ(listwalk::Rows<std::string>(ui->m_WaitAcceptList.get(), kEach, read(true)), order(invitations));
    EXPECT_EQ(listwalk::Rows<std::string>(ui->m_WaitApplyList.get(), kEach, read(false)), order(applications));
    // The limit covers both lists together, although they hold 1000 rows between them.
    EXPECT_LE(ui->m_WaitAcceptList->cellsMade() + ui->m_WaitApplyList->cellsMade(), 6);
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/page_friend/page_wait/accept"));
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/page_friend/page_wait/apply"));
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_friend/page_wait/no_data"));
}

}  // namespace
