// The shop screens against the sample world: the packed scripts on the real network
// core, a login, then the item mall's gift pack bought through its cell and the
// world's answer changing the balance and the purchase counter; a purchase past a
// limit is refused and changes nothing; the home's gem "+" opening the gem shop,
// whose top-up is bought through the item mall's buy window; the fund bought and a
// row claimed; a season pass level and mission claimed, and an online reward
// unlocked by the online-time countdown's settle and claimed; a wish drawn in gems.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/shops/FundUI.h"
#include "client/ui/shops/OnlineRewardUI.h"
#include "client/ui/shops/WindowPass.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/shops/WindowItemmall.h"
#include "client/ui/shops/WindowItemmallCurrency.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/wish/WishPerformanceUI.h"
#include "client/ui/wish/WishTypes.h"
#include "client/ui/wish/WishUI.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class SampleWorldShopTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterWishTypes();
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
        Run("UserInfoQmSDK('shop-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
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
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    static CharData& Player() { return *DB::Char()->GetCharData(); }
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        });
        return w;
    }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(SampleWorldShopTest, AGiftPackBoughtInTheMallChangesTheBalanceAndTheCounterAndAPurchasePastALimitIsRefused) {
    UIManager::LoadUI<ItemmallUI>(EUI::ui_itemmall, false, [](ItemmallUI* ui) {
        ui->SetPage(ItemmallUI::EItemmallUIPageType::EIP_Gift);
        UIManager::SetUI(ui);
    });
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_itemmall); }));
    auto* mall = UIManager::GetUI<ItemmallUI>(EUI::ui_itemmall);
    ASSERT_TRUE(mall);
    ASSERT_GE(mall->m_GiftCells.size(), 1u);
    ItemmallItemType2* pack = mall->m_GiftCells[0];
    ASSERT_EQ(pack->m_Data->m_nGoods_id, 1401u);
    EXPECT_EQ(UIElement::Get<engine::UIText>(pack->m_Item.get(), "count/txt")->text(), "剩餘可購 2/2");
    const int32_t gems = Player().Diamond();
    EXPECT_EQ(gems, 400);
    EXPECT_EQ(DB::Itemmall()->GetPurchaseTimes(1401), 0);

    // The cell's buy button, the confirmation, and the world's answer.
    pack->BuyItemCheck();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    ASSERT_TRUE(Until([] { return DB::Itemmall()->GetPurchaseTimes(1401) == 1; })) << "no purchase record";
    ASSERT_TRUE(Until([&] { return Player().Diamond() == gems - 150; })) << "the balance did not change";
    // The store's code 79 redrew the cell.
    EXPECT_EQ(UIElement::Get<engine::UIText>(pack->m_Item.get(), "count/txt")->text(), "剩餘可購 1/2");

    // 3 of 5 of the recommended box are bought: three more pass the limit and are refused.
    EXPECT_EQ(DB::Itemmall()->GetPurchaseTimes(1101), 3);
    const size_t records = Count(32, 11);
    SendData::ItemmallPurchase(1101, 3);
    SendData::ItemmallPurchase(1101, 2);  // the two left are sold; the world answers in order
    ASSERT_TRUE(Until([&] { return Count(32, 11) > records; }));
    EXPECT_EQ(Count(32, 11), records + 1) << "the refused purchase got no answer";
    EXPECT_EQ(DB::Itemmall()->GetPurchaseTimes(1101), 5);
    ASSERT_TRUE(Until([&] { return Player().Diamond() == gems - 150 - 240; }));
}

// Each goods lists its own pool in its buy window: the love page's tokens are three
// tokens, the VIP ticket one ticket, not another pack's contents under the same number.
TEST_F(SampleWorldShopTest, EachGoodsListsExactlyItsOwnContents) {
    auto contents = [](uint32_t goodsID) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        ItemmallDB::GoodsPtr goods;
        const ItemmallDB::GachaList* list = nullptr;
        if (DB::Itemmall()->GetShelvesItemFromID(goodsID, goods) && goods &&
            DB::Itemmall()->GetGachaGroupDataList(goods->GetGoodsTypeValue(), 1, list) && list)
            for (const auto& e : *list) out.emplace_back(e.m_GoodsID, e.m_DropAmount);
        return out;
    };
    using Contents = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(contents(1304), (Contents{{401, 3}}));
    EXPECT_EQ(contents(1214), (Contents{{501, 1}}));
    EXPECT_EQ(contents(1101), (Contents{{301, 5}, {302, 2}, {303, 1}, {501, 1}}));
}

