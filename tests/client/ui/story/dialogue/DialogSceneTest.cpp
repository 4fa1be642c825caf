// The dialogue scene on the packed sample world: the packed scene, the packed first
// story run by the real runner in a real scene, taps through the input queue on the
// engine's test clock, and the requests recorded by a real Lua state.
#include "tests/client/ui/story/dialogue/DialogSceneTest.h"

#include <filesystem>

#include "tests/client/audio/AudioMgrTestSupport.h"

using namespace dialogtest;

namespace {

TEST_F(DialogSceneTest, TheFirstStoryPlaysByTapsFromTheLineToTheNameTheChoiceAndBackToTheMainScene) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_IsCallByStage) << "map row 1 for a new player";
    ASSERT_TRUE(ui->m_nowQuery);
    EXPECT_EQ(ui->m_nowQuery->m_Id, 1);
    EXPECT_FLOAT_EQ(ui->m_speed, 0.005f) << "the device setting's default";
    // The prologue's end ("DialogEndUIAction") lets the script go on.
    ASSERT_TRUE(Until([&] { return Current(ui) == "l1"; }, 90));
    EXPECT_TRUE(ui->m_BackTweener[0] && !ui->m_BackTweener[0]->enabled());
    const std::string first = ui->m_textContext;
    EXPECT_EQ(first, "（春天的早晨，練習室裡只有鏡子和你。門被輕輕推開了。）");
    Frames(3);
    EXPECT_LT(Shown(ui).size(), first.size()) << "still typing";
    EXPECT_FALSE(Shown(ui).empty());
    // The first tap shows the whole line and raises nothing.
    Tap(ui);
    EXPECT_EQ(Shown(ui), first);
    Frames(1);
    EXPECT_EQ(Current(ui), "l1");
    EXPECT_TRUE(ui->m_waiting);
    Tap(ui);
    Frames(1);
    // The scene's tap tutorial raises the tap area; its tap ends the tutorial.
    EXPECT_EQ(Current(ui), "teach");
    EXPECT_TRUE(ui->m_NoviceMask->gameObject()->activeInHierarchy());
    Frames(30);  // the hint typed out
    Shot("dialog_tutorial");
    Tap(ui);
    Frames(2);
    EXPECT_FALSE(ui->m_NoviceMask->gameObject()->activeInHierarchy());
    EXPECT_EQ(Current(ui), "l2");
    EXPECT_TRUE(ui->m_ChatNameLeft->activeSelf());
    EXPECT_EQ(ui->m_ChatNameLeftTxt->text(), "林柏宇");
    EXPECT_TRUE(ui->m_CharMid->m_Char) << "the portrait r001 in the middle slot";
    Advance(ui);
    EXPECT_EQ(Current(ui), "l3");
    // A tap that only completes the typing passes at once; an advancing tap within
    // 0.6 s of real time of the last one does nothing.
    Click(UIElement::Find(ui->gameObject(), "tap"));
    Frames(1);
    EXPECT_TRUE(ui->m_waiting);
    Click(UIElement::Find(ui->gameObject(), "tap"));
    Frames(1);
    EXPECT_EQ(Current(ui), "l3") << "the cool-down";
    Frames(40);  // the line typed out
    Shot("dialog_line");
    Advance(ui);
    ASSERT_EQ(Current(ui), "name");
    ASSERT_TRUE(ui->m_GetNameWindow->activeSelf());
    EXPECT_TRUE(ui->m_IsAutoHide);
    Frames(2);
    Shot("dialog_naming");

    // Naming: typed names are cut on leaving the field; the request goes; flow 1 lets the script on.
    Type(ui->m_SurNameInputField.get(), "歐陽春花");
    Type(ui->m_GivenNameInputField.get(), "曉晴");
    Click(UIElement::Find(ui->gameObject(), "getname/window/title"));
    EXPECT_EQ(ui->m_SurNameInputField->text(), "歐陽春");
    EXPECT_EQ(ui->m_GivenNameInputField->text(), "曉晴");
    TakeCalls();
    Click(ui->m_GetNameOkBtn->gameObject());
    EXPECT_EQ(TakeCalls(), S{"UICreateCharacter(歐陽春,曉晴)"});
    EXPECT_EQ(Player()->Name(), "歐陽春曉晴");
    Frames(2);
    EXPECT_EQ(Current(ui), "name") << "the window waits for the server";
    ScreenService::DialogSystemUI_ServerGetName.Call();  // what flow 1 does
    Frames(1);
    EXPECT_EQ(Current(ui), "l4");
    EXPECT_FALSE(ui->m_GetNameWindow->activeSelf());
    EXPECT_EQ(ui->m_textContext, "歐陽春曉晴……很好聽的名字。以後就拜託你了！");
    Advance(ui);
    ASSERT_EQ(Current(ui), "choose");

    // The choice: its buttons come 0.5 s apart and take no tap before the last is shown.
    EXPECT_FALSE(ui->m_ChatPlay);
    ASSERT_GE(ui->m_Buttons.size(), 2u);
    engine::Button* second = ui->m_Buttons[1].get();
    EXPECT_EQ(second->gameObject()->name(), "Toggle1");
    EXPECT_EQ(UIElement::Get<engine::UIText>(second, "toggle_txt")->text(), "到頂樓吹吹風");
    EXPECT_FALSE(second->gameObject()->activeSelf());
    Frames(16);  // 0.53 s
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_FALSE(second->GetComponent<engine::Graphic>()->raycastTarget());
    Frames(15);
    EXPECT_TRUE(second->GetComponent<engine::Graphic>()->raycastTarget());
    Shot("dialog_choice");
    Tap(ui);  // the screen takes no tap while a choice is open
    EXPECT_EQ(Current(ui), "choose");
    Click(second->gameObject());
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
    auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check));
    ASSERT_TRUE(Until([&] { return box->IsOpenTweenerEnd(); }));
    EXPECT_EQ(box->m_TxtContentMid->text(), Util::GetTextIndex(ETextIndex::eTI_9513_SureSelect));
    Click(box->m_BtnPositive->gameObject());
    Frames(1);
    EXPECT_EQ(Current(ui), "roof");
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
    EXPECT_EQ(ui->state->GetParameter("choice")->GetAny(), sm::AnyValue(1));
    EXPECT_EQ(TakeCalls(), S{"UIDialogStageSelect(0,10,2)"}) << "the new player has no selected stage: id 0";
    EXPECT_TRUE(ui->m_BgFade->enabled()) << "the cross-fade to the rooftop";
    Advance(ui);
    EXPECT_EQ(Current(ui), "end");
    Advance(ui);
    EXPECT_EQ(Current(ui), "close");
    // The closing fade, the end request, and the main scene.
    ASSERT_TRUE(Until([] { return InScene("Zy1Game"); }, 120));
    EXPECT_EQ(TakeCalls(), S{"UICompleteDialogStage(1)"});
    EXPECT_FALSE(DialogSystemUI::dialogSys) << "the static goes with the screen";
    ScreenService::DialogSystemUI_ServerGetName.Call();  // a late flow 1 finds no scene
}

