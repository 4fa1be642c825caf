// The dialogue scene's script steps on the packed scene, called as the script's actions
// call them: a line's speaker, plate and box, a shorter choice after a longer one, the
// portraits' loads, states and timed mouth, the naming window's checks, and the tutorial's
// hint, effects, raised controls and end.
#include "tests/client/ui/story/dialogue/DialogSceneTest.h"

#include <algorithm>

#include "client/assets/IResources.h"
#include "client/script/ScriptAsset.h"
#include "client/script/nodes/NoviceActions.h"
#include "client/store/core/ValueChangeData.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/template/Template.h"

using namespace dialogtest;

namespace {

class DialogStepsTest : public DialogSceneTest {
protected:
    void SetUp() override {
        DialogSceneTest::SetUp();
        DB::instance()->IsFirst = false;
        ASSERT_EQ(luaL_dostring(L, "function UIExecuteNoviceTeach(id) Calls[#Calls + 1] = 'UIExecuteNoviceTeach(' .. tostring(id) .. ')' end"),
                  0);
    }
    void Named() {
        Player()->SetSurName("蘇");
        Player()->SetGivenName("曉晴");
    }
    // A stage story with its script held: only what the test calls happens.
    DialogSystemUI* Open() {
        DialogStage::SetNowSelecetMainMapStage(QueryDB::MainMap()->GetDataByID(1101));
        DialogSystemUI* ui = OpenScene();
        if (ui) ui->state->DisableStateMachine(true);
        Frames(2);
        TakeCalls();
        return ui;
    }
    void Listen(DialogSystemUI* ui) {
        ui->state->onReceiveEvent.Add(m_Probe, {}, [this](const std::string& name, const sm::AnyValue& v) {
            m_Events.push_back(name + ":" + sm::ToText(v));
        });
    }
    static S Toasts() {
        S out;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)))
            for (auto& h : w->m_Hints) out.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
        return out;
    }
    static WindowCheck* Box() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check)); }
    // An animator controller with the one integer parameter a portrait part drives.
    static void GiveController(engine::Animator* a, const char* parameter) {
        auto c = std::make_shared<engine::AnimatorController>("test");
        c->AddParameter(parameter, engine::AnimatorControllerParameterType::Int);
        c->AddLayer("base");
        a->SetRuntimeAnimatorController(c);
    }

    std::shared_ptr<int> m_Probe = std::make_shared<int>(0);
    S m_Events;
};

