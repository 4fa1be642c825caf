#pragma once
// Fixture of the friend, phone and mail tests: the feature-store fixture with
// the sample sheets these stores read (cards for the friends' cards, NPC
// passers-by, chats, feed, calls, news, mails, items, characters, the map), the
// store root made after them (the friend store reads the NPC table when it is
// made), a fixed server clock, and flows run through the client's dispatcher.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/net/ReceiveData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "tests/client/store/StoreFlowTest.h"

namespace socialtest {

using storetest::SampleSheet;

// A fixed server time for the fixtures (2026-12-18, any time will do).
constexpr int32_t kNow = 1797500000;

class SocialTest : public storetest::StoreFlowTest {
protected:
    static std::map<std::string, std::string> SocialSheets() {
        std::map<std::string, std::string> sheets = FeatureSheets();
        for (const auto& [table, sheet] : std::map<std::string, std::string>{
                 {"CardQueryTable", "C_Card"},
                 {"AbilityQueryTable", "C_ZyAbility"},
                 {"CardSublimationQueryTable", "C_CardSublimation"},
                 {"NPCPasserQueryTable", "C_NPCPasser"},
                 {"LineQueryTable", "C_ZyLine"},
                 {"FBQueryTable", "C_ZyFB"},
                 {"NewsQueryTable", "C_ZyNews"},
                 {"RecordQueryTable", "C_ZyRecord"},
                 {"MailQueryTable", "C_Mail"},
                 {"ItemQueryTable", "C_ZyItem"},
                 {"CharQueryTable", "C_ZyChar"},
                 {"MainMapQueryTable", "C_MainMap"},
             })
            sheets[table] = SampleSheet(sheet);
        return sheets;
    }

    void SetUp() override {
        StoreFlowTest::SetUp();
        // The root again, over the sheets the social stores read at creation.
        DestroyRoot();
        m_Tables.reset();  // one registry at a time
        LoadTables(SocialSheets());
        CreateRoot();
        DB::System()->SetSyncServerTime(kNow);
        engine::Random::InitState(11);
        engine::PlayerPrefs::DeleteAll();
        m_Log->Clear();
    }

    // One flow through the client's dispatcher: the chunk, then the flow's
    // handler with the operation at stack position 2; the stack ends empty.
    void Run(int32_t flow, int32_t op, const std::string& chunk = "") {
        Lua(chunk);
        ReceiveData::UpdateData(flow, FlowStack(flow, op));
        EXPECT_EQ(lua_gettop(m_L), 0) << "flow " << flow << " op " << op;
    }
    void SetNow(int32_t t) { DB::System()->SetSyncServerTime(t); }

    // The toasts queued since the last call (they wait: no hint window here).
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        if (auto* h = Notices<SystemMessageHandler>(EMessageType::eMT_SystemMessage)) {
            for (const SystemMessagePacket& p : h->m_SystemMessageQueue) texts.push_back(p.Content);
            h->m_SystemMessageQueue.clear();
        }
        return texts;
    }
};

}  // namespace socialtest
