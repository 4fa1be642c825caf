/*
 * Drives four pieces of the stage UI and compares what they show and send with star records,
 * wallet and inventory set by hand. A test first writes the client stores, then opens a window
 * whose fields are filled before its Init runs, and reads labels, active flags and the log of sent
 * requests. Later changes to the stores reach an open window through Refresh, which the tests call
 * directly. ClearSent before a press keeps earlier requests out of the comparison, and Until polls
 * for windows, boxes and sprites that may take some frames to appear or go.
 */
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/common/Util.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/stage/WindowCollectionItem.h"
#include "client/ui/stage/WindowEndStageItem.h"
#include "client/ui/stage/WindowStarAmountReward.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

// Fixture for the star reward window. The stage store, the request log and the frame stepping come
// from MapTest, so state set through Stage() is what the opened windows read.
class StageWindowsTest : public MapTest {
protected:
    static const StarAmountQueryRow* Threshold(int32_t id) { return QueryDB::StarAmount()->GetDataByID(id); }
    // Goes to the home screen, then opens the window with its page and rows already in place,
    // because Init fills the cells from them. Both pages' inputs are set whichever page is asked:
    // the date page reads the list, the map page the first row. An empty list gives a null map row
    // instead of calling front() on nothing.
    WindowStarAmountReward* OpenStars(EWindowStarAmountPageType page, std::vector<const StarAmountQueryRow*> rows) {
        Home();
        return Open<WindowStarAmountReward>(EUI::window_staramount_reward, [page, rows](WindowStarAmountReward* w) {
            w->m_PageType = page;
            w->m_DateDatas = rows;
            w->m_MapData = rows.empty() ? nullptr : rows.front();
            w->Init();
        });
    }
    // Reads the date page's star count by its path in the prefab. A missing node yields "(none)",
    // so a comparison fails with a readable value instead of a null dereference.
    static std::string Now(WindowStarAmountReward* w) {
        auto* t = UIElement::Get<engine::UIText>(w->gameObject(), "window/date/now/txt");
        return t ? t->text() : "(none)";
    }
};

// Chapter 1 of class 1, type 2 has thresholds 10 (row 1), 20 (row 2) and 30 (row 3).
TEST_F(StageWindowsTest, OnePressClaimsEveryReachedThresholdInRowOrderAndCloses) {
    // The arguments are class, type, chapter and stars. 25 lies between the second and third
    // thresholds, so two rows are reached and one is not.
    Stage().UpdateChapterStar(1, 2, 1, 25);
    WindowStarAmountReward* w =
        OpenStars(EWindowStarAmountPageType::eWSP_Date, {Threshold(1), Threshold(2), Threshold(3)});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_Btn->IsInteractable());
    EXPECT_EQ(w->m_BtnText->text(), "領取獎勵");
    EXPECT_EQ(Now(w), "25") << "the chapter's stars stand beside the thresholds";
    // The third cell is shown although its 30 stars are not reached: a cell is active because it
    // has a row, not because it can be claimed.
    EXPECT_TRUE(w->m_DateItems[2]->m_Item->activeSelf());
    ClearSent();
    w->GetReward();
    // One request goes out per reached row, lowest first: 25 covers 10 and 20, and row 3 with its
    // 30 must be absent.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UIRewardChapterStar(1)", "UIRewardChapterStar(2)"}));
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::GetUIName(EUI::window_staramount_reward)); }));
}