TEST_F(DialogStepsTest, ALinePicksItsSpeakerByTypeAndNumberItsPlateByPlaceAndItsBoxByStyle) {
    Named();
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    struct Case {
        int32_t contentType, nameID, nameLoc;
        std::string name;   // on the plate and in the history
        int label;          // the content label in use
        int plate;          // 0 none, 1 left, 2 right
        bool star, player;  // the history entry's icons
        bool missing;       // "查無此名字ID" logged
    };
    const Case cases[] = {
        {0, -1, 2, "???", 0, 2, false, true, false},      // the player, unnamed on this line
        {0, 0, 1, "蘇曉晴", 0, 1, false, true, false},     // the player's full name
        {1, 11, 1, "", 1, 1, false, false, false},        // nobody speaks: no name, whatever the number
        {2, 21, 2, "造型師 米亞", 2, 2, true, false, false},  // above 20: a character of type 3
        {2, 1, 0, "林柏宇", 2, 0, true, false, false},       // 20 or less: a lead; no plate, the history keeps the name
        {2, 20, 1, "", 2, 1, false, false, true},         // no lead 20: logged, the name stays empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " type " + std::to_string(c.contentType));
        m_Log->Clear();
        ui->SetUIState(0, 0, c.contentType, c.nameLoc, 0, c.nameID, 101, 0, engine::Color::white(), engine::Color::white());
        EXPECT_EQ(ui->m_NowContent.get(), ui->m_ChatContentTypes[static_cast<size_t>(c.label)].get());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui->m_ChatContentTypes[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == c.label) << i;
        EXPECT_EQ(ui->m_ChatNameLeft->activeSelf(), c.plate == 1);
        EXPECT_EQ(ui->m_ChatNameRight->activeSelf(), c.plate == 2);
        if (c.plate) {
            EXPECT_EQ((c.plate == 1 ? ui->m_ChatNameLeftTxt : ui->m_ChatNameRightTxt)->text(), c.name);
        }
        EXPECT_EQ(m_Log->Contains(engine::LogType::Error, "查無此名字ID"), c.missing);
        const DialogHistoryItem& h = *ui->m_Histories.back();
        EXPECT_EQ(h.m_Name->activeSelf(), !c.name.empty());
        if (!c.name.empty()) {
            EXPECT_EQ(h.m_NameText->text(), c.name);
            EXPECT_EQ(h.m_Star->activeSelf(), c.star);
            EXPECT_EQ(h.m_Player->activeSelf(), c.player);
        }
        Frames(40);  // the line typed out
        EXPECT_EQ(Shown(ui), ui->m_textContext);
    }
    // A line id the table lacks plays row 1; the box's style and its flip or shake.
    ui->SetUIState(1, 1, 1, 0, 0, 0, 987654, 0, engine::Color::white(), engine::Color::white());
    EXPECT_EQ(ui->m_textIndex, 987654);
    EXPECT_EQ(ui->m_textContext, DialogSystemUI::ChangeContext(QueryDB::Dialog()->GetDataByID(1)->m_Content));
    EXPECT_TRUE(ui->m_ChatBgTypes[1]->activeSelf());
    EXPECT_FALSE(ui->m_ChatBgTypes[0]->activeSelf());
    EXPECT_TRUE(ui->m_ChatTweener[0]->enabled()) << "state 1 flips";
    ui->SetUIState(2, 0, 1, 0, 0, 0, 101, 0, engine::Color::white(), engine::Color::white());
    EXPECT_TRUE(ui->m_ChatTweener[2]->enabled()) << "state 2 shakes";
    EXPECT_TRUE(ui->m_ChatBgTypes[0]->activeSelf());
    // A negative delay hides the box and changes nothing else.
    Frames(40);
    const size_t entries = ui->m_Histories.size();
    const std::string before = ui->m_textContext;
    ui->SetUIState(0, 0, 2, 1, 0, 1, 102, -1, engine::Color::white(), engine::Color::white());
    EXPECT_FALSE(ui->m_ChatArea->activeSelf());
    EXPECT_EQ(ui->m_textContext, before);
    EXPECT_EQ(ui->m_Histories.size(), entries);
    EXPECT_TRUE(ui->m_waiting);
    // A value change of the script is kept and shows nothing: the player's coins stay.
    const int32_t coins = Player()->Date();
    ui->SetValueChangeData(ValueChangeData(4, 5, 0, 0, 1));
    EXPECT_EQ(Player()->Date(), coins);
    ASSERT_TRUE(ui->m_ValueDatas);
    EXPECT_EQ(ui->m_ValueDatas->size(), 1u);
}

