#include <gtest/gtest.h>

#include <string>

#include "engine/core/ConsoleText.h"
#include "engine/core/Log.h"

namespace {

using engine::ConsoleText;

TEST(ConsoleTextTest, TagsGoAwayOrBecomeColours) {
    struct Case {
        const char* line;
        const char* plain;
        const char* coloured;
    };
    const Case cases[] = {
        {"data path = <color=red>/tmp/d/game/</color>", "data path = /tmp/d/game/",
         "data path = \x1b[31m/tmp/d/game/\x1b[39m\x1b[0m"},
        {"<color=magenta> UpdateNetFlow : eLoginFail </color>", " UpdateNetFlow : eLoginFail ",
         "\x1b[35m UpdateNetFlow : eLoginFail \x1b[39m\x1b[0m"},
        {"<color=#DC3E69FF>低</color>", "低", "\x1b[38;2;220;62;105m低\x1b[39m\x1b[0m"},
        // A nested colour gives way to the one outside it when it closes.
        {"<color=red>a<color=#00FF00>b</color>c</color>", "abc",
         "\x1b[31ma\x1b[38;2;0;255;0mb\x1b[31mc\x1b[39m\x1b[0m"},
        {"<b>bold</b> <i>it</i> <size=30>big</size>", "bold it big", "\x1b[1mbold\x1b[22m \x1b[3mit\x1b[23m big\x1b[0m"},
        // Not tags: kept as they stand, and no colour is switched on.
        {"a < b and c > d", "a < b and c > d", "a < b and c > d"},
        {"<unknown>x</unknown> <color>", "<unknown>x</unknown> <color>", "<unknown>x</unknown> <color>"},
        {"no tags at all", "no tags at all", "no tags at all"},
        // A colour left open is reset at the end of the line.
        {"<color=green>open", "open", "\x1b[32mopen\x1b[0m"},
        // An unknown colour name still counts as a tag, in the terminal's own colour.
        {"<color=peach>x</color>", "x", "\x1b[39mx\x1b[39m\x1b[0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ConsoleText(c.line, false), c.plain);
        EXPECT_EQ(ConsoleText(c.line, true), c.coloured);
    }
}

TEST(ConsoleTextTest, TheEchoIsPlainWhileListenersGetTheLineAsLogged) {
    const bool console = engine::Debug::ConsoleOutput();
    engine::Debug::SetConsoleOutput(true);
    std::string heard;
    auto connection = engine::Debug::AddListener(
        [&](const std::string& msg, const std::string&, engine::LogType) { heard = msg; });
    testing::internal::CaptureStdout();  // a pipe, not a terminal
    engine::Debug::Log("Init PATH = <color=red>http://127.0.0.1/patch/</color>");
    const std::string echo = testing::internal::GetCapturedStdout();
    connection.Disconnect();
    engine::Debug::SetConsoleOutput(console);
    EXPECT_EQ(echo, "[Log] Init PATH = http://127.0.0.1/patch/\n");
    EXPECT_EQ(heard, "Init PATH = <color=red>http://127.0.0.1/patch/</color>") << "the error log keeps the line";
}

}  // namespace
