// A server message of 100,000 records to each of six stores (items, cards,
// outdoor events, friends with their key lists, the item mall, missions), handed to the flow
// dispatcher as the network layer hands it: the message table global in the
// script state, then ReceiveData::UpdateData with the flow and its operation.
// The stores are made anew before each run (untimed); a removal run first
// fills its store with the matching additions (untimed). The error log file
// is on, as in the client, so rows the tables lack cost what they cost there.
//
// The reference, in the same run: the same 100,000 card records read with the
// raw Lua API into plain records.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/StoreWorld.h"
#include "client/common/CustomEngineLog.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/MissionDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/QueryDB.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Serves as the script's N, as the item count behind the rates and as the figure most checks
// compare with. Keep it a multiple of 4: the received keys are built as N / 4 sets of four, 25,000
// sets here, and a remainder would leave their check short of kRecords.
constexpr int kRecords = 100000;

// Flows, as the server numbers them.
constexpr int kCardFlow = 9, kItemFlow = 21, kFriendFlow = 25, kMissionFlow = 31, kMallFlow = 32, kOutDoorFlow = 39;

// Each message built once, kept under its own global; a run puts it under the flow's table name.
const char* kMessages = R"(
local N = ...
Msg = {}
local function list(make) local t = {} for i = 1, N do t[i] = make(i) end return t end
Msg.ItemAdd = list(function(i) return { ItemUID = i, ItemID = 201 + i % 3, Amount = i % 99 + 1 } end)
Msg.ItemRemove = list(function(i) return { RemoveUID = i } end)
Msg.CardAdd = list(function(i) return { ID = 100000 + i, Level = 1, Exp = 0, Star = 1, Evolved = false, Amount = 1,
    ShowEvolve = false, MaxLevel = 50, MaxStar = 5, MaxType = 0, Decision = 10, Create = 20, Affinity = 30,
    Action = 40, Sublimation = {} } end)
Msg.CardRemove = list(function(i) return { CardID = 100000 + i } end)
Msg.OutDoorAdd = list(function(i) return { ID = i, IsLock = i % 2 == 0, HasSeen = false } end)
Msg.OutDoorRemove = list(function(i) return { ID = i } end)
Msg.FriendAdd = list(function(i) return { ID = i, Name = "玩家" .. i, Lv = i % 90 + 1, Icon = 1001, IconEvolve = false,
    AvatarFrame = 0, LastLoginTime = 1700000000 + i, SelfInfo = "你好", CardID = 1001, CardLv = 10, CardExp = 0,
    CardStar = 2, CardEvolve = false, CollectCards = 5, StageProgress = 3, LastUseTime = 0, LastSendKeyTime = 0 } end)
Msg.FriendRemove = list(function(i) return { ID = i } end)
Msg.SendKeyAdd = list(function(i) return { ID = i, SendTime = 1700000000 + i } end)
Msg.SendKeyRemove = list(function(i) return { ID = i } end)
-- Received keys come in sets (four keys each here).
local function keySets(make) local t = {} for s = 1, N / 4 do t[s] = { Keys = {} } for k = 1, 4 do
    local i = (s - 1) * 4 + k t[s].Keys[k] = make(i) end end return t end
