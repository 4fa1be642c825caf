#pragma once
// Voice messages of the phone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"

// The lead whose favour a recording changes.
enum class ERecordFavorType : int32_t {
    eRFT_None = 0,
    eRFT_Char1 = 1,
    eRFT_Char2 = 2,
    eRFT_Char3 = 3,
    eRFT_Char4 = 4,
};

class ZyRecordQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyRecordQueryRow";

    int32_t m_Id = 0;
    ECharType m_Type{};
    int32_t m_TypeID = 0;
    int32_t m_NameID = 0;
    std::string m_Name;
    std::string m_FileName;
    ERecordFavorType m_FavorType{};
    int32_t m_Favor = 0;
    int32_t m_CardID = 0;
    int32_t m_CardMove = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class RecordQueryTable : public IQueryTable<ZyRecordQueryRow> {
public:
    static constexpr std::string_view TypeName = "RecordQueryTable";
    RecordQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyRecord"; }
    std::string_view GetTableName() const override { return "錄音表"; }
};
