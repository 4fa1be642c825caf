// The setup text: its lines, keys and failures; the version check; the login
// address the scripts get.
#include <functional>

#include "tests/client/net/SetupTestSupport.h"

namespace {

using S = std::vector<std::string>;

// Feeds setup texts to ParserSetupText through the HTTP server. A SetupText keeps the login and
// port it has read, and non-empty ones win over a later text, so tables of independent cases call
// Fresh before each text.
class SetupTextParseTest : public SetupTest {
protected:
    std::string SetupPath() const { return "/builtin/Android/setup.txt"; }
    // Serves the text as the setup text of the built-in bundle path and reads it.
    bool Parse(const std::string& text, int status = 200) {
        // True means that the routine ended, not that the text was good: an empty answer or a 503
        // also ends it, after the error dialog. The dialogs, updates and log are cleared per call,
        // the recorded requests are not.
        Serve(SetupPath(), text, status);
        m_Dialogs.clear();
        m_Updates.clear();
        m_Log->Clear();
        return Run(m_Setup->ParserSetupText());
    }
    void Fresh() {
        // The handlers belong to the object, so a new SetupText needs both set again.
        m_Setup = std::make_unique<SetupText>();
        m_Setup->OnErrorDelegate = [this](std::string text) { return ShowError(this, std::move(text)); };
        m_Setup->OnForceUpdateVersion = [this](std::string url, std::string message) {
            return ForceUpdate(this, std::move(url), std::move(message));
        };
        // These two are static and outlive the object. Without the reset, a case with "review=1"
        // would leave 1 behind for the next one, which may expect 0.
        SetupText::review = 0;
        SetupText::link_review_page = 0;
    }
};

// Covers how one line is cut up. White space around a key is ignored when it is matched, yet an
// unknown key is logged untrimmed, as in " colour ". A number may have white space around it, but
// "yes" and "10.5" both give 0 without an error. Lines that start with "#" or "=" are skipped
// silently, while a bare "review" is logged as a line error.
TEST_F(SetupTextParseTest, EachLineIsReadByItsKey) {
    using Check = std::function<void(const SetupText&)>;
    struct Case {
        std::string line;
        Check check;
        S errors;
    } cases[] = {
        {"# a comment line", [](const SetupText&) {}, {}},
        {"=no key", [](const SetupText&) {}, {}},
        {"#review=1", [](const SetupText&) { EXPECT_EQ(SetupText::review, 0); }, {}},
        {"review", [](const SetupText&) {}, {"setup.text line error:review"}},
        {"review=1 # in review", [](const SetupText&) { EXPECT_EQ(SetupText::review, 1); }, {}},
        {" review \t= 2", [](const SetupText&) { EXPECT_EQ(SetupText::review, 2); }, {}},
        {"review=yes", [](const SetupText&) { EXPECT_EQ(SetupText::review, 0); }, {}},
        {"Review=1", [](const SetupText&) { EXPECT_EQ(SetupText::review, 0); }, {"ParserSetupText: Unknown key:Review"}},
        {" colour =red", [](const SetupText&) {}, {"ParserSetupText: Unknown key: colour "}},
        {"ios_version= 12 ", [](const SetupText& s) { EXPECT_EQ(s.ios_version, 12); }, {}},
        {"android_version=101", [](const SetupText& s) { EXPECT_EQ(s.android_version, 101); }, {}},
        {"android_version=10.5", [](const SetupText& s) { EXPECT_EQ(s.android_version, 0); }, {}},
        {"LinkReviewPage=1", [](const SetupText&) { EXPECT_EQ(SetupText::link_review_page, 1); }, {}},
        {"login= 10.1.2.3 #lab", [](const SetupText& s) { EXPECT_EQ(s.login, "10.1.2.3"); }, {}},
        {"port=7101", [](const SetupText& s) { EXPECT_EQ(s.port, "7101"); }, {}},
        {"login=", [](const SetupText& s) { EXPECT_EQ(s.login, ""); }, {}},
        // A plain key keeps the text up to the next "=" or "#"; the two update
        // addresses keep every "=" up to the first "#".
        {"friday_update_url=https://u/f?a=b", [](const SetupText& s) { EXPECT_EQ(s.friday_update_url, "https://u/f?a"); }, {}},
        {"xapk_update_url=https://u/x#frag", [](const SetupText& s) { EXPECT_EQ(s.xapk_update_url, "https://u/x"); }, {}},
        {"android_update_url= https://u/a?id=1&x=2 # store",
         [](const SetupText& s) { EXPECT_EQ(s.android_update_url, "https://u/a?id=1&x=2"); },
         {}},
        {"ios_update_url=itms://u/i?a=b=c", [](const SetupText& s) { EXPECT_EQ(s.ios_update_url, "itms://u/i?a=b=c"); }, {}},
        {"android_update_url#no value", [](const SetupText& s) { EXPECT_EQ(s.android_update_url, ""); }, {}},
        {"review=1\r", [](const SetupText&) { EXPECT_EQ(SetupText::review, 1); }, {}},
    };
    // With the fixture's build 100, the line "android_version=101" would start the forced update,
    // and Parse would fail on its timeout. 1000 is above every version in the table.
    SetupText::ConnectSetup->m_Build = "1000";  // never below: no forced update here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Fresh();
        // The added line feed turns the last case, "review=1\r", into a line ended by CR LF. The
        // CR must not spoil the number.
        ASSERT_TRUE(Parse(c.line + "\n"));
        c.check(*m_Setup);
        // The whole list is compared, so an extra error fails the case as well as a missing one.
        EXPECT_EQ(m_Log->errors(), c.errors);
        EXPECT_TRUE(m_Dialogs.empty());
    }
}

