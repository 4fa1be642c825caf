// The message boxes through the player's input: button orders and their actions,
// the outside area, replacing an open box, the toggle box and the item box.
#include "tests/client/ui/framework/FrameworkTest.h"

#include "client/common/Util.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowCheckItem.h"
#include "client/ui/framework/WindowCheckWithToggle.h"
#include "engine/ui/ScrollRect.h"

using namespace fwtest;
using EUI = UIName::EUI;

namespace {

// Opens message boxes over a pushed home screen, presses them as a player would and checks what
// they show, which action runs and when the box is gone. Arg builds a record whose two actions
// write into the shared answers list, Box hands it to the opening call and waits, and each button
// test then compares answers with what it expects. Entries read "yes:" or "no:" plus the carrier,
// so one list shows which action ran, how often and with what. The toggle box and the item box
// have their own opening calls and are fetched by window name as well.
class MessageBoxTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Push(EUI::ui_menu);
    }
    // Opens a box from the record and waits until it is open and its open animation done.
    WindowCheck* Box(const CheckMessageArg& arg) {
        Util::CheckMessageBox(arg);
        WindowCheck* w = nullptr;
        // The window is looked up by name because the opening call can return before the template
        // has loaded. A timeout is recorded but does not stop the test: the result may then be
        // null or a box still opening, so a caller that must not go on asserts it.
        EXPECT_TRUE(Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        }));
        return w;
    }
    CheckMessageArg Arg(int btnType, bool outsideYes = false) {
        CheckMessageArg arg;
        arg.BtnType = btnType;
        arg.Title = ETextIndex::eTI_10201_System;
        arg.Content = "content";
        // Wrapped as std::string on purpose: Text asks the std::any for exactly that type, and a
        // bare literal would be stored as const char* and read back as "(none)".
        arg.ParamObj = std::string("carrier");
        arg.OnYesDelegate = MessageBoxAction([this](const std::any& p) { answers.push_back("yes:" + Text(p)); });
        arg.OnNoDelegate = MessageBoxAction([this](const std::any& p) { answers.push_back("no:" + Text(p)); });
        arg.ClickOutsideTriggerYes = outsideYes;
        return arg;
    }
    static std::string Text(const std::any& p) {
        // The pointer form of any_cast gives null for an empty value or another type instead of
        // throwing, so an action run without its carrier shows up as "yes:(none)" in a failed
        // comparison.
        const auto* s = std::any_cast<std::string>(&p);
        return s ? *s : std::string("(none)");
    }
    std::vector<std::string> answers;
};

TEST_F(MessageBoxTest, TheBoxIsFilledFromItsRecord) {
    CheckMessageArg arg = Arg(0);
    WindowCheck* seen = nullptr;
    // The callback hands over the box being filled; it must be the same object that the lookup by
    // name finds.
    arg.Callback = [&](WindowCheck* w) { seen = w; };
    WindowCheck* w = Box(arg);
    ASSERT_TRUE(w);
    EXPECT_EQ(seen, w);
    EXPECT_EQ(w->m_TxtTitle->text(), "系統訊息");
    EXPECT_EQ(w->m_TxtContentMid->text(), "content");
    EXPECT_TRUE(w->m_BtnAdmit->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_BtnPositive->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_BtnNegative->gameObject()->activeSelf());
    EXPECT_EQ(Text(w->CarrierObject), "carrier");
    // Title 0 is empty; the short form picks the buttons from the yes action.
    UIManager::OnAllDestroyWindow();
    Frames(1);
    // No button type is passed here. With a yes action the box gets type 1, yes and no; the last
    // call of this test passes none and gets type 0, the single admit button.
    Util::CheckMessageBox(ETextIndex{}, "plain", MessageBoxAction([](const std::any&) {}));
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_check); }));
    auto* yesNo = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
    EXPECT_EQ(yesNo->m_TxtTitle->text(), "");
    EXPECT_EQ(yesNo->m_BtnType, 1);
    EXPECT_TRUE(yesNo->m_BtnPositive->gameObject()->activeSelf());
    EXPECT_FALSE(yesNo->m_ClickOutsideTriggerYes);
    // Once the template is at hand the box comes back from the call itself.
    WindowCheck* atOnce = Util::CheckMessageBox(ETextIndex{}, ETextIndex::eTI_12001_QuitGame);
    // No wait stands before this check: the template was loaded by the boxes above, so a null
    // result would mean the call had gone back to loading over several frames.
    ASSERT_TRUE(atOnce);
    EXPECT_EQ(atOnce->m_TxtContentMid->text(), "確定要離開遊戲嗎？");
    EXPECT_EQ(atOnce->m_BtnType, 0);
}

