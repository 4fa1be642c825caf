// The chat scene: a packed chat played from its pop-up through the input queue to
// its finish request, the reply waiting for the phone flow's update, the replay of
// answered chats, a cyclic script under fast-forward, the talk area's height, the
// back key and the favour windows held back to the end.
#include "tests/client/ui/story/chat/PhoneSceneTest.h"

#include "client/script/ScriptAsset.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SelectQueryTable.h"
#include "client/assets/ResourceLoader.h"
#include "engine/core/Files.h"
#include "client/store/player/PlayerServices.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/story/chat/PhonePopups.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace phonetest;

namespace {

class ChatSceneTest : public PhoneSceneTest {
protected:
    static engine::GameObject* At(LineSystemUI* ui, const char* path) { return UIElement::Find(ui->gameObject(), path); }
    static bool Shown(LineSystemUI* ui, const char* path) {
        engine::GameObject* go = At(ui, path);
        return go && go->activeInHierarchy();
    }
    static float TalkHeight(LineSystemUI* ui) { return ui->m_TalkAreaRect->sizeDelta().y; }
    // Picks option n and sends it, through the input queue.
    void Reply(LineSystemUI* ui, int n) {
        Frames(12);  // the options slide in
        Click(At(ui, ("screen/option_panel/opt" + std::to_string(n)).c_str()));
        Click(At(ui, "screen/talk_area/send_btn"));
    }
};

TEST_F(ChatSceneTest, ANewChatPlaysFromItsPopUpToItsFinishWithEachReplyWaitingForTheServer) {
    engine::Random::InitState(44);
    // The store queues a new chat the character starts (chat 3, send state 0).
    Hold(3, false, {}, true);
    auto* notices = MessageCenter::Handler<LineMessageHandler>(EMessageType::eMT_LineMessage);
    ASSERT_TRUE(notices);
    ASSERT_EQ(notices->m_LineMessageQueue.size(), 1u);
    ASSERT_TRUE(notices->CanShow());
    notices->Show();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_line); }));
    auto* window = dynamic_cast<WindowLine*>(UIManager::GetWindowUI(UIName::EUI::window_line));
    ASSERT_TRUE(window);
    Frames(15);
    EXPECT_EQ(window->m_TalkerText->text(), "沈知遠傳來了新訊息");
    EXPECT_EQ(window->m_ContentText->text(), "要不要一起去吃點東西？");
    EXPECT_TRUE(notices->m_LineMessageQueue.empty()) << "the window took it from the handler's queue";
    Click(window->m_LineButton->gameObject());

    ASSERT_TRUE(Until([] {
        LineSystemUI* ui = LineSystemUI::lineSys.get();
        return ui && ui->state && ui->state->currentState;
    })) << "the banner loads the chat scene";
    LineSystemUI* ui = LineSystemUI::lineSys.get();
    EXPECT_EQ(ui->m_nowLineData->m_Id, 3);
    EXPECT_EQ(ui->m_TitleText->text(), "沈知遠");
    EXPECT_EQ(ui->m_EndMarkerText->text(), "沈知遠[新歌的編曲]END");
    EXPECT_FALSE(ui->IsQuickPass()) << "no saved answers: live play";

    // The first message types for 1 s, then shows.
    ASSERT_TRUE(Until([&] { return ui->m_chatList.size() == 1; }));
    auto* first = ui->m_chatList[0]->GetComponent<LineChatBox>();
    EXPECT_EQ(first->m_ChatBoxState, LineChatBox::EChatBoxState::eCBS_InputTyping);
    EXPECT_TRUE(first->m_Inputing->activeSelf());
    Frames(15);
    EXPECT_TRUE(first->m_dialogData.empty()) << "still typing after 0.5 s";
    ASSERT_TRUE(Until([&] { return Current(ui) == "r1" && ui->m_waitSelect; }, 120));
    EXPECT_EQ(Bubbles(ui), (S{"新歌的編曲終於完成了，想先給你看看。", "[Photo]photo_01"}));
    auto* photo = ui->m_chatList[1]->GetComponent<LineChatBox>();
    EXPECT_TRUE(photo->m_PhotoIObj->activeSelf());
    EXPECT_FALSE(photo->m_ChatOutsideSize->gameObject()->activeSelf());
    EXPECT_EQ(photo->m_LineChatBoxSize->sizeDelta().y, 400.0f);

    // The choice: two options of group 102, the talk hint, nothing to send yet.
    EXPECT_EQ(ui->m_SelectStartID, 102);
    EXPECT_TRUE(Shown(ui, "screen/option_panel/opt1"));
    EXPECT_TRUE(Shown(ui, "screen/option_panel/opt2"));
    EXPECT_FALSE(Shown(ui, "screen/option_panel/opt3"));
    EXPECT_EQ(ui->m_OptionTxts[1]->text(), "幫你加油");
    EXPECT_TRUE(Shown(ui, "screen/talk_area/talk_hint"));
    EXPECT_FALSE(ui->m_SendBtn->IsInteractable());
    // An update that answers nothing of this screen raises nothing.
    ChatUpdate(3);
    Frames(2);
    EXPECT_EQ(Current(ui), "r1");
    EXPECT_TRUE(ui->m_waitSelect);

    // The talk area: 15 UTF-16 units fit the short area, 16 take the tall one.
    Frames(12);
    Click(At(ui, "screen/option_panel/opt1"));
    EXPECT_EQ(ui->m_TalkText->text(), "好想聽，現在就放給我聽聽看吧！");
    EXPECT_EQ(TalkHeight(ui), 80.0f);
    Click(At(ui, "screen/option_panel/opt2"));
    EXPECT_EQ(ui->m_TalkText->text(), "真的很厲害，我會一直幫你加油的！");
    EXPECT_EQ(TalkHeight(ui), 140.0f);
    EXPECT_TRUE(ui->m_SendBtn->IsInteractable());
    TakeCalls();
    Click(At(ui, "screen/talk_area/send_btn"));
    EXPECT_EQ(TakeCalls(), (S{"UILineReply(3,102,2)"}));
    EXPECT_EQ(TalkHeight(ui), 80.0f);
    EXPECT_TRUE(ui->m_TalkText->text().empty());
    EXPECT_GE(ui->m_DelayAfterPlayerTalk, 0.3f);
    EXPECT_LE(ui->m_DelayAfterPlayerTalk, 1.5f);
    // The player's line shows at once; the script waits, with no time limit, for the server.
    Frames(3);
    ASSERT_EQ(ui->m_chatList.size(), 3u);
    EXPECT_EQ(Bubbles(ui)[2], "真的很厲害，我會一直幫你加油的！");
    Frames(150);
    EXPECT_EQ(Current(ui), "r1");
    EXPECT_EQ(ui->m_chatList.size(), 3u);
    EXPECT_EQ(ui->m_NowSelect, 2) << "kept until the confirmation";

    // The server's update confirms the reply: the script takes branch 2.
    ChatUpdate(3);
    EXPECT_EQ(ui->m_NowSelect, 0);
    EXPECT_FALSE(ui->m_SendBtn->IsInteractable());
    Frames(1);
    EXPECT_EQ(Current(ui), "a2");
    // The other side waits for the reply delay, then types.
    ASSERT_TRUE(Until([&] { return ui->m_chatList.size() == 4; }, 60));
    ASSERT_TRUE(Until([&] { return Current(ui) == "r2" && ui->m_waitSelect; }, 120));
    EXPECT_EQ(Bubbles(ui)[3], "謝謝你，我會繼續努力的。");

    Reply(ui, 1);
    EXPECT_EQ(TakeCalls(), (S{"UILineReply(3,103,1)"}));
    Frames(30);
    EXPECT_EQ(Current(ui), "r2");
    ChatUpdate(3);
    // The last message, then the end: the finish request once the last bubble is
    // done, the end marker a second later.
    ASSERT_TRUE(Until([&] { return !TakeCalls().empty() || ui->IsEnd; }, 150));
    ASSERT_TRUE(Until([&] { return Shown(ui, "screen/message/viewport/content/end"); }, 60));
    EXPECT_EQ(Bubbles(ui).back(), "那就說定了，我等你。");
}

