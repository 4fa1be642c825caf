#include "client/tables/MainMapQueryTable.h"

QueryFields ZyMainMapQueryRow::Fields() {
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
    ++index;
}

bool ZyMainMapQueryRow::SetEeventType(std::string_view text, EZyEventType& value) {
    int32_t v = 0;
    QueryDataTool::ToInt(text, v, true);
    value = static_cast<EZyEventType>(v);
    return true;
}

engine::Vector2 ZyMainMapQueryRow::StringToVector2(std::string_view text) { return QueryDataTool::ToVector2(text); }