TEST_F(MessageBoxTest, EachButtonRunsItsActionsOnceWithTheCarrier) {
    struct Case {
        const char* name;
        int btnType;
        bool outsideYes;
        std::function<void(MessageBoxTest&, WindowCheck*)> act;
        std::vector<std::string> answers;
        // Whether the box is already freed when the input helper returns. In the table this holds
        // just for type 0 answered with yes, by its button or by an outside click; the back key on
        // type 0 and every way out of type 1 leave the box alive while it closes.
        bool goneAtOnce;
    };
    // The back key case sets outsideYes and still expects "no:carrier", which shows that the flag
    // changes the meaning of an outside click and not of the back key.
    const Case cases[] = {
        {"admit", 0, false, [](MessageBoxTest& t, WindowCheck* w) { t.Click(w->m_BtnAdmit->gameObject()); }, {"yes:carrier"}, true},
        {"yes", 1, false, [](MessageBoxTest& t, WindowCheck* w) { t.Click(w->m_BtnPositive->gameObject()); }, {"yes:carrier"}, false},
        {"no", 1, false, [](MessageBoxTest& t, WindowCheck* w) { t.Click(w->m_BtnNegative->gameObject()); }, {"no:carrier"}, false},
        {"back key", 0, true, [](MessageBoxTest& t, WindowCheck*) {
             // The clock moves on a second before the press, and ms_BackKeyTime is zeroed before
             // each case, so the key does not count as pressed too soon after an earlier one.
             engine::Runtime::Current().AdvanceRealTime(1);
             t.BackKey();
         }, {"no:carrier"}, false},
        {"outside", 1, false, [](MessageBoxTest& t, WindowCheck*) { t.Click(nullptr); }, {"no:carrier"}, false},
        {"outside means yes", 1, true, [](MessageBoxTest& t, WindowCheck*) { t.Click(nullptr); }, {"yes:carrier"}, false},
        {"outside means admit", 0, true, [](MessageBoxTest& t, WindowCheck*) { t.Click(nullptr); }, {"yes:carrier"}, true},
    };
    for (const Case& c : cases) {
        answers.clear();
        UIManager::ms_BackKeyTime = 0;
        WindowCheck* w = Box(Arg(c.btnType, c.outsideYes));
        ASSERT_TRUE(w) << c.name;
        // The Ref turns false once the window is destroyed, while the raw pointer w would dangle.
        // It has to be taken before the input, because some cases free the box during it.
        engine::Ref<WindowUI> alive(w);
        c.act(*this, w);
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(!alive, c.goneAtOnce) << c.name;
        if (alive) {  // a box gone at once is freed: only a living one is read
            EXPECT_FALSE(w->CarrierObject.has_value()) << c.name;
        }
        // A second press while it closes runs nothing more.
        if (alive) w->OnYesButton();
        // For the "no" case this covers a yes following a no: the list must stay {"no:carrier"}
        // and not grow to two entries.
        EXPECT_EQ(answers, c.answers) << c.name;
        // Ten frames are enough for the closing animation, after which the object and its entry
        // among the open windows must both be gone.
        Frames(10);
        EXPECT_FALSE(alive) << c.name;
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check)) << c.name;
    }
}

