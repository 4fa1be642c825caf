// The waiting spinners' flags, the wait overlay's timing and backdrop, the hint
// dialog, and the global game state.
#include "tests/client/ui/framework/FrameworkTest.h"

#include "client/boot/LoadingUI.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/WaitScreen.h"
#include "client/ui/framework/WindowRoll.h"
#include "client/net/SetupText.h"
#include "engine/core/Time.h"
#include "engine/render/TextMetrics.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace fwtest;
using EUI = UIName::EUI;

namespace {

// LoadingUI::ms_IsShow is static, so its value outlives a test, and two tests here set it to true.
// The fixture clears it after each test, or the loading spinner's page would start hidden in the
// next one.
class OverlayTest : public FrameworkTest {
protected:
    // gtest calls TearDown even when an ASSERT ended the test body early, so the reset belongs
    // here and not at the end of the tests.
    void TearDown() override {
        LoadingUI::ms_IsShow = false;
        FrameworkTest::TearDown();
    }
    // Gives null when there is no window. The tests call a method on the result, so a spinner has
    // to be up first.
    static engine::GameObject* Page(WindowRoll* w) { return w ? w->m_PageRoll.get() : nullptr; }
};

TEST_F(OverlayTest, TheSpinnersAreOneFlagEachNotACount) {
    LoadingRoll::ShowWaitLoading(true);
    WindowRoll* roll = LoadingRoll::Window();
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->gameObject()->name(), "window_roll");
    EXPECT_TRUE(Page(roll)->activeSelf());
    EXPECT_EQ(LoadingRoll::_LoadPage(), roll->gameObject());
    LoadingRoll::ShowWaitLoading(true);
    EXPECT_EQ(LoadingRoll::Window(), roll) << "one object";
    LoadingRoll::ShowWaitLoading(false);  // one close hides it whatever came before
    EXPECT_FALSE(LoadingRoll::IsShow());
    EXPECT_FALSE(LoadingRoll::Window());
    EXPECT_FALSE(engine::GameObject::Find("window_roll"));
    // Two screen loads that overlap: the first to end hides the spinner.
    Push(EUI::ui_menu);
    UIManager::LoadUI<ProbeScreen>(EUI::ui_card, true);
    UIManager::LoadUI<ProbeScreen>(EUI::ui_map, true);
    EXPECT_TRUE(LoadingRoll::IsShow());
    // Either load may finish first, and both may land in the same frame. That is why the next
    // check is made under a condition: it has a meaning while exactly one of the two is stacked.
    ASSERT_TRUE(Until([] { return UIManager::IsExistUI(EUI::ui_card) || UIManager::IsExistUI(EUI::ui_map); }));
    if (!(UIManager::IsExistUI(EUI::ui_card) && UIManager::IsExistUI(EUI::ui_map))) {
        EXPECT_FALSE(LoadingRoll::IsShow()) << "the first load's end hides it while the second still loads";
    }
    ASSERT_TRUE(Until([] { return UIManager::IsExistUI(EUI::ui_card) && UIManager::IsExistUI(EUI::ui_map); }));
    EXPECT_FALSE(LoadingRoll::IsShow());
}