TEST_F(SampleWorldShopTest, TheHomeGemPlusOpensTheGemShopAndATopUpGoesThroughTheBuyWindowsRequest) {
    auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    ASSERT_TRUE(home && home->m_BtnGetDiamond);
    home->m_BtnGetDiamond->onClick.Invoke();
    auto opened = [](EUI eui) {
        return [eui] {
            WindowUI* w = UIManager::GetWindowUI(eui);
            return w && w->IsOpened();
        };
    };
    ASSERT_TRUE(Until(opened(EUI::window_itemmallcurrency)));
    auto* shop = dynamic_cast<WindowItemmallCurrency*>(UIManager::GetWindowUI(EUI::window_itemmallcurrency));
    ASSERT_TRUE(shop);
    // The device is in "TW": of the two top-ups of one country group, the TW one, then the three larger ones.
    ASSERT_EQ(shop->m_Cells.size(), 4u);
    ItemmallUIItemType1* cell = shop->m_Cells[0];
    ASSERT_TRUE(cell->m_Data);
    EXPECT_EQ(cell->m_Data->m_nGoods_id, 2002u);
    EXPECT_EQ(cell->m_Name->text(), "60 鑽石");
    EXPECT_EQ(cell->m_CurrencyText->text(), "TWD");
    EXPECT_EQ(cell->m_Price->text(), "30");

    const int32_t gems = Player().Diamond();
    cell->m_Item->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(Until(opened(EUI::window_itemmall)));
    auto* buy = dynamic_cast<WindowItemmall*>(UIManager::GetWindowUI(EUI::window_itemmall));
    ASSERT_TRUE(buy && buy->m_Data);
    EXPECT_EQ(buy->m_Data->m_nGoods_id, 2002u);
    buy->Buy();
    // The world's answer: the purchase record and the product's 60 gems with its 6 free ones.
    ASSERT_TRUE(Until([] { return DB::Itemmall()->GetPurchaseTimes(2002) == 1; })) << "no purchase record";
    ASSERT_TRUE(Until([&] { return Player().Diamond() == gems + 66; })) << Player().Diamond();
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_itemmallcurrency));
}

TEST_F(SampleWorldShopTest, TheFundIsBoughtThenARowIsClaimedOnce) {
    auto* events = DB::Welfare()->GetRecommendDataByType(ERecommendActivityType::eRAT_Fund);
    ASSERT_TRUE(events && !events->empty());
    auto event = events->begin()->second;
    Player().m_LV = 12;  // past the first row's level 10
    UIManager::LoadUI<FundUI>(EUI::ui_fund, false, [event](FundUI* ui) {
        ui->m_Data = event;
        UIManager::SetUI(ui);
    });
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_fund); }));
    auto* fund = UIManager::GetUI<FundUI>(EUI::ui_fund);
    ASSERT_TRUE(fund);
    EXPECT_TRUE(fund->m_BtnBuy->interactable());
    const int32_t gems = Player().Diamond();
    fund->GetFund();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    ASSERT_TRUE(Until([&] { return DB::Fund()->IsBought(event->ID(), event->m_TypeValue); })) << "the fund was not bought";
    ASSERT_TRUE(Until([&] { return !fund->m_BtnBuy->interactable(); }));
    EXPECT_EQ(Player().Diamond(), gems - 200);
    FundRewardList* first = fund->m_FundRewardLists[0];
    ASSERT_EQ(first->m_FundQueryRow->ID(), 6101);
    ASSERT_TRUE(first->m_BtnGet->interactable());
    first->GetReward();
    ASSERT_TRUE(Until([&] { return DB::Fund()->GetFundData(event->ID(), 11)->m_RewardList.count(6101) == 1; }));
    ASSERT_TRUE(Until([&] { return Player().Diamond() == gems - 200 + 100; }));
    // The taken row moved last and reads taken.
    EXPECT_EQ(fund->m_FundRewardLists[fund->m_FundRewardLists.size() - 1]->m_FundQueryRow->ID(), 6101);  // the last of the four rows
    EXPECT_FALSE(fund->m_FundRewardLists[fund->m_FundRewardLists.size() - 1]->m_BtnGet->interactable());
}

