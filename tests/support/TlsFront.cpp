/*
 * Makes a self-signed certificate and runs a TLS server that relays decrypted bytes to a plain
 * backend port and encrypts the replies. The constructor loads the certificate, binds a loopback
 * port and starts the acceptor thread, which hands each accepted socket to a thread of its own in
 * Serve. Those threads share the SSL context, the atomic counters and the stop flag, so the
 * destructor sets the flag and joins them before it frees the context.
 */
#include "tests/support/TlsFront.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace zytest {

namespace {

bool AddExtension(X509* x, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(x, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding it worked.
    X509_EXTENSION_free(ext);
    return ok;
}

bool WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        // send may accept part of the data, so the loop advances by the count it returns.
        // MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that would
        // end the test program.
        const ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

TestCertificate MakeSelfSignedCertificate(const std::string& folder) {
    TestCertificate out;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    bool ok = key && x;
    if (ok) {
        // The version field counts from zero, so 2 means X.509 v3, which extensions require.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 30L * 24 * 3600);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Zy1 test server"),
                                   -1, -1, 0);
        X509_set_issuer_name(x, name);
        // The signature covers the extensions, so signing comes last, and a failed extension skips
        // it.
        ok = AddExtension(x, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(x, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
             AddExtension(x, NID_ext_key_usage, "serverAuth") &&
             AddExtension(x, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") && X509_sign(x, key, EVP_sha256()) > 0;
    }
    const std::string cert = folder + "/server.crt", keyFile = folder + "/server.key";
    if (ok) {
        std::FILE* c = std::fopen(cert.c_str(), "wb");
        std::FILE* k = std::fopen(keyFile.c_str(), "wb");
        ok = c && k && PEM_write_X509(c, x) == 1 && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (c) std::fclose(c);
        if (k) std::fclose(k);
    }
    // Both free functions accept null, so this also covers a failed allocation above.
    X509_free(x);
    EVP_PKEY_free(key);
    if (ok) out = {cert, keyFile};
    return out;
}

// A failed step returns with m_Port still 0 and no acceptor running, which makes ok() false. The
// destructor still releases whatever was created.
TlsFront::TlsFront(int backendPort, const TestCertificate& certificate) : m_Backend(backendPort) {
    m_Context = SSL_CTX_new(TLS_server_method());
    if (!m_Context || SSL_CTX_use_certificate_file(m_Context, certificate.certPath.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_Context, certificate.keyPath.c_str(), SSL_FILETYPE_PEM) != 1)
        return;
    SSL_CTX_set_mode(m_Context, SSL_MODE_AUTO_RETRY);
    m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address carries port 0, which lets the kernel pick a free port; getsockname then
    // reads the choice back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (m_Listen < 0 || ::bind(m_Listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_Listen, 16) != 0 ||
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    m_Port = ntohs(a.sin_port);
    m_Acceptor = std::thread([this] { Accept(); });
}

TlsFront::~TlsFront() {
    m_Stop = true;
    // The acceptor adds to m_Connections, so it is joined first; after that no new thread can
    // appear behind the swap.
    if (m_Acceptor.joinable()) m_Acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_Mutex);
        connections.swap(m_Connections);
    }
    for (auto& t : connections) t.join();
    if (m_Listen >= 0) ::close(m_Listen);
    SSL_CTX_free(m_Context);
}

void TlsFront::Accept() {
    while (!m_Stop) {
        // The 50 ms limit lets the loop notice m_Stop even when no client connects.
        pollfd p{m_Listen, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(m_Mutex);
        m_Connections.emplace_back([this, fd] { Serve(fd); });
    }
}

// One connection: the handshake, then bytes both ways until either side closes.
void TlsFront::Serve(int fd) {
    timeval tv{5, 0};  // a client that stalls mid-record cannot hold the thread for good
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(m_Context);
    SSL_set_fd(ssl, fd);
    int backend = -1;
    if (SSL_accept(ssl) != 1) {
        ++m_Refused;
    } else {
        ++m_Handshakes;
        backend = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(m_Backend));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(backend, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(backend);
            backend = -1;
        }
    }
    char buf[65536];
    while (backend >= 0 && !m_Stop) {
        pollfd p[2] = {{fd, POLLIN, 0}, {backend, POLLIN, 0}};
        // Bytes that OpenSSL has already decrypted and buffered do not show up in poll, so
        // SSL_pending is asked first; otherwise they could wait until the client sent more. When
        // poll is skipped, revents stay 0 and the backend gets its turn in a later round.
        if (SSL_pending(ssl) == 0 && ::poll(p, 2, 50) <= 0) continue;
        if (SSL_pending(ssl) > 0 || (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0 || !WriteAll(backend, buf, static_cast<size_t>(n))) break;
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(backend, buf, sizeof buf, 0);
            if (n <= 0 || SSL_write(ssl, buf, static_cast<int>(n)) <= 0) break;
        }
    }
    if (backend >= 0) {
        SSL_shutdown(ssl);
        ::close(backend);
    }
    SSL_free(ssl);
    ::close(fd);
    ERR_clear_error();
}

}  // namespace zytest
