// The phone hub as a new player uses it: the sample servers as real processes,
// zy1's runtime headless on the test clock from the first scene, the login and
// the home screen; the home screen's phone button, the channel tab, a tap on the
// first lead's broadcast on air, the hub loading the live scene on the world's
// enter answer, a message sent and echoed, a vote counted, and the back button
// returning to the main scene with the hub still on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "client/boot/LoadingUI.h"
#include "client/net/ReceiveData.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/social/ChannelDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "client/ui/story/phone/ChannelItems.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

class PhoneRoadTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(720, 1280);
        {
            std::ofstream out(m_Dir / "accounts.txt", std::ios::binary);
            out << "# zy-server accounts 1\n"
                   "zy1-desktop-account\t4242\t月島\t雫\t17\t320\t1797000000\n";
        }
        m_Server = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + zytest::PackedServerDir() +
                                                             " --accounts " + (m_Dir / "accounts.txt"));
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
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
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    void Click(engine::GameObject* go) {
        ASSERT_TRUE(go);
        engine::Input::QueueClick(engine::Input::ScreenPointOf(go));
        m_Rt->Frames(2);
    }
    // Every pop-up put away as a player would, until the home screen stays on top.
    bool SettleHome() { return zytest::SettleHome(*m_Rt); }

    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    std::unique_ptr<MainRoad> m_Road;
    zytest::BootWorld m_World;
};

TEST_F(PhoneRoadTest, FromTheHomeScreensPhoneIntoTheBroadcastAMessageAVoteAndBackToTheHub) {
    m_Road = std::make_unique<MainRoad>(true);
    engine::SceneManager::LoadScene("Zy1Start");
    ASSERT_TRUE(m_Rt->Until([] { return InScene(VarDefine::Zy_MAIN_SCENE); }, 60)) << "no main scene";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";

    // The phone button, then the channel tab.
    auto* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_TRUE(home);
    m_Rt->Seconds(2);  // past the feature buttons' cool-down
    home->ClickMidButtons(2);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_phone) && !UIManager::main->IsLoading; }, 10))
        << "no phone";
    engine::Ref<PhoneUI> hub(UIManager::GetUI<PhoneUI>(UIName::EUI::ui_phone));
    ASSERT_TRUE(hub);
    m_Rt->Frames(5);
    Click(hub->m_BottomToggles[4]->gameObject());
    ASSERT_EQ(hub->m_PageType, PhoneUI::EPhonePageType::ePPT_Live);
    // The first lead's newest channel is the broadcast on air: a tap enters it.
    ChannelCharItem* lead = hub->m_ChannelCharItems[0].get();
    ASSERT_TRUE(lead->m_Item->activeInHierarchy());
    ASSERT_TRUE(lead->m_LiveOnline->activeSelf());
    Click(lead->m_Item.get());
    // The scene's handle empties if the broadcast closes itself: then every wait below
    // ends at once and the test fails instead of reading a gone screen.
    engine::Ref<LiveSystemUI> ui;
    ASSERT_TRUE(m_Rt->Until([&ui] {
        ui = LiveSystemUI::liveSys;
        return InScene("LiveScene") && ui && ui->state && ui->state->currentState;
    }, 20)) << "the hub did not load the live scene";

    // A message typed and sent comes back into the chat room.
    m_Rt->Frames(5);
    ASSERT_TRUE(ui) << "the broadcast closed";
    ui->m_Input->SetText("晚安～");
    Click(ui->m_SendBtn->gameObject());
    ASSERT_TRUE(m_Rt->Until([&ui] {
        if (!ui) return true;
        for (auto& item : ui->m_ChatItems)
            if (item->m_Content && item->m_Content->text() == "月島雫:晚安～") return true;
        return false;
    }, 10, zytest::kAnswerFrame) && ui) << "no echo";
    // The poll opens; a tap votes and the world's counts show.
    ASSERT_TRUE(m_Rt->Until([&ui] { return !ui || (ui->m_LiveSelectStateData && !ui->m_Buttons.empty()); }, 30) && ui)
        << "no poll";
    Click(ui->m_Buttons[0]->m_Item.get());
    ASSERT_TRUE(m_Rt->Until([&ui] { return !ui || ui->m_Buttons[0]->ShowVote; }, 10, zytest::kAnswerFrame) && ui) << "no counts";

    // Back: the main scene again, the hub still on top of its stack.
    Click(ui->m_BackButton->gameObject());
    ASSERT_TRUE(m_Rt->Until([] { return InScene(VarDefine::Zy_MAIN_SCENE); }, 20)) << "not back in the main scene";
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_phone); }, 10)) << "the hub is not on top";
    EXPECT_TRUE(hub);
    EXPECT_EQ(hub->m_PageType, PhoneUI::EPhonePageType::ePPT_Live);
}

}  // namespace
