// The stage window, the auto-clear summary and the lucky bag's contents over the
// packed sample world: stage 1002 (main, cost 6, drop 1002 with the lucky bag 903,
// experience 60, kizuna 5) in copies whose class, type and limits the cases set.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/boot/GlobalGameState.h"
#include "client/common/EventScreenServices.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/BuffDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/widgets/windows/WindowGetItem.h"
#include "client/ui/widgets/windows/WindowItemInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

// Fixture for the stage window and the two windows reached from it. It records further Lua
// requests, sets keys and play records, and owns the edited stage rows that the windows point to.
class WindowMapInfoTest : public MapTest {
protected:
    // The base set-up runs first because the Lua state is used right after it. The stubs replace
    // global functions by ones that append name and arguments to Sent, so a call with 1002 and 4
    // reads "UIAutoStage(1002,4)".
    void SetUp() override {
        MapTest::SetUp();
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UIAutoStage", "UIAutoActivityStage", "UICheckBuff", "UIEnterPerformanceStage",
                                "UIEnterActivityPerformanceStage", "UIAddAPBuyRight"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"), 0);
        Home();
    }
    // Sets both key counts at once. Leaving out the second argument sets the date keys to zero, so
    // a test that wants to keep them must pass them again.
    static void Keys(int32_t main, int32_t date = 0) {
        DB::Char()->GetCharData()->MainKey().SyncFromServer(main, 60, 0);
        DB::Char()->GetCharData()->DateKey().SyncFromServer(date, 10, 0);
    }
    // A cleared three-star record of 1002 with plays left today; -1 removes it.
    static void Record(int32_t playsLeft, int32_t bought = 0, int32_t id = 1002) {
        // Any negative count drops the record, which the window treats as a stage not yet cleared.
        // Zero is different: the stage is cleared and has no plays left.
        if (playsLeft < 0) Stage().RemoveCompleteStageData(id);
        else Stage().AddCompleteStageData(id, 6000, 0, true, true, playsLeft, bought, nullptr);
    }
    // Makes an editable copy of a table row, so the tables stay untouched. The copy keeps the ID
    // of its base row, which is why requests and records still speak of 1002 unless another base
    // is given.
    ZyMainMapQueryRow& Row(EStageClassType cls, int32_t limit, int32_t need = 6,
                           EStageType type = EStageType::eST_MainStage, int32_t base = 1002) {
        auto row = std::make_unique<ZyMainMapQueryRow>(*QueryDB::MainMap()->GetDataByID(base));
        row->m_Class = cls;
        row->m_Type = type;
        row->m_TimeLimit = limit;
        row->m_NeedHP = need;
        m_Rows.push_back(std::move(row));
        return *m_Rows.back();
    }
    // The row is handed over by address and before Init, which fills the window from it. Rows from
    // Row() live long enough, as the fixture owns them.
    WindowMapInfo* OpenWindow(const ZyMainMapQueryRow& row) {
        return Open<WindowMapInfo>(EUI::window_map, [&row](WindowMapInfo* w) {
            w->SceneData(&row);
            w->Init();
        });
    }
    // Asks for the state in the hierarchy, so a node under a hidden parent counts as hidden even
    // if its own flag is on. A null pointer counts as not shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    // Puts one item priced in pay gems on a shelf. The index is its place in the order of
    // purchases, which the extra plays use to choose a price.
    static void AddPayGoods(uint32_t id, uint32_t shelf, uint32_t index, uint32_t price) {
        auto goods = std::make_shared<SShelvesInfoData>();
        goods->m_nGoods_id = id;
        goods->m_nGoods_Class = EShelvesGoodsClass::eSHC_Pay;
        goods->m_nGoods_Class_Value = shelf;
        goods->m_nGoods_index = index;
        goods->m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
        goods->m_nPrice = price;
        goods->m_nSell = 1;
        DB::Itemmall()->AddShelveData(goods);
    }
    // Holds the rows through pointers, so their addresses stay the same when the vector grows.
    // Windows keep those addresses, and several tests make a second row while the first is in use.
    std::vector<std::unique_ptr<ZyMainMapQueryRow>> m_Rows;
};

