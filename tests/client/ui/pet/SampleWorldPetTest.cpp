// The pet hub against the sample world: the packed scripts on the real network
// core and a login; the home screen's pet button opens the hub, the outing is
// cancelled, the pet fed, sent on two trips, waited for and its rewards collected;
// the hub's tutorial through its unlock row, and the sold exterior bought.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/pet/CatChangeUI.h"
#include "client/ui/pet/CatUI.h"
#include "client/ui/pet/PetFlows.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatOut.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/template/Template.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class SampleWorldPetTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());
        m_QueryDB = engine::GameObject::Create("QueryDB");
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<MainMenu>(EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        Run("UserInfoQmSDK('pet-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
    }
    void TearDown() override {
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_SelectServer = false;
    }
    bool Until(const std::function<bool()>& pred, double seconds = 10) { return m_Rt->Until(pred, seconds); }
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        });
        return w;
    }
    WindowCatOut* Outing() { return dynamic_cast<WindowCatOut*>(UIManager::GetWindowUI(EUI::window_cat_out)); }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(SampleWorldPetTest, ThePetButtonLeadsThroughOneOutingAndItsCollection) {
    ZyDB::CatDB& cat = *DB::Cat();
    ZyDB::PetData* pet = cat.MainPet();
    ASSERT_TRUE(pet);
    ASSERT_TRUE(cat.PlayerPetData().m_FirstTime);
    EXPECT_TRUE(cat.CheckPetExterior(500));
    ASSERT_TRUE(cat.GetPetInnerReward(1, 1));
    EXPECT_EQ(cat.GetPetInnerReward(1, 1)->size(), 2u);

    // The home screen's pet button opens the hub, which asks for the pet again.
    auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    ASSERT_TRUE(home);
    const size_t pets = Count(38, 2);
    m_Rt->Until([] { return false; }, 2.0);  // past the home screen's tap cool-down
    home->ClickMidButtons(4);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cat); })) << "no hub";
    ASSERT_TRUE(Until([&] { return Count(38, 2) > pets; })) << "no pet on the hub's request";
    auto* hub = UIManager::GetUI<CatUI>(EUI::ui_cat);
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->m_InnerRewardItems[1].size(), 3u);
    EXPECT_TRUE(hub->m_InnerRewardItems[1][1]->IsActive());

    // The sample pet is out: the outing window shows it moving; cancel brings it home.
    hub->OutDoorButton();
    ASSERT_TRUE(Until([&] { return Outing() && Outing()->IsOpened(); }));
    ASSERT_TRUE(pet->m_IsOut);
    Outing()->Cancel();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    ASSERT_TRUE(Until([&] { return !pet->m_IsOut; })) << "not cancelled";
    EXPECT_TRUE(UIElement::Find(Outing()->gameObject(), "window/waiting")->activeSelf());

    // Fed to the full: the question above 100, then the world's answer.
    const ZyItemQueryRow* can = QueryDB::Item()->GetDataByID(701);
    ASSERT_EQ(WindowCatPetItem::FeedOrEquipPet(pet, can), WindowCatPetItem::EFeedResult::AskOverLimit);
    box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    ASSERT_TRUE(Until([&] { return pet->m_Food == 100; })) << "not fed";

    // Two trips: 20 food, out until the second trip ends.
    WindowCatOut* out = Outing();
    ASSERT_TRUE(out);
    out->AddTimes();
    ASSERT_EQ(out->m_Times, 2);
    out->Confirm();
    ASSERT_TRUE(Until([&] { return pet->m_IsOut; })) << "not sent out";
    EXPECT_EQ(pet->m_Food, 80);
    ASSERT_EQ(pet->m_EventEndTimes.size(), 2u);
    const int32_t end = pet->m_EventEndTimes.back();
    // The world's clock is the real one (the client's test clock runs ahead of it).
    EXPECT_LE(end - static_cast<int32_t>(std::time(nullptr)), 60);

    // Waited for: once the end has passed the pet is asked for again (as the travel
    // countdown does) and comes home with two rewards.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(70);
    while (std::time(nullptr) <= end && std::chrono::steady_clock::now() < limit) m_Rt->Until([] { return false; }, 0.2);
    SendData::RefreshPet();
    ASSERT_TRUE(Until([&] { return !pet->m_IsOut && CatPetEntity::HasOutdoorReward(1); })) << "not home with rewards: out " << pet->m_IsOut << ", now " << DB::System()->CurrentServerTime() << ", end " << end;
    EXPECT_EQ(cat.PetOutdoorReward().at(1).size(), 2u);

    // Collected from the outing window: the diary opens and the rewards go.
    const auto* days = cat.GetPetEventRecords(1);
    const size_t today = days && !days->empty() ? days->back().size() : 0;
    hub->OutDoorButton();
    ASSERT_TRUE(Until([&] { return Outing() && Outing()->IsOpened(); }));
    EXPECT_TRUE(UIElement::Find(Outing()->gameObject(), "window/moving/btn_get")->activeSelf());
    Outing()->GetReward();
    ASSERT_TRUE(Until([&] { return !CatPetEntity::HasOutdoorReward(1); })) << "not collected";
    ASSERT_TRUE(Until([&] { return UIManager::IsExistWindowUI(EUI::window_cat_record); }));
    // The diary's records come in a message after the rewards' removal.
    EXPECT_TRUE(Until([&] {
        days = cat.GetPetEventRecords(1);
        return days && !days->empty() && days->back().size() == today + 2;
    }));
    days = cat.GetPetEventRecords(1);
    ASSERT_TRUE(days && !days->empty());
    EXPECT_EQ(days->back().size(), today + 2);
}

