// The screen stack: push, bring to the top, return and close orders, sorting
// orders and canvases, deletion marks, refused screens and failed loads.
#include "tests/client/ui/framework/FrameworkTest.h"

#include "client/common/Refresh.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

using namespace fwtest;
using EUI = UIName::EUI;

namespace {

// Adds nothing to FrameworkTest but a suite name. The tests work on the base's manager, log and
// call record, so state they leave in statics has to be considered across tests.
class ScreenStackTest : public FrameworkTest {};

// The three helpers below walk m_UI from the bottom of the stack to the top, so the last element
// is the top screen. They read UIManager::main and need each entry to be a live screen.
std::vector<int> Orders() {
    std::vector<int> out;
    for (auto& r : UIManager::main->m_UI) out.push_back(r->GetCanvas()->sortingOrder());
    return out;
}
// Reads the canvas and not the object's active state, because the stack hides a covered screen by
// switching its canvas off.
std::vector<bool> Enabled() {
    std::vector<bool> out;
    for (auto& r : UIManager::main->m_UI) out.push_back(r->GetCanvas()->enabled());
    return out;
}
// A stacked object carries the name of its kind, so the result can be compared with UIName's
// names.
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& r : UIManager::main->m_UI) out.push_back(r->gameObject()->name());
    return out;
}

// Needs no manager, so it is a plain TEST. The codes are positions in a table: 165 names give the
// valid codes 0 to 164, and both -1 and 165 give an empty name. The numbers checked in between
// catch an entry added or removed before them, which would shift those after it.
TEST(UINameTest, NamesCodesAndTheMutualExclusionRule) {
    EXPECT_EQ(UIName::Count, 165);
    EXPECT_EQ(UIName::GetUIName(0), "ui_menu");
    EXPECT_EQ(UIName::GetUIName(EUI::ui_online_reward), "ui_online_reward");
    EXPECT_EQ(static_cast<int>(EUI::ui_online_reward), 78);
    EXPECT_EQ(UIName::GetUIName(79), "window_loading");
    EXPECT_EQ(UIName::GetUIName(EUI::window_lvup), "window_lvup");
    EXPECT_EQ(static_cast<int>(EUI::window_lvup), 120);
    EXPECT_EQ(UIName::GetUIName(164), "element_text");
    EXPECT_TRUE(UIName::GetUIName(165).empty());
    EXPECT_TRUE(UIName::GetUIName(-1).empty());
    // The round trip also finds duplicates: if two codes shared a name, IndexOf could give back
    // just one of them and the other would fail.
    for (int i = 0; i < UIName::Count; ++i) EXPECT_EQ(UIName::IndexOf(UIName::GetUIName(i)), i);
    EXPECT_EQ(UIName::IndexOf("ui_nothing"), -1);

    // Refresh codes are numbers too, and the call records below show them as such: Refresh:127 is
    // eER_UpdateLock.
    EXPECT_EQ(kRefreshCodeCount, 146);
    EXPECT_EQ(static_cast<int>(ERefresh::eER_None), -1);
    EXPECT_EQ(static_cast<int>(ERefresh::eER_UpdateNewCard), 5);
    EXPECT_EQ(static_cast<int>(ERefresh::eER_UpdateLock), 127);
    EXPECT_EQ(static_cast<int>(ERefresh::eER_UpdatePuzzleGacha), 144);
    EXPECT_EQ(IRefreshData().m_ID, 0);

    struct Case {
        EUI eui;
        bool exclusive;
    };
    for (auto c : {Case{EUI::ui_card_event, false}, Case{EUI::ui_phone, true}, Case{EUI::ui_wish, true},
                   Case{EUI::ui_op, true}, Case{EUI::ui_plotactivity, false}, Case{EUI::window_check, false}}) {
        EXPECT_EQ(UIName::CheckMutualExclusion(UIName::GetUIName(c.eui)), c.exclusive) << UIName::GetUIName(c.eui);
        // The order counts as well as the content. The same two names, ui_card_detail first, turn
        // up in m_PreDeleteUI when an exclusive screen is pushed.
        const std::vector<std::string> expected =
            c.exclusive ? std::vector<std::string>{"ui_card_detail", "ui_card"} : std::vector<std::string>{};
        EXPECT_EQ(UIName::GetMutualExclusion(UIName::GetUIName(c.eui)), expected);
    }
}

