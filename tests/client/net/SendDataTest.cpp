/*
 * Checks that the SendData operations reach the Lua scripts as the expected function calls, with
 * their arguments in order and their lists as global tables. AllOperations holds one case per
 * operation: a name, a lambda that sends the request and the recorded text it must produce. One
 * test runs the lambdas in turn on a single Lua state and compares the record, the stack height
 * and the error log. The other compares the case names with SendData::Operations(), so an
 * operation added on one side alone makes it fail.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/net/SendData.h"
#include "tests/client/net/FlowTestSupport.h"
#include "tests/support/NetTestSupport.h"

namespace {

// What the card screens and the stage store hand to the requests.
struct Decompose {
    // Becomes the key in DecomposeMap: {1001, 2} is recorded as 1001=2. The card lists differ, as
    // they are keyed by position from 1.
    int32_t m_ID;
    // Becomes the value stored under m_ID. It is not added up for the call: {1001, 2} and {1004,
    // 5} send UIDecomposeCard(2), the number of entries, and not 7.
    int32_t m_Num;
};
// Offers its id through the accessor ID(), while the Friend in SendDataShapesTest.cpp has a plain
// field of that name; the requests take both. The unnamed namespace keeps the two types apart, as
// two different structs of one name in a program would otherwise break the language's
// one-definition rule.
struct Friend {
    int32_t id;
    int32_t ID() const { return id; }
};
// The requests accept this local type, so they depend on the member names and not on one fixed
// record class; renaming a member they read would stop the test from compiling. The cases fill it
// by position, so a new field placed before the last one would shift the values after it.
struct StageRecord {
    // Written as CardIDMap with keys from 1, so {1001, 1002} becomes 1=1001,2=1002. The size
    // travels separately as an argument of the call.
    std::vector<int32_t> m_CardIDs;
    std::vector<int32_t> m_ExpertsID;
    // Held by value here, where the other test file keeps a pointer to the list; the request works
    // with both. PerformanceStageComplete writes it as ComboMap, while the expected text of
    // CompleteActivityPerformanceStage has no combos at all.
    std::vector<int32_t> m_ComboList;
    // Not owned. The cases point it at the static helper in AllOperations, which is still alive
    // when a lambda runs.
    const Friend* m_FriendData = nullptr;
    // PerformanceStageComplete sends these four as the globals PerformanceSelect, MusicNice,
    // MusicNormal and MusicFail, not as arguments.
    int32_t m_Select = 0, m_Nice = 0, m_Normal = 0, m_Fail = 0;
};

// Gives a test a fresh Lua state with an empty call record. Tests look at the result of a request
// only through Calls() and the log, so they check what the scripts receive and not how SendData
// builds it.
class SendDataTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // A fatal assertion, because the next line needs an open state. When it fails, SetUp
        // returns at once and GoogleTest skips the test body.
        ASSERT_TRUE(OpenState());  // the sample scripts record every request function
        // Must come after the scripts are loaded: it replaces their record with an empty one, so
        // calls made while the state was opening cannot appear in the first case.
        Run("ScriptCalls = {}");
    }
    // The calls the scripts recorded since the last look, as "F(args) globals".
    std::vector<std::string> Calls() {
        // The result holds its own strings, so replacing the Lua table on the next line does not
        // touch it. Read first and reset second; the other way round the list would come back
        // empty.
        std::vector<std::string> out = zytest::RecordedScriptCalls(NativeBridge::luaState, true);
        // Only the record is replaced. Global tables written by a request stay in the state, yet
        // they do not leak into unrelated entries: RewardDispatch runs right after Dispatch and is
        // expected as UIRewardDispatch(900,1,3), without a CardIDMap.
        Run("ScriptCalls = {}");
        return out;
    }
};

// One row of the table below. To cover a new operation, add a row with its name, a lambda that
// calls it and the exact text the scripts should record; the coverage test fails until the row is
// there.
struct Case {
    // Must equal the name in SendData::Operations(), which is the C++ name and often not the Lua
    // one: StarUp calls UIAscendCardStar and DeleteFriend calls UIRemoveFriend. It also labels the
    // failure messages.
    const char* operation;
    // Runs only when a test calls it, so building the table sends nothing and the coverage test
    // can walk through the cases without making a request.
    std::function<void()> send;
    // The full list in the order of the calls, compared exactly. RegisterAccount needs two
    // entries, UISetAccount before UILogin, because the account has to be set before the login
    // that follows. An empty list is an expectation too: CheckConnection, GetCardStarReward and
    // SystemExchange must call no script function here.
    std::vector<std::string> calls;
};

// The table is built on the first call and then shared by both tests, so the operations that are
// run and the operations that are counted cannot drift apart. Building it inside a function also
// avoids depending on the order in which globals of different source files are initialised.
const std::vector<Case>& AllOperations() {
    using S = SendData;
    // Static for two reasons: the lambdas can use it without capturing it, and its address stays
    // valid after this function has returned, which is when they run.
    static const Friend helper{77};
    // Some rows expect more than a plain copy of the arguments. GachaOne(9001, 2) puts a fixed
    // amount in the middle, giving UIBuyItemmall(9001,1,2), and GachaTen sends 10 there.
    // CancelLesson(0) and GetLessonExp(2) send 1 and 3, one higher than the index passed in, while
    // StartLesson and RemoveLesson send their first argument unchanged. EnterPerformanceStage
    // makes a UICheckBuff call before its own. Enum arguments are recorded as their numbers. Where
    // a string argument appears, a raw literal keeps the recorded quotes readable.
    static const std::vector<Case> cases = {
        // Login and account
        {"KeepAlive", [] { S::KeepAlive(); }, {"UIKeepAlive()"}},
        {"MigrationAfter", [] { S::MigrationAfter(); }, {R"(UIMigrationAfter(0,0,"DEFAULT") DataVersionTable={})"}},
        {"CheckConnection", [] { S::CheckConnection(); }, {}},  // before the world login: nothing
        {"GetServerList", [] { S::GetServerList(); }, {"GetServerList()"}},
        {"RegisterAccount", [] { S::RegisterAccount("acc", "pw"); },
         {R"(UISetAccount("acc","pw"))", R"(UILogin("RegisterAccount"))"}},
        {"SetDeviceID", [] { S::SetDeviceID("dev-1"); }, {R"(SetDeviceID("dev-1"))"}},
        {"CheckGameData", [] { S::CheckGameData(); }, {R"(UILogin("CheckGameData"))"}},
        {"QmLoginTest", [] { S::QmLoginTest("a", "b"); }, {R"(UISetAccount("a","b"))", R"(UILogin("QmLoginTest"))"}},
        {"luaNormalLogin", [] { S::luaNormalLogin("a", "b"); },
         {R"(UISetAccount("a","b"))", R"(UILogin("NormalLogin"))"}},
        {"SetWorldID", [] { S::SetWorldID(3); }, {"UISetWorldID(3)"}},
        {"luaGuestLogin", [] { S::luaGuestLogin(); }, {R"(UILogin("GuestLogin"))"}},
        {"luaQnLogin", [] { S::luaQnLogin(); }, {R"(UILogin("QnLogin"))"}},
        {"luaKvGuestLogin", [] { S::luaKvGuestLogin(); }, {R"(UILogin("KvLogin"))"}},
        {"luaDeleteAccount", [] { S::luaDeleteAccount(); }, {"UIDeleteAccount()"}},
        {"SetServerVersion", [] { S::SetServerVersion("1.2.3"); }, {R"(SetServerVersion("1.2.3"))"}},
        {"luaCreateCharacter", [] { S::luaCreateCharacter("林", "小美"); }, {R"(UICreateCharacter("林","小美"))"}},
        {"luaSelectServer", [] { S::luaSelectServer(2); }, {"UIConfirmEnterWorld(2)"}},
        // Player profile
        {"ChangeIcon", [] { S::ChangeIcon(1001, true); }, {"UIChangeIcon(1001,true)"}},
        {"ChangeName", [] { S::ChangeName("Li", "Mei"); }, {R"(UIChangeName("Li","Mei"))"}},
        {"SetSelfInfo", [] { S::SetSelfInfo("hi"); }, {R"(UISetSelfInfo("hi"))"}},
        {"ChangeRoomIcon", [] { S::ChangeRoomIcon(1002, false); }, {"UIChangeRoomIcon(1002,false)"}},
        {"GetDailyEnergy", [] { S::GetDailyEnergy(); }, {"UIGetFreeAP()"}},
        {"LogStoryQuit", [] { S::LogStoryQuit("story_01", 2); }, {R"(UILogStoryQuit("story_01",2))"}},
        {"LogSystemUse", [] { S::LogSystemUse(5); }, {"UILogSystemUse(5)"}},
        {"ChangeAvatarFrame", [] { S::ChangeAvatarFrame(999); }, {"UIChangeAvatarFrame(999)"}},
        {"ChangeComment", [] { S::ChangeComment(4); }, {"UIChangeComment(4)"}},
        {"ChangeBindState", [] { S::ChangeBindState(1); }, {"UIChangeBindState(1)"}},
        {"luaCommentChanged", [] { S::luaCommentChanged(-3); }, {"UICommentChanged(-3)"}},
        // Cards, teams and experts
        {"UseExpItem",
         [] {
             // Maps an item id to a count, so the ids become the keys of the Lua table: the two
             // Set calls are recorded as 5001=3,5002=1.
             SendData::ItemCountMap items;
             items.Set(5001, 3);
             items.Set(5002, 1);
             // The call carries the card and the number of entries: 1001 and 2, although 3 + 1 = 4
             // items are used. UseExpItem is the name of the global table here; the function
             // called is UIAddCardExp.
             S::UseExpItem(1001, items);
         },
         {"UIAddCardExp(1001,2) UseExpItem={5001=3,5002=1}"}},
        {"StarUp", [] { S::StarUp(1001); }, {"UIAscendCardStar(1001)"}},
        {"Evolve", [] { S::Evolve(1003); }, {"UIEvolveCard(1003)"}},
        {"DeComposeCards", [] { S::DeComposeCards(std::vector<Decompose>{{1001, 2}, {1004, 5}}); },
         {"UIDecomposeCard(2) DecomposeMap={1001=2,1004=5}"}},
        {"ComposeCard", [] { S::ComposeCard(1005); }, {"UIComposeCard(1005)"}},
        {"SetTeamMember", [] { S::SetTeamMember(1, 2, 1001); }, {"UISetTeamMember(1,2,1001)"}},
        {"SetTeamMembers", [] { S::SetTeamMembers(2, std::vector<int32_t>{1001, 1002, 1003}); },
         {"UISetTeamMembers(2,3) CardIDMap={1=1001,2=1002,3=1003}"}},
        {"SetTeamName", [] { S::SetTeamName(2, "星"); }, {R"(UISetTeamName(2,"星"))"}},
        {"GetCardStarReward", [] { S::GetCardStarReward(); }, {}},
        {"ExpertLvUp", [] { S::ExpertLvUp(12); }, {"UIExpertLevelUp(12)"}},
        {"ChangeCardEvolveShow", [] { S::ChangeCardEvolveShow(1001, true); }, {"UIChangeCardEvolveShow(1001,true)"}},
        {"Sublimate", [] { S::Sublimate(1001, 3); }, {"UISublimate(1001,3)"}},
        // Stages and character routes
        {"EnterDialogStage", [] { S::EnterDialogStage(101); }, {"UIEnterDialogStage(101)"}},
        {"EnterPerformanceStage", [] { S::EnterPerformanceStage(102); },
         {"UICheckBuff()", "UIEnterPerformanceStage(102)"}},
        {"CheckBuff", [] { S::CheckBuff(); }, {"UICheckBuff()"}},
        {"DialogStageSelect", [] { S::DialogStageSelect(101, 2, 3); }, {"UIDialogStageSelect(101,2,3)"}},
        {"DialogStageComplete", [] { S::DialogStageComplete(101); }, {"UICompleteDialogStage(101)"}},
        {"PerformanceStageComplete",
         [] {
             // By position: cards 1001 and 1002, expert 7, combos 3, 4 and 5, the helper, then
             // select 2 and the counts 10, 20 and 30. The four closing numbers all differ, so two
             // of them swapped on the way to the scripts would show.
             StageRecord r{{1001, 1002}, {7}, {3, 4, 5}, &helper, 2, 10, 20, 30};
             // The last argument, 1, moves ahead of the list sizes: 102, 9000 and 1 are followed
             // by 2 cards, 1 expert and 3 combos. The helper's id 77 and the four numbers of the
             // record are not arguments; they go out as globals next to the three tables.
             S::PerformanceStageComplete(102, 9000, r, 1);
         },
         {"UICompletePerformanceStage(102,9000,1,2,1,3) CardIDMap={1=1001,2=1002} ExpertIDMap={1=7} ComboMap={1=3,2=4,3=5} "
          "HelperID=77 PerformanceSelect=2 MusicNice=10 MusicNormal=20 MusicFail=30"}},
        {"SelectMainActor", [] { S::SelectMainActor(2); }, {"UISelectMainActor(2)"}},
        {"SelectWay", [] { S::SelectWay(3); }, {"UISelectActorWay(3)"}},
        {"AutoStage", [] { S::AutoStage(103, 10); }, {"UIAutoStage(103,10)"}},
        {"RewardChapterStar", [] { S::RewardChapterStar(4); }, {"UIRewardChapterStar(4)"}},
        {"BuyAdditionalTimes", [] { S::BuyAdditionalTimes(103, 2); }, {"UIBuyAdditionalTimes(103,2)"}},
        {"ExchangeAdditionalTimes", [] { S::ExchangeAdditionalTimes(103, 1); }, {"UIExchangeAdditionalTimes(103,1)"}},
        {"EnterActivityDialogStage", [] { S::EnterActivityDialogStage(900, 2, 11); },
         {"UIEnterActivityDialogStage(900,2,11)"}},
        {"EnterActivityPerformanceStage", [] { S::EnterActivityPerformanceStage(900, 2, 12); },
         {"UICheckBuff()", "UIEnterActivityPerformanceStage(900,2,12)"}},
        {"CompleteActivityDialogStage", [] { S::CompleteActivityDialogStage(900, 2, 11); },
         {"UICompleteActivityDialogStage(900,2,11)"}},
        {"CompleteActivityPerformanceStage",
         [] {
             // The third pair of braces is the empty combo list. It leaves no trace in the
             // expected text, which has only the card and expert tables.
             StageRecord r{{1003}, {8, 9}, {}, &helper, 1, 0, 0, 0};
             // Unlike the ordinary stage, this request passes the helper's id as an argument: 77
             // comes right after the 7000. The closing 2 is the number of experts, 8 and 9. The
             // expected text has no HelperID, PerformanceSelect or Music globals.
             S::CompleteActivityPerformanceStage(900, 2, 12, 7000, r);
         },
         {"UICompleteActivityPerformanceStage(900,2,12,7000,77,1,1,2) CardIDMap={1=1003} ExpertIDMap={1=8,2=9}"}},
        {"AutoActivityStage", [] { S::AutoActivityStage(900, 2, 12, 3); }, {"UIAutoActivityStage(900,2,12,3)"}},
        {"ClearActorWay", [] { S::ClearActorWay(1); }, {"UIClearActorWay(1)"}},
        {"UseTrainingItem", [] { S::UseTrainingItem(6001); }, {"UIUseTrainingItem(6001)"}},
        {"UseWayItem", [] { S::UseWayItem(6002, 4); }, {"UIUseWayItem(6002,4)"}},
        // Phone
        {"FBReply", [] { S::FBReply(31, 2); }, {"UIFBReply(31,2)"}},
        {"FBPost", [] { S::FBPost(32); }, {"UIFBPost(32)"}},
        {"LineReply", [] { S::LineReply(41, 5, 1); }, {"UILineReply(41,5,1)"}},
        {"LinePost", [] { S::LinePost(42); }, {"UILinePost(42)"}},
        {"FinishLine", [] { S::FinishLine(43); }, {"UIFinishLine(43)"}},
        {"FinishRecord", [] { S::FinishRecord(44); }, {"UIFinishRecord(44)"}},
        {"LikeNews", [] { S::LikeNews(45); }, {"UILikeNews(45)"}},
        {"SeeNews", [] { S::SeeNews(46); }, {"UISeeNews(46)"}},
        // Star arena
        {"PVPSelect", [] { S::PVPSelect(51); }, {"UIPVPEnter(51)"}},
        {"PVPRefresh", [] { S::PVPRefresh(); }, {"UIPVPRefresh()"}},
        {"PVPFinish", [] { S::PVPFinish(51, 300, 200); }, {"UIPVPFinish(51,300,200)"}},
        {"UpdatePVPPlayerData", [] { S::UpdatePVPPlayerData(); }, {"UIUpdatePVPPlayerData()"}},
        {"QueryLeaderboard", [] { S::QueryLeaderboard(); }, {"UIQueryLeaderboard()"}},
        {"BuyStarTimes", [] { S::BuyStarTimes(); }, {"UIBuyStarTimes()"}},
        // Friends and keys
        {"SendAllKey", [] { S::SendAllKey(); }, {"UISendAllKey()"}},
        {"GetAllKey", [] { S::GetAllKey(true); }, {"UIGetAllKey(true)"}},
        {"SearchFriend", [] { S::SearchFriend("0042"); }, {"UISearchFriend(42)"}},
        {"RefreshRecommendList", [] { S::RefreshRecommendList(); }, {"UIUpdateRecommend()"}},
        {"GiveUpWaitResponse", [] { S::GiveUpWaitResponse(61); }, {"UIGiveUpWaitResponse(61)"}},
        {"RejectInvite", [] { S::RejectInvite(62); }, {"UIRejectFriend(62)"}},
        {"DeleteFriend", [] { S::DeleteFriend(63); }, {"UIRemoveFriend(63)"}},
        {"SendKey", [] { S::SendKey(64); }, {"UISendKey(64)"}},
        {"ApplyFriend", [] { S::ApplyFriend(65); }, {"UIInviteFriend(65)"}},
        {"AcceptFriend", [] { S::AcceptFriend(66); }, {"UIAcceptFriend(66)"}},
        {"GetKey", [] { S::GetKey(67, 1700000000, false); }, {"UIGetKey(67,1700000000,false)"}},
        {"UpdateRecommend", [] { S::UpdateRecommend(); }, {"UIUpdateRecommend()"}},
        // Show
        {"SearchShows", [] { S::SearchShows(); }, {"UISearchEntertainment()"}},
        {"EnterShowGame", [] { S::EnterShowGame(71); }, {"UIEnterEntertainment(71)"}},
        {"FinishShowGame", [] { S::FinishShowGame(71, std::vector<int32_t>{3, 0, 8}, 2); },
         {"UIFinishEntertainment(71,3,2) BubbleMap={1=3,2=0,3=8}"}},
        {"CooldownOver", [] { S::CooldownOver(); }, {"UICooldownOver()"}},
        {"ShowRefresh", [] { S::ShowRefresh(); }, {"UIRefreshEntertainment()"}},
        // Missions and achievements
        {"GetAchievementReward", [] { S::GetAchievementReward(81); }, {"UIGetAchievementReward(81)"}},
        {"GetMissionReward", [] { S::GetMissionReward(82); }, {"UIGetMissionReward(82)"}},
        {"GetMissionPointReward", [] { S::GetMissionPointReward(83); }, {"UIGetMissionActivityReward(83)"}},
        {"GetAllDailyMissionReward", [] { S::GetAllDailyMissionReward(); }, {"UIGetAllDailyMissionReward()"}},
        // Main actor
        {"ResetChar", [] { S::ResetChar(true, 2); }, {"UIClearStage(true,2)"}},
        {"ChangeMainActor", [] { S::ChangeMainActor(3); }, {"UIChangeMainActor(3)"}},
        // Item mall and shops
        {"GachaOne", [] { S::GachaOne(9001, 2); }, {"UIBuyItemmall(9001,1,2)"}},
        {"GachaTen", [] { S::GachaTen(9001, 2); }, {"UIBuyItemmall(9001,10,2)"}},
        {"ItemmallPurchase", [] { S::ItemmallPurchase(9002, 5); }, {"UIBuyItemmall(9002,5,0)"}},
        {"GachaShopExchange", [] { S::GachaShopExchange(9003); }, {"UIBuyItemmall(9003,1,0)"}},
        {"CheckItemmallSoldOutRefresh", [] { S::CheckItemmallSoldOutRefresh(); }, {"UICheckItemmallSoldOutRefresh()"}},
        {"GetRechargeReward", [] { S::GetRechargeReward(9004, 3); }, {"UIGetRechargeReward(9004,3)"}},
        {"PrivilegeExperience", [] { S::PrivilegeExperience(); }, {"UIPrivilegeExperience()"}},
        {"AddAPBuyRight", [] { S::AddAPBuyRight(); }, {"UIAddAPBuyRight()"}},
        {"ShopPurchase", [] { S::ShopPurchase(9005, 2); }, {"UIStorePurchase(9005,2,0)"}},
        {"RefreshShop", [] { S::RefreshShop(static_cast<EShopGoodsClass>(3)); }, {"UIRefreshStore(3)"}},
        {"CheckStoreRefresh", [] { S::CheckStoreRefresh(static_cast<EShopGoodsClass>(4)); }, {"UICheckStoreRefresh(4)"}},
        // Lessons
        {"CancelLesson", [] { S::CancelLesson(0); }, {"UICancelTraining(1)"}},
        {"GetLessonExp", [] { S::GetLessonExp(2); }, {"UIGetTrainingExp(3)"}},
        {"GetAllLessonExp", [] { S::GetAllLessonExp(); }, {"UIGetAllTrainingExp()"}},
        {"FastFinish", [] { S::FastFinish(); }, {"UIFastFinish()"}},
        // Mail and sign-in
        {"GetMailContent", [] { S::GetMailContent(123456); }, {"UIConfirmMail(123456)"}},
        {"GetAllMailContent", [] { S::GetAllMailContent(); }, {"UIConfirmAllMail()"}},
        {"Signin", [] { S::Signin(7); }, {"UISignin(7)"}},
        {"AutoSignToday", [] { S::AutoSignToday(); }, {"UIAutoSignToday()"}},
        // Timed events
        {"GetSquareActivityReward", [] { S::GetSquareActivityReward(1, 2); }, {"UIGetSquareupReward(1,2)"}},
        {"GetScoreActivityReward", [] { S::GetScoreActivityReward(3, 4); }, {"UIGetScoreReward(3,4)"}},
        {"GetScoreRank", [] { S::GetScoreRank(900, 5, 50); }, {"UIGetScoreRank(900,5,50)"}},
        {"GetSelfScoreRank", [] { S::GetSelfScoreRank(900, 5); }, {"UIGetSelfScoreRank(900,5)"}},
        {"ExchangeMissionActivityReward", [] { S::ExchangeMissionActivityReward(6, 7); },
         {"UIExchangeMissionActivityReward(6,7)"}},
        {"GetComplexReward", [] { S::GetComplexReward(8, 9); }, {"UIGetComplexReward(8,9)"}},
        {"ExchangeComplexReward", [] { S::ExchangeComplexReward(10, 11); }, {"UIExchangeComplexReward(10,11)"}},
        {"UnlockComplexStory", [] { S::UnlockComplexStory(12, 13); }, {"UIUnlockComplexStory(12,13)"}},
        {"WatchComplexEvent", [] { S::WatchComplexEvent(14, 2); }, {"UIWatchComplexEvent(14,2)"}},
        // Pet cat
        {"PetChangeName", [] { S::PetChangeName(1, "咪咪"); }, {R"(UIPetChangeName(1,"咪咪"))"}},
        {"SetPetExterior", [] { S::SetPetExterior(1, 4); }, {"UISetPetExterior(1,4)"}},
        {"FeedPet", [] { S::FeedPet(1, 7001); }, {"UIFeedPet(1,7001)"}},
        {"ShowPet", [] { S::ShowPet(1, true); }, {"UIShowPet(1,true)"}},
        {"EquipPet", [] { S::EquipPet(1, 7002); }, {"UIEquipPet(1,7002)"}},
        {"PetSetOutdoorEvent", [] { S::PetSetOutdoorEvent(1, 3); }, {"UIPetSetOutdoorEvent(1,3)"}},
        {"PetRewardOutdoorEvent", [] { S::PetRewardOutdoorEvent(1); }, {"UIPetRewardOutdoorEvent(1)"}},
        {"PetCancelOutdoorEvent", [] { S::PetCancelOutdoorEvent(1); }, {"UIPetCancelOutdoorEvent(1)"}},
        {"PetRewardInnerEvent", [] { S::PetRewardInnerEvent(1, 2); }, {"UIPetRewardInnerEvent(1,2)"}},
        {"SetPetAutoOut", [] { S::SetPetAutoOut(1, false); }, {"UIPetSetAutoOut(1,false)"}},
        {"SetPetAutoFeedAndEquip", [] { S::SetPetAutoFeedAndEquip(1, true); }, {"UIPetSetAutoFeedAndEquip(1,true)"}},
        {"SetPetAutoFeedItem", [] { S::SetPetAutoFeedItem(1, 7003); }, {"UIPetSetAutoFeedItem(1,7003)"}},
        {"SetPetAutoEquipItem", [] { S::SetPetAutoEquipItem(1, 2, 7004); }, {"UIPetSetAutoEquipItem(1,2,7004)"}},
        {"RefreshPet", [] { S::RefreshPet(); }, {"UIRefreshPet()"}},
        {"UnlockTreasure", [] { S::UnlockTreasure(2); }, {"UIUnlockTreasure(2)"}},
        {"RewardTreasure", [] { S::RewardTreasure(3); }, {"UIRewardTreasure(3)"}},
        {"RewardAllTreasure", [] { S::RewardAllTreasure(); }, {"UIRewardAllTreasure()"}},
        {"BuyTreasureSpeedUp", [] { S::BuyTreasureSpeedUp(1, 9006, 2); }, {"UIBuyTreasureSpeedUp(1,9006,2,0)"}},
        {"WatchCatDialog", [] { S::WatchCatDialog(); }, {"UIWatchCatDialog()"}},
        {"PetFirstTimeEnter", [] { S::PetFirstTimeEnter(); }, {"UIPetFirstTimeEnter()"}},
        {"PetFirstTimeEnterChange", [] { S::PetFirstTimeEnterChange(); }, {"UIPetFirstTimeEnterChange()"}},
        {"PetOutdoorNoviceTeaching", [] { S::PetOutdoorNoviceTeaching(); }, {"UIPetOutdoorNoviceTeaching()"}},
        // Outings
        {"UnlockSpecialOutDoor", [] { S::UnlockSpecialOutDoor(21); }, {"UIUnlockSpecialOutDoor(21)"}},
        {"EnterNormalOutDoor", [] { S::EnterNormalOutDoor(static_cast<EOutDoorType>(2)); }, {"UIEnterNormalOutDoor(2)"}},
        {"EnterSpecialOutDoor", [] { S::EnterSpecialOutDoor(22); }, {"UIEnterSpecialOutDoor(22)"}},
        {"FinishNormalOutDoor", [] { S::FinishNormalOutDoor(); }, {"UIFinishNormalOutDoor()"}},
        {"FinishSpecialOutDoor", [] { S::FinishSpecialOutDoor(); }, {"UIFinishSpecialOutDoor()"}},
        // Live channels
        {"UnlockChannel", [] { S::UnlockChannel(11); }, {"UIUnlockChannel(11)"}},
        {"EnterChannel", [] { S::EnterChannel(11); }, {"UIEnterChannel(11)"}},
        {"LeaveChannel", [] { S::LeaveChannel(); }, {"UILeaveChannel()"}},
        {"LiveMessage", [] { S::LiveMessage(11, "加油", 2.5f); }, {R"(UILiveMessage(11,"加油",2.5))"}},
        {"LiveVote", [] { S::LiveVote(11, 2, 1); }, {"UILiveVote(11,2,1)"}},
        {"SendLiveGift", [] { S::SendLiveGift(11, 5); }, {"UILiveDonate(11,5)"}},
        // Star training
        {"StartLesson", [] { S::StartLesson(1, 1001, 8); }, {"UIStartStarTraining(1,1001,8)"}},
        {"RemoveLesson", [] { S::RemoveLesson(1); }, {"UIRemoveStarTraining(1)"}},
        {"RewardLesson", [] { S::RewardLesson(1); }, {"UIRewardStarTraining(1)"}},
        {"GetSalary", [] { S::GetSalary(); }, {"UIRewardSalary()"}},
        {"SetTrainingCard", [] { S::SetTrainingCard(1002); }, {"UIUpdatePlayerStarTrainingData(1002)"}},
        {"LoadFriendTrainingData", [] { S::LoadFriendTrainingData(); }, {"UILoadFriendStarTrainingData()"}},
        // Tutorial, logs and notification dots
        {"ExecuteNoviceTeach", [] { S::ExecuteNoviceTeach(15); }, {"UIExecuteNoviceTeach(15)"}},
        {"LogNoviceTeach", [] { S::LogNoviceTeach(3, "novice_01", 1017); }, {R"(UILogNoviceTeach(3,"novice_01",1017))"}},
        {"SystemExchange", [] { S::SystemExchange("code"); }, {}},
        {"RemoveRedPoint", [] { S::RemoveRedPoint(static_cast<ERedPointType>(6), 44); }, {"UIRemoveRedPoint(6,44)"}},
        // Tour concert
        {"Dispatch", [] { S::Dispatch(900, 1, 3, std::vector<int32_t>{1001, 1004}); },
         {"UIDispatch(900,1,3,2) CardIDMap={1=1001,2=1004}"}},
        {"RewardDispatch", [] { S::RewardDispatch(900, 1, 3); }, {"UIRewardDispatch(900,1,3)"}},
        {"GiveUpDispatch", [] { S::GiveUpDispatch(900, 1, 3); }, {"UIGiveUpDispatch(900,1,3)"}},
        {"SpeedUpDispatch", [] { S::SpeedUpDispatch(900, 1, 3); }, {"UISpeedUpDispatch(900,1,3)"}},
        {"SetGuardCard", [] { S::SetGuardCard(900, 1, std::vector<int32_t>{1005}); },
         {"UISetGuardCard(900,1,1) CardIDMap={1=1005}"}},
        {"EnterConcertTour", [] { S::EnterConcertTour(900, 1, 4, std::vector<int32_t>{1006, 1007}); },
         {"UIEnterConcertTour(900,1,4,2) CardIDMap={1=1006,2=1007}"}},
        {"FinishConcertTour", [] { S::FinishConcertTour(900, 1, 4); }, {"UIFinishConcertTour(900,1,4)"}},
        {"ResumeConcertTour", [] { S::ResumeConcertTour(900, 1, 4); }, {"UIResumeConcertTour(900,1,4)"}},
        {"RewardConcertTour", [] { S::RewardConcertTour(900, 1, 4); }, {"UIRewardConcertTour(900,1,4)"}},
        {"QueryConcertTour", [] { S::QueryConcertTour(900, 1); }, {"UIQueryConcertTour(900,1)"}},
        {"RewardAllConcertTour", [] { S::RewardAllConcertTour(900, 1); }, {"UIRewardAllConcertTour(900,1)"}},
        {"FastPassTourConcert", [] { S::FastPassTourConcert(900, 1); }, {"UIFastPassConcertTour(900,1)"}},
        // New voice
        {"EnterNewVoiceRoom", [] { S::EnterNewVoiceRoom(901, 2); }, {"UIEnterNewVoiceRoom(901,2)"}},
        {"LeaveNewVoiceRoom", [] { S::LeaveNewVoiceRoom(); }, {"UILeaveNewVoiceRoom()"}},
        {"NewVoiceRequestChangePosition", [] { S::NewVoiceRequestChangePosition(2); },
         {"UINewVoiceRequestChangePosition(2)"}},
        {"NewVoiceReplyChangePosition", [] { S::NewVoiceReplyChangePosition(88, true); },
         {"UINewVoiceReplyChangePosition(88,true)"}},
        {"NewVoiceGetReady", [] { S::NewVoiceGetReady(); }, {"UINewVoiceGetReady()"}},
        {"NewVoiceCancelReady", [] { S::NewVoiceCancelReady(); }, {"UINewVoiceCancelReady()"}},
        {"NewVoiceBeginSetting", [] { S::NewVoiceBeginSetting(); }, {"UINewVoiceBeginSetting()"}},
        {"NewVoiceEndSetting", [] { S::NewVoiceEndSetting(); }, {"UINewVoiceEndSetting()"}},
        {"NewVoiceInvitePlayer", [] { S::NewVoiceInvitePlayer(89); }, {"UINewVoiceInvitePlayer(89)"}},
        {"NewVoiceReplyInvite", [] { S::NewVoiceReplyInvite(90, false); }, {"UINewVoiceReplyInvite(90,false)"}},
        {"NewVoicePlayerSupport", [] { S::NewVoicePlayerSupport(); }, {"UINewVoicePlayerSupport()"}},
        {"NewVoicePlayerChat", [] { S::NewVoicePlayerChat(5); }, {"UINewVoicePlayerChat(5)"}},
        {"NewVoicePhaseComplete", [] { S::NewVoicePhaseComplete(3); }, {"UINewVoicePhaseComplete(3)"}},
        {"NewVoiceResetRoom", [] { S::NewVoiceResetRoom(); }, {"UINewVoiceResetRoom()"}},
        // Welfare and small events
        {"PsychoTestComplete", [] { S::PsychoTestComplete(902, 1, 4); }, {"UIPsychoTestComplete(902,1,4)"}},
        {"GetFundReward", [] { S::GetFundReward(903, 5); }, {"UIGetFundReward(903,5)"}},
        {"GetPassFundReward", [] { S::GetPassFundReward(903, 6); }, {"UIGetPassFundReward(903,6)"}},
        {"BuyLuckyTree", [] { S::BuyLuckyTree(904, 1); }, {"UIBuyLuckyTree(904,1)"}},
        {"CycleResetLuckyTree", [] { S::CycleResetLuckyTree(904, 1); }, {"UICycleResetLuckyTree(904,1)"}},
        {"BuyPuzzleGachaTen", [] { S::BuyPuzzleGachaTen(31, 9007, 2); }, {"UIBuyPuzzleGacha(31,9007,10,2)"}},
        {"BuyPuzzleGachaOne", [] { S::BuyPuzzleGachaOne(31, 9007, 3); }, {"UIBuyPuzzleGacha(31,9007,1,3)"}},
        {"RewardBookmark", [] { S::RewardBookmark(905, 2); }, {"UIRewardBookmark(905,2)"}},
        {"RewardPassBookmark", [] { S::RewardPassBookmark(905, 3); }, {"UIRewardPassBookmark(905,3)"}},
        {"RewardStep", [] { S::RewardStep(906, 4); }, {"UIRewardStep(906,4)"}},
        {"CheckRewardBuff", [] { S::CheckRewardBuff(); }, {"UICheckRewardBuff()"}},
        {"RewardExchangeActivity", [] { S::RewardExchangeActivity(907, 5); }, {"UIRewardExchangeActivity(907,5)"}},
        {"SettleOnlineTime", [] { S::SettleOnlineTime(); }, {"UISettleOnlineTime()"}},
        // Story event routes
        {"SelectPlotActivityCharacterRoute", [] { S::SelectPlotActivityCharacterRoute(908, 1, 3); },
         {"UISelectPlotActivityCharacterRoute(908,1,3)"}},
        {"SelectPlotActivityBranchRoute", [] { S::SelectPlotActivityBranchRoute(908, 1, static_cast<EStageWayEndType>(2)); },
         {"UISelectPlotActivityBranchRoute(908,1,2)"}},
        {"ResetPlotActivityRoute", [] { S::ResetPlotActivityRoute(908, 1); }, {"UIResetPlotActivityRoute(908,1)"}},
        {"RefreshPlotActivityRecommend", [] { S::RefreshPlotActivityRecommend(); }, {"UIRefreshPlotActivityRecommend()"}},
        {"SetPlotActivityPartner", [] { S::SetPlotActivityPartner(908, 1, std::vector<int32_t>{2, 4}); },
         {"UISetPlotActivityPartner(908,1,2) PartnerIDMap={1=2,2=4}"}},
        // Gifts and card messages
        {"SendGift", [] { S::SendGift(2, 8001, 3); }, {"UISendGift(2,8001,3)"}},
        {"QueryMessage", [] { S::QueryMessage(1001, 200, 100); }, {"UIQueryMessage(1001,200,100)"}},
        {"LeaveMessage", [] { S::LeaveMessage(1001, "好帥"); }, {R"(UILeaveMessage(1001,"好帥"))"}},
        {"AppraiseMessage", [] { S::AppraiseMessage(55, 1001, 9); }, {"UIAppraiseMessage(55,1001,9)"}},
        {"ReportMessage", [] { S::ReportMessage(55, 1001, 9, 2, "spam"); }, {R"(UIReportMessage(55,1001,9,2,"spam"))"}},
        // Data versions and daily rewards
        {"CheckDataVersion", [] { S::CheckDataVersion(4); }, {"UICheckDataVersion(4)"}},
        {"CheckAllDataVersion", [] { S::CheckAllDataVersion(); }, {"UICheckAllDataVersion()"}},
        {"RewardDailyDialogGift", [] { S::RewardDailyDialogGift(3); }, {"UIRewardDailyDialogGift(3)"}},
        {"GetOnlineReward", [] { S::GetOnlineReward(909, 2); }, {"UIGetOnlineReward(909,2)"}},
        {"GetDailyDraw", [] { S::GetDailyDraw(910, 1); }, {"UIGetDailyDraw(910,1)"}},
    };
    // Returned by reference to a static object, so callers can loop over it without copying the
    // lambdas and strings, and the reference stays valid for the rest of the run.
    return cases;
}

// Runs the whole table on one Lua state, in table order. The checks inside the loop are not fatal,
// so a wrong operation is reported by name and the remaining ones are still tested. A new row must
// not change state that other rows count on: CheckConnection, for example, expects no call because
// no world login has taken place.
TEST_F(SendDataTest, EveryOperationSendsItsFunctionWithItsArguments) {
    for (const Case& c : AllOperations()) {
        // The record is read on the next line, so the request has to reach its script function
        // before it returns; a call put off until later would be counted against another case.
        c.send();
        // Also needed for the rows that expect nothing, since looking at the record is what
        // empties it before the next case.
        EXPECT_EQ(Calls(), c.calls) << c.operation;
        // A request must take off the Lua stack whatever it pushed. The state is shared, so a
        // value left behind by one operation would fail the cases after it as well; the first name
        // reported is the one to look at.
        EXPECT_EQ(lua_gettop(NativeBridge::luaState), 0) << c.operation;
    }
    // A script error ends up in the log and is not thrown to the caller, so it has to be checked
    // for here. The message after << is evaluated only when the check fails, which is why front()
    // is not called on an empty list.
    EXPECT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();
}

// Compares names only and sends no request. Together the checks ask for a one-to-one match between
// the cases above and the rows of SendData::Operations().
TEST_F(SendDataTest, TheCasesCoverEveryRowOfTheOperationTable) {
    // Holds std::string and not const char*, so that names are compared by their text; pointers
    // would be compared by address.
    std::set<std::string> tested;
    // insert() reports false in second when the name is already in the set, so a row copied
    // without changing its name is caught. The set must be complete before the next loop looks
    // names up in it.
    for (const Case& c : AllOperations()) EXPECT_TRUE(tested.insert(c.operation).second) << "twice: " << c.operation;
    std::set<std::string> rows;
    for (const SendData::Operation& op : SendData::Operations()) {
        // The same test for the operation table itself: a set would silently swallow a repeated
        // row, and the comparison of the two sets below would not notice it.
        EXPECT_TRUE(rows.insert(op.name).second) << "two rows: " << op.name;
        // The comparison below would fail for such a row too, but this check names the operation
        // that lacks a case.
        EXPECT_TRUE(tested.count(op.name)) << "no case for " << op.name;
    }
    // Covers the other direction as well: a case whose name has no row, for instance after an
    // operation was renamed or removed.
    EXPECT_EQ(rows, tested);
    // Equal sets prove nothing if both have shrunk; two empty ones would pass too. This lower
    // limit catches that, and it has to be lowered by hand if operations are really dropped to
    // fewer than 220. The u suffix keeps the comparison with size() between unsigned values.
    EXPECT_GE(rows.size(), 220u);
}

}  // namespace
