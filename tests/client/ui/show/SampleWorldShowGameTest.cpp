// The show game, its result and its tutorial against the sample world: the packed
// scripts on the real network core, a login, then the game entered through the
// world: the start count-down, the pause paths on the test clock, the extra mode's
// states, scripted taps through the finish to the result, a game without taps, and
// the seven tutorial steps from the show screen into the game.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <set>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/store/items/ZyItemData.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/show/ShowEndUI.h"
#include "client/ui/show/ShowGameUI.h"
#include "client/ui/show/ShowTypes.h"
#include "client/ui/show/ShowUI.h"
#include "engine/core/Application.h"
#include "engine/render/FrameRenderer.h"
#include "tests/support/ImageCompare.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/Animator.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;
constexpr float kDt = 1.0f / 30;

class SampleWorldShowGameTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterShowTypes();
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());
        m_QueryDB = engine::GameObject::Create("QueryDB");
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<MainMenu>(EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        Run("UserInfoQmSDK('show-game-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
        ASSERT_TRUE(Until([] { return DB::Char()->GetCharData()->m_ShowDatas.size() == 2; }));
    }
    void TearDown() override {
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_SelectServer = false;
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    int Calls(const std::string& name) {
        Run("ShowTestCount = 0 for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then ShowTestCount = ShowTestCount + 1 end end ShowTestCount = tostring(ShowTestCount)");
        return std::atoi(Global("ShowTestCount").c_str());
    }
    // The last call of the function as "text globals".
    std::string LastCall(const std::string& name) {
        Run("ShowTestLast = '' for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then ShowTestLast = c.text .. ' ' .. c.globals end end");
        return Global("ShowTestLast");
    }
    ShowUI* OpenShow() {
        UIManager::LoadUI<ShowUI>(EUI::ui_show, true);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_show); })) return nullptr;
        return UIManager::GetUI<ShowUI>(EUI::ui_show);
    }
    // The world's enter answer opens the game over the show screen.
    ShowGameUI* Enter(int32_t stage) {
        if (!UIManager::IsExistUI(EUI::ui_show) && !OpenShow()) return nullptr;
        SendData::EnterShowGame(stage);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_show_game); })) return nullptr;
        return UIManager::GetUI<ShowGameUI>(EUI::ui_show_game);
    }
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        });
        return w;
    }
    // Runs the test clock for that long, frame by frame.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f), kDt); }
    // Taps every live bubble that can be tapped.
    static int TapAll(ShowGameUI& game) {
        int n = 0;
        for (auto& b : game.m_EntertainmentBubbles)
            if (b->IsActive && !b->IsPause) {
                b->OnPointerDown();
                ++n;
            }
        return n;
    }
    // The toasts shown or waiting, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)))
            for (auto& h : w->m_Hints)
                if (h->m_Txt) out.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& m : h->m_SystemMessageQueue) out.push_back(m.Content);
        return out;
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
    static bool Active(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }
    static std::string Text(const engine::UIText* t) { return t ? t->text() : std::string("<none>"); }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(SampleWorldShowGameTest, StartsFiveSecondsAfterSetUpWithThePerformerOfTheStage) {
    ShowGameUI* game = Enter(4002);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->m_QueryData);
    EXPECT_EQ(game->m_QueryData->m_Id, 4002);
    EXPECT_EQ(game->m_BubblePerformances.size(), 10u);
    EXPECT_FLOAT_EQ(game->m_EndTime, 30.0f);
    EXPECT_FLOAT_EQ(game->m_ExtraEndTime, 5.0f);
    EXPECT_EQ(game->m_TotalClickTime, 20);
    EXPECT_EQ(game->m_ExtraScoreLimit, 500);
    // Performer 5 of performers 3 to 6 shows; no rabbits yet; character type 2 loads r421.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(game->m_Performers[static_cast<size_t>(i)]), i == 2) << i;
    EXPECT_EQ(game->m_NowChar.get(), game->m_Performers[2].get());
    EXPECT_FALSE(Active(game->m_LeftRabbit));
    EXPECT_EQ(game->m_EntertainmentCharacter->m_ShowGameChar->m_CharID, 421);
    EXPECT_FALSE(game->m_IsStart);
    Seconds(4.8f);
    EXPECT_FALSE(game->m_IsStart);
    EXPECT_TRUE(game->m_EntertainmentBubbles.empty());
    Seconds(0.4f);
    EXPECT_TRUE(game->m_IsStart);
    EXPECT_FALSE(game->m_NowChar->freeze());
    // The first row appears at 2 s of play.
    Seconds(1.8f);
    EXPECT_TRUE(game->m_EntertainmentBubbles.empty());
    Seconds(0.4f);
    ASSERT_EQ(game->m_EntertainmentBubbles.size(), 1u);
    EXPECT_EQ(game->m_EntertainmentBubbles[0]->GetPerformanceQueryRow()->m_Id, 4);
}

