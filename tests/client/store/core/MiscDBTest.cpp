#include "client/store/core/CharacterManager.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/core/ValueChangeData.h"
#include "tests/client/store/core/StoreTestSupport.h"

// A queued card, as the card store would hand one over.
class CardUpdateData {
public:
    explicit CardUpdateData(int32_t id) : m_ID(id) {}
    int32_t m_ID;
};

namespace {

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
    misc.ClearDialogEventName();
    EXPECT_TRUE(misc.DialogEventName().empty());
    EXPECT_EQ(misc.DialogPlayType(), ZyDB::EDialogPlayType::eDPT_NormalOutDoor);
}

TEST_F(MiscDBTest, ObtainedCardsComeOutInQueueOrder) {
    MiscDB& misc = *DB::Misc();
    std::shared_ptr<CardUpdateData> out = std::make_shared<CardUpdateData>(0);
    EXPECT_FALSE(misc.TryGetGetCard(out));
    EXPECT_EQ(out, nullptr);
    for (int32_t id : {11, 12, 13}) misc.AddGetCard(std::make_shared<CardUpdateData>(id));
    std::vector<int32_t> shown;
    while (misc.TryGetGetCard(out)) shown.push_back(out->m_ID);
    EXPECT_EQ(shown, (std::vector<int32_t>{11, 12, 13}));
    misc.AddGetCard(std::make_shared<CardUpdateData>(14));
    DB::instance()->ReSet();
    EXPECT_EQ(DB::Misc()->GetCardCount(), 0u);  // a return to login drops the queue
}

TEST_F(MiscDBTest, ValueChangesAndThePlayerRecordAccessor) {
    const ValueChangeData change(0, 1, 2, 30, 1);
    EXPECT_EQ(change.m_valueType, 0);
    EXPECT_EQ(change.m_value3, 30);
    EXPECT_EQ(CharacterManager::GetCharData(), nullptr);  // until the player store registers it
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "CharDB.CharData"));
}

}  // namespace
