// The performance skip and the end of a mini-game, on the performance screen's
// interface as a test screen gives it, with the real message boxes and the
// device's not-again-today setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/store/core/GlobalPlayerSetting.h"
#include "client/ui/framework/WindowCheckWithToggle.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

// The performance screen's side: what the skip asked of it, in order.
class TestPerformance : public MainMenu, public IMainStagePerformanceUI {
public:
    void Pause() override {
        m_IsPause = true;
        calls.push_back("Pause");
        if (m_SpecialEventUI) m_SpecialEventUI->Pause();
    }
    void Resume() override {
        m_IsPause = false;
        calls.push_back("Resume");
        if (m_SpecialEventUI) m_SpecialEventUI->Resume();
    }
    void EndPerformance() override { calls.push_back("End"); }
    void StartSpecialEventScore() override { calls.push_back("Score"); }
    engine::Object* PerformanceObject() override { return this; }
    std::vector<std::string> calls;
};

class TestGame : public ISpecialEventUI {
public:
    std::string GetName() const override { return std::string(UIName::GetUIName(EUI::ui_mainstage_end)); }
    void Pause() override { ++paused; }
    void Resume() override { ++resumed; }
    int paused = 0, resumed = 0;
};

class PerformanceSkipTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        engine::PlayerPrefs::DeleteKey(GlobalPlayerSetting::SETTING_SKIP_STAGE);
        engine::PlayerPrefs::DeleteKey(GlobalPlayerSetting::SETTING_SKIP_STAGE_DATE);
        GlobalPlayerSetting::instance()->ReInitInstance();
        Home();
        UIManager::LoadUI<TestPerformance>(EUI::ui_mainstage_performance, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_mainstage_performance); }));
        m_Screen = UIManager::GetUI<TestPerformance>(EUI::ui_mainstage_performance);
        ASSERT_TRUE(m_Screen);
        m_Row = *QueryDB::MainMap()->GetDataByID(1002);
        m_Screen->m_Data = &m_Row;
    }
    static WindowCheckBase* AnyBox() {
        if (auto* t = dynamic_cast<WindowCheckBase*>(UIManager::GetWindowUI(EUI::window_check_with_toggle))) return t;
        return dynamic_cast<WindowCheckBase*>(UIManager::GetWindowUI(EUI::window_check));
    }
    static WindowCheckWithToggle* ToggleBox() {
        return dynamic_cast<WindowCheckWithToggle*>(UIManager::GetWindowUI(EUI::window_check_with_toggle));
    }
    void CloseBoxes() {
        Frames(15);  // past the box's opening
        if (WindowCheckBase* b = AnyBox()) {
            b->m_BtnTime = -100;
            b->CloseBtnClick();
        }
        EXPECT_TRUE(Until([] { return AnyBox() == nullptr; }));
    }
    static void Today(bool on) { GlobalPlayerSetting::instance()->SetSkipStageCheckToday(on); }
    TestPerformance* m_Screen = nullptr;
    ZyMainMapQueryRow m_Row;
    TestGame m_Game;
};

