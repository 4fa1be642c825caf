// The redirect list: the input is "build tag\0list". A chosen path holds no line end
// or "="; the choice written back as a list is chosen again.
#include <string>
#include <string_view>

#include "client/net/SetupText.h"
#include "engine/text/Text.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(redirect_list) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view tag;
    if (const size_t nul = input.find('\0'); nul != std::string_view::npos) {
        tag = input.substr(0, nul);
        input.remove_prefix(nul + 1);
    }
    const SetupText::RedirectChoice choice = SetupText::ParseRedirectList(input, tag);
    for (const auto* path : {&choice.buildPath, &choice.defaultPath}) {
        if (!*path) continue;
        ZY_FUZZ_CHECK((*path)->find_first_of("\n=") == std::string::npos);
    }
    if (choice.lastTag) ZY_FUZZ_CHECK(*choice.lastTag == engine::Text::Trim(*choice.lastTag));
    // A tag that a list line can carry: trimmed, without separators, not "default".
    const bool plainTag = !tag.empty() && tag == engine::Text::Trim(tag) && tag != "default" &&
                          tag.find_first_of("\n=") == std::string_view::npos;
    if (!plainTag) return 0;
    std::string list;
    if (choice.buildPath) list += std::string(tag) + "=" + *choice.buildPath + "\r\n";
    if (choice.defaultPath) list += "default=" + *choice.defaultPath + "\r\n";
    const SetupText::RedirectChoice again = SetupText::ParseRedirectList(list, tag);
    ZY_FUZZ_CHECK(again.buildPath == choice.buildPath);
    ZY_FUZZ_CHECK(again.defaultPath == choice.defaultPath);
    return 0;
}
