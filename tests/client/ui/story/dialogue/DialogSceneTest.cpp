// The dialogue scene on the packed sample world: the packed scene, the packed first
// story run by the real runner in a real scene, taps through the input queue on the
// engine's test clock, and the requests recorded by a real Lua state.
#include "tests/client/ui/framework/FrameworkTest.h"

#include <lua.hpp>

#include "client/boot/BootTypes.h"
#include "client/boot/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "client/common/Util.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/script/ScriptTypes.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/script/nodes/DialogConditions.h"
#include "client/store/core/DB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/story/dialogue/DialogServices.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "engine/core/Runtime.h"
#include "engine/render/FrameRenderer.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Input.h"

using namespace fwtest;

namespace {

using S = std::vector<std::string>;
namespace sm = StateMachine;

constexpr const char* kRecorder = R"lua(
Calls = {}
local function Record(name, ...)
    local parts = {}
    for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
    Calls[#Calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
end
for _, name in ipairs({ "UICreateCharacter", "UICompleteDialogStage", "UIDialogStageSelect", "UILogStoryQuit" }) do
    _G[name] = function(...) Record(name, ...) end
end
)lua";

class DialogSceneTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Screen::SetResolution(720, 1280);
        engine::FrameRenderer::Reset();
        RegisterBootTypes();  // the main scene's controller
        RegisterScriptTypes();
        RegisterDialogTypes();
        engine::GameObject::Find("Boot")->AddComponent<SceneLoader>();
        SceneLoader::m_IsSceneLoading = false;
        m_QueryDB->AddComponent<DB>();
        DB::instance()->IsFirst = true;
        L = luaL_newstate();
        luaL_openlibs(L);
        ASSERT_EQ(luaL_dostring(L, kRecorder), 0);
        NativeBridge::luaState = L;
    }
    void TearDown() override {
        NativeBridge::luaState = nullptr;
        if (L) lua_close(L);
        SceneLoader::m_IsSceneLoading = false;
        engine::FrameRenderer::Reset();
        FrameworkTest::TearDown();
    }

    S TakeCalls() {
        S out;
        lua_getglobal(L, "Calls");
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        luaL_dostring(L, "Calls = {}");
        return out;
    }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    static CharData* Player() { return DB::Char()->GetCharData(); }
    // With ZY_SHOTS set, the frame as drawn goes to that folder (to look at by hand).
    static void Shot(const char* name) {
        if (const char* dir = std::getenv("ZY_SHOTS")) {
            EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(std::string(dir) + "/" + name + ".png"));
        }
    }

    // The packed scene loaded as the login loads it, its script running.
    DialogSystemUI* OpenScene() {
        SceneLoader::LoadScene("DialogScene");
        EXPECT_TRUE(Until([] {
            DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
            return ui && ui->state && ui->state->currentState;
        })) << "the scene and its script";
        // The first story opens with the prologue video: these tests start after it.
        DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
        if (ui) (void)Until([ui] { return ui->IsProloguePlaying || Current(ui) != "start"; });
        if (ui && ui->IsProloguePlaying) {
            ui->SkipPrologueOK();
            Frames(1);
        }
        return ui;
    }
    static std::string Current(DialogSystemUI* ui) {
        sm::State* s = ui && ui->state ? ui->state->currentState.get() : nullptr;
        return s ? s->id : std::string();
    }
    static std::string Shown(DialogSystemUI* ui) { return ui->m_NowContent ? ui->m_NowContent->text() : std::string(); }
    void Tap(DialogSystemUI* ui) {
        engine::Runtime::Current().AdvanceRealTime(DialogSystemUI::kTapCoolDown + 0.05);
        Click(UIElement::Find(ui->gameObject(), "tap"));
    }
    // A tap that completes the line, a tap that advances, and the frame that moves the script.
    void Advance(DialogSystemUI* ui) {
        if (!ui->m_waiting) Tap(ui);
        Frames(1);
        Tap(ui);
        Frames(1);
    }
    void Type(engine::InputField* field, const std::string& text) {
        Click(field->gameObject());
        engine::Input::QueueText(text);
        Frames(1);
    }

    lua_State* L = nullptr;
};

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

TEST_F(PrologueTest, AFilmThatCannotBeMadeEndsItsStepAtOnce) {
    DialogSystemUI* ui = OpenScene();
    ASSERT_TRUE(ui);
    Ends(ui);
    ui->OpenAnime("no_such_film");
    EXPECT_TRUE(Until([this] { return m_Ends == 1; }, 60));
    EXPECT_FALSE(ui->m_Film->activeSelf());
    EXPECT_FALSE(ui->m_IsPlayingFilm);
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
