#pragma once
// A road against the sample servers as `./dev.sh run` plays it: the servers as real
// processes with an accounts file of their own, the device installed as zy-install
// leaves it, zy1's runtime headless on the test clock from "Zy1Start", the tap that
// auto-login gives, and the home screen settled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "client/boot/LoadingUI.h"
#include "client/net/ReceiveData.h"
#include "client/tables/VarDefine.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace zytest {

class SampleRoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The player an earlier run of the sample world left in the server's file.
        {
            std::ofstream out(AccountsFile(), std::ios::binary);
            out << "# zy-server accounts 1\n"
                   "zy1-desktop-account\t4242\t月島\t雫\t17\t320\t1797000000\n";
        }
        m_Server = std::make_unique<ZyServerProcess>("--patch-dir " + PackedServerDir() + " --accounts " + AccountsFile());
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        const std::string install = "'" + BuildDir() + "/tools/zy-install/zy-install' '" + PackedDeviceDir() + "' '" +
                                    engine::Application::persistentDataPath() + "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        engine::PlayerPrefs::SetString("USE_OBB", "1");
        ResetSession();
        m_World.Enter(*m_Server);
    }
    void TearDown() override {
        m_Road.reset();
        EngineTest::TearDown();  // the runtime goes first: the boot object's components end with it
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
    // The first scene, the login's tap, the main scene and its data, the home screen settled.
    bool Home() {
        m_Road = std::make_unique<MainRoad>(true);
        engine::SceneManager::LoadScene("Zy1Start");
        if (!m_Rt->Until([] {
                engine::Scene* s = engine::SceneManager::GetActiveScene();
                return s && s->name() == VarDefine::Zy_MAIN_SCENE;
            }, 60))
            return false;
        return m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20) && SettleHome(*m_Rt);
    }

    std::unique_ptr<ZyServerProcess> m_Server;
    std::unique_ptr<MainRoad> m_Road;
    BootWorld m_World;
};

}  // namespace zytest