TEST_F(DialogSceneTest, TypingGainsAtMostOneCharacterPerFrameAtThirtyFrames) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    ui->state->DisableStateMachine(true);  // the script stays where it is
    struct Case {
        float speed;
        std::vector<std::pair<int, int>> frameCount;  // after this many frames, this many characters
    };
    const Case cases[] = {
        {0.005f, {{1, 1}, {2, 2}, {4, 4}, {7, 7}, {10, 10}}},  // the frame rate sets the pace
        {0.05f, {{1, 0}, {2, 1}, {4, 2}, {7, 4}, {10, 6}}},
    };
    for (const Case& c : cases) {
        ui->m_speed = c.speed;
        ui->SetUIState(0, 0, 1, 0, 0, 0, 101, 0, engine::Color::white(), engine::Color::white());
        int done = 0;
        for (auto [frames, count] : c.frameCount) {
            Frames(frames - done);
            done = frames;
            EXPECT_EQ(static_cast<int>(ui->m_txtCount), count) << c.speed << " after " << frames;
        }
    }
    // Counts are UTF-16 units, and a surrogate pair is never cut in two.
    Player()->SetGivenName("a😀b");
    ui->m_speed = 0.001f;
    ui->SetUIState(0, 0, 1, 0, 0, 0, 1, 0, engine::Color::white(), engine::Color::white());
    EXPECT_EQ(ui->m_textContext.rfind("a😀b，", 0), 0u);
    EXPECT_EQ(ui->LineLength(), engine::Text::Utf16Length(ui->m_textContext));
    Frames(2);
    EXPECT_EQ(static_cast<int>(ui->m_txtCount), 2);
    EXPECT_TRUE(engine::Text::IsValidUtf8(Shown(ui))) << Shown(ui);
    EXPECT_TRUE(Shown(ui) == "a" || Shown(ui) == "a😀") << Shown(ui);
}

TEST_F(DialogSceneTest, PlaceholdersAreReplacedInOnePass) {
    Player()->SetSurName("%n%");
    Player()->SetGivenName("雫");
    EXPECT_EQ(DialogSystemUI::ChangeContext("%s%與%n%，%x%"), "%n%與雫，%x%");
    EXPECT_EQ(DialogSystemUI::ChangeContext("100%"), "100%");
}

TEST_F(DialogSceneTest, AChoiceReportsTheNameThenTheIndexAndTheMatchingConditionHolds) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    std::vector<std::string> heard;
    auto probe = std::make_shared<int>(0);
    ui->state->onReceiveEvent.Add(probe, {}, [&](const std::string& name, const sm::AnyValue& v) {
        heard.push_back(name + ":" + sm::ToText(v));
    });
    ui->IsEditorMode = true;  // no confirmation
    ui->SetUISelect(2, 10, "choice");
    Frames(31);
    Click(ui->m_Buttons[0]->gameObject());
    EXPECT_EQ(heard, (S{"DialogSelectButton:choice", "DialogSelectButton:0"}));
    EXPECT_EQ(TakeCalls(), S{"UIDialogStageSelect(0,10,1)"});
    EXPECT_FALSE(ui->m_SelectArea->activeSelf());

    // Two conditions of one state: the text event alone latches the one whose value the
    // parameter still holds; the number event then decides the other.
    auto machine = ui->state->executingStateMachine;
    auto stay = std::make_shared<sm::Condition::DialogSelectButton>();
    auto move = std::make_shared<sm::Condition::DialogSelectButton>();
    const std::pair<sm::Condition::DialogSelectButton*, int32_t> checks[] = {{stay.get(), 0}, {move.get(), 1}};
    for (const auto& [c, v] : checks) {
        c->CheckValue = std::make_shared<sm::IntParameter>();
        c->CheckValue->SetValue(v);
        c->Initialize(machine.get());
        c->OnEnter();
    }
    machine->SetParameter("choice", sm::AnyValue(0), true);  // as the first pick left it
    ui->state->SendEvent("DialogSelectButton", std::string("choice"));
    EXPECT_TRUE(stay->Validate()) << "choice still 0 from the first pick";
    EXPECT_FALSE(move->Validate());
    ui->state->SendEvent("DialogSelectButton", 1);
    EXPECT_TRUE(move->Validate());
    EXPECT_EQ(machine->GetPrameter("choice")->GetAny(), sm::AnyValue(1));
}

