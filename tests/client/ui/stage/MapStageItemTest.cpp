/*
 * Checks the cells of the stage map: the week day and time period gates of daily stages, the lock
 * texts they lead to, and the labels, icons and clicks of story and performance stages. The first
 * two tests build bare cells, give them a row and ask a gate directly under a set local time. The
 * others open the whole map and search its cells by row id or label, because the map decides which
 * cell holds a stage. Time and stage progress are set before the map opens, since the cells are
 * drawn from them.
 */
#include "client/tables/MainMapQueryTable.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

class MapStageItemTest : public MapTest {
protected:
    // The pointer leads into the shared table, so a test that needs other values copies the row
    // first, as the period test does with 5801.
    static const ZyMainMapQueryRow* Row(int32_t id) { return QueryDB::MainMap()->GetDataByID(id); }
    // 2026-12-20 is a Sunday, 2026-12-21 a Monday.
};

TEST_F(MapStageItemTest, WeekDayGateTurnsAtFiveInTheMorning) {
    struct Case {
        int day, hour, minute, second;
        bool monWedFri, satSun;  // stage 5801 (1;3;5) and 5901 (6;7)
    };
    // The game day starts at 05:00. On the 21st at 04:59:59 it is still Sunday, so 5901 is open
    // and 5801 closed; one second later both turn. The last case is a Tuesday by the calendar,
    // which 1;3;5 leaves out, yet 5801 is open because Monday's game day has one second to run.
    const Case cases[] = {
        {20, 12, 0, 0, false, true},   // Sunday
        {21, 4, 59, 59, false, true},  // still Sunday's game day
        {21, 5, 0, 0, true, false},    // Monday
        {20, 4, 59, 59, false, true},  // Saturday's game day
        {22, 4, 59, 59, true, false},  // Monday's game day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day * 10000 + c.hour * 100 + c.minute);
        SetLocalNow(c.hour, c.minute, c.second, c.day);
        MapStageItem a(nullptr), b(nullptr);
        a.m_MainMapQueryRow = Row(5801);
        b.m_MainMapQueryRow = Row(5901);
        EXPECT_EQ(a.IsDailyStageWeekDayOpen(), c.monWedFri);
        EXPECT_EQ(b.IsDailyStageWeekDayOpen(), c.satSun);
    }
    MapStageItem every(nullptr);
    // The clock still stands at the last case above; a week day of 0 opens the stage on every day.
    every.m_MainMapQueryRow = Row(5802);  // week days 0
    EXPECT_TRUE(every.IsDailyStageWeekDayOpen());
}

TEST_F(MapStageItemTest, TimePeriodGateAndTheAnnouncedStart) {
    // Periods last e114 = 2 hours; the gate is open from the start second to the end second.
    struct Case {
        std::vector<int32_t> periods;
        int hour, minute, second;
        bool open;
        int announceHour, announceMinute;
    };
    // Periods are written as HHMM, so 900 runs from 09:00:00 to 11:00:00 with both ends open. At
    // 11:00:01 the next start is 19:00, and after 21:00:00 no start is left today, so 09:00 is
    // announced again. A list that is empty or holds -1 sets no limit.
    const Case cases[] = {
        {{900, 1900}, 8, 59, 59, false, 9, 0},
        {{900, 1900}, 9, 0, 0, true, 9, 0},
        {{900, 1900}, 11, 0, 0, true, 9, 0},
        {{900, 1900}, 11, 0, 1, false, 19, 0},
        {{900, 1900}, 21, 0, 1, false, 9, 0},  // today's periods over: the list's first
        {{2400, 1260, 1305}, 10, 0, 0, false, 13, 5},  // 2400 and 12:60 ignored
        {{-1}, 3, 0, 0, true, 0, 0},
        {{}, 3, 0, 0, true, 0, 0},
        {{705}, 6, 0, 0, false, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour * 10000 + c.minute * 100 + c.second);
        SetLocalNow(c.hour, c.minute, c.second, 21);
        // Changing a copy leaves the table's row intact for other tests. It is declared before the
        // cell, which holds a pointer to it.
        ZyMainMapQueryRow row = *Row(5801);
        row.m_TimePeriods = c.periods;
        MapStageItem cell(nullptr);
        cell.m_MainMapQueryRow = &row;
        EXPECT_EQ(cell.IsDailyStageTimePeriodOpen(), c.open);
        // The gate call above also fills in the announced start. It is compared for closed cases
        // only, so the announce columns of the open ones play no part.
        if (!c.open) {
            EXPECT_EQ(cell.m_OpenHour, c.announceHour);
            EXPECT_EQ(cell.m_OpenMinute, c.announceMinute);
        }
    }
}