// The page's visibility is settled when the spinner's window is made. Clearing ms_IsShow and
// showing again leaves the old page hidden; the window has to go through TempClose before a new
// show can bring up a visible page.
TEST_F(OverlayTest, TheLoadingSpinnerKeepsItsPageHiddenUnderTheLoadingScreen) {
    LoadingUI::ms_IsShow = true;  // the loading page is up
    LoadingRoll::ShowWaitLoading(true);
    EXPECT_FALSE(Page(LoadingRoll::Window())->activeSelf());
    LoadingUI::ms_IsShow = false;
    LoadingRoll::ShowWaitLoading(true);
    EXPECT_FALSE(Page(LoadingRoll::Window())->activeSelf()) << "not by itself";
    LoadingRoll::TempClose(true);
    EXPECT_FALSE(LoadingRoll::Window());
    LoadingRoll::TempClose(false);
    EXPECT_FALSE(LoadingRoll::Window()) << "a close with true cleared the flag";
    LoadingRoll::ShowWaitLoading(true);
    // The window made one line above is taken down again, so the visible page checked below
    // belongs to a show that follows a TempClose.
    LoadingRoll::TempClose(true);
    LoadingRoll::ShowWaitLoading(true);
    EXPECT_TRUE(Page(LoadingRoll::Window())->activeSelf());
    // The connecting spinner's page always shows; its object has its own name.
    LoadingUI::ms_IsShow = true;
    ConnectingRoll::ShowWaitLoading(true);
    ASSERT_TRUE(ConnectingRoll::Window());
    EXPECT_EQ(ConnectingRoll::Window()->gameObject()->name(), "connecting_roll");
    EXPECT_TRUE(Page(ConnectingRoll::Window())->activeSelf());
    // The two spinners have a window and a flag each, so closing the connecting one below leaves
    // the loading one up.
    EXPECT_NE(ConnectingRoll::Window(), LoadingRoll::Window());
    ConnectingRoll::CloseWaitLoading();
    EXPECT_FALSE(ConnectingRoll::IsShow());
    EXPECT_TRUE(LoadingRoll::IsShow());
}

TEST_F(OverlayTest, TimedSpinnersCloseThemselvesAndSurviveSceneLoads) {
    // The argument's type picks the form: true shows the spinner until it is closed, while a float
    // gives the seconds after which it closes itself.
    LoadingRoll::ShowWaitLoading(0.5f);
    WindowRoll* roll = LoadingRoll::Window();
    ASSERT_TRUE(roll);
    // The two-number form while shown changes nothing, not even the close delay.
    LoadingRoll::ShowWaitLoading(0.0f, 10.0f);
    // The scene builds nothing, so the same window pointer after the load shows that the spinner
    // was carried over and not made again.
    engine::SceneManager::RegisterScene("BlankScene", [] {});
    engine::SceneManager::LoadScene("BlankScene");
    Frames(2);
    EXPECT_EQ(LoadingRoll::Window(), roll);
    // The spinner outlived the first 2 frames, so a frame is shorter than 0.25 s and all 17 take
    // less than 4.25 s. Had the 10 s above been taken as the new close delay, it would still be
    // up.
    Frames(15);
    EXPECT_FALSE(LoadingRoll::IsShow());
    EXPECT_FALSE(LoadingRoll::Window());
    // The window's delayed show: the loading spinner with the window's close delay.
    ConnectingRoll::ShowWaitLoading(true);
    ConnectingRoll::Window()->ShowWaitLoading(0.2f, 0.3f);
    // The delayed show falls due after 0.2 s, within these 7 frames, and the close 0.3 s later,
    // within the 10 frames that follow. The connecting spinner the call was made on is not
    // touched.
    Frames(7);
    EXPECT_TRUE(LoadingRoll::IsShow());
    Frames(10);
    EXPECT_FALSE(LoadingRoll::IsShow());
    EXPECT_TRUE(ConnectingRoll::IsShow());
}

TEST_F(OverlayTest, TheSpinnerCountsASceneLoadUpAndLetsItActivateAtTheEnd) {
    LoadingRoll::ShowWaitLoading(true);
    WindowRoll* roll = LoadingRoll::Window();
    float progress = 0.05f;
    // The lambda captures progress by reference, so the running routine sees the later change to
    // 0.95. With 0.05 the display counts to 0.05 * 100 = 5 and waits there.
    m_Host->StartRoutine(roll->Loading([&] { return progress; }));
    Frames(10);
    EXPECT_EQ(roll->DisplayPercent(), 5);
    progress = 0.95f;
    // The window is destroyed when the count ends, which a raw pointer could not tell. The Ref
    // turns false then. Progress stops at 0.95 here, so the end does not need a full 1.
    engine::Ref<WindowRoll> alive(roll);
    Frames(120);
    EXPECT_FALSE(alive);
}

