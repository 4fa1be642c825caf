// The puzzle gacha screen and its shop page on the packed sample world: a ten-draw
// with a repeated piece played through the uncovering show on the test clock, the
// cleared before-draw counts, the draw cap and the route gate, and the shop's
// limit and puzzle-currency rules.
#include "client/net/ReceiveData.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/player/StageDB.h"
#include "client/ui/wish/PuzzleGachaUI.h"
#include "client/ui/wish/WishTypes.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using CT = ECurrencyType;
constexpr int32_t kPuzzle = 81;
// The store keeps purchase counts by goods id: the pool is named by the goods id.
constexpr uint32_t kGoods = 6001, kPool = 6001;

// Each test starts from the same state: lead 1's route, puzzle 81 tied to goods 6001, a pool of
// twelve pieces with piece 1 owned, and 500 puzzle coins. Server answers are played in as Lua
// tables through Flow, and purchases are read back as recorded strings, so a test drives the
// screen from both ends.
class PuzzleGachaTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterWishTypes();
        // The purchase function is replaced by a recorder that joins its name and arguments with
        // commas: a call with 81, 6001, 10 and 0 is kept as "UIBuyPuzzleGacha,81,6001,10,0". Using
        // select("#", ...) counts nil arguments too, so none is dropped from the string.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIBuyPuzzleGacha" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        if (ZyUI::UI* home = UIManager::GetUI(UIName::GetUIName(EUI::ui_menu)))
            for (const char* group : {"Homepage_main", "Homepage_bottom", "PlayerList"})
                UIElement::Show(UIElement::Find(home->gameObject(), group), false);
        // Way type 1 matches the row's m_WayType below, which keeps the draws open. The route test
        // changes these two fields to close them.
        DB::Stage()->m_WayType = 1;
        DB::Stage()->m_WayEndType = 0;
        auto row = std::make_shared<PuzzleGachaQueryData>();
        row->m_ID = kPuzzle;
        row->m_CharType = 1;
        row->m_WayType = 1;
        row->m_Title = "林柏宇拼圖";
        row->m_Icon = "puzzle_81";
        // The shelf id ties the puzzle to the goods that carry its prices and cap. The shop id
        // 7001 is matched by m_nGoods_Class_Value of the goods in the shop test.
        row->m_ShelveID = static_cast<int32_t>(kGoods);
        row->m_ShopID = 7001;
        DB::Welfare()->AddPuzzleGachaQueryData(row);
        m_Goods = Goods(kGoods, EShelvesGoodsType::eEGT_Gacha, CT::eCI_PuzzleGacha, 20, EShelvesGoodsClass::eSHC_PuzzleGacha, 1);
        m_Goods->m_kGoods_Type_Value = {kPool, kPool, kPool, kPool};
        // One price per currency slot: m_nPoint1 for a single draw, m_nPoint2 for ten. Slot 0
        // gives the 20 and 200 that the confirmation texts name; slot 1 stays at 0 until the
        // free-draw test fills it.
        m_Goods->m_nPoint1 = {20, 0};
        m_Goods->m_nPoint2 = {200, 0};
        Add(m_Goods);
        // Twelve pieces, items 60001.., grades 0 (1-5), 1 (6-9), 2 (10-12).
        for (uint32_t i = 1; i <= 12; ++i) {
            GachaInfoData e;
            e.m_GachaID = kPool;
            e.m_Index = i;
            e.m_GroupID = 1;
            e.m_GoodsID = 60000 + i;
            e.m_DropAmount = 1;
            // The grade picks the cover art of a tile, so tile 12 shows grade2, and is the first
            // sort key of the reward list.
            e.m_ExclusiveID = i <= 5 ? 0 : i <= 9 ? 1 : 2;
            Mall().AddGachaData(kPool, 1, e);
        }
        Player().Currency[static_cast<size_t>(CT::eCI_PuzzleGacha)] = 500;
        Pieces("{ PuzzleGachaID = 81, GachaIndex = 1, GachaTimes = 1 }");
    }
    // The chunk sets the Lua globals that the handler reads, then flow and op are pushed as the
    // two arguments. The stack is emptied first so that they sit at indexes 1 and 2, and again
    // afterwards so that nothing is left for the next call. A chunk that fails to run ends this
    // function before anything is dispatched, but the calling test goes on.
    void Flow(int32_t flow, int32_t op, const std::string& chunk) {
        ASSERT_EQ(luaL_dostring(m_L, chunk.c_str()), 0) << lua_tostring(m_L, -1);
        lua_settop(m_L, 0);
        lua_pushinteger(m_L, flow);
        lua_pushinteger(m_L, op);
        ReceiveData::UpdateData(flow, m_L);
        lua_settop(m_L, 0);
    }
    // GachaTimes is the total held, not the number just drawn. Pieces left out of the records keep
    // their counts: piece 2 still counts at the end of the ten-draw test though the answer does
    // not list it.
    void Pieces(const std::string& records) { Flow(70, 0, "PuzzleGachaInfo = { " + records + " }"); }
    // Page 0 is the draw page, 2 the result and 3 the shop.
    PuzzleGachaUI* OpenPuzzle(int32_t page = 0) {
        auto* ui = OpenScreen<PuzzleGachaUI>(EUI::ui_puzzle_gacha, [page](PuzzleGachaUI* s) { s->m_NowPage = page; });
        Frames(60);  // past the buttons' cool-down
        return ui;
    }
    // Polling stops at the first request found or at the limit. With no request the result is
    // empty, so the caller's comparison fails instead of waiting on. A second request sent in a
    // later frame is not collected here.
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        Until([&] {
            for (auto& r : Requests()) sent.push_back(r);
            return !sent.empty();
        }, 30);
        return sent;
    }
    // The assertion leaves this helper alone: when no box is open the test records a failure and
    // continues.
    void Yes() {
        WindowCheck* box = Box();
        ASSERT_TRUE(box);
        Click(UIElement::Find(box->gameObject(), "window/btn_ok"));
    }
    // Cells count from 0 while piece indexes and the grid's object names count from 1: cell 11 is
    // piece 12, found at grid/12.
    static bool CoverShown(PuzzleGachaUI* ui, int cell) { return ui->m_MainItems[cell]->m_Cover->activeSelf(); }
    static bool EffectShown(PuzzleGachaUI* ui, int cell) { return ui->m_MainItems[cell]->m_Effect->activeSelf(); }

    // Tests change the cap, prices and currencies through this pointer after Add, without adding
    // the goods again, so the store must go on holding this same object.
    std::shared_ptr<SShelvesInfoData> m_Goods;
};

