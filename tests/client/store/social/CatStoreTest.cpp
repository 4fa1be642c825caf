// The pet store: the one pet object, the event records by local date, the
// treasure boxes and outing ends against the server clock, the rewards and
// dialogue events waiting, the exteriors and the pet's name in texts.
#include "client/common/Util.h"
#include "client/store/social/CatDB.h"
#include "tests/client/store/StoreFlowTest.h"

namespace {

using storetest::LocalUnix;
using ZyDB::CatDB;
using ZyDB::PetData;
using ZyDB::PetEventRecord;

class CatStoreTest : public storetest::StoreFlowTest {
protected:
    void SetUp() override {
        StoreFlowTest::SetUp();
        DB::System()->SetSyncServerTime(kNow);
    }
    CatDB& Cat() { return *DB::Cat(); }
    static std::unique_ptr<PetData> Pet(int32_t id, const std::string& name, std::vector<int32_t> ends = {}) {
        auto pet = std::make_unique<PetData>();
        pet->m_ID = id;
        pet->m_Name = name;
        pet->m_Food = 40;
        pet->m_Equips.emplace(0, ZyDB::PetEquipData(301, 2));
        pet->m_EventEndTimes = std::move(ends);
        return pet;
    }
    static int32_t At(int month, int day, int hour) { return static_cast<int32_t>(LocalUnix(2024, month, day, hour, 0, 0)); }
    // The pet's record times, day list by day list.
    std::vector<std::vector<int32_t>> Days(int32_t petID = 1) {
        std::vector<std::vector<int32_t>> out;
        if (const CatDB::DayRecords* days = Cat().GetPetEventRecords(petID))
            for (const auto& day : *days) {
                out.emplace_back();
                for (const PetEventRecord& r : day) out.back().push_back(r.m_RecordTime);
            }
        return out;
    }
    void Record(int32_t time, int32_t eventID = 1) { Cat().UpdateEventRecord(PetEventRecord(1, eventID, time, 100)); }

