// The filter, settings, options and help windows over the packed sample world.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/net/SetupText.h"
#include "client/tables/HelperQueryTable.h"
#include "engine/text/Text.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/widgets/windows/WindowFilter.h"
#include "client/ui/widgets/windows/WindowHelper.h"
#include "client/ui/widgets/windows/WindowSystem.h"
#include "client/ui/wish/WishInfoUI.h"
#include "client/ui/wish/WishTypes.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using Flags = std::map<int32_t, std::vector<bool>>;

// Fixture of the common windows. It stands in for the card screen behind the filter window by
// filling the two service hooks with its own flags and a log of redraws.
class CommonWindowsTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterCommonWindowTypes();
        RegisterWishTypes();
        // Returns a pointer into m_Card, so what the window applies is written straight into the
        // test's flags. An unknown key gives null.
        CardScreenService::Filter.Fill([this](ZyUI::UI*, int32_t kind, int32_t key) -> std::vector<bool>* {
            auto& f = m_Card[kind];
            auto it = f.find(key);
            return it == f.end() ? nullptr : &it->second;
        });
        CardScreenService::FilterRefresh.Fill([this](ZyUI::UI*, int32_t kind) { m_Redrawn.push_back(kind); });
        // The three kinds start out the same, so a change that reaches the wrong kind shows up.
        // Key 0 holds the 3 sort flags, 1 the 4 attribute flags and 2 the 5 character flags,
        // matching m_Sort1 to m_Sort3.
        for (int32_t kind = 0; kind < 3; ++kind)
            m_Card[kind] = {{0, {false, true, false}}, {1, {true, false, false, false}}, {2, {true, true, true, true, true}}};
    }
    // The hooks are static and their lambdas capture this, so they have to be emptied before the
    // fixture is destroyed; a later call would otherwise reach a dead object.
    void TearDown() override {
        CardScreenService::Filter.Clear();
        CardScreenService::FilterRefresh.Clear();
        WindowSystem::ResetPorts();
        ShopTest::TearDown();
    }
    // The type is set before Init, because it decides which stored flags the window loads and
    // which toggles it locks.
    WindowFilter* OpenFilter(int32_t type) {
        auto* w = OpenWindow<WindowFilter>(EUI::window_filter, [type](WindowFilter* w) {
            w->m_Type = type;
            w->Init();
        });
        if (w) w->m_BtnTime = -100;  // past the button cool-down
        return w;
    }
    // Reads a toggle group as plain flags. An unset reference counts as off.
    static std::vector<bool> States(const std::vector<engine::Ref<engine::Toggle>>& group) {
        std::vector<bool> out;
        for (auto& t : group) out.push_back(t && t->isOn());
        return out;
    }
    // Filter flags by kind and then by key; kind 0 is the card list and kind 1 the compose list.
    std::map<int32_t, Flags> m_Card;
    // The kinds whose list was asked to redraw, in order. Empty means that no filter was applied.
    std::vector<int32_t> m_Redrawn;
};

// In the attribute and character groups at least one toggle has to stay on, so switching off the
// last one is undone at once.
TEST_F(CommonWindowsTest, TheLastAttributeOrCharacterToggleSwitchedOffComesBackOn) {
    Push(EUI::ui_card);
    WindowFilter* w = OpenFilter(ZyType::EFT_Card);
    ASSERT_TRUE(w);
    ASSERT_EQ(States(w->m_Sort2), (std::vector<bool>{true, false, false, false}));
    w->m_Sort2[0]->SetIsOn(false);  // the only one on
    EXPECT_EQ(States(w->m_Sort2), (std::vector<bool>{true, false, false, false}));
    w->m_Sort2[2]->SetIsOn(true);
    w->m_Sort2[0]->SetIsOn(false);  // another is on: it stays off
    EXPECT_EQ(States(w->m_Sort2), (std::vector<bool>{false, false, true, false}));
    // The five start on and go off one by one. The first four stay off, and the fifth is by then
    // the last one on, so it returns.
    for (int i = 0; i < 5; ++i) w->m_Sort3[i]->SetIsOn(false);
    EXPECT_EQ(States(w->m_Sort3), (std::vector<bool>{false, false, false, false, true}));
    // The sort group has no such rule.
    w->m_Sort1[1]->SetIsOn(false);
    EXPECT_EQ(States(w->m_Sort1), (std::vector<bool>{false, false, false}));
}

