/*
 * Describes stage rows, classifies them by type number and groups them for lookup.
 * RuntimeInitQueryTable walks the table once, records the highest stage per class, type and
 * chapter, and files the row under the groups of its class with the help of the type functions
 * below. The groups hold pointers into m_TableData, so the rows must not move once they are built.
 * The lookups at the end only read these maps and need the init step to have run first.
 */
#include "client/tables/MainMapQueryTable.h"

#include <algorithm>

QueryFields ZyMainMapQueryRow::Fields() {
    // The order of this list matters: ProcessSpecialRowData picks its columns by index, so
    // inserting or moving a field means checking the index constants it switches on.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Class),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Chapter),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_ChapterNameID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Stage),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FileName),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_MapName),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_worldMapPos),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_NeedValue),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_NeedHP),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_NeedKey),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_GetItem),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_GetExp),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_GetKizuna),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_GetReputation),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_CoolDownTime),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_TimeLimit),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_StageNameID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_StageInfoID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_CardID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_BackGround),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Event),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_SelectTxtID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_EventIcon),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_SelectID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_AbilityList),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_PersonalityList),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_PerfectScore),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_NormalScore),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Attr1Value),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Attr2Value),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Attr3Value),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Attr4Value),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_ScoreStar1),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_ScoreStar2),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_ScoreStar3),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_EventType),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_EventID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_EndJudge),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FirstPassGet),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FirstPassGetNum),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FirstPassGet2),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FirstPassGetNum2),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FirstPass3StarGet),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FirstPass3StarGetNum),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_EndMail),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FirstPackage),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_OutDoorEventID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_ActivityGroupID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_FavorType),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_Favor),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_WeekDays),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_TimePeriods),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_SystemUnlockID),
        ZY_QUERY_FIELD(ZyMainMapQueryRow, m_CollectionItemID),
    };
    return fields;
}

void ZyMainMapQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    // The cell is read before the switch, so index must lie within the row's cells for an
    // unhandled column too.
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case WorldPosDataIndex:
            m_worldMapPos = StringToVector2(cell);
            break;
        case event1Need:
            GetMultiData(m_AbilityList, cell, ';');
            break;
        case event2Need:
            GetMultiData(m_PersonalityList, cell, ';');
            break;
        case eventType:
            // Event types are enum values, so this list passes SetEeventType to convert its
            // pieces; the plain number lists need no converter.
            GetMultiData<EZyEventType>(m_EventType, cell, ';', SetEeventType);
            break;
        case eventID:
            GetMultiData(m_EventID, cell, ';');
            break;
        case WeekDaysIndex:
            GetMultiData(m_WeekDays, cell, ';');
            break;
        case TimePeriodsIndex:
            GetMultiData(m_TimePeriods, cell, ';');
            break;
        case unlockID:
            GetMultiData(m_SystemUnlockID, cell, ';');
            break;
        default:
            break;
    }
    // The index moves on by exactly one cell, whether or not a case matched.
    ++index;
}

// Converts one piece of the event type cell. The number is cast without a range check, so value
// can end up outside the named enumerators. The result is true whatever ToInt reports.
bool ZyMainMapQueryRow::SetEeventType(std::string_view text, EZyEventType& value) {
    int32_t v = 0;
    QueryDataTool::ToInt(text, v, true);
    value = static_cast<EZyEventType>(v);
    return true;
}

engine::Vector2 ZyMainMapQueryRow::StringToVector2(std::string_view text) { return QueryDataTool::ToVector2(text); }

