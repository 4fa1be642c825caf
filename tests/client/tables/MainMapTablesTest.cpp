// The stage map's groups by mode, its row tests and special columns; the rhythm
// stages and their note sheets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "client/tables/DropQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/tables/StageComboQueryTable.h"
#include "client/tables/StageComboSheetQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;
using V = std::vector<int32_t>;

// The tests read the filled sample tables through QueryDB, so the ids and counts they expect are
// tied to that data and have to change along with it.
class MainMapTablesTest : public tabletest::FilledTablesTest {
protected:
    const MainMapQueryTable* map() const { return QueryDB::MainMap(); }
    // Most callers use the result without a null test, so they must name ids that the sample table
    // holds.
    const ZyMainMapQueryRow* Stage(int32_t id) const { return map()->GetDataByID(id); }
    // Looks up the chapter first and then the stage class. A chapter without groups gives an empty
    // list, so a wrong expectation shows up as a failed comparison and not as a null access.
    template <class Groups>
    static V At(const Groups& groups, int32_t chapter, EStageClass stageClass) {
        const auto* classes = groups.Find(chapter);
        return classes ? Ids(classes->Find(stageClass)) : V{};
    }
};

TEST_F(MainMapTablesTest, MainModeGroups) {
    const MainMapQueryTable* t = map();
    // Chapters 10 and up are missing from these keys: their stages are split between the way A and
    // way B groups.
    EXPECT_EQ((tabletest::Keys<int32_t>(&t->m_NormalSceneGroups)), (V{0, 1, 2, 3}));
    // Row 1 is the new player's first story, ahead of the chapter's stages.
    EXPECT_EQ(At(t->m_NormalSceneGroups, 0, EStageClass::eSC_Same), (V{1, 1001, 1002, 1003, 1004, 1005}));
    EXPECT_EQ(At(t->m_NormalSceneGroups, 1, EStageClass::eSC_Char1), (V{1101, 1102, 1104}));
    EXPECT_EQ(At(t->m_NormalSceneGroups, 1, EStageClass::eSC_Char2), V{1103});
    EXPECT_EQ(At(t->m_NormalSceneGroups, 2, EStageClass::eSC_Char1), (V{1501, 1502}));
    EXPECT_EQ(At(t->m_NormalSceneGroups, 3, EStageClass::eSC_Char1), V{1601});
    // Chapter 10 appears on both ways with different stages: 1201 and 1202 on way A, 1203 on way
    // B.
    EXPECT_EQ(At(t->m_NormalWayASceneGroups, 10, EStageClass::eSC_Char1), (V{1201, 1202}));
    EXPECT_EQ(At(t->m_NormalWayBSceneGroups, 10, EStageClass::eSC_Char2), V{1203});
    EXPECT_EQ(At(t->m_NormalWayBSceneGroups, 11, EStageClass::eSC_Char3), V{1301});
    EXPECT_EQ(t->m_NormalWayASceneGroups.size(), 1u);
    EXPECT_EQ(t->m_NormalWayBSceneGroups.size(), 2u);
    // From chapter 10 on a plain route type or a main stage is in no group, but
    // counts as a stage of its chapter.
    EXPECT_EQ(At(t->m_NormalWayASceneGroups, 10, EStageClass::eSC_Char1).size(), 2u);
    EXPECT_EQ(t->m_NormalSceneGroups.Find(12), nullptr);
    // Chapter 12 is in no normal group, as the null above shows, yet its stages are still counted.
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Main, EStageType::eST_MainStage, 12), 5);
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Main, EStageType::eST_Char1Story, 10), 4);
    // The highest chapter placed in a main-mode group has a single row.
    EXPECT_EQ(t->GetMaxChapter(), 11);
}

