// The live scene's presentation operations on the packed scene, called as the
// script's actions call them: typing speeds, the line and speaker rules, the
// background sources and the delayed change, transitions and their end event,
// music, voices, portraits; and the masking of banned words in the input (without
// a second change event) and in bullet comments.
#include "tests/client/ui/story/chat/PhoneSceneTest.h"

#include <algorithm>

#include "client/audio/AudioMgr.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

using namespace phonetest;

namespace {

class LivePresentationTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        RegisterLiveTypes();
    }
    // The scene with no channel and no script: only what the test calls happens.
    LiveSystemUI* Open() {
        SceneLoader::LoadScene("LiveScene");
        EXPECT_TRUE(Until([] { return LiveSystemUI::liveSys.get() != nullptr; }));
        Frames(2);
        return LiveSystemUI::liveSys.get();
    }
    struct Events {
        std::vector<std::string> names;
        void On(const std::string& name, const StateMachine::AnyValue&) { names.push_back(name); }
    };
    static std::string Shown(LiveSystemUI* ui) { return ui->m_NowContent ? ui->m_NowContent->text() : std::string(); }
    static void Line(LiveSystemUI* ui, int32_t contentType, int32_t speaker, int32_t content, float delay = 0,
                     int32_t nameLoc = 1) {
        ui->SetUIState(0, 0, contentType, nameLoc, 0, speaker, content, delay, engine::Color::white(),
                       engine::Color::white());
    }
};

TEST_F(LivePresentationTest, TypingAddsOneCharacterAFrameAtMostAndFollowsTheSpeed) {
    LiveSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    // Fast: one character per frame whatever the speed.
    ui->m_speed = 0.005f;
    Line(ui, 1, 0, 461);
    const std::string whole = ui->m_textContext;
    ASSERT_EQ(whole, "大家晚安，我是柏宇！今天也來陪大家練習。");
    for (int n = 1; n <= 5; ++n) {
        Frames(1);
        EXPECT_EQ(engine::Text::Utf16Length(Shown(ui)), static_cast<size_t>(n));
    }
    Frames(40);
    EXPECT_EQ(Shown(ui), whole);
    // Slow: 0.05 s a character, 0.26 s in ten frames shows five.
    ui->m_speed = 0.05f;
    Line(ui, 1, 0, 462);
    Frames(10, 0.026f);
    EXPECT_EQ(engine::Text::Utf16Length(Shown(ui)), 5u);
}

TEST_F(LivePresentationTest, LinesPickTheirStyleSpeakerAndRowAndANegativeDelayOnlyHidesTheBox) {
    LiveSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    struct Case {
        int32_t type, speaker, content;
        size_t style;
        std::string name, line;
    };
    const Case cases[] = {
        {0, -1, 0, 0, "???", "光，今天的練習辛苦了。"},  // row 1 for id 0, with the given name
        {0, 3, 999999, 0, "星野光", "光，今天的練習辛苦了。"},  // a missing row falls back to row 1
        {2, 1, 463, 2, "林柏宇", "今晚先練新歌的副歌，再聊聊天。"},
        {1, 1, 464, 1, "", "接下來要唱哪一首？大家投票決定吧！"},
    };
    for (const Case& c : cases) {
        Line(ui, c.type, c.speaker, c.content);
        EXPECT_TRUE(ui->m_ChatArea->activeSelf());
        EXPECT_EQ(ui->m_NowContent.get(), ui->m_ChatContentTypes[c.style].get()) << c.content;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ui->m_ChatContentTypes[i]->gameObject()->activeSelf(), i == c.style);
        EXPECT_TRUE(ui->m_ChatNameLeft->activeSelf());
        EXPECT_FALSE(ui->m_ChatNameRight->activeSelf());
        EXPECT_EQ(ui->m_ChatNameLeftTxt->text(), c.name) << c.content;
        EXPECT_EQ(ui->m_textContext, c.line);
    }
    // Name location 0 hides both plates.
    Line(ui, 2, 1, 463, 0, 0);
    EXPECT_FALSE(ui->m_ChatNameLeft->activeSelf());
    EXPECT_FALSE(ui->m_ChatNameRight->activeSelf());
    // A negative delay empties the line and hides the box; the rest stays.
    Frames(5);
    const std::string before = ui->m_textContext;
    Line(ui, 0, -1, 465, -1, 2);
    EXPECT_FALSE(ui->m_ChatArea->activeSelf());
    EXPECT_EQ(Shown(ui), "");
    EXPECT_EQ(ui->m_textContext, before);
    EXPECT_FALSE(ui->m_ChatNameRight->activeSelf());
}

