// A date story and an outing end to end, tapped as a player would: the sample
// servers as real processes, zy1's runtime headless on the test clock from the first
// scene, the login with auto-login's tap, the home screen's buttons, then the dating
// screen's story slot and the outings screen's place and entry, the server's answers
// loading "DialogScene" with the script to play, taps through its lines, the finish
// request and the way back to the screen that started it.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <fstream>

#include "client/boot/LoadingUI.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "client/ui/routes/date/DateUI.h"
#include "client/ui/routes/date/OutDoorUI.h"
#include "client/ui/routes/date/WindowDate.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class DateRoadTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A player who has played before: a character, the prologue behind them.
        {
            std::ofstream out(AccountsFile(), std::ios::binary);
            out << "# zy-server accounts 1\n"
                   "zy1-desktop-account\t4242\t月島\t雫\t17\t320\t1797000000\n";
        }
        m_Server = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + zytest::PackedServerDir() +
                                                             " --accounts " + AccountsFile());
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        // The device as ./dev.sh run installs it.
        const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                    zytest::PackedDeviceDir() + "' '" + engine::Application::persistentDataPath() +
                                    "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        engine::PlayerPrefs::SetString("USE_OBB", "1");
        ResetSession();
        m_World.Enter(*m_Server);
    }
    void TearDown() override {
        m_Road.reset();
        EngineTest::TearDown();
        m_World.Leave();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        LoginUI::m_PlayerIDText = nullptr;
    }
    static void ResetSession() {
        ReceiveData::ms_SelectServer = false;
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_NeedCreateNewCharacter = false;
        ReceiveData::ms_ReconnectLogin = false;
        LoadingUI::ms_IsLoginLoadingFinish = false;
    }
    std::string AccountsFile() const { return m_Dir / "accounts.txt"; }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    // The login as zy1 --autologin plays it, then the home screen with its notices put away.
    bool ReachHome() {
        m_Road = std::make_unique<MainRoad>(true);
        engine::SceneManager::LoadScene("Zy1Start");
        if (!m_Rt->Until([] { return InScene(VarDefine::Zy_MAIN_SCENE); }, 60)) return false;
        return zytest::SettleHome(*m_Rt);
    }
    void Tap(const engine::GameObject* go) {
        engine::Input::QueueClick(engine::Input::ScreenPointOf(go));
        m_Rt->Frames(3);
    }
    // The script function calls the client made, as "Name(args)", oldest first.
    std::vector<std::string> Calls(const std::string& name) {
        std::vector<std::string> out;
        lua_State* L = NativeBridge::luaState;
        if (!L) return out;
        lua_getglobal(L, "ScriptCalls");
        for (int i = 1; lua_istable(L, -1); ++i) {
            lua_rawgeti(L, -1, i);
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            lua_getfield(L, -1, "name");
            const bool match = lua_isstring(L, -1) && name == lua_tostring(L, -1);
            lua_pop(L, 1);
            lua_getfield(L, -1, "text");
            if (match && lua_isstring(L, -1)) out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 2);
        }
        lua_settop(L, 0);
        return out;
    }
    // Taps the scene's lines on until the main scene is back; the line states it passed (the
    // opening state may already be left by the first frame that shows the scene).
    std::vector<std::string> PlayScene() {
        std::vector<std::string> states;
        for (int i = 0; i < 60 && !InScene(VarDefine::Zy_MAIN_SCENE); ++i) {
            DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
            if (ui && ui->state && ui->state->currentState) {
                const std::string id = ui->state->currentState->id;
                if (id != "start" && (states.empty() || states.back() != id)) states.push_back(id);
                engine::Runtime::Current().AdvanceRealTime(0.7);
                if (engine::GameObject* tap = UIElement::Find(ui->gameObject(), "tap")) Tap(tap);
            } else {
                m_Rt->Frames(3);
            }
        }
        return states;
    }
    bool MainAgainWith(EUI top) {
        return m_Rt->Until([top] { return InScene(VarDefine::Zy_MAIN_SCENE) && UIManager::IsTopUI(top); }, 20);
    }

    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    std::unique_ptr<MainRoad> m_Road;
    zytest::BootWorld m_World;
};

