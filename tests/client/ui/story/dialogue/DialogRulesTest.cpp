// The dialogue scene's rules around its script: the back key and the skip button in
// their order, auto mode's timing after a voice, the outing follow-up box, the end of a
// named event by its play type and of an event stage, refresh 93, and the history page;
// all on the packed scene with its packed stories.
#include "tests/client/ui/story/dialogue/DialogSceneTest.h"

#include <algorithm>

#include "client/audio/AudioMgr.h"
#include "client/boot/LoadingUI.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/MemoryDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/pet/PetTypes.h"
#include "client/ui/routes/date/DateTypes.h"
#include "client/ui/shops/ShopTypes.h"
#include "engine/core/Time.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

using namespace dialogtest;

namespace {

class DialogRulesTest : public DialogSceneTest {
protected:
    void SetUp() override {
        DialogSceneTest::SetUp();
        RegisterPetTypes();  // the pet story's end opens the pet screens
        RegisterShopTypes();
        DB::instance()->IsFirst = false;
    }
    void Named() {
        Player()->SetSurName("蘇");
        Player()->SetGivenName("曉晴");
    }
    // A stage story as the story map enters it, its script held where it starts.
    DialogSystemUI* OpenStage(int32_t stage) {
        DialogStage::SetNowSelecetMainMapStage(QueryDB::MainMap()->GetDataByID(stage));
        return Loaded();
    }
    // A named event as the outings, memories or the pet enter it.
    DialogSystemUI* OpenEvent(ZyDB::EDialogPlayType type, const std::string& name) {
        DB::Misc()->SetDialogEvent(type, name);
        return Loaded();
    }
    DialogSystemUI* Loaded() {
        // The screen of a scene before this one stays published until that scene goes;
        // the scene loads again only when forced.
        engine::Ref<DialogSystemUI> before(DialogSystemUI::dialogSys.get());
        SceneLoader::LoadSceneAsync("DialogScene", true);
        EXPECT_TRUE(Until([&before] {
            DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
            return ui && !before && ui->state && ui->state->currentState;
        })) << "the scene and its script";
        DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
        if (ui) ui->state->DisableStateMachine(true);
        Frames(2);
        TakeCalls();
        return ui;
    }
    static WindowCheck* Box() {
        return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check));
    }
    static std::string BoxTitle() {
        WindowCheck* b = Box();
        return b && b->m_TxtTitle ? b->m_TxtTitle->text() : std::string();
    }
    static std::string BoxContent() {
        WindowCheck* b = Box();
        return b && b->m_TxtContentMid ? b->m_TxtContentMid->text() : std::string();
    }
    // Toast lines shown or waiting.
    static S Toasts() {
        S out;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)))
            for (auto& h : w->m_Hints) out.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
        return out;
    }
    void Yes() {
        WindowCheck* b = Box();
        ASSERT_TRUE(b);
        ASSERT_TRUE(Until([b] { return b->IsOpenTweenerEnd(); }));
        Click(b->m_BtnPositive->gameObject());
        ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
    }
    // No on a question, the only button of a notice.
    void No() {
        WindowCheck* b = Box();
        ASSERT_TRUE(b);
        ASSERT_TRUE(Until([b] { return b->IsOpenTweenerEnd(); }));
        engine::Button* no = b->m_BtnNegative && b->m_BtnNegative->gameObject()->activeInHierarchy() ? b->m_BtnNegative.get()
                                                                                                     : b->m_BtnAdmit.get();
        ASSERT_TRUE(no);
        Click(no->gameObject());
        ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
    }
    // The device's back key, past the screen manager's half-second guard.
    void Back() {
        engine::Runtime::Current().AdvanceRealTime(0.6);
        BackKey();
    }
    // The skip button of the menu, tapped as a player taps it: the menu opens first.
    void TapSkip(DialogSystemUI* ui) {
        if (!ui->m_OpenMenuObj->activeSelf()) Click(ui->m_OpenMenuBtn->gameObject());
        Click(ui->m_SkipButton->gameObject());
        Frames(1);
    }
    // The main scene again. Its loading page goes once its screens are up, which needs a
    // world this fixture lacks: it is put away here, or it holds the next back key.
    // A stage story ended over the stacked map (the main scene puts the map back after a
    // story) waits for the finish-stage answer: the fixture gives it, as the world would.
    bool LeftToTheMainScene() {
        const bool left = Until([] {
            DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
            if (ui && !ui->m_Leave && !ui->m_BackButton->interactable() && UIManager::IsStackTopUI(UIName::EUI::ui_map))
                StageScreenService::DialogSystemUI_Leave.Call();
            return InScene("Zy1Game");
        }, 120);
        LoadingUI::CloseLoginLoading();
        Frames(1);
        return left;
    }
    static std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
    static std::string StageText(int32_t id) { return QueryDB::StageText()->GetDataByID(id)->m_Content; }
    // A choice of `group` recorded for `stage`, as the server's stage data brings it.
    static void RecordChoice(int32_t stage, int32_t group, int32_t option) {
        auto select = std::make_shared<DialogSelectDict>();
        (*select)[group] = option;
        DB::Stage()->AddCompleteStageData(stage, 0, 0, false, false, 0, 0, select);
    }
};