std::shared_ptr<RecommendActivityQueryData> WelfareEvent(ERecommendActivityType type, int32_t id) {
    auto* events = DB::Welfare()->GetRecommendDataByType(type);
    if (events)
        for (const auto& [value, e] : *events)
            if (e && e->ID() == id) return e;
    return nullptr;
}

TEST_F(SampleWorldShopTest, APassLevelAndAMissionAreClaimedAndTheLevelRises) {
    auto event = WelfareEvent(ERecommendActivityType::eRAT_Pass, 5401);
    ASSERT_TRUE(event);
    ASSERT_TRUE(UIManager::LoadWindowUI<WindowPass>(EUI::window_pass, [event](WindowPass* w) {
        w->m_Data = event;
        w->Init();
    }));
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_pass); }));
    auto* pass = dynamic_cast<WindowPass*>(UIManager::GetWindowUI(EUI::window_pass));
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->m_RewardLv->text(), "通行證等級 1");
    EXPECT_EQ(pass->m_RewardProgress->text(), "50/100");
    PassRewardItem* level1 = pass->m_PassRewardItems[0];
    ASSERT_TRUE(level1->m_NormalItem->m_Button->interactable());
    EXPECT_FALSE(level1->m_PaidItem00->m_Button->interactable()) << "the paid track is not bought";
    level1->m_NormalItem->OnClick();
    ASSERT_TRUE(Until([&] { return level1->m_NormalItem->m_Taken->activeSelf(); })) << "the level was not taken";
    EXPECT_FALSE(level1->m_NormalItem->m_Button->interactable());
    EXPECT_TRUE(DB::Fund()->GetFundData(5401, 31)->m_RewardList.count(3101));
    // The login mission is complete: its claim raises the pass by a level.
    PassMissionItem* login = pass->m_PassMissionItems[0];
    EXPECT_EQ(login->m_ButtonText->text(), "領取");
    login->OnButtonClick();
    ASSERT_TRUE(Until([&] { return pass->m_RewardLv->text() == "通行證等級 2"; })) << "the experience did not arrive";
    EXPECT_EQ(login->m_ButtonText->text(), "已領取");
    EXPECT_FALSE(login->m_Button->interactable());
}

TEST_F(SampleWorldShopTest, TheOnlineCountdownSettlesAndTheUnlockedRewardIsClaimed) {
    engine::GameObject::Create("Countdown")->AddComponent<CountdownManager>();
    auto event = WelfareEvent(ERecommendActivityType::eRAT_OnlineReward, 5405);
    ASSERT_TRUE(event);
    ASSERT_FALSE(ZyUI::MainMenuActivityItem::Launch(event, ZyUI::ELauncher::Slot).refused);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_online_reward); }));
    auto* ui = UIManager::GetUI<OnlineRewardUI>(EUI::ui_online_reward);
    ASSERT_TRUE(ui);
    // One feature, one name: the screen is titled as the home's online slot is.
    std::string slotTitle;
    if (auto* all = DB::Welfare()->GetRecommendDataByType(ERecommendActivityType::eRAT_OnlineReward))
        for (const auto& [value, row] : *all)
            if (row && !row->m_IconMenu.empty()) slotTitle = row->m_Title;
    EXPECT_FALSE(slotTitle.empty()) << "no online event has a home slot";
    EXPECT_EQ(ui->m_Title->text(), slotTitle);
    auto unlocked = [] {
        const OnlineRewardData* d = DB::Welfare()->GetOnlineRewardData(5405, 9501);
        return d && d->m_IsUnlock;
    };
    // The world counts the session from 55 s before the login: the countdown to the
    // first minute ends within seconds and its settle unlocks the first reward.
    ASSERT_TRUE(m_Rt->Until(unlocked, 30)) << "no settle unlocked the first reward";
    ASSERT_TRUE(Until([&] { return ui->m_CountDownID == 9502; }));
    auto* cell = ui->m_List->Find<OnlineRewardItem>([](OnlineRewardItem* c) { return c && c->m_Data && c->m_Data->ID() == 9501; });
    ASSERT_TRUE(cell);
    ASSERT_TRUE(Until([&] { return cell->m_Claim->activeSelf(); }));
    cell->OnClick();
    ASSERT_TRUE(Until([] { return DB::Welfare()->GetOnlineRewardData(5405, 9501)->m_HasGet; })) << "the claim was not answered";
    ASSERT_TRUE(Until([&] { return cell->m_Taken->activeSelf(); })) << "code 133 redrew the cell";
    EXPECT_FALSE(cell->m_Claim->activeSelf());
}