TEST_F(StageWindowsTest, AClaimArrivingWhileOpenHidesOrDisablesTheButton) {
    Stage().UpdateChapterStar(1, 2, 1, 10);
    WindowStarAmountReward* map = OpenStars(EWindowStarAmountPageType::eWSP_Map, {Threshold(1)});
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->m_Btn->IsInteractable());  // exactly at the threshold
    EXPECT_EQ(map->m_MapAmount->text(), "10");
    // Marks row 1 as taken in the store, as a claim would. The open window changes with the
    // Refresh that follows.
    Stage().UpdateRewardStar(1);
    map->Refresh(ERefresh::eER_StarAMount, nullptr);
    // With its single row taken the map page removes the button altogether, while the date page
    // below keeps it and greys it out.
    EXPECT_FALSE(map->m_Btn->gameObject()->activeSelf());
    EXPECT_TRUE(map->m_MapItem->m_GetReward->activeSelf());
    map->CloseBtnClick();
    // Lets the closing finish before the same window is opened again with other data.
    Frames(10);
    WindowStarAmountReward* date = OpenStars(EWindowStarAmountPageType::eWSP_Date, {Threshold(1), Threshold(2)});
    ASSERT_TRUE(date);
    // Nothing is left to claim here: row 1 is still marked taken from above and row 2 needs 20
    // while the chapter has 10.
    EXPECT_FALSE(date->m_Btn->IsInteractable());
    EXPECT_EQ(date->m_BtnText->text(), "尚未達成");
    EXPECT_EQ(Now(date), "10");
    // Two rows were passed, so the third of the cells has no data and is switched off.
    EXPECT_FALSE(date->m_DateItems[2]->m_Item->activeSelf());
}

// The reward cells: the item's name and icon, the amount, the claimed mark of a taken
// threshold and the frame by the item's quality.
TEST_F(StageWindowsTest, StarRewardCellsShowTheItemTheAmountAndTheClaimedMark) {
    Stage().UpdateChapterStar(1, 2, 1, 25);
    // Row 1 is taken before the window opens, so this run has one taken, one claimable and one
    // unreached threshold side by side.
    Stage().UpdateRewardStar(1);
    WindowStarAmountReward* w =
        OpenStars(EWindowStarAmountPageType::eWSP_Date, {Threshold(1), Threshold(2), Threshold(3)});
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_DateItems.size(), 3u);
    // Expected reward amounts of rows 1 to 3, written out here so that the cell is checked against
    // fixed numbers. Item and star count are looked up in the tables instead.
    const int32_t amounts[] = {100, 200, 50};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        WindowStarAmountItem& cell = *w->m_DateItems[i];
        // Cells count from 0 and threshold rows from 1, so cell i belongs to row i + 1. The row's
        // m_RewardVar1 is the ID of the rewarded item.
        const ZyItemQueryRow* item = QueryDB::Item()->GetDataByID(Threshold(static_cast<int32_t>(i) + 1)->m_RewardVar1);
        ASSERT_TRUE(item);
        EXPECT_TRUE(cell.m_Item->activeSelf());
        EXPECT_EQ(cell.m_Name->text(), item->m_Name);
        EXPECT_EQ(cell.m_Amount->text(), std::to_string(amounts[i]));
        ASSERT_TRUE(cell.m_Need) << "each reward says the stars it needs";
        EXPECT_EQ(cell.m_Need->text(), std::to_string(Threshold(static_cast<int32_t>(i) + 1)->m_StateStar));
        EXPECT_EQ(cell.m_GetReward->activeSelf(), i == 0) << "only row 1 was taken";
        ASSERT_TRUE(cell.m_Fade) << "a threshold's cell can fade";
        EXPECT_EQ(cell.m_Fade->alpha() < 1.0f, i == 2) << "25 stars reach 10 and 20, not 30";
        // The sprites may arrive some frames later, and their names are read through the pointers
        // below, so both must be present before going on.
        ASSERT_TRUE(Until([&] { return cell.m_FrameRarityImage->sprite() && cell.m_Icon->sprite(); }));
        EXPECT_EQ(cell.m_FrameRarityImage->sprite()->name(), Util::GetRarityFrameImg(item->m_Quality));
        EXPECT_EQ(cell.m_Icon->sprite()->name(), item->m_Icon);
    }
    // The stars for 30 arrive: its cell shows reached.
    Stage().UpdateChapterStar(1, 2, 1, 30);
    // The new star count alone does not redraw the open window. Refresh recomputes the fade and
    // the button from the store.
    w->Refresh(ERefresh::eER_StarAMount, nullptr);
    EXPECT_FLOAT_EQ(w->m_DateItems[2]->m_Fade->alpha(), 1.0f);
    // Rows 2 and 3 are pending: the button claims them, not the taken row 1.
    EXPECT_TRUE(w->m_Btn->IsInteractable());
    ClearSent();
    w->GetReward();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UIRewardChapterStar(2)", "UIRewardChapterStar(3)"}));
}

