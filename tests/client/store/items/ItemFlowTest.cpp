/*
 * Feeds Lua text to the message handlers under numbers 21 (items) and 62 (gifts) and checks what
 * they leave behind. Flow takes the number, an operation and a Lua chunk; the effects are then
 * read from the item store, the raised codes, the recorded refreshes, the toasts and the log.
 * Those recorders gather entries over a whole test, so steps that check for an exact or empty
 * result clear them first, while TakeCodes empties its own list as it is read. Refreshes and
 * toasts need an open screen, which is why the fixture pushes a menu before each test.
 */
#include "tests/client/store/items/ItemsTest.h"

#include "client/tables/ItemQueryTable.h"
#include "client/tables/MissingRowLog.h"

namespace {

using itemstest::ItemsTest;

class ItemFlowTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // The macro ends SetUp when Push fails fatally; a plain call would only leave Push and let
        // the setup run on without a screen.
        ASSERT_NO_FATAL_FAILURE(Push(UIName::EUI::ui_menu));
        // Drops whatever was recorded while the menu opened, so a test can count refreshes from
        // zero.
        m_Refreshes.clear();
    }
};

TEST_F(ItemFlowTest, HeldEntriesAreUpdatedAndRemovedAndEveryListRefreshes) {
    Flow(21, 0, R"(ItemInfo = {
        { ItemUID = 11, ItemID = 301, Amount = 4 },
        { ItemUID = 12, ItemID = 101, Amount = 0 },
        { ItemUID = 13, ItemID = 99999, Amount = 2 },
        { ItemUID = 14, ItemID = 7, Amount = 250 } })");
    // One code for the whole message, not one per record: four records give a single 22.
    EXPECT_EQ(TakeCodes(), std::vector<int32_t>{22});
    EXPECT_EQ(Items().GetItem(301)->Amount, 4);
    EXPECT_EQ(Items().GetItem(101)->Amount, 0);  // amount 0 is still held
    EXPECT_EQ(Items().GetItemTypeByUID(13), EZyItemType::eIT_None);  // no row: skipped
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "找不到ID:<color=red>(99999)"));
    // Record 14 stands after the skipped 13, so this also shows that a missing row does not end
    // the loop over the message.
    EXPECT_EQ(Items().GetItemTypeByUID(14), EZyItemType::eIT_Currency);

    // An empty operation 0 clears nothing: item 101 is still held at the end of these three
    // messages.
    Flow(21, 0, "ItemInfo = {}");
    // Removal goes by UID, so 11 takes item 301 away. UID 999 is held by nobody and must pass
    // without effect on the rest.
    Flow(21, 1, "ItemInfo = { { RemoveUID = 11 }, { RemoveUID = 999 } }");
    Flow(21, 1, "ItemInfo = nil");
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{22, 22, 22}));
    EXPECT_EQ(Items().GetItem(301), nullptr);
    EXPECT_NE(Items().GetItem(101), nullptr);

    // Other operations are ignored without a word.
    m_Log->Clear();
    // UID 12 is really held, so treating operation 7 like the removal of operation 1 would lose
    // item 101 here.
    Flow(21, 7, "ItemInfo = { { RemoveUID = 12 } }");
    EXPECT_TRUE(TakeCodes().empty());
    EXPECT_NE(Items().GetItem(101), nullptr);
    EXPECT_TRUE(m_Log->errors().empty());
}

