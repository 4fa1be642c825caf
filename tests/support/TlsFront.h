#pragma once
// https for tests: a certificate made here with OpenSSL, and a TLS server on
// 127.0.0.1 (a free port) that passes each connection on to a plain HTTP server on
// 127.0.0.1 (the sample patch server, a test's own), as a TLS front of a real site does.
//
//   zytest::TestCertificate cert = zytest::MakeSelfSignedCertificate(dir.path());
//   zytest::TlsFront front(server.httpPort(), cert);
//   engine::DeviceSettings::Set("web.ca_file", cert.certPath);   // trusted
//   auto req = engine::WebRequest::Get(front.Url("/patch/Android/version"));
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace zytest {

struct TestCertificate {
    std::string certPath;  // PEM: the certificate, which is its own CA
    std::string keyPath;   // PEM: its private key
};

// A self-signed certificate for 127.0.0.1 and localhost, valid from an hour ago for
// a month, written into `folder` as server.crt and server.key. Empty paths when it fails.
TestCertificate MakeSelfSignedCertificate(const std::string& folder);

class TlsFront {
public:
    TlsFront(int backendPort, const TestCertificate& certificate);
    ~TlsFront();
    TlsFront(const TlsFront&) = delete;
    TlsFront& operator=(const TlsFront&) = delete;

    bool ok() const { return m_Port > 0; }
    int port() const { return m_Port; }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_Port) + path; }
    // TLS handshakes completed, and those the client broke off (a refused certificate).
    int Handshakes() const { return m_Handshakes.load(); }
    int Refused() const { return m_Refused.load(); }

private:
    void Accept();
    void Serve(int fd);

    int m_Backend;
    SSL_CTX* m_Context = nullptr;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Handshakes{0}, m_Refused{0};
    std::thread m_Acceptor;
    std::mutex m_Mutex;
    std::vector<std::thread> m_Connections;
};

}  // namespace zytest
