#pragma once
// Asks the resource loader for the game's scripts once at start-up and hands them to
// the bridge; the scripts stay here only while the bridge runs them.
#include <functional>
#include <string>
#include <vector>

#include "client/assets/Generators.h"

class Lualoader {
public:
    using LoadLuaResultDelegate = std::function<bool(LuaFileDict&)>;

    static inline LuaFileDict ms_luaFiles;
    LoadLuaResultDelegate LoadedResultDelegate;

    explicit Lualoader(LoadLuaResultDelegate callback) : LoadedResultDelegate(std::move(callback)) {}

    // Fills ms_luaFiles through the resource loader (ILoadAdapter::LoadLua, the bundle
    // "luasrc"); on success the callback runs and the loader is disposed. On failure,
    // or before the resource loader exists, nothing more happens.
    void Execute();
    // The first key (in order) whose last path part equals the lower-cased name, or that
    // contains the name followed by ".lua". `matchedKey` gets that key.
    static bool FindScript(const std::string& name, const std::vector<uint8_t>*& bytes,
                           std::string* matchedKey = nullptr);
    // Sets the entry of exactly that name to no bytes (adding it when missing).
    static void RemoveScript(const std::string& name);
    void Dispose();

private:
    void ProcessLoadedResult();
};
