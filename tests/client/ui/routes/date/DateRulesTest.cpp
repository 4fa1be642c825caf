// The dating and outing screens' decisions: the date-key goods of a purchase count,
// the capacity check, what a tapped slot does, lock and newest marks, the list bars,
// and the dialogue play type of an outing kind.
#include <gtest/gtest.h>

#include <limits>

#include "client/store/player/StageDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/ui/routes/date/DateRules.h"

namespace {

using DateRules::ESlotTap;

OpenChapterStage Open(int32_t chapter, int32_t stage) {
    OpenChapterStage o;
    o.SetData(chapter, stage);
    return o;
}
ZyMainMapQueryRow Row(int32_t chapter, int32_t stage, int32_t type) {
    ZyMainMapQueryRow r;
    r.m_Id = 3000 + chapter * 10 + stage;
    r.m_Class = EStageClassType::eSC_Date;
    r.m_Chapter = chapter;
    r.m_Stage = stage;
    r.m_Type = static_cast<EStageType>(type);
    return r;
}

TEST(DateRulesTest, TheKeyGoodsFollowThePurchaseCountAndStayOnTheLast) {
    const struct { int32_t count; size_t goods; std::optional<size_t> index; } cases[] = {
        {0, 2, 0},             // the first purchase: the first price
        {1, 2, 1},             // the second: the next one
        {2, 2, 1},             // at the number of goods: the last
        {7, 2, 1},             // past it: still the last
        {0, 1, 0},
        {3, 1, 0},
        {-1, 2, 0},            // a count below 0 reads as none
        {0, 0, std::nullopt},  // no goods, no purchase
        {std::numeric_limits<int32_t>::max(), 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateRules::DateKeyGoodsIndex(c.count, c.goods), c.index) << c.count << " of " << c.goods;
}

TEST(DateRulesTest, KeysMayReachTheCapacityButNotPassIt) {
    EXPECT_TRUE(DateRules::DateKeyFits(4, 1, 5));
    EXPECT_FALSE(DateRules::DateKeyFits(5, 1, 5));
    EXPECT_TRUE(DateRules::DateKeyFits(0, 0, 0));
    EXPECT_FALSE(DateRules::DateKeyFits(0, 1, 0));  // a missing capacity refuses every purchase
    EXPECT_FALSE(DateRules::DateKeyFits(std::numeric_limits<int32_t>::max(), 1, std::numeric_limits<int32_t>::max()));
}

TEST(DateRulesTest, ASlotTapDependsOnTheOpenPositionThenTheStageType) {
    const struct { OpenChapterStage open; ZyMainMapQueryRow row; ESlotTap tap; bool locked, newest; } cases[] = {
        {Open(1, 2), Row(2, 1, 3), ESlotTap::FinishToOpen, true, false},      // a later chapter
        {Open(0, 1), Row(1, 1, 9), ESlotTap::FinishToOpen, true, false},      // a lead with no open chapter
        {Open(1, 2), Row(1, 3, 4), ESlotTap::CompletedToOpen, true, false},   // right after the open stage
        {Open(1, 2), Row(1, 7, 3), ESlotTap::CompletedToOpen, true, false},
        {Open(1, 2), Row(1, 2, 3), ESlotTap::EnterStory, false, true},        // at the open position
        {Open(1, 2), Row(1, 1, 4), ESlotTap::OpenStageWindow, false, false},  // before it
        {Open(2, 1), Row(1, 7, 22), ESlotTap::OpenStageWindow, false, false}, // an earlier chapter, any stage
        {Open(2, 1), Row(1, 5, 15), ESlotTap::EnterStory, false, false},
        {Open(2, 1), Row(1, 5, 21), ESlotTap::EnterStory, false, false},
        {Open(2, 1), Row(1, 5, 1), ESlotTap::EnterStory, false, false},
        {Open(2, 1), Row(1, 5, 2), ESlotTap::OpenStageWindow, false, false},
        {Open(2, 1), Row(1, 5, 10), ESlotTap::OpenStageWindow, false, false},
        {Open(2, 1), Row(1, 5, 16), ESlotTap::OpenStageWindow, false, false},
        {Open(2, 1), Row(1, 5, 27), ESlotTap::None, false, false},            // no date type: nothing
    };
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.row.m_Chapter) + "-" + std::to_string(c.row.m_Stage) + " type " +
                               std::to_string(static_cast<int32_t>(c.row.m_Type));
        EXPECT_EQ(DateRules::SlotTap(c.open, c.row), c.tap) << at;
        EXPECT_EQ(DateRules::SlotLocked(c.open, c.row), c.locked) << at;
        EXPECT_EQ(DateRules::SlotNewest(c.open, c.row), c.newest) << at;
    }
}

TEST(DateRulesTest, OnlyStagesTwoToSixCarryANumber) {
    for (int32_t stage = 0; stage <= 8; ++stage) EXPECT_EQ(DateRules::SlotShowsNumber(stage), stage >= 2 && stage <= 6) << stage;
}

TEST(DateRulesTest, TheListBarsPutTheOpenChapterAndStageInView) {
    EXPECT_FLOAT_EQ(DateRules::ChapterListPosition(4, 1), 1.0f);
    EXPECT_FLOAT_EQ(DateRules::ChapterListPosition(4, 4), 0.25f);
    EXPECT_FLOAT_EQ(DateRules::ChapterListPosition(3, 2), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(DateRules::ChapterListPosition(0, 1), 0.0f);
    // The open chapter's row at open stage / rows, every other row at its start.
    EXPECT_FLOAT_EQ(DateRules::ChapterRowPosition(Open(1, 3), 1, 7), 3.0f / 7.0f);
    EXPECT_FLOAT_EQ(DateRules::ChapterRowPosition(Open(1, 3), 2, 7), 0.0f);
    EXPECT_FLOAT_EQ(DateRules::ChapterRowPosition(Open(1, 2), 1, 2), 1.0f);
    EXPECT_FLOAT_EQ(DateRules::ChapterRowPosition(Open(1, 2), 1, 0), 0.0f);
}

TEST(DateRulesTest, OnlyNormalAndSpecialOutingsHaveAPlayType) {
    EXPECT_EQ(DateRules::GetDialogPlayType(EOutDoorEventType::eODT_Normal), 1);
    EXPECT_EQ(DateRules::GetDialogPlayType(EOutDoorEventType::eODT_Special), 2);
    EXPECT_EQ(DateRules::GetDialogPlayType(EOutDoorEventType::eODT_Activity), 0);
    EXPECT_EQ(DateRules::GetDialogPlayType(EOutDoorEventType::eODT_None), 0);
    EXPECT_EQ(DateRules::GetDialogPlayType(static_cast<EOutDoorEventType>(9)), 0);
}

}  // namespace
