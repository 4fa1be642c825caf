/*
 * Runs the script bridge against packed bundles and records what scripts send to the flow
 * dispatcher. SetUp fills the service slots, StartLoader lays the bundles into the persistent
 * folder and starts the loader, and OpenState goes on to open the Lua state that Run and Global
 * work on. The recorder, the bridge and the loader live in static state, so TearDown has to undo
 * each of them before the next test.
 */
#include "tests/support/NetTestSupport.h"

#include <lua.hpp>

#include <cstdlib>
#include <filesystem>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/LOG.h"
#include "client/net/Lualoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/LoaderTestSupport.h"

namespace zytest {

namespace fs = std::filesystem;

namespace {
struct LoaderHost : engine::Behaviour {};
}  // namespace

// Script files are gathered under dir/content/scripts first, samples before extras, so an extra
// with the name of a sample overwrites it in the staged copy.
std::string PackScripts(const std::string& dir, const ScriptFiles& extra, bool withSampleScripts) {
    const fs::path scripts = fs::path(dir) / "content" / "scripts";
    std::error_code ec;
    fs::create_directories(scripts, ec);
    if (withSampleScripts)
        fs::copy(SourceDir() + "/content/scripts", scripts, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                 ec);
    for (const auto& [name, text] : extra) {
        // A name may hold folders, as in ui/a.lua, so its parent is made before the file is
        // written.
        fs::create_directories((scripts / name).parent_path(), ec);
        engine::Files::WriteAllText((scripts / name).string(), text);
    }
    const std::string out = dir + "/packed";
    // The quotes keep paths with spaces whole, and both output streams go to zy-pack.log, which
    // StartLoader names when packing fails.
    const std::string cmd = "'" + BuildDir() + "/tools/zy-pack/zy-pack' --content '" + dir + "/content' --out '" + out +
                            "' > '" + dir + "/zy-pack.log' 2>&1";
    if (std::system(cmd.c_str()) != 0) return "";
    return out + "/device";
}

void NetTest::SetUp() {
    EngineTest::SetUp();
    LOG::LOG_LEVEL = eLuaLog;  // native and script lines show in the captured log
    qmsdk::StandIn::Install();  // the SDK the bridge asks for the device id
    // The slot holds a pointer to this fixture, so it must be cleared before the fixture goes
    // away.
    NetworkStatusService::UpdateNetFlow.Fill([this](int32_t flow, lua_State* L) {
        RecordedFlow r;
        r.flow = flow;
        // Position 2 is the first value after the flow number; a call without it records 0.
        r.op = lua_gettop(L) >= 2 ? static_cast<int32_t>(lua_tointeger(L, 2)) : 0;
        for (int i = 2; i <= lua_gettop(L); ++i) {
            // lua_tostring turns a number into a string in place. Converting a copy leaves the
            // original types for m_OnFlow: a 7 is recorded as "7" but stays a number on the stack.
            lua_pushvalue(L, i);
            const char* s = lua_tostring(L, -1);
            // Booleans and tables have no text form here either, so they are recorded as "nil"
            // too.
            r.values.push_back(s ? s : "nil");
            lua_pop(L, 1);
        }
        // The entry is stored only after this hook, so code inside it does not find the current
        // flow in m_Flows yet.
        if (m_OnFlow) m_OnFlow(flow, L);
        lua_settop(L, 0);
        r.heightAtEnd = lua_gettop(L);
        m_Flows.push_back(r);
    });
    NetworkStatusService::SetNetStatus.Fill([this](int32_t s) { m_States.push_back(s); });
}

void NetTest::TearDown() {
    // The state is closed before the slots are emptied and the loader ends, so no script outlives
    // what it calls into.
    NativeBridge::LuaClose();
    NativeBridge::OnRedirectLoginServer = nullptr;
    NativeBridge::OnNetworkInitComplete = nullptr;
    NetworkStatusService::UpdateNetFlow.Clear();
    NetworkStatusService::SetNetStatus.Clear();
    NetworkStatusService::CreateCharacter.Clear();
    HintUIService::ShowWithErrorLog.Clear();
    ItemmallService::SetPlatformID.Clear();
    zytest::EndLoader();
    Lualoader::ms_luaFiles.Clear();
    ReceiveData::ms_MigrationEnd = false;
    ReceiveData::ms_NeedCreateNewCharacter = false;
    LOG::LOG_LEVEL = 0;
    EngineTest::TearDown();
}

bool NetTest::StartLoader(const ScriptFiles& extra, bool withSampleScripts) {
    // The build's packed sample content; test scripts replace its script bundles.
    std::error_code ec;
    CopyPackedDevice(ec);
    if (ec) {
        ADD_FAILURE() << ec.message();
        return false;
    }
    if (!extra.empty() || !withSampleScripts) {
        const std::string device = PackScripts(m_Dir / "pack", extra, withSampleScripts);
        if (device.empty()) {
            ADD_FAILURE() << "zy-pack failed, see " << m_Dir.path() << "/pack/zy-pack.log";
            return false;
        }
        // Only files of the same name are replaced; the rest of the packed sample content stays in
        // place.
        fs::copy(device + "/Data/lua", engine::Application::persistentDataPath() + "/Data/lua",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) {
            ADD_FAILURE() << ec.message();
            return false;
        }
    }
    m_LoaderHost = engine::GameObject::Create("Loader")->AddComponent<LoaderHost>();
    zytest::StartLoader(m_LoaderHost);
    return true;
}

bool NetTest::OpenState(const ScriptFiles& extra) {
    if (!StartLoader(extra)) return false;
    NativeBridge::Initial(nullptr);
    // A null state after Initial is how a failed start shows.
    return NativeBridge::luaState != nullptr;
}

bool NetTest::Run(const std::string& chunk) {
    lua_State* L = NativeBridge::luaState;
    if (!L) return false;
    const bool ok = luaL_dostring(L, chunk.c_str()) == 0;
    // The error text lies on top of the stack and must be read before the stack is emptied.
    if (!ok) ADD_FAILURE() << lua_tostring(L, -1);
    lua_settop(L, 0);
    return ok;
}

std::string NetTest::Global(const char* name) {
    lua_State* L = NativeBridge::luaState;
    if (!L) return "";
    lua_getglobal(L, name);
    const char* s = lua_tostring(L, -1);
    // lua_tostring gives null for a boolean, hence the separate branch; nil, tables and functions
    // end as "". The text is copied because Lua owns the pointer.
    std::string out = s ? s : (lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : "");
    lua_settop(L, 0);
    return out;
}

}  // namespace zytest
