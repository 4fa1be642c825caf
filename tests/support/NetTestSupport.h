#pragma once
// A fixture for the network entry and the script bridge: the resource loader over
// real packed bundles (the build's sample content, or the sample scripts plus test
// scripts packed by zy-pack for the test), a real Lua state opened through the
// bridge's own start-up, a recorder in the flow dispatcher's slot, and every static
// put back afterwards.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/net/NetServices.h"
#include "tests/support/TestSupport.h"

namespace engine {
class Behaviour;
}

namespace zytest {

// File name under content/scripts -> text.
using ScriptFiles = std::vector<std::pair<std::string, std::string>>;

// Packs the sample scripts (when asked) and `extra` with zy-pack into `dir`; returns the
// device folder it made ("" on failure).
std::string PackScripts(const std::string& dir, const ScriptFiles& extra, bool withSampleScripts = true);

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
    // Copies packed bundles into the persistent folder and starts the resource loader:
    // the build's packed sample content, or a pack of its own when there are test scripts.
    bool StartLoader(const ScriptFiles& extra = {}, bool withSampleScripts = true);
    // The loader, then the state opened the way the network entry does.
    bool OpenState(const ScriptFiles& extra = {});
    // Runs a chunk on the bridge's state; the stack is emptied afterwards.
    bool Run(const std::string& chunk);
    // A global of the state as text ("" when missing).
    std::string Global(const char* name);

    std::vector<RecordedFlow> m_Flows;
    std::vector<int32_t> m_States;
    // Called by the recorder for each flow after it read the stack, before it empties it.
    std::function<void(int32_t flow, lua_State* L)> m_OnFlow;
    engine::Behaviour* m_LoaderHost = nullptr;
};

}  // namespace zytest
