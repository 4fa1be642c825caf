// The notice queue: toast lines and their timing, the gates (tutorial, another
// notice, the game state), the two passes, the cross-day box, the level-up window
// and the kinds whose windows come later.
#include "tests/client/ui/framework/FrameworkTest.h"

#include <algorithm>
#include <array>
#include <map>

#include "client/net/NetServices.h"
#include "client/net/ReconnectWorld.h"
#include "client/store/player/CharDB.h"
#include "client/store/core/DB.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowLvUp.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TableTestSupport.h"

using namespace fwtest;
using EUI = UIName::EUI;

namespace {

// Puts notices into MessageCenter and checks when each kind may show, which window it opens and
// what stays waiting. A packet goes to the handler of its kind, which queues, merges or ignores
// it; Notify then tries one kind, while MenuNotify and MapNotify walk the kinds of the home and
// map screens. Unforced notices also pass the gate behind CanNotify. Screens that are not part of
// the framework are reached through service slots, which the tests fill with small functions and
// clear again. The two derived fixtures turn off the usual table filling before the base SetUp
// runs.
template <class P, class F>
P Packet(F fill) {
    P p;
    fill(p);
    return p;
}
SystemMessagePacket Toast(ESystemMessageType type, const char* text) {
    return Packet<SystemMessagePacket>([&](auto& p) { p.Type = type; p.Content = text; });
}
DailySignMessagePacket SignIn(int day) { return Packet<DailySignMessagePacket>([&](auto& p) { p.SignDay = day; }); }
OutDoorMessagePacket Outing(int id) { return Packet<OutDoorMessagePacket>([&](auto& p) { p.ID = id; }); }

class NoticeTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Push(EUI::ui_menu);
    }
    // Gives null while no toast window is open. Once the last line has faded the window is
    // destroyed, so a pointer from an earlier call must not be used across that point.
    WindowScreenHint* Toasts() { return dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)); }
    WindowLvUp* LvUp() { return dynamic_cast<WindowLvUp*>(UIManager::GetWindowUI(EUI::window_lvup)); }
    // A missing text component reads as "(none)", which keeps it apart from a text that is present
    // but empty.
    static std::string TextOf(const engine::Ref<engine::UIText>& t) { return t ? t->text() : std::string("(none)"); }
    static void LevelUp(int from, int to) { MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CharLv, from, to, true); }
    // An unlock hint travels under the same message kind as a level-up and is told apart by its
    // Type. The handler keeps hints in a list of their own, so one window can show both.
    static void UnlockHint(int id) {
        LevelUpMessagePacket p;
        p.Type = ELevelUpMessageType::eLUMT_UnlockHit;
        p.UnlockID = id;
        MessageCenter::AddMessage(EMessageType::eMT_LevelUp, p);
    }
    static LevelUpMessageHandler* LevelUps() { return MessageCenter::Handler<LevelUpMessageHandler>(EMessageType::eMT_LevelUp); }
};

TEST_F(NoticeTest, ToastsShowAsLinesHalfASecondApartAndTheWindowGoesWithTheLastOne) {
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, "one");
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, "two");
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, "three");
    // Waiting for exactly one line ties the start of the timing below to the moment the first
    // toast appears.
    ASSERT_TRUE(Until([&] { return Toasts() && Toasts()->m_Hints.size() == 1; }));
    WindowScreenHint* w = Toasts();
    EXPECT_EQ(w->m_Hints[0]->m_Txt->text(), "one");
    EXPECT_TRUE(w->m_Hints[0]->m_Item->activeSelf());
    // The next line comes 0.5 s later, not before.
    Frames(14);  // 14/30 s
    EXPECT_EQ(w->m_Hints.size(), 1u);
    // At 30 frames a second, 14 frames are 0.47 s, just short of the half second, so the second
    // line must follow within five more. The third needs another 15 frames and gets up to 20.
    ASSERT_TRUE(Until([&] { return w->m_Hints.size() == 2; }, 5));
    ASSERT_TRUE(Until([&] { return w->m_Hints.size() == 3; }, 20));
    EXPECT_EQ(w->m_Hints[2]->m_Txt->text(), "three");
    EXPECT_EQ(w->Count, 3);
    // The first line was pushed up twice: the template's own step, then 30 more.
    auto* first = w->m_Hints[0]->m_TweenPos.get();
    auto* second = w->m_Hints[1]->m_TweenPos.get();
    // Each new line pushes the older ones up by 30. The first moved from 0 to 30 when "two" came
    // and from 30 to 60 when "three" came; the second has made just its first step.
    EXPECT_EQ(first->from().y, 30);
    EXPECT_EQ(first->to().y, 60);
    EXPECT_EQ(second->from().y, 0);
    EXPECT_EQ(second->to().y, 30);
    // Nothing has come after the newest line, so its move has not been started.
    EXPECT_FALSE(w->m_Hints[2]->m_IsExcute);
    // Each line fades after 2 s; the window goes with the last.
    engine::Ref<WindowUI> alive(w);
    // 200 frames are about 6.7 s, ample for the last line's 2 s and its fading. The Ref is watched
    // because w dangles once the window is destroyed.
    ASSERT_TRUE(Until([&] { return !alive; }, 200));
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_screenhint));
    // A later toast opens a new window.
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, "again");
    ASSERT_TRUE(Until([&] { return Toasts() && !Toasts()->m_Hints.empty(); }));
}

