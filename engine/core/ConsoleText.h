#pragma once
// A log line as a terminal shows it: the rich-text tags some lines carry (<color=red>,
// <color=#DC3E69FF>, </color>, <b>, <i>, <size=N>) become ANSI colours and styles, or go
// away when the output is no terminal. Text that only looks like a tag stays.
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// `line` without its tags; with `colours`, each coloured run in ANSI colours
// (names as the basic colours, hex as 24-bit), bold and italic as their styles.
std::string ConsoleText(std::string_view line, bool colours);

// Whether `stream` takes colours: a terminal, TERM not "dumb", NO_COLOR not set.
bool ConsoleTakesColours(std::FILE* stream);

}  // namespace engine
