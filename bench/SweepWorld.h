#pragma once
// What the message sweep (message_sweep_bench) and the screen sweep (screen_sweep_bench)
// share: their settings read from the environment, medians, and the sample world they
// send their messages into (the packed templates and tables, the stores on them with
// every system open, the real home screen on top, the script state with the sweep's
// library, bench/SweepMessages.h), with the calls into that library and the dispatch.
//
// ZY_SWEEP_PERF_CTL=CTL,ACK, the two fifos of `perf record -D -1 --control fifo:CTL,ACK`:
// the profile holds only the timed steps, not the building of the messages around them.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/SweepMessages.h"
#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/BootTypes.h"
#include "client/boot/GlobalGameState.h"
#include "client/net/LuaHelper.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/UpdateNetwork.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zybench {

using SweepClock = std::chrono::steady_clock;

inline std::vector<int> EnvList(const char* name, std::vector<int> fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    std::vector<int> out;
    std::stringstream in(v);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(std::atoi(part.c_str()));
    return out.empty() ? fallback : out;
}
inline int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}
inline double Ms(SweepClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
inline std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}
// The library's key of a flow's operation ("26.2").
inline std::string Key(int32_t flow, int32_t op) { return std::to_string(flow) + "." + std::to_string(op); }

// Turns a waiting `perf record` on and off around the timed steps (ZY_SWEEP_PERF_CTL).
class PerfControl {
public:
    static PerfControl& Get() {
        static PerfControl control;
        return control;
    }
    void Enable() { Send("enable\n"); }
    void Disable() { Send("disable\n"); }

private:
    PerfControl() {
        const char* v = std::getenv("ZY_SWEEP_PERF_CTL");
        if (!v || !*v) return;
        const std::string fifos = v;
        const size_t comma = fifos.find(',');
        m_Ctl = std::fopen(fifos.substr(0, comma).c_str(), "w");
        if (comma != std::string::npos) m_Ack = std::fopen(fifos.substr(comma + 1).c_str(), "r");
    }
    void Send(const char* command) {
        if (!m_Ctl) return;
        std::fputs(command, m_Ctl);
        std::fflush(m_Ctl);
        char ack[16];
        if (m_Ack) std::fgets(ack, sizeof ack, m_Ack);  // perf has acted on it
    }
    std::FILE* m_Ctl = nullptr;
    std::FILE* m_Ack = nullptr;
};

struct SweepHost : engine::Behaviour {};

// The sample world of both sweeps. A bench adds what it needs to the script state in its
// own constructor, then calls OpenHome and CountErrors.
struct SweepWorld {
    zytest::TempDir dir;
    std::unique_ptr<zytest::TestRuntime> rt;
    lua_State* L = nullptr;
    UIManager* manager = nullptr;
    engine::GameObject* queryDB = nullptr;
    int32_t now = 0;
    uint64_t errors = 0;
    std::vector<std::string> errorKinds;  // the first few since they were last cleared
    engine::Connection m_Errors;
    std::string tag;  // the bench's name in its error lines