TEST_F(MainMapTablesTest, OtherModeGroups) {
    const MainMapQueryTable* t = map();
    EXPECT_EQ(Ids(t->m_HardSceneGroups.Find(0)), V{2101});
    EXPECT_EQ(Ids(t->m_HardSceneGroups.Find(1)), (V{2001, 2002}));
    EXPECT_EQ(Ids(t->m_HardSceneGroups.Find(2)), V{2201});
    EXPECT_EQ(Ids(t->m_HardSceneGroups.Find(3)), V{2301});
    // Date stages are grouped by lead first and by chapter second, whereas the hard groups above
    // need only the chapter.
    EXPECT_EQ(Ids(t->m_DataGroups.Find(EDateClass::eDC_Char1)->Find(1)), (V{3001, 3002, 3003, 3004, 3005, 3006}));
    EXPECT_EQ(Ids(t->m_DataGroups.Find(EDateClass::eDC_Char1)->Find(2)), (V{3011, 3012, 3013, 3014, 3015, 3016}));
    EXPECT_EQ(Ids(t->m_DataGroups.Find(EDateClass::eDC_Char2)->Find(1)), (V{3100, 3101}));
    EXPECT_EQ(Ids(t->m_DataGroups.Find(EDateClass::eDC_None)->Find(1)), V{3201});
    EXPECT_EQ(t->m_DataGroups.Find(EDateClass::eDC_Char3), nullptr);
    EXPECT_EQ(Ids(t->m_EntertainmentSceneGroups.Find(1)), V{4001});
    EXPECT_EQ(Ids(t->m_TourConcertGroups.Find(1)), (V{6001, 6002, 6003}));

    const auto* voice = t->GetNewVoiceGroupByID(1);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->size(), 2u);
    // A voice group holds one stage for each difficulty. Find returns a pointer to the stored row
    // pointer, hence the double dereference, and null for a difficulty the group lacks.
    EXPECT_EQ((*voice->Find(ENewVoiceDifficulty::eNVD_Easy))->m_Id, 7001);
    EXPECT_EQ((*voice->Find(ENewVoiceDifficulty::eNVD_Difficult))->m_Id, 7002);
    EXPECT_EQ(voice->Find(ENewVoiceDifficulty::eNVD_Normal), nullptr);
    EXPECT_EQ(tabletest::MapIds(t->GetNewVoiceGroupByID(2)), V{7003});
    EXPECT_EQ(t->GetNewVoiceGroupByID(3), nullptr);

    EXPECT_EQ(Ids(t->GetPlotActivityStages(EStageClass::eSC_Char1, 1)), (V{8001, 8002}));
    EXPECT_EQ(Ids(t->GetPlotActivityStages(EStageClass::eSC_NPC, 1)), V{8003});
    EXPECT_EQ(Ids(t->GetPlotActivityStages(EStageClass::eSC_Char3, 2)), V{8005});
    // Class and chapter must both match: eSC_Char1 has stages in chapter 1 but not in chapter 2,
    // and eSC_Char2 has none in chapter 1.
    EXPECT_EQ(t->GetPlotActivityStages(EStageClass::eSC_Char2, 1), nullptr);
    EXPECT_EQ(t->GetPlotActivityStages(EStageClass::eSC_Char1, 2), nullptr);
    // A plot-event stage outside the event-story types and the plain event
    // stages count only as stages of their chapter.
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_PlotActivity, EStageType::eST_ActivityStage, 1), 3);
    // The answer depends on the stage type as well: the same mode and chapter give 4 for this type
    // and 2 for the next.
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Activity, EStageType::eST_ActivityStage, 3), 4);
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Activity, EStageType::eST_Char1ActivityStage, 3), 2);
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Hard, EStageType::eST_MainStage, 1), 2);
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Hard, EStageType::eST_MainStage, 2), 1);
    // A chapter, a type or a mode without stages gives 0, as this line and the two after it check
    // in turn.
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Hard, EStageType::eST_MainStage, 4), 0);
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_Hard, EStageType::eST_MainStory, 1), 0);
    EXPECT_EQ(t->GetMaxStage(EStageClassType::eSC_None, EStageType::eST_MainStage, 1), 0);
}

