/*
 * Settles at start-up where the asset bundles come from, which login server is used and whether
 * the build is too old to go on. The launch URL or the default redirect list sets the shared
 * bundle path, setup.txt is then loaded from below that path, and its values feed the version
 * check and the login server. The redirect therefore has to finish before ParserSetupText runs:
 * the path would otherwise be the old one, and the launch URL's login and port could not take
 * precedence. The steps are coroutines that share their results through the members and VarDefine.
 */
#include "client/net/SetupText.h"

#include <utility>

#include "client/assets/AssetBundleManager.h"
#include "client/boot/HttpDownload.h"
#include "client/net/AndroidObb.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/tables/VarDefine.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/web/WebRequest.h"

#ifndef ZY_PATCH_HOST
// The build may define these hosts itself. They must be string literals without a closing slash,
// as the paths below are joined on and bring their own.
#define ZY_PATCH_HOST "http://127.0.0.1:8090"
#endif
#ifndef ZY_NEWS_HOST
#define ZY_NEWS_HOST "http://127.0.0.1:8090"
#endif
#ifndef ZY_SURVEY_HOST
#define ZY_SURVEY_HOST "http://127.0.0.1:8090"
#endif

using engine::Debug;
using engine::Format;
using engine::Text;

std::string SetupText::REDIRECT_DEF_ADDRESS = ZY_PATCH_HOST "/patch/zy1_tw.txt";
std::string SetupText::ANNOUNCEMENT_URL = std::string(ZY_NEWS_HOST) + SetupText::AnnouncementPath;
std::string SetupText::WEB_URL = ZY_SURVEY_HOST "/s2/6360034/e41e";
std::string SetupText::REPORT_URL = ZY_SURVEY_HOST "/s2/6715230/479c";

namespace {

// A decimal integer, 0 when the text is none.
int32_t ToInt(std::string_view text) {
    // A malformed number thus turns its check off: "android_version=abc" gives 0, and no build of
    // 0 or more is below that.
    int32_t v = 0;
    return Text::TryParseInt(text, v) ? v : 0;
}

// The text of a finished GET and its error text.
struct Fetched {
    // An empty text is what callers take as failure, so a successful but empty answer counts as
    // one too, with `error` left as it was.
    std::string text;
    std::string error;
};

// The GET of `address`, retried as the set-up texts are: its text, or the request's
// error, lands in `fetched`.
engine::Routine Fetch(std::string address, Fetched& fetched) {
    // The callback writes through a reference, so the caller must keep `fetched` alive until the
    // routine has ended; both callers do so by awaiting it in the same coroutine.
    return HttpDownload::Start(std::move(address), SetupText::DOWNLOAD_RETRY, SetupText::DOWNLOAD_TIMEOUT,
                               [&fetched](engine::WebRequest& request, bool success) {
                                   if (success && request.downloadHandler())
                                       fetched.text = std::string(request.downloadHandler()->text());
                                   else
                                       fetched.error = request.error();
                               });
}

// What the player reads of a request's error: the game's own words for an answer that
// is no HTTP at all (the transport's words would mean nothing to the player).
std::string ShownError(const std::string& error) {
    return error == engine::WebRequest::kNotHttpError ? std::string(SetupText::NetworkErrorMessage) : error;
}

// An error shown through the error handler, or logged where there is none.
engine::Routine ShowError(SetupText::ErrorMessageDelegate onError, std::string message) {
    // Both parameters are taken by value because a coroutine can outlive the caller's temporaries.
    // The await holds the caller until the handler has finished.
    if (onError)
        co_await onError(std::move(message));
    else
        Debug::LogError(message);
}

}  // namespace

std::string ConnectSetup::GetEditorVar(EditorVar index) const {
    const auto i = static_cast<size_t>(index);
    // An index outside the stored values gives an empty text: with three values, index 3 does.
    if (static_cast<int32_t>(index) < 0 || i >= m_EditorVar.size()) return {};
    return m_EditorVar[i];
}

