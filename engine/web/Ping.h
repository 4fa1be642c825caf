#pragma once
// A ping as a timed TCP connect: the round trip of connection set-up to an address.
//
//   auto ping = engine::Ping::Send("8.8.8.8");        // port 53 unless given: "host:port", "[::1]:80"
//   ...frames later...
//   if (ping->isDone()) Use(ping->time());              // milliseconds; -1 when it failed
//
// The connect runs on a thread of its own; the ping completes on the main thread in
// the async phase of a later frame. A refused connection, an unknown host or no
// answer within the time-out (10 s unless given) is a failure, time -1.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Ping final : public AsyncOperation {
    struct Key {};

public:
    static constexpr int DefaultPort = 53;
    static std::shared_ptr<Ping> Send(std::string address, float timeoutSeconds = 10.0f);

    Ping(Key, std::string address, float timeoutSeconds);
    ~Ping() override;

    const std::string& ip() const { return m_Address; }
    // Round-trip time in milliseconds, -1 while running and on failure.
    int time() const { return m_Time; }
    // Why it failed; empty otherwise.
    const std::string& error() const { return m_Error; }

protected:
    void Step() override;

private:
    void Run();
    std::string m_Address;
    int m_TimeoutMs;
    int m_Time = -1;
    std::string m_Error;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Finished{false};
    int m_Result = -1;      // written by the thread before m_Finished
    std::string m_Failure;  // idem
};

}  // namespace engine