// For composing, the sort toggles beyond the first are locked but must still show the stored flags
// and write them back unchanged.
TEST_F(CommonWindowsTest, TheComposeFilterShowsAndKeepsTheLockedSortFlags) {
    Push(EUI::ui_card);
    WindowFilter* w = OpenFilter(ZyType::EFT_CardCompose);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_Sort1[0]->interactable());
    EXPECT_FALSE(w->m_Sort1[1]->interactable());
    EXPECT_FALSE(w->m_Sort1[2]->interactable());
    EXPECT_EQ(States(w->m_Sort1), (std::vector<bool>{false, true, false}));  // the stored flags
    w->m_Sort2[3]->SetIsOn(true);
    w->ChangeSort();
    // The sort flags survive the save even though index 1, the one that is on, cannot be tapped.
    EXPECT_EQ(m_Card[1][0], (std::vector<bool>{false, true, false}));
    EXPECT_EQ(m_Card[1][1], (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(m_Card[0][1], (std::vector<bool>{true, false, false, false}));  // the list's filter untouched
    EXPECT_EQ(m_Redrawn, std::vector<int32_t>{1});
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_filter); }));
}

// Toggles must change nothing in the stored flags until they are applied, so cancelling has
// nothing to restore and no list to redraw.
TEST_F(CommonWindowsTest, CancelLeavesTheFilterAndTheListAsTheyWere) {
    Push(EUI::ui_card);
    WindowFilter* w = OpenFilter(ZyType::EFT_Card);
    ASSERT_TRUE(w);
    w->m_Sort3[0]->SetIsOn(false);
    w->m_Sort1[2]->SetIsOn(true);
    // Asserted first because the next line uses the button without a check.
    ASSERT_TRUE(UIElement::Get<engine::Button>(w->gameObject(), "window/btn_cancel"));
    UIElement::Get<engine::Button>(w->gameObject(), "window/btn_cancel")->onClick.Invoke();
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_filter); }));
    EXPECT_EQ(m_Card[0][0], (std::vector<bool>{false, true, false}));
    EXPECT_EQ(m_Card[0][2], (std::vector<bool>{true, true, true, true, true}));
    EXPECT_TRUE(m_Redrawn.empty());
}

// With both lists on the stack, the type the filter was opened with decides whose flags are
// edited, not which screens happen to be open.
TEST_F(CommonWindowsTest, TheCardListFilterIsEditedWhenTheWishPoolListIsAlsoStacked) {
    UIManager::LoadUI<WishAllInfoUI>(EUI::ui_wish_allinfo, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_wish_allinfo); }));
    auto* wish = UIManager::GetUI<WishAllInfoUI>(EUI::ui_wish_allinfo);
    ASSERT_TRUE(wish);
    // Differs from the card list's attribute flags, so the toggles reveal which filter was loaded.
    wish->m_WishAllInfoFilter[1] = {false, false, true, false};
    Push(EUI::ui_card);
    WindowFilter* w = OpenFilter(ZyType::EFT_Card);
    ASSERT_TRUE(w);
    EXPECT_EQ(States(w->m_Sort2), (std::vector<bool>{true, false, false, false}));  // the card list's
    w->m_Sort2[1]->SetIsOn(true);
    w->ChangeSort();
    EXPECT_EQ(m_Card[0][1], (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(wish->m_WishAllInfoFilter[1], (std::vector<bool>{false, false, true, false}));
    // The pool list's own button edits its own filter.
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_filter); }));
    // The first filter window was waited out just above; otherwise the wait below could be met by
    // the old window.
    wish->OpenFilter(WishAllInfoUI::EFT_WishAllInfo);
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_filter); }));
    auto* pool = dynamic_cast<WindowFilter*>(UIManager::GetWindowUI(EUI::window_filter));
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->m_Type, ZyType::EFT_WishAllInfo);
    EXPECT_EQ(States(pool->m_Sort2), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(pool->m_Sort1[1]->interactable());
}