// A push gives the new screen the top's order plus one, starting at 1, and switches the old top's
// canvas off. The call lists are kept per screen, so OnLeaveTop at the end of ui_map's list stems
// from the push of ui_card.
TEST_F(ScreenStackTest, PushesGiveSortingOrdersAndOnlyTheTopIsDrawn) {
    Push(EUI::ui_menu);
    Push(EUI::ui_map);
    Push(EUI::ui_card);
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
    // The order of one push: the new screen set up and shown, the old top hidden and told.
    EXPECT_EQ(CallsOf("ui_card"), (std::vector<std::string>{"Init", "InitLock", "OnTop"}));
    EXPECT_EQ(CallsOf("ui_map"), (std::vector<std::string>{"Init", "InitLock", "OnTop", "OnLeaveTop"}));
    ProbeScreen* company = Push(EUI::ui_company);  // a template without a class of its own
    EXPECT_EQ(company->GetCanvas()->sortingOrder(), 4);
    EXPECT_EQ(company->GetCanvas()->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(company->transform()->parent(), manager->transform());
    EXPECT_EQ(company->IALoader, ResourceLoader::Adapter());
    EXPECT_FALSE(manager->IsLoading);
    EXPECT_FALSE(LoadingRoll::IsShow());
    // The stage performance screen stays drawn under the screens pushed over it.
    Push(EUI::ui_mainstage_performance);
    Push(EUI::ui_mainstage_end);
    // ui_mainstage_end is on top here, yet the canvas below it stays on, an exception to the rule
    // that only the top is drawn.
    EXPECT_TRUE(UIManager::GetUI(UIName::GetUIName(EUI::ui_mainstage_performance))->GetCanvas()->enabled());
    // The question covers the stack and not just its top, which is ui_mainstage_end by now.
    EXPECT_TRUE(manager->IsInStagePerformanceUI());
}

TEST_F(ScreenStackTest, LoadWithoutTheInitialiseFlagWaitsForTheCallersPush) {
    Push(EUI::ui_menu);
    ProbeScreen* made = nullptr;
    // With the flag false the callback gets a finished screen that is not yet stacked: loading is
    // still marked, the canvas is off and IsExistUI does not find it. SetUI makes the push, so
    // data the screen needs has to be set before that call.
    UIManager::LoadUI<ProbeScreen>(EUI::ui_card, false, [&](ProbeScreen* s) {
        made = s;
        EXPECT_TRUE(UIManager::main->IsLoading);
        EXPECT_FALSE(s->GetCanvas()->enabled());
        EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_card));
        s->m_BgShow = true;  // the caller's data before the push
        UIManager::SetUI(s);
    });
    // The load ends in a later frame. Waiting here also keeps "made", which the callback captures
    // by reference, alive until the callback has run.
    ASSERT_TRUE(Until([&] { return made != nullptr; }));
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_card));
    EXPECT_TRUE(made->m_BgShow);
    EXPECT_FALSE(manager->IsLoading);
    // A stacked screen is never made twice: the top does nothing, not even the callback.
    bool called = false;
    // The record is cleared so that a call caused by the second request would stand out.
    Calls().clear();
    UIManager::LoadUI<ProbeScreen>(EUI::ui_card, true, [&](ProbeScreen*) { called = true; });
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(manager->GetUICount(), 2);
}

// The manager marks loading before it hands the screen over. If the caller keeps the screen,
// destroys it or gives no callback, no push follows to clear the mark, so the load itself has to
// clear it and log a warning. Otherwise WaitLoading would never return.
TEST_F(ScreenStackTest, AScreenItsCallerNeverPushesClearsTheLoadingFlag) {
    Push(EUI::ui_menu);
    struct Case {
        const char* what;
        std::function<void(ProbeScreen*)> callback;
    };
    const Case cases[] = {
        {"kept aside", [](ProbeScreen*) {}},
        {"destroyed", [](ProbeScreen* s) { engine::Destroy(s->gameObject()); }},
        {"no callback", nullptr},
    };
    for (const Case& c : cases) {
        m_Log->Clear();
        bool called = false;
        engine::Ref<ProbeScreen> made;
        // The load outlives this statement, so the inner callback is captured by value, while
        // "called" and "made" are captured by reference and stay valid because the wait below runs
        // inside their scope.
        auto cb = c.callback;
        if (cb) {
            UIManager::LoadUI<ProbeScreen>(EUI::ui_card, false, [&called, &made, cb](ProbeScreen* s) {
                called = true;
                // The Ref is taken before the case's own callback runs. In the "destroyed" case it
                // then turns null, and the clean-up below skips it.
                made = s;
                cb(s);
            });
        } else {
            UIManager::LoadUI<ProbeScreen>(EUI::ui_card, false);
        }
        if (c.callback) {
            ASSERT_TRUE(Until([&] { return called; })) << c.what;
        } else {
            // There is no callback to wait for, so the load gets a fixed number of frames.
            Frames(5);
        }
        EXPECT_FALSE(manager->IsLoading) << c.what;
        EXPECT_FALSE(LoadingRoll::IsShow()) << c.what;
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "LoadUI ui_card: the screen was made but not stacked"))
            << c.what;
        // The back key and WaitLoading work again.
        bool waited = false;
        // The lambda is a temporary that is gone after this statement while its routine still
        // runs. The flag's address is therefore passed as a parameter, which is copied into the
        // coroutine, and not captured.
        manager->StartRoutine([](bool* w) -> engine::Routine {
            co_await UIManager::WaitLoading();
            *w = true;
        }(&waited));
        EXPECT_TRUE(Until([&] { return waited; })) << c.what;
        // In the "kept aside" case the Ref leads to the screen; without a callback it has to be
        // found by name. A leftover ui_card would otherwise meet the next case.
        if (ProbeScreen* left = made.get()) engine::Destroy(left->gameObject());
        if (engine::GameObject* left = engine::GameObject::Find("ui_card")) engine::Destroy(left);
        Frames(1);
    }
}

