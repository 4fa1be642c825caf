// Show and message-elimination tables: stages by rank, bubbles by stage, the
// message timelines with their colours and bubble counts, and the drawing of
// a stage's message texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/tables/MessageEliminateTextQueryTable.h"
#include "engine/core/Random.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

// Tests the show tables at three levels. Tests on this fixture read the filled registry and pin
// what the sample sheets contain. Those on ShowSheetsTest build one table from a short literal
// sheet, which lets them use faulty rows and small, countable sets of texts. The ShowRows tests
// need no table and set the fields of a row by hand. Where a result is random, the tests seed the
// engine's random source before drawing and loop over many seeds to see each possible outcome.
class ShowTablesTest : public tabletest::FilledTablesTest {};
// Starts from the plain engine fixture, because the filled one asserts an empty log and these
// tests provoke errors on purpose.
class ShowSheetsTest : public zytest::EngineTest {};

using Texts = MessageEliminateTextQueryTable::RowList;

// A multiset ignores the order of a draw but keeps repeats, so tests can count how often a text
// was drawn.
std::multiset<int32_t> Bag(const Texts& texts) {
    std::multiset<int32_t> ids;
    for (const auto* row : texts) ids.insert(row->m_Id);
    return ids;
}

TEST_F(ShowTablesTest, StagesByRankAndBubblesByStage) {
    EXPECT_EQ(Ids(QueryDB::EntertainmentStage()->GetListByRank(1)), (std::vector<int32_t>{4001, 4002}));
    EXPECT_EQ(Ids(QueryDB::EntertainmentStage()->GetListByRank(2)), std::vector<int32_t>{4003});
    // Compared with nullptr directly, since Ids would turn both null and an empty list into an
    // empty result.
    EXPECT_EQ(QueryDB::EntertainmentStage()->GetListByRank(3), nullptr);
    const EntertainmentPerformanceQueryTable* bubbles = QueryDB::EntertainmentPerformance();
    EXPECT_EQ(Ids(bubbles->GetListByGroup(4001)), (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8, 9}));
    // The count is that of the rows in the group, not the highest id: id 4 is missing from the
    // list above, which leaves 8.
    EXPECT_EQ(bubbles->GetCountByGroup(4001), 8);
    EXPECT_EQ(bubbles->GetCountByGroup(4002), 10);
    EXPECT_EQ(bubbles->GetListByGroup(4003), nullptr);  // a stage without bubbles
    EXPECT_EQ(bubbles->GetCountByGroup(4003), 0);
}

TEST_F(ShowTablesTest, MessageTimelines) {
    const MessageEliminatePerformanceQueryTable* t = QueryDB::MessageEliminatePerformance();
    EXPECT_EQ(t->GetCharacterImageName(1), "char_img_1");
    // An unknown group gives an empty name, not an error value.
    EXPECT_EQ(t->GetCharacterImageName(9), "");
    const auto& timeline = t->GetTimingDict(1);
    std::vector<float> timings;
    for (const auto& [timing, row] : timeline) timings.push_back(timing);
    // The dictionary is walked in its own order, which must be ascending time. The timings are
    // whole or half numbers, which a float holds exactly, so plain equality works.
    EXPECT_EQ(timings, (std::vector<float>{1, 2.5f, 4, 5.5f, 7, 9, 10.5f, 12, 13.5f, 15, 16.5f, 18, 19.5f, 21, 22.5f, 24, 25}));
    // Find returns a pointer to the stored value, which is itself a row pointer, hence the double
    // dereference.
    EXPECT_EQ((*timeline.Find(4.0f))->m_Id, 3);
    EXPECT_TRUE(t->GetTimingDict(9).empty());
    EXPECT_EQ(&t->GetTimingDict(9), &t->GetTimingDict(8));  // one shared empty dictionary

    using Counts = MessageEliminatePerformanceQueryTable::ActionCounts;
    // One slot per action, with action n in slot n - 1. The slots add up to the 17 entries of the
    // timeline above: 4 + 4 + 3 + 3 + 3.
    EXPECT_EQ(t->GetActionNum(1), (Counts{4, 4, 3, 3, 3}));
    EXPECT_EQ(t->GetActionNum(12), (Counts{4, 3, 3, 3, 3}));
    EXPECT_EQ(t->GetActionNum(2), (Counts{3, 0, 0, 0, 0}));
    EXPECT_EQ(t->GetActionNum(9), (Counts{0, 0, 0, 0, 0}));
    // Unknown groups share one zeroed object as well, so the same address comes back for both.
    EXPECT_EQ(&t->GetActionNum(9), &t->GetActionNum(8));
}