// Checks three things that can differ for one stage: the label's count, whether the button shows,
// and the count that would be sent.
TEST_F(WindowMapInfoTest, SeveralTimesLabelButtonAndCountByClass) {
    using C = EStageClassType;
    // Input is the class, type, daily limit, plays left, both key counts and the energy cost; the
    // last three fields are the expected label, button and count.
    struct Case {
        const char* name;
        C cls;
        EStageType type;
        int32_t limit, left, keys, dateKeys, need;
        std::string label;
        bool shown;
        int32_t sent;
    };
    // A main stage divides keys by cost and caps at 5: 23 / 5 gives 4, 60 / 5 gives 12 and so 5, 9
    // / 5 gives 1 and no button. A hard stage labels what the keys allow, 12 / 6 = 2, but returns
    // the 3 plays left. Collection stages go by plays left with a cap of 10, so 12 becomes 10 and
    // 5 stays 5. Zero cost must not divide: main gives 0, activity falls back to its 7 plays.
    const std::vector<Case> cases = {
        {"main 23 keys", C::eSC_Main, EStageType::eST_MainStage, 0, 0, 23, 0, 5, "掃蕩4次", true, 4},
        {"main capped", C::eSC_Main, EStageType::eST_MainStage, 0, 0, 60, 0, 5, "掃蕩5次", true, 5},
        {"main 9 keys", C::eSC_Main, EStageType::eST_MainStage, 0, 0, 9, 0, 5, "", false, 1},
        {"main need 0", C::eSC_Main, EStageType::eST_MainStage, 0, 0, 9, 0, 0, "", false, 0},
        {"hard keys for 2", C::eSC_Hard, EStageType::eST_MainStage, 5, 3, 12, 0, 6, "掃蕩2次", true, 3},
        {"hard one left", C::eSC_Hard, EStageType::eST_MainStage, 5, 1, 60, 0, 6, "", false, 1},
        {"date keys for 2", C::eSC_Date, EStageType::eST_MainStage, 5, 4, 0, 2, 6, "掃蕩2次", true, 4},
        {"daily 8 left", C::eSC_Daily, EStageType::eST_MainStage, 10, 8, 60, 0, 6, "", true, 8},
        {"activity collection", C::eSC_Activity, EStageType::eST_CollectionStage, 20, 12, 60, 0, 6, "連續掃蕩10次",
         true, 10},
        {"plot collection", C::eSC_PlotActivity, EStageType::eST_CollectionStage, 20, 5, 60, 0, 6, "掃蕩5次", true, 5},
        {"activity keys", C::eSC_Activity, EStageType::eST_MainStage, 0, 0, 14, 0, 7, "掃蕩2次", true, 2},
        {"activity no cost", C::eSC_Activity, EStageType::eST_MainStage, 9, 7, 0, 0, 0, "", true, 7},
    };
    WindowMapInfo* w = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZyMainMapQueryRow& row = Row(c.cls, c.limit, c.need, c.type);
        // One date key per play, so the date case with 2 date keys is labelled 2 although 4 plays
        // are left.
        row.m_NeedKey = 1;
        Keys(c.keys, c.dateKeys);
        Record(c.left);
        // The window is opened once and then refilled through SceneData and SetData, which also
        // proves that nothing of the previous case remains. SetData has to come second, as it
        // draws the row set before it.
        if (!w) w = OpenWindow(row);
        ASSERT_TRUE(w);
        w->SceneData(&row);
        w->SetData();
        EXPECT_TRUE(Shown(w->m_Auto.get()));
        EXPECT_EQ(w->m_BtnAutoMultipleText->text(), c.label);
        EXPECT_EQ(Shown(w->m_BtnAutoMultipleTimes.get()), c.shown);
        EXPECT_EQ(w->GetAutoMultipleTimes(), c.sent);
        // The line with the plays of the day belongs to stages with a limit; zero means unlimited
        // and hides it.
        EXPECT_EQ(Shown(w->m_LimitTime.get()), c.limit != 0);
    }
}