TEST_F(DialogRulesTest, TheBackKeyGoesByTheHistoryTheNameTheFirstStoryACompletedStageAndElseAsks) {
    // The history page open: back closes it and does nothing else.
    Named();
    DialogSystemUI* ui = OpenStage(1101);
    ASSERT_TRUE(ui);
    ui->AddHistory(2, "林柏宇", engine::Color::white(), "早安。");
    Click(ui->m_OpenMenuBtn->gameObject());
    Click(ui->m_HistoryBtn->gameObject());
    ASSERT_TRUE(ui->m_HistoryPage->activeSelf());
    Back();
    EXPECT_FALSE(ui->m_HistoryPage->activeSelf());
    EXPECT_FALSE(Box());
    EXPECT_TRUE(InScene("DialogScene"));

    // An unfinished stage: back asks with 9515; No stays, Yes leaves with no request.
    Back();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_EQ(BoxTitle(), Text(ETextIndex::eTI_10201_System));
    EXPECT_EQ(BoxContent(), Text(ETextIndex::eTI_9515_Skip));
    No();
    EXPECT_TRUE(InScene("DialogScene"));
    Back();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    Yes();
    ASSERT_TRUE(LeftToTheMainScene());
    EXPECT_EQ(TakeCalls(), S{});

    // A stage completed before: back leaves at once.
    RecordChoice(1101, 0, 0);
    ui = OpenStage(1101);
    ASSERT_TRUE(ui);
    Back();
    EXPECT_FALSE(Box());
    ASSERT_TRUE(LeftToTheMainScene());
    EXPECT_EQ(TakeCalls(), S{});

    // The first story: back skips without a question, logging the quit, then ends it.
    ui = OpenStage(1);
    ASSERT_TRUE(ui);
    Back();
    EXPECT_FALSE(Box());
    ASSERT_TRUE(LeftToTheMainScene());
    const S calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("UILogStoryQuit(story_01.asset,", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], "UICompleteDialogStage(1)");
}

TEST_F(DialogRulesTest, BeforeThePlayerHasANameBackAndSkipOnlySayWhy) {
    DialogSystemUI* ui = OpenStage(1101);
    ASSERT_TRUE(ui);
    ASSERT_FALSE(Player()->HasCharacterName());
    TapSkip(ui);
    ASSERT_TRUE(Until([] { return !Toasts().empty(); }));
    EXPECT_EQ(Toasts(), S{Text(ETextIndex::eTI_9514_OpenAfterSignin)});
    // The toast is a window: until it has gone the back key closes it instead.
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_screenhint); }));
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_screenhint); }, 30 * 10));
    Back();
    ASSERT_TRUE(Until([] { return !Toasts().empty(); }));
    EXPECT_EQ(Toasts(), S{Text(ETextIndex::eTI_9514_OpenAfterSignin)});
    EXPECT_FALSE(Box());
    EXPECT_TRUE(InScene("DialogScene"));
    EXPECT_EQ(TakeCalls(), S{});
}