// Messages that release nothing are white, and each of the four attributes has its own colour.
TEST(ShowRows, MessageColours) {
    struct Case {
        EEliminateAction action;
        engine::Color32 colour;
    };
    const Case cases[] = {
        {EEliminateAction::eEA_None, {255, 255, 255, 255}},
        {EEliminateAction::eEA_NoEliminate, {255, 255, 255, 255}},
        {EEliminateAction::eEA_EliminateAttr1, {0xC8, 0x50, 0x7E, 255}},
        {EEliminateAction::eEA_EliminateAttr2, {0x5D, 0x8E, 0xD2, 255}},
        {EEliminateAction::eEA_EliminateAttr3, {0xF4, 0xA5, 0x72, 255}},
        {EEliminateAction::eEA_EliminateAttr4, {0x6D, 0xC2, 0x81, 255}},
    };
    for (const Case& c : cases) {
        MessageEliminatePerformanceQueryRow row;
        row.m_EliminateAction = c.action;
        // The row gives a colour in floats. Converting it to Color32 allows an exact comparison in
        // bytes.
        EXPECT_EQ(engine::Color32(row.GetColor()), c.colour) << static_cast<int>(c.action);
    }
    MessageEliminatePerformanceQueryRow orange;
    orange.m_EliminateAction = EEliminateAction::eEA_EliminateAttr3;
    // The same colour before conversion: 0xF4, 0xA5 and 0x72 are 244, 165 and 114, each divided by
    // 255.
    EXPECT_FLOAT_EQ(orange.GetColor().r, 244 / 255.0f);
    EXPECT_FLOAT_EQ(orange.GetColor().g, 165 / 255.0f);
    EXPECT_FLOAT_EQ(orange.GetColor().b, 114 / 255.0f);
    EXPECT_FLOAT_EQ(orange.GetColor().a, 1.0f);
}

TEST(ShowRows, BubblesAnEliminatedMessageReleases) {
    // The stage's attribute values are not bubble counts. Each one selects a range to draw from:
    // 15 gives 1 to 3, 25 gives 2 to 4, 45 gives 5 to 7 and 65 gives 7 to 10.
    ZyMainMapQueryRow map;
    map.m_Attr1Value = 15;
    map.m_Attr2Value = 25;
    map.m_Attr3Value = 45;
    map.m_Attr4Value = 65;
    const ZyMainMapQueryRow* stage = &map;
    struct Case {
        EEliminateAction action;
        int lo, hi;
    };
    for (const Case& c : {Case{EEliminateAction::eEA_EliminateAttr1, 1, 3}, Case{EEliminateAction::eEA_EliminateAttr2, 2, 4},
                          Case{EEliminateAction::eEA_EliminateAttr3, 5, 7}, Case{EEliminateAction::eEA_EliminateAttr4, 7, 10}}) {
        MessageEliminatePerformanceQueryRow row;
        row.m_EliminateAction = c.action;
        std::set<int32_t> seen;
        // Two hundred seeds per action are enough draws for both ends of a range to be seen, which
        // the checks after the loop rely on.
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            engine::Random::InitState(seed);
            const int32_t n = row.GetManstageValue(*stage);
            // Seeding again rewinds the source, so the expected draw starts from the same state.
            // The upper bound of the integer Range is exclusive, hence hi + 1.
            engine::Random::InitState(seed);
            EXPECT_EQ(n, engine::Random::Range(c.lo, c.hi + 1));  // one draw, both ends included
            seen.insert(n);
        }
        // The set is sorted, so its first and last elements are the extremes.
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
        // With both ends seen, this size means no value between them is missing: 7 to 10 gives 4.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
    }
    ZyMainMapQueryRow odd;
    // 30 selects no range, and the result is 0 instead of a draw.
    odd.m_Attr1Value = 30;
    MessageEliminatePerformanceQueryRow row;
    row.m_EliminateAction = EEliminateAction::eEA_EliminateAttr1;
    EXPECT_EQ(row.GetManstageValue(odd), 0);
    row.m_EliminateAction = EEliminateAction::eEA_NoEliminate;
    // An action without an attribute gives 0 even on a stage whose values are all valid.
    EXPECT_EQ(row.GetManstageValue(*stage), 0);
}

