// The exchange-shop family's goods order and sold-out rules.
#include <gtest/gtest.h>

#include <map>

#include "client/store/items/ShopData.h"
#include "client/tables/CardQueryTable.h"
#include "client/ui/tour/ExchangeShop.h"

namespace {

using ExchangeShop::GoodsPtr;

// The defaults describe goods on the shelf with no time window and no purchase limit, so a test
// names only what it varies. The result is shared and not const, which lets a test change it after
// it is in a list.
GoodsPtr Goods(uint32_t id, uint32_t index, uint32_t begin = 0, uint32_t end = 0, int16_t sell = 1,
               uint16_t limit = 0) {
    auto g = std::make_shared<ShopInfoData>();
    g->m_nGoods_id = id;
    g->m_nGoods_index = index;
    g->m_nSellTimeBegin = begin;
    g->m_nSellTimeEnd = end;
    g->m_nSell = sell;
    g->m_nLimitedVariable = limit;
    return g;
}

SShopSoldOutData Sold(uint32_t id, int32_t count, EShelvesLimitedType kind) {
    SShopSoldOutData r;
    r.m_nGoodsID = id;
    r.m_nSoldItemCount = count;
    r.m_nLimitType = kind;
    return r;
}

std::vector<uint32_t> Ids(const std::vector<GoodsPtr>& list) {
    std::vector<uint32_t> out;
    for (const GoodsPtr& g : list) out.push_back(g->m_nGoods_id);
    return out;
}

// The sold-out marker needs a limit kind other than eELT_None, and one such value is enough for
// these tests.
const EShelvesLimitedType kLimited = static_cast<EShelvesLimitedType>(1);

TEST(ExchangeShopTest, OnSaleOnlyStrictlyInsideTheWindow) {
    struct Case {
        uint32_t begin, end, now;
        int16_t sell;
        bool onSale;
    };
    // Both ends are excluded: a window of 100 to 200 sells at 150 but not at 100 or 200. A begin
    // of 0 leaves the start open, but an end of 0 means no end only when begin is 0 too, so 100 to
    // 0 never sells at 150. The sell flag must be exactly 1; 2 is refused like 0.
    const Case cases[] = {
        {0, 0, 500, 1, true},     {100, 200, 150, 1, true}, {100, 200, 100, 1, false},
        {100, 200, 200, 1, false}, {100, 0, 150, 1, false},  {0, 200, 150, 1, true},
        {0, 200, 200, 1, false},  {0, 0, 500, 0, false},    {0, 0, 500, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExchangeShop::IsOnSale(*Goods(1, 0, c.begin, c.end, c.sell), c.now), c.onSale)
            << c.begin << " " << c.end << " " << c.now;
}

TEST(ExchangeShopTest, FourRunsInIndexOrderEqualIndexesKeepTheStoreOrder) {
    // Limited here means having an end of sale, not a purchase limit: goods 3 gets a purchase
    // limit below and still sorts among the unlimited. At time 500 goods 6 and 7 drop out, and the
    // runs are limited free (4, 8), limited sold out (2), unlimited free (1, 5) and unlimited sold
    // out (3).
    const std::vector<GoodsPtr> goods = {
        Goods(1, 5),                     // unlimited, free
        Goods(2, 1, 0, 1000, 1, 1),      // limited, sold out
        Goods(3, 3),                     // unlimited, sold out
        Goods(4, 2, 0, 1000),            // limited, free
        Goods(5, 5),                     // unlimited, same index as 1, after it in the store
        Goods(6, 0, 0, 400),             // limited but over
        Goods(7, 4, 0, 0, 0),            // off the shelf
        Goods(8, 3, 0, 1000),            // limited, free
    };
    std::map<uint32_t, SShopSoldOutData> sold = {{2, Sold(2, 1, kLimited)}, {3, Sold(3, 9, kLimited)}};
    // Position 2 holds goods 3. With the default limit of 0 replaced by 2, its record of 9 bought
    // counts as sold out.
    goods[2]->m_nLimitedVariable = 2;
    // A null result stands for goods without a purchase record. The pointer leads into the map, so
    // sold must outlive the ordering call.
    const auto lookup = [&sold](uint32_t id) -> const SShopSoldOutData* {
        auto it = sold.find(id);
        return it == sold.end() ? nullptr : &it->second;
    };
    EXPECT_EQ(Ids(ExchangeShop::OrderGoods(goods, 500, lookup)), (std::vector<uint32_t>{4, 8, 2, 1, 5, 3}));
}

TEST(ExchangeShopTest, SoldOutMarkerAndPurchaseRefusalPerMember) {
    const GoodsPtr g = Goods(9, 0, 0, 0, 1, 2);
    struct Case {
        int32_t count;
        EShelvesLimitedType kind;
        bool marker, tourRefuses, voiceRefuses;
    };
    // The limit is 2, so one bought is still free for every member. At the limit the record's kind
    // decides: the new voice shop refuses only when the marker shows, while the other two go by
    // the count alone.
    const Case cases[] = {
        {1, kLimited, false, false, false},
        {2, kLimited, true, true, true},
        // Limit kind 0: never marked; the tour and star shops still refuse at the limit.
        {2, EShelvesLimitedType::eELT_None, false, true, false},
        {5, EShelvesLimitedType::eELT_None, false, true, false},
    };
    for (const Case& c : cases) {
        const SShopSoldOutData r = Sold(9, c.count, c.kind);
        EXPECT_EQ(ExchangeShop::IsSoldOut(*g, &r), c.marker) << c.count;
        EXPECT_EQ(ExchangeShop::RefusesAsSoldOut(ExchangeShopSettings::TourConcert(), *g, &r), c.tourRefuses);
        // The star shop shares the tour shop's expected column because both refuse by the same
        // rule.
        EXPECT_EQ(ExchangeShop::RefusesAsSoldOut(ExchangeShopSettings::Star(), *g, &r), c.tourRefuses);
        EXPECT_EQ(ExchangeShop::RefusesAsSoldOut(ExchangeShopSettings::NewVoice(), *g, &r), c.voiceRefuses);
    }
    // No record means nothing was bought yet, so neither the marker nor the refusal applies.
    EXPECT_FALSE(ExchangeShop::IsSoldOut(*g, nullptr));
    EXPECT_FALSE(ExchangeShop::RefusesAsSoldOut(ExchangeShopSettings::TourConcert(), *g, nullptr));
}

TEST(ExchangeShopTest, CategoriesByMaleLeadAndItems) {
    ZyCardQueryRow lead2, lead3, other;
    lead2.m_CardType = ECharType::ECT_Man;
    lead2.m_CharTypeNum = 2;
    lead3.m_CardType = ECharType::ECT_Man;
    lead3.m_CharTypeNum = 3;
    // This card carries lead number 2 but is not a lead's card, so category 2 must check the card
    // type as well as the number.
    other.m_CardType = ECharType::ECT_Other;
    other.m_CharTypeNum = 2;
    struct Case {
        int32_t category;
        const ZyCardQueryRow* card;
        bool keeps;
    };
    // A null card stands for goods that are not a card: category 0 keeps them with everything
    // else, and category 5 keeps them together with cards of no lead.
    const Case cases[] = {
        {0, &lead2, true}, {0, nullptr, true},  {2, &lead2, true},  {2, &lead3, false}, {2, &other, false},
        {2, nullptr, false}, {5, &lead2, false}, {5, &other, true}, {5, nullptr, true}, {6, nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ExchangeShop::CategoryKeeps(c.category, c.card), c.keeps) << c.category;
}

TEST(ExchangeShopTest, MemberSettings) {
    EXPECT_EQ(ExchangeShopSettings::TourConcert().m_ShopClass, EShopGoodsClass::eSGC_TourConcert);
    EXPECT_EQ(ExchangeShopSettings::TourConcert().m_Currency, ECurrencyType::eCI_TourConcert);
    EXPECT_EQ(ExchangeShopSettings::NewVoice().m_ShopClass, EShopGoodsClass::eSGC_NewVoice);
    // ExchangeShopScreenTest relies on these figures: it marks 3 refreshes as used to reach the
    // limit and expects a price of 30 in the new voice shop.
    EXPECT_EQ(ExchangeShopSettings::NewVoice().RefreshLimit(), 3);
    EXPECT_EQ(ExchangeShopSettings::NewVoice().RefreshPrice(), 30);
    EXPECT_EQ(ExchangeShopSettings::Star().m_Currency, ECurrencyType::eCI_Star);
    EXPECT_EQ(ExchangeShopSettings::Star().RefreshLimit(), 3);
    EXPECT_TRUE(ExchangeShopSettings::Star().m_SoldOutIsToast);
}

}  // namespace