TEST_F(DateRoadTest, AnOutingGoesFromTheOutingsScreenThroughTheDialogueSceneToItsFinishAndBack) {
    ASSERT_TRUE(ReachHome()) << "no home screen";
    auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    ASSERT_TRUE(home && home->m_MidButtons.size() > 3 && home->m_MidButtons[3]);
    const int32_t coins = DB::Char()->GetCharData()->Date();
    // The home screen's outing button, the first lead's home on the map, its normal outing.
    Tap(home->m_MidButtons[3]->gameObject());
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_outdoor); }, 10)) << "no outings screen";
    OutDoorUI* out = UIManager::GetUI<OutDoorUI>(EUI::ui_outdoor);
    ASSERT_TRUE(out && out->m_Locs.size() == 8u);
    m_Rt->Frames(5);
    Tap(out->m_Locs[0]->m_Item.get());
    ASSERT_EQ(out->m_NowType, EOutDoorType::eODT_Char1Home) << "the place's tap did not open its panel";
    ASSERT_TRUE(m_Rt->Until([out] { return out->m_Open && !out->m_Open->enabled(); }, 5)) << "the panel did not slide in";
    ASSERT_TRUE(out->m_WindowList[0]->m_Data);
    EXPECT_EQ(out->m_WindowList[0]->m_Data->m_Id, 101);
    Tap(out->m_WindowList[0]->m_Item.get());
    EXPECT_EQ(Calls("UIEnterNormalOutDoor"), std::vector<std::string>{"UIEnterNormalOutDoor(1)"});
    // The world picks outing 101; its script plays in the dialogue scene.
    ASSERT_TRUE(m_Rt->Until([] { return InScene("DialogScene"); }, 20)) << "the dialogue scene was not reached";
    EXPECT_EQ(DB::OutDoor()->EnterOutDoorID(), 101);
    ASSERT_TRUE(m_Rt->Until([] { return DialogSystemUI::dialogSys && DialogSystemUI::dialogSys->state &&
                                        DialogSystemUI::dialogSys->state->executingStateMachine; }, 10));
    EXPECT_EQ(DialogSystemUI::dialogSys->state->executingStateMachine->name().rfind("date_char1_1", 0), 0u);
    const std::vector<std::string> states = PlayScene();
    EXPECT_EQ(states, (std::vector<std::string>{"l0", "l1", "l2", "close"}));
    EXPECT_EQ(Calls("UIFinishNormalOutDoor"), std::vector<std::string>{"UIFinishNormalOutDoor()"});
    // Back where the player left: the outings screen, one date coin richer from the world.
    ASSERT_TRUE(MainAgainWith(EUI::ui_outdoor)) << "the outings screen did not come back";
    ASSERT_TRUE(m_Rt->Until([coins] { return DB::Char()->GetCharData()->Date() == coins + 1; }, 10));
    out = UIManager::GetUI<OutDoorUI>(EUI::ui_outdoor);
    ASSERT_TRUE(out);
    EXPECT_TRUE(m_Rt->Until([out, coins] { return out->m_CurrencyValue->text() == std::to_string(coins + 1); }, 5));
}

TEST_F(DateRoadTest, ADateStoryGoesFromTheLeadChoiceThroughTheDialogueSceneToItsCompletionAndBack) {
    ASSERT_TRUE(ReachHome()) << "no home screen";
    auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    ASSERT_TRUE(home && home->m_MidButtons.size() > 7 && home->m_MidButtons[7]);
    Tap(home->m_MidButtons[7]->gameObject());
    WindowDate* choice = nullptr;
    ASSERT_TRUE(m_Rt->Until([&choice] {
        choice = dynamic_cast<WindowDate*>(UIManager::GetWindowUI(EUI::window_date));
        return choice && choice->IsOpened();
    }, 10)) << "no lead choice";
    Tap(choice->m_ButtonChars[0]->gameObject());
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_date); }, 10)) << "no dating screen";
    EXPECT_TRUE(m_Rt->Until([] { return UIManager::GetWindowUI(EUI::window_date) == nullptr; }, 5)) << "the choice stayed";
    DateUI* date = UIManager::GetUI<DateUI>(EUI::ui_date);
    ASSERT_TRUE(date && !date->m_ChpaterItem.empty());
    EXPECT_EQ(date->m_DateClass, EDateClass::eDC_Char1);
    m_Rt->Frames(5);
    Tap(date->m_ChpaterItem[0]->m_Items[0]->m_Item.get());
    EXPECT_EQ(Calls("UIEnterDialogStage"), std::vector<std::string>{"UIEnterDialogStage(3001)"});
    ASSERT_TRUE(m_Rt->Until([] { return InScene("DialogScene"); }, 20)) << "the dialogue scene was not reached";
    EXPECT_EQ(DB::Stage()->CurrentStageID(), 3001);
    const std::vector<std::string> states = PlayScene();
    EXPECT_EQ(states, (std::vector<std::string>{"l0", "l1", "close"}));
    EXPECT_EQ(Calls("UICompleteDialogStage"), std::vector<std::string>{"UICompleteDialogStage(3001)"});
    ASSERT_TRUE(MainAgainWith(EUI::ui_date)) << "the dating screen did not come back";
}

}  // namespace
