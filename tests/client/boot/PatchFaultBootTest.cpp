// The whole boot against a patch server that fails on purpose: a player who starts the
// client while the server fails for a while reaches the login screen, through the
// Download Error dialog's tap when the failures outlast one round of tries.
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/boot/AssetBundlePatch.h"
#include "client/ui/framework/HintUI.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "tests/client/boot/BootTestSupport.h"

namespace {

struct Dialog {
    std::string title, content;
    double at;  // unscaled game time when it showed
};

// Two files of the sample patch tree fail for a while: the home screen's bundle answers
// 500 three times, the tables' bundle loops its redirects for five tries (33 requests
// each: the first and the 32 the client follows).
class PatchFaultBootTest : public boottest::BootTest {
protected:
    PatchFaultBootTest()
        : BootTest("--patch-quirk Android/ui/data_ui_menu=error:3 --patch-quirk Android/db/data_dbs=redirect:165") {}

    void SetUp() override {
        BootTest::SetUp();
        // The device of a player who ran the client before: its table records every file.
        const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                    zytest::PackedDeviceDir() + "' '" + engine::Application::persistentDataPath() +
                                    "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        m_Data = engine::Application::persistentDataPath() + "/Data/";
    }

    // Boots, closing every dialog once it shows (the size prompt, Download Error), until
    // the login scene; false when it is not reached within `seconds`.
    bool BootToLogin(double seconds = 60) {
        bool closing = false;  // a dialog stays visible while it closes
        return Boot(
            [&] {
                if (!HintUI::IsVisible()) {
                    closing = false;
                } else if (!closing) {
                    closing = true;
                    HintUI* h = HintUI::Main();
                    m_Dialogs.push_back({h->m_TxtTitle->text(), h->m_TxtContent->text(),
                                         engine::Time::unscaledTimeAsDouble()});
                    h->CloseWindow();
                }
                return InScene("Zy1Login");
            },
            seconds);
    }
    size_t Shown(const std::string& title) const {
        return static_cast<size_t>(
            std::count_if(m_Dialogs.begin(), m_Dialogs.end(), [&](const Dialog& d) { return d.title == title; }));
    }
    // Requests the patch tree answered for one file.
    size_t Requests(const std::string& name) const {
        httplib::Client cli("127.0.0.1", m_Server.httpPort());
        auto res = cli.Get("/patch-log");
        if (!res) return 0;
        const std::string needle = "GET /patch/Android/" + name + " ";
        size_t n = 0;
        for (size_t at = res->body.find(needle); at != std::string::npos; at = res->body.find(needle, at + 1)) ++n;
        return n;
    }
    std::vector<uint8_t> Bytes(const std::string& path) const {
        std::vector<uint8_t> b;
        engine::Files::ReadAllBytes(path, b);
        return b;
    }
    std::vector<uint8_t> Served(const std::string& name) const {
        return Bytes(zytest::PackedServerDir() + "/Android/" + name);
    }
    // Line `i` of the patch messages the build ships.
    static std::string Message(PatchUIMessageType i) {
        std::string text;
        engine::Files::ReadAllText(zytest::SourceDir() + "/content/ui/resources/Text/patch_message.txt", text);
        std::string_view t = text;
        for (int k = 0; k < static_cast<int>(i); ++k) t.remove_prefix(t.find('\n') + 1);
        return std::string(t.substr(0, t.find('\n')));
    }
    // The size prompt's text for `bytes` to fetch.
    static std::string Prompt(int64_t bytes) {
        return engine::Format(Message(PatchUIMessageType::eMsg_Wating_Download_Dialog),
                              static_cast<float>(bytes) / 1048586.0f);
    }

    std::string m_Data;
    std::vector<Dialog> m_Dialogs;
};

// Three HTTP 500s in a row: each is one failure with its one warning (never a checksum
// error), tried again after a growing pause; the fourth try fetches the file and the
// boot goes on to login without a Download Error dialog.
TEST_F(PatchFaultBootTest, AServerThatFailsThreeTimesIsAskedAgainAndTheBootReachesLogin) {
    const std::string file = "ui/data_ui_menu";
    ASSERT_TRUE(engine::Files::Delete(m_Data + file));
    ASSERT_TRUE(BootToLogin()) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
    ASSERT_EQ(m_Dialogs.size(), 1u);  // the size prompt, for that one file
    EXPECT_EQ(m_Dialogs[0].title, "");
    EXPECT_EQ(m_Dialogs[0].content, Prompt(static_cast<int64_t>(Served(file).size())));
    EXPECT_EQ(Requests(file), 4u);
    EXPECT_TRUE(Bytes(m_Data + file) == Served(file));
    EXPECT_FALSE(engine::Files::Exists(m_Data + file + ".download"));
    EXPECT_EQ(m_Log->Count("Download failed: " + file + " (HTTP/1.1 500"), 3u);
    EXPECT_EQ(m_Log->Count("CRC Error!"), 0u);
    EXPECT_EQ(m_Log->Count("retry downlaod error"), 0u);
}

// A redirect loop that outlasts a round of five tries: the Download Error dialog names
// the file and the loop within 30 s of the prompt, and its tap tries again, which
// fetches the file, and the boot goes on to login.
TEST_F(PatchFaultBootTest, ARedirectLoopEndsTheRoundInTheDialogWhoseTapFetchesTheFileAndReachesLogin) {
    const std::string file = "db/data_dbs";
    ASSERT_TRUE(engine::Files::Delete(m_Data + file));
    ASSERT_TRUE(BootToLogin()) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
    ASSERT_EQ(m_Dialogs.size(), 2u);
    EXPECT_EQ(m_Dialogs[0].content, Prompt(static_cast<int64_t>(Served(file).size())));
    const Dialog& failure = m_Dialogs[1];
    EXPECT_EQ(failure.title, "Download Error");
    EXPECT_EQ(failure.content.rfind(file + "\n", 0), 0u) << failure.content;
    // The server's fault, in the game's language; the log names the loop.
    EXPECT_EQ(failure.content, file + "\n" + Message(PatchUIMessageType::eMsg_Error_WrongAnswer));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "retry downlaod error: " + file + " Maximum (32) redirects"));
    EXPECT_LT(failure.at - m_Dialogs[0].at, 30.0);
    EXPECT_EQ(Requests(file), 166u);  // five tries of 33, then one that is answered
    EXPECT_TRUE(Bytes(m_Data + file) == Served(file));
    EXPECT_EQ(m_Log->Count("Download failed: " + file), 4u);
    EXPECT_EQ(m_Log->Count("retry downlaod error: " + file), 1u);
    EXPECT_EQ(m_Log->Count("CRC Error!"), 0u);
}

}  // namespace