TEST_F(ScreenStackTest, BringingAStackedScreenToTheTop) {
    Push(EUI::ui_menu);
    Push(EUI::ui_map);
    Push(EUI::ui_card);
    Calls().clear();
    bool called = false;
    // LoadUI does not raise the bottom screen: the order of the stack stays as it was and the
    // callback is not run. MoveToTopUI further down does raise it.
    UIManager::LoadUI<ProbeScreen>(EUI::ui_menu, true, [&](ProbeScreen*) { called = true; });
    // ui_menu is loaded again and dropped: only the spinner shows and hides.
    Frames(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_menu", "ui_map", "ui_card"}));
    EXPECT_FALSE(LoadingRoll::IsShow());
    // A stacked screen between the bottom and the top is moved inside the call, so no frame is
    // needed before the checks.
    UIManager::LoadUI<ProbeScreen>(EUI::ui_map, true, [&](ProbeScreen*) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_menu", "ui_card", "ui_map"}));
    // The moved screen takes the old top's order plus one, 3 + 1 = 4. The gap it leaves at 2 is
    // not closed.
    EXPECT_EQ(Orders(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
    // This list covers all screens in time order: the moved screen is updated before the old top
    // is told that it lost its place.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ui_map.SetMenuState", "ui_map.UpdateData", "ui_card.OnLeaveTop"}));
    // By kind (the where-to-get road): no UpdateData, no OnLeaveTop; orders as in the old stack.
    Calls().clear();
    UIManager::MoveToTopUI(EUI::ui_menu);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_card", "ui_map", "ui_menu"}));
    // Here ui_menu takes the top's 4, and the two it passes go down by one: ui_card from 3 to 2,
    // ui_map from 4 to 3.
    EXPECT_EQ(Orders(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ui_menu.SetMenuState"}));
}

// The screens above the target are destroyed within the call, with no frame in between, and the
// target is then told in a fixed order: the lock refresh with UpdateLock, the general Refresh:0,
// SetMenuState and OnTop last.
TEST_F(ScreenStackTest, ReturningToAScreenDestroysTheOnesAboveAndRefreshesItInOrder) {
    ProbeScreen* home = Push(EUI::ui_menu);
    engine::Ref<ZyUI::UI> map = Push(EUI::ui_map);
    engine::Ref<ZyUI::UI> card = Push(EUI::ui_card);
    engine::Ref<ZyUI::UI> cat = Push(EUI::ui_company);
    Calls().clear();
    UIManager::BackToUI(EUI::ui_menu);
    // Each Ref turns false when its screen is destroyed, so the expression is false only if all
    // three are gone.
    EXPECT_FALSE(map || card || cat);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_menu"}));
    EXPECT_EQ(home->GetCanvas()->sortingOrder(), 1);
    EXPECT_TRUE(home->GetCanvas()->enabled());
    EXPECT_EQ(CallsOf("ui_menu"),
              (std::vector<std::string>{"Refresh:127", "UpdateLock", "Refresh:0", "SetMenuState", "OnTop"}));
    // Nothing stacked of that kind: nothing happens.
    UIManager::BackToUI(EUI::ui_show);
    EXPECT_EQ(manager->GetUICount(), 1);
    // Destroying every screen but the home screen, top first: the home screen is made current.
    map = Push(EUI::ui_map);
    card = Push(EUI::ui_card);
    Calls().clear();
    // With true the home screen is kept and gets the same calls as after BackToUI. Other tests
    // pass false to empty the stack.
    manager->OnAllDestroyUI(true);
    EXPECT_FALSE(map || card);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_menu"}));
    EXPECT_TRUE(home->GetCanvas()->enabled());
    EXPECT_EQ(CallsOf("ui_menu"),
              (std::vector<std::string>{"Refresh:127", "UpdateLock", "Refresh:0", "SetMenuState", "OnTop"}));
}

// The first argument of OnDestroyTopUI keeps the home screen, the second skips the question to the
// screen. The result tells whether the request was accepted, which is not the same as whether a
// screen was destroyed.
TEST_F(ScreenStackTest, TheBackButtonClosesTheTopUnlessItRefusesOrIsHome) {
    ProbeScreen* home = Push(EUI::ui_menu);
    ProbeScreen* card = Push(EUI::ui_card);
    // The probe now answers no when asked whether it may close, so the first call returns false
    // and both screens stay.
    card->back = false;
    EXPECT_FALSE(manager->OnDestroyTopUI(true, false));
    EXPECT_EQ(manager->GetUICount(), 2);
    Calls().clear();
    // The Ref is taken before the call because the raw pointer says nothing once the screen has
    // been destroyed.
    engine::Ref<ZyUI::UI> gone = card;
    EXPECT_TRUE(manager->OnDestroyTopUI(true, true));  // the check skipped
    EXPECT_FALSE(gone);
    EXPECT_TRUE(home->GetCanvas()->enabled());
    EXPECT_EQ(CallsOf("ui_menu"),
              (std::vector<std::string>{"Refresh:127", "UpdateLock", "Refresh:0", "SetMenuState", "OnTop"}));
    // On the home screen with the keep flag: nothing destroyed, the home screen made current again.
    Calls().clear();
    // True is returned although the count stays at 1: the home screen was refreshed and the
    // request counts as handled.
    EXPECT_TRUE(manager->OnDestroyTopUI(true, false));
    EXPECT_EQ(manager->GetUICount(), 1);
    EXPECT_EQ(CallsOf("ui_menu").back(), "OnTop");
    // Without the flag the home screen goes too; an empty stack refuses.
    EXPECT_TRUE(manager->OnDestroyTopUI(false, false));
    EXPECT_TRUE(manager->IsNoExistUI());
    EXPECT_FALSE(manager->OnDestroyTopUI(false, false));
}

TEST_F(ScreenStackTest, MutuallyExclusiveScreensRemoveTheCardScreensOncePushed) {
    struct Case {
        EUI pushed;
        bool removes;
    };
    // ui_op is on the exclusion list and the other two are not, even though ui_card_event is a
    // card screen itself.
    for (auto c : {Case{EUI::ui_card_event, false}, Case{EUI::ui_mainstage_end, false}, Case{EUI::ui_op, true}}) {
        // False removes the home screen too, so each case starts from an empty stack.
        manager->OnAllDestroyUI(false);
        Frames(1);
        Push(EUI::ui_menu);
        engine::Ref<ZyUI::UI> card = Push(EUI::ui_card);
        engine::Ref<ZyUI::UI> detail = Push(EUI::ui_card_detail);
        Push(c.pushed);
        EXPECT_EQ(!card && !detail, c.removes) << UIName::GetUIName(c.pushed);
        // With the removal ui_menu and the pushed screen are left, 2; without it all 4 stay. The
        // count also rules out that just one card screen went, which the check above would not
        // notice when removes is false.
        EXPECT_EQ(manager->GetUICount(), c.removes ? 2 : 4);
        // A successful push carries out the marks and clears them, so none can reach a later push.
        EXPECT_TRUE(manager->m_PreDeleteUI.empty());
    }
}

// Marking and deleting are separate steps. The Set...PreDelete methods only write names into
// m_PreDeleteUI; the next push or ExecutePreDeleteUI destroys the screens.
TEST_F(ScreenStackTest, GroupsMarkedForDeletionGoAtTheNextPush) {
    Push(EUI::ui_menu);
    Push(EUI::ui_cooperation);
    Push(EUI::ui_mainstage);
    Push(EUI::ui_mainstage_performance);
    manager->SetStageUIPreDelete();
    manager->SetStageUIPreDelete();  // each name once
    EXPECT_EQ(manager->m_PreDeleteUI,
              (std::vector<std::string>{"ui_cooperation", "ui_mainstage", "ui_mainstage_performance"}));
    EXPECT_EQ(manager->GetUICount(), 4);  // nothing goes yet
    Push(EUI::ui_mainstage_end);
    // The push carried out the three marks and kept its own screen, although ui_mainstage_end
    // belongs to the stage group: it was not stacked when the group was marked.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_menu", "ui_mainstage_end"}));
    // Marks the whole stack except the home screen, here just one name.
    manager->SetAllUIPreDelete();
    EXPECT_EQ(manager->m_PreDeleteUI, (std::vector<std::string>{"ui_mainstage_end"}));
    // Carries out the marks without a push.
    manager->ExecutePreDeleteUI();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_menu"}));
}

// Each group marks its own stacked screens, in its order, and no neighbour of its feature.
// The screens are made without their templates (whose classes this binary lacks).
TEST_F(ScreenStackTest, EachGroupMarksOnlyItsOwnStackedScreens) {
    using G = std::vector<EUI>;
    // Pairs a marking method with the names it has to write, in the order it has to write them.
    struct Case {
        void (UIManager::*mark)();
        G group;
    };
    const Case cases[] = {
        {&UIManager::SetStageUIPreDelete,
         {EUI::ui_cooperation, EUI::ui_mainstage, EUI::ui_mainstage_performance, EUI::ui_mainstage_selection,
          EUI::ui_mainstage_option, EUI::ui_mainstage_random, EUI::ui_mainstage_combo, EUI::ui_mainstage_end}},
        {&UIManager::SetTourConcertUIPreDelete,
         {EUI::ui_tourconcert_team, EUI::ui_tourconcert_performance, EUI::ui_tourconcert_end}},
        {&UIManager::SetShowUIPreDelete, {EUI::ui_show_game, EUI::ui_show_team, EUI::ui_show_end}},
        {&UIManager::SetNewVoiceUIPreDelete,
         {EUI::ui_newvoice_cooperation, EUI::ui_newvoice_performance, EUI::ui_newvoice_performance_end,
          EUI::ui_newvoice_room, EUI::ui_newvoice_team}},
        {&UIManager::SetCardUIPreDelete, {EUI::ui_card, EUI::ui_card_detail, EUI::ui_card_event}},
    };
    Push(EUI::ui_menu);
    // Stacked in reverse, with the neighbours that stay.
    G stacked = {EUI::ui_mainstage_music, EUI::ui_mainstage_bulletscreen, EUI::ui_tourconcert, EUI::ui_show,
                 EUI::ui_newvoice, EUI::ui_newvoice_shop};
    // With each group stacked backwards, the expected lists can come only from the group's own
    // order and not from a walk up the stack.
    for (const Case& c : cases) stacked.insert(stacked.end(), c.group.rbegin(), c.group.rend());
    for (EUI eui : stacked) {
        // Marks are names, so the object has to be called after its kind. SetUI then stacks it
        // directly, without a load.
        engine::GameObject* go = engine::GameObject::Create(std::string(UIName::GetUIName(eui)));
        UIManager::SetUI(go->AddComponent<ProbeScreen>());
    }
    // The 6 neighbours and the groups of 8, 3, 3, 5 and 3 make 28 screens, and the home screen
    // makes 29. The check also proves that no push removed another screen on the way.
    ASSERT_EQ(manager->GetUICount(), static_cast<int>(stacked.size()) + 1);
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (EUI eui : c.group) expected.emplace_back(UIName::GetUIName(eui));
        // The marks are dropped and not carried out, so every group is tested on the same full
        // stack.
        manager->m_PreDeleteUI.clear();
        (manager->*c.mark)();
        EXPECT_EQ(manager->m_PreDeleteUI, expected);
    }
    // A group with nothing stacked marks nothing.
    manager->m_PreDeleteUI.clear();
    manager->SetCardUIPreDelete();
    // Takes the three card screens away, so marking the group again has to leave the list empty.
    manager->ExecutePreDeleteUI();
    manager->SetCardUIPreDelete();
    EXPECT_TRUE(manager->m_PreDeleteUI.empty());
    // 29 screens less the 3 card screens are 26, which is 28 - 2.
    EXPECT_EQ(manager->GetUICount(), static_cast<int>(stacked.size()) - 2);
}

TEST_F(ScreenStackTest, ARefusedScreenIsDestroyedAndThePreviousTopStaysAsItWas) {
    Push(EUI::ui_menu);
    ProbeScreen* card = Push(EUI::ui_card);
    Push(EUI::ui_card_detail);
    // ui_card_detail was pushed and is closed again, leaving ui_menu and ui_card. It still turns
    // up among the marks below: the exclusion rule writes its names whether or not they are
    // stacked, unlike the groups.
    manager->OnDestroyTopUI(false, true);
    Calls().clear();
    // An exclusive screen whose template lacks the probe gets it, and the probe refuses.
    ProbeScreen::ms_Refuse = {"ui_op"};
    UIManager::LoadUI<ProbeScreen>(EUI::ui_op, true);
    // The refusal comes when the load ends, some frames later, so the test waits for the logged
    // error before it looks at the stack.
    ASSERT_TRUE(Until([&] { return m_Log->Contains(engine::LogType::Error, "InitLoadedUI ui_op Error."); }));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_op));
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_card));
    EXPECT_TRUE(card->GetCanvas()->enabled());
    // The old top is told of its loss only once the new screen has accepted. A refusal therefore
    // needs no undoing: the canvas is still on and no call was made.
    EXPECT_EQ(CallsOf("ui_card"), std::vector<std::string>{});  // no OnLeaveTop
    EXPECT_FALSE(manager->IsLoading);
    EXPECT_FALSE(LoadingRoll::IsShow());
    // The marks of the refused push wait for the next successful one.
    EXPECT_EQ(manager->m_PreDeleteUI, (std::vector<std::string>{"ui_card_detail", "ui_card"}));
    Push(EUI::ui_map);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_card));
}

