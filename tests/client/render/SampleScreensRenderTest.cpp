// The sample world's screens as a player sees them: the login screen once its
// server list is shown and a message box over it, drawn at 720x1280 and
// compared with stored reference pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/common/Util.h"
#include "client/net/ReceiveData.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/login/LoginUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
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

    // The content is sized to its text: its full stop, wrapped onto the second
    // line with the character before it (no line starts with a full stop), is
    // drawn there in the text's colour.
    auto* box = UIManager::GetWindowUI(UIName::EUI::window_check);
    ASSERT_NE(box, nullptr);
    auto* content = box->gameObject()->FindChild("window/scrollview/viewport/content/txt_content");
    ASSERT_NE(content, nullptr);
    auto* text = content->GetComponent<engine::UIText>();
    ASSERT_EQ(text->LinesFor(text->rectTransform()->rect().width).back(), "試。");
    engine::Vector3 c[4];
    text->rectTransform()->GetWorldCorners(c);
    const float line = engine::TextMetrics::LineHeight(text->fontSize());
    EXPECT_FLOAT_EQ(c[1].y - c[0].y, 2 * line);  // both lines, by the font's line skip
    const engine::Texture2D& f = engine::FrameRenderer::DrawFrame();
    const engine::Color32 ink(text->color());
    int inked = 0;
    for (int y = static_cast<int>(c[1].y - line) - 1; y > static_cast<int>(c[0].y); --y)  // the second line's band
        for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
            const engine::Color32 p = f.GetPixel(x, f.height() - 1 - y);
            inked += std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) < 60;
        }
    EXPECT_GT(inked, 10) << "the full stop is not drawn";
}

// The start-up's own dialog (the patcher's prompts, the start-up failures): its title
// and text are drawn in ink that stands out from the window, not white on white.
TEST_F(SampleScreensRenderTest, TheHintDialogsTitleAndTextAreDrawnReadably) {
    ASSERT_TRUE(engine::TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    HintUI::Show("系統訊息", "需要下載 12.50 MB 的更新資料，建議在 Wi-Fi 環境下進行。");
    Frames(20);  // the opening tween
    HintUI* dialog = HintUI::Main();
    ASSERT_NE(dialog, nullptr);
    const engine::Texture2D& f = engine::FrameRenderer::DrawFrame();
    auto* window = dialog->gameObject()->FindChild("window")->GetComponent<engine::Graphic>();
    ASSERT_NE(window, nullptr);
    const engine::Color32 paper(window->color());
    for (engine::UIText* text : {dialog->m_TxtTitle.get(), dialog->m_TxtContent.get()}) {
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->text());
        engine::Vector3 c[4];
        text->rectTransform()->GetWorldCorners(c);
        int inked = 0;
        for (int y = static_cast<int>(c[0].y) + 1; y < static_cast<int>(c[1].y); ++y)
            for (int x = static_cast<int>(c[0].x) + 1; x < static_cast<int>(c[2].x); ++x) {
                const engine::Color32 p = f.GetPixel(x, f.height() - 1 - y);
                inked += std::abs(p.r - paper.r) + std::abs(p.g - paper.g) + std::abs(p.b - paper.b) > 150;
            }
        EXPECT_GT(inked, 100) << "the text does not stand out from its window";
    }
    dialog->CloseWindow();
}

}  // namespace