Msg.RecvKeyAdd = keySets(function(i) return { ID = i, GetTime = 1700000000 + i } end)
Msg.RecvKeyRemove = keySets(function(i) return { ID = i, GetTime = 1700000000 + i } end)
-- Goods on three shelves, their indexes rising as they come (each files before all its shelf holds).
Msg.GoodsAdd = list(function(i) return { GoodsID = i, SellRecord1 = 0, SellRecord2 = 0, SellRecord3 = 0, SellRecord4 = 0,
    GoodsName = "商品" .. i, GoodsMsg = "", GoodsIcon1 = "icon", GoodsIcon2 = "", GoodsIcon3 = "", GoodsIcon4 = "",
    GoodsIcon5 = "", CountryGroup = 0, Country = "", GoodsClass = 1, GoodsDetailType = i % 3 + 1, GoodsDetailType2 = 0,
    ShowOrder = i, Platform = 0, GoodsGroup = i % 50, GoodsType = 1, Index1 = i, Index2 = 0, Index3 = 0, Index4 = 0,
    GoodsAmount = 1, CurrencyType1 = 2, CurrencyType2 = -1, Price = 100, OnSalePrice1 = 0, OnSalePrice2 = 0,
    OnSalePrice3 = 0, OnSalePrice4 = 0, OnSalePrice5 = 0, OnSaleBeginTime = 0, OnSaleEndTime = 0, GachaCount1 = 0,
    GachaPrice1_1 = 0, GachaPrice1_2 = 0, GachaCount2 = 0, GachaPrice2_1 = 0, GachaPrice2_2 = 0, FreeGachaCD = 0,
    OnShelve = 1, ShelveBeginTime = 0, ShelveEndTime = 0, ShelveLimitType = 2, LimitAmount = 3, VIP = 0,
    ExistTime = 0, TagType = 0, EndMail = 0, MainMenuIcon = "", PackageCondition = 0, PackageParam = 0 } end)
Msg.SoldAdd = list(function(i) return { GoodsID = i, PurchaseResetTime = 0, PurchaseTimes = 1, FreePurchaseCD = 0 } end)
Msg.SoldRemove = list(function(i) return { GoodsID = i } end)
-- Mission ids the table lacks: each row is refused with a logged error.
Msg.MissionBad = list(function(i) return { ID = 900000 + i, Count = 1 } end)
Msg.MissionReward = list(function(i) return { ID = i, MissionType = 1 + i % 2 } end)
Msg.MissionRewardRemove = list(function(i) return { ID = i } end)
)";

// Builds the path from the source directory and the asset name: C_Card is read from
// content/tables/C_Card.tsv under it.
std::string Sheet(const std::string& asset) {
    std::string text;
    engine::Files::ReadAllText(zytest::SourceDir() + "/content/tables/" + asset + ".tsv", text);
    return text;
}

// One Lua state, one set of tables and one set of stores, shared by all the runs. The listener set
// up in the constructor holds `this`, so a World must stay at one address while it is connected.
struct World : zybench::StoreWorld {
    // Held for the World's whole life, since the stores are opened on the game object that belongs
    // to this registry's query DB.
    std::unique_ptr<zytest::SheetRegistry> tables;

