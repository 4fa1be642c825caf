// The pet, outings, furniture, AR images and card boards against the sample
// world: the packed sample scripts on the real network core, the sample server,
// the flows through the real dispatcher into the stores, and the notices of a
// new outing and a new AR image reaching the screen framework during play.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <array>
#include <ctime>
#include <set>

#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CardMessageDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/social/ARDB.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/MailDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/RecordDB.h"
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
            {"CardQueryTable", storetest::SampleSheet("C_Card")},
            {"AbilityQueryTable", storetest::SampleSheet("C_ZyAbility")},
            {"CardSublimationQueryTable", storetest::SampleSheet("C_CardSublimation")},
            {"NPCPasserQueryTable", storetest::SampleSheet("C_NPCPasser")},
            {"LineQueryTable", storetest::SampleSheet("C_ZyLine")},
            {"FBQueryTable", storetest::SampleSheet("C_ZyFB")},
            {"NewsQueryTable", storetest::SampleSheet("C_ZyNews")},
            {"RecordQueryTable", storetest::SampleSheet("C_ZyRecord")},
            {"MailQueryTable", storetest::SampleSheet("C_Mail")},
            {"ItemQueryTable", storetest::SampleSheet("C_ZyItem")},
            {"CharQueryTable", storetest::SampleSheet("C_ZyChar")},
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
        // The player record and the login data's flows go through the client's own dispatcher.
        m_OnFlow = [](int32_t flow, lua_State* L) {
            for (int32_t handled : {8, 9, 25, 26, 33, 38, 39, 41, 46, 48, 64, 65, 67})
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
    EXPECT_EQ(cat.MainPet()->m_Name, "花花");  // as every text of the pet names it
    EXPECT_EQ(cat.MainPet()->m_EventIDs, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(cat.PlayerPetData().m_FirstTime);
    EXPECT_EQ(cat.PetTreasureData().size(), 3u);
    EXPECT_EQ(cat.PetTreasureData().at(0).m_EventID, 4);
    // Box 0 ripening (20 minutes ahead of the world's clock), box 1 locked, box 2 ripe (a minute ago).
    EXPECT_FALSE(cat.PetTreasureData().at(1).m_IsUnlock);
    EXPECT_EQ(cat.PetTreasureData().at(2).m_EventID, 4);
    EXPECT_EQ(cat.PetTreasureData().at(0).m_EventEndTime - cat.PetTreasureData().at(2).m_EventEndTime, 1260);
    // Records of today and two days ago: two day lists.
    ASSERT_NE(cat.GetPetEventRecords(1), nullptr);
    EXPECT_EQ(cat.GetPetEventRecords(1)->size(), 2u);
    // The outing countdown waits for the end of the outing, its last event.
    const CountdownManager::CountdownTime* travel = CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CatTravel);
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->RemainTime(), cat.MainPet()->m_EventEndTimes.back() + 1);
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
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 83), 3);  // the pet, its records, its indoor rewards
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

