/*
 * Reads tuning values by using the EParamIndex number as the row id and parsing the row's text on
 * each call.
 */
#include "client/tables/ParameterQueryTable.h"

#include "client/tables/QueryDB.h"
#include "engine/text/Text.h"

QueryFields ParameterQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ParameterQueryRow, m_ID),
        ZY_QUERY_FIELD(ParameterQueryRow, m_Text),
    };
    return fields;
}

const ParameterQueryRow& ParameterQueryTable::RowOrError(EParamIndex eParamIndex) const {
    const ParameterQueryRow* row = GetDataByID(static_cast<int32_t>(eParamIndex));
    return row ? *row : ms_ErrorQuery;
}

bool ParameterQueryTable::GetIntValue(EParamIndex eParamIndex, int32_t& value) const {
    value = 0;
    if (engine::Text::TryParseInt(RowOrError(eParamIndex).m_Text, value)) return true;
    // Set again because a failed parse may have left something in value.
    value = 0;
    return false;
}

int32_t ParameterQueryTable::LoadedInt(EParamIndex eParamIndex) {
    int32_t v = 0;
    if (const ParameterQueryTable* p = QueryDB::Param()) p->GetIntValue(eParamIndex, v);
    return v;
}

bool ParameterQueryTable::GetFloatValue(EParamIndex eParamIndex, float& value) const {
    value = 0;
    if (engine::Text::TryParseFloat(RowOrError(eParamIndex).m_Text, value)) return true;
    value = 0;
    return false;
}

// Skips RowOrError so that a missing row stays distinct from an empty text. The pointer refers to
// the table's own string.
const std::string* ParameterQueryTable::GetString(EParamIndex eParamIndex) const {
    const ParameterQueryRow* row = GetDataByID(static_cast<int32_t>(eParamIndex));
    return row ? &row->m_Text : nullptr;
}
