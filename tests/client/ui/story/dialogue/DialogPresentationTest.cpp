// The dialogue scene's stage around its lines, called as the script's actions call it on
// the packed scene: the background sources and prefixes, the delayed change that holds the
// taps and the tap rules it leaves behind, the animated card art's delay, transitions and
// their end event, the voice a tap cancels, the picture slots, the full-screen texts, the
// static effects and the portrait positions.
#include "tests/client/ui/story/dialogue/DialogSceneTest.h"

#include <algorithm>
#include <cctype>

#include "client/audio/AudioMgr.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

using namespace dialogtest;

namespace {

class DialogPresentationTest : public DialogSceneTest {
protected:
    void SetUp() override {
        DialogSceneTest::SetUp();
        DB::instance()->IsFirst = false;
        Player()->SetSurName("蘇");
        Player()->SetGivenName("曉晴");
    }
    // A stage story with its script held: only what the test calls happens.
    DialogSystemUI* Open() {
        DialogStage::SetNowSelecetMainMapStage(QueryDB::MainMap()->GetDataByID(1101));
        DialogSystemUI* ui = OpenScene();
        if (ui) ui->state->DisableStateMachine(true);
        Frames(2);
        return ui;
    }
    // A whole line shown and the script waiting for "next", as between two lines.
    void Waiting(DialogSystemUI* ui) {
        ui->SetUIState(0, 0, 1, 0, 0, 0, 101, 0, engine::Color::white(), engine::Color::white());
        Tap(ui);
        Frames(1);
        ui->CheckDialogSystemAllEnd();
    }
    // The number of "name" events the script heard since the last call.
    int Heard(const std::string& name) {
        const int n = static_cast<int>(std::count(m_Events.begin(), m_Events.end(), name));
        m_Events.erase(std::remove(m_Events.begin(), m_Events.end(), name), m_Events.end());
        return n;
    }
    void Listen(DialogSystemUI* ui) {
        ui->state->onReceiveEvent.Add(m_Probe, {}, [this](const std::string& name, const sm::AnyValue&) {
            m_Events.push_back(name);
        });
    }
    static std::string Sprite(engine::Image* i) { return i && i->sprite() ? i->sprite()->name() : std::string(); }
    // Whether the loader was asked for `name` and lacked it (assets go by lower-case names).
    bool Missed(std::string name) const {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return m_Log->Contains(engine::LogType::Error, "Name:" + name);
    }

