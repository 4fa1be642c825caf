#pragma once
// How the bridge calls the SDK library: each entry point is looked up by name
// in "qmsdk" on its first call and its address kept for the process. Texts go
// as NUL-terminated UTF-8 that lives during the call, flags as 32-bit 0 or 1;
// a returned text is copied and never released (it stays the library's).
// A library that cannot be loaded or an entry point it lacks logs an error
// naming it and the call gives 0, false or the empty text; the cache stays
// empty, so later calls of that entry point fail the same way.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NativeLibrary.h"

inline constexpr const char* kQmSDKLibrary = "qmsdk";

template <class Fn>
struct QmSDKEntry {
    const char* name;
    Fn* address = nullptr;
};

template <class Fn>
Fn* QmSDKResolve(QmSDKEntry<Fn>& entry) {
    if (entry.address) [[likely]]
        return entry.address;
    std::string error;
    void* p = engine::NativeLibrary::Find(kQmSDKLibrary, entry.name, error);
    if (!p) {
        engine::Debug::LogError(error);
        return nullptr;
    }
    entry.address = reinterpret_cast<Fn*>(p);
    return entry.address;
}

template <class R, class... P, class... A>
R QmSDKInvoke(QmSDKEntry<R(P...)>& entry, A&&... args) {
    auto* fn = QmSDKResolve(entry);
    if constexpr (std::is_void_v<R>) {
        if (fn) fn(std::forward<A>(args)...);
    } else {
        if (!fn) return R{};
        return fn(std::forward<A>(args)...);
    }
}

inline int32_t QmSDKFlag(bool value) { return value ? 1 : 0; }
inline std::string QmSDKText(const char* text) { return text ? std::string(text) : std::string(); }
