/*
 * Spoils chosen outgoing frames so that a client's recovery can be tested. Parse turns text into
 * faults, and the constructor arms them. Outgoing then sees each frame before it is sent, counts
 * it against the faults whose point it reaches, and lets Strike change the frame and choose the
 * verdict. Progress and muting are kept per connection until Closed, while the fault counters are
 * shared by all connections.
 */
#include "tools/zy-server/LinkFaults.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Named {
    const char* name;
    int value;
};

constexpr Named kPoints[] = {
    {"login-list", static_cast<int>(LinkFaults::Point::LoginList)},
    {"world-login-data", static_cast<int>(LinkFaults::Point::WorldLoginData)},
    {"world-keepalive", static_cast<int>(LinkFaults::Point::WorldKeepAlive)},
};
constexpr Named kModes[] = {
    {"drop", static_cast<int>(LinkFaults::Mode::Drop)},
    {"cut", static_cast<int>(LinkFaults::Mode::Cut)},
    {"stall", static_cast<int>(LinkFaults::Mode::Stall)},
    {"bad-length", static_cast<int>(LinkFaults::Mode::BadLength)},
};

template <size_t N>
bool Lookup(const Named (&table)[N], const std::string& name, int& value) {
    for (const Named& n : table)
        if (name == n.name) {
            value = n.value;
            return true;
        }
    return false;
}

}  // namespace

bool LinkFaults::Parse(const std::string& text, std::vector<Fault>& faults) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    const size_t colon = text.find(':', eq + 1);
    // The mode ends at the colon, or at the end of the text without one: in
    // "world-keepalive=stall:3" eq is 15 and colon 21, so 5 characters are taken.
    const std::string mode = text.substr(eq + 1, colon == std::string::npos ? std::string::npos : colon - eq - 1);
    Fault f;
    f.text = text;
    int point = 0, m = 0;
    if (!Lookup(kPoints, text.substr(0, eq), point) || !Lookup(kModes, mode, m)) return false;
    f.point = static_cast<Point>(point);
    f.mode = static_cast<Mode>(m);
    if (colon != std::string::npos) {
        const std::string n = text.substr(colon + 1);
        // At most six digits keeps atoi well inside int; "stall:" with no number is refused too.
        if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos) return false;
        f.nth = std::atoi(n.c_str());
        if (f.nth < 1) return false;
    } else {
        f.text += ":1";
    }
    faults.push_back(f);
    return true;
}

LinkFaults::LinkFaults(std::vector<Fault> faults, Commands commands) : m_Commands(commands) {
    for (Fault& f : faults) m_Faults.push_back({std::move(f)});
}

LinkFaults::Verdict LinkFaults::Outgoing(int conn, const std::string& kind, int cmd, std::string& frame) {
    Link& link = m_Links[conn];
    if (link.muted) return Verdict::Swallow;
    const bool world = kind == "world";
    Verdict verdict = Verdict::Send;
    for (Armed& a : m_Faults) {
        if (a.struck) continue;
        bool reached = false;
        switch (a.fault.point) {
            case Point::LoginList: reached = kind == "login" && cmd == m_Commands.serverList; break;
            case Point::WorldLoginData: reached = world && link.loggedIn; break;
            case Point::WorldKeepAlive: reached = world && link.dataDone && cmd == m_Commands.keepAlive; break;
        }
        // The count rises only when the point is reached, so with N = 3 two matching frames pass
        // and the third is struck.
        if (reached && ++a.seen == a.fault.nth) {
            verdict = Strike(conn, kind, a, frame);
            // One frame takes one strike at most, and faults later in the list do not count it: of
            // two "login-list=bad-length" faults, the second strikes the next answer.
            break;
        }
    }
    // Set after the loop, so the login answer itself is not yet world-login-data; the frame that
    // follows it is the first to count.
    if (world && cmd == m_Commands.worldLogin) link.loggedIn = true;
    if (world && link.loggedIn && cmd == m_Commands.migrationDone) link.dataDone = true;
    return verdict;
}

LinkFaults::Verdict LinkFaults::Strike(int conn, const std::string& kind, Armed& armed, std::string& frame) {
    armed.struck = true;
    std::fprintf(stderr, "zy-server: link fault %s on %s connection %d\n", armed.fault.text.c_str(), kind.c_str(), conn);
    switch (armed.fault.mode) {
        case Mode::Drop:
            frame.clear();
            m_Links[conn].muted = true;
            return Verdict::SendAndClose;
        case Mode::Cut:
            frame.resize(frame.size() / 2);
            // Outgoing swallows later frames from here on, even if some come before the caller has
            // closed the connection.
            m_Links[conn].muted = true;
            return Verdict::SendAndClose;
        case Mode::Stall:
            frame.resize(frame.size() / 2);
            m_Links[conn].muted = true;
            return Verdict::SendAndMute;
        case Mode::BadLength:
            // 2 GB: over any frame limit (the prefix is big-endian).
            if (frame.size() >= 4) {
                // The bytes 80 00 00 00 read as 2147483648; the payload is left as it was.
                frame[0] = static_cast<char>(0x80);
                frame[1] = 0;
                frame[2] = 0;
                frame[3] = 0;
            }
            return Verdict::Send;
    }
    return Verdict::Send;
}

bool LinkFaults::Muted(int conn) const {
    auto it = m_Links.find(conn);
    return it != m_Links.end() && it->second.muted;
}

// Forgets the login progress and the mute, so a reused number starts afresh; struck faults stay
// struck.
void LinkFaults::Closed(int conn) { m_Links.erase(conn); }
