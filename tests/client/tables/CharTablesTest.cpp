// Characters by kind and number, the leads' states by stage, ability values,
// attribute names and colours, experts.
#include <set>

#include <gtest/gtest.h>

#include "client/tables/AbilityQueryTable.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

// Checks the lookups of the character, lead state, ability, attribute and expert tables. Tests of
// the sample data read the registry through QueryDB, which FilledTablesTest has filled and found
// free of logged errors and warnings before the body runs. Tests that need repeated ids or odd
// cells make a table of their own, import tab-separated rows and call BuildOnce before the lookups
// that rest on its indexes. Such a table shares only m_Log with the fixture, so the message counts
// start from a log without errors or warnings.
class CharTablesTest : public tabletest::FilledTablesTest {};

TEST_F(CharTablesTest, CharactersByKindAndNumber) {
    const CharQueryTable* chars = QueryDB::Char();
    EXPECT_EQ(chars->GetDataByGroupID(ECharType::ECT_Man, 2)->m_Name, "沈知遠");
    EXPECT_EQ(chars->GetDataByGroupID(ECharType::ECT_Other, 5)->m_Id, 21);
    EXPECT_EQ(chars->GetDataByGroupID(ECharType::ECT_Man, 5), nullptr);  // 5 is another kind's number
    EXPECT_EQ(chars->GetDataByGroupID(ECharType::ECT_None, 1), nullptr);
    EXPECT_EQ((tabletest::Keys<int32_t>(chars->GetDataByGroup(ECharType::ECT_Man))), (std::vector<int32_t>{1, 2, 3, 4}));
    // MapIds gives an empty list for a null map, so a missing kind would fail this comparison and
    // not crash it.
    EXPECT_EQ(tabletest::MapIds(chars->GetDataByGroup(ECharType::ECT_Multiple)), std::vector<int32_t>{31});
    EXPECT_EQ(chars->GetDataByGroup(ECharType::ECT_None), nullptr);
    EXPECT_EQ(chars->GetDataByTypeNumber(6)->m_Id, 22);
    // Number 0 belongs to a real row, the player's, so callers can't use 0 to mean "no character";
    // a number without a row gives null.
    EXPECT_EQ(chars->GetDataByTypeNumber(0)->m_Type, ECharType::ECT_Player);
    EXPECT_EQ(chars->GetDataByTypeNumber(99), nullptr);
    // Every lead of the card table is a character.
    for (const ZyCardQueryRow& card : QueryDB::Card()->GetData())
        EXPECT_NE(chars->GetDataByGroupID(card.m_CardType, card.m_CharTypeNum), nullptr) << card.m_Id;
}

TEST_F(CharTablesTest, RepeatedNumbersKeepTheFirstRow) {
    CharQueryTable chars;
    // Columns are id, kind, number, name. Id 2 repeats number 1 under another kind, id 3 repeats
    // it under the same kind as id 1, and id 4 is the only row with number 2.
    chars.ImportSheet("1\t2\t1\t甲\n2\t3\t1\t乙\n3\t2\t1\t丙\n4\t2\t2\t丁", "C_ZyChar.tsv");
    // Repeated numbers don't fail the build, unlike the repeated ids further down.
    EXPECT_TRUE(chars.BuildOnce());
    EXPECT_EQ(chars.GetDataByTypeNumber(1)->m_Id, 1);
    EXPECT_EQ(chars.GetDataByGroupID(ECharType::ECT_Man, 1)->m_Id, 1);
    EXPECT_EQ(chars.GetDataByGroupID(ECharType::ECT_Other, 1)->m_Id, 2);  // unique within its kind
    EXPECT_EQ(chars.GetDataByGroupID(ECharType::ECT_Man, 2)->m_Id, 4);
    // The text stops before the row number so that it matches the message for either repeat: ids 2
    // and 3 both bring number 1 again, hence 2.
    EXPECT_EQ(m_Log->Count("Table:Zy角色表 Num Repeating:1 In Row:"), 2u);
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(CharTablesTest, LeadStatesByStage) {
    const CharStateQueryTable* states = QueryDB::CharState();
    EXPECT_EQ(Ids(states->GetDataByStageID(0)), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(Ids(states->GetDataByStageID(1001)), (std::vector<int32_t>{2, 6}));
    EXPECT_EQ(Ids(states->GetDataByStageID(1002)), std::vector<int32_t>{3});
    EXPECT_EQ(states->GetDataByStageID(4242), nullptr);  // nothing, not an empty list
    // m_NameID is matched against a character's row id, not against its number within a kind.
    for (const CharStateQueryRow& s : states->GetData()) EXPECT_NE(QueryDB::Char()->GetDataByID(s.m_NameID), nullptr) << s.m_Id;
}

TEST_F(CharTablesTest, AbilityValuesByAttribute) {
    const ZyAbilityQueryRow* row = QueryDB::Ability()->GetDataByID(100101);
    ASSERT_NE(row, nullptr);
    // Indexed by attribute: 1 to 4 hold values, while 0 and 5 on either side give 0, as does -1
    // below. An attribute out of range is answered with 0, not an error.
    const int32_t expected[] = {0, 54, 25, 22, 39, 0};
    for (int32_t i = 0; i <= 5; ++i) EXPECT_EQ(row->GetValue(i), expected[i]) << i;
    EXPECT_EQ(row->GetValue(-1), 0);
}

TEST_F(CharTablesTest, AttributeNames) {
    const AllAttrQueryTable* attrs = QueryDB::AllAttr();
    EXPECT_EQ(attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_BaseAttrDataType, 1), "決斷");
    EXPECT_EQ(attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_AbilityType, 2), "舞蹈");
    // Member 33 is eP_Type34.
    EXPECT_EQ(attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_PersonalityType, static_cast<int32_t>(EZyPersonalityType::eP_Type34)), "冷靜");
    EXPECT_EQ(attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_PersonalityType, 33), "冷靜");
    EXPECT_EQ(attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_PersonalityType, 48), "");
    EXPECT_EQ(attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_None, 1), "");
    ASSERT_NE(attrs->m_GroupMapping.Find(EAllAttrType::eAA_BaseAttrDataType), nullptr);
    // The mapping is keyed by type first and number second, so this size is the count of base
    // attributes.
    EXPECT_EQ(attrs->m_GroupMapping.Find(EAllAttrType::eAA_BaseAttrDataType)->size(), 4u);
}

