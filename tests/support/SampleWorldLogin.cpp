/*
 * Boots the client against a local sample server and logs in, so a test body begins with the login
 * answers already received. Progress is read from the flows that NetTest records: SetUp waits for
 * one flow, sends the login through script calls, then waits for another. Each wait is bounded,
 * and a failed assertion ends SetUp at that point.
 */
#include "tests/support/SampleWorldLogin.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/GameObject.h"
#include "native/sdk/QmSdkStandIn.h"

namespace zytest {

void SampleWorldLogin::SetUp() {
    NetTest::SetUp();
    ASSERT_TRUE(m_Server.ok()) << m_Server.error();
    qmsdk::StandIn::Install();
    qmsdk::StandIn::Reset();
    CountdownManager::ClearAll();
    m_Tables = std::make_unique<SheetRegistry>(Sheets());
    ASSERT_TRUE(m_Tables->ok());
    engine::GameObject* go = m_Tables->db()->gameObject();
    go->AddComponent<DB>();
    go->SetActive(false);
    engine::GameObject::Create("Notices")->AddComponent<MessageCenter>();
    // Every flow goes through the client's own dispatcher.
    m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
    ASSERT_TRUE(StartLoader());  // the build's packed sample scripts
    // Both callbacks are set before the boot object exists, so they are in place whenever its
    // start-up calls them. The first sends the login connection to the local server's port.
    Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
    Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
    engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
    ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
    // The world is chosen before the login call, and only once the server list has arrived.
    Run("UISetWorldID(1)");
    Run("UserInfoQmSDK('" + Account() + "', 'token', 'device', 'Android') UILogin('QmLogin')");
    ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
}

void SampleWorldLogin::TearDown() {
    // The base closes the Lua state and the loader first, while the tables are still there.
    NetTest::TearDown();
    m_Tables.reset();
    CountdownManager::ClearAll();
    ReceiveData::ms_MigrationEnd = false;
    ReceiveData::ms_SelectServer = false;
    qmsdk::StandIn::Reset();
}

size_t SampleWorldLogin::Count(int32_t flow) const {
    size_t n = 0;
    // The comparison adds 1 for each match, so repeated flows count separately.
    for (auto& f : m_Flows) n += f.flow == flow;
    return n;
}

}  // namespace zytest
