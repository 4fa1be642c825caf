#pragma once
// The values from 0 to 127 that an enumeration names, in rising order, read from the
// enumeration itself: a member added to it is listed without another edit.
//
//   EnumValues<ZyNetwork::EUpdateCardOP>()   // {0, 1, 2}
//
// The compiler spells a template argument that is a member by its name and any other
// value as a cast, "(E)5"; GCC and clang do.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace enum_values_detail {

template <auto V>
constexpr bool IsNamed() {
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr size_t at = f.find("V = ");
    static_assert(at != std::string_view::npos, "the compiler does not spell template arguments");
    // The argument runs to the closing bracket. A value without a member is a cast,
    // "(E)5" or "(E)-1"; a member's name may start with "(anonymous namespace)::"
    // or end in digits, so only a ")" right before the number tells them apart.
    constexpr std::string_view arg = f.substr(at + 4, f.find(']', at) - (at + 4));
    size_t end = arg.size();
    while (end > 0 && arg[end - 1] >= '0' && arg[end - 1] <= '9') --end;
    if (end == arg.size()) return true;
    if (end > 0 && arg[end - 1] == '-') --end;
    return end == 0 || arg[end - 1] != ')';
}

template <class E, int... I>
std::vector<int32_t> Named(std::integer_sequence<int, I...>) {
    std::vector<int32_t> values;
    ((IsNamed<static_cast<E>(I)>() ? values.push_back(I) : void()), ...);
    return values;
}

}  // namespace enum_values_detail

template <class E>
    requires std::is_enum_v<E>
std::vector<int32_t> EnumValues() {
    return enum_values_detail::Named<E>(std::make_integer_sequence<int, 128>());
}