// --- settings ---

struct SoundLog {
    // The answer of the IsValid port; false plays a device without a sound manager.
    bool valid = true;
    bool dialog = false;
    // The port calls in order, written as text such as "music 0.4".
    std::vector<std::string> calls;
};

// Replaces the settings window's ports with ones that log, so the tests can check which volumes
// were sent and when. The base TearDown resets the ports, which is needed because these lambdas
// capture this.
class SettingsTest : public CommonWindowsTest {
protected:
    void SetUp() override {
        CommonWindowsTest::SetUp();
        auto& p = WindowSystem::ms_Ports();
        p.IsValid = [this] { return m_Sound.valid; };
        p.SetAudioVolume = [this](float v) { m_Sound.calls.push_back("music " + Num(v)); };
        p.SetSoundVolume = [this](float v) { m_Sound.calls.push_back("sound " + Num(v)); };
        p.PlayOneShot = [this](const std::string& c) { m_Sound.calls.push_back("play " + c); };
        p.IsDialogOpen = [this] { return m_Sound.dialog; };
        p.UpdateDialogSpeed = [this] { m_Sound.calls.push_back("dialog speed"); };
    }
    // Rounds to three decimals before formatting, so that float noise in a product such as 0.8 *
    // 0.5 cannot change the logged text.
    static std::string Num(float v) { return engine::Format("{0}", std::round(v * 1000) / 1000); }
    WindowSystem* OpenSystem() {
        auto* w = OpenWindow<WindowSystem>(EUI::window_system, [](WindowSystem* w) { w->Init(); });
        if (w) w->m_BtnTime = -100;
        return w;
    }
    SoundLog m_Sound;
};

// With nothing stored the sliders show the defaults. Setting them up must not count as a change by
// the player, hence the empty call log at the end.
TEST_F(SettingsTest, AFreshDeviceShowsHalfVolumesAndTheFastestSpeed) {
    WindowSystem* w = OpenSystem();
    ASSERT_TRUE(w && w->m_BGMSlider && w->m_SoundSlider && w->m_SpeedSlider);
    EXPECT_FLOAT_EQ(w->m_BGMSlider->value(), w->m_BGMSlider->maxValue() * 0.5f);
    EXPECT_FLOAT_EQ(w->m_SoundSlider->value(), w->m_SoundSlider->maxValue() * 0.5f);
    EXPECT_FLOAT_EQ(w->m_SpeedSlider->value(), 1.0f);
    EXPECT_EQ(w->m_BGMNum->text(), "50");
    EXPECT_FALSE(w->m_FriendToggle->isOn());
    EXPECT_TRUE(m_Sound.calls.empty());
}

// In a dialogue the music is heard at half the chosen volume: 80 gives 0.8, sent as 0.4. The
// halving belongs to playback alone, so the stored value has to be 0.8, or the volume would shrink
// with each save.
TEST_F(SettingsTest, MusicPreviewsHalvedInADialogueAndOkStoresTheUnhalvedValues) {
    m_Sound.dialog = true;
    WindowSystem* w = OpenSystem();
    ASSERT_TRUE(w);
    w->m_BGMSlider->SetValue(80);
    EXPECT_EQ(m_Sound.calls, std::vector<std::string>{"music 0.4"});
    EXPECT_EQ(w->m_BGMNum->text(), "80");
    EXPECT_FLOAT_EQ(GlobalPlayerSetting::instance()->BGMVolume(), 0.5f);  // nothing stored yet
    w->m_SoundSlider->SetValue(30);
    w->SoundEndDrag();
    w->m_SpeedSlider->SetValue(0.5f);
    // Drops the previews, so that the next comparison shows just what OK sends. Sound is not
    // halved: 30 is sent as 0.3.
    m_Sound.calls.clear();
    w->UseSetting();
    EXPECT_EQ(m_Sound.calls, (std::vector<std::string>{"music 0.4", "sound 0.3", "dialog speed"}));
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("BGMVolume", 0), 0.8f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundVolume", 0), 0.3f);
    // The slider runs backwards from 0.2 at 0 to 0.005 at 1, so the middle gives (0.2 + 0.005) / 2
    // = 0.1025.
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("SETTING_DIALOG_SPEED", 0), 0.1025f, 1e-6);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_system); }));
}