// The game as drawn at 720x1280 once its first row of bubbles is up, against its
// reference picture.
TEST_F(SampleWorldShowGameTest, TheGameWithItsFirstRowLooksLikeItsReferencePicture) {
    engine::Screen::SetResolution(720, 1280);
    engine::FrameRenderer::Reset();
    ShowGameUI* game = Enter(4002);
    ASSERT_TRUE(game);
    Seconds(5.2f);
    ASSERT_TRUE(game->m_IsStart);
    Seconds(2.2f);
    ASSERT_EQ(game->m_EntertainmentBubbles.size(), 1u);
    const auto m = zytest::MatchReference(engine::FrameRenderer::DrawFrame(),
                                          zytest::SourceDir() + "/tests/client/ui/show/reference/show_game.png");
    EXPECT_TRUE(m.ok) << m.message;
    engine::FrameRenderer::Reset();
}

TEST_F(SampleWorldShowGameTest, PausesBeforeAndDuringPlayAndTheBackBox) {
    ShowGameUI* game = Enter(4002);
    ASSERT_TRUE(game);
    // Before play: the background restarts the 5 s count-down once the box is confirmed.
    Seconds(3.0f);
    game->OnApplicationPause(true);
    EXPECT_TRUE(game->m_IsPause);
    EXPECT_TRUE(game->m_NowChar->freeze());
    game->OnApplicationPause(false);
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box->m_TxtContentMid.get()), "遊戲已暫停，點擊繼續。");
    box->OnYesButton();
    Seconds(4.8f);
    EXPECT_FALSE(game->m_IsStart);
    Seconds(0.4f);
    ASSERT_TRUE(game->m_IsStart);
    EXPECT_FALSE(game->m_IsPause);

    // In play: back pauses and asks; No resumes through the 5 s count-down, the play time standing still.
    Seconds(1.0f);
    const float played = game->m_Time;
    game->BackCheck();
    box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box->m_TxtContentMid.get()), "演出進行中，確定要離開嗎？離開後本次演出不會結算");
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(game->m_Time, played);
    box->OnNoButton();
    Seconds(4.8f);
    EXPECT_TRUE(game->m_IsPause);
    EXPECT_FLOAT_EQ(game->m_Time, played);
    Seconds(0.4f);
    EXPECT_FALSE(game->m_IsPause);
    Seconds(0.5f);
    EXPECT_GT(game->m_Time, played);

    // Back again, Yes: the game leaves, the show screen is on top, nothing went to the server.
    game->BackCheck();
    box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show); }));
    Seconds(1.0f);
    EXPECT_EQ(Calls("UIFinishEntertainment"), 0);
}