TEST_F(ChatSceneTest, AChatWhoseChoicesWereAllMadeReplaysToItsEndAtOnceWithoutARequest) {
    LineDataPtr line = Hold(3, true, {{102, 1}, {103, 2}});
    ASSERT_EQ(line->m_EndSelect, 2);
    LineSystemUI* ui = OpenChat(line);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return Shown(ui, "screen/message/viewport/content/end"); }, 10)) << "no 1 s wait";
    EXPECT_EQ(Bubbles(ui), (S{"新歌的編曲終於完成了，想先給你看看。", "[Photo]photo_01", "好想聽，現在就放給我聽聽看吧！",
                              "太好了，週末來錄音室聽第一版吧。", "這週有點忙，改天好嗎？", "沒關係，等你有空再說。"}));
    EXPECT_EQ(TakeCalls(), S{}) << "an end reached by fast-forward sends no finish request";
    EXPECT_FALSE(ui->IsEnd);
}

TEST_F(ChatSceneTest, TheFinishRequestGoesOnceTheLastBubbleIsDoneAndTheMarkerASecondLater) {
    LineSystemUI* ui = OpenChat(Hold(1, false));
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return Current(ui) == "r1" && ui->m_waitSelect; }, 150));
    EXPECT_EQ(Bubbles(ui), (S{"光，今天的練習辛苦了！我剛錄完最後一段。", "[Texture]sticker_01"}));
    auto* sticker = ui->m_chatList[1]->GetComponent<LineChatBox>();
    EXPECT_TRUE(sticker->m_Texture->activeSelf());
    EXPECT_FALSE(sticker->m_PhotoIObj->activeSelf());
    Reply(ui, 1);
    EXPECT_EQ(TakeCalls(), (S{"UILineReply(1,101,1)"}));
    ChatUpdate(1);
    S calls;
    ASSERT_TRUE(Until([&] {
        for (auto& c : TakeCalls()) calls.push_back(c);
        return !calls.empty();
    }, 150));
    EXPECT_EQ(calls, (S{"UIFinishLine(1)"}));
    EXPECT_EQ(Bubbles(ui).back(), "有你這句話，明天也能加油了。");
    EXPECT_FALSE(Shown(ui, "screen/message/viewport/content/end")) << "the marker waits 1 s";
    Frames(20);
    EXPECT_FALSE(Shown(ui, "screen/message/viewport/content/end"));
    Frames(15);
    EXPECT_TRUE(Shown(ui, "screen/message/viewport/content/end"));
    Frames(30);
    EXPECT_EQ(TakeCalls(), S{}) << "once";
}