TEST_F(WindowMapInfoTest, SeveralTimesSendsTheCountOrOpensTheEnergyOffer) {
    // Stocked before any press, so that the offer for more energy has goods to show.
    AddPayGoods(7001, 1, 1, 50);  // the energy offer's shelf
    ZyMainMapQueryRow& main = Row(EStageClassType::eSC_Main, 0, 5);
    Keys(23);
    Record(0);
    WindowMapInfo* w = OpenWindow(main);
    ASSERT_TRUE(w);
    ClearSent();
    w->AutoMultipleTimes();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIAutoStage(1002,4)"});
    // The count is remembered when the request goes out, because the summary window later
    // multiplies the rewards by it.
    EXPECT_EQ(Stage().m_AutoTimes, 4);
    // Hard: 3 plays left, keys for 2: three clears are asked, the key check refuses.
    ZyMainMapQueryRow& hard = Row(EStageClassType::eSC_Hard, 5, 6);
    // Three clears cost 3 x 6 = 18 keys and 12 are held. The count asked is the number of plays
    // left, not the 2 the label shows, so the request is refused and a box opens instead.
    Keys(12);
    Record(3);
    w->SceneData(&hard);
    w->SetData();
    ClearSent();
    w->AutoMultipleTimes();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    EXPECT_TRUE(Until([] { return Box() != nullptr; }));
    // A main stage short of keys asks for the purchase right first.
    if (WindowCheck* box = Box()) box->CloseBtnClick();
    // Gives the closed box time to go before the next step.
    Frames(2);
    // One key short of the cost of 5, the smallest shortage for a single clear.
    Keys(4);
    // SetData is not called here: the press reads the row and the keys at that moment, not what
    // the labels last showed.
    w->SceneData(&main);
    ClearSent();
    w->AutoOnce();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIAddAPBuyRight()"});
    // Too few plays left for the main stage's key count: the toast, nothing sent.
    Keys(60);
    w->SceneData(&Row(EStageClassType::eSC_Main, 5, 6));
    // 60 keys at a cost of 6 ask for the capped 5 clears, while the record leaves 2 plays under
    // the daily limit of 5.
    Record(2);
    ClearSent();
    w->AutoMultipleTimes();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    EXPECT_EQ(Toasts().back(), "次數不足");
}

TEST_F(WindowMapInfoTest, FillsTipCostStarsBondAndDropsThenTheDailyLimitOfAHardStage) {
    ZyMainMapQueryRow& row = Row(EStageClassType::eSC_Main, 0, 6);
    // The stage's event type picks the tip: music lights the first one, and the elimination type
    // used further down lights the second.
    row.m_Event = EStageEventType::eSET_Music;
    Keys(30);
    Record(0);
    WindowMapInfo* w = OpenWindow(row);
    ASSERT_TRUE(w);
    EXPECT_TRUE(Shown(w->m_Tip[0].get()));
    EXPECT_FALSE(Shown(w->m_Tip[1].get()));
    EXPECT_EQ(w->m_Cost->text(), "消耗體力 6");
    EXPECT_TRUE(Shown(w->m_Star.get()));
    for (auto& s : w->m_Stars) EXPECT_TRUE(Shown(s.get()));
    EXPECT_TRUE(Shown(w->m_Kizu.get()));
    EXPECT_EQ(w->m_GetKizu->text(), "5");
    EXPECT_FALSE(Shown(w->m_BtnAddTimes.get()));
    // Five drops (first pass, three stars, an extra and two ordinary ones less the
    // empty slots): a fifth cell is grown and the strip scrolls.
    const size_t drops = Stage().GetSceneDropInfo(1002).size();
    // The strip starts with four cells, so the case needs more than four drops to make it grow.
    ASSERT_GT(drops, 4u);
    EXPECT_EQ(w->m_items.size(), drops);
    EXPECT_TRUE(w->m_ItemScrollRect->horizontal());
    // Before any scrolling there is more to see on the right and nothing on the left.
    EXPECT_TRUE(Shown(w->m_RightHintGo.get()));
    EXPECT_FALSE(Shown(w->m_LeftHintGo.get()));
    // The lucky bag's cell shows its info button, which opens the contents window.
    WindowMapItem* bag = nullptr;
    // The bag is searched by item ID because its position in the strip depends on the order of the
    // drops.
    for (auto& item : w->m_items)
        if (item->m_ID == 903) bag = item.get();
    ASSERT_TRUE(bag);
    EXPECT_TRUE(Shown(bag->m_InfoButton.get()));
    for (auto& item : w->m_items) {
        // Cells without an item are skipped; the rule under test is that ordinary items offer no
        // info button.
        if (item.get() != bag && item->m_HavaItem) {
            EXPECT_FALSE(Shown(item->m_InfoButton.get()));
        }
    }
    // No record and a daily limit: the limit twice, no stars, no auto, the add button says full.
    ZyMainMapQueryRow& hard = Row(EStageClassType::eSC_Hard, 3, 6);
    hard.m_Event = EStageEventType::eSET_MessageEliminate;
    // Zero kizuna hides the whole kizuna block instead of showing a 0.
    hard.m_GetKizuna = 0;
    // Without a record the window takes the plays left from the row's limit, hence 3/3, and offers
    // no auto-clear since the stage was never passed.
    Record(-1);
    w->SceneData(&hard);
    w->SetData();
    EXPECT_FALSE(Shown(w->m_Tip[0].get()));
    EXPECT_TRUE(Shown(w->m_Tip[1].get()));
    EXPECT_EQ(w->m_LimitTime->text(), "今日剩餘次數 3/3");
    EXPECT_FALSE(Shown(w->m_Star.get()));
    EXPECT_FALSE(Shown(w->m_Auto.get()));
    EXPECT_TRUE(Shown(w->m_CantAuto.get()));
    EXPECT_FALSE(Shown(w->m_Kizu.get()));
    EXPECT_TRUE(Shown(w->m_BtnAddTimes.get()));
    w->GetAdditionalTimes();
    // The add button is visible but refuses while no play of the day has been used, so the press
    // ends in a toast rather than an offer.
    EXPECT_EQ(Toasts().back(), "次數已滿");
}