TEST_F(OverlayTest, TheWaitOverlayTimesOutOnceAndAnEventWaitEndsOnItsCondition) {
    WaitScreen* wait = WaitScreen::instance();
    ASSERT_TRUE(wait);
    EXPECT_FALSE(wait->gameObject()->activeSelf());
    // Stacked screens are numbered from 1 upwards, so 25 keeps the overlay in front while the
    // stack's orders stay below it.
    EXPECT_EQ(wait->m_LoadingScreen->sortingOrder(), 25);
    int timeouts = 0;
    wait->StartWait(false, 15.0f, [&] {
        ++timeouts;
        return true;
    });
    EXPECT_TRUE(wait->gameObject()->activeSelf());
    EXPECT_FALSE(wait->m_RawImage->enabled()) << "no backdrop: presses reach the screens";
    const engine::Quaternion before = wait->m_WaitCursorTs->localRotation();
    Frames(450, 1.0f / 30);  // exactly 15 s of frames: not yet
    EXPECT_EQ(wait->WaitingType(), WaitScreen::EWaitingType::eWT_Timer);
    EXPECT_NE(wait->m_WaitCursorTs->localRotation(), before);
    // 450 frames of 1/30 s add up to the limit of 15 s without passing it. One more frame goes
    // past it, and in that frame the function runs, the type returns to eWT_None and the object is
    // switched off.
    Frames(1);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(wait->WaitingType(), WaitScreen::EWaitingType::eWT_None);
    EXPECT_FALSE(wait->gameObject()->activeSelf());
    // More frames after the end show that the function is not called again.
    Frames(5);
    EXPECT_EQ(timeouts, 1);
    // Stopped early: the function never runs.
    wait->StartWait(true, 1.0f, [&] { return ++timeouts > 0; });
    EXPECT_TRUE(wait->m_RawImage->enabled());
    wait->StopWait();
    // These frames run past the 1 s limit, so a timer that StopWait had left running would raise
    // the count to 2.
    Frames(40);
    EXPECT_EQ(timeouts, 1);
    // An event wait: no time limit, the cursor stands still, ends on its condition.
    bool done = false;
    // Passing a function in place of a number picks the event wait. The condition is polled: once
    // done turns true, a single frame ends the wait.
    wait->StartWait(true, [&] { return done; });
    const engine::Quaternion still = wait->m_WaitCursorTs->localRotation();
    Frames(60);
    EXPECT_EQ(wait->WaitingType(), WaitScreen::EWaitingType::eWT_Event);
    EXPECT_EQ(wait->m_WaitCursorTs->localRotation(), still);
    done = true;
    Frames(1);
    EXPECT_EQ(wait->WaitingType(), WaitScreen::EWaitingType::eWT_None);
}

TEST_F(OverlayTest, TheWaitOverlaysBackdropCatchesPressesAboveTheScreens) {
    ProbeScreen* home = Push(EUI::ui_menu);
    (void)home;
    WaitScreen* wait = WaitScreen::instance();
    std::vector<engine::RaycastResult> hits;
    wait->StartWait(true, 5.0f);
    Frames(1);
    // The point is the middle of a 1080 by 1920 display. The first hit is the topmost, so the
    // backdrop has to come before whatever ui_menu offers at that place.
    engine::UISystem::Get().Raycast({540, 960}, hits, true);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.get(), wait->gameObject());
    // A second StartWait replaces the running wait without a StopWait between them, and its first
    // argument switches the backdrop off.
    wait->StartWait(false, 5.0f);
    Frames(1);
    // The vector is used again, so the hits of the first cast, which hold the overlay, are dropped
    // before the second.
    hits.clear();
    engine::UISystem::Get().Raycast({540, 960}, hits, true);
    for (auto& h : hits) EXPECT_NE(h.gameObject.get(), wait->gameObject());
    wait->StopWait();
}