TEST_F(DialogStepsTest, AChoiceOfTwoAfterOneOfFourShowsTwoButtonsHalfASecondApart) {
    Named();
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    ui->IsEditorMode = true;  // no confirmation
    ui->SetUISelect(4, 10, "first");
    Frames(61);
    ASSERT_EQ(ui->m_Buttons.size(), 4u);
    for (auto& b : ui->m_Buttons) EXPECT_TRUE(b->gameObject()->activeSelf());
    Click(ui->m_Buttons[3]->gameObject());
    EXPECT_FALSE(ui->m_SelectArea->activeSelf());

    ui->SetUISelect(2, 10, "second");
    EXPECT_EQ(ui->m_Buttons.size(), 4u) << "kept for later choices";
    auto shown = [ui] {
        int n = 0;
        for (auto& b : ui->m_Buttons) n += b->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    auto clickable = [ui] { return ui->m_Buttons[0]->GetComponent<engine::Graphic>()->raycastTarget(); };
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(clickable());
    Frames(16);  // 0.53 s
    EXPECT_EQ(shown(), 2);
    EXPECT_FALSE(clickable()) << "not before the last one's wait";
    Frames(30);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(clickable());
    EXPECT_EQ(ui->m_Buttons[1]->gameObject()->name(), "Toggle1");
}

TEST_F(DialogStepsTest, APortraitShowsTheLastAskedCharacterWithItsStateAndResetsWhenItGoes) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    ZyDialogSystemChar* slot = ui->m_CharMid.get();
    ASSERT_TRUE(slot);
    engine::Transform* holder = slot->m_CharRootTs->transform();
    // Two characters asked in one frame: only the second arrives, with its own state.
    slot->SetChar(1, 1);
    slot->SetChar(2, 5);
    ASSERT_TRUE(Until([slot] { return slot->m_Char != nullptr; }));
    Frames(5);
    EXPECT_EQ(slot->m_Char->name(), "2");
    EXPECT_EQ(holder->childCount(), 1) << "one portrait";
    EXPECT_EQ(slot->m_NowState, 5);
    EXPECT_FLOAT_EQ(holder->localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(holder->localPosition().y, -200.0f);
    // State 6 after 5: the close-up stays, fully opaque, with no tween.
    ASSERT_TRUE(Until([slot] { return !slot->m_CharShowUp->enabled(); }, 30));
    slot->m_Canvus->SetAlpha(0.4f);
    slot->SetChar(2, 6);
    EXPECT_FALSE(slot->m_CharShowUp->enabled());
    EXPECT_FLOAT_EQ(holder->localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(slot->m_Canvus->alpha(), 1.0f);
    // The same character and state: the parts are set again, no tween starts.
    engine::Animator* eyes = UIElement::Get<engine::Animator>(slot->m_Char.get(), "eyes");
    engine::Animator* mouth = UIElement::Get<engine::Animator>(slot->m_Char.get(), "mouth");
    GiveController(eyes, "eyesid");
    GiveController(mouth, "mouthid");
    slot->m_PerformanceData.m_charEyesAction = 3;
    slot->SetChar(2, 6);
    EXPECT_EQ(eyes->GetInteger("eyesid"), 3);
    for (engine::Tween* t : {slot->m_CharShowUp.get(), slot->m_CharDisappear.get(), slot->m_CharClose.get(), slot->m_Far.get()})
        EXPECT_FALSE(t->enabled());
    // A timed mouth: the end action 1.5 s later, unless the slot is switched off first.
    slot->m_PerformanceData.m_charMouthAction = 2;
    slot->m_PerformanceData.m_charMouthTime = 1.5f;
    slot->m_PerformanceData.m_Char1MouthEndAction = 7;
    slot->SetChar(2, 6);
    EXPECT_EQ(mouth->GetInteger("mouthid"), 2);
    Frames(40);
    EXPECT_EQ(mouth->GetInteger("mouthid"), 2);
    Frames(10);
    EXPECT_EQ(mouth->GetInteger("mouthid"), 7);
    slot->SetChar(2, 6);
    slot->SetEnabled(false);
    slot->SetEnabled(true);
    Frames(50);
    EXPECT_EQ(mouth->GetInteger("mouthid"), 2) << "the disabled slot's end was cancelled";
    // Without a time the mouth stays on its action.
    slot->m_PerformanceData.m_charMouthTime = 0;
    slot->m_PerformanceData.m_charMouthAction = 4;
    slot->SetChar(2, 6);
    Frames(60);
    EXPECT_EQ(mouth->GetInteger("mouthid"), 4);

    // Another character: the portrait goes at once and the pose resets before it arrives;
    // one without a template leaves the slot empty.
    slot->SetChar(99, 1);
    EXPECT_FALSE(slot->m_Char);
    EXPECT_FLOAT_EQ(holder->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(holder->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(slot->m_Canvus->alpha(), 1.0f);
    Frames(20);
    EXPECT_FALSE(slot->m_Char);
    EXPECT_EQ(slot->m_CharID, 99);
    // Id 0 after it asks for nothing new.
    slot->SetChar(3, 2);
    ASSERT_TRUE(Until([slot] { return slot->m_Char != nullptr; }));
    EXPECT_EQ(slot->m_Char->name(), "3");
    EXPECT_TRUE(slot->m_CharDisappear->enabled());
}

TEST_F(DialogStepsTest, NamingPassesANamedPlayerAndChecksWhatIsTypedBeforeItSends) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    // A player with both names: the step passes, the window never shows; with no
    // condition listening the step is raised again.
    Named();
    ui->state->onReceiveEvent.Clear();
    ui->GetName();
    EXPECT_FALSE(ui->m_GetNameWindow->activeSelf());
    EXPECT_TRUE(ui->IsInvoking("ServerGetName")) << "raised again until the script listens";
    EXPECT_EQ(TakeCalls(), S{});
    ui->CancelInvoke("ServerGetName");

    Player()->SetSurName("");
    Player()->SetGivenName("");
    ui->GetName();
    ASSERT_TRUE(ui->m_GetNameWindow->activeSelf());
    EXPECT_TRUE(ui->m_IsAutoHide);
    EXPECT_FALSE(ui->m_AutoBtnPlay->gameObject()->activeSelf());
    // An empty field: toast 321.
    ui->m_SurNameInputField->SetText("蘇");
    Click(ui->m_GetNameOkBtn->gameObject());
    ASSERT_TRUE(Until([] { return !Toasts().empty(); }));
    EXPECT_EQ(Toasts(), S{Util::GetTextIndex(ETextIndex::eTI_321_NameInput)});
    // A banned word in either field: box 330.
    for (const auto& [sur, given] : {std::pair<const char*, const char*>{"笨蛋", "曉晴"}, {"蘇", "小笨蛋"}}) {
        SCOPED_TRACE(std::string(sur) + given);
        ui->m_SurNameInputField->SetText(sur);
        ui->m_GivenNameInputField->SetText(given);
        Click(ui->m_GetNameOkBtn->gameObject());
        ASSERT_TRUE(Until([] { return Box() && Box()->IsOpenTweenerEnd(); }));
        EXPECT_EQ(Box()->m_TxtContentMid->text(), Util::GetTextIndex(ETextIndex::eTI_330_ContainLimitText));
        EXPECT_EQ(Box()->m_TxtTitle->text(), Util::GetTextIndex(ETextIndex::eTI_10201_System));
        Click(Box()->m_BtnAdmit->gameObject());
        ASSERT_TRUE(Until([] { return !Box(); }));
    }
    EXPECT_EQ(TakeCalls(), S{});
    EXPECT_TRUE(Player()->SurName().empty()) << "nothing stored";
    // Confirmed twice before the server answers: two requests, the window stays.
    ui->m_SurNameInputField->SetText("蘇");
    ui->m_GivenNameInputField->SetText("曉晴");
    Click(ui->m_GetNameOkBtn->gameObject());
    Click(ui->m_GetNameOkBtn->gameObject());
    EXPECT_EQ(TakeCalls(), (S{"UICreateCharacter(蘇,曉晴)", "UICreateCharacter(蘇,曉晴)"}));
    EXPECT_TRUE(ui->m_GetNameWindow->activeSelf());
    EXPECT_EQ(Player()->Name(), "蘇曉晴");
    // In development mode the confirm closes the window with no check and no request.
    ui->m_SurNameInputField->SetText("");
    ui->IsEditorMode = true;
    Click(ui->m_GetNameOkBtn->gameObject());
    EXPECT_FALSE(ui->m_GetNameWindow->activeSelf());
    EXPECT_EQ(TakeCalls(), S{});
    ui->CancelInvoke("ServerGetName");
}

// Two line-end conditions on one transition: the first to hear the tap takes the
// scene's line-end flag, so the second waits for the next line's tap.
TEST_F(DialogStepsTest, TwoLineEndConditionsOnOneStateShareOneTap) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    auto script = StateMachine::ReadStateMachine("two_next.asset", R"({"states": [
        {"class": "AnyState", "name": "Any State", "id": "any"},
        {"name": "A", "id": "A", "isDefaultState": true, "transitions": [{"toState": "B", "conditions": [
            {"class": "DialogSystemCheckNext"}, {"class": "DialogSystemCheckNext"}]}]},
        {"name": "B", "id": "B"}]})");
    ASSERT_TRUE(script);
    sm::StateMachineBehaviour* runner = ui->state.get();
    ASSERT_TRUE(runner);
    runner->ChangeStageMachine(script);
    runner->SetDefaultState();
    runner->EnableStateMachine();
    Frames(2);
    auto current = [runner] { return runner->currentState ? runner->currentState->id : std::string(); };
    ASSERT_EQ(current(), "A");
    ui->m_DialogEnd = true;  // as the scene sets it before it raises the tap
    EXPECT_TRUE(runner->SendEvent("DialogSystemCheckNext", {}));
    EXPECT_FALSE(ui->m_DialogEnd) << "taken by the first";
    Frames(2);
    EXPECT_EQ(current(), "A") << "the second did not latch";
    ui->m_DialogEnd = true;
    runner->SendEvent("DialogSystemCheckNext", {});
    Frames(1);
    EXPECT_EQ(current(), "B");
}