TEST_F(WindowMapInfoTest, OwnedCountsAreTheWalletsForCurrenciesAndTheInventorysElse) {
    // 1002 drops gold (1) and gives free gems (3) at its first pass; the player
    // holds no inventory record of either, and two of the book 302.
    CharData& me = *DB::Char()->GetCharData();
    // Gold is kept in the wallet, not as an inventory item. Looking it up in the inventory would
    // give 0, the player having no such record.
    me.SetGold(12800);
    me.Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)] = 60;
    // Split over both gem kinds on purpose: 60 + 340 = 400, a sum that neither balance gives
    // alone.
    me.Currency[static_cast<size_t>(ECurrencyType::eCI_FreeGem)] = 340;
    // The first argument is the record's own ID and the second the item ID, which is the one the
    // cells look up.
    auto books = std::make_shared<ZyItemData>(9302, 302);
    books->Amount = 2;
    DB::Item()->UpdateItem(EZyItemType::eIT_Exp, books);
    Keys(30);
    Record(0);
    WindowMapInfo* w = OpenWindow(Row(EStageClassType::eSC_Main, 0, 6));
    ASSERT_TRUE(w);
    // Collected by item ID so the checks do not depend on cell order. An item missing from the
    // strip reads as an empty string and fails its comparison.
    std::map<int32_t, std::string> shown;
    for (auto& item : w->m_items)
        if (item->m_HavaItem) shown[item->m_ID] = item->m_TxtNum->text();
    EXPECT_EQ(shown[1], "擁有：12800");
    EXPECT_EQ(shown[3], "擁有：400");  // both gem kinds, as the top bar counts them
    EXPECT_EQ(shown[302], "擁有：2");
    EXPECT_EQ(shown[903], "擁有：0");
}

TEST_F(WindowMapInfoTest, FewerDropsLeaveTheGrownCellsEmpty) {
    Keys(30);
    Record(0);
    WindowMapInfo* w = OpenWindow(Row(EStageClassType::eSC_Main, 0, 6));
    ASSERT_TRUE(w);
    // Remembered because cells are reused: going to a stage with fewer drops must not shrink the
    // list, only empty the surplus cells.
    const size_t grown = w->m_items.size();
    ASSERT_GT(grown, 4u);
    // Stage 2001's drop has two ordinary items and no first-pass rewards.
    const size_t drops = Stage().GetSceneDropInfo(2001).size();
    ASSERT_EQ(drops, 2u);
    // The record is needed under the ID of the new stage, since the default of Record is 1002.
    Record(0, 0, 2001);
    w->SceneData(&Row(EStageClassType::eSC_Hard, 0, 12, EStageType::eST_MainStage, 2001));
    w->SetData();
    EXPECT_EQ(w->m_items.size(), grown);
    // The first two cells carry the new drops and the rest hide their content. A cell left visible
    // would show an item of the previous stage.
    for (size_t i = 0; i < grown; ++i) EXPECT_EQ(Shown(w->m_items[i]->m_Content.get()), i < drops) << i;
    // With two drops everything fits again, so scrolling and its hint must be switched off, not
    // just left as the longer list set them.
    EXPECT_FALSE(w->m_ItemScrollRect->horizontal());
    EXPECT_FALSE(Shown(w->m_RightHintGo.get()));
}