TEST_F(ChatSceneTest, AReplayShowsTheAnsweredPartAtOnceAndStopsAtTheFirstOpenChoice) {
    LineDataPtr line = Hold(3, false, {{102, 2}});
    LineSystemUI* ui = OpenChat(line);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return ui->m_waitSelect; }, 10));
    EXPECT_EQ(Current(ui), "r2");
    EXPECT_EQ(ui->m_SelectStartID, 103);
    EXPECT_FALSE(ui->IsQuickPass()) << "switched off at the open choice";
    EXPECT_EQ(Bubbles(ui), (S{"新歌的編曲終於完成了，想先給你看看。", "[Photo]photo_01", "真的很厲害，我會一直幫你加油的！",
                              "謝謝你，我會繼續努力的。"}));
    for (auto& go : ui->m_chatList)
        EXPECT_FALSE(go->GetComponent<LineChatBox>()->m_ShowAni) << "made at once, without typing";
    EXPECT_EQ(ui->m_NowSeenSelect, 2);
    EXPECT_FALSE(ui->m_ShowChatTyping);
    // The parameters the scene wrote for the script: the count of answers.
    StateMachine::NamedParameter* end = ui->state->GetParameter("end");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->GetAny().As<int32_t>(), 1);
    EXPECT_EQ(TakeCalls(), S{});
    // From here the chat types again.
    Reply(ui, 1);
    ChatUpdate(3);
    ASSERT_TRUE(Until([&] { return ui->m_chatList.size() == 6; }, 90));
    auto* next = ui->m_chatList[5]->GetComponent<LineChatBox>();
    EXPECT_TRUE(next->m_ShowAni);
    EXPECT_GT(next->m_inputTime, 0.0f) << "typing time kept after the first new choice";
}

