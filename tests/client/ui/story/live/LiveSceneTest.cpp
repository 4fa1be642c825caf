// The live channel scene on the packed sample world: the packed broadcast and
// film scripts run by the real runner in the real scene, the channel store filled
// through flow 45's real handler, requests recorded by a real Lua state, the
// engine's test clock frame by frame. The playback clock and its step events, a
// poll passed late, the single leave, chat seconds and pushes, the player's
// messages and votes, the countdown, the bullet lanes and their geometry.
#include "tests/client/ui/story/chat/PhoneSceneTest.h"

#include <algorithm>
#include <map>

#include "client/store/core/SystemDB.h"
#include "tests/client/audio/AudioMgrTestSupport.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/UpdateLiveData.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "client/ui/story/live/ScreenTalk.h"
#include "engine/core/Random.h"
#include "engine/template/Clone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace phonetest;

namespace {

constexpr const char* kLiveRecorder = R"lua(
for _, name in ipairs({ "UIEnterChannel", "UILeaveChannel", "UILiveMessage", "UILiveVote", "UILiveDonate" }) do
    _G[name] = function(...)
        local parts = {}
        for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
        Calls[#Calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
    end
end
)lua";

constexpr int32_t kNow = 1800000000, kLiveEvent = 5201;

class LiveSceneTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        RegisterLiveTypes();
        ASSERT_EQ(luaL_dostring(L, kLiveRecorder), 0);
        DB::System()->SetSyncServerTime(kNow);
    }

    // One flow 45 answer through its handler; `info` is the Lua table LiveInfo.
    void Flow45(int32_t op, const std::string& info) {
        ASSERT_EQ(luaL_dostring(L, ("LiveInfo = " + info).c_str()), 0) << info;
        lua_settop(L, 0);
        lua_pushinteger(L, 45);
        lua_pushinteger(L, op);
        UpdateLiveData::OnUpdateLiveData(L);
        lua_settop(L, 0);
    }
    // The broadcast's event, open now, for `seconds` from its begin.
    void OnAir(int32_t begunAgo, int32_t seconds) {
        auto e = std::make_shared<RecommendActivityQueryData>();
        e->m_ID = kLiveEvent;
        e->m_Type = ERecommendActivityType::eRAT_Live;
        e->m_TypeValue = 1;
        e->m_BeginTime = kNow - begunAgo;
        e->m_EndTime = e->m_BeginTime + seconds;
        DB::Welfare()->AddRecommendActivityQueryData(e);
        DB::Activity()->AddCurrentActivity(kLiveEvent, true);
    }
    // The player's channels, the broadcast's chat seconds and votes (option 2 leads).
    void Hold() {
        Flow45(0, "{{ChannelID = 1, GetTime = 100, IsUnlock = true, HasMessage = false},"
                  " {ChannelID = 2, GetTime = 50, IsUnlock = true, HasMessage = false}}");
        Flow45(1, R"({ChannelID = 1, GiftAmount = 7, LiveMessage = {
            {MessageID = 1, SenderName = "小葵", Content = "來了", SendTime = 2},
            {MessageID = 2, SenderName = "阿澄", Content = "晚安", SendTime = 2.5},
            {MessageID = 3, SenderName = "星星", Content = "跳過的", SendTime = 3.2},
            {MessageID = 4, SenderName = "路人", Content = "之後的", SendTime = 320}},
            LiveVote = {{VoteID = 131, SelectMap = {{SelectID = 1, Amount = 12}, {SelectID = 2, Amount = 30}}}}})");
    }
    // Enters the channel as the world's answer does, and loads the scene on it.
    LiveSystemUI* Enter(int32_t channel, int32_t playTime) {
        Flow45(3, "{ChannelID = " + std::to_string(channel) + ", PlayTime = " + std::to_string(playTime) + "}");
        EXPECT_FALSE(DB::Channel()->CurrentLiveEventName().empty());
        SceneLoader::LoadScene("LiveScene");
        EXPECT_TRUE(Until([] {
            LiveSystemUI* ui = LiveSystemUI::liveSys.get();
            return ui && ui->state && ui->state->currentState;
        })) << "the live scene and its script";
        return LiveSystemUI::liveSys.get();
    }
    // The "LiveSystemNext" and "LiveSelectButton" events the scene raises on its runner.
    struct EventLog {
        int next = 0;
        std::vector<int32_t> selects;
        void On(const std::string& name, const StateMachine::AnyValue& v) {
            if (name == LiveSystemUI::kNext) ++next;
            if (name == LiveSystemUI::kSelectButton) selects.push_back(v.As<int32_t>());
        }
    };
    std::shared_ptr<EventLog> Listen(LiveSystemUI* ui) {
        auto log = std::make_shared<EventLog>();
        ui->state->Subscribe(log, &EventLog::On);
        m_Logs.push_back(log);
        return log;
    }
    std::vector<std::shared_ptr<EventLog>> m_Logs;
    static S ChatLines(LiveSystemUI* ui) {
        S out;
        for (auto& item : ui->m_ChatItems) out.push_back(item->m_Content ? item->m_Content->text() : std::string());
        return out;
    }
    static int Count(const S& calls, const std::string& prefix) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(LiveSceneTest, ARunningBroadcastStartsAtTheServersSecondPlaysItsStepsAndPollAndLeavesOnce) {
    OnAir(12, 1800);
    Hold();
    LiveSystemUI* ui = Enter(1, 0);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_Title->text(), "直播");
    EXPECT_EQ(ui->m_CharName->text(), "林柏宇");
    EXPECT_TRUE(ui->m_TalkBar->activeSelf()) << "on air: the talk bar and gifts";
    EXPECT_TRUE(ui->m_OnAirBadge->activeSelf());
    EXPECT_FALSE(ui->m_ReplayBadge->activeSelf());
    EXPECT_EQ(ui->m_GiftNum->text(), "7");
    EXPECT_TRUE(DB::Channel()->CurrentLiveEventName().empty()) << "the scene took the name";
    Frames(1);
    EXPECT_EQ(Current(ui), "s1");
    EXPECT_FLOAT_EQ(ui->CheckEndTime(), 4.0f);

    // Steps end at 4, 8 and 12 s of the clock; then the poll of group 131 opens.
    ASSERT_LT(ui->m_NowTime, 0.5f);
    m_Rt->Seconds(3.5 - ui->m_NowTime);
    EXPECT_EQ(Current(ui), "s1");
    m_Rt->Seconds(0.7);
    EXPECT_EQ(Current(ui), "s2");
    EXPECT_FLOAT_EQ(ui->CheckEndTime(), 8.0f);
    // Chat seconds: each shown once the clock is within the second after it; 320 lies ahead.
    EXPECT_EQ(ChatLines(ui), (S{"小葵:來了", "阿澄:晚安", "星星:跳過的"}));
    m_Rt->Seconds(8.2);
    ASSERT_EQ(Current(ui), "poll");
    ASSERT_TRUE(ui->m_LiveSelectStateData);
    EXPECT_EQ(ui->m_LiveSelectStateData->m_SelectEndTime, 40);
    EXPECT_EQ(ui->m_LiveSelectStateData->m_Select, 2);
    ASSERT_EQ(ui->m_Buttons.size(), 2u);
    EXPECT_EQ(ui->m_Buttons[1]->m_Content->text(), "唱〈晨曦〉");
    EXPECT_TRUE(ui->m_Buttons[0]->m_Btn->interactable());

    // A tap votes but does not change the branch.
    TakeCalls();
    Click(ui->m_Buttons[0]->m_Item.get());
    EXPECT_EQ(TakeCalls(), S{"UILiveVote(1,131,1)"});
    EXPECT_TRUE(ui->m_Buttons[0]->IsSelect);
    EXPECT_FALSE(ui->m_Buttons[1]->IsSelect);

    // The world's counts arrive: shown at once, the options closed.
    Flow45(5, "{{ChannelID = 1, LiveVote = {{VoteID = 131, SelectMap = {{SelectID = 1, Amount = 13}, {SelectID = 2, Amount = 30}}}}}}");
    EXPECT_EQ(ui->m_Buttons[0]->m_VoteNum->text(), "13");
    EXPECT_TRUE(ui->m_Buttons[0]->ShowVote);
    EXPECT_FALSE(ui->m_Buttons[0]->m_Btn->interactable());

    auto log = Listen(ui);
    // The poll's step ends at 12 + 40 = 52: "LiveSelectButton" with the leading option, 0-based.
    Until([ui] { return Current(ui) != "poll"; }, 2000);
    EXPECT_EQ(Current(ui), "b");
    EXPECT_EQ(log->selects, (std::vector<int32_t>{1}));
    EXPECT_GE(ui->m_NowTime, 52.0f);
    EXPECT_FALSE(ui->m_SelectArea->activeSelf());

    // The end action fades out and leaves: one leave request, then the main scene.
    TakeCalls();
    ASSERT_TRUE(Until([] { return InScene("Zy1Game"); }, 600));
    EXPECT_EQ(TakeCalls(), S{"UILeaveChannel()"});
}