TEST_F(NoticeTest, AnUnlockToastDuringAStagePerformanceIsSetAsideWithoutHoldingOthersUp) {
    Push(EUI::ui_mainstage_performance);
    auto* toasts = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage);
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_SystemUnlock, "unlocked");
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, "plain");
    // The unlock toast was added first, yet the plain one shows: what may not show now moves to
    // m_DelayQueue instead of blocking the head of the queue.
    ASSERT_TRUE(Until([&] { return Toasts() && Toasts()->m_Hints.size() == 1; }));
    EXPECT_EQ(Toasts()->m_Hints[0]->m_Txt->text(), "plain");
    ASSERT_EQ(toasts->m_DelayQueue.size(), 1u);
    EXPECT_EQ(toasts->m_DelayQueue[0].Content, "unlocked");
    // The window goes when its last line has faded, the set-aside toast still waiting.
    engine::Ref<WindowUI> alive(Toasts());
    ASSERT_TRUE(Until([&] { return !alive; }, 200));
    // Toasts set aside do not keep the window open; otherwise an empty window would stay up for as
    // long as the performance runs.
    EXPECT_EQ(toasts->m_DelayQueue.size(), 1u);
    // Clearing keeps what may not show now aside and drops the rest.
    MessageCenter::AddMessage(EMessageType::eMT_SystemMessage, Toast(ESystemMessageType::eSMT_SystemUnlock, "u2"));
    MessageCenter::AddMessage(EMessageType::eMT_SystemMessage, Toast(ESystemMessageType::eSMT_None, "n2"));
    // "u2" joins "unlocked" in the delay queue, which makes two, while "n2" could have shown now
    // and is dropped.
    MessageCenter::ClearMessage(EMessageType::eMT_SystemMessage);
    EXPECT_TRUE(toasts->m_SystemMessageQueue.empty());
    EXPECT_EQ(toasts->m_DelayQueue.size(), 2u);
}

TEST_F(NoticeTest, UnforcedNoticesWaitForTheTutorialAnotherNoticeAndTheStageEntry) {
    LevelUp(3, 4);
    // No tutorial runner yet: only forced notices show.
    NoviceTeachingUIService::Exists.Clear();
    EXPECT_FALSE(MessageCenter::CanNotify());
    // True does not mean that a window opened. The level-up is still pending and held back by the
    // gate, as the missing window after three frames shows.
    EXPECT_TRUE(MessageCenter::Notify(EMessageType::eMT_LevelUp, false));
    Frames(3);
    EXPECT_FALSE(LvUp());
    NoviceTeachingUIService::Exists.Fill([] { return true; });
    // A tutorial playing: the home pass shows only the toast and the cross-day box.
    tutorial = true;
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, "toast");
    MessageCenter::MenuNotify();
    Frames(5);
    EXPECT_TRUE(Toasts());
    EXPECT_FALSE(LvUp());
    // The cross-day notice carries no data, so its packet is null.
    MessageCenter::AddMessage(EMessageType::eMT_CrossDay, nullptr);
    MessageCenter::MenuNotify();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_check); }));
    // The box is closed by hand before the next gate is tried, so that an open notice is not what
    // holds the level-up back there.
    UIManager::OnAllDestroyWindow();
    Frames(1);
    tutorial = false;
    // A stage being entered: the pass stops after the forced kinds.
    m_GameState->SetState(EGameState::eGS_WindowMap_StageEntering);
    MessageCenter::MenuNotify();
    Frames(5);
    EXPECT_FALSE(LvUp());
    m_GameState->SetState(EGameState::eGS_none);
    MessageCenter::MenuNotify();
    // This is the level-up from 3 to 4 added at the start of the test. The gates delayed it
    // through every pass above without losing it.
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    // While one window notice is open the others wait.
    EXPECT_FALSE(MessageCenter::CanNotify());
    LevelUp(4, 5);
    EXPECT_TRUE(MessageCenter::Notify(EMessageType::eMT_LevelUp, false));
    // The second level-up stays stored in its handler while the first window is open, ready for a
    // later pass.
    EXPECT_TRUE(LevelUps()->m_LevelUpMessagePacket);
}