class DialogTutorialTest : public DialogStepsTest {
protected:
    void SetUp() override {
        DialogStepsTest::SetUp();
        engine::Screen::SetResolution(1080, 2400);
    }
};

TEST_F(DialogTutorialTest, TheHintSitsAtItsTargetOffsetByAScreenFractionWithTheHeightCappedAtTwoWidths) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    EXPECT_FLOAT_EQ(ui->m_ScreenWidth, 1080.0f);
    EXPECT_FLOAT_EQ(ui->m_ScreenHeight, 2160.0f);
    engine::GameObject* target = UIElement::Find(ui->gameObject(), "menu/btn_menu");
    ASSERT_TRUE(target);
    ui->InitSetHintText(true, "menu/btn_menu", 0.1f, -0.05f, 0, 9514, "");
    const engine::Vector3 at = ui->m_NoviceText->transform()->position();
    const engine::Vector3 want = target->transform()->position() + engine::Vector3{108, -108, 0};
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);
    EXPECT_TRUE(ui->m_NoviceText->activeSelf());
    EXPECT_EQ(ui->m_NoviceTextContent->text(), Util::GetTextIndex(ETextIndex::eTI_9514_OpenAfterSignin));
    EXPECT_EQ(ui->m_NoviceTextContent->color(), engine::Color::white()) << "style 0";
    EXPECT_FALSE(ui->m_HintImg->gameObject()->activeSelf()) << "no picture named";
    EXPECT_TRUE(ui->m_IsAutoHide);
    // A target that is not there: logged, the bubble stays; style 1 writes black.
    ui->InitSetHintText(true, "menu/nothing", 0.3f, 0.3f, 1, 9514, "icon_char1");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Component:menu/nothing not found!"));
    EXPECT_NEAR(ui->m_NoviceText->transform()->position().x, want.x, 1e-3);
    EXPECT_EQ(ui->m_NoviceTextContent->color(), engine::Color::black());
    EXPECT_TRUE(ui->m_HintImg->gameObject()->activeSelf());
    ui->InitSetHintText(false, "", 0, 0, 0, 0, "");
    EXPECT_FALSE(ui->m_NoviceText->activeSelf());
}