    // The order matters: tables first, then the stores on their game object, then the log file,
    // and the error listener last, so that what is logged during the set-up stays out of `errors`.
    World() {
        // The sample world's tables the six flows read.
        std::map<std::string, std::string> sheets;
        // Pairs each query table's name with the sheet it is filled from. The temporary map lives
        // until the loop ends.
        for (const auto& [table, asset] : std::map<std::string, std::string>{
                 {"CardQueryTable", "C_Card"}, {"AbilityQueryTable", "C_ZyAbility"},
                 {"CardSublimationQueryTable", "C_CardSublimation"}, {"LevelQueryTable", "C_ZyLevel"},
                 {"FavorQueryTable", "C_Favor"}, {"ExpertQueryTable", "C_Expert"},
                 {"ParameterQueryTable", "C_Parameter"}, {"TextQueryTable", "C_ZyText"},
                 {"AllAttrQueryTable", "C_ZyAllAttr"}, {"CharStateQueryTable", "C_CharState"},
                 {"SystemUnlockQueryTable", "C_SystemUnlock"}, {"ItemQueryTable", "C_ZyItem"},
                 {"MissionQueryTable", "C_Mission"}, {"NPCPasserQueryTable", "C_NPCPasser"}})
            sheets[table] = Sheet(asset);
        tables = std::make_unique<zytest::SheetRegistry>(sheets);
        engine::GameObject* go = tables->db()->gameObject();
        go->SetActive(true);
        // Takes the message script with kRecords, which the script reads as its N; Msg and its
        // lists are built here once, outside the timed part.
        OpenStores(go, kMessages, kRecords);
        CustomEngineLog::StartErrorLogFile();
        // Counts errors alone; other log types return at once. It runs during the timed Send too,
        // so its own cost is part of the time of a message that logs errors.
        m_Errors = engine::Debug::AddListener([this](const std::string& msg, const std::string&, engine::LogType type) {
            if (type != engine::LogType::Error) return;
            ++errors;
            // The first 40 bytes of a message stand for its kind, so rows that differ only in a
            // later id print once. The variable is tested first, which keeps `shown` empty when it
            // is unset. With it set, the insert and the printing fall into the measured time.
            if (std::getenv("ZY_BENCH_SHOW_ERRORS") && shown.insert(msg.substr(0, 40)).second)
                std::fprintf(stderr, "error: %s\n", msg.c_str());
        });
    }
    // Errors logged, shown once per kind with ZY_BENCH_SHOW_ERRORS set.
    uint64_t errors = 0;
    std::set<std::string> shown;
    // Declared after `errors` and `shown`, so it is destroyed before them; the listener writes to
    // both.
    engine::Connection m_Errors;
    // Resets only the stores. The tables, the Lua state and the Msg lists stay as they are, so
    // nothing costly is rebuilt between iterations.
    void Fresh() { DB::instance()->ReSet(); }
    // The message `name` under the global `table`, then the flow.
    void Send(const char* table, const char* name, int flow, int op) {
        // The list is put under the global by reference, not copied: every iteration hands over
        // the same Lua table, and a handler that changed it would change the message for the next
        // one. lua_setglobal pops the list and leaves Msg on the stack.
        lua_getglobal(L, "Msg");
        lua_getfield(L, -1, name);
        lua_setglobal(L, table);
        // Drops Msg, so that the flow lands at stack index 1 and the operation at index 2. It
        // clears the whole stack, so a caller must not keep values of its own there across a Send.
        lua_settop(L, 0);
        lua_pushinteger(L, flow);
        lua_pushinteger(L, op);
        ReceiveData::UpdateData(flow, L);
        // Clears the arguments and whatever the handler left, so the stack does not grow from one
        // iteration to the next.
        lua_settop(L, 0);
    }
};

// Built at the first call and then shared. The library may call a benchmark function several times
// to settle its iteration count, and a World made in each call would load the tables and build the
// messages again.
World& TheWorld() {
    static World w;
    return w;
}

// One message per run: `before` fills the store untimed, `check` says whether it was applied.
template <class Before, class Check>
void Run(benchmark::State& state, const char* table, const char* name, int flow, int op, Before&& before,
         Check&& check) {
    // Fetched ahead of the loop, so that building the World on first use is not timed.
    World& w = TheWorld();
    uint64_t errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Fresh();
        before(w);
        // Taken after `before`, so errors logged while filling are left out. If the fill brings
        // the total to 40 and the message to 65, this iteration adds 25.
        const uint64_t was = w.errors;
        state.ResumeTiming();
        w.Send(table, name, flow, op);
        state.PauseTiming();
        errors += w.errors - was;
        // The timer must run again before the next iteration, because PauseTiming expects a
        // running timer.
        state.ResumeTiming();
    }
    // Looks at the stores once, as the last iteration left them, and outside the timing. A failed
    // check marks the whole run as an error.
    if (!check()) state.SkipWithError("the message was not applied");
    // Counts records, not messages: 10 iterations give 1,000,000 items, for removals as for
    // additions.
    state.SetItemsProcessed(state.iterations() * kRecords);
    // Logged errors per message: rows the sample tables lack.
    state.counters["errors"] = static_cast<double>(errors) / static_cast<double>(state.iterations());
}

// The `before` of runs whose message goes to freshly reset stores.
void Nothing(World&) {}

// Adds up the containers from 1 to kContainerCount - 1; container 0 is not counted. The records
// use only three item ids, 201 to 203, but each has its own ItemUID, so the sum reaches kRecords
// only if records sharing an id are held apart.
size_t HeldItems() {
    size_t n = 0;
    for (int t = 1; t < ItemDB::kContainerCount; ++t) n += DB::Item()->GetItems(static_cast<EZyItemType>(t)).size();
    return n;
}