TEST_F(SampleWorldShowGameTest, ExtraModeTalksAndComesCloserTap_By_Tap) {
    ShowGameUI* game = Enter(4002);
    ASSERT_TRUE(game);
    Seconds(5.2f);
    ASSERT_TRUE(game->m_IsStart);
    ASSERT_TRUE(Until([&] { return game->m_EntertainmentCharacter->m_ShowGameChar->m_MouthAni; })) << "r421 did not load";
    game->m_HaveExtra = true;
    game->m_ExtraEndTime = 100;  // the timer stays out of the way; the taps end it here
    game->EnterExtraMode();
    EXPECT_TRUE(game->m_IsInExtra);
    EXPECT_FALSE(Active(game->m_Progress.get()));
    const float played = game->m_Time;
    ASSERT_TRUE(Until([&] { return Active(game->m_BonusTimeText); }));  // the forward tween ended
    ShowGameChar& view = *game->m_EntertainmentCharacter->m_ShowGameChar;
    float lastScore = 0;
    for (int32_t tap = 1; tap <= 20; ++tap) {
        game->ClickExtra();
        const int32_t talk = (tap - 1) / 4;
        const int32_t closer = tap == 20 ? 4 : tap < 4 ? -1 : tap / 4 - 1;
        ASSERT_TRUE(game->m_TalkTextQueryRow) << tap;
        const int32_t base = 5251 + 10 * talk;  // character type 2
        EXPECT_GE(game->m_TalkTextQueryRow->m_Id, base) << tap;
        EXPECT_LE(game->m_TalkTextQueryRow->m_Id, base + 9) << tap;
        EXPECT_EQ(Text(game->m_TalkText.get()), game->m_TalkTextQueryRow->m_txt) << tap;
        EXPECT_TRUE(Active(game->m_TalkBackground.get())) << tap;  // shown at the first taps, then stays
        EXPECT_EQ(game->m_EntertainmentCharacter->m_State, closer) << tap;
        if (closer >= 0) {
            EXPECT_EQ(view.m_EyesAni->GetInteger("eyesid"), closer) << tap;
            EXPECT_EQ(view.m_BodyAni->GetInteger("bodyid"), closer) << tap;
            EXPECT_EQ(view.m_ItemAni->GetInteger("itemid"), closer) << tap;
            EXPECT_EQ(view.m_MouthAni->GetInteger("mouthid"), closer) << tap;
            const bool changed = tap == 20 || tap % 4 == 0;  // a tween plays once from a change of state
            for (int k = 0; changed && k < 5; ++k)
                EXPECT_EQ(game->m_EntertainmentCharacter->m_Tweeners[static_cast<size_t>(k)]->enabled(), k == closer) << tap;
        }
        EXPECT_GT(game->m_Score, lastScore) << tap;
        lastScore = game->m_Score;
        if (tap == 16) {
            // Each state sets the mouth to the stored end action (now 3) after its own
            // seconds: states 1 and 2 within 2.5 s, state 3 at 3 s.
            view.m_MouthAni->SetInteger("mouthid", 9);
            Seconds(2.5f);
            EXPECT_EQ(view.m_MouthAni->GetInteger("mouthid"), 3);
            view.m_MouthAni->SetInteger("mouthid", 9);
            Seconds(0.4f);
            EXPECT_EQ(view.m_MouthAni->GetInteger("mouthid"), 9);
            Seconds(0.2f);
            EXPECT_EQ(view.m_MouthAni->GetInteger("mouthid"), 3);
        }
    }
    // Tap 21 starts the way back with a 1.5 s delay and counts nothing more.
    game->ClickExtra();
    EXPECT_FLOAT_EQ(game->m_Score, lastScore);
    EXPECT_FLOAT_EQ(game->m_TweenerBack->delay(), 1.5f);
    EXPECT_TRUE(game->m_TweenerBack->enabled());
    EXPECT_FLOAT_EQ(game->m_Time, played);
    ASSERT_TRUE(Until([&] { return !game->m_IsInExtra; }));
    EXPECT_TRUE(game->m_IsPause);  // the resume count-down runs
    EXPECT_TRUE(Active(game->m_Progress.get()));
    EXPECT_FALSE(Active(game->m_ExtraPanel.get()));
    EXPECT_EQ(game->m_ClickTime, 21);
}

TEST_F(SampleWorldShowGameTest, BelowFiveTapsEveryTapTalksInStateFourWithoutTheBox) {
    ShowGameUI* game = Enter(4002);
    ASSERT_TRUE(game);
    Seconds(5.2f);
    game->m_TotalClickTime = 3;
    game->m_HaveExtra = true;
    game->EnterExtraMode();
    for (int32_t tap = 1; tap <= 3; ++tap) {
        game->ClickExtra();
        ASSERT_TRUE(game->m_TalkTextQueryRow);
        EXPECT_EQ(game->m_TalkTextQueryRow->m_Id, 5291) << tap;  // state 4 has one line: shown again
        EXPECT_FALSE(Active(game->m_TalkBackground.get())) << tap;
        EXPECT_EQ(game->m_EntertainmentCharacter->m_State, tap == 3 ? 4 : 3) << tap;
    }
    // The extra timer (5 s) ends it with no delay; the taps stay counted.
    ASSERT_TRUE(Until([&] { return !game->m_IsInExtra; }));
    EXPECT_FLOAT_EQ(game->m_TweenerBack->delay(), 0.0f);
    EXPECT_EQ(game->m_ClickTime, 3);
}