TEST_F(DialogSceneTest, NamingRefusesEmptyAndBannedNamesAndRetriesUntilHeard) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    ui->state->DisableStateMachine(true);
    ui->GetName();
    ASSERT_TRUE(ui->m_GetNameWindow->activeSelf());
    // The cuts count UTF-16 units after the filter: 4 given-name units stay, 5 are cut.
    struct Cut {
        int type;
        const char* typed;
        const char* kept;
    };
    const Cut cuts[] = {{0, "歐陽", "歐陽"}, {0, "歐陽春花", "歐陽春"}, {1, "一二三四", "一二三四"},
                        {1, "一二三四五", "一二三四"}, {0, "😀😀林", "😀😀林"}, {0, "😀歐陽春花", "歐陽春"}, {1, "a✂bcdef", "abcd"}};
    for (const Cut& c : cuts) {
        engine::InputField* f = c.type == 0 ? ui->m_SurNameInputField.get() : ui->m_GivenNameInputField.get();
        f->SetText(c.typed);
        ui->CheckContent(c.type);
        EXPECT_EQ(f->text(), c.kept) << c.typed;
    }
    // An empty field toasts 321; nothing is sent.
    ui->m_SurNameInputField->SetText("");
    ui->m_GivenNameInputField->SetText("曉晴");
    ui->SendNameCreate();
    EXPECT_EQ(TakeCalls(), S{});
    // Random names come from rows 7301 + r and 7401 + r, or the current name for a row
    // the table lacks.
    Player()->SetSurName("甲");
    Player()->SetGivenName("乙");
    auto rowOrCurrent = [](const std::string& got, int32_t first, const std::string& current) {
        if (got == current) return true;
        for (const TextQueryRow& row : QueryDB::Text()->GetData())
            if (row.ID() >= first && row.ID() < first + 100 && row.m_txt == got) return true;
        return false;
    };
    for (int i = 0; i < 20; ++i) {
        ui->OnRandomName();
        EXPECT_TRUE(rowOrCurrent(ui->m_SurNameInputField->text(), 7301, "甲")) << ui->m_SurNameInputField->text();
        EXPECT_TRUE(rowOrCurrent(ui->m_GivenNameInputField->text(), 7401, "乙")) << ui->m_GivenNameInputField->text();
    }
    Player()->SetSurName("");
    Player()->SetGivenName("");
    ui->SetDefultName();
    EXPECT_EQ(ui->m_SurNameInputField->text(), "蘇");
    EXPECT_EQ(ui->m_GivenNameInputField->text(), "曉晴");

    // Nobody listens: the event is raised again every second until a condition hears it.
    ui->state->onReceiveEvent.Clear();
    ui->ServerGetName();
    EXPECT_FALSE(ui->m_GetNameWindow->activeSelf());
    EXPECT_TRUE(ui->IsInvoking("ServerGetName"));
    auto cond = std::make_shared<sm::Condition::DialogSystemCheckGetName>();
    cond->Initialize(ui->state->executingStateMachine.get());
    Frames(45);  // 1.5 s: one retry heard by nobody
    EXPECT_TRUE(ui->IsInvoking("ServerGetName"));
    cond->OnEnter();
    Frames(31);
    EXPECT_TRUE(cond->Validate()) << "the retry was heard";
    EXPECT_FALSE(ui->IsInvoking("ServerGetName")) << "every pending retry cancelled";
}


// --- the prologue video against the video clock ----------------------------------

class PrologueTest : public DialogSceneTest {
protected:
    // Frames of 1/30 s until the video's time reaches `t` (bounded).
    bool PlayTo(DialogSystemUI* ui, double t) {
        // The file opens on the decoder's thread: its answer is awaited in real time.
        if (!m_Rt->Until([ui] { return ui->m_ProloguePlayer->isPlaying(); })) return false;
        for (int i = 0; i < 30 * 200; ++i) {
            if (ui->m_ProloguePlayer->time() >= t) return true;
            Frames(1);
        }
        return false;
    }
    int Ends(DialogSystemUI* ui) {
        auto probe = std::make_shared<int>(0);
        m_Probes.push_back(probe);
        ui->state->onReceiveEvent.Add(probe, {}, [this](const std::string& name, const sm::AnyValue&) {
            if (name == "DialogEndUIAction") ++m_Ends;
        });
        return m_Ends;
    }
    std::vector<std::shared_ptr<int>> m_Probes;
    int m_Ends = 0;
};

TEST_F(PrologueTest, ContinueJumpsPastTheStretchOnceTheOfferCloses) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    ui->PrologueStart();
    EXPECT_TRUE(ui->IsProloguePlaying);
    EXPECT_FALSE(ui->m_OpenMenuObj->activeSelf());
    ASSERT_TRUE(PlayTo(ui, 7.0));
    Frames(1);
    EXPECT_EQ(ui->PrologueState, 0);
    EXPECT_TRUE(ui->IsProloguePause);
    EXPECT_TRUE(ui->m_PrologueStateObj[0]->activeSelf());
    engine::Runtime::Current().AdvanceRealTime(1);
    Click(ui->m_PrologueButton[0]->gameObject());
    EXPECT_TRUE(Until([ui] { return !ui->IsProloguePause; }, 30));
    EXPECT_NEAR(ui->m_ProloguePlayer->time(), 19.5, 0.1) << "the jump target of the first offer";
    EXPECT_TRUE(m_Log->Contains("TimeBefore:"));
    EXPECT_TRUE(ui->m_PrologueSkip->gameObject()->activeSelf()) << "the skip button shows after the first offer";
    // The second offer opens at 30 s of video.
    ASSERT_TRUE(PlayTo(ui, 30.0));
    Frames(1);
    EXPECT_EQ(ui->PrologueState, 1);
}