TEST_F(WindowMapInfoTest, StartSendsTheEntryAndHoldsNotices) {
    ZyMainMapQueryRow& row = Row(EStageClassType::eSC_Main, 0, 6);
    Keys(30);
    Record(0);
    WindowMapInfo* w = OpenWindow(row);
    ASSERT_TRUE(w);
    ClearSent();
    w->GoStage();
    // The buff check goes out before the entry request, and the comparison fixes that order.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UICheckBuff()", "UIEnterPerformanceStage(1002)"}));
    // The state marks that a stage is being entered, during which notices are held back. It is
    // reset by hand below so the refused starts can be told apart from this one.
    EXPECT_EQ(GlobalGameState::Instance()->GetState(), EGameState::eGS_WindowMap_StageEntering);
    GlobalGameState::Instance()->SetState(EGameState::eGS_none);
    // A plot-activity stage without a current activity sends nothing.
    w->SceneData(&Row(EStageClassType::eSC_PlotActivity, 0, 6));
    ClearSent();
    w->GoStage();
    w->AutoOnce();
    // Neither the buff check nor the entry may go out: the refusal comes before the first request,
    // and the state stays untouched.
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    EXPECT_EQ(GlobalGameState::Instance()->GetState(), EGameState::eGS_none);
    // A date stage without a date key: the toast with item 1013's name.
    w->SceneData(&Row(EStageClassType::eSC_Date, 0, 6));
    // Plenty of ordinary keys but no date key, so the refusal can only come from the date key. The
    // keys are set after the row, as the press reads them then.
    Keys(30, 0);
    w->GoStage();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    // The expected text is built from the item table, so the toast must take the name from there
    // too.
    EXPECT_EQ(Toasts().back(), QueryDB::Item()->GetDataByID(1013)->m_Name + "不足");
}

// A day change waiting: every way to play shows the return-to-login box and sends nothing.
TEST_F(WindowMapInfoTest, APendingDayChangeStopsTheStartAndBothAutoClears) {
    ZyMainMapQueryRow& row = Row(EStageClassType::eSC_Main, 0, 5);
    Keys(30);
    Record(0);
    WindowMapInfo* w = OpenWindow(row);
    ASSERT_TRUE(w);
    // Runs the three ways to play through one body by member pointer, so they are held to the same
    // rule.
    for (void (WindowMapInfo::*press)() : {&WindowMapInfo::GoStage, &WindowMapInfo::AutoOnce, &WindowMapInfo::AutoMultipleTimes}) {
        // Posted anew for each press, because the notice is used up once its box has been shown.
        MessageCenter::AddMessage(EMessageType::eMT_CrossDay, nullptr);
        // Reset so that a refused press which still stored its count would be noticed.
        Stage().m_AutoTimes = 0;
        ClearSent();
        (w->*press)();
        EXPECT_EQ(Sent(), std::vector<std::string>{});
        EXPECT_EQ(Stage().m_AutoTimes, 0);
        EXPECT_EQ(GlobalGameState::Instance()->GetState(), EGameState::eGS_none);
        ASSERT_TRUE(Until([] { return Box() != nullptr; }));
        EXPECT_EQ(Box()->m_TxtContentMid->text(), "已跨日，資料將重新整理。");
        // The box is destroyed without pressing its button, which keeps the window open for the
        // next press.
        UIManager::OnDestroyWindowUI(Box()->gameObject());
        ASSERT_TRUE(Until([] { return Box() == nullptr; }));
    }
    // With the notice gone the start goes through.
    ClearSent();
    w->AutoOnce();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIAutoStage(1002,1)"});
}

