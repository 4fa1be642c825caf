/*
 * Answers HTTP requests for files under a folder, with byte ranges and with deliberate
 * misbehaviour for chosen files. Serve maps the path to a regular file, logs the request, spends
 * one use of the file's quirk if it has one, and then builds either a complete answer or a head
 * plus an open descriptor with the span to send. Quirks are parsed from text by ParseMode, which
 * both ParseQuirk and the constructor use. The log and the remaining quirk counts carry over from
 * one request to the next.
 */
#include "tools/zy-server/PatchTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "native/patch/SafePath.h"

namespace {

// Each line in extra must bring its own CRLF, since the Connection line and the blank line that
// ends the head follow directly.
std::string Head(bool keepAlive, int status, const char* text, int64_t length, const std::string& extra = {}) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + text + "\r\n";
    h += "Content-Type: application/octet-stream\r\n";
    h += "Content-Length: " + std::to_string(length) + "\r\n";
    h += "Accept-Ranges: bytes\r\n";
    h += extra;
    h += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return h;
}

// "bytes=L-E", "bytes=L-" or "bytes=-N"; false for anything else (served whole).
bool ParseRange(const std::string& range, int64_t size, int64_t& first, int64_t& last, bool& satisfiable) {
    satisfiable = true;
    if (range.rfind("bytes=", 0) != 0 || range.find(',') != std::string::npos) return false;
    const std::string bounds = range.substr(6);
    const size_t dash = bounds.find('-');
    if (dash == std::string::npos) return false;
    const std::string a = bounds.substr(0, dash), b = bounds.substr(dash + 1);
    auto number = [](const std::string& s, int64_t& out) {
        // Eighteen digits fit in int64_t, so atoll cannot overflow; signs and spaces are refused.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18) return false;
        out = std::atoll(s.c_str());
        return true;
    };
    int64_t x = 0, y = 0;
    if (a.empty()) {
        if (!number(b, y)) return false;
        // A suffix longer than the file means the whole file: of 1000 bytes, "-200" starts at 800
        // and "-5000" at 0.
        first = std::max<int64_t>(0, size - y);
        last = size - 1;
    } else {
        if (!number(a, x)) return false;
        first = x;
        if (b.empty()) last = size - 1;
        else if (!number(b, y) || y < x) return false;
        else last = std::min(y, size - 1);
    }
    // Still returns true, because the range is well formed; the caller answers 416. An empty file
    // ends here for every well-formed range.
    if (first >= size) satisfiable = false;
    return true;
}

}  // namespace

PatchTree::PatchTree(std::string folder, std::map<std::string, std::string> quirks) : m_Folder(std::move(folder)) {
    for (auto& [name, text] : quirks)
        if (auto q = ParseMode(text)) m_Quirks[name] = *q;
}

std::optional<PatchTree::Quirk> PatchTree::ParseMode(const std::string& text) {
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    Quirk q;
    std::string mode = text;
    if (const size_t colon = text.find(':'); colon != std::string::npos) {
        const std::string count = text.substr(colon + 1);
        if (!digits(count)) return std::nullopt;
        q.left = std::atoll(count.c_str());
        mode = text.substr(0, colon);
    }
    // Splits the status from the word: "error503:2" gives mode "error", status 503 and two uses.
    // Plain "error" keeps the status Quirk starts with.
    if (mode.rfind("error", 0) == 0 && mode.size() > 5) {
        const std::string code = mode.substr(5);
        if (!digits(code)) return std::nullopt;
        q.status = std::atoi(code.c_str());
        if (q.status < 400 || q.status > 599) return std::nullopt;
        mode = "error";
    }
    if (mode != "break" && mode != "norange" && mode != "error" && mode != "redirect") return std::nullopt;
    q.mode = mode;
    return q;
}

bool PatchTree::ParseQuirk(const std::string& text, std::map<std::string, std::string>& quirks) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || !ParseMode(text.substr(eq + 1))) return false;
    // The name is what precedes the first '=', and a repeated name replaces the earlier quirk.
    quirks[text.substr(0, eq)] = text.substr(eq + 1);
    return true;
}

std::optional<PatchTree::Answer> PatchTree::Serve(const std::string& method, const std::string& path,
                                                  const std::string& range, bool keepAlive) {
    // Answered before the folder check, so the log can be read even without a folder, and reading
    // it adds no entry.
    if (path == "/patch-log") {
        Answer a;
        for (auto& l : m_Log) a.body += l + "\n";
        a.head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(a.body.size()) +
                 (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        return a;
    }
    if (m_Folder.empty() || path.rfind("/patch/", 0) != 0) return std::nullopt;
    // Drops the 7 characters of "/patch/"; the rest, such as "a/b.bin", is also the key for
    // quirks.
    const std::string rel = path.substr(7);
    if (!zynative::IsPlainRelativePath(rel)) return std::nullopt;
    const std::string file = m_Folder + "/" + rel;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Logged before the quirk applies, so requests answered with an error or a redirect are listed
    // as well; paths with no regular file are not.
    m_Log.push_back(method + " " + path + " " + (range.empty() ? std::string("-") : range));

    const int64_t size = st.st_size;
    std::string mode;
    int status = 500;
    // A count of 0 is used up and the file is served normally again; a negative count is never
    // lowered and so never runs out.
    if (auto quirk = m_Quirks.find(rel); quirk != m_Quirks.end() && quirk->second.left != 0) {
        mode = quirk->second.mode;
        status = quirk->second.status;
        if (quirk->second.left > 0) --quirk->second.left;
    }
    Answer a;
    if (mode == "error") {
        // The error body is as long as the file, so its length alone does not tell the two apart.
        a.body.assign(static_cast<size_t>(size), 'E');
        a.head = Head(keepAlive, status, status == 500 ? "Internal Server Error" : "Error", size);
        if (method != "GET") a.body.clear();
        return a;
    }
    if (mode == "redirect") {
        // Points back at the same path, so a client that follows it spends another use: with
        // "redirect:2" the third request gets the file.
        a.head = Head(keepAlive, 302, "Found", 0, "Location: " + path + "\r\n");
        return a;
    }
    int64_t first = 0, last = size - 1;
    bool satisfiable = true;
    const bool ranged = mode != "norange" && !range.empty() && ParseRange(range, size, first, last, satisfiable);
    if (ranged && !satisfiable) {
        a.head = Head(keepAlive, 416, "Range Not Satisfiable", 0, "Content-Range: bytes */" + std::to_string(size) + "\r\n");
        return a;
    }
    // ParseRange may have written first before refusing, as with "bytes=5-2", so the whole span is
    // set again.
    if (!ranged) {
        first = 0;
        last = size - 1;
    }
    const int64_t length = last - first + 1;
    a.head = ranged ? Head(keepAlive, 206, "Partial Content", length,
                           "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                               std::to_string(size) + "\r\n")
                    : Head(keepAlive, 200, "OK", size);
    // Other methods such as HEAD get the full head but no descriptor; an empty file needs none
    // either.
    if (method != "GET" || length <= 0) return a;
    a.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (a.fd < 0) {
        // Replaces the 200 or 206 head already built, which promised bytes that cannot be read
        // now.
        a.head = Head(keepAlive, 500, "Internal Server Error", 0);
        return a;
    }
    a.offset = first;
    // The end is exclusive, and the open descriptor leaves with the answer; nothing here closes
    // it.
    a.end = last + 1;
    // Halfway through the span being served, as a file offset: "bytes=200-" of 1000 bytes has
    // length 800 and breaks at 600.
    if (mode == "break") a.breakAt = first + length / 2;
    return a;
}
