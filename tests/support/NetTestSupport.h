#pragma once
// A fixture for the network entry and the script bridge: a real Lua state opened
// through the bridge's own start-up on the sample scripts (plus extra test scripts),
// a recorder in the flow dispatcher's slot, and every static put back afterwards.
#include <functional>
#include <string>
#include <vector>

#include "client/net/NetServices.h"
#include "tests/support/LuaTestSource.h"
#include "tests/support/TestSupport.h"

namespace zytest {

struct RecordedFlow {
    int32_t flow = 0;
    int32_t op = 0;
    std::vector<std::string> values;  // positions 2.. as text
    int heightAtEnd = -1;
};

class NetTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the state the way the network entry does, on the sample scripts and `extra`.
    bool OpenState(LuaFileMap extra = {});
    // Runs a chunk on the bridge's state; the stack is emptied afterwards.
    bool Run(const std::string& chunk);
    // A global of the state as text ("" when missing).
    std::string Global(const char* name);

    std::vector<RecordedFlow> m_Flows;
    std::vector<int32_t> m_States;
    // Called by the recorder for each flow after it read the stack, before it empties it.
    std::function<void(int32_t flow, lua_State* L)> m_OnFlow;
};

}  // namespace zytest