TEST_F(DialogRulesTest, TheSkipButtonWantsEveryChoiceMadeAndSummarisesWhatIsSkipped) {
    Named();
    struct Case {
        const char* what;
        int32_t stage;          // 0: a named event
        ZyDB::EDialogPlayType type;
        bool choiceMade;
        std::string title, content;
    };
    const Case cases[] = {
        // story_0_1 asks choice group 11.
        {"a choice never made", 1001, ZyDB::EDialogPlayType::eDPT_None, false, Text(ETextIndex::eTI_10201_System),
         Text(ETextIndex::eTI_9509_CantSkip)},
        {"every choice made", 1001, ZyDB::EDialogPlayType::eDPT_None, true, Text(ETextIndex::eTI_9508_SureToSkip),
         StageText(12)},
        {"a stage without choices", 1201, ZyDB::EDialogPlayType::eDPT_None, false,
         Text(ETextIndex::eTI_9508_SureToSkip), StageText(14)},
        {"a memory without its record", 0, ZyDB::EDialogPlayType::eDPT_Memory, false,
         Text(ETextIndex::eTI_9508_SureToSkip), Text(ETextIndex::eTI_9517_NoInfo)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DB::Stage()->RemoveCompleteStageData(1001);
        if (c.choiceMade) RecordChoice(1001, 11, 2);
        DB::Memory()->CurrentMemory = nullptr;
        DialogSystemUI* ui = c.stage ? OpenStage(c.stage) : OpenEvent(c.type, "story_1_1");
        ASSERT_TRUE(ui);
            TapSkip(ui);
        ASSERT_TRUE(Until([] { return Box() != nullptr; }));
        EXPECT_EQ(BoxTitle(), c.title);
        EXPECT_EQ(BoxContent(), c.content);
        No();
    }
    // Yes on the summary logs the quit with the script's name and line, then ends the stage.
    RecordChoice(1001, 11, 2);
    DialogSystemUI* ui = OpenStage(1001);
    ASSERT_TRUE(ui);
    ui->m_textIndex = 1003;
    TapSkip(ui);
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    Yes();
    ASSERT_TRUE(LeftToTheMainScene());
    EXPECT_EQ(TakeCalls(), (S{"UILogStoryQuit(story_0_1.asset,1003)", "UICompleteDialogStage(1001)"}));
}

TEST_F(DialogRulesTest, AutoModeAdvancesTwoAndAHalfSecondsAfterTheVoiceEndsOrElseAfterTheText) {
    Named();
    DialogSystemUI* ui = OpenStage(1101);
    ASSERT_TRUE(ui);
    audiotest::MgrObject audio({{"UI", 6}});
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0);
    auto probe = std::make_shared<int>(0);
    std::vector<float> advances;
    ui->state->onReceiveEvent.Add(probe, {}, [&](const std::string& name, const sm::AnyValue&) {
        if (name == "DialogSystemCheckNext") advances.push_back(engine::Time::timeSinceLevelLoad());
    });
    auto voicePlaying = [&] {
        for (engine::AudioSource* s : audio.Group("UI"))
            if (s->isPlaying() && s->clip() && s->clip()->name() == "c1002") return true;
        return false;
    };
    Click(ui->m_AutoBtnPlay->gameObject());
    ASSERT_TRUE(ui->m_IsAuto);
    struct Case {
        bool voice;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.voice ? "with a voice" : "without a voice");
        advances.clear();
        ui->SetUIState(0, 0, 1, 0, 0, 0, 108, 0, engine::Color::white(), engine::Color::white());  // six characters
        if (c.voice) ui->SetVoice(1002, 0);
        ui->CheckDialogSystemAllEnd();
        // The moment the text is whole, and the moment the voice is over.
        float textDone = -1, voiceDone = -1;
        bool voiceHeard = false;
        for (int i = 0; i < 30 * 30 && advances.empty(); ++i) {
            Frames(1);
            const float now = engine::Time::timeSinceLevelLoad();
            if (textDone < 0 && static_cast<size_t>(ui->m_txtCount) >= ui->LineLength()) textDone = now;
            const bool playing = c.voice && voicePlaying();
            voiceHeard = voiceHeard || playing;
            if (voiceHeard && voiceDone < 0 && !playing) voiceDone = now;
        }
        EXPECT_EQ(voiceHeard, c.voice);
        ASSERT_EQ(advances.size(), 1u) << "one advance";
        ASSERT_GE(textDone, 0);
        const float from = c.voice ? voiceDone : textDone;
        ASSERT_GE(from, 0) << "the voice ended";
        if (c.voice) {
            EXPECT_GT(voiceDone - textDone, 0.3f) << "the voice outlasts the text";
        }
        EXPECT_NEAR(advances[0] - from, DialogSystemUI::kAutoWait, 0.1f);
    }
}

