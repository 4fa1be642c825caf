#pragma once
// The sample login/world server (tools/zy-server) as a real child process on free
// ports of 127.0.0.1, stopped when the object dies (or when the test process dies).
#include <string>
#include <sys/types.h>

namespace zytest {

class ZyServerProcess {
public:
    // Starts build/tools/zy-server/zy-server on the source tree's content folder and
    // waits (bounded) for its listening line. Check ok() before use.
    explicit ZyServerProcess(const std::string& extraArgs = "");
    ~ZyServerProcess();
    ZyServerProcess(const ZyServerProcess&) = delete;
    ZyServerProcess& operator=(const ZyServerProcess&) = delete;

    bool ok() const { return m_Pid > 0 && m_LoginPort > 0; }
    int loginPort() const { return m_LoginPort; }
    int worldPort() const { return m_WorldPort; }
    // The patch server's HTTP port (the redirect list, the setup text).
    int httpPort() const { return m_HttpPort; }
    std::string HttpUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_HttpPort) + path;
    }
    const std::string& error() const { return m_Error; }
    // A server started with --hold-login-data lets the login data it holds go (SIGUSR1);
    // false when it is not running.
    bool ReleaseLoginData() const;
    void Stop();

private:
    pid_t m_Pid = -1;
    int m_LoginPort = 0;
    int m_WorldPort = 0;
    int m_HttpPort = 0;
    std::string m_Error;
};

}  // namespace zytest
