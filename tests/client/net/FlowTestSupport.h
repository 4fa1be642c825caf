#pragma once
// What the flow tests of this folder share: the calls the sample scripts record, the
// dispatcher put back after a test, and the session world the session flows run in.
#include <string>
#include <vector>

#include "client/net/ReceiveData.h"
#include "tests/support/NetTestSupport.h"

struct lua_State;
class ReconnectWorld;
namespace engine {
class GameObject;
}

namespace zytest {

// The calls the sample scripts recorded in their global ScriptCalls, in order, as
// "F(args)"; with `withGlobals`, each followed by the globals set for it. The list is
// left as it is; the stack is emptied.
std::vector<std::string> RecordedScriptCalls(lua_State* L, bool withGlobals = false);

// Empties every flow handler slot and clears the dispatcher's session flags.
void ResetFlowDispatch();

class SessionTest : public NetTest {
protected:
    // The bridge's state over the sample content with its tables, the real dispatcher in
    // the bridge's slots, the screen manager made from its built-in template as the boot
    // makes it, and a boot object with the reconnect component. Call it from SetUp
    // through ASSERT_NO_FATAL_FAILURE.
    void OpenSessionWorld();

    ReceiveData m_Receive;
    engine::GameObject* m_Boot = nullptr;
    ReconnectWorld* m_Reconnect = nullptr;
};

}  // namespace zytest