TEST_F(DialogRulesTest, AnOutingOfUnlockTypeTwoAsksForItsFollowUpAsItsPriceSays) {
    Named();
    // Outing 121 follows for free, outing 102 for two date coins.
    OutDoorQueryRow freeNext;
    freeNext.m_UnlockType = static_cast<decltype(freeNext.m_UnlockType)>(2);
    freeNext.m_UnlockID = 121;
    const OutDoorQueryRow* priced = QueryDB::OutDoor()->GetDataByID(103);
    ASSERT_TRUE(priced);
    ASSERT_EQ(static_cast<int32_t>(priced->m_UnlockType), 2);
    ASSERT_EQ(QueryDB::OutDoor()->GetDataByID(priced->m_UnlockID)->m_DateNeed, 2);
    struct Case {
        const char* what;
        const OutDoorQueryRow* played;
        int32_t coins;
        std::string content, yesRequest;  // empty content: no box, the scene leaves
    };
    const std::string name102 = QueryDB::OutDoor()->GetDataByID(102)->m_EventName;
    const Case cases[] = {
        {"a free follow-up", &freeNext, 0, Text(ETextIndex::eTI_6515_NextOutDoor), "UIEnterSpecialOutDoor(121)"},
        {"enough date coins", priced, 3,
         Util::GetTextIndexFormat(ETextIndex::eTI_6513_SpendDateCoinToUnlock, 2, name102) + "\n" +
             engine::Format(Text(ETextIndex::eTI_6514_CurrentDateCoin), 3),
         "UIUnlockSpecialOutDoor(102)"},
        {"too few date coins", priced, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player()->SetDate(c.coins);
        DB::OutDoor()->m_NowSelecetOutDoor = c.played;
        DialogSystemUI* ui = OpenEvent(ZyDB::EDialogPlayType::eDPT_SpecialOutDoor, "date_event_1");
        ASSERT_TRUE(ui);
        ui->End();
        Frames(2);
        if (c.content.empty()) {
            EXPECT_FALSE(Box());
            ASSERT_TRUE(LeftToTheMainScene());
            EXPECT_EQ(TakeCalls(), S{"UIFinishSpecialOutDoor()"});
            continue;
        }
        ASSERT_TRUE(Until([] { return Box() != nullptr; }));
        EXPECT_EQ(BoxContent(), c.content);
        EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_None) << "the event is reset";
        Yes();
        EXPECT_TRUE(InScene("DialogScene")) << "after a yes the scene waits for the server";
        EXPECT_EQ(TakeCalls(), (S{"UIFinishSpecialOutDoor()", c.yesRequest}));
        // The server's answer: refresh 93 plays the follow-up in a new scene.
        engine::Ref<DialogSystemUI> old(ui);
        const OutDoorQueryRow* next = QueryDB::OutDoor()->GetDataByID(c.played->m_UnlockID);
        DB::OutDoor()->SetEnterOutDoorID(next->m_Id);
        UIManager::OnRefresh(ERefresh::eER_EnterOutDoor, nullptr);
        ASSERT_TRUE(Until([&] { return !old && DialogSystemUI::dialogSys; }, 120)) << "the scene is loaded again";
        EXPECT_EQ(DB::OutDoor()->m_NowSelecetOutDoor, next);
        DialogSystemUI* again = DialogSystemUI::dialogSys.get();
        ASSERT_TRUE(Until([again] { return again->state && again->state->executingStateMachine; }));
        EXPECT_EQ(Util::EliminateCloneWord(again->state->executingStateMachine->name()), next->m_EventFile + ".asset");
        EXPECT_FALSE(again->m_IsCallByStage);
        again->state->DisableStateMachine(true);
        again->Leave();
        ASSERT_TRUE(LeftToTheMainScene());
    }
}