TEST_F(MainMapTablesTest, DailyStagesByTypeInStageOrder) {
    const auto& daily = map()->DailyStageMap();
    // Checked first because at() throws on a missing key.
    ASSERT_EQ(daily.count(EStageType::eST_DailyGoldStage), 1u);
    // Each list is sorted by stage number, not by the order of the rows.
    EXPECT_EQ(Ids(daily.at(EStageType::eST_DailyGoldStage)), (V{5801, 5802, 5803}));  // the table lists 5803 first
    EXPECT_EQ(Ids(daily.at(EStageType::eST_DailyExpStage)), V{5901});
    EXPECT_EQ(Ids(daily.at(EStageType::eST_DailyMaterialStage)), V{6051});
    EXPECT_EQ(Stage(5801)->m_WeekDays, (V{1, 3, 5}));
    EXPECT_EQ(Stage(5803)->m_TimePeriods, (V{900, 2500}));
    EXPECT_EQ(Stage(5802)->m_TimePeriods, V{-1});
    EXPECT_EQ(Stage(5901)->m_WeekDays, (V{6, 7}));
    EXPECT_EQ(Stage(6051)->m_WeekDays, (V{2, 4}));
    EXPECT_EQ(Stage(6051)->m_TimePeriods, V{1200});
    // The daily list shows them together: each has a name of its own.
    const StageTextQueryTable* texts = QueryDB::StageText();
    ASSERT_NE(texts, nullptr);
    std::set<std::string> names;
    for (int32_t id : {5801, 5802, 5803, 5901, 6051}) {
        const ZyStageTextQueryRow* name = texts->GetDataByID(Stage(id)->m_StageNameID);
        ASSERT_NE(name, nullptr) << id;
        // insert() reports false in second when the name is already in the set, so the first
        // repeated name fails here.
        EXPECT_TRUE(names.insert(name->m_Content).second) << id << " " << name->m_Content;
    }
}

// A list of stages tells them apart by name: no two stages of the sample world share one
// (the opening scene, stage 0, is named as the prologue's first stage).
TEST_F(MainMapTablesTest, EveryStageHasANameOfItsOwn) {
    const StageTextQueryTable* texts = QueryDB::StageText();
    ASSERT_NE(texts, nullptr);
    // Maps each name to the id that used it first, so that a failure can name both owners.
    std::map<std::string, int32_t> names;
    for (const ZyMainMapQueryRow& row : map()->GetData()) {
        // Tests the stage number, not the row id.
        if (row.m_Stage == 0) continue;
        const ZyStageTextQueryRow* name = texts->GetDataByID(row.m_StageNameID);
        ASSERT_NE(name, nullptr) << row.ID();
        // emplace leaves an existing entry alone, so after a clash at points to the earlier owner
        // and fresh is false.
        const auto [at, fresh] = names.emplace(name->m_Content, row.ID());
        EXPECT_TRUE(fresh) << row.ID() << " and " << at->second << " are both " << name->m_Content;
    }
    // The shows' stages are listed together too, and are none of the story's.
    const EntertainmentStageQueryTable* shows = QueryDB::EntertainmentStage();
    ASSERT_NE(shows, nullptr);
    // Uses the same map as the stages, so a show is checked against the other shows and against
    // the story stages. An id in the message may therefore come from either table.
    for (const EntertainmentStageQueryRow& row : shows->GetData()) {
        const ZyStageTextQueryRow* name = texts->GetDataByID(row.m_TitleID);
        ASSERT_NE(name, nullptr) << row.ID();
        const auto [at, fresh] = names.emplace(name->m_Content, row.ID());
        EXPECT_TRUE(fresh) << row.ID() << " and " << at->second << " are both " << name->m_Content;
    }
}

