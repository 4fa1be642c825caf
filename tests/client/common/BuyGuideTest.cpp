// The buy guides and holding limits over the packed sample world: the pay
// shelves of the item mall, the player's record, the currency and item rows,
// and the real message box of the screen framework.
#include <lua.hpp>

#include "client/common/Util.h"
#include "client/net/NativeBridge.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/shops/ShopTypes.h"
#include "tests/client/ui/framework/FrameworkTest.h"

namespace {

using EUI = UIName::EUI;

class BuyGuideTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        m_QueryDB->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        m_QueryDB->SetActive(false);
        Push(EUI::ui_menu);
        m_L = luaL_newstate();
        NativeBridge::luaState = m_L;
        // The purchase request, recorded as the scripts get it.
        ASSERT_EQ(luaL_dostring(m_L, "Bought = {} function UIBuyItemmall(g, n, l) Bought[#Bought + 1] = g .. ',' .. n .. ',' .. l end"), 0);
        m_Log->Clear();
    }
    void TearDown() override {
        NativeBridge::luaState = nullptr;
        lua_close(m_L);
        FrameworkTest::TearDown();
    }
    static CharData& Player() { return *DB::Char()->GetCharData(); }
    static ItemmallDB& Mall() { return *DB::Itemmall(); }
    // A pay shelf of energy (1) or gold (2) bought with gems, whose pool gives `amount`.
    static void PayShelf(uint32_t id, uint32_t value, uint32_t index, uint32_t price, uint32_t pool, uint32_t amount) {
        auto g = std::make_shared<SShelvesInfoData>();
        g->m_nGoods_id = id;
        g->m_nGoods_Class = EShelvesGoodsClass::eSHC_Pay;
        g->m_nGoods_Class_Value = value;
        g->m_nGoods_index = index;
        g->m_nPrice = price;
        g->m_nGoods_Type = EShelvesGoodsType::eEGT_NormalGiftPackage;
        g->m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
        g->m_kGoods_Type_Value = {pool, 0, 0, 0};
        Mall().AddShelveData(g);
        GachaInfoData e;
        e.m_GachaID = pool;
        e.m_GroupID = 1;
        e.m_GoodsID = value == 1 ? 101 : 1;
        e.m_DropAmount = amount;
        Mall().AddGachaData(pool, 1, e);
    }
    static void Bought(EItemmallBuyType type, int32_t times) { Mall().PayBuyTimes[type] = times; }
    // The box once it has opened (its buttons answer only then); nothing when none opens.
    WindowCheck* Box() {
        auto box = [] { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); };
        Until([&] { return box() && box()->IsOpened(); }, 30);
        return box();
    }
    void CloseBox() {
        if (WindowCheck* w = Box()) UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
    std::vector<std::string> Purchases() {
        std::vector<std::string> out;
        lua_getglobal(m_L, "Bought");
        for (int i = 1; i <= static_cast<int>(lua_objlen(m_L, -1)); ++i) {
            lua_rawgeti(m_L, -1, i);
            out.push_back(lua_tostring(m_L, -1));
            lua_pop(m_L, 1);
        }
        lua_settop(m_L, 0);
        return out;
    }
    lua_State* m_L = nullptr;
};

TEST_F(BuyGuideTest, TheGoldGuideOffersTheShelfOfTodaysPurchaseCountAndTheLastFromThereOn) {
    PayShelf(11, 2, 5, 30, 9102, 10000);
    PayShelf(12, 2, 1, 10, 9102, 10000);
    PayShelf(13, 2, 3, 20, 9102, 10000);
    struct Case {
        int32_t bought;
        uint32_t shelf;
    };
    for (const Case& c : {Case{0, 12}, Case{1, 13}, Case{2, 11}, Case{3, 11}, Case{5, 11}}) {
        SCOPED_TRACE(c.bought);
        Bought(EItemmallBuyType::eIB_Gold, c.bought);
        Util::PayGuide(EPayGuide::ePG_Gold, 0);
        WindowCheck* w = Box();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->m_TxtTitle->text(), "系統訊息");
        auto shelf = std::any_cast<std::shared_ptr<SShelvesInfoData>>(w->CarrierObject);
        EXPECT_EQ(shelf->m_nGoods_id, c.shelf);
        EXPECT_EQ(w->m_TxtContentMid->text(), engine::Format("金幣不足，是否花費{0}鑽石購買{1}金幣？", shelf->m_nPrice, 10000));
        CloseBox();
    }
    // Yes buys the offered shelf when the player holds its price.
    Player().Currency[2] = 40;
    Util::PayGuide(EPayGuide::ePG_Gold, 0);
    ASSERT_TRUE(Box());
    Box()->OnYesButton();
    EXPECT_EQ(Purchases(), std::vector<std::string>{"11,1,0"});
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_check); }));

    // The energy guide has no shelf of its own here: nothing opens.
    Util::PayGuide(EPayGuide::ePG_Hp, 0);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(BuyGuideTest, ShortOfGemsTheGuideShowsWhatIsMissingAndLeadsToTheGemShop) {
    PayShelf(1, 1, 1, 50, 9101, 60);
    Player().Currency[2] = 10;  // paid and free gems count together
    Player().Currency[3] = 15;
    Util::GuideBuyHp(*Mall().AllShelvesInfo.Find(1));
    WindowCheck* w = Box();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_TxtContentMid->text(), "鑽石不足，是否前往儲值？");
    EXPECT_TRUE(Purchases().empty());
    RegisterShopTypes();
    w->OnYesButton();
    // Yes leads to the gem shop.
    EXPECT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_itemmallcurrency) != nullptr; }));
    if (WindowUI* shop = UIManager::GetWindowUI(EUI::window_itemmallcurrency)) shop->CloseBtnClick();
    Frames(15);
    // Holding the price, the purchase goes at once without a box.
    CloseBox();
    Player().Currency[3] = 40;
    Util::GuideBuyHp(*Mall().AllShelvesInfo.Find(1));
    EXPECT_EQ(Purchases(), std::vector<std::string>{"1,1,0"});
    EXPECT_EQ(Box(), nullptr);
    // The gem guide asks with the amount it is given.
    Util::PayGuide(EPayGuide::ePG_Gem, 120);
    ASSERT_TRUE(Box());
    EXPECT_EQ(Box()->CarrierObject.has_value(), false);
}

