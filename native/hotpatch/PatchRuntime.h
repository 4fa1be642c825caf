#pragma once
// The hot-patch runtime: replaces client methods with interpreted ones.
//
// A patch is a Lua 5.1 chunk that returns a table from method to function. A key
// is the method's number (engine::hotpatch::MethodId of "Class.Method") or that
// name itself:
//
//   return {
//       ["WaitScreen.IsTimeUp"] = function(self) return true end,
//       [2166136261] = function(self, a, b) return a + b end,
//   }
//
// Each loaded patch keeps a Lua state of its own with the base, string, table and
// math libraries only (no io, os, package, debug: a patch computes, it does not
// reach the device); print goes to the information hook. A replacement gets the
// object (a light userdata, nil for statics) and the method's arguments: numbers,
// booleans, texts, pointers as light userdata, others as nil; its first result is
// the method's (nil gives the type's default). An error inside a replacement is
// logged and the method gives its default result.
//
// A patch is source text: a precompiled chunk (its first byte is 0x1B) is refused.
// Each run of a patch (its chunk, each call of a replacement) may take a bounded
// number of Lua instructions, the steps of its string pattern matching included;
// one that runs longer fails as if it raised.
//
// A patch is installed whole or not at all: a chunk that is precompiled, does not
// compile, raises or runs too long while it runs, returns no table, or holds a key
// or value of another kind raises PatchLoadError and installs nothing. Main thread.
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zyhotpatch {

class PatchLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PatchRuntime {
public:
    using InfoHook = std::function<void(const std::string& message)>;

    // Where the runtime writes what it did ("patch {name}: {n} methods"); none: silent.
    static void SetInfoHook(InfoHook hook);
    // Compiles and runs the chunk, then installs its methods into the registry of
    // engine/core/HotPatch.h, replacing earlier ones of the same number. Returns the
    // number of methods installed; throws PatchLoadError.
    static int Load(std::span<const uint8_t> bytes, std::string_view chunkName);
    // The same, from a file; a file that cannot be read throws too.
    static int LoadFile(const std::string& path);
    // Removes every installed patch and closes their states.
    static void UnloadAll();
};

}  // namespace zyhotpatch