TEST_F(SetupTextParseTest, AWholeTextIsReadLineByLineFromTheBundlePathsPlatformFolder) {
    ASSERT_TRUE(Parse(
        "# setup\r\n\r\nreview=0\r\nios_version=3\r\nandroid_version=100\r\nlogin=10.0.0.5\r\nport=7101\r\n"
        "LinkReviewPage=1\r\nandroid_update_url=market://details?id=zy=1 #x\r\nbogus\r\n\n\n"));
    // An answer that could be read is not asked for again.
    EXPECT_EQ(RequestsOf(SetupPath()), 1u);
    EXPECT_EQ(m_Setup->ios_version, 3);
    EXPECT_EQ(m_Setup->android_version, 100);
    EXPECT_EQ(m_Setup->login, "10.0.0.5");
    EXPECT_EQ(m_Setup->port, "7101");
    EXPECT_EQ(SetupText::link_review_page, 1);
    EXPECT_EQ(m_Setup->android_update_url, "market://details?id=zy=1");
    // A CR-only line holds no key; "bogus" has no value.
    EXPECT_EQ(m_Log->errors(), (S{"setup.text line error:\r", "setup.text line error:bogus\r"}));
    EXPECT_TRUE(m_Updates.empty());  // build 100 is not below 100
}

TEST_F(SetupTextParseTest, TheLaunchUrlsLoginAndPortWinOverTheSetupTexts) {
    // Stands in for a launch URL that was read earlier: both fields are already filled when the
    // setup text arrives.
    m_Setup->login = "1.2.3.4";
    m_Setup->port = "7001";
    ASSERT_TRUE(Parse("login=10.0.0.5\nport=7101\n"));
    EXPECT_EQ(m_Setup->login, "1.2.3.4");
    EXPECT_EQ(m_Setup->port, "7001");
    // Empty texts count as not given.
    m_Setup->login = "";
    // The login is present but empty and the port has no value at all. Both forms must let the
    // setup text fill the field.
    m_Setup->port.reset();
    ASSERT_TRUE(Parse("login=10.0.0.5\nport=7101\n"));
    EXPECT_EQ(m_Setup->login, "10.0.0.5");
    EXPECT_EQ(m_Setup->port, "7101");
    EXPECT_TRUE(m_Setup->IsRedirect());
}