TEST_F(OverlayTest, TheHintDialogWorksBeforeAnyScreenAndHidesOnClose) {
    EXPECT_FALSE(HintUI::IsVisible());
    HintUI::Show("Error Message", "no network");
    HintUI* dialog = HintUI::Main();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(HintUI::IsVisible());
    EXPECT_EQ(dialog->m_TxtTitle->text(), "Error Message");
    EXPECT_EQ(dialog->m_TxtContent->text(), "no network");
    // A press on the button hides it after the close animation; the dialog stays for the next Show.
    Frames(10);
    Click(dialog->m_BtnAdmit->gameObject());
    // The press starts the close animation, during which the dialog still counts as visible; it is
    // hidden within the next 10 frames.
    EXPECT_TRUE(HintUI::IsVisible());
    Frames(10);
    EXPECT_FALSE(HintUI::IsVisible());
    // This form takes text indices in place of strings and looks the texts up. The dialog object
    // is the one from the first Show, with its texts replaced.
    HintUI::Show(ETextIndex::eTI_10201_System, ETextIndex::eTI_12002_ExecuteNovice);
    EXPECT_EQ(HintUI::Main(), dialog);
    EXPECT_EQ(dialog->m_TxtTitle->text(), "系統訊息");
    // With time stopped it hides at once.
    engine::Time::SetTimeScale(0);
    // An animation driven by scaled time would never end at scale 0, so the close cannot wait for
    // it.
    dialog->CloseWindow();
    EXPECT_FALSE(HintUI::IsVisible());
    // The scale is global. The check before it is an EXPECT, which does not leave the test, so
    // this line is reached even when that check fails.
    engine::Time::SetTimeScale(1);
    // The error channel ends the wait overlay and logs the text.
    WaitScreen::instance()->StartWait(true, 100.0f);
    // The wait was given 100 s and no frame has run since, so it can only have been ended by this
    // call.
    HintUI::ShowWithErrorLog("Network Error", "lost the server");
    EXPECT_FALSE(WaitScreen::instance()->gameObject()->activeSelf());
    EXPECT_TRUE(HintUI::IsVisible());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "lost the server"));
}

// The set-up failures carry an address and a status line: the dialog shows them whole
// (its text shrinks to fit), down to the status, for an address as long as a real one.
TEST_F(OverlayTest, TheHintDialogShowsASetUpFailureWholeWithItsStatusLine) {
    const std::string address = "https://patch-zy1.example-cdn.com.tw/patch/zy1_tw_android_2/Android/setup.txt";
    // The newlines split the message into lines of their own, with the status last. If the box
    // were too small, the status would be the first text lost.
    HintUI::Show("Error Message", std::string(SetupText::NetworkErrorMessage) + "\nParse " + address +
                                      " Error!\nHTTP/1.1 503 Service Unavailable");
    HintUI* dialog = HintUI::Main();
    ASSERT_TRUE(dialog);
    Frames(10);
    engine::UIText* content = dialog->m_TxtContent.get();
    const engine::Rect box = content->rectTransform()->rect();
    engine::TextLayout lay;
    // The layout is computed again from the component's own settings and the size of its box, so
    // it fits or cuts the text as the dialog does.
    engine::TextMetrics::Lay(content->text(), content->GetGenerationSettings({box.width, box.height}), lay);
    EXPECT_FALSE(lay.cut) << "the box drops lines";
    ASSERT_FALSE(lay.lines.empty());
    const engine::TextLine& last = lay.lines.back();
    std::string tail;
    // The layout keeps code points, and a line covers the glyphs from "from" up to, but not
    // including, "to". The whole status has to come back: had it wrapped, the last line would hold
    // just its end.
    for (size_t i = last.from; i < last.to; ++i) engine::Text::AppendUtf8(tail, lay.glyphs[i].cp);
    EXPECT_EQ(tail, "HTTP/1.1 503 Service Unavailable");
}

TEST_F(OverlayTest, TheGlobalGameStateStartsAtNoneAndIsTheWindowsAndTheQueues) {
    EXPECT_EQ(GlobalGameState::Instance(), m_GameState);
    EXPECT_EQ(m_GameState->GetState(), EGameState::eGS_none);
    m_GameState->SetState(EGameState::eGS_WindowMap_StageEntering);
    EXPECT_EQ(GlobalGameState::Instance()->GetState(), EGameState::eGS_WindowMap_StageEntering);
    // MessageCenter holds the state as an IGameState, so the fixture's pointer is cast to that
    // interface before the two are compared.
    EXPECT_EQ(MessageCenter::Instance()->GameState, static_cast<IGameState*>(m_GameState));
}

}  // namespace
