// Pop-up windows (opening, closing, the outside area, pruning) and the refresh
// broadcast's reach; the back key and its gates; the button cool-down.
#include "tests/client/ui/framework/FrameworkTest.h"

#include "client/ui/framework/WindowCheck.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace fwtest;
using EUI = UIName::EUI;

namespace {

// Tests drive the static UIManager with probe screens and windows whose callbacks are logged in
// the list behind Calls() and CallsOf(). A test clears that log just before the step it checks and
// then compares whole sequences, so order, repeats and missing calls all count. Windows arrive and
// animate as frames run, which Frames() and Until() provide. The back key and button gates read
// real time instead, moved on by Later() or AdvanceRealTime().
class WindowAndBroadcastTest : public FrameworkTest {
protected:
    // The time of the last back key is static and outlives a test, so it is reset after the base
    // set-up. At 0, the first key of a test is measured from start-up.
    void SetUp() override {
        FrameworkTest::SetUp();
        UIManager::ms_BackKeyTime = 0;
    }
    // Past the back key's half second.
    void Later() { engine::Runtime::Current().AdvanceRealTime(0.6); }
};

TEST_F(WindowAndBroadcastTest, AWindowOpensClosesThroughItsAnimationsAndBroadcastsItsEnd) {
    ProbeScreen* home = Push(EUI::ui_menu);
    Calls().clear();
    bool given = false;
    // True means only that the request was taken. The window itself comes through the callback,
    // which is why the test then waits on the flag.
    ASSERT_TRUE(UIManager::LoadWindowUI<ProbeWindow>(EUI::window_achievement, [&](ProbeWindow* w) {
        // Placed, its animation started, before its opener fills it.
        given = true;
        EXPECT_EQ(UIManager::LastWindowUI(), w);
        EXPECT_TRUE(w->m_OpenTweener->enabled());
        EXPECT_EQ(w->IALoader, ResourceLoader::Adapter());
        EXPECT_EQ(w->GameState, static_cast<IGameState*>(m_GameState));
        w->Init();
    }));
    EXPECT_FALSE(UIManager::LoadWindowUI<ProbeWindow>(EUI::window_achievement, nullptr));
    ASSERT_TRUE(Until([&] { return given; }));
    auto* w = dynamic_cast<ProbeWindow*>(UIManager::GetWindowUI(EUI::window_achievement));
    ASSERT_TRUE(w);
    // The opener's own call produced Init here; GetChilds had already run before the callback.
    EXPECT_EQ(CallsOf("window_achievement"), (std::vector<std::string>{"GetChilds", "Init"}));
    EXPECT_FALSE(UIManager::LoadWindowUI<ProbeWindow>(EUI::window_achievement, [](ProbeWindow*) {}));  // one per name
    EXPECT_FALSE(w->IsOpened());
    EXPECT_FALSE(w->IsOpenTweenerEnd());
    w->CloseBtnClick();  // still opening: nothing
    EXPECT_FALSE(w->IsClosing());
    // Ten frames outlast the opening animation; only then does a click on close take effect.
    Frames(10);
    EXPECT_TRUE(w->IsOpened());
    w->CloseBtnClick();
    EXPECT_TRUE(w->IsClosing());
    EXPECT_TRUE(w->m_CloseTweener->enabled());
    w->CloseBtnClick();  // already closing
    // The weak reference turns false once the window is destroyed, where the raw pointer would
    // dangle.
    engine::Ref<WindowUI> alive(w);
    Calls().clear();
    Frames(10);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(UIManager::IsExistAnyWindowUI());
    // The window's own end comes first, then the refresh with code 1 to the screen below.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"window_achievement.OnDestroyWindowUI", "ui_menu.Refresh:1"}));
    (void)home;
}

TEST_F(WindowAndBroadcastTest, WithoutAnimationsAWindowIsOpenAtOnceAndGoesAtTheFirstClose) {
    Push(EUI::ui_menu);
    // window_sample has no class, no animations and no outside area: given the class, it gets one.
    ProbeWindow* w = nullptr;
    ASSERT_TRUE(UIManager::LoadWindowUI<ProbeWindow>("window_sample", [&](ProbeWindow* made) { w = made; }));
    ASSERT_TRUE(Until([&] { return w != nullptr; }));
    EXPECT_TRUE(w->IsOpened());
    EXPECT_TRUE(w->IsOpenTweenerEnd());
    engine::Ref<WindowUI> alive(w);
    // No frame runs between the click and the checks: without a close animation the window is
    // destroyed inside the call.
    w->CloseBtnClick();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(UIManager::IsExistWindowUI("window_sample"));
}

TEST_F(WindowAndBroadcastTest, APressOutsideClosesAndAClosedWindowCanBeSilent) {
    Push(EUI::ui_menu);
    ProbeWindow* w = Open(EUI::window_achievement);
    Frames(10);
    // This silences only the code 1 refresh to others; the window's own OnDestroyWindowUI is still
    // called.
    w->SetDestroyPopUpNotify(false);
    Calls().clear();
    engine::Input::QueuePress({20, 20});  // the outside area covers the screen
    // Press and release go into separate frames so that the press is handled before the release.
    // The twelve frames after them also cover the close animation.
    Frames(1);
    engine::Input::QueueRelease({20, 20});
    Frames(12);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_achievement));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"window_achievement.OnDestroyWindowUI"}));  // no code 1
}

