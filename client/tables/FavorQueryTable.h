#pragma once
// Favour levels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class FavorQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "FavorQueryRow";

    int32_t m_Id = 0;
    int32_t m_Exp = 0;
    int32_t m_Char1Line = 0;
    int32_t m_Char1FB = 0;
    int32_t m_Char1Record = 0;
    int32_t m_Char1News = 0;
    int32_t m_Char1OutDoor = 0;
    int32_t m_Char1Mail = 0;
    int32_t m_Char2Line = 0;
    int32_t m_Char2FB = 0;
    int32_t m_Char2Record = 0;
    int32_t m_Char2News = 0;
    int32_t m_Char2OutDoor = 0;
    int32_t m_Char2Mail = 0;
    int32_t m_Char3Line = 0;
    int32_t m_Char3FB = 0;
    int32_t m_Char3Record = 0;
    int32_t m_Char3News = 0;
    int32_t m_Char3OutDoor = 0;
    int32_t m_Char3Mail = 0;
    int32_t m_Char4Line = 0;
    int32_t m_Char4FB = 0;
    int32_t m_Char4Record = 0;
    int32_t m_Char4News = 0;
    int32_t m_Char4OutDoor = 0;
    int32_t m_Char4Mail = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class FavorQueryTable : public IQueryTable<FavorQueryRow> {
public:
    static constexpr std::string_view TypeName = "FavorQueryTable";
    FavorQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Favor"; }
    std::string_view GetTableName() const override { return "好感度表"; }

    // The id index, then the highest level (the id of the last row); the
    // highest level stays 0 when the id index build failed.
    bool RuntimeInitQueryTable() override;

    int32_t GetMaxFavorLevel() const { return m_MaxFavorLevel; }

private:
    int32_t m_MaxFavorLevel = 0;
};
