#include "engine/core/Log.h"

#include <execinfo.h>
#include <unwind.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/core/ConsoleText.h"
#include "engine/core/Hash.h"

namespace engine {
namespace {

// The listener list locks on removal too, so a connection may die on any thread.
struct ListenerList : detail::SignalBase {
    std::recursive_mutex* mutex = nullptr;
    Event<const std::string&, const std::string&, LogType> event;
    std::deque<std::pair<uint64_t, Connection>> connections;
    uint64_t nextId = 0;
    void Remove(uint64_t id) override {
        std::lock_guard lock(*mutex);
        std::erase_if(connections, [id](const auto& c) { return c.first == id; });
    }
};

struct LogState {
    std::recursive_mutex mutex;  // a listener may log again
    std::shared_ptr<ListenerList> listeners = std::make_shared<ListenerList>();
    LogState() { listeners->mutex = &mutex; }
    std::array<StackTraceLogType, 5> traces{StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                            StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                            StackTraceLogType::ScriptOnly};
    bool console = true;
    // Call path (a hash of its raw return addresses) -> messages logged from it.
    std::unordered_map<uint64_t, uint64_t> traceSites;
};

// Enough for every error site of the client; a flood of distinct paths starts over.
constexpr size_t kMaxTraceSites = 4096;

// The call path of the message this thread is delivering (0 while none).
thread_local uint64_t t_Site = 0;

LogState& State() {
    static LogState* s = new LogState();  // never destroyed: logging may happen during static teardown
    return *s;
}

// A site is its nearest frames: CaptureStackTrace's own, the logger's, then the callers'.
constexpr int kSiteFrames = 6;

// One call path: each frame's return address and the stack pointer it returns to
// (the return address sits just below it).
struct CallPath {
    const void* anchor = nullptr;  // a local of CaptureStackTrace: its stack pointer, moved by a constant
    int n = 0;
    uintptr_t ip[kSiteFrames] = {};
    uintptr_t cfa[kSiteFrames] = {};
    uint64_t site = 0;
};

_Unwind_Reason_Code RecordFrame(_Unwind_Context* context, void* arg) {
    auto* path = static_cast<CallPath*>(arg);
    if (path->n >= kSiteFrames) return _URC_END_OF_STACK;
    path->ip[path->n] = _Unwind_GetIP(context);
    path->cfa[path->n] = _Unwind_GetCFA(context);
    ++path->n;
    return _URC_NO_REASON;
}

// Whether the stack this thread stands on is the recorded path: the same stack
// pointer in CaptureStackTrace and each return address still in its slot. The
// unwind of a frame follows from its stack pointer and return address alone, so
// the frames are the recorded ones and need no unwind (a loop of records that
// logs from one place pays for one).
[[gnu::no_sanitize_address]] bool StillOn(const CallPath& path, const void* anchor) {
    if (path.n == 0 || path.anchor != anchor) return false;
    // The first frame's slot is the unwinder's own, gone since; its address follows from the anchor.
    for (int i = 1; i < path.n; ++i)
        if (*reinterpret_cast<const uintptr_t*>(path.cfa[i] - sizeof(uintptr_t)) != path.ip[i]) return false;
    return true;
}

// The paths this thread logged from lately, newest first.
thread_local std::array<CallPath, 8> t_Paths;

// Symbolising is the costly part of a trace, so each call path is symbolised
// once; a path that logs again gets a count instead (a flood of one bad row
// type costs no unwind once its path is known). Runs under the log lock.
[[gnu::noinline]] std::string CaptureStackTrace(LogState& s) {
    const char anchor = 0;
    const CallPath* known = nullptr;
    for (const CallPath& p : t_Paths)
        if (StillOn(p, &anchor)) {
            known = &p;
            break;
        }
    uint64_t site = 0;
    if (known) {
        site = known->site;
    } else {
        CallPath path;
        path.anchor = &anchor;
        _Unwind_Backtrace(&RecordFrame, &path);
        if (path.n <= 0) return {};
        Fnv1a64 hash;  // over the addresses
        for (int i = 0; i < path.n; ++i) hash.Bytes(path.ip[i]);
        site = path.site = hash.value() | 1u;  // never 0, which means no site
        std::move_backward(t_Paths.begin(), t_Paths.end() - 1, t_Paths.end());
        t_Paths.front() = path;
    }
    t_Site = site;
    if (s.traceSites.size() >= kMaxTraceSites && !s.traceSites.contains(site)) s.traceSites.clear();
    const uint64_t seen = ++s.traceSites[site];
    if (seen > 1) {  // one allocation: a flood of lines from one site makes this note per line
        static constexpr std::string_view head = "(stack trace as at this site's first message; ";
        static constexpr std::string_view tail = " messages from it)\n";
        char count[24];
        const char* end = std::to_chars(count, count + sizeof count, seen).ptr;
        std::string note;
        note.reserve(head.size() + static_cast<size_t>(end - count) + tail.size());
        note.append(head).append(count, static_cast<size_t>(end - count)).append(tail);
        return note;
    }
    void* frames[48];
    const int n = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    if (!symbols) return out;
    // The logger's own frames go: this one, then the Debug entry points (a
    // compiler may have turned some of those into jumps, so they are counted
    // by name, not by number).
    int first = 1;
    while (first < n && std::strstr(symbols[first], "_ZN6engine5Debug")) ++first;
    for (int i = first; i < n; ++i) {
        out += symbols[i];
        out += '\n';
    }
    std::free(symbols);
    return out;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string msg(message);
    std::string trace;
    const uint64_t outer = t_Site;  // a listener may log again
    t_Site = 0;
    if (s.traces[static_cast<int>(type)] != StackTraceLogType::None) trace = CaptureStackTrace(s);
    if (s.console) {
        std::FILE* out = (type == LogType::Log) ? stdout : stderr;
        // The echo shows a line's colour tags as colours on a terminal and drops them
        // elsewhere; listeners (the error log among them) get the line as it was logged.
        static const bool colourOut = ConsoleTakesColours(stdout), colourErr = ConsoleTakesColours(stderr);
        if (msg.find('<') == std::string::npos)
            std::fprintf(out, "[%s] %s\n", LogTypeName(type), msg.c_str());
        else
            std::fprintf(out, "[%s] %s\n", LogTypeName(type),
                         ConsoleText(msg, out == stdout ? colourOut : colourErr).c_str());
        std::fflush(out);
    }
    s.listeners->event.Invoke(msg, trace, type);
    t_Site = outer;
}

uint64_t Debug::MessageSite() { return t_Site; }

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

Connection Debug::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    ListenerList& l = *s.listeners;
    uint64_t id = ++l.nextId;
    l.connections.emplace_back(id, l.event.Add(std::move(listener)));
    return Connection(s.listeners, id);
}

void Debug::SetStackTraceLogType(LogType type, StackTraceLogType mode) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.traces[static_cast<int>(type)] = mode;
}

StackTraceLogType Debug::GetStackTraceLogType(LogType type) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.traces[static_cast<int>(type)];
}

void Debug::SetConsoleOutput(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

bool Debug::ConsoleOutput() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.console;
}

}  // namespace engine
