// zy-server: the sample login and world servers of the sample world.
//
//   zy-server --content DIR [--host 127.0.0.1] [--login-port N] [--world-port N]
//             [--http-port N] [--version V] [--max-seconds S]
//             [--patch-dir DIR] [--patch-quirk NAME=MODE]... [--patch-rate BYTES] [--accounts FILE]
//             [--exit-with-parent] [--phone-news] [--answer-gap-ms N] [--hold-login-data]
//             [--link-fault POINT=MODE[:N]]...
//
// --patch-dir serves zy-pack's patch tree (<build>/content/server) below "/patch/",
// with byte ranges; --patch-quirk makes one of its files misbehave (PatchTree.h);
// --patch-rate sends each file's body at most BYTES a second per connection (a slow line).
// --accounts keeps the accounts in that file, so a later run finds the same players.
// --phone-news brings a new chat after each login and an incoming call some 15 s later
// (server.phone_news).
// --answer-gap-ms holds each message back N ms after the one before it, in order: what
// a busy machine may do, so a test that waits for the wrong message fails.
// --hold-login-data keeps the answers to each world login's after-login request (the
// login data) until the server gets SIGUSR1, while the link's other answers (keep-alive,
// connection checks) still go: a client that waits on its loading page for as long as
// a test wants, with its link alive. After the signal nothing more is held.
//
// --link-fault POINT=MODE[:N] makes the login or world link fail once on purpose
// (a drop, a cut or a stall inside a message, a bad length; LinkFaults.h).
//
// --exit-with-parent stops the server when the process that started it ends (a
// script that runs the client beside it), however that process ends.
//
// Ports 0 (the default) pick free ports. Once listening it prints one line,
//   zy-server login 127.0.0.1:PORT world 127.0.0.1:PORT http 127.0.0.1:PORT
// and serves until SIGTERM or SIGINT (or the time limit).
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/zy-server/SampleServer.h"

namespace {
volatile bool g_Stop = false;
volatile bool g_Release = false;
void OnSignal(int) { g_Stop = true; }
void OnRelease(int) { g_Release = true; }

int Usage() {
    std::fputs(
        "usage: zy-server --content DIR [--host ADDR] [--login-port N] [--world-port N] [--http-port N] "
        "[--version V] "
        "[--max-seconds S] [--patch-dir DIR] [--patch-quirk NAME=MODE]... [--patch-rate BYTES] [--accounts FILE] [--exit-with-parent] [--phone-news] [--answer-gap-ms N] [--hold-login-data]"
        " [--link-fault POINT=MODE[:N]]...\n",
        stderr);
    return 2;
}

// A port: a whole number in 0..65535 (0: any free port).
bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::atoi(text.c_str());
    return port <= 65535;
}

bool ParseSeconds(const std::string& text, double& seconds) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    seconds = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && seconds >= 0;
}
}  // namespace

int main(int argc, char** argv) {
    SampleServerOptions o;
    bool exitWithParent = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--exit-with-parent") {
            exitWithParent = true;
            continue;
        }
        if (a == "--phone-news") {
            o.phoneNews = true;
            continue;
        }
        if (a == "--hold-login-data") {
            o.holdLoginData = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string v = argv[++i];
        if (a == "--content") o.contentDir = v;
        else if (a == "--host") o.host = v;
        else if (a == "--login-port") {
            if (!ParsePort(v, o.loginPort)) return Usage();
        } else if (a == "--world-port") {
            if (!ParsePort(v, o.worldPort)) return Usage();
        } else if (a == "--http-port") {
            if (!ParsePort(v, o.httpPort)) return Usage();
        } else if (a == "--version") o.version = v;
        else if (a == "--max-seconds") {
            if (!ParseSeconds(v, o.maxSeconds)) return Usage();
        }
        else if (a == "--patch-dir") o.patchDir = v;
        else if (a == "--accounts") o.accountsFile = v;
        else if (a == "--answer-gap-ms") {
            char* end = nullptr;
            const long ms = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end != '\0' || ms < 0 || ms > 60000) return Usage();
            o.answerGapMs = static_cast<int>(ms);
        }
        else if (a == "--link-fault") {
            if (!LinkFaults::Parse(v, o.linkFaults)) return Usage();
        }
        else if (a == "--patch-rate") {
            char* end = nullptr;
            const long long rate = std::strtoll(v.c_str(), &end, 10);
            if (end == v.c_str() || *end != '\0' || rate < 1) return Usage();
            o.patchRate = rate;
        }
        else if (a == "--patch-quirk") {
            if (!PatchTree::ParseQuirk(v, o.patchQuirks)) return Usage();
        } else return Usage();
    }
    if (o.contentDir.empty()) return Usage();
    if (exitWithParent) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() == 1) return 0;  // the parent ended before the request took hold
    }
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    struct sigaction release {};
    release.sa_handler = OnRelease;
    sigaction(SIGUSR1, &release, nullptr);

    SampleServer server(o);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "zy-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("zy-server login %s:%d world %s:%d http %s:%d\n", o.host.c_str(), server.loginPort(), o.host.c_str(),
                server.worldPort(), o.host.c_str(), server.httpPort());
    std::fflush(stdout);
    server.Run(g_Stop, &g_Release);
    return 0;
}