TEST_F(MapStageItemTest, DailyCellsShowTheirLocksAndRefuseClicks) {
    OpeningSeen();
    SetLocalNow(6, 30, 0, 21);  // Monday, before 09:00
    int opened = 0;
    StageWindowService::OpenWindowMap.Fill([&](const ZyMainMapQueryRow*) { ++opened; });
    MapUI* map = OpenMap(EMenuUIMapMode::eMM_Daily);
    ASSERT_TRUE(map);
    // Hidden cells are skipped because stages of different daily kinds can carry the same label,
    // as 1-1 does here.
    auto cell = [&](const char* name) -> MapStageItem* {
        for (auto& c : map->m_MapStageItems)
            if (c->gameObject()->name() == name && c->gameObject()->activeSelf()) return c.get();
        return nullptr;
    };
    // Stage 1-1 (5801) is shown on Monday with its period ahead; 1-1 of the experience stages (6;7) is hidden.
    MapStageItem* gold1 = nullptr;
    for (auto& c : map->m_MapStageItems)
        if (c->m_MainMapQueryRow && c->m_MainMapQueryRow->ID() == 5801) gold1 = c.get();
    ASSERT_TRUE(gold1);
    EXPECT_TRUE(gold1->gameObject()->activeSelf());
    EXPECT_TRUE(gold1->m_Mask->activeSelf());
    EXPECT_EQ(gold1->m_MaskText->text(), "休息中 09:00 起開放");
    for (auto& c : map->m_MapStageItems)
        if (c->m_MainMapQueryRow && c->m_MainMapQueryRow->ID() == 5901) {
            EXPECT_FALSE(c->gameObject()->activeSelf());
        }
    // 1-2 waits for 1-1.
    MapStageItem* gold2 = cell("1-2");
    ASSERT_TRUE(gold2);
    EXPECT_EQ(gold2->m_MaskText->text(), "請先通過前一關卡");
    // Both clicks must stop at a toast and not reach the window handler. The toast for an unpassed
    // stage is worded differently from the text on its mask, while the period lock uses one
    // sentence for both.
    gold2->ClickStage();
    gold1->ClickStage();
    EXPECT_EQ(opened, 0);
    const std::vector<std::string> toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "尚未通過前一關卡"), toasts.end());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "休息中 09:00 起開放"), toasts.end());
    // The gold icon whatever the row's event.
    EXPECT_EQ(gold1->m_MissionType->sprite(), gold1->m_MissionTypes[3]->sprite());
}

TEST_F(MapStageItemTest, LabelsIconsAndStoryEntry) {
    OpeningSeen();
    Stage().m_MainStageOpen.SetData(0, 3);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    auto cellOf = [&](int32_t id) -> MapStageItem* {
        for (auto& c : map->m_MapStageItems)
            if (c->m_MainMapQueryRow && c->m_MainMapQueryRow->ID() == id) return c.get();
        return nullptr;
    };
    MapStageItem* story = cellOf(1001);  // a story stage of the prologue
    ASSERT_TRUE(story);
    EXPECT_EQ(story->gameObject()->name(), "0-1");
    // A story cell swaps the stage part for the story part, which has a chapter label of its own.
    EXPECT_TRUE(story->m_Story->activeSelf());
    EXPECT_FALSE(story->m_Stage->activeSelf());
    EXPECT_EQ(story->m_StoryChapter->text(), "序章-1");
    MapStageItem* music = cellOf(1002);  // event 1
    ASSERT_TRUE(music);
    EXPECT_EQ(music->m_Chapter->text(), "序章-2");
    EXPECT_EQ(music->m_MissionType->sprite(), music->m_MissionTypes[0]->sprite());
    ClearSent();
    story->ClickStage();
    // A story stage is entered at once by a request with its row id; no stage window comes in
    // between.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UIEnterDialogStage(1001)"}));
}

TEST_F(MapStageItemTest, APerformanceCellOpensTheStageWindowAndItsIconFollowsTheEventOrTheDailyKind) {
    OpeningSeen();
    Stage().m_MainStageOpen.SetData(0, 3);
    std::vector<const ZyMainMapQueryRow*> opened;
    StageWindowService::OpenWindowMap.Fill([&](const ZyMainMapQueryRow* row) { opened.push_back(row); });
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    MapStageItem* cell = nullptr;
    for (auto& c : map->m_MapStageItems)
        if (c->m_MainMapQueryRow && c->m_MainMapQueryRow->ID() == 1002) cell = c.get();
    ASSERT_TRUE(cell);
    const ZyMainMapQueryRow* row = cell->m_MainMapQueryRow;
    // Both values are set to the opposite of what the click must leave: the way result is dropped
    // and the row becomes the selected stage.
    Stage().m_HintWayData = std::make_shared<WayScore>();
    Stage().m_NowSelecetMainMapStage = nullptr;
    ClearSent();
    cell->ClickStage();
    EXPECT_EQ(opened, std::vector<const ZyMainMapQueryRow*>{row});
    EXPECT_EQ(Stage().m_NowSelecetMainMapStage, row);
    EXPECT_EQ(map->m_NowSelect, row);
    EXPECT_EQ(Stage().m_HintWayData, nullptr);
    EXPECT_TRUE(Sent().empty());
    // The type icon: 0 normal, 1 music, 2 message_eliminate, 3 to 5 the daily kinds.
    struct Case {
        int32_t event;
        EStageType type;
        size_t icon;
    } cases[] = {
        {1, EStageType::eST_MainStage, 0},
        {5, EStageType::eST_MainStage, 1},
        {6, EStageType::eST_MainStage, 2},
        {5, EStageType::eST_DailyGoldStage, 3},
        {5, EStageType::eST_DailyExpStage, 4},
        {6, EStageType::eST_DailyMaterialStage, 5},
    };
    // A daily type wins over the event: event 5 gives icon 1 on a main stage but icon 3 on a gold
    // stage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event * 100 + static_cast<int32_t>(c.type));
        ZyMainMapQueryRow copy = *row;
        copy.m_Event = static_cast<EStageEventType>(c.event);
        copy.m_Type = c.type;
        copy.m_Stage = 1;
        // Week day 0 and no periods keep the daily gates open whatever the clock says, so the cell
        // stays active.
        copy.m_WeekDays = {0};
        copy.m_TimePeriods = {};
        cell->SetData(&copy);
        EXPECT_TRUE(cell->gameObject()->activeSelf());
        EXPECT_EQ(cell->m_MissionType->sprite(), cell->m_MissionTypes[c.icon]->sprite());
        // The copy lives for one pass only, so the cell gets the table's row back before it goes.
        cell->SetData(row);
    }
    // The handler refers to the local vector and has to go before it does.
    StageWindowService::OpenWindowMap.Clear();
}

}  // namespace
}  // namespace maptest
