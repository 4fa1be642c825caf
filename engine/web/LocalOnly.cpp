/*
 * Judges connection targets in two forms: HostAllowed takes the text of a host before look-up,
 * Admit the binary address before a socket is opened. Numeric hosts are parsed into a socket
 * address, so both forms end in the same IsLoopback test. The only state kept here is the counter
 * of admitted connections.
 */
#include "engine/web/LocalOnly.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

namespace {

// Relaxed order is enough: the count publishes no other data.
std::atomic<uint64_t> s_Admitted{0};

void Refuse(std::string_view what) {
    Debug::LogWarning(Format("Local-only mode ({0}=1): connection to {1} refused", LocalOnly::EnvironmentVariable, what));
}

}  // namespace

bool LocalOnly::Enabled() {
    const char* v = std::getenv(EnvironmentVariable);
    // Unset, empty and exactly "0" mean off; any other text, even "false", turns the mode on.
    return v && v[0] != '\0' && std::strcmp(v, "0") != 0;
}

bool LocalOnly::IsLoopback(const sockaddr* addr, socklen_t len) {
    if (!addr) return false;
    // The length is checked before the cast, so a truncated address is never read past its end.
    if (addr->sa_family == AF_INET && len >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(addr);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (addr->sa_family == AF_INET6 && len >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(addr);
        if (IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) return true;
        // ::ffff:127.x.y.z reaches the IPv4 loopback.
        return IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

bool LocalOnly::IsLoopbackHost(std::string_view host) {
    // inet_pton does not accept the brackets of a URL's "[::1]".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.size() == 9) {
        static constexpr char kLocal[] = "localhost";
        bool same = true;
        // Setting bit 0x20 lowers an ASCII letter: 'L' (0x4C) becomes 'l' (0x6C).
        for (size_t i = 0; i < 9 && same; ++i) same = (host[i] | 0x20) == kLocal[i];
        if (same) return true;
    }
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string h(host);
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    // Only the full four-part form parses, so a short form such as "127.1" does not count as
    // loopback.
    if (inet_pton(AF_INET, h.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        return IsLoopback(reinterpret_cast<const sockaddr*>(&v4), sizeof v4);
    }
    if (inet_pton(AF_INET6, h.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        return IsLoopback(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
    }
    return false;
}

bool LocalOnly::HostAllowed(std::string_view host) {
    if (!Enabled() || IsLoopbackHost(host)) return true;
    Refuse(host);
    return false;
}

bool LocalOnly::Admit(const sockaddr* addr, socklen_t len) {
    if (Enabled() && !IsLoopback(addr, len)) {
        Refuse(Describe(addr, len));
        // Set after the warning, since formatting and logging may change errno themselves.
        errno = ENETUNREACH;
        return false;
    }
    // Counted outside the mode too, and before the connect, so a connection that later fails is
    // included.
    s_Admitted.fetch_add(1, std::memory_order_relaxed);
    return true;
}

uint64_t LocalOnly::Admitted() { return s_Admitted.load(std::memory_order_relaxed); }

std::string LocalOnly::Describe(const sockaddr* addr, socklen_t len) {
    char text[INET6_ADDRSTRLEN] = {0};
    if (addr && addr->sa_family == AF_INET && len >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(addr);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        return Format("{0}:{1}", text, ntohs(v4->sin_port));
    }
    if (addr && addr->sa_family == AF_INET6 && len >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(addr);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        return Format("[{0}]:{1}", text, ntohs(v6->sin6_port));
    }
    // Also reached by a null address, shown as -1, and by a known family whose length is too
    // short.
    return "an address of family " + std::to_string(addr ? addr->sa_family : -1);
}

}  // namespace engine