TEST_F(PrologueTest, ARunOutCountdownFillsTheBarAndPlaysTheStretch) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    ui->PrologueStart();
    ASSERT_TRUE(PlayTo(ui, 7.0));
    Frames(1);
    ASSERT_TRUE(ui->IsProloguePause);
    m_Rt->Seconds(2.5);
    EXPECT_NEAR(ui->m_PrologueSlider[0]->value(), 0.5f, 0.03f) << "(5 - remaining) / 5";
    EXPECT_NEAR(ui->m_PrologueSlider[1]->value(), 0.5f, 0.03f) << "the skip bar of the first offer too";
    EXPECT_TRUE(Until([ui] { return !ui->IsProloguePause; }, 150));
    EXPECT_TRUE(ui->IsPrologueTimeOut);
    EXPECT_FLOAT_EQ(ui->m_PrologueSlider[0]->value(), 1.0f);
    EXPECT_LT(ui->m_ProloguePlayer->time(), 13.0) << "no jump: the stretch from 7 s plays";
    EXPECT_GT(ui->m_ProloguePlayer->time(), 12.0);
}

TEST_F(PrologueTest, AMissingVideoEndsThePrologueAtOnceAndTheSceneComesBack) {
    std::filesystem::remove(engine::Application::persistentDataPath() + "/Data/prologue.mp4");
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    Ends(ui);
    ui->PrologueStart();
    EXPECT_TRUE(m_Rt->Until([ui] { return !ui->IsProloguePlaying; }));
    EXPECT_EQ(m_Ends, 1) << "the script is told the step ended";
    EXPECT_FALSE(ui->m_Prologue->activeSelf());
    EXPECT_TRUE(ui->m_BackGround0->gameObject()->activeSelf());
    EXPECT_TRUE(m_Log->Contains("Prologue cannot play"));
}

TEST_F(PrologueTest, TheFirstOffersSkipNeedsTwoTaps) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    Ends(ui);
    ui->PrologueStart();
    ASSERT_TRUE(PlayTo(ui, 7.0));
    Frames(1);
    ui->PrologueState0CheckEnd();
    EXPECT_TRUE(ui->IsProloguePlaying) << "the first tap shows the second hint";
    EXPECT_TRUE(ui->m_PrologueHint1->activeSelf());
    m_Ends = 0;  // the scene's own transitions have ended meanwhile
    ui->PrologueState0CheckEnd();
    EXPECT_FALSE(ui->IsProloguePlaying);
    EXPECT_EQ(m_Ends, 1);
    EXPECT_TRUE(m_Log->Contains("PrologueEnd2"));
}

TEST_F(PrologueTest, AtTheFirstOfferTheBackKeyIsItsTwoTapSkipForANewPlayerToo) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    ASSERT_FALSE(Player()->HasCharacterName()) << "a new player: back would only say 9514";
    Ends(ui);
    ui->PrologueStart();
    ASSERT_TRUE(PlayTo(ui, 7.0));
    Frames(1);
    ASSERT_EQ(ui->PrologueState, 0);
    engine::Runtime::Current().AdvanceRealTime(0.6);
    BackKey();
    EXPECT_TRUE(ui->IsProloguePlaying);
    EXPECT_TRUE(ui->m_PrologueHint1->activeSelf()) << "the first back shows the second hint";
    m_Ends = 0;
    engine::Runtime::Current().AdvanceRealTime(0.6);
    BackKey();
    EXPECT_FALSE(ui->IsProloguePlaying);
    EXPECT_EQ(m_Ends, 1);
    EXPECT_TRUE(m_Log->Contains("PrologueEnd2"));
    if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage)) {
        for (auto& p : h->m_SystemMessageQueue) EXPECT_NE(p.Content, Util::GetTextIndex(ETextIndex::eTI_9514_OpenAfterSignin));
    }
    EXPECT_FALSE(UIManager::IsExistWindowUI(UIName::EUI::window_screenhint)) << "no toast";
}

TEST_F(PrologueTest, TheSkipButtonHoldsVideoAndCountdownWhileItAsksAndNoPlaysOnWhereTheyStood) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    Ends(ui);
    ui->PrologueStart();
    ASSERT_TRUE(PlayTo(ui, 7.0));
    Frames(1);
    engine::Runtime::Current().AdvanceRealTime(1);
    Click(ui->m_PrologueButton[0]->gameObject());
    ASSERT_TRUE(Until([ui] { return !ui->IsProloguePause; }, 30));
    // The second offer, its countdown running.
    ASSERT_TRUE(PlayTo(ui, 30.0));
    Frames(1);
    ASSERT_EQ(ui->PrologueState, 1);
    Frames(15);
    ASSERT_TRUE(ui->m_PrologueSkip->gameObject()->activeSelf());
    m_Ends = 0;
    Click(ui->m_PrologueSkip->gameObject());
    EXPECT_FALSE(ui->IsProloguePlaying);
    auto box = [] { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check)); };
    ASSERT_TRUE(Until([&] { return box() && box()->IsOpenTweenerEnd(); }));
    EXPECT_EQ(box()->m_TxtContentMid->text(), Util::GetTextIndex(ETextIndex::eTI_9516_SkipFilm));
    EXPECT_EQ(box()->m_TxtTitle->text(), Util::GetTextIndex(ETextIndex::eTI_10201_System));
    const double at = ui->m_ProloguePlayer->time();
    const float left = ui->PrologueCountTime;
    m_Rt->Seconds(1);
    EXPECT_NEAR(ui->m_ProloguePlayer->time(), at, 0.05) << "the video waits for the answer";
    EXPECT_FLOAT_EQ(ui->PrologueCountTime, left) << "and so does the offer's countdown";
    EXPECT_TRUE(ui->IsProloguePause);
    Click(box()->m_BtnNegative->gameObject());
    EXPECT_TRUE(ui->IsProloguePlaying);
    Frames(10);
    EXPECT_GT(ui->m_ProloguePlayer->time(), at);
    EXPECT_LT(ui->m_ProloguePlayer->time(), at + 1.0) << "on from where it stood";
    EXPECT_LT(ui->PrologueCountTime, left);
    EXPECT_EQ(m_Ends, 0);
    // Yes ends the prologue: the scene comes back and the script is told.
    ASSERT_TRUE(Until([&] { return !box(); }));
    Click(ui->m_PrologueSkip->gameObject());
    ASSERT_TRUE(Until([&] { return box() && box()->IsOpenTweenerEnd(); }));
    Click(box()->m_BtnPositive->gameObject());
    EXPECT_FALSE(ui->IsProloguePlaying);
    EXPECT_FALSE(ui->m_Prologue->activeSelf());
    EXPECT_TRUE(ui->m_BackGround0->gameObject()->activeSelf());
    EXPECT_EQ(m_Ends, 1);
    EXPECT_TRUE(m_Log->Contains("PrologueEnd2"));
}

