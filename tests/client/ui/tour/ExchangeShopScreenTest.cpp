// The exchange-shop family's three screens on the packed sample world, goods and
// balances in the real item-mall store: each member's purchase refusals (too little
// currency, sold out by its own rule) and request, the paid refresh's limit,
// confirmation and gem check, the refresh-complete toast, the tour shop's end with
// the tour, the panel's current goods across a refill, and a reused cell's stars.
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/items/ShopData.h"
#include "client/ui/tour/ExchangeShopUI.h"
#include "client/ui/tour/TourTypes.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "engine/ui/Toggle.h"
#include "engine/text/Format.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using CT = ECurrencyType;

struct Member {
    const char* name;
    EUI eui;
    EShopGoodsClass shopClass;
    CT currency;
    int32_t refreshPrice;
    ETextIndex limitReached, confirm, soldOut, refreshed;  // refreshed: 0 for none
    bool soldOutIsToast, buysAtLimitKindNone;
};

const Member kMembers[] = {
    {"tour concert", EUI::ui_tourconcert_shop, EShopGoodsClass::eSGC_TourConcert, CT::eCI_TourConcert, 50,
     ETextIndex::eTI_8603_RefreshTimeNotEnough, ETextIndex::eTI_8604_SureToRefresh, ETextIndex::eTI_8606_SoldOut,
     ETextIndex::eTI_0_None, false, false},
    {"new voice", EUI::ui_newvoice_shop, EShopGoodsClass::eSGC_NewVoice, CT::eCI_NewVoice, 30,
     ETextIndex::eTI_9251_ExchangeTimeNotEnough, ETextIndex::eTI_9252_TimeHint, ETextIndex::eTI_9253_SoldOut,
     ETextIndex::eTI_9262_RefreshComplete, false, true},
    {"star", EUI::ui_star_shop, EShopGoodsClass::eSGC_Star, CT::eCI_Star, 50, ETextIndex::eTI_4501_ExchangeTimeNotEnough,
     ETextIndex::eTI_4502_TimeHint, ETextIndex::eTI_4503_SoldOut, ETextIndex::eTI_4512_RefreshComplete, true, false},
};

class ExchangeShopScreenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterTourTypes();
        RegisterCommonWindowTypes();
        ASSERT_EQ(luaL_dostring(m_L, R"(
            function UIRefreshStore(...)
                local parts = { "UIRefreshStore" }
                for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                Requests[#Requests + 1] = table.concat(parts, ",")
            end)"),
                  0);
    }
    static std::shared_ptr<ShopInfoData> ShopGoods(const Member& m, uint32_t id, uint32_t item, uint32_t index,
                                                   uint32_t price = 10) {
        auto g = std::make_shared<ShopInfoData>();
        g->m_nGoods_id = id;
        g->m_nGoods_Class = m.shopClass;
        g->m_nGoods_index = index;
        g->m_nGoods_itemid = item;
        g->m_nGoods_Num = 1;
        g->m_nGoods_PriceUnit = {m.currency, CT::eCI_None};
        g->m_nPrice = price;
        g->m_nSell = 1;
        g->m_nLimitedVariable = 2;
        Mall().AddShopData(g);
        return g;
    }
    ExchangeShopUI* Open(const Member& m) {
        UIManager::LoadUI(m.eui, true);
        EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(m.eui); })) << m.name;
        return UIManager::GetUI<ExchangeShopUI>(m.eui);
    }
    void Close(ExchangeShopUI* ui) {
        for (EUI w : {EUI::window_check, EUI::window_getway_item, EUI::window_getway})
            if (auto* win = UIManager::GetWindowUI(w)) UIManager::OnDestroyWindowUI(win->gameObject());
        ui->BackBtnClick();
        Frames(3);
    }
    std::vector<std::string> NewToasts() {
        std::vector<std::string> all = Toasts();
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_Seen, all.size())), all.end());
        m_Seen = all.size();
        return out;
    }
    static std::string T(ETextIndex id) { return Util::GetTextIndex(id); }
    size_t m_Seen = 0;
};

