// zy1 with its output on a pipe (as `./dev.sh run | tee log` has it): each log line
// arrives while the client still runs, so a run killed later has lost none of them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

TEST(DesktopHostPipeTest, EachLogLineReachesAPipeWhileTheClientRuns) {
    zytest::TempDir dir;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const std::string zy1 = zytest::BuildDir() + "/client/zy1";
    const std::string data = dir.path() + "/data";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // No servers: the client starts and keeps trying; only its first lines matter.
        execl(zy1.c_str(), zy1.c_str(), "--data", data.c_str(), "--seconds", "60", "--login-server", "127.0.0.1:1",
              "--patch-server", "http://127.0.0.1:1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool running = true;
    while (got.find("zy1: scene Zy1Start") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    int status = 0;
    running = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    close(out[0]);
    EXPECT_TRUE(running) << "the lines came only with the end of the process";
    EXPECT_NE(got.find("zy1: starting, persistent data in"), std::string::npos) << got;
    EXPECT_NE(got.find("zy1: scene Zy1Start"), std::string::npos) << got;
}

}  // namespace