// The hub's tutorial row (kind 28, row 37): played for the sample player, so the hub
// opens without it; the test unlock brings it back, the next redraw runs it through
// the feeding and outing windows, and the world ends it on the outing step's request.
TEST_F(SampleWorldPetTest, ThePetTutorialRunsThroughItsRowAndTheWorldEndsIt) {
    constexpr int32_t kRow = 37;
    SystemLockData& locks = DB::Char()->GetSystemLockData();
    EXPECT_TRUE(locks.IsExecute(kRow));
    ZyDB::PetData* pet = DB::Cat()->MainPet();
    ASSERT_TRUE(pet);
    auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    ASSERT_TRUE(home);
    m_Rt->Until([] { return false; }, 2.0);  // past the home screen's tap cool-down
    home->ClickMidButtons(4);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cat); })) << "no hub";
    auto* hub = UIManager::GetUI<CatUI>(EUI::ui_cat);
    ASSERT_TRUE(hub);
    Frames(30);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_novice_teaching)) << "a played tutorial ran";

    // The sample pet comes home first, so the outing window shows its trip panel.
    hub->OutDoorButton();
    ASSERT_TRUE(Until([&] { return Outing() && Outing()->IsOpened(); }));
    Outing()->Cancel();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    ASSERT_TRUE(Until([&] { return !pet->m_IsOut; })) << "not cancelled";
    Outing()->CloseBtnClick();
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_cat_out); }));

    Run("Network.Send(Network.WORLD, Protocol.C_TEST_UNLOCK, { id = 37 })");
    ASSERT_TRUE(Until([&] { return locks.CanExecute(kRow); })) << "the row did not come back";
    SendData::RefreshPet();
    ZyUI::WindowNoviceTeaching* hint = nullptr;
    ASSERT_TRUE(Until([&] {
        hint = hub->m_WindowNoviceTeaching.get();
        return hint && hint->IsOpened();
    })) << "no tutorial on the redraw";
    Frames(90);  // the typing
    ASSERT_TRUE(hint->m_TextHintText);
    EXPECT_FALSE(hint->m_TextHintText->text().empty());
    auto closeHint = [&] {
        hint->CloseHint();  // completes the typing
        hint->CloseHint();
        Frames(1);
    };
    // Step 1 on the state button; the feeding window's steps 2 and 3 on its food and decoration cells.
    hub->StateButton()->onClick.Invoke();
    hub->StateButton()->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat); }));
    auto* cat = dynamic_cast<WindowCat*>(UIManager::GetWindowUI(EUI::window_cat));
    ASSERT_TRUE(cat);
    Frames(30);
    auto tap = [&](int32_t id) {
        auto* cell = cat->PetList()->Find<WindowCatPetItem>([id](WindowCatPetItem* c) { return c && c->ItemQueryRow && c->ItemQueryRow->m_Id == id; });
        ASSERT_TRUE(cell) << id;
        UIElement::Get<engine::Button>(cell->gameObject(), "button")->onClick.Invoke();
        Frames(1);
    };
    const size_t pets = Count(38, 2);
    for (int32_t id : {705, 705, 703, 703}) tap(id);
    Frames(2);
    EXPECT_EQ(pet->m_Equips[1].m_ID, 703);
    // Step 4 closes the feeding window; step 5 on the outing button opens the outing window.
    closeHint();
    Frames(30);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_cat));
    hub->OutDoorButtonRef()->onClick.Invoke();
    hub->OutDoorButtonRef()->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return Outing() && Outing()->IsOpened(); }));
    Frames(30);
    closeHint();  // step 6
    // Step 7: confirm sends the tutorial's end, no trip; the world marks the row played.
    Outing()->ConfirmButton()->onClick.Invoke();
    Outing()->ConfirmButton()->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return locks.IsExecute(kRow); })) << "the world did not end the tutorial";
    ASSERT_TRUE(Until([&] { return Count(38, 2) > pets; }));
    EXPECT_FALSE(pet->m_IsOut);
    closeHint();  // step 8
    Frames(30);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_novice_teaching));

    // A later redraw does not start it again.
    const size_t again = Count(38, 2);
    SendData::RefreshPet();
    ASSERT_TRUE(Until([&] { return Count(38, 2) > again; }));
    Frames(30);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_novice_teaching));

    // The world keeps the session's rows: unlocked again, a new after-login request sends it as unplayed.
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_UNLOCK, { id = 37 })");
    ASSERT_TRUE(Until([&] { return locks.CanExecute(kRow); }));
    const size_t lockLists = Count(46, 0);
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([&] { return Count(46, 0) > lockLists; }));
    EXPECT_TRUE(locks.CanExecute(kRow));
}