TEST_F(DialogRulesTest, TheEndOfANamedEventFollowsItsPlayTypeAndAnEventStageNeedsItsEvent) {
    Named();
    // The pet's first visit, then its first change.
    for (const bool visited : {false, true}) {
        SCOPED_TRACE(visited ? "after the first visit" : "the first visit");
        DB::Cat()->UpdatePlayerPetData(visited, false, true, 0);
        DialogSystemUI* ui = OpenEvent(ZyDB::EDialogPlayType::eDPT_Cat, "novicecat_01");
        ASSERT_TRUE(ui);
        ui->End();
        Frames(2);
        EXPECT_EQ(TakeCalls(), S{visited ? "UIPetFirstTimeEnterChange()" : "UIPetFirstTimeEnter()"});
        const UIName::EUI pet = visited ? UIName::EUI::ui_cat_change : UIName::EUI::ui_cat;
        EXPECT_TRUE(Until([pet] { return UIManager::IsTopUI(pet); })) << "the pet screen";
        EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_None);
        ASSERT_TRUE(LeftToTheMainScene());
    }
    // The four event kinds hand over to their event and forget what was watched.
    struct Event {
        ZyDB::EDialogPlayType type;
    };
    for (const Event e : {Event{ZyDB::EDialogPlayType::eDPT_ScoreActivity}, Event{ZyDB::EDialogPlayType::eDPT_MissionActivity},
                          Event{ZyDB::EDialogPlayType::eDPT_ComplexActivity}, Event{ZyDB::EDialogPlayType::eDPT_PlotActivity}}) {
        SCOPED_TRACE(static_cast<int>(e.type));
        ActivityDB* activity = DB::Activity();
        activity->ScoreTargetType = static_cast<EScoreTargetType>(1);
        activity->MissionTargetType = static_cast<EMissionTargetType>(1);
        activity->ComplexTargetType = static_cast<EComplexTargetType>(1);
        activity->PlotTargetType = static_cast<EPlotTargetType>(1);
        DialogSystemUI* ui = OpenEvent(e.type, "story_1_1");
        ASSERT_TRUE(ui);
        ui->End();
        Frames(2);
        EXPECT_EQ(activity->ScoreTargetType == EScoreTargetType::eSTT_None,
                  e.type == ZyDB::EDialogPlayType::eDPT_ScoreActivity);
        EXPECT_EQ(activity->MissionTargetType == EMissionTargetType::eMTT_None,
                  e.type == ZyDB::EDialogPlayType::eDPT_MissionActivity);
        EXPECT_EQ(activity->ComplexTargetType == EComplexTargetType::eCTT_None,
                  e.type == ZyDB::EDialogPlayType::eDPT_ComplexActivity);
        EXPECT_EQ(activity->PlotTargetType == EPlotTargetType::ePTT_None,
                  e.type == ZyDB::EDialogPlayType::eDPT_PlotActivity);
        EXPECT_FALSE(activity->CurrentWatchActivityData);
        EXPECT_EQ(TakeCalls(), S{}) << "an event story sends nothing of its own";
        ASSERT_TRUE(LeftToTheMainScene());
    }
    // A stage of class 8 reports to its event; without the event nothing is sent and the
    // scene stays.
    auto event = std::make_shared<RecommendActivityQueryData>();
    event->m_ID = 77;
    event->m_TypeValue = 3;
    DB::Stage()->m_CurrentRecommendActivity = event;
    DialogSystemUI* eventStage = OpenStage(8101);
    ASSERT_TRUE(eventStage);
    eventStage->End();
    ASSERT_TRUE(LeftToTheMainScene());
    EXPECT_EQ(TakeCalls(), S{"UICompleteActivityDialogStage(77,3,8101)"});

    // A stage of class 8 without its event: nothing is sent and the scene stays.
    const ZyMainMapQueryRow* stage = QueryDB::MainMap()->GetDataByID(8101);
    ASSERT_TRUE(stage);
    ASSERT_EQ(static_cast<int32_t>(stage->m_Class), 8);
    DB::Stage()->m_CurrentRecommendActivity.reset();
    DialogSystemUI* ui = OpenStage(8101);
    ASSERT_TRUE(ui);
    ui->End();
    Frames(5);
    EXPECT_EQ(TakeCalls(), S{});
    EXPECT_TRUE(InScene("DialogScene"));
    EXPECT_TRUE(ui->m_BackButton->interactable()) << "the back key still leaves";
    ui->Leave();
    ASSERT_TRUE(LeftToTheMainScene());
}

