// Flows 42 and 58 through the client's dispatcher and real Lua tables: card buffs
// added and removed with their card bonus, reward-buff groups, the lookup and its
// rebuild, the definitions of the welfare store, and the best value of a project.
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "tests/client/store/player/StageTestSupport.h"

namespace {

using P = EBuffProject;

// Def(id, project, q1, q2, value): a definition record of flow 58 op 3.
constexpr const char* kDef = R"(
function Def(id, project, q1, q2, value)
    return { ID = id, Group = 4, Name = "b" .. id, BuffProject = project, Var1 = q1, Var2 = q2, Var3 = value }
end
)";

class BuffFlowTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StageWorld());
        Lua(kDef);
    }
    void F42(int32_t op, const std::string& table) { Flow(42, op, "BuffInfo = " + table); }
    void F58(int32_t op, const std::string& table) { Flow(58, op, "RewardBuffInfo = " + table); }
};

TEST_F(BuffFlowTest, CardBuffsAddUpAndGiveTheirRowsBonus) {
    Codes();
    F42(0, "{{ID = 7, Amount = 2}}");
    F42(0, "{{ID = 7, Amount = 3}}");
    EXPECT_EQ(Buffs().m_BuffDict.at(7), 5);
    F42(1, "{{ID = 7}, {ID = 8}}");
    EXPECT_TRUE(Buffs().m_BuffDict.empty());
    F42(2, "{{ID = 5, Amount = 1}}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 2"));
    EXPECT_TRUE(Codes().empty());  // no refresh
    // Row 5: no card or rarity limit, stage 1002 only, weights (10, 0, 0, 5): counted twice.
    F42(0, "{{ID = 5, Amount = 2}}");
    EXPECT_EQ(Buffs().GetCardBuff(1002, 1001, EZyRareType::eRT_R), (BuffDB::Attrs{40, 0, 0, 20}));
    EXPECT_EQ(Buffs().GetCardBuff(1003, 1001, EZyRareType::eRT_R), (BuffDB::Attrs{0, 0, 0, 0}));
    // Row 2: cards 1001, 1005, rarities 3 and 4, stages 1001 and 1002, weight 10 on the first attribute.
    F42(0, "{{ID = 2, Amount = 1}}");
    EXPECT_EQ(Buffs().GetCardBuff(1002, 1001, EZyRareType::eRT_R), (BuffDB::Attrs{60, 0, 0, 20}));    // card and rarity
    EXPECT_EQ(Buffs().GetCardBuff(1002, 1002, EZyRareType::eRT_SSR), (BuffDB::Attrs{40, 0, 0, 20}));  // neither
    // A buff without a row zeroes the bonus.
    F42(0, "{{ID = 424242, Amount = 1}}");
    EXPECT_EQ(Buffs().GetCardBuff(1002, 1001, EZyRareType::eRT_R), (BuffDB::Attrs{0, 0, 0, 0}));
    // Amounts from the server wrap as 32-bit sums.
    F42(0, "{{ID = 9, Amount = 2147483647}, {ID = 9, Amount = 1}}");
    EXPECT_EQ(Buffs().m_BuffDict.at(9), INT32_MIN);
}

TEST_F(BuffFlowTest, TheCooperationBonusIsTheCardRowsBuff) {
    // Sample cards 1002 and 1003 name buff rows 2 and 3; owned buffs play no part.
    F42(0, "{{ID = 5, Amount = 9}}");
    EXPECT_EQ(BuffDB::GetCooperationBuff(1002), (BuffDB::Attrs{10, 0, 0, 0}));
    EXPECT_EQ(BuffDB::GetCooperationBuff(1003), (BuffDB::Attrs{0, 8, 0, 0}));
    EXPECT_EQ(BuffDB::GetCooperationBuff(424242), (BuffDB::Attrs{0, 0, 0, 0}));
}

