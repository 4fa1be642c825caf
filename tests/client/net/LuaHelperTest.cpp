/*
 * Checks how Lua values become C++ values and back: single fields and positions, arrays,
 * containers, list walks, new global tables, records and cached key names. The fixture opens a
 * fresh state for each test and also publishes it through the bridge, since some helpers take no
 * state argument and work on the published one. A test pushes a global, reads from it, then
 * compares lua_gettop with the height it expects, because a helper that leaves or takes one slot
 * too many would shift what the next read sees. Failures inside Lua have to surface as
 * LuaException, and several tests reset the stack themselves after one.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/net/NativeBridge.h"
#include "tests/support/TestSupport.h"

namespace {

class LuaHelperTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
        // Each field of Rec stands for one conversion case. The values 70000 and 40000 do not fit
        // a signed 16-bit integer, 2.9 and -2.9 tell truncation from flooring, and t is a value
        // with no text form.
        Run(R"(
            Rec = { i = 12, big = 70000, neg = 40000, minus = -1, frac = 2.9, nfrac = -2.9,
                    text = "12", zero = 0, no = false, yes = true, f = 0.1, name = "星光",
                    huge = 2^53 + 1, list = {10, 20, 30}, t = {} }
        )");
    }
    void TearDown() override {
        // The published pointer is cleared before the state is closed, so nothing can reach a
        // closed state through the bridge.
        NativeBridge::luaState = nullptr;
        lua_close(L);
        EngineTest::TearDown();
    }
    // Runs a chunk and reports Lua's own message on failure. The assertion leaves only this
    // function, so the calling test goes on after a failed chunk.
    void Run(const char* chunk) {
        ASSERT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
        // Drops everything on the stack, not just the chunk's results; a test must push what it
        // wants to keep after calling Run.
        lua_settop(L, 0);
    }
    lua_State* L = nullptr;
};

TEST_F(LuaHelperTest, FieldReadsConvertByClientTypeAndKeepTheStack) {
    // Rec sits at index 1 for the whole test, and the reads by name look into this table at the
    // top.
    lua_getglobal(L, "Rec");
    using H = LuaHelper;
    // Low 32 bits, 16-bit cuts, truncation toward zero, single precision.
    EXPECT_EQ(H::GetValue<int32_t>(L, "i"), 12);
    // Lua's own number coercion turns the text into 12 before the cut to the client type.
    EXPECT_EQ(H::GetValue<int32_t>(L, "text"), 12);
    // 70000 - 65536 = 4464. That is below 32768, so the signed and the unsigned read agree.
    EXPECT_EQ(H::GetValue<int16_t>(L, "big"), 4464);
    EXPECT_EQ(H::GetValue<uint16_t>(L, "big"), 4464);
    // 40000 has bit 15 set, so the signed read gives 40000 - 65536 = -25536.
    EXPECT_EQ(H::GetValue<int16_t>(L, "neg"), -25536);
    // The low bits of -1 are all ones: 65535 in 16 bits, 4294967295 in 32.
    EXPECT_EQ(H::GetValue<uint16_t>(L, "minus"), 65535);
    EXPECT_EQ(H::GetValue<uint32_t>(L, "minus"), 4294967295u);
    EXPECT_EQ(H::GetValue<int64_t>(L, "frac"), 2);
    // Flooring would give -3 here; the positive 2.9 above cannot show the difference.
    EXPECT_EQ(H::GetValue<int64_t>(L, "nfrac"), -2);
    EXPECT_EQ(H::GetValue<int64_t>(L, "huge"), 9007199254740992LL);  // arrives rounded to a double
    EXPECT_EQ(H::GetValue<float>(L, "f"), 0.1f);
    EXPECT_EQ(H::GetValue<std::string>(L, "name"), "星光");
    EXPECT_EQ(H::GetValue<std::string>(L, "i"), "12");
    // Truth values: 0 is true, false read as int is 0.
    EXPECT_TRUE(H::GetValue<bool>(L, "zero"));
    EXPECT_FALSE(H::GetValue<bool>(L, "no"));
    EXPECT_EQ(H::GetValue<int32_t>(L, "no"), 0);
    EXPECT_TRUE(H::GetValue<bool>(L, "yes"));
    // Missing fields: defaults, and no string at all.
    EXPECT_EQ(H::GetValue<int32_t>(L, "missing"), 0);
    EXPECT_EQ(H::GetValue<int16_t>(L, "missing"), 0);
    EXPECT_EQ(H::GetValue<uint32_t>(L, "missing"), 0u);
    EXPECT_EQ(H::GetValue<int64_t>(L, "missing"), 0);
    EXPECT_EQ(H::GetValue<float>(L, "missing"), 0.0f);
    EXPECT_FALSE(H::GetValue<bool>(L, "missing"));
    EXPECT_FALSE(H::GetValue<std::optional<std::string>>(L, "missing").has_value());
    // Only text and numbers convert to a string in Lua, so a table and a boolean give no value,
    // just like a missing field.
    EXPECT_FALSE(H::GetValue<std::optional<std::string>>(L, "t").has_value());
    EXPECT_FALSE(H::GetValue<std::optional<std::string>>(L, "yes").has_value());
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaHelperTest, PositionReadsAboveTheTopReadAsNilAndNumbersBecomeTextInPlace) {
    // The stack now holds 7 at index 1 and, after the next push, 70000 at index 2, which is also
    // index -1.
    lua_pushinteger(L, 7);
    lua_pushinteger(L, 70000);
    EXPECT_EQ(LuaHelper::GetValue<int16_t>(L, 2), 4464);
    EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, -1), 70000);
    EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, 3), 0);
    // With two slots only -1 and -2 are real; -3 points below the bottom and still reads as 0.
    EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, -3), 0);
    EXPECT_FALSE(LuaHelper::GetValue<bool>(L, 9));
    EXPECT_FALSE(LuaHelper::GetValue<std::optional<std::string>>(L, 30).has_value());
    EXPECT_EQ(LuaHelper::GetValue<std::string>(L, 1), "7");
    EXPECT_EQ(lua_type(L, 1), LUA_TSTRING);  // the runtime converted the slot
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(LuaHelperTest, IndexingANonTableThrowsTheRuntimesMessageAndNeverLongjmps) {
    // Indexing nil raises a Lua error. Outside a protected call that would end in Lua's panic
    // function and abort the program, so the helper has to turn it into a C++ exception.
    lua_pushnil(L);
    try {
        LuaHelper::GetValue<int32_t>(L, "x");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("attempt to index"), std::string::npos) << e.what();
    }
    lua_settop(L, 0);
    EXPECT_THROW(LuaHelper::SetField(L, "x"), LuaException);  // empty stack
    // A metatable that raises: still an exception, not a Lua error.
    Run("Strict = setmetatable({}, {__index = function(_, k) error('no field ' .. k) end})");
    lua_getglobal(L, "Strict");
    EXPECT_THROW(LuaHelper::GetValue<int32_t>(L, "x"), LuaException);
    // Only Strict is left: the failed read leaves neither its key nor the error message behind.
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaHelperTest, GetArrayStoresByKeyAndStopsAtAKeyOutsideTheArray) {
    lua_getglobal(L, "Rec");
    // Filled with -1 so that untouched elements can be told from stored ones. Lua keys are used as
    // indexes without shifting: keys 1 to 3 fill elements 1 to 3, and element 0 keeps its -1.
    std::vector<int32_t> currencies(15, -1);
    LuaHelper::GetArray(L, "list", currencies);
    EXPECT_EQ(currencies[0], -1);
    EXPECT_EQ(currencies[1], 10);
    EXPECT_EQ(currencies[3], 30);
    EXPECT_EQ(currencies[4], -1);
    EXPECT_EQ(lua_gettop(L), 1);

    // Size 2 has room for indexes 0 and 1, so key 1 fits and key 2 is the one that throws.
    std::vector<int32_t> small(2, 0);
    EXPECT_THROW(LuaHelper::GetArray(L, "list", small), LuaException);
    // The height after a throw is not checked here; the stack is rebuilt so that the last check
    // counts from a known start.
    lua_settop(L, 0);
    lua_getglobal(L, "Rec");
    std::vector<int32_t> none(3, 5);
    LuaHelper::GetArray(L, "missing", none);  // no table: nothing stored
    EXPECT_EQ(none, (std::vector<int32_t>{5, 5, 5}));
    EXPECT_EQ(lua_gettop(L), 1);
}

// Target of the container reads. The second card in the script has no star, which then reads as 0.
struct Card {
    int32_t id = 0;
    int16_t star = 0;
    std::string name;
};

TEST_F(LuaHelperTest, ContainersAndWalksKeepTheirShapes) {
    Run(R"(CardInfo = { cards = { {id = 1, star = 3, name = "A"}, {id = 70001, name = "B"} }, empty = {} })");
    lua_getglobal(L, "CardInfo");
    // Called once per element with that element's table on top of the stack, so the fields are
    // read by name; the callback itself decides how a row is stored.
    auto read = [](lua_State* S, std::vector<Card>& out) {
        out.push_back({LuaHelper::GetValue<int32_t>(S, "id"), LuaHelper::GetValue<int16_t>(S, "star"),
                       LuaHelper::GetValue<std::string>(S, "name")});
    };
    auto cards = LuaHelper::GetContainer<std::vector<Card>>(L, "cards", read);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].id, 70001);
    EXPECT_EQ(cards[0].star, 3);
    EXPECT_EQ(cards[1].name, "B");
    EXPECT_EQ(lua_gettop(L), 1);  // with a name the stack is as before

    // The same walk fills a map, because the callback and not the helper inserts the row.
    auto byId = LuaHelper::GetContainer<std::map<int, std::string>>(
        L, "cards", [](lua_State* S, std::map<int, std::string>& m) {
            m[LuaHelper::GetValue<int32_t>(S, "id")] = LuaHelper::GetValue<std::string>(S, "name");
        });
    EXPECT_EQ(byId.at(1), "A");
    // A missing list gives an empty container rather than an exception, and leaves nothing extra
    // on the stack.
    EXPECT_TRUE(LuaHelper::GetContainer<std::vector<Card>>(L, "missing", read).empty());
    EXPECT_EQ(lua_gettop(L), 1);

    lua_getfield(L, -1, "cards");
    auto again = LuaHelper::GetContainer<std::vector<Card>>(L, "", read);  // the table at the top stays
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(lua_gettop(L), 2);
    int calls = 0;
    // With a callback that returns nothing, the walk returns the number of elements.
    EXPECT_EQ(LuaHelper::GetListFields(L, [&](lua_State*) { ++calls; }), 2);
    EXPECT_EQ(calls, 2);
    // With a callback that returns a value, the result comes from the callback: 70001 is the id of
    // the second card, not the count 2.
    EXPECT_EQ(LuaHelper::GetListFields(L, [](lua_State* S) { return LuaHelper::GetValue<int32_t>(S, "id"); }), 70001);
    EXPECT_EQ(lua_gettop(L), 2);
    lua_pop(L, 1);

    lua_getfield(L, -1, "empty");
    calls = 0;
    EXPECT_EQ(LuaHelper::GetListFields(L, [&](lua_State*) { ++calls; }), 0);
    // The value-returning form gives 0 when its callback had no element to run on.
    EXPECT_EQ(LuaHelper::GetListFields(L, [&](lua_State*) { return ++calls; }), 0);
    EXPECT_EQ(calls, 0);
    lua_pushstring(L, "not a list");  // anything that is no table walks as empty
    EXPECT_EQ(LuaHelper::GetListFields(L, [&](lua_State*) { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(LuaHelperTest, CreateTableEmptiesTheStackInBothShapes) {
    // Two leftovers that CreateTable must not mistake for its own keys or values; they are gone
    // afterwards as well.
    lua_pushinteger(L, 1);
    lua_pushstring(L, "junk");
    std::vector<int32_t> ids{7, 8, 9};
    // The callback pushes the key first and the value second. The index i counts from 0, so i + 1
    // gives the keys 1, 2, 3 and IdList[3] is 9.
    LuaHelper::CreateTable(L, "IdList", ids, [](lua_State* S, int i, int32_t& id) {
        LuaHelper::PushValue(S, i + 1);
        LuaHelper::PushValue(S, id);
    });
    EXPECT_EQ(lua_gettop(L), 0);
    std::vector<std::pair<int32_t, int32_t>> counts{{101, 2}, {205, 1}};
    // Here the key comes from the data, so the result is a map (101 to 2, 205 to 1) and not a
    // list.
    LuaHelper::CreateTable(L, "CountMap", counts, [](lua_State* S, int, std::pair<int32_t, int32_t>& p) {
        LuaHelper::PushValue(S, p.first);
        LuaHelper::PushValue(S, p.second);
    });
    std::vector<int32_t> none;
    // No element means no callback, yet the global must still become a table: next(Empty) in the
    // check below would raise an error on nil.
    LuaHelper::CreateTable(L, "Empty", none, [](lua_State*, int, int32_t&) {});
    EXPECT_EQ(lua_gettop(L), 0);
    Run("assert(#IdList == 3 and IdList[3] == 9 and CountMap[205] == 1 and next(Empty) == nil)");

    std::vector<int32_t> one{1};
    EXPECT_THROW(LuaHelper::CreateTable(L, "Bad", one,
                                        [](lua_State* S, int, int32_t&) {
                                            lua_pushnil(S);  // a nil key is refused, not a Lua error
                                            lua_pushinteger(S, 1);
                                        }),
                 LuaException);
}

TEST_F(LuaHelperTest, GuardPopsOnceAndEmptiesTheStackOnEveryPath) {
    lua_pushinteger(L, 5);  // flow number
    lua_pushinteger(L, 1);  // operation
    {
        // The constructor pushes the named global on top of the two numbers, which makes the
        // height 3.
        LuaTableGuard guard(L, "Rec");
        EXPECT_EQ(lua_gettop(L), 3);
        guard.ClearLuaState();
        // The height is 0 and not 2: the guard clears the whole stack, including values that were
        // there before it.
        EXPECT_EQ(lua_gettop(L), 0);
        lua_pushinteger(L, 9);  // pushed after the guard cleaned up: not its business
        // Once cleared, the guard is spent. A second clearing here would throw away the 9.
        guard.Dispose();
        EXPECT_EQ(lua_gettop(L), 1);
    }
    lua_settop(L, 0);
    // The guard lives inside the try block, so its destructor runs while the exception unwinds,
    // before the check after the catch.
    try {
        LuaTableGuard guard(L, "NoSuchTable");  // nil: the walk finds nothing
        EXPECT_EQ(LuaHelper::GetListFields(L, [](lua_State*) {}), 0);
        LuaHelper::GetValue<int32_t>(L, "x");  // indexing nil throws ...
    } catch (const LuaException&) {
    }
    EXPECT_EQ(lua_gettop(L), 0);  // ... and the guard still emptied the stack
    {
        // The guard must cope with its table being gone already; popping from an empty stack would
        // push the top below its base.
        LuaTableGuard guard(L, "Rec");
        lua_settop(L, 0);  // a call into the scripts emptied the stack meanwhile
    }
    EXPECT_EQ(lua_gettop(L), 0);
}

// The texts the registry holds: a scope's names are let go when it ends.
int RegistryTexts(lua_State* L) {
    int n = 0;
    lua_pushnil(L);
    // lua_next takes the key and pushes the next key and value. Popping just the value leaves the
    // key for the next step, and the last call pushes nothing, so the stack ends as it began.
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        // lua_type tests the stored type without converting, so numbers in the registry are not
        // counted as texts.
        n += lua_type(L, -1) == LUA_TSTRING;
        lua_pop(L, 1);
    }
    return n;
}

// A record reads each field as GetValue does: a plain table, in and out of a key scope, a
// table read through its metatable, and a value that cannot be indexed.
TEST_F(LuaHelperTest, ARecordReadsWhatFieldReadsRead) {
    Run(R"(
        Proxy = setmetatable({ own = 3 }, { __index = function(_, k) return k == "id" and 99 or nil end })
        Tagged = { Name = "<color=red>星光</color>", Level = 70000 }
    )");
    // The first pass runs without a key scope and the second inside one; both must read the same
    // values.
    for (int scoped = 0; scoped < 2; ++scoped) {
        // The optional keeps the scope alive to the end of the pass, beyond the if that opens it.
        std::optional<LuaHelper::KeyScope> scope;
        if (scoped) scope.emplace(L);
        lua_getglobal(L, "Rec");
        const LuaHelper::Record rec(L);
        EXPECT_EQ(rec.Get<int32_t>("i"), 12);
        EXPECT_EQ(rec.Get<int16_t>("big"), LuaHelper::GetValue<int16_t>(L, "big"));
        EXPECT_EQ(rec.Get<int32_t>("frac"), LuaHelper::GetValue<int32_t>(L, "frac"));
        EXPECT_EQ(rec.Get<std::string>("i"), "12");
        EXPECT_TRUE(rec.Get<bool>("zero"));
        EXPECT_FALSE(rec.Get<bool>("no"));
        EXPECT_EQ(rec.Get<int32_t>("absent"), 0);
        // Read as a plain string, a table gives empty text, where the optional form would give no
        // value.
        EXPECT_EQ(rec.Get<std::string>("t"), "");
        EXPECT_EQ(lua_gettop(L), 1);
        lua_settop(L, 0);

        lua_getglobal(L, "Proxy");
        const LuaHelper::Record proxy(L);
        // id is not stored in Proxy itself and comes from __index, so a raw look-up would miss it
        // and read 0; own is stored directly.
        EXPECT_EQ(proxy.Get<int32_t>("id"), 99);
        EXPECT_EQ(proxy.Get<int32_t>("own"), 3);
        EXPECT_EQ(lua_gettop(L), 1);
        lua_settop(L, 0);

        lua_getglobal(L, "Tagged");
        const LuaHelper::Record tagged(L);
        EXPECT_EQ(tagged.Name("Name"), LuaHelper::GetName(L, "Name"));
        // The colour tags around the name are stripped and only the text between them remains.
        EXPECT_EQ(tagged.Name("Name"), "星光");
        EXPECT_EQ(tagged.Get<int16_t>("Level"), static_cast<int16_t>(70000 - 65536));
        lua_settop(L, 0);

        lua_pushnil(L);
        // Building a record over nil is allowed; the exception comes with the first read.
        const LuaHelper::Record none(L);
        EXPECT_THROW(none.Get<int32_t>("x"), LuaException);
        EXPECT_EQ(lua_gettop(L), 1);
        lua_settop(L, 0);
    }
}

TEST_F(LuaHelperTest, AKeyScopeReadsWhatAPlainReadReadsAndLetsItsNamesGo) {
    Run(R"(
        Rows = {}
        for i = 1, 600 do Rows["f" .. i] = i end
        Rows.id = 7
        Proxy = setmetatable({}, { __index = function(_, k) return k == "id" and 99 or nil end })
    )");
    // The registry may hold texts of its own, so the test compares with this count and not with
    // zero.
    const int before = RegistryTexts(L);
    bool held = false;
    {
        LuaHelper::KeyScope scope(L);
        LuaHelper::KeyScope inner(L);  // a nested scope changes nothing
        lua_getglobal(L, "Rows");
        // Names built for the read, at one address in turn, and more names than the cache
        // holds: each reads its own field, twice.
        for (int round = 0; round < 2; ++round)
            for (int i = 1; i <= 600; ++i) {
                // The string is rebuilt on each turn and its characters may land at the same
                // address, so a cache that trusted the address alone would return the field of an
                // earlier name.
                const std::string name = "f" + std::to_string(i);
                ASSERT_EQ(LuaHelper::GetValue<int32_t>(L, name.c_str()), i) << name;
                ASSERT_EQ(LuaHelper::GetValue<int32_t>(L, "id"), 7);
            }
        char buffer[8] = "f1";
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, buffer), 1);
        buffer[1] = '2';
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, buffer), 2);  // same address, new name
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, "absent"), 0);
        EXPECT_EQ(lua_gettop(L), 1);
        lua_settop(L, 0);
        // A table with a metatable still reads through it.
        lua_getglobal(L, "Proxy");
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, "id"), 99);
        lua_settop(L, 0);
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, 1), 0);
        LuaHelper::SetTable(L, "Rows");  // the globals read by name too
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, "f600"), 600);
        lua_settop(L, 0);
        // Counted while the scope is still open, because its end releases the names.
        held = RegistryTexts(L) > before;
    }
    EXPECT_TRUE(held);  // the scope held its names
    EXPECT_EQ(RegistryTexts(L), before);

    // A state closed under an open scope: the scope's end touches it no more.
    lua_State* other = luaL_newstate();
    {
        LuaHelper::KeyScope scope(other);
        lua_newtable(other);
        lua_pushinteger(other, 5);
        lua_setfield(other, -2, "id");
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(other, "id"), 5);
        lua_close(other);
        // Has to follow lua_close before the scope ends; otherwise the scope would release its
        // names in a state that no longer exists.
        LuaHelper::ForgetState();
        // Reads of another state are as without a scope.
        lua_getglobal(L, "Rows");
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, "id"), 7);
        lua_settop(L, 0);
    }
    // The read of Rows above left no name in this registry: the open scope belonged to the other
    // state.
    EXPECT_EQ(RegistryTexts(L), before);
}

TEST_F(LuaHelperTest, TopAndGlobalHelpers) {
    // The global is stored as a number although it is set through a function named for strings;
    // the type check on slot 1 below relies on this.
    LuaHelper::SetGlobalVarStr("Level", 42);
    EXPECT_EQ(LuaHelper::GetGlobalVarInt("Level"), 42);
    EXPECT_EQ(LuaHelper::GetGlobalVarStr("Level").value_or(""), "42");
    EXPECT_EQ(lua_gettop(L), 2);  // both leave the global pushed
    EXPECT_EQ(LuaHelper::GetTopVarInt(), 42);
    // Remembers the height 2. The nil makes it 3, and End_KeepStack cuts the stack back to the
    // remembered height.
    const int h = LuaHelper::Begin_KeepStack();
    lua_pushnil(L);
    EXPECT_FALSE(LuaHelper::GetTopVarStr().has_value());
    LuaHelper::End_KeepStack(h);
    EXPECT_EQ(lua_gettop(L), 2);
    LuaHelper::DumpStack(L);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "lua statck count = 2"));
    // Slot 1 was pushed by the integer read. Asking a number slot for its text with lua_tolstring
    // would have turned it into a string.
    EXPECT_EQ(lua_type(L, 1), LUA_TNUMBER);  // the listing does not convert the slots
    LuaHelper::ClearStack();
    EXPECT_EQ(lua_gettop(L), 0);
    LuaHelper::PopStack(L);  // an empty stack stays empty
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