TEST_F(DialogRulesTest, TheHistoryKeepsAnEntryPerLineWithItsSpeakerAndOpensAtTheNewest) {
    Named();
    DialogSystemUI* ui = OpenStage(1101);
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_HistoryNoData->activeSelf()) << "nothing said yet";
    ui->AddHistory(0, "蘇曉晴", engine::Color::white(), "我來了。");
    ui->AddHistory(2, "林柏宇", engine::Color::white(), "等你很久了。");
    ui->AddHistory(1, "", engine::Color::white(), "（門關上了。）");
    EXPECT_FALSE(ui->m_HistoryNoData->activeSelf());
    ASSERT_EQ(ui->m_Histories.size(), 3u);
    struct Want {
        bool nameRow, player, star;
        const char* name;
        const char* content;
    };
    const Want want[] = {{true, true, false, "蘇曉晴", "我來了。"},
                         {true, false, true, "林柏宇", "等你很久了。"},
                         {false, false, false, "", "（門關上了。）"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const DialogHistoryItem& h = *ui->m_Histories[i];
        EXPECT_EQ(h.m_Name->activeSelf(), want[i].nameRow);
        if (want[i].nameRow) {
            EXPECT_EQ(h.m_Player->activeSelf(), want[i].player);
            EXPECT_EQ(h.m_Star->activeSelf(), want[i].star);
            EXPECT_EQ(h.m_NameText->text(), want[i].name);
        }
        EXPECT_EQ(h.m_ContentText->text(), want[i].content);
        EXPECT_FALSE(h.m_VoiceHint->activeSelf());
    }
    // A voice shows its icon on the newest entry.
    ui->SetVoice(1002, 5);
    EXPECT_TRUE(ui->m_Histories[2]->m_VoiceHint->activeSelf());
    EXPECT_FALSE(ui->m_Histories[1]->m_VoiceHint->activeSelf());
    ui->StopVoice();
    // Open: auto goes off and the page stands at its newest entry; a tap on the page closes it.
    Click(ui->m_AutoBtnPlay->gameObject());
    ASSERT_TRUE(ui->m_IsAuto);
    ui->m_HistoryPageBar->SetVerticalNormalizedPosition(1);
    Click(ui->m_OpenMenuBtn->gameObject());
    Click(ui->m_HistoryBtn->gameObject());
    EXPECT_TRUE(ui->m_HistoryPage->activeSelf());
    EXPECT_FALSE(ui->m_IsAuto);
    EXPECT_FLOAT_EQ(ui->m_HistoryPageBar->verticalNormalizedPosition(), 0.0f);
    Click(ui->m_HistoryPage.get());
    EXPECT_FALSE(ui->m_HistoryPage->activeSelf());
}