TEST_F(NoticeTest, LevelUpsMergeAndTheWindowShowsTheirGainsThenGoes) {
    LevelUp(10, 12);
    LevelUp(12, 13);
    MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CardStar, 0, 0, false);  // changes nothing pending
    ASSERT_TRUE(LevelUps()->m_LevelUpMessagePacket);
    // Merging keeps the first start and the last end: 10 to 12 followed by 12 to 13 becomes 10 to
    // 13, and one window covers all three levels.
    EXPECT_EQ(LevelUps()->m_LevelUpMessagePacket->FromLevel, 10);
    EXPECT_EQ(LevelUps()->m_LevelUpMessagePacket->ToLevel, 13);
    EXPECT_EQ(LevelUps()->m_LevelUpMessagePacket->WindowType, ELvUpWindowType::eLWT_CharLv);
    UnlockHint(770);
    EXPECT_TRUE(MessageCenter::Notify(EMessageType::eMT_LevelUp, false));
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    WindowLvUp* w = LvUp();
    // The window takes both the packet and the hints when it opens. If they stayed in the handler,
    // the next pass would show the same level-up again.
    EXPECT_FALSE(LevelUps()->m_LevelUpMessagePacket) << "taken by the window";
    EXPECT_TRUE(LevelUps()->m_UnlockHintMessageList.empty());
    Frames(1);
    EXPECT_TRUE(w->m_CharLv->activeSelf());
    EXPECT_FALSE(w->m_CardStar->activeSelf());
    EXPECT_TRUE(w->m_LevelUpGo->activeSelf());
    EXPECT_EQ(TextOf(w->m_FromLv), "Lv.10");
    EXPECT_EQ(TextOf(w->m_ToLv), "Lv.13");
    // The gain is the level difference times the parameter: 13 - 10 = 3 levels, so 3 x 5 = 15
    // energy and 3 x 1000 = 3000 gold.
    EXPECT_EQ(TextOf(w->m_RewardHP), "15");      // parameter 106 of the sample table: 5 a level
    EXPECT_EQ(TextOf(w->m_RewardGold), "3000");  // parameter 107: 1000 a level
    EXPECT_TRUE(w->m_SeperateLineGo->activeSelf());
    EXPECT_TRUE(w->m_UnlockHintGo->activeSelf());
    EXPECT_FALSE(w->m_HintGo->activeSelf());
    // Child 0 is the hidden template and child 1 its copy for the one pending hint, which is why
    // the text below is read from index 1.
    ASSERT_EQ(w->m_UnlockHintGo->childCount(), 2u);
    EXPECT_EQ(w->m_UnlockHintGo->GetChild(1)->transform()->Find("hint_bg/hint_txt")->GetComponent<engine::UIText>()->text(),
              "已跨日，資料將重新整理。");
    engine::Ref<WindowUI> alive(w);
    Frames(80);  // 2.7 s
    EXPECT_TRUE(alive);
    // Together with the 80 frames before, this makes 92 frames or about 3.07 s, just past the
    // window's 3 s.
    Frames(12);
    EXPECT_FALSE(alive) << "gone after 3 s";
}