TEST_F(WindowMapInfoTest, ExtraPlaysOfferTheNthGoodsOfToday) {
    const uint32_t hardShelf = static_cast<uint32_t>(EItemmallBuyType::eIB_HardTimes);
    // Added in the order 3, 1, 2, so the right price can be found only by index, not by the order
    // of adding.
    AddPayGoods(8003, hardShelf, 3, 90);
    AddPayGoods(8001, hardShelf, 1, 30);
    AddPayGoods(8002, hardShelf, 2, 60);
    ZyMainMapQueryRow& hard = Row(EStageClassType::eSC_Hard, 3, 6);
    Keys(30);
    Record(1, 4);  // a fifth purchase today: the third (last) goods
    WindowMapInfo* w = OpenWindow(hard);
    ASSERT_TRUE(w);
    w->GetAdditionalTimes();
    // The offer is recognised by the price in its text, as each of the three goods has a different
    // one.
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_NE(Box()->m_TxtContentMid->text().find("90"), std::string::npos) << Box()->m_TxtContentMid->text();
    Box()->CloseBtnClick();
    Frames(2);
    // One purchase made today means the next is number two, so the price is that of index 2. Past
    // the last index the dearest goods stay on offer, as the first part shows.
    Record(1, 1);  // the second purchase: the second goods
    w->GetAdditionalTimes();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_NE(Box()->m_TxtContentMid->text().find("60"), std::string::npos) << Box()->m_TxtContentMid->text();
    Box()->CloseBtnClick();
    Frames(2);
    // A daily stage at its daily purchase limit (e115 = 3).
    ZyMainMapQueryRow& daily = Row(EStageClassType::eSC_Daily, 3, 6);
    Record(1, 3);
    // The press reads the new row without a SetData, and the purchase limit is checked before any
    // goods are looked up: no shelf was stocked here for daily stages.
    w->SceneData(&daily);
    w->GetAdditionalTimes();
    EXPECT_EQ(Toasts().back(), "今日購買次數已達上限");
    // Buying: the gems are short of 90, so the gem offer opens and nothing is sent.
    ClearSent();
    auto goods = std::make_shared<SShelvesInfoData>();
    goods->m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
    goods->m_nPrice = 100000;
    w->BuyAdditionalTimes(goods);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    // A price of zero is covered by any balance, so the same call now goes through, and it buys a
    // single play.
    goods->m_nPrice = 0;
    w->BuyAdditionalTimes(goods);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIBuyAdditionalTimes(1002,1)"});
}

TEST_F(WindowMapInfoTest, AutoClearCompletedShowsTheSummaryThenTheStageAgain) {
    ZyMainMapQueryRow& row = Row(EStageClassType::eSC_Main, 0, 6);
    row.m_GetExp = 10;
    Keys(30);
    Record(0);
    WindowMapInfo* w = OpenWindow(row);
    ASSERT_TRUE(w);
    w->AutoMultipleTimes();  // 30 keys / 6: five runs... asked as three below
    // The summary scales its rewards by this number, not by the drops it finds. Overwriting the 5
    // just stored with 3 makes the expected figures below.
    Stage().m_AutoTimes = 3;
    ItemDB::DropDict run;
    run.Set(EDropItemType::eDIT_Normal, {std::make_shared<ZyItemData>(0, 301)});
    // The drops are gathered in the item store before the refresh, because the summary collects
    // them when it opens.
    DB::Item()->AddItemToMultiDropItemList(run);
    // Sent to all windows rather than to this one. The stage window answers it by giving way to
    // the summary, so w must not be used after this line.
    UIManager::OnRefresh(ERefresh::eER_AutoStageCompleted, nullptr);
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getitem); }));
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_map); }));
    auto* sum = dynamic_cast<WindowGetItem*>(UIManager::GetWindowUI(EUI::window_getitem));
    ASSERT_TRUE(sum);
    // The summary carries the same row object along, which is how it can bring the stage window
    // back.
    EXPECT_EQ(sum->SceneData(), &row);
    EXPECT_EQ(sum->m_RewardNum->text(), "掃蕩 3 次的獎勵");
    EXPECT_EQ(sum->m_TxtExp->text(), "角色經驗 +30");           // 10 x 100 % x 3
    EXPECT_EQ(sum->m_TxtGold->text(), "金幣 +1800");            // drop money 600 x 3
    EXPECT_EQ(sum->m_TxtKizuna->text(), "羈絆 +15");
    // One entry is the dropped item 301, the other the swap item, granted once per run and
    // therefore shown with 3.
    ASSERT_EQ(sum->m_Items.size(), 2u);                          // the swap item (e108 = 304) first
    EXPECT_EQ(sum->m_Items[0]->ItemID(), 304);
    EXPECT_EQ(sum->m_Items[0]->Amount, 3);
    // Two entries fit the strip, so neither scrolling nor the hint is needed.
    EXPECT_FALSE(sum->m_Scroll->horizontal());
    EXPECT_FALSE(Shown(sum->m_HintRight.get()));
    sum->CloseBtnClick();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_map); }));
    auto* again = dynamic_cast<WindowMapInfo*>(UIManager::GetWindowUI(EUI::window_map));
    ASSERT_TRUE(again);
    // The reopened window is a new object but must point to the very same row, edits included, not
    // to the table's original.
    EXPECT_EQ(again->SceneData(), &row);
}

