#pragma once
// Shared helpers of every screen and service: a class of static members.
#include <string>
#include <string_view>
#include <vector>

class Util {
public:
    // --- JSON text: the one JSON writer of the client ---
    // Keys, values and names are raw texts: quotation marks, backslashes and
    // control characters are escaped, and invalid UTF-8 becomes U+FFFD, so the
    // result is always valid JSON (ordinary texts come out as they went in).
    // Members and elements are JSON already and are joined as they are.

    // "\"key\":\"value\"".
    static std::string CreateJsonKeyValue(std::string_view key, std::string_view value);
    // "{" + the member of key and value + "}".
    static std::string CreateJsonObjKeyValue(std::string_view key, std::string_view value);
    // "{" + the members joined by "," + "}".
    static std::string CreateJsonObj(const std::vector<std::string>& members);
    // "{\"name\":" + CreateJsonObj(members) + "}".
    static std::string CreateJsonObjWithKey(std::string_view name, const std::vector<std::string>& members);
    static std::string CreateEmptyJsonArray();
    // "[]" for no elements, else "[" + the elements joined by "," + "]".
    static std::string CreateJsonArray(const std::vector<std::string>& elements);
};
