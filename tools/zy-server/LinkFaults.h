#pragma once
// Faults of the login and world links, for tests of how the client recovers:
//
//   --link-fault POINT=MODE[:N]   (may be given more than once)
//
// Each fault strikes once: on the N-th message (1 unless given) that reaches its point.
//   points  login-list        the server list's answers
//           world-login-data  what follows a world login's answer on its connection (the
//                             after-login answers, the login data)
//           world-keepalive   keep-alive answers on world connections whose login data are
//                             complete
//   modes   drop        the connection closes instead of that message
//           cut         half of the message, then the connection closes
//           stall       half of the message, then nothing more goes out on that
//                       connection; it stays open and its requests are read
//           bad-length  the message with a length prefix over the frame limit (2 GB)
// A strike is logged on stderr ("zy-server: link fault world-keepalive=stall:1 on world
// connection 4").
//
// The commands are the sample protocol's (scripts/protocol.lua.txt), given by number.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class LinkFaults {
public:
    enum class Point { LoginList, WorldLoginData, WorldKeepAlive };
    enum class Mode { Drop, Cut, Stall, BadLength };
    struct Fault {
        Point point = Point::LoginList;
        Mode mode = Mode::Drop;
        int nth = 1;
        std::string text;  // as given, for the log
    };
    // The answers the points watch for.
    struct Commands {
        int serverList = -1, worldLogin = -1, migrationDone = -1, keepAlive = -1;
    };

    // Parses "POINT=MODE[:N]" (N from 1) and appends it; false for anything else.
    static bool Parse(const std::string& text, std::vector<Fault>& faults);

    LinkFaults(std::vector<Fault> faults, Commands commands);

    // What becomes of a frame about to go out on connection `conn` ("login" or "world").
    enum class Verdict {
        Send,          // the frame (perhaps changed) goes out
        SendAndClose,  // the frame (perhaps empty) goes out, then the connection closes
        SendAndMute,   // the frame goes out, then nothing more on that connection
        Swallow,       // nothing goes out: the connection is muted
    };
    Verdict Outgoing(int conn, const std::string& kind, int cmd, std::string& frame);
    // Nothing more goes out on the connection (a fault struck it): its messages are
    // taken and dropped without a word.
    bool Muted(int conn) const;
    // The connection has gone.
    void Closed(int conn);

private:
    struct Link {
        bool loggedIn = false;  // the world login's answer went out
        bool dataDone = false;  // and then the end of the login data
        bool muted = false;
    };
    struct Armed {
        Fault fault;
        int seen = 0;
        bool struck = false;
    };
    Verdict Strike(int conn, const std::string& kind, Armed& armed, std::string& frame);

    std::vector<Armed> m_Faults;
    Commands m_Commands;
    std::map<int, Link> m_Links;
};