// The reward buffs of the stage's lead and chapter: a money percent and extra drops for
// the gold; the experience keeps its default percent.
TEST_F(WindowMapInfoTest, SummaryGoldTakesTheMoneyBuffAndTheExtraDropsOfEveryRun) {
    ZyMainMapQueryRow& row = Row(EStageClassType::eSC_Main, 0, 6);
    row.m_GetExp = 10;
    row.m_GetKizuna = 0;
    // Set directly, since this test opens the summary without running any auto-clear.
    Stage().m_AutoTimes = 3;
    int32_t id = 7001;
    for (auto [project, value] : {std::pair{EBuffProject::eBP_MainStageMoney, 150}, {EBuffProject::eBP_MainStageDrop, 1}}) {
        auto buff = std::make_shared<RewardBuffQueryData>();
        buff->m_ID = id;
        buff->m_BuffProject = project;
        // A buff applies when its first variable matches the stage's lead and its second the
        // chapter. The third is its effect: a percent for money, a number of extra drops for the
        // drop buff.
        buff->m_Variable1 = row.GetActorType();
        buff->m_Variable2 = row.m_Chapter;
        buff->m_Variable3 = value;
        DB::Welfare()->AddRewardBuffQueryData(buff);
        // Both steps are needed: the first stores the buff's definition, the second marks its ID
        // as active for the player. The two buffs get 7001 and 7002.
        DB::Buff()->AddRewardBuffLookUp(id++);
    }
    // A hard-stage buff of the same lead and chapter does not count on a main stage.
    auto hard = std::make_shared<RewardBuffQueryData>();
    hard->m_ID = id;
    hard->m_BuffProject = EBuffProject::eBP_HardStageMoney;
    hard->m_Variable1 = row.GetActorType();
    hard->m_Variable2 = row.m_Chapter;
    // Lead and chapter match and the percent is large, so if the kind of stage were ignored the
    // gold would be plainly off.
    hard->m_Variable3 = 900;
    DB::Welfare()->AddRewardBuffQueryData(hard);
    DB::Buff()->AddRewardBuffLookUp(id);
    auto* sum = Open<WindowGetItem>(EUI::window_getitem, [&row](WindowGetItem* w) {
        w->SceneData(&row);
        w->Init();
    });
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->m_TxtExp->text(), "角色經驗 +30");     // 10 x 100 / 100 x 3
    EXPECT_EQ(sum->m_TxtGold->text(), "金幣 +5400");     // 600 x 150 / 100 x (1 + 1) x 3
    // The row gives no kizuna, so the line is hidden rather than written as +0.
    EXPECT_FALSE(Shown(sum->m_TxtKizuna.get()));
    sum->m_SceneData = nullptr;  // nothing reopens
    sum->CloseBtnClick();
}

TEST_F(WindowMapInfoTest, SummaryStripScrollsFromFiveEntriesAndHidesKizunaAtZero) {
    ZyMainMapQueryRow& row = Row(EStageClassType::eSC_Hard, 0, 6);
    row.m_GetKizuna = 0;
    Stage().m_AutoTimes = 2;
    // Each item arrives as a run of its own. The summary joins the four runs, and with the swap
    // item in front that makes five entries; the dropped 304 is not merged into the swap item of
    // the same ID.
    for (int32_t id : {301, 302, 303, 304}) {
        ItemDB::DropDict run;
        run.Set(EDropItemType::eDIT_Normal, {std::make_shared<ZyItemData>(0, id)});
        DB::Item()->AddItemToMultiDropItemList(run);
    }
    auto* sum = Open<WindowGetItem>(EUI::window_getitem, [&row](WindowGetItem* w) {
        w->SceneData(&row);
        w->Init();
    });
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->m_Items.size(), 5u);
    EXPECT_EQ(sum->m_ItemElements.size(), 5u);
    // Five is the first count that no longer fits, so scrolling and the right hint come on
    // together.
    EXPECT_TRUE(sum->m_Scroll->horizontal());
    EXPECT_TRUE(Shown(sum->m_HintRight.get()));
    EXPECT_FALSE(Shown(sum->m_HintLeft.get()));
    EXPECT_FALSE(Shown(sum->m_TxtKizuna.get()));
    // Building the summary empties the gathered drops. Otherwise they would turn up again in the
    // summary of the next auto-clear.
    EXPECT_EQ(DB::Item()->GetComposeMultiDropItem().size(), 0u);  // taken once
    // Without a stage row: 300 experience a run, no gold; nothing reopens.
    sum->m_SceneData = nullptr;
    // Running Init again on the open window redraws it without a row: 300 x 2 runs gives 600, and
    // a missing row must not be dereferenced on the way.
    sum->Init();
    EXPECT_EQ(sum->m_TxtExp->text(), "角色經驗 +600");
    EXPECT_EQ(sum->m_TxtGold->text(), "金幣 +0");
    sum->CloseBtnClick();
    // Waits a little so that a window reopened by mistake would have time to appear before its
    // absence is checked.
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_map));
}

