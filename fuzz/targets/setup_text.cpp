// The setup text: every value read is trimmed and free of its separators, and the
// values written back as a setup text read the same.
#include <string>
#include <string_view>

#include "client/net/SetupText.h"
#include "engine/text/Text.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Holds copies of one read's results, so two reads compare with a single ==, statics included.
struct Read {
    int32_t review, linkReviewPage, ios, android;
    std::optional<std::string> login, port;
    std::string friday, iosUrl, androidUrl, xapk;
    bool operator==(const Read&) const = default;
};

Read ReadText(std::string_view text) {
    // These two are static and outlive the SetupText object; zeroing them gives both reads the
    // same start, so nothing carries over from an earlier input.
    SetupText::review = 0;
    SetupText::link_review_page = 0;
    SetupText s;
    s.ReadSetupText(text);
    return {SetupText::review, SetupText::link_review_page, s.ios_version, s.android_version, s.login, s.port,
            s.friday_update_url, s.ios_update_url, s.android_update_url, s.xapk_update_url};
}

}  // namespace

ZY_FUZZ_TARGET(setup_text) {
    const Read r = ReadText(std::string_view(reinterpret_cast<const char*>(data), size));
    // A login or port that was not read becomes a null pointer here and is skipped.
    for (const std::string* v : {&r.friday, &r.xapk, r.login ? &*r.login : nullptr, r.port ? &*r.port : nullptr}) {
        if (!v) continue;
        ZY_FUZZ_CHECK(v->find_first_of("=#\n") == std::string::npos);
        ZY_FUZZ_CHECK(*v == engine::Text::Trim(*v));
    }
    // Addresses may hold "=", as in "?a=1", so only "#" and the line end are barred.
    for (const std::string* v : {&r.iosUrl, &r.androidUrl}) {
        ZY_FUZZ_CHECK(v->find_first_of("#\n") == std::string::npos);
        ZY_FUZZ_CHECK(*v == engine::Text::Trim(*v));
    }
    std::string text = "# written back\n";
    auto line = [&text](const char* key, const std::string& value) { text += std::string(key) + "=" + value + "\n"; };
    line("review", std::to_string(r.review));
    line("LinkReviewPage", std::to_string(r.linkReviewPage));
    line("ios_version", std::to_string(r.ios));
    line("android_version", std::to_string(r.android));
    // An absent optional differs from one holding an empty string under ==, so absence is written
    // as no line at all.
    if (r.login) line("login", *r.login);
    if (r.port) line("port", *r.port);
    line("friday_update_url", r.friday);
    line("ios_update_url", r.iosUrl);
    line("android_update_url", r.androidUrl);
    line("xapk_update_url", r.xapk);
    // This second read overwrites the statics, but r already holds its own copies.
    ZY_FUZZ_CHECK(ReadText(text) == r);
    return 0;
}