// The colour forms a row may hold: RRGGBB, empty, RGBA, RRGGBBAA, RGB, and three that do not read.
TEST_F(CharTablesTest, AttributeColours) {
    AllAttrQueryTable attrs;
    // Columns are id, type, number, name, colour. The ids are all different, so the build can
    // succeed.
    attrs.ImportSheet("1\t1\t1\t決斷\tc8507e\n4\t1\t4\t行動\t6dc281\n11\t2\t1\t歌唱\t\n"
                      "42\t3\t2\t開朗\tf0a8\n43\t3\t3\t固執\t11223380\n44\t3\t4\t害羞\tabc\n"
                      "45\t3\t5\t衝動\tc8507\n46\t3\t6\t神秘\tc8g07e\n47\t3\t7\t天然\t#c8507e\n",
                      "C_ZyAllAttr.tsv");
    // Colour cells that don't read leave the build successful; they show only in the colour a
    // lookup returns.
    ASSERT_TRUE(attrs.BuildOnce());
    const EAllAttrType base = EAllAttrType::eAA_BaseAttrDataType, pers = EAllAttrType::eAA_PersonalityType;
    struct Case {
        EAllAttrType type;
        int32_t num;
        engine::Color32 colour;
    } cases[] = {
        {base, 1, {0xC8, 0x50, 0x7E, 0xFF}},             // c8507e
        {base, 4, {0x6D, 0xC2, 0x81, 0xFF}},             // 6dc281
        {EAllAttrType::eAA_AbilityType, 1, {0, 0, 0, 0xFF}},  // empty: opaque black
        {pers, 2, {0xFF, 0x00, 0xAA, 0x88}},             // f0a8: RGBA
        {pers, 3, {0x11, 0x22, 0x33, 0x80}},             // 11223380: RRGGBBAA
        {pers, 4, {0xAA, 0xBB, 0xCC, 0xFF}},             // abc: RGB
        {pers, 5, {0, 0, 0, 0}},                         // five digits: does not read
        {pers, 6, {0, 0, 0, 0}},                         // not hexadecimal
        {pers, 7, {0, 0, 0, 0}},                         // a "#" of its own
        {base, 9, {0xFF, 0xFF, 0xFF, 0xFF}},             // absent member: white
        {EAllAttrType::eAA_None, 1, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        const engine::Color32 got = attrs.GetAttrColorByTypeID(c.type, c.num);
        // The channels are cast to int so that a failure prints them as numbers.
        EXPECT_TRUE(got == c.colour) << static_cast<int>(c.type) << "/" << c.num << ": " << int(got.r) << "," << int(got.g) << ","
                                     << int(got.b) << "," << int(got.a);
    }
    // The same lookup taken as a Color has channels from 0 to 1: c8 is 200, so red is 200 / 255,
    // about 0.784, and the full alpha ff becomes 1.
    const engine::Color red = attrs.GetAttrColorByTypeID(base, 1);
    EXPECT_FLOAT_EQ(red.r, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(red.a, 1.0f);
}

// The sample world's tags read: every ability and personality has an opaque colour of its own.
TEST_F(CharTablesTest, TheSampleTagsAllHaveAColour) {
    const AllAttrQueryTable* attrs = QueryDB::AllAttr();
    size_t rows = 0;
    for (EAllAttrType type : {EAllAttrType::eAA_AbilityType, EAllAttrType::eAA_PersonalityType}) {
        const auto* group = attrs->m_GroupMapping.Find(type);
        ASSERT_NE(group, nullptr);
        for (const auto& entry : *group) {
            const int32_t num = entry.first;
            const engine::Color32 c = attrs->GetAttrColorByTypeID(type, num);
            // The three checks match the three fallbacks of the colour lookup: alpha 0 means a
            // cell that didn't read, opaque black an empty cell, and white a member without a row.
            // The white check also turns down near-white, with all three channels above 0xF0.
            EXPECT_EQ(c.a, 0xFF) << static_cast<int>(type) << "/" << num;
            EXPECT_FALSE(c.r == 0 && c.g == 0 && c.b == 0) << static_cast<int>(type) << "/" << num << " is black";
            EXPECT_FALSE(c.r > 0xF0 && c.g > 0xF0 && c.b > 0xF0) << static_cast<int>(type) << "/" << num << " is white";
            ++rows;
        }
    }
    // Without this floor the test would pass on groups that exist but hold no rows.
    EXPECT_GT(rows, 10u);
}

TEST_F(CharTablesTest, ExpertsAndTheirTraits) {
    const ExpertQueryTable* experts = QueryDB::Expert();
    EXPECT_EQ(Ids(experts->GetAllExpert()), (std::vector<int32_t>{1, 2, 3, 5}));
    const ZyExpertQueryRow* dancer = experts->GetDataByID(2);
    EXPECT_EQ(dancer->GetAbilitys(), (std::vector<EZyAbilityType>{EZyAbilityType::eAT_Type2, EZyAbilityType::eAT_Type3,
                                                                   EZyAbilityType::eAT_Type4}));
    EXPECT_EQ(dancer->GetPersonalitys()[2], EZyPersonalityType::eP_Type34);  // cell 33
    const EZyPersonalityType none = EZyPersonalityType::eP_None;
    // Empty cells keep their place as eP_None, so this list has six entries for three
    // personalities. Code that walks it has to skip the none entries, as the tag count below does.
    EXPECT_EQ(experts->GetDataByID(5)->GetPersonalitys(),
              (std::vector<EZyPersonalityType>{EZyPersonalityType::eP_Type13, EZyPersonalityType::eP_Type6, EZyPersonalityType::eP_Type49,
                                               none, none, none}));
    // Each expert's traits fit the six tags of the shop's panel, so the panel and the list
    // show the same ones, and no two experts share a personality.
    std::set<EZyPersonalityType> seen;
    // The seen set outlives each pass, so a personality is caught when a later expert repeats it,
    // while the tag count starts again at 0 for each expert.
    for (const ZyExpertQueryRow* e : experts->GetAllExpert()) {
        size_t tags = 0;
        // A value of zero counts as no ability; the comparison adds 1 for any other.
        for (EZyAbilityType a : e->GetAbilitys()) tags += a != EZyAbilityType{};
        for (EZyPersonalityType p : e->GetPersonalitys())
            if (p != none) {
                ++tags;
                EXPECT_TRUE(seen.insert(p).second) << e->m_Name;
            }
        EXPECT_LE(tags, 6u) << e->m_Name;
    }
}

// Which extra indexes a failed id index build leaves: the expert list gives up,
// the character, state and attribute indexes are built all the same.
TEST_F(CharTablesTest, ARepeatedIdAndTheExtraIndexes) {
    ExpertQueryTable experts;
    experts.ImportSheet("1\t甲\n1\t乙\n2\t丙", "C_Expert.tsv");
    EXPECT_FALSE(experts.BuildOnce());
    EXPECT_TRUE(experts.GetAllExpert().empty());
    // The id index still answers for id 2, which comes after the repeat, although the expert list
    // is empty.
    EXPECT_EQ(experts.GetDataByID(2)->m_Name, "丙");

    CharQueryTable chars;
    chars.ImportSheet("1\t2\t1\n1\t2\t2", "C_ZyChar.tsv");
    EXPECT_FALSE(chars.BuildOnce());
    // Number 2 stands only on the second row, the one whose id repeats, so finding it shows that
    // the row was still indexed by kind and number.
    EXPECT_NE(chars.GetDataByGroupID(ECharType::ECT_Man, 2), nullptr);

    CharStateQueryTable states;
    states.ImportSheet("1\t7\n1\t7", "C_CharState.tsv");
    EXPECT_FALSE(states.BuildOnce());
    // Both rows of stage 7 are listed although they share an id.
    EXPECT_EQ(states.GetDataByStageID(7)->size(), 2u);

    AllAttrQueryTable attrs;
    attrs.ImportSheet("1\t1\t1\t甲\tfff\n1\t1\t2\t乙\t", "C_ZyAllAttr.tsv");
    EXPECT_FALSE(attrs.BuildOnce());
    EXPECT_EQ(attrs.GetAttrTxtByTypeID(EAllAttrType::eAA_BaseAttrDataType, 2), "乙");
    // The text names no table, so it counts one message from each of the four builds above.
    EXPECT_EQ(m_Log->Count("ID Repeating:1"), 4u);
}

}  // namespace
