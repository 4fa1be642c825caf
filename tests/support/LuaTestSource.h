#pragma once
// Test-only source of the game's scripts: reads content/scripts straight from the
// source tree (each file under its name without folders and last extension, in path
// order), standing in for the resource loader's "luasrc" bundle until it lands.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "client/net/NetServices.h"

namespace zytest {

LuaFileMap ReadContentScriptsForTests(const std::string& dir = "");

// Fills the resource loader's slots with these scripts (plus `extra`, appended in
// order) and reports the loader idle. Clear() empties the slots again.
struct ContentScriptsForTests {
    static void Install(LuaFileMap extra = {});
    static void InstallFailing();  // the loader reports failure
    static void Clear();
};

std::vector<uint8_t> Bytes(const std::string& text);
// A script dictionary from (name, text) pairs, in order.
LuaFileMap Scripts(std::initializer_list<std::pair<std::string, std::string>> scripts);

}  // namespace zytest
