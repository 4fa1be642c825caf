// The item stores against the sample world: the packed sample scripts on the real
// network core, the sample server's after-login data, every flow through the real
// dispatcher into the stores, and the cache files the versions write.
#include <gtest/gtest.h>

#include <ctime>

#include <lua.hpp>

#include "client/common/Util.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/GachaCounterDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "engine/core/DateTime.h"
#include "engine/text/Format.h"
#include "tests/client/store/items/ItemsTest.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using itemstest::RefreshProbe;
using itemstest::RefreshRecord;

// Each test gets its own fixture object, so it has its own server process, login and refresh
// record. SetUp brings the client as far as the world, the tests then send requests themselves,
// and their answers are read from m_Flows, m_Refreshes and the stores.
class SampleWorldItemsTest : public zytest::NetTest {
protected:
    // A failed ASSERT here returns at once. gtest then skips the test body but still runs
    // TearDown, so the later members may still be null there.
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RefreshProbe::ms_Record = &m_Refreshes;
        // Set before anything connects, so the first answers already go through the real
        // dispatcher.
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());  // the build's packed sample content
        m_QueryDB = engine::GameObject::Create("QueryDB");
        // The tables are read through the loader's adapter, so this has to follow StartLoader.
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        // The probe takes the menu's place as top UI, and the refreshes it receives land in
        // m_Refreshes through ms_Record.
        UIManager::LoadUI<RefreshProbe>(UIName::EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));

        // Both hooks are set before Mainentry exists. The first sends the login to the local
        // server's port, the second asks for the server list that the wait below needs.
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        // Global reads only a Lua global, so each pass first copies the field into one and then
        // compares its text.
        ASSERT_TRUE(Until([this] {
            Run("InWorld = UserInfo.InWorld");
            return Global("InWorld") == "true";
        })) << "no world entry";
    }
    // The static probe pointer goes first, since it points at a member that dies with the fixture.
    // The UI is destroyed before the network is torn down and the stores after it, so the stores
    // are still there while the network stops.
    void TearDown() override {
        RefreshProbe::ms_Record = nullptr;
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    // A negative op matches every op, so Count(65) takes all flows numbered 65 while Count(21, 3)
    // takes only op 3 of flow 21. Op 0 is a real filter, not a wildcard.
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    // A toast is either already a hint in the window or still waiting in the message queue, so
    // both are read, shown ones first. With one shown and one queued the result has two texts. A
    // missing window or handler adds nothing.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)))
            for (auto& h : w->m_Hints)
                if (h->m_Txt) texts.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) texts.push_back(p.Content);
        return texts;
    }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
    std::vector<RefreshRecord> m_Refreshes;
};

