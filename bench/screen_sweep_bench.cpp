// The message sweep's companion for the screens: every screen and window that lists
// server records, opened after its flows' messages of N records, as a player opens it
// (the opener of `zy1 --device open=`, client/host/SampleOpen.h), on the sample world's
// packed templates and tables, with the stores on them, every system open and the real
// home screen under it. The messages are learnt and built as the sweep builds them
// (bench/SweepMessages.h) and sent untimed, in the case's order, after a fresh start.
//
// Timed: the open, from the opener's call to the first frame the screen (or window) is
// on top with nothing loading, a tab switch the case makes included; then the frames
// after it, each one flinging every list on the screen (1,200 points a second, as a
// quick swipe) and drawing the frame as a window shows it. The reference, in the same
// run: the raw Lua read of the same records (every value of each message, as the
// sweep's raw read, just before its handler reads it). At the end a table, slowest open
// first: each size's median open, the median and the slowest frame at each size, the
// growth of the open from the first size to the last, the raw read at the last size, its
// growth, and the open's growth over the raw read's.
//
//   ZY_SCREEN_RECORDS=10000,100000 (the default) records in each message
//   ZY_SCREEN_REPEATS=3            opens timed per case and size
//   ZY_SCREEN_FRAMES=30            frames timed after each open
//   ZY_SCREEN_CAP_MS=4000          a case slower than this at one size is not sent a larger
//   ZY_SCREEN_SHOW=1               what each message was learnt to read, and the errors
//   ZY_SCREEN_SHOTS=DIR            each case's last frame at each size, DIR/<case>-<size>.png
// --benchmark_filter picks cases by name ("ui_notebook:1/100000").
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/SweepMessages.h"
#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/BootTypes.h"
#include "client/boot/GlobalGameState.h"
#include "client/host/SampleOpen.h"
#include "client/net/FlowHandlers.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/UpdateNetwork.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/MailQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/social/NotebookUI.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/template/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using EUI = UIName::EUI;
using Clock = std::chrono::steady_clock;

std::vector<int> EnvList(const char* name, std::vector<int> fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    std::vector<int> out;
    std::stringstream in(v);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(std::atoi(part.c_str()));
    return out.empty() ? fallback : out;
}
int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}
const std::vector<int>& Sizes() {
    static const std::vector<int> sizes = EnvList("ZY_SCREEN_RECORDS", {10000, 100000});
    return sizes;
}
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
std::string Key(int32_t flow, int32_t op) { return std::to_string(flow) + "." + std::to_string(op); }

// One message a case sends: a flow and one of its operations.
struct Message {
    int32_t flow, op;
};

// A list screen: the opener's form, the messages that bring its records (sent in this
// order, each finding what the ones before left), and what the case does once the
// screen is up (a tab), timed with the open.
struct ScreenCase {
    std::string name, form;
    std::vector<Message> messages;
    std::function<void()> then;
    std::map<int, std::vector<double>> openMs, frameMs, slowestFrameMs, rawMs;
    std::map<int, uint64_t> errors;
    std::set<int> capped, refused;
    std::string firstErrors;
    bool learnt = false;
};

struct Host : engine::Behaviour {};

// The fields of the screens' records that name a row of a table the screen draws from
// (a friend's main card and avatar, a mail's template and picture) get rows the tables
// hold, as a server sends them: the sweep gives them numbers counting up, and its
// handlers do not look them up, but a screen's cells do. Screens.rows["List.Field"]
// (or ["Field"] in any list) holds the values, taken in turn.
const char* kScreenRows = R"lua(
Screens = { rows = {} }
local value = Sweep.Value
function Sweep.Value(name, serial, list)
    local rows = Screens.rows[(list or "") .. "." .. name] or Screens.rows[name]
    if rows and #rows > 0 then return rows[(serial - 1) % #rows + 1] end
    return value(name, serial, list)
end
)lua";