// The sold exterior's where-to-get window shows its item-mall goods' price; buying it
// takes the gems and the world gives the exterior.
TEST_F(SampleWorldPetTest, TheSoldExteriorIsBoughtFromItsWhereToGetWindow) {
    ZyDB::CatDB& cat = *DB::Cat();
    ASSERT_FALSE(cat.CheckPetExterior(501));
    CharData* player = DB::Char()->GetCharData();
    const int32_t gems = player->Currency[2] + player->Currency[3];
    ASSERT_GE(gems, 300);
    UIManager::LoadWindowUI<WindowGetWayPetExterior>(EUI::window_getway_petexterior, [](WindowGetWayPetExterior* w) {
        w->m_GetItemID = 501;
        w->Init();
    });
    WindowGetWayPetExterior* w = nullptr;
    ASSERT_TRUE(Until([&] {
        w = dynamic_cast<WindowGetWayPetExterior*>(UIManager::GetWindowUI(EUI::window_getway_petexterior));
        return w && w->IsOpened();
    }));
    auto* price = UIElement::Get<engine::UIText>(w->gameObject(), "window/btn_buy/txt_price");
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text(), "300");
    w->Buy();
    ASSERT_TRUE(Until([&] { return cat.CheckPetExterior(501); })) << "no exterior from the purchase";
    EXPECT_EQ(player->Currency[2] + player->Currency[3], gems - 300);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_getway_petexterior); })) << "the window stayed";
}

}  // namespace
