// Calendar and achievement tables: missions and chests by type, the monthly
// sign-in with its fallback to the permanent calendar, achievement chains.
#include <gtest/gtest.h>

#include "client/tables/AchievementQueryTable.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/MissionRewardQueryTable.h"
#include "client/tables/SigninQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::IdOf;
using tabletest::Ids;

// Checks missions, chests, sign-in calendars and achievement chains on the filled sample tables,
// then sign-in and achievements on small sheets with missing or repeated keys. The sample tests
// also guard the data itself, for instance that the count in a mission's name equals its goal.
// Sign-in months without entries of their own take those of the permanent calendar. A repeated id
// leaves the sign-in and achievement indexes empty, whereas a repeated chain step costs only the
// later row its place in the chain.
class CalendarTablesTest : public tabletest::FilledTablesTest {};
class CalendarSheetsTest : public zytest::EngineTest {};

// Returns the keys in the map's order and checks on the way that each row is stored under its own
// id. The function returns a value, so ASSERT cannot be used; a null map is reported by EXPECT and
// then gives an empty vector.
template <class Map>
std::vector<int32_t> Keys(const Map* map) {
    std::vector<int32_t> keys;
    EXPECT_NE(map, nullptr);
    if (map)
        for (const auto& [id, row] : *map) {
            EXPECT_EQ(row->ID(), id);
            keys.push_back(id);
        }
    return keys;
}