// Friends, the phone, the mailbox and star training from the login, and the
// world's answers to a key, an acceptance, taking all mails and an application.
TEST_F(SocialSampleWorldTest, FriendsPhoneAndMailComeWithTheLoginAndTheRequestsAreAnswered) {
    // The server's clock, which no login flow here brings.
    DB::System()->SetSyncServerTime(static_cast<int32_t>(std::time(nullptr)));
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(48) >= 3; })) << "no star training";
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;

    FriendDB& friends = *DB::Friend();
    ASSERT_EQ(friends.FriendCount(), 4);
    EXPECT_EQ(friends.FriendList()[0]->Name, "小雨");
    EXPECT_EQ(friends.FriendList()[0]->GetProgressContent(), "進行中：林柏宇 第1章 第3關");
    // Each friend as far as their own level took them: never one line copied to all.
    EXPECT_EQ(friends.FriendList()[1]->GetProgressContent(), "進行中：林柏宇 第3章 第1關");
    EXPECT_EQ(friends.ApplyFriendCount(), 1);
    EXPECT_EQ(friends.AcceptFriendCount(), 1);
    ASSERT_EQ(friends.KeyDatas().size(), 1u);
    EXPECT_EQ(friends.GetDataByKeyData(*friends.KeyDatas()[0])->Name, "小雨");
    EXPECT_TRUE(friends.IsSendAllKeyAvailable());  // 小雨 has no sent-key record
    EXPECT_EQ(friends.GetKeyTimes, 1);
    EXPECT_TRUE(friends.ApplyInit);
    EXPECT_TRUE(Toasts().empty());  // the pending application came silently

    std::vector<int32_t> chats;
    for (const LineDataPtr& line : DB::Line()->GetNowLineDataOfEachType()) chats.push_back(line->m_Id);
    EXPECT_EQ(chats, (std::vector<int32_t>{1, 3, 8, 9, 6}));  // the four leads' newest chats, then the manager's
    EXPECT_FALSE(DB::Line()->GetLineByID(3)->m_IsFinish);
    EXPECT_EQ(DB::Line()->GetLineByID(1)->m_Selects.size(), 1u);
    // The feed: the friends' post and the phone's three more, with three own posts waiting.
    ASSERT_TRUE(Until([] { return DB::FB()->DisplayData().size() == 4u; })) << "no feed";
    ASSERT_TRUE(DB::FB()->GetDisplayData(1));
    EXPECT_EQ(DB::FB()->GetDisplayData(1)->PlayTime(), 5);
    EXPECT_EQ(DB::FB()->WaitData().size(), 3u);
    ASSERT_EQ(DB::Record()->GetAllRecord().size(), 6u);  // the open call and five heard ones
    EXPECT_EQ(DB::News()->GetAllNews().size(), 6u);  // entertainment, life, music, fashion, sports, variety
    // The bulk forms announce nothing.
    auto* calls = MessageCenter::Handler<PhoneMessageHandler>(EMessageType::eMT_PhoneMessage);
    auto* lines = MessageCenter::Handler<LineMessageHandler>(EMessageType::eMT_LineMessage);
    ASSERT_TRUE(calls && lines);
    EXPECT_TRUE(calls->m_PhoneMessageQueue.empty());
    EXPECT_TRUE(lines->m_LineMessageQueue.empty());

    // Pinned notice first, then the nearest deadline.
    std::vector<int32_t> mails;
    for (const MailDataPtr& m : DB::Mail()->MailData()) mails.push_back(m->MailUID());
    EXPECT_EQ(mails, (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(DB::Mail()->MailData()[2]->ItemDatas().size(), 4u);

    const StarTrainingDB& training = *DB::StarTraining();
    ASSERT_NE(training.m_PlayerTrainingCard, nullptr);
    EXPECT_EQ(training.m_PlayerTrainingCard->ID, 1002);
    EXPECT_EQ(training.m_SalaryNotGet, 120);
    ASSERT_EQ(training.m_StarTrainingData.size(), 2u);
    EXPECT_EQ(training.m_StarTrainingData[0]->m_FriendID, 20002);  // the training first
    EXPECT_EQ(training.m_StarTrainingData[0]->m_State, 2);
    EXPECT_EQ(training.m_StarTrainingData[1]->m_Name, "小雨");
    // A friend offers the very card the friend list shows for them, at its level and stars.
    for (const StarTrainingDataPtr& row : training.m_StarTrainingData) {
        const FriendDataPtr f = friends.GetDataByID(row->m_FriendID);
        ASSERT_TRUE(f && f->MainCard && row->m_FriendTraningCard) << row->m_Name;
        EXPECT_EQ(row->m_Name, f->Name);
        EXPECT_EQ(row->m_FriendTraningCard->ID, f->MainCard->ID) << row->m_Name;
        EXPECT_EQ(row->m_FriendTraningCard->Lv, f->MainCard->Lv) << row->m_Name;
        EXPECT_EQ(row->m_FriendTraningCard->Star, f->MainCard->Star) << row->m_Name;
    }

    // The helpers a stage offers (friends, then the recommended players) each lend a card that
    // reads its own values: no two alike, so no row repeats another's numbers.
    std::set<std::array<int32_t, 4>> lent;
    size_t helpers = 0;
    for (const auto* list : {&friends.FriendList(), &friends.RecommendFriendList()})
        for (const FriendDataPtr& f : *list) {
            ASSERT_TRUE(f->MainCard) << f->Name;
            const CardData& c = *f->MainCard;
            auto value = [&](int n) {
                const int32_t* v = c.BaseAttr.Find(static_cast<EBaseAttrDataType>(n));
                return v ? *v : -1;
            };
            EXPECT_TRUE(lent.insert({value(1), value(2), value(3), value(4)}).second)
                << f->Name << ": card " << c.ID << " Lv." << c.Lv << " as another helper's";
            ++helpers;
        }
    EXPECT_EQ(helpers, 9u);

    // A key to 小雨: the next one may go tomorrow.
    SendData::SendKey(20001);
    ASSERT_TRUE(Until([&] { return friends.HasSendKeyData(20001); })) << "no sent key";
    EXPECT_FALSE(friends.IsSendAllKeyAvailable());
    // Accepting the invitation makes a friend.
    SendData::AcceptFriend(20003);
    ASSERT_TRUE(Until([&] { return friends.FriendCount() == 5; })) << "no new friend";
    EXPECT_EQ(friends.AcceptFriendCount(), 0);
    // Taking all mails: the items in one payload, then the mails with items go.
    std::vector<std::pair<int32_t, int32_t>> taken;
    struct TakeAllProbe : public storetest::RefreshProbe {
        std::vector<std::pair<int32_t, int32_t>>* out = nullptr;
        void Refresh(ERefresh code, IRefreshData* data) override {
            RefreshProbe::Refresh(code, data);
            if (auto* update = dynamic_cast<ItemUpdateData*>(data); update && code == ERefresh::eER_MailGetAll)
                for (const auto& item : update->Items()) out->emplace_back(item->ItemID(), item->Amount);
        }
    };
    auto* probe = engine::GameObject::Create("ui_menu")->AddComponent<TakeAllProbe>();
    probe->out = &taken;
    UIManager::HookPreemptTopUI(probe);
    SendData::GetAllMailContent();
    ASSERT_TRUE(Until([] { return DB::Mail()->GetMailNum() == 1; })) << "the mails were not taken";
    UIManager::HookPreemptTopUI(m_Home);
    engine::DestroyImmediate(probe->gameObject());
    EXPECT_EQ(taken, (std::vector<std::pair<int32_t, int32_t>>{{1, 800}, {301, 5}, {201, 3}, {3, 999700}, {1, 500}}));
    EXPECT_EQ(DB::Mail()->MailData()[0]->MailUID(), 1);

    // During play: an application the server confirms is toasted.
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_FRIEND, {})");
    ASSERT_TRUE(Until([&] { return friends.ApplyFriendCount() == 2; })) << "no new application";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"好友申請已送出！"});
}

}  // namespace