TEST_F(PrologueTest, AFilmThatCannotBeMadeEndsItsStepAtOnce) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    Ends(ui);
    ui->OpenAnime("no_such_film");
    EXPECT_TRUE(Until([this] { return m_Ends == 1; }, 60));
    EXPECT_FALSE(ui->m_Film->activeSelf());
    EXPECT_FALSE(ui->m_IsPlayingFilm);
}


// --- the message list, the feed bubble and the picture choices: map row 1402's story ---

class MessageStoryTest : public DialogSceneTest {
protected:
    static constexpr int32_t kStage = 1402;
    void SetUp() override {
        DialogSceneTest::SetUp();
        Player()->SetSurName("蘇");
        Player()->SetGivenName("曉晴");
        Player()->SetIcon(1003);
    }
    // The stage story as the story map enters it: the stage selected, the scene loaded.
    DialogSystemUI* OpenStory() {
        DB::instance()->IsFirst = false;
        DialogStage::SetNowSelecetMainMapStage(QueryDB::MainMap()->GetDataByID(kStage));
        SceneLoader::LoadScene("DialogScene");
        EXPECT_TRUE(Until([] {
            DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
            return ui && ui->state && ui->state->currentState;
        })) << "the scene and its script";
        DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
        if (ui) {
            m_Heard = std::make_shared<S>();
            S* heard = m_Heard.get();
            ui->state->onReceiveEvent.Add(m_Heard, {}, [heard](const std::string& name, const sm::AnyValue& v) {
                if (name == "DialogSelectButton") heard->push_back(sm::ToText(v));
            });
        }
        return ui;
    }
    static std::string Row(int32_t id) {
        return DialogSystemUI::ChangeContext(QueryDB::Dialog()->GetDataByID(id)->m_Content);
    }
    static engine::Color Rgba(float r, float g, float b) { return engine::Color(r, g, b, 1); }
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && a.a == b.a;
    }
    // The sprite the loader put into the image, once loaded.
    std::string SpriteOf(engine::Image* image) {
        (void)Until([image] { return image && image->sprite(); });
        return image && image->sprite() ? image->sprite()->name() : std::string();
    }
    static bool OnTheRight(const DialogMessage& m) {
        return UIElement::Get<engine::RectTransform>(m.m_Item.get(), "icon")->anchoredPosition().x > 0;
    }
    static std::string HistoryName(const DialogHistoryItem& h) {
        return h.m_Name->activeSelf() ? h.m_NameText->text() : std::string();
    }
    static int ContentChildren(DialogSystemUI* ui) { return ui->m_MessageDisplayContentRt->childCount(); }
    S Heard() {
        S out = *m_Heard;
        m_Heard->clear();
        return out;
    }

    std::shared_ptr<S> m_Heard = std::make_shared<S>();
};

const engine::Color kPink(0.96f, 0.62f, 0.76f, 1), kInk(0.27f, 0.2f, 0.3f, 1);