TEST_F(ExchangeShopScreenTest, EachMemberRefusesWhatItCannotSellAndBuysOneAtATime) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        Mall().ClearShopData();
        auto g = ShopGoods(m, 7000 + static_cast<uint32_t>(m.shopClass), 301, 1);
        const std::string id = std::to_string(g->m_nGoods_id);
        Player().Currency[static_cast<size_t>(m.currency)] = 9;
        ExchangeShopUI* ui = Open(m);
        ASSERT_TRUE(ui);
        ASSERT_EQ(ui->m_NowInfoData, g);
        Requests();
        NewToasts();
        // Too little of the event currency: the toast names it and the price.
        ui->BuyItem();
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(NewToasts(), std::vector<std::string>{engine::Format(T(ETextIndex::eTI_281_ItemNotEnough),
                                                                           ShopCommon::CurrencyName(m.currency), 10)});
        if (auto* win = UIManager::GetWindowUI(EUI::window_getway_item)) UIManager::OnDestroyWindowUI(win->gameObject());
        // Enough: one purchase a tap.
        Player().Currency[static_cast<size_t>(m.currency)] = 10;
        ui->BuyItem();
        const std::vector<std::string> sent = Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].rfind("UIStorePurchase," + id + ",1,", 0), 0u) << sent[0];
        // Bought up to its limit with a record of no limit kind: the tour and star shops refuse.
        SShopSoldOutData sold;
        sold.m_nGoodsID = g->m_nGoods_id;
        sold.m_nSoldItemCount = 2;
        sold.m_nLimitType = EShelvesLimitedType::eELT_None;
        Mall().AddShopSoldOutData(sold);
        UIManager::OnRefresh(ERefresh::eER_Shop, nullptr);
        ui->BuyItem();
        if (m.buysAtLimitKindNone) {
            EXPECT_EQ(Requests().size(), 1u);
        } else {
            EXPECT_TRUE(Requests().empty());
            if (m.soldOutIsToast)
                EXPECT_EQ(NewToasts(), std::vector<std::string>{T(m.soldOut)});
            else
                EXPECT_EQ(BoxText(), T(m.soldOut));
        }
        Close(ui);
    }
}

TEST_F(ExchangeShopScreenTest, TheRefreshCountsItsLimitAsksWithWhatIsLeftAndChecksTheGems) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        Mall().ClearShopData();
        ShopGoods(m, 7100, 301, 1);
        ExchangeShopUI* ui = Open(m);
        ASSERT_TRUE(ui);
        Requests();
        // Every refresh used: the limit box only.
        Mall().PlayerStoreData.UpdateResetTimes(m.shopClass, 3);
        ui->RefreshShop();
        EXPECT_EQ(BoxText(), T(m.limitReached));
        CloseBox();
        // Two of three used, gems enough: the confirmation, and only Yes sends.
        Mall().PlayerStoreData.UpdateResetTimes(m.shopClass, 2);
        Player().Currency[static_cast<size_t>(CT::eCI_FreeGem)] = m.refreshPrice;
        ui->RefreshShop();
        EXPECT_EQ(BoxText(), engine::Format(T(m.confirm), m.refreshPrice, ShopCommon::CurrencyName(CT::eCI_FreeGem), 1, 3));
        EXPECT_TRUE(Requests().empty());
        Box()->OnYesButton();
        EXPECT_EQ(Requests(), std::vector<std::string>{"UIRefreshStore," + std::to_string(static_cast<int>(m.shopClass))});
        CloseBox();
        // One gem short: text 281 in a box, nothing sent.
        Player().Currency[static_cast<size_t>(CT::eCI_FreeGem)] = m.refreshPrice - 1;
        ui->RefreshShop();
        EXPECT_EQ(BoxText(), engine::Format(T(ETextIndex::eTI_281_ItemNotEnough), ShopCommon::CurrencyName(CT::eCI_FreeGem),
                                            m.refreshPrice));
        CloseBox();
        EXPECT_TRUE(Requests().empty());
        // New refresh counts from the server: the star and new voice shops say so.
        NewToasts();
        UIManager::OnRefresh(ERefresh::eER_Shop_Refresh, nullptr);
        if (m.refreshed == ETextIndex::eTI_0_None)
            EXPECT_TRUE(NewToasts().empty());
        else
            EXPECT_EQ(NewToasts(), std::vector<std::string>{T(m.refreshed)});
        Close(ui);
    }
}

