/*
 * Runs the servers on one thread: Run polls the listeners and connections, and Accept, Read and
 * Write do the socket work without blocking. A login or world frame goes from Read through
 * Dispatch to the scripts' OnServerEvent, whose sends come back through LSend and Queue into
 * Conn::out, which Write empties. An HTTP request goes from ReadHttp to AnswerHttp, which asks the
 * patch tree first and the scripts second; Write then starts on the next request. Start must
 * succeed before Run. Everything that ends a connection only sets Conn::closing; Run alone drops
 * it, so a Conn reference stays valid while scripts run.
 */
#include "tools/zy-server/SampleServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "native/netcore/WireCodec.h"

namespace wire = zynative::wire;

// The body reads m_Options because the parameter has been moved from. Without a patch folder
// m_PatchTree stays null, and AnswerHttp leaves every "/patch/" path to the scripts.
SampleServer::SampleServer(SampleServerOptions options) : m_Options(std::move(options)) {
    if (!m_Options.patchDir.empty())
        m_PatchTree = std::make_unique<PatchTree>(m_Options.patchDir, m_Options.patchQuirks);
}

// The checks on the listeners and on L let this run after a Start that failed halfway, which
// closes nothing itself.
SampleServer::~SampleServer() {
    for (auto& [id, c] : m_Conns) ::close(c.fd);
    if (m_LoginFd >= 0) ::close(m_LoginFd);
    if (m_WorldFd >= 0) ::close(m_WorldFd);
    if (m_HttpFd >= 0) ::close(m_HttpFd);
    if (L) lua_close(L);
}

// Opens one non-blocking listener and returns its descriptor, or -1 with the reason in error and
// no socket left open. Non-blocking matters because Accept calls accept4 until it fails.
int SampleServer::Listen(int port, int& bound, std::string& error) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, m_Options.host.c_str(), &addr.sin_addr) != 1) {
        error = "not an IPv4 address: " + m_Options.host;
        ::close(fd);
        return -1;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // With port 0 the system picks a free port, so the real one is read back from the socket.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    bound = ntohs(addr.sin_port);
    return fd;
}

// The order counts: the listeners come first because LoadScripts tells the scripts the ports
// really bound, and the link faults and the login hold come after the scripts because both look up
// numbers in their Protocol table.
bool SampleServer::Start(std::string& error) {
    m_LoginFd = Listen(m_Options.loginPort, m_LoginPort, error);
    if (m_LoginFd < 0) return false;
    m_WorldFd = Listen(m_Options.worldPort, m_WorldPort, error);
    if (m_WorldFd < 0) return false;
    m_HttpFd = Listen(m_Options.httpPort, m_HttpPort, error);
    if (m_HttpFd < 0) return false;
    if (!LoadScripts(error)) return false;
    StartLinkFaults();
    if (m_Options.holdLoginData) {
        m_AfterLoginCmd = ProtocolNumber("C_MIGRATION_AFTER");
        // A missing number must stop the start: -1 is also what m_DispatchCmd holds during "open"
        // and "close" events, so LSend would take a world connection's answers to "open" for login
        // data.
        if (m_AfterLoginCmd < 0) {
            error = "the scripts' protocol has no C_MIGRATION_AFTER to hold the answers of";
            return false;
        }
        m_HoldingLoginData = true;
    }
    return true;
}

// Reads Protocol[name] and pops both the table and the value, leaving the Lua stack as it was. The
// fallback -1 lies outside the 0..65535 that LSend accepts as a command.
int SampleServer::ProtocolNumber(const char* name) {
    lua_getglobal(L, "Protocol");
    lua_getfield(L, -1, name);
    const int n = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : -1;
    lua_pop(L, 2);
    return n;
}

// Without configured faults m_LinkFaults stays null, and LSend and Drop skip it.
void SampleServer::StartLinkFaults() {
    if (m_Options.linkFaults.empty()) return;
    LinkFaults::Commands commands;
    commands.serverList = ProtocolNumber("S_SERVER_LIST");
    commands.worldLogin = ProtocolNumber("S_WORLD_LOGIN");
    commands.migrationDone = ProtocolNumber("S_MIGRATION_DONE");
    commands.keepAlive = ProtocolNumber("S_KEEPALIVE");
    m_LinkFaults = std::make_unique<LinkFaults>(m_Options.linkFaults, commands);
}