TEST_F(LiveSceneTest, ALiveChannelOffTheAirIsTaggedAsSeenAgainWithoutTalkBarOrGifts) {
    Hold();  // no broadcast event: channel 1 is off the air
    LiveSystemUI* ui = Enter(1, 0);
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_LivePanel->activeSelf());
    EXPECT_TRUE(ui->m_ReplayBadge->activeSelf());
    EXPECT_FALSE(ui->m_OnAirBadge->activeSelf()) << "LIVE on a broadcast that has ended";
    EXPECT_FALSE(ui->m_TalkBar->activeSelf());
    EXPECT_FALSE(ui->m_GiftArea->activeSelf());
}

TEST_F(LiveSceneTest, EnteringLateCatchesUpEveryFramePassesThePollAndLeavesOnlyOnce) {
    // Begun 300 s ago in a window of 600 s.
    OnAir(300, 600);
    Hold();
    LiveSystemUI* ui = Enter(1, 300);
    ASSERT_TRUE(ui);
    SceneLoader::m_IsSceneLoading = true;  // the main scene is slow to come: the scene stays
    EXPECT_GE(ui->m_NowTime, 300.0f) << "the clock starts at the server's second";
    auto log = Listen(ui);
    // Each frame past the step ends raises "LiveSystemNext", and the script moves on.
    ASSERT_TRUE(Until([ui] { return Current(ui) == "end"; }, 30));
    EXPECT_GE(log->next, 3);
    // The poll's end second (40) lay behind the clock: passed a frame later with the
    // leading option, its options never shown.
    EXPECT_EQ(log->selects, (std::vector<int32_t>{1}));
    EXPECT_TRUE(ui->m_Buttons.empty());
    EXPECT_FALSE(ui->m_SelectArea->activeSelf());
    EXPECT_TRUE(ChatLines(ui).empty()) << "messages a second and more behind the clock stay unshown";

    // Countdown: (end - begin) - trunc(clock) as minutes and seconds.
    ui->m_NowTime = 475.1f;
    Frames(1);
    EXPECT_EQ(ui->m_TimeText->text(), "直播剩餘 02:05");

    // The end action's fade leaves; the countdown then at 0 every frame sends nothing more.
    TakeCalls();
    ASSERT_TRUE(Until([ui] { return ui->m_Leave; }, 90));
    ui->m_NowTime = 600.0f;
    Frames(10);
    EXPECT_EQ(Count(TakeCalls(), "UILeaveChannel"), 1) << "one leave, not one per frame";
    ui->BackBtn();
    EXPECT_EQ(Count(TakeCalls(), "UILeaveChannel"), 0) << "back after leaving sends nothing";
    SceneLoader::m_IsSceneLoading = false;
}

