#pragma once
// The sample login and world servers: two TCP listeners on one address, the wire
// format of the network core, and every answer decided by Lua scripts (content/server);
// beside them the patch server's HTTP listener, whose answers the scripts give too
// (OnHttpRequest(method, path, query) -> status, body, content type). HTTP connections
// stay open for the next request (HTTP/1.1 unless the client asks to close; idle ones
// close after a minute); "/patch-connections" answers how many connections asked for
// something below "/patch/".
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/zy-server/LinkFaults.h"
#include "tools/zy-server/PatchTree.h"

struct lua_State;

struct SampleServerOptions {
    std::string host = "127.0.0.1";
    int loginPort = 0;  // 0: any free port
    int worldPort = 0;
    int httpPort = 0;
    std::string contentDir;  // holds scripts/protocol.lua.txt and server/*.lua
    std::string version;     // the client version the login server accepts; empty: any
    double maxSeconds = 0;   // 0: until stopped
    std::string patchDir;    // zy-pack's patch tree, served below "/patch/" (PatchTree.h); empty: none
    std::map<std::string, std::string> patchQuirks;  // files of the tree that misbehave on purpose
    int64_t patchRate = 0;  // bytes a second of each patch file's body, per connection (a slow line); 0: no limit
    std::string accountsFile;  // the accounts kept across runs (content/server/15_accounts.lua); empty: none
    bool phoneNews = false;    // a new chat after each login, a call some 15 s later (content/server/66_phone.lua)
    // For tests: each message goes out this many milliseconds after the one before
    // it (or after it was sent), in order, as a busy machine may deliver them; 0: at once.
    int answerGapMs = 0;
    // For tests: the answers to each world connection's after-login request (the login
    // data) wait until ReleaseLoginData(); everything else, the keep-alive and check
    // answers among it, goes as usual, so the link stays alive while the login waits.
    bool holdLoginData = false;
    // Faults of the login and world links (LinkFaults.h); none by default.
    std::vector<LinkFaults::Fault> linkFaults;
};

class SampleServer {
public:
    explicit SampleServer(SampleServerOptions options);
    ~SampleServer();

    bool Start(std::string& error);  // listens and loads the scripts
    // Serves until `stop` is set (a signal) or the time limit; `release` set (a signal)
    // calls ReleaseLoginData().
    void Run(const volatile bool& stop, const volatile bool* release = nullptr);
    // The held login data go out, and no more are held.
    void ReleaseLoginData();
    int loginPort() const { return m_LoginPort; }
    int worldPort() const { return m_WorldPort; }
    int httpPort() const { return m_HttpPort; }

private:
    struct Conn {
        int fd = -1;
        const char* kind = "";
        std::string in;
        std::string out;
        // Frames kept back by answerGapMs, each due one gap after the one before.
        std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> held;
        // The login data held by holdLoginData, in order; dropped with the connection.
        std::vector<std::string> waiting;
        bool closing = false;
        bool http = false;
        bool answering = false;   // an answer is queued or going out
        bool keepAlive = false;   // the connection stays open after this answer
        bool askedPatch = false;  // counted among the patch connections
        std::chrono::steady_clock::time_point lastActive;
        std::string range;  // the Range header of the HTTP request
        int file = -1;      // a patch file being sent after the head
        int64_t fileOffset = 0, fileEnd = 0, fileBreak = -1;
        // The rate limit of the file being sent: when it started and what has gone.
        std::chrono::steady_clock::time_point fileStart;
        int64_t fileSent = 0;
        bool throttled = false;  // waiting for the rate limit, not for the socket
    };
    int Listen(int port, int& bound, std::string& error);
    bool LoadScripts(std::string& error);
    void Accept(int listenFd, const char* kind);
    void Read(int id, Conn& c);
    void Write(Conn& c);
    void Dispatch(int id, const char* kind, const char* event, int cmd, const std::string* body);
    // A frame on its way out: at once, or one answer gap after the one before.
    void Queue(Conn& c, const std::string& frame);
    // A number of the sample protocol (the scripts' Protocol table), or -1.
    int ProtocolNumber(const char* name);
    // The next HTTP request read from c.in once the answer before it has gone: its
    // answer is queued, and the connection closes after it unless it stays open.
    void ReadHttp(Conn& c);
    // Milliseconds until a throttled file may send again.
    int ThrottleWaitMs(const Conn& c) const;
    void AnswerHttp(Conn& c, const std::string& method, const std::string& target);
    void Drop(int id);
    static void CloseFile(Conn& c);

    static int LSend(lua_State* L);
    static int LClose(lua_State* L);
    static int LLog(lua_State* L);
    static int LNow(lua_State* L);
    static SampleServer* Self(lua_State* L);

    SampleServerOptions m_Options;
    lua_State* L = nullptr;
    int m_LoginFd = -1, m_WorldFd = -1, m_HttpFd = -1;
    int m_LoginPort = 0, m_WorldPort = 0, m_HttpPort = 0;
    int m_NextId = 1;
    std::map<int, Conn> m_Conns;
    int m_PatchConnections = 0;
    std::string m_Frame;
    std::unique_ptr<PatchTree> m_PatchTree;
    std::unique_ptr<LinkFaults> m_LinkFaults;
    // The link faults, once the scripts have given the protocol's numbers.
    void StartLinkFaults();
    // The message a script is answering (Dispatch), for the login data's hold.
    int m_DispatchConn = 0;
    int m_DispatchCmd = -1;
    int m_AfterLoginCmd = -1;
    bool m_HoldingLoginData = false;
};
