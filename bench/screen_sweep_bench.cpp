// The message sweep's companion for the screens: every screen and window that lists
// server records, opened after its flows' messages of N records, as a player opens it
// (the opener of `zy1 --device open=`, client/host/SampleOpen.h), on the sample world's
// packed templates and tables, with the stores on them, every system open and the real
// home screen under it. The messages are learnt and built as the sweep builds them
// (bench/SweepMessages.h) and sent untimed, in the case's order, after a fresh start,
// once for all the opens of a case at a size and pass (the next case, when it has the
// same messages, opens on the stores as they are); each open starts on the home screen,
// with the notices the messages queued dropped and a story an open played left (an event's
// guide story, played the first time it opens: the open after it is the one timed).
//
// Timed: the open, from the opener's call to the first frame the screen (or window) is
// on top with nothing loading, a tab switch the case makes included; then the frames
// after it, each one flinging every list on the screen (1,200 points a second, as a
// quick swipe) and drawing the frame as a window shows it. The reference, in the same
// run: the raw Lua read of the same records (every value of each message, as the
// sweep's raw read, just before its handler reads it). Every case runs twice: with the
// records' ids as the tables have them, then with ids no table has (the sweep's second
// pass). At the end a table, slowest open first, a row per pass: each size's median open,
// the median and the slowest frame at each size, the growth of the open from the first
// size to the last, the raw read at each size, its growth, the open's growth over the raw
// read's and the error lines the opens wrote.
//
//   ZY_SCREEN_RECORDS=10000,100000 (the default) records in each message
//   ZY_SCREEN_REPEATS=3            opens timed per case and size
//   ZY_SCREEN_FRAMES=30            frames timed after each open
//   ZY_SCREEN_CAP_MS=4000          a case slower than this at one size is not sent a larger
//   ZY_SCREEN_OPEN_FRAMES=600      frames a screen has to come up (one that does not fails the
//                                  run and is not tried at the larger sizes)
//   ZY_SCREEN_SHOW=1               what each message was learnt to read, and the errors
//   ZY_SCREEN_SHOTS=DIR            each case's last frame at each size, DIR/<case>[-missing]-<size>.png
// --benchmark_filter picks cases by name ("ui_notebook:1/100000", "ui_notebook:1/missing/100000").
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/SweepWorld.h"
#include "client/boot/SceneLoader.h"
#include "client/host/SampleOpen.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/MailQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/tour/TourScreens.h"
#include "client/store/social/TourConcertDB.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace zybench;
using EUI = UIName::EUI;
using Clock = SweepClock;

const std::vector<int>& Sizes() {
    static const std::vector<int> sizes = EnvList("ZY_SCREEN_RECORDS", {10000, 100000});
    return sizes;
}

// One message a case sends: a flow and one of its operations.
struct Message {
    int32_t flow, op;
};

// A list screen: the opener's form, the messages that bring its records (sent in this
// order, each finding what the ones before left), and what the case does once the
// screen is up (a tab), timed with the open.
// The two passes: the records' ids as the tables have them, then ids no table has.
enum Pass { kGood = 0, kMissing = 1, kPasses = 2 };

struct ScreenCase {
    std::string name, form;
    std::vector<Message> messages;
    std::function<void()> then;
    // The screen's own opener, for a screen the sample opener reaches only through an
    // event the sweep's records do not make (the tour's and new voice's team screens).
    std::function<void()> open;
    // What a pass measured, by size.
    struct Times {
        std::map<int, std::vector<double>> openMs, frameMs, slowestFrameMs, rawMs;
        std::map<int, uint64_t> errors;
        std::set<int> capped, refused;
        std::string firstErrors;
    } at[kPasses];
    bool learnt = false;
};

