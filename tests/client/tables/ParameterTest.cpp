// Parameters by index, the fixed constants and the text ids.
#include <gtest/gtest.h>

#include "client/tables/EParamIndex.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/TableEnums.h"
#include "client/tables/TessoraShaderPropertyStr.h"
#include "client/tables/VarDefine.h"
#include "tests/support/TestSupport.h"

namespace {

// Feeds a ParameterQueryTable a small sheet of id and text pairs and checks how each text converts
// when read as an integer, a float or a string. The fixture fills and builds a new table before
// each test and then clears the log, so whatever a test finds there comes from its own reads. The
// TableIds tests need neither table nor engine: they pin enumerator values, names and constants,
// so that a renumbering shows up as a failure here.
class ParameterTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tabs part the columns and newlines the rows. Row 12 keeps blanks around its number and
        // row 13 has an empty text, so both reach the table as they are written.
        m_Table.ImportSheet("3\t30\n11\t1.5\n12\t 7 \n13\t\n14\tabc\n111\t-2.25e1", "C_Parameter.tsv");
        m_Table.BuildOnce();
        // Drops whatever the import and the build wrote, since the tests below expect an empty log
        // or an exact count.
        m_Log->Clear();
    }
    ParameterQueryTable m_Table;
};

TEST_F(ParameterTest, IntegerAndFloatReads) {
    struct Case {
        EParamIndex index;
        bool intOk;
        int32_t intValue;
        bool floatOk;
        float floatValue;
    };
    // A read succeeds when the whole text fits the type: "1.5" fails as an integer rather than
    // being cut to 1, while " 7 " passes despite its blanks. The exponent form also works for
    // floats: -2.25e1 is -2.25 times 10, so -22.5.
    const Case cases[] = {
        {EParamIndex::e03_MainAPRecoverTime, true, 30, true, 30.0f},
        {EParamIndex::e11_MaxAP, false, 0, true, 1.5f},
        {EParamIndex::e12_PlayerMaxLv, true, 7, true, 7.0f},
        {EParamIndex::e13_BaseAttrMaxLv, false, 0, false, 0.0f},   // empty text
        {EParamIndex::e14_FansMaxLv, false, 0, false, 0.0f},       // not a number
        {EParamIndex::e111_MusicGameJudgeLine1, false, 0, true, -22.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.index));
        // Starting at 99 shows that a failed read overwrites the output with 0 and does not leave
        // the caller's value in place.
        int32_t i = 99;
        float f = 99;
        EXPECT_EQ(m_Table.GetIntValue(c.index, i), c.intOk);
        EXPECT_EQ(i, c.intValue);
        EXPECT_EQ(m_Table.GetFloatValue(c.index, f), c.floatOk);
        EXPECT_FLOAT_EQ(f, c.floatValue);
    }
    EXPECT_TRUE(m_Log->entries().empty());  // only a missing row is logged
}

TEST_F(ParameterTest, MissingRowsAndIndexZero) {
    int32_t i = 5;
    EXPECT_FALSE(m_Table.GetIntValue(EParamIndex::e751_MailLimit, i));
    EXPECT_EQ(i, 0);
    // Counted before the string read below, so the one entry belongs to the integer read.
    EXPECT_EQ(m_Log->Count("找不到ID:<color=red>(751)</color>"), 1u);
    EXPECT_EQ(m_Table.GetString(EParamIndex::e751_MailLimit), nullptr);
    ASSERT_NE(m_Table.GetString(EParamIndex::e12_PlayerMaxLv), nullptr);
    // The string read returns the text untrimmed; blanks are ignored only when it is converted to
    // a number.
    EXPECT_EQ(*m_Table.GetString(EParamIndex::e12_PlayerMaxLv), " 7 ");
    m_Log->Clear();
    // Index 0 fails like a missing row but logs nothing, unlike 751 above.
    EXPECT_FALSE(m_Table.GetIntValue(static_cast<EParamIndex>(0), i));
    EXPECT_TRUE(m_Log->entries().empty());
    EXPECT_EQ(m_Table.ms_ErrorQuery.ID(), 0);
}