    std::shared_ptr<int> m_Probe = std::make_shared<int>(0);
    S m_Events;
};

TEST_F(DialogPresentationTest, ABackgroundTakesItsSourcesPrefixAndADelayedOneHoldsTheTapsUntilItRuns) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    Listen(ui);
    // At once: a still picture fills the width, card art the height; the upper layer goes clear.
    ui->SetBackGround(1, 0, 0, 0, engine::Color::white());
    Frames(1);
    EXPECT_EQ(Sprite(ui->m_BackGround0.get()), "bg0001_0");
    EXPECT_EQ(ui->m_RatioFitter0->aspectMode(), engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
    EXPECT_FLOAT_EQ(ui->m_RatioFitter0->aspectRatio(), 0.5f);
    EXPECT_FLOAT_EQ(ui->m_BackGround1Alpha->alpha(), 0.0f);
    ui->SetBackGround(11, 1, 1, 0, engine::Color::white());
    Frames(1);
    EXPECT_EQ(Sprite(ui->m_BackGround0.get()), "card0011_0") << "card art at once: the prefix card";
    EXPECT_EQ(ui->m_RatioFitter0->aspectMode(), engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    EXPECT_FLOAT_EQ(ui->m_RatioFitter0->aspectRatio(), 0.5626f);
    EXPECT_FALSE(Missed("cg0011_0"));

    // Delayed by 0.5 s: the taps cannot advance until it runs; then the prefix is cg.
    Waiting(ui);
    ui->SetBackGround(11, 1, 0, 0.5f, engine::Color::white());
    EXPECT_FALSE(ui->m_BackGroundEnd);
    Tap(ui);
    EXPECT_EQ(Heard("DialogSystemCheckNext"), 0) << "a delayed change is pending";
    Frames(16);
    EXPECT_TRUE(ui->m_BackGroundEnd);
    EXPECT_TRUE(Missed("cg0011_0")) << "the delayed card art asks for cg";
    Tap(ui);
    EXPECT_EQ(Heard("DialogSystemCheckNext"), 1);
    // Nor before the script waits for "next".
    Tap(ui);
    EXPECT_EQ(Heard("DialogSystemCheckNext"), 0) << "the script did not wait";

    // A delayed cross-fade while none runs: the change ends without a picture.
    m_Log->Clear();
    ui->SetBackGround(2, 0, 2, 0.3f, engine::Color::white());
    Frames(10);
    EXPECT_TRUE(ui->m_BackGroundEnd);
    EXPECT_FALSE(ui->m_BgFade->enabled());
    EXPECT_NE(Sprite(ui->m_BackGround1.get()), "bg0002_0");
}

TEST_F(DialogPresentationTest, AfterADelayedCrossFadeOrShakeEveryAdvancingTapFinishesIt) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    Listen(ui);
    // A delayed cross-fade that finds one running: the upper layer takes the picture.
    ui->SetBackGround(1, 0, 0, 0, engine::Color::white());
    ui->SetBackGround(1, 0, 2, 0, engine::Color::white());
    ASSERT_TRUE(ui->m_BgFade->enabled());
    ui->SetBackGround(2, 0, 2, 0.1f, engine::Color::white());
    Frames(4);
    EXPECT_EQ(Sprite(ui->m_BackGround1.get()), "bg0002_0");
    ASSERT_EQ(ui->m_BGType, 2);
    // The next advancing tap puts it on the lower layer at once; so does every later one.
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        ui->SetBackGround(1, 0, 0, 0, engine::Color::white());  // at once: the remembered change stays
        Frames(1);
        ASSERT_EQ(Sprite(ui->m_BackGround0.get()), "bg0001_0");
        Waiting(ui);
        Tap(ui);
        EXPECT_EQ(Heard("DialogSystemCheckNext"), 1);
        Frames(1);
        EXPECT_EQ(Sprite(ui->m_BackGround0.get()), "bg0002_0");
        EXPECT_FLOAT_EQ(ui->m_BackGround1Alpha->alpha(), 0.0f);
        EXPECT_FALSE(ui->m_BgFade->enabled());
    }

    // A delayed shake: a tap stops it and puts the background back where it rests.
    engine::RectTransform* rect = ui->m_BackGround.get();
    const engine::Vector2 restMax = rect->offsetMax(), restMin = rect->offsetMin();
    ui->SetBackGround(0, 0, 3, 0.1f, engine::Color::white());
    Frames(4);
    ASSERT_TRUE(ui->m_BgShake->enabled());
    Frames(3);
    EXPECT_NE(rect->offsetMin(), restMin) << "shaking";
    Waiting(ui);
    Tap(ui);
    EXPECT_EQ(Heard("DialogSystemCheckNext"), 1);
    EXPECT_FALSE(ui->m_BgShake->enabled());
    EXPECT_EQ(rect->offsetMax(), restMax);
    EXPECT_EQ(rect->offsetMin(), restMin);
}

TEST_F(DialogPresentationTest, TwoAnimatedCardChangesWithinHalfASecondAskOnlyForTheSecond) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    ui->SetBackGround(5, 2, 2, 0, engine::Color::white());
    EXPECT_TRUE(ui->m_EndFadeOut->enabled()) << "the black fade-out";
    EXPECT_FALSE(ui->m_BackGround0->gameObject()->activeSelf());
    EXPECT_FALSE(ui->m_BGForShake->activeSelf());
    Frames(6);
    ui->SetBackGround(6, 2, 2, 0, engine::Color::white());
    Frames(20);
    EXPECT_TRUE(ui->m_SpineObj->activeSelf());
    EXPECT_EQ(m_Log->Count("Name:card0006_skeletondata"), 1u) << "one request, for the second";
    EXPECT_FALSE(Missed("card0005_SkeletonData")) << "the first was cancelled";
    // Type 0 puts the stills back.
    ui->SetBackGround(0, 2, 0, 0, engine::Color::white());
    EXPECT_FALSE(ui->m_SpineObj->activeSelf());
    EXPECT_TRUE(ui->m_BackGround0->gameObject()->activeSelf());
    EXPECT_TRUE(ui->m_BGForShake->activeSelf());
}

