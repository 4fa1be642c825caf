#pragma once
// An Xvfb of its own on a free display number, ended with the object: tests
// and benchmarks that open the window. ok() once the server's socket is up
// (bounded wait); name() is what DISPLAY takes.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace zytest {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* screen = "800x1400x24") {
        for (int n = 200 + static_cast<int>(getpid() % 100); n < 400 && m_Name.empty(); ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(n);
            m_Pid = fork();
            if (m_Pid == 0) {
                // Its output would hold the caller's pipes open after the caller ends.
                const int null = open("/dev/null", O_WRONLY);
                if (null >= 0) {
                    dup2(null, 1);
                    dup2(null, 2);
                }
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr);
                _exit(127);
            }
            if (m_Pid < 0) return;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < until) {
                if (std::filesystem::exists(socket)) {
                    m_Name = name;
                    break;
                }
                int status = 0;
                if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {  // taken meanwhile, or no Xvfb
                    m_Pid = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (m_Name.empty() && m_Pid > 0) Stop();
        }
    }
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool ok() const { return !m_Name.empty(); }
    const std::string& name() const { return m_Name; }

private:
    void Stop() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
        m_Pid = -1;
    }
    pid_t m_Pid = -1;
    std::string m_Name;
};

}  // namespace zytest