TEST_F(PuzzleGachaTest, ATenDrawUncoversItsPiecesAndPaysRepeatsAsCompensation) {
    PuzzleGachaUI* ui = OpenPuzzle();
    ASSERT_TRUE(ui);
    engine::GameObject* root = ui->gameObject();
    EXPECT_EQ(TextAt(root, "screen/title/txt_title"), "林柏宇拼圖");
    EXPECT_FALSE(Shown(root, "screen/main/cover"));
    EXPECT_EQ(TextAt(root, "screen/main/btn_list/txt_count"), "1/12");  // owned of the pool
    EXPECT_EQ(TextAt(root, "screen/main/btn_ten/price/txt_price"), "200");
    // The coins held show in the title bar, and follow a change of balance.
    EXPECT_EQ(TextAt(root, "screen/title/currency/txt_num"), "500");
    // Writing the balance directly notifies nobody; the label follows through the currency refresh
    // on the next line.
    Player().Currency[static_cast<size_t>(CT::eCI_PuzzleGacha)] = 320;
    UIManager::OnRefresh(ERefresh::eER_UpdateCurrency, nullptr);
    EXPECT_EQ(TextAt(root, "screen/title/currency/txt_num"), "320");
    Player().Currency[static_cast<size_t>(CT::eCI_PuzzleGacha)] = 500;
    UIManager::OnRefresh(ERefresh::eER_UpdateCurrency, nullptr);
    EXPECT_FALSE(CoverShown(ui, 0));  // piece 1 is owned
    EXPECT_TRUE(CoverShown(ui, 11));
    EXPECT_TRUE(Shown(root, "screen/main/picture/grid/12/cover/grade2"));
    EXPECT_FALSE(Shown(root, "screen/main/picture/grid/12/cover/grade0"));

    // A before-draw count from an earlier draw: the press clears it.
    DB::PuzzleGacha()->ClearTempPuzzleGacha();
    Pieces("{ PuzzleGachaID = 81, GachaIndex = 2, GachaTimes = 1 }");
    ASSERT_TRUE(DB::PuzzleGacha()->GetTempPuzzleGacha(kPuzzle, 2) == nullptr);  // no record before: none kept
    // Going from 1 to 2 leaves a before-draw count of 1 in the map, so there is something for the
    // press to clear.
    Pieces("{ PuzzleGachaID = 81, GachaIndex = 2, GachaTimes = 2 }");
    Click(UIElement::Find(root, "screen/main/btn_ten"));
    // The map is already empty while the confirmation is still open: the clearing belongs to the
    // press, not to the Yes. It has to come before the answer, whose records fill the map afresh.
    EXPECT_TRUE(DB::PuzzleGacha()->m_TempPuzzleGachaGetMap.empty());
    EXPECT_EQ(BoxText(), "確定花費 200 拼圖幣 許願嗎？");
    Yes();
    // The fields are the puzzle id, the goods id, the number of draws and the currency slot.
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIBuyPuzzleGacha,81,6001,10,0"});

    // The answer: piece 1 again (owned), 3 twice (new), 6 and 10 new; the counts first.
    Pieces("{ PuzzleGachaID = 81, GachaIndex = 1, GachaTimes = 2 }, { PuzzleGachaID = 81, GachaIndex = 3, GachaTimes = 2 },"
           "{ PuzzleGachaID = 81, GachaIndex = 6, GachaTimes = 1 }, { PuzzleGachaID = 81, GachaIndex = 10, GachaTimes = 1 }");
    // Piece 1 went from 1 to 2, so its earlier count of 1 is kept and marks it as owned before the
    // draw. This is why the counts must arrive ahead of the item list: by then the totals alone no
    // longer tell a repeat from a new piece.
    ASSERT_TRUE(DB::PuzzleGacha()->GetTempPuzzleGacha(kPuzzle, 1));
    EXPECT_EQ(DB::PuzzleGacha()->GetTempPuzzleGacha(kPuzzle, 1)->m_Amount, 1);
    Flow(32, 13, "ItemmallInfo = { { ItemID = 60001, Amount = 1 }, { ItemID = 60003, Amount = 1 }, { ItemID = 60006, Amount = 1 },"
                 "{ ItemID = 60003, Amount = 1 }, { ItemID = 60010, Amount = 1 }, { ItemID = 501, Amount = 1 } }");
    EXPECT_TRUE(Shown(root, "screen/show"));
    // Quarter-second frames: the 1 s wait ends on the fifth (1.25 s), each 0.5 s wait on the third.
    Frames(4, 0.25f);
    EXPECT_FALSE(EffectShown(ui, 0));
    Frames(1, 0.25f);
    EXPECT_TRUE(EffectShown(ui, 0));
    ui->NextData();  // no navigation during the show
    EXPECT_EQ(ui->m_NowSelect, 0);
    Frames(2, 0.25f);
    EXPECT_TRUE(EffectShown(ui, 0));
    Frames(1, 0.25f);
    EXPECT_FALSE(EffectShown(ui, 0));
    EXPECT_TRUE(EffectShown(ui, 2));
    EXPECT_TRUE(CoverShown(ui, 5));
    // The label counts the tiles as they are uncovered: piece 2 is held but its tile is still covered.
    EXPECT_EQ(TextAt(root, "screen/main/btn_list/txt_count"), "1/12");
    Frames(3, 0.25f);
    EXPECT_FALSE(CoverShown(ui, 2));
    EXPECT_TRUE(CoverShown(ui, 5));
    // Tiles 1 and 3 are open now. Piece 2 joins the count when the show is over.
    EXPECT_EQ(TextAt(root, "screen/main/btn_list/txt_count"), "2/12");
    // The three remaining pieces take nine frames, and three more leave time for the show to close
    // and the result page to open.
    Frames(3 * 4, 0.25f);  // piece 6, 3 again, 10; item 501 has no cell
    EXPECT_FALSE(CoverShown(ui, 5));
    EXPECT_FALSE(CoverShown(ui, 9));
    EXPECT_FALSE(Shown(root, "screen/show"));
    EXPECT_EQ(TextAt(root, "screen/main/btn_list/txt_count"), "5/12");  // pieces 1, 2 (recorded before the press), 3, 6 and 10
    EXPECT_EQ(ui->m_NowPage, 2);
    ASSERT_TRUE(Shown(root, "screen/result/ten"));
    EXPECT_FALSE(Shown(root, "screen/result/single"));
    // Compensation: item 60035 at parameter 671 (grade 0): 5.
    const std::pair<const char*, const char*> cells[] = {
        {"拼圖幣", "x5"},         // piece 1 was owned before
        {"拼圖・掌聲", "x1"},     // piece 3, new
        {"拼圖・花束", "x1"},     // piece 6, new
        {"拼圖幣", "x5"},         // piece 3 again in this draw
        {"拼圖・回眸", "x1"},     // piece 10, new
        {"拼圖幣", "x5"},         // item 501 is no piece of the pool
    };
    // Result cells follow the order of the answer. Item 60003 comes second and fourth: the first
    // is shown as the new piece, the later one as compensation.
    for (size_t i = 0; i < std::size(cells); ++i) {
        const std::string cell = "screen/result/ten/cell0" + std::to_string(i + 1);
        EXPECT_EQ(TextAt(root, (cell + "/txt_name").c_str()), cells[i].first) << i;
        EXPECT_EQ(TextAt(root, (cell + "/txt_amount").c_str()), cells[i].second) << i;
    }
    // Six items came back, so the ten-draw layout leaves its seventh cell hidden.
    EXPECT_FALSE(Shown(root, "screen/result/ten/cell07"));
    EXPECT_FALSE(Shown(root, "screen/btn_next"));
    Click(UIElement::Find(root, "screen/btn_return"));
    EXPECT_EQ(ui->m_NowPage, 0);
    EXPECT_FALSE(CoverShown(ui, 2));
    EXPECT_TRUE(CoverShown(ui, 3));
}

