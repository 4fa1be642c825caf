/*
 * Builds script dictionaries from literal text or from a folder and plugs them into the resource
 * loader's service slots. After Install, each LoadLua call reads the source folder again and then
 * lays the extra scripts over it. The slots are static and outlive a test, so Clear has to follow
 * either install.
 */
#include "tests/support/LuaTestSource.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"

namespace zytest {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

LuaFileMap Scripts(std::initializer_list<std::pair<std::string, std::string>> scripts) {
    LuaFileMap files;
    for (const auto& [name, text] : scripts) files.Set(name, Bytes(text));
    return files;
}

LuaFileMap ReadContentScriptsForTests(const std::string& dir) {
    namespace fs = std::filesystem;
    const std::string root = dir.empty() ? SourceDir() + "/content/scripts" : dir;
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) paths.push_back(e.path().string());
    // Directory iteration has no defined order; sorting gives the same dictionary order on every
    // machine.
    std::sort(paths.begin(), paths.end());
    LuaFileMap files;
    for (const auto& p : paths) {
        std::vector<uint8_t> bytes;
        if (!engine::Files::ReadAllBytes(p, bytes)) continue;
        // For example sub/a.lua.txt gives the key a.lua, so files in different folders can meet
        // under one key.
        const std::string key = fs::path(p).stem().string();  // no folders, no last extension
        files.TryAdd(key, std::move(bytes));
    }
    return files;
}

void ContentScriptsForTests::Install(LuaFileMap extra) {
    // The slot runs after Install has returned, so the lambda keeps the extras alive through
    // shared ownership.
    auto extras = std::make_shared<LuaFileMap>(std::move(extra));
    ResourceLoaderService::LoadLua.Fill([extras](LuaFileMap& files) {
        files = ReadContentScriptsForTests();
        for (const auto& [k, v] : *extras) files.Set(k, v);
        return true;
    });
    ResourceLoaderService::IsReady.Fill([] { return true; });
}

void ContentScriptsForTests::InstallFailing() {
    ResourceLoaderService::LoadLua.Fill([](LuaFileMap&) { return false; });
    ResourceLoaderService::IsReady.Fill([] { return true; });
}

void ContentScriptsForTests::Clear() {
    ResourceLoaderService::LoadLua.Clear();
    ResourceLoaderService::IsReady.Clear();
}

}  // namespace zytest