// LoadScripts binds the server's address to each function as its first upvalue; this is how the
// static callbacks find their object.
SampleServer* SampleServer::Self(lua_State* L) {
    return static_cast<SampleServer*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// server.send(id, command, message): gives true when the message was taken, or nil and a reason.
// True does not mean sent: the message may be muted, held back for the login, or waiting for its
// gap or the socket.
int SampleServer::LSend(lua_State* L) {
    const lua_Integer id = luaL_checkinteger(L, 1);
    const lua_Integer cmd = luaL_checkinteger(L, 2);
    if (cmd < 0 || cmd > 65535) return luaL_argerror(L, 2, "command 0..65535 expected");
    // Fixes the message at index 3, where EncodeFrame reads it: extra arguments go, and a missing
    // message becomes nil.
    lua_settop(L, 3);
    SampleServer* s = Self(L);
    // Asked before the connection is looked up, so a script sees success on a muted link even when
    // the connection is already closing.
    if (s->m_LinkFaults && s->m_LinkFaults->Muted(static_cast<int>(id))) {
        lua_pushboolean(L, 1);
        return 1;
    }
    auto it = s->m_Conns.find(static_cast<int>(id));
    if (it == s->m_Conns.end() || it->second.closing) {
        lua_pushnil(L);
        lua_pushliteral(L, "no such connection");
        return 2;
    }
    s->m_Frame.clear();
    std::string error;
    if (!wire::EncodeFrame(L, static_cast<uint16_t>(cmd), 3, s->m_Frame, error)) {
        lua_pushnil(L);
        lua_pushstring(L, error.c_str());
        return 2;
    }
    Conn& c = it->second;
    LinkFaults::Verdict fault = LinkFaults::Verdict::Send;
    // The fault code gets the encoded frame before it is queued or held; a frame that comes back
    // empty is not sent, whatever the verdict.
    if (s->m_LinkFaults) fault = s->m_LinkFaults->Outgoing(static_cast<int>(id), c.kind, static_cast<int>(cmd), s->m_Frame);
    if (fault == LinkFaults::Verdict::Swallow || s->m_Frame.empty()) {
        // A muted link takes the message and sends nothing.
    } else if (s->m_HoldingLoginData && s->m_DispatchConn == id && s->m_DispatchCmd == s->m_AfterLoginCmd &&
               std::string_view(c.kind) == "world") {
        if (c.waiting.empty())
            std::fprintf(stderr, "zy-server: holding the login data of world connection %d\n", static_cast<int>(id));
        c.waiting.push_back(s->m_Frame);
    } else {
        s->Queue(c, s->m_Frame);
    }
    // Set only after the frame is queued; Run keeps a closing connection until its queued bytes
    // have gone.
    if (fault == LinkFaults::Verdict::SendAndClose) c.closing = true;
    lua_pushboolean(L, 1);
    return 1;
}

// With a gap of 100 ms, three frames queued at time 0 fall due at 100, 200 and 300 ms. Once held
// is empty the next one counts from the moment it is queued. Held frames are not written here; Run
// moves them to out when they are due.
void SampleServer::Queue(Conn& c, const std::string& frame) {
    if (m_Options.answerGapMs > 0) {
        const auto after = c.held.empty() ? std::chrono::steady_clock::now() : c.held.back().first;
        c.held.emplace_back(after + std::chrono::milliseconds(m_Options.answerGapMs), frame);
    } else {
        c.out += frame;
        Write(c);
    }
}

// Run calls this on every turn while the release flag is set, so the first check makes later calls
// do nothing. Waiting frames go through Queue and so still keep the answer gap.
void SampleServer::ReleaseLoginData() {
    if (!m_HoldingLoginData) return;
    m_HoldingLoginData = false;
    size_t count = 0;
    for (auto& [id, c] : m_Conns) {
        for (const std::string& frame : c.waiting) Queue(c, frame);
        count += c.waiting.size();
        c.waiting.clear();
    }
    std::fprintf(stderr, "zy-server: the held login data go out (%zu messages)\n", count);
}

int SampleServer::LClose(lua_State* L) {
    const lua_Integer id = luaL_checkinteger(L, 1);
    SampleServer* s = Self(L);
    auto it = s->m_Conns.find(static_cast<int>(id));
    // Read stops handing this connection's frames to the scripts once this is set, and LSend
    // refuses new messages for it. An unknown id is ignored.
    if (it != s->m_Conns.end()) it->second.closing = true;  // after what is queued has gone out
    return 0;
}

int SampleServer::LLog(lua_State* L) {
    std::fprintf(stderr, "zy-server: %s\n", luaL_checkstring(L, 1));
    return 0;
}

int SampleServer::LNow(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(std::time(nullptr)));
    return 1;
}