TEST_F(DialogPresentationTest, TransitionsRaiseTheirEndEventOnceNothingRunsAndTheBlinkAfterItsTime) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    Listen(ui);
    struct Case {
        int32_t kind, direction;
        int tween;  // -1: none
    };
    const Case cases[] = {{0, 5, 0}, {1, 0, 1}, {1, 1, 2}, {1, 2, 3}, {1, 3, 4}, {1, 9, 4}, {3, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.direction));
        ui->SetUIAction(c.kind, c.direction, 0);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ui->m_BackTweener[static_cast<size_t>(i)]->enabled(), i == c.tween) << i;
        if (c.tween < 0) continue;
        EXPECT_TRUE(ui->m_Front->activeSelf());
        ASSERT_TRUE(Until([&] { return !ui->m_BackTweener[static_cast<size_t>(c.tween)]->enabled(); }, 60));
        EXPECT_EQ(Heard("DialogEndUIAction"), 1);
    }
    // Two at once: one event, when the later one ends; a running cross-fade holds it too.
    ui->SetUIAction(0, 0, 0);
    ui->SetUIAction(1, 0, 1);  // a second later
    ui->SetBackGround(1, 0, 2, 0, engine::Color::white());
    ASSERT_TRUE(Until([&] { return !ui->m_BackTweener[0]->enabled(); }, 60));
    EXPECT_EQ(Heard("DialogEndUIAction"), 0);
    ASSERT_TRUE(Until([&] { return !ui->m_BackTweener[1]->enabled(); }, 90));
    EXPECT_EQ(Heard("DialogEndUIAction"), 1);
    // The blink: shown for 3.5 s, then hidden with the event.
    ui->SetUIAction(2, 0, 0);
    EXPECT_TRUE(ui->m_Blink->activeSelf());
    Frames(100);  // 3.33 s
    EXPECT_TRUE(ui->m_Blink->activeSelf());
    EXPECT_EQ(Heard("DialogEndUIAction"), 0);
    Frames(8);
    EXPECT_FALSE(ui->m_Blink->activeSelf());
    EXPECT_EQ(Heard("DialogEndUIAction"), 1);
}

TEST_F(DialogPresentationTest, AVoiceDueInTwoSecondsDiesWithTheTapThatAdvances) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    audiotest::MgrObject audio({{"UI", 6}});
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0);
    auto voicePlaying = [&] {
        for (engine::AudioSource* s : audio.Group("UI"))
            if (s->isPlaying() && s->clip() && s->clip()->name().rfind("c1", 0) == 0) return true;
        return false;
    };
    Waiting(ui);
    ui->AddHistory(2, "林柏宇", engine::Color::white(), "早安。");
    ui->SetVoice(1002, 2);
    EXPECT_TRUE(ui->m_VoiceHint->activeSelf());
    EXPECT_TRUE(ui->m_NowHistory->m_VoiceHint->activeSelf());
    EXPECT_FALSE(voicePlaying());
    Tap(ui);  // advances
    EXPECT_FALSE(ui->m_VoiceHint->activeSelf());
    Frames(75);  // past the 2 s
    EXPECT_FALSE(voicePlaying()) << "the tap cancelled the delayed voice";
    // Without the tap it plays at 2 s; id 0 does nothing at all.
    ui->SetVoice(0, 0);
    EXPECT_FALSE(ui->m_VoiceHint->activeSelf());
    ui->SetVoice(1002, 2);
    Frames(55);
    EXPECT_FALSE(voicePlaying());
    EXPECT_TRUE(Until([&] { return voicePlaying(); }, 15));
    // The music the scene plays is not started again by the same id.
    ui->SetBGM(2, 0);
    ASSERT_TRUE(Until([] { return audiotest::PlayingMusic() == "bgm002"; }));
    Frames(30);
    engine::AudioSource* music = nullptr;
    for (engine::AudioSource* s : audio.Group("UI"))
        if (s->isPlaying() && s->clip() && s->clip()->name() == "bgm002") music = s;
    ASSERT_TRUE(music);
    const float at = music->time();
    ui->SetBGM(2, 1);
    Frames(1);
    EXPECT_GE(music->time(), at) << "not restarted";
    ui->SetBGM(2, 2);
    EXPECT_EQ(ui->m_NowBGM, 0);
}

