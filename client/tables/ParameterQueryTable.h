#pragma once
// Tuning values, kept as text and read by EParamIndex.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/EParamIndex.h"
#include "client/tables/IQueryTable.h"

class ParameterQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ParameterQueryRow";

    int32_t m_ID = 0;
    std::string m_Text;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class ParameterQueryTable : public IQueryTable<ParameterQueryRow> {
public:
    static constexpr std::string_view TypeName = "ParameterQueryTable";
    ParameterQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Parameter"; }
    std::string_view GetTableName() const override { return "參數表"; }

    // The parameter's text read as a decimal integer (surrounding blanks and a
    // sign allowed). A missing row (logged by the id lookup), an empty text or a
    // text that is no integer give 0 and false; `value` is always written.
    bool GetIntValue(EParamIndex eParamIndex, int32_t& value) const;
    // The loaded table's integer, 0 when the table is not loaded (or as above).
    static int32_t LoadedInt(EParamIndex eParamIndex);
    // The same for a decimal number.
    bool GetFloatValue(EParamIndex eParamIndex, float& value) const;
    // The row's text, or nothing when the row is missing.
    const std::string* GetString(EParamIndex eParamIndex) const;

    // Stands in for a missing parameter: id 0, no text.
    const ParameterQueryRow ms_ErrorQuery;

private:
    const ParameterQueryRow& RowOrError(EParamIndex eParamIndex) const;
};
