// The whole setup step against the sample patch server (zy-server's HTTP side).
#include "tests/client/net/SetupTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

class SetupSampleServerTest : public SetupTest {
protected:
    zytest::ZyServerProcess m_Server;
};

TEST_F(SetupSampleServerTest, TheSampleRedirectListAndSetupTextPointTheClientAtTheSampleWorld) {
    ASSERT_TRUE(m_Server.ok()) << m_Server.error();
    SetupText::REDIRECT_DEF_ADDRESS = m_Server.HttpUrl("/patch/zy1_tw.txt");
    ASSERT_TRUE(Run(m_Setup->RedirectWithURLSchema()));
    ASSERT_TRUE(Run(m_Setup->ParserSetupText()));

    EXPECT_TRUE(m_Dialogs.empty());
    EXPECT_TRUE(m_Updates.empty());
    EXPECT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();
    // The build's line comes before "default"; the later line of its tag is never reached.
    EXPECT_EQ(VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH, m_Server.HttpUrl("/patch/"));
    EXPECT_EQ(m_Setup->redirect_tag, "default");
    EXPECT_EQ(SetupText::review, 0);
    EXPECT_EQ(SetupText::link_review_page, 1);
    EXPECT_EQ(m_Setup->android_version, 1);
    EXPECT_EQ(m_Setup->ios_update_url, m_Server.HttpUrl("/update/ios?from=setup"));
    EXPECT_TRUE(SetupText::IsUpdateAddress(m_Setup->android_update_url));
    ASSERT_TRUE(m_Setup->IsRedirect());
    std::string address;
    int32_t port = 0;
    m_Setup->GetLoginServer(address, port);
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(port, m_Server.loginPort());

    // A launch URL's login server wins over the setup text's.
    m_Setup = std::make_unique<SetupText>();
    m_Setup->OnErrorDelegate = [this](std::string text) { return ShowError(this, std::move(text)); };
    engine::DeviceSettings::Set("android.intent.data", "tessorazy1tw://?LoginIP=127.0.0.2&LoginPort=7777&Redirect=" +
                                                           m_Server.HttpUrl("/patch/zy1_tw.txt"));
    ASSERT_TRUE(Run(m_Setup->RedirectWithURLSchema()));
    ASSERT_TRUE(Run(m_Setup->ParserSetupText()));
    m_Setup->GetLoginServer(address, port);
    EXPECT_EQ(address, "127.0.0.2");
    EXPECT_EQ(port, 7777);
    // Pages the patch server does not have answer 404.
    ASSERT_TRUE(Run(m_Setup->RedirectAssetBundleAddress(m_Server.HttpUrl("/patch/nothing.txt"))));
    ASSERT_EQ(m_Dialogs.size(), 1u);
    EXPECT_NE(m_Dialogs[0].find("HTTP/1.1 404 Not Found"), std::string::npos);
}

}  // namespace