TEST_F(BuyGuideTest, KeyAndCurrencyCeilings) {
    int ran = 0;
    const MessageBoxAction action([&](const std::any&) { ++ran; });
    Player().MainKey().SyncFromServer(65530, 60, 0);
    EXPECT_FALSE(Util::CheckAPReachMaxNum(EKeyType::eKT_MainKey, 5, action, true));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Util::CheckAPReachMaxNum(EKeyType::eKT_MainKey, 5, action, false));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(Util::CheckAPReachMaxNum(EKeyType::eKT_MainKey, 6, action, true));
    WindowCheck* w = Box();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_TxtContentMid->text(), "領取後體力將超過上限，確定要領取嗎？");
    EXPECT_EQ(ran, 1);
    w->OnNoButton();  // No only closes
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Util::CheckAPReachMaxNum(EKeyType::eKT_MainKey, 6, action, true));
    ASSERT_TRUE(Box());
    Box()->OnYesButton();  // Yes goes on anyway
    Frames(1);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(Util::CheckAPReachMaxNum(static_cast<EKeyType>(7), 65535, action, true));  // no such keys: 0 held

    // Gold's row allows 99,999,999: the limit itself is still fine.
    Player().Currency[1] = 99999000;
    ran = 0;
    EXPECT_FALSE(Util::CheckCurrencyReachMaxNum(ECurrencyType::eCI_Gold, 999, action, true));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Util::CheckCurrencyReachMaxNum(ECurrencyType::eCI_Gold, 1000, action, true));
    ASSERT_TRUE(Box());
    EXPECT_EQ(Box()->m_TxtContentMid->text(), "領取後金幣將超過持有上限，超出的部分將會消失，確定要領取嗎？");
    CloseBox();
    // A currency without a row reports no limit and runs nothing.
    m_Log->Clear();
    EXPECT_FALSE(Util::CheckCurrencyReachMaxNum(ECurrencyType::eCI_Max, 1, action, true));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(m_Log->Contains("CheckCurrencyReachMaxNum currency_type(eCI_Max) cannot find"));
}

TEST_F(BuyGuideTest, ItemsCheckTheirKeysFirstAndShowOneWarningAtMost) {
    int ran = 0;
    const MessageBoxAction action([&](const std::any&) { ++ran; });
    EXPECT_FALSE(Util::CheckItemReachMaxNum({}, action));
    EXPECT_EQ(ran, 1);

    Player().MainKey().SyncFromServer(65500, 60, 0);
    Player().Currency[1] = 99999999;
    engine::OrderedMap<int32_t, int32_t> items;
    items.Set(1, 5);      // gold: over its limit
    items.Set(101, 40);   // energy drinks: one key each, over the ceiling
    items.Set(77777, 1);  // no row: skipped
    EXPECT_TRUE(Util::CheckItemReachMaxNum(items, action));
    ASSERT_TRUE(Box());
    EXPECT_EQ(Box()->m_TxtContentMid->text(), "領取後體力將超過上限，確定要領取嗎？");
    EXPECT_EQ(ran, 1);
    CloseBox();
    items.Set(101, 30);  // within the ceiling now: the gold warns
    EXPECT_TRUE(Util::CheckItemReachMaxNum(items, action));
    ASSERT_TRUE(Box());
    EXPECT_NE(Box()->m_TxtContentMid->text().find("金幣"), std::string::npos);
    CloseBox();

    // A shelf counts what its purchases give: energy through its pool.
    Player().Currency[1] = 0;
    PayShelf(1, 1, 1, 50, 9101, 20);
    const SShelvesInfoData* shelf = Mall().AllShelvesInfo.Find(1)->get();
    EXPECT_FALSE(Util::CheckShelveReachMaxNum(shelf, 1, action));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(Util::CheckShelveReachMaxNum(shelf, 2, action));  // 40 more keys
    EXPECT_EQ(ran, 2);
}

TEST_F(BuyGuideTest, TheHowToGetAndGetCardWindowsOpenByName) {
    Util::OpenWindowGetWay(ECurrencyType::eCI_Coin13);  // no item of that currency: nothing
    Frames(3);
    EXPECT_FALSE(m_Log->Contains("window_getway_item"));
    Util::OpenWindowGetWay(ECurrencyType::eCI_Gold);
    Frames(3);
    EXPECT_TRUE(m_Log->Contains("window_getway_item"));

    auto card = std::make_shared<CardUpdateData>();
    card->ID = 99999;
    EXPECT_FALSE(Util::OpenWindowGetCard(card, {}, true));
    card->ID = 1001;
    EXPECT_TRUE(Util::OpenWindowGetCard(card, {}, true));
    std::shared_ptr<CardUpdateData> queued;
    ASSERT_TRUE(DB::Misc()->TryGetGetCard(queued));
    EXPECT_EQ(queued, card);
    Frames(3);
    EXPECT_TRUE(m_Log->Contains("window_getcard"));
}

}  // namespace