// A date chapter's star goal and each of its star rewards must be reachable: three
// stars per date stage of the chapter (its stories give none).
TEST_F(MainMapTablesTest, EveryDateChaptersStarGoalIsReachableByItsStages) {
    // One goal from the parameter table is held against every chapter that passes the two tests
    // below.
    int32_t goal = 0;
    ASSERT_TRUE(QueryDB::Param()->GetIntValue(EParamIndex::e192_DateStarReward, goal));
    const StarAmountQueryTable* stars = QueryDB::StarAmount();
    ASSERT_NE(stars, nullptr);
    int checked = 0;
    for (const auto& [lead, chapters] : map()->m_DataGroups) {
        for (const auto& [chapter, rows] : chapters) {
            // The second row is read next, so a chapter with a single row has to be left out.
            if (rows.size() < 2) continue;
            // The second row stands for the chapter's star-giving stages: its class and type
            // select the rewards, and only rows of its type add stars.
            const ZyMainMapQueryRow& second = *rows[1];
            const StarAmountQueryTable::Rows* rewards = stars->GetStarAmountListRow(second.m_Class, second.m_Type, chapter);
            if (!rewards) continue;  // no goal shown
            int32_t reachable = 0;
            // Three rows of that type make 9 stars reachable; a goal or a reward above 9 would
            // then fail.
            for (const ZyMainMapQueryRow* row : rows)
                if (row->m_Type == second.m_Type) reachable += 3;
            SCOPED_TRACE("lead " + std::to_string(static_cast<int32_t>(lead)) + " chapter " + std::to_string(chapter));
            EXPECT_LE(goal, reachable);
            for (const StarAmountQueryRow* r : *rewards) EXPECT_LE(r->m_StateStar, reachable) << "reward " << r->ID();
            ++checked;
        }
    }
    // Chapters can be skipped above, so without this line the test would pass even if none had
    // been compared.
    EXPECT_GE(checked, 2);
}

// The stage window lists the first-clear rewards and the drops in one strip: an item in
// both would show up twice there.
TEST_F(MainMapTablesTest, EveryStageListsEachItemOnce) {
    const DropQueryTable* drops = QueryDB::Drop();
    ASSERT_NE(drops, nullptr);
    for (const ZyMainMapQueryRow& row : map()->GetData()) {
        // Counts for one stage only; the same item may well appear in several stages.
        std::map<int32_t, int32_t> seen;
        // An id of 0 means that no item is set, so it must not count as a repeated one.
        for (int32_t id : {row.m_FirstPassGet, row.m_FirstPassGet2, row.m_FirstPass3StarGet})
            if (id != 0) ++seen[id];
        // A stage without a drop row is still checked for repeats among its first-clear rewards.
        if (const DropQueryRow* drop = drops->GetDataByID(row.m_GetItem)) {
            // Drop lists keep their empty places with id 0, so these are filtered out here too.
            for (const DropData& d : drop->m_ExtDrop)
                if (d.m_ID != 0) ++seen[d.m_ID];
            for (const DropData& d : drop->m_Scrop1Drop)
                if (d.m_ID != 0) ++seen[d.m_ID];
        }
        // With an item in both a first-clear field and a drop list, its count is 2 and the message
        // names the stage and the item.
        for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << "stage " << row.ID() << " lists item " << id;
    }
}

