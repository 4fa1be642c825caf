/*
 * Fills one shared dictionary with the script files, passes it to the callback and then empties
 * it. Modules required while the callback runs are looked up in that same dictionary.
 */
#include "client/net/Lualoader.h"

#include "client/assets/ResourceLoader.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"

void Lualoader::Execute() {
    ZY_HOTFIX("Lualoader.Execute");
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (loader && loader->LoadLua(ms_luaFiles)) ProcessLoadedResult();
}

void Lualoader::ProcessLoadedResult() {
    ZY_HOTFIX("Lualoader.ProcessLoadedResult");
    if (LoadedResultDelegate && !LoadedResultDelegate(ms_luaFiles)) engine::Debug::LogError("Load Lua failed!");
    // Reached whether the callback succeeded or not; from here on FindScript finds nothing.
    Dispose();
}

bool Lualoader::FindScript(const std::string& name, const std::vector<uint8_t>*& bytes, std::string* matchedKey) {
    ZY_HOTFIX_SR("Lualoader.FindScript", name);
    const std::string lower = engine::Text::ToLower(name);
    const std::string withExt = lower + ".lua";
    for (const auto& [key, value] : ms_luaFiles) {
        const size_t slash = key.rfind('/');
        const std::string_view last =
            (slash == std::string::npos || slash == 0) ? std::string_view(key) : std::string_view(key).substr(slash + 1);
        // For the key "ui/login.lua", "Login.lua" matches as the last part, and "UI/Login" because
        // the key contains "ui/login.lua".
        if (last == lower || key.find(withExt) != std::string::npos) {
            bytes = &value;
            if (matchedKey) *matchedKey = key;
            return true;
        }
    }
    engine::Debug::Log(engine::Format("FindScript not find {0}", name));
    bytes = nullptr;
    return false;
}

void Lualoader::RemoveScript(const std::string& name) {
    ZY_HOTFIX_S("Lualoader.RemoveScript", name);
    // Bytes got from FindScript must be copied before this call; the bridge counts an empty entry
    // as loaded.
    ms_luaFiles.Set(name, {});
}

void Lualoader::Dispose() {
    ZY_HOTFIX("Lualoader.Dispose");
    LoadedResultDelegate = nullptr;
    ms_luaFiles.Clear();
}
