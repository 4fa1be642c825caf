// The flow dispatcher with every registered flow handler: the input is a flow byte,
// an operation byte and a wire body, whose table's text keys become the globals the
// handlers read (the op table). Half the inputs run without a store root: then no
// root, and so no store, may come into being.
//
// The store root is made once per process and its stores are replaced by fresh ones
// after every input that had it, so every input starts from empty stores and what an
// input allocates is given back within it (no leak check's heap scan for it), the
// script state's garbage too. An input without a root finds the root's registration
// ended (the component stays); the next one with a root registers it again.
#include <lua.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/UpdateNetwork.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/tables/QueryDB.h"
#include "client/tables/QuerySheet.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "native/netcore/WireCodec.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

struct World {
    std::unique_ptr<zytest::TestRuntime> runtime;
    std::unique_ptr<zytest::SheetRegistry> tables;
    lua_State* L = nullptr;
    DB* root = nullptr;          // the one store root of the process
    std::string cacheFolder;     // the local cache's: emptied before the stores are made anew
};

World& TheWorld() {
    static World w = [] {
        World w;
        w.runtime = std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
        std::map<std::string, std::string> sheets;
        for (const auto& e : std::filesystem::directory_iterator(zytest::SourceDir() + "/content/tables")) {
            std::string text;
            if (!engine::Files::ReadAllText(e.path().string(), text)) continue;
            const std::string cls = QuerySheetReader::PeekClassName(text);
            if (!cls.empty()) sheets[cls] = std::move(text);
        }
        w.tables = std::make_unique<zytest::SheetRegistry>(sheets);
        RegisterFrameworkTypes();
        engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        w.L = luaL_newstate();
        luaL_openlibs(w.L);
        NativeBridge::luaState = w.L;
        DB::RegisterServices();
        UpdateNetwork::RegisterHandlers();
        engine::GameObject* go = w.tables->db()->gameObject();
        go->SetActive(true);
        w.root = go->AddComponent<DB>();
        w.root->ReInitInstance();
        go->SetActive(false);
        w.cacheFolder = LocalCache::FolderPath();
        return w;
    }();
    return w;
}

// The root registered, with empty stores (it is left so by the input before).
void WithRoot(World& w) {
    if (!DB::IsValid()) DB::Initialize(w.root);  // registers, and makes its stores
}

// No registered root: the component stays for the next input that has one.
void WithoutRoot(World& w) {
    if (DB::IsValid()) DB::Destroyed(w.root);
}

// Fresh, empty stores for the next input: no local cache read into them, whatever
// an input may have written.
void ResetStores(World& w) {
    std::error_code ec;
    std::filesystem::remove_all(w.cacheFolder, ec);
    w.root->ReSet();
}

}  // namespace

ZY_FUZZ_TARGET(flow_dispatch) {
    World& w = TheWorld();
    if (size < 2) return 0;
    const int32_t flow = 6 + data[0] % 66;  // 6 .. 71
    const int32_t op = data[1];
    const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
    if (!zynative::wire::Validate(body) || !zynative::wire::Push(w.L, body)) return 0;

    // The op table's text keys become globals; anything else is dropped.
    std::vector<std::string> globals;
    if (lua_istable(w.L, -1)) {
        lua_pushnil(w.L);
        while (lua_next(w.L, -2) != 0) {
            if (lua_type(w.L, -2) == LUA_TSTRING) {
                globals.emplace_back(lua_tostring(w.L, -2));
                lua_pushvalue(w.L, -1);
                lua_setglobal(w.L, globals.back().c_str());
            }
            lua_pop(w.L, 1);
        }
    }
    lua_settop(w.L, 0);

    const bool withRoot = (data[0] / 66) % 2 == 0;
    if (withRoot) WithRoot(w);
    else WithoutRoot(w);
    ZY_FUZZ_CHECK(DB::IsValid() == withRoot);

    ReceiveData::ms_ReconnectLogin = false;
    lua_pushinteger(w.L, flow);
    lua_pushinteger(w.L, op);
    ReceiveData::UpdateData(flow, w.L);
    lua_settop(w.L, 0);
    ZY_FUZZ_CHECK(DB::IsValid() == withRoot);
    w.runtime->Frames(1);
    ZY_FUZZ_CHECK(DB::IsValid() == withRoot);

    if (withRoot) ResetStores(w);
    for (const std::string& g : globals) {
        lua_pushnil(w.L);
        lua_setglobal(w.L, g.c_str());
    }
    // Whole: what the input left in the script state is given back within it.
    lua_gc(w.L, LUA_GCCOLLECT, 0);
    return 0;
}

// Every input runs a frame and a store root's worth of code, tens of thousands of
// features alike in all inputs: the entropic schedule's bookkeeping over them cut
// the rate eighteen-fold (and found less).
ZY_FUZZ_FLAGS(flow_dispatch, "-entropic=0");
