// The store core against the sample world: the packed sample scripts on the real
// network core, the sample server, and the flows through the real dispatcher.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/net/LuaHelper.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/player/CharDB.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/store/core/StoreScreens.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "tests/client/store/core/StoreTestSupport.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using ZyType::EDataSyncType;

// Runs the real client network core and scripts against a sample server process. SetUp goes as far
// as being inside a world, so a test starts where a player would be after login.
class SampleWorldTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // A fatal failure here ends SetUp and skips the test body, so a server that did not start
        // is reported once with its own error.
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        m_Tables = std::make_unique<zytest::SheetRegistry>(std::map<std::string, std::string>{
            {"SystemUnlockQueryTable", storetest::SampleSheet("C_SystemUnlock")},
            {"ParameterQueryTable", storetest::SampleSheet("C_Parameter")},
            {"TextQueryTable", storetest::SampleSheet("C_ZyText")}});
        ASSERT_TRUE(m_Tables->ok());
        engine::GameObject* go = m_Tables->db()->gameObject();
        // The stores join the object that already holds the query tables.
        go->AddComponent<DB>();
        go->SetActive(false);
        StoreScreens::OnRefresh.Fill([this](int32_t code) { m_Refreshes.push_back(code); });
        StoreScreens::ShowSystemMessage.Fill([this](int32_t, const std::string& text) { m_Toasts.push_back(text); });
        StoreScreens::AddMessage.Fill([this](int32_t type, int32_t id) { m_Notices.emplace_back(type, id); });
        // Flows 46 and 65 go through the client's own dispatcher.
        m_OnFlow = [](int32_t flow, lua_State* L) {
            // Other flows are not dispatched here; the waits below merely count them.
            if (flow == 46 || flow == 65) ReceiveData::UpdateData(flow, L);
        };
        ASSERT_TRUE(StartLoader());  // the build's packed sample scripts
        // This hook and the next are set before Mainentry is created, so they are in place when it
        // brings up the network. The first sends the login to the local sample server, and the
        // second asks for the server list.
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        // Flow 6 brings the world-server list, which has to be there before a world can be picked.
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        // Each try runs the script line again, copying the nested field into a global that Global
        // can read as text.
        ASSERT_TRUE(Until([this] {
            Run("InWorld = UserInfo.InWorld");
            return Global("InWorld") == "true";
        })) << "no world entry";
    }
    // The hooks capture this, so they go first. The tables are released last, after the network
    // has been taken down.
    void TearDown() override {
        StoreScreens::OnRefresh.Clear();
        StoreScreens::ShowSystemMessage.Clear();
        StoreScreens::AddMessage.Clear();
        NetTest::TearDown();
        m_Tables.reset();
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    // The comparison yields 0 or 1, so the sum is the number of times the flow has arrived.
    size_t Count(int32_t flow) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow;
        return n;
    }

    zytest::ZyServerProcess m_Server;
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
    std::vector<int32_t> m_Refreshes;
    std::vector<std::string> m_Toasts;
    std::vector<std::pair<int32_t, int32_t>> m_Notices;
};

TEST_F(SampleWorldTest, TheAfterLoginRequestBringsTheLocksAndTheVersions) {
    SendData::MigrationAfter();
    // Locks and versions arrive as separate flows, so both are awaited before anything is read.
    ASSERT_TRUE(Until([this] { return Count(46) > 0 && Count(65) > 0; })) << "no locks or versions";
    const SystemLockData& locks = DB::Char()->m_SystemLockData;
    EXPECT_FALSE(locks.IsLock(1));
    EXPECT_TRUE(locks.IsExecute(2));
    // Feature 3 starts locked; the last part of the test opens it and watches the result.
    EXPECT_TRUE(locks.IsLock(3));
    // The player owns experts, so the stage's expert slots are open, never the cards' lock.
    int32_t experts = 0;
    ASSERT_TRUE(QueryDB::Param()->GetIntValue(EParamIndex::e151_MainstageExpertOpen, experts));
    // The slot id comes from the parameter table. Were it 3, the checks on an open slot and on a
    // locked feature 3 would contradict each other.
    EXPECT_NE(experts, 3);
    ASSERT_NE(locks.Find(experts), nullptr);
    EXPECT_FALSE(locks.IsLock(experts));
    // Being unlocked is not enough: feature 1 is not locked and still may not be executed.
    EXPECT_FALSE(locks.CanExecute(1));
    EXPECT_TRUE(locks.CanExecute(6));
    EXPECT_TRUE(m_Toasts.empty());  // the initial state shows nothing
    EXPECT_EQ(std::count(m_Refreshes.begin(), m_Refreshes.end(), 127), 1);
    const SystemDB& system = *DB::System();
    EXPECT_EQ(system.GetDataVersion(EDataSyncType::eDST_Shelves), 1797465600);
    EXPECT_EQ(system.GetDataVersion(EDataSyncType::eDST_SellRecord), 1797465601);
    EXPECT_EQ(system.GetDataVersion(EDataSyncType::eDST_RechargeReward), 1797465602);
    // A handler must leave the Lua stack as it found it, since leftovers would pile up with each
    // flow.
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0);

    // The versions the client holds go back with the next request; nothing has changed.
    SendData::MigrationAfter();
    // The first answer is already counted, so a second one has to be awaited; otherwise the old
    // list would be measured.
    ASSERT_TRUE(Until([this] { return Count(65) > 1; }));
    Run("Sent = #DataVersionInfo");
    // The server compares the versions sent to it with its own and answers with an empty list when
    // they agree.
    EXPECT_EQ(Global("Sent"), "0");

    // A feature opened during play shows its toast and queues its notice.
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_UNLOCK, { id = 3 })");
    ASSERT_TRUE(Until([this] { return m_Toasts.size() == 1; })) << "no unlock";
    EXPECT_EQ(m_Toasts[0], "卡牌");
    ASSERT_EQ(m_Notices.size(), 1u);
    EXPECT_EQ(m_Notices[0], std::make_pair(5, 1512));
    EXPECT_FALSE(DB::Char()->m_SystemLockData.IsLock(3));
    // Two answers to the after-login request and one unlock make three.
    EXPECT_EQ(std::count(m_Refreshes.begin(), m_Refreshes.end(), 127), 3);  // one per flow 46
}

}  // namespace
