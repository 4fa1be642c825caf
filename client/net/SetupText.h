#pragma once
// Where the servers are, decided before the patcher runs: the built-in connection
// setup, the launch URL, the redirect list and the setup text, and the forced-update
// check. The boot component makes the one SetupText, sets its two handlers and runs
// its routines one after the other:
//
//   co_await setup.RedirectWithURLSchema();   // launch URL, redirect list, bundle path
//   co_await setup.ParserSetupText();         // setup text, then the version check
//
// Launch URL      tessorazy1tw://...?LoginIP=A&LoginPort=P&Redirect=URL&Show=1
// Redirect list   "tag=bundle path" lines; the build's tag wins, "default" ends the scan
// Setup text      "key=value # comment" lines at "{bundle path}{platform}/setup.txt"
//
// The object lives for the whole run; its routines run on the main thread and
// must not outlive it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

enum class EditorVar : int32_t { LuaSourcePath = 0, CustomAssetBundlePath = 1 };

// The server block of the built-in setup.
struct ConnectData {
    std::string ServerName;     // carried, not read
    std::string ServerVersion;  // sent to the scripts, shown on the login screen
    std::string ConnectIP;      // the default login server
    int32_t Port = 0;           // the default login port
    int32_t CGIPort = 0;        // carried, not read
    std::string DownloadPath;   // the default bundle path (scheme, host, folder)
};

// The built-in connection setup, a data asset of the build.
class ConnectSetup {
public:
    std::string m_Build;        // the build number, a decimal integer
    std::string m_RedirectTag;  // this build's tag in the redirect list
    ConnectData m_Data;
    std::vector<std::string> m_EditorVar;  // editor-only settings by EditorVar

    // The element of that index; empty when the index is not below the length.
    std::string GetEditorVar(EditorVar index) const;
};

class SetupText {
public:
    // Shows the text and ends once the player has closed it.
    using ErrorMessageDelegate = std::function<engine::Routine(std::string error)>;
    // Shows the message and sends the player to the address; the boot's never ends.
    // The address is empty when the setup text's was not one to open.
    using ForceUpdateVersionDelegate = std::function<engine::Routine(std::string url, std::string message)>;

    static constexpr const char* URLSchemeName = "tessorazy1tw";
    static constexpr const char* NetworkErrorMessage = "網路連線異常! 請確認網路狀態.";
    static constexpr const char* ForceUpdateMessage = "有新的遊戲版本!\n請到<遊戲商店>進行更新!";
    static constexpr int32_t DOWNLOAD_RETRY = 3;
    static constexpr int32_t DOWNLOAD_TIMEOUT = 5;  // seconds
    static constexpr const char* AnnouncementPath = "/lumora/ingame/ingame_news.php";
    // Web addresses; their hosts are settings of the build (ZY_PATCH_HOST, ZY_NEWS_HOST,
    // ZY_SURVEY_HOST), which the program's command line and tests may replace at start.
    static std::string REDIRECT_DEF_ADDRESS;  // the default redirect list, "/patch/zy1_tw.txt"
    static std::string ANNOUNCEMENT_URL;      // the news page, AnnouncementPath on the news host
    static std::string WEB_URL;               // a questionnaire of a recommended activity
    static std::string REPORT_URL;            // the questionnaire of the options window

    // Installed by the boot at its creation.
    static inline std::shared_ptr<::ConnectSetup> ConnectSetup;
    static inline int32_t review = 0;            // review mode from the setup text
    static inline int32_t link_review_page = 0;  // 1: the wish result offers the store-review page
    static inline SetupText* Instance = nullptr;

    int32_t ios_version = 0;
    int32_t android_version = 0;
    std::string redirect_tag;          // the tag of the last redirect-list line examined
    std::optional<std::string> login;  // from the launch URL or the setup text; none until set
    std::optional<std::string> port;
    std::string friday_update_url;
    std::string ios_update_url;
    std::string android_update_url;  // the forced update's address
    std::string xapk_update_url;
    std::string m_urlSchemaParams;  // the launch URL as received
    ErrorMessageDelegate OnErrorDelegate;
    ForceUpdateVersionDelegate OnForceUpdateVersion;

    // Registers this object as Instance.
    SetupText();
    ~SetupText();
    SetupText(const SetupText&) = delete;
    SetupText& operator=(const SetupText&) = delete;

    // Both login and port were given (launch URL or setup text).
    bool IsRedirect() const;

    engine::Routine RedirectWithURLSchema();
    engine::Routine RedirectAssetBundleAddress(std::string address);
    engine::Routine ParserSetupText();
    engine::Routine ProcessCheckVersion();

    // The launch URL's "key=value" pairs after its "?", in order; a pair without a
    // value is left out.
    static std::vector<std::pair<std::string, std::string>> ParseLaunchQuery(std::string_view url);
    // What a redirect list chooses for the build's tag: the tag of the last line
    // examined, that tag's path and the "default" path (the scan ends there).
    struct RedirectChoice {
        std::optional<std::string> lastTag;
        std::optional<std::string> buildPath;
        std::optional<std::string> defaultPath;
    };
    static RedirectChoice ParseRedirectList(std::string_view text, std::string_view buildTag);
    // Reads the setup text's lines into the fields above.
    void ReadSetupText(std::string_view text);

    // The text after the first "=" of the line, cut at the first "#", trimmed;
    // empty without "=".
    static std::string ParserURLParam(std::string_view line);

    // The login server the scripts are pointed at: login and port when IsRedirect,
    // else the built-in ConnectIP and Port. A port text that is no whole number in
    // 1..65535 is not used: the built-in Port instead, with a logged error; an empty
    // login text likewise gives the built-in ConnectIP.
    void GetLoginServer(std::string& address, int32_t& loginPort) const;
    // The port a text names: a whole number in 1..65535, else nothing.
    static std::optional<int32_t> ParsePort(std::string_view text);
    // An address the forced update may open: http, https or the store's "market" scheme,
    // with a host or path and no white space or control characters.
    static bool IsUpdateAddress(std::string_view url);
};