TEST_F(ScreenStackTest, ALoadThatCannotEndFreesTheSpinnerAndTheLoadingFlag) {
    Push(EUI::ui_menu);
    // A name no map lists: the template never arrives.
    UIManager::LoadUI<ProbeScreen>("ui_nothing", true);
    // The spinner goes up inside the call, before it is known whether the template exists.
    EXPECT_TRUE(LoadingRoll::IsShow());
    ASSERT_TRUE(Until([&] { return m_Log->Contains(engine::LogType::Error, "LoadUI ui_nothing: its template did not arrive"); }));
    EXPECT_FALSE(LoadingRoll::IsShow());
    EXPECT_FALSE(manager->IsLoading);
    // A push resets the loader's default batch: a screen's request waiting meanwhile is not
    // lost with it.
    UIManager::LoadUI<ProbeScreen>(EUI::ui_card, true);
    // The reset falls while ui_card's request is still waiting. The load has to finish all the
    // same, without the error a missing template gives.
    ResourceLoader::DefaultAssetLoader()->Reset(0);
    ASSERT_TRUE(Until([&] { return UIManager::IsExistUI(EUI::ui_card) && !manager->IsLoading; }));
    EXPECT_FALSE(LoadingRoll::IsShow());
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "LoadUI ui_card: its template did not arrive"));
    // A template without a screen's class (a pop-up's), asked for as a base screen: refused by name.
    UIManager::LoadUI<ZyUI::UI>(EUI::window_check, true);
    // Asked for as ProbeScreen, the same template gets the component added, as the push below
    // shows. The base class ZyUI::UI is refused instead, and the refusal has to free the spinner
    // and the flag like other failures.
    ASSERT_TRUE(Until([&] { return m_Log->Contains(engine::LogType::Error, "Get UI Component error:window_check"); }));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::window_check));
    EXPECT_FALSE(LoadingRoll::IsShow());
    EXPECT_FALSE(manager->IsLoading);
    // A screen lacking its component gets it.
    EXPECT_TRUE(Push(EUI::window_check));
    // The back key works again.
    engine::Runtime::Current().AdvanceRealTime(1);
    BackKey();
    EXPECT_EQ(CallsOf("window_check").back(), "OnBackKey");
}

