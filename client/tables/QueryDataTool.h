#pragma once
// Cell conversions of the text-row importer. Failures are logged through the
// importer's message tool, with the file, sheet, row and column in context.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

// Converts one piece of a multi-value cell; the answer says whether the value is kept.
template <class T>
using CustomParser = bool (*)(std::string_view text, T& value);

class QueryDataTool {
public:
    // Trims white space. An empty text gives 0 and answers `igonreStringNullError`;
    // otherwise a decimal integer with an optional sign, or 0 and false with
    // "Parse String:{text} To Int Faild" logged.
    static bool ToInt(std::string_view str, int32_t& value, bool igonreStringNullError) {
        return PlainInteger(str, value) || ToIntFull(str, value, igonreStringNullError);
    }
    static bool ToInt(std::string_view str, uint32_t& value, bool igonreStringNullError) {
        return PlainInteger(str, value) || ToIntFull(str, value, igonreStringNullError);
    }
    static bool ToFloat(std::string_view str, float& value, bool igonreStringNullError);
    // Boolean cells: 0 or 1; empty reads as false.
    static bool ToBool(std::string_view str, bool& value, bool igonreStringNullError);
    // "x,y" of whole numbers; fewer than two pieces log "座標格式錯誤:{0}" (not for
    // an empty text) and give (0, 0).
    static engine::Vector2 ToVector2(std::string_view str);

    // Most cells are a few plain decimal digits, maybe after a '-': read here digit
    // by digit (the same values from_chars gives). False for anything else (space,
    // '+', empty, long or bad cells), which takes the full rule and its messages.
    template <class T>
    [[gnu::always_inline]] static bool PlainInteger(std::string_view s, T& value) {
        const char* p = s.data();
        const char* const end = p + s.size();
        bool neg = false;
        if (p != end && *p == '-') {
            if constexpr (!std::is_signed_v<T>) return false;
            neg = true;
            ++p;
        }
        if (p == end || end - p > 18) return false;
        uint64_t mag = 0;
        for (; p != end; ++p) {
            const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (d > 9) return false;
            mag = mag * 10 + d;
        }
        if constexpr (std::is_signed_v<T>) {
            if (mag > (neg ? uint64_t{2147483648u} : uint64_t{2147483647u})) return false;
            value = neg ? static_cast<T>(-static_cast<int64_t>(mag)) : static_cast<T>(mag);
        } else {
            if (mag > uint64_t{4294967295u}) return false;
            value = static_cast<T>(mag);
        }
        return true;
    }

    // Appends every piece of `str` read with ToInt (empty allowed); failed pieces as 0.
    template <class T>
    static void ToNumList(std::vector<T>& list, std::string_view str, char separator) {
        size_t pos = 0;
        while (true) {
            const size_t hit = str.find(separator, pos);
            int32_t v = 0;
            ToInt(str.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos), v, true);
            list.push_back(static_cast<T>(v));
            if (hit == std::string_view::npos) break;
            pos = hit + 1;
        }
    }

private:
    static bool ToIntFull(std::string_view str, int32_t& value, bool igonreStringNullError);
    static bool ToIntFull(std::string_view str, uint32_t& value, bool igonreStringNullError);
};