TEST_F(DialogPresentationTest, PictureSlotsTextsAndEffectsFollowTheirStates) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    // Slot 2 shows only the information panel its id names; an id outside 1 to 4 none.
    ui->SetUIImage(3, 1, 2);
    EXPECT_TRUE(ui->m_Images[2]->gameObject()->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui->m_ImagesInfo[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
    ui->SetUIImage(5, 1, 2);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(ui->m_ImagesInfo[static_cast<size_t>(i)]->activeSelf()) << i;
    // Fading in starts the layer clear; state 0 hides the slot; other states do nothing.
    ui->SetUIImage(1, 2, 1);
    EXPECT_FLOAT_EQ(ui->m_ImageCanvus->alpha(), 0.0f);
    EXPECT_TRUE(ui->m_ImageTweener->enabled());
    ui->SetUIImage(1, 0, 1);
    EXPECT_FALSE(ui->m_Images[1]->gameObject()->activeSelf());
    ui->SetUIImage(1, 7, 1);
    EXPECT_FALSE(ui->m_Images[1]->gameObject()->activeSelf());
    ui->SetUIImage(1, 1, 1);
    EXPECT_FLOAT_EQ(ui->m_ImageCanvus->alpha(), 1.0f);

    // Full-screen texts: state 1 hides the layer but still fills its labels.
    const auto row = [](int32_t id) { return DialogSystemUI::ChangeContext(QueryDB::Dialog()->GetDataByID(id)->m_Content); };
    ui->SetUIText(1, 1, 101, 102, 103);
    EXPECT_FALSE(ui->m_Text->activeSelf());
    EXPECT_EQ(ui->m_Text2->text(), row(101));
    EXPECT_EQ(ui->m_Text3->text(), row(102));
    EXPECT_EQ(ui->m_Text4->text(), row(103));
    ui->SetUIText(0, 2, 104, 0, 0);
    EXPECT_TRUE(ui->m_Text->activeSelf());
    EXPECT_TRUE(ui->m_TextTweener->enabled());
    EXPECT_EQ(ui->m_Text1->text(), row(104));
    EXPECT_TRUE(ui->m_Text1->gameObject()->activeSelf());
    for (auto* t : {ui->m_Text2.get(), ui->m_Text3.get(), ui->m_Text4.get(), ui->m_Text5.get()})
        EXPECT_FALSE(t->gameObject()->activeSelf());
    ui->SetUIText(4, 0, 12, 0, 0);
    EXPECT_EQ(ui->m_Text5->text(), QueryDB::StageText()->GetDataByID(12)->m_Content);
    EXPECT_TRUE(ui->m_Text5->gameObject()->activeSelf());
    EXPECT_FALSE(ui->m_Text1->gameObject()->activeSelf());
    ui->SetUIText(0, 3, 101, 0, 0);  // another state: nothing at all
    EXPECT_TRUE(ui->m_Text->activeSelf());
    EXPECT_EQ(ui->m_Text1->text(), row(104));

    // Effects 1 to 6 by number; 0 and 7 do nothing.
    ui->SetStaticEffect(7, true);
    ui->SetStaticEffect(0, true);
    for (auto& e : ui->m_Effects) EXPECT_FALSE(e->activeSelf());
    ui->SetStaticEffect(6, true);
    EXPECT_TRUE(ui->m_Effects[5]->activeSelf());
    ui->SetStaticEffect(6, false);
    EXPECT_FALSE(ui->m_Effects[5]->activeSelf());

    // Portraits: position 0 the middle, 1 the left, 2 the right, any other none.
    ui->SetUIChar(2, 3, 1, 0, 0, 0, 0, 0, 0, 1, false);
    for (ZyDialogSystemChar* c : {ui->m_CharLeft.get(), ui->m_CharMid.get(), ui->m_CharRight.get()})
        EXPECT_NE(c->m_CharID, 2);
    ui->SetUIChar(2, 1, 2, 0, 0, 0, 0, 0, 0, 1, false);
    ui->SetUIChar(3, 2, 0, 0, 0, 0, 0, 0, 0, 1, true);
    EXPECT_EQ(ui->m_CharLeft->m_CharID, 2);
    EXPECT_EQ(ui->m_CharRight->m_CharID, 3);
    EXPECT_TRUE(ui->m_CharRight->m_PerformanceData.m_CharShadow);
    EXPECT_EQ(ui->m_CharLeft->transform()->GetSiblingIndex(), 2) << "level 2 in front";
    EXPECT_EQ(ui->m_CharRight->transform()->GetSiblingIndex(), 0) << "level 0 behind";
}

}  // namespace
