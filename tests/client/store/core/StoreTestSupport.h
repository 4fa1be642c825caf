#pragma once
// Fixtures of the store-core tests: the sample tables in a registry, the store
// root on its "QueryDB" object as the boot makes it, and a record of what the
// stores told the screens.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/store/core/StoreScreens.h"
#include "client/store/core/SystemDB.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "client/tables/QueryDB.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace storetest {

// A sample sheet of content/tables, as the packer reads it.
inline std::string SampleSheet(const std::string& assetName) {
    std::string text;
    engine::Files::ReadAllText(zytest::SourceDir() + "/content/tables/" + assetName + ".tsv", text);
    return text;
}

// Unix seconds of a local calendar time (the tests' zone is UTC+8).
inline int64_t LocalUnix(int year, int month, int day, int hour, int minute, int second) {
    engine::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return engine::LocalTime::ToUnix(t);
}

// What reached the screens.
struct ScreenRecord {
    std::vector<int32_t> refreshes;
    std::vector<std::pair<int32_t, int32_t>> messages;  // (notice type, unlock id)
    std::vector<std::string> toasts;
    int playerBars = 0;
    int dateScreens = 0;
    bool manager = true;

    int Count(int32_t code) const { return static_cast<int>(std::count(refreshes.begin(), refreshes.end(), code)); }
    int Messages(int32_t type) const {
        int n = 0;
        for (auto& m : messages) n += m.first == type;
        return n;
    }
};

class StoreTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CountdownManager::ClearAll();
        StoreScreens::OnRefresh.Fill([this](int32_t code) { m_Screens.refreshes.push_back(code); });
        StoreScreens::HasManager.Fill([this] { return m_Screens.manager; });
        StoreScreens::AddMessage.Fill([this](int32_t type, int32_t id) { m_Screens.messages.emplace_back(type, id); });
        StoreScreens::ShowSystemMessage.Fill([this](int32_t, const std::string& text) { m_Screens.toasts.push_back(text); });
        StoreScreens::SetPlayerListData.Fill([this] { ++m_Screens.playerBars; });
        StoreScreens::RefreshDateUI.Fill([this](int32_t) { ++m_Screens.dateScreens; });
    }
    void TearDown() override {
        if (m_L) {
            if (NativeBridge::luaState == m_L) NativeBridge::luaState = nullptr;
            lua_close(m_L);
            m_L = nullptr;
        }
        DestroyRoot();
        m_Tables.reset();
        for (auto* slot : {&StoreScreens::OnRefresh, &StoreScreens::RefreshDateUI}) slot->Clear();
        StoreScreens::HasManager.Clear();
        StoreScreens::AddMessage.Clear();
        StoreScreens::ShowSystemMessage.Clear();
        StoreScreens::SetPlayerListData.Clear();
        CountdownManager::ClearAll();
        DB::RestoreStoreSlots();
        EngineTest::TearDown();
    }

    // The sample tables the core stores read, plus any sheets given.
    void LoadTables(std::map<std::string, std::string> extra = {}) {
        std::map<std::string, std::string> sheets = {
            {"SystemUnlockQueryTable", SampleSheet("C_SystemUnlock")},
            {"TextQueryTable", SampleSheet("C_ZyText")},
            {"ParameterQueryTable", SampleSheet("C_Parameter")},
            {"PushQueryTable", SampleSheet("C_Push")},
        };
        for (auto& [k, v] : extra) sheets[k] = v;
        m_Tables = std::make_unique<zytest::SheetRegistry>(sheets);
        ASSERT_TRUE(m_Tables->ok());
    }

    // The root as the boot step makes it: on "QueryDB", registered, the object deactivated.
    DB* CreateRoot() {
        engine::GameObject* go = m_Tables ? m_Tables->db()->gameObject() : engine::GameObject::Create("QueryDB");
        go->SetActive(true);
        DB* db = go->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        go->SetActive(false);
        m_RootObject = go;
        return db;
    }
    void DestroyRoot() {
        if (DB::IsValid()) {
            engine::GameObject* go = DB::instance()->gameObject();
            if (m_Tables && go == m_Tables->db()->gameObject())
                engine::DestroyImmediate(DB::instance());
            else
                engine::DestroyImmediate(go);
        }
    }

    // A Lua state that the bridge takes as its own, with a chunk run in it.
    lua_State* Lua(const std::string& chunk) {
        if (!m_L) {
            m_L = luaL_newstate();
            luaL_openlibs(m_L);
            NativeBridge::luaState = m_L;
        }
        EXPECT_EQ(luaL_dostring(m_L, chunk.c_str()), 0) << lua_tostring(m_L, -1);
        lua_settop(m_L, 0);
        return m_L;
    }
    // The stack a flow handler gets: the flow at 1, the operation at 2.
    lua_State* FlowStack(int32_t flow, int32_t op) {
        lua_settop(m_L, 0);
        lua_pushinteger(m_L, flow);
        lua_pushinteger(m_L, op);
        return m_L;
    }

    ScreenRecord m_Screens;
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
    engine::GameObject* m_RootObject = nullptr;
    lua_State* m_L = nullptr;
};

}  // namespace storetest