// Sound is applied when the drag ends, with a sample to judge it by, while music follows the
// slider as it moves.
TEST_F(SettingsTest, TheSoundSliderPlaysAtDragEndAndAnOutsideTapKeepsTheMusicButStoresNothing) {
    WindowSystem* w = OpenSystem();
    ASSERT_TRUE(w);
    w->m_SoundSlider->SetValue(90);
    EXPECT_TRUE(m_Sound.calls.empty());  // moving only rewrites the number
    EXPECT_EQ(w->m_SoundNum->text(), "90");
    w->SoundEndDrag();
    EXPECT_EQ(m_Sound.calls, (std::vector<std::string>{"sound 0.9", "play ui005"}));
    w->m_BGMSlider->SetValue(20);
    m_Sound.calls.clear();
    w->ClickWindowOutSide();
    // Music stays at the previewed 0.2, while sound returns from 0.9 to the default of 0.5.
    // Neither is written to the preferences.
    EXPECT_EQ(m_Sound.calls, (std::vector<std::string>{"music 0.2", "sound 0.5"}));
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_system); }));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BGMVolume"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SoundVolume"));
}

// OK must leave the volume preferences alone when there is no sound manager, but still save the
// dialogue speed. The friend toggle does not wait for OK and also stores a date.
TEST_F(SettingsTest, WithoutASoundManagerOkStoresOnlyTheSpeedAndTheFriendToggleIsStoredAtOnce) {
    m_Sound.valid = false;
    WindowSystem* w = OpenSystem();
    ASSERT_TRUE(w);
    w->m_BGMSlider->SetValue(10);
    w->m_FriendToggle->SetIsOn(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SETTING_ADD_FRIEND", 0), 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SETTING_ADD_FRIEND_DATE"));
    w->m_SpeedSlider->SetValue(0);
    w->UseSetting();
    EXPECT_TRUE(m_Sound.calls.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BGMVolume"));
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SETTING_DIALOG_SPEED", 0), 0.2f);
    // The two conversions at known points: the middle of the slider, and the fastest speed of
    // 0.005 mapped back to the right end.
    EXPECT_FLOAT_EQ(WindowSystem::SliderToSpeed(0.5f), 0.1025f);
    EXPECT_FLOAT_EQ(WindowSystem::SpeedToSlider(0.005f), 1.0f);
}

// The button's id travels to the help window, where the tip with that id has to be the one that is
// open.
TEST_F(SettingsTest, TheHelpButtonOpensTheSettingsTip) {
    WindowSystem* w = OpenSystem();
    ASSERT_TRUE(w);
    auto* help = UIElement::Get<HelperBtn>(w->gameObject(), "window/btn_help");
    ASSERT_TRUE(help && help->m_Btn);
    EXPECT_EQ(help->id, 11);
    help->m_Btn->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_helper); }));
    auto* helper = dynamic_cast<WindowHelper*>(UIManager::GetWindowUI(EUI::window_helper));
    ASSERT_TRUE(helper);
    std::vector<int32_t> open;
    for (auto& e : helper->m_Items)
        if (e->m_bOn) open.push_back(e->m_Data->m_Id);
    EXPECT_EQ(open, std::vector<int32_t>{11});
}

// --- options ---