namespace {

int32_t TypeNumber(EStageType type) { return static_cast<int32_t>(type); }

// The lead of a character-route type (3 to 26, six per lead); 0 otherwise.
int32_t RouteLead(int32_t type) { return type >= 3 && type <= 26 ? (type - 3) / 6 + 1 : 0; }

// Sorts a main story type into the shared class or a lead's class. Type 15 gives lead (15 - 3) / 6
// + 1 = 3, which is eSC_Char1 plus 2; this needs the lead enumerators to be consecutive.
EStageClass MainStageClass(int32_t type) {
    if (type == TypeNumber(EStageType::eST_MainStory) || type == TypeNumber(EStageType::eST_MainStage)) return EStageClass::eSC_Same;
    const int32_t lead = RouteLead(type);
    return lead ? static_cast<EStageClass>(static_cast<int32_t>(EStageClass::eSC_Char1) + lead - 1) : EStageClass::eSC_None;
}

// Within a lead's six route types: story, stage, story A, stage A, story B, stage B.
bool IsWayAType(int32_t type) { return RouteLead(type) && ((type - 3) % 6 == 2 || (type - 3) % 6 == 3); }
// For the first lead these are types 7 and 8, for the second 13 and 14.
bool IsWayBType(int32_t type) { return RouteLead(type) && ((type - 3) % 6 == 4 || (type - 3) % 6 == 5); }

EDateClass DateClass(int32_t type) {
    // The story and stage of each lead's plain route.
    const int32_t lead = RouteLead(type);
    // The remainder tells the place within the lead's six types. Type 9 is lead 2 with remainder 0
    // and passes; type 11 is lead 2 with remainder 2, a way A story, and gives eDC_None.
    if (!lead || (type - 3) % 6 > 1) return EDateClass::eDC_None;
    // The lead number 1 to 4 becomes the enum value directly, without the offset MainStageClass
    // uses.
    return static_cast<EDateClass>(lead);
}

// Event stories 30 to 44, three per lead and then the NPC's; eSC_None otherwise.
EStageClass PlotActivityClass(int32_t type) {
    if (type < 30 || type > 44) return EStageClass::eSC_None;
    // Type 37 gives (37 - 30) / 3 = 2, so eSC_Char1 plus 2. Types 42 to 44 give plus 4, one past
    // the fourth lead.
    return static_cast<EStageClass>(static_cast<int32_t>(EStageClass::eSC_Char1) + (type - 30) / 3);
}

}  // namespace

// True only for the two shared types; the route types of the leads do not count, even though
// MainStageClass handles them too.
bool ZyMainMapQueryRow::IsMainStage() const {
    return m_Type == EStageType::eST_MainStory || m_Type == EStageType::eST_MainStage;
}

bool ZyMainMapQueryRow::IsDialogStage() const {
    const int32_t t = TypeNumber(m_Type);
    // Parity separates stories from stages on the character routes: they start at 3 with a story,
    // alternate, and have six types per lead, so stories stay odd for all four leads. The bound of
    // 25 keeps 27 out, which is a performance type.
    return (t >= 1 && t <= 25 && t % 2 == 1) || (t >= 29 && t <= 41);
}

bool ZyMainMapQueryRow::IsPerformanceStage() const {
    const int32_t t = TypeNumber(m_Type);
    // The even numbers cover the route stages. No type is both a dialog and a performance stage,
    // but some, such as 28 and 50, are neither, so one test cannot stand in for the negation of
    // the other.
    return (t >= 2 && t <= 26 && t % 2 == 0) || t == 27 || (t >= 45 && t <= 49) || (t >= 51 && t <= 55) || (t >= 58 && t <= 60);
}

bool ZyMainMapQueryRow::IsDailyStage() const {
    const int32_t t = TypeNumber(m_Type);
    // This range is also part of IsPerformanceStage, so a daily stage passes both tests.
    return t >= 58 && t <= 60;
}

// Gives 1 to 4 for a route type and 0 for a type without a lead.
int32_t ZyMainMapQueryRow::GetActorType() const { return RouteLead(TypeNumber(m_Type)); }

// Finds the numbers, 1 to 4, of the highest and second highest attribute in one pass. Values 5, 9,
// 7, 9 make attribute 2 lead with 1 behind, then 3 replaces 1 as runner-up, then 4 takes the lead
// and pushes 2 back, giving 4 and 2.
void ZyMainMapQueryRow::GetMax2Attr(int32_t& first, int32_t& second) const {
    const int32_t values[] = {m_Attr1Value, m_Attr2Value, m_Attr3Value, m_Attr4Value};
    int32_t leader = 1, leaderValue = values[0];
    // The runner-up starts at attribute 1 with value 0, so when attribute 1 leads and no other
    // value is above 0, both results are 1.
    int32_t runner = 1, runnerValue = 0;
    for (int32_t attr = 2; attr <= 4; ++attr) {
        const int32_t v = values[attr - 1];
        // On a tie the later attribute takes the lead and the earlier one becomes runner-up.
        if (v >= leaderValue) {
            runner = leader;
            // The old leader must be saved before it is overwritten, as it is now the second
            // highest.
            runnerValue = leaderValue;
            leader = attr;
            leaderValue = v;
        } else if (v > runnerValue) {
            runner = attr;
            runnerValue = v;
        }
    }
    first = leader;
    second = runner;
}

