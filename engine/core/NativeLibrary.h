#pragma once
// Native plug-in libraries found by name, as a phone's player finds the
// libraries shipped with the application. A library linked into the program
// registers itself under its name with a resolver from exported symbol names
// to addresses; callers look symbols up by name, as a C# import would.
//
//   engine::NativeLibrary::Register("qmsdk", &qmsdk_resolve);
//   std::string error;
//   void* p = engine::NativeLibrary::Find("qmsdk", "Native_Login", error);
#include <string>
#include <string_view>

namespace engine {

class NativeLibrary {
public:
    // Gives the address of an exported symbol, or null when the library has none.
    using Resolver = void* (*)(const char* symbol);

    static void Register(std::string_view library, Resolver resolver);
    static void Unregister(std::string_view library);
    static bool IsLoadable(std::string_view library);

    // The symbol's address; null with the reason in `error` when the library
    // cannot be loaded or does not export the symbol.
    static void* Find(std::string_view library, std::string_view symbol, std::string& error);
};

}  // namespace engine
