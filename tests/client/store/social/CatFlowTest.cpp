// Flow 38 through its handler: what each operation writes, the refresh codes it
// broadcasts and the two countdowns it keeps, against a fixed server clock.
#include "client/net/SendData.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/UpdateCatData.h"
#include "tests/client/store/StoreFlowTest.h"

namespace {

using ZyNetwork::UpdateCatData;
using ZyType::ECountDownType;

// Each test writes a server message as Lua table text, passes it through the handler with an
// operation number, then checks the pet store, the refresh codes and the countdowns. Reading the
// codes also empties them, so a check sees what was broadcast since the previous read, in order.
// Messages within a test build on the state left by earlier ones.
class CatFlowTest : public storetest::StoreFlowTest {
protected:
    void SetUp() override {
        StoreFlowTest::SetUp();
        DB::System()->SetSyncServerTime(kNow);
    }
    // The table text must be a complete Lua constructor with its outer braces. Operations that
    // take a list need a second pair around the entries, as in {{ID = 1, Name = 'Mimi'}}.
    void Cat38(int32_t op, const std::string& table) {
        Flow(&UpdateCatData::OnUpdateCatData, 38, op, "CatInfo = " + table);
    }
    ZyDB::CatDB& Cat() { return *DB::Cat(); }
    // The ends text is spliced into the EventEndTimes braces, so it must be zero or more
    // comma-separated {Time = n} entries. The Equip2 pair is left out on purpose, to show what the
    // middle slot becomes.
    static std::string Pet(int32_t id, const std::string& name, const std::string& ends) {
        return "{ID = " + std::to_string(id) + ", Name = '" + name +
               "', ChangeNameTimes = 1, Skin = 501, Food = 70, LastFeedTime = 5, IsShow = true,"
               " Equip1ID = 301, Equip1Amount = 2, Equip3ID = 303, Equip3Amount = 1, IsOut = true,"
               " EventIDs = {{ID = 2}, {ID = 3}}, EventEndTimes = {" + ends + "}, IsAutoOut = true, AutoTimes = 4,"
               " IsAutoFeedAndEquip = true, AutoFeedItems = {{Item = 11}}, AutoEquipItems = {{Item = 0}, {Item = 21}}}";
    }
    // A missing timer reads as -1, which keeps it apart from the 0 that a live treasure marker
    // holds.
    static double Timer(ECountDownType kind) {
        const CountdownManager::CountdownTime* t = CountdownManager::GetTimer(kind);
        return t ? t->RemainTime() : -1;
    }

    static constexpr int32_t kNow = 1720000000;
};

TEST_F(CatFlowTest, ThePetAndTheOutingCountdown) {
    Cat38(2, "{" + Pet(1, "Mimi", "{Time = " + std::to_string(kNow + 600) + "}, {Time = " + std::to_string(kNow + 900) + "}") + "}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{83});
    const ZyDB::PetData* pet = Cat().MainPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->m_Name, "Mimi");
    EXPECT_EQ(pet->m_ChangeNameTimes, 1);
    EXPECT_EQ(pet->m_Skin, 501);
    EXPECT_EQ(pet->m_Food, 70);
    EXPECT_EQ(pet->m_LastFeedTime, 5);
    EXPECT_TRUE(pet->m_IsShow);
    EXPECT_EQ(pet->m_Equips.at(0).m_ID, 301);
    EXPECT_EQ(pet->m_Equips.at(0).m_nAmount, 2);
    EXPECT_EQ(pet->m_Equips.at(1).m_ID, 0);  // absent pair: an empty slot
    EXPECT_EQ(pet->m_Equips.at(2).m_ID, 303);
    EXPECT_TRUE(pet->m_IsOut);
    EXPECT_EQ(pet->m_EventIDs, (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(pet->m_IsAutoOut);
    EXPECT_EQ(pet->m_AutoTimes, 4);
    EXPECT_TRUE(pet->m_IsAutoFeedAndEquip);
    EXPECT_EQ(pet->m_AutoFeedItems, std::vector<int32_t>{11});
    // A zero item keeps its place in the list instead of being skipped.
    EXPECT_EQ(pet->m_AutoEquipItems, (std::vector<int32_t>{0, 21}));
    // The outing lasts until its latest event: of the ends 600 and 900 seconds ahead, 900 counts,
    // plus 1. The timer holds that absolute server time, not the seconds left.
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTravel), kNow + 901);

    // Pet 2 changes nothing but still refreshes; with no end ahead the countdown stays.
    Cat38(2, "{" + Pet(2, "Two", "") + "}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{83});
    EXPECT_EQ(Cat().GetPetName(1), "Mimi");
    EXPECT_EQ(Cat().PetData().size(), 1u);
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTravel), kNow + 901);

