/*
 * Checks how DesktopHost turns arguments into options and how ApplyConnectOptions carries the
 * named servers into StartScene, SetupText and InternetChecker. Parsing reports bad values in the
 * errors list of the options, and the tests look at that list before applying them. The targets
 * are static settings, so an applied value stays in force until it is set back.
 */
#include <gtest/gtest.h>

#include "client/host/DesktopHost.h"
#include "client/boot/InternetChecker.h"
#include "client/boot/StartScene.h"
#include "client/net/SetupText.h"

namespace {

// Puts a program name in front, as main receives it. The pointers refer to the local strings,
// which live until the return. Unlike main's, this argv has no null pointer after its last
// element, so the parser has to stop at argc.
DesktopHostOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zy1");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return DesktopHost::ParseArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopHostDeviceTest, DeviceSettingsComeFromTheCommandLine) {
    // The option may be repeated, with others in between, and the order is kept. A value may
    // itself contain an equals sign, as in a=b.
    auto o = Parse({"--device", "qmsdk.login=cancel", "--frames", "3", "--device", "qmsdk.account=a=b"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.deviceSettings, (std::vector<std::string>{"qmsdk.login=cancel", "qmsdk.account=a=b"}));
    // A setting needs an equals sign with a name before it.
    for (const char* bad : {"novalue", "=x"}) EXPECT_EQ(Parse({"--device", bad}).errors.size(), 1u) << bad;
    EXPECT_EQ(Parse({"--device"}).errors, std::vector<std::string>{"missing value for --device"});
}

}  // namespace

namespace {

TEST(DesktopHostDeviceTest, TheServersOfTheBuiltInSetupComeFromTheCommandLine) {
    // The login server is split into host and port. The patch server loses its final slash, so
    // that the paths appended to it below get no double slash.
    auto o = Parse({"--login-server", "127.0.0.1:7005", "--patch-server", "http://127.0.0.1:8123/"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.loginServer, "127.0.0.1");
    EXPECT_EQ(o.loginPort, 7005);
    EXPECT_EQ(o.patchServer, "http://127.0.0.1:8123");
    const ConnectSetup saved = StartScene::BuiltInSetup();
    const std::string savedRedirect = SetupText::REDIRECT_DEF_ADDRESS;
    DesktopHost::ApplyConnectOptions(o);
    EXPECT_EQ(StartScene::BuiltInSetup().m_Data.ConnectIP, "127.0.0.1");
    EXPECT_EQ(StartScene::BuiltInSetup().m_Data.Port, 7005);
    EXPECT_EQ(StartScene::BuiltInSetup().m_Data.DownloadPath, "http://127.0.0.1:8123/patch/");
    EXPECT_EQ(SetupText::REDIRECT_DEF_ADDRESS, "http://127.0.0.1:8123/patch/zy1_tw.txt");
    // The news page follows the patch server unless its own host is named.
    const std::string savedNews = SetupText::ANNOUNCEMENT_URL;
    EXPECT_EQ(SetupText::ANNOUNCEMENT_URL, "http://127.0.0.1:8123/lumora/ingame/ingame_news.php");
    // Only the host part of the news address changes; the path stays the same as with the patch
    // server.
    auto news = Parse({"--patch-server", "http://127.0.0.1:8123", "--news-server", "https://news.example/"});
    EXPECT_TRUE(news.errors.empty());
    DesktopHost::ApplyConnectOptions(news);
    EXPECT_EQ(SetupText::ANNOUNCEMENT_URL, "https://news.example/lumora/ingame/ingame_news.php");
    SetupText::ANNOUNCEMENT_URL = savedNews;
    DesktopHost::ApplyConnectOptions(Parse({"--login-server", "127.0.0.1:7005"}));
    EXPECT_EQ(SetupText::ANNOUNCEMENT_URL, savedNews);  // no server named: the build's
    StartScene::BuiltInSetup() = saved;
    SetupText::REDIRECT_DEF_ADDRESS = savedRedirect;
    // A host and a port from 1 to 65535 are both required, and the port must be a number to its
    // end, which rules out 7x.
    for (const char* bad : {"127.0.0.1", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:7x", ":7005"})
        EXPECT_EQ(Parse({"--login-server", bad}).errors.size(), 1u) << bad;
    // Both options need a full address that begins with http or https; a bare host with a port is
    // refused.
    for (const char* bad : {"127.0.0.1:8123", "ftp://host", "file:///etc"}) {
        EXPECT_EQ(Parse({"--patch-server", bad}).errors.size(), 1u) << bad;
        EXPECT_EQ(Parse({"--news-server", bad}).errors.size(), 1u) << bad;
    }
}

TEST(DesktopHostDeviceTest, TheWatchdogPingsTheAddressTheCommandLineNames) {
    const std::string built = InternetChecker::pingAddress;
    DesktopHost::ApplyConnectOptions(Parse({"--login-server", "127.0.0.1:7005"}));
    EXPECT_EQ(InternetChecker::pingAddress, built);  // none named: the build's
    auto o = Parse({"--ping-address", "127.0.0.1:8123"});
    EXPECT_TRUE(o.errors.empty());
    DesktopHost::ApplyConnectOptions(o);
    // The address is kept as one text with its port, unlike the login server.
    EXPECT_EQ(InternetChecker::pingAddress, "127.0.0.1:8123");
    InternetChecker::pingAddress = built;
    // The port follows the same rules as that of the login server: it must be present, numeric and
    // not 0, and a host must stand before it.
    for (const char* bad : {"127.0.0.1", "127.0.0.1:0", ":53", "[::1]:x"})
        EXPECT_EQ(Parse({"--ping-address", bad}).errors.size(), 1u) << bad;
}

}  // namespace