TEST_F(SampleWorldShowGameTest, SearchEnterTapThroughTheFinishToTheResult) {
    CharData& me = *DB::Char()->GetCharData();
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    // The search brings three offers; the first panel enters 4001, the second 4002.
    me.m_ShowState = ZyType::EShowState::ESS_WaitToSearch;
    show->SetData();
    show->TouchStart();
    ASSERT_TRUE(Until([&] { return me.m_ShowDatas.size() == 3; }));
    ASSERT_TRUE(Until([&] { return Active(show->m_StageGroup.get()); }));
    EXPECT_EQ(show->m_ShowUIStages[1]->m_Data->m_StageID, 4002);
    show->m_BtnTime = -100;
    show->m_ShowUIStages[1]->OpenStage();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_game); }));
    ShowGameUI* game = UIManager::GetUI<ShowGameUI>(EUI::ui_show_game);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->m_ShowInfo);
    ASSERT_EQ(game->m_ShowInfo->m_Bubbles.size(), 2u);  // the world's drops at positions 2 and 6

    // Tap every bubble as it comes; the extra mode comes with the fifth star; tap it to its limit.
    const int32_t reputation = DB::Char()->GetReputation();
    bool extraTapped = false;
    for (int f = 0; f < 60 * 30 && !game->m_IsEnd; ++f) {
        TapAll(*game);
        if (game->m_IsInExtra && !extraTapped && !game->m_IsPause) {
            for (int i = 0; i < 20; ++i) game->ClickExtra();
            extraTapped = true;
        }
        Frames(1, kDt);
    }
    ASSERT_TRUE(game->m_IsEnd);
    EXPECT_TRUE(extraTapped);
    EXPECT_EQ(game->m_ClickIDs, (std::vector<int32_t>{4, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(game->m_ItemCount, 2);
    EXPECT_EQ(game->m_MoneyCount, 8 * 600);
    EXPECT_FLOAT_EQ(game->m_Score, static_cast<float>(10 * reputation) / 10.0f + 20.0f * 150.0f);
    EXPECT_TRUE(Active(game->m_LeftRabbit));
    EXPECT_EQ(LastCall("UIFinishEntertainment"),
              "UIFinishEntertainment(4002,10,20) BubbleMap={1=4,2=21,3=22,4=23,5=24,6=25,7=26,8=27,9=28,10=29}");

    // The finish answer opens the result: perfect, the world's counts, two drops appearing in turn.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_end); }));
    ShowEndUI* end = UIManager::GetUI<ShowEndUI>(EUI::ui_show_end);
    ASSERT_TRUE(end);
    ASSERT_TRUE(end->m_FinishData);
    EXPECT_EQ(end->m_FinishData->m_StageID, 4002);
    EXPECT_EQ(end->m_FinishData->m_BubbleClickCount, 10);
    EXPECT_EQ(end->m_FinishData->m_BubbleMoney, 4800);
    EXPECT_EQ(end->m_FinishData->m_ExtraClickCount, 20);
    EXPECT_TRUE(end->m_IsPerfect);
    EXPECT_TRUE(Active(end->m_Perfect.get()));
    EXPECT_FALSE(Active(end->m_Finish.get()));
    EXPECT_EQ(Text(end->m_CompleteItemAmount1_complete.get()), "120");
    EXPECT_EQ(Text(end->m_CompleteItemAmount2.get()), "60");
    EXPECT_FALSE(Active(end->m_ItemShowFailAmountText));
    EXPECT_EQ(Text(end->m_DropGoldAmount.get()), "4800");
    ASSERT_EQ(end->m_DropItems.size(), 2u);
    EXPECT_EQ(end->m_DropItems[0]->m_Data->ItemID(), 301);
    EXPECT_EQ(end->m_DropItems[1]->m_Data->ItemID(), 302);
    EXPECT_FALSE(Active(end->m_DropItem00.get()));
    EXPECT_FLOAT_EQ(end->m_DropItems[0]->m_Tweener->delay(), 0.5f);
    EXPECT_FLOAT_EQ(end->m_DropItems[1]->m_Tweener->delay(), 1.0f);
    EXPECT_TRUE(me.m_ShowDatas.empty());
    EXPECT_EQ(me.m_ShowState, ZyType::EShowState::ESS_CDTime);
    EXPECT_TRUE(me.m_CompleteStage.count(4002));

    // Back drops the show chain: the show screen is on top, in its cool-down look.
    end->m_BtnTime = -100;
    end->End();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show); }));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_show_game));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_show_end));
    Frames(2, kDt);
    EXPECT_TRUE(Active(show->m_CDGroup.get()));
}

