// The phone scenes' requests against the sample world: the packed scripts on the
// real network core, the sample server with an accounts file as ./dev.sh run starts
// it, flow 26 through the client's dispatcher into the real stores.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/RecordDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/GameObject.h"
#include "tests/client/store/StoreFlowTest.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

// Runs the client's network code against a sample server process and checks what reaches the
// stores and the pop-up queues. SetUp builds the tables and stores, starts the loader, connects
// and enters world 1, so each test begins with a session in the world. Requests go out through
// SendData or Lua calls, answers come back as numbered flows, and the tests wait either for a
// flow's count to rise or for a store to change. A check that something did not arrive is made
// only after a later answer has been received, because silence alone would prove nothing.
std::string AccountsFile() {
    // The process id is part of the name, so test processes running at the same time do not share
    // an accounts file.
    return (std::filesystem::temp_directory_path() / ("zy-phone-accounts-" + std::to_string(::getpid()) + ".txt")).string();
}

class PhoneServerTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        std::map<std::string, std::string> sheets = {
            {"SystemUnlockQueryTable", storetest::SampleSheet("C_SystemUnlock")},
            {"TextQueryTable", storetest::SampleSheet("C_ZyText")},
            {"LineQueryTable", storetest::SampleSheet("C_ZyLine")},
            {"RecordQueryTable", storetest::SampleSheet("C_ZyRecord")},
            {"CharQueryTable", storetest::SampleSheet("C_ZyChar")},
            {"CardQueryTable", storetest::SampleSheet("C_Card")},
            {"OutDoorQueryTable", storetest::SampleSheet("C_OutDoor")},
            {"MainMapQueryTable", storetest::SampleSheet("C_MainMap")},
        };
        m_Tables = std::make_unique<zytest::SheetRegistry>(sheets);
        ASSERT_TRUE(m_Tables->ok());
        engine::GameObject* go = m_Tables->db()->gameObject();
        go->AddComponent<DB>();
        go->SetActive(false);
        m_Manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        m_Home = engine::GameObject::Create("ui_menu")->AddComponent<storetest::RefreshProbe>();
        UIManager::HookPreemptTopUI(m_Home);
        // Only flows 8 and 26 are passed on to the client's dispatcher. The tests follow others,
        // such as 2, 6, 12 and 63, just by counting them.
        m_OnFlow = [](int32_t flow, lua_State* L) {
            if (flow == 8 || flow == 26) ReceiveData::UpdateData(flow, L);
        };
        ASSERT_TRUE(StartLoader());
        // Both callbacks are set before the Mainentry component is created, so they are in place
        // whenever it calls them.
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        // The server list (flow 6) has to be there before a world is chosen from it.
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        ASSERT_TRUE(Until([this] {
            // Copies the field into a plain Lua global on each try, because the next line reads a
            // global by name and compares its text.
            Run("InWorld = UserInfo.InWorld");
            return Global("InWorld") == "true";
        })) << "no world entry";
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT ended SetUp early, so either pointer may still be
        // null.
        if (m_Home) engine::DestroyImmediate(m_Home->gameObject());
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        CountdownManager::ClearAll();
        NetTest::TearDown();
        // The tables, whose game object carries the DB component, are released only after the base
        // teardown.
        m_Tables.reset();
        std::remove(m_AccountsFile.c_str());
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow) const {
        size_t n = 0;
        // Each comparison adds 0 or 1. The count covers all recorded flows and not those since the
        // last call: with flows 6, 12, 12 recorded, Count(12) is 2.
        for (auto& f : m_Flows) n += f.flow == flow;
        return n;
    }

    // Must stay declared before m_Server: members are initialised in order of declaration, and the
    // server's command line is built from this name.
    std::string m_AccountsFile = AccountsFile();
    zytest::ZyServerProcess m_Server{"--accounts " + m_AccountsFile + " --phone-news"};
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
    UIManager* m_Manager = nullptr;
    storetest::RefreshProbe* m_Home = nullptr;
};

