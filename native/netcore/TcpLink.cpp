/*
 * Runs one non-blocking TCP connection as a small state machine: Connect moves it from Idle to
 * Connecting, Poll finishes the connect, and a failure or close brings it back to Idle through
 * Shutdown. Outgoing bytes wait in m_Out and incoming bytes in m_In, each with an offset that
 * marks how much is already consumed. Send queues and tries a first write, so the owner has to
 * keep calling Poll to move the rest, to read and to learn of errors.
 */
#include "native/netcore/TcpLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/web/LocalOnly.h"
#include "native/netcore/WireCodec.h"

namespace zynative {

TcpLink::~TcpLink() { Shutdown(); }

// Leaves m_Generation alone, so the Failed or Closed event that Poll is about to report still
// matches the link when the pump compares generations.
void TcpLink::Shutdown() {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = -1;
    m_State = State::Idle;
    m_In.clear();
    m_InPos = 0;
    m_Out.clear();
    m_OutPos = 0;
}

void TcpLink::Close() {
    Shutdown();
    ++m_Generation;
}

bool TcpLink::Connect(const std::string& host, int port, std::string& error) {
    // Runs before the checks, so even a call with a bad port drops the former connection and makes
    // its queued events stale.
    Close();
    if (port <= 0 || port > 65535) {
        error = "bad port";
        return false;
    }
    sockaddr_storage addr{};
    socklen_t addrLen = 0;
    const std::string h = host == "localhost" ? "127.0.0.1" : host;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
    if (inet_pton(AF_INET, h.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        addrLen = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, h.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        addrLen = sizeof(sockaddr_in6);
    } else {
        // Names would need a blocking resolver on the main thread; the servers are given by address.
        error = "not a numeric address";
        return false;
    }
    if (!engine::LocalOnly::Admit(reinterpret_cast<const sockaddr*>(&addr), addrLen)) {
        error = std::strerror(errno);
        return false;
    }
    m_Fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_Fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    int one = 1;
    ::setsockopt(m_Fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // EINPROGRESS is the normal answer of a non-blocking connect; Poll picks up the outcome later.
    if (::connect(m_Fd, reinterpret_cast<sockaddr*>(&addr), addrLen) != 0 && errno != EINPROGRESS) {
        error = std::strerror(errno);
        Shutdown();
        return false;
    }
    // Even an immediate success is reported by the next Poll, like every other connection event.
    m_State = State::Connecting;
    m_ConnectStart = std::chrono::steady_clock::now();
    return true;
}

bool TcpLink::Send(const char* data, size_t size, std::string& error) {
    if (m_State != State::Connected) {
        error = "not connected";
        return false;
    }
    // Only unsent bytes count against the 8 MiB limit, and a frame is refused whole, so a refusal
    // leaves no part of it in the stream. With 8,388,000 bytes pending, 608 more still fit and 609
    // do not.
    if (m_Out.size() - m_OutPos + size > kMaxPendingWrite) {
        error = "send buffer full";
        return false;
    }
    m_Out.append(data, size);
    std::string ignored;
    Flush(ignored);  // a write error shows at the next Poll
    return true;
}

// Returns true also when the socket is full and bytes remain; false means a real write error.
bool TcpLink::Flush(std::string& error) {
    while (m_OutPos < m_Out.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error; without it SIGPIPE could
        // end the process.
        const ssize_t n = ::send(m_Fd, m_Out.data() + m_OutPos, m_Out.size() - m_OutPos, MSG_NOSIGNAL);
        if (n > 0) {
            m_OutPos += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        error = n < 0 ? std::strerror(errno) : "send failed";
        return false;
    }
    // A partly sent buffer is compacted only past 64 KiB, so the unsent tail is not moved after
    // every short write.
    if (m_OutPos == m_Out.size()) {
        m_Out.clear();
        m_OutPos = 0;
    } else if (m_OutPos > (64u << 10)) {
        m_Out.erase(0, m_OutPos);
        m_OutPos = 0;
    }
    return true;
}

bool TcpLink::ParseFrames(std::vector<Frame>& frames, std::string& reason) {
    while (m_In.size() - m_InPos >= 4) {
        const auto* p = reinterpret_cast<const unsigned char*>(m_In.data() + m_InPos);
        const uint32_t length = wire::GetU32(p);
        // The length counts the two command bytes plus the body. A bare command with a nil body
        // has length 3 and takes 7 bytes in m_In.
        if (length < 2 || length > wire::kMaxFrame) {
            reason = "bad frame length";
            return false;
        }
        // An incomplete frame stays in m_In until a later Poll brings the rest.
        if (m_In.size() - m_InPos - 4 < length) break;
        Frame f;
        f.cmd = wire::GetU16(p + 4);
        f.body.assign(m_In.data() + m_InPos + wire::kHeaderSize, length - 2);
        // Push decodes without bounds checks, so a body has to pass here before it is handed out.
        if (!wire::Validate(f.body)) {
            reason = "bad message body";
            return false;
        }
        frames.push_back(std::move(f));
        m_InPos += 4 + length;
    }
    if (m_InPos == m_In.size()) {
        m_In.clear();
        m_InPos = 0;
    } else if (m_InPos > (64u << 10)) {
        m_In.erase(0, m_InPos);
        m_InPos = 0;
    }
    return true;
}

TcpLink::PollResult TcpLink::Poll(std::vector<Frame>& frames, std::string& reason) {
    if (m_State == State::Idle) return PollResult::Nothing;
    if (m_State == State::Connecting) {
        pollfd pfd{m_Fd, POLLOUT, 0};
        const int r = ::poll(&pfd, 1, 0);
        if (r == 0) {
            const double waited =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - m_ConnectStart).count();
            if (waited < kConnectTimeoutSeconds) return PollResult::Nothing;
            reason = "connect timed out";
            Shutdown();
            return PollResult::Failed;
        }
        int err = 0;
        socklen_t len = sizeof err;
        // A socket also turns writable when its connect failed, so SO_ERROR has to tell success
        // from failure.
        if (r < 0 || ::getsockopt(m_Fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
            reason = std::strerror(err != 0 ? err : errno);
            Shutdown();
            return PollResult::Failed;
        }
        m_State = State::Connected;
        return PollResult::Connected;
    }

    std::string error;
    // Comes before reading, so a write error that Send ignored is reported here.
    if (!Flush(error)) {
        reason = error;
        Shutdown();
        return PollResult::Closed;
    }
    size_t readNow = 0;
    char buf[16384];
    // The bound is tested before each recv, so one call may pass 1 MiB by up to 16,383 bytes. What
    // is left waits in the socket for the next Poll.
    while (readNow < kMaxReadPerPoll) {
        const ssize_t n = ::recv(m_Fd, buf, sizeof buf, 0);
        if (n > 0) {
            m_In.append(buf, static_cast<size_t>(n));
            readNow += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // End of stream or an error: hand out what arrived before it, then report the close.
        const std::string why = n == 0 ? "closed by peer" : std::strerror(errno);
        std::string bad;
        // A malformed frame among the last bytes replaces the close as the reported reason.
        if (!ParseFrames(frames, bad)) {
            reason = bad;
        } else {
            reason = why;
        }
        Shutdown();
        return PollResult::Closed;
    }
    if (!ParseFrames(frames, reason)) {
        Shutdown();
        return PollResult::Closed;
    }
    return PollResult::Nothing;
}

}  // namespace zynative
