// zy-server: the sample login and world servers of the sample world.
//
//   zy-server --content DIR [--host 127.0.0.1] [--login-port N] [--world-port N]
//             [--http-port N] [--version V] [--max-seconds S]
//             [--patch-dir DIR] [--patch-quirk NAME=MODE]... [--accounts FILE]
//
// --patch-dir serves zy-pack's patch tree (<build>/content/server) below "/patch/",
// with byte ranges; --patch-quirk makes one of its files misbehave (PatchTree.h).
// --accounts keeps the accounts in that file, so a later run finds the same players.
//
// Ports 0 (the default) pick free ports. Once listening it prints one line,
//   zy-server login 127.0.0.1:PORT world 127.0.0.1:PORT http 127.0.0.1:PORT
// and serves until SIGTERM or SIGINT (or the time limit).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/zy-server/SampleServer.h"

namespace {
volatile bool g_Stop = false;
void OnSignal(int) { g_Stop = true; }

int Usage() {
    std::fputs(
        "usage: zy-server --content DIR [--host ADDR] [--login-port N] [--world-port N] [--http-port N] "
        "[--version V] "
        "[--max-seconds S] [--patch-dir DIR] [--patch-quirk NAME=MODE]... [--accounts FILE]\n",
        stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    SampleServerOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string v = argv[++i];
        if (a == "--content") o.contentDir = v;
        else if (a == "--host") o.host = v;
        else if (a == "--login-port") o.loginPort = std::atoi(v.c_str());
        else if (a == "--world-port") o.worldPort = std::atoi(v.c_str());
        else if (a == "--http-port") o.httpPort = std::atoi(v.c_str());
        else if (a == "--version") o.version = v;
        else if (a == "--max-seconds") o.maxSeconds = std::atof(v.c_str());
        else if (a == "--patch-dir") o.patchDir = v;
        else if (a == "--accounts") o.accountsFile = v;
        else if (a == "--patch-quirk") {
            if (!PatchTree::ParseQuirk(v, o.patchQuirks)) return Usage();
        } else return Usage();
    }
    if (o.contentDir.empty()) return Usage();
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);

    SampleServer server(o);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "zy-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("zy-server login %s:%d world %s:%d http %s:%d\n", o.host.c_str(), server.loginPort(), o.host.c_str(),
                server.worldPort(), o.host.c_str(), server.httpPort());
    std::fflush(stdout);
    server.Run(g_Stop);
    return 0;
}