TEST_F(WindowAndBroadcastTest, AWindowWithoutItsComponentIsRefusedByItsClass) {
    Push(EUI::ui_menu);
    // The request is accepted, since the lacking component shows only when the template arrives.
    // The failure is then an error in the log, and the callback must not run.
    EXPECT_TRUE(UIManager::LoadWindowUI<WindowUI>("window_sample", [](WindowUI*) { ADD_FAILURE(); }));
    ASSERT_TRUE(Until([&] { return m_Log->Contains(engine::LogType::Error, "Get UI Component error:WindowUI"); }));
    EXPECT_FALSE(UIManager::IsExistWindowUI("window_sample"));
    EXPECT_FALSE(engine::GameObject::Find("window_sample"));
    EXPECT_FALSE(LoadingRoll::IsShow());
    // A flag left set here would keep the back key ignored, as the back key test shows.
    EXPECT_FALSE(manager->IsLoading);
    // A missing window template frees the spinner too.
    EXPECT_TRUE(UIManager::LoadWindowUI<ProbeWindow>("window_nothing", [](ProbeWindow*) { ADD_FAILURE(); }));
    ASSERT_TRUE(Until([&] { return m_Log->Contains(engine::LogType::Error, "LoadWindowUI window_nothing: its template did not arrive"); }));
    EXPECT_FALSE(LoadingRoll::IsShow());
    EXPECT_FALSE(manager->IsLoading);
}

TEST_F(WindowAndBroadcastTest, ASceneLoadDestroysWindowsAndTheSearchPrunesThem) {
    Push(EUI::ui_menu);
    Open(EUI::window_achievement);
    Open(EUI::window_phone);
    ProbeWindow* kept = Open(EUI::window_line);
    // Of the three windows only this one outlives the scene load. The engine destroys the other
    // two without going through the manager, so their entries stay in its list.
    engine::DontDestroyOnLoad(kept->gameObject());
    engine::SceneManager::RegisterScene("BlankScene", [] {});
    engine::SceneManager::LoadScene("BlankScene");
    Frames(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu)) << "screens survive under the manager";
    // Read before the lookups below, because they prune: three entries with two dead become one.
    EXPECT_EQ(manager->GetWindowUICount(), 3) << "destroyed entries stay until a search";
    EXPECT_EQ(UIManager::LastWindowUI(), kept);
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_line), kept);
    EXPECT_EQ(manager->GetWindowUICount(), 1);
    // The result tells whether there was a window to destroy: true for window_line, false on the
    // second call.
    EXPECT_TRUE(UIManager::OnAllDestroyWindow());
    Frames(1);
    EXPECT_FALSE(UIManager::OnAllDestroyWindow());
    EXPECT_FALSE(UIManager::LastWindowUI());
}

