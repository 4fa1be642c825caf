// The call scene: a packed call tapped through to its last state, which ends the
// call with one finish request; choices that only set a script parameter; the
// tutorial's lock of leaving; music and a delayed voice after an immediate one.
#include "tests/client/ui/story/chat/PhoneSceneTest.h"

#include "client/audio/AudioMgr.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/social/RecordDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

using namespace phonetest;

namespace {

class CallSceneTest : public PhoneSceneTest {
protected:
    PhoneSystemUI* OpenCall(int32_t id, bool finished) {
        DB::Record()->UpdateRecord(id, 1000, finished, false);
        DB::Record()->m_NowReadingRecord = DB::Record()->GetRecordByID(id);
        SceneLoader::LoadScene("PhoneSystem");
        EXPECT_TRUE(Until([] {
            PhoneSystemUI* ui = PhoneSystemUI::phoneSys.get();
            return ui && ui->state && ui->state->currentState;
        })) << "the call scene and its script";
        return PhoneSystemUI::phoneSys.get();
    }
    // A tap on the screen away from the choice buttons (under the caller's name).
    void Tap(PhoneSystemUI* ui) {
        engine::Input::QueueClick(engine::Input::ScreenPointOf(UIElement::Find(ui->gameObject(), "screen/NameTxt")));
        Frames(1);
    }
    static std::string Shown(PhoneSystemUI* ui) { return ui->m_NowContent ? ui->m_NowContent->text() : std::string(); }
};

TEST_F(CallSceneTest, TapsPlayTheCallAndATapAtTheLastStateEndsItWithOneFinishRequest) {
    PhoneSystemUI* ui = OpenCall(1, false);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_NameTxt->text(), "林柏宇");
    EXPECT_EQ(ui->m_PlayerNameTxt->text(), "星野光");
    ASSERT_TRUE(ui->m_BgImage->sprite()) << "card art card1001_0";
    EXPECT_EQ(ui->m_BgImage->sprite()->name(), "card1001_0");
    EXPECT_EQ(Current(ui), "c1");
    Frames(2);
    EXPECT_TRUE(ui->m_NPCTalk->activeSelf());
    EXPECT_FALSE(ui->m_PlayerTalk->activeSelf());
    EXPECT_LT(Shown(ui).size(), ui->m_textContext.size()) << "typing";
    // A tap while typing shows the line whole; the next tap goes on.
    Tap(ui);
    EXPECT_EQ(Shown(ui), "喂？光，現在方便說話嗎？");
    EXPECT_EQ(Current(ui), "c1");
    Tap(ui);
    Frames(1);
    EXPECT_EQ(Current(ui), "c2");
    EXPECT_TRUE(ui->m_PlayerTalk->activeSelf()) << "talker 0: the player's bubble";
    Tap(ui);
    Tap(ui);
    Frames(1);
    ASSERT_EQ(Current(ui), "c3");
    // The choice: taps are refused, two buttons with their option texts.
    EXPECT_FALSE(ui->m_ChatPlay);
    ASSERT_GE(ui->m_SelectBtns.size(), 2u);
    Frames(1);
    auto* second = ui->m_SelectBtns[1].get();
    ASSERT_TRUE(second);
    EXPECT_EQ(UIElement::Get<engine::UIText>(second->gameObject(), "toggle_txt")->text(), "有點忙");
    Tap(ui);
    EXPECT_EQ(Current(ui), "c3");
    TakeCalls();
    Click(second->gameObject());
    Frames(1);
    EXPECT_EQ(Current(ui), "no");
    EXPECT_EQ(ui->state->GetParameter("call_choice")->GetAny().As<int32_t>(), 1);
    EXPECT_EQ(TakeCalls(), S{}) << "a call's choice goes to no server";
    EXPECT_TRUE(ui->m_ChatPlay) << "the next line takes taps again";
    Tap(ui);
    Tap(ui);
    Frames(1);
    ASSERT_EQ(Current(ui), "bye");
    // The last state has no transitions: the tap that completes its line also ends the
    // call; a second tap in the same frame, and an End while the scene is still there,
    // send nothing more.
    engine::Ref<PhoneSystemUI> alive(ui);
    const engine::Vector2 at = engine::Input::ScreenPointOf(UIElement::Find(ui->gameObject(), "screen/NameTxt"));
    engine::Input::QueueClick(at);
    engine::Input::QueueClick(at);
    Frames(1);
    EXPECT_EQ(TakeCalls(), (S{"UIFinishRecord(1)"})) << "at most once";
    if (alive) ui->End();
    EXPECT_EQ(TakeCalls(), S{}) << "at most once";
    ASSERT_TRUE(Until([] { return InScene(SceneLoader::GameSceneName); }));
    EXPECT_FALSE(PhoneSystemUI::phoneSys);
}