// The world's answers to the pet's requests: feeding up to the limit, a
// decoration, and a treasure box unlocked, sped up and collected.
TEST_F(SocialSampleWorldTest, ThePetRequestsAreAnswered) {
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(64) > 0; })) << "no card board";
    const ZyDB::CatDB& cat = *DB::Cat();
    ASSERT_NE(cat.MainPet(), nullptr);
    EXPECT_EQ(cat.MainPet()->m_Food, 95);
    EXPECT_EQ(cat.MainPet()->m_Equips.at(0).m_ID, 702);
    SendData::FeedPet(1, 701);  // worth 30: up to 100, no more
    ASSERT_TRUE(Until([&] { return cat.MainPet()->m_Food == 100; })) << "not fed";
    SendData::EquipPet(1, 703);
    ASSERT_TRUE(Until([&] { return cat.MainPet()->m_Equips.at(1).m_ID == 703; })) << "not equipped";
    SendData::UnlockTreasure(1);
    ASSERT_TRUE(Until([&] { return cat.PetTreasureData().at(1).m_IsUnlock; })) << "box 1 not unlocked";
    const int32_t ripeAt = cat.PetTreasureData().at(0).m_EventEndTime;
    SendData::BuyTreasureSpeedUp(0, 1, 1);
    ASSERT_TRUE(Until([&] { return cat.PetTreasureData().at(0).m_EventEndTime < ripeAt - 600; })) << "box 0 not sped up";
    SendData::RewardTreasure(0);
    ASSERT_TRUE(Until([&] { return cat.PetTreasureData().at(0).m_EventID == 0; })) << "box 0 not collected";
}