// Builds the global "server" table first, because the scripts may use it while they load, then
// runs the protocol script and after it the server scripts. The first script that fails to load or
// run ends the start.
bool SampleServer::LoadScripts(std::string& error) {
    namespace fs = std::filesystem;
    L = luaL_newstate();
    luaL_openlibs(L);
    lua_newtable(L);
    const luaL_Reg fns[] = {{"send", LSend}, {"close", LClose}, {"log", LLog}, {"now", LNow}};
    // Each closure carries this object's address as a light userdata, so the Lua state must not be
    // used after the server is gone.
    for (const auto& f : fns) {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, f.func, 1);
        lua_setfield(L, -2, f.name);
    }
    lua_pushstring(L, m_Options.host.c_str());
    lua_setfield(L, -2, "host");
    lua_pushinteger(L, m_LoginPort);
    lua_setfield(L, -2, "login_port");
    lua_pushinteger(L, m_WorldPort);
    lua_setfield(L, -2, "world_port");
    lua_pushinteger(L, m_HttpPort);
    lua_setfield(L, -2, "http_port");
    lua_pushstring(L, m_Options.version.c_str());
    lua_setfield(L, -2, "version");
    lua_pushnumber(L, static_cast<lua_Number>(std::time(nullptr)));
    lua_setfield(L, -2, "start_time");
    lua_pushstring(L, m_Options.accountsFile.c_str());
    lua_setfield(L, -2, "accounts_file");
    lua_pushboolean(L, m_Options.phoneNews ? 1 : 0);
    lua_setfield(L, -2, "phone_news");
    lua_setglobal(L, "server");

    std::vector<std::string> files{m_Options.contentDir + "/scripts/protocol.lua.txt"};
    std::vector<std::string> serverFiles;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(m_Options.contentDir + "/server", ec))
        if (e.path().extension() == ".lua") serverFiles.push_back(e.path().string());
    if (ec) {
        error = "cannot read " + m_Options.contentDir + "/server: " + ec.message();
        return false;
    }
    // A directory is listed in no fixed order; sorting by path makes the load order the same on
    // each run, with "15_accounts.lua" before "66_phone.lua".
    std::sort(serverFiles.begin(), serverFiles.end());
    files.insert(files.end(), serverFiles.begin(), serverFiles.end());
    for (const auto& f : files) {
        if (luaL_loadfile(L, f.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            // A script can raise an error that is not a string, which lua_tostring gives as null;
            // the file name then stands in for the message.
            error = lua_tostring(L, -1) ? lua_tostring(L, -1) : f;
            return false;
        }
    }
    return true;
}

// Calls OnServerEvent(kind, id, event, cmd, body) in protected mode, so a script error is logged
// and the server goes on. Events without a body pass nil.
void SampleServer::Dispatch(int id, const char* kind, const char* event, int cmd, const std::string* body) {
    const int base = lua_gettop(L);
    lua_getglobal(L, "OnServerEvent");
    lua_pushstring(L, kind);
    lua_pushinteger(L, id);
    lua_pushstring(L, event);
    lua_pushinteger(L, cmd);
    if (body)
        wire::Push(L, *body);
    else
        lua_pushnil(L);
    // LSend compares these two with its target to tell login data from other messages. Putting the
    // old values back keeps a send made after the handler from counting as an answer to this
    // message.
    const int outerConn = m_DispatchConn, outerCmd = m_DispatchCmd;
    m_DispatchConn = id;
    m_DispatchCmd = body ? cmd : -1;
    if (lua_pcall(L, 5, 0, 0) != 0) std::fprintf(stderr, "zy-server: script error: %s\n", lua_tostring(L, -1));
    m_DispatchConn = outerConn;
    m_DispatchCmd = outerCmd;
    // Drops the error message a failed call leaves, so the stack does not grow from event to
    // event.
    lua_settop(L, base);
}

