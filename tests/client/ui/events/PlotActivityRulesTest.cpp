// The story event's rules over the sample tables: the score gates and the
// partner score, the dialogue button's decision for route records, the branch
// requirements, the shop's order and filters, and the medal names.
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/tables/ActivityScoreQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/events/PlotActivityRules.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "tests/client/ui/events/EventsUITest.h"

namespace {

using namespace eventuitest;
using PlotActivityRules::EEntry;

class PlotActivityRulesTest : public EventsUITest {};

PlotActivityData Record(int32_t score, int32_t checks, std::vector<int32_t> partners, int32_t resets = 0) {
    PlotActivityData d(kEvent, kGroup);
    d.m_Score = score;
    d.m_CheckTimes = checks;
    d.m_ResetTimes = resets;
    int32_t id = 1;
    for (int32_t s : partners) {
        auto p = std::make_shared<PlotActivityPartnerData>();
        p->m_Score = s;
        d.m_Partners->Set(id++, p);
    }
    return d;
}

TEST_F(PlotActivityRulesTest, PartnerScoreAddsATenthOfEachPartnerTruncated) {
    EXPECT_EQ(Record(100, 0, {15, 19, 25}).GetPartnerScore(), 104);
    EXPECT_EQ(Record(100, 0, {}).GetPartnerScore(), 100);
    EXPECT_EQ(Record(0, 0, {9, 9, 9, 9, 9}).GetPartnerScore(), 0);
}

TEST_F(PlotActivityRulesTest, ScoreGatesAreInclusiveAndTheLastRowServesLaterChecks) {
    // Sample gates: row 1 100/120, row 2 200/160, row 3 300/240.
    struct Case {
        int32_t score, checks;
        std::vector<int32_t> partners;
        bool pass, message;
        int32_t missingPersonal, missingPartner;
    } cases[] = {
        {90, 1, {50}, false, true, 10, 25},   // partner 95
        {100, 1, {200}, true, false, 0, 0},    // partner 120: both limits met exactly
        {0, 0, {}, true, false, 0, 0},         // no gate reached yet: no table lookup
        {299, 9, {}, false, true, 1, 0},       // past row 3: row 3, partner 299 >= 240
        {300, 9, {}, true, false, 0, 0},
        {250, 2, {}, true, false, 0, 0},
        {150, 2, {100}, false, true, 50, 0},   // partner 160 meets 160
    };
    for (const auto& c : cases) {
        const auto check = PlotActivityRules::CheckScore(QueryDB::ActivityScore(), Record(c.score, c.checks, c.partners));
        EXPECT_EQ(check.pass, c.pass) << c.score << "/" << c.checks;
        EXPECT_EQ(check.message, c.message) << c.score << "/" << c.checks;
        EXPECT_EQ(check.missingPersonal, c.missingPersonal) << c.score << "/" << c.checks;
        EXPECT_EQ(check.missingPartner, c.missingPartner) << c.score << "/" << c.checks;
    }
    // Without a gate table a reached gate fails silently.
    const auto none = PlotActivityRules::CheckScore(nullptr, Record(1000, 1, {}));
    EXPECT_FALSE(none.pass);
    EXPECT_FALSE(none.message);
}

TEST_F(PlotActivityRulesTest, TheDialogueButtonDecidesByRouteBranchAndChapterEnd) {
    // Route 1 of chapter 3: stages 1 and 2 of type 30 (8101, 8102), A-3 (8103), B-3 (8104).
    const MainMapQueryTable* map = QueryDB::MainMap();
    const ActivityScoreQueryTable* gates = QueryDB::ActivityScore();
    auto route = [](int32_t way, int32_t stage, int32_t end, int32_t judge) {
        PlotActivityStageData r(kEvent, kGroup);
        r.m_CurrentChapter = 3;
        r.m_StageWayType = way;
        r.m_CurrentStage = stage;
        r.m_StageWayEndType = static_cast<EStageWayEndType>(end);
        r.m_StageEndJudgeType = static_cast<EStageEndJudgeType>(judge);
        return r;
    };
    const PlotActivityData pass = Record(0, 0, {});
    const PlotActivityData fail = Record(10, 1, {});
    struct Case {
        PlotActivityStageData r;
        const PlotActivityData* score;
        EEntry kind;
        int32_t stage;
    } cases[] = {
        {route(1, 0, 0, 0), &pass, EEntry::Enter, 8101},
        {route(1, 1, 0, 0), &pass, EEntry::Enter, 8102},
        {route(1, 1, 0, 0), &fail, EEntry::ScoreFail, 0},
        {route(1, 2, 0, 6), &fail, EEntry::Branch, 0},  // the branch comes before the gate
        {route(1, 2, 1, 6), &pass, EEntry::Enter, 8103},
        {route(1, 2, 2, 6), &pass, EEntry::Enter, 8104},
        {route(1, 2, 0, 0), &pass, EEntry::Reset, 0},   // stage 2 is type 30's highest
        {route(1, 3, 1, 0), &pass, EEntry::Reset, 0},
        {route(2, 0, 0, 0), &pass, EEntry::Enter, 8105},
        {route(3, 0, 0, 0), &pass, EEntry::Reset, 0},   // no stage of type 36 in chapter 3
        {route(0, 0, 0, 0), &pass, EEntry::Stop, 0},
        {route(6, 0, 0, 0), &pass, EEntry::Stop, 0},
        {route(1, 0, 3, 0), &pass, EEntry::Stop, 0},    // no such branch
    };
    for (const auto& c : cases) {
        const auto e = PlotActivityRules::NextEntry(c.r, *c.score, gates, map);
        EXPECT_EQ(e.kind, c.kind) << c.r.m_StageWayType << " " << c.r.m_CurrentStage << " " << static_cast<int>(c.r.m_StageWayEndType);
        EXPECT_EQ(e.stage ? e.stage->m_Id : 0, c.stage) << c.r.m_StageWayType << " " << c.r.m_CurrentStage;
    }
}

TEST_F(PlotActivityRulesTest, BranchWaysOpenWhenBothScoresMeetTheRowOfTheResetCount) {
    const ActivityScoreQueryTable* gates = QueryDB::ActivityScore();
    // Row 1: way A 150/160, way B 60/80; row 3: way A 900/600, way B 900/750.
    auto a = PlotActivityRules::CheckBranch(gates, Record(150, 0, {100}, 1));  // partner 160: both limits met
    EXPECT_TRUE(a.drawn);
    EXPECT_TRUE(a.wayA);
    auto b = PlotActivityRules::CheckBranch(gates, Record(50, 0, {600}, 1));  // partner 150
    EXPECT_FALSE(b.wayB);
    EXPECT_FALSE(b.wayA);
    auto normal = PlotActivityRules::CheckBranch(gates, Record(90, 0, {600}, 1));  // the normal end only
    EXPECT_FALSE(normal.wayA);
    EXPECT_TRUE(normal.wayB);
    auto last = PlotActivityRules::CheckBranch(gates, Record(900, 0, {}, 8));  // past the table: row 3
    EXPECT_TRUE(last.wayA);
    EXPECT_TRUE(last.wayB);
    auto low = PlotActivityRules::CheckBranch(gates, Record(900, 0, {}, 3));
    EXPECT_TRUE(low.wayB);
    EXPECT_FALSE(PlotActivityRules::CheckBranch(gates, Record(900, 0, {}, 0)).drawn);  // no row 0
}

// Goods of the story shop: the item's card decides the filters.
std::shared_ptr<ShopInfoData> Shop(uint32_t id, uint32_t index, uint32_t item, uint32_t begin = 0, uint32_t end = 0) {
    auto g = std::make_shared<ShopInfoData>();
    g->m_nGoods_id = id;
    g->m_nGoods_Class = EShopGoodsClass::eSGC_ActivityShop;
    g->m_nGoods_Class_Value = 1;
    g->m_nGoods_index = index;
    g->m_nGoods_itemid = item;
    g->m_nGoods_Num = 1;
    g->m_nGoods_PriceUnit = {ECurrencyType::eCI_FreeGem, ECurrencyType::eCI_None};
    g->m_nPrice = 50;
    g->m_nSell = 1;
    g->m_nSellTimeBegin = begin;
    g->m_nSellTimeEnd = end;
    g->m_nLimitedVariable = 2;
    return g;
}

void SoldOut(uint32_t id, int32_t sold, EShelvesLimitedType type) {
    SShopSoldOutData r;
    r.m_nGoodsID = id;
    r.m_nSoldItemCount = sold;
    r.m_nShopGoodsClass = EShopGoodsClass::eSGC_ActivityShop;
    r.m_nLimitType = type;
    DB::Itemmall()->AddShopSoldOutData(r);
}

std::vector<uint32_t> Ids(const PlotActivityShopUI::GoodsList& list) {
    std::vector<uint32_t> ids;
    for (const auto& g : list) ids.push_back(g->m_nGoods_id);
    return ids;
}

TEST_F(PlotActivityRulesTest, ShopListsLimitedFirstAndSoldOutLastInEachPart) {
    const int64_t now = shoptest::kNow;
    // Indexes 5, 1, 3: 3 limited, 1 sold out.
    PlotActivityShopUI::GoodsList goods = {Shop(15, 5, 1101), Shop(11, 1, 1102), Shop(13, 3, 1103, now - 10, now + 100)};
    SoldOut(11, 2, EShelvesLimitedType::eELT_Daily);
    EXPECT_EQ(Ids(PlotActivityShopUI::ListGoods(goods, 0, now)), (std::vector<uint32_t>{13, 15, 11}));
    // A limit type 0 is never sold out.
    SoldOut(11, 2, EShelvesLimitedType::eELT_None);
    EXPECT_FALSE(PlotActivityShopUI::IsSoldOut(*goods[1]));
    EXPECT_EQ(Ids(PlotActivityShopUI::ListGoods(goods, 0, now)), (std::vector<uint32_t>{13, 11, 15}));
    // Off sale: ended, not begun, a begin time without an end, or not on the shelf.
    auto ended = Shop(21, 1, 1101, now - 100, now - 1);
    auto ahead = Shop(22, 2, 1101, now + 10, now + 100);
    auto open = Shop(23, 3, 1101, now - 10, 0);
    auto shelf = Shop(24, 4, 1101);
    shelf->m_nSell = 0;
    auto exact = Shop(25, 5, 1101, static_cast<uint32_t>(now), now + 100);  // begin is strict
    EXPECT_TRUE(PlotActivityShopUI::ListGoods({ended, ahead, open, shelf, exact}, 0, now).empty());
    // Goods whose item or card row is missing are left out.
    EXPECT_TRUE(PlotActivityShopUI::ListGoods({Shop(26, 1, 301), Shop(27, 2, 999999)}, 0, now).empty());
}

TEST_F(PlotActivityRulesTest, ShopFiltersByLeadNumberAndTheRest) {
    const int64_t now = shoptest::kNow;
    // Items 1101..1104: cards 1001..1004 of leads 1..4; 201: lead 1's fragments; 1106: card 1006 (lead 2).
    PlotActivityShopUI::GoodsList goods = {Shop(1, 1, 1101), Shop(2, 2, 1102), Shop(3, 3, 1103),
                                           Shop(4, 4, 1104), Shop(5, 5, 201),  Shop(6, 6, 1106)};
    EXPECT_EQ(Ids(PlotActivityShopUI::ListGoods(goods, 0, now)), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ids(PlotActivityShopUI::ListGoods(goods, 1, now)), (std::vector<uint32_t>{1, 5}));
    EXPECT_EQ(Ids(PlotActivityShopUI::ListGoods(goods, 2, now)), (std::vector<uint32_t>{2, 6}));
    EXPECT_EQ(Ids(PlotActivityShopUI::ListGoods(goods, 5, now)), (std::vector<uint32_t>{}));  // every sample card is a lead's
}

TEST_F(PlotActivityRulesTest, MedalsAndTemplateNames) {
    const std::pair<int32_t, const char*> medals[] = {{1, "img_RankStar1"}, {2, "img_RankStar2"}, {3, "img_RankStar3"},
                                                      {4, "img_RankStar4"}, {57, "img_RankStar4"}, {0, "img_RankStar4"},
                                                      {-1, "img_RankStar4"}};
    for (const auto& [rank, name] : medals) EXPECT_EQ(EventCommon::MedalName(rank), name) << rank;
    for (const char* ok : {"ui_plotactivity", "ui_plotactivity_c2", "window_plotactivity_rank"})
        EXPECT_TRUE(EventCommon::IsTemplateName(ok)) << ok;
    for (const char* bad : {"", "ui_", "../ui_menu", "ui_Menu", "ui_plot/../x", "plotactivity", "ui_plot activity"})
        EXPECT_FALSE(EventCommon::IsTemplateName(bad)) << bad;
}

}  // namespace