TEST_F(DialogRulesTest, AChoiceReplayedInItsStageMarksTheEarlierOptionAndAsksNothing) {
    Named();
    auto probe = std::make_shared<int>(0);
    S heard;
    for (const int32_t recorded : {0, 2}) {
        SCOPED_TRACE(recorded ? "replayed" : "first time");
        DB::Stage()->RemoveCompleteStageData(1001);
        if (recorded) RecordChoice(1001, 11, recorded);
        DialogSystemUI* ui = OpenStage(1001);
        ASSERT_TRUE(ui);
        heard.clear();
        ui->state->onReceiveEvent.Add(probe, {}, [&heard](const std::string& name, const sm::AnyValue& v) {
            if (name == "DialogSelectButton") heard.push_back(sm::ToText(v));
        });
        ui->SetUISelect(2, 11, "choice");
        Frames(31);  // both buttons shown
        ASSERT_GE(ui->m_Buttons.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            engine::GameObject* marker = UIElement::Find(ui->m_Buttons[i]->gameObject(), "isSelect");
            ASSERT_TRUE(marker) << i;
            EXPECT_EQ(marker->activeSelf(), recorded == static_cast<int32_t>(i) + 1) << "the marker of option " << i + 1;
        }
        Click(ui->m_Buttons[0]->gameObject());
        if (!recorded) {
            ASSERT_TRUE(Until([] { return Box() != nullptr; }));
            EXPECT_EQ(BoxContent(), Text(ETextIndex::eTI_9513_SureSelect));
            EXPECT_TRUE(heard.empty()) << "nothing before the yes";
            Yes();
        } else {
            Frames(2);
            EXPECT_FALSE(Box()) << "a replayed choice asks nothing";
        }
        EXPECT_EQ(heard, (S{"choice", "0"}));
        EXPECT_EQ(TakeCalls(), S{"UIDialogStageSelect(1001,11,1)"});
        EXPECT_FALSE(ui->m_SelectArea->activeSelf());
    }
}

