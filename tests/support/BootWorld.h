#pragma once
// The boot's statics for a run against the sample servers, and what puts them back:
// shared by the boot tests, the main-road test and the boot benchmark.
#include <string>

#include "client/boot/StartScene.h"
#include "tests/support/ZyServerProcess.h"

namespace zytest {

class BootWorld {
public:
    // A fresh SDK stand-in and device runtime, zy1's types registered, the built-in
    // connection setup, the redirect list and the news page pointed at `server` (the
    // old ones kept for Leave), the first scene's statics as at a start and the scene
    // registered.
    void Enter(const ZyServerProcess& server);
    // After the runtime has ended: EndBoot, then every static Enter and the boot
    // changed put back.
    void Leave();

    // The built-in connection setup, the redirect list and the news page pointed at
    // `server`.
    static void PointAt(const ZyServerProcess& server);
    // The first scene's statics as a start finds them.
    static void ResetStart();
    // Ends what a boot leaves running: the Lua state, the bridge's handlers, the
    // loader, the bundles and scripts, the engine log and the SDK callbacks.
    static void EndBoot();

private:
    ConnectSetup m_SavedSetup;
    std::string m_SavedRedirect, m_SavedNews, m_SavedPath;
};

}  // namespace zytest