TEST_F(LiveSceneTest, ALaterPollReusesTheOptionItemsAndHidesThoseBeyondItsSize) {
    OnAir(12, 1800);
    Hold();
    LiveSystemUI* ui = Enter(1, 0);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([ui] { return Current(ui) == "poll"; }, 600));
    ASSERT_EQ(ui->m_Buttons.size(), 2u);
    LiveSelectItem* first = ui->m_Buttons[0].get();
    LiveSelectItem* second = ui->m_Buttons[1].get();
    ui->SelectButton(1);
    EXPECT_TRUE(second->IsSelect);
    // Three options after two: two reused, one made; group 131 has no third row, so it hides.
    ui->SetUISelect(3, 131, "live_vote");
    ASSERT_EQ(ui->m_Buttons.size(), 3u);
    EXPECT_EQ(ui->m_Buttons[0].get(), first);
    EXPECT_EQ(ui->m_Buttons[1].get(), second);
    EXPECT_FALSE(second->IsSelect) << "a new poll starts unmarked";
    EXPECT_TRUE(first->m_Item->activeSelf());
    EXPECT_FALSE(ui->m_Buttons[2]->m_Item->activeSelf());
    // One option after three: the other two lose their rows and hide.
    ui->SetUISelect(1, 131, "live_vote");
    ASSERT_EQ(ui->m_Buttons.size(), 3u);
    EXPECT_TRUE(first->m_Item->activeSelf());
    EXPECT_FALSE(second->m_Item->activeSelf());
    EXPECT_EQ(second->m_Data, nullptr);
    EXPECT_FALSE(ui->m_SelectTemplate->activeSelf());
}