// A record naming an item the table lacks is dropped as before. Its row is logged once
// in the run, and a message naming many such rows logs the first few and one line for
// the rest: a server newer than the tables must not write a line per record.
TEST_F(ItemFlowTest, MissingRowsAreLoggedOnceARunAndALongMessageInOneLine) {
    // Builds the expected line with the logger's own formatter, so the test checks which ids are
    // logged and not the wording.
    auto missing = [](int32_t id) { return MissingRowLog::Line("ZyItemQueryRow", "Zy物品表", id); };
    const char* few = R"(ItemInfo = {
        { ItemUID = 21, ItemID = 99991, Amount = 1 },
        { ItemUID = 22, ItemID = 99992, Amount = 1 },
        { ItemUID = 23, ItemID = 99991, Amount = 1 },
        { ItemUID = 24, ItemID = 301, Amount = 5 } })";
    m_Log->Clear();
    Flow(21, 0, few);
    // Id 99991 is named by records 21 and 23 but logged once: lines are counted by row, not by
    // record.
    EXPECT_EQ(m_Log->errors(), (std::vector<std::string>{missing(99991), missing(99992)}));
    EXPECT_EQ(Items().GetItemTypeByUID(21), EZyItemType::eIT_None);
    EXPECT_EQ(Items().GetItemTypeByUID(23), EZyItemType::eIT_None);
    EXPECT_EQ(Items().GetItem(301)->Amount, 5);
    m_Log->Clear();
    Flow(21, 0, few);  // the same rows again
    EXPECT_TRUE(m_Log->errors().empty());

    // 500 records of items the table lacks around one it has.
    const char* many = R"(ItemInfo = {}
        for i = 1, 500 do ItemInfo[#ItemInfo + 1] = { ItemUID = 100 + i, ItemID = 200000 + i, Amount = 1 } end
        ItemInfo[250].ItemID = 302)";
    // The loop makes ids 200001 to 200500, and record 250 is then changed to item 302, which has a
    // row: 500 - 1 = 499 missing.
    const std::string summary = "ID:eUpdateItemData op 0: 499 ids name rows their tables lack";
    const std::string first = "; the first: Zy物品表 200001, 200002, 200003, 200004, 200005, …";
    m_Log->Clear();
    Flow(21, 0, many);
    // Two separate limits show here: three rows get their own line, while the summary names the
    // first five.
    EXPECT_EQ(m_Log->errors(), (std::vector<std::string>{missing(200001), missing(200002), missing(200003),
                                                         summary + " (3 logged one by one)" + first}));
    EXPECT_EQ(Items().GetItem(302)->Amount, 1);
    // UIDs run from 100 + 1 to 100 + 500, so 101 and 600 are the first and last records of the
    // message.
    EXPECT_EQ(Items().GetItemTypeByUID(101), EZyItemType::eIT_None);
    EXPECT_EQ(Items().GetItemTypeByUID(600), EZyItemType::eIT_None);
    // Again: no row logged twice, and the message still says how many it named.
    m_Log->Clear();
    Flow(21, 0, many);
    EXPECT_EQ(m_Log->errors(), std::vector<std::string>{summary + " (0 logged one by one)" + first});
    // A screen looking up a row the summary counted adds nothing; a new one is logged.
    m_Log->Clear();
    EXPECT_EQ(QueryDB::Item()->GetDataByID(200400), nullptr);
    EXPECT_TRUE(m_Log->errors().empty());
    EXPECT_EQ(QueryDB::Item()->GetDataByID(77777), nullptr);
    EXPECT_EQ(m_Log->errors(), std::vector<std::string>{missing(77777)});
}

TEST_F(ItemFlowTest, DropNoticesWaitInTheStoreAndMailAndTourShowAtOnce) {
    // Placed at the head beforehand so the merged list at the end can prove it was cleared: item
    // 304 must not appear there.
    Items().AddItemToMultiDropItemListHead(std::make_shared<ZyItemData>(0, 304));  // what a run left
    Flow(21, 2, R"(ItemInfo = {
        { DropSystem = 6, DropMap = { { Type = 1, Items = { { ItemUID = 5, ItemID = 301, Amount = 3 } } } } },
        { DropSystem = 6, DropMap = { { Type = 1, Items = { { ItemID = 301, Amount = 3 } } },
                                      { Type = 2, Items = { { ItemID = 301, Amount = 1 }, { ItemID = 101, Amount = 2 } } } } },
        { DropSystem = 1, DropMap = { { Type = 1, Items = { { ItemID = 302, Amount = 1 } } } } },
        { DropSystem = 4, DropMap = { } } })");
    // Four notices but three refreshes: one of them only waits in the store. The refreshes come in
    // message order.
    ASSERT_EQ(m_Refreshes.size(), 3u);
    EXPECT_EQ(m_Refreshes[0].code, 41);
    EXPECT_EQ(m_Refreshes[0].items, (std::vector<std::pair<int32_t, int32_t>>{{301, 3}}));
    EXPECT_EQ(m_Refreshes[0].uids, std::vector<int32_t>{0});
    EXPECT_EQ(m_Refreshes[1].code, 41);
    // The refresh lists the entries of both kinds one after another without adding them up, so
    // item 301 appears as 3 and again as 1.
    EXPECT_EQ(m_Refreshes[1].items, (std::vector<std::pair<int32_t, int32_t>>{{301, 3}, {301, 1}, {101, 2}}));
    EXPECT_EQ(m_Refreshes[2].code, 111);
    EXPECT_TRUE(m_Refreshes[2].items.empty());

    // The head entry went with the notice's clear; all four notices wait, in order.
    ItemDB::ItemList merged = Items().GetComposeMultiDropItem();
    std::vector<std::pair<int32_t, int32_t>> got;
    for (auto& e : merged) got.emplace_back(e->ItemID(), e->Amount);
    // Amounts are added within a drop kind across notices, never between kinds: 301 of kind 1 is 3
    // + 3 = 6, while the single 301 of kind 2 stays apart. Kind 2 comes before kind 1.
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{301, 1}, {101, 2}, {301, 6}, {302, 1}}));
}

TEST_F(ItemFlowTest, ADropKindGivenTwiceKeepsTheRestOfTheMessage) {
    // Kind 1 is repeated inside the first notice. The second notice is there to show that reading
    // goes on after the repeat.
    Flow(21, 2, R"(ItemInfo = {
        { DropSystem = 6, DropMap = { { Type = 1, Items = { { ItemID = 301, Amount = 1 } } },
                                      { Type = 1, Items = { { ItemID = 302, Amount = 2 } } } } },
        { DropSystem = 6, DropMap = { { Type = 1, Items = { { ItemID = 303, Amount = 3 } } } } } })");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "drop kind 1 given twice"));
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "UpdateData Error"));
    ASSERT_EQ(m_Refreshes.size(), 2u);
    EXPECT_EQ(m_Refreshes[0].items, (std::vector<std::pair<int32_t, int32_t>>{{301, 1}, {302, 2}}));
    // Items 301, 302 and 303 all wait, so neither the repeated kind nor the notice after it was
    // lost.
    EXPECT_EQ(Items().GetComposeMultiDropItem().size(), 3u);
}