TEST_F(SetupTextParseTest, AnUnreadableSetupTextIsShownAndNothingIsChecked) {
    const std::string address = m_Http.Url(SetupPath());
    const std::string prefix = std::string(SetupText::NetworkErrorMessage) + "\nParse " + address + " Error!\n";
    // Build 100 is far below 999 and the address is acceptable, so a version check after a failed
    // read would show up in m_Updates. That list is expected to be empty at the end.
    m_Setup->android_version = 999;  // a version check would open the update
    m_Setup->android_update_url = "https://u/a";
    const std::string line = "ParserSetupText: no setup text from " + address + ": ";
    ASSERT_TRUE(Parse(""));
    // An empty answer comes without a transport error, so the dialog ends in a fixed text and the
    // log line gives the actual reason.
    EXPECT_EQ(m_Dialogs, S{prefix + "Known error!"});
    EXPECT_EQ(m_Log->errors(), S{line + "the answer is empty"});  // the dialog's text says nothing of it
    EXPECT_EQ(RequestsOf(SetupPath()), 1u);
    m_Log->Clear();
    ASSERT_TRUE(Parse("review=1\n", 503));
    EXPECT_EQ(m_Dialogs, S{prefix + "HTTP/1.1 503 Service Unavailable"});
    EXPECT_EQ(m_Log->errors(), S{line + "HTTP/1.1 503 Service Unavailable"});
    // The count runs on from the empty page: 1 request then and 3 tries for the 503 make 4. An
    // empty answer is not retried, an error status is.
    EXPECT_EQ(RequestsOf(SetupPath()), 4u);  // three more tries
    // With no handler the line is all there is.
    m_Setup->OnErrorDelegate = nullptr;
    m_Log->Clear();
    ASSERT_TRUE(Parse("", 404));
    EXPECT_EQ(m_Log->errors(), S{line + "HTTP/1.1 404 Not Found"});
    // The 503 page had "review=1" as its body. The value is still 0, so the body of a failed
    // answer is not parsed.
    EXPECT_EQ(SetupText::review, 0);
    EXPECT_TRUE(m_Updates.empty());
}

// The update needs a build that is a whole number below android_version, and review at 0. Build
// 100 against 101 is sent on, but not with "review=1". Builds "1.0" and "" are never sent. The
// address is judged only once an update is due: version 99 without an address logs no refusal.
TEST_F(SetupTextParseTest, AnOlderBuildIsSentToTheUpdateOnlyOutOfReviewAndOnlyToAWebOrStoreAddress) {
    struct Case {
        std::string build;
        std::string text;
        // "|" stands for a call with an empty address, which is what the handler gets when the
        // address was refused.
        std::string update;  // what the update handler got, "" for no call
        bool refused;        // the address was logged as refused
    } cases[] = {
        {"100", "android_version=101\nandroid_update_url=https://u/zy1\n", "https://u/zy1", false},
        {"100", "android_version=101\nandroid_update_url=market://details?id=com.zy\n", "market://details?id=com.zy",
         false},
        {"100", "android_version=101\nreview=1\nandroid_update_url=https://u/zy1\n", "", false},
        {"100", "android_version=100\nandroid_update_url=https://u/zy1\n", "", false},
        {"100", "android_version=99\n", "", false},
        {"1.0", "android_version=101\nandroid_update_url=https://u/zy1\n", "", false},
        {"", "android_version=101\n", "", false},
        // Not a web or store page: the player is still held at the message, nothing opens.
        {"100", "android_version=101\nandroid_update_url=javascript:alert(1)\n", "|", true},
        {"100", "android_version=101\nandroid_update_url=file:///sdcard/zy1.apk\n", "|", true},
        {"100", "android_version=101\nandroid_update_url=intent://zy1#Intent;end\n", "|", true},
        {"100", "android_version=101\n", "|", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build + ": " + c.text);
        Fresh();
        SetupText::ConnectSetup->m_Build = c.build;
        Serve(SetupPath(), c.text);
        m_Updates.clear();
        m_Log->Clear();
        // Started by hand and not through Run, because the cases with an update do not end.
        auto handle = m_Host->StartRoutine(m_Setup->ParserSetupText());
        if (c.update.empty()) {
            ASSERT_TRUE(m_Rt->Until([&] { return !handle.IsRunning(); }));
            EXPECT_TRUE(m_Updates.empty());
        } else {
            ASSERT_TRUE(m_Rt->Until([&] { return !m_Updates.empty(); }));
            // Ten frames on, the routine must still be waiting; one look right after the call
            // would not show that it is held.
            Frames(10);
            EXPECT_TRUE(handle.IsRunning());  // the update never lets the start-up go on
            const std::string url = c.update == "|" ? "" : c.update;
            EXPECT_EQ(m_Updates, S{url + "|" + SetupText::ForceUpdateMessage});
            // Ends the held routine before the next case replaces the SetupText it was started
            // from.
            m_Host->StopRoutine(handle);
        }
        EXPECT_EQ(m_Log->Contains(engine::LogType::Error, "update address refused"), c.refused);
    }
}