TEST_F(ChatSceneTest, ACyclicScriptUnderFastForwardStopsAtTheStepCap) {
    LineDataPtr line = Hold(1, true, {{101, 2}});
    LineSystemUI* ui = OpenChat(line);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return Shown(ui, "screen/message/viewport/content/end"); }, 10));
    TakeCalls();
    // Two states that pass to each other on every pass signal.
    auto cyclic = StateMachine::ReadStateMachine("cyclic.asset", R"({"states": [
        {"class": "AnyState", "name": "Any State", "id": "any"},
        {"name": "A", "id": "A", "isDefaultState": true, "transitions": [{"toState": "B", "conditions": [{"class": "LineSytemDisplayEnd"}]}]},
        {"name": "B", "id": "B", "transitions": [{"toState": "A", "conditions": [{"class": "LineSytemDisplayEnd"}]}]}
    ]})");
    ASSERT_TRUE(cyclic);
    ui->ClearStateMachine();
    ui->PlayScript(cyclic, true);
    EXPECT_TRUE(ui->IsQuickPass()) << "the chat has a saved answer";
    Frames(2);
    EXPECT_FALSE(ui->IsQuickPass());
    EXPECT_EQ(m_Log->Count("stopped after 10000 state changes"), 1u);
    EXPECT_EQ(TakeCalls(), S{});
    EXPECT_FALSE(Shown(ui, "screen/message/viewport/content/end")) << "the script never reached its end";
    Frames(5);
    EXPECT_FALSE(ui->IsQuickPass());
}

TEST_F(ChatSceneTest, BackClosesTheHistoryFirstAndTheTutorialLockHoldsTheScene) {
    LineSystemUI* ui = OpenChat(Hold(1, true, {{101, 2}}));
    ASSERT_TRUE(ui);
    Click(At(ui, "screen/top/history_btn"));
    EXPECT_TRUE(Shown(ui, "screen/history_panel"));
    EXPECT_FALSE(Shown(ui, "screen/top/history_btn"));
    // The character's shown chats: 1, 2 and 4 (5 and 7 are not shown in the history).
    int rows = 0;
    for (auto& item : ui->m_HistoryItems) rows += item->m_Data ? 1 : 0;
    EXPECT_GE(rows, 2);
    engine::Runtime::Current().AdvanceRealTime(1.0);
    BackKey();
    EXPECT_FALSE(Shown(ui, "screen/history_panel"));
    EXPECT_TRUE(InScene("LineSystem"));
    ui->LockReturn();
    engine::Runtime::Current().AdvanceRealTime(1.0);
    BackKey();
    EXPECT_TRUE(InScene("LineSystem")) << "locked: toast 42521";
    EXPECT_FALSE(ui->m_Leave);
    // The toast's window takes the next back key while it shows: let it go first.
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_screenhint); }));
    ASSERT_TRUE(Until([] { return UIManager::LastWindowUI() == nullptr; }, 300));
    ui->UnLockReturn();
    engine::Runtime::Current().AdvanceRealTime(1.0);
    BackKey();
    EXPECT_TRUE(ui->m_Leave);
    ASSERT_TRUE(Until([] { return InScene(SceneLoader::GameSceneName); }));
    EXPECT_FALSE(LineSystemUI::lineSys) << "the static refers to no screen once it is gone";
    // Flow 26 and the favour code do nothing now.
    ChatUpdate(1);
    EXPECT_FALSE(LineSystemService::IsRunning.Call(false));
}

TEST_F(ChatSceneTest, AFavourGainDuringTheChatWaitsForTheEndMarker) {
    std::vector<std::pair<int32_t, int32_t>> opened;
    FavorWindowService::OpenFavorValue.Fill([&](int32_t id, int32_t favor) { opened.emplace_back(id, favor); });
    LineDataPtr fresh = Hold(1, false);
    LineSystemUI* ui = OpenChat(fresh);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return ui->m_waitSelect; }, 150));
    ASSERT_TRUE(LineSystemService::IsRunning.Call(false));
    LineSystemService::SetFavor.Call(11, 5);
    Reply(ui, 2);
    EXPECT_EQ(TakeCalls(), (S{"UILineReply(1,101,2)"}));
    ChatUpdate(1);
    ASSERT_TRUE(Until([&] { return !TakeCalls().empty(); }, 150)) << "the finish request";
    EXPECT_TRUE(opened.empty()) << "held back until the marker";
    ASSERT_TRUE(Until([&] { return Shown(ui, "screen/message/viewport/content/end"); }, 60));
    EXPECT_EQ(opened, (std::vector<std::pair<int32_t, int32_t>>{{11, 5}}));
    EXPECT_EQ(ui->m_Favor, 0);
    FavorWindowService::OpenFavorValue.Clear();
}