TEST_F(PerformanceSkipTest, SkipDecisionByEventSettingAndOpenMiniGame) {
    struct Case {
        EStageEventType event;
        bool today, game;
        bool endsAtOnce;
        std::string box;  // the content text; empty when nothing is asked
        bool toggle, toggleOn;
    };
    const std::string skip = "要略過這次演出嗎？", withGame = "要略過這次演出（含小遊戲）嗎？", music = "跳過音樂遊戲";
    const std::vector<Case> cases = {
        {EStageEventType::eSET_Combo, true, true, true, "", false, false},
        {EStageEventType::eSET_Combo, true, false, true, "", false, false},
        {EStageEventType::eSET_Select, false, false, false, skip, true, false},
        {EStageEventType::eSET_Combo, false, true, false, withGame, true, false},
        {EStageEventType::eSET_Music, true, true, false, music, false, false},
        {EStageEventType::eSET_Music, true, false, false, skip, true, true},
        {EStageEventType::eSET_MessageEliminate, false, true, false, music, false, false},
        {EStageEventType::eSET_MessageEliminate, true, false, false, skip, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.event)) + (c.today ? " today" : "") + (c.game ? " game" : ""));
        m_Row.m_Event = c.event;
        Today(c.today);
        m_Screen->m_SpecialEventUI = c.game ? &m_Game : nullptr;
        m_Screen->calls.clear();
        m_Game.paused = 0;
        m_Screen->SkipPerformance();
        EXPECT_TRUE(m_Screen->m_IsPause);
        EXPECT_EQ(m_Game.paused, c.game ? 1 : 0);
        if (c.endsAtOnce) {
            EXPECT_EQ(m_Screen->calls, (std::vector<std::string>{"Pause", "End"}));
            Frames(3);
            EXPECT_EQ(AnyBox(), nullptr);
            continue;
        }
        ASSERT_TRUE(Until([] { return AnyBox() != nullptr; }));
        EXPECT_EQ(AnyBox()->m_TxtContentMid->text(), c.box);
        EXPECT_EQ(ToggleBox() != nullptr, c.toggle);
        if (ToggleBox()) {
            EXPECT_EQ(ToggleBox()->m_Toggle->isOn(), c.toggleOn);
        }
        EXPECT_EQ(m_Screen->calls, std::vector<std::string>{"Pause"});  // paused while asked
        CloseBoxes();
        EXPECT_EQ(m_Screen->calls, (std::vector<std::string>{"Pause", "Resume"}));  // no resumes
    }
}

TEST_F(PerformanceSkipTest, TheToggleIsKeptAtOnceAndLapsesAtFive) {
    SetLocalNow(23, 0, 0);
    m_Row.m_Event = EStageEventType::eSET_Random;
    m_Screen->SkipPerformance();
    ASSERT_TRUE(Until([] { return ToggleBox() != nullptr; }));
    ToggleBox()->OnToggle(true);  // ticked, then no
    EXPECT_TRUE(GlobalPlayerSetting::instance()->IsSkipStageCheckToday());
    CloseBoxes();
    m_Screen->calls.clear();
    SetLocalNow(4, 59, 0, 20);
    m_Screen->SkipPerformance();
    EXPECT_EQ(m_Screen->calls, (std::vector<std::string>{"Pause", "End"}));
    // After 05:00 the question comes again; yes ends.
    SetLocalNow(5, 0, 0, 20);
    m_Screen->calls.clear();
    m_Screen->SkipPerformance();
    ASSERT_TRUE(Until([] { return ToggleBox() != nullptr; }));
    EXPECT_FALSE(ToggleBox()->m_Toggle->isOn());
    Frames(15);
    ToggleBox()->m_BtnTime = -100;
    ToggleBox()->OnDefualtButton();
    Frames(2);
    EXPECT_EQ(m_Screen->calls, (std::vector<std::string>{"Pause", "End"}));
}

TEST_F(PerformanceSkipTest, EndSpecialEventStoresTheScoreStartsThePhaseAndDestroysTheGame) {
    m_Screen->EndSpecialEvent(480);
    EXPECT_EQ(m_Screen->m_SpecialEventScore, 480);
    EXPECT_EQ(m_Screen->calls, std::vector<std::string>{"Score"});
    // With the mini-game open: its screen goes by the name it reports.
    Push(EUI::ui_mainstage_end);
    ASSERT_TRUE(UIManager::IsExistUI(EUI::ui_mainstage_end));
    m_Screen->m_SpecialEventUI = &m_Game;
    m_Screen->calls.clear();
    m_Screen->EndSpecialEvent(-3);
    EXPECT_EQ(m_Screen->m_SpecialEventScore, -3);
    EXPECT_EQ(m_Screen->calls, std::vector<std::string>{"Score"});
    EXPECT_EQ(m_Screen->m_SpecialEventUI, nullptr);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage_end); }));
}

}  // namespace
}  // namespace maptest