TEST_F(StageWindowsTest, CollectionWindowExchangesItemsOrBuysWithGems) {
    // A collection stage: the first map row given a collection item and a price on the extra-plays shelf.
    ZyMainMapQueryRow stage = *QueryDB::MainMap()->GetDataByID(1002);
    // The edits go to a local copy, leaving the table row as it was for other tests. The window
    // keeps a pointer to this copy, so it has to outlive the window's use.
    stage.m_CollectionItemID = 1;
    stage.m_TimeLimit = 4;
    auto goods = std::make_shared<SShelvesInfoData>();
    goods->m_nGoods_id = 9901;
    goods->m_nGoods_Class = EShelvesGoodsClass::eSHC_Pay;
    goods->m_nGoods_Class_Value = static_cast<uint32_t>(EItemmallBuyType::eIB_ActivityTimes);
    goods->m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
    goods->m_nPrice = 30;
    goods->m_nSell = 1;
    // The price must be on the shelf before the window opens, since Init already writes the cost
    // of ten plays: 10 x 30 = 300.
    DB::Itemmall()->AddShelveData(goods);
    const std::string item = QueryDB::Item()->GetDataByID(1)->m_Name;
    Home();
    auto open = [&] {
        return Open<WindowCollectionItem>(EUI::window_collection_item, [&stage](WindowCollectionItem* w) {
            w->m_MainMapQueryRow = &stage;
            w->Init();
        });
    };
    WindowCollectionItem* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_TimesText->text(), "今日剩餘挑戰次數：4");  // no completion record: the table limit
    EXPECT_EQ(w->m_BuyMultipleText->text(), "購買10次");        // e127 = 10
    EXPECT_EQ(w->m_BuyMultipleCostText->text(), "花費 300 鑽石");
    ClearSent();
    w->BuyMultiple();  // the sample player's gems do not reach 300: the pay guide, no request
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_EQ(Box()->m_TxtContentMid->text(), "鑽石不足，是否前往儲值？");
    // The box is removed and waited for, so that the later check for no box speaks about the next
    // two presses and not about this one.
    UIManager::OnDestroyWindowUI(Box()->gameObject());
    ASSERT_TRUE(Until([] { return Box() == nullptr; }));
    // With gems enough for ten plays both buttons buy with gems.
    CharData& me = *DB::Char()->GetCharData();
    // Exactly the price of ten plays, with the free gems set to zero, so the pay gems alone
    // decide. Sending does not lower the local balance: the single play pressed right after the
    // ten still finds enough.
    me.Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)] = 300;
    me.Currency[static_cast<size_t>(ECurrencyType::eCI_FreeGem)] = 0;
    w->BuyMultiple();
    w->BuyOne();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UIBuyAdditionalTimes(1002,10)", "UIBuyAdditionalTimes(1002,1)"}));
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_collection_item)) << "neither button closes it";
    EXPECT_EQ(Box(), nullptr);
    ClearSent();
    DB::Item()->AddItem(std::make_shared<ZyItemData>(77, 1));
    // Three of the collection item are held. Holding some switches both buttons from gems to
    // exchange, and the larger button offers 3 plays because there are fewer than 10 items.
    DB::Item()->GetItem(1)->Amount = 3;
    w->Refresh(ERefresh::eER_Menu_Map, nullptr);
    EXPECT_EQ(w->m_BuyMultipleText->text(), "購買3次");
    EXPECT_EQ(w->m_BuyMultipleCostText->text(), "使用 3 個" + item);
    w->BuyMultiple();
    w->BuyOne();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UIExchangeAdditionalTimes(1002,3)", "UIExchangeAdditionalTimes(1002,1)"}));
}