TEST_F(ChatSceneTest, AnotherChatFromTheHistoryStopsThePendingEndAndPlaysFromItsStart) {
    Hold(2, false);
    LineSystemUI* ui = OpenChat(Hold(1, false));
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return Current(ui) == "r1" && ui->m_waitSelect; }, 150));
    Reply(ui, 1);
    ChatUpdate(1);
    // The finish request went; the end marker waits its second in a routine.
    ASSERT_TRUE(Until([&] { return !TakeCalls().empty() && ui->m_WaitChatBoxPlaying == 0 && ui->m_QueueChatContent.empty(); }, 150));
    // Chat 2 from the history: every routine of the screen stops, the bubbles go.
    Click(At(ui, "screen/top/history_btn"));
    LinePostItem* row = nullptr;
    for (auto& item : ui->m_HistoryItems)
        if (item->m_Data && item->m_Data->m_Id == 2) row = item.get();
    ASSERT_TRUE(row);
    Click(row->m_Item.get());
    EXPECT_EQ(DB::Line()->m_nowReadingLine->m_Id, 2);
    EXPECT_TRUE(ui->m_chatList.empty());
    EXPECT_FALSE(Shown(ui, "screen/history_panel"));
    Frames(45);
    EXPECT_FALSE(Shown(ui, "screen/message/viewport/content/end")) << "chat 1's end marker never comes";
    ASSERT_TRUE(Until([&] { return ui->m_chatList.size() == 1; }, 60));
    EXPECT_EQ(Bubbles(ui)[0], "晚安，今天也謝謝你。早點休息喔。");
    // Chat 2 plays to its own end: its finish request, then its marker.
    ASSERT_TRUE(Until([&] { return Shown(ui, "screen/message/viewport/content/end"); }, 120));
    EXPECT_EQ(ui->m_EndMarkerText->text(), "林柏宇[晚安]END");
}

TEST_F(ChatSceneTest, ABubbleTypesForItsTimeFillsItsPlaceholdersAndItsPhotoOpensFullScreen) {
    LineSystemUI* ui = OpenChat(Hold(2, false));
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([ui] { return ui->m_MessageContent->gameObject()->activeInHierarchy(); })) << "the list shows a frame later";
    ui->state->DisableStateMachine(true);
    ui->ClearStateMachine();
    using St = LineChatBox::EChatBoxState;
    auto newest = [ui] { return ui->m_chatList.back()->GetComponent<LineChatBox>(); };
    // No typing time: no indicator, the text on the next frame, placeholders filled
    // ("cat" for a player without a main pet).
    ui->NewChatPlay(LineSystemUI::ChatContent(2, 1, 4, 0.0f), true);
    LineChatBox* box = newest();
    EXPECT_FALSE(box->m_Inputing->activeSelf());
    Frames(1);
    EXPECT_EQ(box->m_TextContent->text(), "聽說cat又跑出去玩了。");
    Frames(2);
    EXPECT_EQ(box->m_ChatBoxState, St::eCBS_None);
    EXPECT_EQ(ui->m_WaitChatBoxPlaying, 0);
    // Two seconds of typing: the indicator for about 2 s, then the line.
    ui->NewChatPlay(LineSystemUI::ChatContent(2, 1, 1, 2.0f), true);
    box = newest();
    Frames(2);
    EXPECT_TRUE(box->m_Inputing->activeSelf());
    Frames(55);
    EXPECT_TRUE(box->m_Inputing->activeSelf()) << "1.9 s";
    EXPECT_TRUE(box->m_dialogData.empty());
    Frames(6);
    EXPECT_FALSE(box->m_Inputing->activeSelf());
    EXPECT_EQ(box->m_TextContent->text(), "光，今天的練習辛苦了。");
    // A photo: a tap shows it full screen, and the close hides it.
    ui->NewChatPlay(LineSystemUI::ChatContent(2, 1, 412, 0.0f), true);
    box = newest();
    Frames(3);
    ASSERT_TRUE(box->m_PhotoIObj->activeSelf());
    EXPECT_FALSE(ui->m_PhotoView->activeSelf());
    box->m_PhotoBtn->onClick.Invoke();  // the list may have it under the fold
    ASSERT_TRUE(ui->m_PhotoView->activeSelf());
    ASSERT_TRUE(ui->m_PhotoViewImg->sprite());
    EXPECT_EQ(ui->m_PhotoViewImg->sprite(), box->m_PhotoImg->sprite());
    Click(ui->m_PhotoClose->gameObject());
    EXPECT_FALSE(ui->m_PhotoView->activeSelf());
    // A player's line filled at once is finished before the fill returns; it keeps "%c%".
    const int32_t waiting = ui->m_WaitChatBoxPlaying;
    ui->NewChatPlay(LineSystemUI::ChatContent("%n%和%c%"), false);
    EXPECT_EQ(ui->m_WaitChatBoxPlaying, waiting);
    EXPECT_EQ(newest()->m_dialogData, "光和%c%");
}