// Takes every connection that is waiting, until accept4 has no more. New ones are not in this
// turn's poll list; Run reads them from the next turn on.
void SampleServer::Accept(int listenFd, const char* kind) {
    while (true) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const int id = m_NextId++;
        Conn& c = m_Conns[id];
        c.fd = fd;
        c.kind = kind;
        c.http = listenFd == m_HttpFd;
        c.lastActive = std::chrono::steady_clock::now();
        // Comes last because the script may send from its "open" handler, and LSend needs the
        // descriptor and kind filled in.
        if (!c.http) Dispatch(id, kind, "open", 0, nullptr);
    }
}

// Sends what the socket takes now: first out, then the patch file, then it settles whether the
// connection closes or reads on. A full socket or the rate limit returns early with the state
// kept, and a later call goes on from there.
void SampleServer::Write(Conn& c) {
    while (!c.out.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error handled below; otherwise
        // SIGPIPE could end the process.
        const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<size_t>(n));
            c.lastActive = std::chrono::steady_clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Nothing more can be delivered, and Run drops a connection only when out and file are
        // empty, so both are given up here.
        c.closing = true;
        c.out.clear();
        CloseFile(c);
        return;
    }
    // A patch file follows its head, straight from the file.
    c.throttled = false;
    while (c.file >= 0) {
        // fileBreak is -1 unless the answer is to be cut: with end 1000 and a break at 500, only
        // the bytes before 500 go out.
        const int64_t stop = c.fileBreak >= 0 ? c.fileBreak : c.fileEnd;
        if (c.fileOffset >= stop) {
            if (c.fileBreak >= 0) {
                ::shutdown(c.fd, SHUT_RDWR);  // the body is cut short on purpose
                c.closing = true;
            }
            CloseFile(c);
            break;
        }
        int64_t most = std::min<int64_t>(stop - c.fileOffset, 4 << 20);
        if (m_Options.patchRate > 0) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - c.fileStart).count();
            // What the rate has earned since the answer began, less what has gone: at 100000 bytes
            // a second, after 0.5 s and 49500 bytes, 500 are allowed.
            const int64_t allowed = static_cast<int64_t>(seconds * static_cast<double>(m_Options.patchRate)) - c.fileSent;
            // Waits for at least 1024 bytes of allowance instead of sending crumbs, except at the
            // end: with 300 bytes left, an allowance of 300 is enough.
            if (allowed < std::min<int64_t>(most, 1024)) {
                c.throttled = true;
                return;
            }
            most = std::min(most, allowed);
        }
        off_t offset = c.fileOffset;
        const ssize_t n = ::sendfile(c.fd, c.file, &offset, static_cast<size_t>(most));
        if (n > 0) {
            c.fileSent += n;
            c.fileOffset = offset;
            c.lastActive = std::chrono::steady_clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Also reached when sendfile gives 0, the file having ended before the offset it was to
        // reach; the answer cannot be completed, so the connection closes.
        c.closing = true;
        CloseFile(c);
    }
    // The answer has gone: the connection closes, or reads the next request.
    if (c.answering && c.out.empty() && c.file < 0 && !c.closing) {
        // Cleared before ReadHttp, which sets it again for the next request. Requests sent ahead
        // are already in c.in and may bring no further POLLIN, so they must be picked up here.
        c.answering = false;
        if (!c.keepAlive)
            c.closing = true;
        else if (!c.in.empty())
            ReadHttp(c);
    }
}

// Gives the time until 1024 more bytes are allowed: at 102400 bytes a second with 9216 sent they
// are due at 0.1 s, so at 0.06 s the wait is about 41 ms. The extra millisecond avoids waking just
// too early; the upper bound is Run's own longest wait.
int SampleServer::ThrottleWaitMs(const Conn& c) const {
    if (!c.throttled || m_Options.patchRate <= 0) return 100;
    const double due = static_cast<double>(c.fileSent + 1024) / static_cast<double>(m_Options.patchRate);
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - c.fileStart).count();
    return static_cast<int>(std::clamp((due - now) * 1000.0 + 1.0, 0.0, 100.0));
}

// Sets file to -1, which Write, ReadHttp and Run read as "no file", so a second call does nothing.
void SampleServer::CloseFile(Conn& c) {
    if (c.file >= 0) ::close(c.file);
    c.file = -1;
}

