#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for tests, on cpp-httplib, that
// records the requests it receives.
//
//   zytest::LocalHttpServer server;
//   server.http().Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
//   server.Start();
//   auto url = server.Url("/text");
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/web/WebRequest.h"

namespace zytest {

class LocalHttpServer {
public:
    struct Seen {
        std::string path;
        httplib::Headers headers;
    };

    LocalHttpServer() {
        m_Server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(m_Mutex);
            m_Seen.push_back(Seen{req.path, req.headers});
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LocalHttpServer() { Stop(); }

    httplib::Server& http() { return m_Server; }

    void Start() {
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_Server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!m_Thread.joinable()) return;
        // The client keeps its connections open; the server would wait out each one's keep-alive.
        engine::WebRequest::CloseIdleConnections();
        m_Server.stop();
        m_Thread.join();
    }

    int port() const { return m_Port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

    // Requests received so far, in order (recorded before they are answered).
    std::vector<Seen> seen() const {
        std::lock_guard lock(m_Mutex);
        return m_Seen;
    }
    std::string HeaderOf(size_t i, const std::string& name) const {
        auto s = seen();
        if (i >= s.size()) return {};
        auto it = s[i].headers.find(name);
        return it == s[i].headers.end() ? std::string() : it->second;
    }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    mutable std::mutex m_Mutex;
    std::vector<Seen> m_Seen;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

}  // namespace zytest