TEST_F(PhoneServerTest, TheLoginBringsANewChatTheSettledHomeACallAndTheWorldAnswersRepliesAndEnds) {
    DB::System()->SetSyncServerTime(static_cast<int32_t>(std::time(nullptr)));
    // Asks for the after-login data; chat 5 is the new one it is expected to bring.
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([] { return DB::Line()->GetLineByID(5) != nullptr; })) << "no new chat";
    // The call waits for the home screen to settle: the world's fifth keep-alive, some 15 s
    // of the client's 3 s beat. Each answer (flow 12) comes after what the world sent before it.
    for (size_t beat = 1; beat <= 5; ++beat) {
        // Checked before each beat is sent, the last time with four answers in, so the call can
        // come with the fifth keep-alive at the earliest.
        EXPECT_EQ(DB::Record()->GetRecordByID(2), nullptr) << "the call rang before keep-alive " << beat;
        Run("UIKeepAlive()");
        ASSERT_TRUE(Until([&] { return Count(12) >= beat; })) << "no answer to keep-alive " << beat;
    }
    ASSERT_TRUE(Until([] { return DB::Record()->GetRecordByID(2) != nullptr; })) << "no incoming call";
    // Both announced: the pop-ups' queues hold them.
    auto* calls = MessageCenter::Handler<PhoneMessageHandler>(EMessageType::eMT_PhoneMessage);
    auto* chats = MessageCenter::Handler<LineMessageHandler>(EMessageType::eMT_LineMessage);
    ASSERT_TRUE(calls && chats);
    ASSERT_EQ(calls->m_PhoneMessageQueue.size(), 1u);
    EXPECT_EQ(calls->m_PhoneMessageQueue.front()->m_Id, 2);
    ASSERT_EQ(chats->m_LineMessageQueue.size(), 1u);
    EXPECT_EQ(chats->m_LineMessageQueue.front()->m_Id, 5);

    // A reply: the chat comes back with the answer.
    SendData::LineReply(3, 102, 2);
    ASSERT_TRUE(Until([] { return !DB::Line()->GetLineByID(3)->m_Selects.empty(); }));
    // Fetched again after the update, so the checks below read the stored chat with its answer
    // 102, option 2.
    const LineDataPtr chat = DB::Line()->GetLineByID(3);
    EXPECT_EQ(chat->m_Selects[0].m_ID, 102);
    EXPECT_EQ(chat->m_Selects[0].m_Select, 2);
    // Answering does not end a chat; it is finished only by the separate request that follows.
    EXPECT_FALSE(chat->m_IsFinish);
    SendData::FinishLine(3);
    ASSERT_TRUE(Until([] { return DB::Line()->GetLineByID(3)->m_IsFinish; }));
    SendData::FinishRecord(1);
    ASSERT_TRUE(Until([] { return DB::Record()->GetRecordByID(1)->m_IsFinish; }));
    // The queue still holds just call 2, although record 1 has changed in the store since.
    EXPECT_EQ(calls->m_PhoneMessageQueue.size(), 1u) << "a known call is not announced again";
}


TEST_F(PhoneServerTest, ASessionThatStartsWithoutACharacterBringsNoNews) {
    // The world's new accounts ("new..." names) create their character in the first story:
    // the world login answers that there is none (flow 2).
    Run("UserInfoQmSDK('newbie-phone', 'token', 'device', 'Android') UILogin('QmLogin')");
    ASSERT_TRUE(Until([this] { return Count(2) > 0; })) << "the new account has a character";
    DB::System()->SetSyncServerTime(static_cast<int32_t>(std::time(nullptr)));
    SendData::MigrationAfter();  // as after the naming in the first story
    // Flow 63 closes the after-login answers, so a chat belonging to them would have arrived by
    // now.
    ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
    // Six beats, one more than the five after which the other test gets its call. Waiting for each
    // answer makes the two null checks below meaningful.
    for (size_t beat = 1; beat <= 6; ++beat) {
        Run("UIKeepAlive()");
        ASSERT_TRUE(Until([&] { return Count(12) >= beat; }));
    }
    EXPECT_EQ(DB::Line()->GetLineByID(5), nullptr) << "a chat over the prologue";
    EXPECT_EQ(DB::Record()->GetRecordByID(2), nullptr) << "a call over the prologue";
}

}  // namespace