// Drains the socket into c.in, then handles what is complete; a partial frame or request head
// stays there until more bytes arrive.
void SampleServer::Read(int id, Conn& c) {
    char buf[16384];
    while (true) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.in.append(buf, static_cast<size_t>(n));
            c.lastActive = std::chrono::steady_clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The peer has closed or the socket failed. The answers in out have no one to go to, and
        // clearing them with the file lets Run drop the connection.
        c.closing = true;
        c.out.clear();
        CloseFile(c);
        break;
    }
    if (c.http) {
        ReadHttp(c);
        return;
    }
    size_t pos = 0;
    while (!c.closing && c.in.size() - pos >= 4) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.in.data() + pos);
        const uint32_t length = wire::GetU32(p);
        // The length counts the two command bytes and the body but not its own four bytes: length
        // 12 means a body of 10 and a frame of 16 bytes in all. Below 2 there is no room for a
        // command, and the upper limit bounds how much c.in gathers for one frame.
        if (length < 2 || length > wire::kMaxFrame) {
            std::fprintf(stderr, "zy-server: %s connection %d sent a bad frame, closing\n", c.kind, id);
            c.closing = true;
            break;
        }
        // The loop condition guarantees four bytes after pos, so this unsigned subtraction cannot
        // wrap.
        if (c.in.size() - pos - 4 < length) break;
        const int cmd = wire::GetU16(p + 4);
        std::string body = c.in.substr(pos + wire::kHeaderSize, length - 2);
        pos += 4 + length;
        // The body is checked before Dispatch turns it into a Lua value.
        if (!wire::Validate(body)) {
            std::fprintf(stderr, "zy-server: %s connection %d sent a bad message, closing\n", c.kind, id);
            c.closing = true;
            break;
        }
        Dispatch(id, c.kind, "message", cmd, &body);
    }
    // Removes the handled frames in one go after the loop, as pos has moved past each of them.
    c.in.erase(0, pos);
}

// Forgets the connection before the scripts hear of it: a send to this id from the "close" handler
// finds no connection. Kind and http are copied first because erase ends the life of the Conn.
void SampleServer::Drop(int id) {
    auto it = m_Conns.find(id);
    if (it == m_Conns.end()) return;
    const char* kind = it->second.kind;
    const bool http = it->second.http;
    CloseFile(it->second);
    ::close(it->second.fd);
    m_Conns.erase(it);
    if (m_LinkFaults) m_LinkFaults->Closed(id);
    if (!http) Dispatch(id, kind, "close", 0, nullptr);
}