TEST_F(WindowAndBroadcastTest, ABroadcastReachesTheTopEveryWindowAndTheHomeScreenOnce) {
    Push(EUI::ui_menu);
    Push(EUI::ui_map);
    Push(EUI::ui_card);
    Open(EUI::window_achievement);
    Open(EUI::window_phone);
    Calls().clear();
    // The top screen comes first, then the windows in opening order, then the home screen. ui_map,
    // between top and home, hears nothing.
    UIManager::OnRefresh(ERefresh::eER_UpdateNewCard, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ui_card.Refresh:5", "window_achievement.Refresh:5",
                                                 "window_phone.Refresh:5", "ui_menu.Refresh:5"}));
    Calls().clear();
    // For this code the screens also get UpdateLock, right after their Refresh; windows get
    // Refresh alone.
    UIManager::OnRefresh(ERefresh::eER_UpdateLock, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ui_card.Refresh:127", "ui_card.UpdateLock", "window_achievement.Refresh:127",
                                                 "window_phone.Refresh:127", "ui_menu.Refresh:127", "ui_menu.UpdateLock"}));
    // With the home screen on top it hears it once.
    UIManager::BackToUI(EUI::ui_menu);
    Calls().clear();
    UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
    EXPECT_EQ(CallsOf("ui_menu"), (std::vector<std::string>{"Refresh:22"}));
}

TEST_F(WindowAndBroadcastTest, WindowsThatCloseOrOpenOthersDuringABroadcastAreNeitherSkippedNorRepeated) {
    Push(EUI::ui_menu);
    // A bare window of no class of its own: the probe class is given to it.
    ASSERT_TRUE(UIManager::LoadWindowUI<ProbeWindow>("window_sample", [](ProbeWindow* w) { w->Init(); }));
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI("window_sample"); }));
    ProbeWindow* a = dynamic_cast<ProbeWindow*>(UIManager::GetWindowUI("window_sample"));
    ASSERT_TRUE(a);
    // Opening order is broadcast order, so c must open after b for b to destroy it before its
    // turn.
    ProbeWindow* b = Open(EUI::window_phone);
    ProbeWindow* c = Open(EUI::window_line);
    ProbeWindow* d = Open(EUI::window_achievement);
    (void)d;
    // a closes itself, b destroys c (not yet reached), and opens a window that this broadcast does not reach.
    a->onRefresh = [a](ERefresh code) { if (code == ERefresh::eER_Mail) a->DestroyWindow(); };
    // The code check matters because b also hears the later codes 80 and 81, when c is already
    // gone and the captured pointer is dead.
    b->onRefresh = [c](ERefresh code) {
        if (code != ERefresh::eER_Mail) return;
        c->DestroyWindow();
        UIManager::LoadWindowUI<ProbeWindow>(EUI::window_out_door, [](ProbeWindow* w) { w->Init(); });
    };
    Calls().clear();
    UIManager::OnRefresh(ERefresh::eER_Mail, nullptr);
    std::vector<std::string> reached;
    // Closing windows log calls of their own in between, so only the entries for code 40 are kept.
    for (auto& call : Calls())
        if (call.find(".Refresh:40") != std::string::npos) reached.push_back(call);
    // window_phone is still reached although window_sample left the list just before it; an index
    // walk over the live list would have jumped past it. window_line is absent because it died
    // before its turn.
    EXPECT_EQ(reached, (std::vector<std::string>{"ui_menu.Refresh:40", "window_sample.Refresh:40",
                                                 "window_phone.Refresh:40", "window_achievement.Refresh:40"}));
    ASSERT_TRUE(Until([&] { return UIManager::IsExistWindowUI(EUI::window_out_door); }));
    // A broadcast from a window's own Refresh nests.
    ProbeWindow* e = dynamic_cast<ProbeWindow*>(UIManager::GetWindowUI(EUI::window_out_door));
    // The nested broadcast comes back to this window with code 81, and the check on code 80 ends
    // the recursion there. As the last window reached, it starts the inner round after all the 80s
    // are logged.
    e->onRefresh = [](ERefresh code) {
        if (code == ERefresh::eER_Shop) UIManager::OnRefresh(ERefresh::eER_Shop_Refresh, nullptr);
    };
    Calls().clear();
    UIManager::OnRefresh(ERefresh::eER_Shop, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ui_menu.Refresh:80", "window_phone.Refresh:80",
                                                 "window_achievement.Refresh:80", "window_out_door.Refresh:80",
                                                 "ui_menu.Refresh:81", "window_phone.Refresh:81",
                                                 "window_achievement.Refresh:81", "window_out_door.Refresh:81"}));
}