// Five rows of group 3 with three faults: a repeated timing, and the actions 0 and 6, which lie
// outside 1 to 5.
TEST_F(ShowSheetsTest, TimelineFaultsAreLoggedAndTheRestIndexed) {
    // id, group, picture, action, timing
    tabletest::Sheet<MessageEliminatePerformanceQueryTable> t(
        "1\t3\tp\t2\t1.5\n2\t3\tq\t3\t1.5\n3\t3\tq\t0\t2\n4\t3\tq\t6\t3\n5\t3\tq\t5\t4\n");
    // The build reports failure but still fills the indexes, as the checks below show.
    EXPECT_FALSE(t.built);
    // Row numbers in the log start at 0, so the row with id 2 is row 1.
    EXPECT_EQ(m_Log->Count("Table:訊息消除表演表 Group:3 Timing Repeating:1.5 In Row:1"), 1u);
    EXPECT_EQ(m_Log->Count("Table:訊息消除表演表 Action:0 Error In Row:2"), 1u);
    EXPECT_EQ(m_Log->Count("Table:訊息消除表演表 Action:6 Error In Row:3"), 1u);
    // The first row with a timing keeps it, and the later one does not replace it.
    EXPECT_EQ((*t.table.GetTimingDict(3).Find(1.5f))->m_Id, 1);
    // Five rows less the repeated timing leave the keys 1.5, 2, 3 and 4. Rows with a bad action
    // stay in the timeline.
    EXPECT_EQ(t.table.GetTimingDict(3).size(), 4u);
    // Actions 2, 3 and 5 are counted once each. Action 3 belongs to the row with the repeated
    // timing, so a row shut out of the timeline still counts here.
    EXPECT_EQ(t.table.GetActionNum(3), (MessageEliminatePerformanceQueryTable::ActionCounts{0, 1, 1, 0, 1}));
    // The group's picture comes from its first row, although the later rows say "q".
    EXPECT_EQ(t.table.GetCharacterImageName(3), "p");
}

// Stage 1102's texts, two of each kind, beside stage 1103's: id, kind, stage, text, reply.
constexpr const char* kStageTexts =
    "1\t1\t1102\t%n%，加油！\t\n2\t1\t1102\t你今天真好看。\t\n3\t2\t1102\t你唱得好難聽。\t回覆\n"
    "4\t2\t1102\t快點退出吧。\t回覆\n5\t1\t1103\t我會一直支持你。\t\n6\t2\t1103\t沒人想聽。\t回覆\n"
    "7\t1\t1103\t舞台好帥！\t\n";