// One turn polls, moves due frames, accepts, reads and writes, then drops what has finished. A
// failure of poll other than an interruption ends the loop.
void SampleServer::Run(const volatile bool& stop, const volatile bool* release) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<pollfd> fds;
    std::vector<int> ids;
    while (!stop) {
        if (m_Options.maxSeconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > m_Options.maxSeconds)
            break;
        fds.clear();
        ids.clear();
        // The three listeners keep places 0 to 2, so the connection ids[i] belongs to fds[i + 3].
        fds.push_back({m_LoginFd, POLLIN, 0});
        fds.push_back({m_WorldFd, POLLIN, 0});
        fds.push_back({m_HttpFd, POLLIN, 0});
        // The longest sleep, so the stop flag, the release flag and the time limit are looked at
        // about ten times a second even when nothing happens.
        int waitMs = 100;
        for (auto& [id, c] : m_Conns) {
            // POLLOUT is asked for only with something to send: an idle socket is nearly always
            // writable, and so is a throttled one, so poll would return at once and the loop would
            // spin.
            const bool sending = !c.out.empty() || (c.file >= 0 && !c.throttled);
            fds.push_back({c.fd, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0});
            ids.push_back(id);
            if (c.throttled) waitMs = std::min(waitMs, ThrottleWaitMs(c));
        }
        for (auto& [id, c] : m_Conns)
            if (!c.held.empty()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    c.held.front().first - std::chrono::steady_clock::now()).count();
                // The cast cuts off part milliseconds, so one is added: with 30.6 ms left, poll
                // waits at most 31. An overdue frame gives 0.
                waitMs = static_cast<int>(std::clamp<long long>(left + 1, 0, waitMs));
            }
        if (::poll(fds.data(), fds.size(), waitMs) < 0 && errno != EINTR) break;
        if (release && *release) ReleaseLoginData();
        const auto now = std::chrono::steady_clock::now();
        for (auto& [id, c] : m_Conns) {
            bool due = false;
            // Moves all due frames in order and writes once, as several may have come due during
            // one turn.
            for (; !c.held.empty() && now >= c.held.front().first; c.held.pop_front()) {
                c.out += c.held.front().second;
                due = true;
            }
            if (due) Write(c);
        }
        if (fds[0].revents & POLLIN) Accept(m_LoginFd, "login");
        if (fds[1].revents & POLLIN) Accept(m_WorldFd, "world");
        if (fds[2].revents & POLLIN) Accept(m_HttpFd, "http");
        // Goes by id and looks each one up, as m_Conns may have grown through Accept since the
        // list was made.
        for (size_t i = 0; i < ids.size(); ++i) {
            auto it = m_Conns.find(ids[i]);
            if (it == m_Conns.end()) continue;
            const short rev = fds[i + 3].revents;
            if (rev & (POLLIN | POLLHUP | POLLERR)) Read(ids[i], it->second);
            it = m_Conns.find(ids[i]);
            // Called whatever poll reported: this is how a throttled file goes on, since it did
            // not ask for POLLOUT.
            if (it != m_Conns.end()) Write(it->second);
        }
        // Ids are gathered first because Drop erases from m_Conns, which would break the loop over
        // it.
        std::vector<int> dead;
        const auto idleSince = std::chrono::steady_clock::now() - std::chrono::seconds(60);
        for (auto& [id, c] : m_Conns) {
            // A kept HTTP connection nobody used for a minute closes, as web servers do.
            if (c.http && c.out.empty() && c.file < 0 && c.in.empty() && c.lastActive < idleSince) c.closing = true;
            // Closing takes effect only when queued bytes, delayed frames and the file are done,
            // so a last answer still reaches the client.
            if (c.closing && c.out.empty() && c.held.empty() && c.file < 0) dead.push_back(id);
        }
        for (int id : dead) Drop(id);
    }
}

// --- the patch server's HTTP side ----------------------------------------------

namespace {
// How many bytes ReadHttp lets gather without a blank line before it answers 431.
constexpr size_t kMaxHttpHead = 16384;

// The value of a header of the request head (name in lower case), trimmed; empty when absent.
std::string HeaderValue(const std::string& head, const std::string& name) {
    // Starts at the first line break, which skips the request line. The first header with the name
    // wins: "Range:  bytes=0-99 " gives "bytes=0-99".
    size_t pos = head.find("\r\n");
    while (pos != std::string::npos) {
        const size_t start = pos + 2;
        const size_t end = head.find("\r\n", start);
        // ReadHttp cuts the head before its closing blank line, so the last header has no line
        // break and runs to the end.
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string key = line.substr(0, colon);
            for (auto& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (key == name) {
                const size_t v = line.find_first_not_of(" \t", colon + 1);
                if (v == std::string::npos) return {};
                const size_t e = line.find_last_not_of(" \t");
                return line.substr(v, e - v + 1);
            }
        }
        pos = end;
    }
    return {};
}

// Codes not listed get a general word by range, such as "OK" for 302 and "Error" for 500.
const char* StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 431: return "Request Header Fields Too Large";
        default: return status < 400 ? "OK" : "Error";
    }
}

// Content-Length gives the body's size even when withBody is false, so a HEAD request learns the
// length that GET would have.
std::string HttpResponse(int status, const std::string& body, const std::string& contentType, bool withBody,
                         bool keepAlive) {
    std::string r = "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) + "\r\n";
    r += "Content-Type: " + contentType + "\r\n";
    r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    r += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (withBody) r += body;
    return r;
}

// Looks for the token anywhere in the value. Only the value is put in lower case, so the token
// must be given that way.
bool HasToken(const std::string& value, const char* token) {
    std::string v = value;
    for (auto& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return v.find(token) != std::string::npos;
}
}  // namespace