TEST_F(ScreenStackTest, HidingShowingLockingAndTheHookedTop) {
    Push(EUI::ui_menu);
    ProbeScreen* card = Push(EUI::ui_card);
    // Hiding and showing work on canvases and leave the stack alone: no screen is closed, and the
    // count is still 2 further down.
    manager->HideTopUI();
    EXPECT_FALSE(card->GetCanvas()->enabled());
    manager->ShowTopUI();
    EXPECT_TRUE(card->GetCanvas()->enabled());
    // Switches on the canvas below the top while the top stays on, so both are drawn.
    UIManager::ShowPreviousUI();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true}));
    // The argument names the screen that stays: all others are hidden.
    manager->HideAllUI(EUI::ui_card);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true}));
    manager->ShowAllUI();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true}));
    UIManager::SwitchGameUI(false);
    EXPECT_FALSE(card->GetCanvas()->enabled());
    Calls().clear();
    UIManager::LockUIActions();
    UIManager::ReleaseUIActions();
    // Locking and releasing walk the whole stack from the bottom to the top, hidden screens
    // included: ui_card's canvas is off at this point.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ui_menu.Lock", "ui_card.Lock", "ui_menu.Release", "ui_card.Release"}));
    // A story scene's screen hooked as the top gets the broadcasts and ReSetNowUI.
    engine::GameObject* sceneScreen = engine::GameObject::Create("DialogSystemUI");
    auto* dialog = sceneScreen->AddComponent<ProbeScreen>();
    // A hook does not stack the screen. It puts it in front of the stack for GetTopUI, so the
    // count stays at 2.
    UIManager::HookPreemptTopUI(dialog);
    EXPECT_EQ(UIManager::GetTopUI(), dialog);
    Calls().clear();
    UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
    // A broadcast goes to the current top and then to the home screen. The hook stands in for
    // ui_card, which gets nothing. 22 is the number of eER_CardRefresh.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DialogSystemUI.Refresh:22", "ui_menu.Refresh:22"}));
    EXPECT_FALSE(manager->OnDestroyTopUI(true, false));  // the scene leaves by its own back handling
    EXPECT_EQ(manager->GetUICount(), 2);
    UIManager::UnhookPreemptTopUI();
    EXPECT_EQ(UIManager::GetTopUI(), card);
    // Writes the number of stacked screens and their names to the log.
    manager->DumpUI();
    EXPECT_TRUE(m_Log->Contains("Dump ui Length =2"));
    EXPECT_TRUE(m_Log->Contains("Dump ui name =ui_card"));
}