// Forced choices: the sample world's table with three groups whose option 1 names a
// rule (an answer in chat 3, the favour levels of leads 1 and 2, the repeat count).
class ForcedChoiceTest : public ChatSceneTest {
protected:
    void SetUp() override {
        ChatSceneTest::SetUp();
        std::string sheet;
        ASSERT_TRUE(engine::Files::ReadAllText(std::string(ZY_SOURCE_DIR) + "/content/tables/C_ZySelect.tsv", sheet));
        if (!sheet.empty() && sheet.back() != '\n') sheet += '\n';
        // id group seq type1 param1 value1 type2 param2 value2 type3 param3 value3 short content icon evaluation
        for (const char* row : {"901\t501\t1\t5\t3\t101\t0\t2\t0\t0\t0\t0\t甲\t甲話\t\t0",
                                "902\t501\t2\t0\t0\t101\t0\t1\t0\t0\t0\t0\t乙\t乙話\t\t0",
                                "903\t501\t3\t0\t0\t101\t0\t9\t0\t0\t0\t0\t丙\t丙話\t\t0",
                                "911\t502\t1\t6\t1\t2\t0\t0\t0\t0\t0\t0\t甲\t甲話\t\t0",
                                "912\t502\t2\t6\t1\t4\t0\t0\t0\t0\t0\t0\t乙\t乙話\t\t0",
                                "913\t502\t3\t6\t2\t3\t0\t0\t0\t0\t0\t0\t丙\t丙話\t\t0",
                                "921\t503\t1\t7\t1\t0\t0\t0\t0\t0\t0\t0\t甲\t甲話\t\t0",
                                "922\t503\t2\t7\t2\t0\t0\t0\t0\t0\t0\t0\t乙\t乙話\t\t0",
                                "923\t503\t3\t7\t5\t0\t0\t0\t0\t0\t0\t0\t丙\t丙話\t\t0"})
            sheet += std::string(row) + "\n";
        ASSERT_TRUE(m_Select.ImportSheet(sheet, "C_ZySelect.tsv"));
        ILoadAdapter* loader = ResourceLoader::Adapter();
        ASSERT_TRUE(QueryDB::instance()->InitDB([&](std::string_view name) -> IQueryTableInfo* {
            if (name == SelectQueryTable::TypeName) return &m_Select;
            return dynamic_cast<IQueryTableInfo*>(loader->FetchTable(std::string(name)).get());
        }));
        ASSERT_EQ(QueryDB::Select(), &m_Select);
    }
    // Which buttons show after the choice of group is offered (1-based numbers).
    static std::vector<int> Offered(LineSystemUI* ui, int32_t group) {
        ui->m_SelectStartID = group;
        ui->m_selectSize = 3;
        ui->m_NowSelect = 0;
        ui->SetSelectContent();
        std::vector<int> out;
        for (int n = 1; n <= 3; ++n)
            if (ui->m_OptionBtns[static_cast<size_t>(n - 1)]->gameObject()->activeSelf()) out.push_back(n);
        return out;
    }
    SelectQueryTable m_Select;
};