TEST_F(MessageStoryTest, TheStoryTextsInTheListChoosesByPicturesAndPostsAsFeedBubbles) {
    DialogSystemUI* ui = OpenStory();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_IsCallByStage);
    // The evening's three earlier messages, then the lead's new one.
    ASSERT_TRUE(Until([&] { return Current(ui) == "start" && ui->m_Messages.size() == 4; }));
    // The list shows with his name as its title, the line box is hidden.
    EXPECT_TRUE(ui->m_MessageDisplay->activeSelf());
    EXPECT_FALSE(ui->m_ChatArea->activeSelf());
    EXPECT_EQ(ui->m_MessageDisplayName->text(), "林柏宇");
    EXPECT_TRUE(ui->m_MessageDisplayClickHint->activeSelf()) << "auto is off";
    const int templates = ContentChildren(ui) - 4;
    EXPECT_EQ(templates, 2) << "the two message templates stay hidden beside the copies";
    {
        EXPECT_EQ(ui->m_Messages[0]->m_Content->text(), Row(582));
        EXPECT_TRUE(OnTheRight(*ui->m_Messages[1])) << "the player's answer";
        const DialogMessage& m = *ui->m_Messages[3];
        EXPECT_EQ(m.m_Content->text(), Row(562));
        EXPECT_TRUE(m.m_ContentObj->activeSelf());
        EXPECT_FALSE(OnTheRight(m));
        EXPECT_EQ(SpriteOf(m.m_Icon.get()), "icon_char1") << "no state of the lead yet: the character row's icon";
    }
    // One tap each: a message is never typed.
    Frames(1);
    EXPECT_TRUE(ui->m_waiting);
    Tap(ui);
    Frames(1);
    ASSERT_EQ(Current(ui), "m1");
    ASSERT_EQ(ui->m_Messages.size(), 5u);
    EXPECT_TRUE(OnTheRight(*ui->m_Messages[4]));
    EXPECT_EQ(SpriteOf(ui->m_Messages[4]->m_Icon.get()), "card_1003_1_3") << "the player's icon card, small";
    for (const char* next : {"m2", "m3", "m4"}) {
        Advance(ui);
        ASSERT_EQ(Current(ui), next);
    }
    EXPECT_EQ(ui->m_Messages[6]->m_Content->text(), "我想了三個地方，曉晴幫我選一個好不好？");
    // Eight messages are taller than the list: 0.3 s after the eighth it shows the newest at the bottom.
    engine::ScrollRect* scroll = UIElement::Get<engine::ScrollRect>(ui->gameObject(), "message/scroll");
    const float viewport = UIElement::Get<engine::RectTransform>(ui->gameObject(), "message/scroll/viewport")->rect().height;
    EXPECT_FLOAT_EQ(ui->m_MessageDisplayContentRt->sizeDelta().y, 8 * DialogSystemUI::kMessageRowHeight);
    EXPECT_GT(ui->m_MessageDisplayContentRt->rect().height, viewport);
    Frames(1);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.1f) << "the grown list does not jump to its newest at once";
    Frames(10);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3);

    // Three pictures: the list steps aside, its messages kept; taps and the auto controls wait.
    Advance(ui);
    ASSERT_EQ(Current(ui), "place");
    EXPECT_FALSE(ui->m_MessageDisplay->activeSelf());
    EXPECT_EQ(ui->m_Messages.size(), 8u);
    EXPECT_TRUE(ui->m_SelectPic00->activeSelf());
    EXPECT_EQ(ui->m_SelectPic00Content->text(), QueryDB::StageText()->GetDataByID(63)->m_Content);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteOf(ui->m_SelectPic00Imgs[i].get()), "photo_spot_" + std::to_string(i + 1));
    EXPECT_FALSE(ui->m_ChatPlay);
    EXPECT_FALSE(ui->m_AutoBtnPlay->gameObject()->activeSelf());
    Frames(20);  // the pictures have their shots taken by hand (ZY_SHOTS)
    Shot("dialog_pictures");
    Tap(ui);
    Frames(1);
    EXPECT_EQ(Current(ui), "place");
    // The second picture: no confirmation, the name then the index, the request with option 2.
    Click(ui->m_SelectPic00Btns[1]->gameObject());
    EXPECT_FALSE(UIManager::IsExistWindowUI(UIName::EUI::window_check));
    EXPECT_EQ(Heard(), (S{"place", "1"}));
    EXPECT_EQ(ui->state->GetParameter("place")->GetAny(), sm::AnyValue(1));
    EXPECT_EQ(TakeCalls(), S{"UIDialogStageSelect(1402,121,2)"});
    Frames(1);
    ASSERT_EQ(Current(ui), "p1");
    EXPECT_FALSE(ui->m_SelectPic00->activeSelf());
    EXPECT_TRUE(ui->m_AutoBtnPlay->gameObject()->activeSelf());
    EXPECT_TRUE(ui->m_MessageDisplay->activeSelf()) << "back with the answer";
    ASSERT_EQ(ui->m_Messages.size(), 9u);
    EXPECT_EQ(ui->m_Messages[8]->m_Content->text(), Row(568));
    Frames(20);
    Shot("dialog_messages");
    Advance(ui);
    Advance(ui);
    ASSERT_EQ(Current(ui), "m6");

    // Six texts, the fifth taken; the list is then cleared: every message object goes.
    Advance(ui);
    ASSERT_EQ(Current(ui), "tag");
    const SelectQueryTable::Options* tags = QueryDB::Select()->GetDataByGroup(122);
    ASSERT_TRUE(tags);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(ui->m_SelectPic01Btns[i]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(ui->m_SelectPic01Txt[i]->text(), (*tags->Find(i + 1))->m_ShortConten);
    }
    Frames(10);
    Shot("dialog_texts");
    std::vector<engine::Ref<engine::GameObject>> items;
    for (auto& m : ui->m_Messages) items.emplace_back(m->m_Item.get());
    ASSERT_EQ(items.size(), 11u);
    Click(ui->m_SelectPic01Btns[4]->gameObject());
    EXPECT_EQ(Heard(), (S{"tag", "4"}));
    EXPECT_EQ(ui->state->GetParameter("tag")->GetAny(), sm::AnyValue(4));
    EXPECT_EQ(TakeCalls(), S{"UIDialogStageSelect(1402,122,5)"});
    Frames(1);
    ASSERT_EQ(Current(ui), "post4");
    EXPECT_FALSE(ui->m_SelectPic01->activeSelf());
    EXPECT_TRUE(ui->m_Messages.empty());
    for (auto& item : items) EXPECT_FALSE(item) << "destroyed";
    EXPECT_EQ(ContentChildren(ui), templates);
    EXPECT_FLOAT_EQ(ui->m_MessageDisplayContentRt->sizeDelta().y, 0) << "the rows go with the messages";
    EXPECT_FALSE(ui->m_MessageDisplay->activeSelf());

    // The post: the lead's name on a frame of his colour, the text in the line's ink.
    EXPECT_TRUE(ui->m_FBDisplay->activeSelf());
    EXPECT_TRUE(ui->m_ChatArea->activeSelf());
    EXPECT_EQ(ui->m_fbName->text(), "林柏宇");
    EXPECT_EQ(ui->m_fbContent->text(), Row(577));
    EXPECT_TRUE(Near(ui->m_fbNameFrame->color(), kPink));
    EXPECT_TRUE(Near(ui->m_fbContent->color(), kInk));
    Frames(40);
    Shot("dialog_feed");
    Advance(ui);
    ASSERT_EQ(Current(ui), "comment");
    EXPECT_EQ(ui->m_fbName->text(), "造型師 米亞") << "speaker 21: a character of type 3";
    EXPECT_EQ(ui->m_fbContent->text(), Row(579));
    EXPECT_TRUE(Near(ui->m_fbNameFrame->color(), Rgba(0.45f, 0.75f, 0.6f)));
    Advance(ui);
    ASSERT_EQ(Current(ui), "end");
    EXPECT_FALSE(ui->m_FBDisplay->activeSelf());
    EXPECT_EQ(ui->m_fbContent->text(), Row(579)) << "hidden with its last text";

    // Every message and bubble entered the history, each under its sender.
    const std::vector<std::pair<std::string, std::string>> history = {
        {"林柏宇", Row(582)}, {"蘇曉晴", Row(583)}, {"林柏宇", Row(584)},
        {"林柏宇", Row(562)}, {"蘇曉晴", Row(563)}, {"林柏宇", Row(564)}, {"林柏宇", Row(565)},
        {"蘇曉晴", Row(566)}, {"蘇曉晴", Row(568)}, {"林柏宇", Row(570)}, {"林柏宇", Row(571)},
        {"", Row(572)},       {"林柏宇", Row(577)}, {"", Row(580)},       {"造型師 米亞", Row(579)},
        {"", Row(581)}};
    ASSERT_EQ(ui->m_Histories.size(), history.size());
    for (size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(HistoryName(*ui->m_Histories[i]), history[i].first) << i;
        EXPECT_EQ(ui->m_Histories[i]->m_ContentText->text(), history[i].second) << i;
    }
    EXPECT_TRUE(ui->m_Histories[1]->m_Player->activeSelf()) << "the player's message";
    EXPECT_TRUE(ui->m_Histories[0]->m_Star->activeSelf()) << "a character's message";
    EXPECT_TRUE(ui->m_Histories[12]->m_Star->activeSelf()) << "a bubble: a character's entry";

    Advance(ui);
    ASSERT_EQ(Current(ui), "close");
    ASSERT_TRUE(Until([] { return InScene("Zy1Game"); }, 120));
    EXPECT_EQ(TakeCalls(), S{"UICompleteDialogStage(1402)"});
}