TEST_F(SampleWorldShowGameTest, ASecondGameWithoutTapsSendsAnEmptyBubbleMap) {
    ShowGameUI* game = Enter(4002);
    ASSERT_TRUE(game);
    for (int f = 0; f < 60 * 30 && !game->m_IsEnd; ++f) {
        if (game->m_IsStart && game->m_ClickIDs.size() < 2) TapAll(*game);
        if (game->m_IsInExtra) game->ClickExtra();
        Frames(1, kDt);
    }
    ASSERT_TRUE(game->m_IsEnd);
    EXPECT_EQ(LastCall("UIFinishEntertainment"), "UIFinishEntertainment(4002,2,0) BubbleMap={1=4,2=21}");
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_end); }));
    UIManager::GetUI<ShowEndUI>(EUI::ui_show_end)->End();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show); }));
    // The tutorial stage is entered without an offer; nothing is tapped this time.
    game = Enter(4001);
    ASSERT_TRUE(game);
    for (int f = 0; f < 60 * 30 && !game->m_IsEnd; ++f) Frames(1, kDt);
    ASSERT_TRUE(game->m_IsEnd);
    EXPECT_TRUE(game->m_ClickIDs.empty());
    EXPECT_EQ(LastCall("UIFinishEntertainment"), "UIFinishEntertainment(4001,0,0) BubbleMap={}");
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_end); }));
    ShowEndUI* end = UIManager::GetUI<ShowEndUI>(EUI::ui_show_end);
    EXPECT_FALSE(end->m_IsPerfect);
    EXPECT_TRUE(Active(end->m_Finish.get()));
    EXPECT_FALSE(Active(end->m_DropGold.get()));  // no gold: hidden
    EXPECT_EQ(Text(end->m_CompleteItemAmount1_Fail.get()), "50");
    EXPECT_EQ(Text(end->m_ItemShowFailAmountText.get()), "25");
}