TEST_F(WindowMapInfoTest, LuckyBagContentsListTheGroupOnePool) {
    const ZyItemQueryRow* bag = QueryDB::Item()->GetDataByID(903);
    ASSERT_TRUE(bag);
    GachaInfoData card;
    card.m_GoodsID = 1101;
    card.m_DropAmount = 1;
    GachaInfoData clip;
    clip.m_GoodsID = 201;
    clip.m_DropAmount = 5;
    GachaInfoData other;
    other.m_GoodsID = 301;
    other.m_DropAmount = 9;
    // The bag's m_Value1 names its pool and the second argument the group within it. Two entries
    // go to group 1 and one to group 2, so a list that ignored the group would have three cells.
    DB::Itemmall()->AddGachaData(static_cast<uint32_t>(bag->m_Value1), 1, card);
    DB::Itemmall()->AddGachaData(static_cast<uint32_t>(bag->m_Value1), 1, clip);
    DB::Itemmall()->AddGachaData(static_cast<uint32_t>(bag->m_Value1), 2, other);  // not group 1
    // The bag's row must be set before Init, which reads title and pool from it.
    auto* w = Open<WindowItemInfo>(EUI::window_iteminfo, [bag](WindowItemInfo* w) {
        w->m_Data = bag;
        w->Init();
    });
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->m_Title);
    EXPECT_EQ(w->m_Title->text(), bag->m_Name);
    ASSERT_EQ(w->m_Items.size(), 2u);
    // Checked first, because the lines below read through these pointers.
    ASSERT_TRUE(w->m_Items[0]->m_Num && w->m_Items[0]->m_Txt && w->m_Items[1]->m_Num);
    EXPECT_EQ(w->m_Items[0]->m_Num->text(), "1");
    EXPECT_EQ(w->m_Items[0]->m_Txt->text(), QueryDB::Item()->GetDataByID(1101)->m_Name);
    EXPECT_FLOAT_EQ(w->m_Items[0]->m_Img->transform()->localScale().x, 1.4f);  // a card
    EXPECT_EQ(w->m_Items[1]->m_Num->text(), "5");
    // A clip item gets its mask shown, while the card above is told apart by its larger picture.
    EXPECT_TRUE(Shown(w->m_Items[1]->m_ClipMask.get()));
    // The cells are made from a template that must itself stay hidden, or it would look like a
    // third, empty entry.
    EXPECT_FALSE(Shown(w->m_Template.get()));
    // The confirm button closes it as a tap outside does.
    auto* ok = UIElement::Get<engine::Button>(w->gameObject(), "window/btn_buy");
    ASSERT_TRUE(ok);
    ok->onClick.Invoke();
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_iteminfo); }));
    // The event windows reach it through their registration point.
    EventWindowService::OpenWindowItemInfo.Call(bag);
    // Waiting for the window also makes the lookup below valid, as the cast result is dereferenced
    // at once.
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_iteminfo); }));
    EXPECT_EQ(dynamic_cast<WindowItemInfo*>(UIManager::GetWindowUI(EUI::window_iteminfo))->m_Data, bag);
    UIManager::GetWindowUI(EUI::window_iteminfo)->CloseBtnClick();
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_iteminfo); }));
    // An item other than a lucky bag opens nothing.
    WindowMapItem cell(engine::GameObject::Create("cell"));
    // Given its row directly, so the cell needs no stage or drop behind it. 301 is an ordinary
    // item.
    cell.m_ItemQueryData = QueryDB::Item()->GetDataByID(301);
    cell.OpenItemInfo();
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_iteminfo));
    // The cell was built around an object made only for this test, and m_Item is the way back to
    // it for removal.
    engine::DestroyImmediate(cell.m_Item.get());
}

}  // namespace
}  // namespace maptest