SetupText::SetupText() {
    // The object built last becomes the instance.
    Instance = this;
}

SetupText::~SetupText() {
    // Only the current instance clears the pointer, so destroying an older object does not drop a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

// Both halves are needed; an address without a port is no redirect. Only their presence counts,
// and setup.txt can supply them as well as the launch URL.
bool SetupText::IsRedirect() const {
    ZY_HOTFIX_R("SetupText.IsRedirect");
    return login.has_value() && port.has_value();
}

engine::Routine SetupText::RedirectWithURLSchema() {
    m_urlSchemaParams = AndroidObb::GetUrlSchemaParam();
    Debug::Log(Format("RedirectWithURLSchema:{0}", m_urlSchemaParams));
    const std::string url = m_urlSchemaParams;
    if (url.empty()) {
        // Started without launch parameters: the default list decides the bundle path, and login
        // and port are left to setup.txt.
        co_await RedirectAssetBundleAddress(REDIRECT_DEF_ADDRESS);
        co_return;
    }
    if (!Text::StartsWith(url, URLSchemeName)) {
        const std::string message = Format("URL Error:{0}", url);
        co_await ShowError(OnErrorDelegate, message);
        // Quits only after the message has been awaited, so the player can read it first.
        engine::Application::Quit();
        co_return;
    }
    // The parameters act in the order written. "Show=1" reports the state reached so far, so it
    // must follow "Redirect" to show the new path. A launch URL without "Redirect" loads no list
    // and leaves the bundle path alone.
    for (const auto& param : ParseLaunchQuery(url)) {
        const std::string& key = param.first;
        const std::string& value = param.second;
        if (key == "LoginIP") {
            login = value;
        } else if (key == "LoginPort") {
            port = value;
        } else if (key == "Redirect") {
            co_await RedirectAssetBundleAddress(value);
        } else if (key == "Show") {
            if (value != "1") continue;
            const std::string message =
                Format("重導資訊\nLoginIP:{0} Port:{1}\n Tag:{2}\nBundlePath:{3}", login.value_or(""),
                       port.value_or(""), redirect_tag, VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH);
            co_await ShowError(OnErrorDelegate, message);
        } else {
            Debug::LogError(Format("Unknwon RedirectSetting key:{0}", key));
        }
    }
}

engine::Routine SetupText::RedirectAssetBundleAddress(std::string address) {
    Fetched fetched;
    co_await Fetch(Text::Trim(address), fetched);

    // Stays empty when the download fails; tag and path then keep their values and only the
    // closing slash is ensured below.
    RedirectChoice choice;
    if (fetched.text.empty()) {
        if (OnErrorDelegate)
            co_await OnErrorDelegate(Format("RedirectDefTextPath:{0} Error\n{1}", address, ShownError(fetched.error)));
    } else {
        QmSDKLog::API_EventLogS("1050", "", "0");
        const std::string buildTag = ConnectSetup ? ConnectSetup->m_RedirectTag : std::string();
        choice = ParseRedirectList(fetched.text, buildTag);
    }

    if (choice.lastTag) redirect_tag = *choice.lastTag;
    std::string& bundlePath = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH;
    // The line for this build's tag wins over the default line; with neither, the present path
    // stays.
    if (choice.buildPath)
        bundlePath = *choice.buildPath;
    else if (choice.defaultPath)
        bundlePath = *choice.defaultPath;
    // ParserSetupText appends the platform name directly, so the path must end in a slash:
    // "bundles" becomes "bundles/".
    if (!Text::EndsWith(bundlePath, "/")) bundlePath += "/";
    Debug::Log(Format("Redirect AssetBundleAddress: {0}={1}", redirect_tag, bundlePath));
}

engine::Routine SetupText::ParserSetupText() {
    const std::string address =
        Format("{0}{1}/setup.txt", VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH, AssetBundleManager::GetPlatformName());
    Fetched fetched;
    // Shown when the request succeeds with an empty answer, the one case in which Fetch writes no
    // error.
    fetched.error = "Known error!";
    co_await Fetch(address, fetched);
    if (fetched.text.empty()) {
        const std::string message = Format("{0}\nParse {1} Error!\n{2}", NetworkErrorMessage, address, fetched.error);
        co_await ShowError(OnErrorDelegate, message);
        // Without a setup text the members keep their values and no version check takes place.
        co_return;
    }

    ReadSetupText(fetched.text);
    co_await ProcessCheckVersion();
}

engine::Routine SetupText::ProcessCheckVersion() {
    if (review == 1) co_return;
    int32_t build = 0;
    const std::string buildText = ConnectSetup ? ConnectSetup->m_Build : std::string();
    // A build number that does not parse skips the check. With android_version 121, build "120"
    // goes on to the update message while "121" returns here.
    if (!Text::TryParseInt(buildText, build) || build >= android_version) co_return;

    // A copy, so that refusing the address below leaves the member untouched.
    std::string url = android_update_url;
    if (!IsUpdateAddress(url)) {
        // Only a web or store page is opened; the player is still held at the message.
        Debug::LogError(Format("ProcessCheckVersion: update address refused:{0}", url));
        url.clear();
    }
    if (OnForceUpdateVersion)
        co_await OnForceUpdateVersion(url, ForceUpdateMessage);
    else
        Debug::LogError(Format("ProcessCheckVersion: no update handler for build {0} below {1}", build,
                               android_version));
}

void SetupText::ReadSetupText(std::string_view text) {
    for (const std::string& line : Text::Split(text, '\n', true)) {
        // Cuts at '=' and at '#', so a trailing comment lands in a part of its own: "port = 7000 #
        // main" yields "port ", " 7000 " and " main", of which the first two are used.
        const std::vector<std::string> parts = Text::SplitAny(line, "=#");
        if (parts[0].empty()) continue;  // a comment line
        if (parts.size() < 2) {
            Debug::LogError(Format("setup.text line error:{0}", line));
            continue;
        }
        const std::string key = Text::Trim(parts[0]);
        const std::string value = Text::Trim(parts[1]);
        // When a key is repeated the last line wins, except for login and port, where the first
        // non-empty value stays.
        if (key == "review") {
            review = ToInt(value);
        } else if (key == "ios_version") {
            ios_version = ToInt(value);
        } else if (key == "android_version") {
            android_version = ToInt(value);
        } else if (key == "login") {
            if (!login || login->empty()) login = value;  // the launch URL's wins
        } else if (key == "port") {
            if (!port || port->empty()) port = value;
        } else if (key == "friday_update_url") {
            friday_update_url = value;
        } else if (key == "ios_update_url") {
            // Takes the whole line, because the split above also cuts at an '=' inside the
            // address: for "ios_update_url=x?id=7" the second part is just "x?id".
            ios_update_url = ParserURLParam(line);
        } else if (key == "android_update_url") {
            android_update_url = ParserURLParam(line);
        } else if (key == "xapk_update_url") {
            xapk_update_url = value;
        } else if (key == "LinkReviewPage") {
            link_review_page = ToInt(value);
        } else {
            Debug::LogError(Format("ParserSetupText: Unknown key:{0}", parts[0]));
        }
    }
}

// Gives the pairs in URL order with duplicates kept, so of two LoginIP entries the later one takes
// effect in the caller. Nothing is percent-decoded here.
std::vector<std::pair<std::string, std::string>> SetupText::ParseLaunchQuery(std::string_view url) {
    std::vector<std::pair<std::string, std::string>> out;
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return out;
    for (const std::string& param : Text::Split(url.substr(query + 1), '&')) {
        // Only the first two pieces are used, so a value ends at its next '=': "a=b=c" gives a and
        // b.
        std::vector<std::string> pair = Text::Split(param, '=');
        // Drops names without a value: "?LoginIP=&Show=1" yields only Show with 1. A login or port
        // taken from the URL is therefore never empty.
        if (pair.size() < 2 || pair[1].empty()) continue;
        out.emplace_back(std::move(pair[0]), std::move(pair[1]));
    }
    return out;
}

// Reads "tag=path" lines up to and including "default". For the tag "b2", the lines "b1=x",
// "b2=y", "default=z", "b3=w" give build path y, default path z and last tag "default". For "b3"
// they give only z, as its line comes too late.
SetupText::RedirectChoice SetupText::ParseRedirectList(std::string_view text, std::string_view buildTag) {
    RedirectChoice choice;
    for (const std::string& rawLine : Text::Split(text, '\n', true)) {
        // A list written with CR LF line ends: the CR is no part of the path.
        std::string_view line = rawLine;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string> parts = Text::Split(line, '=');
        if (parts.size() < 2) continue;
        std::string tag = Text::Trim(parts[0]);
        // Recorded for each line that has a tag and a path, matching or not, so it names the last
        // line read, which need not be the chosen one.
        choice.lastTag = tag;
        if (tag == buildTag) {
            // The tag was trimmed but the path is taken as written, so blanks around it become
            // part of it.
            choice.buildPath = parts[1];
        } else if (tag == "default") {
            choice.defaultPath = parts[1];
            break;
        }
    }
    return choice;
}

// Takes everything from the first '=' up to the next '#', later '=' signs included:
// "ios_update_url = x?id=7 # note" gives "x?id=7". An address with a '#' fragment loses it.
std::string SetupText::ParserURLParam(std::string_view line) {
    ZY_HOTFIX_SR("SetupText.ParserURLParam", line);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view value = line.substr(eq + 1);
    const size_t hash = value.find('#');
    if (hash != std::string_view::npos) value = value.substr(0, hash);
    return Text::Trim(value);
}

std::optional<int32_t> SetupText::ParsePort(std::string_view text) {
    ZY_HOTFIX_SR("SetupText.ParsePort", text);
    int32_t value = 0;
    // The range is tested only once the text has parsed; "abc", "0" and "70000" all give no port.
    if (!Text::TryParseInt(text, value) || value < 1 || value > 65535) return std::nullopt;
    return value;
}

void SetupText::GetLoginServer(std::string& address, int32_t& loginPort) const {
    ZY_HOTFIX("SetupText.GetLoginServer", address, loginPort);
    const ConnectData builtIn = ConnectSetup ? ConnectSetup->m_Data : ConnectData{};
    // The built-in pair is stored first, and address and port are then replaced independently: an
    // unusable port still leaves the redirected address in force, and the other way round.
    address = builtIn.ConnectIP;
    loginPort = builtIn.Port;
    // Guarantees that both optionals hold a value before they are dereferenced below.
    if (!IsRedirect()) return;
    if (login->empty())
        Debug::LogError(Format("Login address is empty, using the built-in {0}", builtIn.ConnectIP));
    else
        address = *login;
    if (const std::optional<int32_t> p = ParsePort(*port))
        loginPort = *p;
    else
        Debug::LogError(Format("Login port \"{0}\" is no port number, using the built-in {1}", *port, builtIn.Port));
}

bool SetupText::IsUpdateAddress(std::string_view url) {
    ZY_HOTFIX_SR("SetupText.IsUpdateAddress", url);
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    // Lower-cased, so "HTTPS" is accepted like "https".
    const std::string scheme = Text::ToLower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    // Refuses blanks and control characters anywhere in the address. The unsigned type matters:
    // where char is signed, the bytes of UTF-8 letters would be negative and fall under the 0x20
    // limit.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    if (scheme == "http" || scheme == "https") {
        // A host after "//".
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    // A store address needs something after the slashes, but unlike a web address it may go on
    // with a third slash.
    if (scheme == "market") return rest.size() > 2 && rest.substr(0, 2) == "//";
    return false;
}