bool MainMapQueryTable::RuntimeInitQueryTable() {
    // The groups are built even when the base step fails; its result is only passed on at the end.
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (size_t i = 0; i < m_TableData.size(); ++i) {
        const ZyMainMapQueryRow& row = m_TableData[i];
        const int32_t type = TypeNumber(row.m_Type);
        // The first row of a class, type and chapter sets the maximum to its own stage, and later
        // rows can only raise it. This happens ahead of the switch, so rows that end up in no
        // group count as well.
        int32_t& maxStage = m_MaxStageMap[row.m_Class][row.m_Type].try_emplace(row.m_Chapter, row.m_Stage).first->second;
        if (row.m_Stage > maxStage) maxStage = row.m_Stage;

        switch (row.m_Class) {
            case EStageClassType::eSC_Main: {
                ChapterClassRows* group = nullptr;
                // Chapters 0 to 9 go into one group whatever their type. From chapter 10 on the
                // story splits, and the type decides between way A and way B.
                if (row.m_Chapter >= 0 && row.m_Chapter <= 9) group = &m_NormalSceneGroups;
                else if (row.m_Chapter >= 10 && IsWayAType(type)) group = &m_NormalWayASceneGroups;
                else if (row.m_Chapter >= 10 && IsWayBType(type)) group = &m_NormalWayBSceneGroups;
                // Leaves the switch, so a row that fits no group, such as one of chapter 12 with a
                // plain route type, does not raise m_MaxChpter either.
                if (!group) break;
                (*group)[row.m_Chapter][MainStageClass(type)].push_back(&row);
                if (row.m_Chapter > m_MaxChpter) m_MaxChpter = row.m_Chapter;
                break;
            }
            case EStageClassType::eSC_Hard:
                m_HardSceneGroups[row.m_Chapter].push_back(&row);
                break;
            case EStageClassType::eSC_Date:
                // Rows whose type has no date class are kept under eDC_None, unlike the event
                // stories below, which are dropped without a lead.
                m_DataGroups[DateClass(type)][row.m_Chapter].push_back(&row);
                break;
            case EStageClassType::eSC_Entertainment:
                m_EntertainmentSceneGroups[row.m_Chapter].push_back(&row);
                break;
            case EStageClassType::eSC_TourConcert:
                m_TourConcertGroups[row.m_Chapter].push_back(&row);
                break;
            case EStageClassType::eSC_Multi:
                // The stage number serves as the difficulty, so a chapter holds one row per stage
                // number. A repeated pair is only logged, with its table position counted from 0,
                // and the build goes on.
                if (!m_NewVoiceGroups[row.m_Chapter].TryAdd(static_cast<ENewVoiceDifficulty>(row.m_Stage), &row))
                    engine::Debug::LogWarning(engine::Format("Table:{0} Key Repeating:({1},{2}) In Row:{3}", GetTableName(),
                                                             row.m_Chapter, row.m_Stage, static_cast<int64_t>(i)));
                break;
            case EStageClassType::eSC_PlotActivity: {
                const EStageClass lead = PlotActivityClass(type);
                if (lead != EStageClass::eSC_None) m_PlotActivityMap[lead][row.m_Chapter].push_back(&row);
                break;
            }
            case EStageClassType::eSC_Daily:
                // Keyed by type rather than chapter, so daily stages of different chapters share a
                // list.
                m_DailyStageMap[row.m_Type].push_back(&row);
                break;
            default:
                break;
        }
    }
    // Sorting waits until the lists are complete. It reorders the pointers only, and rows with
    // equal stages keep their table order.
    for (auto& [type, rows] : m_DailyStageMap)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ZyMainMapQueryRow* a, const ZyMainMapQueryRow* b) { return a->m_Stage < b->m_Stage; });
    return result;
}

const engine::OrderedMap<ENewVoiceDifficulty, const ZyMainMapQueryRow*>* MainMapQueryTable::GetNewVoiceGroupByID(int32_t group) const {
    // The group number is the chapter of the eSC_Multi rows.
    return m_NewVoiceGroups.Find(group);
}

const MainMapQueryTable::Rows* MainMapQueryTable::GetPlotActivityStages(EStageClass stageClass, int32_t chapter) const {
    const ChapterRows* chapters = m_PlotActivityMap.Find(stageClass);
    // Null when either the lead or the chapter has no event story; otherwise the rows are in table
    // order.
    return chapters ? chapters->Find(chapter) : nullptr;
}

// Looks up the maximum recorded by the init step, level by level with find, as a const method
// cannot use operator[], which would insert missing keys. A result of 0 stands for a class, type
// or chapter without rows.
int32_t MainMapQueryTable::GetMaxStage(EStageClassType stageClass, EStageType type, int32_t chapter) const {
    auto c = m_MaxStageMap.find(stageClass);
    if (c == m_MaxStageMap.end()) return 0;
    auto t = c->second.find(type);
    if (t == c->second.end()) return 0;
    auto s = t->second.find(chapter);
    return s == t->second.end() ? 0 : s->second;
}