TEST_F(NoticeTest, UnlockHintsAloneShowTheCharacterFormWithoutItsLevelPart) {
    UnlockHint(770);
    UnlockHint(12001);
    // Hints alone are enough to open the window. With no level packet pending it falls back to the
    // character form, and IsLevelUp stays false, which hides the level part and the separating
    // line.
    MessageCenter::Notify(EMessageType::eMT_LevelUp, true);
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    Frames(1);
    WindowLvUp* w = LvUp();
    EXPECT_EQ(w->m_LevelUpMessage.WindowType, ELvUpWindowType::eLWT_CharLv);
    EXPECT_FALSE(w->m_LevelUpMessage.IsLevelUp);
    EXPECT_FALSE(w->m_LevelUpGo->activeSelf());
    EXPECT_FALSE(w->m_SeperateLineGo->activeSelf());
    EXPECT_EQ(w->m_UnlockHintGo->childCount(), 3u);  // the hidden template and one per id
}

TEST_F(NoticeTest, CardRisesNeedTheCardDetailScreen) {
    // None open: the section shows the template's texts and the window stays.
    MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CardStar, 0, 0, false);
    MessageCenter::Notify(EMessageType::eMT_LevelUp, true);
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    Frames(1);
    WindowLvUp* w = LvUp();
    EXPECT_TRUE(w->m_CardStar->activeSelf());
    EXPECT_FALSE(w->m_CharLv->activeSelf());
    // With TakeStarUp not filled there are no values to write, so this is the text the template
    // itself holds.
    EXPECT_EQ(TextOf(w->m_StarAttr2To), "0");
    engine::Ref<WindowUI> alive(w);
    // 120 frames are 4 s, longer than the 3 s after which a window with values goes. Without
    // values no such time runs, and the outside click below has to close it.
    Frames(120);
    EXPECT_TRUE(alive);
    w->ClickWindowOutSide();
    EXPECT_FALSE(alive);
    Frames(1);
    // With the card screen's service: the values, the rise marked shown, gone after 3 s.
    int taken = 0;
    // Returning true says that a rise was waiting and both arrays are filled. The counter shows
    // that the window asks once, and the eight differing values would reveal a swapped slot.
    CardDetailService::TakeStarUp.Fill([&](std::array<int32_t, 4>& from, std::array<int32_t, 4>& to) {
        ++taken;
        from = {10, 20, 30, 40};
        to = {11, 22, 33, 44};
        return true;
    });
    CardDetailService::TakeEvolve.Fill([](int32_t& evolveID) {
        evolveID = 100101;  // the sample ability row 100101: 54, 25, 22, 39
        return true;
    });
    MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CardStar, 0, 0, false);
    MessageCenter::Notify(EMessageType::eMT_LevelUp, true);
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    Frames(1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(TextOf(LvUp()->m_StarAttr1From), "10");
    EXPECT_EQ(TextOf(LvUp()->m_StarAttr4To), "44");
    alive = LvUp();
    // 95 frames are about 3.17 s, so with values present the window has gone by itself.
    Frames(95);
    EXPECT_FALSE(alive);
    MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CardEvolve, 0, 0, false);
    MessageCenter::Notify(EMessageType::eMT_LevelUp, true);
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    Frames(1);
    EXPECT_TRUE(LvUp()->m_CardEvolve->activeSelf());
    // The evolve form shows the ability row's numbers as percentages: the first value, 54, becomes
    // "+54%" and the fourth, 39, becomes "+39%".
    EXPECT_EQ(TextOf(LvUp()->m_EvolveAttr1From), "+54%");
    EXPECT_EQ(TextOf(LvUp()->m_EvolveAttr4From), "+39%");
    // The slots are static and outlast the test, and the first function refers to the local
    // counter, so both are emptied before the test returns.
    CardDetailService::TakeStarUp.Clear();
    CardDetailService::TakeEvolve.Clear();
}