TEST_F(ShowSheetsTest, StageTextsOwnAndOthers) {
    tabletest::Sheet<MessageEliminateTextQueryTable> sheet(kStageTexts);
    ASSERT_TRUE(sheet.built);
    const MessageEliminateTextQueryTable* t = &sheet.table;
    EXPECT_EQ(Ids(t->GetDesinateStageTextList(1102, EEliminateActionType::eEAT_NoEliminate)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Ids(t->GetDesinateStageTextList(1102, EEliminateActionType::eEAT_Eliminate)), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(t->GetDesinateStageTextList(9999, EEliminateActionType::eEAT_NoEliminate).empty());
    // Comparing addresses shows that an unknown stage and a kind without texts lead to the same
    // object.
    EXPECT_EQ(&t->GetDesinateStageTextList(9999, EEliminateActionType::eEAT_NoEliminate),
              &t->GetDesinateStageTextList(1103, EEliminateActionType::eEAT_None));  // the shared empty list
    // The texts of the same kind from the stages other than the one given, in sheet order.
    EXPECT_EQ(Ids(t->GetExceptStageTextList(1102, EEliminateActionType::eEAT_NoEliminate)), (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(Ids(t->GetExceptStageTextList(1103, EEliminateActionType::eEAT_Eliminate)), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(t->GetExceptStageTextList(1103, EEliminateActionType::eEAT_None).empty());
}

// The stage's own texts come first, then those of other stages, which repeat only once they have
// run out. The sizes 1, 2, 4 and 6 each reach a different case.
TEST_F(ShowSheetsTest, DrawingAStagesTexts) {
    tabletest::Sheet<MessageEliminateTextQueryTable> sheet(kStageTexts);
    ASSERT_TRUE(sheet.built);
    const MessageEliminateTextQueryTable* t = &sheet.table;
    const auto keep = EEliminateActionType::eEAT_NoEliminate;
    // Collects the orders seen over all seeds, to show after the loop that the result really is
    // shuffled.
    std::map<std::vector<int32_t>, int> orders;
    std::set<int32_t> singles;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        const Texts own = t->GetStageTextList(1102, keep, 2);  // exactly the stage's own, shuffled
        EXPECT_EQ(Bag(own), (std::multiset<int32_t>{1, 2}));
        ++orders[Ids(own)];

        // Fewer than the stage has: one of its own, and never one from another stage.
        const Texts one = t->GetStageTextList(1102, keep, 1);
        ASSERT_EQ(one.size(), 1u);
        singles.insert(one[0]->m_Id);

        // Two of its own and both of the others, 5 and 7, use up each text of this kind exactly
        // once.
        EXPECT_EQ(Bag(t->GetStageTextList(1102, keep, 4)), (std::multiset<int32_t>{1, 2, 5, 7}));

        // More than every stage holds: the other stages' texts repeat.
        const std::multiset<int32_t> six = Bag(t->GetStageTextList(1102, keep, 6));
        ASSERT_EQ(six.size(), 6u);
        EXPECT_EQ(six.count(1), 1u);
        EXPECT_EQ(six.count(2), 1u);
        // The two own texts fill two of the six places, and the other four are drawn from just two
        // texts.
        EXPECT_EQ(six.count(5) + six.count(7), 4u);

        // A stage without texts of its own: two of the others, no repeat.
        const Texts two = t->GetStageTextList(9999, EEliminateActionType::eEAT_Eliminate, 2);
        const std::multiset<int32_t> bag = Bag(two);
        // A set drops duplicates, so a size of 2 means the two drawn texts differ.
        EXPECT_EQ(std::set<int32_t>(bag.begin(), bag.end()).size(), 2u);
        for (int32_t id : bag) EXPECT_TRUE(id == 3 || id == 4 || id == 6) << id;
    }
    EXPECT_EQ(orders.size(), 2u);  // both orders come
    // Over the seeds a single draw reaches both own texts and does not always take the first.
    EXPECT_EQ(singles, (std::set<int32_t>{1, 2}));

    // The same seed, the same draw.
    engine::Random::InitState(77);
    // Asks for six so that the repeating draws are covered by the comparison too.
    const std::vector<int32_t> first = Ids(t->GetStageTextList(1102, keep, 6));
    engine::Random::InitState(77);
    EXPECT_EQ(Ids(t->GetStageTextList(1102, keep, 6)), first);

    EXPECT_TRUE(t->GetStageTextList(1102, keep, 0).empty());
    // A negative count is treated like zero.
    EXPECT_TRUE(t->GetStageTextList(1102, keep, -3).empty());
}

TEST_F(ShowSheetsTest, WithNothingElseToDrawTheStagesOwnTextsRepeat) {
    // id, kind, stage, text
    tabletest::Sheet<MessageEliminateTextQueryTable> t("1\t1\t10\ta\n2\t1\t10\tb\n");
    EXPECT_TRUE(t.built);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // Two own texts and none from other stages, so three of the five places have to be
        // repeats.
        const std::multiset<int32_t> five = Bag(t.table.GetStageTextList(10, EEliminateActionType::eEAT_NoEliminate, 5));
        EXPECT_EQ(five.size(), 5u);
        // Each own text comes at least once before any repeat.
        EXPECT_GE(five.count(1), 1u);
        EXPECT_GE(five.count(2), 1u);
        EXPECT_EQ(five.count(1) + five.count(2), 5u);
    }
    // Nothing of the kind anywhere: nothing to give.
    EXPECT_TRUE(t.table.GetStageTextList(10, EEliminateActionType::eEAT_Eliminate, 3).empty());
    EXPECT_TRUE(t.table.GetStageTextList(11, EEliminateActionType::eEAT_Eliminate, 3).empty());
    // Another stage draws from stage 10's texts, repeating them.
    EXPECT_EQ(t.table.GetStageTextList(11, EEliminateActionType::eEAT_NoEliminate, 3).size(), 3u);
    // The drawing step on its own.
    const Texts own(t.table.GetDesinateStageTextList(10, EEliminateActionType::eEAT_NoEliminate));
    // Asked for fewer than it is given, the step returns just that many.
    EXPECT_EQ(MessageEliminateTextQueryTable::GetRandomTextList(own, {}, 1).size(), 1u);
    // With both lists empty the requested count cannot be reached, and the step ends with nothing.
    EXPECT_TRUE(MessageEliminateTextQueryTable::GetRandomTextList({}, {}, 4).empty());
}

}  // namespace