TEST_F(WindowAndBroadcastTest, ABroadcastDuringInitIsDropped) {
    Push(EUI::ui_menu);
    UIManager::LoadUI<ProbeScreen>(EUI::ui_card, false, [](ProbeScreen* s) {
        // Set before SetUI, so that the hook is in place when the screen's Init runs.
        s->onInit = [] { UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr); };
        UIManager::SetUI(s);
    });
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
    EXPECT_EQ(CallsOf("ui_card"), (std::vector<std::string>{"Init", "InitLock", "OnTop"}));
    // The home screen below still hears it.
    const auto home = CallsOf("ui_menu");
    ASSERT_GE(home.size(), 2u);
    // The log was not cleared and still holds the home screen's earlier calls, so only the last
    // two count. The broadcast reaches it before it leaves the top.
    EXPECT_EQ(home[home.size() - 2], "Refresh:22");
    EXPECT_EQ(home.back(), "OnLeaveTop");
}

TEST_F(WindowAndBroadcastTest, TheBackKeyAndItsGates) {
    ProbeScreen* home = Push(EUI::ui_menu);
    (void)home;
    Calls().clear();
    BackKey();  // less than half a second of real time since start-up
    EXPECT_TRUE(Calls().empty());
    Later();
    BackKey();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ui_menu.OnBackKey"}));
    BackKey();  // within half a second of the last
    EXPECT_EQ(Calls().size(), 1u);
    // The frontmost window closes.
    ProbeWindow* w = Open(EUI::window_achievement);
    Frames(10);
    Later();
    BackKey();
    EXPECT_TRUE(w->IsClosing());
    Frames(10);
    // While the spinner or a screen load is up the key is ignored.
    LoadingRoll::ShowWaitLoading(true);
    // Waiting before each refused key leaves the gate under test as the only reason for the
    // refusal.
    Later();
    Calls().clear();
    BackKey();
    LoadingRoll::ShowWaitLoading(false);
    manager->IsLoading = true;
    Later();
    BackKey();
    manager->IsLoading = false;
    EXPECT_TRUE(Calls().empty());
    // A tutorial: nothing closes, its toast shows; the tutorial's own window likewise.
    tutorial = true;
    Later();
    BackKey();
    EXPECT_TRUE(Calls().empty());
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_screenhint); }));
    tutorial = false;
    engine::Ref<WindowUI> teach(Open<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching));
    ASSERT_TRUE(teach);
    Frames(10);
    Later();
    BackKey();
    EXPECT_TRUE(teach);
    EXPECT_FALSE(teach->IsClosing());
    // Windows take the key before screens, so the leftovers must go before the next steps.
    UIManager::OnAllDestroyWindow();
    Frames(1);
    // A story scene that runs takes the key before the top screen.
    int storyKeys = 0;
    // Returning true claims the key. The counter is raised first, so the first call already gives
    // 1 > 0.
    StorySceneService::LineSystemUI_BackBtn.Fill([&] { return ++storyKeys > 0; });
    Later();
    Calls().clear();
    BackKey();
    StorySceneService::LineSystemUI_BackBtn.Clear();
    EXPECT_EQ(storyKeys, 1);
    EXPECT_TRUE(Calls().empty());
    // With no screen at all, the quit question.
    manager->OnAllDestroyUI(false);
    Frames(1);
    Later();
    BackKey();
    auto* ask = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
    // The question loads over some frames, so the lookup is repeated until the window exists.
    ASSERT_TRUE(Until([&] {
        ask = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
        return ask != nullptr;
    }));
    EXPECT_EQ(ask->m_TxtContentMid->text(), "確定要離開遊戲嗎？");
    EXPECT_TRUE(ask->m_BtnPositive->gameObject()->activeSelf());
    Frames(10);
    Click(ask->m_BtnPositive->gameObject());
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(WindowAndBroadcastTest, ABackKeyRefusedByTheTutorialStillHoldsTheNextOneBack) {
    Push(EUI::ui_menu);
    ProbeWindow* w = Open(EUI::window_achievement);
    Frames(10);
    tutorial = true;
    Later();
    const float refused = engine::Time::realtimeSinceStartup();
    BackKey();
    EXPECT_FALSE(w->IsClosing());
    // The refusal's toast opens in front.
    engine::Ref<WindowUI> toast;
    ASSERT_TRUE(Until([&] {
        toast = UIManager::GetWindowUI(EUI::window_screenhint);
        return toast && toast->IsOpened();
    }));
    tutorial = false;
    // Guards the test itself: if the toast had taken half a second to open, the next key would be
    // due and its refusal would prove nothing.
    ASSERT_LT(engine::Time::realtimeSinceStartup() - refused, 0.45f);
    BackKey();  // within half a second of the refused one
    EXPECT_FALSE(toast->IsClosing());
    EXPECT_FALSE(w->IsClosing());
    Later();
    BackKey();
    // The null check comes first because a toast without a close animation is already destroyed
    // here.
    EXPECT_TRUE(!toast || toast->IsClosing()) << "the frontmost window closes (at once without a close animation)";
    EXPECT_FALSE(w->IsClosing());
}