template <class Table>
void PushIDs(lua_State* L, const Table* table) {
    lua_newtable(L);
    if (!table) return;
    int k = 0;
    for (const auto& row : table->GetData()) {
        lua_pushinteger(L, row.ID());
        lua_rawseti(L, -2, ++k);
    }
}

// The sample world as the sweep has it, with a screen size to draw at.
struct World {
    zytest::TempDir dir;
    std::unique_ptr<zytest::TestRuntime> rt;
    lua_State* L = nullptr;
    UIManager* manager = nullptr;
    int32_t now = 0;
    uint64_t errors = 0;
    std::vector<std::string> errorKinds;
    std::set<std::string> learntKeys;
    engine::Connection m_Errors;

    World() {
        engine::Debug::SetConsoleOutput(false);
        engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
        rt = std::make_unique<zytest::TestRuntime>(dir.path());
        engine::Screen::SetResolution(720, 1280);
        zytest::CopyPackedDevice();
        RegisterClientTypes();
        NoviceTeachingUIService::Exists.Fill([] { return true; });
        NoviceTeachingUIService::IsPlaying.Fill([] { return false; });
        engine::GameObject* boot = engine::GameObject::Create("Boot");
        engine::DontDestroyOnLoad(boot);
        auto* host = boot->AddComponent<Host>();
        boot->AddComponent<AssetBundleManager>();
        boot->AddComponent<GlobalGameState>();
        ResourceLoader::Init(host);
        ResourceLoader::LoadTable();
        engine::GameObject* queryDB = engine::GameObject::Create("QueryDB");
        engine::DontDestroyOnLoad(queryDB);
        if (!queryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()))
            engine::Debug::LogError("screens: the sample tables did not load");
        manager = IResources::Load<engine::Template>("Prefab/UIManager")
                      ->Instantiate(nullptr, "UIManager")
                      ->GetComponent<UIManager>();
        queryDB->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        queryDB->SetActive(false);
        UpdateNetwork::RegisterHandlers();
        now = static_cast<int32_t>(engine::LocalTime::ToUnix(engine::DateTime{2026, 12, 19, 10, 0, 0}));
        OpenSystems();
        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
        if (luaL_dostring(L, zybench::kSweepLibrary) != 0) engine::Debug::LogError(lua_tostring(L, -1));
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
        if (luaL_dostring(L, kScreenRows) != 0) engine::Debug::LogError(lua_tostring(L, -1));
        lua_getglobal(L, "Screens");
        lua_getfield(L, -1, "rows");
        for (const char* field : {"CardID", "Icon"}) {
            PushIDs(L, QueryDB::Card());
            lua_setfield(L, -2, field);
        }
        PushIDs(L, QueryDB::AvatarFrame());
        lua_setfield(L, -2, "AvatarFrame");
        PushIDs(L, QueryDB::MainMap());
        lua_setfield(L, -2, "StageProgress");
        PushIDs(L, QueryDB::Mail());
        lua_setfield(L, -2, "MailInfo.ID");
        lua_newtable(L);
        lua_pushstring(L, "mail_show");
        lua_rawseti(L, -2, 1);
        lua_pushstring(L, "mail_system");
        lua_rawseti(L, -2, 2);
        lua_setfield(L, -2, "MailInfo.Icon");
        lua_settop(L, 0);
        UIManager::LoadUI<MainMenu>(EUI::ui_menu, true);
        rt->Until([] { return UIManager::IsTopUI(EUI::ui_menu); }, 30);
        rt->Frames(30);
        m_Errors = engine::Debug::AddListener([this](const std::string& msg, const std::string&, engine::LogType type) {
            if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
            ++errors;
            if (errorKinds.size() < 3) errorKinds.push_back(msg.substr(0, 160));
        });
    }
    ~World() {
        NoviceTeachingUIService::Exists.Clear();
        NoviceTeachingUIService::IsPlaying.Clear();
        NativeBridge::luaState = nullptr;
        lua_close(L);
        zytest::EndLoader();
    }

    void OpenSystems() {
        for (auto& s : DB::Char()->GetSystemLockData().LockList()) {
            s.m_isLock = false;
            s.m_isExecute = true;
        }
        DB::System()->SetSyncServerTime(now);
    }

    // Fresh stores, no window, notice or screen but the home screen, the garbage collected.
    void Fresh() {
        for (int frame = 0; frame < 240; ++frame) {
            bool busy = manager->IsLoading;
            for (auto& w : std::vector<engine::Ref<WindowUI>>(manager->m_WindowUI))
                if (w && w->gameObject()->name() != "window_screenhint") {
                    UIManager::OnDestroyWindowUI(w->gameObject());
                    busy = true;
                }
            if (!manager->IsLoading && !UIManager::IsTopUI(EUI::ui_menu)) {
                MainMenu::HomeBtnClick();
                busy = true;
            }
            if (!busy) break;
            rt->Frames(1);
        }
        for (int32_t k = static_cast<int32_t>(EMessageType::eMT_Begin); k < static_cast<int32_t>(EMessageType::eMT_Max);
             ++k)
            MessageCenter::ClearMessage(static_cast<EMessageType>(k));
        ReceiveData::ms_ReconnectLogin = false;
        DB::instance()->ReSet();
        OpenSystems();
        lua_settop(L, 0);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }

    int64_t Call(const char* fn, std::initializer_list<int64_t> args = {}) {
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, fn);
        for (int64_t a : args) lua_pushinteger(L, static_cast<lua_Integer>(a));
        if (lua_pcall(L, static_cast<int>(args.size()), 1, 0) != 0) {
            engine::Debug::LogError(std::string("screens: ") + lua_tostring(L, -1));
            lua_settop(L, 0);
            return 0;
        }
        const int64_t r = lua_isboolean(L, -1) ? lua_toboolean(L, -1) : lua_tointeger(L, -1);
        lua_settop(L, 0);
        return r;
    }
    void Use(const Message& m) {
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, "Use");
        lua_pushstring(L, Key(m.flow, m.op).c_str());
        lua_pcall(L, 1, 0, 0);
        lua_settop(L, 0);
    }
    void Dispatch(const Message& m) {
        lua_settop(L, 0);
        lua_pushinteger(L, m.flow);
        lua_pushinteger(L, m.op);
        ReceiveData::UpdateData(m.flow, L);
        lua_settop(L, 0);
    }
    // Sends the message built at `n` records, and the frame after it; gives how long the
    // raw read of its records took, read just before the handler reads them (untimed).
    double Send(const Message& m, int n);
    std::string Describe() {
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, "Describe");
        std::string out;
        if (lua_pcall(L, 0, 1, 0) == 0 && lua_isstring(L, -1)) out = lua_tostring(L, -1);
        lua_settop(L, 0);
        return out;
    }

    // Learns what each message reads, in the state the messages before it leave, as the
    // sweep learns a flow's operations; a message learnt for another case is kept.
    void Learn(ScreenCase& c) {
        for (size_t k = 0; k < c.messages.size(); ++k) {
            const Message& m = c.messages[k];
            if (!learntKeys.insert(Key(m.flow, m.op)).second) continue;
            for (int round = 0; round < 8; ++round) {
                Fresh();
                for (size_t j = 0; j < k; ++j) Send(c.messages[j], 3);
                Use(m);
                Call("BeginRound");
                Dispatch(m);
                const bool learnt = Call("EndRound") != 0;
                Call("Clear");
                if (!learnt) break;
            }
            if (std::getenv("ZY_SCREEN_SHOW")) {
                Use(m);
                std::fprintf(stderr, "%s: flow %d op %d reads: %s\n", c.form.c_str(), m.flow, m.op, Describe().c_str());
            }
        }
        Fresh();
        c.learnt = true;
    }
};