TEST_F(MainMapTablesTest, SpecialColumnsAndLinks) {
    const ZyMainMapQueryRow* s = Stage(1002);
    EXPECT_EQ(s->m_worldMapPos, engine::Vector2(300, 200));
    EXPECT_EQ(s->m_AbilityList, (V{1, 2}));
    EXPECT_EQ(s->m_PersonalityList, (V{3, 4}));
    // Event types and event ids come from separate columns and belong together by position, so
    // both lists have two entries here.
    EXPECT_EQ(s->m_EventType, (std::vector<EZyEventType>{EZyEventType::eRE_Line, EZyEventType::eRE_FB}));
    EXPECT_EQ(s->m_EventID, (V{1, 1}));
    EXPECT_EQ(s->m_SystemUnlockID, V{3});
    EXPECT_EQ(Stage(1102)->m_worldMapPos, engine::Vector2(40, -8));
    EXPECT_EQ(Stage(5801)->m_worldMapPos, engine::Vector2(0, 0));  // empty cell
    // The icon is kept as text: the importer takes a number and abc alike, without checking that
    // it is a number.
    EXPECT_EQ(Stage(1102)->m_EventIcon, "1");
    EXPECT_EQ(Stage(1103)->m_EventIcon, "abc");  // the message-elimination game reports it
    EXPECT_EQ(Stage(1003)->m_Event, EStageEventType::eSET_Combo);

    // Every stage's texts are stage texts; a combo stage names a rhythm stage with notes.
    const StageTextQueryTable* texts = QueryDB::StageText();
    for (const ZyMainMapQueryRow& row : map()->GetData()) {
        SCOPED_TRACE(row.m_Id);
        EXPECT_NE(texts->GetDataByID(row.m_ChapterNameID), nullptr);
        EXPECT_NE(texts->GetDataByID(row.m_StageNameID), nullptr);
        EXPECT_NE(texts->GetDataByID(row.m_StageInfoID), nullptr);
        if (row.m_Event == EStageEventType::eSET_Combo) {
            // Follows the link in two steps: m_SelectID gives the combo row, and its
            // m_SheetGroupId gives the note sheets. The ASSERT protects the use of combo in the
            // second step.
            const StageComboQueryRow* combo = QueryDB::StageCombo()->GetDataByID(row.m_SelectID);
            ASSERT_NE(combo, nullptr);
            EXPECT_NE(QueryDB::StageComboSheet()->GetStageComboSheetBySheetGroup(combo->m_SheetGroupId), nullptr);
        }
    }
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(MainMapTablesTest, KindsOfStage) {
    // The kinds overlap: type 1 is main and dialog, type 2 main and performance, types 58 and 60
    // performance and daily. No type listed here is both dialog and performance. actor is 0 for a
    // stage that belongs to none of the four actors.
    struct Case {
        int32_t type;
        bool main, dialog, performance, daily;
        int32_t actor;
    } cases[] = {
        {0, false, false, false, false, 0},  {1, true, true, false, false, 0},    {2, true, false, true, false, 0},
        {3, false, true, false, false, 1},   {8, false, false, true, false, 1},   {9, false, true, false, false, 2},
        {14, false, false, true, false, 2},  {15, false, true, false, false, 3},  {21, false, true, false, false, 4},
        {25, false, true, false, false, 4},  {26, false, false, true, false, 4},  {27, false, false, true, false, 0},
        {28, false, false, false, false, 0}, {29, false, true, false, false, 0},  {41, false, true, false, false, 0},
        {42, false, false, false, false, 0}, {44, false, false, false, false, 0}, {45, false, false, true, false, 0},
        {49, false, false, true, false, 0},  {50, false, false, false, false, 0}, {51, false, false, true, false, 0},
        {55, false, false, true, false, 0},  {56, false, false, false, false, 0}, {57, false, false, false, false, 0},
        {58, false, false, true, true, 0},   {60, false, false, true, true, 0},   {61, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Only m_Type is set, so the answers must come from the type alone, with no table loaded
        // into the row.
        ZyMainMapQueryRow row;
        row.m_Type = static_cast<EStageType>(c.type);
        EXPECT_EQ(row.IsMainStage(), c.main);
        EXPECT_EQ(row.IsDialogStage(), c.dialog);
        EXPECT_EQ(row.IsPerformanceStage(), c.performance);
        EXPECT_EQ(row.IsDailyStage(), c.daily);
        EXPECT_EQ(row.GetActorType(), c.actor);
    }
}

TEST_F(MainMapTablesTest, TheTwoLargestAttributes) {
    // first and second are attribute numbers from 1 to 4, not values. Among equal values the later
    // attribute comes first: 5, 9, 9, 3 gives 3 and then 2, and 4, 4, 1, 1 gives 2 and then 1.
    // Negative values are ranked by size as well: of -3, -1, -2, -5 the winners are 2 and 3. The
    // two numbers can be the same, as 5, 0, 0, 0 gives 1 and 1.
    struct Case {
        int32_t v1, v2, v3, v4, first, second;
    } cases[] = {
        {5, 9, 9, 3, 3, 2}, {5, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 4, 3}, {1, 2, 3, 4, 4, 3},
        {9, 1, 8, 2, 1, 3}, {4, 4, 1, 1, 2, 1}, {-3, -1, -2, -5, 2, 3},
    };
    for (const Case& c : cases) {
        ZyMainMapQueryRow row;
        row.m_Attr1Value = c.v1, row.m_Attr2Value = c.v2, row.m_Attr3Value = c.v3, row.m_Attr4Value = c.v4;
        // Starts outside the range 1 to 4, so an output that was never written cannot match.
        int32_t first = -1, second = -1;
        row.GetMax2Attr(first, second);
        EXPECT_EQ(first, c.first) << c.v1 << "," << c.v2 << "," << c.v3 << "," << c.v4;
        EXPECT_EQ(second, c.second) << c.v1 << "," << c.v2 << "," << c.v3 << "," << c.v4;
    }
    int32_t first = 0, second = 0;
    // Repeats the first case on an imported row, which also ties the four values to their sheet
    // columns.
    Stage(1003)->GetMax2Attr(first, second);  // 5, 9, 9, 3
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
}

// The second row repeats id 1, so BuildOnce reports false, but the groups are still made from all
// rows. The rows stop after the stage number, leaving the remaining columns at their initial
// values.
TEST_F(MainMapTablesTest, GroupsBuiltDespiteARepeatedId) {
    MainMapQueryTable t;
    // id, class, type, chapter, name text, stage
    t.ImportSheet("1\t1\t2\t3\t0\t1\n1\t7\t57\t4\t0\t2\n2\t7\t57\t4\t0\t2\n3\t9\t59\t1\t0\t2\n4\t9\t59\t1\t0\t1", "C_MainMap.tsv");
    EXPECT_FALSE(t.BuildOnce());
    // Of the two rows with id 1, only the first belongs to the main mode, so the chapter 3 group
    // holds a single stage.
    EXPECT_EQ(At(t.m_NormalSceneGroups, 3, EStageClass::eSC_Same), V{1});
    EXPECT_EQ(t.GetMaxChapter(), 3);
    // A repeated difficulty keeps the group's first stage.
    EXPECT_EQ(tabletest::MapIds(t.GetNewVoiceGroupByID(4)), V{1});
    // Chapter 4 has two rows with difficulty 2, ids 1 and 2. The second one is refused and logged
    // once with the key pair of chapter and difficulty.
    EXPECT_EQ(m_Log->Count("Table:主線地圖表 Key Repeating:(4,2) In Row:2"), 1u);
    // Rows 3 and 4 have stage numbers 2 and 1, so sorting puts 4 first even in a table whose build
    // reported failure.
    EXPECT_EQ(Ids(t.DailyStageMap().at(EStageType::eST_DailyExpStage)), (V{4, 3}));
}

TEST_F(MainMapTablesTest, RhythmStagesAndNoteSheets) {
    const StageComboSheetQueryTable* sheets = QueryDB::StageComboSheet();
    // Sheets of the two groups alternate in the table, and each group keeps the order of its rows.
    EXPECT_EQ(Ids(sheets->GetStageComboSheetBySheetGroup(1)), (V{1, 2, 4, 6}));
    EXPECT_EQ(Ids(sheets->GetStageComboSheetBySheetGroup(2)), (V{3, 5}));
    // A group without sheets gives null, not an empty list.
    EXPECT_EQ(sheets->GetStageComboSheetBySheetGroup(3), nullptr);
    EXPECT_EQ(QueryDB::StageCombo()->GetDataByID(2)->m_MaxScore, 8000);

    StageComboSheetQueryTable broken;  // a failed id index build leaves no sheets
    // Both rows have id 1, which makes the id index fail. Unlike the stage map, this table then
    // has no groups, so even group 1, named by both rows, gives null.
    broken.ImportSheet("1\t1\tn\t1\t1\n1\t1\tn\t1\t1", "C_StageComboSheet.tsv");
    EXPECT_FALSE(broken.BuildOnce());
    EXPECT_EQ(broken.GetStageComboSheetBySheetGroup(1), nullptr);
}

}  // namespace