void BM_Items_Update(benchmark::State& state) {
    Run(state, "ItemInfo", "ItemAdd", kItemFlow, 0, Nothing, [] { return HeldItems() == kRecords; });
}
// The fill and the timed message use the same global: the second Send replaces the additions with
// the removals, which name the same UIDs under RemoveUID.
void BM_Items_Remove(benchmark::State& state) {
    Run(state, "ItemInfo", "ItemRemove", kItemFlow, 1,
        [](World& w) { w.Send("ItemInfo", "ItemAdd", kItemFlow, 0); }, [] { return HeldItems() == 0; });
}
void BM_Cards_Update(benchmark::State& state) {
    Run(state, "CardInfo", "CardAdd", kCardFlow, 1, Nothing, [] { return DB::Card()->Cards().size() == kRecords; });
}
// The removals carry the added ids, 100001 to 200000, under CardID instead of ID.
void BM_Cards_Remove(benchmark::State& state) {
    Run(state, "CardInfo", "CardRemove", kCardFlow, 2,
        [](World& w) { w.Send("CardInfo", "CardAdd", kCardFlow, 1); },
        [] { return DB::Card()->Cards().empty(); });
}
void BM_OutDoor_Update(benchmark::State& state) {
    Run(state, "OutDoorInfo", "OutDoorAdd", kOutDoorFlow, 0, Nothing,
        [] { return DB::OutDoor()->m_UnlockDatas.size() == kRecords; });
}
// Sends the same list as BM_OutDoor_Update and makes the same check; only the operation differs, 2
// instead of 0, so the gap between the two times is what that operation adds.
void BM_OutDoor_AddNotified(benchmark::State& state) {
    // New outings outside the first batch: each queues its notice.
    Run(state, "OutDoorInfo", "OutDoorAdd", kOutDoorFlow, 2, Nothing,
        [] { return DB::OutDoor()->m_UnlockDatas.size() == kRecords; });
}
void BM_OutDoor_Remove(benchmark::State& state) {
    Run(state, "OutDoorInfo", "OutDoorRemove", kOutDoorFlow, 5,
        [](World& w) { w.Send("OutDoorInfo", "OutDoorAdd", kOutDoorFlow, 0); },
        [] { return DB::OutDoor()->m_UnlockDatas.empty(); });
}
void BM_Friends_Update(benchmark::State& state) {
    Run(state, "FriendInfo", "FriendAdd", kFriendFlow, 0, Nothing,
        [] { return DB::Friend()->FriendCount() == kRecords; });
}
// The same list is sent twice, so the count must stay at kRecords; a higher one would mean records
// were appended instead of rewritten.
void BM_Friends_UpdateAgain(benchmark::State& state) {
    // Every record already held: each is rewritten in its place.
    Run(state, "FriendInfo", "FriendAdd", kFriendFlow, 0,
        [](World& w) { w.Send("FriendInfo", "FriendAdd", kFriendFlow, 0); },
        [] { return DB::Friend()->FriendCount() == kRecords; });
}
void BM_Friends_Remove(benchmark::State& state) {
    Run(state, "FriendInfo", "FriendRemove", kFriendFlow, 7,
        [](World& w) { w.Send("FriendInfo", "FriendAdd", kFriendFlow, 0); },
        [] { return DB::Friend()->FriendCount() == 0; });
}
// No friends are added first: the check expects a key record for each id all the same.
void BM_Friends_SendKeys(benchmark::State& state) {
    Run(state, "FriendInfo", "SendKeyAdd", kFriendFlow, 5, Nothing,
        [] { return DB::Friend()->SendKeyDatas().size() == kRecords; });
}
void BM_Friends_SendKeysAgain(benchmark::State& state) {
    // Every friend already sent a key: each is retimed in its place.
    Run(state, "FriendInfo", "SendKeyAdd", kFriendFlow, 5,
        [](World& w) { w.Send("FriendInfo", "SendKeyAdd", kFriendFlow, 5); },
        [] { return DB::Friend()->SendKeyDatas().size() == kRecords; });
}
void BM_Friends_RemoveSendKeys(benchmark::State& state) {
    Run(state, "FriendInfo", "SendKeyRemove", kFriendFlow, 10,
        [](World& w) { w.Send("FriendInfo", "SendKeyAdd", kFriendFlow, 5); },
        [] { return DB::Friend()->SendKeyDatas().empty(); });
}
// The message holds 25,000 sets, but the check and the item rate count single keys. The ids run on
// across the sets: the third key of the second set is (2 - 1) * 4 + 3 = 7.
void BM_Friends_ReceivedKeys(benchmark::State& state) {
    Run(state, "FriendInfo", "RecvKeyAdd", kFriendFlow, 6, Nothing,
        [] { return DB::Friend()->KeyDatas().size() == kRecords; });
}
// Each removal repeats both the ID and the GetTime of the key it takes away, grouped in the same
// sets of four.
void BM_Friends_RemoveReceivedKeys(benchmark::State& state) {
    Run(state, "FriendInfo", "RecvKeyRemove", kFriendFlow, 11,
        [](World& w) { w.Send("FriendInfo", "RecvKeyAdd", kFriendFlow, 6); },
        [] { return DB::Friend()->KeyDatas().empty(); });
}
// GoodsDetailType goes round 1, 2 and 3 while Index1 keeps rising, and the check counts the goods
// of all the shelves together.
void BM_Itemmall_Shelve(benchmark::State& state) {
    Run(state, "ItemmallInfo", "GoodsAdd", kMallFlow, 4, Nothing,
        [] { return DB::Itemmall()->AllShelvesInfo.size() == kRecords; });
}
void BM_Itemmall_SoldOut(benchmark::State& state) {
    Run(state, "ItemmallInfo", "SoldAdd", kMallFlow, 11,
        [](World& w) { w.Send("ItemmallInfo", "GoodsAdd", kMallFlow, 4); },
        [] { return DB::Itemmall()->AllShelvesSoldoutInfo.size() == kRecords; });
}
void BM_Itemmall_RemoveSoldOut(benchmark::State& state) {
    Run(state, "ItemmallInfo", "SoldRemove", kMallFlow, 15,
        [](World& w) {
            // The goods come first, then the sold records that name them by GoodsID, the state
            // BM_Itemmall_SoldOut ends in. Both are untimed; only the SoldRemove message is
            // measured.
            w.Send("ItemmallInfo", "GoodsAdd", kMallFlow, 4);
            w.Send("ItemmallInfo", "SoldAdd", kMallFlow, 11);
        },
        [] { return DB::Itemmall()->AllShelvesSoldoutInfo.empty(); });
}
// No row is meant to be kept, so there is nothing to count and the check passes as it stands. The
// result to read beside the time is the `errors` counter, which comes to 100,000 per message when
// each row logs one error.
void BM_Missions_BadRows(benchmark::State& state) {
    Run(state, "MissionInfo", "MissionBad", kMissionFlow, 1, Nothing, [] { return true; });
}
// Odd ids get type 2 and even ids type 1, 50,000 of each. The check adds the two lists, so it does
// not depend on which type goes to which.
void BM_Missions_Reward(benchmark::State& state) {
    Run(state, "MissionInfo", "MissionReward", kMissionFlow, 2, Nothing, [] {
        return DB::Mission()->m_DailyMissionRewardList.size() + DB::Mission()->m_WeeklyMissionRewardList.size() ==
               kRecords;
    });
}
// The removals give only an ID, without the mission type, so both lists have to end up empty.
void BM_Missions_RemoveReward(benchmark::State& state) {
    Run(state, "MissionInfo", "MissionRewardRemove", kMissionFlow, 6,
        [](World& w) { w.Send("MissionInfo", "MissionReward", kMissionFlow, 2); },
        [] { return DB::Mission()->m_DailyMissionRewardList.empty() && DB::Mission()->m_WeeklyMissionRewardList.empty(); });
}