TEST_F(SampleWorldShowGameTest, TheTutorialLeadsFromTheSearchIntoTheGameAndEndsDone) {
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_UNLOCK, { id = 38 })");
    SystemLockData& locks = DB::Char()->GetSystemLockData();
    ASSERT_TRUE(Until([&] { return locks.Find(38) && !locks.Find(38)->m_isExecute && !locks.Find(38)->m_isLock; }));
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    ZyUI::WindowNoviceTeaching* w = nullptr;
    auto hintShown = [&](const char* text) {
        return Until([&] {
            w = dynamic_cast<ZyUI::WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching));
            return w && !w->m_TextRoutine.IsRunning() && (w->m_TextHint && w->m_TextHint->gameObject()->activeSelf()) && Text(w->m_TextHintText.get()) == text;
        });
    };
    // Step 1: the search look; the tap only closes the hint, no search goes out.
    ASSERT_TRUE(hintShown("第一次上通告！先點這裡搜尋通告吧"));
    EXPECT_EQ(show->m_WindowNoviceTeaching.get(), w);
    EXPECT_TRUE(Active(show->m_SearchBtn->gameObject()));
    EXPECT_FALSE(Active(show->m_StageGroup.get()));
    show->m_SearchBtn->onClick.Invoke();
    // Step 2: the tutorial stage in the first panel; its go enters it by the normal path.
    ASSERT_TRUE(hintShown("找到通告了！點擊前往開始演出"));
    EXPECT_EQ(Calls("UISearchEntertainment"), 0);
    EXPECT_TRUE(Active(show->m_StageGroup.get()));
    ASSERT_TRUE(show->m_ShowUIStages[0]->m_Data);
    EXPECT_EQ(show->m_ShowUIStages[0]->m_Data->m_StageID, 4001);
    EXPECT_FALSE(Active(show->m_ShowUIStages[1]->m_Item.get()));
    show->m_BtnTime = -100;
    show->m_ShowUIStages[0]->m_StageButton->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_game); }));
    EXPECT_EQ(Calls("UIEnterEntertainment"), 1);
    ShowGameUI* game = UIManager::GetUI<ShowGameUI>(EUI::ui_show_game);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->m_ExecuteNovice);
    EXPECT_EQ(game->m_WindowNoviceTeaching.get(), w);
    EXPECT_FALSE(Active(game->m_BackBtn));

    // Step 3 at the first bubble (1.5 s of play, then 0.5 s): the game pauses; the bubble's tap closes it.
    ASSERT_TRUE(hintShown("泡泡升起來了，點擊泡泡就能收下金幣"));
    EXPECT_TRUE(game->m_IsPause);
    const float played = game->m_Time;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(game->m_Time, played);
    // The device back key during a hint asks nothing.
    game->OnBackKey();
    Frames(2, kDt);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    ASSERT_FALSE(game->m_EntertainmentBubbles.empty());
    game->m_EntertainmentBubbles[0]->Button()->onClick.Invoke();
    EXPECT_FALSE(game->m_IsPause);  // resumed at once, without a count-down
    Frames(2, kDt);
    EXPECT_EQ(game->m_ClickIDs, std::vector<int32_t>{1});
    // Step 4 after 1 s: the mascot; a tap on the background closes it.
    ASSERT_TRUE(hintShown("點到的泡泡越多，演出分數就越高喔"));
    w->m_Background->onClick.Invoke();
    // Steps 5 and 6 at the third bubble: the gauge, then the bubble itself, counted once.
    ASSERT_TRUE(hintShown("泡泡會累積下方的加場量表"));
    w->CloseHint();
    ASSERT_TRUE(hintShown("再點一下這個泡泡"));
    ZyUI::EntertainmentBubble* third = nullptr;
    for (auto& b : game->m_EntertainmentBubbles)
        if (b->GetPerformanceQueryRow()->m_Id == 3) third = b.get();
    ASSERT_TRUE(third);
    third->Button()->onClick.Invoke();
    Frames(2, kDt);
    EXPECT_EQ(game->m_ClickIDs, (std::vector<int32_t>{1, 3}));

    // Tap on to fill the gauge; step 7 comes after the extra mode's transition. Its closing tap is not counted.
    ASSERT_TRUE(Until([&] {
        TapAll(*game);
        return (w->m_TextHint && w->m_TextHint->gameObject()->activeSelf()) && !w->m_TextRoutine.IsRunning() &&
               Text(w->m_TextHintText.get()) == "加場開始！盡情快速點擊吧";
    }));
    EXPECT_TRUE(game->m_IsInExtra);
    game->m_ExtraClick->onClick.Invoke();
    EXPECT_EQ(game->m_ClickTime, 0);
    EXPECT_FALSE(game->m_IsPause);
    game->ClickExtra();
    EXPECT_EQ(game->m_ClickTime, 1);

    // The end marks the tutorial done on the server.
    ASSERT_TRUE(Until([&] {
        TapAll(*game);
        return game->m_IsEnd;
    }));
    EXPECT_EQ(LastCall("UIExecuteNoviceTeach"), "UIExecuteNoviceTeach(38) ");
    ASSERT_TRUE(Until([&] { return locks.Find(38)->m_isExecute; }));
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_end); }));
}

