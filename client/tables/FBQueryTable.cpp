#include "client/tables/FBQueryTable.h"

QueryFields ZyFBQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_TypeID),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_FBName),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Avatar),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_FBTitle),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Content),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_IconName),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_IsAnswer),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Answer1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Reply1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Answer2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Reply2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Answer3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Reply3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Message1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Message2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Message3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_SourceType),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_GetType),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Favor1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Favor2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Favor3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_ReplyTime),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Location),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_IsShow),
    };
    return fields;
}

void ZyFBQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case Message1Need:
            GetMultiData(m_Message1, cell, ';');
            break;
        case Message2Need:
            GetMultiData(m_Message2, cell, ';');
            break;
        case Message3Need:
            GetMultiData(m_Message3, cell, ';');
            break;
        default:
            break;
    }
    ++index;
}

std::string ZyFBQueryRow::GetReply(int32_t index, std::string_view text) const {
    const std::string* answer = nullptr;
    switch (index) {
        case 0:
            answer = &m_Answer1;
            break;
        case 1:
            answer = &m_Answer2;
            break;
        case 2:
            answer = &m_Answer3;
            break;
        default:
            return {};
    }
    if (text.empty()) return *answer;  // nothing to take out
    std::string reply;
    reply.reserve(answer->size());
    size_t pos = 0;
    for (size_t hit; (hit = answer->find(text, pos)) != std::string::npos; pos = hit + text.size()) reply.append(*answer, pos, hit - pos);
    reply.append(*answer, pos, std::string::npos);
    return reply;
}

bool FBQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const ZyFBQueryRow& row : m_TableData) {
        SetFBMap(row);
        SetSourceMap(row);
    }
    return result;
}

void FBQueryTable::SetFBMap(const ZyFBQueryRow& row) { m_FBMap[row.m_TypeID].push_back(&row); }

void FBQueryTable::SetSourceMap(const ZyFBQueryRow& row) { m_SourceMap[row.m_TypeID][row.m_SourceType].push_back(&row); }

namespace {

std::vector<const ZyFBQueryRow*> Shown(const std::vector<const ZyFBQueryRow*>& rows) {
    std::vector<const ZyFBQueryRow*> shown;
    for (const ZyFBQueryRow* row : rows)
        if (row->m_IsShow != 0) shown.push_back(row);
    return shown;
}

}  // namespace

std::optional<FBQueryTable::RowList> FBQueryTable::GetDataByTypeID(int32_t typeID) const {
    auto it = m_FBMap.find(typeID);
    if (it == m_FBMap.end()) return std::nullopt;
    return Shown(it->second);
}

std::optional<FBQueryTable::RowList> FBQueryTable::GetDataByTypeIDSourceType(int32_t typeID, EFBSourceType sourceType) const {
    auto poster = m_SourceMap.find(typeID);
    if (poster == m_SourceMap.end()) return std::nullopt;
    auto source = poster->second.find(sourceType);
    if (source == poster->second.end()) return std::nullopt;
    return Shown(source->second);
}