TEST_F(StageWindowsTest, EndStageItemOfAnItemNotHeld) {
    engine::GameObject* cell = engine::GameObject::Create("cell");
    WindowEndStageItem item(cell);
    item.m_ID = 1;
    // Precondition of the case: the sample player must hold none of item 1, or m_Data would be
    // filled.
    ASSERT_FALSE(DB::Item()->GetItem(1));
    item.SetData();
    // The inventory record stays null while the table row is still found by ID, so code using the
    // cell must be ready for m_Data to be null.
    EXPECT_FALSE(item.m_Data);
    ASSERT_TRUE(item.m_ItemQueryData);
    EXPECT_EQ(item.m_ItemQueryData->ID(), 1);
    // The test made this object itself, so it also removes it.
    engine::DestroyImmediate(cell);
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// Works on a real cell of the map's strip but replaces its data by hand, so that record, taken set
// and row can be combined freely.
TEST_F(StageWindowsTest, AStarRewardCellShowsHintFinishOrNotFinishFromRecordAndTakenSet) {
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    ASSERT_FALSE(map->m_StarGifts.empty());
    StarAmountRewardItem& cell = *map->m_StarGifts[0];
    ZyMainMapQueryRow chapter = *QueryDB::MainMap()->GetDataByID(1002);  // class 1, type 2, chapter 1
    chapter.m_Class = EStageClassType(1);
    chapter.m_Type = EStageType(2);
    chapter.m_Chapter = 1;
    // One combination of inputs and the single marker out of three that must be visible for it.
    struct Case {
        bool row;       // the cell has its chapter
        int32_t stars;  // the chapter's record (-1: none)
        bool taken;     // row 2 (20 stars) in the taken set
        const char* shown;
    };
    // The threshold is 20 stars: 19 stays unfinished, 20 is claimable, and a taken row counts as
    // finished only while the stars still reach it, as 25 and 10 show.
    const std::vector<Case> cases = {
        {false, 30, false, "nofinish"}, {true, -1, false, "nofinish"}, {true, 19, false, "nofinish"},
        {true, 20, false, "hint"},      {true, 25, true, "finish"},    {true, 10, true, "nofinish"},  // taken, no longer reached
    };
    for (const Case& c : cases) {
        // Both stores are emptied first, so that no record or claim of the previous case leaks
        // into this one.
        Stage().m_ChapterStarList.clear();
        Stage().m_RewardStarSet.clear();
        if (c.stars >= 0) Stage().UpdateChapterStar(1, 2, 1, c.stars);
        if (c.taken) Stage().UpdateRewardStar(2);
        cell.m_Data = c.row ? &chapter : nullptr;
        cell.m_StarAmount = 20;
        // Cleared so that a row found afterwards must come from this SetData. For 20 stars in
        // chapter 1 that is row 2.
        cell.m_Row = nullptr;
        cell.SetData();
        EXPECT_EQ(cell.m_Text->text(), "20");
        EXPECT_EQ(cell.m_Hint->activeSelf(), std::string(c.shown) == "hint") << c.stars << c.taken;
        EXPECT_EQ(cell.m_Finish->activeSelf(), std::string(c.shown) == "finish") << c.stars << c.taken;
        EXPECT_EQ(cell.m_NoFinish->activeSelf(), std::string(c.shown) == "nofinish") << c.stars << c.taken;
        EXPECT_EQ(cell.m_Row != nullptr, c.row);
        if (c.row) {
            EXPECT_EQ(cell.m_Row->m_ID, 2);
        }
    }
    // A tap opens the chapter's reward window on the map page with the cell's row, or with none.
    for (bool row : {true, false}) {
        cell.m_Data = row ? &chapter : nullptr;
        cell.m_Row = nullptr;  // as made
        cell.SetData();
        auto* button = cell.m_Item->GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        button->onClick.Invoke();  // the strip is folded away on this map: its cells take no pointer
        ASSERT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_staramount_reward) != nullptr; }));
        auto* w = dynamic_cast<WindowStarAmountReward*>(UIManager::GetWindowUI(EUI::window_staramount_reward));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->m_PageType, EWindowStarAmountPageType::eWSP_Map);
        // A cell without chapter data still opens the window, with a null row, so the map page has
        // to cope with that.
        EXPECT_EQ(w->m_MapData, row ? cell.m_Row : nullptr);
        if (row) {
            EXPECT_NE(w->m_MapData, nullptr);
        }
        // The window must be gone before the next round, or its wait would be met at once by the
        // old one.
        UIManager::OnAllDestroyWindow();
        ASSERT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_staramount_reward) == nullptr; }));
    }
}

}  // namespace
}  // namespace maptest