TEST_F(ItemFlowTest, ObtainedItemsShowAsToastsOutsideStagePerformances) {
    const std::string notice = R"(ItemInfo = { AddItems = {
        { ItemID = 301, Amount = 2 }, { ItemID = 7, Amount = 250 }, { ItemID = 7, Amount = 99 },
        { ItemID = 99999, Amount = 1 } } })";
    Flow(21, 3, notice);
    // Waits for the full count before comparing texts, because the toasts need not all be up in
    // the frame that handles the message.
    ASSERT_TRUE(Until([&] { return Toasts().size() == 3; }));
    // Four records give three toasts, as 99999 has no row. An amount of 250 of item 7 shows as 2
    // of the larger unit with no word of the remainder; 99 is too few and keeps the coin's name.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"獲得初級經驗書 x2", "獲得卡牌兌換券 x2", "獲得卡牌兌換幣 x99"}));
    EXPECT_TRUE(m_Refreshes.empty());
    Frames(200);  // the toasts fade

    ASSERT_NO_FATAL_FAILURE(Push(UIName::EUI::ui_mainstage_performance));
    Flow(21, 3, notice);
    Frames(2);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ItemFlowTest, NoScreenMeansNoToastAndNoRefresh) {
    m_Manager->OnAllDestroyUI(false);
    // Gives the destruction a frame to take effect before the manager is asked whether any screen
    // is left.
    Frames(1);
    ASSERT_TRUE(m_Manager->IsNoExistUI());
    Flow(21, 3, "ItemInfo = { AddItems = { { ItemID = 301, Amount = 2 } } }");
    Flow(21, 0, "ItemInfo = { { ItemUID = 1, ItemID = 301, Amount = 2 } }");
    Frames(2);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(m_Refreshes.empty());
    // Only the display depends on a screen; the store is updated all the same.
    EXPECT_NE(Items().GetItem(301), nullptr);
}

TEST_F(ItemFlowTest, GiftFlowMergesExclusiveGiftsAndReportsResults) {
    Flow(62, 0, R"(GiftInfo = {
        { MainActorType = 10, ExclusiveGift = { { ItemID = 3 }, { ItemID = 5 } } },
        { MainActorType = 11 } })");
    Flow(62, 1, "GiftInfo = { { MainActorType = 10, ExclusiveGift = { { ItemID = 5 }, { ItemID = 7 } } } }");
    // Gift updates raise one 97 per record, two from the first message and one from the second,
    // unlike the single 22 of an item message.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{97, 97, 97}));
    // The second message adds to the list instead of replacing it, and gift 5, sent twice, is kept
    // once.
    EXPECT_EQ(*Items().GetExclusiveGiftData(10), (std::vector<int32_t>{3, 5, 7}));
    // A record without ExclusiveGift still makes an entry, an empty list that can be dereferenced.
    EXPECT_TRUE(Items().GetExclusiveGiftData(11)->empty());

    Flow(62, 2, "GiftInfo = { SelectChar = 3, ItemID = 801 }");
    ASSERT_EQ(m_Refreshes.size(), 1u);
    EXPECT_EQ(m_Refreshes[0].code, 96);
    EXPECT_TRUE(m_Refreshes[0].gift);
    EXPECT_EQ(m_Refreshes[0].selectChar, 3);
    EXPECT_EQ(m_Refreshes[0].giftItem, 801);
    m_Refreshes.clear();

    Flow(62, 3, "GiftInfo = {}");
    // An unknown operation is logged for gifts, whereas the item handler ignores one silently.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 3"));
    EXPECT_TRUE(m_Refreshes.empty());
}

TEST_F(ItemFlowTest, WhileTheStoresAreReCreatedGiftsAreReadButNotWritten) {
    engine::DestroyImmediate(DB::instance());
    ASSERT_FALSE(DB::IsValid());
    Flow(62, 0, "GiftInfo = { { MainActorType = 10, ExclusiveGift = { { ItemID = 3 } } } }");
    Flow(62, 2, "GiftInfo = { SelectChar = 2, ItemID = 5 }");
    Flow(21, 0, "ItemInfo = { { ItemUID = 1, ItemID = 301, Amount = 2 } }");
    Flow(21, 2, "ItemInfo = { { DropSystem = 6, DropMap = { { Type = 1, Items = { { ItemID = 301, Amount = 1 } } } } } }");
    // The gift update raises no 97 because there is no store to write to; the gift result, the
    // item update and the drop notice still raise their codes.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{96, 22, 41}));
    // Handling a message must not bring the store root back as a side effect.
    EXPECT_FALSE(DB::IsValid());
}

}  // namespace