// The end of a stage story: from the map the scene waits for the finish-stage answer (the
// story's own screen is the hooked top; the stacked map is what counts); from anywhere
// else it leaves at once; a date stage (class 3) tells the screens to redraw their dates.
TEST_F(DialogRulesTest, AStageStoryEndedFromTheMapWaitsForTheFinishStageAnswer) {
    RegisterDateTypes();
    Named();
    struct Case {
        const char* what;
        UIName::EUI under;  // the stacked screen the story was entered from
        int32_t stage;
        bool waits;
    };
    // Each pushed over the one before; stage 0 is a named event (a memory).
    const Case cases[] = {
        {"from the dating screen", UIName::EUI::ui_date, 3001, false},
        {"from the map", UIName::EUI::ui_map, 1101, true},
        {"a named event over the map", UIName::EUI::ui_map, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!UIManager::IsStackTopUI(c.under)) {
            ASSERT_TRUE(Push(c.under));
        }
        DialogSystemUI* ui = c.stage ? OpenStage(c.stage) : OpenEvent(ZyDB::EDialogPlayType::eDPT_Memory, "story_1_1");
        ASSERT_TRUE(ui);
        ASSERT_EQ(UIManager::GetTopUI(), ui) << "the story is the hooked top";
        ASSERT_TRUE(Open(UIName::EUI::window_achievement));  // a window hears every broadcast
        Calls().clear();
        ui->End();
        EXPECT_EQ(TakeCalls(), c.stage ? S{"UICompleteDialogStage(" + std::to_string(c.stage) + ")"} : S{});
        const S heard = CallsOf("window_achievement");
        const bool dates = std::find(heard.begin(), heard.end(), "Refresh:29") != heard.end();
        EXPECT_EQ(dates, c.stage == 3001) << "refresh 29 for a date stage only";
        EXPECT_FALSE(ui->m_BackButton->interactable());
        EXPECT_FALSE(ui->m_SkipButton->interactable());
        if (c.waits) {
            Frames(30);
            EXPECT_TRUE(InScene("DialogScene")) << "the map's story waits for the server";
            EXPECT_FALSE(ui->m_Leave);
            StageScreenService::DialogSystemUI_Leave.Call();  // what the finish-stage answer does
        } else {
            EXPECT_TRUE(ui->m_Leave) << "no answer to wait for";
        }
        ASSERT_TRUE(LeftToTheMainScene());
    }
}

// A new player whose story ends with no name at all gets the default names, locally only.
TEST_F(DialogRulesTest, ANewPlayerEndingTheFirstStoryNamelessGetsTheDefaultNamesLocally) {
    DB::instance()->IsFirst = true;
    DialogSystemUI* ui = OpenStage(1);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Player()->SurName().empty() && Player()->GivenName().empty());
    ui->End();
    EXPECT_EQ(Player()->SurName(), "蘇");
    EXPECT_EQ(Player()->GivenName(), "曉晴");
    EXPECT_EQ(TakeCalls(), S{"UICompleteDialogStage(1)"}) << "no naming request";
    ASSERT_TRUE(LeftToTheMainScene());
    // A player with one of the two names keeps it as it is.
    Player()->SetSurName("");
    Player()->SetGivenName("千夏");
    ui = OpenStage(1);
    ASSERT_TRUE(ui);
    ui->End();
    EXPECT_EQ(Player()->SurName(), "");
    EXPECT_EQ(Player()->GivenName(), "千夏");
    ASSERT_TRUE(LeftToTheMainScene());
}

// The back and skip buttons look usable only when they are: back once the player has a
// name, skip once every choice of the stage was made too; a name given or a choice
// recorded later shows on the player refresh, which also stops auto mode.
TEST_F(DialogRulesTest, TheBackAndSkipButtonsAreDimmedUntilTheyCanAct) {
    const float dim = 100.0f / 255.0f;
    DialogSystemUI* ui = OpenStage(1001);  // its script asks choice group 11
    ASSERT_TRUE(ui);
    EXPECT_FLOAT_EQ(ui->m_BackButtonImage->color().a, dim) << "no name yet";
    EXPECT_FLOAT_EQ(ui->m_SkipButtonImage->color().a, dim);
    Named();
    Click(ui->m_AutoBtnPlay->gameObject());
    ASSERT_TRUE(ui->m_IsAuto);
    UIManager::OnRefresh(ERefresh::eER_Player, nullptr);
    EXPECT_FLOAT_EQ(ui->m_BackButtonImage->color().a, 1.0f);
    EXPECT_FLOAT_EQ(ui->m_SkipButtonImage->color().a, dim) << "a choice never made";
    EXPECT_FALSE(ui->m_IsAuto) << "the refresh stops auto mode";
    RecordChoice(1001, 11, 1);
    UIManager::OnRefresh(ERefresh::eER_Menu_Map, nullptr);
    EXPECT_FLOAT_EQ(ui->m_SkipButtonImage->color().a, 1.0f);
    ui->Leave();
    ASSERT_TRUE(LeftToTheMainScene());
}

}  // namespace