// The reference: every field of the card records, read with the raw API into plain records.
const char* const kCardFields[] = {"ID",       "Level",      "Exp",      "Star",    "Evolved",
                                   "Amount",   "ShowEvolve", "MaxLevel", "MaxStar", "MaxType",
                                   "Decision", "Create",     "Affinity", "Action"};
// values[f] belongs to kCardFields[f], so values[3] is Star. Both arrays take their length from
// the name list, so a name added there is read without further changes, provided it holds a number
// or a boolean.
struct PlainCard {
    int32_t values[std::size(kCardFields)];
    std::vector<int32_t> unlocks;
};

// Each name is pushed from the registry, not looked up (as the handlers' reads do).
void BM_BareRead_Cards(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.L;
    int keys[std::size(kCardFields)];
    for (size_t f = 0; f < std::size(kCardFields); ++f) {
        // luaL_ref pops the string and returns an integer slot for it in the registry. In the loop
        // the ready string is fetched by that slot, which avoids measuring and hashing the C
        // string for every field of every card.
        lua_pushstring(L, kCardFields[f]);
        keys[f] = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_pushstring(L, "Sublimation");
    const int unlocksKey = luaL_ref(L, LUA_REGISTRYINDEX);
    std::vector<PlainCard> cards;
    for (auto _ : state) {
        // clear keeps the vector's capacity, so the reserve allocates in the first iteration only.
        cards.clear();
        cards.reserve(kRecords);
        lua_getglobal(L, "Msg");
        lua_getfield(L, -1, "CardAdd");
        const int n = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            PlainCard& c = cards.emplace_back();
            for (size_t f = 0; f < std::size(kCardFields); ++f) {
                // With the record on top, the key is pushed above it; lua_rawget at -2 then swaps
                // the key for the field's value, and the pop below brings the record back to the
                // top.
                lua_rawgeti(L, LUA_REGISTRYINDEX, keys[f]);
                lua_rawget(L, -2);
                // lua_tointeger gives 0 for any boolean, so a true would be lost without the
                // separate test. Evolved = false is stored as 0 and Level = 1 as 1; a field that
                // is absent also gives 0.
                c.values[f] = static_cast<int32_t>(lua_isboolean(L, -1) ? lua_toboolean(L, -1) : lua_tointeger(L, -1));
                lua_pop(L, 1);
            }
            lua_rawgeti(L, LUA_REGISTRYINDEX, unlocksKey);
            lua_rawget(L, -2);
            // The Sublimation lists of this message are empty, so u is 0 and `unlocks` allocates
            // nothing.
            const int u = static_cast<int>(lua_objlen(L, -1));
            for (int k = 1; k <= u; ++k) {
                lua_rawgeti(L, -1, k);
                c.unlocks.push_back(static_cast<int32_t>(lua_tointeger(L, -1)));
                lua_pop(L, 1);
            }
            // Takes off the Sublimation list and the record together, leaving the CardAdd list at
            // -1, where the next lua_rawgeti looks for it.
            lua_pop(L, 2);
        }
        lua_settop(L, 0);
        benchmark::DoNotOptimize(cards.data());
    }
    // Gives the registry slots back, since each call of this function makes its own and the Lua
    // state lives on.
    for (int key : keys) luaL_unref(L, LUA_REGISTRYINDEX, key);
    luaL_unref(L, LUA_REGISTRYINDEX, unlocksKey);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

// The library runs benchmarks in the order they are registered, so the reference comes first
// unless a filter leaves it out.
BENCHMARK(BM_BareRead_Cards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Items_Update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Items_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cards_Update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cards_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutDoor_Update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutDoor_AddNotified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutDoor_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_Update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_UpdateAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_SendKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_SendKeysAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_RemoveSendKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_ReceivedKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Friends_RemoveReceivedKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Itemmall_Shelve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Itemmall_SoldOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Itemmall_RemoveSoldOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Missions_BadRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Missions_Reward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Missions_RemoveReward)->Unit(benchmark::kMillisecond);

// Supplies main with the library's usual flags. Each store run resets and fills the stores for
// itself, so --benchmark_filter=BM_Friends, or any other subset, works without the rest.
BENCHMARK_MAIN();