// A hooked screen that is switched off or outlives its scene (kept across loads) is no
// top any more: the hook ends with it in the next frame and the stack's top closes again.
TEST_F(ScreenStackTest, AHookEndsWhenItsScreenIsOffOrOutsideTheActiveScene) {
    Push(EUI::ui_menu);
    ProbeScreen* card = Push(EUI::ui_card);
    // Each pass ends the hook in one of two ways: by switching the object off, or by moving it out
    // of the active scene.
    for (const bool keptAcrossLoads : {false, true}) {
        engine::GameObject* sceneScreen = engine::GameObject::Create("DialogSystemUI");
        auto* dialog = sceneScreen->AddComponent<ProbeScreen>();
        UIManager::HookPreemptTopUI(dialog);
        // Two frames pass first because the check runs per frame; a hook that is still good has to
        // survive it.
        Frames(2);
        ASSERT_EQ(UIManager::GetTopUI(), dialog) << "a live hook in the active scene stays";
        // DontDestroyOnLoad takes the object out of the active scene while it stays alive and
        // active, so a test for null alone would keep the hook.
        if (keptAcrossLoads) engine::DontDestroyOnLoad(sceneScreen);
        else sceneScreen->SetActive(false);
        Frames(1);
        EXPECT_FALSE(manager->m_PreemptTopUI) << keptAcrossLoads;
        EXPECT_EQ(UIManager::GetTopUI(), card);
        EXPECT_TRUE(m_Log->Contains("DialogSystemUI is no longer hooked as the top: its scene is gone"));
        engine::Destroy(sceneScreen);
        // Both ways log the same text, so the first pass's line must not satisfy the second.
        m_Log->Clear();
    }
    // While a hook is up this call refuses. Now it closes ui_card again and leaves the home
    // screen.
    EXPECT_TRUE(manager->OnDestroyTopUI(true, true));
    EXPECT_EQ(manager->GetUICount(), 1);
}

