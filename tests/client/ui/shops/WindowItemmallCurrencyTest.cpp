// The gem shop window over the packed sample world: the gem shelf's goods, one
// of a country group for the player's country, in goods order; a cell opens the
// item mall's buy window, whose buy sends the purchase; the close button.
#include "client/common/Util.h"
#include "client/ui/shops/ItemmallCells.h"
#include "client/ui/shops/WindowItemmall.h"
#include "client/ui/shops/WindowItemmallCurrency.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using CT = ECurrencyType;
using GT = EShelvesGoodsType;

class WindowItemmallCurrencyTest : public ShopTest {
protected:
    // A cash top-up of the gem shelf whose product costs `price` TWD.
    static std::shared_ptr<SShelvesInfoData> TopUp(uint32_t id, uint32_t value, uint32_t index, uint32_t group,
                                                   const char* country, float price) {
        auto g = Goods(id, GT::eEGT_Recharge, CT::eCI_Cash, 0, EShelvesGoodsClass::eSHC_Diamond, value);
        g->m_kGoodsName = std::to_string(id) + " 鑽石";
        g->m_nGoods_index = index;
        g->m_nCountry_group = group;
        g->m_kCountry = country;
        g->m_kGoods_Type_Value = {id + 50000, 0, 0, 0};
        auto p = std::make_shared<SIAPItemInfo>();
        p->m_nId = id + 50000;
        p->m_nPlatform_id = Mall().PlatformID;
        p->m_nCurrency = "TWD";
        p->m_nPrice = price;
        Mall().SetIapData(p);
        return g;
    }
    void Shelf() {
        Add(TopUp(21, 1, 3, 0, "", 150));      // no group: always offered
        Add(TopUp(22, 1, 1, 7, "", 30));       // group 7 for every country
        Add(TopUp(23, 1, 2, 7, "TW", 33));     // group 7 for "TW"
        Add(TopUp(24, 2, 4, 0, "", 300));      // another class value of the shelf
        Add(Goods(25, GT::eEGT_NormalGiftPackage, CT::eCI_PayGem, 60));  // the item mall's, not the gem shelf's
    }
    static std::vector<uint32_t> Ids(const std::vector<std::shared_ptr<SShelvesInfoData>>& goods) {
        std::vector<uint32_t> ids;
        for (const auto& g : goods) ids.push_back(g->m_nGoods_id);
        return ids;
    }
    WindowItemmallCurrency* OpenGemShop() {
        Util::GuideBuyGem();
        EXPECT_TRUE(Until([] {
            auto* w = UIManager::GetWindowUI(EUI::window_itemmallcurrency);
            return w && w->IsOpened();
        }));
        return dynamic_cast<WindowItemmallCurrency*>(UIManager::GetWindowUI(EUI::window_itemmallcurrency));
    }
};

TEST_F(WindowItemmallCurrencyTest, TheShelfOffersOneGoodsOfACountryGroupForThePlayersCountryInGoodsOrder) {
    Shelf();
    struct Case {
        const char* country;
        std::vector<uint32_t> ids;
    };
    for (const Case& c : {Case{"TW", {23, 21, 24}}, Case{"MY", {22, 21, 24}}}) {
        SCOPED_TRACE(c.country);
        Mall().Country = c.country;
        EXPECT_EQ(Ids(WindowItemmallCurrency::GemGoods()), c.ids);
    }
    Mall().ClearShelvesData();
    EXPECT_TRUE(WindowItemmallCurrency::GemGoods().empty());
}

TEST_F(WindowItemmallCurrencyTest, TheGemGuideOpensTheGoodsWhoseCellBuysThroughTheBuyWindow) {
    Shelf();
    Mall().Country = "TW";
    WindowItemmallCurrency* shop = OpenGemShop();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->m_Cells.size(), 3u);
    ItemmallUIItemType1* first = shop->m_Cells[0];
    EXPECT_TRUE(first->m_Item->activeSelf());
    EXPECT_EQ(first->m_Name->text(), "23 鑽石");
    EXPECT_EQ(first->m_CurrencyText->text(), "TWD");
    EXPECT_EQ(first->m_Price->text(), "33");
    EXPECT_FALSE(first->m_CurrencyIcon->gameObject()->activeSelf());
    EXPECT_EQ(shop->m_Cells[2]->m_Price->text(), "300");
    EXPECT_FALSE(shop->m_Cells.Template()->activeSelf());

    // A tap opens the item mall's buy window on that goods; its buy sends the purchase.
    first->m_Item->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(Until([] {
        auto* w = UIManager::GetWindowUI(EUI::window_itemmall);
        return w && w->IsOpened();
    }));
    auto* buy = dynamic_cast<WindowItemmall*>(UIManager::GetWindowUI(EUI::window_itemmall));
    ASSERT_TRUE(buy && buy->m_Data);
    EXPECT_EQ(buy->m_Data->m_nGoods_id, 23u);
    Requests();
    buy->Buy();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,23,1,0"});
    // The buy window closes; the gem shop stays until its close button.
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_itemmall); }, 60));
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_itemmallcurrency));
    UIElement::Get<engine::Button>(shop->gameObject(), "window/btn_close")->onClick.Invoke();
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_itemmallcurrency); }, 60));
}

TEST_F(WindowItemmallCurrencyTest, AFillWithFewerGoodsDisablesTheCellsPastThem) {
    Shelf();
    Mall().Country = "MY";
    WindowItemmallCurrency* shop = OpenGemShop();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->m_Cells.size(), 3u);
    Mall().ClearShelvesData();
    Add(TopUp(31, 1, 1, 0, "", 90));
    shop->Init();
    EXPECT_EQ(shop->m_Cells[0]->m_Data->m_nGoods_id, 31u);
    EXPECT_TRUE(shop->m_Cells[0]->m_Item->activeSelf());
    for (size_t i = 1; i < shop->m_Cells.size(); ++i) {
        EXPECT_FALSE(shop->m_Cells[i]->m_Item->activeSelf());
        EXPECT_EQ(shop->m_Cells[i]->m_Data, nullptr);
    }
}

}  // namespace