TEST_F(SampleWorldShowGameTest, APlayerWithTheTutorialDoneSeesNoHint) {
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    Frames(10, kDt);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_novice_teaching));
    EXPECT_FALSE(show->m_WindowNoviceTeaching);
    ShowGameUI* game = Enter(4002);
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->m_ExecuteNovice);
    EXPECT_TRUE(Active(game->m_BackBtn));
}

TEST_F(SampleWorldShowGameTest, AResultWithoutTheRewardHidesExperienceAndCoinsAndMergesTheDrops) {
    // 30 bubbles, 120 gold, 4 extra taps on stage 4002 (target 1500): a plain finish at the daily limit.
    FinishData finish;
    finish.m_StageID = 4002;
    finish.m_BubbleClickCount = 30;
    finish.m_BubbleMoney = 120;
    finish.m_ExtraClickCount = 4;
    finish.m_IsGetReward = false;
    auto drops = std::make_unique<ItemDB::ItemList>();
    for (int32_t amount : {3, 2}) {
        auto e = std::make_shared<ZyItemData>(0, 301);
        e->Amount = amount;
        drops->push_back(e);
    }
    Toasts();
    UIManager::LoadUI<ShowEndUI>(EUI::ui_show_end, false, [&](ShowEndUI* end) {
        end->m_FinishData = finish;
        end->m_GetItemDatas = std::move(drops);
        UIManager::SetUI(end);
    });
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_end); }));
    ShowEndUI* end = UIManager::GetUI<ShowEndUI>(EUI::ui_show_end);
    const float score = static_cast<float>(30 * DB::Char()->GetReputation()) / 10.0f + 4.0f * 150.0f;
    ASSERT_LT(score, 1500.0f);
    EXPECT_FLOAT_EQ(end->m_ShowScore, score);
    EXPECT_FALSE(end->m_IsPerfect);
    EXPECT_TRUE(Active(end->m_Finish.get()));
    EXPECT_FALSE(Active(end->m_ItemExp.get()));
    EXPECT_FALSE(Active(end->m_ItemShow.get()));
    EXPECT_TRUE(Active(end->m_DropGold.get()));
    EXPECT_EQ(Text(end->m_DropGoldAmount.get()), "120");
    EXPECT_EQ(end->m_DropGoldAmount->color().g, 0.0f);  // red in a plain finish
    ASSERT_EQ(end->m_DropItems.size(), 1u);
    EXPECT_EQ(end->m_DropItems[0]->m_Data->Amount, 5);
    Frames(2, kDt);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"今日的通告幣已達上限，本次沒有經驗與通告幣"});
    EXPECT_TRUE(DB::Char()->GetCharData()->m_ShowDatas.empty());
}

TEST_F(SampleWorldShowGameTest, ATutorialGameBackFromTheBackgroundRestoresItsPauseWithoutABox) {
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_UNLOCK, { id = 38 })");
    SystemLockData& locks = DB::Char()->GetSystemLockData();
    ASSERT_TRUE(Until([&] { return locks.Find(38) && !locks.Find(38)->m_isExecute; }));
    ShowGameUI* game = Enter(4001);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->m_ExecuteNovice);
    ASSERT_TRUE(Until([&] { return game->m_WindowNoviceTeaching; }));
    Seconds(5.2f);
    ASSERT_TRUE(game->m_IsStart);
    // Running before the background: running again after it, bubbles and figure included.
    Seconds(1.4f);
    ASSERT_EQ(game->m_EntertainmentBubbles.size(), 1u);
    game->OnApplicationPause(true);
    EXPECT_TRUE(game->m_IsPause);
    EXPECT_TRUE(game->m_EntertainmentBubbles[0]->IsPause);
    game->OnApplicationPause(false);
    EXPECT_FALSE(game->m_IsPause);
    EXPECT_FALSE(game->m_EntertainmentBubbles[0]->IsPause);
    EXPECT_FALSE(game->m_NowChar->freeze());
    Frames(2, kDt);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    // Paused by a hint before the background: still paused after it.
    ASSERT_TRUE(Until([&] { return game->m_IsPause; }));
    game->OnApplicationPause(true);
    game->OnApplicationPause(false);
    EXPECT_TRUE(game->m_IsPause);
    Frames(2, kDt);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
}

}  // namespace