TEST_F(NoticeTest, TheCrossDayBoxReturnsToLoginOnAdmitOrOutsideButNotOnTheBackKey) {
    // The real return to login: the reconnect component on the boot object empties
    // the screen stack and asks for the login scene.
    m_Host->gameObject()->AddComponent<ReconnectWorld>();
    std::vector<std::string> scenes;
    BootService::LoadScene.Fill([&](const std::string& scene) { scenes.push_back(scene); });
    // Way 0 presses admit, way 1 clicks outside and way 2 uses the back key.
    for (int way = 0; way < 3; ++way) {
        // Returning to login empties the screen stack, so after ways 0 and 1 the home screen has
        // to be pushed again for the next round.
        if (!UIManager::IsExistUI(EUI::ui_menu)) Push(EUI::ui_menu);
        MessageCenter::AddMessage(EMessageType::eMT_CrossDay, nullptr);
        EXPECT_TRUE(MessageCenter::Notify(EMessageType::eMT_CrossDay, true));
        WindowCheck* box = nullptr;
        ASSERT_TRUE(Until([&] {
            box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return box && box->IsOpened();
        }));
        EXPECT_EQ(box->m_TxtContentMid->text(), "已跨日，資料將重新整理。");
        EXPECT_EQ(box->m_TxtTitle->text(), "");
        EXPECT_TRUE(box->m_BtnAdmit->gameObject()->activeSelf());
        if (way == 0) Click(box->m_BtnAdmit->gameObject());
        if (way == 1) Click(nullptr);
        if (way == 2) {
            engine::Runtime::Current().AdvanceRealTime(1);
            BackKey();
        }
        // Loads add up over the rounds: one after way 0, two after way 1, and still two after way
        // 2, because the back key asks for no scene.
        const size_t expected = way < 2 ? static_cast<size_t>(way) + 1 : 2;
        ASSERT_TRUE(Until([&] { return scenes.size() >= expected; })) << way;
        // For way 2 the wait above is met at once. These ten frames give an unwanted third load
        // time to appear before the count is checked.
        Frames(10);
        EXPECT_EQ(scenes.size(), expected) << way;
        EXPECT_EQ(scenes.back(), "Zy1Login");
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
        // The home screen stays on the stack just for the back key; the other two ways have
        // emptied it.
        EXPECT_EQ(UIManager::IsExistUI(EUI::ui_menu), way == 2) << way;
        // The notice does not come back.
        EXPECT_FALSE(MessageCenter::Notify(EMessageType::eMT_CrossDay, true));
    }
    // The filled function holds a reference to the local scenes list, so it must be removed before
    // that list goes away.
    BootService::LoadScene.Clear();
}

TEST_F(NoticeTest, ThePassesShowTheirOwnKinds) {
    // The open-stage action belongs to the map pass, the sign-in to the home pass.
    std::vector<int> opened;
    // Stands for the stage lookup with ids that are easy to follow: class 1, chapter 2, stage 5
    // gives 2 * 100 + 5 = 205, and another class gives 0, no stage.
    NoticeServices::StageDB_GetTargetStage.Fill([](int32_t cls, int32_t, int32_t, int32_t chapter, int32_t stage) {
        return cls == 1 ? chapter * 100 + stage : 0;
    });
    NoticeServices::MapUI_OpenStage.Fill([&](ZyUI::UI* map, int32_t id) {
        EXPECT_TRUE(map && map->Equals(EUI::ui_map));
        opened.push_back(id);
    });
    int signIns = 0;
    // The sign-in screen receives a function with which it reports that it is on display; this one
    // reports at once without opening anything.
    NoticeServices::CalendarUI_OpenSignIn.Fill([&](std::function<void()> shown) {
        ++signIns;
        shown();
    });
    OpenStageMessagePacket stage;
    stage.StageClassType = EStageClassType::eSC_Main;
    stage.Chapter = 2;
    stage.Stage = 5;
    MessageCenter::AddMessage(EMessageType::eMT_OpenStage, stage);
    MessageCenter::AddMessage(EMessageType::eMT_DailySign, SignIn(3));
    MessageCenter::MenuNotify();
    // The home pass leaves the stage request in its handler, where the map pass below still finds
    // it.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(signIns, 1);
    // A second sign-in is left waiting before the map passes. The count must stay at one
    // afterwards, which shows that the map pass does not touch that kind.
    MessageCenter::AddMessage(EMessageType::eMT_DailySign, SignIn(4));
    Push(EUI::ui_map);
    MessageCenter::MapNotify();
    MessageCenter::MapNotify();  // repeated until the map clears it
    // The request is not used up by showing it, so two passes open stage 205 twice; ClearMessage
    // is what ends it.
    EXPECT_EQ(opened, (std::vector<int>{205, 205}));
    EXPECT_EQ(signIns, 1);
    MessageCenter::ClearMessage(EMessageType::eMT_OpenStage);
    MessageCenter::MapNotify();
    EXPECT_EQ(opened.size(), 2u);
    NoticeServices::StageDB_GetTargetStage.Clear();
    NoticeServices::MapUI_OpenStage.Clear();
    NoticeServices::CalendarUI_OpenSignIn.Clear();
}

