/*
 * Starts the server as a child process and learns its three ports from the first line it prints.
 * The constructor forks, reads that line through a pipe and parses it; a failure there leaves a
 * text in m_Error and ok() false. Stop, which the destructor also calls, ends the child and reaps
 * it.
 */
#include "tests/support/ZyServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "tests/support/IoTimeout.h"
#include "tests/support/TestSupport.h"

namespace zytest {

ZyServerProcess::ZyServerProcess(const std::string& extraArgs) {
    const std::string exe = BuildDir() + "/tools/zy-server/zy-server";
    std::vector<std::string> args{exe, "--content", SourceDir() + "/content"};
    std::istringstream extra(extraArgs);
    // Splits at whitespace with no quoting, so a single argument cannot contain a space.
    for (std::string a; extra >> a;) args.push_back(a);
    // ZY_TEST_ANSWER_GAP_MS=N: the later messages of each answer come N ms late.
    if (const char* gap = std::getenv("ZY_TEST_ANSWER_GAP_MS"); gap && *gap) {
        args.push_back("--answer-gap-ms");
        args.push_back(gap);
    }

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        m_Error = "pipe failed";
        return;
    }
    const pid_t parent = ::getpid();
    m_Pid = ::fork();
    if (m_Pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a crashed test
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent id reveals that.
        if (::getppid() != parent) ::_exit(1);
        ::dup2(out[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (m_Pid < 0) {
        m_Error = "fork failed";
        ::close(out[0]);
        return;
    }
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(10.0 * zytest::IoTimeoutScale());
    // The line may arrive in pieces, so reading goes on until a newline, the end of the output or
    // the deadline.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{out[0], POLLIN, 0};
        if (::poll(&pfd, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    char host[64];
    char host2[64];
    char host3[64];
    if (std::sscanf(line.c_str(), "zy-server login %63[^:]:%d world %63[^:]:%d http %63[^:]:%d", host, &m_LoginPort,
                    host2, &m_WorldPort, host3, &m_HttpPort) != 6) {
        m_Error = "zy-server did not start: " + line;
        // sscanf may have filled this port before a later field failed to match, so it is cleared.
        m_LoginPort = 0;
        Stop();
    }
}

ZyServerProcess::~ZyServerProcess() { Stop(); }

// The check matters because kill with pid -1 would signal every process the user may signal.
bool ZyServerProcess::ReleaseLoginData() const { return m_Pid > 0 && ::kill(m_Pid, SIGUSR1) == 0; }

void ZyServerProcess::Stop() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(m_Pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, &status, 0);
            break;
        }
        ::usleep(1000);
    }
    // Makes a repeated Stop return at once instead of signalling a process id that may have been
    // reused.
    m_Pid = -1;
}

}  // namespace zytest