TEST_F(MessageStoryTest, MessagesTakeTheirSenderFromTheTypeAndNumberAndEachStateKeepsOrClearsTheList) {
    DialogSystemUI* ui = OpenStory();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return ui->m_Messages.size() == 4; }));
    ui->state->DisableStateMachine(true);  // the script stays where it is
    struct Sender {
        int32_t type, nameID, state;
        bool evolved;
        std::string name, icon;
    } const senders[] = {
        {0, -1, 0, false, "???", "card_1003_1_3"},       // the player unnamed
        {0, 0, 0, true, "蘇曉晴", "card_1003_2_3"},        // the player's icon shown evolved
        {2, 1, 0, false, "林柏宇", "icon_char1"},          // a lead without a state
        {2, 1, 3, false, "林柏宇", "avatar_char1_2"},      // a lead's current state gives his face
        {1, 21, 0, false, "造型師 米亞", "icon_stylist"},  // above 20: a character of type 3
    };
    for (const Sender& c : senders) {
        Player()->IsIconEvolve = c.evolved;
        Player()->CharState[1] = c.state;
        const size_t before = ui->m_Messages.size();
        ui->SetMessageState(1, c.type, c.nameID, kPink, 570, kInk, 0);
        ASSERT_EQ(ui->m_Messages.size(), before + 1) << c.name;
        const DialogMessage& m = *ui->m_Messages.back();
        EXPECT_EQ(m.m_Content->text(), Row(570));
        EXPECT_EQ(OnTheRight(m), c.type == 0) << c.name;
        EXPECT_EQ(SpriteOf(m.m_Icon.get()), c.icon) << c.name;
        EXPECT_EQ(HistoryName(*ui->m_Histories.back()), c.name);
        EXPECT_EQ(ui->m_MessageDisplayName->text(), "林柏宇") << "target 0 leaves the title";
    }
    const size_t count = ui->m_Messages.size();
    const size_t entries = ui->m_Histories.size();
    struct Step {
        int32_t state, content;
        bool shown;
        size_t messages;
    } const steps[] = {
        {2, 570, false, count},  // hidden, messages kept
        {1, 0, true, count},     // shown again, nothing added
        {4, 570, true, count},   // no such state: only the tap is taken again
        {3, 0, false, 0},        // cleared
        {1, 562, true, 1},       // a new list
    };
    for (const Step& c : steps) {
        ui->m_waiting = true;
        ui->m_ChatPlay = false;
        ui->SetMessageState(c.state, 2, 1, kPink, c.content, kInk, 12);
        EXPECT_EQ(ui->m_MessageDisplay->activeSelf(), c.shown) << c.state;
        EXPECT_EQ(ui->m_Messages.size(), c.messages) << c.state;
        EXPECT_FALSE(ui->m_waiting) << c.state;
        EXPECT_TRUE(ui->m_ChatPlay) << c.state;
    }
    EXPECT_EQ(ui->m_Histories.size(), entries + 1) << "only the message added";
    EXPECT_EQ(ui->m_MessageDisplayName->text(), "沈知遠") << "target 12";
    Frames(1);
    EXPECT_EQ(ContentChildren(ui), 3) << "the two templates and the new message";
    EXPECT_FLOAT_EQ(ui->m_MessageDisplayContentRt->sizeDelta().y, DialogSystemUI::kMessageRowHeight);
    // In auto mode the list shows no tap hint.
    ui->ClickAuto(true);
    ui->SetMessageState(1, 0, 0, kPink, 0, kInk, 0);
    EXPECT_FALSE(ui->m_MessageDisplayClickHint->activeSelf());
}