TEST_F(CalendarTablesTest, MissionsAndChestsByType) {
    EXPECT_EQ(Ids(QueryDB::Mission()->GetTypeListByType(EMissionType::EMT_Daily)), (std::vector<int32_t>{1, 2, 5, 6, 7}));
    EXPECT_EQ(Ids(QueryDB::Mission()->GetTypeListByType(EMissionType::EMT_Weekly)), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(QueryDB::Mission()->GetTypeListByType(EMissionType::EMT_None), nullptr);
    EXPECT_EQ(QueryDB::Mission()->GetDataByID(3)->m_UnlockStages, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(Ids(QueryDB::MissionReward()->GetTypeListByType(EMissionType::EMT_Daily)), (std::vector<int32_t>{1, 2, 4, 5, 6}));
    EXPECT_EQ(Ids(QueryDB::MissionReward()->GetTypeListByType(EMissionType::EMT_Weekly)), (std::vector<int32_t>{3, 7, 8, 9, 10}));
    EXPECT_EQ(QueryDB::MissionReward()->GetTypeListByType(EMissionType::EMT_None), nullptr);
}

// A mission that names its count ("贈送3次好友體力") is done at that count: its bar reads 1/3, not 1/1.
TEST_F(CalendarTablesTest, AMissionsNamedCountIsItsGoal) {
    // Counts the names that were really compared, because a loop that skips every name would pass
    // without checking anything.
    int named = 0;
    for (EMissionType type : {EMissionType::EMT_Daily, EMissionType::EMT_Weekly}) {
        const auto* rows = QueryDB::Mission()->GetTypeListByType(type);
        ASSERT_NE(rows, nullptr);
        for (const MissionQueryRow* row : *rows) {
            const std::string& name = row->m_missionName;
            // This is a byte position. In UTF-8 no byte of a Chinese character lies in the range
            // of the digits, so stepping back byte by byte cannot take part of a character for a
            // digit.
            const size_t times = name.find("次");
            if (times == std::string::npos) continue;
            size_t start = times;
            while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
            // The word is there without digits before it, so the name gives no count. Without this
            // skip, stoi would get an empty string and throw.
            if (start == times) continue;
            ++named;
            // For "贈送3次好友體力" the first two characters take 6 bytes, so the digit is at 6 and 次 at
            // 7. The scan moves start from 7 to 6, and substr(6, 1) gives "3".
            EXPECT_EQ(std::stoi(name.substr(start, times - start)), row->m_time) << row->m_ID << " " << name;
        }
    }
    // Fails if too few names still carry a count in this form, for example after a change of
    // wording.
    EXPECT_GE(named, 5);
}

TEST_F(CalendarTablesTest, SigninMonthsFallBackToThePermanentCalendarSeparately) {
    const SigninQueryTable* t = QueryDB::Signin();
    struct Case {
        ESigninMonth month;
        std::vector<int32_t> daily;
        int32_t accumulated;
    };
    std::vector<int32_t> kDecember{5};
    // Id 5 and the 30 ids from 10 to 39 make 31 entries, as many as December has days.
    for (int32_t id = 10; id <= 39; ++id) kDecember.push_back(id);
    const Case cases[] = {
        {ESigninMonth::eSM_Permanent, {1, 2, 3}, 4},
        {ESigninMonth::eSM_DEC, kDecember, 40},  // its own days and accumulated reward
        {ESigninMonth::eSM_FEB, {7}, 8},        // two accumulated rows: the earlier
        {ESigninMonth::eSM_Jan, {1, 2, 3}, 4},  // its only row is of type 0, in no list
        {ESigninMonth::eSM_MAR, {1, 2, 3}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.month));
        // A month without daily rows must give the permanent list 1, 2, 3, as January and March
        // do.
        EXPECT_EQ(Ids(t->GetSigninList(c.month)), c.daily);
        EXPECT_EQ(IdOf(t->GetSigninReward(c.month)), c.accumulated);
    }
    // Shows that January really has a row, so its fallback above comes from the row's type and not
    // from an empty month.
    EXPECT_EQ(t->GetDataByID(6)->m_SigninMonth, ESigninMonth::eSM_Jan);
}

TEST_F(CalendarSheetsTest, SigninWithoutAPermanentCalendarOrWithARepeatedId) {
    // id, type, month, day, reward type, item, amount, vip
    tabletest::Sheet<SigninQueryTable> own("1\t1\t5\t1\t1\t3\t1\t0\n2\t2\t5\t7\t1\t3\t9\t0\n");
    EXPECT_TRUE(own.built);
    EXPECT_EQ(Ids(own.table.GetSigninList(ESigninMonth::eSM_MAY)), std::vector<int32_t>{1});
    // June has no rows and there is no permanent calendar to fall back on, so both lookups give
    // null.
    EXPECT_EQ(own.table.GetSigninList(ESigninMonth::eSM_JUN), nullptr);
    EXPECT_EQ(own.table.GetSigninReward(ESigninMonth::eSM_JUN), nullptr);

    // The rows are one of each type in the permanent month, so without the shared id both lookups
    // below would find something.
    tabletest::Sheet<SigninQueryTable> repeated("1\t1\t0\t1\t1\t3\t1\t0\n1\t2\t0\t7\t1\t3\t9\t0\n");
    EXPECT_FALSE(repeated.built);
    EXPECT_EQ(repeated.table.GetSigninList(ESigninMonth::eSM_Permanent), nullptr);
    EXPECT_EQ(repeated.table.GetSigninReward(ESigninMonth::eSM_Permanent), nullptr);
}

TEST_F(CalendarTablesTest, AchievementsByTypePageAndChain) {
    const AchievementQueryTable* t = QueryDB::Achievement();
    EXPECT_EQ(Keys(t->GetAchievementByType(EAchievementType::eAT_Type1)), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Keys(t->GetAchievementByType(EAchievementType::eAT_Type3)), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(t->GetAchievementByType(EAchievementType::eAT_Type24), nullptr);
    // The argument's enum type picks the overload: EAchievementType selects by type,
    // EAchievementFlag by page. Passing the wrong enum compiles and reads the other index.
    EXPECT_EQ(Keys(t->GetAchievementByType(EAchievementFlag::eAF_Type1)), (std::vector<int32_t>{1, 2, 4, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(Keys(t->GetAchievementByType(EAchievementFlag::eAF_Type2)), (std::vector<int32_t>{3, 10, 11}));
    EXPECT_EQ(Keys(t->GetAchievementByType(EAchievementFlag::eAF_Type4)), (std::vector<int32_t>{7, 8, 9}));

    EXPECT_EQ(IdOf(t->GetDataByGroupID(1, 2)), 2);
    // The second argument is the step within the chain, not an id: step 5 of chain 3 is row 6.
    EXPECT_EQ(IdOf(t->GetDataByGroupID(3, 5)), 6);
    EXPECT_EQ(t->GetDataByGroupID(3, 3), nullptr);  // a gap in the chain
    EXPECT_EQ(IdOf(t->GetDataByGroupID(9, 2)), 16);
    EXPECT_EQ(t->GetDataByGroupID(12, 1), nullptr);

    struct Case {
        int32_t chain, step;
        bool last;
    };
    // A step is last when the chain has no later one. Chain 3 has no step 3, yet 3/3 is not last
    // because step 5 follows. Step 6, beyond the end, and chain 12, which does not exist, both
    // count as last.
    for (const Case& c : {Case{1, 3, true}, Case{1, 2, false}, Case{1, 1, false}, Case{3, 3, false}, Case{3, 5, true}, Case{3, 6, true},
                          Case{9, 1, false}, Case{9, 2, true}, Case{12, 1, true}}) {
        EXPECT_EQ(t->IsLastGroupData(c.chain, c.step), c.last) << c.chain << "/" << c.step;
    }
}

TEST_F(CalendarSheetsTest, AChainStepTwiceKeepsTheFirstAndIndexesTheRest) {
    // id, page, name, chain, step, text, type, v1, v2, count, reward type, r1, r2
    tabletest::Sheet<AchievementQueryTable> t(
        "1\t1\ta\t1\t1\t\t1\t0\t0\t1\t0\t0\t0\n"
        "2\t1\tb\t1\t1\t\t1\t0\t0\t2\t0\t0\t0\n"
        "3\t2\tc\t1\t2\t\t2\t0\t0\t3\t0\t0\t0\n");
    // All three ids are unique here; the step used twice is enough to make the build report
    // failure.
    EXPECT_FALSE(t.built);
    EXPECT_EQ(m_Log->Count("Table:成就表 Group:1 Step Repeating:1 In Row:1"), 1u);
    EXPECT_EQ(IdOf(t.table.GetDataByGroupID(1, 1)), 1);
    // Row 3 comes after the clash and is still indexed, so the build goes on past the repeated
    // step.
    EXPECT_EQ(IdOf(t.table.GetDataByGroupID(1, 2)), 3);
    // Row 2 lost its place in the chain but stays in the list of its type.
    EXPECT_EQ(Keys(t.table.GetAchievementByType(EAchievementType::eAT_Type1)), (std::vector<int32_t>{1, 2}));

    tabletest::Sheet<AchievementQueryTable> repeated("1\t1\ta\t1\t1\t\t1\t0\t0\t1\t0\t0\t0\n1\t1\tb\t1\t2\t\t1\t0\t0\t2\t0\t0\t0\n");
    EXPECT_FALSE(repeated.built);
    EXPECT_EQ(repeated.table.GetAchievementByType(EAchievementFlag::eAF_Type1), nullptr);
    // The sheet does have a step 2 in chain 1, so true here shows that the chain was never
    // indexed.
    EXPECT_TRUE(repeated.table.IsLastGroupData(1, 1));  // no chain indexed
}

}  // namespace