TEST_F(PuzzleGachaTest, OneDrawResultsAndTheRewardListOrder) {
    PuzzleGachaUI* ui = OpenPuzzle();
    ASSERT_TRUE(ui);
    engine::GameObject* root = ui->gameObject();
    Click(UIElement::Find(root, "screen/main/btn_one"));
    EXPECT_EQ(BoxText(), "確定花費 20 拼圖幣 許願嗎？");
    Yes();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIBuyPuzzleGacha,81,6001,1,0"});
    // A single draw that matches no piece shows the item itself.
    Flow(32, 13, "ItemmallInfo = { { ItemID = 501, Amount = 2 } }");
    // Five seconds of frames, well past the opening wait of 1 s and one step of 0.5 s.
    Frames(20, 0.25f);
    ASSERT_TRUE(Shown(root, "screen/result/single"));
    EXPECT_EQ(TextAt(root, "screen/result/single/cell/txt_name"), "許願券");
    EXPECT_EQ(TextAt(root, "screen/result/single/cell/txt_amount"), "x2");
    ui->OpenLimited();
    // Grade descending, then index descending: 12, 11, 10, 9, ... 1.
    ASSERT_GE(ui->m_RewardListItems.size(), 12u);
    std::vector<uint32_t> order;
    for (size_t i = 0; i < 12; ++i) order.push_back(ui->m_RewardListItems[i]->m_Data->m_Index);
    EXPECT_EQ(order, (std::vector<uint32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // Position 11 holds piece 1, the one owned, and position 0 holds piece 12.
    EXPECT_TRUE(ui->m_RewardListItems[11]->m_Got->activeSelf());
    EXPECT_FALSE(ui->m_RewardListItems[0]->m_Got->activeSelf());
    EXPECT_EQ(ui->m_RewardListItems[0]->m_Amount->text(), "x1");
}

// The last two fields say whether a single draw and a ten-draw should reach the confirmation box.
struct CapCase {
    const char* name;
    int32_t cap, bought;  // cap 0: no limit; bought -1: no record
    bool one, ten;
};

TEST_F(PuzzleGachaTest, TheCapAndTheRouteGateRefuseDraws) {
    const CapCase cases[] = {
        {"one left", 5, 4, true, false}, {"ten left", 20, 10, true, true}, {"nine left", 20, 11, true, false},
        {"none left", 5, 5, false, false}, {"no record: none bought", 5, -1, true, false},
    };
    PuzzleGachaUI* ui = OpenPuzzle();
    ASSERT_TRUE(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A draw passes when bought plus drawn stays within the cap. With 20 allowed, 10 + 10 = 20
        // passes and 11 + 10 = 21 is refused; with 5 allowed, 4 + 1 passes and 4 + 10 does not.
        m_Goods->m_nLimitedType = EShelvesLimitedType{1};
        m_Goods->m_nLimitedVariable = static_cast<uint32_t>(c.cap);
        auto r = std::make_shared<SShelvesSoldOutData>();
        r->m_nId = kPool;
        r->m_nPurchasesTimes = static_cast<uint32_t>(c.bought < 0 ? 0 : c.bought);
        // The reset lies a day ahead of the test clock, so the recorded purchases still count.
        r->m_nPurchasesResetTime = kNow + 86400;
        // A case without a record must remove the one left by the case before it.
        if (c.bought >= 0)
            Mall().SetShelvesSoldData(r);
        else
            Mall().RemoveShelvesSoldOutData(kPool);
        for (bool ten : {false, true}) {
            // Buttons ignore presses during their cool-down, so each attempt waits it out first.
            Frames(60);
            if (ten) ui->BuyTen(); else ui->BuyOne();
            const bool allowed = ten ? c.ten : c.one;
            if (allowed) {
                EXPECT_TRUE(Box()) << ten;
                CloseBox();
            } else {
                EXPECT_EQ(Toasts(), std::vector<std::string>{"已達許願次數上限"}) << ten;
                EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
            }
            Frames(90);  // the toast goes
        }
    }
    // Another lead's route: the cover shows and the draws send nothing.
    Mall().RemoveShelvesSoldOutData(kPool);
    // The last case left a cap of 5 and its record is gone, so a single draw is within the cap and
    // the route is what holds it back.
    DB::Stage()->m_WayType = 2;
    ui->SetData();
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/main/cover"));
    Frames(60);
    ui->BuyOne();
    Frames(60);
    ui->BuyTen();
    Frames(5);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    EXPECT_TRUE(Requests().empty());
    // Branch B of lead 1 reaches common rows and branch B rows, not branch A rows.
    DB::Stage()->m_WayType = 1;
    DB::Stage()->m_WayEndType = 2;
    // For lead 1, row type 1 is common, 2 is branch A and 3 is branch B; end type 2 stands for
    // branch B.
    for (auto [rowWay, gated] : {std::pair{1, false}, {2, true}, {3, false}}) {
        ui->m_Data->m_WayType = rowWay;
        ui->SetData();
        EXPECT_EQ(Shown(ui->gameObject(), "screen/main/cover"), gated) << rowWay;
    }
}

struct ShopCase {
    const char* name;
    uint16_t limit;
    int32_t sold;
    CT unit;
    int32_t coins;
    // Text starting with "UI" is compared with the recorded request, anything else with the box
    // that opens after the Yes.
    const char* outcome;  // the request, or the box's text
};

TEST_F(PuzzleGachaTest, TheShopTestsTheLimitAndAlwaysThePuzzleCurrency) {
    const ShopCase cases[] = {
        {"limit 3, 2 sold", 3, 2, CT::eCI_PuzzleGacha, 100, "UIStorePurchase,7801,1,0"},
        {"limit 3, 3 sold", 3, 3, CT::eCI_PuzzleGacha, 100, "已達兌換上限"},
        {"no limit", 0, 50, CT::eCI_PuzzleGacha, 100, "UIStorePurchase,7801,1,0"},
        {"too few coins", 0, 0, CT::eCI_PuzzleGacha, 29, "拼圖幣不足"},
        {"gold price, coins held", 0, 0, CT::eCI_Gold, 30, "UIStorePurchase,7801,1,0"},
        {"gold price, gold held, no coins", 0, 0, CT::eCI_Gold, 0, "拼圖幣不足"},
    };
    Player().Currency[static_cast<size_t>(CT::eCI_Gold)] = 100000;
    auto goods = std::make_shared<ShopInfoData>();
    goods->m_nGoods_id = 7801;
    goods->m_nGoods_Class = EShopGoodsClass::eSGC_PuzzleGacha;
    goods->m_nGoods_Class_Value = 7001;
    goods->m_nGoods_itemid = 501;
    goods->m_nGoods_Num = 2;
    goods->m_nPrice = 30;
    goods->m_nSell = 1;
    goods->m_nGoods_PriceUnit = {CT::eCI_PuzzleGacha, CT::eCI_None};
    Mall().AddShopData(goods);
    Mall().ReloadShop();
    PuzzleGachaUI* ui = OpenPuzzle(3);
    ASSERT_TRUE(ui);
    ASSERT_GE(ui->m_ShopItems.size(), 1u);
    PuzzleShopItem* cell = ui->m_ShopItems[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The warning is looked for in the whole log, so one from an earlier case must not remain.
        m_Log->Clear();
        goods->m_nLimitedVariable = c.limit;
        goods->m_nGoods_PriceUnit = {c.unit, CT::eCI_None};
        SShopSoldOutData sold;
        sold.m_nGoodsID = 7801;
        sold.m_nSoldItemCount = c.sold;
        sold.m_nShopGoodsClass = EShopGoodsClass::eSGC_PuzzleGacha;
        // A new record replaces the earlier one for the same goods: the label goes from "2/3" to
        // "3/3", not to 5.
        Mall().AddShopSoldOutData(sold);
        Player().Currency[static_cast<size_t>(CT::eCI_PuzzleGacha)] = c.coins;
        UIManager::OnRefresh(ERefresh::eER_Shop, nullptr);
        EXPECT_EQ(cell->m_ExchangeNumObj->activeSelf(), c.limit != 0);
        if (c.limit) {
            EXPECT_EQ(cell->m_ExchangeNum->text(), std::to_string(c.sold) + "/" + std::to_string(c.limit));
        }
        EXPECT_EQ(TextAt(ui->gameObject(), "screen/title/currency/txt_num"), std::to_string(c.coins));
        Click(cell->m_Item.get());
        // The confirmation opens in every case, even at the limit or short of coins, and names the
        // puzzle currency even when the goods are priced in gold. The limit and the balance are
        // tested after the Yes.
        EXPECT_EQ(BoxText(), "確定花費 30 拼圖幣兌換「許願券」x2 嗎？");
        Yes();
        const std::string outcome = c.outcome;
        if (outcome.rfind("UI", 0) == 0) {
            EXPECT_EQ(Sent(), std::vector<std::string>{outcome});
        } else {
            EXPECT_EQ(BoxText(), outcome);
            EXPECT_TRUE(Requests().empty());
            CloseBox();
        }
        // The warning is expected exactly when the goods' own unit differs from the currency
        // tested.
        EXPECT_EQ(m_Log->Contains(engine::LogType::Warning, "tested against the puzzle currency"), c.unit != CT::eCI_PuzzleGacha);
        Frames(5);
    }
}

TEST_F(PuzzleGachaTest, AReadyFreeDrawGoesAtOnceOnTheFirstSlotOrTheSecondOfTwoAndItsClockEndsOnTheSecond) {
    struct Case {
        const char* name;
        CT second;
        int32_t choice;
    };
    // With one currency the free draw is sent on slot 0; with a second one set it is sent on slot
    // 1.
    const Case cases[] = {{"one currency", CT::eCI_None, 0}, {"two currencies", CT::eCI_PayGem, 1}};
    m_Goods->m_nFreeGachaTime = 1;
    m_Goods->m_nPoint1 = {20, 150};
    auto cd = std::make_shared<SShelvesSoldOutData>();
    cd->m_nId = kPool;
    cd->m_nPurchasesTimes = 0;
    // Ten seconds ahead of the test clock, hence "00:00:10" on the button.
    cd->m_nFreePurchasesCoolDown = kNow + 10;
    Mall().SetShelvesSoldData(cd);
    PuzzleGachaUI* ui = OpenPuzzle();
    ASSERT_TRUE(ui);
    engine::GameObject* root = ui->gameObject();
    EXPECT_EQ(TextAt(root, "screen/main/btn_one/txt_cd"), "00:00:10");
    EXPECT_TRUE(Shown(root, "screen/main/btn_one/txt_cd"));
    EXPECT_FALSE(Shown(root, "screen/main/btn_one/free"));
    // At the very second the cool-down ends the free draw is back.
    DB::System()->SetSyncServerTime(kNow + 10);
    // The cool-down counts as over when the clock equals its end, not one second later. The
    // refresh makes the button read the new time.
    UIManager::OnRefresh(ERefresh::eER_UpdateGachaFreeCDTime, nullptr);
    EXPECT_FALSE(Shown(root, "screen/main/btn_one/txt_cd"));
    EXPECT_TRUE(Shown(root, "screen/main/btn_one/free"));
    EXPECT_EQ(TextAt(root, "screen/main/btn_one/free/txt_free"), "免費 1/1");
    // A refresh of the puzzle records leaves the screen as it is.
    UIManager::OnRefresh(ERefresh::eER_UpdatePuzzleGacha, nullptr);
    EXPECT_TRUE(Shown(root, "screen/main/btn_one/free"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No answer is played in after the first request, so the free draw is still ready for the
        // second case.
        m_Goods->m_nGoods_PriceUnit = {CT::eCI_PuzzleGacha, c.second};
        Frames(60);  // past the buttons' cool-down
        Click(UIElement::Find(root, "screen/main/btn_one"));
        EXPECT_EQ(Sent(), std::vector<std::string>{"UIBuyPuzzleGacha,81,6001,1," + std::to_string(c.choice)});
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check)) << "no confirmation";
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_wish_selectcurrency));
    }
}

}  // namespace