    // `width` x `height`: the screen size to draw at (0: the runtime's own).
    explicit SweepWorld(std::string benchTag, int width = 0, int height = 0) : tag(std::move(benchTag)) {
        engine::Debug::SetConsoleOutput(false);
        engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
        rt = std::make_unique<zytest::TestRuntime>(dir.path());
        if (width > 0 && height > 0) engine::Screen::SetResolution(width, height);
        zytest::CopyPackedDevice();
        RegisterClientTypes();
        NoviceTeachingUIService::Exists.Fill([] { return true; });
        NoviceTeachingUIService::IsPlaying.Fill([] { return false; });
        engine::GameObject* boot = engine::GameObject::Create("Boot");
        engine::DontDestroyOnLoad(boot);
        auto* host = boot->AddComponent<SweepHost>();
        boot->AddComponent<AssetBundleManager>();
        boot->AddComponent<GlobalGameState>();
        ResourceLoader::Init(host);
        ResourceLoader::LoadTable();
        queryDB = engine::GameObject::Create("QueryDB");
        engine::DontDestroyOnLoad(queryDB);
        if (!queryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()))
            engine::Debug::LogError(tag + ": the sample tables did not load");
        manager = IResources::Load<engine::Template>("Prefab/UIManager")
                      ->Instantiate(nullptr, "UIManager")
                      ->GetComponent<UIManager>();
        queryDB->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        queryDB->SetActive(false);
        UpdateNetwork::RegisterHandlers();  // the session flows
        now = static_cast<int32_t>(engine::LocalTime::ToUnix(engine::DateTime{2026, 12, 19, 10, 0, 0}));
        OpenSystems();
        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
        if (luaL_dostring(L, kSweepLibrary) != 0) engine::Debug::LogError(lua_tostring(L, -1));
        lua_getglobal(L, "Sweep");
        lua_pushinteger(L, now);
        lua_setfield(L, -2, "now");
        lua_getfield(L, -1, "cardIDs");
        if (const CardQueryTable* cards = QueryDB::Card()) {
            int k = 0;
            for (const ZyCardQueryRow& row : cards->GetData()) {
                lua_pushinteger(L, row.ID());
                lua_rawseti(L, -2, ++k);
            }
        }
        lua_settop(L, 0);
    }
    SweepWorld(const SweepWorld&) = delete;
    SweepWorld& operator=(const SweepWorld&) = delete;
    ~SweepWorld() {
        NoviceTeachingUIService::Exists.Clear();
        NoviceTeachingUIService::IsPlaying.Clear();
        NativeBridge::luaState = nullptr;
        lua_close(L);
        zytest::EndLoader();
    }

    // The home screen up, its open animations done.
    void OpenHome() {
        UIManager::LoadUI<MainMenu>(UIName::EUI::ui_menu, true);
        rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }, 30);
        rt->Frames(30);  // open animations done, loads idle
    }
    // From here on every error line is counted.
    void CountErrors() {
        m_Errors = engine::Debug::AddListener([this](const std::string& msg, const std::string&, engine::LogType type) {
            if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
            ++errors;
            if (errorKinds.size() < 3) errorKinds.push_back(msg.substr(0, 160));
        });
    }

    void OpenSystems() {
        for (auto& s : DB::Char()->GetSystemLockData().LockList()) {
            s.m_isLock = false;
            s.m_isExecute = true;
        }
        DB::System()->SetSyncServerTime(now);
    }

    // No window (but the screen hint), no notice, the home screen on top, within `frames`;
    // `leaveStory`, when given, takes a story off first and says whether it did. False
    // when the home screen did not come back.
    bool Home(int frames, const std::function<bool()>& leaveStory = nullptr) {
        // The notices the messages queued (a phone call a record, a line, an outing) would
        // come up one after another over every screen.
        ClearNotices();
        for (int frame = 0; frame < frames; ++frame) {
            bool busy = manager->IsLoading || (leaveStory && leaveStory());
            for (auto& w : std::vector<engine::Ref<WindowUI>>(manager->m_WindowUI))
                if (w && w->gameObject()->name() != "window_screenhint") {
                    UIManager::OnDestroyWindowUI(w->gameObject());
                    busy = true;
                }
            if (!manager->IsLoading && !UIManager::IsTopUI(UIName::EUI::ui_menu)) {
                MainMenu::HomeBtnClick();
                busy = true;
            }
            if (!busy) return true;
            rt->Frames(1);
        }
        return false;
    }
    static void ClearNotices() {
        for (int32_t k = static_cast<int32_t>(EMessageType::eMT_Begin); k < static_cast<int32_t>(EMessageType::eMT_Max);
             ++k)
            MessageCenter::ClearMessage(static_cast<EMessageType>(k));
    }
    // The stores made anew, every system open again.
    void FreshStores() {
        ReceiveData::ms_ReconnectLogin = false;
        DB::instance()->ReSet();
        OpenSystems();
        lua_settop(L, 0);
    }

    // Calls Sweep.<fn>(args...) and gives its first result as an integer.
    int64_t Call(const char* fn, std::initializer_list<int64_t> args = {}) {
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, fn);
        for (int64_t a : args) lua_pushinteger(L, static_cast<lua_Integer>(a));
        if (lua_pcall(L, static_cast<int>(args.size()), 1, 0) != 0) {
            engine::Debug::LogError(tag + ": " + lua_tostring(L, -1));
            lua_settop(L, 0);
            return 0;
        }
        const int64_t r = lua_isboolean(L, -1) ? lua_toboolean(L, -1) : lua_tointeger(L, -1);
        lua_settop(L, 0);
        return r;
    }
    // Makes what was learnt of the flow's operation the library's current message.
    void Use(int32_t flow, int32_t op) {
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, "Use");
        lua_pushstring(L, Key(flow, op).c_str());
        lua_pcall(L, 1, 0, 0);
        lua_settop(L, 0);
    }
    // The message under its globals handed to the dispatcher, as the network layer does.
    void Dispatch(int32_t flow, int32_t op) {
        lua_settop(L, 0);
        lua_pushinteger(L, flow);
        lua_pushinteger(L, op);
        ReceiveData::UpdateData(flow, L);
        lua_settop(L, 0);
    }
    // One learning round of the current message: true when the handler read something new.
    bool LearnRound(int32_t flow, int32_t op) {
        Call("BeginRound");
        LuaHelper::s_TextReadWatch = &ReadAsText;
        Dispatch(flow, op);
        LuaHelper::s_TextReadWatch = nullptr;
        const bool learnt = Call("EndRound") != 0;
        Call("Clear");
        return learnt;
    }
    // A probe read as text: its field holds a text from now on.
    static void ReadAsText(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TTABLE || !lua_checkstack(L, 3)) return;
        if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, "ReadAsText");
        lua_pushvalue(L, index);
        if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
        lua_pop(L, 1);
    }
    // What was learnt of the current message, one line per field.
    std::string Describe() {
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, "Describe");
        std::string out;
        if (lua_pcall(L, 0, 1, 0) == 0 && lua_isstring(L, -1)) out = lua_tostring(L, -1);
        lua_settop(L, 0);
        return out;
    }
};

}  // namespace zybench