TEST_F(ForcedChoiceTest, AForcedChoiceShowsOnlyTheOptionItsRulePicksReadyToSend) {
    LineSystemUI* ui = OpenChat(Hold(1, false));
    ASSERT_TRUE(ui);
    ui->state->DisableStateMachine(true);
    struct Case {
        const char* name;
        std::function<void()> given;
        int32_t group;
        int picked;
    };
    const Case cases[] = {
        {"chat 3 not held: the last option", [] {}, 501, 3},
        {"chat 3 answered 1 in group 101: the row asking for 1", [this] { Hold(3, true)->m_Selects = {SelectGroup{101, 1}}; }, 501, 2},
        {"chat 3 answered 2: the first row", [this] { Hold(3, true)->m_Selects = {SelectGroup{101, 2}}; }, 501, 1},
        {"chat 3 answered in another group only: the last", [this] { Hold(3, true)->m_Selects = {SelectGroup{102, 1}}; }, 501, 3},
        {"no levels known (1): option 1 though its 2 is not reached", [] {}, 502, 1},
        {"lead 1 at 3: the first", [] { DB::Char()->UpdateRelation(static_cast<ECharType>(2), 1, 3, 0); }, 502, 1},
        {"lead 1 at 4, lead 2 at 1: the second", [] { DB::Char()->UpdateRelation(static_cast<ECharType>(2), 1, 4, 0); }, 502, 2},
        {"lead 2 at 3 too: the third", [] { DB::Char()->UpdateRelation(static_cast<ECharType>(2), 2, 3, 0); }, 502, 3},
        {"repeated 0 times: option 1 though its 1 is not reached", [ui] { ui->m_nowLineData->m_RepeatTime = 0; }, 503, 1},
        {"repeated 2 times", [ui] { ui->m_nowLineData->m_RepeatTime = 2; }, 503, 2},
        {"repeated 4 times", [ui] { ui->m_nowLineData->m_RepeatTime = 4; }, 503, 2},
        {"repeated 5 times", [ui] { ui->m_nowLineData->m_RepeatTime = 5; }, 503, 3},
    };
    const char* labels[] = {"甲", "乙", "丙"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.given();
        EXPECT_EQ(Offered(ui, c.group), std::vector<int>{c.picked});
        EXPECT_EQ(ui->m_NowSelect, c.picked);
        EXPECT_EQ(ui->m_selectSize, 1);
        EXPECT_TRUE(ui->m_SendBtn->interactable()) << "only send is left to press";
        EXPECT_EQ(ui->m_OptionTxts[static_cast<size_t>(c.picked - 1)]->text(), labels[c.picked - 1]);
    }
    // In test mode a forced choice offers every option, nothing picked.
    ui->IsEditorMode = true;
    ui->m_NowSelect = 0;
    EXPECT_EQ(Offered(ui, 503), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ui->m_NowSelect, 0);
}

TEST_F(ChatSceneTest, AHistoryRowGoesByWhetherItIsTheChatBeingReadHeldAndRepeatable) {
    Hold(1, true, {{101, 2}});
    LineSystemUI* ui = OpenChat(Hold(2, true));
    ASSERT_TRUE(ui);
    auto row = [ui](int32_t id) -> LinePostItem* {
        for (auto& item : ui->m_HistoryItems)
            if (item->m_Data && item->m_Data->m_Id == id) return item.get();
        return nullptr;
    };
    ASSERT_TRUE(Until([&] { return Shown(ui, "screen/message/viewport/content/end"); }, 150)) << "a finished chat replays to its end";
    const size_t bubbles = ui->m_chatList.size();
    // The chat being read, not repeatable: the panel closes, nothing restarts.
    Click(At(ui, "screen/top/history_btn"));
    ASSERT_TRUE(row(2));
    Click(row(2)->m_Item.get());
    EXPECT_FALSE(Shown(ui, "screen/history_panel"));
    EXPECT_TRUE(Shown(ui, "screen/top/history_btn"));
    EXPECT_EQ(ui->m_chatList.size(), bubbles);
    EXPECT_TRUE(Shown(ui, "screen/message/viewport/content/end"));
    // A chat the player does not hold: toast 9552, the panel stays.
    Click(At(ui, "screen/top/history_btn"));
    ASSERT_TRUE(row(4));
    EXPECT_TRUE(row(4)->m_Lock->activeSelf());
    Click(row(4)->m_Item.get());
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_screenhint); }));
    EXPECT_TRUE(Shown(ui, "screen/history_panel"));
    EXPECT_EQ(ui->m_chatList.size(), bubbles);
    // A repeatable finished chat: no longer finished, its answers kept, played from the start.
    ASSERT_TRUE(row(1));
    Click(row(1)->m_Item.get());
    LineDataPtr first = DB::Line()->GetLineByID(1);
    EXPECT_EQ(DB::Line()->m_nowReadingLine, first);
    EXPECT_FALSE(first->m_IsFinish);
    EXPECT_EQ(first->m_EndSelect, 0);
    ASSERT_EQ(first->m_Selects.size(), 1u);
    EXPECT_FALSE(Shown(ui, "screen/history_panel"));
    EXPECT_FALSE(Shown(ui, "screen/message/viewport/content/end"));
    EXPECT_TRUE(ui->m_chatList.empty());
    ASSERT_TRUE(Until([&] { return !ui->m_chatList.empty(); }, 90)) << "chat 1 plays";
}

}  // namespace
