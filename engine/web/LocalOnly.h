#pragma once
// Outgoing connections and the local-only mode.
//
// With ZY_LOCAL_ONLY=1 in the environment, every outgoing connection of the process
// (pings, web requests and downloads, the network core's links, the scripts' sockets)
// may go only to the loopback range, 127.0.0.0/8 and ::1. Anything else is refused
// here, before a packet is sent, with one warning naming the address, and fails as an
// unreachable host does. Host names other than "localhost" are refused before they
// are looked up, since the lookup itself would leave the machine.
//
//   if (!engine::LocalOnly::HostAllowed(host)) return Fail("Destination host unreachable");
//   if (!engine::LocalOnly::Admit(addr, len)) return Fail(...);   // before socket(2)
//
// The mode is read from the environment at each check, so a test may turn it on and
// off with setenv. Thread-safe.
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LocalOnly {
    static constexpr const char* EnvironmentVariable = "ZY_LOCAL_ONLY";

    static bool Enabled();
    static bool IsLoopback(const sockaddr* addr, socklen_t len);
    // A numeric loopback address or "localhost" (either case).
    static bool IsLoopbackHost(std::string_view host);

    // True when the host may be looked up and connected to: always outside the mode.
    // A refusal is logged.
    static bool HostAllowed(std::string_view host);
    // True when a socket may be opened to the address; a refusal is logged and sets
    // errno to ENETUNREACH. Every socket the engine connects is opened after it, so
    // it counts the connections let through.
    static bool Admit(const sockaddr* addr, socklen_t len);

    // The connections Admit has let through since the process started.
    static uint64_t Admitted();
    static std::string Describe(const sockaddr* addr, socklen_t len);
};

}  // namespace engine