World& TheWorld() {
    static World w;
    return w;
}

// Every value of the table at the top read with the raw API, as the sweep's raw read
// reads a message: numbers and flags as numbers, texts copied.
struct BareRead {
    std::vector<double> numbers;
    std::vector<std::string> texts;
    void Read(lua_State* L) {
        const int t = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, t) != 0) {
            switch (lua_type(L, -1)) {
                case LUA_TTABLE: Read(L); break;
                case LUA_TSTRING: {
                    size_t len = 0;
                    const char* s = lua_tolstring(L, -1, &len);
                    texts.emplace_back(s, len);
                    break;
                }
                case LUA_TBOOLEAN: numbers.push_back(lua_toboolean(L, -1)); break;
                default: numbers.push_back(lua_tonumber(L, -1)); break;
            }
            lua_pop(L, 1);
        }
    }
};

double World::Send(const Message& m, int n) {
    Use(m);
    Call("Build", {n});
    Call("Put");
    lua_getglobal(L, "Sweep");
    lua_getfield(L, -1, "message");
    BareRead bare;
    const auto t0 = Clock::now();
    if (lua_istable(L, -1)) bare.Read(L);
    const double ms = Ms(Clock::now() - t0);
    benchmark::DoNotOptimize(bare.numbers.data());
    lua_settop(L, 0);
    Dispatch(m);
    Call("Clear");
    rt->Frames(1);
    return ms;
}

