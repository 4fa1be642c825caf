// A live broadcast as a new player reaches it: the sample servers as real
// processes, zy1's runtime headless on the test clock from the first scene, the
// login, the home screen; the phone from its home button, the live tab, the first
// lead's cell, the world's enter answer loading the scene on the running
// broadcast, a message typed and sent and echoed into the chat room, a vote tapped
// and counted, and the back button to the main scene with the phone under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "client/boot/LoadingUI.h"
#include "client/boot/SceneLoader.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/social/ChannelDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/story/phone/ChannelItems.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

class LiveRoadTest : public zytest::EngineTest {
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
    bool SettleHome() { return zytest::SettleHome(*m_Rt); }
    void Click(engine::GameObject* go) {
        ASSERT_TRUE(go);
        engine::Input::QueueClick(engine::Input::ScreenPointOf(go));
        m_Rt->Frames(2);
    }

    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    std::unique_ptr<MainRoad> m_Road;
    zytest::BootWorld m_World;
};

TEST_F(LiveRoadTest, APlayerEntersTheRunningBroadcastSendsAMessageVotesAndGoesBack) {
    m_Road = std::make_unique<MainRoad>(true);
    engine::SceneManager::LoadScene("Zy1Start");
    ASSERT_TRUE(m_Rt->Until([] { return InScene(VarDefine::Zy_MAIN_SCENE); }, 60)) << "no main scene";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(DB::IsValid());
    // The home screen, its notices (the daily sign-in first) put away as a player would.
    ASSERT_TRUE(SettleHome());

    // The phone from the home screen's button, its live tab, the first lead's channel cell.
    auto* home = dynamic_cast<MainMenu*>(UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_menu)));
    ASSERT_TRUE(home && home->m_MidButtons.size() > 2 && home->m_MidButtons[2]);
    Click(home->m_MidButtons[2]->gameObject());
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_phone); }, 10)) << "no phone";
    auto* phone = dynamic_cast<PhoneUI*>(UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_phone)));
    ASSERT_TRUE(phone);
    m_Rt->Frames(5);
    Click(UIElement::Find(phone->gameObject(), "screen/bottom/tab05"));
    ASSERT_EQ(phone->m_PageType, PhoneUI::EPhonePageType::ePPT_Live);
    ASSERT_FALSE(phone->m_ChannelCharItems.empty());
    engine::GameObject* cell = phone->m_ChannelCharItems[0]->m_Item.get();
    ASSERT_TRUE(cell && cell->activeInHierarchy()) << "the first lead's cell";
    Click(cell);
    // The scene's handle empties if the broadcast closes itself: then every wait below
    // ends at once and the test fails instead of reading a gone screen.
    engine::Ref<LiveSystemUI> ui;
    ASSERT_TRUE(m_Rt->Until([&ui] {
        ui = LiveSystemUI::liveSys;
        return ui && ui->state && ui->state->currentState;
    }, 20)) << "no live scene";
    EXPECT_GE(ui->m_NowTime, 12.0f) << "the broadcast began before the login";
    EXPECT_TRUE(ui->m_TalkBar->activeInHierarchy());

    // A message typed and sent comes back from the world into the chat room.
    m_Rt->Frames(5);  // laid out
    ASSERT_TRUE(ui) << "the broadcast closed";
    ui->m_Input->SetText("晚安～");
    Click(ui->m_SendBtn->gameObject());
    ASSERT_TRUE(ui) << "the broadcast closed";
    EXPECT_EQ(ui->m_Input->text(), "");
    ASSERT_TRUE(m_Rt->Until([&ui] {
        if (!ui) return true;
        for (auto& item : ui->m_ChatItems)
            if (item->m_Content && item->m_Content->text() == "月島雫:晚安～") return true;
        return false;
    }, 10, zytest::kAnswerFrame) && ui) << "no echo";

    // The poll opens (its step after 12 s); a tap votes and the world's counts show.
    ASSERT_TRUE(m_Rt->Until([&ui] { return !ui || (ui->m_LiveSelectStateData && !ui->m_Buttons.empty()); }, 30) && ui)
        << "no poll";
    ASSERT_TRUE(ui->m_Buttons[0]->m_Btn->interactable());
    Click(ui->m_Buttons[0]->m_Item.get());
    ASSERT_TRUE(m_Rt->Until([&ui] { return !ui || ui->m_Buttons[0]->ShowVote; }, 10, zytest::kAnswerFrame) && ui) << "no counts";
    EXPECT_EQ(ui->m_Buttons[0]->m_VoteNum->text(), "13");
    EXPECT_EQ(ui->m_Buttons[1]->m_VoteNum->text(), "30");
    EXPECT_TRUE(ui->m_Buttons[0]->IsSelect);

    // Back: the main scene again, its home screen on top.
    Click(ui->m_BackButton->gameObject());
    ASSERT_TRUE(m_Rt->Until([] { return InScene(VarDefine::Zy_MAIN_SCENE); }, 20)) << "not back in the main scene";
    EXPECT_EQ(LiveSystemUI::liveSys.get(), nullptr);
    EXPECT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_phone); }, 10)) << "the phone stayed under the scene";
}

}  // namespace