TEST_F(CallSceneTest, AFinishedRecordIsNotReportedAgainAndTheTutorialLockHoldsTheEndButton) {
    PhoneSystemUI* ui = OpenCall(1, true);
    ASSERT_TRUE(ui);
    ui->LockReturn();
    ASSERT_TRUE(ui->m_bBlockEnd);
    // The end button: BackBtn refuses (toast 42522), CheckEnd then unlocks and leaves.
    TakeCalls();
    engine::Ref<PhoneSystemUI> alive(ui);
    Click(ui->m_BackBtn->gameObject());
    if (alive) {
        EXPECT_FALSE(ui->m_bBlockEnd);  // the scene may be gone already
    }
    EXPECT_EQ(TakeCalls(), S{});
    ASSERT_TRUE(Until([] { return InScene(SceneLoader::GameSceneName); }));
}

TEST_F(CallSceneTest, TheCallsMusicEndsWithTheCallAndTheLoginThemeComesBack) {
    audiotest::MgrObject audio({{"UI", 6}});  // the first scene's, which outlives every scene
    PhoneSystemUI* ui = OpenCall(2, false);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([] { return audiotest::PlayingMusic() == "bgm002"; })) << "the call's script plays its music";
    Click(ui->m_BackBtn->gameObject());  // hung up before the end
    ASSERT_TRUE(Until([] { return InScene(SceneLoader::GameSceneName); }));
    ASSERT_TRUE(Until([] { return audiotest::PlayingMusic() == "bgm001"; })) << "the call's music outlived the call";
    EXPECT_FLOAT_EQ(audiotest::MusicVolume(), 0.5f) << "the player's music volume";
}

TEST_F(CallSceneTest, MusicStatesAndADelayedVoiceThatStillPlaysAfterAnImmediateOne) {
    PhoneSystemUI* ui = OpenCall(2, false);
    ASSERT_TRUE(ui);
    // The sound manager, in the screen status the call's music action moves it to.
    audiotest::MgrObject audio({{"UI", 6}});
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0);
    auto src = audio.Group("UI");
    auto voiceClip = [&] {
        for (engine::AudioSource* s : src)
            if (s->isPlaying() && s->clip() && s->clip()->name().rfind("c", 0) == 0) return s->clip()->name();
        return std::string();
    };
    // A voice in 2 s, then one at once before it: the second plays now, and the
    // first still fires at 2 s, with the id current then.
    ui->SetSound(0, 0, 0, 0, 1002, 2);
    EXPECT_TRUE(ui->IsInvoking(PhoneSystemUI::kDelayVoice));
    Frames(15);
    ui->SetSound(0, 0, 0, 0, 1001, 0);
    Frames(10);
    EXPECT_EQ(voiceClip(), "c1001");
    EXPECT_TRUE(ui->IsInvoking(PhoneSystemUI::kDelayVoice)) << "the delayed voice is still due";
    Frames(30);
    EXPECT_EQ(voiceClip(), "") << "the 0.6 s voice has ended";
    ASSERT_TRUE(Until([&] { return !ui->IsInvoking(PhoneSystemUI::kDelayVoice); }, 90));
    Frames(2);
    EXPECT_EQ(voiceClip(), "c1001") << "the delayed voice plays the latest id";
    EXPECT_EQ(ui->m_VoiceID, 1001);
    // Music: state 1 is not remembered, state 0 is; state 2 forgets (the call's script played 2).
    EXPECT_EQ(ui->m_NowBGM, 2);
    ui->SetBGM(1, 1);
    EXPECT_EQ(ui->m_NowBGM, 2);
    ui->SetBGM(1, 0);
    EXPECT_EQ(ui->m_NowBGM, 1);
    ui->SetBGM(1, 2);
    EXPECT_EQ(ui->m_NowBGM, 0);
    // Stopping the voice cancels a pending one.
    ui->SetSound(0, 0, 0, 0, 1002, 3);
    ui->StopVoice();
    EXPECT_FALSE(ui->IsInvoking(PhoneSystemUI::kDelayVoice));
}