// The screen or window the form opens: the name before the colon.
std::string Target(const std::string& form) { return SampleOpen::Parse(form).name; }

bool IsUp(World& w, const std::string& target) {
    if (w.manager->IsLoading) return false;
    if (target.rfind("window_", 0) == 0) return UIManager::IsExistWindowUI(target);
    return UIManager::IsTopUI(target);
}

engine::GameObject* TargetObject(const std::string& target) {
    if (target.rfind("window_", 0) == 0) {
        WindowUI* win = UIManager::GetWindowUI(target);
        return win ? win->gameObject() : nullptr;
    }
    ZyUI::UI* ui = UIManager::GetUI(target);
    return ui ? ui->gameObject() : nullptr;
}

// The template loaded once before anything is timed: every size opens it from memory.
void WarmTemplate(World& w, const std::string& target) {
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (!loader) return;
    bool arrived = false;
    loader->RequestUI(target, [&arrived](std::shared_ptr<engine::Template>) { arrived = true; });
    w.rt->Until([&arrived] { return arrived; }, 30);
}

std::vector<std::unique_ptr<ScreenCase>>& Cases() {
    static std::vector<std::unique_ptr<ScreenCase>> cases;
    return cases;
}

void RunScreen(benchmark::State& state, ScreenCase* c, int n) {
    World& w = TheWorld();
    if (!c->learnt) {
        w.Learn(*c);
        WarmTemplate(w, Target(c->form));
    }
    const double cap = EnvInt("ZY_SCREEN_CAP_MS", 4000);
    for (const auto& [size, times] : c->openMs)
        if (size < n && Median(times) > cap) c->capped.insert(n);
    if (c->capped.count(n)) {
        for (auto _ : state) state.SetIterationTime(0);
        return;
    }
    const int frames = EnvInt("ZY_SCREEN_FRAMES", 30);
    const std::string target = Target(c->form);
    for (auto _ : state) {
        w.Fresh();
        double raw = 0;
        for (const Message& m : c->messages) raw += w.Send(m, n);
        c->rawMs[n].push_back(raw);
        lua_gc(w.L, LUA_GCCOLLECT, 0);
        w.errorKinds.clear();
        const uint64_t was = w.errors;
        const auto t0 = Clock::now();
        // Up to the first frame drawn with the screen on top: its load and open take a
        // few frames, its cells' pictures may come later.
        bool up = SampleOpen::Open(c->form);
        for (int f = 0; up && f < 600; ++f) {
            w.rt->Frames(1);
            engine::FrameRenderer::DrawFrame();
            if (IsUp(w, target)) break;
            if (f == 599) up = false;
        }
        if (up && c->then) {
            c->then();
            w.rt->Frames(1);
            engine::FrameRenderer::DrawFrame();
        }
        const auto t1 = Clock::now();
        if (!up) {
            c->refused.insert(n);
            state.SetIterationTime(0);
            continue;
        }
        c->openMs[n].push_back(Ms(t1 - t0));
        state.SetIterationTime(Ms(t1 - t0) / 1000);
        std::vector<engine::ScrollRect*> lists;
        if (engine::GameObject* go = TargetObject(target)) go->GetComponentsInChildren<engine::ScrollRect>(lists);
        std::vector<engine::Ref<engine::ScrollRect>> refs(lists.begin(), lists.end());
        std::vector<double> times;
        for (int f = 0; f < frames; ++f) {
            const auto f0 = Clock::now();
            for (auto& r : refs)
                if (engine::ScrollRect* s = r.get())
                    s->SetVelocity({s->horizontal() ? -1200.0f : 0.0f, s->vertical() ? 1200.0f : 0.0f});
            w.rt->Frames(1);
            engine::FrameRenderer::DrawFrame();
            times.push_back(Ms(Clock::now() - f0));
        }
        if (const char* dir = std::getenv("ZY_SCREEN_SHOTS"); dir && *dir && c->frameMs[n].empty()) {
            std::string file = c->name + "-" + std::to_string(n) + ".png";
            std::replace(file.begin(), file.end(), '/', '_');
            std::replace(file.begin(), file.end(), ':', '_');
            engine::ScreenCapture::CaptureScreenshot(std::string(dir) + "/" + file);
        }
        c->frameMs[n].push_back(Median(times));
        c->slowestFrameMs[n].push_back(times.empty() ? 0 : *std::max_element(times.begin(), times.end()));
        c->errors[n] += w.errors - was;
        if (c->firstErrors.empty())
            for (auto& e : w.errorKinds) c->firstErrors += (c->firstErrors.empty() ? "" : " | ") + e;
    }
    w.Fresh();
}

