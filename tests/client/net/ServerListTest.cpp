// The world-server list read from the scripts' "WorldServerList", and its order.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <sstream>

#include "client/net/NativeBridge.h"
#include "client/net/ServerManager.h"
#include "tests/support/TestSupport.h"

namespace {

using S = std::vector<std::string>;

class ServerListTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
    }
    void TearDown() override {
        NativeBridge::luaState = nullptr;
        lua_close(L);
        ServerManager::m_WorldServerList.clear();
        ServerManager::m_kServerlistMgr.reset();
        zytest::EngineTest::TearDown();
    }
    // Runs the chunk, reads the list and gives it sorted, one "id:order" text per record.
    S Read(const std::string& chunk) {
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
        lua_settop(L, 5);  // something the read must clear
        ServerManager::GetServerListFormLua();
        EXPECT_EQ(lua_gettop(L), 0);
        std::vector<SWorldServerList>* list = nullptr;
        ServerManager::GetServerList(list);
        EXPECT_EQ(list, &ServerManager::m_WorldServerList);
        S out;
        for (const auto& r : *list) out.push_back(std::to_string(r.WorldServerID) + ":" + std::to_string(r.WorldServerOrder));
        return out;
    }
    lua_State* L = nullptr;
};

TEST_F(ServerListTest, EveryFieldIsReadByItsMembersType) {
    Read(R"(WorldServerList = { {
        WorldServerID = 1, WorldServerName = "星光一服", WorldServerIPStr = "127.0.0.1", WorldServerPort = 7101,
        WorldServerOnlineUser = 100000, WorldServerPopulation = 72, WorldServerState = 1, WorldServerMatch = 3,
        WorldServerCharacter = 4, WorldServerOrder = 5, Unknown = "x" } })");
    ASSERT_EQ(ServerManager::m_WorldServerList.size(), 1u);
    const SWorldServerList& r = ServerManager::m_WorldServerList[0];
    EXPECT_EQ(r.WorldServerID, 1);
    EXPECT_EQ(r.WorldServerName, "星光一服");
    EXPECT_EQ(r.WorldServerIPStr, "127.0.0.1");
    EXPECT_EQ(r.WorldServerPort, 7101);
    EXPECT_EQ(r.WorldServerOnlineUser, 100000);
    EXPECT_EQ(r.WorldServerPopulation, 72);
    EXPECT_EQ(r.WorldServerState, 1);
    EXPECT_EQ(r.WorldServerMatch, 3);
    EXPECT_EQ(r.WorldServerCharacter, 4);
    EXPECT_EQ(r.WorldServerOrder, 5);

    struct Case {
        const char* fields;
        std::function<void(const SWorldServerList&)> check;
    } cases[] = {
        // Shorts keep the low 16 bits.
        {"WorldServerID = 70000", [](auto& r) { EXPECT_EQ(r.WorldServerID, 4464); }},
        {"WorldServerID = 1, WorldServerPort = 40000", [](auto& r) { EXPECT_EQ(r.WorldServerPort, -25536); }},
        {"WorldServerID = 1, WorldServerOrder = -1", [](auto& r) { EXPECT_EQ(r.WorldServerOrder, -1); }},
        {"WorldServerID = 1, WorldServerOnlineUser = 4294967297", [](auto& r) { EXPECT_EQ(r.WorldServerOnlineUser, 1); }},
        // A number read as text gives its text form; a text read as a number its number.
        {"WorldServerID = 1, WorldServerName = 123", [](auto& r) { EXPECT_EQ(r.WorldServerName, "123"); }},
        {"WorldServerID = '9', WorldServerOrder = '3'", [](auto& r) {
             EXPECT_EQ(r.WorldServerID, 9);
             EXPECT_EQ(r.WorldServerOrder, 3);
         }},
        // Absent fields stay 0 or none; booleans and functions are not read.
        {"WorldServerID = 1, WorldServerState = true, WorldServerIPStr = print", [](auto& r) {
             EXPECT_EQ(r.WorldServerState, 0);
             EXPECT_FALSE(r.WorldServerIPStr.has_value());
             EXPECT_FALSE(r.WorldServerName.has_value());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Read(std::string("WorldServerList = { { ") + c.fields + " } }");
        ASSERT_EQ(ServerManager::m_WorldServerList.size(), 1u);
        c.check(ServerManager::m_WorldServerList[0]);
    }
}

TEST_F(ServerListTest, RecordsAreSortedByOrderAndOnesWithoutAnIdAreDropped) {
    struct Case {
        const char* list;
        S records;
    } cases[] = {
        {"{ {WorldServerID = 2, WorldServerOrder = 2}, {WorldServerID = 1, WorldServerOrder = 1} }", {"1:1", "2:2"}},
        {"{ {WorldServerID = 7, WorldServerOrder = 30}, {WorldServerID = 8, WorldServerOrder = -5},"
         "  {WorldServerID = 9, WorldServerOrder = 4} }",
         {"8:-5", "9:4", "7:30"}},
        {"{ {WorldServerID = 0, WorldServerOrder = 1}, {WorldServerOrder = 2}, {WorldServerID = 65536},"
         "  {WorldServerID = 3, WorldServerOrder = 3} }",
         {"3:3"}},
        {"{}", {}},
        // The outer table is a record candidate too: an id beside the list makes one.
        {"{ WorldServerID = 5, WorldServerOrder = 9, {WorldServerID = 6} }", {"6:0", "5:9"}},
        // A table inside a record is a record of its own.
        {"{ {WorldServerID = 1, WorldServerOrder = 2, sub = {WorldServerID = 4, WorldServerOrder = 1}} }", {"4:1", "1:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(Read(std::string("WorldServerList = ") + c.list), c.records);
    }
}

TEST_F(ServerListTest, ReadingAgainReplacesTheSharedListThatCallersHold) {
    Read("WorldServerList = { {WorldServerID = 1, WorldServerOrder = 1}, {WorldServerID = 2, WorldServerOrder = 2} }");
    std::vector<SWorldServerList>* held = nullptr;
    ServerManager::GetServerList(held);
    ASSERT_EQ(held->size(), 2u);
    Read("WorldServerList = { {WorldServerID = 3, WorldServerOrder = 1} }");
    ASSERT_EQ(held->size(), 1u);
    EXPECT_EQ((*held)[0].WorldServerID, 3);
    EXPECT_NE(ServerManager::m_kServerlistMgr.get(), nullptr);

    // Missing, or no table: an empty list and a warning, never a script error.
    for (const char* chunk : {"WorldServerList = nil", "WorldServerList = 5", "WorldServerList = 'list'"}) {
        SCOPED_TRACE(chunk);
        m_Log->Clear();
        EXPECT_EQ(Read(chunk), S{});
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "WorldServerList is no table"));
    }
    NativeBridge::luaState = nullptr;  // no state at all
    ServerManager::GetServerListFormLua();
    EXPECT_TRUE(ServerManager::m_WorldServerList.empty());
    NativeBridge::luaState = L;
}

TEST_F(ServerListTest, NumberKeysAndTablesHoldingThemselvesDoNotBreakTheWalk) {
    // Values under number keys (the array part, a sparse key, a float key) are skipped,
    // and the walk goes on to the keys after them.
    EXPECT_EQ(Read("WorldServerList = { { 5, 'x', [10] = 7, [2.5] = 'y', WorldServerID = 1, WorldServerOrder = 2,"
                   " WorldServerName = 'n' } }"),
              S{"1:2"});
    EXPECT_EQ(ServerManager::m_WorldServerList[0].WorldServerName, "n");
    lua_getglobal(L, "WorldServerList");
    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -1, 1);
    EXPECT_EQ(lua_type(L, -1), LUA_TNUMBER);  // the list itself is unchanged
    lua_settop(L, 0);

    // A record that holds itself, and two that hold each other: each is read once.
    m_Log->Clear();
    EXPECT_EQ(Read("local a = {WorldServerID = 1, WorldServerOrder = 1}; a.self = a\n"
                   "local b = {WorldServerID = 2, WorldServerOrder = 2}; local c = {WorldServerID = 3, WorldServerOrder = 3}\n"
                   "b.peer = c; c.peer = b\n"
                   "WorldServerList = { a, b }; WorldServerList.list = WorldServerList"),
              (S{"1:1", "2:2", "3:3"}));
    EXPECT_EQ(m_Log->Count("holds a table inside itself"), 1u);

    // A chain deeper than the limit stops there.
    std::ostringstream chain;
    chain << "local t = {WorldServerID = 100}\n";
    for (int i = 1; i <= 12; ++i) chain << "t = {WorldServerID = " << 100 + i << ", WorldServerOrder = " << i << ", next = t}\n";
    chain << "WorldServerList = { t }";
    const S deep = Read(chain.str());
    EXPECT_EQ(deep.size(), static_cast<size_t>(ServerManager::MAX_TABLE_DEPTH - 1));  // the outer list is level 1
    EXPECT_EQ(deep.front(), "106:6");
    EXPECT_EQ(deep.back(), "112:12");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "deeper than"));
}

}  // namespace
