#pragma once
// One non-blocking TCP connection with the frame reader of the wire format.
// Nothing here blocks: Connect starts the connect, Poll finishes it, reads what
// has arrived and writes what is pending.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace zynative {

class TcpLink {
public:
    enum class State { Idle, Connecting, Connected };
    enum class PollResult { Nothing, Connected, Failed, Closed };
    struct Frame {
        uint16_t cmd;
        std::string body;
    };

    TcpLink() = default;
    TcpLink(const TcpLink&) = delete;
    TcpLink& operator=(const TcpLink&) = delete;
    ~TcpLink();

    // Starts connecting to a numeric IPv4/IPv6 address (or "localhost"); false with `error` at once.
    bool Connect(const std::string& host, int port, std::string& error);
    // Closes on the owner's request; events already read for the old connection become stale.
    void Close();
    // Queues a whole frame and writes what the socket takes now.
    bool Send(const char* data, size_t size, std::string& error);
    // Connect completion, reads (at most a bounded amount per call) and pending writes.
    // Frames read are appended to `frames`, in order, also when the result is Closed.
    PollResult Poll(std::vector<Frame>& frames, std::string& reason);

    State state() const { return m_State; }
    // Changes with every Connect and Close, so queued events can tell their connection.
    uint32_t generation() const { return m_Generation; }

    static constexpr double kConnectTimeoutSeconds = 10.0;
    static constexpr size_t kMaxPendingWrite = 8u << 20;
    static constexpr size_t kMaxReadPerPoll = 1u << 20;

private:
    void Shutdown();  // closes the socket, keeps the generation
    bool Flush(std::string& error);
    bool ParseFrames(std::vector<Frame>& frames, std::string& reason);

    int m_Fd = -1;
    State m_State = State::Idle;
    uint32_t m_Generation = 0;
    std::chrono::steady_clock::time_point m_ConnectStart;
    std::string m_In;
    size_t m_InPos = 0;
    std::string m_Out;
    size_t m_OutPos = 0;
};

}  // namespace zynative