TEST_F(SetupTextParseTest, OnlyWebAndStoreAddressesCountAsUpdateAddresses) {
    // The scheme may be in upper case, and a bare host without a path is enough.
    for (const char* good : {"https://u/zy1", "http://u", "HTTPS://U/x?y=1", "market://details?id=com.zy"})
        EXPECT_TRUE(SetupText::IsUpdateAddress(good)) << good;
    for (const char* bad : {"", "https://", "http:///path", "https//u", "javascript:alert(1)", "file:///x.apk",
                            "content://x", "intent://x", "https://u/a b", "https://u/\n", "market:details",
                            "ftp://u/x", "/local/path"})
        EXPECT_FALSE(SetupText::IsUpdateAddress(bad)) << bad;
}

TEST_F(SetupTextParseTest, TheLoginServerUsesOnlyAPortTextThatIsAWholeNumberOfAPort) {
    struct Case {
        std::optional<std::string> login, port;
        std::string address;
        int32_t loginPort;
        bool logged;
    } cases[] = {
        {{}, {}, "127.0.0.9", 7000, false},               // not redirected: the built-in setup
        {"10.0.0.5", {}, "127.0.0.9", 7000, false},       // one of the two is not enough
        {"10.0.0.5", "7101", "10.0.0.5", 7101, false},
        {"10.0.0.5", " 7101 ", "10.0.0.5", 7101, false},  // white space around the number
        {"10.0.0.5", "1", "10.0.0.5", 1, false},
        {"10.0.0.5", "65535", "10.0.0.5", 65535, false},
        {"10.0.0.5", "0", "10.0.0.5", 7000, true},
        {"10.0.0.5", "65536", "10.0.0.5", 7000, true},
        {"10.0.0.5", "-7101", "10.0.0.5", 7000, true},
        {"10.0.0.5", "7101x", "10.0.0.5", 7000, true},
        {"10.0.0.5", "71.01", "10.0.0.5", 7000, true},
        {"10.0.0.5", "99999999999", "10.0.0.5", 7000, true},
        {"10.0.0.5", "", "10.0.0.5", 7000, true},
        {"", "7101", "127.0.0.9", 7101, true},  // an empty address is not used either
    };
    for (const Case& c : cases) {
        // Shows a field without a value as "(none)", so that it can be told from an empty one in a
        // failure message.
        SCOPED_TRACE(c.login.value_or("(none)") + ":" + c.port.value_or("(none)"));
        m_Setup->login = c.login;
        m_Setup->port = c.port;
        m_Log->Clear();
        std::string address;
        // No case expects -1, so a port that was left unwritten fails the comparison.
        int32_t port = -1;
        m_Setup->GetLoginServer(address, port);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(port, c.loginPort);
        EXPECT_EQ(!m_Log->errors().empty(), c.logged);
    }
    EXPECT_EQ(SetupText::ParsePort("8080"), 8080);
    // A leading plus sign is accepted, but the number must be decimal: "0x50" gives no value and
    // not 80.
    EXPECT_EQ(SetupText::ParsePort("+8080"), 8080);
    EXPECT_EQ(SetupText::ParsePort("0x50"), std::nullopt);

    // Without a built-in setup the address is empty and the port 0.
    SetupText::ConnectSetup.reset();
    // The last case left a port of "7101". Without a login the pair no longer counts as
    // redirected, so only the built-in setup is asked, and that is gone. The "x" and -1 below show
    // that both outputs are overwritten all the same.
    m_Setup->login.reset();
    std::string address = "x";
    int32_t port = -1;
    m_Setup->GetLoginServer(address, port);
    EXPECT_EQ(address, "");
    EXPECT_EQ(port, 0);
}

TEST_F(SetupTextParseTest, TheBuiltInSetupsEditorSettingsByIndex) {
    ConnectSetup setup;
    // An index beyond the list gives an empty text. With no entries that holds for both settings;
    // with the single entry below, only LuaSourcePath finds one.
    EXPECT_EQ(setup.GetEditorVar(EditorVar::LuaSourcePath), "");
    setup.m_EditorVar = {"lua/src"};
    EXPECT_EQ(setup.GetEditorVar(EditorVar::LuaSourcePath), "lua/src");
    EXPECT_EQ(setup.GetEditorVar(EditorVar::CustomAssetBundlePath), "");
    EXPECT_EQ(SetupText::Instance, m_Setup.get());
    // Destroying the SetupText must clear Instance, or it would point at a dead object. TearDown
    // resets the pointer again, which does nothing when it is already empty.
    m_Setup.reset();
    EXPECT_EQ(SetupText::Instance, nullptr);
}

}  // namespace