TEST_F(ExchangeShopScreenTest, OnlyTheTourShopLeavesWithTheTour) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        Mall().ClearShopData();
        ShopGoods(m, 7200, 301, 1);
        ExchangeShopUI* ui = Open(m);
        ASSERT_TRUE(ui);
        UIManager::OnRefresh(ERefresh::eER_TourConcertReset, nullptr);
        Frames(5);
        const bool tour = m.shopClass == EShopGoodsClass::eSGC_TourConcert;
        EXPECT_EQ(UIManager::IsExistUI(m.eui), !tour);
        EXPECT_EQ(UIManager::IsTopUI(EUI::ui_menu), tour);
        if (!tour) Close(ui);
    }
}

TEST_F(ExchangeShopScreenTest, ARefillKeepsThePlayersChoiceOnceACardWasMadeCurrentAtTheTop) {
    const Member& star = kMembers[2];
    Mall().ClearShopData();
    auto item = ShopGoods(star, 7301, 301, 1);  // an item goods first
    auto card = ShopGoods(star, 7302, 1103, 2);  // the SSR card 1003: seven star marks
    auto other = ShopGoods(star, 7303, 302, 3);
    ExchangeShopUI* ui = Open(star);
    ASSERT_TRUE(ui);
    ASSERT_EQ(ui->m_NowInfoData, item);
    ui->OnItemSelect(other);
    UIManager::OnRefresh(ERefresh::eER_Shop, nullptr);
    EXPECT_EQ(ui->m_NowInfoData, item);  // no card made current at the top: back to the first goods
    // Category 3 puts the card at the top: it becomes current and the choice then stays.
    ui->m_Toggles[3]->SetIsOn(true);
    ASSERT_EQ(ui->m_NowInfoData, card);
    ui->m_Toggles[0]->SetIsOn(true);
    ASSERT_EQ(ui->m_NowInfoData, item);
    ui->OnItemSelect(other);
    UIManager::OnRefresh(ERefresh::eER_Shop, nullptr);
    EXPECT_EQ(ui->m_NowInfoData, other);
    // The SSR card's cell reused for the SR card 1002: six marks, not seven.
    auto shownStars = [&](size_t i) {
        int n = 0;
        for (auto& s : ui->m_Items[i]->m_Stars) n += s->gameObject()->activeSelf();
        return n;
    };
    ASSERT_EQ(ui->m_Items.size(), 3u);
    EXPECT_EQ(shownStars(1), 7);
    card->m_nGoods_itemid = 1102;
    UIManager::OnRefresh(ERefresh::eER_Shop, nullptr);
    EXPECT_EQ(shownStars(1), 6);
    // Lit: one for a card not held, the player's own card's stars once she holds it.
    auto litStars = [&](size_t i) {
        int n = 0;
        for (auto& s : ui->m_Items[i]->m_Stars) n += s->gameObject()->activeSelf() && s->isOn();
        return n;
    };
    EXPECT_EQ(litStars(1), 1);
    DB::Card()->AddCardByID(1002)->Star = 4;
    UIManager::OnRefresh(ERefresh::eER_Shop, nullptr);
    EXPECT_EQ(litStars(1), 4);
    EXPECT_EQ(shownStars(1), 6);
}

}  // namespace
