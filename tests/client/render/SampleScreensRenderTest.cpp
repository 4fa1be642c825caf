// The sample world's screens as a player sees them: the login screen once its
// server list is shown and a message box over it, drawn at 720x1280 and
// compared with stored reference pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/common/Util.h"
#include "client/net/ReceiveData.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/login/LoginUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "tests/support/BootWorld.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

class SampleScreensRenderTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(720, 1280);
        engine::FrameRenderer::Reset();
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
        EngineTest::TearDown();
        m_World.Leave();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        LoginUI::m_PlayerIDText = nullptr;
        engine::FrameRenderer::Reset();
    }
    static void ResetSession() {
        ReceiveData::ms_SelectServer = false;
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_NeedCreateNewCharacter = false;
        ReceiveData::ms_ReconnectLogin = false;
    }
    void ExpectLooksLike(const std::string& name) {
        const engine::Texture2D& f = engine::FrameRenderer::DrawFrame();
        auto m = zytest::MatchReference(f, zytest::SourceDir() + "/tests/client/render/reference/" + name + ".png");
        EXPECT_TRUE(m.ok) << name << ": " << m.message;
    }
    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    zytest::BootWorld m_World;
};

TEST_F(SampleScreensRenderTest, TheLoginScreenAndAMessageBoxOverItLookAsStored) {
    ASSERT_TRUE(engine::TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    engine::SceneManager::LoadScene("Zy1Start");
    // Bounded in real time: the boot and the list wait on the servers.
    ASSERT_TRUE(m_Rt->Until([] {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        auto* name = engine::GameObject::Find("UI_Login/screen/unPatch/server_state/server_name");
        auto* text = name ? name->GetComponent<engine::UIText>() : nullptr;
        return s && s->name() == "Zy1Login" && text && !text->text().empty();
    }, 30)) << "the login screen did not show its server";
    Frames(10);
    ExpectLooksLike("login");

    Util::CheckMessageBox(ETextIndex::eTI_10201_System, "網路連線中斷，請確認網路狀態後重新嘗試。");
    Frames(45);  // the window's opening tween
    ExpectLooksLike("message_box");
}

}  // namespace