TEST_F(NoticeTest, KindsWhoseWindowsComeLaterWaitInTheirQueuesWhileThePassGoesOn) {
    const OutDoorQueryTable* outings = QueryDB::OutDoor();
    ASSERT_TRUE(outings && outings->GetDataCount() > 0);
    const int32_t id = outings->GetDataByIndex(0)->m_Id;
    MessageCenter::AddMessage(EMessageType::eMT_OutDoor, Outing(id));
    MessageCenter::AddMessage(EMessageType::eMT_OutDoor, Outing(0));  // no row: ignored
    LevelUp(1, 2);
    auto* handler = MessageCenter::Handler<OutDoorMessageHandler>(EMessageType::eMT_OutDoor);
    // Unlike the gated level-up, this gives false: while no code is registered to open its window,
    // the outing stays queued and the pass may go on to other kinds.
    EXPECT_FALSE(MessageCenter::Notify(EMessageType::eMT_OutDoor, false));
    EXPECT_EQ(handler->m_OutDoorQueue.size(), 1u);
    // Its window's code registers: the next pass hands it the queue itself.
    std::deque<const OutDoorQueryRow*>* given = nullptr;
    NoticeServices::WindowOutDoor_Open.Fill([&](std::deque<const OutDoorQueryRow*>* queue) {
        given = queue;
        // The registered function opens the window itself. A plain probe window under the outing
        // window's name is enough for the handler to count as showing.
        UIManager::LoadWindowUI<ProbeWindow>(EUI::window_out_door, [](ProbeWindow* w) { w->Init(); });
    });
    MessageCenter::MenuNotify();  // the level-up comes first
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    EXPECT_FALSE(given);
    UIManager::OnAllDestroyWindow();
    Frames(1);
    MessageCenter::MenuNotify();
    // The same address, not a copy: the window works on the handler's own queue, so what it
    // removes there is gone for the handler too.
    EXPECT_EQ(given, &handler->m_OutDoorQueue);
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_out_door); }));
    EXPECT_TRUE(handler->IsShowing());
    EXPECT_FALSE(MessageCenter::CanNotify());
    // During a stage performance outings wait.
    handler->m_OutDoorQueue.clear();
    // The probe window took nothing out of the queue, so the test empties it and closes the window
    // by hand before trying the next condition.
    UIManager::OnAllDestroyWindow();
    Frames(1);
    MessageCenter::AddMessage(EMessageType::eMT_OutDoor, Outing(id));
    Push(EUI::ui_mainstage_performance);
    // The handler's own rule is asked here, apart from the general gate: with the performance
    // screen pushed, an outing may not show although one is queued.
    EXPECT_FALSE(handler->CanShow());
    NoticeServices::WindowOutDoor_Open.Clear();
    // A kind without handler.
    MessageCenter::AddMessage(EMessageType::eMT_None, nullptr);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "AddMessage handler(0) does not exist."));
    MessageCenter::ClearMessage(EMessageType::eMT_None);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "ClearMessage handler(0) does not exist."));
    EXPECT_FALSE(MessageCenter::Notify(EMessageType::eMT_None, true));
}

// Unlock rows of the calendar (14) and the achievements (15), and one achievement.
class LockedFeatureTest : public NoticeTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which does the usual table filling; this fixture
        // supplies two small tables of its own instead.
        fillTables = false;
        NoticeTest::SetUp();
        // The columns the four unlock rows have in common. Each row puts its id and its feature
        // number in front, so the rows differ in nothing else.
        const std::string row = "\t0\t\t\t0\t0\t1\t\t\t\t0\t0\t0\t0\t0\t0\t0\t\t";
        m_Sheets = std::make_unique<zytest::SheetRegistry>(std::map<std::string, std::string>{
            {"SystemUnlockQueryTable", "90001\t14" + row + "\n90002\t14" + row + "\n95001\t15" + row + "\n95002\t15" + row},
            {"AchievementQueryTable", "7\t1\tfirst\t1\t1\tlevel 5\t1\t0\t0\t5\t3\t3\t50"}});
        // The store is created after this check because its lock list is built from the unlock
        // rows; tables that failed to load would leave it without them.
        ASSERT_TRUE(m_Sheets->ok());
        m_Store = DB::instance();  // its lock list: every unlock row locked
        ASSERT_TRUE(m_Store && DB::Char());
    }
    void TearDown() override {
        // Taken down in reverse order: the store first, then the tables it was built from, then
        // the base fixture. The null check covers a SetUp that stopped before the store existed.
        if (m_Store) engine::DestroyImmediate(m_Store->gameObject());
        m_Sheets.reset();
        NoticeTest::TearDown();
    }
    // The player's lock data after the server's initial records: only `locked` locked.
    static void Locks(const std::vector<int32_t>& locked) {
        // All four rows are sent every time, with true or false, so a case fully replaces the
        // locks of the one before it.
        for (int32_t id : {90001, 90002, 95001, 95002})
            DB::Char()->UpdateSystemLockData(true, id, std::find(locked.begin(), locked.end(), id) != locked.end(), true);
    }
    DB* m_Store = nullptr;
    std::unique_ptr<zytest::SheetRegistry> m_Sheets;
};

