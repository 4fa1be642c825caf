#pragma once
// The rewards of a stage or event: money and four main and four extra drop entries.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// Kinds of drop row.
enum class EDropType : int32_t {
    EDT_Drop = 0,
    EDT_Mail = 1,
    EDT_SingleDrop = 2,
};

// One drop entry; id 0 is an empty entry that every reader skips.
struct DropData {
    int32_t m_ID = 0;
    std::string m_Name;
    int32_t m_Count = 0;
    float m_Prob = 0;
};

class DropQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "DropQueryRow";
    static constexpr int32_t ProcessSpecialRowDataIndex = 6;
    static constexpr int32_t Scrope1DropCount = 4;
    static constexpr int32_t ExtDropCount = 4;

    DropQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_ID = 0;
    std::string m_NameTip;
    EDropType m_DropType{};
    int32_t m_DropMoney = 0;
    int32_t m_DropExpert = 0;
    int32_t m_DropCard = 0;
    std::vector<DropData> m_Scrop1Drop;
    std::vector<DropData> m_ExtDrop;

    int32_t ID() const override { return m_ID; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

private:
    static constexpr int32_t kSpecialColumns[] = {ProcessSpecialRowDataIndex};
};

class DropQueryTable : public IQueryTable<DropQueryRow> {
public:
    static constexpr std::string_view TypeName = "DropQueryTable";
    DropQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Drop"; }
    std::string_view GetTableName() const override { return "掉落表"; }
};