TEST_F(BuffFlowTest, TheBestRewardValueByProjectAndQualifiers) {
    struct Case {
        const char* defs;  // definitions of buffs 1 and 2, both in group (event 5001, group 3)
        P project;
        int32_t q1, q2, value;
    };
    const Case cases[] = {
        {"", P::eBP_MainStageExp, 2, 999, 100},
        {"", P::eBP_MainStageDrop, 0, 999, 0},
        {"", P::eBP_HardStageDrop, 3, 4, 0},
        {"", P::eBP_Entertainment, 0, 0, 100},
        {"Def(1, 1, 0, 999, 150)", P::eBP_MainStageExp, 3, 4, 150},
        {"Def(1, 1, 3, 999, 150)", P::eBP_MainStageExp, 3, 4, 100},  // (3, 999) is never looked up
        {"Def(1, 1, 3, 0, 130)", P::eBP_MainStageExp, 3, 999, 130},
        {"Def(1, 1, 0, 4, 120)", P::eBP_MainStageExp, 3, 999, 100},  // any chapter: the chapter's entry is not asked
        {"Def(1, 1, 3, 4, 170)", P::eBP_MainStageExp, 3, 4, 170},
        {"Def(1, 1, 3, 4, 170)", P::eBP_MainStageExp, 0, 4, 100},
        {"Def(1, 6, 0, 999, 2)", P::eBP_MainStageDrop, 1, 1, 2},
        {"Def(1, 8, 0, 0, 140)", P::eBP_Entertainment, 0, 0, 140},
        {"Def(1, 3, 1001, 0, 125)", P::eBP_CardExp, 1001, 0, 125},
        {"Def(1, 3, 0, 7, 125)", P::eBP_CardExp, 1001, 0, 100},  // q2 0: nothing more is asked
        {"Def(1, 1, 0, 999, 120), Def(2, 1, 0, 999, 110)", P::eBP_MainStageExp, 0, 999, 120},
        {"Def(1, 1, 0, 999, 110), Def(2, 1, 0, 999, 120)", P::eBP_MainStageExp, 0, 999, 120},
        // Keys of two projects that meet keep their values apart: 1 x 100000 + 100 x 1000 = 2 x 100000.
        {"Def(1, 1, 100, 0, 180), Def(2, 2, 0, 0, 190)", P::eBP_MainStageExp, 100, 5, 180},
        {"Def(1, 1, 100, 0, 180), Def(2, 2, 0, 0, 190)", P::eBP_HardStageExp, 0, 0, 190},
    };
    for (const Case& c : cases) {
        F58(2, "{}");
        F58(1, "{{RecommendID = 5001, GroupID = 3}}");
        F58(3, std::string("{") + c.defs + "}");
        F58(0, "{{RecommendID = 5001, GroupID = 3, Buffs = {{BuffID = 1, Amount = 1}, {BuffID = 2, Amount = 1}}}}");
        EXPECT_EQ(Buffs().GetRewardBuff(c.project, c.q1, c.q2), c.value) << c.defs << " project "
                                                                        << static_cast<int>(c.project) << " (" << c.q1
                                                                        << ", " << c.q2 << ")";
    }
}

TEST_F(BuffFlowTest, GroupsComeAndGoAndTheLookupIsRebuiltOnRemoval) {
    Codes();
    // A buff whose definition is missing is stored but stays out of the lookup.
    F58(0, "{{RecommendID = 5001, GroupID = 1, Buffs = {{BuffID = 1, Amount = 1}}}}");
    EXPECT_EQ(Buffs().m_RewardBuffDict.Count(), 1);
    EXPECT_EQ(Buffs().GetRewardBuff(P::eBP_MainStageExp, 0, 999), 100);
    F58(3, "{Def(1, 1, 0, 999, 150), Def(2, 1, 0, 999, 130), Def(1, 1, 0, 999, 999)}");  // a known id is ignored
    EXPECT_EQ(DB::Welfare()->GetRewardBuffData(1)->m_Variable3, 150);
    EXPECT_EQ(Buffs().GetRewardBuff(P::eBP_MainStageExp, 0, 999), 100);  // not before a rebuild
    F58(1, "{}");  // an empty list still rebuilds
    EXPECT_EQ(Buffs().GetRewardBuff(P::eBP_MainStageExp, 0, 999), 150);
    F58(0, "{{RecommendID = 5002, GroupID = 1, Buffs = {{BuffID = 2, Amount = 4}}}}");
    // Removing the group that alone raised 150 lowers the value at the rebuild.
    F58(1, "{{RecommendID = 5001, GroupID = 1}, {RecommendID = 7, GroupID = 7}}");
    EXPECT_EQ(Buffs().GetRewardBuff(P::eBP_MainStageExp, 0, 999), 130);
    EXPECT_EQ(Buffs().m_RewardBuffDict.Count(), 1);
    // A buff named twice in one group keeps its last amount; the rest of the message applies.
    F58(0, "{{RecommendID = 5003, GroupID = 2, Buffs = {{BuffID = 1, Amount = 1}, {BuffID = 1, Amount = 6}}},"
           " {RecommendID = 5004, GroupID = 2, Buffs = {{BuffID = 2, Amount = 2}}}}");
    EXPECT_EQ(Buffs().m_RewardBuffDict.GetValueOrDefault(RewardBuffKey(5003, 2), 1), 6);
    EXPECT_EQ(Buffs().m_RewardBuffDict.GetValueOrDefault(RewardBuffKey(5004, 2), 2), 2);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "buff 1 sent twice"));
    F58(2, "{}");
    EXPECT_EQ(DB::Welfare()->GetRewardBuffData(1), nullptr);
    F58(4, "{}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 4"));
    EXPECT_TRUE(Codes().empty());  // no refresh from either flow
}

TEST_F(BuffFlowTest, FlowsLeaveTheStackEmptyWhenAReaderFails) {
    // A record that is no table fails inside the reader; the dispatcher logs it.
    Flow(42, 0, "BuffInfo = {5}");
    Flow(58, 0, "RewardBuffInfo = {{RecommendID = 1, GroupID = 1, Buffs = 3}}");
    Flow(42, 1, "BuffInfo = nil");
    Flow(58, 1, "RewardBuffInfo = nil");
}

}  // namespace