TEST_F(MessageStoryTest, TheBubbleAndThePicturePanelsOnTheirOwn) {
    DialogSystemUI* ui = OpenStory();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return ui->m_Messages.size() == 4; }));
    ui->state->DisableStateMachine(true);
    const size_t entries = ui->m_Histories.size();
    const engine::Color green = Rgba(0.45f, 0.75f, 0.6f);
    ui->SetFBState(1, 21, green, 579, kPink);
    EXPECT_TRUE(ui->m_FBDisplay->activeSelf());
    EXPECT_EQ(ui->m_fbName->text(), "造型師 米亞");
    EXPECT_EQ(ui->m_fbContent->text(), Row(579));
    EXPECT_TRUE(Near(ui->m_fbNameFrame->color(), green));
    EXPECT_TRUE(Near(ui->m_fbContent->color(), kPink));
    ASSERT_EQ(ui->m_Histories.size(), entries + 1);
    EXPECT_EQ(HistoryName(*ui->m_Histories.back()), "造型師 米亞");
    EXPECT_TRUE(ui->m_Histories.back()->m_Star->activeSelf());
    ui->SetFBState(3, 1, kPink, 577, kInk);  // no such state: nothing changes
    EXPECT_TRUE(ui->m_FBDisplay->activeSelf());
    EXPECT_EQ(ui->m_fbName->text(), "造型師 米亞");
    ui->SetFBState(2, 1, kPink, 577, kInk);
    EXPECT_FALSE(ui->m_FBDisplay->activeSelf());
    EXPECT_EQ(ui->m_fbContent->text(), Row(579));
    EXPECT_EQ(ui->m_Histories.size(), entries + 1);

    // The six-text panel shows as many options as the group has.
    ui->SetUIPicSelect(1, 0, 6, 121, "place");
    EXPECT_TRUE(ui->m_SelectPic01->activeSelf());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ui->m_SelectPic01Btns[i]->gameObject()->activeSelf(), i < 3) << i;
    EXPECT_EQ(ui->m_SelectPic01Txt[2]->text(), "城市夜景");
    // A picture panel whose options have no pictures keeps the ones it showed.
    ui->SetUIPicSelect(0, 63, 3, 121, "place");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteOf(ui->m_SelectPic00Imgs[i].get()), "photo_spot_" + std::to_string(i + 1));
    ui->SetUIPicSelect(0, 63, 3, 122, "tag");
    EXPECT_EQ(ui->m_SelectPic00Imgs[0]->sprite()->name(), "photo_spot_1");
    // A story of no stage raises the events and sends nothing.
    ui->m_IsCallByStage = false;
    ui->SelectButton(2, false);
    EXPECT_EQ(Heard(), (S{"tag", "2"}));
    EXPECT_EQ(TakeCalls(), S{});
    EXPECT_FALSE(ui->m_SelectPic00->activeSelf());
    EXPECT_FALSE(ui->m_SelectPic01->activeSelf());
    // Any other panel type shows none.
    ui->SetUIPicSelect(2, 63, 3, 121, "place");
    EXPECT_FALSE(ui->m_SelectPic00->activeSelf());
    EXPECT_FALSE(ui->m_SelectPic01->activeSelf());
    EXPECT_FALSE(ui->m_ChatPlay);
}

}  // namespace

// The story leaves while another scene change runs: its hook ends at once, so the back
// key and the close buttons reach the screens again instead of the story's leave box,
// and the way out follows once that change has ended. A reload of the story scene that
// runs meanwhile wins: the new screen is the hooked top, and no way out follows it.
TEST_F(DialogSceneTest, AStoryThatLeavesWhileAnotherChangeRunsEndsItsHookAndLeavesAfterIt) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    ASSERT_EQ(UIManager::GetTopUI(), ui) << "the story hooks itself as the top";
    SceneLoader::m_IsSceneLoading = true;  // a change that is not the way out runs
    ui->Leave();
    Frames(3);
    EXPECT_TRUE(InScene("DialogScene"));
    EXPECT_FALSE(UIManager::main->m_PreemptTopUI) << "the hook ends with the screen that left";
    EXPECT_NE(UIManager::GetTopUI(), ui);
    EXPECT_FALSE(StorySceneService::DialogSystemUI_BackBtn.Call(false)) << "the back key goes past the story";
    ui->Leave();  // a second leave waits with the first
    SceneLoader::m_IsSceneLoading = false;  // that change ends
    ASSERT_TRUE(Until([] { return InScene("Zy1Game"); }, 20)) << "the way out follows";
    Frames(5);
    EXPECT_FALSE(DialogSystemUI::dialogSys);

    ui = OpenScene();
    ASSERT_TRUE(ui);
    engine::Ref<DialogSystemUI> first(ui);
    SceneLoader::LoadSceneAsync("DialogScene", true);  // a second answer reloads the story
    ui->Leave();
    ASSERT_TRUE(Until([&] { return !first && DialogSystemUI::dialogSys && !SceneLoader::IsSceneLoading(); }, 20));
    Frames(30);
    EXPECT_TRUE(InScene("DialogScene")) << "the reload wins over the way out";
    DialogSystemUI* second = DialogSystemUI::dialogSys.get();
    ASSERT_TRUE(second);
    EXPECT_EQ(UIManager::GetTopUI(), second);
    EXPECT_FALSE(second->m_Leave);
}

TEST_F(DialogSceneTest, TheStorysMusicAtHalfVolumeGivesWayToTheLoginThemeAtTheFullVolumeWhenItEnds) {
    audiotest::MgrObject audio({{"UI", 6}});  // the first scene's, which outlives every scene
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    ui->SetBGM(2, 0);  // as the script's music action does
    ASSERT_TRUE(Until([] { return audiotest::PlayingMusic() == "bgm002"; }));
    AudioMgr::SetAudioVolume(0.25f);  // half the player's 0.5, as the story's start sets it with a settings store
    ui->Leave();
    ASSERT_TRUE(Until([] { return InScene("Zy1Game"); }, 20));
    ASSERT_TRUE(Until([] { return audiotest::PlayingMusic() == "bgm001"; })) << "the story's music outlived it";
    EXPECT_FLOAT_EQ(audiotest::MusicVolume(), 0.5f) << "the player's music volume again";
}