TEST_F(SampleWorldShopTest, EveryLuckyTreeNamesAPriceForEachOfItsPrizesAndItsRuleSaysThem) {
    auto event = WelfareEvent(ERecommendActivityType::eRAT_LuckyTree, 5402);
    ASSERT_TRUE(event);
    auto* trees = DB::Welfare()->GetLuckyTreeDataByGroup(event->m_TypeValue);
    ASSERT_TRUE(trees && !trees->empty());
    for (const auto& tree : *trees) {
        SCOPED_TRACE(tree->m_Name);
        const int32_t prizes = DB::Itemmall()->GetGachaGroupSize(static_cast<uint32_t>(tree->m_RewardGachaID), 1);
        ASSERT_GT(prizes, 0);
        // one price a shake, however many shakes a change of price takes
        if (tree->m_Price.size() > 1) {
            EXPECT_EQ(tree->m_Price.size(), static_cast<size_t>(prizes));
            std::string listed;
            for (int32_t price : tree->m_Price) listed += (listed.empty() ? "" : "、") + std::to_string(price);
            EXPECT_NE(tree->m_Rule.find(listed + " "), std::string::npos) << tree->m_Rule;
        }
    }
}

}  // namespace

namespace {

// The toasts on screen and waiting.
std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)))
        for (auto& h : w->m_Hints)
            if (h->m_Txt && h->m_Txt->gameObject()->activeInHierarchy()) out.push_back(h->m_Txt->text());
    if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
        for (auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
    return out;
}

TEST_F(SampleWorldShopTest, AWishInGemsSpendsThePaidOnesFirstItsBoxSaysSoAndOnlyTheShowRevealsThePrize) {
    const CharData& p = Player();
    ASSERT_EQ(p.Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)], 60);
    ASSERT_EQ(p.Currency[static_cast<size_t>(ECurrencyType::eCI_FreeGem)], 340);
    UIManager::LoadUI<WishUI>(EUI::ui_wish, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_wish); }));
    auto* wish = UIManager::GetUI<WishUI>(EUI::ui_wish);
    ASSERT_TRUE(wish && !wish->m_Datas.empty());
    ASSERT_EQ(wish->m_CurrentPage, 0);
    ASSERT_EQ(wish->m_Datas[0]->m_nGoods_id, 3001u);  // one draw: 150 paid gems
    wish->m_BtnTime = -100;
    wish->BuyOne(nullptr);
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    // 60 paid gems do not cover 150: the box names both kinds, as the world spends them.
    EXPECT_EQ(box->m_TxtContentMid ? box->m_TxtContentMid->text() : "", "確定花費 60 付費鑽石、90 免費鑽石 許願嗎？");
    const size_t notices = Count(21, 3);
    box->OnYesButton();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_wish_performance); })) << "no show";
    EXPECT_EQ(p.Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)], 0);
    EXPECT_EQ(p.Currency[static_cast<size_t>(ECurrencyType::eCI_FreeGem)], 250);
    auto* show = UIManager::GetUI<WishPerformanceUI>(EUI::ui_wish_performance);
    ASSERT_TRUE(show);
    ASSERT_EQ(show->m_GachaResultDatas.size(), 1u);
    // The show's opening says the wish is on its way; no toast names the prize meanwhile.
    std::vector<std::string> gains;
    for (int f = 0; f < 60; ++f) {
        m_Rt->Frames(1);
        ASSERT_EQ(show->m_PerformanceState, 1);
        for (const std::string& t : Toasts())
            if (t.find("獲得") != std::string::npos) gains.push_back(t);
    }
    EXPECT_TRUE(gains.empty()) << gains.front();
    EXPECT_EQ(Count(21, 3), notices);
}

}  // namespace