// Runs the manager's own start-up and not a probe push, so the home screen is the real MainMenu.
// The presses afterwards need the effects that this routine has loaded.
TEST_F(ScreenStackTest, TheStartRoutineLoadsTheEffectsThenTheHomeScreen) {
    m_Host->StartRoutine(manager->Init());
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }, 300));
    EXPECT_TRUE(dynamic_cast<MainMenu*>(UIManager::GetTopUI()));
    ASSERT_TRUE(manager->m_touchEffect);
    EXPECT_EQ(manager->m_touchEffect->transform()->parent(), manager->transform());
    ASSERT_TRUE(manager->HintEffect());
    EXPECT_FALSE(manager->HintEffect()->activeSelf());
    bool waited = false;
    // As above, the flag is passed as a parameter because the lambda does not outlive the
    // statement. The wait that follows keeps the flag in scope.
    m_Host->StartRoutine([](bool& done) -> engine::Routine {
        co_await UIManager::WaitLoading();
        done = true;
    }(waited));
    ASSERT_TRUE(Until([&] { return waited; }));
    // A press makes a touch effect at the pointer, at most one per 0.15 s.
    engine::Input::QueueClick({300, 400});
    Frames(1);
    engine::GameObject* layer = manager->m_effectLayer.get();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->childCount(), 1u);
    // The effect sits 3 above the pointer's y: 400 + 3 = 403.
    EXPECT_EQ(layer->GetChild(0)->transform()->position(), engine::Vector3(300, 403, 0));
    engine::Input::QueueClick({300, 400});
    // This press comes 0.05 s after the first effect, inside the 0.15 s pause, and is ignored.
    Frames(1, 0.05f);
    EXPECT_EQ(layer->childCount(), 1u);
    // Four frames of 0.05 s are 0.2 s, more than the pause, so the next press makes the second
    // effect.
    Frames(4, 0.05f);
    engine::Input::QueueClick({300, 400});
    Frames(1);
    EXPECT_EQ(layer->childCount(), 2u);
    // With no top screen a press still makes a copy, left where it was made, and starts no cool-down.
    Frames(4, 0.05f);
    manager->OnAllDestroyUI(false);
    Frames(1);
    // Counted after the stack was emptied and a frame has run, so the difference below comes from
    // the presses alone. Without a top screen the copies stay at the root of the scene and the
    // layer keeps its 2.
    const size_t roots = engine::SceneManager::GetActiveScene()->rootCount();
    engine::Input::QueueClick({300, 400});
    Frames(1);
    EXPECT_EQ(layer->childCount(), 2u);
    EXPECT_LE(manager->m_touchCooldown, 0.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), roots + 1);
    // Comes just one frame after the last press. It makes another copy because the one before
    // started no pause.
    engine::Input::QueueClick({300, 400});
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), roots + 2);
}