// The fields of the screens' records that name a row of a table the screen draws from
// (a friend's main card and avatar, a mail's template and picture) get rows the tables
// hold, as a server sends them: the sweep gives them numbers counting up, and its
// handlers do not look them up, but a screen's cells do. Screens.rows["List.Field"]
// (or ["Field"] in any list) holds the values, taken in turn; in the missing pass the
// fields that name a row by their name get ids no table has, as the sweep gives them.
const char* kScreenRows = R"lua(
Screens = { rows = {} }
local value = Sweep.Value
local function Named(name)
    local function ends(tail) return #name >= #tail and name:sub(-#tail) == tail end
    return ends("ID") or ends("Id") or ends("Icon") or ends("Frame")
end
function Sweep.Value(name, serial, list)
    -- The missing pass's ids name no row; its other fields are as the first pass's.
    if Sweep.missing and Named(name) then return value(name, serial, list) end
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
struct World : SweepWorld {
    std::set<std::string> learntKeys;

    World() : SweepWorld("screens", 720, 1280) {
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
        // The events running, one of each kind in turn, for every player: the welfare
        // screens open on the event of their kind, whose records are those naming it.
        const std::string events = "local r, now = Screens.rows, " + std::to_string(now) + R"lua(
            local kinds = {}
            for k = 1, 24 do kinds[k] = k end
            r["RecommendActivityInfo.RecommendType"] = kinds
            r["RecommendActivityInfo.BeginTime"] = { now - 86400 }
            r["RecommendActivityInfo.EndTime"] = { now + 30 * 86400 }
            r["RecommendActivityInfo.FuncEndTime"] = { now + 30 * 86400 }
            r["RecommendActivityInfo.LvLowBound"] = { 0 }
            r["RecommendActivityInfo.LvUpBound"] = { 999 }
            r["RecommendActivityInfo.FinishHide"] = { 0 }
            -- An event's content is its group of rows; every row of the records is in group 1,
            -- but the square-up and mission events': the tables' bingo board is group 5 (group 1
            -- names another template) and their mission event with a guide row is group 4.
            local groups = {}
            for k = 1, 24 do groups[k] = 1 end
            groups[1], groups[2] = 5, 4
            r["RecommendActivityInfo.SystemContent"] = groups
            for _, f in ipairs({ "FundInfo.Group", "FundInfo.FreeFundGroup", "BookmarkInfo.Group",
                                 "ExchangeActivityInfo.Group", "DailyDrawInfo.Group", "OnlineRewardInfo.Group",
                                 "LuckyTreeInfo.GroupID" }) do
                r[f] = { 1 }
            end
        )lua";
        if (luaL_dostring(L, events.c_str()) != 0) engine::Debug::LogError(lua_tostring(L, -1));
        lua_settop(L, 0);
        OpenHome();
        CountErrors();
    }

    // Fresh stores, no window, notice or screen but the home screen, the garbage collected.
    void Fresh() {
        Home();
        FreshStores();
        sent.clear();
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    // A story an open played (an event's guide story, the first time the event opens) goes
    // as leaving it takes it: its scene gives way and the game's screens show again. The
    // bench has no game scene to go back to: an empty scene stands for it.
    bool LeaveStory() {
        UIManager* m = UIManager::main.get();
        if (!m || !m->m_PreemptTopUI) return false;
        static const bool registered = (engine::SceneManager::RegisterScene("ScreenBenchHome", [] {}), true);
        (void)registered;
        engine::SceneManager::LoadScene("ScreenBenchHome");
        rt->Frames(2);
        // No scene loader component here to clear the flag the story's load raised.
        SceneLoader::m_IsSceneLoading = false;
        UIManager::SwitchGameUI(true);
        return true;
    }
    // No window, notice, story or screen but the home screen; the stores as they are.
    // False when the home screen did not come back.
    bool Home() {
        return SweepWorld::Home(240, [this] { return LeaveStory(); });
    }
    // What is on top, for a message that says why the home screen did not come back.
    std::string TopNames() const {
        std::string out;
        if (ZyUI::UI* top = UIManager::GetTopUI()) out = top->gameObject()->name();
        for (auto& win : manager->m_WindowUI)
            if (win) out += " + " + win->gameObject()->name();
        return out.empty() ? "nothing" : out;
    }
    // What the stores hold since the last Fresh: the messages sent, their size and pass
    // ("" for none), and their raw read.
    std::string sent;
    double sentRawMs = 0;

    void Use(const Message& m) { SweepWorld::Use(m.flow, m.op); }
    void Dispatch(const Message& m) { SweepWorld::Dispatch(m.flow, m.op); }
    // Sends the message built at `n` records, and the frame after it; gives how long the
    // raw read of its records took, read just before the handler reads them (untimed).
    double Send(const Message& m, int n, bool missing = false);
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
                if (!LearnRound(m.flow, m.op)) break;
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

// Held until main ends it: the world's runtime ends before the engine's own statics do.
std::unique_ptr<World>& TheWorldHolder() {
    static std::unique_ptr<World> w;
    return w;
}
World& TheWorld() {
    if (!TheWorldHolder()) TheWorldHolder() = std::make_unique<World>();
    return *TheWorldHolder();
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

double World::Send(const Message& m, int n, bool missing) {
    Use(m);
    Call("Build", {n, missing ? 1 : 0});
    Call("Put");
    lua_getglobal(L, "Sweep");
    lua_getfield(L, -1, "message");
    // The median of three reads.
    std::vector<double> reads;
    for (int k = 0; k < 3; ++k) {
        BareRead bare;
        const auto t0 = Clock::now();
        if (lua_istable(L, -1)) bare.Read(L);
        reads.push_back(Ms(Clock::now() - t0));
        benchmark::DoNotOptimize(bare.numbers.data());
    }
    const double ms = Median(reads);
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

enum class Opened { Up, Refused, Story };

// Opens the case's screen, up to the first frame drawn with it on top and the case's tab
// switched: its load and open take a few frames, its cells' pictures may come later. A
// story that comes up instead (an event's guide story) ends the wait at once.
Opened OpenOnce(World& w, ScreenCase& sc, const std::string& target, int openFrames) {
    if (sc.open) sc.open();
    else if (!SampleOpen::Open(sc.form)) return Opened::Refused;
    for (int f = 0;; ++f) {
        if (f == openFrames) return Opened::Refused;
        w.rt->Frames(1);
        engine::FrameRenderer::DrawFrame();
        if (IsUp(w, target)) break;
        if (UIManager::main && UIManager::main->m_PreemptTopUI) return Opened::Story;
    }
    if (sc.then) {
        sc.then();
        w.rt->Frames(1);
        engine::FrameRenderer::DrawFrame();
    }
    return Opened::Up;
}

void RunScreen(benchmark::State& state, ScreenCase* sc, int n, int pass) {
    World& w = TheWorld();
    if (!sc->learnt) {
        w.Learn(*sc);
        WarmTemplate(w, Target(sc->form));
    }
    ScreenCase::Times* c = &sc->at[pass];
    const double cap = EnvInt("ZY_SCREEN_CAP_MS", 4000);
    for (const auto& [size, times] : c->openMs)
        if (size < n && Median(times) > cap) c->capped.insert(n);
    // A screen that did not open at a smaller size (it refuses the sweep's records) is not tried again.
    for (int size : std::set<int>(c->refused))
        if (size < n) c->refused.insert(n);
    if (c->capped.count(n) || c->refused.count(n)) {
        for (auto _ : state) state.SetIterationTime(0);
        return;
    }
    const int openFrames = EnvInt("ZY_SCREEN_OPEN_FRAMES", 600);
    const int frames = EnvInt("ZY_SCREEN_FRAMES", 30);
    const std::string target = Target(sc->form);
    // The messages sent once for every open of the case; a case after one with the same
    // messages, size and pass opens on the stores that one left.
    std::string key = std::to_string(n) + (pass == kMissing ? "m" : "g");
    for (const Message& m : sc->messages) key += " " + Key(m.flow, m.op);
    if (w.sent != key) {
        w.Fresh();
        double raw = 0;
        for (const Message& m : sc->messages) raw += w.Send(m, n, pass == kMissing);
        w.sent = key;
        w.sentRawMs = raw;
    }
    for (auto _ : state) {
        if (!w.Home()) {
            state.SkipWithError(("the home screen did not come back before " + sc->name + ": " + w.TopNames()).c_str());
            break;
        }
        c->rawMs[n].push_back(w.sentRawMs);
        lua_gc(w.L, LUA_GCCOLLECT, 0);
        w.errorKinds.clear();
        const uint64_t was = w.errors;
        auto t0 = Clock::now();
        Opened opened = OpenOnce(w, *sc, target, openFrames);
        if (opened == Opened::Story) {
            // The event's guide story, once: the screen the case times opens after it.
            if (!w.Home()) {
                state.SkipWithError(("the home screen did not come back after the story " + sc->name + " played: " +
                                     w.TopNames()).c_str());
                break;
            }
            lua_gc(w.L, LUA_GCCOLLECT, 0);
            t0 = Clock::now();
            opened = OpenOnce(w, *sc, target, openFrames);
        }
        const auto t1 = Clock::now();
        if (opened != Opened::Up) {
            // Every screen listed opens on the bench's records: one that does not is a fault of
            // the screen or of the records the bench makes for it, and fails the run.
            c->refused.insert(n);
            state.SetIterationTime(0);
            state.SkipWithError((sc->name + " did not come up" +
                                 (opened == Opened::Story ? " (a story played again)" : "") + ": " + w.TopNames())
                                    .c_str());
            break;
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
            std::string file = sc->name + (pass == kMissing ? "-missing-" : "-") + std::to_string(n) + ".png";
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
    w.Home();
}

// The notebook's friend sub-tab `k` (1 keys, 2 search and recommendations, 3 waiting).
std::function<void()> FriendTab(int k) {
    return [k] {
        if (auto* ui = UIManager::GetUI<NotebookUI>(EUI::ui_notebook))
            if (engine::Toggle* t = ui->m_FriendTabs[k].get()) t->SetIsOn(true);
    };
}

// The dispatch screen of the first dispatch mission of the first tour group the tables have.
void OpenFirstDispatch() {
    const DispatchQueryTable* table = QueryDB::Dispatch();
    if (!table) return;
    for (const auto& [group, rows] : table->m_TourConcertGroups) {
        const DispatchQueryTable::RowList missions = table->GetDispatch(group);
        if (missions.empty()) continue;
        TourScreens::OpenDispatch(ConcertKey(0, group), missions.front());
        return;
    }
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
    const M tour = {{49, 0}, {49, 1}, {49, 2}}, stores = {{36, 1}, {36, 2}, {36, 4}};
    const M recharge = {{37, 1}, {37, 2}, {37, 3}}, funds = {{54, 1}, {54, 3}, {54, 6}, {54, 8}};
    const M bookmarks = {{55, 0}, {55, 2}}, steps = {{56, 0}, {56, 2}}, exchange = {{57, 1}, {57, 4}};
    const M puzzles = {{70, 0}, {70, 3}}, luckyTree = {{59, 1}, {59, 5}}, online = {{69, 1}, {69, 3}};
    const M dailyDraw = {{71, 1}, {71, 3}}, squareup = {{35, 0}}, shows = {{27, 0}, {27, 4}};
    const M missionEvent = {{35, 2}}, scoreEvent = {{35, 3}}, complexEvent = {{35, 9}, {35, 10}};
    const M plotEvent = {{35, 13}, {35, 14}}, ranks = {{35, 4}, {35, 6}, {35, 8}};
    const M outings = {{39, 2}, {39, 4}}, lives = {{45, 1}, {45, 6}}, furniture = {{67, 1}, {67, 2}};
    auto join = [](std::initializer_list<M> parts) {
        M out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Entry {
        std::string form;
        M messages;
        std::function<void()> then;
        std::function<void()> open = nullptr;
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
        // The team screens of the tour and new voice, on a stage of the sample tour.
        {"ui_tourconcert_team", cards, nullptr, [] { TourScreens::OpenTeam(ConcertKey{}, 6002); }},
        {"ui_tourconcert_protect", join({cards, tour}), nullptr, [] { TourScreens::OpenProtect(ConcertKey{}); }},
        {"ui_tourconcert_dispatch", join({cards, tour}), nullptr, OpenFirstDispatch},
        {"ui_newvoice_team", cards, nullptr, [] { NewVoiceScreens::OpenTeam(); }},
        // The shops, welfare and event screens whose rows the server's records fill.
        {"ui_show_shop", join({items, stores}), nullptr},
        {"ui_star_shop", join({items, stores}), nullptr},
        {"ui_newvoice_shop", join({items, stores}), nullptr},
        {"ui_recharge_shop", join({items, events, recharge}), nullptr},
        {"ui_fund", join({items, events, funds}), nullptr},
        {"window_pass", join({items, events, funds}), nullptr},
        {"ui_bookmark", join({items, events, bookmarks}), nullptr},
        {"ui_step", join({items, events, steps}), nullptr},
        {"ui_exchange_activity", join({items, events, exchange}), nullptr},
        {"ui_puzzle_gacha", join({items, events, puzzles}), nullptr},
        {"window_luckytree", join({items, events, luckyTree}), nullptr},
        {"ui_online_reward", join({items, events, online}), nullptr},
        {"window_daily_draw", join({items, events, dailyDraw}), nullptr},
        {"ui_squareup", join({items, events, squareup}), nullptr},
        {"ui_missionactivity", join({items, events, missionEvent}), nullptr},
        {"ui_scoreactivity", join({items, events, scoreEvent}), nullptr},
        {"window_scoreactivity_rank", join({events, scoreEvent, ranks}), nullptr},
        {"ui_complexactivity", join({items, events, complexEvent}), nullptr},
        {"window_complexactivity_event", join({events, complexEvent}), nullptr},
        {"window_complexactivity_rank", join({events, complexEvent, ranks}), nullptr},
        {"ui_plotactivity_select", join({events, plotEvent}), nullptr},
        {"ui_plotactivity", join({cards, events, plotEvent}), nullptr},
        {"ui_plotactivity_partner", join({cards, friends, events, plotEvent}), nullptr},
        {"ui_plotactivity_memory", join({events, plotEvent}), nullptr},
        {"ui_plotactivity_shop", join({items, events, plotEvent}), nullptr},
        {"window_plotactivity_rank", join({events, plotEvent, ranks}), nullptr},
        {"ui_part", join({cards, shows}), nullptr},
        {"ui_part:1", join({cards, shows}), nullptr},
        {"window_out_door", join({phone, outings}), nullptr},
        {"window_live_change", lives, nullptr},
        {"ui_cat", join({pets, furniture}), nullptr},
        {"ui_mainstage:1003", join({cards, friends}), nullptr},
    };
    const int repeats = EnvInt("ZY_SCREEN_REPEATS", 3);
    for (const Entry& e : entries) {
        auto c = std::make_unique<ScreenCase>();
        // A case name past the form ("/keys") says what the case does once the screen is up.
        c->name = e.form;
        c->form = e.form.substr(0, e.form.find('/'));
        c->messages = e.messages;
        c->then = e.then;
        c->open = e.open;
        Cases().push_back(std::move(c));
    }
    // By pass and size, then case: cases with the same messages in a row share their sending.
    for (int pass = 0; pass < kPasses; ++pass)
        for (int n : Sizes())
            for (auto& c : Cases()) {
                const std::string name = c->name + (pass == kMissing ? "/missing/" : "/") + std::to_string(n);
                benchmark::RegisterBenchmark(name.c_str(),
                                             [p = c.get(), n, pass](benchmark::State& s) { RunScreen(s, p, n, pass); })
                    ->UseManualTime()
                    ->Iterations(repeats)
                    ->Unit(benchmark::kMillisecond);
            }
}

// The table, slowest open first at the last size with good ids: a row per case and
// pass, the missing ids' under the good ones'.
void Summary() {
    const std::vector<int>& sizes = Sizes();
    const int first = sizes.front(), last = sizes.back();
    std::vector<size_t> order(Cases().size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto key = [&](size_t i) {
        const ScreenCase::Times& c = Cases()[i]->at[kGood];
        if (c.capped.count(last)) return 1e300;
        auto it = c.openMs.find(last);
        return it == c.openMs.end() ? 0.0 : Median(it->second);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) > key(b); });
    std::printf("\n%-26s %-4s", "screen", "ids");
    for (int n : sizes) std::printf(" %11s", ("open " + std::to_string(n)).c_str());
    for (int n : sizes) std::printf(" %13s", ("frame " + std::to_string(n)).c_str());
    std::printf(" %6s", "ratio");
    for (int n : sizes) std::printf(" %10s", ("raw " + std::to_string(n)).c_str());
    std::printf(" %6s %8s %8s\n", "raw gr", "x raw gr", "errors");
    for (size_t i : order) {
        const ScreenCase& sc = *Cases()[i];
        for (int pass = 0; pass < kPasses; ++pass) {
            const ScreenCase::Times& c = sc.at[pass];
            if (c.openMs.empty() && c.capped.empty() && c.refused.empty()) continue;
            std::printf("%-26s %-4s", pass == kGood ? sc.name.c_str() : "", pass == kGood ? "good" : "miss");
            auto cell = [&](const std::map<int, std::vector<double>>& m, int n) -> std::string {
                if (c.capped.count(n)) return "capped";
                auto it = m.find(n);
                if (it == m.end() || it->second.empty()) return c.refused.count(n) ? "no open" : "-";
                return Fixed(Median(it->second), 1);
            };
            for (int n : sizes) std::printf(" %11s", cell(c.openMs, n).c_str());
            for (int n : sizes) {
                const std::string med = cell(c.frameMs, n);
                auto slow = c.slowestFrameMs.find(n);
                std::printf(" %13s", slow == c.slowestFrameMs.end() || slow->second.empty()
                                         ? med.c_str()
                                         : (med + "/" + Fixed(Median(slow->second), 0)).c_str());
            }
            auto a = c.openMs.find(first), b = c.openMs.find(last);
            const bool both = sizes.size() > 1 && a != c.openMs.end() && b != c.openMs.end() && !a->second.empty() &&
                              !b->second.empty();
            const double growth = both ? Median(b->second) / std::max(Median(a->second), 1e-6) : 0;
            std::printf(" %6s", both ? Fixed(growth, 1).c_str() : "-");
            for (int n : sizes) {
                auto r = c.rawMs.find(n);
                std::printf(" %10s", r == c.rawMs.end() || r->second.empty() ? "-" : Fixed(Median(r->second), 1).c_str());
            }
            auto rawLast = c.rawMs.find(last), rawFirst = c.rawMs.find(first);
            const double rl = rawLast == c.rawMs.end() ? 0 : Median(rawLast->second);
            const double rf = rawFirst == c.rawMs.end() ? 0 : Median(rawFirst->second);
            const bool rawBoth = sizes.size() > 1 && rf > 0.05 && rl > 0.05;
            std::printf(" %6s", rawBoth ? Fixed(rl / rf, 1).c_str() : "-");
            // The open's growth against the raw read's: what the screen adds to what any reader pays.
            std::printf(" %8s", both && rawBoth ? Fixed(growth / (rl / rf), 2).c_str() : "-");
            auto e = c.errors.find(last);
            std::printf(" %8llu\n", static_cast<unsigned long long>(e == c.errors.end() ? 0 : e->second));
            if (std::getenv("ZY_SCREEN_SHOW") && !c.firstErrors.empty())
                std::printf("      errors: %s\n", c.firstErrors.c_str());
        }
    }
    std::printf("(open, frame and raw read in ms, medians; a frame as median/slowest of %d frames; errors: the "
                "error lines of the opens at %d records)\n",
                EnvInt("ZY_SCREEN_FRAMES", 30), last);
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
    TheWorldHolder().reset();
    return 0;
}
