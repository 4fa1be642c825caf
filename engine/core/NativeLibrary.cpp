/*
 * Keeps a process-wide map from library name to resolver function, guarded by one mutex. Register
 * fills it, and Find looks the library up, then asks its resolver for the symbol, so a library has
 * to be registered before its symbols can be found.
 */
#include "engine/core/NativeLibrary.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Libraries {
    std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, NativeLibrary::Resolver, std::less<>> resolvers;
};

Libraries& TheLibraries() {
    static Libraries* l = new Libraries();  // looked up until the process ends
    return *l;
}

}  // namespace

void NativeLibrary::Register(std::string_view library, Resolver resolver) {
    Libraries& l = TheLibraries();
    std::lock_guard lock(l.mutex);
    // Registering a name again replaces its resolver.
    l.resolvers.insert_or_assign(std::string(library), resolver);
}

void NativeLibrary::Unregister(std::string_view library) {
    Libraries& l = TheLibraries();
    std::lock_guard lock(l.mutex);
    if (auto it = l.resolvers.find(library); it != l.resolvers.end()) l.resolvers.erase(it);
}

bool NativeLibrary::IsLoadable(std::string_view library) {
    Libraries& l = TheLibraries();
    std::lock_guard lock(l.mutex);
    return l.resolvers.find(library) != l.resolvers.end();
}

void* NativeLibrary::Find(std::string_view library, std::string_view symbol, std::string& error) {
    // Copied out under the lock and called after its release, so a resolver may itself use this
    // class without deadlocking on the non-recursive mutex.
    Resolver resolver = nullptr;
    {
        Libraries& l = TheLibraries();
        std::lock_guard lock(l.mutex);
        auto it = l.resolvers.find(library);
        if (it != l.resolvers.end()) resolver = it->second;
    }
    if (!resolver) {
        error = "Native library \"" + std::string(library) + "\" cannot be loaded";
        return nullptr;
    }
    // A string_view need not end in a null character, which the resolver's C string requires.
    const std::string name(symbol);
    void* address = resolver(name.c_str());
    if (!address) error = "Native library \"" + std::string(library) + "\" has no entry point \"" + name + "\"";
    return address;
}

}  // namespace engine