TEST(TableIds, EnumerationValues) {
    EXPECT_EQ(static_cast<int32_t>(EParamIndex::e01_DefultSurName), 1);
    EXPECT_EQ(static_cast<int32_t>(EParamIndex::e1105_MaxAutoTimes), 1105);
    EXPECT_EQ(static_cast<int32_t>(EParamIndex::eFormulaEND), 1106);
    EXPECT_STREQ(ToString(EParamIndex::e04_UnlockSystemLockMapID), "e04_UnlockSystemLockMapID");
    EXPECT_EQ(ToString(static_cast<EParamIndex>(5)), nullptr);

    EXPECT_EQ(static_cast<int32_t>(ETextIndex::eTI_0_None), 0);
    EXPECT_EQ(static_cast<int32_t>(ETextIndex::eTI_1017_Reconnect), 1017);
    EXPECT_EQ(static_cast<int32_t>(ETextIndex::eTI_2117_SkipMusicGame), 2117);
    // The digits in a text id's name do not fix its value: eTI_2117_ is 2517, and the two 4307
    // names are 4306 and 4307. Code that needs the number has to take it from the enumerator.
    EXPECT_EQ(static_cast<int32_t>(ETextIndex::eTI_2117_), 2517);
    EXPECT_EQ(static_cast<int32_t>(ETextIndex::eTI_4307_PuzzleGachaExchange), 4306);
    EXPECT_EQ(static_cast<int32_t>(ETextIndex::eTI_4307_PuzzleGachaCurrencyNoEnough), 4307);
    EXPECT_EQ(static_cast<int32_t>(ETextIndex::eTI_3580), 3580);
    EXPECT_STREQ(ToString(static_cast<ETextIndex>(2517)), "eTI_2117_");
    EXPECT_STREQ(ToString(static_cast<ETextIndex>(4306)), "eTI_4307_PuzzleGachaExchange");
    EXPECT_EQ(ToString(static_cast<ETextIndex>(10)), nullptr);

    EXPECT_EQ(ECurrencyType::eCI_Begin, ECurrencyType::eCI_Gold);
    EXPECT_EQ(static_cast<ECurrencyType>(1), ECurrencyType::eCI_Gold);
    EXPECT_EQ(static_cast<int32_t>(ECurrencyType::eCI_None), -1);
    EXPECT_EQ(static_cast<int32_t>(ERedPointType::eRPT_Mail), 21);
    EXPECT_EQ(static_cast<int32_t>(EZyItemType::eIT_Max), 33);
    EXPECT_EQ(static_cast<int32_t>(EStageType::eST_DailyMaterialStage), 60);
    EXPECT_EQ(static_cast<int32_t>(EExpertType::EET2_Type_End), 1005);
    EXPECT_EQ(static_cast<int32_t>(EStepActivityCondition::eSAC_BindAccount), 48);
}

TEST(TableIds, FixedConstants) {
    EXPECT_STREQ(VarDefine::Zy_LOGIN_SCENE, "Zy1Login");
    EXPECT_EQ(VarDefine::DAILY_RESET_HOUR, 5);
    EXPECT_EQ(VarDefine::DEFAULT_AVATAR_FRAME, 999);
    EXPECT_EQ(VarDefine::INDEX_NONE, -1);
    // The macro tolerates a difference of four units in the last place of a double, so a constant
    // stored as a float would not pass.
    EXPECT_DOUBLE_EQ(VarDefine::x_RenderQuantityDownScale, 0.6666667);
    EXPECT_EQ(TessoraShaderPropertyStr::PropertyToID("_Color"), TessoraShaderPropertyStr::Material_Color);
    EXPECT_NE(TessoraShaderPropertyStr::Material_RimMax, TessoraShaderPropertyStr::Material_RimMin);
}

}  // namespace
