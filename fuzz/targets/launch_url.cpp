// The launch URL: its pairs hold no separator, and written back they read the same.
#include <string>
#include <string_view>

#include "client/net/SetupText.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(launch_url) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const auto pairs = SetupText::ParseLaunchQuery(url);
    std::string again = std::string(SetupText::URLSchemeName) + "://open?";
    bool first = true;
    for (const auto& [key, value] : pairs) {
        ZY_FUZZ_CHECK(!value.empty());
        ZY_FUZZ_CHECK(key.find_first_of("&=") == std::string::npos);
        ZY_FUZZ_CHECK(value.find_first_of("&=") == std::string::npos);
        if (!first) again += '&';
        first = false;
        again += key + "=" + value;
    }
    ZY_FUZZ_CHECK(SetupText::ParseLaunchQuery(again) == pairs);
    return 0;
}