TEST_F(SampleWorldItemsTest, TheLoginDataFillTheStoresAndTheirFilesAndTheTestCommandBringsAMailAndToasts) {
    // SetUp stops at the world entry, so the after-login request is sent here. The checks below
    // read whatever has arrived when flow 65 comes, so they depend on the versions coming after
    // the data.
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(65) > 0; })) << "no versions";
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << f.flow;
    EXPECT_FALSE(m_Log->Contains("UpdateData Error"));
    EXPECT_FALSE(m_Log->Contains("no table for flow"));

    // This reference and the welfare one below belong to the present stores. ReSet puts fresh ones
    // in their place, so the code after it asks DB again.
    ItemDB& items = *DB::Item();
    EXPECT_EQ(items.GetItem(301)->Amount, 12);
    EXPECT_EQ(items.GetItem(201)->Amount, 15);
    EXPECT_EQ(items.GetItems(EZyItemType::eIT_Exp).size(), 2u);
    EXPECT_EQ(items.GetItemTypeByUID(100005), EZyItemType::eIT_Normal);
    EXPECT_EQ(DB::GachaCounter()->GetGachaCounterTimes(9001), 7);

    WelfareDB& welfare = *DB::Welfare();
    std::vector<int32_t> open;
    for (auto& e : DB::Activity()->CurrentActivities()) open.push_back(e->m_ID);
    EXPECT_EQ(open, (std::vector<int32_t>{5002, 5001, 5101, 5005, 5003, 5006, 5102, 5201, 5007, 5103, 5202, 5104, 5105, 5301, 5401, 5402,
                                          5403, 5004, 5405, 5406}));  // by sort order (5101 and 5102: the event world's; 5003, 5005, 5006: the shop windows'; 5201, 5202: the live event and the tour; 5007 the step event; 5103 to 5105: the complex, score and mission events; 5301 new voice; 5401 to 5406 and 5004: the welfare events)
    EXPECT_EQ(welfare.GetRecommendDataByTypeID(ERecommendActivityType::eRAT_Bookmark, 7)->m_Title, "七日登入");
    // Every open event is running, and its period text is its bounds as the client writes a period
    // (from a game day's start to the minute before one), in the zone of the sample server's machine.
    struct ZoneBack {
        // The offset is saved when zone is built, before UseSystemOffset changes it. The
        // destructor puts it back on every way out, including the early return of a failed ASSERT,
        // so later tests keep their zone.
        int seconds = engine::LocalTime::UtcOffsetSeconds();
        ~ZoneBack() { engine::LocalTime::SetUtcOffsetSeconds(seconds); }
    } zone;
    engine::LocalTime::UseSystemOffset();
    const int64_t now = static_cast<int64_t>(std::time(nullptr));  // the sample server's clock
    for (auto& e : DB::Activity()->CurrentActivities()) {
        const auto event = welfare.GetRecommendActivityData(e->m_ID);
        ASSERT_TRUE(event) << e->m_ID;
        // The start may equal now, but the end must lie after it.
        EXPECT_LE(event->m_BeginTime, now) << e->m_ID;
        EXPECT_GT(event->m_EndTime, now) << e->m_ID;
        const engine::DateTime b = Util::ConvertUnixTimeStamp(event->m_BeginTime), f = Util::ConvertUnixTimeStamp(event->m_EndTime);
        // The expected text is built from the client's own format string with month, day, hour and
        // minute of both bounds, so a period text that disagrees with its event's times fails
        // here.
        EXPECT_EQ(event->m_Time, engine::Format(Util::GetTextIndex(ETextIndex::eTI_10703_Days), b.month, b.day, b.hour, b.minute,
                                                f.month, f.day, f.hour, f.minute))
            << e->m_ID;
    }
    const auto bookmark = welfare.GetRecommendDataByTypeID(ERecommendActivityType::eRAT_Bookmark, 7);
    EXPECT_EQ(Util::ConvertUnixTimeStamp(bookmark->m_BeginTime).hour, 5);
    EXPECT_EQ(Util::ConvertUnixTimeStamp(bookmark->m_EndTime).minute, 59);
    EXPECT_EQ(welfare.GetOrNewWelfareData(5001).m_Consume, 120);
    EXPECT_EQ(welfare.GetWelfareCurrency(5001, EWelfareCurrencyType::eWCT_Get, 2), 60);
    EXPECT_EQ(welfare.GetBookmarkDataByGroup(7)->size(), 7u);  // a week of days, two tasks on the first
    // Checked first because the next line follows the result, and a missing day would be a null.
    ASSERT_TRUE(welfare.GetBookmarkDataByGroup(7)->Find(1));
    EXPECT_EQ(welfare.GetBookmarkDataByGroup(7)->Find(1)->size(), 2u);
    EXPECT_TRUE(welfare.GetBookmarkData(5001, 701)->m_Complete);
    EXPECT_EQ(welfare.GetCurrentStepQueryRow(5001, 3)->m_ID, 802);
    EXPECT_EQ(welfare.GetOnlineRewardQueryDataByGroup(8)->size(), 2u);
    EXPECT_TRUE(welfare.GetOnlineRewardData(5002, 901)->m_IsUnlock);
    EXPECT_EQ(welfare.GetDailyDrawQueryDataByGroup(6)->size(), 2u);
    for (const char* name : {"Bookmark", "Step", "RecommendActivity", "OnlineReward", "DailyDraw"})
        EXPECT_TRUE(engine::Files::Exists(LocalCache::FilePath(name))) << name;
    EXPECT_EQ(DB::System()->GetDataVersion(ZyType::EDataSyncType::eDST_RecommendActivity), 1797465713);

    // What the device kept comes back into fresh stores.
    DB::instance()->ReSet();
    EXPECT_NE(DB::Welfare()->GetRecommendActivityData(5001), nullptr);
    EXPECT_EQ(DB::Welfare()->GetStepDataByGroup(3)->size(), 2u);
    EXPECT_EQ(DB::Item()->GetItem(301), nullptr);  // the inventory is not cached

    // Drops what the login recorded, so the single refresh expected below can only come from this
    // command.
    m_Refreshes.clear();
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_ITEMS, {})");
    // No earlier count is taken, so this wait relies on the login having brought no op 3 of flow
    // 21.
    ASSERT_TRUE(Until([this] { return Count(21, 3) > 0; })) << "no obtained items";
    ASSERT_EQ(m_Refreshes.size(), 1u);
    EXPECT_EQ(m_Refreshes[0].code, 41);
    // Item 301 stands twice, with 3 and with 1: the refresh lists each drop by itself and does not
    // add them up to 4.
    EXPECT_EQ(m_Refreshes[0].items, (std::vector<std::pair<int32_t, int32_t>>{{301, 3}, {101, 1}, {301, 1}}));
    ItemDB::ItemList merged = DB::Item()->GetComposeMultiDropItem();
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0]->Amount, 1);  // the extra drop first
    // Toasts may come later than the flow, hence the wait. It needs exactly two, shown or queued,
    // and the next line then fixes their order and text.
    ASSERT_TRUE(Until([this] { return Toasts().size() == 2; }));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"獲得初級經驗書 x3", "獲得卡牌兌換券 x3"}));
}

}  // namespace