TEST_F(LockedFeatureTest, ALockedSignInOrAchievementFeatureQueuesNothing) {
    auto* signs = MessageCenter::Handler<DailySignMessageHandler>(EMessageType::eMT_DailySign);
    auto* achievements = MessageCenter::Handler<AchievementMessageHandler>(EMessageType::eMT_Achievement);
    AchievementMessagePacket done;
    done.ID = 7;
    // Before the server's records every feature is locked.
    MessageCenter::AddMessage(EMessageType::eMT_DailySign, SignIn(3));
    MessageCenter::AddMessage(EMessageType::eMT_Achievement, done);
    // A sign day of 0 means that no sign-in is queued.
    EXPECT_EQ(signs->m_SignDay, 0);
    EXPECT_TRUE(achievements->m_AchievementMessageQueue.empty());
    struct Case {
        std::vector<int32_t> locked;
        bool signQueued, achievementQueued;
    };
    // Each feature has two unlock rows, and the first decides. Locking 90001 stops the sign-in
    // while 90002 does not; 95001 and 95002 do the same for the achievements, and neither feature
    // affects the other.
    for (const Case& c : {Case{{}, true, true}, Case{{90001}, false, true}, Case{{90002}, true, true},
                          Case{{95001}, true, false}, Case{{95002}, true, true}}) {
        Locks(c.locked);
        // Both handlers are emptied for each case, as a notice left from the case before would
        // look like one that had just been queued.
        signs->Clear();
        achievements->Clear();
        MessageCenter::AddMessage(EMessageType::eMT_DailySign, SignIn(3));
        MessageCenter::AddMessage(EMessageType::eMT_Achievement, done);
        EXPECT_EQ(signs->m_SignDay != 0, c.signQueued) << ::testing::PrintToString(c.locked);
        EXPECT_EQ(achievements->m_AchievementMessageQueue.size(), c.achievementQueued ? 1u : 0u)
            << ::testing::PrintToString(c.locked);
    }
    // An achievement without its row is ignored.
    Locks({});
    achievements->Clear();
    // The table's single achievement row has id 7. Everything is unlocked at this point, so the
    // missing row alone is the reason that nothing is queued.
    done.ID = 8;
    MessageCenter::AddMessage(EMessageType::eMT_Achievement, done);
    EXPECT_TRUE(achievements->m_AchievementMessageQueue.empty());
}

class NoParameterTest : public NoticeTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp so that no parameter table is filled and the window has to
        // use its built-in amounts.
        fillTables = false;
        NoticeTest::SetUp();
    }
};

TEST_F(NoParameterTest, MissingParametersCountAsThirtyEnergyAndAThousandGoldALevel) {
    LevelUp(10, 13);
    MessageCenter::Notify(EMessageType::eMT_LevelUp, true);
    ASSERT_TRUE(Until([&] { return LvUp() != nullptr; }));
    Frames(1);
    // 13 - 10 = 3 levels at 30 energy each give 90, where the sample table's 5 a level would give
    // 15. The gold is 3000 either way, so the energy is what shows that the built-in amounts were
    // used.
    EXPECT_EQ(TextOf(LvUp()->m_RewardHP), "90");
    EXPECT_EQ(TextOf(LvUp()->m_RewardGold), "3000");
}

}  // namespace
