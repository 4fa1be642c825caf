#pragma once
// The patch tree of the sample patch server: the files zy-pack writes under
// <build>/content/server ("Android/version", "Android/ui/data_ui_login", ...), served
// below "/patch/" with byte ranges. A range "bytes=L-E" gives 206 with L..E, an end
// past the file clamped to its last byte, as servers do (the client asks "bytes=L-S"
// with S one past the end); a start at or past the end gives 416.
//
// For tests of the client's download worker, a file may misbehave on purpose
// (--patch-quirk NAME=MODE[:N], NAME relative to the tree):
//   break    headers for the whole answer, half of the body, then the connection is reset
//   norange  ranges are ignored: always 200 with the whole file
//   error    500 with a body of the file's own size; errorCODE answers CODE (400..599)
//   redirect 302 to its own path, again and again (a redirect loop)
// With ":N" only the first N requests of the file misbehave and later ones are
// served as usual: a server that fails for a while and then answers again.
// Every request is logged; "/patch-log" answers the log, one line per request:
//   "GET /patch/Android/ui/data_a bytes=3000000-5000000" ("-" without a range).
// Each answer says whether its connection stays open for the next request
// ("Connection: keep-alive" or "close"), as the caller decided.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class PatchTree {
public:
    struct Answer {
        std::string head;     // status line and headers, ending in the blank line
        std::string body;     // small bodies (errors)
        int fd = -1;          // a file to send after the head, from offset to end
        int64_t offset = 0;
        int64_t end = 0;
        int64_t breakAt = -1;  // reset the connection once the file reaches this offset
    };

    PatchTree(std::string folder, std::map<std::string, std::string> quirks);

    // Parses "NAME=MODE[:N]"; false for an unknown mode or a bad count.
    static bool ParseQuirk(const std::string& text, std::map<std::string, std::string>& quirks);

    // The answer for a path below "/patch/" that names a file of the tree (or the
    // log); nothing for any other path, which the scripts answer.
    std::optional<Answer> Serve(const std::string& method, const std::string& path, const std::string& range,
                                bool keepAlive = false);

private:
    struct Quirk {
        std::string mode;  // "break", "norange", "error" or "redirect"
        int status = 500;  // of "error"
        int64_t left = -1;  // requests that still misbehave; -1: all
    };
    // "MODE[:N]"; nothing when it is not one.
    static std::optional<Quirk> ParseMode(const std::string& text);

    std::string m_Folder;
    std::map<std::string, Quirk> m_Quirks;
    std::vector<std::string> m_Log;
};
