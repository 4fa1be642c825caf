#pragma once
// An enumeration value as text: its member's name, or its number for a value
// no member has. The enumeration's ToString(value) (found beside it) gives the
// name or nothing.
//
//   engine::Format("Unmaintained operator: {0}", EnumText(op));   // "eUCOP_None", "13"
#include <cstdint>
#include <string>
#include <type_traits>

template <class E>
    requires std::is_enum_v<E>
std::string EnumText(E value) {
    if (const char* name = ToString(value)) return name;
    return std::to_string(static_cast<int64_t>(value));
}
