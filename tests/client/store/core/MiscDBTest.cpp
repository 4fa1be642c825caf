/*
 * Checks the small transient state that MiscDB keeps between screens: a pending dialog event and a
 * queue of obtained cards. The event's name is consumed by clearing it, and cards are taken one by
 * one until the queue reports that it is empty. Resetting the stores drops the queue. Two small
 * checks on a value-change record and the player record accessor close it.
 */
#include "client/store/core/CharacterManager.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/core/ValueChangeData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

// A queued card, as the card store hands one over.
std::shared_ptr<CardUpdateData> Card(int32_t id) {
    auto card = std::make_shared<CardUpdateData>();
    card->ID = id;
    return card;
}

using storetest::StoreTest;

class MiscDBTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        LoadTables();
        CreateRoot();
    }
};

TEST_F(MiscDBTest, ADialogEventIsHandedOverOnceAndItsPlayTypeStays) {
    MiscDB& misc = *DB::Misc();
    EXPECT_TRUE(misc.DialogEventName().empty());
    misc.SetDialogEvent(ZyDB::EDialogPlayType::eDPT_NormalOutDoor, "outdoor_01");
    EXPECT_EQ(misc.DialogEventName(), "outdoor_01");
    // Clearing takes the name alone, so the play type can still be read after the event was handed
    // over.
    misc.ClearDialogEventName();
    EXPECT_TRUE(misc.DialogEventName().empty());
    EXPECT_EQ(misc.DialogPlayType(), ZyDB::EDialogPlayType::eDPT_NormalOutDoor);
}

TEST_F(MiscDBTest, ObtainedCardsComeOutInQueueOrder) {
    MiscDB& misc = *DB::Misc();
    // Starts as a real card to show that a failed take sets the pointer to null instead of leaving
    // the old card in it.
    std::shared_ptr<CardUpdateData> out = Card(0);
    EXPECT_FALSE(misc.TryGetGetCard(out));
    EXPECT_EQ(out, nullptr);
    for (int32_t id : {11, 12, 13}) misc.AddGetCard(Card(id));
    std::vector<int32_t> shown;
    while (misc.TryGetGetCard(out)) shown.push_back(out->ID);
    EXPECT_EQ(shown, (std::vector<int32_t>{11, 12, 13}));
    misc.AddGetCard(Card(14));
    DB::instance()->ReSet();
    // The store is fetched again after ReSet, so the check does not rely on the earlier reference.
    EXPECT_EQ(DB::Misc()->GetCardCount(), 0u);  // a return to login drops the queue
}

TEST_F(MiscDBTest, ValueChangesAndThePlayerRecordAccessor) {
    // The first argument lands in m_valueType and the fourth in m_value3; 0 and 30 occur once
    // each, so a mix-up would show.
    const ValueChangeData change(0, 1, 2, 30, 1);
    EXPECT_EQ(change.m_valueType, 0);
    EXPECT_EQ(change.m_value3, 30);
    EXPECT_EQ(CharacterManager::GetCharData(), DB::Char()->GetCharData());
}

}  // namespace
