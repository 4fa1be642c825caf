/*
 * Checks the item store: entries filed by type and uid, merged drops, training slots, exclusive
 * gifts and plain item sums. An entry has two types that may differ, that of the container it is
 * filed under and that of its table row, and several tests set them apart to show which one a
 * lookup uses. UpdateItem files under the type it is given and replaces, while AddItem goes by the
 * row and adds up amounts. Entries are shared pointers, so the tests also check where the store
 * keeps the caller's object and where it makes its own.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "tests/client/store/items/ItemsTest.h"

#include "client/tables/ItemQueryTable.h"

namespace {

using itemstest::ItemsTest;

// The constructor sets an amount of its own, 1 for a known item, so the wanted one is set
// afterwards.
std::shared_ptr<ZyItemData> Entry(int32_t uid, int32_t itemID, int32_t amount) {
    auto e = std::make_shared<ZyItemData>(uid, itemID);
    e->Amount = amount;
    return e;
}

class ItemDBTest : public ItemsTest {};

TEST_F(ItemDBTest, AnEmptyStoreFindsNothing) {
    ItemDB& db = Items();
    EXPECT_EQ(db.GetItem(301), nullptr);
    // Values at and beyond the ends of the type range, -1 and 33 among them, give an empty list
    // like a type without entries.
    for (int32_t t : {0, 1, 21, 32, 33, -1}) EXPECT_TRUE(db.GetItems(static_cast<EZyItemType>(t)).empty()) << t;
    EXPECT_EQ(db.GetItemTypeByUID(1), EZyItemType::eIT_None);
    EXPECT_TRUE(db.GetComposeMultiDropItem().empty());
    // -1 means that no training slot is in use.
    EXPECT_EQ(db.PartUsingLoc, -1);
    EXPECT_FALSE(db.IsExclusiveGiftData(10, QueryDB::Item()->GetDataByID(801)));
}

TEST_F(ItemDBTest, AnUnknownItemIdLeavesTheEntryWithoutARow) {
    ZyItemData e(5, 99999);
    EXPECT_EQ(e.ItemQueryRow(), nullptr);
    EXPECT_EQ(e.Amount, 0);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "[ItemData]: Itemid: 99999 find ItemQueryRow Error."));
    ZyItemData known(5, 301);
    EXPECT_EQ(known.Amount, 1);  // callers set the real amount
    // The state, seconds and slot passed in are ignored when the item has no row, and the defaults
    // stay.
    PartItemData part(99999, EPartType::ePT_Using, 60, 2);
    EXPECT_EQ(part.m_ItemState, EPartType::ePT_None);
    EXPECT_EQ(part.m_ShowCDTime, 0);
    EXPECT_EQ(part.m_Loc, 0);

    ItemDB& db = Items();
    // AddItem takes the container from the row, so without a row there is nowhere to file the
    // entry. UpdateItem gets the type from its caller and does store such an entry, as a later
    // test shows.
    db.AddItem(std::make_shared<ZyItemData>(9, 99999));  // no row: not stored
    EXPECT_EQ(db.GetItemTypeByUID(9), EZyItemType::eIT_None);
}

TEST_F(ItemDBTest, ContainersKeepTheirOrderAndAReplacedEntryItsPlace) {
    ItemDB& db = Items();
    // The uids go in as 10, 11, 12, with item 301 in the last two, so the first match for 301 is
    // uid 11.
    db.UpdateItem(EZyItemType::eIT_Exp, Entry(10, 302, 1));
    db.UpdateItem(EZyItemType::eIT_Exp, Entry(11, 301, 2));
    db.UpdateItem(EZyItemType::eIT_Exp, Entry(12, 301, 3));
    // The first entry of an item is the one stored first, also after it is replaced.
    EXPECT_EQ(db.GetItem(301)->UID, 11);
    // The same uid again replaces the entry where it stands. Were it moved to the end, uid 12
    // would become the first match.
    db.UpdateItem(EZyItemType::eIT_Exp, Entry(11, 301, 0));
    EXPECT_EQ(db.GetItem(301)->UID, 11);
    EXPECT_EQ(db.GetItem(301)->Amount, 0);  // amount 0 stays held
    std::vector<int32_t> uids;
    for (auto& e : db.GetItems(EZyItemType::eIT_Exp)) uids.push_back(e->UID);
    EXPECT_EQ(uids, (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(db.GetItemsByID(EZyItemType::eIT_Exp, 301)->UID, 11);
    EXPECT_EQ(db.GetItemsByID(EZyItemType::eIT_Star, 301), nullptr);
    EXPECT_EQ(db.GetItemTypeByUID(12), EZyItemType::eIT_Exp);

    // A lower type is scanned first.
    db.UpdateItem(EZyItemType::eIT_Exp, Entry(20, 404, 1));  // a type-21 row filed under 1
    db.UpdateItem(EZyItemType::eIT_Normal, Entry(21, 404, 1));
    EXPECT_EQ(db.GetItem(404)->UID, 20);
    // GetItems lists only the entries whose row has the type asked for.
    EXPECT_EQ(db.GetItems(EZyItemType::eIT_Exp).size(), 3u);

    // Only this removal has an effect. The next three calls name an absent uid or a type outside
    // the range and do nothing, so uid 12 is still held and uid 30 never was.
    db.RemoveItem(EZyItemType::eIT_Exp, 11);
    db.RemoveItem(EZyItemType::eIT_Exp, 999);
    db.RemoveItem(static_cast<EZyItemType>(40), 12);
    db.UpdateItem(static_cast<EZyItemType>(33), Entry(30, 301, 1));
    EXPECT_EQ(db.GetItem(301)->UID, 12);
    EXPECT_EQ(db.GetItemTypeByUID(30), EZyItemType::eIT_None);
}

TEST_F(ItemDBTest, TheTypeOfAUidIsTheRowTypeOfItsEntryInTheLowestContainerHoldingIt) {
    ItemDB& db = Items();
    // One uid filed under two types, each entry under the other's type.
    db.UpdateItem(EZyItemType::eIT_Normal, Entry(40, 301, 1));
    db.UpdateItem(EZyItemType::eIT_Exp, Entry(40, 404, 1));
    // The lookup takes the lowest container that holds the uid and answers with the row type of
    // that entry, not with the container's own type.
    EXPECT_EQ(db.GetItemTypeByUID(40), EZyItemType::eIT_Normal);  // the row of the entry under type 1
    db.RemoveItem(EZyItemType::eIT_Exp, 40);
    // With the lower entry gone, the one filed under Normal is found, and its row for item 301 has
    // type Exp.
    EXPECT_EQ(db.GetItemTypeByUID(40), EZyItemType::eIT_Exp);
    db.RemoveItem(EZyItemType::eIT_Exp, 40);  // absent there: nothing
    EXPECT_EQ(db.GetItemTypeByUID(40), EZyItemType::eIT_Exp);
    db.RemoveItem(EZyItemType::eIT_Normal, 40);
    EXPECT_EQ(db.GetItemTypeByUID(40), EZyItemType::eIT_None);
    // The first entry found has no row: no type, though a later one has.
    db.UpdateItem(EZyItemType::eIT_Exp, std::make_shared<ZyItemData>(41, 99999));
    db.UpdateItem(EZyItemType::eIT_Normal, Entry(41, 301, 1));
    // The search ends at the first entry with the uid, row or not, and does not go on to the next
    // container.
    EXPECT_EQ(db.GetItemTypeByUID(41), EZyItemType::eIT_None);
    // Many entries, with removals among them: each uid still finds its own.
    for (int32_t uid = 1000; uid < 1400; ++uid)
        db.UpdateItem(uid % 2 ? EZyItemType::eIT_Exp : EZyItemType::eIT_Normal, Entry(uid, uid % 2 ? 404 : 301, 1));
    for (int32_t uid = 1000; uid < 1300; ++uid) db.RemoveItem(uid % 2 ? EZyItemType::eIT_Exp : EZyItemType::eIT_Normal, uid);
    // Entries were filed crosswise, odd uids as item 404 under Exp and even ones as item 301 under
    // Normal, so the expected types are swapped against the containers. Uid 1301 is odd and gives
    // Normal, uid 1300 gives Exp, and those below 1300 were removed.
    for (int32_t uid = 1000; uid < 1400; ++uid)
        EXPECT_EQ(db.GetItemTypeByUID(uid),
                  uid < 1300 ? EZyItemType::eIT_None : (uid % 2 ? EZyItemType::eIT_Normal : EZyItemType::eIT_Exp))
            << uid;
}

TEST_F(ItemDBTest, AddItemSumsIntoAHeldUidAndWraps) {
    ItemDB& db = Items();
    // Kept to show that the store holds this very object: the sum below appears in it without
    // asking the store.
    auto held = Entry(7, 101, 5);
    db.AddItem(held);
    db.AddItem(Entry(7, 101, 3));
    EXPECT_EQ(held->Amount, 8);
    EXPECT_EQ(db.GetItem(101).get(), held.get());
    db.AddItem(Entry(8, 101, 1));  // the same item under a new UID: a second entry
    EXPECT_EQ(db.GetItems(EZyItemType::eIT_Hp).size(), 2u);
    db.AddItem(Entry(7, 101, 2147483647));
    // 8 + 2147483647 is 2147483655, or 0x80000007, one step past the signed range and more. Kept
    // in 32 bits it reads as -2147483641; the amount is not capped.
    EXPECT_EQ(held->Amount, static_cast<int32_t>(0x80000007u));
}

TEST_F(ItemDBTest, MergedDropsPutTheHeadFirstThenExtraThenNormal) {
    ItemDB& db = Items();
    auto head = Entry(0, 302, 1);  // B
    db.AddItemToMultiDropItemListHead(head);
    auto a3 = Entry(0, 301, 3);
    ItemDB::DropDict first;
    first.Set(EDropItemType::eDIT_Normal, {a3});
    // The pending drops are moved in, and a3 stays behind as a second owner of its entry to check
    // later that the merge left it alone.
    db.AddItemToMultiDropItemList(std::move(first));
    ItemDB::DropDict second;
    second.Set(EDropItemType::eDIT_Normal, {Entry(0, 301, 3)});
    second.Set(EDropItemType::eDIT_None, {Entry(0, 303, 9)});  // another kind is skipped
    // Extra is set after Normal here, yet comes before it in the result, so the order is by kind
    // and not by insertion.
    second.Set(EDropItemType::eDIT_Extra, {Entry(0, 301, 1), Entry(0, 99999, 4)});  // no row: left out
    db.AddItemToMultiDropItemList(std::move(second));

    ItemDB::ItemList merged = db.GetComposeMultiDropItem();
    ASSERT_EQ(merged.size(), 3u);
    // Head entries are passed through as the same object, ahead of the summed ones.
    EXPECT_EQ(merged[0].get(), head.get());
    EXPECT_EQ(merged[1]->ItemID(), 301);
    // Item 301 appears once per kind: 1 from Extra, and 3 + 3 = 6 from the Normal lists of both
    // drops. Extra and Normal are not added together.
    EXPECT_EQ(merged[1]->Amount, 1);
    EXPECT_EQ(merged[2]->ItemID(), 301);
    EXPECT_EQ(merged[2]->Amount, 6);
    EXPECT_EQ(merged[1]->UID, 0);
    // The sum is kept in a new entry; adding into a3 would change an object that others may hold.
    EXPECT_NE(merged[2].get(), a3.get());
    EXPECT_EQ(a3->Amount, 3);  // the pending entries are not changed
    // Composing also empties the pending lists, so a result can be fetched only once.
    EXPECT_TRUE(db.GetComposeMultiDropItem().empty());

    // Two head entries of one item stay two.
    db.AddItemToMultiDropItemListHead(Entry(0, 302, 1));
    db.AddItemToMultiDropItemListHead(Entry(0, 302, 1));
    EXPECT_EQ(db.GetComposeMultiDropItem().size(), 2u);
}

TEST_F(ItemDBTest, TrainingSlotsMoveOnUntilTheLast) {
    ItemDB& db = Items();
    // Slot 0 is in use and the others wait, with 100, 101 and 102 seconds, so each slot can be
    // told apart.
    for (int32_t i = 0; i < 3; ++i)
        db.AddPartItem(std::make_unique<PartItemData>(601, i == 0 ? EPartType::ePT_Using : EPartType::ePT_Waiting,
                                                      100 + i, i));
    db.PartUsingLoc = 0;
    db.UseNextLocPartItem();
    EXPECT_EQ(db.PartUsingLoc, 1);
    EXPECT_EQ(db.PartItems()[1]->m_ItemState, EPartType::ePT_Using);
    EXPECT_EQ(db.PartItems()[1]->m_ShowCDTime, 101);  // the seconds are not touched
    // Moved by hand to the last slot, which has no successor: the position becomes -1 and the
    // waiting state of slot 2 is not touched. A further call at -1 changes nothing.
    db.PartUsingLoc = 2;
    db.UseNextLocPartItem();
    EXPECT_EQ(db.PartUsingLoc, -1);
    EXPECT_EQ(db.PartItems()[2]->m_ItemState, EPartType::ePT_Waiting);
    db.UseNextLocPartItem();
    EXPECT_EQ(db.PartUsingLoc, -1);
    db.PartUsingLoc = 1;
    db.ClearPartItem();
    EXPECT_TRUE(db.PartItems().empty());
    EXPECT_EQ(db.PartUsingLoc, -1);
}

TEST_F(ItemDBTest, ExclusiveGiftsOnlyGrowAndNeedTheRowsActor) {
    ItemDB& db = Items();
    db.UpdateExclusiveGiftData(10, {3, 5});
    db.UpdateExclusiveGiftData(10, {5, 7});
    // The second list is merged into the first: 5 is not repeated and 7 goes to the end.
    EXPECT_EQ(*db.GetExclusiveGiftData(10), (std::vector<int32_t>{3, 5, 7}));
    const ZyItemQueryRow* gift = QueryDB::Item()->GetDataByID(801);  // m_Value1 10
    // Two conditions must hold: the actor's list contains the item's id, and the row names that
    // actor. Here the row fits, but 801 is not yet listed.
    EXPECT_FALSE(db.IsExclusiveGiftData(10, gift));
    db.UpdateExclusiveGiftData(10, {801});
    EXPECT_TRUE(db.IsExclusiveGiftData(10, gift));
    db.UpdateExclusiveGiftData(11, {801});
    EXPECT_FALSE(db.IsExclusiveGiftData(11, gift));  // listed, but the row names actor 10
    EXPECT_FALSE(db.IsExclusiveGiftData(10, nullptr));
}

TEST_F(ItemDBTest, ALongRunOfExclusiveGiftsKeepsTheListsOfAScanPerGift) {
    // The first list of an actor as it stands (a repeat kept), each later id once; the model scans.
    ItemDB& db = Items();
    std::map<int32_t, std::vector<int32_t>> model;
    // A fixed start value gives the same sequence on each run, so a failure can be repeated.
    uint32_t seed = 9;
    // A number from 0 to n - 1. Unsigned arithmetic wraps by definition, and the low eight bits
    // are shifted out because in a generator of this kind they repeat after a few steps.
    auto pick = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % n);
    };
    for (int record = 0; record < 3000; ++record) {
        // Actors 1 to 3, so actor 4 never gets a list, which the last check uses.
        const int32_t actor = 1 + pick(3);
        std::vector<int32_t> ids = {pick(4000), pick(4000), pick(4000)};
        // Puts a repeat into the first records, so an actor whose first list is among them starts
        // with a doubled id. That list is kept as given; only later ids are checked against it.
        if (record < 3) ids.push_back(ids.front());
        auto held = model.find(actor);
        if (held == model.end()) {
            model[actor] = ids;
        } else {
            // The slow but plain rule: search the whole list for each id and append it when
            // absent. The store must end with the same ids in the same order, however it finds
            // them.
            for (int32_t id : ids)
                if (std::find(held->second.begin(), held->second.end(), id) == held->second.end()) held->second.push_back(id);
        }
        db.UpdateExclusiveGiftData(actor, ids);
    }
    for (const auto& [actor, ids] : model) {
        ASSERT_NE(db.GetExclusiveGiftData(actor), nullptr);
        EXPECT_EQ(*db.GetExclusiveGiftData(actor), ids) << actor;
    }
    EXPECT_EQ(db.GetExclusiveGiftData(4), nullptr);
}

TEST_F(ItemDBTest, ItemExtractSumsPlainItemsOnly) {
    ItemDB& db = Items();
    ItemDB::ItemAmountDict dict;
    // Item 301 is given twice, 2 and then 5, and ends as one sum of 7. The unknown item and the
    // lucky bag add no key, so two remain.
    db.ItemExtract(301, 2, dict);
    db.ItemExtract(101, 1, dict);
    db.ItemExtract(301, 5, dict);
    db.ItemExtract(99999, 5, dict);  // unknown
    db.ItemExtract(903, 1, dict);    // a lucky bag
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(*dict.Find(301), 7);
    EXPECT_EQ(*dict.Find(101), 1);
    // The keys keep the order of their first appearance, and adding to 301 again did not move it.
    EXPECT_EQ(dict.At(0).first, 301);
}

}  // namespace
