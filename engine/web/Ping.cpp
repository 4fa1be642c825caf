/*
 * Times a TCP connect on a worker thread and hands the outcome to the main thread. Run resolves
 * the host, tries its addresses in turn until one connects, and leaves the outcome in m_Result and
 * m_Failure before raising m_Finished. Step waits for that flag, then copies both into the fields
 * the accessors read. In the other direction, m_Stop tells the worker to give up.
 */
#include "engine/web/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/web/LocalOnly.h"

namespace engine {

namespace {

// "host", "host:port", "[v6]", "[v6]:port", or a bare IPv6 address.
bool SplitAddress(const std::string& address, std::string& host, std::string& port) {
    port = std::to_string(Ping::DefaultPort);
    if (address.empty()) return false;
    // "[::1]:80" has its bracket at index 4, which gives host "::1" and port "80". Anything but a
    // colon after the bracket is malformed.
    if (address.front() == '[') {
        const size_t close = address.find(']');
        if (close == std::string::npos) return false;
        host = address.substr(1, close - 1);
        if (close + 1 < address.size()) {
            if (address[close + 1] != ':') return false;
            port = address.substr(close + 2);
        }
    } else if (std::count(address.begin(), address.end(), ':') == 1) {
        const size_t colon = address.find(':');
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
    } else {
        // No colon, or several: a bare IPv6 address such as "::1" is the whole host and keeps the
        // default port.
        host = address;
    }
    // At most five characters, all digits, so std::stoi below can neither throw nor overflow.
    if (host.empty() || port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    const int p = std::stoi(port);
    return p >= 1 && p <= 65535;
}

}  // namespace

std::shared_ptr<Ping> Ping::Send(std::string address, float timeoutSeconds) {
    auto ping = std::make_shared<Ping>(Key{}, std::move(address), timeoutSeconds);
    ping->Schedule();
    // A raw pointer, because a shared one would keep the ping alive until Run ends and could make
    // the thread join itself. The destructor's join keeps it valid.
    Ping* raw = ping.get();
    ping->m_Thread = std::thread([raw] { raw->Run(); });
    return ping;
}

// NaN, infinity, zero and negative time-outs become 10000 ms; longer ones are cut to an hour,
// which keeps the int conversion in range. 2.5 s gives 2500.
Ping::Ping(Key, std::string address, float timeoutSeconds)
    : m_Address(std::move(address)),
      m_TimeoutMs(std::isfinite(timeoutSeconds) && timeoutSeconds > 0
                      ? static_cast<int>(std::min(timeoutSeconds, 3600.0f) * 1000.0f)
                      : 10000) {}

Ping::~Ping() {
    // Raised before the join, which then waits for at most the current poll slice or a name
    // look-up under way.
    m_Stop = true;
    if (m_Thread.joinable()) m_Thread.join();
}

void Ping::Step() {
    if (!m_Finished) return;
    if (m_Thread.joinable()) m_Thread.join();
    // The plain fields are read only after m_Finished was seen and the thread joined, and are
    // copied before Finish so that a completed ping already shows them.
    m_Time = m_Result;
    m_Error = m_Failure;
    Finish();
}

// The thread: resolve, then a non-blocking connect watched in short slices so a
// destroyed ping stops promptly.
void Ping::Run() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // One deadline for all addresses. It starts before the look-up, though the reported time
    // covers only the successful connect.
    const auto deadline = start + std::chrono::milliseconds(m_TimeoutMs);
    auto done = [&](int result, std::string failure) {
        m_Result = result;
        m_Failure = std::move(failure);
        // Last, since this atomic store is what makes the two writes above visible to Step.
        m_Finished = true;
    };
    std::string host, port;
    if (!SplitAddress(m_Address, host, port)) return done(-1, "Malformed address");
    if (!LocalOnly::HostAllowed(host)) return done(-1, "Destination host unreachable");
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &list) != 0 || !list)
        return done(-1, "Cannot resolve destination host");
    std::string failure = "Cannot connect to destination host";
    int result = -1;
    for (addrinfo* ai = list; ai && result < 0 && !m_Stop; ai = ai->ai_next) {
        if (!LocalOnly::Admit(ai->ai_addr, ai->ai_addrlen)) {
            failure = "Destination host unreachable";
            // A refused address does not end the search; a later one may be loopback.
            continue;
        }
        const int fd = socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) continue;
        const auto t0 = Clock::now();
        int rc = connect(fd, ai->ai_addr, ai->ai_addrlen);
        // Any other error fails this address at once; rc 0 means it connected immediately.
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            while (!m_Stop) {
                const auto now = Clock::now();
                if (now >= deadline) {
                    failure = "Request timeout";
                    break;
                }
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
                // Slices of at most 50 ms, so m_Stop is noticed: with 120 ms left the waits are
                // 50, 50 and 20.
                const int n = poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 50)));
                if (n > 0) {
                    // A failed connect wakes poll as well; only SO_ERROR tells it from a
                    // successful one.
                    int err = 0;
                    socklen_t len = sizeof err;
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                    rc = err == 0 ? 0 : -1;
                    break;
                }
                if (n < 0 && errno != EINTR) break;
            }
        }
        if (rc == 0) {
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
            // Truncated: 12700 us gives 12, and 300 us gives 0, which still counts as success
            // because failure is -1.
            result = static_cast<int>(us / 1000);
        }
        close(fd);
    }
    freeaddrinfo(list);
    // An earlier address may have left a failure text, so success clears it.
    done(result, result >= 0 ? std::string() : failure);
}

}  // namespace engine