TEST_F(CommonWindowsTest, ReviewModeHidesNewsAccountAndExchangeAndTheWebTargetsGoToTheSdk) {
    // Each case gives the review flag and which buttons may be seen. Rule and web stay hidden in
    // both, and the op button is checked separately because it is shown in both.
    struct Case {
        int32_t review;
        std::vector<bool> shown;  // notice, exchange, account, rule, web
    } cases[] = {{0, {true, true, true, false, false}}, {1, {false, false, false, false, false}}};
    for (const Case& c : cases) {
        SetupText::review = c.review;
        auto* w = OpenWindow<WindowOption>(EUI::window_option, [](WindowOption* w) { w->Init(); });
        ASSERT_TRUE(w);
        std::vector<bool> shown;
        for (const char* n : {"btn_notice", "btn_exchange", "btn_account", "btn_rule", "btn_web"})
            shown.push_back(Shown(w->gameObject(), (std::string("window/btns/") + n).c_str()));
        EXPECT_EQ(shown, c.shown) << c.review;
        EXPECT_TRUE(Shown(w->gameObject(), "window/btns/btn_op"));
        // The window is destroyed and a frame runs, so the next case builds a new one that reads
        // the changed flag.
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
    // The flag is static and would carry over into later tests, so it is set back. The
    // announcement address is saved and restored for the same reason.
    SetupText::review = 0;
    qmsdk::StandIn::Install();
    qmsdk::StandIn::Reset();
    const std::string saved = SetupText::ANNOUNCEMENT_URL;
    // A bare object is enough here, as these handlers are called without opening the window.
    WindowOption o;
    o.OpenExchange();
    o.OpenAccount();
    SetupText::ANNOUNCEMENT_URL = "http://news.example/lumora/ingame/ingame_news.php";
    o.OpenNotice();  // refused: not https
    SetupText::ANNOUNCEMENT_URL = "https://news.example/lumora/ingame/ingame_news.php";
    o.OpenNotice();
    SetupText::ANNOUNCEMENT_URL = saved;
    std::vector<std::string> calls;
    // rfind with position 0 matches at the start alone, so this is a prefix test. It keeps the web
    // view calls and skips others in the log.
    for (auto& call : qmsdk::StandIn::Calls())
        if (call.entry.rfind("Native_OpenWebView", 0) == 0) calls.push_back(call.entry + " " + engine::Text::Join(",", call.args));
    EXPECT_EQ(calls, (std::vector<std::string>{"Native_OpenWebViewTarget custom1,", "Native_OpenWebViewTarget custom2,",
                                               "Native_OpenWebView https://news.example/lumora/ingame/ingame_news.php"}));
}

// --- help ---

TEST(HelperScrollTest, TheBarShowsTheOpenTipAndGuardsItsDivisor) {
    // Each tip before the open one moves the target by 60. Index 5 therefore gives 1 - 300 / 180,
    // about -0.67, which is clamped to 0.
    struct Case {
        int32_t index, count;
        float text, view, want;
    } cases[] = {
        {3, 10, 200, 600, 0.0f},      // 1 - 180 / (400 + 200 + 180 - 600)
        {0, 10, 200, 600, 1.0f},      // the first tip: the top
        {1, 10, 200, 600, 0.6666667f},  // 1 - 60 / 180
        {5, 10, 200, 600, 0.0f},      // beyond the end: clamped
        {3, 4, 100, 600, 0.0f},       // the view is taller than the content
        {2, 10, 20, 760, 0.0f},       // exactly fitting: no division by zero
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WindowHelper::ScrollValue(c.index, c.count, c.text, c.view), c.want, 1e-5) << c.index << " " << c.view;
}

// At most one tip is open, and opening one schedules a delayed scroll to it. Closing schedules
// none, so the bar stays where the reader left it.
TEST_F(CommonWindowsTest, OneTipOpensAtATimeAndClosingKeepsTheScroll) {
    auto* w = OpenWindow<WindowHelper>(EUI::window_helper, [](WindowHelper* w) {
        w->m_OnID = 5;
        w->Init();
    });
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_Items.size(), 10u);  // the visible tips, tip 4 left out
    // Counts a tip as open when both its flag and its content object say so, which catches the two
    // drifting apart.
    auto open = [w] {
        std::vector<int32_t> ids;
        for (auto& e : w->m_Items)
            if (e->m_bOn && e->m_Content && e->m_Content->activeSelf()) ids.push_back(e->m_Data->m_Id);
        return ids;
    };
    EXPECT_EQ(open(), std::vector<int32_t>{5});
    EXPECT_TRUE(w->IsInvoking("SetPos"));
    Frames(4);  // 0.13 s
    EXPECT_FALSE(w->IsInvoking("SetPos"));
    const float scrolled = w->m_Scrollbar->value();
    w->m_Items[2]->ClickDetail();  // the open one: closes
    EXPECT_TRUE(open().empty());
    EXPECT_FALSE(w->IsInvoking("SetPos"));
    Frames(4);
    EXPECT_FLOAT_EQ(w->m_Scrollbar->value(), scrolled);
    w->m_Items[6]->ClickDetail();
    EXPECT_EQ(open(), std::vector<int32_t>{w->m_Items[6]->m_Data->m_Id});
    EXPECT_TRUE(w->IsInvoking("SetPos"));
    // Pressed while the scroll for the previous tip is still waiting. That tip closes, and after
    // one delay nothing may be left pending.
    w->m_Items[7]->ClickDetail();  // a pending scroll is replaced
    EXPECT_EQ(open(), std::vector<int32_t>{w->m_Items[7]->m_Data->m_Id});
    Frames(4);
    EXPECT_FALSE(w->IsInvoking("SetPos"));
}