    // Its end reached, the countdown asks for the pet again.
    Lua("Asked = 0; function UIRefreshPet() Asked = Asked + 1 end");
    // The clock has to reach the stored time, 900 + 1 past the start, before the tick below can
    // expire the timer.
    DB::System()->SetSyncServerTime(kNow + 901);
    CountdownManager::CountDown(1);
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTravel), -1);
    Lua("AskedText = tostring(Asked)");
    lua_getglobal(m_L, "AskedText");
    EXPECT_STREQ(lua_tostring(m_L, -1), "1");
    // The string read above belongs to the Lua stack, so the stack is cleared only after the
    // comparison.
    lua_settop(m_L, 0);

    // A pet without events arms nothing.
    Cat38(2, "{{ID = 1, Name = 'Mimi'}}");
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTravel), -1);
    // A new message replaces the event list as a whole: the earlier 2 and 3 are gone, not merged.
    EXPECT_TRUE(Cat().MainPet()->m_EventIDs.empty());
}

TEST_F(CatFlowTest, EachOperationWritesItsPartAndRefreshesItsCodes) {
    // Both records and the removal share this one time. A removal matches on pet, event and time
    // together, so a different time in operation 4 would leave event 3 in place.
    const int32_t day = kNow - 3600;
    const std::string t = std::to_string(day);
    struct Case {
        int32_t op;
        std::string table;
        std::vector<int32_t> codes;
    };
    // The order of the rows matters: 4 removes from what 3 stored, 6 from 5, 8 from 7, and 11
    // takes an event queued by 10.
    const Case cases[] = {
        {1, "{FirstTime = true, FirstTimeChange = false, IsUnlock = true, ResetTime = 77}", {}},
        {3, "{{PetID = 1, EventID = 2, RecordTime = " + t + ", BuffPercentage = 150}, {PetID = 1, EventID = 3, RecordTime = " + t + "}}", {83}},
        {4, "{{PetID = 1, EventID = 3, RecordTime = " + t + "}}", {83}},
        {5, "{{PetID = 1, EventIDs = {{ID = 2}, {ID = 3}}}, {PetID = 4, EventIDs = {}}}", {83, 11}},
        {6, "{PetID = 1}", {83}},
        {7, "{{PetID = 1, EventIDs = {{ID = 2, Location = 0}, {ID = 3, Location = 4}}}}", {83, 11}},
        {8, "{PetID = 1, Location = 0}", {83}},
        {10, "{{EventID = 21}, {EventID = 22}}", {89}},
        {11, "{EventID = 21}", {90}},
        {12, "{{ExteriorID = 502}, {ExteriorID = 999}}", {91}},
    };
    for (const Case& c : cases) {
        Cat38(c.op, c.table);
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op;
    }
    EXPECT_TRUE(Cat().PlayerPetData().m_FirstTime);
    EXPECT_FALSE(Cat().PlayerPetData().m_FirstTimeChange);
    EXPECT_TRUE(Cat().PlayerPetData().m_IsUnlock);
    EXPECT_EQ(Cat().PlayerPetData().m_ResetTime, 77);
    const auto* days = Cat().GetPetEventRecords(1);
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->size(), 1u);
    ASSERT_EQ((*days)[0].size(), 1u);  // op 4 removed event 3
    EXPECT_EQ((*days)[0][0].m_EventID, 2);
    EXPECT_EQ((*days)[0][0].m_BuffPercentage, 150);
    // Op 6 dropped pet 1's outing rewards; pet 4's empty list is a list.
    EXPECT_FALSE(Cat().PetOutdoorReward().contains(1));
    ASSERT_TRUE(Cat().PetOutdoorReward().contains(4));
    EXPECT_TRUE(Cat().PetOutdoorReward().at(4).empty());
    // Op 8 took location 0 away.
    auto left = Cat().GetPetInnerReward(1, 4);
    // No value would mean the pet has no reward entry; an entry with nothing at the location gives
    // an empty list instead. This check is also what lets the location 0 lookup below be
    // dereferenced directly.
    ASSERT_TRUE(left.has_value());
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ((*left)[0].First(), 3);
    EXPECT_TRUE(Cat().GetPetInnerReward(1, 0)->empty());
    EXPECT_EQ(Cat().CurrentWatchCatDialog(), 21);
    EXPECT_EQ(Cat().CatDialogEvent(), std::vector<int32_t>{22});
    EXPECT_TRUE(Cat().CheckPetExterior(502));
    EXPECT_FALSE(Cat().CheckPetExterior(999));

    // Watching with nothing waiting changes nothing and still refreshes.
    Cat38(11, "{EventID = 22}");
    // The call before took 22, the last event waiting, so 30 finds an empty queue and 22 stays the
    // current one.
    Cat38(11, "{EventID = 30}");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{90, 90}));
    EXPECT_TRUE(Cat().CatDialogEvent().empty());
    EXPECT_EQ(Cat().CurrentWatchCatDialog(), 22);
}