TEST_F(LiveSceneTest, MessagesPushesAndTheInputSendOnlyWhatTheyShould) {
    OnAir(12, 1800);
    Hold();
    LiveSystemUI* ui = Enter(1, 0);
    ASSERT_TRUE(ui);
    // A pushed message shows at once, even ahead of the clock, and is not polled again.
    Flow45(2, R"({{ChannelID = 1, LiveMessage = {{MessageID = 50, SenderName = "星野光", Content = "加油", SendTime = 900}}}})");
    EXPECT_EQ(ChatLines(ui), S{"星野光:加油"});
    Flow45(2, R"({{ChannelID = 1, LiveMessage = {{MessageID = 50, SenderName = "星野光", Content = "加油", SendTime = 900}}}})");
    EXPECT_EQ(ChatLines(ui).size(), 2u) << "a push shows what it brings; the store keeps the id once";

    TakeCalls();
    // An empty text sends nothing; the input is emptied either way.
    ui->SendLiveMessage();
    EXPECT_EQ(TakeCalls(), S{});
    ui->m_Input->SetText("今天好帥");
    ui->SendLiveMessage();
    const S sent = TakeCalls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("UILiveMessage(1,今天好帥,", 0), 0u) << sent[0];
    EXPECT_EQ(ui->m_Input->text(), "");
    // With the channel's message flag set nothing is sent.
    DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 1)->m_HaveMessage = true;
    ui->m_Input->SetText("再一次");
    ui->SendLiveMessage();
    EXPECT_EQ(TakeCalls(), S{});
    EXPECT_EQ(ui->m_Input->text(), "");

    // Back: one leave, the main scene.
    ui->BackBtn();
    ui->BackBtn();
    EXPECT_EQ(TakeCalls(), S{"UILeaveChannel()"});
    EXPECT_TRUE(Until([] { return InScene("Zy1Game"); }, 300));
}

