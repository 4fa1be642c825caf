/*
 * Checks how repeated --device options become an ordered list of settings or an error. A helper
 * puts a program name in front of the arguments and passes them as argc and argv to the parser.
 */
#include <gtest/gtest.h>

#include "client/boot/DesktopHost.h"

namespace {

DesktopHostOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zy1");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return DesktopHost::ParseArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopHostDeviceTest, DeviceSettingsComeFromTheCommandLine) {
    // The second value contains its own equals sign and must come through whole.
    auto o = Parse({"--device", "qmsdk.login=cancel", "--frames", "3", "--device", "qmsdk.account=a=b"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.deviceSettings, (std::vector<std::string>{"qmsdk.login=cancel", "qmsdk.account=a=b"}));
    for (const char* bad : {"novalue", "=x"}) EXPECT_EQ(Parse({"--device", bad}).errors.size(), 1u) << bad;
    EXPECT_EQ(Parse({"--device"}).errors, std::vector<std::string>{"missing value for --device"});
}

}  // namespace