TEST_F(CatFlowTest, BoxesRefreshOnceAndMarkTheTreasureCountdown) {
    // Starting from 9 shows that the boxes message overwrites a running timer with 0.
    CountdownManager::Sync(ECountDownType::eCDT_CatTreasure, 9, nullptr);
    // Box 1 has an event and an end one second past, so it counts as a reward. Both unlock flags
    // are the reverse of the store's defaults, so each check below proves a write.
    Cat38(9, "{{Location = 1, IsUnlock = true, EventID = 4, EventEndTime = " + std::to_string(kNow - 1) +
                 "}, {Location = 2, IsUnlock = false, EventID = 0, EventEndTime = 0}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{86});
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTreasure), 0);
    EXPECT_TRUE(Cat().GetPetTreasureData(1)->m_IsUnlock);
    EXPECT_FALSE(Cat().GetPetTreasureData(2)->m_IsUnlock);
    EXPECT_TRUE(Cat().HasRewardTreasure());

    // The marker pulses 87 each second while it lasts.
    CountdownManager::CountDown(1);
    EXPECT_EQ(m_Screens.Count(87), 1);
    // Unlike the outing countdown, this one survives its tick and stays at 0.
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTreasure), 0);
}

TEST_F(CatFlowTest, OtherOperationsAreLoggedAndAMissingRootWritesNothing) {
    // These values lie just outside the handled range 1 to 12, plus a negative one. The payload is
    // a valid pet, so the empty store at the end shows that the operation number alone stopped it.
    for (int32_t op : {0, 13, -1}) {
        Cat38(op, "{{ID = 1, Name = 'Mimi'}}");
        EXPECT_TRUE(Codes().empty());
    }
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: eUCOP_None"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 13"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: -1"));
    EXPECT_EQ(Cat().MainPet(), nullptr);

    DestroyRoot();
    Cat38(2, "{" + Pet(1, "Mimi", "{Time = " + std::to_string(kNow + 600) + "}") + "}");
    Cat38(9, "{{Location = 1, EventID = 4}}");
    EXPECT_FALSE(DB::IsValid());
    // The refresh codes go out even though there is no store to write to.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{83, 86}));
    // The message has an end 600 seconds ahead, but with no pet stored the outing countdown is not
    // armed. The treasure marker below is set regardless.
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTravel), -1);
    EXPECT_EQ(Timer(ECountDownType::eCDT_CatTreasure), 0);
}

}  // namespace