TEST_F(WindowAndBroadcastTest, TheButtonCoolDown) {
    ProbeScreen* s = Push(EUI::ui_menu);
    ProbeWindow* w = Open(EUI::window_achievement);
    // Real time since start-up starts near 0: the first press waits for the cool-down.
    const float start = engine::Time::realtimeSinceStartup();
    // Also keeps the step to 1.0 below from being negative.
    ASSERT_LT(start, 1.0f);
    EXPECT_FALSE(s->UIBtnReaction());
    EXPECT_FALSE(w->UIBtnReaction());
    engine::Runtime::Current().AdvanceRealTime(1.0 - start);
    EXPECT_TRUE(w->UIBtnReaction());
    EXPECT_FALSE(w->UIBtnReaction());
    // The screen has a cool-down of 1.5 and no accepted press yet, so at 1.0 it still refuses.
    EXPECT_FALSE(s->UIBtnReaction());
    // The clock now reads about 1.501, past the screen's 1.5 from zero. The window's press at 1.0
    // does not hold the screen back. The extra 0.001 keeps float rounding from deciding the
    // result.
    engine::Runtime::Current().AdvanceRealTime(0.501);
    EXPECT_TRUE(s->UIBtnReaction());
    EXPECT_FALSE(s->UIBtnReaction(0.5f));
    engine::Runtime::Current().AdvanceRealTime(0.501);
    // About 0.501 since the screen's last accepted press: enough for the 0.5 passed in, though not
    // for its own 1.5.
    EXPECT_TRUE(s->UIBtnReaction(0.5f));
    EXPECT_EQ(s->m_BtnCD, 1.5f);  // the explicit cool-down leaves the screen's own
    s->SetBtnCD(0.1f);
    engine::Runtime::Current().AdvanceRealTime(0.101);
    EXPECT_TRUE(s->UIBtnReaction());
}

}  // namespace