TEST_F(MessageBoxTest, ANewBoxReplacesAnOpenOneWithoutItsActions) {
    WindowCheck* first = Box(Arg(1));
    engine::Ref<WindowUI> alive(first);
    CheckMessageArg second = Arg(0);
    second.Content = "second";
    WindowCheck* next = Box(second);
    EXPECT_FALSE(alive);
    // Being replaced is not an answer: the first box had a no action, and it must not run when the
    // second box pushes it out.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(next->m_TxtContentMid->text(), "second");
    // An action may open the next box at once.
    answers.clear();
    CheckMessageArg chained = Arg(1);
    // The next box is requested while the first is still handling its click. Closing the first
    // must therefore not take the newly opened one with it.
    chained.OnYesDelegate = MessageBoxAction([this](const std::any&) {
        CheckMessageArg more = Arg(0);
        more.Content = "more";
        Util::CheckMessageBox(more);
    });
    WindowCheck* w = Box(chained);
    Click(w->m_BtnPositive->gameObject());
    // Looked up straight after the click, without waiting, since the template is loaded by now and
    // the inner call opens its box at once.
    auto* after = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->m_TxtContentMid->text(), "more");
    // An action bound to an object that is gone is skipped; the carrier goes all the same.
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    CheckMessageArg bound = Arg(0);
    bool ran = false;
    bound.OnYesDelegate = MessageBoxAction(owner, [&](const std::any&) { ran = true; });
    w = Box(bound);
    engine::Ref<WindowUI> boundBox(w);
    // The owner goes after the box was filled and before the click, so the action is valid when
    // stored and has lost its object when it is due.
    engine::Destroy(owner);
    Click(w->m_BtnAdmit->gameObject());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(boundBox);  // the admit button closes the box at once
    if (boundBox) {
        EXPECT_FALSE(w->CarrierObject.has_value());
    }
}

TEST_F(MessageBoxTest, AnUnknownButtonTypeShowsNoButtonAndAnOutsideClickCloses) {
    WindowCheck* w = Box(Arg(7, true));
    EXPECT_FALSE(w->m_BtnAdmit->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_BtnPositive->gameObject()->activeSelf());
    // Called directly on the window. The record asks for yes on an outside click, but with type 7
    // the answer is no: the flag takes effect for the known types 0 and 1.
    w->ClickWindowOutSide();
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained btntype(7)"));
    EXPECT_EQ(answers, (std::vector<std::string>{"no:carrier"}));
    EXPECT_TRUE(w->IsClosing());
}

TEST_F(MessageBoxTest, TheToggleBoxReportsItsToggleIgnoresOutsideClicksAndIsNeverReplaced) {
    std::vector<bool> states;
    auto open = [&](bool isOn) {
        return Util::CheckMessageBoxWithToggle(
            ETextIndex::eTI_10201_System, ETextIndex::eTI_12001_QuitGame, ETextIndex::eTI_524_NotShowAgainToday,
            MessageBoxAction([this](const std::any& p) { answers.push_back("yes:" + Text(p)); }), {}, isOn,
            MessageBoxToggleAction([&](bool on, const std::any& p) {
                states.push_back(on);
                EXPECT_EQ(Text(p), "carrier");
            }),
            std::string("carrier"));
    };
    // The return value is ignored here because the first load may not have finished; the wait
    // below finds the box instead.
    open(true);
    WindowCheckWithToggle* w = nullptr;
    ASSERT_TRUE(Until([&] {
        w = dynamic_cast<WindowCheckWithToggle*>(UIManager::GetWindowUI(EUI::window_check_with_toggle));
        return w && w->IsOpened();
    }));
    EXPECT_EQ(w->m_ToggleText->text(), "今日不再提示");
    EXPECT_TRUE(w->m_Toggle->isOn());
    EXPECT_TRUE(states.empty()) << "filling the box reports nothing";
    EXPECT_TRUE(w->m_BtnPositive->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_BtnAdmit->gameObject()->activeSelf());
    // The second call asks for the toggle off. Getting the same box back with its toggle still on
    // shows that none of the new arguments were applied.
    EXPECT_EQ(open(false), w) << "an open toggle box comes back unchanged";
    EXPECT_TRUE(w->m_Toggle->isOn());
    Click(nullptr);  // outside
    EXPECT_FALSE(w->IsClosing());
    Click(w->m_Toggle->gameObject());
    Click(w->m_Toggle->gameObject());
    // Starting from on, two clicks report off and then on. The list holds just the player's
    // changes, as filling the box added no entry.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    Click(w->m_BtnPositive->gameObject());
    EXPECT_EQ(answers, (std::vector<std::string>{"yes:carrier"}));
    EXPECT_TRUE(w->IsClosing());
}