// The notebook's friend sub-tab `k` (1 keys, 2 search and recommendations, 3 waiting).
std::function<void()> FriendTab(int k) {
    return [k] {
        if (auto* ui = UIManager::GetUI<NotebookUI>(EUI::ui_notebook))
            if (engine::Toggle* t = ui->m_FriendTabs[k].get()) t->SetIsOn(true);
    };
}

// Every list screen with the messages that bring what it lists.
void Register() {
    using M = std::vector<Message>;
    const M cards = {{9, 1}}, items = {{21, 0}}, experts = {{23, 1}, {23, 2}};
    const M friends = {{25, 0}, {25, 1}, {25, 3}, {25, 4}, {25, 5}, {25, 6}};
    const M phone = {{26, 0}, {26, 1}, {26, 2}, {26, 3}, {26, 8}};
    const M arena = {{28, 2}, {28, 3}, {28, 5}, {28, 6}};
    const M achievements = {{30, 0}}, memories = {{43, 1}}, frames = {{60, 1}};
    const M missions = {{31, 0}, {31, 1}, {31, 2}, {31, 3}, {31, 4}}, signs = {{34, 0}, {34, 1}};
    const M mall = {{32, 1}, {32, 4}, {32, 7}, {32, 11}, {32, 12}}, mail = {{33, 0}};
    const M pets = {{38, 1}, {38, 2}, {38, 3}, {38, 5}, {38, 7}, {38, 9}, {38, 12}};
    const M photos = {{41, 1}}, training = {{48, 1}, {48, 2}, {48, 4}, {48, 5}, {48, 6}};
    const M gifts = {{62, 1}}, boards = {{64, 0}, {64, 2}}, events = {{66, 1}, {66, 3}};
    auto join = [](std::initializer_list<M> parts) {
        M out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Entry {
        std::string form;
        M messages;
        std::function<void()> then;
    };
    const M social = join({friends, mail, phone});
    const std::vector<Entry> entries = {
        // The notebook after the friend, mail and phone flows, on each tab and friend page.
        {"ui_notebook:0", social, nullptr},
        {"ui_notebook:1", social, nullptr},
        {"ui_notebook:1/keys", social, FriendTab(1)},
        {"ui_notebook:1/recommend", social, FriendTab(2)},
        {"ui_notebook:1/wait", social, FriendTab(3)},
        {"ui_notebook:2", join({cards, friends, training}), nullptr},
        {"ui_fans", join({cards, experts, friends}), nullptr},
        {"ui_fans:1", join({cards, experts, friends}), nullptr},
        {"window_fans", join({cards, experts}), nullptr},
        {"ui_gift", join({items, gifts}), nullptr},
        {"ui_card:0", cards, nullptr},
        {"ui_card:1", cards, nullptr},
        {"ui_card:2", join({cards, items}), nullptr},
        {"ui_card:3", cards, nullptr},
        {"ui_card:4", cards, nullptr},
        {"ui_card_event", join({cards, phone}), nullptr},
        {"window_card_discuss", boards, nullptr},
        {"ui_company", join({cards, experts, frames}), nullptr},
        {"ui_company:1", join({cards, frames}), nullptr},
        {"ui_achievement:1", join({cards, achievements, memories}), nullptr},
        {"ui_achievement:10", join({cards, achievements, memories}), nullptr},
        {"ui_achievement:11", join({cards, achievements, memories}), nullptr},
        {"ui_achievement:20", join({cards, achievements, memories}), nullptr},
        {"ui_achievement:21", join({cards, achievements, memories}), nullptr},
        {"ui_phone:0", phone, nullptr},
        {"ui_phone:1", phone, nullptr},
        {"ui_phone:2", phone, nullptr},
        {"ui_phone:3", phone, nullptr},
        {"ui_phone:4", phone, nullptr},
        {"ui_phone:5", phone, nullptr},
        {"ui_phone:10", phone, nullptr},
        {"ui_phone:11", phone, nullptr},
        {"ui_itemmall:0", join({items, mall}), nullptr},
        {"ui_itemmall:1", join({items, mall}), nullptr},
        {"ui_itemmall:2", join({items, mall}), nullptr},
        {"ui_itemmall:3", join({items, mall}), nullptr},
        {"ui_wish_shop", join({cards, items, mall}), nullptr},
        {"ui_star", join({cards, arena}), nullptr},
        {"ui_star_rank", join({cards, arena}), nullptr},
        {"ui_star_rank:1", join({cards, arena}), nullptr},
        {"ui_star_history", join({cards, arena}), nullptr},
        {"ui_star_team", join({cards, arena}), nullptr},
        {"window_starrank", join({cards, arena, friends}), nullptr},
        {"ui_show_team", cards, nullptr},
        {"window_cat", pets, nullptr},
        {"window_cat_record", pets, nullptr},
        {"ui_cat_change", pets, nullptr},
        {"ui_calendar:0", join({cards, items, signs, missions, events}), nullptr},
        {"ui_calendar:1", join({cards, items, signs, missions, events}), nullptr},
        {"ui_calendar:2", join({cards, items, signs, missions, events}), nullptr},
        {"ui_calendar:3", join({cards, items, signs, missions, events}), nullptr},
        {"ui_ar", photos, nullptr},
        {"ui_mainstage:1001", join({cards, friends}), nullptr},
    };
    const int repeats = EnvInt("ZY_SCREEN_REPEATS", 3);
    for (const Entry& e : entries) {
        auto c = std::make_unique<ScreenCase>();
        // A case name past the form ("/keys") says what the case does once the screen is up.
        c->name = e.form;
        c->form = e.form.substr(0, e.form.find('/'));
        c->messages = e.messages;
        c->then = e.then;
        for (int n : Sizes()) {
            const std::string name = e.form + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(name.c_str(), [p = c.get(), n](benchmark::State& s) { RunScreen(s, p, n); })
                ->UseManualTime()
                ->Iterations(repeats)
                ->Unit(benchmark::kMillisecond);
        }
        Cases().push_back(std::move(c));
    }
}

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// The table, slowest open first at the last size.
void Summary() {
    const std::vector<int>& sizes = Sizes();
    const int first = sizes.front(), last = sizes.back();
    std::vector<size_t> order(Cases().size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto key = [&](size_t i) {
        const ScreenCase& c = *Cases()[i];
        if (c.capped.count(last)) return 1e300;
        auto it = c.openMs.find(last);
        return it == c.openMs.end() ? 0.0 : Median(it->second);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) > key(b); });
    std::printf("\n%-28s", "screen");
    for (int n : sizes) std::printf(" %12s", ("open " + std::to_string(n)).c_str());
    for (int n : sizes) std::printf(" %14s", ("frame " + std::to_string(n)).c_str());
    std::printf(" %7s %9s %9s %9s %7s\n", "ratio", "raw ms", "raw ratio", "x raw gr", "errors");
    for (size_t i : order) {
        const ScreenCase& c = *Cases()[i];
        if (c.openMs.empty() && c.capped.empty() && c.refused.empty()) continue;
        std::printf("%-28s", c.name.c_str());
        auto cell = [&](const std::map<int, std::vector<double>>& m, int n) -> std::string {
            if (c.capped.count(n)) return "capped";
            auto it = m.find(n);
            if (it == m.end() || it->second.empty()) return c.refused.count(n) ? "no open" : "-";
            return Fixed(Median(it->second), 1);
        };
        for (int n : sizes) std::printf(" %12s", cell(c.openMs, n).c_str());
        for (int n : sizes) {
            const std::string med = cell(c.frameMs, n);
            auto slow = c.slowestFrameMs.find(n);
            std::printf(" %14s", slow == c.slowestFrameMs.end() || slow->second.empty()
                                      ? med.c_str()
                                      : (med + "/" + Fixed(Median(slow->second), 0)).c_str());
        }
        auto a = c.openMs.find(first), b = c.openMs.find(last);
        const bool both = sizes.size() > 1 && a != c.openMs.end() && b != c.openMs.end() && !a->second.empty() &&
                          !b->second.empty();
        std::printf(" %7s", both ? Fixed(Median(b->second) / std::max(Median(a->second), 1e-6), 1).c_str() : "-");
        auto rawLast = c.rawMs.find(last), rawFirst = c.rawMs.find(first);
        const double rl = rawLast == c.rawMs.end() ? 0 : Median(rawLast->second);
        const double rf = rawFirst == c.rawMs.end() ? 0 : Median(rawFirst->second);
        const bool rawBoth = sizes.size() > 1 && rf > 0.05 && rl > 0.05;
        std::printf(" %9s %9s", Fixed(rl, 1).c_str(), rawBoth ? Fixed(rl / rf, 1).c_str() : "-");
        // The open's growth against the raw read's: what the screen adds to what any reader pays.
        std::printf(" %9s", both && rawBoth
                                ? Fixed(Median(b->second) / std::max(Median(a->second), 1e-6) / (rl / rf), 2).c_str()
                                : "-");
        auto e = c.errors.find(last);
        std::printf(" %7llu\n", static_cast<unsigned long long>(e == c.errors.end() ? 0 : e->second));
        if (std::getenv("ZY_SCREEN_SHOW") && !c.firstErrors.empty()) std::printf("      errors: %s\n", c.firstErrors.c_str());
    }
    std::printf("(open and frame in ms, medians; a frame as median/slowest of %d frames)\n", EnvInt("ZY_SCREEN_FRAMES", 30));
}

}  // namespace

int main(int argc, char** argv) {
    TheWorld();
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    Summary();
    benchmark::Shutdown();
    return 0;
}