// Handles at most one request and leaves the rest in c.in; Write calls back here once the answer
// has gone, which keeps the answers in the order of the requests.
void SampleServer::ReadHttp(Conn& c) {
    if (c.closing || !c.out.empty() || c.file >= 0) return;  // the answer before it is still going out
    const size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (c.in.size() > kMaxHttpHead) {
            // Without a blank line there is no telling where a next request would start, so the
            // connection closes after this answer.
            c.out = HttpResponse(431, "", "text/plain", true, false);
            c.keepAlive = false;
            c.answering = true;
        }
        return;
    }
    const std::string head = c.in.substr(0, end);
    c.in.erase(0, end + 4);  // a request has no body here; what follows is the next request
    c.answering = true;
    const std::string requestLine = head.substr(0, head.find("\r\n"));
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10: the method is "GET", the target
    // "/a?x=1", and the version starts at 11.
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? std::string::npos : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        c.keepAlive = false;
        c.out = HttpResponse(400, "", "text/plain", true, false);
    } else {
        // HTTP/1.1 keeps the connection unless asked to close; HTTP/1.0 only when asked to keep it.
        const std::string connection = HeaderValue(head, "connection");
        c.keepAlive = requestLine.compare(sp2 + 1, std::string::npos, "HTTP/1.1") == 0
                          ? !HasToken(connection, "close")
                          : HasToken(connection, "keep-alive");
        // Set anew for each request, so a range from the one before cannot carry over on a kept
        // connection.
        c.range = HeaderValue(head, "range");
        AnswerHttp(c, requestLine.substr(0, sp1), requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    }
    Write(c);
}

// Fills c.out, and c.file for a patch file, but sends nothing; ReadHttp calls Write afterwards.
void SampleServer::AnswerHttp(Conn& c, const std::string& method, const std::string& target) {
    if (method != "GET" && method != "HEAD") {
        // Closing also means that a body sent with such a request is never read as the next
        // request.
        c.keepAlive = false;
        c.out = HttpResponse(405, "", "text/plain", true, false);
        return;
    }
    const size_t q = target.find('?');
    const std::string path = target.substr(0, q);
    const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);
    // Each connection counts once, however many patch files it asks for, and whether or not the
    // file exists. "/patch-connections" lacks the prefix and is not counted.
    if (path.rfind("/patch/", 0) == 0 && !c.askedPatch) {
        c.askedPatch = true;
        ++m_PatchConnections;
    }
    if (path == "/patch-connections") {
        c.out = HttpResponse(200, std::to_string(m_PatchConnections) + "\n", "text/plain", method == "GET", c.keepAlive);
        return;
    }
    if (m_PatchTree) {
        if (auto answer = m_PatchTree->Serve(method, path, c.range, c.keepAlive)) {
            c.out = answer->head + answer->body;
            // The connection now owns the descriptor, and CloseFile closes it. It is -1 when the
            // answer is all in head and body.
            c.file = answer->fd;
            c.fileOffset = answer->offset;
            c.fileEnd = answer->end;
            c.fileBreak = answer->breakAt;
            c.fileStart = std::chrono::steady_clock::now();
            // Counts the bytes of this answer, not the place in the file, so a range starting far
            // into it is not charged for what it skips.
            c.fileSent = 0;
            return;
        }
    }
    // Stands when the scripts define no OnHttpRequest or it returns no number as the status.
    int status = 404;
    std::string body;
    std::string type = "text/plain; charset=utf-8";
    const int base = lua_gettop(L);
    lua_getglobal(L, "OnHttpRequest");
    if (lua_isfunction(L, -1)) {
        lua_pushstring(L, method.c_str());
        lua_pushstring(L, path.c_str());
        lua_pushstring(L, query.c_str());
        if (lua_pcall(L, 3, 3, 0) != 0) {
            std::fprintf(stderr, "zy-server: http script error: %s\n", lua_tostring(L, -1));
            status = 500;
        } else {
            // lua_pcall fills up to three results with nil, so base + 1 to base + 3 exist even
            // when the script returns fewer.
            if (lua_isnumber(L, base + 1)) status = static_cast<int>(lua_tointeger(L, base + 1));
            size_t len = 0;
            // Taken with its length, so zero bytes in a body survive, and copied before lua_settop
            // removes the Lua string.
            if (const char* b = lua_tolstring(L, base + 2, &len)) body.assign(b, len);
            if (const char* t = lua_tostring(L, base + 3)) type = t;
        }
    }
    lua_settop(L, base);
    // Keeps the status line to three digits: a script's 0 or 1000 goes out as 500.
    if (status < 100 || status > 599) status = 500;
    c.out = HttpResponse(status, body, type, method == "GET", c.keepAlive);
}