TEST_F(MessageBoxTest, TheArrowsTellWhereMoreContentLies) {
    CheckMessageArg arg = Arg(0);
    arg.Content.clear();
    // Twenty lines are more than the scroll area can show, without which neither arrow would have
    // anything to point at.
    for (int line = 0; line < 20; ++line) arg.Content += "line\n";
    WindowCheck* w = Box(arg);
    ASSERT_TRUE(w && w->m_Scroll && w->m_Top && w->m_Bot);
    const engine::Vector2 at = engine::Input::ScreenPointOf(w->m_Scroll->gameObject());
    auto scroll = [&](float dy) {
        // Scroll input is queued and handled in the frames that follow, so the arrows are read
        // after three of them. A negative dy moves towards the end of the text.
        engine::Input::QueueScroll(at, {0, dy});
        Frames(3);
    };
    scroll(-40);  // a little down from the top: more below only
    // A small distance from the top still counts as the top: after a scroll of 40 the upper arrow
    // stays hidden, and after 240 in all it shows.
    EXPECT_FALSE(w->m_Top->activeSelf());
    EXPECT_TRUE(w->m_Bot->activeSelf());
    scroll(-200);  // the middle: both
    EXPECT_TRUE(w->m_Top->activeSelf());
    EXPECT_TRUE(w->m_Bot->activeSelf());
    scroll(-2000);  // the end: more above only
    EXPECT_TRUE(w->m_Top->activeSelf());
    EXPECT_FALSE(w->m_Bot->activeSelf());
}

TEST_F(MessageBoxTest, TheItemBoxReusesItsCellsAndHidesTheRest) {
    WindowCheckItem* w = Open<WindowCheckItem>(EUI::window_check_item, [](WindowCheckItem*) {});
    ASSERT_TRUE(w);
    w->InitWindow(ETextIndex::eTI_10201_System, "rewards", 0);
    EXPECT_EQ(w->m_TxtTitle->text(), "系統訊息");
    EXPECT_TRUE(w->m_BtnAdmit->gameObject()->activeSelf());
    const ItemQueryTable* items = QueryDB::Item();
    ASSERT_TRUE(items);
    ASSERT_GE(items->GetDataCount(), 2);
    const ZyItemQueryRow* a = items->GetDataByIndex(0);
    const ZyItemQueryRow* b = items->GetDataByIndex(1);
    // Five rows from two items: repeated items still get a cell each, and the differing counts
    // tell the cells apart.
    w->InitItemRows({{a, 1}, {b, 20}, {a, 300}, {b, 4}, {a, 5}});
    ASSERT_EQ(w->m_ItemContenList.size(), 5u);
    std::vector<engine::GameObject*> cells;
    for (auto& c : w->m_ItemContenList) {
        cells.push_back(c->m_Go.get());
        EXPECT_TRUE(c->m_Go->activeSelf());
        // The copies hang beside the hidden template, under the same parent, so they are laid out
        // where the template stands.
        EXPECT_EQ(c->m_Go->transform()->parent(), w->m_ItemTemplate->transform()->parent());
    }
    EXPECT_EQ(w->m_ItemContenList[2]->m_NumTxt->text(), "300");
    EXPECT_FALSE(w->m_ItemTemplate->activeSelf());
    // A shorter list keeps all five cells. Row 0 now reads 7, row 1 has no item and hides its cell
    // without moving row 2 up, and cells 3 and 4 are hidden as left over.
    w->InitItemRows({{b, 7}, {nullptr, 0}, {a, 9}});
    ASSERT_EQ(w->m_ItemContenList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(w->m_ItemContenList[i]->m_Go.get(), cells[i]) << i;
    EXPECT_EQ(w->m_ItemContenList[0]->m_NumTxt->text(), "7");
    EXPECT_FALSE(w->m_ItemContenList[1]->m_Go->activeSelf()) << "no item: hidden";
    EXPECT_TRUE(w->m_ItemContenList[2]->m_Go->activeSelf());
    EXPECT_FALSE(w->m_ItemContenList[3]->m_Go->activeSelf());
    EXPECT_FALSE(w->m_ItemContenList[4]->m_Go->activeSelf());
}

}  // namespace