TEST_F(LiveSceneTest, TheChannelsMusicEndsWithTheSceneAndTheLoginThemeComesBack) {
    audiotest::MgrObject audio({{"UI", 6}});  // the first scene's, which outlives every scene
    OnAir(12, 1800);
    Hold();
    LiveSystemUI* ui = Enter(1, 0);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([ui] { return ui->m_NowBGM == 1; })) << "the channel's script starts its music";
    ui->SetBGM(2, 0);  // as a later music action of the script does
    ASSERT_TRUE(Until([] { return audiotest::PlayingMusic() == "bgm002"; }));
    ui->BackBtn();
    ASSERT_TRUE(Until([] { return InScene("Zy1Game"); }, 300));
    ASSERT_TRUE(Until([] { return audiotest::PlayingMusic() == "bgm001"; })) << "the channel's music outlived it";
}

TEST_F(LiveSceneTest, AFilmFliesItsMessagesAcrossTheLanesAndPoolsThem) {
    Hold();
    Flow45(1, R"({ChannelID = 2, GiftAmount = 0, LiveMessage = {
        {MessageID = 101, SenderName = "小葵", Content = "好懷念", SendTime = 1},
        {MessageID = 102, SenderName = "阿澄", Content = "出道快樂！", SendTime = 1.2}}, LiveVote = {}})");
    LiveSystemUI* ui = Enter(2, 0);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_Title->text(), "影片");
    EXPECT_EQ(ui->m_FilmName->text(), "#出道紀錄片");
    EXPECT_TRUE(ui->m_Screen->activeSelf());
    EXPECT_FALSE(ui->m_ChatRoom->activeSelf());
    ASSERT_EQ(ui->m_ScreenTalkTrailList.size(), 8u);
    m_Rt->Seconds(1.6);
    ASSERT_EQ(ui->m_AllTalks.size(), 2u) << "one comment object per message flying";
    EXPECT_TRUE(ChatLines(ui).empty());
    ScreenTalk* first = ui->m_AllTalks[0].get();
    EXPECT_EQ(first->m_Text->text(), "好懷念") << "the sender is not shown";
    const float start = first->m_From.x;
    EXPECT_GT(start, 360.0f) << "starts past the right edge";
    EXPECT_FLOAT_EQ(first->m_To.x, -start);
    // About five seconds across; then both are parked and reused.
    m_Rt->Seconds(6.0);
    EXPECT_EQ(ui->m_ScreenTalks.size(), 2u);
    for (auto& lane : ui->m_ScreenTalkTrailList) EXPECT_FALSE(lane->IsValid());
    EXPECT_FALSE(first->m_Item->activeSelf());
    LiveMessage again(103, "小葵", "再看一次", 0);
    ui->AddScreenTalk(ui->RandomGetTrailNo(), again);
    EXPECT_EQ(ui->m_AllTalks.size(), 2u) << "an idle comment is reused";
    EXPECT_EQ(ui->m_ScreenTalks.size(), 1u);
}

// --- the lanes, without the scene ----------------------------------------------------

class LiveLaneTest : public zytest::EngineTest {};

TEST_F(LiveLaneTest, TheLaneIsDrawnFromTheFiveLeastRecentlyUsedAndMovesToTheEnd) {
    LiveSystemUI& ui = *engine::GameObject::Create("live")->AddComponent<LiveSystemUI>();
    // A seed whose first draw from five is index 2.
    uint32_t seed = 1;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 5) == 2) break;
    }
    engine::Random::InitState(seed);
    ui.m_RandomTrailList = {3, 6, 1, 0, 7, 2, 5, 4};
    EXPECT_EQ(ui.RandomGetTrailNo(), 1);
    EXPECT_EQ(ui.m_RandomTrailList, (std::vector<int32_t>{3, 6, 0, 7, 2, 5, 4, 1}));
    // Whatever is drawn comes from the first five; the last three are never drawn.
    for (int i = 0; i < 200; ++i) {
        const std::vector<int32_t> before = ui.m_RandomTrailList;
        const int32_t lane = ui.RandomGetTrailNo();
        EXPECT_NE(std::find(before.begin(), before.begin() + 5, lane), before.begin() + 5);
        EXPECT_EQ(ui.m_RandomTrailList.back(), lane);
        EXPECT_EQ(ui.m_RandomTrailList.size(), 8u);
    }
}

