#pragma once
// The boot's statics for a run against the sample servers, and what puts them back:
// shared by the boot tests, the main-road test and the boot benchmark.
#include <string>

#include "client/boot/StartScene.h"
#include "tests/support/ZyServerProcess.h"

namespace zytest {

class TestRuntime;

// The home screen once the login's data are complete and its notices put away as a
// player would: every window but the screen hint closed and home pressed while another
// screen is on top, until the home screen has stayed on top, nothing loading, for 45
// frames and a second (bounded by `timeoutSeconds` of real time). The home screen is not awaited
// first: a notice (the day's sign-in, the story map of a late lock list) may cover it
// before a test looks.
bool SettleHome(TestRuntime& rt, double timeoutSeconds = 20);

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