    static constexpr int32_t kNow = 1720000000;
};

TEST_F(CatStoreTest, OnlyPetOneIsKeptAndItKeepsItsFirstObject) {
    EXPECT_EQ(Cat().MainPet(), nullptr);
    EXPECT_EQ(Cat().GetPetName(1), "");

    Cat().UpdatePet(2, Pet(2, "Two"));
    EXPECT_TRUE(Cat().PetData().empty());

    Cat().UpdatePet(1, Pet(1, "Mimi", {kNow + 10}));
    PetData* first = Cat().MainPet();
    ASSERT_NE(first, nullptr);
    const ZyDB::PetEquipData* slot = &first->m_Equips.at(0);

    auto second = Pet(1, "Momo", {kNow + 20, kNow + 30});
    second->m_Food = 90;
    second->m_Equips.at(0) = ZyDB::PetEquipData(302, 5);
    second->m_AutoFeedItems = {7, 8};
    Cat().UpdatePet(1, std::move(second));
    EXPECT_EQ(Cat().MainPet(), first);
    EXPECT_EQ(&first->m_Equips.at(0), slot);  // the slot objects stay too
    EXPECT_EQ(Cat().GetPetName(1), "Momo");
    EXPECT_EQ(first->m_Food, 90);
    EXPECT_EQ(slot->m_ID, 302);
    EXPECT_EQ(slot->m_nAmount, 5);
    EXPECT_EQ(first->m_EventEndTimes, (std::vector<int32_t>{kNow + 20, kNow + 30}));
    EXPECT_EQ(first->m_AutoFeedItems, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(Cat().PetData().size(), 1u);
}

TEST_F(CatStoreTest, RecordsAreGroupedByLocalDateLatestTimeFirst) {
    Record(At(7, 3, 9));
    Record(At(7, 3, 18));
    EXPECT_EQ(Days(), (std::vector<std::vector<int32_t>>{{At(7, 3, 18), At(7, 3, 9)}}));

    Record(At(7, 4, 8));   // the next day opens a list after
    Record(At(7, 1, 12));  // an earlier day is inserted before
    Record(At(8, 3, 10));  // the 3rd of another month is another day
    Record(At(7, 3, 12));
    EXPECT_EQ(Days(), (std::vector<std::vector<int32_t>>{{At(7, 1, 12)},
                                                        {At(7, 3, 18), At(7, 3, 12), At(7, 3, 9)},
                                                        {At(7, 4, 8)},
                                                        {At(8, 3, 10)}}));
    // 07:00 local is the 4th, though in UTC it is still the 3rd.
    Record(At(7, 4, 7));
    EXPECT_EQ(Days()[2], (std::vector<int32_t>{At(7, 4, 8), At(7, 4, 7)}));
    EXPECT_EQ(Cat().GetPetEventRecords(2), nullptr);

    const PetEventRecord& r = (*Cat().GetPetEventRecords(1))[0][0];
    EXPECT_EQ(r.DateTime().day, 1);
    EXPECT_EQ(r.DateTime().hour, 12);
    EXPECT_EQ(r.m_BuffPercentage, 100);
}

TEST_F(CatStoreTest, ARecordOfAnyDayCanBeRemoved) {
    Record(At(7, 1, 12), 1);
    Record(At(7, 3, 9), 2);
    Record(At(7, 3, 18), 3);
    Cat().RemovePetEventRecord(1, 2, At(7, 3, 9));  // a later day than the oldest
    EXPECT_EQ(Days(), (std::vector<std::vector<int32_t>>{{At(7, 1, 12)}, {At(7, 3, 18)}}));
    // Every field must match; a pet without records is left alone.
    Cat().RemovePetEventRecord(1, 9, At(7, 3, 18));
    Cat().RemovePetEventRecord(1, 3, At(7, 3, 17));
    Cat().RemovePetEventRecord(5, 3, At(7, 3, 18));
    EXPECT_EQ(Days(), (std::vector<std::vector<int32_t>>{{At(7, 1, 12)}, {At(7, 3, 18)}}));
    Cat().RemovePetEventRecord(1, 3, At(7, 3, 18));
    Cat().RemovePetEventRecord(1, 1, At(7, 1, 12));
    EXPECT_EQ(Days(), (std::vector<std::vector<int32_t>>{{}, {}}));
    // Emptied days are passed over when the next record finds its day.
    Record(At(7, 2, 10), 4);
    EXPECT_EQ(Days(), (std::vector<std::vector<int32_t>>{{}, {}, {At(7, 2, 10)}}));
}

TEST_F(CatStoreTest, TreasureBoxesAndOutingEndsFollowTheServerClock) {
    EXPECT_FALSE(Cat().GetPetTreasureData(1)->m_IsUnlock);
    EXPECT_TRUE(Cat().GetPetTreasureData(0)->m_IsUnlock);
    EXPECT_TRUE(Cat().GetPetTreasureData(2)->m_IsUnlock);
    EXPECT_EQ(Cat().GetPetTreasureData(1)->m_EventID, 0);
    EXPECT_EQ(Cat().GetPetTreasureData(3), nullptr);
    EXPECT_EQ(Cat().GetPetTreasureData(-1), nullptr);
    EXPECT_EQ(Cat().PetTreasureData().size(), 3u);

    Cat().UpdatePetTreasure(2, true, 0, kNow - 100);  // an empty box never counts
    EXPECT_FALSE(Cat().HasRewardTreasure());
    Cat().UpdatePetTreasure(1, true, 4, kNow);
    EXPECT_FALSE(Cat().HasRewardTreasure());  // at the end time: not yet
    DB::System()->SetSyncServerTime(kNow + 1);
    EXPECT_TRUE(Cat().HasRewardTreasure());
    EXPECT_EQ(Cat().GetPetTreasureData(1)->m_Location, 1);

    EXPECT_EQ(Cat().EventEndTime(), 1);  // no pet
    // An outing ends with its last event, not its first.
    const int32_t t = kNow + 1;
    Cat().UpdatePet(1, Pet(1, "Mimi", {t + 500, t + 2000}));
    EXPECT_EQ(Cat().EventEndTime(), t + 2000 + 1);
    // Two outings ending 1000 and 2000 s ahead: the first, plus 1. The flow keeps
    // pet 1 only, so the second outing is placed directly.
    Cat().m_PetData[2] = Pet(2, "Two", {t + 1000});
    EXPECT_EQ(Cat().EventEndTime(), t + 1000 + 1);
    DB::System()->SetSyncServerTime(t + 1000);  // reached: no longer ahead
    EXPECT_EQ(Cat().EventEndTime(), t + 2000 + 1);
    DB::System()->SetSyncServerTime(t + 2000);
    EXPECT_EQ(Cat().EventEndTime(), 1);
}

TEST_F(CatStoreTest, RewardsAndDialogueEventsWaiting) {
    EXPECT_FALSE(Cat().GetPetInnerReward(1, 0).has_value());
    Cat().UpdatePetInnerReward(1, {{5, 0}, {6, 1}, {7, 0}});
    auto at0 = Cat().GetPetInnerReward(1, 0);
    ASSERT_TRUE(at0.has_value());
    ASSERT_EQ(at0->size(), 2u);
    EXPECT_EQ((*at0)[1].First(), 7);
    EXPECT_TRUE(Cat().GetPetInnerReward(1, 2)->empty());
    Cat().RemovePetInnerReward(1, 0);
    Cat().RemovePetInnerReward(9, 0);
    EXPECT_EQ(Cat().PetInnerReward().at(1).size(), 1u);

    Cat().UpdatePetOutdoorReward(1, {3, 4});
    Cat().UpdatePetOutdoorReward(1, {});
    EXPECT_TRUE(Cat().PetOutdoorReward().at(1).empty());
    Cat().RemovePetOutdoorReward(1);
    Cat().RemovePetOutdoorReward(1);
    EXPECT_TRUE(Cat().PetOutdoorReward().empty());

    Cat().SetCurrentWatchDialogEvent(8);  // none waiting: nothing
    EXPECT_EQ(Cat().CurrentWatchCatDialog(), 0);
    Cat().AddDialogEvent(11);
    Cat().AddDialogEvent(12);
    Cat().AddDialogEvent(13);
    Cat().SetCurrentWatchDialogEvent(12);  // the one named leaves, not the last
    EXPECT_EQ(Cat().CurrentWatchCatDialog(), 12);
    EXPECT_EQ(Cat().CatDialogEvent(), (std::vector<int32_t>{11, 13}));

    Cat().UpdatePetOutdoorData(1, 1.5f, 2.5f);
    Cat().UpdatePetOutdoorData(1, -3.f, 4.f);
    ASSERT_NE(Cat().GetPetOutdoorData(1), nullptr);
    EXPECT_FLOAT_EQ(Cat().GetPetOutdoorData(1)->m_BackgroundX, -3.f);
    EXPECT_EQ(Cat().GetPetOutdoorData(2), nullptr);
}

TEST_F(CatStoreTest, OnlyExteriorsOfTheTableAreOwned) {
    Cat().UpdatePetExterior(501);
    Cat().UpdatePetExterior(999);
    EXPECT_TRUE(Cat().CheckPetExterior(501));
    EXPECT_FALSE(Cat().CheckPetExterior(999));
    EXPECT_EQ(Cat().PetExteriors().size(), 1u);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "999"));  // the table's lookup says so
}

TEST_F(CatStoreTest, ThePetsNameReachesTextsAsTypedAndTheStoreGoesWithAReset) {
    EXPECT_EQ(Util::ChangeContext("%c%來了"), "cat來了");
    Cat().UpdatePet(1, Pet(1, "%c%{0}%n%"));
    // Replaced once, never expanded again: the name's own markers stay as typed.
    EXPECT_EQ(Util::ChangeContext("「%c%」睡著了"), "「%c%{0}%n%」睡著了");
    EXPECT_EQ(engine::Format("{0}餓了", Cat().GetPetName(1)), "%c%{0}%n%餓了");

    DB::instance()->ReSet();
    EXPECT_EQ(DB::Cat()->MainPet(), nullptr);
    EXPECT_EQ(Util::ChangeContext("%c%"), "cat");
}

}  // namespace