TEST_F(DialogTutorialTest, EffectsShareTheirNamedContainerAndARaisedControlsTapLowersEveryRaisedOne) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    Listen(ui);
    // Off for a name never shown: nothing.
    ui->ShowEffect(false, 1, true, "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(ui->m_ShowObj.empty());
    // Twice on with the built-in effect: one container, two copies, over the mask.
    for (int i = 0; i < 2; ++i) ui->ShowEffect(true, 1, true, "", "", "menu/btn_menu", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(ui->m_ShowObj.size(), 1u);
    engine::GameObject* box = ui->m_ShowObj[0].get();
    EXPECT_EQ(box->name(), "default_effect");
    EXPECT_EQ(box->transform()->childCount(), 2);
    EXPECT_EQ(box->GetComponent<engine::Canvas>()->sortingOrder(), 161);
    ui->ShowEffect(false, 1, true, "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(box->activeSelf()) << "off only hides it";

    // Two raised controls; a tap on one lowers both and names the tapped one.
    ui->SetMask(true, engine::Color(0, 0, 0, 0.5f));
    ui->SetTargetComponent("menu/btn_menu", true, 1);
    ui->SetTargetComponent("menu/btn_auto_play", true, 0);
    engine::GameObject* first = UIElement::Find(ui->gameObject(), "menu/btn_menu");
    engine::GameObject* second = UIElement::Find(ui->gameObject(), "menu/btn_auto_play");
    EXPECT_EQ(first->GetComponent<engine::Canvas>()->sortingOrder(), 161);
    EXPECT_EQ(second->GetComponent<engine::Canvas>()->sortingOrder(), 160);
    EXPECT_TRUE(second->GetComponent<engine::GraphicRaycaster>());
    Click(first);
    EXPECT_EQ(m_Events, (S{"NoviceSystemCheckTarget:menu/btn_menu", "NoviceSystemCheckNext:"}));
    for (engine::GameObject* go : {first, second}) {
        EXPECT_FALSE(go->GetComponent<engine::GraphicRaycaster>()) << go->name();
        EXPECT_FALSE(go->GetComponent<engine::Canvas>()->overrideSorting()) << go->name();
    }
    EXPECT_FALSE(ui->m_IsAutoHide);

    // The end without a lock entry for its tutorial still clears everything and reports it.
    ui->m_NoviceID = 987;
    ui->AllEnd();
    Frames(1);
    EXPECT_TRUE(ui->m_ShowObj.empty());
    EXPECT_TRUE(ui->m_ControlTatget.empty());
    EXPECT_FALSE(first->GetComponent<engine::Canvas>());
    EXPECT_FALSE(ui->m_NoviceMask->gameObject()->activeSelf());
    EXPECT_FALSE(ui->m_NoviceText->activeSelf());
    EXPECT_EQ(TakeCalls(), S{"UIExecuteNoviceTeach(987)"});
}

// The tutorial's mask and hint actions act on the dialogue scene while it shows, and
// leave the overlay as it is; once the scene is leaving they act on the overlay.
TEST_F(DialogTutorialTest, TutorialStepsGoToTheSceneWhileItShowsAndToTheOverlayOnceItLeaves) {
    DialogSystemUI* ui = Open();
    ASSERT_TRUE(ui);
    RegisterNoviceTypes();
    auto tpl = IResources::Load<engine::Template>("NoviceTeachingManager");
    ASSERT_TRUE(tpl);
    engine::Ref<NoviceTeachingUI> overlay(tpl->Instantiate(nullptr, "NoviceTeachingMgr")->GetComponent<NoviceTeachingUI>());
    ASSERT_TRUE(overlay);
    Frames(1);
    ASSERT_TRUE(overlay);
    auto mask = std::make_shared<sm::Action::NoviceMask>();
    mask->MaskIsOn = std::make_shared<sm::BoolParameter>();
    mask->MaskIsOn->value = true;
    auto hint = std::make_shared<sm::Action::NoviceHintText>();
    hint->IsOn = std::make_shared<sm::BoolParameter>();
    hint->IsOn->value = true;
    hint->UIName = std::make_shared<sm::StringParameter>();
    hint->UIName->value = "dialogsystem";
    hint->RefferenceName = std::make_shared<sm::StringParameter>();
    hint->RefferenceName->value = "menu/btn_menu";
    hint->ContentID = std::make_shared<sm::IntParameter>();
    hint->ContentID->value = 9514;
    for (const bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "leaving" : "showing");
        ui->SetMask(false, engine::Color::black());
        ui->InitSetHintText(false, "", 0, 0, 0, 0, "");
        overlay->SetMask(false, engine::Color::black());
        overlay->m_HintTxtObj->SetActive(false);
        ui->m_Leave = leaving;
        mask->OnEnter();
        hint->OnEnter();
        Frames(3);
        EXPECT_TRUE(mask->IsFinished());
        EXPECT_EQ(ui->m_NoviceMask->gameObject()->activeSelf(), !leaving);
        EXPECT_EQ(ui->m_NoviceText->activeSelf(), !leaving);
        EXPECT_EQ(overlay->m_Mask->gameObject()->activeSelf(), leaving);
        EXPECT_EQ(overlay->m_HintTxtObj->activeSelf(), leaving);
        ASSERT_TRUE(overlay);
    }
    ui->m_Leave = false;
    engine::DestroyImmediate(overlay->gameObject());
}

}  // namespace