TEST_F(CallSceneTest, AShorterChoiceHidesTheButtonsBeyondItAndAnUnknownGroupKeepsThemAsTheyWere) {
    PhoneSystemUI* ui = OpenCall(2, false);
    ASSERT_TRUE(ui);
    ui->state->DisableStateMachine(true);  // only what the test calls happens
    auto label = [](engine::Button* b) { return UIElement::Get<engine::UIText>(b->gameObject(), "toggle_txt")->text(); };
    auto shown = [ui] {
        size_t n = 0;
        for (auto& b : ui->m_SelectBtns) n += b->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    ui->SetUISelect(3, 121, "place");
    ASSERT_EQ(ui->m_SelectBtns.size(), 3u);
    EXPECT_EQ(shown(), 3u);
    EXPECT_EQ(label(ui->m_SelectBtns[2].get()), "城市夜景");
    EXPECT_FLOAT_EQ(ui->m_SelectBtns[2]->transform()->localScale().x, 1.0f);
    Click(ui->m_SelectBtns[2]->gameObject());
    EXPECT_FALSE(ui->m_SelectArea->activeSelf());

    ui->SetUISelect(2, 101, "thanks");
    EXPECT_FALSE(ui->m_ChatPlay);
    EXPECT_TRUE(ui->m_SelectArea->activeSelf());
    EXPECT_EQ(ui->m_SelectBtns.size(), 3u) << "kept for later choices";
    EXPECT_EQ(shown(), 2u);
    EXPECT_FALSE(ui->m_SelectBtns[2]->gameObject()->activeSelf());
    EXPECT_EQ(label(ui->m_SelectBtns[0].get()), "謝謝你");
    EXPECT_EQ(label(ui->m_SelectBtns[1].get()), "明天見");
    // The second button now answers for the new choice, once.
    std::vector<std::string> events;
    auto probe = std::make_shared<int>(0);
    ui->state->onReceiveEvent.Add(probe, {}, [&](const std::string& name, const StateMachine::AnyValue& v) {
        events.push_back(name + ":" + StateMachine::ToText(v));
    });
    Click(ui->m_SelectBtns[1]->gameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"PhoneSelectButton:thanks", "PhoneSelectButton:1"}));

    // A group the table lacks shows the area with the buttons as they were.
    ui->SetUISelect(3, 987, "none");
    EXPECT_TRUE(ui->m_SelectArea->activeSelf());
    EXPECT_EQ(shown(), 2u);
    EXPECT_EQ(label(ui->m_SelectBtns[0].get()), "謝謝你");
}

TEST_F(CallSceneTest, TheRecordsDotIsRemovedOnlyWhenTheServerListedItAsACall) {
    struct Case {
        const char* name;
        ERedPointType type;
        S calls;
    };
    const Case cases[] = {
        {"listed as a call", ERedPointType::eRPT_Record, {"UIRemoveRedPoint(3,2)"}},
        {"listed as a chat", ERedPointType::eRPT_Line, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DB::RedPoint()->AddRedPoint(c.type, std::make_shared<std::set<int32_t>>(std::set<int32_t>{2}));
        TakeCalls();
        PhoneSystemUI* ui = OpenCall(2, false);
        ASSERT_TRUE(ui);
        EXPECT_EQ(TakeCalls(), c.calls);
        Click(ui->m_BackBtn->gameObject());
        ASSERT_TRUE(Until([] { return InScene(SceneLoader::GameSceneName) && !PhoneSystemUI::phoneSys; }));
        DB::RedPoint()->RemoveRedPoint(c.type, {2});
    }
}

}  // namespace