TEST_F(ScreenStackTest, TheDragThresholdFollowsTheDisplayDensity) {
    engine::EventSystem& events = engine::UISystem::Get().eventSystem();
    // The baseline that the case with a density of 0 has to leave untouched.
    const int unknown = events.pixelDragThreshold();
    struct Case {
        float dpi;
        int threshold;
    };
    // The threshold is not in plain proportion to the density: 240 / 320 is 0.75, but 0.75 * 330
    // would be 247.5 and not 255.
    for (auto c : {Case{320, 240}, Case{330, 255}, Case{0, unknown}}) {
        // Each case starts from the baseline, or the last one would see the 255 of the case before
        // it.
        events.SetPixelDragThreshold(unknown);
        // The manager sets the threshold when it is made, so it is made anew for each case, after
        // the density has been set. The old one goes at once so that two never exist together.
        engine::DestroyImmediate(manager->gameObject());
        engine::Screen::SetDpi(c.dpi);
        // The fixture's pointer has to follow the new manager, since the old object is gone.
        manager = IResources::Load<engine::Template>("Prefab/UIManager")->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        ASSERT_TRUE(manager);
        EXPECT_EQ(events.pixelDragThreshold(), c.threshold) << c.dpi;
    }
}

TEST_F(ScreenStackTest, TheStackQueriesAndTheStagePerformanceRule) {
    Push(EUI::ui_menu);
    Push(EUI::ui_map);
    Push(EUI::ui_card);
    // "Last" means the bottom of the stack and "parent" the screen directly under the top, so
    // ui_menu is the first and ui_map the second.
    EXPECT_TRUE(UIManager::IsLastUI(EUI::ui_menu));
    EXPECT_FALSE(UIManager::IsLastUI(EUI::ui_map));
    EXPECT_TRUE(UIManager::IsParentUI(EUI::ui_map));
    EXPECT_FALSE(UIManager::IsParentUI(EUI::ui_menu));
    EXPECT_EQ(manager->GetUICount(), 3);
    // Outside the performance screens only the dialogue scene counts.
    EXPECT_FALSE(manager->IsInStagePerformanceUI());
    engine::SceneManager::RegisterScene("DialogScene", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("DialogScene"));
    Frames(1);
    EXPECT_TRUE(manager->IsInStagePerformanceUI());
    // A screen destroyed by name as an error.
    UIManager::OnDestroyErrorUI(EUI::ui_map);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "OnDestroy ErrorUI = ui_map"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"ui_menu", "ui_card"}));
    EXPECT_TRUE(UIManager::IsParentUI(EUI::ui_menu));
}

TEST_F(ScreenStackTest, TheScalerMatchesTheHeightOnDisplaysWiderThanTheTemplate) {
    struct Case {
        int width, height;
        float match;
    };
    // Width by height gives 0.5625, 1.78, 0.49 and 0.625. The first equals the template's shape
    // and still gives 0, so the switch to 1 needs a display that is really wider.
    for (auto c : {Case{1080, 1920, 0.0f}, Case{1920, 1080, 1.0f}, Case{1440, 2960, 0.0f}, Case{1200, 1920, 1.0f}}) {
        engine::Screen::SetResolution(c.width, c.height);
        // The match is set while a screen is being made. The stack is emptied so that ui_card is
        // built again for the new resolution; with the old one on top, a load would do nothing.
        manager->OnAllDestroyUI(false);
        Frames(1);
        ProbeScreen* s = Push(EUI::ui_card);
        auto* scaler = s->GetComponent<engine::CanvasScaler>();
        ASSERT_TRUE(scaler);
        EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
    }
}

}  // namespace