// An id that matches no visible tip must still open the window, with its tips closed and the
// scroll step doing nothing.
TEST_F(CommonWindowsTest, AHelpButtonNamingAHiddenTipOpensEveryTipClosed) {
    engine::GameObject* go = engine::GameObject::Create("help");
    // The Button goes on before the HelperBtn, whose m_Btn is used below without the test ever
    // assigning it.
    go->AddComponent<engine::Button>();
    auto* btn = go->AddComponent<HelperBtn>();
    btn->id = 4;  // invisible
    btn->m_Btn->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_helper); }));
    auto* w = dynamic_cast<WindowHelper*>(UIManager::GetWindowUI(EUI::window_helper));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_OnID, 4);
    // Long enough for a delayed scroll to have run, so the bar value read below is settled.
    Frames(5);
    for (auto& e : w->m_Items) EXPECT_FALSE(e->m_bOn);
    // The position step finds no tip to show and leaves the bar alone.
    const float settled = w->m_Scrollbar->value();
    w->SetPos();
    EXPECT_FLOAT_EQ(w->m_Scrollbar->value(), settled);
}

}  // namespace

namespace {

// Compares the four texts of the notice with the text table, then closes it by a tap on the real
// button object, not by calling a method.
TEST_F(CommonWindowsTest, TheNoticeShowsTheTextTableNewsAndATapOnItsCloseMarkClosesIt) {
    auto* w = OpenWindow<WindowNotice>(EUI::window_notice, [](WindowNotice* w) { w->Init(); });
    ASSERT_TRUE(w);
    // Waits for the opening animation, so that the tap comes when the window is fully open.
    ASSERT_TRUE(Until([w] { return w->IsOpenTweenerEnd(); }));
    const struct {
        const char* path;
        ETextIndex id;
    } texts[] = {{"window/title_bar/txt", ETextIndex::eTI_10051_BillBoardTitle},
                 {"window/page/txt_greeting", ETextIndex::eTI_10052_BillBoardContent},
                 {"window/page/txt_service", ETextIndex::eTI_10053_BillBoardContent},
                 {"window/page/txt_events", ETextIndex::eTI_10054_BillBoardContent}};
    for (const auto& t : texts) {
        auto* text = UIElement::Get<engine::UIText>(w->gameObject(), t.path);
        ASSERT_TRUE(text) << t.path;
        EXPECT_EQ(text->text(), Util::GetTextIndex(t.id)) << t.path;
        // Two empty strings would pass the comparison above, so the text also has to have content.
        EXPECT_FALSE(text->text().empty()) << t.path;
    }
    // the close button on the panel's corner, as every window has it
    engine::GameObject* close = UIElement::Find(w->gameObject(), "window/btn_close");
    ASSERT_TRUE(close);
    Click(close);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_notice); }));
}

}  // namespace
