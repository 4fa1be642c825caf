// The launch URL: read from the launching intent, its scheme and its keys.
#include "client/host/DesktopHost.h"
#include "client/net/AndroidObb.h"
#include "tests/client/net/SetupTestSupport.h"

namespace {

using S = std::vector<std::string>;

class SetupLaunchUrlTest : public SetupTest {
protected:
    void Launch(const std::string& url) { engine::DeviceSettings::Set("android.intent.data", url); }
};

TEST_F(SetupLaunchUrlTest, TheLaunchUrlIsTheLaunchingIntentsDataOnAndroidOnly) {
    EXPECT_EQ(AndroidObb::GetUrlSchemaParam(), "");  // launched without data
    Launch("tessorazy1tw://?LoginIP=1.2.3.4");
    EXPECT_EQ(AndroidObb::GetUrlSchemaParam(), "tessorazy1tw://?LoginIP=1.2.3.4");
    engine::Application::SetPlatform("Windows");  // no activity
    EXPECT_EQ(AndroidObb::GetUrlSchemaParam(), "");
    engine::Application::SetPlatform("Android");

    // zy1 --url gives the same setting, as the desktop's launching intent.
    std::vector<std::string> args{"zy1", "--url", "tessorazy1tw://?Show=1&LoginPort=7001"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    DesktopHostOptions o = DesktopHost::ParseArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.deviceSettings, S{"android.intent.data=tessorazy1tw://?Show=1&LoginPort=7001"});
    for (auto& s : o.deviceSettings) engine::DeviceSettings::SetFromAssignment(s);
    EXPECT_EQ(AndroidObb::GetUrlSchemaParam(), "tessorazy1tw://?Show=1&LoginPort=7001");
    std::vector<std::string> bad{"zy1", "--url"};
    std::vector<char*> badv{bad[0].data(), bad[1].data()};
    EXPECT_EQ(DesktopHost::ParseArguments(2, badv.data()).errors, S{"missing value for --url"});
}

TEST_F(SetupLaunchUrlTest, EachLaunchUrlSetsWhatItsKeysSay) {
    Serve("/patch/zy1_tw.txt", "zy1_tw_android=" + m_Http.Url("/default-list/") + "\n");
    Serve("/other.txt", "default=" + m_Http.Url("/other-list") + "\n");
    const std::string builtin = m_Http.Url("/builtin/");
    struct Case {
        std::string url;
        std::optional<std::string> login, port;
        std::string bundlePath;
        S requests;
        S dialogs;
        S errors;  // logged errors beside the dialogs
    } cases[] = {
        // No launch URL: the default redirect list.
        {"", {}, {}, m_Http.Url("/default-list/"), {"/patch/zy1_tw.txt"}, {}, {}},
        // Our scheme without "?": nothing is read, the built-in path stays.
        {"tessorazy1tw://open", {}, {}, builtin, {}, {}, {}},
        {"tessorazy1tw://?LoginIP=1.2.3.4&LoginPort=7001", "1.2.3.4", "7001", builtin, {}, {}, {}},
        // Empty or missing values are skipped; only the text up to the second "=" counts;
        // values are neither decoded nor trimmed; an unknown key is logged and the next read.
        {"tessorazy1tw://?LoginIP=&LoginPort&Foo=1&LoginIP=a%20b=c&LoginPort= 7001&&",
         "a%20b",
         " 7001",
         builtin,
         {},
         {},
         {"Unknwon RedirectSetting key:Foo"}},
        // "Show" other than 1 does nothing; 1 shows what stands at that moment.
        {"tessorazy1tw://?Show=0&Show=&LoginIP=9.9.9.9&Show=1&LoginPort=1",
         "9.9.9.9",
         "1",
         builtin,
         {},
         {"重導資訊\nLoginIP:9.9.9.9 Port:\n Tag:\nBundlePath:" + builtin},
         {}},
        // "Redirect" reads that list; the keys run in order.
        {"tessorazy1tw://?Redirect=" + m_Http.Url("/other.txt") + "&Show=1",
         {},
         {},
         m_Http.Url("/other-list/"),
         {"/other.txt"},
         {"重導資訊\nLoginIP: Port:\n Tag:default\nBundlePath:" + m_Http.Url("/other-list/")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        m_Setup = std::make_unique<SetupText>();
        m_Setup->OnErrorDelegate = [this](std::string text) { return ShowError(this, std::move(text)); };
        VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = builtin;
        m_Dialogs.clear();
        m_Log->Clear();
        {
            std::lock_guard lock(m_Mutex);
            m_Requests.clear();
        }
        if (!c.url.empty()) Launch(c.url);
        ASSERT_TRUE(Run(m_Setup->RedirectWithURLSchema()));
        EXPECT_EQ(m_Setup->m_urlSchemaParams, c.url);
        EXPECT_TRUE(m_Log->Contains("RedirectWithURLSchema:" + c.url));
        EXPECT_EQ(m_Setup->login, c.login);
        EXPECT_EQ(m_Setup->port, c.port);
        EXPECT_EQ(m_Setup->IsRedirect(), c.login && c.port);
        EXPECT_EQ(VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH, c.bundlePath);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(m_Dialogs, c.dialogs);
        EXPECT_EQ(m_Log->errors(), c.errors);
        EXPECT_FALSE(engine::Application::isQuitRequested());
    }
}

TEST_F(SetupLaunchUrlTest, AForeignSchemeIsShownAndTheApplicationQuitsOnceItIsClosed) {
    bool first = true;
    for (const char* url : {"https://example.invalid/?LoginIP=1.2.3.4", "TESSORAZY1TW://?LoginIP=1", "tessora://"}) {
        SCOPED_TRACE(url);
        m_Setup = std::make_unique<SetupText>();
        m_Setup->OnErrorDelegate = [this](std::string text) { return ShowError(this, std::move(text)); };
        m_Dialogs.clear();
        Launch(url);
        auto handle = m_Host->StartRoutine(m_Setup->RedirectWithURLSchema());
        Frames(1);
        EXPECT_TRUE(m_DialogOpen);  // waiting for the player
        if (first) {
            EXPECT_FALSE(engine::Application::isQuitRequested());
        }
        first = false;
        ASSERT_TRUE(m_Rt->Until([&] { return !handle.IsRunning(); }));
        EXPECT_EQ(m_Dialogs, S{std::string("URL Error:") + url});
        EXPECT_TRUE(engine::Application::isQuitRequested());
        EXPECT_FALSE(m_Setup->login.has_value());  // nothing of it was read
        EXPECT_TRUE(Requests().empty());
    }
}

}  // namespace