TEST_F(LiveLaneTest, ACommentStartsAtTheRightEdgeAndCrossesInFiveSecondsInWorldUnits) {
    struct Case {
        float rootWidth, commentWidth, scaleX;
        float start, speed;
    };
    const Case cases[] = {{1080, 301, 1.0f, 690, -276}, {1080, 301, 0.5f, 690, -138}, {720, 100, 1.0f, 410, -164}};
    for (const Case& c : cases) {
        engine::GameObject* root = engine::GameObject::Create("root");
        auto* rootRt = root->AddComponent<engine::RectTransform>();
        rootRt->SetSizeDelta({c.rootWidth, 1920});
        rootRt->SetLocalScale({c.scaleX, c.scaleX, 1});
        engine::GameObject* anchor = engine::GameObject::Create("trail_pos1");
        anchor->AddComponent<engine::RectTransform>();
        anchor->transform()->SetParent(root->transform(), false);
        engine::GameObject* item = engine::GameObject::Create("talk");
        item->AddComponent<engine::RectTransform>()->SetSizeDelta({c.commentWidth, 50});
        item->AddComponent<engine::UIText>();
        ScreenTrail lane(0, anchor->transform(), rootRt);
        ScreenTalk talk(item);
        ASSERT_TRUE(lane.TakeScreenTalk(&talk));
        EXPECT_FLOAT_EQ(talk.m_From.x, c.start) << c.rootWidth << " " << c.commentWidth;
        EXPECT_FLOAT_EQ(talk.m_To.x, -c.start);
        EXPECT_FLOAT_EQ(talk.m_Speed.x, c.speed) << "scale " << c.scaleX;
        EXPECT_FLOAT_EQ(item->transform()->localPosition().x, c.start);
        EXPECT_EQ(item->transform()->parent(), anchor->transform());
        int finished = 0;
        talk.OnScreenTalkDestroy = [&](ScreenTalk*) { ++finished; };
        for (int f = 0; f < 200 && finished == 0; ++f) lane.Move(1.0f / 30);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(lane.IsValid());
        engine::DestroyImmediate(root);  // the comment went under its lane's anchor
    }
}

}  // namespace

namespace {

TEST_F(LiveLaneTest, CommentsFinishingInOneFrameAllLeaveTheLaneInItsOrder) {
    engine::GameObject* root = engine::GameObject::Create("root");
    auto* rootRt = root->AddComponent<engine::RectTransform>();
    rootRt->SetSizeDelta({720, 1280});
    engine::GameObject* anchor = engine::GameObject::Create("trail_pos1");
    anchor->AddComponent<engine::RectTransform>();
    anchor->transform()->SetParent(root->transform(), false);
    ScreenTrail lane(0, anchor->transform(), rootRt);
    std::vector<std::unique_ptr<ScreenTalk>> talks;
    std::vector<int32_t> finished;
    for (int32_t i = 0; i < 10; ++i) {
        engine::GameObject* item = engine::GameObject::Create("talk");
        item->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
        item->AddComponent<engine::UIText>();
        talks.push_back(std::make_unique<ScreenTalk>(item));
        talks.back()->m_DataID = i;
        talks.back()->OnScreenTalkDestroy = [&finished](ScreenTalk* t) { finished.push_back(t->m_DataID); };
        ASSERT_TRUE(lane.TakeScreenTalk(talks.back().get()));
    }
    // All ten past their end at once: collected while walking, removed after.
    for (auto& t : talks) t->m_Item->transform()->SetLocalPosition({-1000, 0, 0});
    lane.Move(1.0f / 30);
    EXPECT_EQ(finished, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(lane.IsValid());
    EXPECT_TRUE(lane.m_DestroyScreenTalkList.empty());
    EXPECT_EQ(talks[3]->m_TrailNo, 0);
    EXPECT_EQ(talks[3]->m_Speed.x, -1.0f) << "reset";
    engine::DestroyImmediate(root);
}

}  // namespace