TEST_F(LivePresentationTest, BackgroundsTransitionsAndTheirEndEvent) {
    LiveSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    // Immediate: layer 0 at once, layer 1 transparent.
    ui->SetBackGround(11, 0, 0, 0, engine::Color::white());
    Frames(2);
    ASSERT_TRUE(ui->m_BackGround0->sprite());
    EXPECT_EQ(ui->m_BackGround0->sprite()->name(), "bg0011");
    EXPECT_TRUE(ui->m_SkipBGFade);
    // Source 1: "card" at once, "cg" when delayed.
    ui->SetBackGround(12, 1, 0, 0, engine::Color::white());
    Frames(2);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "card0012"));
    ui->SetBackGround(12, 1, 1, 0.5f, engine::Color::white());
    EXPECT_FALSE(ui->m_SkipBGFade);
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "cg0012"));
    Frames(20);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "cg0012"));
    // A delayed cross-fade with no fade running changes nothing.
    ui->SetBackGround(12, 0, 2, 0.2f, engine::Color::white());
    Frames(10);
    EXPECT_FALSE(ui->m_BgFade->enabled());
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "bg0012"));
    // An immediate cross-fade: layer 1 takes the picture, and at the fade's end layer 0 too.
    ui->SetBackGround(12, 0, 2, 0, engine::Color::white());
    EXPECT_TRUE(ui->m_BgFade->enabled());
    ASSERT_TRUE(Until([ui] { return !ui->m_BgFade->enabled(); }, 90));
    ASSERT_TRUE(ui->m_BackGround0->sprite());
    EXPECT_EQ(ui->m_BackGround0->sprite()->name(), "bg0012");

    // Transitions: kind 1 picks its wipe by direction; unknown values play nothing.
    auto events = std::make_shared<Events>();
    ASSERT_TRUE(ui->state);
    ui->state->Subscribe(events, &Events::On);
    ui->SetUIAction(1, 7, 0);
    ui->SetUIAction(5, 0, 0);
    for (auto& t : ui->m_BackTweener) EXPECT_FALSE(t->enabled());
    ui->SetUIAction(1, 2, 0);
    EXPECT_TRUE(ui->m_BackTweener[3]->enabled());
    ui->SetUIAction(0, 0, 1);
    EXPECT_TRUE(ui->m_BackTweener[0]->enabled());
    EXPECT_FLOAT_EQ(ui->m_BackTweener[0]->delay(), 1.0f);
    ASSERT_TRUE(Until([ui] {
        for (auto& t : ui->m_BackTweener)
            if (t->enabled()) return false;
        return true;
    }, 150));
    // The end event once nothing runs any more: the wipe's end still waited for the white fade.
    EXPECT_EQ(std::count(events->names.begin(), events->names.end(), std::string("DialogEndUIAction")), 1);
}

TEST_F(LivePresentationTest, MusicVoicesAndPortraits) {
    LiveSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    audiotest::MgrObject audio({{"UI", 6}});
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0);
    // Music: the id playing with state 0 or 1 does nothing; state 2 stops any id.
    ui->SetBGM(1, 1);
    EXPECT_EQ(ui->m_NowBGM, 1);
    ui->SetBGM(1, 0);
    EXPECT_EQ(ui->m_NowBGM, 1);
    ui->SetBGM(0, 2);
    EXPECT_EQ(ui->m_NowBGM, 1) << "id 0 does nothing";
    ui->SetBGM(2, 2);
    EXPECT_EQ(ui->m_NowBGM, 0);
    // A voice in 2 s, then one at once: both play, the delayed one still due.
    ui->SetVoice(1002, 2);
    EXPECT_TRUE(ui->IsInvoking(LiveSystemUI::kDelayVoice));
    ui->SetVoice(1001, 0);
    EXPECT_TRUE(ui->IsInvoking(LiveSystemUI::kDelayVoice));
    EXPECT_EQ(ui->m_VoiceID, 1001);
    ui->StopVoice();
    EXPECT_FALSE(ui->IsInvoking(LiveSystemUI::kDelayVoice)) << "stopping cancels the pending voice";

    // Portraits: position 0 the middle, 1 left, 2 right; 3 nothing.
    ui->SetUIChar(2, 3, 1, 1, 1, 0, 1, 1.0f, 0, 1, false);
    for (ZyDialogSystemChar* c : {ui->m_Char01.get(), ui->m_Char02.get(), ui->m_Char03.get()}) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->m_CharID, 0);
    }
    EXPECT_EQ(ui->m_Char01->m_loc, 1);
    EXPECT_EQ(ui->m_Char02->m_loc, 2);
    EXPECT_EQ(ui->m_Char03->m_loc, 3);
    ui->SetUIChar(2, 1, 2, 3, 4, 5, 6, 1.5f, 7, 1, true);
    EXPECT_EQ(ui->m_Char01->m_CharID, 2);
    EXPECT_EQ(ui->m_Char01->m_PerformanceData.m_charMouthAction, 4);
    EXPECT_TRUE(ui->m_Char01->m_PerformanceData.m_CharShadow);
    EXPECT_EQ(ui->m_Char01->transform()->GetSiblingIndex(), 2) << "level 2 in front";
    ui->SetUIChar(3, 2, 0, 1, 1, 0, 1, 1.0f, 0, 1, false);
    EXPECT_EQ(ui->m_Char03->transform()->GetSiblingIndex(), 0) << "level 0 behind";
}

TEST_F(LivePresentationTest, BannedWordsAreMaskedInTheInputAndInBulletComments) {
    LiveSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    engine::InputField* in = ui->m_Input.get();
    ASSERT_TRUE(in);
    int changes = 0;
    in->onValueChanged.AddListener([&](std::string) { ++changes; });
    in->SetText("你這笨蛋");
    EXPECT_EQ(in->text(), "你這**");
    EXPECT_EQ(changes, 1) << "the write-back raises no second change";
    in->SetText("你好");
    EXPECT_EQ(in->text(), "你好");
    EXPECT_EQ(changes, 2);

    // A bullet comment shows the masked text; the message keeps what was sent.
    ui->InitialRandomTrailList();
    LiveMessage m(7, "阿澄", "垃圾劇情", 0);
    ui->AddScreenTalk(ui->RandomGetTrailNo(), m);
    ASSERT_EQ(ui->m_AllTalks.size(), 1u);
    EXPECT_EQ(ui->m_AllTalks[0]->m_Text->text(), "**劇情");
    EXPECT_EQ(ui->m_AllTalks[0]->m_DataContent, "垃圾劇情");
}

}  // namespace
