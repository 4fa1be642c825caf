// The pet, outings, furniture, AR images and card boards against the sample
// world: the packed sample scripts on the real network core, the sample server,
// the flows through the real dispatcher into the stores, and the notices of a
// new outing and a new AR image reaching the screen framework during play.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardMessageDB.h"
#include "client/store/social/ARDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/FurnitureDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "engine/ui/Graphic.h"
#include "engine/core/GameObject.h"
#include "tests/client/store/StoreFlowTest.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

class SocialSampleWorldTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        std::map<std::string, std::string> sheets = {
            {"SystemUnlockQueryTable", storetest::SampleSheet("C_SystemUnlock")},
            {"TextQueryTable", storetest::SampleSheet("C_ZyText")},
            {"PetExteriorQueryTable", storetest::SampleSheet("C_PetExterior")},
            {"FurnitureQueryTable", storetest::SampleSheet("C_Furniture")},
            {"ARQueryTable", storetest::SampleSheet("C_AR")},
            {"OutDoorQueryTable", storetest::SampleSheet("C_OutDoor")},
        };
        m_Tables = std::make_unique<zytest::SheetRegistry>(sheets);
        ASSERT_TRUE(m_Tables->ok());
        engine::GameObject* go = m_Tables->db()->gameObject();
        go->AddComponent<DB>();
        go->SetActive(false);
        m_Manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        m_Home = engine::GameObject::Create("ui_menu")->AddComponent<storetest::RefreshProbe>();
        UIManager::HookPreemptTopUI(m_Home);
        // The player record and the login data's flows go through the client's own dispatcher.
        m_OnFlow = [](int32_t flow, lua_State* L) {
            for (int32_t handled : {8, 38, 39, 41, 46, 64, 65, 67})
                if (flow == handled) ReceiveData::UpdateData(flow, L);
        };
        ASSERT_TRUE(StartLoader());  // the build's packed sample scripts
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        ASSERT_TRUE(Until([this] {
            Run("InWorld = UserInfo.InWorld");
            return Global("InWorld") == "true";
        })) << "no world entry";
    }
    void TearDown() override {
        if (m_Home) engine::DestroyImmediate(m_Home->gameObject());
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        CountdownManager::ClearAll();
        NetTest::TearDown();
        m_Tables.reset();
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    // The toasts waiting and those the hint window shows (it takes them from the queue).
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (const SystemMessagePacket& p : h->m_SystemMessageQueue) texts.push_back(p.Content);
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)))
            for (const auto& hint : w->m_Hints)
                if (hint->m_Txt) texts.push_back(hint->m_Txt->text());
        return texts;
    }
    size_t Count(int32_t flow) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow;
        return n;
    }

    zytest::ZyServerProcess m_Server;
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
    UIManager* m_Manager = nullptr;
    storetest::RefreshProbe* m_Home = nullptr;
};

TEST_F(SocialSampleWorldTest, TheLoginDataFillTheStoresAndPlayBringsTheNotices) {
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(64) > 0; })) << "no card board";
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;

    const ZyDB::CatDB& cat = *DB::Cat();
    ASSERT_NE(cat.MainPet(), nullptr);
    EXPECT_EQ(cat.MainPet()->m_Name, "咪咪");
    EXPECT_EQ(cat.MainPet()->m_EventIDs, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(cat.PlayerPetData().m_FirstTime);
    EXPECT_EQ(cat.PetTreasureData().size(), 3u);
    EXPECT_EQ(cat.PetTreasureData().at(0).m_EventID, 4);
    // The outing countdown waits for the first event's end.
    const CountdownManager::CountdownTime* travel = CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CatTravel);
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->RemainTime(), cat.MainPet()->m_EventEndTimes.front() + 1);
    ASSERT_NE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CatTreasure), nullptr);

    ASSERT_NE(DB::OutDoor()->GetOutDoorDataByID(102), nullptr);
    EXPECT_TRUE(DB::OutDoor()->GetOutDoorDataByID(102)->IsLock());
    EXPECT_EQ(DB::Furniture()->FurnitureLayout().m_Floor, 102);
    EXPECT_EQ(DB::Furniture()->m_FurnitureMap.Find(EFurniture::eF_Floor)->size(), 2u);
    EXPECT_EQ(DB::AR()->ARList(), (std::vector<int32_t>{1, 2}));
    std::vector<int32_t> shown;
    for (const CardMessagePtr& m : DB::CardMessage()->GetRandomCardMessages(1001)) shown.push_back(m->MessageID);
    EXPECT_EQ(shown.front(), 1);  // five likes: the popular one first
    EXPECT_EQ(shown.size(), 3u);
    // The player's own message, told by the player record's id.
    ASSERT_NE(DB::CardMessage()->GetSelfLatestMessage(1001), nullptr);
    EXPECT_EQ(DB::CardMessage()->GetSelfLatestMessage(1001)->MessageID, 3);
    const std::vector<int32_t>& codes = m_Home->codes;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 83), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 86), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 143), 1);
    auto* outings = MessageCenter::Handler<OutDoorMessageHandler>(EMessageType::eMT_OutDoor);
    ASSERT_TRUE(outings);
    EXPECT_TRUE(Toasts().empty());  // the first load shows nothing
    EXPECT_TRUE(outings->m_OutDoorQueue.empty());

    // During play: the new outing's notice waits for its window, the AR image is toasted.
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_OUTING, {})");
    ASSERT_TRUE(Until([] { return DB::AR()->ContainsAR(4); })) << "no new AR image";
    ASSERT_EQ(outings->m_OutDoorQueue.size(), 1u);
    EXPECT_EQ(outings->m_OutDoorQueue.front()->m_Id, 103);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"解鎖了林柏宇的AR照片"});

    // The pet again on request, as the outing countdown asks at its end.
    const size_t pets = Count(38);
    SendData::RefreshPet();
    ASSERT_TRUE(Until([&] { return Count(38) > pets; })) << "no pet on request";
    EXPECT_EQ(m_Flows.back().op, 2);
}

}  // namespace
